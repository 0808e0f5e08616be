// golazzo-chances [--simulacoes N] [--semente S] [--sem-projecoes] [--xlsx FILE] [--jogos | --por-rodada] DB
// Prints every club's chances of the season in DB as CSV on standard output
// (and writes the chances report's table as a spreadsheet file), with
// --jogos the odds of every first-phase match still to play, or with
// --por-rodada every club's position, points and chances after each
// concluded round.
#include "core/chances/Chances.h"
#include "core/chances/Evolucao.h"
#include "core/data/Banco.h"
#include "core/errors/Erros.h"
#include "core/reports/DadosRelatorios.h"
#include "core/reports/Planilha.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

namespace {

// The usage synopsis, shared by uso and ajuda so that an error and the help show the same line.
const char* const kUso = "uso: golazzo-chances [--simulacoes N] [--semente S] [--sem-projecoes] [--xlsx ARQUIVO] "
                         "[--jogos | --por-rodada] BANCO\n";

// Prints the optional error, prefixed with the tool's name, then the synopsis and a pointer to
// --help. It returns 2, the exit status for a wrong command line, so main can return its result
// directly.
int uso(const QString& erro = QString())
{
    QTextStream e(stderr);
    if (!erro.isEmpty())
        e << "golazzo-chances: " << erro << '\n';
    e << kUso << "Para ajuda: golazzo-chances --help\n";
    return 2;
}

// Writes the help to standard output and returns 0. main returns this value at once, so -h or
// --help ends the run even when other arguments come before it, unless it follows "--".
int ajuda()
{
    // The columns listed here match the header that jogos writes for --jogos, and the exit
    // statuses match those returned by uso, arquivoRuim and main.
    QTextStream(stdout)
        << kUso
        << "\n"
           "Simula o resto da temporada guardada em BANCO (o arquivo Golazzo.db da pasta\n"
           "de instalação) e imprime em CSV (UTF-8) as chances de cada time: uma linha por\n"
           "time, na ordem da classificação dada pelos jogos, com as colunas\n"
           "Cod_Time,Time,Pontos_esperados,Primeiro,Semifinal,Titulo,Rebaixamento,\n"
           "Pontos_semifinal_50,Pontos_semifinal_90,Pontos_semifinal_99,\n"
           "Pontos_permanencia_50,Pontos_permanencia_90,Pontos_permanencia_99.\n"
           "Os pontos esperados têm duas casas decimais; as chances são frações com quatro.\n"
           "Só um resultado já decidido pelos pontos sai 0.0000 ou 1.0000; um que ainda\n"
           "pode acontecer fica entre 0.0001 e 0.9999. As colunas Pontos_ dão os pontos\n"
           "finais da primeira fase com que o time fica entre os 4 primeiros (semifinal)\n"
           "ou fora dos 4 últimos (permanência) em ao menos 50, 90 e 99% das temporadas\n"
           "simuladas; vazias quando nenhum número de pontos basta.\n"
           "\n"
           "Com --jogos, imprime as chances de cada jogo da primeira fase ainda não\n"
           "concluído, pela força dos times (sem simular temporadas), com as colunas\n"
           "Cod_Jogo,Rodada,Data,Time1,Time2,Casa,Empate,Fora: data no formato\n"
           "AAAA-MM-DD, Time1 o mandante, e as chances de vitória do mandante, de empate\n"
           "e de vitória do visitante como frações com quatro casas.\n"
           "\n"
           "Com --por-rodada, imprime a posição, os pontos e as chances de cada time depois\n"
           "de cada rodada concluída da primeira fase (todos os jogos dela concluídos), com\n"
           "as colunas Rodada,Cod_Time,Time,Posicao,Pontos,Titulo,Semifinal,Rebaixamento:\n"
           "uma linha por rodada e time, as rodadas em ordem crescente e os times na ordem\n"
           "da classificação de hoje. As chances de cada rodada vêm só dos jogos até ela\n"
           "(sem palpites), com 20000 temporadas simuladas por rodada se --simulacoes não\n"
           "disser outro número.\n"
           "\n"
           "Opções:\n"
           "  --simulacoes N   quantas temporadas simular, de 1 a 100000000 (padrão: 100000;\n"
           "                   com --por-rodada, por rodada, padrão: 20000)\n"
           "  --semente S      semente do sorteio, um número inteiro não negativo (padrão: 2001);\n"
           "                   a mesma semente dá os mesmos números\n"
           "  --sem-projecoes  sorteia também os jogos projetados, em vez de seguir o palpite\n"
           "  --xlsx ARQUIVO   grava também a tabela do relatório de chances (com --por-rodada,\n"
           "                   a série de cada rodada) em ARQUIVO, uma planilha (.xlsx) com as\n"
           "                   chances em porcentagem\n"
           "  --jogos          imprime as chances de cada jogo ainda não concluído\n"
           "  --por-rodada     imprime a posição, os pontos e as chances depois de cada rodada\n"
           "  -h, --help       mostra esta ajuda e sai\n"
           "  --               o que vem depois é o nome do banco, mesmo começando com -\n"
           "\n"
           "Saída: 0 quando imprime a tabela, 1 quando o banco não pode ser lido, 2 quando\n"
           "a linha de comando está errada.\n";
    return 0;
}

// The first letter in lower case: a sentence of the core after a colon.
QString minuscula(QString t)
{
    // The guard keeps t[0] from being taken on an empty string. For example, "O arquivo não
    // existe." becomes "o arquivo não existe.", so it reads on after the colon.
    if (!t.isEmpty())
        t[0] = t[0].toLower();
    return t;
}

// A file that cannot be used: its name and what is wrong with it, on one line.
int arquivoRuim(const QString& arquivo, const QString& causa)
{
    // The whole message goes on one line of standard error. The return value 1 is the status for a
    // database that cannot be read, and callers return it unchanged.
    QTextStream(stderr) << "golazzo-chances: não foi possível ler o banco de dados \"" << arquivo
                        << "\": " << minuscula(causa) << '\n';
    return 1;
}

// Quotes one CSV field only when it needs it. A field holding a comma, a double quote or a newline
// is wrapped in quotes, with each inner quote doubled: Time "A", B becomes "Time ""A"", B". Any
// other text is returned as it is.
QString campo(QString t)
{
    if (t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')))
        t = QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return t;
}

// The odds of the first-phase matches still to play, one row each, in date order.
QByteArray jogos(QSqlDatabase db, const Chances::Temporada& t)
{
    // The odds are keyed by match code. A match in t.jogos that has no entry here gets no row, so
    // this map decides which matches are printed.
    const QHash<int, Chances::Probabilidades> odds = Chances::probabilidadesDosJogos(db);
    QHash<int, QString> datas;
    {
        // The query lives only inside these braces, so it is finished before the function returns
        // and main closes the connection.
        QSqlQuery q(db);
        // Forward-only mode reads the rows once, without keeping the earlier ones.
        q.setForwardOnly(true);
        // If the query fails, datas stays empty and every Data cell comes out blank; the function
        // does not fail. Only the first ten characters of Dia are parsed, so a time stored after
        // the date is dropped. A value that does not parse as an ISO date gives an empty string.
        if (q.exec(QStringLiteral("SELECT Cod_Jogo, Dia FROM Jogos WHERE Apostador = 'W'")))
            while (q.next()) {
                const QDate d = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
                datas.insert(q.value(0).toInt(), d.isValid() ? d.toString(Qt::ISODate) : QString());
            }
    }
    QByteArray out("Cod_Jogo,Rodada,Data,Time1,Time2,Casa,Empate,Fora\n");
    // Prints a probability as an unscaled fraction with four decimals and a point as separator,
    // the format that the help promises for Casa, Empate and Fora.
    auto fr = [](double p) { return Chances::numero({p, false}, 4, 1.0, QLatin1Char('.')).toLatin1(); };
    // The rows follow the order of t.jogos.
    for (const Chances::Jogo& j : t.jogos) {
        const auto o = odds.constFind(j.codigo);
        if (o == odds.constEnd())
            continue;
        // The team names may hold accents, so they are quoted with campo and encoded as UTF-8. The
        // codes, the round and the ISO date are plain ASCII, so toLatin1 is enough for them.
        out += QByteArray::number(j.codigo) + ',' + QByteArray::number(j.rodada) + ',' + datas.value(j.codigo).toLatin1()
            + ',' + campo(t.clubes[j.casa].time).toUtf8() + ',' + campo(t.clubes[j.fora].time).toUtf8() + ','
            + fr(o->casa) + ',' + fr(o->empate) + ',' + fr(o->fora) + '\n';
    }
    return out;
}

// The series as a spreadsheet's table: chances as fractions with a percent
// format, empty where a round's chances are not in.
DadosCsv planilhaDaSerie(const Evolucao::Serie& s)
{
    TabelaCsv t;
    t.cabecalho << QStringLiteral("Rodada") << QStringLiteral("Cod_Time") << QStringLiteral("Time")
                << QStringLiteral("Posição") << QStringLiteral("Pontos") << QStringLiteral("Título (%)")
                << QStringLiteral("Semifinal (%)") << QStringLiteral("Rebaixamento (%)");
    // Both loops are bounded by two sizes, so a series whose pontos is shorter than rodadas or
    // clubes is cut short and never indexed past its end. Rounds form the outer loop, giving one
    // row per round and club.
    for (int k = 0; k < s.rodadas.size() && k < s.pontos.size(); ++k)
        for (int c = 0; c < s.clubes.size() && c < s.pontos[k].size(); ++c) {
            const Evolucao::Ponto& p = s.pontos[k][c];
            // A round whose chances were not computed gets an empty QVariant, which leaves the
            // cell blank. Otherwise the cell holds the fraction rounded to four places, a text
            // with two decimals scaled by 100 with a comma, and the format "0.00%". A chance of
            // 0.25 is stored as 0.25 and the spreadsheet shows it as 25.00%.
            auto pct = [&](const Chances::Chance& x) {
                if (!p.calculado)
                    return QVariant();
                return QVariant::fromValue(NumeroFormatado{Chances::arredonda(x, 4).valor,
                                                           Chances::numero(x, 2, 100.0, QLatin1Char(',')),
                                                           QStringLiteral("0.00%")});
            };
            // The values come in the same order as the eight header cells.
            t.linhas.append({s.rodadas[k], s.clubes[c].codigo, s.clubes[c].time, p.posicao, p.pontos, pct(p.titulo),
                             pct(p.semifinal), pct(p.rebaixamento)});
        }
    return {t};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The first argument, the program's own path, is dropped.
    QStringList args = app.arguments().mid(1);
    Chances::Opcoes opcoes;
    QString arquivo;
    QString planilha; // --xlsx
    // Once "--" is seen, every later argument is taken as the database's name, even "-h" or
    // "--jogos".
    bool soArquivos = false;
    bool soJogos = false;
    bool porRodada = false;
    // This flag records an explicit --simulacoes, so that the per-round default applied after the
    // loop does not replace the user's number. It also lets options come in any order.
    bool simulacoesDadas = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!soArquivos && (a == QLatin1String("--help") || a == QLatin1String("-h"))) {
            return ajuda();
        } else if (!soArquivos && a == QLatin1String("--")) {
            soArquivos = true;
        } else if (!soArquivos && (a == QLatin1String("--simulacoes") || a == QLatin1String("--semente"))) {
            // An option that needs a value but is the last argument is a usage error with status
            // 2.
            if (i + 1 >= args.size())
                return uso(QStringLiteral("falta o valor de %1.").arg(a));
            bool ok = false;
            // Incrementing i consumes the value, so it is never read as an option or as a file
            // name. A value such as "-5" is taken as the value and then fails the range check.
            const QString valor = args[++i];
            if (a == QLatin1String("--simulacoes")) {
                const int n = valor.toInt(&ok);
                // toInt reports failure for text that is not a number and for numbers beyond int.
                // Anything outside 1 to 100000000 is also refused, so "0" is an error.
                if (!ok || n < 1 || n > 100000000)
                    return uso(QStringLiteral("número de simulações inválido: \"%1\" (de 1 a 100000000).").arg(valor));
                opcoes.simulacoes = n;
                simulacoesDadas = true;
            } else {
                const quint64 s = valor.toULongLong(&ok);
                if (!ok)
                    return uso(QStringLiteral("semente inválida: \"%1\" (um número inteiro não negativo).").arg(valor));
                // When an option is repeated, the last value given wins. The same holds for
                // --simulacoes and --xlsx.
                opcoes.semente = s;
            }
        } else if (!soArquivos && a == QLatin1String("--xlsx")) {
            // An empty name after --xlsx is refused. An empty planilha later means "write no
            // spreadsheet", so accepting it would silently skip the file.
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return uso(QStringLiteral("falta o arquivo de --xlsx."));
            planilha = args[++i];
        } else if (!soArquivos && a == QLatin1String("--sem-projecoes")) {
            opcoes.projecoes = false;
        } else if (!soArquivos && a == QLatin1String("--jogos")) {
            soJogos = true;
        } else if (!soArquivos && a == QLatin1String("--por-rodada")) {
            porRodada = true;
        } else if (!soArquivos && a.size() > 1 && a.startsWith(QLatin1Char('-'))) {
            return uso(QStringLiteral("opção desconhecida: %1").arg(a));
        } else if (arquivo.isEmpty()) {
            arquivo = a;
        } else {
            return uso(QStringLiteral("informe um único banco de dados."));
        }
    }
    // These checks run after the loop, so the order of the options does not change the result.
    if (soJogos && porRodada)
        return uso(QStringLiteral("use --jogos ou --por-rodada, não os dois."));
    if (arquivo.isEmpty())
        return uso(QStringLiteral("falta o banco de dados."));
    // The per-round default is applied only when --simulacoes was absent.
    if (porRodada && !simulacoesDadas)
        opcoes.simulacoes = Evolucao::kSimulacoesPorRodada;

