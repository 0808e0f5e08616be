// The quiz on a disk that fails an answer's save: the answer given again
// counts its goal once; the end of the player's match (the answer and the
// round's other results) is stored whole or not at all, and can be tried
// again.
#include "ArvoreTeste.h"
#include "VfsFalhas.h"
#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/errors/Erros.h"
#include "core/quiz/CampeonatoQuiz.h"

#include <QtTest>
#include <random>

class TstFalhasQuiz : public QObject {
    Q_OBJECT

private slots:
    // The failing file layer is installed once, for every test of the class.
    void initTestCase() { VfsFalhas::instala(); }

    void respostaRepetidaContaUmGol()
    {
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        // A fixed seed, so the draws, and with them the questions and results, are the same on
        // every run.
        std::mt19937 sorteio(2001);
        CampeonatoQuiz quiz;
        // Draws a whole number from a to b, both included.
        quiz.defineSorteio([&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(sorteio); });
        quiz.novoCampeonato();
        quiz.escolheTime(QStringLiteral("Santos"));
        QVERIFY(quiz.confirma(1));
        const int jogo = quiz.jogoJogador();
        QVERIFY(jogo > 0);
        const QString gols = QStringLiteral("select Gols_Time1 + Gols_Time2 from QuizJogos where Cod_Jogo = %1").arg(jogo);
        // consulta reads the file through a query of its own, so it shows what is stored, not what
        // the quiz holds in memory.
        QCOMPARE(VfsFalhas::consulta(arquivo, gols), QStringLiteral("0"));

        // The first call of the save fails: nothing is stored, the answer can be given again.
        quiz.escolheOpcao(1);
        MensagensCapturadas msgs;
        VfsFalhas::arma(VfsFalhas::Plano());
        // protege returns false because responde failed, and the failure is shown as exactly one
        // captured message.
        QVERIFY(!Erros::protege([&] { quiz.responde(); }));
        // desarma returning true shows that the planned failure was actually met.
        QVERIFY(VfsFalhas::desarma());
        QCOMPARE(msgs.lista.size(), 1);
        QCOMPARE(VfsFalhas::consulta(arquivo, gols), QStringLiteral("0"));
        QVERIFY(quiz.podeResponder());

        // With the disk sound, the same answer is stored once: one goal, not two, both in the file
        // and in the quiz's own query.
        quiz.responde();
        QCOMPARE(VfsFalhas::consulta(arquivo, gols), QStringLiteral("1"));
        QCOMPARE(quiz.Query1->asInt(QStringLiteral("Gols_Time1")) + quiz.Query1->asInt(QStringLiteral("Gols_Time2")), 1);
        Banco::fechaPrincipal();
    }

    void fimDaPartidaTodoOuNada()
    {
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        // Opening and closing the program's connection leaves the file as the program does. Its
        // bytes are kept and put back before each attempt.
        Banco::principal();
        Banco::fechaPrincipal();
        const QByteArray modelo = VfsFalhas::bytes(arquivo);
        const QString jogados = QStringLiteral("select count(*) from QuizJogos where Rodada = 1 and Situacao = 'C'");
        const QString classificacao = QStringLiteral(
            "select group_concat(Codigo || ':' || Pontos || '/' || Vitorias || '/' || Empates || '/' || Derrotas, ' ') "
            "from (select * from QuizTimes order by Codigo)");
        int recusadas = 0;
        // Attempt n fails the n-th write. The loop ends when desarma reports that the failure was
        // never met, meaning the answer needed fewer than n writes.
        for (int n = 1;; ++n) {
            Banco::fechaPrincipal();
            VfsFalhas::devolve(arquivo, modelo);
            std::mt19937 sorteio(2001);
            CampeonatoQuiz quiz;
            quiz.defineSorteio([&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(sorteio); });
            QStringList avisos;
            quiz.defineAviso([&](const QString& t) { avisos << t; });
            quiz.novoCampeonato();
            quiz.escolheTime(QStringLiteral("Santos"));
            QVERIFY(quiz.confirma(0)); // one question a match: the first answer ends it
            quiz.escolheOpcao(1);
            VfsFalhas::Plano plano;
            // Only writes are counted and failed.
            plano.tipos = VfsFalhas::Escrita;
            plano.n = n;
            VfsFalhas::arma(plano);
            MensagensCapturadas msgs;
            const bool feita = Erros::protege([&] { quiz.responde(); });
            if (!VfsFalhas::desarma())
                break;
            const QString onde = QStringLiteral("escrita %1").arg(n);
            // The round's eight matches played, or none of them.
            const QString n1 = VfsFalhas::consulta(arquivo, jogados);
            QVERIFY2(n1 == (feita ? QStringLiteral("8") : QStringLiteral("0")), qPrintable(onde + QStringLiteral(": %1 jogos").arg(n1)));
            // A save that went through needs no retry.
            if (feita)
                continue;
            ++recusadas;
            QCOMPARE(msgs.lista.size(), 1);
            // After a refused save, the answer can be given again and the next round is not
            // offered.
            QVERIFY2(quiz.podeResponder() && !quiz.podeProximaRodada(), qPrintable(onde));
            // The standings as stored.
            QCOMPARE(quiz.Table2->recordCount(), 16);
            QString mostrada;
            {
                // A QMap keeps its keys in order, so the shown rows come out by Codigo, as the
                // stored ones do in the query, joined with the same single space.
                QMap<int, QString> porCodigo;
                for (int i = 0; i < quiz.Table2->recordCount(); ++i)
                    porCodigo.insert(quiz.Table2->valueAt(i, QStringLiteral("Codigo")).toInt(),
                                     QStringLiteral("%1:%2/%3/%4/%5")
                                         .arg(quiz.Table2->valueAt(i, QStringLiteral("Codigo")).toInt())
                                         .arg(quiz.Table2->valueAt(i, QStringLiteral("Pontos")).toInt())
                                         .arg(quiz.Table2->valueAt(i, QStringLiteral("Vitorias")).toInt())
                                         .arg(quiz.Table2->valueAt(i, QStringLiteral("Empates")).toInt())
                                         .arg(quiz.Table2->valueAt(i, QStringLiteral("Derrotas")).toInt()));
                mostrada = QStringList(porCodigo.values()).join(QLatin1Char(' '));
            }
            // The standings on screen match the file, so a refused save leaves nothing shown that
            // was not stored.
            QCOMPARE(mostrada, VfsFalhas::consulta(arquivo, classificacao));
            // Answered again with the disk sound: the whole round is stored, the next one offered.
            quiz.responde();
            QCOMPARE(VfsFalhas::consulta(arquivo, jogados), QStringLiteral("8"));
            QVERIFY(quiz.podeProximaRodada());
            QCOMPARE(quiz.RodadaAtual, 2);
        }
        qInfo("fins de partida recusados: %d", recusadas);
        // At least one write must have failed in a way that refused the whole end of the match;
        // otherwise the loop tested no failure.
        QVERIFY(recusadas > 0);
        Banco::fechaPrincipal();
    }
};

QTEST_MAIN(TstFalhasQuiz)
#include "tst_falhas.moc"
