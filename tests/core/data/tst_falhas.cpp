// The table engine on a disk that fails: the program's connection goes
// through the test's file layer; a refused save leaves the rows held as they
// are stored; a failing disk is reported in Portuguese, and not as a damaged
// file; a display that cannot be read again after a save says the save was
// made. The power cut at every sync of each kind of save: the file as the
// disk held it opens whole, with the clubs' figures equal to their matches
// and every save the program said it made.
#include "ArvoreTeste.h"
#include "VfsFalhas.h"
#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "core/data/ModeloDataset.h"
#include "core/errors/Erros.h"
#include "core/quiz/CampeonatoQuiz.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <random>

namespace {

// The match table as the matches screen wires it: the status rule before
// each save, both clubs rebuilt after it, the club table refreshed.
struct Jogos {
    Dataset times;
    Dataset jogos;
    Jogos()
    {
        times.setTableName(QStringLiteral("Times1.DB"));
        times.setIndexName(QStringLiteral("TimeIdx"));
        jogos.setTableName(QStringLiteral("Jogos.DB"));
        jogos.setIndexName(QStringLiteral("JogoIdx"));
        Estatisticas::ligaRegras(jogos, &times);
        times.open();
        jogos.open();
    }
    // Edits the match, sets the fields and saves, as the screens do.
    void grava(int cod, const QList<QPair<QString, QVariant>>& campos)
    {
        QVERIFY(jogos.findKey({cod}));
        jogos.edit();
        for (const auto& [campo, valor] : campos)
            jogos.setValue(campo, valor);
        jogos.post();
    }
};

QString texto(const QVariant& v) { return ModeloDataset::texto(v); }

} // namespace

