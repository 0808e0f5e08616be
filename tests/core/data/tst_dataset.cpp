// The table engine: orders, keys, links, statements, saving and its hooks.
#include "BancoTeste.h"
#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/data/Esquema.h"
#include "core/install/Caminhos.h"
#include "core/errors/Erros.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A small championship: five clubs and six matches over three days.
void preenche(QSqlDatabase db)
{
    // Clubs are inserted out of code order, and one name starts in lower case, so the orders
    // tested below cannot come from insertion order or byte order.
    QSqlQuery q(db);
    const char* times[] = {
        "INSERT INTO Times1 (Cod_Time, Divisao, Time, Estado, Nome) VALUES (21, '1', 'Santos', 'SP', 'Santos')",
        "INSERT INTO Times1 (Cod_Time, Divisao, Time, Estado, Nome) VALUES (22, '1', 'São Paulo', 'SP', 'Sao Paulo')",
        "INSERT INTO Times1 (Cod_Time, Divisao, Time, Estado, Nome) VALUES (23, '1', 'Sport', 'PE', 'Sport')",
        "INSERT INTO Times1 (Cod_Time, Divisao, Time, Estado, Nome) VALUES (2, '1', 'Atlético-MG', 'MG', 'Atletico-MG')",
        "INSERT INTO Times1 (Cod_Time, Divisao, Time, Estado, Nome) VALUES (1, '1', 'américa-MG', 'MG', 'America-MG')",
    };
    // QVERIFY2 here returns only from this helper, but the failure is still recorded for the
    // running test.
    for (const char* s : times)
        QVERIFY2(q.exec(QString::fromUtf8(s)), qPrintable(q.lastError().text()));
    // Each tuple is Apostador, Dia, Time1, Time2, Situacao, Divisao, Rodada. The tests refer to
    // the matches by codes 1 to 6 in this order, for example match 3 as W, 2001-08-01, 21 x 1,
    // round 1.
    const char* jogos[] = {
        "('W','2001-08-05',21,22,'P','1',2)", "('W','2001-08-01',23,2,'P','1',1)", "('W','2001-08-01',21,1,'P','1',1)",
        "('W','2001-08-05',2,1,'P','1',2)",   "('X','2001-08-01',22,23,'P','1',1)", "('W','2001-08-08',22,23,'P','1',3)",
    };
    for (const char* s : jogos)
        QVERIFY2(q.exec(QStringLiteral("INSERT INTO Jogos (Apostador, Dia, Time1, Time2, Situacao, Divisao, Rodada) VALUES %1")
                            .arg(QString::fromUtf8(s))),
                 qPrintable(q.lastError().text()));
}

// A write to the file through a connection of its own, as another program makes it.
bool escreveComOutroPrograma(const QString& arquivo, const QString& sql)
{
    // The inner scope destroys the QSqlDatabase handle before removeDatabase, which Qt requires so
    // that no copy of the connection is still in use.
    bool ok = false;
    {
        QSqlDatabase outra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outro-programa"));
        outra.setDatabaseName(arquivo);
        ok = outra.open() && QSqlQuery(outra).exec(sql);
        outra.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outro-programa"));
    return ok;
}

// Walks from first to eof, so the cursor ends past the last row; callers that need a position read
// it before calling.
QList<QVariant> coluna(Dataset& d, const QString& campo)
{
    QList<QVariant> r;
    for (d.first(); !d.eof(); d.next())
        r << d.value(campo);
    return r;
}

} // namespace

// init builds a fresh filled database for every test function, and cleanup destroys it, so no test
// sees another's writes.
class TstDataset : public QObject {
    Q_OBJECT

    BancoTeste* banco = nullptr;

    QSqlDatabase db() { return Banco::principal(); }
    // Returns the first column of the first row. On a failed or empty query it returns "<erro>",
    // which matches no expected value, so the comparison fails visibly.
    QVariant sql(const QString& s)
    {
        QSqlQuery q(db());
        if (!q.exec(s) || !q.next())
            return QVariant(QStringLiteral("<erro>"));
        return q.value(0);
    }

private slots:
    void init() { banco = new BancoTeste(preenche); }
    void cleanup()
    {
        delete banco;
        banco = nullptr;
    }

