// QZXing: decodes bar codes and QR codes from pictures, on zxing-cpp.
//
//   QZXing decoder;
//   decoder.setDecoder(QZXing::DecoderFormat_QR_CODE | QZXing::DecoderFormat_CODE_128); // 4128
//   QString text = decoder.decodeImageFromFile(path, -1, -1, false);
//   QString text = decoder.decodeImage(image, maxWidth, maxHeight, smooth);
//
// The result is the decoded text (UTF-8 content turned into a QString), empty
// when nothing of the enabled formats was found or the picture could not be
// read. A picture larger than maxWidth x maxHeight (when given) is scaled down
// first. foundedFormat() names the format of the last result ("QR_CODE",
// "CODE_128", ...). Signals: decodingStarted, decodingFinished(bool),
// tagFound(text), error(message).
#pragma once

#include <QImage>
#include <QObject>
#include <QString>

class QZXing : public QObject
{
    Q_OBJECT
public:
    enum DecoderFormat {
        DecoderFormat_None = 0,
        DecoderFormat_Aztec = 1 << 1,
        DecoderFormat_CODABAR = 1 << 2,
        DecoderFormat_CODE_39 = 1 << 3,
        DecoderFormat_CODE_93 = 1 << 4,
        DecoderFormat_CODE_128 = 1 << 5,
        DecoderFormat_DATA_MATRIX = 1 << 6,
        DecoderFormat_EAN_8 = 1 << 7,
        DecoderFormat_EAN_13 = 1 << 8,
        DecoderFormat_ITF = 1 << 9,
        DecoderFormat_MAXICODE = 1 << 10,
        DecoderFormat_PDF_417 = 1 << 11,
        DecoderFormat_QR_CODE = 1 << 12,
        DecoderFormat_RSS_14 = 1 << 13,
        DecoderFormat_RSS_EXPANDED = 1 << 14,
        DecoderFormat_UPC_A = 1 << 15,
        DecoderFormat_UPC_E = 1 << 16,
        DecoderFormat_UPC_EAN_EXTENSION = 1 << 17,
        DecoderFormat_CODE_128_GS1 = 1 << 18,
    };
    Q_ENUM(DecoderFormat)

    explicit QZXing(QObject *parent = nullptr);

    void setDecoder(uint hint);
    uint getEnabledFormats() const { return m_formats; }
    void setTryHarder(bool tryHarder) { m_tryHarder = tryHarder; }

    QString decodeImage(const QImage &image, int maxWidth = -1, int maxHeight = -1,
                        bool smoothTransformation = false);
    QString decodeImageFromFile(const QString &imageFilePath, int maxWidth = -1, int maxHeight = -1,
                                bool smoothTransformation = false);

    QString foundedFormat() const { return m_foundFormat; }
    int getProcessTimeOfLastDecoding() const { return m_lastMs; }

signals:
    void decodingStarted();
    void decodingFinished(bool succeeded);
    void tagFound(const QString &tag);
    void error(const QString &message);

private:
    uint m_formats = 0xFFFFFFFFu; // every format until setDecoder narrows it
    bool m_tryHarder = true;
    QString m_foundFormat;
    int m_lastMs = -1;
};
