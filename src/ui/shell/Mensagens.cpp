#include "ui/shell/Mensagens.h"

#include "core/pictures/Bmp.h"
#include "core/pictures/Jpeg.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QMutex>
#include <QPixmapCache>
#include <QThreadPool>
#include <future>
#include <map>

namespace Erros {

void mensagem(const QString& texto, Tipo tipo)
{
    const QMessageBox::Icon icone = tipo == Tipo::Erro         ? QMessageBox::Critical
                                    : tipo == Tipo::Informacao ? QMessageBox::Information
                                                               : QMessageBox::NoIcon;
    QMessageBox caixa(icone, kTitulo, texto, QMessageBox::Ok, QApplication::activeWindow());
    caixa.setObjectName(QStringLiteral("caixaGolazzo"));
    caixa.exec();
}

void usaCaixaDeMensagem()
{
    defineSaida([](const QString& texto) { mensagem(texto, Tipo::Erro); });
}

void defineCaptura(Saida captura)
{
    if (captura)
        defineSaida(std::move(captura));
    else
        usaCaixaDeMensagem();
}

} // namespace Erros

namespace {

QImage leImagem(const QString& arquivo)
{
    QImage img;
    if (QFileInfo(arquivo).suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0)
        img = Jpeg::le(arquivo);
    else if (QFileInfo(arquivo).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0)
        img = Bmp::le(arquivo);
    else
        img.load(arquivo);
    return img;
}

// Pictures being read ahead, by file, each with its copy scaled ahead when
// one was asked for.
struct Adiantada {
    std::future<QImage> original;
    QSize escala;
    std::future<QImage> escalada;
};
QMutex travaAdiantadas;
std::map<QString, Adiantada>& adiantadas()
{
    static std::map<QString, Adiantada> m;
    return m;
}

// The scaled copies, by the cache key of the pixmap made from their picture.
struct Escalada {
    QSize tamanho;
    std::future<QImage> imagem;
};
std::map<qint64, Escalada>& escaladas()
{
    static std::map<qint64, Escalada> m;
    return m;
}

} // namespace

void preCarregaImagem(const QString& arquivo, QSize escala)
{
    QMutexLocker trava(&travaAdiantadas);
    if (adiantadas().count(arquivo) != 0)
        return;
    // One task reads, hands the picture over at once, then scales it. It
    // runs in Qt's pool: there the scaling keeps to the task's own thread
    // instead of spreading over the pool while the start needs the processor.
    auto original = std::make_shared<std::promise<QImage>>();
    auto escalada = std::make_shared<std::promise<QImage>>();
    Adiantada a;
    a.original = original->get_future();
    a.escala = escala;
    a.escalada = escalada->get_future();
    adiantadas().emplace(arquivo, std::move(a));
    QThreadPool::globalInstance()->start([arquivo, escala, original, escalada] {
        QImage img;
        try {
            img = leImagem(arquivo);
        } catch (...) {
            original->set_exception(std::current_exception());
            escalada->set_value(QImage());
            return;
        }
        original->set_value(img);
        QImage copia;
        if (!img.isNull() && escala.isValid()) {
            // Without memory for the copy the label scales at its first paint, as always.
            try {
                copia = img.scaled(escala, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            } catch (...) {
            }
        }
        escalada->set_value(std::move(copia));
    });
}

QImage imagemEscalada(const QPixmap& figura, QSize tamanho)
{
    std::future<QImage> imagem;
    {
        QMutexLocker trava(&travaAdiantadas);
        const auto it = escaladas().find(figura.cacheKey());
        if (it == escaladas().end())
            return QImage();
        if (it->second.tamanho == tamanho)
            imagem = std::move(it->second.imagem);
        escaladas().erase(it);
    }
    return imagem.valid() ? imagem.get() : QImage();
}

QPixmap carregaImagem(const QString& arquivo)
{
    // A picture read before is not decoded again while its file stays the same.
    const QFileInfo info(arquivo);
    const QString chave = info.exists() ? QStringLiteral("golazzo:%1:%2:%3")
                                              .arg(info.absoluteFilePath())
                                              .arg(info.lastModified().toMSecsSinceEpoch())
                                              .arg(info.size())
                                        : QString();
    QPixmap guardada;
    if (!chave.isEmpty() && QPixmapCache::find(chave, &guardada))
        return guardada;
    Adiantada adiantada;
    {
        QMutexLocker trava(&travaAdiantadas);
        const auto it = adiantadas().find(arquivo);
        if (it != adiantadas().end()) {
            adiantada = std::move(it->second);
            adiantadas().erase(it);
        }
    }
    QImage img = adiantada.original.valid() ? adiantada.original.get() : leImagem(arquivo);
    if (img.isNull())
        throw ErroArquivo(arquivo);
    QPixmap pixmap = QPixmap::fromImage(std::move(img));
    if (adiantada.escala.isValid()) {
        // Only the newest copy is kept: one nobody painted is not held for good.
        QMutexLocker trava(&travaAdiantadas);
        escaladas().clear();
        escaladas()[pixmap.cacheKey()] = Escalada{adiantada.escala, std::move(adiantada.escalada)};
    }
    if (!chave.isEmpty())
        QPixmapCache::insert(chave, pixmap);
    return pixmap;
}
