// Costs that must not grow with the history: the start, the head-to-head and
// the team history on a tree whose `Confrontos` holds 1,000,000 more rows,
// measured beside the shipped tree in the same run. "razao" is the grown
// tree's time over the shipped tree's.
//
// The extra rows are matches between clubs of other divisions (codes from
// 1001 on): the rows the screens show are the same on both trees, so any
// difference is work that reads more than one club's or one pair's rows.
#include "ArvoreTeste.h"
#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/errors/Erros.h"
#include "ui/shell/Mensagens.h"
#include "core/install/Caminhos.h"
#include "ui/screens/pConfrontos.h"
#include "ui/screens/pTodosJogos.h"
#include "ui/shell/Menu.h"

#include <QApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

// The program's start on a root up to the menu painted (BenchEspinha.cpp).
double inicioCompleto(const QString& raiz);
// The head-to-head the bench opens (BenchHistorico.cpp).
TfConfrontos* confrontoDeExemplo();

namespace {

constexpr int kLinhasExtras = 1000000;

// The grown tree, made once per process from a copy of the shipped tree.
QString modeloCrescido()
{
    static QTemporaryDir dir;
    static bool feito = false;
    const QString raiz = dir.path() + QStringLiteral("/arvore");
    if (feito)
        return raiz;
    {
        ArvoreTeste base;
        std::error_code erro;
        std::filesystem::copy(base.raiz().toStdString(), raiz.toStdString(),
                              std::filesystem::copy_options::recursive, erro);
        if (erro)
            qFatal("não foi possível copiar a árvore: %s", erro.message().c_str());
    }
    {
        QSqlDatabase db = Banco::abre(Caminhos(raiz).banco(), QStringLiteral("bench-crescimento"));
        QSqlQuery q(db);
        q.exec(QStringLiteral("BEGIN"));
        const bool ok = q.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Confrontos (Data, Cod_Time1, Cod_Time2, Gols_Time1, Gols_Time2) "
            "SELECT date('1950-01-01', '+' || (i % 18000) || ' days'), 1001 + (i * 7919) % 400, "
            "1401 + (i * 104729) % 400, (i * 31) % 6, (i * 17) % 5 FROM n").arg(kLinhasExtras));
        if (!ok)
            qFatal("não foi possível aumentar o histórico: %s", qPrintable(q.lastError().text()));
        q.exec(QStringLiteral("COMMIT"));
        q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        q = QSqlQuery();
        db = QSqlDatabase();
        Banco::fecha(QStringLiteral("bench-crescimento"));
    }
    feito = true;
    return raiz;
}

// A copy of the grown tree for one bench case.
class ArvoreCrescida {
public:
    ArvoreCrescida()
    {
        std::error_code erro;
        std::filesystem::copy(modeloCrescido().toStdString(), raiz().toStdString(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                              erro);
        if (erro)
            qFatal("não foi possível copiar a árvore: %s", erro.message().c_str());
    }
    QString raiz() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

double segundos(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Makes a root the current one, its connection opened (and checked) outside the measure.
void usa(const QString& raiz)
{
    Banco::fechaPrincipal();
    Caminhos::defineAtual(raiz);
    Banco::definePrincipal(Caminhos::atual().banco());
    Banco::principal();
}

double inicio(const QString& raiz)
{
    Banco::fechaPrincipal();
    return inicioCompleto(raiz);
}

template <class Tela>
double abre(const std::function<Tela*()>& cria)
{
    const auto t0 = std::chrono::steady_clock::now();
    Tela* tela = cria();
    tela->show();
    tela->activateWindow(); // also where no window manager activates it
    while (!tela->Query1->isOpen())
        QApplication::processEvents();
    QApplication::processEvents();
    const double t = segundos(t0);
    benchmark::DoNotOptimize(tela->Query1->recordCount());
    delete tela;
    return t;
}

// Runs medida on the shipped tree and on the grown tree alternately; the
// iteration's time is the grown tree's.
void compara(benchmark::State& state, const QString& base, const std::function<double(const QString&)>& medida)
{
    ArvoreCrescida crescida;
    double tBase = 0, tCrescida = 0;
    for (auto _ : state) {
        tBase += medida(base);
        const double t = medida(crescida.raiz());
        tCrescida += t;
        state.SetIterationTime(t);
    }
    const double n = double(state.iterations());
    state.counters["base_ms"] = benchmark::Counter(tBase * 1000.0 / n);
    state.counters["razao"] = benchmark::Counter(tBase > 0 ? tCrescida / tBase : 0.0);
    Banco::fechaPrincipal();
}

} // namespace

static void BM_CrescimentoInicio(benchmark::State& state)
{
    ArvoreTeste base;
    Erros::defineSaida([](const QString&) {});
    compara(state, base.raiz(), inicio);
    Erros::defineSaida({});
}
BENCHMARK(BM_CrescimentoInicio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A screen opened on both trees, with the menu it is opened from.
template <class Tela>
void comparaTela(benchmark::State& state, const std::function<Tela*()>& cria)
{
    ArvoreTeste base;
    Erros::defineCaptura([](const QString&) {});
    TfmMenu menu;
    fmMenu = &menu;
    compara(state, base.raiz(), [&cria](const QString& raiz) {
        usa(raiz);
        return abre<Tela>(cria);
    });
    fmMenu = nullptr;
    Erros::defineCaptura({});
}

static void BM_CrescimentoConfrontos(benchmark::State& state)
{
    comparaTela<TfConfrontos>(state, confrontoDeExemplo);
}
BENCHMARK(BM_CrescimentoConfrontos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

static void BM_CrescimentoTodosJogos(benchmark::State& state)
{
    comparaTela<TfTodosJogos>(state, [] {
        auto* tela = new TfTodosJogos;
        fTodosJogos = tela;
        tela->defineTime(17);
        return tela;
    });
}
BENCHMARK(BM_CrescimentoTodosJogos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
