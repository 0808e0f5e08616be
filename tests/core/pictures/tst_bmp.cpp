// The quick bitmap reader gives the same pixels as Qt's reader, and refuses
// damaged files instead of reading past their end.
#include "core/pictures/Bmp.h"

#include <QBuffer>
#include <QtTest>

namespace {

// An RGB32 picture whose channels follow the coordinates, so rows and columns differ; pixel (2,
// 3), for instance, is red 74, green 159, blue 6.
QImage exemplo(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 37) & 255, (y * 53) & 255, (x * y) & 255));
    return img;
}

// The bitmap as Qt's own writer produces it, in memory.
QByteArray comoBmp(const QImage& img)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return b;
}

// A hand-made 32-bit top-down bitmap.
QByteArray bmp32DeCima(const QImage& img)
{
    // 54 bytes of header: the 14-byte file header, then the 40-byte info header. Fields not set
    // stay zero, so compression is none.
    QByteArray b(54, '\0');
    // Stores v little-endian, lowest byte first.
    auto poe32 = [&](int pos, qint32 v) { for (int i = 0; i < 4; ++i) b[pos + i] = char((v >> (8 * i)) & 255); };
    b[0] = 'B';
    b[1] = 'M';
    // Total size: for 7 x 4 pixels, 54 + 112 = 166 bytes.
    poe32(2, 54 + img.width() * img.height() * 4);
    poe32(10, 54);
    poe32(14, 40);
    poe32(18, img.width());
    // A negative height marks rows stored top row first.
    poe32(22, -img.height());
    b[26] = 1;
    b[28] = 32;
    // RGB32 scanlines are copied as they are. At 4 bytes a pixel every row ends on a 4-byte
    // boundary, so no padding is added.
    for (int y = 0; y < img.height(); ++y)
        b.append(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4);
    return b;
}

} // namespace

class TstBmp : public QObject {
    Q_OBJECT
private slots:
    // Widths 5 and 4 test row padding, as the row names say. Rows are padded to a multiple of 4
    // bytes; at 3 bytes a pixel, 5 pixels need one pad byte and 4 need none.
    void mesmosPixelsQueOLeitorDoQt_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("altura");
        QTest::newRow("1 x 1") << 1 << 1;
        QTest::newRow("linha com enchimento") << 5 << 3;
        QTest::newRow("linha sem enchimento") << 4 << 3;
        QTest::newRow("uma coluna") << 1 << 7;
        QTest::newRow("menu") << 1028 << 753;
    }
    void mesmosPixelsQueOLeitorDoQt()
    {
        QFETCH(int, largura);
        QFETCH(int, altura);
        const QByteArray dados = comoBmp(exemplo(largura, altura));
        const QImage nosso = Bmp::decodifica(dados);
        const QImage qt = QImage::fromData(dados, "BMP");
        QVERIFY(!nosso.isNull());
        // Both pictures are converted to RGB32, so only the pixels are compared, not the formats.
        QCOMPARE(nosso.convertToFormat(QImage::Format_RGB32), qt.convertToFormat(QImage::Format_RGB32));
    }
    void trintaEDoisBitsDeCimaParaBaixo()
    {
        const QImage img = exemplo(7, 4);
        // Qt's writer stores rows bottom up; this case covers the top-down layout.
        QCOMPARE(Bmp::decodifica(bmp32DeCima(img)).convertToFormat(QImage::Format_RGB32), img);
    }
    void arquivoCortadoOuEstranho_data()
    {
        QTest::addColumn<QByteArray>("dados");
        const QByteArray bom = comoBmp(exemplo(20, 10));
        QTest::newRow("cortado") << bom.left(bom.size() - 7);
        QTest::newRow("só o cabeçalho") << bom.left(54);
        QByteArray enorme = bom;
        // The width field is set to 0x7fffffff, the largest positive 32-bit value.
        enorme[18] = char(0xff);
        enorme[19] = char(0xff);
        enorme[20] = char(0xff);
        enorme[21] = char(0x7f);
        QTest::newRow("largura enorme") << enorme;
        QByteArray inicio = bom;
        // The pixel-data offset is set far past the file's end.
        inicio[10] = char(0xff);
        inicio[11] = char(0xff);
        inicio[12] = char(0xff);
        inicio[13] = char(0x7f);
        QTest::newRow("dados depois do fim") << inicio;
        // Found by fuzzing: a 53-byte file that Qt's reader takes for a picture of giant height.
        QTest::newRow("cabeçalho estranho, figura gigante")
            << QByteArray::fromHex("424d5a00000000000000280000000400000003000086010018000000000024000000000000000000000000000000ff0000ff0000ff");
        QTest::newRow("vazio") << QByteArray();
        QTest::newRow("texto") << QByteArray("BM não é uma figura");
    }
    void arquivoCortadoOuEstranho()
    {
        QFETCH(QByteArray, dados);
        // Each of these must give a null picture.
        QVERIFY(Bmp::decodifica(dados).isNull());
    }
};

QTEST_GUILESS_MAIN(TstBmp)
#include "tst_bmp.moc"
