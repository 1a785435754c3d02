#pragma once
// What the tests of the map pages (the GIS map page, the integrated monitoring page) share:
// the layers a page needs, its map folders in the test's own folder, and its first map.

#include "gis/GisInstall.h"
#include "gis/files/MapUtil.h"
#include "gis/page/GisMapPageBase.h"
#include "gis/tiles/MapTileSource.h"
#include "gis/tree/GisMapTreeView.h"
#include "media/MediaInstall.h"
#include "resources/KtResources.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace gis_test {

/// The resources, the media and map layers, the tile cache and the map files in `dir`.
inline void installMapPages(const QTemporaryDir &dir)
{
    ktInitResources();
    MediaInstall::install();
    GisInstall::install();
    MapTileSource::setCacheRoot(dir.filePath(QStringLiteral("cache")));
    MapUtil::setDataDir(dir.path());
}

/// The map folders back to the user's own.
inline void resetMapFolders()
{
    MapUtil::setDataDir(QString());
    MapTileSource::setCacheRoot(QString());
}

/// A plain picture of a picture map.
inline void writeMapPicture(const QString &path, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(path);
}

/// Waits until the page's tree, loaded once the page shows, shows a map (a warning when none
/// shows within five seconds).
inline void waitForShownMap(GisMapPageBase *page)
{
    if (!QTest::qWaitFor([page] { return page->mapTree()->currentMapId() != -99999; }, 5000))
        qWarning("the page shows no map");
}

/// The device tree's node of a camera channel, as the operator drags it onto a map.
inline Node cameraNode(int channelId)
{
    Node node;
    node.id = channelId;
    node.type = 1;
    node.name = QStringLiteral("placed");
    return node;
}

} // namespace gis_test
