// golazzo-importa [--simular] ARQUIVO BANCO
// Brings results and picks from a file (the program's own match table as CSV
// or .xlsx, or a football-data style file) into the season stored in BANCO.
#include "Apelidos.h"
#include "core/data/Banco.h"
#include "core/data/Importacao.h"
#include "core/errors/Erros.h"
#include "core/install/Inicio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The usage synopsis, shared by uso and ajuda.
const char* const kUso = "uso: golazzo-importa [--simular] ARQUIVO BANCO\n";

// Prints the optional error, the synopsis and a pointer to --help, then returns 2, the status for
// a wrong command line.
int uso(const QString& erro = QString())
{
    QTextStream e(stderr);
    if (!erro.isEmpty())
        e << "golazzo-importa: " << erro << '\n';
    e << kUso << "Para ajuda: golazzo-importa --help\n";
    return 2;
}

int ajuda()
{
    QTextStream(stdout)
        << kUso
        << "\n"
           "Lê os resultados e palpites de ARQUIVO e os grava na temporada guardada em\n"
           "BANCO (o arquivo Golazzo.db da pasta de instalação), como se fossem digitados\n"
           "na tela de jogos: cada jogo passa pela regra da situação e os números dos dois\n"
           "times são refeitos. Tudo é gravado de uma vez, ou nada.\n"
           "\n"
           "ARQUIVO pode ser:\n"
           "  a tabela de jogos salva pelo programa, em CSV ou planilha (.xlsx), com as\n"
           "  colunas Data, Rodada, Time 1, Gols Time 1, Gols Time 2, Time 2,\n"
           "  Palpite Time 1 e Palpite Time 2;\n"
           "  um arquivo de resultados com as colunas Date, HomeTeam, AwayTeam, FTHG e FTAG,\n"
           "  separadas por ; ou por vírgula.\n"
           "Os times são reconhecidos sem acentos e sem diferença de maiúsculas, também por\n"
           "outros nomes conhecidos (\"Atletico Mineiro\", \"Sao Paulo\"). Um jogo é achado pelos\n"
           "dois times e, quando houver mais de um, pela rodada ou pela data.\n"
           "\n"
           "Antes de gravar, mostra quantos resultados e palpites são novos, alterados ou\n"
           "iguais, e cada linha que não pode ser usada, com o número e o motivo. Se alguma\n"
           "linha não puder ser usada, nada é gravado.\n"
           "\n"
           "Opções:\n"
           "  --simular   só mostra o que mudaria, sem gravar nada\n"
           "  -h, --help  mostra esta ajuda e sai\n"
           "  --          o que vem depois são os nomes dos arquivos, mesmo começando com -\n"
           "\n"
           "Saída: 0 quando grava (ou, com --simular, quando todas as linhas podem ser\n"
           "usadas), 1 quando algo não pode ser lido ou gravado, quando há linhas que não\n"
           "podem ser usadas ou quando o Golazzo 2001 está aberto com o banco, 2 quando a\n"
           "linha de comando está errada.\n";
    return 0;
}

// Lowers the first letter of a cause so it reads on after a colon; an empty string is returned as
// it is.
QString minuscula(QString t)
{
    if (!t.isEmpty())
        t[0] = t[0].toLower();
    return t;
}

// Every status-1 message passes through here. Newlines become spaces, so each message stays one
// line of standard error prefixed with the tool's name.
int falha(const QString& mensagem)
{
    QString m = mensagem;
    m.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextStream(stderr) << "golazzo-importa: " << m << '\n';
    return 1;
}

