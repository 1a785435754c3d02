/*
 * Finds one bar code in a picture by turning the picture into the 8-bit gray form zxing-cpp reads
 * and passing it on with the enabled formats. Decoding from a file loads the picture and then
 * joins the path for pictures in memory, so both share the size limits and the order of signals:
 * started, then an error or a found text if there is one, then finished. Settings take effect at
 * the next decode.
 */
#include "platform/qzxing/QZXing.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>

// Has to stand before the ZXing includes: it makes Result::text() a UTF-8 std::string, which is
// the encoding QString::fromStdString expects.
#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

// Our format bits to zxing-cpp's, with the name reported for each.
struct QZXingFormatMap
{
    uint ours;
    ZXing::BarcodeFormat theirs;
    const char *name;
};

// Read in both directions: our bits to library formats before decoding, the library format to a
// name afterwards. A bit without a row here, such as DecoderFormat_UPC_EAN_EXTENSION, enables
// nothing.
static const QZXingFormatMap kQZXingFormats[] = {
        {QZXing::DecoderFormat_Aztec, ZXing::BarcodeFormat::Aztec, "AZTEC"},
        {QZXing::DecoderFormat_CODABAR, ZXing::BarcodeFormat::Codabar, "CODABAR"},
        {QZXing::DecoderFormat_CODE_39, ZXing::BarcodeFormat::Code39, "CODE_39"},
        {QZXing::DecoderFormat_CODE_93, ZXing::BarcodeFormat::Code93, "CODE_93"},
        {QZXing::DecoderFormat_CODE_128, ZXing::BarcodeFormat::Code128, "CODE_128"},
        {QZXing::DecoderFormat_CODE_128_GS1, ZXing::BarcodeFormat::Code128, "CODE_128"},
        {QZXing::DecoderFormat_DATA_MATRIX, ZXing::BarcodeFormat::DataMatrix, "DATA_MATRIX"},
        {QZXing::DecoderFormat_EAN_8, ZXing::BarcodeFormat::EAN8, "EAN_8"},
        {QZXing::DecoderFormat_EAN_13, ZXing::BarcodeFormat::EAN13, "EAN_13"},
        {QZXing::DecoderFormat_ITF, ZXing::BarcodeFormat::ITF, "ITF"},
        {QZXing::DecoderFormat_MAXICODE, ZXing::BarcodeFormat::MaxiCode, "MAXICODE"},
        {QZXing::DecoderFormat_PDF_417, ZXing::BarcodeFormat::PDF417, "PDF_417"},
        {QZXing::DecoderFormat_QR_CODE, ZXing::BarcodeFormat::QRCode, "QR_CODE"},
        {QZXing::DecoderFormat_RSS_14, ZXing::BarcodeFormat::DataBar, "RSS_14"},
        {QZXing::DecoderFormat_RSS_EXPANDED, ZXing::BarcodeFormat::DataBarExpanded, "RSS_EXPANDED"},
        {QZXing::DecoderFormat_UPC_A, ZXing::BarcodeFormat::UPCA, "UPC_A"},
        {QZXing::DecoderFormat_UPC_E, ZXing::BarcodeFormat::UPCE, "UPC_E"},
};

// Pictures above this many pixels are scaled down before decoding.
static const qint64 kQZXingMaxPixels = 40LL * 1000 * 1000;

QZXing::QZXing(QObject *parent)
    : QObject(parent)
{
}

void QZXing::setDecoder(uint hint)
{
    m_formats = hint;
}

QString QZXing::decodeImageFromFile(const QString &imageFilePath, int maxWidth, int maxHeight,
                                    bool smoothTransformation)
{
    QImageReader reader(imageFilePath);
    const QSize size = reader.size();
    // The product is taken in 64 bits because 50000 x 50000 would overflow an int. A 10000 x 10000
    // picture fits into 8000 x 5000 as 5000 x 5000. When the size can't be told before reading,
    // decodeImage applies the same limit afterwards.
    if (size.isValid() && qint64(size.width()) * size.height() > kQZXingMaxPixels)
        reader.setScaledSize(
                size.scaled(8000, 5000, Qt::KeepAspectRatio)); // never decode a giant bitmap
    const QImage image = reader.read();
    if (image.isNull()) {
        emit decodingStarted();
        emit error(QStringLiteral("cannot read the picture: ") + reader.errorString());
        emit decodingFinished(false);
        return QString();
    }
    return decodeImage(image, maxWidth, maxHeight, smoothTransformation);
}

QString QZXing::decodeImage(const QImage &image, int maxWidth, int maxHeight,
                            bool smoothTransformation)
{
    QElapsedTimer timer;
    timer.start();
    emit decodingStarted();
    m_foundFormat.clear();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        m_lastMs = int(timer.elapsed());
        emit error(QStringLiteral("empty picture"));
        emit decodingFinished(false);
        return QString();
    }

    QImage picture = image;
    const Qt::TransformationMode mode =
            smoothTransformation ? Qt::SmoothTransformation : Qt::FastTransformation;
    if ((maxWidth > 0 && picture.width() > maxWidth) ||
        (maxHeight > 0 && picture.height() > maxHeight)) {
        // A side without a limit keeps its own length as the bound, so the other side decides:
        // 4000 x 3000 with maxWidth 1000 gives the bound 1000 x 3000 and the result 1000 x 750.
        const QSize bound(maxWidth > 0 ? maxWidth : picture.width(),
                          maxHeight > 0 ? maxHeight : picture.height());
        picture = picture.scaled(bound, Qt::KeepAspectRatio, mode);
    }
    if (qint64(picture.width()) * picture.height() > kQZXingMaxPixels)
        picture = picture.scaled(8000, 5000, Qt::KeepAspectRatio, mode);
    // Transparent areas count as white, as on paper.
    if (picture.hasAlphaChannel()) {
        QImage flat(picture.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
        painter.end();
        picture = flat;
    }
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);

    ZXing::BarcodeFormats formats;
    for (const QZXingFormatMap &f : kQZXingFormats) {
        if (m_formats & f.ours)
            formats |= f.theirs;
    }
    QString text;
    // zxing-cpp takes an empty format set to mean every format, so without this test setDecoder(0)
    // would search for all of them instead of none.
    if (!formats.empty()) {
        ZXing::DecodeHints hints;
        hints.setFormats(formats);
        hints.setTryHarder(m_tryHarder);
        hints.setTryRotate(true);
        // The view only points into gray, which must outlive ReadBarcode. Rows can be padded, for
        // example 101 pixels in 104 bytes, hence the explicit row length.
        const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                    ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
        const ZXing::Result result = ZXing::ReadBarcode(view, hints);
        if (result.isValid()) {
            text = QString::fromStdString(result.text());
            for (const QZXingFormatMap &f : kQZXingFormats) {
                if (f.theirs == result.format()) {
                    m_foundFormat = QString::fromLatin1(f.name);
                    break;
                }
            }
        }
    }
    // Time and format name are stored before the signals go out, so a slot on tagFound can already
    // read both.
    m_lastMs = int(timer.elapsed());
    if (!text.isEmpty())
        emit tagFound(text);
    emit decodingFinished(!text.isEmpty());
    return text;
}

#include "moc_QZXing.cpp"
