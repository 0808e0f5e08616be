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

// Pictures being read ahead, by file.
QMutex travaAdiantadas;
std::map<QString, std::future<QImage>>& adiantadas()
{
    static std::map<QString, std::future<QImage>> m;
    return m;
}

} // namespace

void preCarregaImagem(const QString& arquivo)
{
    QMutexLocker trava(&travaAdiantadas);
    if (adiantadas().count(arquivo) == 0)
        adiantadas().emplace(arquivo, std::async(std::launch::async, [arquivo] { return leImagem(arquivo); }));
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
    std::future<QImage> adiantada;
    {
        QMutexLocker trava(&travaAdiantadas);
        const auto it = adiantadas().find(arquivo);
        if (it != adiantadas().end()) {
            adiantada = std::move(it->second);
            adiantadas().erase(it);
        }
    }
    QImage img = adiantada.valid() ? adiantada.get() : leImagem(arquivo);
    if (img.isNull())
        throw ErroArquivo(arquivo);
    QPixmap pixmap = QPixmap::fromImage(std::move(img));
    if (!chave.isEmpty())
        QPixmapCache::insert(chave, pixmap);
    return pixmap;
}
