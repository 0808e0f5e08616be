#include "PrimeiraInstalacao.h"

#include "ArvoreInstalacao.h"
#include "core/errors/Erros.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace PrimeiraInstalacao {

bool garante(const QString& raiz, QString* erro, int esperaMs)
{
    if (QFileInfo::exists(raiz))
        return true;
    // One installer at a time: a second start meanwhile waits for the first
    // to finish and then finds the tree in place. Where the lock cannot be
    // written, the install below fails on the same folder and says so.
    QDir().mkpath(QFileInfo(raiz).absolutePath());
    QLockFile trava(raiz + QStringLiteral(".instalando.lock"));
    trava.setStaleLockTime(0);
    if (!trava.tryLock(esperaMs) && trava.error() == QLockFile::LockFailedError) {
        if (erro)
            *erro = QStringLiteral("Outra cópia do programa ainda está instalando a árvore padrão em:\n%1\n"
                                   "Aguarde e abra o programa de novo.")
                        .arg(QDir::toNativeSeparators(raiz));
        return false;
    }
    if (QFileInfo::exists(raiz))
        return true;
    const QString temporaria = raiz + QStringLiteral(".instalando");
    QDir(temporaria).removeRecursively();
    try {
        ArvoreInstalacao::constroi(temporaria);
    } catch (const ErroPrograma& e) {
        QDir(temporaria).removeRecursively();
        if (erro)
            *erro = e.mensagem();
        return false;
    }
    if (!QDir().rename(temporaria, raiz)) {
        QDir(temporaria).removeRecursively();
        if (erro)
            *erro = QStringLiteral("Não foi possível criar a pasta de instalação:\n%1").arg(QDir::toNativeSeparators(raiz));
        return false;
    }
    return true;
}

} // namespace PrimeiraInstalacao
