#include "core/reports/Planilha.h"
#include "core/reports/Csv.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace Planilha {

QString nomeDaFolha(const QString& titulo)
{
    QString n;
    for (const QChar c : titulo)
        n += QStringLiteral("[]:*?/\\").contains(c) ? QChar(u'-') : c;
    n = n.trimmed();
    // A sheet name may not start or end with an apostrophe either.
    while (n.startsWith(u'\''))
        n.remove(0, 1);
    while (n.endsWith(u'\''))
        n.chop(1);
    if (n.size() > 31)
        n = n.left(31).trimmed();
    return n.isEmpty() ? QStringLiteral("Relatório") : n;
}

double largura(const QVector<QString>& textos)
{
    qsizetype maior = 0;
    for (const QString& t : textos)
        maior = std::max(maior, t.size());
    // Room for the cell's margins; never narrower than a short number.
    return std::clamp(double(maior) + 2.0, 6.0, 80.0);
}

namespace {

// What a cell shows, for the width of its column.
QString textoMostrado(const QVariant& v)
{
    if (v.typeId() == qMetaTypeId<NumeroFormatado>()) {
        const NumeroFormatado n = v.value<NumeroFormatado>();
        return n.formato.contains(u'%') ? n.texto + u'%' : n.texto;
    }
    return Csv::celula(v);
}

// The book being made; freed however the making ends.
class Pasta {
public:
    Pasta() = default;
    Pasta(const Pasta&) = delete;
    Pasta& operator=(const Pasta&) = delete;
    ~Pasta()
    {
        // Closing writes the file; a book not closed is freed without it.
        if (m_livro)
            workbook_close(m_livro);
    }
    lxw_workbook* abre(const QByteArray& caminho, const QByteArray& temporaria)
    {
        m_opcoes.tmpdir = const_cast<char*>(temporaria.constData());
        m_livro = workbook_new_opt(caminho.constData(), &m_opcoes);
        return m_livro;
    }
    lxw_error fecha()
    {
        lxw_workbook* l = m_livro;
        m_livro = nullptr;
        return workbook_close(l);
    }

private:
    lxw_workbook_options m_opcoes{};
    lxw_workbook* m_livro = nullptr;
};

} // namespace

