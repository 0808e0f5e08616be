// How well the all-time prior predicts the next season: fitted on the
// matches before year Y, it gives the odds of each match of year Y, scored
// by the ranked probability score (lower is better) against the home-win
// rate of the years before and against the prior without decay. The table
// per half-life is what kMeiaVida was chosen on. The shipped history
// (1971-2000) is a seeded simulation around the real champions and
// participants, so these figures say how the model fits that simulation.
#include "ArvoreTeste.h"
#include "core/chances/Chances.h"

#include <QtTest>

#include <array>
#include <cmath>

namespace {

constexpr int kMaxGols = 20;

// Home win, draw and away win under the model.
std::array<double, 3> odds(const Chances::Modelo& m, int casa, int fora)
{
    auto pmf = [](double lambda) {
        std::array<double, kMaxGols + 1> p{};
        double t = std::exp(-lambda);
        for (int k = 0; k <= kMaxGols; ++k) {
            p[k] = t;
            t *= lambda / (k + 1);
        }
        return p;
    };
    const auto a = pmf(m.mediaCasa(casa, fora)), b = pmf(m.mediaFora(casa, fora));
    std::array<double, 3> r{};
    for (int i = 0; i <= kMaxGols; ++i)
        for (int j = 0; j <= kMaxGols; ++j)
            r[i > j ? 0 : (i == j ? 1 : 2)] += a[i] * b[j];
    const double s = r[0] + r[1] + r[2];
    for (double& x : r)
        x /= s;
    return r;
}

double rps(const std::array<double, 3>& p, const Chances::Historico& h)
{
    const int o = h.gols1 > h.gols2 ? 0 : (h.gols1 == h.gols2 ? 1 : 2);
    const double c1 = p[0] - (o == 0), c2 = p[0] + p[1] - (o <= 1);
    return (c1 * c1 + c2 * c2) / 2;
}

struct Ano {
    int ano = 0, jogos = 0;
    double modelo = 0, semDecaimento = 0, base = 0;
};

// Mean RPS per year from 1981 on, for one half-life.
QVector<Ano> rolagem(const Chances::Temporada& t, double meiaVida)
{
    const int n = static_cast<int>(t.clubes.size());
    QVector<Ano> r;
    for (int y = 1981; y <= 2000; ++y) {
        QVector<Chances::Historico> antes, deste;
        std::array<double, 3> freq{};
        for (const Chances::Historico& h : t.historico) {
            if (h.ano < y) {
                antes.append(h);
                freq[h.gols1 > h.gols2 ? 0 : (h.gols1 == h.gols2 ? 1 : 2)] += 1;
            } else if (h.ano < y + 1) {
                deste.append(h);
            }
        }
        if (deste.isEmpty() || antes.isEmpty())
            continue;
        for (double& x : freq)
            x /= antes.size();
        const Chances::Modelo com = Chances::priori(n, antes, y, meiaVida);
        const Chances::Modelo sem = Chances::priori(n, antes, y, 0);
        Ano a;
        a.ano = y;
        for (const Chances::Historico& h : deste) {
            a.modelo += rps(odds(com, h.time1, h.time2), h);
            a.semDecaimento += rps(odds(sem, h.time1, h.time2), h);
            a.base += rps(freq, h);
            ++a.jogos;
        }
        a.modelo /= a.jogos;
        a.semDecaimento /= a.jogos;
        a.base /= a.jogos;
        r.append(a);
    }
    return r;
}

double media(const QVector<Ano>& v, double Ano::*campo)
{
    double s = 0;
    int k = 0;
    for (const Ano& a : v) {
        s += a.*campo * a.jogos;
        k += a.jogos;
    }
    return k ? s / k : 0;
}

} // namespace

