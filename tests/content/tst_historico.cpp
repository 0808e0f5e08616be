// The shipped history against the real record: each season's champion and
// runner-up, the seasons whose clubs are known, seasons in which a club
// certainly did not play the first division, and what the quiz states about
// single seasons.
#include "ArvoreTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

QString coluna(int ano)
{
    return QStringLiteral("P%1").arg(ano % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

class TstHistorico : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_arvore = new ArvoreTeste; }
    void cleanupTestCase() { delete m_arvore; }

    void campeaoEVice_data();
    void campeaoEVice();
    void temporadasConhecidas_data();
    void temporadasConhecidas();
    void temporadasQueFaltaram_data();
    void temporadasQueFaltaram();
    void turnoUnico_data();
    void turnoUnico();
    void participacoes_data();
    void participacoes();
    void respostasDoQuiz_data();
    void respostasDoQuiz();
    void contagensDoQuiz();
    void atualizacaoDizOQueEReal();

private:
    int colocacao(int codigo, int ano)
    {
        const QVariant v = m_arvore->valor(QStringLiteral("SELECT %1 FROM Times1 WHERE Cod_Time = %2").arg(coluna(ano)).arg(codigo));
        return v.isNull() ? 0 : v.toInt();
    }
    QString nome(int codigo)
    {
        return m_arvore->valor(QStringLiteral("SELECT Time FROM Times1 WHERE Cod_Time = %1").arg(codigo)).toString();
    }
    // The first column of every row of a statement, sorted.
    QStringList lista(const QString& sql)
    {
        QSqlQuery q(m_arvore->banco());
        if (!q.exec(sql))
            return {q.lastError().text()};
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        r.sort();
        return r;
    }

    ArvoreTeste* m_arvore = nullptr;
};

void TstHistorico::campeaoEVice_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("campeao");
    QTest::addColumn<int>("vice");
    const int real[][3] = {
        {1971, 2, 22},  {1972, 17, 5},  {1973, 17, 22}, {1974, 24, 8},  {1975, 15, 8},  {1976, 15, 6},
        {1977, 22, 2},  {1978, 14, 17}, {1979, 15, 24}, {1980, 9, 2},   {1981, 13, 22}, {1982, 9, 13},
        {1983, 9, 21},  {1984, 10, 24}, {1985, 7, 53},  {1986, 22, 14}, {1987, 23, 14}, {1988, 4, 15},
        {1989, 24, 22}, {1990, 6, 22},  {1991, 22, 59}, {1992, 9, 5},   {1993, 17, 25}, {1994, 17, 6},
        {1995, 5, 21},  {1996, 13, 19}, {1997, 24, 17}, {1998, 6, 8},   {1999, 6, 2},   {2000, 24, 126},
    };
    for (const auto& r : real)
        QTest::newRow(qPrintable(QString::number(r[0]))) << r[0] << r[1] << r[2];
}

void TstHistorico::campeaoEVice()
{
    QFETCH(int, ano);
    QFETCH(int, campeao);
    QFETCH(int, vice);
    QCOMPARE(colocacao(campeao, ano), 1);
    QCOMPARE(colocacao(vice, ano), 2);
    QCOMPARE(m_arvore->valor(QStringLiteral("SELECT count(*) FROM Times1 WHERE %1 IN (1, 2)").arg(coluna(ano))).toInt(), 2);
}

