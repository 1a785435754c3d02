#pragma once

#include <QByteArray>
#include <QString>

// Where the online tile source downloads its tiles, and how the server's certificate is
// checked. Process-wide, set on the GUI thread after each login and read by the tile threads.
//
// baseUrl: "https://host:port" (the path "/z/x/y.png" is appended); empty: no tile server.
// pinnedFingerprint: SHA-256 of the certificate the platform link accepted for that host
// (hex); a server showing exactly that certificate is taken, whatever its chain. Empty: the
// system's certificates decide.
struct TileServerSettings
{
    QString baseUrl;
    QByteArray pinnedFingerprint;

    static TileServerSettings current();
    static void setCurrent(const TileServerSettings &settings);
    /// The agent named in every tile request: the client's own name and version.
    static QByteArray userAgent();
};
