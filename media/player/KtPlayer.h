#pragma once
// The only code that touches the player library. One instance owns one player of the library
// (its port); every method looks its entry point up by name when it is called and returns the
// library's result unchanged (0 success). A missing library or entry point gives -1 (the MP4
// calls false), never an exception.

#include "platform/playerapi/RivoPlayerSDK.h"

#include <QMutex>
#include <QObject>

class KtPlayer : public QObject
{
    Q_OBJECT
public:
    explicit KtPlayer(QObject *parent = nullptr);
    ~KtPlayer() override;

    int openStream(int mode);
    int closeStream();
    int inputAVFrame(const ST_AVFrameData *frame);
    int reset();
    void setPlayWindow(qint64 wnd);
    qint64 playWindow() const { return m_nPlayWnd; }
    int port() const { return m_nPort; }
    int play();
    int pause(int pause);
    int stop();
    int setSpeed(float speed);
    int refresh();
    int reShowWindow();
    int resizeVideoWnd(int x, int y, int w, int h);
    int restoreVideo();
    int zoomInVideoEx(int x, int y, int w, int h);
    int setWindowViewPort(int left, int top, int right, int bottom);
    int playSound();
    int stopSound();
    int setVolume(int volume);
    int snapshot(const char *path, const char *format);
    int setCharSet(int charSet);
    int setDecodeCallBack(RivoDecodeCallBack callBack, void *user);
    int setDecodeMode(const int &mode);
    int setDrawVideoFlag(const bool &draw);
    int setStretchMode(bool stretch);
    int setUseTimeStamp(int use);
    int setAutoResizeFlag(int flag);
    void setGridTypeFlag(const bool *flag);
    int setLivePlayFlag(int live);
    int setMaxDelayTime(int milliseconds);
    int getCurrentAVFrameTimeStamp(qint64 *timeStamp);
    /// Frames decoded, pictures drawn and frames dropped by this player so far.
    int getPlayStatistics(qint64 *decoded, qint64 *drawn, qint64 *dropped);
    int setFisheyeMountType(int mountType);
    int setFisheyeCeilingDesktopShowMode(int showMode);
    int setFisheyeWallShowMode(int showMode);
    int setFisheyeRectifyParameters(void *param);
    int getFisheyeRectifyParameters(void *param);
    int setPanoShowMode(int showMode);
    int setAutoCruise(int on);
    int setMouseButtonOperation(int button, int action, double x, double y);
    int setMouseDragOperation(double x, double y);
    int setMouseScrollOperation(double delta, double x, double y);
    int audioStart();
    int audioStop();
    int setAudioCaptureCallback(RivoAudioCaptureCallBack callBack, void *user);
    int setAudioEncoderType(const int &encoderType);
    int setAudioStreamFormat(const int &format);

    bool Mp4FileOpen(const char *fileName);
    bool Mp4FileWrite(const ST_AVFrameData *frame, int &error);
    bool Mp4FileClose();
    int mp4FileHandle() const { return m_nMp4FileHandle; }

signals:
    void avError(const int &code);
    void sendFrameData(const ST_AVFrameData &frame);
    void decodeTime(const qint64 &time);

public slots:
    void slot_removeVoWidget();

private:
    template<typename Fn>
    Fn resolve(const char *name) const;
    int callPortOnly(const char *name);
    int callPortInt(const char *name, int value);

    int32_t m_nPort = 0;
    qint64 m_nPlayWnd = 0;
    int32_t m_nMp4FileHandle = 0;
    QMutex m_streamMutex;
};

Q_DECLARE_METATYPE(ST_AVFrameData)
