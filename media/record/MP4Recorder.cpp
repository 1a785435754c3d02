#include "media/record/MP4Recorder.h"

#include "media/player/KtPlayer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const char kTimeFormat[] = "yyyyMMddHHmmss";
constexpr qint64 kMegabyte = 1048576;
} // namespace

MP4Recorder::MP4Recorder(KtPlayer *player)
    : m_pPlayer(player)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
}

MP4Recorder::~MP4Recorder() = default;

QString MP4Recorder::buildFileName() const
{
    QString first = m_strFirstFrameTime;
    QString last = m_strLastFrameTime;
    if (first.isEmpty() && last.isEmpty()) {
        first = last = m_clock().toString(QLatin1String(kTimeFormat));
    }
    return QStringLiteral("%1/%2_%3_%4.mp4").arg(m_strFolder, m_strName, first, last);
}

bool MP4Recorder::startRecorder(const QString &folder, const QString &name, int sizeLimitMB)
{
    m_strFolder = folder;
    m_strName = name;
    m_nSizeLimit = qint64(sizeLimitMB) * kMegabyte;
    m_strFirstFrameTime.clear();
    m_strLastFrameTime.clear();
    m_nBytesWritten = 0;
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        qWarning() << "MP4Recorder::startRecorder mkpath failed!" << folder;
        return false;
    }
    m_strFilePath = buildFileName();
    return m_pPlayer && m_pPlayer->Mp4FileOpen(m_strFilePath.toLocal8Bit().constData());
}

bool MP4Recorder::recordFrame(const ST_AVFrameData *frame, int &error)
{
    if (!frame || !m_pPlayer)
        return false;
    if (m_strFirstFrameTime.isEmpty() &&
        (frame->nFrameKind != RIVO_FRAME_VIDEO || frame->nFrameType != RIVO_FRAMETYPE_KEY)) {
        qDebug() << "MP4Recorder::recordFrame wait i frame!";
        return true;
    }
    if (!m_pPlayer->Mp4FileWrite(frame, error))
        return false;
    m_strLastFrameTime = QDateTime::fromMSecsSinceEpoch(frame->nTimeStamp / 1000)
                                 .toLocalTime()
                                 .toString(QLatin1String(kTimeFormat));
    if (m_strFirstFrameTime.isEmpty())
        m_strFirstFrameTime = m_strLastFrameTime;
    m_nBytesWritten += frame->nDataLen;
    if (m_nWidth == 0) {
        m_nWidth = frame->nWidth;
        m_nHeight = frame->nHeight;
    }
    const bool resolutionChanged = frame->nFrameKind == RIVO_FRAME_VIDEO &&
            (frame->nWidth != m_nWidth || frame->nHeight != m_nHeight);
    if (m_nBytesWritten <= m_nSizeLimit && !resolutionChanged)
        return true;
    const bool closed = m_pPlayer->Mp4FileClose();
    finalName();
    m_nWidth = 0;
    m_nHeight = 0;
    if (!closed)
        return false;
    m_nWidth = frame->nWidth;
    m_nHeight = frame->nHeight;
    return startRecorder(m_strFolder, m_strName, int(m_nSizeLimit / kMegabyte));
}

bool MP4Recorder::stopRecorder()
{
    const bool closed = m_pPlayer && m_pPlayer->Mp4FileClose();
    finalName();
    m_nWidth = 0;
    m_nHeight = 0;
    return closed;
}

void MP4Recorder::finalName()
{
    const QString name = buildFileName();
    if (name != m_strFilePath && QFile::exists(m_strFilePath)) {
        if (!QFile::rename(m_strFilePath, name))
            qWarning() << "MP4Recorder rename failed" << QFileInfo(m_strFilePath).fileName();
    }
}