    void ordemPorIndice_data()
    {
        QTest::addColumn<QString>("indice");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariantList>("esperado");
        // Ties fall back to the primary order: day, then first club, then second club.
        QTest::newRow("DiaIdx") << "DiaIdx" << "Time1" << QVariantList{21, 23, 2, 21, 22, 22};
        // Worked through: W round 1 holds matches 3 (21 x 1) and 2 (23 x 2), tied on round and so
        // ordered by day and then Time1, giving Time2 1 and then 2. Round 2 gives match 4 (2 x 1)
        // before match 1 (21 x 22), since Time1 compares as a number.
        QTest::newRow("RodadaIdx") << "RodadaIdx" << "Time2" << QVariantList{1, 2, 1, 22, 23, 23};
        QTest::newRow("JogoIdx") << "JogoIdx" << "Cod_Jogo" << QVariantList{1, 2, 3, 4, 5, 6};
        QTest::newRow("primario") << "" << "Time1" << QVariantList{21, 23, 2, 21, 22, 22};
    }
    void ordemPorIndice()
    {
        QFETCH(QString, indice);
        QFETCH(QString, campo);
        QFETCH(QVariantList, esperado);
        Dataset t;
        t.setTableName(QStringLiteral("Jogos.DB"));
        t.setIndexName(indice);
        t.open();
        // The "X" row sorts after every "W" row in the indexes led by Apostador.
        QVariantList obtido = coluna(t, campo);
        // Only JogoIdx is compared on all six rows; the other orders are checked on the five W
        // rows.
        if (indice == QLatin1String("JogoIdx"))
            QCOMPARE(obtido, esperado);
        else
            QCOMPARE(obtido.mid(0, 5), esperado.mid(0, 5));
        QCOMPARE(t.recordCount(), 6);
    }

    void textoSemCaixaNemAcento()
    {
        Dataset t;
        t.setTableName(QStringLiteral("times1"));
        t.setIndexName(QStringLiteral("NomeIdx"));
        t.open();
        // Ordering ignores case: "américa-MG" comes before "Atlético-MG" because m < t, although a
        // byte comparison would put the capital A first.
        QCOMPARE(coluna(t, "Time"), (QVariantList{"américa-MG", "Atlético-MG", "Santos", "São Paulo", "Sport"}));
        t.close();
        t.setIndexFieldNames(QStringLiteral("Estado;Time"));
        t.open();
        // By state and then club: MG, PE and SP. Within SP, "Santos" precedes "São Paulo" because
        // the accent is ignored and n < o.
        QCOMPARE(coluna(t, "Time"), (QVariantList{"américa-MG", "Atlético-MG", "Sport", "Santos", "São Paulo"}));
    }

    void cursor()
    {
        Dataset t;
        t.setTableName(QStringLiteral("Times1.DB"));
        t.setIndexName(QStringLiteral("TimeIdx"));
        QVERIFY(!t.isOpen());
        t.open();
        // recNo counts from 1. With TimeIdx the codes run 1, 2, 21, 22, 23, so findKey 22 lands on
        // row 4, and a failed findKey leaves the cursor there.
        QCOMPARE(t.recNo(), 1);
        QCOMPARE(t.asInt("Cod_Time"), 1);
        t.next();
        QCOMPARE(t.recNo(), 2);
        t.last();
        QCOMPARE(t.asInt("Cod_Time"), 23);
        t.next();
        QVERIFY(t.eof());
        QVERIFY(t.findKey({22}));
        QCOMPARE(t.asString("Time"), QStringLiteral("São Paulo"));
        QCOMPARE(t.recNo(), 4);
        QVERIFY(!t.findKey({99}));
        QCOMPARE(t.recNo(), 4);
        QVERIFY(t.locate(QStringLiteral("Estado"), QStringLiteral("PE")));
        QCOMPARE(t.asInt("Cod_Time"), 23);
    }

    void findKeyNosCamposIniciais()
    {
        Dataset t;
        t.setTableName(QStringLiteral("Jogos"));
        t.setIndexName(QStringLiteral("RodadaIdx"));
        t.open();
        // Two values on the index search only its leading fields, Apostador and Rodada. Among the
        // two matching rows, Time1 2 precedes 21.
        QVERIFY(t.findKey({QStringLiteral("W"), 2}));
        QCOMPARE(t.asDate("Dia"), QDate(2001, 8, 5));
        QCOMPARE(t.asInt("Time1"), 2); // first of round 2 in primary order: Time1 2 before 21
    }