class TstFalhas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { VfsFalhas::instala(); }
    void cleanup()
    {
        VfsFalhas::desarma();
        VfsFalhas::religa();
        Banco::fechaPrincipal();
    }

    // Qt's driver and the program use the one SQLite library of the process:
    // the layer registered here is the one the program's connection uses.
    void camadaEmUso()
    {
        ArvoreTeste arvore;
        QVERIFY(VfsFalhas::emUso(Banco::principal()));
        VfsFalhas::zera();
        Jogos j;
        j.grava(j.jogos.asInt(QStringLiteral("Cod_Jogo")), {{QStringLiteral("Gols_Time1"), 1}, {QStringLiteral("Gols_Time2"), 0}});
        const VfsFalhas::Contagem c = VfsFalhas::contagem();
        QVERIFY(c.total(VfsFalhas::Escrita) > 0);
        QVERIFY(VfsFalhas::sincronias() > 0);
    }

    // A save refused at any step, with the disk gone from that step on (so
    // that the rows cannot be read again either): the dataset holds the rows
    // as they are stored, not the ones read inside the save taken back.
    void gravacaoRecusadaMostraOGuardado()
    {
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        Banco::principal();
        Banco::fechaPrincipal();
        const QByteArray modelo = VfsFalhas::bytes(arquivo);
        MensagensCapturadas msgs;
        int recusadas = 0;
        for (int n = 1;; ++n) {
            Banco::fechaPrincipal();
            VfsFalhas::devolve(arquivo, modelo);
            Jogos j;
            const int cod = j.jogos.asInt(QStringLiteral("Cod_Jogo"));
            const int time1 = j.jogos.asInt(QStringLiteral("Time1"));
            QVERIFY(j.times.locate(QStringLiteral("Cod_Time"), time1));
            VfsFalhas::Plano plano;
            plano.n = n;
            plano.persistente = true;
            VfsFalhas::arma(plano);
            bool recusada = false;
            try {
                j.grava(cod, {{QStringLiteral("Gols_Time1"), 2}, {QStringLiteral("Gols_Time2"), 1}});
            } catch (const ErroPrograma&) {
                recusada = true;
            }
            if (!VfsFalhas::desarma())
                break;
            if (!recusada)
                continue;
            ++recusadas;
            QVERIFY(j.jogos.editing());
            j.jogos.cancel();
            const QString onde = QStringLiteral("falha a partir da chamada %1 (%2)").arg(n).arg(VfsFalhas::falhaOcorrida());
            const QString guardado = VfsFalhas::consulta(arquivo, QStringLiteral("select Situacao, Gols_Time1, Gols_Time2 from Jogos where Cod_Jogo = %1").arg(cod));
            const QString visto = j.jogos.asString(QStringLiteral("Situacao")) + QLatin1Char('|') + texto(j.jogos.value(QStringLiteral("Gols_Time1")))
                                  + QLatin1Char('|') + texto(j.jogos.value(QStringLiteral("Gols_Time2")));
            QVERIFY2(visto == guardado, qPrintable(QStringLiteral("%1: mostra %2, guardado %3").arg(onde, visto, guardado)));
            QCOMPARE(j.jogos.asInt(QStringLiteral("Cod_Jogo")), cod);
        }
        qInfo("gravações recusadas: %d", recusadas);
        QVERIFY(recusadas > 0);
    }

    // A disk that fails a read or an opening is named in Portuguese.
    void discoQueFalhaEmPortugues_data()
    {
        QTest::addColumn<unsigned>("tipos");
        QTest::addColumn<bool>("aoAbrir");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("leitura") << unsigned(VfsFalhas::Todos) << false
                                 << "Não foi possível ler o banco de dados: o disco não conseguiu ler ou gravar o arquivo.";
        QTest::newRow("abertura") << unsigned(VfsFalhas::Abertura) << true
                                  << "o arquivo do banco de dados não pôde ser aberto.";
    }
    void discoQueFalhaEmPortugues()
    {
        QFETCH(unsigned, tipos);
        QFETCH(bool, aoAbrir);
        QFETCH(QString, esperada);
        ArvoreTeste arvore;
        if (!aoAbrir)
            Banco::principal();
        Dataset d;
        d.setSql(QStringLiteral("Select * from Times1 where Cod_Time = 1"));
        VfsFalhas::Plano plano;
        plano.tipos = tipos;
        plano.persistente = true;
        VfsFalhas::arma(plano);
        QString mensagem;
        try {
            d.open();
        } catch (const ErroPrograma& e) {
            mensagem = e.mensagem();
        }
        QVERIFY(VfsFalhas::desarma());
        QVERIFY2(mensagem.contains(esperada), qPrintable(mensagem));
        QVERIFY2(!mensagem.contains(QLatin1String("disk")) && !mensagem.contains(QLatin1String("unable")), qPrintable(mensagem));
    }

    // A disk that fails the reads of the opening's check or of the whole
    // file's check says so; the file is not called damaged (which would send
    // the user to delete the folder).
    void discoQueFalhaNaoEArquivoDanificado_data()
    {
        QTest::addColumn<bool>("completa");
        QTest::addColumn<unsigned>("tipos");
        QTest::newRow("abertura, leitura") << false << unsigned(VfsFalhas::Leitura);
        QTest::newRow("abertura, trava") << false << unsigned(VfsFalhas::Trava);
        QTest::newRow("abertura, log") << false << unsigned(VfsFalhas::Abertura);
        QTest::newRow("arquivo todo, leitura") << true << unsigned(VfsFalhas::Leitura);
        QTest::newRow("arquivo todo, trava") << true << unsigned(VfsFalhas::Trava);
    }
    void discoQueFalhaNaoEArquivoDanificado()
    {
        QFETCH(bool, completa);
        QFETCH(unsigned, tipos);
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        Banco::principal();
        Banco::fechaPrincipal();
        VfsFalhas::Plano plano;
        plano.tipos = tipos;
        plano.persistente = true;
        QString mensagem;
        bool danificado = true;
        if (completa) {
            VfsFalhas::arma(plano);
            mensagem = Banco::ConferenciaCompleta(arquivo).executa(&danificado);
        } else {
            // The main file opened, the log's opening is the next one.
            if (tipos == VfsFalhas::Abertura)
                plano.n = 2;
            VfsFalhas::arma(plano);
            try {
                Banco::abre(arquivo, QStringLiteral("falha-ao-abrir"));
            } catch (const Banco::ErroDanificado& e) {
                mensagem = e.mensagem();
            } catch (const ErroPrograma& e) {
                mensagem = e.mensagem();
                danificado = false;
            }
        }
        QVERIFY(VfsFalhas::desarma());
        QVERIFY2(!danificado && !mensagem.contains(QStringLiteral("danificado")), qPrintable(mensagem));
        QVERIFY2(mensagem.contains(arquivo), qPrintable(mensagem));
        QVERIFY2(mensagem.contains(QStringLiteral("o disco não conseguiu ler ou gravar o arquivo."))
                     || mensagem.contains(QStringLiteral("não pôde ser aberto")),
                 qPrintable(mensagem));
        // The disk sound again, the same check finds nothing.
        danificado = true;
        QCOMPARE(Banco::ConferenciaCompleta(arquivo).executa(&danificado), QString());
        QVERIFY(!danificado);
        QSqlDatabase::removeDatabase(QStringLiteral("falha-ao-abrir"));
    }

    // The save is stored, then the display of the clubs cannot be read
    // again: the one message says the save was made.
    void telaNaoAtualizadaDizQueGravou()
    {
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        MensagensCapturadas msgs;
        Jogos j;
        const int cod = j.jogos.asInt(QStringLiteral("Cod_Jogo"));
        const auto atualiza = j.jogos.afterCommit;
        j.jogos.afterCommit = [&](Dataset& d) {
            VfsFalhas::Plano plano;
            plano.persistente = true;
            VfsFalhas::arma(plano);
            atualiza(d);
            VfsFalhas::desarma();
        };
        j.grava(cod, {{QStringLiteral("Gols_Time1"), 2}, {QStringLiteral("Gols_Time2"), 1}});
        QCOMPARE(msgs.lista.size(), 1);
        QVERIFY2(msgs.lista.first().contains(QStringLiteral("O jogo foi gravado")), qPrintable(msgs.lista.first()));
        QCOMPARE(VfsFalhas::consulta(arquivo, QStringLiteral("select Situacao, Gols_Time1, Gols_Time2 from Jogos where Cod_Jogo = %1").arg(cod)),
                 QStringLiteral("C|2|1"));
    }

    // The layer's power cut loses what was not synced: with the program's
    // full sync a save that returned is on the disk; with SQLite's NORMAL
    // sync (the log synced only at checkpoints) it is not.
    void quedaPerdeOQueNaoFoiSincronizado_data()
    {
        QTest::addColumn<QString>("sincronia");
        QTest::addColumn<bool>("guardada");
        QTest::newRow("sincronia do programa") << QString() << true;
        QTest::newRow("sincronia NORMAL") << "NORMAL" << false;
    }
    void quedaPerdeOQueNaoFoiSincronizado()
    {
        QFETCH(QString, sincronia);
        QFETCH(bool, guardada);
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        QTemporaryDir disco;
        if (!sincronia.isEmpty())
            QVERIFY(QSqlQuery(Banco::principal()).exec(QStringLiteral("PRAGMA synchronous = ") + sincronia));
        {
            Jogos j;
            j.grava(j.jogos.asInt(QStringLiteral("Cod_Jogo")), {{QStringLiteral("Gols_Time1"), 4}, {QStringLiteral("Gols_Time2"), 4}});
            const QString sql = QStringLiteral("select count(*) from Jogos where Gols_Time1 = 4 and Gols_Time2 = 4");
            QCOMPARE(VfsFalhas::consulta(arquivo, sql), QStringLiteral("1"));
            VfsFalhas::cortaAgora(disco.path());
            Banco::fechaPrincipal();
            VfsFalhas::religa();
            const QString imagem = QDir(disco.path()).filePath(QFileInfo(arquivo).fileName());
            QCOMPARE(VfsFalhas::integridade(imagem), QStringLiteral("ok"));
            QCOMPARE(VfsFalhas::consulta(imagem, sql), guardada ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }

    // The power cut at every sync of a save (before and after it takes
    // effect), and at every sync of the program's closing after two saves.
    void quedaDeEnergia_data()
    {
        QTest::addColumn<QString>("gravacao");
        QTest::addColumn<bool>("logCheio");
        QTest::addColumn<int>("sincroniasMinimas");
        QTest::newRow("resultado digitado") << "resultado" << false << 1;
        QTest::newRow("palpite") << "palpite" << false << 1;
        QTest::newRow("mudança de data") << "data" << false << 1;
        QTest::newRow("resposta no quiz") << "quiz" << false << 1;
        // The save whose commit fills the log to SQLite's automatic
        // checkpoint, and the save after it, which starts the log over.
        QTest::newRow("resultado com checkpoint") << "resultado" << true << 3;
        QTest::newRow("resultado com log recomeçado") << "recomeco" << true << 1;
        QTest::newRow("fechamento do programa") << "fechamento" << false << 2;
    }
    void quedaDeEnergia();
};

namespace {

// Two saves of one kind, made on a fresh connection; the second may be cut.
class Sequencia {
public:
    virtual ~Sequencia() = default;
    virtual void primeira() = 0;
    virtual void segunda() = 0;
};

class SequenciaJogos : public Sequencia {
public:
    using Campos = QList<QPair<QString, QVariant>>;
    SequenciaJogos(int cod1, Campos c1, int cod2, Campos c2)
        : m_cod1(cod1), m_c1(std::move(c1)), m_cod2(cod2), m_c2(std::move(c2))
    {
    }
    void primeira() override { m_jogos.grava(m_cod1, m_c1); }
    void segunda() override { m_jogos.grava(m_cod2, m_c2); }
private:
    Jogos m_jogos;
    int m_cod1;
    Campos m_c1;
    int m_cod2;
    Campos m_c2;
};

// The date change: a table cursor without the save rules.
class SequenciaDatas : public Sequencia {
public:
    SequenciaDatas(int cod1, int cod2) : m_cod1(cod1), m_cod2(cod2)
    {
        m_jogos.setTableName(QStringLiteral("Jogos.DB"));
        m_jogos.setIndexName(QStringLiteral("JogoIdx"));
        m_jogos.open();
    }
    void primeira() override { muda(m_cod1, QDate(2001, 12, 24)); }
    void segunda() override { muda(m_cod2, QDate(2001, 12, 26)); }
private:
    void muda(int cod, const QDate& dia)
    {
        QVERIFY(m_jogos.findKey({cod}));
        m_jogos.edit();
        m_jogos.setValue(QStringLiteral("Dia"), dia);
        m_jogos.post();
    }
    Dataset m_jogos;
    int m_cod1, m_cod2;
};

// Two answers of the player's match, three questions a match.
class SequenciaQuiz : public Sequencia {
public:
    SequenciaQuiz()
    {
        m_quiz.defineSorteio([this](int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_sorteio); });
        m_quiz.novoCampeonato();
        m_quiz.escolheTime(QStringLiteral("Santos"));
        QVERIFY(m_quiz.confirma(2));
    }
    // The first answer, then the next question drawn (and marked as asked).
    void primeira() override
    {
        m_quiz.escolheOpcao(1);
        m_quiz.responde();
        m_quiz.proximaPergunta();
    }
    void segunda() override
    {
        m_quiz.escolheOpcao(2);
        m_quiz.responde();
    }
private:
    std::mt19937 m_sorteio{2001};
    CampeonatoQuiz m_quiz;
};

// Two results saved, then the program's connection closed (its checkpoint).
class SequenciaFechamento : public SequenciaJogos {
public:
    SequenciaFechamento(int cod1, int cod2)
        : SequenciaJogos(cod1, {{QStringLiteral("Gols_Time1"), 3}, {QStringLiteral("Gols_Time2"), 0}},
                         cod2, {{QStringLiteral("Gols_Time1"), 1}, {QStringLiteral("Gols_Time2"), 1}})
    {
        SequenciaJogos::primeira();
        SequenciaJogos::segunda();
    }
    void primeira() override {}
    void segunda() override { Banco::fechaPrincipal(); }
};

} // namespace