// The first divisions before 1990 that are known club by club (every one of
// their clubs is in Times1): the season holds exactly those clubs, in its final
// places and in its matches.
void TstHistorico::temporadasConhecidas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QStringList>("clubes");
    const QStringList de1971 = {"América-MG", "America-RJ", "Atlético-MG", "Bahia", "Botafogo",
                                "Ceará", "Corinthians", "Coritiba", "Cruzeiro", "Flamengo",
                                "Fluminense", "Grêmio", "Internacional", "Palmeiras", "Portuguesa",
                                "Santa Cruz", "Santos", "São Paulo", "Sport", "Vasco"};
    QStringList de1972 = de1971;
    de1972.removeOne(QStringLiteral("Sport"));
    de1972 << "ABC" << "CRB" << "Nacional-AM" << "Náutico" << "Remo" << "Sergipe" << "Vitória";
    const QStringList de1988 = {"America-RJ", "Atlético-MG", "Atlético-PR", "Bahia", "Bangu", "Botafogo",
                                "Corinthians", "Coritiba", "Criciúma", "Cruzeiro", "Flamengo", "Fluminense",
                                "Goiás", "Grêmio", "Guarani", "Internacional", "Palmeiras", "Portuguesa",
                                "Santa Cruz", "Santos", "São Paulo", "Sport", "Vasco", "Vitória"};
    const QStringList de1989 = {"Atlético-MG", "Atlético-PR", "Bahia", "Botafogo", "Corinthians", "Coritiba",
                                "Cruzeiro", "Flamengo", "Fluminense", "Goiás", "Grêmio", "Guarani",
                                "Inter de Limeira", "Internacional", "Náutico", "Palmeiras", "Portuguesa",
                                "Santos", "São Paulo", "Sport", "Vasco", "Vitória"};
    QTest::newRow("1971, 20 clubes") << 1971 << de1971;
    QTest::newRow("1972, 26 clubes") << 1972 << de1972;
    QTest::newRow("1988, 24 clubes") << 1988 << de1988;
    QTest::newRow("1989, 22 clubes") << 1989 << de1989;
}

void TstHistorico::temporadasConhecidas()
{
    QFETCH(int, ano);
    QFETCH(QStringList, clubes);
    clubes.sort();
    QCOMPARE(lista(QStringLiteral("SELECT Time FROM Times1 WHERE %1 IS NOT NULL").arg(coluna(ano))), clubes);
    const QString doAno = QStringLiteral("substr(Data, 1, 4) = '%1'").arg(ano);
    QCOMPARE(lista(QStringLiteral("SELECT Time FROM Times1 WHERE Cod_Time IN (SELECT Cod_Time1 FROM Confrontos "
                                  "WHERE %1 UNION SELECT Cod_Time2 FROM Confrontos WHERE %1)")
                       .arg(doAno)),
             clubes);
}

void TstHistorico::temporadasQueFaltaram_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("ano");
    // Founded in November 1975, first national championship in 1979.
    for (int ano = 1971; ano < 1979; ++ano)
        QTest::addRow("Gama %d", ano) << 11 << ano;
    QTest::newRow("Corinthians 1979, fora do campeonato") << 6 << 1979;
    QTest::newRow("Santos 1979") << 21 << 1979;
    QTest::newRow("São Paulo 1979") << 22 << 1979;
    QTest::newRow("Portuguesa 1979") << 19 << 1979;
    QTest::newRow("Paraná 1990, antes da primeira divisão") << 122 << 1990;
    QTest::newRow("Paraná 1992") << 122 << 1992;
    QTest::newRow("São Caetano 1995") << 126 << 1995;
    QTest::newRow("São Caetano 1996") << 126 << 1996;
    QTest::newRow("São Caetano 1999") << 126 << 1999;
    QTest::newRow("Grêmio 1992") << 13 << 1992;
    QTest::newRow("Fluminense 1998") << 10 << 1998;
    QTest::newRow("Fluminense 1999") << 10 << 1999;
    QTest::newRow("Bahia 1998") << 4 << 1998;
    QTest::newRow("Bahia 1999") << 4 << 1999;
    QTest::newRow("Coritiba 1990") << 7 << 1990;
    QTest::newRow("Coritiba 1994") << 7 << 1994;
    QTest::newRow("Atlético-PR 1995") << 3 << 1995;
    QTest::newRow("Juventude 1994") << 16 << 1994;
    QTest::newRow("Ponte Preta 1993") << 18 << 1993;
    QTest::newRow("Santa Cruz 1995") << 20 << 1995;
    QTest::newRow("América-MG 1996") << 1 << 1996;
    QTest::newRow("Goiás 1999") << 12 << 1999;
    QTest::newRow("Guarani 1990") << 14 << 1990;
    QTest::newRow("Sport 1990") << 23 << 1990;
    QTest::newRow("Vitória 1992") << 25 << 1992;
    QTest::newRow("Gama 1998") << 11 << 1998;
    QTest::newRow("Botafogo-SP 1997") << 71 << 1997;
}

