#include "media/player/KtPlayer.h"

#include "platform/playerapi/RivoPlayerLoader.h"

#include <QDebug>
#include <QLibrary>
#include <QMutexLocker>

namespace {
QString libraryError()
{
    return RivoPlayerLoader::library()->errorString();
}
} // namespace

KtPlayer::KtPlayer(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<ST_AVFrameData>("ST_AVFrameData");
    // The library object is shared by every player and stays loaded for the process.
    QLibrary *library = RivoPlayerLoader::library();
    if (!library->isLoaded())
        qCritical() << "KtPlayer::KtPlayer load library failed!" << library->errorString();
}

KtPlayer::~KtPlayer() = default;

template<typename Fn>
Fn KtPlayer::resolve(const char *name) const
{
    Fn fn = RivoPlayerLoader::resolve<Fn>(name);
    if (!fn)
        qDebug() << libraryError();
    return fn;
}

int KtPlayer::callPortOnly(const char *name)
{
    auto fn = resolve<RivoFn_PortOnly>(name);
    return fn ? fn(m_nPort) : -1;
}

int KtPlayer::callPortInt(const char *name, int value)
{
    auto fn = resolve<RivoFn_PortInt>(name);
    return fn ? fn(m_nPort, value) : -1;
}

int KtPlayer::openStream(int mode)
{
    QMutexLocker lock(&m_streamMutex);
    auto fn = resolve<RivoFn_Player_OpenStream>("Player_OpenStream");
    return fn ? fn(&m_nPort, 0, 0, mode) : -1;
}

int KtPlayer::closeStream()
{
    QMutexLocker lock(&m_streamMutex);
    return callPortOnly("Player_CloseStream");
}

int KtPlayer::inputAVFrame(const ST_AVFrameData *frame)
{
    // Called for every frame: looked up once (the library is never unloaded).
    static const auto fn = resolve<RivoFn_Player_InputAVFrame>("Player_InputAVFrame");
    QMutexLocker lock(&m_streamMutex);
    return fn ? fn(m_nPort, frame) : -1;
}

int KtPlayer::reset()
{
    QMutexLocker lock(&m_streamMutex);
    return callPortOnly("Player_Reset");
}

void KtPlayer::setPlayWindow(qint64 wnd)
{
    m_nPlayWnd = wnd;
}

int KtPlayer::play()
{
    if (m_nPlayWnd == 0)
        return -1;
    auto fn = resolve<RivoFn_Player_Play>("Player_Play");
    const auto wnd = quint64(m_nPlayWnd);
    return fn ? fn(m_nPort, uint32_t(wnd & 0xffffffffu), uint32_t(wnd >> 32)) : -1;
}

int KtPlayer::pause(int pause)
{
    return callPortInt("Player_Pause", pause);
}

int KtPlayer::stop()
{
    return callPortOnly("Player_Stop");
}

int KtPlayer::setSpeed(float speed)
{
    auto fn = resolve<RivoFn_Player_SetSpeed>("Player_SetSpeed");
    return fn ? fn(m_nPort, speed) : -1;
}

int KtPlayer::refresh()
{
    return callPortOnly("Player_Refresh");
}

int KtPlayer::reShowWindow()
{
    return callPortOnly("Player_ReShowWindow");
}

int KtPlayer::resizeVideoWnd(int x, int y, int w, int h)
{
    auto fn = resolve<RivoFn_PortRect4>("Player_ResizeVideoWnd");
    return fn ? fn(m_nPort, x, y, w, h) : -1;
}

int KtPlayer::restoreVideo()
{
    return callPortOnly("Player_RestoreVideo");
}

int KtPlayer::zoomInVideoEx(int x, int y, int w, int h)
{
    auto fn = resolve<RivoFn_PortRect4>("Player_ZoomInVideoEx");
    return fn ? fn(m_nPort, x, y, w, h) : -1;
}

int KtPlayer::setWindowViewPort(int left, int top, int right, int bottom)
{
    auto fn = resolve<RivoFn_Player_SetWindowViewPort>("Player_SetWindowViewPort");
    return fn ? fn(m_nPort, ST_RivoRect {left, top, right, bottom}) : -1;
}

