// QR and Code 128 pictures made here decode to their text through the layer,
// with the decoder restricted the way the device dialog restricts it.
#include "platform/qzxing/QZXing.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

static const uint kQrAndCode128 = 4128;

class TestQZXing : public QObject
{
    Q_OBJECT
private slots:
    void maskMatchesDialog();
    void decodes_data();
    void decodes();
    void decodesFromFile();
    void restrictionHonoured();
    void nothingToFind_data();
    void nothingToFind();

private:
    static QImage render(ZXing::BarcodeFormat format, const QString &text, int width, int height);
};

QImage TestQZXing::render(ZXing::BarcodeFormat format, const QString &text, int width, int height)
{
    ZXing::MultiFormatWriter writer(format);
    writer.setMargin(10);
    if (format == ZXing::BarcodeFormat::QRCode)
        writer.setEncoding(ZXing::CharacterSet::UTF8);
    const ZXing::BitMatrix bits = writer.encode(text.toStdWString(), width, height);
    QImage image(bits.width(), bits.height(), QImage::Format_RGB32);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            image.setPixel(x, y, bits.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

void TestQZXing::maskMatchesDialog()
{
    QCOMPARE(uint(QZXing::DecoderFormat_QR_CODE | QZXing::DecoderFormat_CODE_128), kQrAndCode128);
}

void TestQZXing::decodes_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxSide");
    QTest::addColumn<QString>("formatName");
    QTest::newRow("qr device id") << int(ZXing::BarcodeFormat::QRCode) << "ZK2093847561" << -1
                                  << "QR_CODE";
    QTest::newRow("qr unicode") << int(ZXing::BarcodeFormat::QRCode)
                                << QString::fromUtf8("\xe8\xae\xbe\xe5\xa4\x87-42") << -1
                                << "QR_CODE";
    QTest::newRow("qr scaled down")
            << int(ZXing::BarcodeFormat::QRCode) << "P2P:abc-123" << 300 << "QR_CODE";
    QTest::newRow("code 128") << int(ZXing::BarcodeFormat::Code128) << "DEV-000123" << -1
                              << "CODE_128";
}

void TestQZXing::decodes()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    QFETCH(int, maxSide);
    QFETCH(QString, formatName);
    const bool qr = format == int(ZXing::BarcodeFormat::QRCode);
    const int size = maxSide > 0 ? 1200 : 400;
    const QImage image = render(ZXing::BarcodeFormat(format), text, size, qr ? size : 120);
    QZXing decoder;
    decoder.setDecoder(kQrAndCode128);
    QSignalSpy tags(&decoder, &QZXing::tagFound);
    QCOMPARE(decoder.decodeImage(image, maxSide, maxSide, false), text);
    QCOMPARE(decoder.foundedFormat(), formatName);
    QCOMPARE(tags.count(), 1);
}

void TestQZXing::decodesFromFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A picture as an operator would pick it: the code on a larger, grey photo.
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(qRgb(200, 200, 190));
    QPainter p(&photo);
    p.drawImage(250, 150,
                render(ZXing::BarcodeFormat::QRCode, QStringLiteral("SN20240611"), 260, 260));
    p.end();
    const QString path = dir.path() + QStringLiteral("/code.png");
    QVERIFY(photo.save(path));
    QZXing decoder;
    decoder.setDecoder(kQrAndCode128);
    QCOMPARE(decoder.decodeImageFromFile(path, -1, -1, false), QStringLiteral("SN20240611"));

    const QString jpg = dir.path() + QStringLiteral("/code.jpg");
    QVERIFY(photo.save(jpg, "JPG", 90));
    QCOMPARE(decoder.decodeImageFromFile(jpg, -1, -1, false), QStringLiteral("SN20240611"));
}

void TestQZXing::restrictionHonoured()
{
    QZXing decoder;
    decoder.setDecoder(QZXing::DecoderFormat_CODE_128);
    QVERIFY(decoder.decodeImage(render(ZXing::BarcodeFormat::QRCode, QStringLiteral("only qr"), 300,
                                       300))
                    .isEmpty());
    decoder.setDecoder(QZXing::DecoderFormat_None);
    QVERIFY(decoder.decodeImage(
                           render(ZXing::BarcodeFormat::Code128, QStringLiteral("X1"), 300, 100))
                    .isEmpty());
}

void TestQZXing::nothingToFind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("null image") << "null";
    QTest::newRow("noise") << "noise";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("not a picture") << "garbage";
}

void TestQZXing::nothingToFind()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QZXing decoder;
    decoder.setDecoder(kQrAndCode128);
    QSignalSpy finished(&decoder, &QZXing::decodingFinished);
    QString result = QStringLiteral("unset");
    if (kind == QLatin1String("null")) {
        result = decoder.decodeImage(QImage());
    } else if (kind == QLatin1String("noise")) {
        QImage noise(300, 300, QImage::Format_RGB32);
        quint32 seed = 12345;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                seed = seed * 1103515245u + 12345u;
                noise.setPixel(x, y, (seed >> 16) & 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        result = decoder.decodeImage(noise);
    } else if (kind == QLatin1String("missing")) {
        result = decoder.decodeImageFromFile(dir.path() + QStringLiteral("/none.png"));
    } else {
        QFile f(dir.path() + QStringLiteral("/bad.png"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG\r\n\x1a\n truncated");
        f.close();
        result = decoder.decodeImageFromFile(f.fileName());
    }
    QVERIFY(result.isEmpty());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
}

QTEST_MAIN(TestQZXing)
#include "tst_qzxing.moc"