void TstHistorico::temporadasQueFaltaram()
{
    QFETCH(int, codigo);
    QFETCH(int, ano);
    QCOMPARE(colocacao(codigo, ano), 0);
    QCOMPARE(m_arvore->valor(QStringLiteral("SELECT count(*) FROM Confrontos WHERE substr(Data, 1, 4) = '%1' "
                                            "AND %2 IN (Cod_Time1, Cod_Time2)").arg(ano).arg(codigo))
                 .toInt(),
             0);
}

// Each season is a single round robin: its clubs meet each other once, so
// every club of the season plays all the others, whatever their number.
void TstHistorico::turnoUnico_data()
{
    QTest::addColumn<int>("ano");
    for (int ano = 1971; ano <= 2000; ++ano)
        QTest::addRow("%d", ano) << ano;
}

void TstHistorico::turnoUnico()
{
    QFETCH(int, ano);
    const QString doAno = QStringLiteral("substr(Data, 1, 4) = '%1'").arg(ano);
    const int clubes = m_arvore->valor(QStringLiteral("SELECT count(*) FROM Times1 WHERE %1 IS NOT NULL").arg(coluna(ano))).toInt();
    QVERIFY(clubes >= 18);
    QCOMPARE(m_arvore->valor(QStringLiteral("SELECT count(*) FROM Confrontos WHERE %1").arg(doAno)).toInt(),
             clubes * (clubes - 1) / 2);
    QCOMPARE(m_arvore->valor(QStringLiteral("SELECT count(DISTINCT min(Cod_Time1, Cod_Time2) || '-' || "
                                            "max(Cod_Time1, Cod_Time2)) FROM Confrontos WHERE %1")
                                 .arg(doAno))
                 .toInt(),
             clubes * (clubes - 1) / 2);
    QCOMPARE(m_arvore->valor(QStringLiteral("SELECT count(*) FROM Confrontos WHERE %1 AND Cod_Time1 = Cod_Time2").arg(doAno)).toInt(), 0);
}

// The ranking's seasons column: thirty only for a club that played all thirty.
void TstHistorico::participacoes_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("temporadas");
    QTest::newRow("Palmeiras, todas") << 17 << 30;
    QTest::newRow("Corinthians, sem 1979") << 6 << 29;
    QTest::newRow("Grêmio, sem 1992") << 13 << 29;
    QTest::newRow("Fluminense, sem 1998 e 1999") << 10 << 28;
    QTest::newRow("São Caetano, só 2000") << 126 << 1;
}

void TstHistorico::participacoes()
{
    QFETCH(int, codigo);
    QFETCH(int, temporadas);
    QCOMPARE(m_arvore->valor(QStringLiteral("SELECT CBF_Participacoes FROM Times1 WHERE Cod_Time = %1").arg(codigo)).toInt(),
             temporadas);
}

