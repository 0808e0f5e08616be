#include "ArvoreTeste.h"

#include "ArvoreInstalacao.h"
#include "core/data/Banco.h"
#include "core/errors/Erros.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <filesystem>

namespace {

QString modelo()
{
    static QTemporaryDir dir;
    static bool feito = false;
    if (!feito) {
        ArvoreInstalacao::constroi(dir.path() + QStringLiteral("/arvore"));
        feito = true;
    }
    return dir.path() + QStringLiteral("/arvore");
}

void copia(const QString& de, const QString& para)
{
    namespace fs = std::filesystem;
    std::error_code erro;
    fs::copy(fs::path(de.toStdU16String()), fs::path(para.toStdU16String()),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, erro);
    if (erro)
        qFatal("não foi possível copiar a árvore de teste: %s", erro.message().c_str());
}

} // namespace

ArvoreTeste::ArvoreTeste()
{
    copia(modelo(), raiz());
    Caminhos::defineAtual(raiz());
    Banco::definePrincipal(Caminhos::atual().banco());
}

ArvoreTeste::~ArvoreTeste()
{
    if (!m_conexao.isEmpty())
        Banco::fecha(m_conexao);
    Banco::fechaPrincipal();
}

QSqlDatabase ArvoreTeste::banco()
{
    if (m_conexao.isEmpty()) {
        QSqlDatabase db = Banco::abre(caminhos().banco());
        m_conexao = db.connectionName();
    }
    return QSqlDatabase::database(m_conexao);
}

QVariant ArvoreTeste::valor(const QString& sql)
{
    QSqlQuery q(banco());
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

void ArvoreTeste::aumentaHistorico(int n)
{
    const QString conexao = QStringLiteral("historico-maior");
    {
        QSqlDatabase db = Banco::abre(caminhos().banco(), conexao);
        QSqlQuery q(db);
        // In the order of both of its indexes, which keeps the writing short.
        const bool ok = q.exec(QStringLiteral("BEGIN"))
                        && q.exec(QStringLiteral(
                            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO Confrontos (Data, Cod_Time1, Cod_Time2, Gols_Time1, Gols_Time2) "
                            "SELECT '1990-01-01', 1001 + i / 1000, 1401 + i / 1000, i % 6, i % 5 FROM n").arg(n - 1))
                        && q.exec(QStringLiteral("COMMIT"));
        if (!ok)
            qFatal("não foi possível aumentar o histórico: %s", qPrintable(q.lastError().text()));
    }
    Banco::fecha(conexao);
}

MensagensCapturadas::MensagensCapturadas()
{
    Erros::defineSaida([this](const QString& m) { lista << m; });
}

MensagensCapturadas::~MensagensCapturadas()
{
    Erros::defineSaida({});
}
