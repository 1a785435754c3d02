#include "gis/tiles/TileNetworkAccess.h"

#include "gis/tiles/TileServerSettings.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>
#include <QThreadStorage>

namespace {

QThreadStorage<TileNetworkAccess *> &tileAccessStorage()
{
    static QThreadStorage<TileNetworkAccess *> storage;
    return storage;
}

} // namespace

TileNetworkAccess::TileNetworkAccess()
    : m_userAgent(TileServerSettings::userAgent())
{
}

TileNetworkAccess::~TileNetworkAccess() = default;

TileNetworkAccess *TileNetworkAccess::instanceForCurrentThread()
{
    QThreadStorage<TileNetworkAccess *> &storage = tileAccessStorage();
    if (!storage.hasLocalData())
        storage.setLocalData(new TileNetworkAccess);
    return storage.localData();
}

QNetworkReply *TileNetworkAccess::get(const QNetworkRequest &request)
{
    QNetworkRequest req(request);
    req.setRawHeader("User-Agent", m_userAgent);
    QNetworkReply *reply = m_manager.get(req);
    const QByteArray pin = TileServerSettings::current().pinnedFingerprint.toLower();
    if (!pin.isEmpty()) {
        // The platform's own certificate is taken exactly as the platform link took it;
        // any other certificate fails with the chain errors Qt reports.
        QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                         [reply, pin](const QList<QSslError> &errors) {
                             const QSslCertificate cert =
                                     reply->sslConfiguration().peerCertificate();
                             const QByteArray fp = cert.digest(QCryptographicHash::Sha256).toHex();
                             if (!cert.isNull() && fp == pin)
                                 reply->ignoreSslErrors(errors);
                             else
                                 qWarning() << "TileNetworkAccess: tile server certificate" << fp
                                            << "is not the platform's";
                         });
        // A pinned server must show that certificate even when another one would pass
        // the system's chain check.
        QObject::connect(reply, &QNetworkReply::encrypted, reply, [reply, pin]() {
            const QByteArray fp = reply->sslConfiguration()
                                          .peerCertificate()
                                          .digest(QCryptographicHash::Sha256)
                                          .toHex();
            if (fp != pin) {
                qWarning() << "TileNetworkAccess: tile server certificate" << fp
                           << "is not the platform's";
                reply->abort();
            }
        });
    }
    return reply;
}