// Builds the message for a database that cannot be read, naming the file and the lowered cause.
int bancoRuim(const QString& arquivo, const QString& causa)
{
    return falha(QStringLiteral("não foi possível ler o banco de dados \"%1\": %2").arg(arquivo, minuscula(causa)));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool simular = false;
    bool soArquivos = false;
    QStringList arquivos;
    for (const QString& a : args) {
        // Help is checked before anything else, so -h ends the run even after file names, unless
        // it follows "--".
        if (!soArquivos && (a == QLatin1String("--help") || a == QLatin1String("-h")))
            return ajuda();
        if (!soArquivos && a == QLatin1String("--"))
            soArquivos = true;
        else if (!soArquivos && a == QLatin1String("--simular"))
            simular = true;
        else if (!soArquivos && a.size() > 1 && a.startsWith(QLatin1Char('-')))
            return uso(QStringLiteral("opção desconhecida: %1").arg(a));
        else
            arquivos << a;
    }
    // Exactly two paths are needed: the first is the source and the second is the database. The
    // message tells apart zero names from one.
    if (arquivos.size() < 2)
        return uso(arquivos.isEmpty() ? QStringLiteral("faltam o arquivo de resultados e o banco de dados.")
                                      : QStringLiteral("falta o banco de dados."));
    if (arquivos.size() > 2)
        return uso(QStringLiteral("informe um único arquivo de resultados e um único banco de dados."));
    const QString origem = arquivos[0];
    const QString banco = arquivos[1];

    // Only the database is checked here. Problems with the source file surface as exceptions from
    // Importacao::le.
    const QFileInfo info(banco);
    if (!info.exists())
        return bancoRuim(banco, QStringLiteral("O arquivo não existe."));
    if (info.isDir())
        return bancoRuim(banco, QStringLiteral("É uma pasta, não um arquivo."));
    if (!info.isFile())
        return bancoRuim(banco, QStringLiteral("Não é um arquivo comum."));

    // The program's lock of the folder: while the program runs with this
    // file, its screens show what they read; the file is left to it.
    Instancia instancia(info.absolutePath());
    // When another instance holds the database's folder, the tool stops with status 1 before
    // opening or writing anything.
    if (instancia.estado() == Instancia::Estado::OutraAberta)
        return falha(QStringLiteral("o Golazzo 2001 está aberto com o banco \"%1\". Feche o programa e tente de novo; "
                                    "nada foi gravado.").arg(banco));

    try {
        // The integrity check runs before the source is read, so a damaged database is named
        // first.
        const QString causa = Banco::defeito(banco);
        if (!causa.isEmpty())
            return bancoRuim(banco, causa);
        const Importacao::Tabela tabela = Importacao::le(origem);
        // The main connection must be set before planeja, which reads through Banco::principal().
        Banco::definePrincipal(banco);
        int rc = 0;
        {
            // The plan and the output stream live inside these braces, so they are gone before the
            // main connection is closed.
            const Importacao::Plano plano = Importacao::planeja(tabela, Banco::principal(), Apelidos::tabela());
            QTextStream saida(stdout);
            saida << Importacao::resumo(plano);
            // The summary is flushed before any error goes to standard error, so it comes first
            // even when the two streams share a terminal.
            saida.flush();
            // A single unusable line means nothing is applied and the status is 1, with or without
            // --simular.
            if (!plano.ruins.isEmpty()) {
                rc = falha(QStringLiteral("o arquivo \"%1\" tem linhas que não podem ser usadas; nada foi gravado.").arg(origem));
            } else if (!simular) {
                // aplica returns how many matches were written, and the message picks the singular
                // for exactly one.
                const int n = Importacao::aplica(plano);
                saida << (n == 1 ? QStringLiteral("1 jogo gravado.\n") : QStringLiteral("%1 jogos gravados.\n").arg(n));
            }
        }
        Banco::fechaPrincipal();
        return rc;
    } catch (const Banco::ErroDanificado& e) {
        return bancoRuim(banco, e.causa().isEmpty() ? QStringLiteral("O banco de dados está danificado.") : e.causa());
    } catch (const ErroPrograma& e) {
        return falha(e.mensagem());
    } catch (const std::exception& e) {
        // Standard exception texts are decoded with the local 8-bit encoding.
        return falha(QString::fromLocal8Bit(e.what()));
    }
}