int KtPlayer::playSound()
{
    return callPortOnly("Player_PlaySound");
}

int KtPlayer::stopSound()
{
    return callPortOnly("Player_StopSound");
}

int KtPlayer::setVolume(int volume)
{
    return callPortInt("Player_SetVolume", volume);
}

int KtPlayer::snapshot(const char *path, const char *format)
{
    setCharSet(1);
    auto fn = resolve<RivoFn_Player_Snapshot>("Player_Snapshot");
    return fn ? fn(m_nPort, path, format) : -1;
}

int KtPlayer::setCharSet(int charSet)
{
    auto fn = resolve<RivoFn_RivoPlayer_SetCharSet>("RivoPlayer_SetCharSet");
    return fn ? fn(charSet) : -1;
}

int KtPlayer::setDecodeCallBack(RivoDecodeCallBack callBack, void *user)
{
    auto fn = resolve<RivoFn_Player_SetDecodeCallBack>("Player_SetDecodeCallBack");
    return fn ? fn(m_nPort, callBack, user) : -1;
}

int KtPlayer::setDecodeMode(const int &mode)
{
    return callPortInt("Player_SetDecodeMode", mode);
}

int KtPlayer::setDrawVideoFlag(const bool &draw)
{
    auto fn = resolve<RivoFn_PortBool>("Player_SetDrawVideoFlag");
    return fn ? fn(m_nPort, draw) : -1;
}

int KtPlayer::setStretchMode(bool stretch)
{
    auto fn = resolve<RivoFn_PortBool>("Player_SetStretchMode");
    return fn ? fn(m_nPort, stretch) : -1;
}

int KtPlayer::setUseTimeStamp(int use)
{
    return callPortInt("Player_SetUseTimeStamp", use);
}

int KtPlayer::setAutoResizeFlag(int flag)
{
    return callPortInt("Player_SetAutoResizeFlag", flag);
}

void KtPlayer::setGridTypeFlag(const bool *flag)
{
    auto fn = resolve<RivoFn_Player_SetGridTypeFlag>("Player_SetGridTypeFlag");
    if (fn)
        fn(m_nPort, flag);
}

int KtPlayer::setLivePlayFlag(int live)
{
    return callPortInt("Player_SetLivePlayFlag", live);
}

int KtPlayer::setMaxDelayTime(int milliseconds)
{
    return callPortInt("Player_SetMaxDelayTime", milliseconds);
}

int KtPlayer::getCurrentAVFrameTimeStamp(qint64 *timeStamp)
{
    auto fn =
            resolve<RivoFn_Player_GetCurrentAVFrameTimeStamp>("Player_GetCurrentAVFrameTimeStamp");
    if (!fn)
        return 0;
    int64_t value = 0;
    const int rc = fn(m_nPort, &value);
    if (timeStamp)
        *timeStamp = value;
    return rc;
}

int KtPlayer::getPlayStatistics(qint64 *decoded, qint64 *drawn, qint64 *dropped)
{
    auto fn = resolve<RivoFn_Player_GetPlayStatistics>("Player_GetPlayStatistics");
    if (!fn)
        return -1;
    int64_t values[3] = {0, 0, 0};
    const int rc = fn(m_nPort, &values[0], &values[1], &values[2]);
    if (decoded)
        *decoded = values[0];
    if (drawn)
        *drawn = values[1];
    if (dropped)
        *dropped = values[2];
    return rc;
}

int KtPlayer::setFisheyeMountType(int mountType)
{
    return callPortInt("Player_SetFisheyeMountType", mountType);
}

int KtPlayer::setFisheyeCeilingDesktopShowMode(int showMode)
{
    return callPortInt("Player_SetFisheyeCeilingDesktopShowMode", showMode);
}

int KtPlayer::setFisheyeWallShowMode(int showMode)
{
    return callPortInt("Player_SetFisheyeWallShowMode", showMode);
}

int KtPlayer::setFisheyeRectifyParameters(void *param)
{
    auto fn = resolve<RivoFn_PortPointer>("Player_SetFisheyeRectifyParameters");
    return fn ? fn(m_nPort, param) : -1;
}