void TstFalhas::quedaDeEnergia()
{
    QFETCH(QString, gravacao);
    QFETCH(bool, logCheio);
    QFETCH(int, sincroniasMinimas);
    ArvoreTeste arvore;
    const QString arquivo = arvore.caminhos().banco();
    const QString log = arquivo + QStringLiteral("-wal");
    const int cod1 = VfsFalhas::consulta(arquivo, QStringLiteral("select min(Cod_Jogo) from Jogos where Rodada = 7")).toInt();
    const int cod2 = VfsFalhas::consulta(arquivo, QStringLiteral("select max(Cod_Jogo) from Jogos where Rodada = 8")).toInt();
    const int cod3 = VfsFalhas::consulta(arquivo, QStringLiteral("select min(Cod_Jogo) from Jogos where Rodada = 9")).toInt();

    // The file to start from: as the program keeps it, or with its log a few
    // saves short of SQLite's automatic checkpoint (1000 pages).
    QByteArray modelo, modeloLog;
    QList<QPair<QByteArray, QByteArray>> estados; // the files to start from, the likeliest first
    if (logCheio) {
        const int pagina = VfsFalhas::consulta(arquivo, QStringLiteral("PRAGMA page_size")).toInt();
        // The log's frames are counted from its size, which a log started
        // over does not shrink: begin from an empty log.
        Banco::fechaPrincipal();
        VfsFalhas::consulta(arquivo, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        auto quadros = [&] { return QFileInfo(log).size() < 32 ? 0 : int((QFileInfo(log).size() - 32) / (pagina + 24)); };
        // The checkpoint comes with the second save (one save short) or with the first.
        const int antesDoCheckpoint = gravacao == QLatin1String("recomeco") ? 1 : 2;
        Jogos j;
        int vez = 0;
        auto enche = [&] {
            j.grava(cod3, {{QStringLiteral("Gols_Time1"), vez % 2}, {QStringLiteral("Gols_Time2"), (vez + 1) % 2}});
            ++vez;
        };
        enche();
        const int inicio = quadros();
        enche();
        const int porGravacao = quadros() - inicio;
        QVERIFY(porGravacao > 0);
        while (quadros() < 1000 - (antesDoCheckpoint + 3) * porGravacao)
            enche();
        // The sequence's own saves need not write as many pages as the
        // filling: the files after each of the last filling saves short of
        // the checkpoint are kept (as the disk holds them, the program still
        // open), and the start is the latest one whose save under test
        // brings the checkpoint (below).
        while (quadros() + porGravacao < 1000) {
            enche();
            estados.prepend({VfsFalhas::bytes(arquivo), VfsFalhas::bytes(log)});
        }
        QVERIFY(!estados.isEmpty());
        Banco::fechaPrincipal();
    } else {
        Banco::principal();
        Banco::fechaPrincipal();
        estados.append({VfsFalhas::bytes(arquivo), QByteArray()});
    }
    auto cria = [&]() -> std::unique_ptr<Sequencia> {
        using C = SequenciaJogos::Campos;
        if (gravacao == QLatin1String("resultado") || gravacao == QLatin1String("recomeco"))
            return std::make_unique<SequenciaJogos>(cod1, C{{QStringLiteral("Gols_Time1"), 2}, {QStringLiteral("Gols_Time2"), 1}},
                                                    cod2, C{{QStringLiteral("Gols_Time1"), 0}, {QStringLiteral("Gols_Time2"), 0}});
        if (gravacao == QLatin1String("palpite")) {
            auto palpite = [](const char* p1, const char* p2) {
                return C{{QStringLiteral("Proj_Time1"), QLatin1String(p1)}, {QStringLiteral("Proj_Time2"), QLatin1String(p2)},
                         {QStringLiteral("Situacao"), QStringLiteral("J")}};
            };
            return std::make_unique<SequenciaJogos>(cod1, palpite("V", "D"), cod2, palpite("E", "E"));
        }
        if (gravacao == QLatin1String("data"))
            return std::make_unique<SequenciaDatas>(cod1, cod2);
        if (gravacao == QLatin1String("quiz"))
            return std::make_unique<SequenciaQuiz>();
        return std::make_unique<SequenciaFechamento>(cod1, cod2);
    };
    auto figurasConferem = [](const QString& banco) {
        const QString conexao = QStringLiteral("queda-de-energia");
        int reparados = -1;
        {
            QSqlDatabase db = Banco::abre(banco, conexao);
            reparados = Estatisticas::reparaTodos(db);
        }
        Banco::fecha(conexao);
        return reparados == 0;
    };

    // Without a cut: the file before and after the second save, and its syncs.
    QString antes, depois;
    int sincronias = 0;
    for (const auto& estado : std::as_const(estados)) {
        modelo = estado.first;
        modeloLog = estado.second;
        Banco::fechaPrincipal();
        VfsFalhas::devolve(arquivo, modelo, modeloLog);
        std::unique_ptr<Sequencia> s = cria();
        s->primeira();
        Banco::principal();
        antes = VfsFalhas::conteudo(arquivo);
        VfsFalhas::zera();
        s->segunda();
        sincronias = VfsFalhas::sincronias();
        depois = VfsFalhas::conteudo(arquivo);
        if (sincronias >= sincroniasMinimas)
            break;
    }
    QVERIFY2(sincronias >= sincroniasMinimas, qPrintable(QString::number(sincronias)));
    if (gravacao != QLatin1String("fechamento"))
        QVERIFY(antes != depois);

    QTemporaryDir disco;
    int cortes = 0;
    for (int k = 1; k <= sincronias; ++k) {
        for (const bool aposSincronia : {false, true}) {
            const QString onde = QStringLiteral("corte na sincronia %1 de %2, %3").arg(k).arg(sincronias)
                                     .arg(aposSincronia ? QStringLiteral("depois dela") : QStringLiteral("antes dela"));
            Banco::fechaPrincipal();
            VfsFalhas::devolve(arquivo, modelo, modeloLog);
            QDir(disco.path()).removeRecursively();
            bool segundaFeita = false;
            {
                MensagensCapturadas msgs;
                std::unique_ptr<Sequencia> s = cria();
                s->primeira();
                VfsFalhas::cortaNaSincronia(k, aposSincronia, disco.path());
                segundaFeita = Erros::protege([&] { s->segunda(); });
                QVERIFY2(VfsFalhas::semEnergia(), qPrintable(onde));
                // The program dies with the machine: its connection goes without writing anything.
                Banco::fechaPrincipal();
            }
            VfsFalhas::religa();
            const QString imagem = QDir(disco.path()).filePath(QFileInfo(arquivo).fileName());
            QVERIFY2(QFileInfo::exists(imagem), qPrintable(onde));
            QVERIFY2(!QFileInfo::exists(imagem + QStringLiteral("-shm")), qPrintable(onde));
            const QString agora = VfsFalhas::conteudo(imagem);
            QVERIFY2(agora == antes || agora == depois,
                     qPrintable(QStringLiteral("%1: o arquivo não está nem antes nem depois da gravação").arg(onde)));
            // A save the program said it made is there.
            if (segundaFeita)
                QVERIFY2(agora == depois, qPrintable(onde + QStringLiteral(": gravação confirmada perdida")));
            QCOMPARE(VfsFalhas::integridade(imagem), QStringLiteral("ok"));
            QVERIFY2(figurasConferem(imagem), qPrintable(onde));
            ++cortes;
        }
    }
    qInfo("%s: %d sincronias, %d cortes de energia", QTest::currentDataTag(), sincronias, cortes);
}

QTEST_MAIN(TstFalhas)
#include "tst_falhas.moc"
