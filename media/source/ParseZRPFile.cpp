#include "media/source/ParseZRPFile.h"

#include "serverlink/ZrpClient.h"

#include "media/source/AVStreamListener.h"
#include "media/source/ZRPLiveStreamControler.h"
#include "media/source/ZRPRecordStreamControler.h"
#include "media/util/TimeConvertHelper.h"

#include "platform/parlex/generated/ParlexPlayback.h"
#include "platform/zrp/ZrpSdk.h"

#include <QDebug>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

namespace {
// The SDK takes the window id as a long; it only names the window in log lines.
long sdkWinId(qint64 winId)
{
    return long(qint32(quint32(quint64(winId) & 0xffffffffu)));
}
// The fields the SDK's frame record and the player's share, under the same names.
template<typename From, typename To>
void copySharedFrameFields(const From &in, To &out)
{
    out.nWord0 = in.nWord0;
    out.nFrameKind = in.nFrameKind;
    out.nCodecType = in.nCodecType;
    out.nWord12 = in.nWord12;
    out.nSequence = in.nSequence;
    out.nFrameType = in.nFrameType;
    out.nTimeStamp = in.nTimeStamp;
    out.nFrameRate = in.nFrameRate;
    out.nWidth = in.nWidth;
    out.nHeight = in.nHeight;
}
} // namespace

ParseZRPFile::ParseZRPFile()
{
    char uid[17] = {0};
    ZRP_GenerateUID(uid, sizeof uid);
    ZRP_SDKInit(uid, nullptr, nullptr);
}

ParseZRPFile::~ParseZRPFile() = default;

bool ParseZRPFile::parseZRPUrl(const QString &path)
{
    QMap<QString, QString> values;
    if (!ZrpClient::parsePlayUrl(path, values))
        return false;
    if (values.value(QStringLiteral("scheme")) != QLatin1String("zrp")) {
        qDebug() << "ParseZRPFile::parseZRPUrl invalidate zrp url!! miss zrp"
                 << " winId" << m_nWinId;
        return false;
    }
    m_strServerIp = values.value(QStringLiteral("serverIp"));
    m_nServerPort = values.value(QStringLiteral("serverPort")).toInt();
    m_strUserName = values.value(QStringLiteral("username"));
    m_strPassword = values.value(QStringLiteral("password"));
    m_strChannelUid = values.value(QStringLiteral("channelUid"));
    m_nStreamId = values.value(QStringLiteral("streamId")).toInt();
    m_strStartTime = values.value(QStringLiteral("startTime"));
    m_strEndTime = values.value(QStringLiteral("endTime"));
    m_strPlayRecTime = values.value(QStringLiteral("playRecTime"));
    m_nPlayType = values.value(QStringLiteral("type")).toInt();
    m_pControler.reset();
    if (m_nPlayType == 0) {
        m_pControler = std::make_unique<ZRPLiveStreamControler>();
    } else if (m_nPlayType == 1 || m_nPlayType == 2) {
        auto controler = std::make_unique<ZRPRecordStreamControler>();
        controler->setTimes(m_strStartTime.toStdString(), m_strEndTime.toStdString(),
                            m_strPlayRecTime.toStdString());
        controler->setRecordType(m_nPlayType == 1 ? 0 : 1);
        m_pControler = std::move(controler);
    }
    return true;
}

void ParseZRPFile::setControler(std::unique_ptr<ZRPStreamControler> controler)
{
    m_pControler = std::move(controler);
}

int ParseZRPFile::open()
{
    if (!m_pControler)
        return -4;
    const int rc = m_pControler->open(
            m_strServerIp.toStdString(), m_nServerPort, m_strUserName.toStdString(),
            m_strPassword.toStdString(), m_strChannelUid.toStdString(), m_nStreamId,
            &ParseZRPFile::avStreamCallBack, &ParseZRPFile::streamEventCallBack, this,
            m_nStreamHandle, sdkWinId(m_nWinId));
    if (rc != 0)
        qWarning() << "ZRP_LiveOpen error, nRet = " << rc << " winId" << m_nWinId;
    return rc;
}

int ParseZRPFile::play()
{
    // Frames come on the SDK's stream thread; this one only ticks the job's idle checks (its
    // statistics and lost video, both seconds apart) until the job stops.
    while (m_pListener && !m_pListener->isStopped()) {
        m_pListener->handleIdelEvent();
        if (m_pListener->waitStopped(IdleTickMs))
            break;
    }
    qDebug() << "ParseZRPFile::play play thread stopped!" << m_nWinId;
    return 0;
}

int ParseZRPFile::close()
{
    if (!m_pControler)
        return -4;
    const int rc = m_pControler->close(m_nStreamHandle, true);
    if (rc != 0)
        qWarning() << "ZRP_LiveClose error, nRet = " << rc << " winId" << m_nWinId;
    else
        qDebug() << "ZRP_LiveClose success, winId" << m_nWinId;
    m_nStreamHandle = 0;
    return rc;
}

