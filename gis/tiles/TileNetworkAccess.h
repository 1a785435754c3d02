#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>

class QNetworkReply;
class QNetworkRequest;

// The network access of the thread that asks: one manager per thread, made in that thread on
// first use and deleted when the thread ends. Every request names the client as its agent and
// is checked against the tile server's certificate pin (TileServerSettings).
class TileNetworkAccess
{
public:
    static TileNetworkAccess *instanceForCurrentThread();

    /// Starts a GET; the reply belongs to this thread's manager.
    QNetworkReply *get(const QNetworkRequest &request);
    QNetworkAccessManager *manager() { return &m_manager; }

    ~TileNetworkAccess();

private:
    TileNetworkAccess();

    QNetworkAccessManager m_manager;
    QByteArray m_userAgent;
};
