#include "pages/playback/PlaybackInstall.h"

#include "pages/playback/window/PlayBackVideoSubWin.h"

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
}