int ParseZRPFile::setParam(int, int, int)
{
    return 0;
}

QString ParseZRPFile::secondsText(int seconds)
{
    QDateTime dateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    TimeConvertHelper::instance()->secondsToDateTime(quint32(seconds), dateTime);
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

int ParseZRPFile::playBackCtrl(int code, const QString *time, int speed)
{
    if (!m_pControler)
        return -4;
    ParlexPlayBackRequestMessage request;
    request.control_code = code;
    if (time)
        request.setPlayRecTime(time->toStdString());
    if (speed >= 0)
        request.speed_member = speed;
    ParlexPlayBackResponseMessage response;
    return m_pControler->playBackCtrl(m_nStreamHandle, &request, &response);
}

int ParseZRPFile::pause()
{
    return playBackCtrl(12, nullptr);
}

int ParseZRPFile::continuePlay(const QString &time)
{
    return playBackCtrl(13, &time);
}

int ParseZRPFile::stepFrame(const bool *forward)
{
    return playBackCtrl(forward && *forward ? 18 : 19, nullptr);
}

int ParseZRPFile::resume()
{
    return playBackCtrl(19, nullptr);
}

int ParseZRPFile::setSpeed(const int *index)
{
    const int value = index ? *index : 0;
    return playBackCtrl(value <= 8 ? 16 : 17, nullptr, value);
}

int ParseZRPFile::locate(const int *seconds)
{
    const QString text = secondsText(seconds ? *seconds : 0);
    return playBackCtrl(14, &text);
}

int ParseZRPFile::drag(const int *seconds)
{
    const QString text = secondsText(seconds ? *seconds : 0);
    qDebug() << "------drag time = " << text << (seconds ? *seconds : 0);
    return playBackCtrl(15, &text);
}

int ParseZRPFile::locateGridPixmap(const int *seconds)
{
    const QString text = secondsText(seconds ? *seconds : 0);
    qDebug() << "------locateGridPixmap = " << text << (seconds ? *seconds : 0);
    return playBackCtrl(20, &text);
}

int ParseZRPFile::openTalk(const int *encoderType)
{
    if (!m_pControler)
        return -4;
    return ZRP_TalkOpen(m_nStreamHandle, encoderType ? *encoderType : 0);
}

int ParseZRPFile::closeTalk()
{
    if (!m_pControler)
        return -4;
    return ZRP_TalkClose(m_nStreamHandle, false);
}

void ParseZRPFile::fillFrameData(const ST_SDKAVFrameInfo &in, ST_AVFrameData &out)
{
    out = ST_AVFrameData {};
    copySharedFrameFields(in, out);
    out.nValue64 = 0;
    out.pData = in.pData;
    out.nDataLen = in.nDataLen;
    out.nWord52 = in.nWord36;
    out.nWord56 = 1;
    out.nVideoFlag = in.nFrameKind == RIVO_FRAME_VIDEO ? 1 : 0;
    out.nWord72 = 0;
    out.nWord76 = in.nWord48;
    out.nWord80 = 0;
    out.nWord84 = 0;
}

void ParseZRPFile::fillSdkFrame(const ST_AVFrameData &in, ST_SDKAVFrameInfo &out)
{
    out = ST_SDKAVFrameInfo {};
    copySharedFrameFields(in, out);
    out.nWord36 = in.nWord52;
    out.nWord48 = in.nWord76;
    out.pData = in.pData;
    out.nDataLen = in.nDataLen;
}

int ParseZRPFile::sendMediaData(const ST_AVFrameData *frame)
{
    if (!m_pControler)
        return -4;
    if (!frame)
        return -1;
    ST_SDKAVFrameInfo info;
    fillSdkFrame(*frame, info);
    const int rc = m_pControler->sendMediaData(m_nStreamHandle, &info);
    if (rc != 0)
        qWarning() << "--------sendMediaData failed, nRet = " << rc << m_nWinId;
    return rc;
}

int ParseZRPFile::avStreamCallBack(long, ST_SDKAVFrameInfo *frame, void *user)
{
    if (!frame || !user) {
        qWarning() << "avStreamCallBack !!!! failed!";
        return 0;
    }
    if (frame->pData || frame->nSequence < 0)
        static_cast<ParseZRPFile *>(user)->handleFrame(frame);
    return 0;
}

int ParseZRPFile::streamEventCallBack(long, ZRPSocketEventType event, void *user)
{
    auto *source = static_cast<ParseZRPFile *>(user);
    if (source && source->m_pListener)
        source->m_pListener->handleAVEvent(int(event));
    return 0;
}

void ParseZRPFile::handleFrame(const ST_SDKAVFrameInfo *frame)
{
    AVStreamListener *listener = m_pListener;
    if (!listener)
        return;
    if (frame->nSequence < 0) {
        listener->handleAVEvent(frame->nSequence);
        return;
    }
    ST_AVFrameData data;
    fillFrameData(*frame, data);
    listener->handleAVFrame(&data);
}
