#include "pages/playback/PlaybackInstall.h"

#include "pages/playback/page/PlaybackWidget.h"
#include "pages/playback/window/PlayBackVideoSubWin.h"

#include "app/core/PageCreators.h"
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
    // The shell's tab widget connects the page's download, lockscreen and fullScreen by id.
    PageCreators::registerCreator(
            PlaybackWidget::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new PlaybackWidget(); });
}