    // What the file system says first: the database layer would take a
    // missing file or a folder for a damaged install tree.
    const QFileInfo info(arquivo);
    // Each file-system problem has its own cause and status 1, and they are checked in this order:
    // missing, folder, not a regular file, unreadable.
    if (!info.exists())
        return arquivoRuim(arquivo, QStringLiteral("O arquivo não existe."));
    if (info.isDir())
        return arquivoRuim(arquivo, QStringLiteral("É uma pasta, não um arquivo."));
    if (!info.isFile())
        return arquivoRuim(arquivo, QStringLiteral("Não é um arquivo comum."));
    if (!info.isReadable())
        return arquivoRuim(arquivo, QStringLiteral("Não há permissão para ler o arquivo."));
    try {
        // SQLite's check of the whole file, history included, so that a
        // damaged page is named before anything is read.
        const QString causa = Banco::defeito(arquivo);
        // A cause reported by the integrity check stops the run before the season is read.
        if (!causa.isEmpty())
            return arquivoRuim(arquivo, causa);
        // The same connection name is passed to Banco::abre and to Banco::fecha.
        const QString conexao = QStringLiteral("golazzo-chances");
        Chances::Temporada t;
        QByteArray texto;
        {
            // The database handle lives only inside these braces, so it is released before
            // Banco::fecha removes the connection. jogos needs the open connection, so it runs in
            // here; the other modes work only from t, after the close.
            QSqlDatabase db = Banco::abre(arquivo, conexao);
            t = Chances::le(db);
            // With no clubs, texto stays empty and the check below reports the database as
            // unusable.
            if (soJogos && !t.clubes.isEmpty())
                texto = jogos(db, t);
        }
        Banco::fecha(conexao);
        // A file that was read without error but holds no first-division clubs is still refused
        // with status 1.
        if (t.clubes.isEmpty())
            return arquivoRuim(arquivo, QStringLiteral("O banco não tem clubes da primeira divisão."));
        // The spreadsheet is written before anything reaches standard output. If saving fails, no
        // CSV is printed and the status is 1. The error's newlines become spaces, keeping the
        // message on one line.
        if (porRodada) {
            const Evolucao::Serie serie = Evolucao::calcula(t, opcoes);
            QString erro;
            if (!planilha.isEmpty() && !Planilha::salva(planilhaDaSerie(serie), QStringLiteral("Evolução"), planilha, &erro)) {
                QTextStream(stderr) << "golazzo-chances: " << erro.replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
                return 1;
            }
            texto = Evolucao::csv(serie);
        } else if (!soJogos) {
            const Chances::Resultado resultado = Chances::calcula(t, opcoes);
            QString erro;
            if (!planilha.isEmpty() && !Planilha::salva(DadosRelatorios::chances(resultado), QStringLiteral("Chances"), planilha, &erro)) {
                QTextStream(stderr) << "golazzo-chances: " << erro.replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
                return 1;
            }
            texto = Chances::csv(resultado);
        }
        // The bytes are written as they are, with no text conversion. The status is 0 only if the
        // final flush succeeds; a closed pipe or a full disk gives 1.
        std::fwrite(texto.constData(), 1, static_cast<size_t>(texto.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const Banco::ErroDanificado& e) {
        // Named with what is wrong, without the advice about the program's
        // own install folder: this file is the user's.
        return arquivoRuim(arquivo, e.causa().isEmpty() ? QStringLiteral("O banco de dados está danificado.") : e.causa());
    } catch (const ErroPrograma& e) {
        // Locked, not writable for SQLite's companion files, unreadable: the
        // message on one line, with the file's name when it lacks it.
        QString m = e.mensagem().replace(QLatin1Char('\n'), QLatin1Char(' '));
        // The file's name is added only when the message does not already contain it, so it never
        // appears twice.
        if (!m.contains(arquivo))
            m = QStringLiteral("\"%1\": %2").arg(arquivo, m);
        QTextStream(stderr) << "golazzo-chances: " << m << '\n';
        return 1;
    } catch (const std::exception& e) {
        // Any other standard exception is reported with the file's name, and also exits with
        // status 1.
        QTextStream(stderr) << "golazzo-chances: \"" << arquivo << "\": " << e.what() << '\n';
        return 1;
    }
}
