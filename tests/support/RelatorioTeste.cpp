#include "RelatorioTeste.h"

#include <QFile>

QList<OperacaoRelatorio> daBanda(const PaginasRelatorio& p, int pagina, const QString& banda)
{
    QList<OperacaoRelatorio> r;
    for (const auto& op : p.paginas[pagina])
        if (op.banda == banda)
            r << op;
    return r;
}

int paginasDoPdf(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray b = f.readAll();
    return static_cast<int>(b.count("/Type /Page\n") + b.count("/Type /Page ") + b.count("/Type /Page>")
                            + b.count("/Type/Page\n"));
}
