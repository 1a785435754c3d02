/*
 * Defines the command numbers and the value object that carries one command together with the
 * arguments of all kinds of command. The sender sets the type, the target window and the fields
 * that type needs; the rest keep their defaults and are not checked here. PlayerManager finds the
 * player by the window, and Player::executeCommand then switches on the type and reads the
 * matching fields. Several fields serve more than one command, so their meaning depends on the
 * type.
 */
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

// Command numbers of the player commands (the command type field).
enum PlayerCommandType {
    COMMAND_TYPE_PLAY_LOCATE = 60,
    COMMAND_TYPE_PLAY_RESTORE = 61,
    COMMAND_TYPE_PLAY_SPEED = 62,
    COMMAND_TYPE_PLAY_PAUSE = 63,
    COMMAND_TYPE_PLAY_STOP = 64,
    COMMAND_TYPE_PLAY_STEP = 65,
    COMMAND_TYPE_PLAY_CONTINUE = 66,
    COMMAND_TYPE_PLAY_START = 67,
    COMMAND_TYPE_PLAY_STRETCH = 68,
    COMMAND_TYPE_PLAY_DRAG = 69,
    COMMAND_TYPE_PLAY_ZOOMIN = 70,
    COMMAND_TYPE_PLAY_ZOOMRESTORE = 71,
    COMMAND_TYPE_PLAY_RESIZEWND = 72,
    // Accepted by Player::executeCommand, which answers 0 and does nothing else.
    COMMAND_TYPE_PLAY_WHEEL = 73,
    COMMAND_TYPE_PLAY_REFRESH = 74,
    COMMAND_TYPE_PLAY_RESHOW = 75,
    COMMAND_TYPE_PLAY_SNAPSHOT = 76,
    COMMAND_TYPE_PLAY_DRAWFLAG = 78,
    COMMAND_TYPE_TALK_START = 79,
    COMMAND_TYPE_TALK_STOP = 80,
    COMMAND_TYPE_SOUND_START = 81,
    COMMAND_TYPE_SOUND_STOP = 82,
    COMMAND_TYPE_SOUND_VOLUME = 83,
    COMMAND_TYPE_RECORD_START = 84,
    COMMAND_TYPE_RECORD_STOP = 85,
    // This number, 91, 107 and 108 are handled by executeFisheyeCommand, 100 by
    // executeFoureyeCommand and 101 to 105 by executeShareCommand. Sent through executeCommand,
    // they fall to its default branch and answer 0 without any effect.
    COMMAND_TYPE_PLAY_FISHEYE_MOUNTTYPE = 90,
    COMMAND_TYPE_PLAY_FISHEYE_LAYOUTMODE = 91,
    COMMAND_TYPE_PLAY_FOUREYE_SHOWMODE = 100,
    COMMAND_TYPE_PLAY_AUTOCRUISE = 101,
    COMMAND_TYPE_PLAY_RESIZE = 102,
    COMMAND_TYPE_PLAY_MOUSE_CLICK = 103,
    COMMAND_TYPE_PLAY_MOUSE_DRAG = 104,
    COMMAND_TYPE_PLAY_MOUSE_SCROLL = 105,
    // Unlike its neighbours this one goes through executeCommand, and PlayerManager sends it to
    // the grid's master player when there is one.
    COMMAND_TYPE_PLAY_GRIDLOCATE = 106,
    COMMAND_TYPE_SET_FISHEYE_PARAM = 107,
    COMMAND_TYPE_GET_FISHEYE_PARAM = 108
};

// One command for the player of a video window, as the window factory hands it to the
// player manager. Copied by value. The picture format is always "JPG".
class PlayerCommand
{
public:
    PlayerCommand() = default;
    PlayerCommand(const PlayerCommand &other) = default;
    PlayerCommand &operator=(const PlayerCommand &other);

