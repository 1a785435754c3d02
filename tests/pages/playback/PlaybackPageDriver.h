#pragma once
// The playback page against platformd, driven as the operator does: the client logged in with
// the players installed, the page shown, channels ticked in its tree.

#include "media/MediaInstall.h"
#include "pages/playback/PlaybackInstall.h"
#include "pages/playback/devicetree/FormDeviceWidget.h"
#include "pages/playback/grid/FormPlaybackVideoWidget.h"
#include "pages/playback/page/PlaybackWidget.h"

#include "media/grid/FormPlayer.h"
#include "media/window/VideoSubWin.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QString>
#include <QtTest>

namespace playback_driver {

/// Installs the players, starts platformd and logs in as its administrator; false with the
/// reason in `error` when that fails. The tests check that windows play and keep in step,
/// which needs no large picture: the server sends its streams 320 pixels wide, so that
/// encoding and decoding several at once costs a fraction of what 720p does.
inline bool startAndLogIn(PlatformdFixture &pd, QString &error)
{
    MediaInstall::install();
    PlaybackInstall::install();
    ZrpClient::setRestartHandler([] {});
    PlatformdFixture::Options options;
    options.settings.insert(QStringLiteral("Media/MaxWidth"), QStringLiteral("320"));
    if (!pd.start(options)) {
        error = pd.errorString();
        return false;
    }
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword()))) {
        error = QStringLiteral("login refused");
        return false;
    }
    return true;
}

/// The page as the operator opens it: shown, and its first query made.
inline bool showPage(PlaybackWidget &page)
{
    page.resize(1280, 900);
    page.show();
    return QTest::qWaitForWindowExposed(&page) &&
            QTest::qWaitFor([&page] { return page.isShown(); }, 5000);
}

/// The window bound to a channel, or null.
inline VideoSubWin *windowOf(FormPlayer *grid, int channelId)
{
    for (int w = 1; w <= 16; ++w)
        if (VideoSubWin *win = grid->getSubWin(w); win && win->getChannelId() == channelId)
            return win;
    return nullptr;
}

/// The operator ticks a channel in the tree; it is bound to a window at once.
inline VideoSubWin *tick(PlaybackWidget &page, const Node &node)
{
    page.deviceWidget()->setCheckedNodes({node});
    FormPlayer *grid = page.videoWidget()->player();
    if (!QTest::qWaitFor([&] { return windowOf(grid, node.id) != nullptr; }, 10000))
        return nullptr;
    return windowOf(grid, node.id);
}

} // namespace playback_driver
