// Timeline figures: 16 channels, each holding a day of one-minute segments of mixed types,
// span one day. Measures a full repaint rendered to an image, one channel's answer applied,
// and one drag step. Run by hand: QT_QPA_PLATFORM=offscreen ./bench_playback_timeline
#include "pages/playback/timeline/FormRecordResultList.h"
#include "pages/playback/timeline/RecordBar.h"
#include "pages/playback/timeline/RecordBarListView.h"

#include "media/playback/CameraRecordInfoThread.h"
#include "media/playback/PlaybackTime.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/BenchStats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// The rows of the panel, the channel ids 701 to 716, the answers and the image height (16 x 14 =
// 224 pixels) follow from this count.
constexpr int kChannels = 16;
constexpr int kRounds = 50;

// One channel's answer. A segment lasts 59 seconds and the next begins at the following full
// minute: 0 to 59, 60 to 119 and so on, which leaves 1440 separate segments with a gap between
// neighbours.
RecordInfoBySegment dayOfMinutes(const QString &uid, quint32 dayStart)
{
    RecordInfoBySegment record;
    record.channelUid = uid;
    record.streamId = 1;
    for (int m = 0; m < 1440; ++m) {
        RecordList s;
        s.beginTime = PlaybackTime::format(dayStart + quint32(m) * 60);
        s.endTime = PlaybackTime::format(dayStart + quint32(m) * 60 + 59);
        s.channelUid = uid;
        // The second value runs 1, 2, 3, 4 and then starts again at 1, so neighbouring segments
        // differ in it.
        s.values = {{1, 1 + m % 4, 59, 0}};
        record.segments.append(s);
    }
    return record;
}

using test_stats::median;
} // namespace

// The three measurements build on each other: the answers applied first leave the records that the
// repaints and drag steps then work on.
int main(int argc, char *argv[])
{
    // Set before QApplication is constructed, because Qt picks its platform plugin there. A value
    // given by the caller is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ParlexDevice device;
    device.set_id(70);
    device.set_device_ip("10.0.0.70");
    std::vector<ParlexChannel> channels;
    for (int i = 1; i <= kChannels; ++i) {
        ParlexChannel c;
        c.set_id(700 + i);
        c.set_channel_uid(QStringLiteral("BENCH_%1").arg(i).toStdString());
        c.set_channel_name(QStringLiteral("Channel %1").arg(i).toStdString());
        channels.push_back(c);
    }
    // There is no login here: the channels go straight to the client, before slot_addChannel
    // refers to them by id.
    ZrpClient::instance()->addDeviceToCurUser(device, channels);

    FormRecordResultList panel;
    // Both functions are replaced before channels are added, so the queries this causes ask no
    // server and leave their record as it was.
    panel.queryThread()->setQueryFunction([](RecordInfoBySegment &) { return 0; });
    panel.queryThread()->setPauseFunction([](int) { QThread::msleep(1); });
    panel.resize(1600, 260);
    panel.show();
    QApplication::processEvents();
    panel.slot_blankLayoutSelected(6);
    panel.slot_setSpanTime(86400);
    QVector<int> ids;
    for (int i = 1; i <= kChannels; ++i)
        ids << 700 + i;
    panel.slot_addChannel(ids);
    while (!panel.queryThread()->isQueueEmpty())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    // The queue may be empty while its last query is still being answered. The wait and the extra
    // pass over the events let that end before the clock runs.
    QThread::msleep(50);
    QApplication::processEvents();
    const quint32 centre = quint32(panel.centreTime());
    // Rounds down to a multiple of 86400, so the centre lies within the answers' day: 1700000000 %
    // 86400 is 80000, which gives 1699920000.
    const quint32 dayStart = centre - centre % 86400;
    std::vector<RecordInfoBySegment> answers;
    for (int i = 1; i <= kChannels; ++i)
        answers.push_back(dayOfMinutes(QStringLiteral("BENCH_%1").arg(i), dayStart));

    std::vector<double> applied;
    // 50 rounds over 16 channels replace answers already given: the first two channels get theirs
    // four times, the others three. The loop runs no events itself, so work posted for later is
    // not in the figure.
    for (int r = 0; r < kRounds; ++r) {
        QElapsedTimer t;
        t.start();
        panel.slot_queryRecordInfoSuccess(answers[size_t(r % kChannels)]);
        applied.push_back(t.nsecsElapsed() / 1e6);
    }
    // Applied once more outside the clock, so that every channel holds its day even if kRounds is
    // set below kChannels.
    for (int i = 0; i < kChannels; ++i)
        panel.slot_queryRecordInfoSuccess(answers[size_t(i)]);

    // The same size is used below as source and target of the rendering, so the scene is drawn
    // without scaling.
    QImage image(panel.listView()->viewport()->size().width(), kChannels * 14,
                 QImage::Format_ARGB32_Premultiplied);
    std::vector<double> repaint;
    for (int r = 0; r < kRounds; ++r) {
        for (RecordBar *bar : panel.shownBars())
            bar->refresh();
        QElapsedTimer t;
        t.start();
        QPainter painter(&image);
        panel.scene()->render(&painter, QRectF(image.rect()),
                              QRectF(0, 0, image.width(), image.height()));
        // Ended before the clock is read, so that finishing the painting counts too.
        painter.end();
        repaint.push_back(t.nsecsElapsed() / 1e6);
    }

    std::vector<double> drag;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(800, 30), QPointF(800, 30), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent handles the event before it returns, which is what lets the clock around a move
    // cover its whole handling.
    QApplication::sendEvent(&panel, &press);
    for (int r = 0; r < kRounds; ++r) {
        QThread::msleep(110); // moves are taken at most every 100 ms
        // Runs from 799 down to 704 in steps of 5 and then jumps back to 799, so each move differs
        // from the one before and none lands on the press point at 800.
        const int x = 800 - (r % 20) * 5 - 1;
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 30), QPointF(x, 30), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QElapsedTimer t;
        t.start();
        QApplication::sendEvent(&panel, &move);
        drag.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("timeline, %d channels x 1440 segments, span 1 day, width 1600\n", kChannels);
    std::printf("full repaint to image: median %.2f ms, max %.2f ms (target < 16)\n",
                median(repaint), *std::max_element(repaint.begin(), repaint.end()));
    std::printf("one answer applied:    median %.2f ms, max %.2f ms (target < 5)\n",
                median(applied), *std::max_element(applied.begin(), applied.end()));
    std::printf("one drag step:         median %.2f ms, max %.2f ms\n", median(drag),
                *std::max_element(drag.begin(), drag.end()));
    // The targets are only printed: a figure that misses one does not change the exit code.
    return 0;
}
