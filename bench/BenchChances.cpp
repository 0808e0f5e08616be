// The chances: reading the season and fitting the model, and 100,000
// simulated seasons on every core (wall time is what the user waits; the
// CPU time of the measuring thread is near zero, so both are reported),
// side by side with the simulation before the strengths' draw (ChancesAntes).
#include "ArvoreTeste.h"
#include "ChancesAntes.h"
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

// state.range(0): threads (0: every core); range(2): 1, the simulation of
// today (strengths drawn from their uncertainty, every season's results
// recorded), 0, the one before (fixed strengths, nothing recorded).
static void BM_Chances100mil(benchmark::State& state)
{
    ArvoreTeste arvore;
    if (state.range(1))
        dezRodadas();
    const bool hoje = state.range(2) != 0;
    const Chances::Temporada t = Chances::le(Banco::principal());
    const ChancesAntes::Temporada tAntes = ChancesAntes::le(Banco::principal());
    Chances::Opcoes o;
    o.threads = static_cast<int>(state.range(0));
    ChancesAntes::Opcoes oAntes;
    oAntes.threads = o.threads;
    double cpu = 0, registro = 0;
    for (auto _ : state) {
        const double antes = cpuProcesso();
        if (hoje) {
            Chances::Simulacao s(t, o);
            s.inicia();
            s.aguarda();
            benchmark::DoNotOptimize(s.resultado().simulacoes);
            registro = static_cast<double>(s.memoriaDoRegistro());
        } else {
            benchmark::DoNotOptimize(ChancesAntes::calcula(tAntes, oAntes).simulacoes);
        }
        cpu += cpuProcesso() - antes;
    }
    // CPU seconds of the whole process (every thread) per run, and the
    // memory of the record of the seasons' results.
    state.counters["cpu_s"] = benchmark::Counter(cpu / state.iterations());
    state.counters["registro_MB"] = benchmark::Counter(registro / (1 << 20));
}
BENCHMARK(BM_Chances100mil)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->ArgNames({"threads", "dezRodadas", "hoje"})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The odds of every match still to play for the grids: the first call reads
// and fits, the next ones only read the season and find the fit cached.
static void BM_ChancesProbabilidadesDosJogos(benchmark::State& state)
{
    ArvoreTeste arvore;
    dezRodadas();
    const bool cache = state.range(0) != 0;
    int k = 0;
    for (auto _ : state) {
        if (!cache) { // a typed result changes the fingerprint
            state.PauseTiming();
            QSqlQuery q(Banco::principal());
            q.exec(QStringLiteral("UPDATE Jogos SET Gols_Time1 = %1 WHERE Apostador = 'W' AND Rodada = 1").arg(++k % 5));
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(Chances::probabilidadesDosJogos(Banco::principal()).size());
    }
}
BENCHMARK(BM_ChancesProbabilidadesDosJogos)->Arg(0)->Arg(1)->ArgName("guardado")->Unit(benchmark::kMillisecond);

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

// The matches that matter to one club, counted from the record of 100,000
// seasons already simulated (what choosing a club on the page costs).
static void BM_ChancesImportantes(benchmark::State& state)
{
    ArvoreTeste arvore;
    if (state.range(0))
        dezRodadas();
    Chances::Simulacao s(Chances::le(Banco::principal()), Chances::Opcoes{});
    s.inicia();
    s.aguarda();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.importantes(0).size());
}
BENCHMARK(BM_ChancesImportantes)->Arg(0)->Arg(1)->ArgName("dezRodadas")->Unit(benchmark::kMillisecond);
