#pragma once

#include "gis/tiles/TileServerSettings.h"

#include <QString>

// Chooses the tile server after a login: the "Map/TileServer" setting of config.ini, or else
// the tile server of the platform logged in to, on its host and at the port the platform named
// at login (none named: no tile server, the map shows what its caches hold). Its certificate is
// checked against the one the platform link accepted for that host, when the SDK accepted one,
// else by the system's certificates.
class TileServerSetup
{
public:
    /// Computes and installs the settings (TileServerSettings::setCurrent); returns them.
    static TileServerSettings configureFromLogin();
    /// The base address for a setting, a login host and the platform's tile port (0: none
    /// named) (pure).
    static QString baseUrlFor(const QString &configured, const QString &loginHost, int tilesPort);
};
