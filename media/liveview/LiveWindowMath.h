#pragma once

#include <QPoint>
#include <QVector>

// One encoding stream of a live window's channel, as the encoding-parameter reply gives it.
struct LiveStreamResolution
{
    int channelId = 0;
    int streamId = 0;
    int width = 0;
    int height = 0;
};

// The arithmetic of the live video window, free of widgets so that it can be checked alone.
namespace LiveWindowMath {

// Play errors after which a live window does not reconnect by itself.
bool isFinalPlayError(int code);

// The 3-D positioning command [x, y, zoom] for a rectangle dragged from `press` to
// `release` in a window of `width` x `height` pixels: the rectangle's centre scaled to
// -100..100 on both axes and the zoom factor (window area over rectangle area, negative when
// the drag went upwards) clamped to -127..127.
QVector<int> compute3DCommand(const QPoint &press, const QPoint &release, int width, int height);

// The stream pixel under window point `point`, for the stream `streamId` of the channel
// `channelId` shown in a window of `width` x `height`. False when the point is not inside,
// the list belongs to another channel, or the stream's resolution is unknown.
bool mapToStreamPoint(const QPoint &point, int width, int height, int channelId, int streamId,
                      const QVector<LiveStreamResolution> &resolutions, QPoint *out);

// The live grid's split mode for a number of channels to show.
int splitModeForCount(int count);

} // namespace LiveWindowMath
