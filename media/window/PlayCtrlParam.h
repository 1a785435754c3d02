#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

// What a page or video window asks of the window factory: play, stop or change the stream of
// one window. Copied by value; the factory reads every field, a window fills only the window
// id, the kind, the clear-state flag and the keep flag.
struct PlayCtrlParam
{
    bool flags[6] = {false, true, true, true, false, true};
    int winId = 0;
    int channelId = 0;
    int streamId = 0;
    int kind = 0; ///< 0 live, 1 playback
    QString text1;
    QString text2;
    QString text3;
    QMap<int, int> windowChannels; ///< window id -> channel id

    /// After stopping, the factory shows the window as stopped.
    bool clearState() const { return flags[2]; }
    void setClearState(bool v) { flags[2] = v; }
    /// The stop goes to the time-slice grid players.
    bool keep() const { return flags[4]; }
    void setKeep(bool v) { flags[4] = v; }
};

Q_DECLARE_METATYPE(PlayCtrlParam)
