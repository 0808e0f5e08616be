// The season over time: the whole series of the 27 rounds of a first phase
// typed to the end, on every core, nothing kept (wall time is what the user
// waits; the CPU time of the whole process is reported beside it); the time
// to the first round shown; and opening the page again with nothing changed
// (reading the season and finding every round kept).
#include "ArvoreTeste.h"
#include "core/chances/Evolucao.h"
#include "core/data/Banco.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <ctime>
#include <thread>

namespace {

// The shipped season with its first `rodadas` rounds typed.
void digita(int rodadas)
{
    QSqlQuery q(Banco::principal());
    q.exec(QStringLiteral("UPDATE Jogos SET Situacao = 'C', Gols_Time1 = (Cod_Jogo * 7 + Time1) % 4, "
                          "Gols_Time2 = (Cod_Jogo * 3 + Time2 * 5) % 3 WHERE Apostador = 'W' AND Rodada <= %1")
               .arg(rodadas));
}

double cpuDoProcesso()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

double cpuDaThread()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

Chances::Opcoes daPagina()
{
    Chances::Opcoes o;
    o.simulacoes = Evolucao::kSimulacoesPorRodada;
    return o;
}

} // namespace

// state.range(0): rounds typed.
static void BM_EvolucaoSerieInteira(benchmark::State& state)
{
    ArvoreTeste arvore;
    digita(static_cast<int>(state.range(0)));
    const Chances::Temporada t = Chances::le(Banco::principal());
    double cpu = 0;
    for (auto _ : state) {
        Evolucao::esquece();
        const double antes = cpuDoProcesso();
        benchmark::DoNotOptimize(Evolucao::calcula(t, daPagina()).rodadas.size());
        cpu += cpuDoProcesso() - antes;
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu / state.iterations());
}
BENCHMARK(BM_EvolucaoSerieInteira)->Arg(27)->Arg(10)->ArgName("rodadas")->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(3);

// From the start of the computation to the first round's chances in.
static void BM_EvolucaoPrimeiraRodada(benchmark::State& state)
{
    ArvoreTeste arvore;
    digita(27);
    const Chances::Temporada t = Chances::le(Banco::principal());
    for (auto _ : state) {
        Evolucao::esquece();
        QElapsedTimer relogio;
        relogio.start();
        Evolucao::Calculo c(t, daPagina());
        c.inicia();
        while (c.feitas() == 0 && !c.terminou())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.SetIterationTime(relogio.nsecsElapsed() * 1e-9);
        state.PauseTiming();
        c.cancela();
        c.aguarda();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EvolucaoPrimeiraRodada)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening the page again with nothing changed: the season read and the whole
// series found kept.
static void BM_EvolucaoReabre(benchmark::State& state)
{
    ArvoreTeste arvore;
    digita(27);
    Evolucao::esquece();
    Evolucao::calcula(Chances::le(Banco::principal()), daPagina());
    double le = 0, acha = 0, cpuLe = 0, cpuAcha = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        double cpu = cpuDaThread();
        const Chances::Temporada t = Chances::le(Banco::principal());
        le += relogio.nsecsElapsed() * 1e-6;
        cpuLe += (cpuDaThread() - cpu) * 1e3;
        relogio.restart();
        cpu = cpuDaThread();
        const std::unique_ptr<Evolucao::Serie> s = Evolucao::guardada(t, daPagina());
        acha += relogio.nsecsElapsed() * 1e-6;
        cpuAcha += (cpuDaThread() - cpu) * 1e3;
        if (!s)
            state.SkipWithError("a série não estava guardada");
        benchmark::DoNotOptimize(s.get());
    }
    // Of the time, milliseconds reading the season and finding the series
    // (wall, and CPU of the thread: on a busy machine the wall time grows).
    state.counters["le_ms"] = benchmark::Counter(le / state.iterations());
    state.counters["guardada_ms"] = benchmark::Counter(acha / state.iterations());
    state.counters["le_cpu_ms"] = benchmark::Counter(cpuLe / state.iterations());
    state.counters["guardada_cpu_ms"] = benchmark::Counter(cpuAcha / state.iterations());
}
BENCHMARK(BM_EvolucaoReabre)->Unit(benchmark::kMillisecond);
