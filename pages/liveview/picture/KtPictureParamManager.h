#pragma once

#include <QObject>
#include <QString>

// The channel and the four image values the picture panel reads from and writes to a camera.
class KtPictureParamManager : public QObject
{
    Q_OBJECT
public:
    explicit KtPictureParamManager(QObject *parent = nullptr);
    ~KtPictureParamManager() override;

    int getBrightness() const { return m_nBrightness; }
    void setBrightness(int value) { m_nBrightness = value; }
    int getSaturation() const { return m_nSaturation; }
    void setSaturation(int value) { m_nSaturation = value; }
    /// Fourth value of the image record (shown as sharpness).
    int getHue() const { return m_nHue; }
    void setHue(int value) { m_nHue = value; }
    int getContrast() const { return m_nContrast; }
    void setContrast(int value) { m_nContrast = value; }
    int getDeviceId() const { return m_nDeviceId; }
    void setDeviceId(int value) { m_nDeviceId = value; }
    /// Scheme index the device reports with its image settings (sent back when 0..3).
    int getMode1() const { return m_nMode1; }
    void setMode1(int value) { m_nMode1 = value; }
    /// Sensor mode the device reports (sent back when 0..1).
    int getMode2() const { return m_nMode2; }
    void setMode2(int value) { m_nMode2 = value; }
    QString getChannelUid() const { return m_strChannelUid; }
    void setChannelUid(const QString &uid) { m_strChannelUid = uid; }

private:
    int m_nBrightness = 0;
    int m_nSaturation = 0;
    int m_nHue = 0;
    int m_nContrast = 0;
    int m_nDeviceId = 0;
    int m_nMode1 = 0;
    int m_nMode2 = 1;
    QString m_strChannelUid;
};
