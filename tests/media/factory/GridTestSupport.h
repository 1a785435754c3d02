#pragma once
// A video window type for the grid tests, and a stand-in for the player manager that keeps
// every command list the window factory sends and answers with a chosen result.

#include "media/MediaInstall.h"
#include "media/factory/PlayerCommandPort.h"
#include "media/factory/VideoSubWinCreators.h"
#include "media/window/VideoSubWin.h"

#include "serverlink/ZrpClient.h"

#include <QMap>
#include <QMenu>
#include <QVector>

class GridTestWindow : public VideoSubWin
{
    Q_OBJECT
public:
    explicit GridTestWindow(QWidget *parent = nullptr)
        : VideoSubWin(parent)
        , m_menu(this)
    {
    }

    bool marked = false;
    bool talking = false;
    bool recording = false;
    bool inRange = true;
    bool broken = false;
    bool reconnecting = false;
    int alarmTimers = 0;
    int alarmPopups = 0;
    int locateSequence = 0;
    QVector<bool> maximizedStreams;
    QVector<QPair<uint, uint>> segments;
    int recordRanges = 0;
    int clearedSources = 0;

    void setMarked(const bool &v) override { marked = v; }
    bool isMarked() override { return marked; }
    bool isTalking() override { return talking; }
    void setTalkState(const bool &v) override { talking = v; }
    bool isRecording() override { return recording; }
    void setRecordState(const bool &v) override { recording = v; }
    void onAudioStateChanged(const bool &v) override { setAudioOpen(v); }
    bool isInRecordRange(const ulong &) override { return inRange; }
    bool isConnectionBroken() override { return broken; }
    void setReconnecting(const bool &v) override { reconnecting = v; }
    void startAlarmRectTimer() override { ++alarmTimers; }
    void popupAlarmMaximize() override { ++alarmPopups; }
    void setLocateSequence(const int &v) override { locateSequence = v; }
    void switchMaximizedStream(const bool &v) override { maximizedStreams.append(v); }
    void setRecordSegments(QVector<QPair<uint, uint>> v) override { segments = v; }
    void setRecordRange(bool, bool, bool, ulong, QVector<QPair<uint, uint>>) override
    {
        ++recordRanges;
    }
    void clearPlaySource() override { ++clearedSources; }

    static constexpr int Type = 1;
    /// Also installs the split geometry of the media layer, as the program does at start-up.
    static void registerType(int type = Type)
    {
        MediaInstall::install();
        VideoSubWinCreators::registerCreator(
                type, [](int, QWidget *parent) { return new GridTestWindow(parent); });
    }

protected:
    QMenu *getMenu() override { return &m_menu; }

private:
    QMenu m_menu;
};

// Channels 1..count of one camera (device 900) in the client's cache, for tests without a
// platform; channel n has the uid "GRIDCAM_<n>" and the name "Cam <n>", the camera "Gate".
inline void cacheTestChannels(int count)
{
    ParlexDevice device;
    device.set_id(900);
    device.set_device_uid("GRIDCAM");
    device.set_device_type_id(1);
    device.set_device_name("Gate");
    std::vector<ParlexChannel> channels;
    for (int n = 1; n <= count; ++n) {
        ParlexChannel channel;
        channel.set_id(n);
        channel.set_channel_uid("GRIDCAM_" + std::to_string(n));
        channel.set_channel_name("Cam " + std::to_string(n));
        channels.push_back(channel);
    }
    ZrpClient::instance()->addDeviceToCurUser(device, channels);
}

// Keeps the command lists; `results` answers a command type (0 when not listed).
struct CommandRecorder
{
    QVector<QVector<PlayerCommand>> lists;
    QVector<PlayerCommandPort::Pool> pools;
    QMap<int, int> results;
    QVector<FisheyeCtrlParam> fisheye;
    QVector<ShareCtrlParam> share;
    QVector<FoureyeCtrlParam> foureye;
    FisheyeCtrlParam playerBlock; ///< what command 108 reads back from the player
    int fisheyeResult = 0;

    CommandRecorder()
    {
        PlayerCommandPort::setCommandSender(
                [this](PlayerCommandPort::Pool pool, QVector<PlayerCommand> &commands) {
                    lists.append(commands);
                    pools.append(pool);
                    for (const PlayerCommand &c : commands)
                        if (const int r = results.value(c.getCommandType()))
                            return r;
                    return 0;
                });
        PlayerCommandPort::setFisheyeSender([this](QVector<FisheyeCtrlParam> &params) {
            for (FisheyeCtrlParam &p : params) {
                fisheye.append(p);
                if (p.commandType == COMMAND_TYPE_GET_FISHEYE_PARAM) {
                    QObject *window = p.window;
                    p = playerBlock;
                    p.window = window;
                }
            }
            return fisheyeResult;
        });
        PlayerCommandPort::setShareSender([this](const QVector<ShareCtrlParam> &params) {
            share += params;
            return 0;
        });
        PlayerCommandPort::setFoureyeSender([this](const QVector<FoureyeCtrlParam> &params) {
            foureye += params;
            return 0;
        });
    }
    ~CommandRecorder() { PlayerCommandPort::reset(); }

    void clear()
    {
        lists.clear();
        pools.clear();
        fisheye.clear();
        share.clear();
        foureye.clear();
    }
    /// Every command of the given type sent so far, in order.
    QVector<PlayerCommand> of(int type) const
    {
        QVector<PlayerCommand> out;
        for (const auto &list : lists)
            for (const PlayerCommand &c : list)
                if (c.getCommandType() == type)
                    out.append(c);
        return out;
    }
    QVector<QObject *> windowsOf(int type) const
    {
        QVector<QObject *> out;
        for (const PlayerCommand &c : of(type))
            out.append(c.getWindow());
        return out;
    }
};
