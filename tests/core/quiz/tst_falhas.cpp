// The quiz on a disk that fails an answer's save: the answer given again
// counts its goal once.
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
    void initTestCase() { VfsFalhas::instala(); }

    void respostaRepetidaContaUmGol()
    {
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        std::mt19937 sorteio(2001);
        CampeonatoQuiz quiz;
        quiz.defineSorteio([&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(sorteio); });
        quiz.novoCampeonato();
        quiz.escolheTime(QStringLiteral("Santos"));
        QVERIFY(quiz.confirma(1));
        const int jogo = quiz.jogoJogador();
        QVERIFY(jogo > 0);
        const QString gols = QStringLiteral("select Gols_Time1 + Gols_Time2 from QuizJogos where Cod_Jogo = %1").arg(jogo);
        QCOMPARE(VfsFalhas::consulta(arquivo, gols), QStringLiteral("0"));

        // The first call of the save fails: nothing is stored, the answer can be given again.
        quiz.escolheOpcao(1);
        MensagensCapturadas msgs;
        VfsFalhas::arma(VfsFalhas::Plano());
        QVERIFY(!Erros::protege([&] { quiz.responde(); }));
        QVERIFY(VfsFalhas::desarma());
        QCOMPARE(msgs.lista.size(), 1);
        QCOMPARE(VfsFalhas::consulta(arquivo, gols), QStringLiteral("0"));
        QVERIFY(quiz.podeResponder());

        quiz.responde();
        QCOMPARE(VfsFalhas::consulta(arquivo, gols), QStringLiteral("1"));
        QCOMPARE(quiz.Query1->asInt(QStringLiteral("Gols_Time1")) + quiz.Query1->asInt(QStringLiteral("Gols_Time2")), 1);
        Banco::fechaPrincipal();
    }
};

QTEST_MAIN(TstFalhasQuiz)
#include "tst_falhas.moc"