// Each quiz question that names a season: its right answer is the champion
// the history shows, the final it names was won by the champion, and the
// unbeaten title has no defeat.
void TstHistorico::respostasDoQuiz_data()
{
    QTest::addColumn<int>("pergunta");
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("campeao");
    QTest::addColumn<int>("vencido"); // the finalist the question names, 0 when none
    QTest::addColumn<bool>("invicto");
    QTest::newRow("73: 1971") << 73 << 1971 << 2 << 0 << false;
    QTest::newRow("74: 1972") << 74 << 1972 << 17 << 0 << false;
    QTest::newRow("74: 1973") << 74 << 1973 << 17 << 0 << false;
    QTest::newRow("75: 1974 sobre o Cruzeiro") << 75 << 1974 << 24 << 8 << false;
    QTest::newRow("76: 1979 invicto") << 76 << 1979 << 15 << 0 << true;
    QTest::newRow("78: 1978") << 78 << 1978 << 14 << 0 << false;
    QTest::newRow("79: 1977") << 79 << 1977 << 22 << 0 << false;
    QTest::newRow("80: 1980") << 80 << 1980 << 9 << 0 << false;
    QTest::newRow("80: 1982") << 80 << 1982 << 9 << 0 << false;
    QTest::newRow("80: 1983") << 80 << 1983 << 9 << 0 << false;
    QTest::newRow("81: 1981 sobre o São Paulo") << 81 << 1981 << 13 << 22 << false;
    QTest::newRow("82: 1984 sobre o Vasco") << 82 << 1984 << 10 << 24 << false;
    QTest::newRow("83: 1985 sobre o Bangu") << 83 << 1985 << 7 << 53 << false;
    QTest::newRow("84: 1988 sobre o Internacional") << 84 << 1988 << 4 << 15 << false;
    QTest::newRow("85: 1990 sobre o São Paulo") << 85 << 1990 << 6 << 22 << false;
    QTest::newRow("86: 1993") << 86 << 1993 << 17 << 0 << false;
    QTest::newRow("86: 1994") << 86 << 1994 << 17 << 0 << false;
    QTest::newRow("87: 1995 sobre o Santos") << 87 << 1995 << 5 << 21 << false;
    QTest::newRow("88: 1998") << 88 << 1998 << 6 << 0 << false;
    QTest::newRow("88: 1999") << 88 << 1999 << 6 << 0 << false;
}

void TstHistorico::respostasDoQuiz()
{
    QFETCH(int, pergunta);
    QFETCH(int, ano);
    QFETCH(int, campeao);
    QFETCH(int, vencido);
    QFETCH(bool, invicto);
    // The question as shipped names the season, the finalist, and has the champion as its answer.
    QSqlQuery q(m_arvore->banco());
    QVERIFY(q.exec(QStringLiteral("SELECT Pergunta, CASE Resposta WHEN 'A' THEN OpcaoA WHEN 'B' THEN OpcaoB "
                                  "WHEN 'C' THEN OpcaoC ELSE OpcaoD END FROM Quiz WHERE Codigo = %1").arg(pergunta)));
    QVERIFY(q.next());
    const QString texto = q.value(0).toString();
    QVERIFY2(texto.contains(QString::number(ano)), qPrintable(texto));
    QCOMPARE(q.value(1).toString(), nome(campeao));
    if (vencido)
        QVERIFY2(texto.contains(nome(vencido)), qPrintable(texto));

    QCOMPARE(colocacao(campeao, ano), 1);
    const QString doAno = QStringLiteral("substr(Data, 1, 4) = '%1'").arg(ano);
    if (vencido) {
        QVERIFY(q.exec(QStringLiteral("SELECT Cod_Time1, Gols_Time1, Gols_Time2 FROM Confrontos WHERE %1 AND "
                                      "((Cod_Time1 = %2 AND Cod_Time2 = %3) OR (Cod_Time1 = %3 AND Cod_Time2 = %2))")
                           .arg(doAno)
                           .arg(campeao)
                           .arg(vencido)));
        QVERIFY(q.next());
        const bool mandante = q.value(0).toInt() == campeao;
        const int pro = q.value(mandante ? 1 : 2).toInt();
        const int contra = q.value(mandante ? 2 : 1).toInt();
        QVERIFY2(pro > contra, qPrintable(QStringLiteral("%1 x %2").arg(pro).arg(contra)));
        QVERIFY(!q.next());
    }
    if (invicto) {
        QVERIFY(m_arvore->valor(QStringLiteral("SELECT count(*) FROM Confrontos WHERE %1 AND %2 IN (Cod_Time1, Cod_Time2)")
                                    .arg(doAno)
                                    .arg(campeao))
                    .toInt()
                > 0);
        QCOMPARE(m_arvore->valor(QStringLiteral("SELECT count(*) FROM Confrontos WHERE %1 AND "
                                                "((Cod_Time1 = %2 AND Gols_Time1 < Gols_Time2) OR "
                                                "(Cod_Time2 = %2 AND Gols_Time2 < Gols_Time1))")
                                     .arg(doAno)
                                     .arg(campeao))
                     .toInt(),
                 0);
    }
}