    void mestreDetalhe()
    {
        Dataset mestre;
        mestre.setSql(QStringLiteral("Select * from Jogos where Apostador = 'W' and Rodada = 2"));
        mestre.open();
        Dataset detalhe;
        detalhe.setTableName(QStringLiteral("Jogos.DB"));
        detalhe.setIndexName(QStringLiteral("RodadaIdx"));
        // The detail keeps only the rows whose Apostador and Rodada equal those of the master's
        // current row, and it follows the master each time the master reopens.
        detalhe.setMasterSource(&mestre, QStringLiteral("Apostador;Rodada"));
        detalhe.open();
        QCOMPARE(detalhe.recordCount(), 2);
        // Changing the master's statement moves the detail with it.
        mestre.close();
        mestre.setSql(QStringLiteral("Select * from Jogos where Apostador = 'W' and Rodada = 1"));
        mestre.open();
        QCOMPARE(detalhe.recordCount(), 2);
        QCOMPARE(coluna(detalhe, "Time1"), (QVariantList{21, 23}));
        // An empty master leaves the detail empty.
        mestre.close();
        mestre.setSql(QStringLiteral("Select * from Jogos where Apostador = 'W' and Rodada = 9"));
        mestre.open();
        QCOMPARE(detalhe.recordCount(), 0);
        // Linked on the day.
        detalhe.close();
        detalhe.setIndexName(QStringLiteral("DiaIdx"));
        detalhe.setMasterSource(&mestre, QStringLiteral("Apostador;Dia"));
        mestre.close();
        // The double-quoted month/day/year literal becomes 2001-08-01, so the detail gets the two
        // W matches of that day.
        mestre.setSql(QStringLiteral("Select * from Jogos where Apostador = 'W' and Dia = \"08/01/01\""));
        mestre.open();
        detalhe.open();
        QCOMPARE(detalhe.recordCount(), 2);
    }

