#pragma once
// Records the frames of one play job into MP4 files through the player library: every file
// starts on a key frame, a new file begins when the size limit is passed or the picture size
// changes, and each finished file is named after the span it holds:
// "<folder>/<name>_<first frame time>_<last frame time>.mp4" (local time, yyyyMMddHHmmss).

#include "platform/playerapi/RivoPlayerSDK.h"

#include <QDateTime>
#include <QString>

#include <functional>

class KtPlayer;

class MP4Recorder
{
public:
    explicit MP4Recorder(KtPlayer *player);
    virtual ~MP4Recorder();

    bool startRecorder(const QString &folder, const QString &name, int sizeLimitMB);
    bool recordFrame(const ST_AVFrameData *frame, int &error);
    bool stopRecorder();

    QString currentPath() const { return m_strFilePath; }
    /// Clock for the names of files without frames; the local wall clock by default.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    QString buildFileName() const;
    void finalName();

    QString m_strFolder;
    QString m_strName;
    QString m_strFilePath;
    qint64 m_nSizeLimit = 0;
    qint64 m_nBytesWritten = 0;
    KtPlayer *m_pPlayer;
    QString m_strFirstFrameTime;
    QString m_strLastFrameTime;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::function<QDateTime()> m_clock;
};