bool salva(const DadosCsv& dados, const QString& titulo, const QString& arquivo, QString* erro)
{
    auto falha = [&](const QString& motivo) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar a planilha:\n%1\n%2").arg(arquivo, motivo);
        return false;
    };
    if (const QString motivo = Csv::destinoRuim(arquivo); !motivo.isEmpty())
        return falha(motivo);

    // The library writes its file only when the book is closed: it is made in
    // a scratch folder and then copied over in one piece.
    QTemporaryDir rascunho;
    if (!rascunho.isValid())
        return falha(QStringLiteral("Não há espaço para um arquivo temporário."));
    const QString provisorio = rascunho.filePath(QStringLiteral("planilha.xlsx"));
    const QByteArray pastaTemp = QFile::encodeName(rascunho.path());
    {
        Pasta pasta;
        lxw_workbook* livro = pasta.abre(QFile::encodeName(provisorio), pastaTemp);
        if (!livro)
            return falha(QStringLiteral("Não há memória para montar a planilha."));
        const QByteArray nome = nomeDaFolha(titulo).toUtf8();
        lxw_worksheet* folha = workbook_add_worksheet(livro, nome.constData());
        if (!folha)
            return falha(QStringLiteral("Não há memória para montar a planilha."));
        lxw_format* negrito = workbook_add_format(livro);
        format_set_bold(negrito);
        lxw_format* data = workbook_add_format(livro);
        format_set_num_format(data, "dd/mm/yyyy");
        lxw_format* dataHora = workbook_add_format(livro);
        format_set_num_format(dataHora, "dd/mm/yyyy hh:mm:ss");
        QHash<QString, lxw_format*> formatos;
        auto formato = [&](const QString& f) {
            auto it = formatos.find(f);
            if (it == formatos.end()) {
                lxw_format* novo = workbook_add_format(livro);
                format_set_num_format(novo, f.toUtf8().constData());
                it = formatos.insert(f, novo);
            }
            return *it;
        };

        QVector<QVector<QString>> colunas; // what each column shows, for its width
        auto anota = [&](int c, const QString& t) {
            if (colunas.size() <= c)
                colunas.resize(c + 1);
            colunas[c] << t;
        };
        auto texto = [&](lxw_row_t l, lxw_col_t c, const QString& t, lxw_format* f) {
            return worksheet_write_string(folha, l, c, t.toUtf8().constData(), f);
        };

        lxw_row_t linha = 0;
        lxw_error e = LXW_NO_ERROR;
        for (int i = 0; i < dados.size() && e == LXW_NO_ERROR; ++i) {
            const TabelaCsv& tabela = dados[i];
            if (i > 0)
                ++linha;
            for (int c = 0; c < tabela.cabecalho.size() && e == LXW_NO_ERROR; ++c) {
                e = texto(linha, lxw_col_t(c), tabela.cabecalho[c], negrito);
                anota(c, tabela.cabecalho[c]);
            }
            ++linha;
            for (const QVariantList& valores : tabela.linhas) {
                for (int c = 0; c < valores.size() && e == LXW_NO_ERROR; ++c) {
                    const QVariant& v = valores[c];
                    const auto col = lxw_col_t(c);
                    anota(c, textoMostrado(v));
                    if (!v.isValid() || v.isNull())
                        continue;
                    switch (v.typeId()) {
                    case QMetaType::Int:
                    case QMetaType::UInt:
                    case QMetaType::LongLong:
                    case QMetaType::ULongLong:
                    case QMetaType::Short:
                    case QMetaType::UShort:
                    case QMetaType::Double:
                    case QMetaType::Float:
                        e = worksheet_write_number(folha, linha, col, v.toDouble(), nullptr);
                        break;
                    case QMetaType::Bool:
                        e = worksheet_write_boolean(folha, linha, col, v.toBool(), nullptr);
                        break;
                    case QMetaType::QDate: {
                        const QDate d = v.toDate();
                        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                        e = worksheet_write_datetime(folha, linha, col, &dt, data);
                        break;
                    }
                    case QMetaType::QDateTime: {
                        const QDateTime d = v.toDateTime();
                        lxw_datetime dt{d.date().year(), d.date().month(), d.date().day(),
                                        d.time().hour(), d.time().minute(), double(d.time().second())};
                        e = worksheet_write_datetime(folha, linha, col, &dt, dataHora);
                        break;
                    }
                    default:
                        if (v.typeId() == qMetaTypeId<NumeroFormatado>()) {
                            const NumeroFormatado n = v.value<NumeroFormatado>();
                            if (std::isfinite(n.valor))
                                e = worksheet_write_number(folha, linha, col, n.valor,
                                                           n.formato.isEmpty() ? nullptr : formato(n.formato));
                            else
                                e = texto(linha, col, n.texto, nullptr);
                        } else {
                            // Texts stay texts: a spreadsheet file runs no formula written as a string.
                            e = texto(linha, col, v.toString(), nullptr);
                        }
                        break;
                    }
                }
                ++linha;
            }
        }
        if (e != LXW_NO_ERROR)
            return falha(QString::fromUtf8(lxw_strerror(e)));
        for (int c = 0; c < colunas.size(); ++c)
            worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), largura(colunas[c]), nullptr);
        worksheet_freeze_panes(folha, 1, 0);
        e = pasta.fecha();
        if (e != LXW_NO_ERROR)
            return falha(QStringLiteral("Não há espaço para um arquivo temporário (%1).")
                             .arg(QString::fromUtf8(lxw_strerror(e))));
    }

    QFile feito(provisorio);
    if (!feito.open(QIODevice::ReadOnly))
        return falha(feito.errorString());
    if (const QString motivo = Csv::gravaArquivo(arquivo, feito.readAll()); !motivo.isEmpty())
        return falha(motivo);
    return true;
}

} // namespace Planilha
