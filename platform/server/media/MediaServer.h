#pragma once
// The media server role of platformd: answers the media server lookup of a channel and serves
// live, playback and download streams of synthetic video, playback controls and talk-back on a
// listening port of its own. Clients log in with the stream tickets the lookup hands out.

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/RequestRouter.h"

#include <vector>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QTimer>

class PlatformServer;
class ServerEndpoint;
class ServerSession;
class MediaStreamSession;
struct ZrpFrame;

class MediaServer : public QObject
{
    Q_OBJECT
public:
    explicit MediaServer(PlatformServer *server, QObject *parent = nullptr);
    ~MediaServer() override;

    /// Listens (port 0: ephemeral; -1: from the settings, default 10088) and installs the handlers.
    bool start(int port, QString *error);
    quint16 port() const;
    int streamCount() const { return m_streams.size(); }
    /// Audio bytes received from talk-back on every stream so far.
    qint64 talkBytes() const { return m_talkBytes; }
    /// Sends a stream event (negative code) to the open streams of a channel; returns how many.
    int sendStreamEvent(const QString &channelUid, int code);
    /// The open streams with their measured bitrates.
    std::vector<ParlexRelay> relays() const;

private:
    ServerReply handleLookup(const ServerCall &call);
    void handleOpen(ServerSession &session, const ZrpFrame &frame);
    void handleControl(ServerSession &session, const ZrpFrame &frame);
    void handleClose(ServerSession &session, const ZrpFrame &frame);
    void handleMedia(ServerSession &session, const ZrpFrame &frame);
    bool isMediaSession(ServerSession &session) const;
    QString channelName(const QString &channelUid) const;
    void endStream(ServerSession *session);
    /// Lets go of the cached clips no stream played for Media/UnusedClipMs.
    void dropUnusedClips();

    PlatformServer *m_server;
    ServerEndpoint *m_endpoint = nullptr;
    QString m_user;
    QHash<ServerSession *, MediaStreamSession *> m_streams;
    QHash<ServerSession *, QString> m_streamChannels;
    qint64 m_talkBytes = 0;
    QTimer m_sweep;
    /// Encodes clips off the thread serving the sessions; the sessions whose open waits.
    QThreadPool m_encoders;
    QSet<ServerSession *> m_opening;
    /// The user each stream's ticket stood for, and the streams opening or open per user.
    QHash<ServerSession *, int> m_streamUsers;
    /// The central session that asked for each stream's ticket.
    QHash<ServerSession *, int> m_streamAskers;
    /// The user's sessions were closed (but `keptSessionId`): its streams end with them.
    void endStreamsOf(int userId, int keptSessionId);
    QHash<int, int> m_streamsByUser;
    int m_maxStreamsPerUser = 64;
    /// Ends the streams closed.
    QThreadPool m_stoppers;
    int m_unusedClipMs = 30000;
    int m_maxWidth = 0; // Media/MaxWidth: streams no wider (0: as their stream id says)
};
