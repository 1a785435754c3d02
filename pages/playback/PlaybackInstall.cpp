#include "pages/playback/PlaybackInstall.h"

#include "pages/playback/download/DownloadWindowLink.h"
#include "pages/playback/download/FormBackupWidget.h"
#include "pages/playback/download/FormBatchBackup.h"
#include "pages/playback/page/PlaybackWidget.h"
#include "pages/playback/window/PlayBackVideoSubWin.h"

#include "app/core/PageCreators.h"
#include "app/core/ShellWidgetRegistry.h"
#include "media/factory/VideoSubWinCreators.h"
#include "media/grid/MediaGridHooks.h"
#include "media/playback/RecordTimeParam.h"
#include "media/playback/widgetCtrlPlay.h"
#include "serverlink/playback/RecordInfoBySegment.h"

#include <QVector>

void PlaybackInstall::install()
{
    qRegisterMetaType<RecordInfoBySegment>("RecordInfoBySegment");
    qRegisterMetaType<RecordList>("RecordList");
    qRegisterMetaType<QVector<RecordList>>("QVector<RecordList>");
    qRegisterMetaType<QVector<RecordInfoBySegment>>("QVector<RecordInfoBySegment>");
    qRegisterMetaType<RecordTimeParam>("RecordTimeParam");
    // The window factory picks the next recording in the control bar's play direction.
    MediaGridHooks::setDirectionGetter(&widgetCtrlPlay::isForwardPlay);
    VideoSubWinCreators::registerCreator(
            PlayBackVideoSubWin::WindowType,
            [](int, QWidget *parent) -> VideoSubWin * { return new PlayBackVideoSubWin(parent); });
    // Recording downloads: the navigation window's download window, and the control bar's
    // batch dialog whose requests go to it.
    ShellWidgetRegistry::setFactory(ShellWidgetRegistry::DownloadWindow,
                                    [](QWidget *parent) -> QWidget * {
                                        auto *window = new FormBackupWidget(parent);
                                        DownloadWindowLink::attach(window);
                                        return window;
                                    });
    widgetCtrlPlay::setBatchBackupCreator([](widgetCtrlPlay *bar) -> QWidget * {
        auto *dialog = new FormBatchBackup(bar);
        QObject::connect(dialog, &FormBatchBackup::download, bar, &widgetCtrlPlay::download);
        QObject::connect(dialog, &FormBatchBackup::download, bar,
                         [](const QVector<RecordInfoBySegment> &records) {
                             DownloadWindowLink::download(records);
                         });
        return dialog;
    });
    // The shell's tab widget connects the page's download, lockscreen and fullScreen by id.
    PageCreators::registerCreator(
            PlaybackWidget::kFunctionId, [](int, int, const LastSaveInfo &, const ParamMap &) {
                auto *page = new PlaybackWidget();
                // A cut on the timeline goes to the download window.
                QObject::connect(page, &PlaybackWidget::download, page,
                                 [](const QVector<RecordInfoBySegment> &records) {
                                     DownloadWindowLink::download(records);
                                 });
                return page;
            });
}
