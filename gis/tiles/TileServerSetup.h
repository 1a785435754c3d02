#pragma once

#include "gis/tiles/TileServerSettings.h"

#include <QString>

// Chooses the tile server after a login: the "Map/TileServer" setting of config.ini, or else
// the tile endpoint of the platform logged in to (its host, the endpoint's default port). Its
// certificate is checked against the one the platform link accepted for that host, when the
// SDK accepted one, else by the system's certificates.
class TileServerSetup
{
public:
    /// Computes and installs the settings (TileServerSettings::setCurrent); returns them.
    static TileServerSettings configureFromLogin();
    /// The base address for a setting and a login host (pure).
    static QString baseUrlFor(const QString &configured, const QString &loginHost);
};