    void parametroUsadoDuasVezes_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("linhas");
        QTest::newRow("21 dos dois lados") << 21 << 2;
        QTest::newRow("23 so no Apostador W") << 23 << 2;
        QTest::newRow("sem jogos") << 99 << 0;
    }
    void parametroUsadoDuasVezes()
    {
        QFETCH(int, time);
        QFETCH(int, linhas);
        Dataset q;
        // Named twice, the parameter appears once in paramNames, and a single setParam fills both
        // places. For 23 the result is W match 2 (as Time1) and match 6 (as Time2); the X match 5
        // is excluded.
        q.setSql(QStringLiteral("select * from jogos where Apostador = 'W' and (Time1 = :Time or Time2 = :Time) order by Dia, Cod_Jogo"));
        QCOMPARE(q.paramNames(), QStringList{"Time"});
        q.setParam(0, time);
        q.open();
        QCOMPARE(q.recordCount(), linhas);
    }

    void reabreComNovoTextoEParametro()
    {
        Dataset q;
        q.setSql(QStringLiteral("select * from Times1 where Estado = :E"));
        q.setParam(QStringLiteral("E"), QStringLiteral("SP"));
        q.open();
        QCOMPARE(q.recordCount(), 2);
        q.close();
        // On reopen, index 0 is the same parameter first set by the name E.
        q.setParam(0, QStringLiteral("MG"));
        q.open();
        QCOMPARE(q.recordCount(), 2);
        q.close();
        // A double-quoted string is taken here as a literal; only "PE" matches, one row.
        q.setSql(QStringLiteral("select * from Times1 where Estado = \"PE\" or Estado = 'XX'"));
        q.open();
        QCOMPARE(q.recordCount(), 1);
        // Literals compare exactly, with regard to case.
        q.close();
        q.setSql(QStringLiteral("select * from Times1 where Time = 'sport'"));
        q.open();
        QCOMPARE(q.recordCount(), 0);
    }

    void literalDeData()
    {
        // The date reads as month/day/year: 08/05/01 becomes 2001-08-05. Every :P becomes a
        // positional ?, and the doubled quote inside a literal is left alone.
        QCOMPARE(Dataset::traduz(QStringLiteral("Dia = \"08/05/01\""), nullptr), QStringLiteral("Dia = '2001-08-05'"));
        QCOMPARE(Dataset::traduz(QStringLiteral("a = 'it''s' and b = :P and c = :P"), nullptr),
                 QStringLiteral("a = 'it''s' and b = ? and c = ?"));
        {
            // A marker SQLite takes for a parameter but the engine does not is refused, not run without a value.
            Dataset colado;
            colado.setSql(QStringLiteral("Select * from Jogos where Time1 = 1+x:Time"));
            QVERIFY_THROWS_EXCEPTION(ErroPrograma, colado.open());
        }
        Dataset q;
        q.setSql(QStringLiteral("Select * from Jogos where Apostador = 'W' and Dia = \"08/05/01\""));
        q.open();
        QCOMPARE(q.recordCount(), 2);
    }

    void ganchosAoGravar()
    {
        Dataset t;
        t.setTableName(QStringLiteral("Jogos.DB"));
        t.setIndexName(QStringLiteral("JogoIdx"));
        int posicaoDepois = -1;
        QVariant gols1Depois;
        // beforePost writes into the record being saved, so the stored status is C without the
        // caller setting it.
        t.beforePost = [](Dataset& d) { d.setValue(QStringLiteral("Situacao"), QStringLiteral("C")); };
        t.afterPost = [&](Dataset& d) {
            posicaoDepois = d.recNo();
            gols1Depois = d.value(QStringLiteral("Gols_Time1"));
        };
        t.open();
        t.setRecNo(3);
        t.edit();
        t.setValue(QStringLiteral("Gols_Time1"), 2);
        t.setValue(QStringLiteral("Gols_Time2"), QStringLiteral("0"));
        t.post();
        QCOMPARE(posicaoDepois, 3);
        QCOMPARE(gols1Depois, QVariant(2));
        // The text "0" given for a numeric field is stored as 0, which makes "C20".
        QCOMPARE(sql("select Situacao || Gols_Time1 || Gols_Time2 from Jogos where Cod_Jogo = 3"), QVariant("C20"));
        QCOMPARE(t.state(), Dataset::Estado::Navegando);
    }

    // The stored order's collation agrees with the program's own comparison,
    // on plain ASCII (its quick path) and on accented text alike.
    void colacaoIgualAComparacao_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // ASCII-only pairs and accented pairs; each is also checked in reverse order below.
        const char* pares[][2] = {{"W", "W"}, {"w", "W"}, {"abc", "abd"}, {"ab", "abc"}, {"Santos", "santos"},
                                  {"[", "a"}, {"_", "A"}, {"", "a"}, {"a b", "ab"}, {"Z", "z"}, {"São", "Sao"},
                                  {"Atlético", "atletico"}, {"Ávila", "b"}, {"ç", "C"}, {"é", "e"}, {"Sport", "São Paulo"}};
        for (const auto& p : pares)
            QTest::addRow("%s|%s", p[0], p[1]) << QString::fromUtf8(p[0]) << QString::fromUtf8(p[1]);
    }
    void colacaoIgualAComparacao()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QSqlQuery q(db());
        // The CASE turns the PTBR collation into -1, 0 or 1, which must equal comparaTexto
        // exactly, not only in sign.
        QVERIFY(q.prepare(QStringLiteral("SELECT CASE WHEN a = b COLLATE PTBR THEN 0 WHEN a < b COLLATE PTBR THEN -1 ELSE 1 END FROM (SELECT ? AS a, ? AS b)")));
        q.addBindValue(a);
        q.addBindValue(b);
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toInt(), Banco::comparaTexto(a, b));
        QVERIFY(q.prepare(QStringLiteral("SELECT CASE WHEN a = b COLLATE PTBR THEN 0 WHEN a < b COLLATE PTBR THEN -1 ELSE 1 END FROM (SELECT ? AS a, ? AS b)")));
        q.addBindValue(b);
        q.addBindValue(a);
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toInt(), Banco::comparaTexto(b, a));
    }

    // DiaIdx follows the seven key fields, Situacao among them, so each edit may move the row;
    // after every save the cursor must still be on the same match code.
    void chaveMudadaContinuaAlcancavel()
    {
        Dataset t;
        t.setTableName(QStringLiteral("Jogos.DB"));
        t.setIndexName(QStringLiteral("DiaIdx"));
        t.open();
        t.setRecNo(1);
        const int cod = t.asInt("Cod_Jogo");
        for (const char* s : {"J", "C", "P"}) {
            t.edit();
            t.setValue(QStringLiteral("Situacao"), QString::fromLatin1(s));
            t.post();
            QCOMPARE(t.asInt("Cod_Jogo"), cod);
        }
        Dataset porCodigo;
        porCodigo.setTableName(QStringLiteral("Jogos.DB"));
        porCodigo.setIndexName(QStringLiteral("JogoIdx"));
        porCodigo.open();
        // A separate dataset checks that the last value, P, reached the file.
        QVERIFY(porCodigo.findKey({cod}));
        QCOMPARE(porCodigo.asString("Situacao"), QStringLiteral("P"));
    }

    // A statement read again shows what the file holds now: rows written
    // since through the same connection or by another program, a transaction
    // taken back after the first reading, or another file opened in between.
    void leituraRepetidaVeOArquivo_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("mesma conexão") << "mesma";
        QTest::newRow("outro programa") << "outro";
        QTest::newRow("transação desfeita") << "desfeita";
        QTest::newRow("outro arquivo") << "arquivo";
        QTest::newRow("nada escrito") << "nada";
    }
    void leituraRepetidaVeOArquivo()
    {
        QFETCH(QString, como);
        // Every call opens a new Dataset, so each reading is a fresh execution of the statement.
        const auto le = [] {
            Dataset t;
            t.setSql(QStringLiteral("Select * from Times1 where Estado = 'SP' order by Cod_Time"));
            t.open();
            return coluna(t, QStringLiteral("Time"));
        };
        const QString altera = QStringLiteral("UPDATE Times1 SET Time = 'Santos FC' WHERE Cod_Time = 21");
        const QVariantList antes{QStringLiteral("Santos"), QStringLiteral("São Paulo")};
        const QVariantList depois{QStringLiteral("Santos FC"), QStringLiteral("São Paulo")};
        std::unique_ptr<BancoTeste> outroArquivo;
        // Inside the open transaction the same connection already sees the change; after ROLLBACK
        // the final read expects the old names again.
        if (como == QLatin1String("desfeita")) {
            QSqlQuery q(db());
            QVERIFY(q.exec(QStringLiteral("BEGIN")));
            QVERIFY(q.exec(altera));
            QCOMPARE(le(), depois);
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        } else {
            QCOMPARE(le(), antes);
            if (como == QLatin1String("mesma")) {
                QSqlQuery q(db());
                QVERIFY(q.exec(altera));
            } else if (como == QLatin1String("outro")) {
                QVERIFY(escreveComOutroPrograma(db().databaseName(), altera));
            } else if (como == QLatin1String("arquivo")) {
                // A second BancoTeste whose file already holds the change; the final read expects
                // the changed name, so it reads that newly opened file.
                outroArquivo = std::make_unique<BancoTeste>([altera](QSqlDatabase d) {
                    preenche(d);
                    QSqlQuery(d).exec(altera);
                });
            }
        }
        const bool mudou = como != QLatin1String("desfeita") && como != QLatin1String("nada");
        QCOMPARE(le(), mudou ? depois : antes);
    }

    // A save shows the table as stored, whatever was written to it since the
    // rows were read: through the same connection, by another program, or in
    // a transaction taken back after the read.
    void gravarMostraOQueOutrosEscreveram_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("mesma conexão") << "mesma";
        QTest::newRow("outro programa") << "outro";
        QTest::newRow("transação desfeita") << "desfeita";
    }
    // The dataset reads before the foreign write, or inside the transaction later rolled back, so
    // its copy of match 4 is stale until the save of match 1.
    void gravarMostraOQueOutrosEscreveram()
    {
        QFETCH(QString, como);
        const QString altera = QStringLiteral("UPDATE Jogos SET Gols_Time1 = 7 WHERE Cod_Jogo = 4");
        QSqlQuery q(db());
        Dataset t;
        t.setTableName(QStringLiteral("Jogos.DB"));
        t.setIndexName(QStringLiteral("JogoIdx"));
        if (como == QLatin1String("desfeita")) {
            QVERIFY(q.exec(QStringLiteral("BEGIN")));
            QVERIFY(q.exec(altera));
            t.open();
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        } else {
            t.open();
            if (como == QLatin1String("mesma")) {
                QVERIFY(q.exec(altera));
            } else {
                QVERIFY(escreveComOutroPrograma(db().databaseName(), altera));
            }
        }
        t.setRecNo(1);
        t.edit();
        t.setValue(QStringLiteral("Gols_Time2"), 3);
        t.post();
        QCOMPARE(t.asInt("Cod_Jogo"), 1);
        QCOMPARE(t.asInt("Gols_Time2"), 3);
        QVERIFY(t.findKey({4}));
        // After the save, match 4 must show what the file stores: 7 for mesma and outro, the
        // original null after the rollback.
        QCOMPARE(t.value(QStringLiteral("Gols_Time1")), sql(QStringLiteral("SELECT Gols_Time1 FROM Jogos WHERE Cod_Jogo = 4")));
    }

    // After a save the rows are those of the statement, in its order: a row
    // whose key moved goes to its new place, one that no longer matches
    // leaves, a new one comes in at its place.
    void gravarMantemOrdemEConjunto_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("ordemSql");
        const QString w = QStringLiteral("Select * from Jogos where Apostador = 'W' and Rodada <= 2 order by Dia, Time1");
        const QString sqlW = QStringLiteral("SELECT Cod_Jogo FROM Jogos WHERE Apostador = 'W' AND Rodada <= 2 ORDER BY Dia, Time1");
        // The table's expected order comes from the seven key fields, with rowid breaking any
        // remaining tie.
        const QString dia = QStringLiteral("SELECT Cod_Jogo FROM Jogos ORDER BY Apostador, Dia, Time1, Time2, Situacao, Divisao, Rodada, rowid");
        QTest::newRow("tabela: dia mudado") << "" << "dia" << dia;
        QTest::newRow("tabela: inclusão") << "" << "inclui" << dia;
        QTest::newRow("tabela: placar") << "" << "placar" << dia;
        QTest::newRow("consulta: dia mudado") << w << "dia" << sqlW;
        QTest::newRow("consulta: sai do filtro") << w << "rodada" << sqlW;
        QTest::newRow("consulta: placar") << w << "placar" << sqlW;
    }
    void gravarMantemOrdemEConjunto()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, caso);
        QFETCH(QString, ordemSql);
        Dataset t;
        if (consulta.isEmpty()) {
            t.setTableName(QStringLiteral("Jogos.DB"));
            t.setIndexName(QStringLiteral("DiaIdx"));
        } else {
            t.setSql(consulta);
        }
        t.open();
        t.setRecNo(1);
        // The new W match on 2001-08-03 must land between the 08-01 and 08-05 rows.
        if (caso == QLatin1String("inclui")) {
            QVERIFY(t.append());
            t.setValue(QStringLiteral("Apostador"), QStringLiteral("W"));
            t.setValue(QStringLiteral("Dia"), QDate(2001, 8, 3));
            t.setValue(QStringLiteral("Time1"), 1);
            t.setValue(QStringLiteral("Time2"), 22);
            t.setValue(QStringLiteral("Rodada"), 1);
        } else {
            t.edit();
            // A day of 08-06 moves the row; round 3 drops it from the query's Rodada <= 2 filter;
            // a score change moves nothing.
            if (caso == QLatin1String("dia"))
                t.setValue(QStringLiteral("Dia"), QDate(2001, 8, 6));
            else if (caso == QLatin1String("rodada"))
                t.setValue(QStringLiteral("Rodada"), 3);
            else
                t.setValue(QStringLiteral("Gols_Time1"), 2);
        }
        // An inserted row has no code before it is saved, so -1 stands in for it.
        const int editado = caso == QLatin1String("inclui") ? -1 : t.asInt("Cod_Jogo");
        t.post();

        QVariantList esperado;
        QSqlQuery q(db());
        QVERIFY(q.exec(ordemSql));
        while (q.next())
            esperado << q.value(0);
        // Read before coluna, which leaves the cursor at eof.
        const int atual = t.asInt("Cod_Jogo");
        QCOMPARE(coluna(t, QStringLiteral("Cod_Jogo")), esperado);
        QCOMPARE(t.recordCount(), esperado.size());
        // The cursor stays on the saved row while it is still shown.
        if (caso == QLatin1String("inclui"))
            QCOMPARE(atual, sql(QStringLiteral("SELECT max(Cod_Jogo) FROM Jogos")).toInt());
        else if (caso != QLatin1String("rodada"))
            QCOMPARE(atual, editado);
        // Every shown score must equal the stored one, not a stale copy.
        for (t.first(); !t.eof(); t.next())
            QCOMPARE(t.value(QStringLiteral("Gols_Time1")),
                     sql(QStringLiteral("SELECT Gols_Time1 FROM Jogos WHERE Cod_Jogo = %1").arg(t.asInt("Cod_Jogo"))));
    }

    void insercaoCanceladaEmSilencio()
    {
        Dataset t;
        t.setTableName(QStringLiteral("Jogos.DB"));
        // Returning false from beforeInsert cancels the insert without an error: append returns
        // false and the state stays at browsing.
        t.beforeInsert = [](Dataset&) { return false; };
        t.open();
        QVERIFY(!t.append());
        QCOMPARE(t.state(), Dataset::Estado::Navegando);
        QCOMPARE(sql("select count(*) from Jogos").toInt(), 6);
    }

    void insercaoPreencheAutoIncremento()
    {
        Dataset t;
        t.setTableName(QStringLiteral("Confrontos"));
        t.open();
        QVERIFY(t.append());
        t.setValue(QStringLiteral("Data"), QDate(1999, 5, 2));
        t.setValue(QStringLiteral("Cod_Time1"), 21);
        t.setValue(QStringLiteral("Cod_Time2"), 22);
        t.post();
        // Confrontos starts empty, so the key the file generates for the first row is 1.
        QCOMPARE(t.asInt("Codigo"), 1);
        QCOMPARE(t.asDate("Data"), QDate(1999, 5, 2));
        QCOMPARE(t.recordCount(), 1);
        // Deleting leaves the cursor on the next row (none here).
        t.remove();
        QCOMPARE(t.recordCount(), 0);
    }

    void nulos()
    {
        Dataset t;
        t.setTableName(QStringLiteral("Jogos.DB"));
        t.setIndexName(QStringLiteral("JogoIdx"));
        t.open();
        QVERIFY(t.isNull("Gols_Time1"));
        // A null field reads as 0 and as an empty string.
        QCOMPARE(t.asInt("Gols_Time1"), 0);
        QCOMPARE(t.asString("Gols_Time1"), QString());
        QCOMPARE(t.asString("Estadio"), QString());
        t.edit();
        t.setValue(QStringLiteral("Gols_Time1"), 0);
        t.setValue(QStringLiteral("Estadio"), QStringLiteral("Vila"));
        t.post();
        // A zero is stored as an integer, not as null.
        QCOMPARE(sql("select typeof(Gols_Time1) from Jogos where Cod_Jogo = 1"), QVariant("integer"));
        QVERIFY(!t.isNull("Gols_Time1"));
        t.edit();
        t.setValue(QStringLiteral("Gols_Time1"), QString());
        t.setValue(QStringLiteral("Estadio"), QString());
        t.post();
        // An empty string stored into either field becomes null.
        QCOMPARE(sql("select typeof(Gols_Time1) || typeof(Estadio) from Jogos where Cod_Jogo = 1"), QVariant("nullnull"));
    }

    void valoresRecusados_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("texto em numero") << "Gols_Time1" << QVariant("dois");
        // 40000 is outside the signed 16-bit range of -32768 to 32767.
        QTest::newRow("fora de 16 bits") << "Gols_Time1" << QVariant(40000);
        QTest::newRow("texto longo") << "Hora" << QVariant("21:45:00");
    }
    void valoresRecusados()
    {
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        Dataset t;
        t.setTableName(QStringLiteral("Jogos.DB"));
        t.setIndexName(QStringLiteral("JogoIdx"));
        t.open();
        t.edit();
        t.setValue(QStringLiteral("Gols_Time2"), 1);
        // Refused when set or at the latest when saved; nothing reaches the table.
        QVERIFY_THROWS_EXCEPTION(ErroPrograma, {
            t.setValue(campo, valor);
            t.post();
        });
        // The seeded matches have no scores or time, so any non-null value would be a leak from
        // the refused save.
        t.cancel();
        QCOMPARE(sql("select count(*) from Jogos where Gols_Time1 is not null or Gols_Time2 is not null or Hora is not null").toInt(), 0);
    }

    void chavePrimariaRepetidaRecusada()
    {
        Dataset t;
        t.setTableName(QStringLiteral("Jogos.DB"));
        t.setIndexName(QStringLiteral("JogoIdx"));
        t.open();
        QVERIFY(t.findKey({3})); // W 2001-08-01 21 x 1, round 1
        t.edit();
        t.setValue(QStringLiteral("Dia"), QDate(2001, 8, 5));
        t.setValue(QStringLiteral("Time1"), 2);
        // The edit makes match 3 equal to match 4 (W, 2001-08-05, 2 x 1, P, 1, 2), so the save
        // breaks the primary key.
        t.setValue(QStringLiteral("Rodada"), 2); // now equal to match 4 in all seven fields
        QVERIFY_THROWS_EXCEPTION(ErroPrograma, t.post());
        t.cancel();
        // cancel restores the buffer's old day, and the file keeps it too.
        QCOMPARE(sql("select Dia from Jogos where Cod_Jogo = 3"), QVariant("2001-08-01"));
        QCOMPARE(t.asDate("Dia"), QDate(2001, 8, 1));
    }

    void consultaVivaEditada()
    {
        Dataset q;
        q.setSql(QStringLiteral("select * from jogos where Rodada = :R"));
        // Only match 6 is in round 3; a parameterised query stays editable and its saves reach the
        // table.
        q.setParam(0, 3);
        q.open();
        q.edit();
        q.setValue(QStringLiteral("TV"), QStringLiteral("Canal 7"));
        q.post();
        QCOMPARE(sql("select TV from Jogos where Rodada = 3"), QVariant("Canal 7"));
    }

    void camposCalculadosELookup()
    {
        Dataset times;
        times.setTableName(QStringLiteral("Times1.DB"));
        Dataset q;
        q.setSql(QStringLiteral("select * from Jogos where Apostador = 'W' order by Dia, Cod_Jogo"));
        // Walking W by day gives Time1 values 23, 21, 21, 2 and 22, which the lookup turns into
        // names through Cod_Time.
        q.addLookupField(QStringLiteral("NomeTime1"), QStringLiteral("Time1"), &times, QStringLiteral("Cod_Time"), QStringLiteral("Time"));
        q.addCalcField(QStringLiteral("Colocacao"));
        // The calculated field is filled with each row's position, so it reads 1 to 5.
        q.onCalcFields = [](Dataset& d) { d.setCalcValue(QStringLiteral("Colocacao"), d.recNo()); };
        q.open();
        QCOMPARE(coluna(q, "Colocacao"), (QVariantList{1, 2, 3, 4, 5}));
        QCOMPARE(coluna(q, "NomeTime1"), (QVariantList{"Sport", "Santos", "Santos", "Atlético-MG", "São Paulo"}));
    }

    void bancoAusenteDaMensagemClara()
    {
        Banco::fechaPrincipal();
        // Points the paths at an empty folder. Open must fail with "não foi encontrado", and the
        // check after it shows no empty database file was created there.
        Caminhos::defineAtual(banco->pasta("nada"));
        Banco::definePrincipal(Caminhos::atual().banco());
        Dataset t;
        t.setTableName(QStringLiteral("Jogos.DB"));
        try {
            t.open();
            QFAIL("abriu sem banco");
        } catch (const ErroPrograma& e) {
            QVERIFY(e.mensagem().contains(QStringLiteral("não foi encontrado")));
        }
        QVERIFY(!QFile::exists(banco->pasta("nada/Golazzo.db")));
    }

    void bancoDanificadoDaMensagemClara()
    {
        Banco::fechaPrincipal();
        QFile f(Caminhos::atual().banco());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes of 'x' carry no valid SQLite header; the open fails and the dataset stays
        // closed.
        f.write(QByteArray(4096, 'x'));
        f.close();
        Dataset t;
        t.setTableName(QStringLiteral("Jogos.DB"));
        QVERIFY_THROWS_EXCEPTION(ErroPrograma, t.open());
        QVERIFY(!t.isOpen());
    }
};

// No GUI application object is created; the tests need only the core event loop.
QTEST_GUILESS_MAIN(TstDataset)
#include "tst_dataset.moc"
