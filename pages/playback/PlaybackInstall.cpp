#include "pages/playback/PlaybackInstall.h"

#include "pages/playback/window/PlayBackVideoSubWin.h"

#include "media/factory/VideoSubWinCreators.h"
#include "media/playback/RecordTimeParam.h"
#include "serverlink/playback/RecordInfoBySegment.h"

#include <QVector>

void PlaybackInstall::install()
{
    qRegisterMetaType<RecordInfoBySegment>("RecordInfoBySegment");
    qRegisterMetaType<RecordList>("RecordList");
    qRegisterMetaType<QVector<RecordList>>("QVector<RecordList>");
    qRegisterMetaType<QVector<RecordInfoBySegment>>("QVector<RecordInfoBySegment>");
    qRegisterMetaType<RecordTimeParam>("RecordTimeParam");
    VideoSubWinCreators::registerCreator(
            PlayBackVideoSubWin::WindowType,
            [](int, QWidget *parent) -> VideoSubWin * { return new PlayBackVideoSubWin(parent); });
}