int KtPlayer::getFisheyeRectifyParameters(void *param)
{
    auto fn = resolve<RivoFn_PortPointer>("Player_GetFisheyeRectifyParameters");
    return fn ? fn(m_nPort, param) : -1;
}

int KtPlayer::setPanoShowMode(int showMode)
{
    return callPortInt("Player_SetPanoShowMode", showMode);
}

int KtPlayer::setAutoCruise(int on)
{
    return callPortInt("Player_SetAutoCruise", on);
}

int KtPlayer::setMouseButtonOperation(int button, int action, double x, double y)
{
    auto fn = resolve<RivoFn_Player_SetMouseButtonOperation>("Player_SetMouseButtonOperation");
    return fn ? fn(m_nPort, button, action, x, y) : -1;
}

int KtPlayer::setMouseDragOperation(double x, double y)
{
    auto fn = resolve<RivoFn_Player_SetMouseDragOperation>("Player_SetMouseDragOperation");
    return fn ? fn(m_nPort, x, y) : -1;
}

int KtPlayer::setMouseScrollOperation(double delta, double x, double y)
{
    auto fn = resolve<RivoFn_Player_SetMouseScrollOperation>("Player_SetMouseScrollOperation");
    return fn ? fn(m_nPort, delta, x, y) : -1;
}

int KtPlayer::audioStart()
{
    return callPortOnly("AudioCapture_Start");
}

int KtPlayer::audioStop()
{
    return callPortOnly("AudioCapture_Stop");
}

int KtPlayer::setAudioCaptureCallback(RivoAudioCaptureCallBack callBack, void *user)
{
    auto fn = resolve<RivoFn_AudioCapture_SetCallback>("AudioCapture_SetCallback");
    return fn ? fn(m_nPort, callBack, user) : -1;
}

int KtPlayer::setAudioEncoderType(const int &encoderType)
{
    return callPortInt("AudioCapture_SetEncoderType", encoderType);
}

int KtPlayer::setAudioStreamFormat(const int &format)
{
    return callPortInt("AudioCapture_SetStreamFormat", format);
}

bool KtPlayer::Mp4FileOpen(const char *fileName)
{
    if (!fileName || !*fileName) {
        qWarning() << "KtPlayer::Mp4FileOpen failed! fileName is null!";
        return false;
    }
    if (m_nMp4FileHandle > 0) {
        qWarning() << "KtPlayer::Mp4FileOpen failed! Mp4InUsing!";
        return false;
    }
    auto fn = resolve<RivoFn_MP4Package_Open>("MP4Package_Open");
    if (!fn)
        return false;
    const int rc = fn(&m_nMp4FileHandle, fileName);
    if (rc != 0)
        qWarning() << "KtPlayer::Mp4FileOpen failed " << rc;
    return rc == 0;
}

bool KtPlayer::Mp4FileWrite(const ST_AVFrameData *frame, int &error)
{
    if (m_nMp4FileHandle <= 0) {
        qWarning() << "KtPlayer::Mp4FileWrite failed! m_nMp4FileHandle <  0!";
        return false;
    }
    if (!frame) {
        qWarning() << "KtPlayer::Mp4FileWrite failed! p_pSTAVFrameData is null!";
        return false;
    }
    auto fn = resolve<RivoFn_MP4Package_Write>("MP4Package_Write");
    if (!fn)
        return false;
    const int rc = fn(m_nMp4FileHandle, frame);
    if (rc != 0) {
        error = rc;
        qWarning() << "KtPlayer::Mp4FileWrite failed " << rc;
    }
    return rc == 0;
}

bool KtPlayer::Mp4FileClose()
{
    if (m_nMp4FileHandle <= 0) {
        qWarning() << "KtPlayer::Mp4FileClose failed! m_nMp4FileHandle <  0!";
        return false;
    }
    auto fn = resolve<RivoFn_MP4Package_Close>("MP4Package_Close");
    if (!fn)
        return false;
    const int rc = fn(m_nMp4FileHandle);
    m_nMp4FileHandle = 0;
    if (rc != 0)
        qWarning() << "KtPlayer::Mp4FileClose failed " << rc;
    return rc == 0;
}

void KtPlayer::slot_removeVoWidget() { }

#include "moc_KtPlayer.cpp"
