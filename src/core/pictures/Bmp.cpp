#include "core/pictures/Bmp.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace Bmp {

namespace {

quint32 u32(const uchar* p) { return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24; }
quint16 u16(const uchar* p) { return quint16(p[0] | p[1] << 8); }

// Qt's reader for the other kinds, held to the same largest size.
QImage peloQt(const QByteArray& dados)
{
    const QImage img = QImage::fromData(dados, "BMP");
    if (img.width() > 16384 || img.height() > 16384)
        return {};
    return img;
}

} // namespace

QImage decodifica(const QByteArray& dados)
{
    const auto* p = reinterpret_cast<const uchar*>(dados.constData());
    const qint64 tamanho = dados.size();
    if (tamanho < 54 || p[0] != 'B' || p[1] != 'M')
        return peloQt(dados);
    const qint64 inicio = u32(p + 10);
    const quint32 cabecalho = u32(p + 14);
    if (cabecalho < 40 || 14 + qint64(cabecalho) > tamanho)
        return peloQt(dados);
    const qint32 largura = qint32(u32(p + 18));
    const qint32 alturaBruta = qint32(u32(p + 22));
    const quint16 planos = u16(p + 26);
    const quint16 bits = u16(p + 28);
    const quint32 compressao = u32(p + 30);
    // Only the plain kinds take the quick road.
    if (planos != 1 || compressao != 0 || (bits != 24 && bits != 32) || largura <= 0 || alturaBruta == 0
        || alturaBruta == INT32_MIN)
        return peloQt(dados);
    const bool deCimaParaBaixo = alturaBruta < 0;
    const qint64 altura = deCimaParaBaixo ? -qint64(alturaBruta) : qint64(alturaBruta);
    if (largura > 16384 || altura > 16384)
        return {};
    const qint64 passo = ((qint64(bits) * largura + 31) / 32) * 4;
    if (inicio < 14 + qint64(cabecalho) || inicio > tamanho || passo * altura > tamanho - inicio)
        return {};
    // Always 32 bits a pixel: the screen's own format, so that showing the
    // picture needs no second conversion.
    QImage img(largura, int(altura), QImage::Format_RGB32);
    if (img.isNull())
        return {};
    for (qint64 y = 0; y < altura; ++y) {
        const qint64 origem = deCimaParaBaixo ? y : altura - 1 - y;
        const uchar* linha = p + inicio + origem * passo;
        auto* destino = reinterpret_cast<QRgb*>(img.scanLine(int(y)));
        if (bits == 32) {
            std::memcpy(destino, linha, size_t(largura) * 4);
            continue;
        }
        // Three bytes a pixel, blue first: each pixel but the row's last is
        // read as one little-endian word, whose fourth byte becomes the
        // opacity. The last one is read by its bytes: its word would reach
        // past the row, and past the file on the last row.
        const qint32 ultimo = largura - 1;
        for (qint32 x = 0; x < ultimo; ++x)
            destino[x] = qFromLittleEndian<quint32>(linha + 3 * qint64(x)) | 0xff000000u;
        linha += 3 * qint64(ultimo);
        destino[ultimo] = qRgb(linha[2], linha[1], linha[0]);
    }
    return img;
}

QImage le(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Read in place where the file can be mapped: no copy of a large picture.
    if (f.size() > 0) {
        if (uchar* mapa = f.map(0, f.size()))
            return decodifica(QByteArray::fromRawData(reinterpret_cast<const char*>(mapa), qsizetype(f.size())));
    }
    return decodifica(f.readAll());
}

} // namespace Bmp
