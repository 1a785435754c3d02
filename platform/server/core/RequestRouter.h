#pragma once
// Routes a request, by its class name, to the handler that answers it.

#include <functional>
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

class ServerSession;

struct ServerCall
{
    ServerSession *session = nullptr;
    QString className;
    QJsonObject body;
};

struct ServerReply
{
    int code = 0; ///< result of the call (0 = the request was served)
    QString className; ///< response class; empty = no response body
    QJsonObject body;
    /// The body already written as compact JSON text (for answers too large to build as a
    /// QJsonObject first); sent instead of `body` when set.
    QByteArray bodyText;
    /// The compact text of `body` as it stood when the handler wrote it (from texts it keeps);
    /// used only while `body` is still that object, so that edits a later handler makes to
    /// the body are what goes out.
    QByteArray preparedText;
    QJsonObject preparedFrom;
    /// Set by a handler that answers later (a test waiting on the network): the session
    /// hands it the function that sends the answer, and sends nothing now. The function may
    /// be called once, at any later time; it does nothing once the session is gone.
    std::function<void(std::function<void(const ServerReply &)>)> deferred;

    /// Writes the text of `body` now, the named fields from the given texts (see JsonText).
    void prepareText(const QHash<QString, QByteArray> &fieldTexts);
    /// The body as it goes out: `bodyText`, else the prepared text while the body is unchanged,
    /// else `body` written out.
    QByteArray json() const;

    static ServerReply error(int code)
    {
        ServerReply r;
        r.code = code;
        return r;
    }
};

using ServerHandler = std::function<ServerReply(const ServerCall &call)>;

class RequestRouter
{
public:
    /// A special handler for one request class (replaces an earlier one).
    void add(const QString &className, ServerHandler handler);
    bool has(const QString &className) const { return m_handlers.contains(className); }
    /// What answers the class now: its special handler, else the fallback (may be empty).
    ServerHandler handlerFor(const QString &className) const
    {
        return m_handlers.value(className, m_fallback);
    }
    /// Used for every class without a special handler.
    void setFallback(ServerHandler handler) { m_fallback = std::move(handler); }
    ServerReply handle(const ServerCall &call) const;

private:
    QHash<QString, ServerHandler> m_handlers;
    ServerHandler m_fallback;
};
