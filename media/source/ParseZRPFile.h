#pragma once
// Source for the platform's "zrp://" play URLs: opens the live stream or a recording through
// the client protocol SDK and hands every frame and stream event to the listener.

#include "media/source/ParseFile.h"

#include "platform/zrp/ZrpStreamSdk.h"

#include <QMap>
#include <QString>

#include <memory>

class ZRPStreamControler;

class ParseZRPFile : public ParseFile
{
public:
    /// The play loop's idle tick.
    static constexpr int IdleTickMs = 500;

    ParseZRPFile();
    ~ParseZRPFile() override;

    int open() override;
    int play() override;
    int close() override;
    int setParam(int, int, int) override;
    int pause() override;
    int continuePlay(const QString &time) override;
    int stepFrame(const bool *forward) override;
    int resume() override;
    int setSpeed(const int *index) override;
    int locate(const int *seconds) override;
    int drag(const int *seconds) override;
    int locateGridPixmap(const int *seconds) override;
    int openTalk(const int *encoderType) override;
    int closeTalk() override;
    int sendMediaData(const ST_AVFrameData *frame) override;
    bool parseZRPUrl(const QString &path) override;

    /// The program's frame record filled from the SDK's (and back, for talk-back).
    static void fillFrameData(const ST_SDKAVFrameInfo &in, ST_AVFrameData &out);
    static void fillSdkFrame(const ST_AVFrameData &in, ST_SDKAVFrameInfo &out);

    static int avStreamCallBack(long handle, ST_SDKAVFrameInfo *frame, void *user);
    static int streamEventCallBack(long handle, ZRPSocketEventType event, void *user);

    QString channelUid() const { return m_strChannelUid; }
    QString startTime() const { return m_strStartTime; }
    QString endTime() const { return m_strEndTime; }
    ZRPStreamControler *controler() const { return m_pControler.get(); }
    /// Puts another controller in place of the one the URL chose (tests).
    void setControler(std::unique_ptr<ZRPStreamControler> controler);

private:
    void handleFrame(const ST_SDKAVFrameInfo *frame);
    int playBackCtrl(int code, const QString *time, int speed = -1);
    static QString secondsText(int seconds);

    QString m_strServerIp;
    int m_nServerPort = 0;
    QString m_strUserName;
    QString m_strPassword;
    QString m_strChannelUid;
    long m_nStreamHandle = 0;
    std::unique_ptr<ZRPStreamControler> m_pControler;
    QString m_strStartTime;
    QString m_strEndTime;
    QString m_strPlayRecTime;
};
