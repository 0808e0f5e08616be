// The chances: reading the season and fitting the model, and 100,000
// simulated seasons on every core (wall time is what the user waits; the
// CPU time of the measuring thread is near zero, so both are reported).
#include "ArvoreTeste.h"
#include "core/chances/Chances.h"
#include "core/data/Banco.h"
#include "ui/shell/Mensagens.h"
#include "ui/screens/PaginaChances.h"
#include "ui/screens/pClassificacao.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Menu.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

// The shipped season with its first ten rounds typed, as after a few weeks of use.
void dezRodadas()
{
    QSqlQuery q(Banco::principal());
    q.exec(QStringLiteral("UPDATE Jogos SET Situacao = 'C', Gols_Time1 = (Cod_Jogo * 7 + Time1) % 4, "
                          "Gols_Time2 = (Cod_Jogo * 3 + Time2 * 5) % 3 WHERE Apostador = 'W' AND Rodada <= 10"));
}

double cpuProcesso()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

} // namespace

static void BM_ChancesLeituraEAjuste(benchmark::State& state)
{
    ArvoreTeste arvore;
    dezRodadas();
    for (auto _ : state) {
        const Chances::Temporada t = Chances::le(Banco::principal());
        benchmark::DoNotOptimize(Chances::ajusta(t).base);
    }
}
BENCHMARK(BM_ChancesLeituraEAjuste)->Unit(benchmark::kMillisecond);

// state.range(0): threads (0: every core); range(2): strengths drawn from
// their uncertainty (1, the default) or fixed at the fit.
static void BM_Chances100mil(benchmark::State& state)
{
    ArvoreTeste arvore;
    if (state.range(1))
        dezRodadas();
    const Chances::Temporada t = Chances::le(Banco::principal());
    Chances::Opcoes o;
    o.threads = static_cast<int>(state.range(0));
    o.incerteza = state.range(2) != 0;
    double cpu = 0;
    for (auto _ : state) {
        const double antes = cpuProcesso();
        benchmark::DoNotOptimize(Chances::calcula(t, o).simulacoes);
        cpu += cpuProcesso() - antes;
    }
    // CPU seconds of the whole process (every thread) per run.
    state.counters["cpu_s"] = benchmark::Counter(cpu / state.iterations());
}
BENCHMARK(BM_Chances100mil)->ArgsProduct({{0, 1}, {0, 1}, {1, 0}})->ArgNames({"threads", "dezRodadas", "incerteza"})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// Pressing "Chances" on the standings screen until the page shows its first
// numbers (the whole computation goes on behind them), with nothing kept.
static void BM_ChancesPrimeirosNumeros(benchmark::State& state)
{
    ArvoreTeste arvore;
    if (state.range(0))
        dezRodadas();
    Erros::defineCaptura([](const QString&) {});
    TfmMenu menu;
    fmMenu = &menu;
    TfClassificacao tela;
    fClassificacao = &tela;
    tela.show();
    QApplication::processEvents();
    for (auto _ : state) {
        PaginaChances::esqueceCache();
        tela.btClassificacaoClick();
        QAbstractItemModel* m = tela.pgChances->grade->model();
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(tela.btChances, Qt::LeftButton);
        while (m->rowCount() == 0 || m->index(0, 4).data().toString().isEmpty()
               || !tela.pgChances->nota->text().contains(QStringLiteral("calculando"))) {
            if (!tela.pgChances->calculando())
                break; // finished before the first tick
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        state.SetIterationTime(t.nsecsElapsed() * 1e-9);
        state.PauseTiming();
        tela.pgChances->cancela();
        m->removeRows(0, m->rowCount());
        state.ResumeTiming();
    }
    fClassificacao = nullptr;
    fmMenu = nullptr;
    Erros::defineCaptura({});
}
BENCHMARK(BM_ChancesPrimeirosNumeros)->Arg(0)->Arg(1)->ArgName("dezRodadas")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(5);
