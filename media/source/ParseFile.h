#pragma once
// Base of the stream sources: opens a media path, delivers frames and events to a listener and
// carries out playback controls and talk-back on the stream. Results: 0 success.

#include "platform/playerapi/RivoPlayerSDK.h"

#include <QByteArray>
#include <QString>

#include <memory>

class AVStreamListener;

class ParseFile
{
public:
    /// Source kinds chosen from the path.
    enum Kind { KindNone = 0, KindTS = 1, KindPS = 2, KindMp4 = 3, KindRTSP = 4, KindZRP = 6 };

    ParseFile() = default;
    virtual ~ParseFile() = default;
    ParseFile(const ParseFile &) = delete;
    ParseFile &operator=(const ParseFile &) = delete;

    /// The source of a kind; null for an unknown kind.
    static std::unique_ptr<ParseFile> create(int kind);

    virtual int open() = 0;
    virtual int play();
    virtual int close() = 0;
    virtual int setParam(int, int, int) = 0;
    virtual int pause();
    virtual int continuePlay(const QString &time);
    virtual int stepFrame(const bool *forward);
    virtual int resume();
    virtual int setSpeed(const int *index);
    virtual int locate(const int *seconds);
    virtual int drag(const int *seconds);
    virtual int locateGridPixmap(const int *seconds);
    virtual int getPlayType();
    virtual int getStreamId();
    virtual int openTalk(const int *encoderType);
    virtual int closeTalk();
    virtual int sendMediaData(const ST_AVFrameData *frame);
    virtual bool parseZRPUrl(const QString &path);

    void setFilePath(const QByteArray &path);
    QByteArray filePath() const { return m_strFilePath; }
    void setWinId(qint64 winId) { m_nWinId = winId; }
    qint64 winId() const { return m_nWinId; }
    void setListener(AVStreamListener *listener) { m_pListener = listener; }
    AVStreamListener *listener() const { return m_pListener; }

protected:
    QByteArray m_strFilePath;
    int m_nPlayType = 0;
    int m_nStreamId = 0;
    AVStreamListener *m_pListener = nullptr;
    qint64 m_nWinId = -99999;
};
