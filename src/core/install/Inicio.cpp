#include "core/install/Inicio.h"

#include "core/data/Banco.h"
#include "core/data/Estatisticas.h"
#include "core/errors/Erros.h"
#include "core/install/Caminhos.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <functional>
#include <future>
#include <optional>

Instancia::Instancia(const QString& raiz)
    : m_trava(std::make_unique<QLockFile>(QDir(raiz).filePath(QStringLiteral("Golazzo.lock"))))
{
    // Only a dead owner makes a lock stale, never its age: the first copy may run for days.
    m_trava->setStaleLockTime(0);
    if (m_trava->tryLock(0))
        m_estado = Estado::Unica;
    else if (m_trava->error() == QLockFile::LockFailedError)
        m_estado = Estado::OutraAberta;
    else
        m_estado = Estado::SemTrava;
}

Instancia::~Instancia() = default;

QString Instancia::mensagemOutraAberta()
{
    return QStringLiteral("O Golazzo 2001 já está aberto.\nUse a janela que já está aberta; esta será fechada sem alterar nada.");
}

namespace Inicio {

struct PreparoDoBanco::Resultado {
    QStringList mensagens;
    bool danificado = false;
};

namespace {

// The start's database step on a connection that abre() gives: the
// write-protection warning, then the opening (damage check, migration) and
// the repair of the club figures.
PreparoDoBanco::Resultado prepara(const QString& raiz, const std::function<QSqlDatabase()>& abre)
{
    PreparoDoBanco::Resultado r;
    const Caminhos c(raiz);
    const QFileInfo pasta(raiz);
    const QFileInfo banco(c.banco());
    if (pasta.exists() && (!pasta.isWritable() || (banco.exists() && !banco.isWritable())))
        r.mensagens << QStringLiteral("A pasta de instalação está protegida contra gravação:\n%1\n"
                                      "O programa abre, mas os resultados digitados não poderão ser gravados.")
                           .arg(QDir::toNativeSeparators(raiz));
    try {
        Estatisticas::reparaTodos(abre());
    } catch (const Banco::ErroDanificado& e) {
        r.mensagens << e.mensagem();
        r.danificado = true;
    } catch (const ErroPrograma& e) {
        r.mensagens << e.mensagem();
    }
    return r;
}

} // namespace

QStringList preparaBanco(const QString& raiz)
{
    return prepara(raiz, [] { return Banco::principal(); }).mensagens;
}

struct PreparoDoBanco::Privado {
    std::future<Resultado> futuro;
    std::optional<Resultado> resultado;
};

PreparoDoBanco::PreparoDoBanco(const QString& raiz)
    : d(std::make_unique<Privado>())
{
    d->futuro = std::async(std::launch::async, [raiz] {
        const QString arquivo = Caminhos(raiz).banco();
        const QString conexao = QStringLiteral("golazzo-inicio");
        bool aberto = false;
        Resultado r = prepara(raiz, [&] {
            QSqlDatabase db = Banco::abre(arquivo, conexao);
            aberto = true;
            return db;
        });
        if (aberto)
            Banco::fecha(conexao);
        if (aberto && !r.danificado)
            Banco::dispensaConferencia(arquivo);
        return r;
    });
}

PreparoDoBanco::~PreparoDoBanco()
{
    if (d->futuro.valid())
        d->futuro.wait();
}

const PreparoDoBanco::Resultado& PreparoDoBanco::espera()
{
    if (!d->resultado)
        d->resultado = d->futuro.get();
    return *d->resultado;
}

QStringList PreparoDoBanco::mensagens()
{
    return espera().mensagens;
}

bool PreparoDoBanco::utilizavel()
{
    return !espera().danificado;
}

} // namespace Inicio
