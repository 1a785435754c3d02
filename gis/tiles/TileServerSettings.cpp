#include "gis/tiles/TileServerSettings.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex &settingsLock()
{
    static QMutex lock;
    return lock;
}

TileServerSettings &settingsValue()
{
    static TileServerSettings value;
    return value;
}

} // namespace

TileServerSettings TileServerSettings::current()
{
    QMutexLocker lock(&settingsLock());
    return settingsValue();
}

void TileServerSettings::setCurrent(const TileServerSettings &settings)
{
    QMutexLocker lock(&settingsLock());
    settingsValue() = settings;
}

QByteArray TileServerSettings::userAgent()
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("cu");
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral("1.0.0");
    return (name + QLatin1Char('/') + version).toUtf8();
}
