#include "core/reports/DadosRelatorios.h"

#include "core/data/Banco.h"
#include "core/data/Dataset.h"

namespace DadosRelatorios {

namespace {

// Row i's fields, by name; a field the dataset lacks is an empty cell.
QVariantList valores(const Dataset& d, int i, const QStringList& campos)
{
    QVariantList r;
    r.reserve(campos.size());
    for (const QString& c : campos)
        r << (d.hasField(c) ? d.valueAt(i, c) : QVariant());
    return r;
}

const QStringList kCamposJogo = {
    QStringLiteral("Dia"), QStringLiteral("Rodada"), QStringLiteral("NomeTime1"), QStringLiteral("Gols_Time1"),
    QStringLiteral("Gols_Time2"), QStringLiteral("NomeTime2"), QStringLiteral("Situacao"),
    QStringLiteral("Proj_Time1"), QStringLiteral("Proj_Time2")};

// `chances`: three columns more, the odds of each match not concluded (the match table's).
TabelaCsv tabelaDeJogos(const Dataset& d, bool chances)
{
    TabelaCsv t;
    t.cabecalho = {QStringLiteral("Data"), QStringLiteral("Rodada"), QStringLiteral("Time 1"),
                   QStringLiteral("Gols Time 1"), QStringLiteral("Gols Time 2"), QStringLiteral("Time 2"),
                   QStringLiteral("Situação"), QStringLiteral("Palpite Time 1"), QStringLiteral("Palpite Time 2")};
    if (chances)
        t.cabecalho << QStringLiteral("Chance Time 1 (%)") << QStringLiteral("Chance Empate (%)")
                    << QStringLiteral("Chance Time 2 (%)");
    if (!d.isOpen())
        return t;
    const int situacaoCol = static_cast<int>(kCamposJogo.indexOf(QStringLiteral("Situacao")));
    // The odds of the first-phase matches not concluded (the same as the grids' hints); the
    // others, and a knock-out leg, leave the three cells empty.
    bool aJogar = false;
    for (int i = 0; chances && i < d.recordCount() && !aJogar; ++i)
        aJogar = Regras::situacao(d.valueAt(i, QStringLiteral("Situacao")).toString()) != Regras::Situacao::Concluido;
    const QHash<int, Chances::Probabilidades> odds =
        aJogar && d.hasField(QStringLiteral("Cod_Jogo")) ? Chances::probabilidadesDosJogos(Banco::principal())
                                                         : QHash<int, Chances::Probabilidades>();
    const auto pct = [](double p) { return Chances::numero(Chances::Chance{p, false}, 2, 100.0, QLatin1Char(',')); };
    for (int i = 0; i < d.recordCount(); ++i) {
        QVariantList l = valores(d, i, kCamposJogo);
        const bool concluido = Regras::situacao(l[situacaoCol].toString()) == Regras::Situacao::Concluido;
        l[situacaoCol] = situacao(l[situacaoCol].toString());
        const QVariant codigo = d.hasField(QStringLiteral("Cod_Jogo")) ? d.valueAt(i, QStringLiteral("Cod_Jogo")) : QVariant();
        const auto p = concluido || codigo.isNull() ? odds.constEnd() : odds.constFind(codigo.toInt());
        if (chances && p != odds.constEnd())
            l << pct(p->casa) << pct(p->empate) << pct(p->fora);
        else if (chances)
            l << QVariant() << QVariant() << QVariant();
        t.linhas << l;
    }
    return t;
}

// The standings columns, as the grid and the printed report title them.
const QList<QPair<QString, QString>> kColunasClassificacao = {
    {QStringLiteral("Posição"), QStringLiteral("Colocacao")}, {QStringLiteral("Time"), QStringLiteral("Time")},
    {QStringLiteral("P"), QStringLiteral("Pontos")},          {QStringLiteral("J"), QStringLiteral("Jogos")},
    {QStringLiteral("V"), QStringLiteral("Vitorias")},        {QStringLiteral("E"), QStringLiteral("Empates")},
    {QStringLiteral("D"), QStringLiteral("Derrotas")},        {QStringLiteral("GP"), QStringLiteral("GolsPro")},
    {QStringLiteral("GC"), QStringLiteral("GolsContra")},     {QStringLiteral("SG"), QStringLiteral("SaldoGols")},
    {QStringLiteral("AP"), QStringLiteral("Aproveitamento")}};

const QList<QPair<QString, QString>> kColunasProjecao = {
    {QStringLiteral("Posição"), QStringLiteral("Colocacao")}, {QStringLiteral("P"), QStringLiteral("Projecao")},
    {QStringLiteral("J"), QStringLiteral("Proj_J")},          {QStringLiteral("V"), QStringLiteral("Proj_V")},
    {QStringLiteral("E"), QStringLiteral("Proj_E")},          {QStringLiteral("D"), QStringLiteral("Proj_D")}};

// A club's line of a standings dataset positioned on it, titled like the report's footer.
TabelaCsv linhaDoClube(const QString& titulo, const Dataset& d, const QString& clube,
                       const QList<QPair<QString, QString>>& colunas)
{
    TabelaCsv t;
    t.cabecalho << titulo;
    QStringList campos;
    for (const auto& [rotulo, campo] : colunas) {
        t.cabecalho << rotulo;
        campos << campo;
    }
    if (d.isOpen() && !d.isEmpty())
        t.linhas << (QVariantList{clube} + valores(d, d.recNo() - 1, campos));
    return t;
}

} // namespace

QString situacao(const QString& codigo)
{
    if (codigo == QLatin1String("C"))
        return QStringLiteral("Concluído");
    if (codigo == QLatin1String("J"))
        return QStringLiteral("Projetado");
    if (codigo == QLatin1String("P") || codigo.isEmpty())
        return QStringLiteral("A jogar");
    return codigo;
}

DadosCsv tabela(const Dataset& jogos)
{
    return {tabelaDeJogos(jogos, true)};
}

DadosCsv classificacao(const Dataset& query1)
{
    TabelaCsv t;
    QStringList campos;
    for (const auto& [rotulo, campo] : kColunasClassificacao) {
        t.cabecalho << rotulo;
        campos << campo;
    }
    if (query1.isOpen())
        for (int i = 0; i < query1.recordCount(); ++i)
            t.linhas << valores(query1, i, campos);
    return {t};
}

DadosCsv chances(const Chances::Resultado& r)
{
    TabelaCsv t;
    t.cabecalho << QStringLiteral("Posição") << QStringLiteral("Time") << QStringLiteral("P esp.")
                << QStringLiteral("1º (%)") << QStringLiteral("Semi (%)") << QStringLiteral("Título (%)")
                << QStringLiteral("Rebaix. (%)");
    const int lugares = r.linhas.isEmpty() ? 0 : int(r.linhas.first().colocacoes.size());
    for (int k = 1; k <= lugares; ++k)
        t.cabecalho << QStringLiteral("%1º lugar (%)").arg(k);
    // The points needed, after the places: the final first-phase points that give at least
    // 50, 90 and 99 % of a semi-final place and of staying up (empty: no total does).
    for (const char* meta : {"semifinal", "permanência"})
        for (int nivel : {50, 90, 99})
            t.cabecalho << QStringLiteral("Pontos %1 %2%").arg(QString::fromUtf8(meta)).arg(nivel);
    const auto necessarios = [](int p) { return p < 0 ? QVariant() : QVariant(p); };
    // Percentages with two decimals (finer than the page shows, without the
    // noise of the last digits of a fraction) and expected points with one,
    // written out so that every cell of a column has the same decimals; a
    // chance still possible never reads 0,00 or 100,00.
    // A spreadsheet file gets the same numbers: the fraction the text shows
    // (four decimals) with a percent format, the points with one decimal.
    const auto pct = [](const Chances::Chance& c) {
        return QVariant::fromValue(NumeroFormatado{Chances::arredonda(c, 4).valor,
                                                   Chances::numero(c, 2, 100.0, QLatin1Char(',')),
                                                   QStringLiteral("0.00%")});
    };
    const auto esperados = [](double p) {
        return QVariant::fromValue(NumeroFormatado{Chances::textoPontos(p).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(),
                                                   Chances::textoPontos(p), QStringLiteral("0.0")});
    };
    for (int i = 0; i < r.linhas.size(); ++i) {
        const Chances::Linha& l = r.linhas[i];
        QVariantList v;
        v << (i + 1) << l.time << esperados(l.pontosEsperados) << pct(l.primeiro)
          << pct(l.semifinal) << pct(l.titulo) << pct(l.rebaixamento);
        for (int k = 0; k < lugares; ++k)
            v << (k < l.colocacoes.size() ? pct(l.colocacoes[k]) : QVariant());
        for (int k = 0; k < 3; ++k)
            v << necessarios(l.pontosSemifinal[k]);
        for (int k = 0; k < 3; ++k)
            v << necessarios(l.pontosPermanencia[k]);
        t.linhas << v;
    }
    return {t};
}

DadosCsv time(const DadosRelatorioTime& dados)
{
    const Dataset& clube = dados.Table2;
    const QVariant nome = clube.isOpen() && !clube.isEmpty() && clube.hasField(QStringLiteral("Time"))
        ? clube.value(QStringLiteral("Time")) : QVariant();
    return {tabelaDeJogos(dados.Query1, false),
            linhaDoClube(QStringLiteral("Classificação"), dados.Query5, nome.toString(), kColunasClassificacao.mid(0, 1)
                                                                                          + kColunasClassificacao.mid(2)),
            linhaDoClube(QStringLiteral("Projeção"), dados.Query4, nome.toString(), kColunasProjecao)};
}

} // namespace DadosRelatorios