    bool getStepFlag() const { return m_bStep; }
    void setStepFlag(bool v) { m_bStep = v; }
    bool getSecondFlag() const { return m_bSecond; }
    void setSecondFlag(bool v) { m_bSecond = v; }
    bool getStretchFlag() const { return m_bStretch; }
    void setStretchFlag(bool v) { m_bStretch = v; }
    bool getDrawVideoFlag() const { return m_bDrawVideo; }
    void setDrawVideoFlag(bool v) { m_bDrawVideo = v; }
    // When false, playVideo prepares the window and port but creates no job, so commands that need
    // a job find none.
    bool getStartJobFlag() const { return m_bStartJob; }
    void setStartJobFlag(bool v) { m_bStartJob = v; }
    bool getGridFeedFlag() const { return m_bGridFeed; }
    void setGridFeedFlag(bool v) { m_bGridFeed = v; }
    // Read by two commands: a start opens a library port when it is set, and a stop closes the
    // port when it is set.
    bool getStreamFlag() const { return m_bStream; }
    void setStreamFlag(bool v) { m_bStream = v; }
    const QByteArray &getMediaPath() const { return m_strMediaPath; }
    void setMediaPath(const QByteArray &v) { m_strMediaPath = v; }
    const QByteArray &getSnapshotPath() const { return m_strSnapshotPath; }
    void setSnapshotPath(const QByteArray &v) { m_strSnapshotPath = v; }
    const QString &getRecordFolder() const { return m_strRecordFolder; }
    void setRecordFolder(const QString &v) { m_strRecordFolder = v; }
    const QString &getRecordName() const { return m_strRecordName; }
    void setRecordName(const QString &v) { m_strRecordName = v; }
    qint64 getRecordSizeLimit() const { return m_nRecordSizeLimit; }
    void setRecordSizeLimit(qint64 v) { m_nRecordSizeLimit = v; }
    const char *getPictureFormat() const { return m_szPictureFormat; }
    /// Stores "JPG" whatever it is given: snapshots are always JPEG.
    void setPictureFormat(const char *format);
    int getCommandType() const { return m_nCommandType; }
    void setCommandType(int v) { m_nCommandType = v; }
    int getSpeedIndex() const { return m_nSpeedIndex; }
    void setSpeedIndex(int v) { m_nSpeedIndex = v; }
    int getX() const { return m_nX; }
    int getY() const { return m_nY; }
    int getWidth() const { return m_nWidth; }
    int getHeight() const { return m_nHeight; }
    // Zoom-in and window resize take these as a position and a size, not as two corners.
    void setRect(int x, int y, int w, int h)
    {
        m_nX = x;
        m_nY = y;
        m_nWidth = w;
        m_nHeight = h;
    }
    int getTalkEncoderType() const { return m_nTalkEncoderType; }
    void setTalkEncoderType(int v) { m_nTalkEncoderType = v; }
    qint64 getWindowHandle() const { return m_hWindowHandle; }
    void setWindowHandle(qint64 v) { m_hWindowHandle = v; }
    int getVolume() const { return m_nVolume; }
    void setVolume(int v) { m_nVolume = v; }
    // The target of locate, drag and grid locate. For a grid locate 0 cannot be used, because the
    // frame dispatch reads 0 as no locate pending.
    int getTimeSeconds() const { return m_nTimeSeconds; }
    void setTimeSeconds(int v) { m_nTimeSeconds = v; }
    int getSliceBegin() const { return m_nSliceBegin; }
    int getSliceEnd() const { return m_nSliceEnd; }
    // Goes to the player of the window being located, even though the master's job does the
    // locating. With begin 100 and end 110, a key frame at 109 belongs to the slice and one at 110
    // does not.
    void setSlice(int begin, int end)
    {
        m_nSliceBegin = begin;
        m_nSliceEnd = end;
    }
    double getWheelAngle() const { return m_dWheelAngle; }
    void setWheelAngle(double v) { m_dWheelAngle = v; }
    QPair<int, int> getWheelDeltaPoint() const { return m_wheelDeltaPoint; }
    void setWheelDeltaPoint(const QPair<int, int> &v) { m_wheelDeltaPoint = v; }
    QPair<int, int> getCursorPosition() const { return m_cursorPosition; }
    void setCursorPosition(const QPair<int, int> &v) { m_cursorPosition = v; }
    // playVideo requires it to be non-null and uses it for nothing more; the widget it keeps is
    // the one from getWindow.
    QWidget *getShowWindow() const { return m_pShowWindow; }
    void setShowWindow(QWidget *v) { m_pShowWindow = v; }
    // The key by which PlayerManager binds and finds a player, and the receiver of its state
    // events. A command without it is skipped.
    QObject *getWindow() const { return m_pWindow; }
    void setWindow(QObject *v) { m_pWindow = v; }
    int getOpenMode() const { return m_nOpenMode; }
    void setOpenMode(int v) { m_nOpenMode = v; }
    // In the grid, id 1 marks the master, whose stream answers the locates.
    int getWindowId() const { return m_nWindowId; }
    void setWindowId(int v) { m_nWindowId = v; }

private:
    bool m_bStep = true;
    bool m_bSecond = false;
    bool m_bStretch = false;
    bool m_bDrawVideo = true;
    // With this and m_bStream true by default, a plain start opens the port and runs a job, and a
    // plain stop closes the port.
    bool m_bStartJob = true;
    bool m_bGridFeed = false;
    bool m_bStream = true;
    QByteArray m_strMediaPath;
    QByteArray m_strSnapshotPath;
    QString m_strRecordFolder;
    QString m_strRecordName;
    qint64 m_nRecordSizeLimit = 0;
    char m_szPictureFormat[10] = {'J', 'P', 'G', '\0'};
    int m_nCommandType = 0;
    // Index 0 stands for a factor of 0.125, not normal speed, which is 3; a speed command should
    // set it explicitly.
    int m_nSpeedIndex = 0;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nTalkEncoderType = 0;
    qint64 m_hWindowHandle = -1;
    int m_nVolume = 0;
    int m_nTimeSeconds = 0;
    int m_nSliceBegin = 0;
    int m_nSliceEnd = 0;
    double m_dWheelAngle = 0;
    QPair<int, int> m_wheelDeltaPoint {0, 0};
    QPair<int, int> m_cursorPosition {0, 0};
    // Both window pointers are plain and not owned. They do not clear themselves when the widget
    // goes away, so a stored command must not outlive its windows.
    QWidget *m_pShowWindow = nullptr;
    QObject *m_pWindow = nullptr;
    int m_nOpenMode = 0;
    int m_nWindowId = 0;
};