// The questions that count titles: Internacional's in the 1970s, São Paulo's first.
void TstHistorico::contagensDoQuiz()
{
    const QString resposta = QStringLiteral("SELECT CASE Resposta WHEN 'A' THEN OpcaoA WHEN 'B' THEN OpcaoB "
                                            "WHEN 'C' THEN OpcaoC ELSE OpcaoD END FROM Quiz WHERE Codigo = %1");
    int inter = 0;
    for (int ano = 1971; ano <= 1979; ++ano)
        inter += colocacao(15, ano) == 1;
    QCOMPARE(m_arvore->valor(resposta.arg(77)).toString(), QString::number(inter));
    QCOMPARE(m_arvore->valor(resposta.arg(79)).toString(), nome(22));
    for (int ano = 1971; ano < 1977; ++ano)
        QVERIFY2(colocacao(22, ano) != 1, qPrintable(QString::number(ano)));
}

// The update page tells the user which parts of the history are real, which
// are simulated, and from when the titles count.
void TstHistorico::atualizacaoDizOQueEReal()
{
    QFile f(m_arvore->caminhos().atualizacao());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    const auto linha = [&](const QString& titulo) {
        const int i = html.indexOf(titulo);
        return i < 0 ? QString() : html.mid(i, html.indexOf(QStringLiteral("</tr>"), i) - i);
    };
    const QString real = linha(QStringLiteral("Fatos reais"));
    for (const char* trecho : {"a partir de 1971", "Santos", "campeão e o vice-campeão de cada ano",
                               "temporadas em que cada clube jogou", "Grêmio", "quiz"})
        QVERIFY2(real.contains(QString::fromUtf8(trecho)), trecho);
    // The seasons known club by club, the absences, and how 1987 and 2000 are counted.
    for (const char* trecho : {"1971, 1972, 1988, 1989 e de 1990 a 1999", "Gama antes de 1979", "Em 1987",
                               "Sport", "Guarani", "Flamengo", "Em 2000", "São Caetano", "Vasco"})
        QVERIFY2(real.contains(QString::fromUtf8(trecho)), trecho);
    const QString simulado = linha(QStringLiteral("Dados simulados"));
    for (const char* trecho : {"todos os placares são simulados", "ranking", "demais colocações", "De 1973 a 1987"})
        QVERIFY2(simulado.contains(QString::fromUtf8(trecho)), trecho);
    QVERIFY(!simulado.contains(QStringLiteral("Só o campeão")));
    QVERIFY(!simulado.contains(QStringLiteral("Antes de 1990")));
    // The size of the seasons as the tree holds them.
    int menor = 1000, maior = 0;
    for (int ano = 1971; ano <= 2000; ++ano) {
        const int n = m_arvore->valor(QStringLiteral("SELECT count(*) FROM Times1 WHERE %1 IS NOT NULL").arg(coluna(ano))).toInt();
        menor = qMin(menor, n);
        maior = qMax(maior, n);
    }
    const QString tamanho = QStringLiteral("turno único entre %1 e %2 clubes").arg(menor).arg(maior);
    QVERIFY2(simulado.contains(tamanho), qPrintable(tamanho));
}

QTEST_MAIN(TstHistorico)
#include "tst_historico.moc"