class TstHistoria : public QObject {
    Q_OBJECT

private slots:
    void decaimentoPesaOsRecentes()
    {
        // Club 0 beat club 1 3-0 through the 1970s and lost 0-3 through the
        // 1990s: without decay the two decades cancel out, with a half-life of
        // two years the recent one decides; the ages count from `ano`.
        QVector<Chances::Historico> h;
        for (int k = 0; k < 10; ++k) {
            h.append({0, 1, 3, 0, 1971.5 + k});
            h.append({0, 1, 0, 3, 1991.5 + k});
        }
        const Chances::Modelo sem = Chances::priori(2, h, 2001, 0);
        const Chances::Modelo com = Chances::priori(2, h, 2001, 2);
        const Chances::Modelo antigo = Chances::priori(2, h, 1981.5, 2); // only the 1970s are before
        QVERIFY(std::abs(sem.ataque[0] - sem.ataque[1]) < 0.05);
        // (The ridge toward average, worth about 35 matches, keeps both near it.)
        QVERIFY2(com.ataque[1] - com.ataque[0] > 0.06 && com.defesa[1] - com.defesa[0] > 0.06,
                 qPrintable(QStringLiteral("%1 %2").arg(com.ataque[1] - com.ataque[0]).arg(com.defesa[1] - com.defesa[0])));
        QVERIFY(std::isfinite(antigo.ataque[0]) && std::isfinite(antigo.defesa[1]));
    }

    void meiaVidaEscolhidaPelaPrevisao()
    {
        ArvoreTeste arvore;
        const Chances::Temporada t = Chances::le(arvore.banco());
        QVERIFY(t.historico.size() > 1000);

        // The half-lives tried, pooled over every year from 1981.
        qInfo().noquote() << "meia-vida (anos)  RPS médio (1981-2000)";
        double melhor = 1e9, melhorMeiaVida = 0, escolhida = 0;
        for (double mv : {1.0, 2.0, 3.0, 4.0, 6.0, 8.0, 12.0, 16.0, 24.0, 32.0, 48.0, 0.0}) {
            const double rpsMedio = media(rolagem(t, mv), &Ano::modelo);
            qInfo().noquote() << QStringLiteral("%1  %2").arg(mv > 0 ? QString::number(mv) : QStringLiteral("sem decaimento"), 16)
                                     .arg(rpsMedio, 0, 'f', 5);
            if (rpsMedio < melhor) {
                melhor = rpsMedio;
                melhorMeiaVida = mv;
            }
            if (mv == Chances::kMeiaVida)
                escolhida = rpsMedio;
        }

        const QVector<Ano> anos = rolagem(t, Chances::kMeiaVida);
        qInfo().noquote() << QStringLiteral("ano   jogos  RPS meia-vida %1  sem decaimento  taxa de vitórias em casa")
                                 .arg(Chances::kMeiaVida);
        for (const Ano& a : anos)
            qInfo().noquote() << QStringLiteral("%1  %2   %3          %4         %5")
                                     .arg(a.ano).arg(a.jogos, 5).arg(a.modelo, 0, 'f', 4).arg(a.semDecaimento, 0, 'f', 4)
                                     .arg(a.base, 0, 'f', 4);
        const double m = media(anos, &Ano::modelo), s = media(anos, &Ano::semDecaimento), b = media(anos, &Ano::base);
        qInfo().noquote() << QStringLiteral("média %1 (sem decaimento %2, taxa de vitórias em casa %3); melhor meia-vida %4")
                                 .arg(m, 0, 'f', 5).arg(s, 0, 'f', 5).arg(b, 0, 'f', 5).arg(melhorMeiaVida);

        // The prior predicts better than the home-win rate, and the chosen
        // half-life is the best of those tried.
        QVERIFY2(m < b, qPrintable(QStringLiteral("%1 contra %2").arg(m).arg(b)));
        QVERIFY2(escolhida > 0 && escolhida <= melhor + 1e-12,
                 qPrintable(QStringLiteral("meia-vida %1: %2; a melhor, %3: %4")
                                .arg(Chances::kMeiaVida).arg(escolhida).arg(melhorMeiaVida).arg(melhor)));
    }
};

QTEST_MAIN(TstHistoria)
#include "tst_historia.moc"
