// The time-grid view: which recording a slice finds, the cell labels of the three levels and
// zooming between them, the thumbnail loading sequence against a stand-in player side that
// answers with events, and the page's way into the grid and back.
#include "pages/playback/grid/FormPlaybackVideoWidget.h"
#include "pages/playback/gridview/FormGridRecordResultList.h"
#include "pages/playback/gridview/FormGridUnit.h"
#include "pages/playback/gridview/FormGridWidget.h"
#include "pages/playback/gridview/GridPixmapLabel.h"
#include "pages/playback/page/PlaybackWidget.h"
#include "pages/playback/search/FormRecordSearchWidget.h"

#include "media/factory/PlayerCommandPort.h"
#include "media/playback/CameraRecordInfoThread.h"
#include "media/playback/PlaybackTime.h"
#include "media/util/TimeConvertHelper.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"

#include "app/events/GridLocateSuccessEvent.h"
#include "app/events/PlayStateChangeEvent.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QThread>

#include <atomic>
#include <QtTest>

namespace {
ulong at(const char *text)
{
    quint32 seconds = 0;
    if (!PlaybackTime::parse(QString::fromLatin1(text), seconds))
        qFatal("bad time %s", text);
    return seconds;
}

RecordList segment(const char *begin, const char *end, const char *uid = "GRID_CH_1")
{
    RecordList record;
    record.beginTime = QString::fromLatin1(begin);
    record.endTime = QString::fromLatin1(end);
    record.channelUid = QString::fromLatin1(uid);
    return record;
}

QStringList labelsOf(const FormGridWidget &grid)
{
    QStringList labels;
    for (FormGridUnit *unit : grid.units())
        labels << unit->getTimeText();
    return labels;
}

void addGridChannel()
{
    if (ZrpClient::instance()->getChannelByUid("GRID_CH_1"))
        return;
    ParlexDevice device;
    device.set_id(70);
    ParlexChannel channel;
    channel.set_id(701);
    channel.set_device_id(70);
    channel.set_channel_uid("GRID_CH_1");
    channel.set_channel_name("Grid camera");
    ZrpClient::instance()->addDeviceToCurUser(device, {channel});
}

struct Drag
{
    int winId;
    ulong time;
    ulong begin;
    ulong end;
};

// The player side as the grid sees it: a play of window 1 opens the stream (window 1 then
// reports "playing"); a locate answers the located window with a GridLocateSuccessEvent.
class FakePlayerSide : public QObject
{
public:
    FakePlayerSide(FormGridWidget &grid, QSet<int> failingWindows)
        : m_failing(std::move(failingWindows))
    {
        GridPixmapLabel *first = grid.units().first()->getSubWin();
        // Any cell may ask to open the grid stream; the request is always for window 1 and
        // (unlike a cell's own play) does not ask for the stream flag.
        for (FormGridUnit *unit : grid.units())
            connect(unit->getSubWin(), &VideoSubWin::play, this,
                    [this, first](const PlayCtrlParam &param) {
                        if (param.winId != 1 || param.flags[5])
                            return;
                        opens.append(param);
                        QCoreApplication::postEvent(first, new PlayStateChangeEvent(5, 0));
                    });
        connect(&grid, &FormGridWidget::dragTime, this,
                [this, &grid](int winId, ulong time, ulong begin, ulong end) {
                    drags.append(Drag {winId, time, begin, end});
                    auto *event = new GridLocateSuccessEvent;
                    event->setSuccess(!m_failing.contains(winId));
                    QCoreApplication::postEvent(grid.units().at(winId - 1)->getSubWin(), event);
                });
    }

    QVector<PlayCtrlParam> opens;
    QVector<Drag> drags;

private:
    QSet<int> m_failing;
};
} // namespace

class TestPlaybackGridView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        addGridChannel();
        // No real players: the grid's commands end here.
        PlayerCommandPort::setCommandSender(
                [](PlayerCommandPort::Pool, QVector<PlayerCommand> &) { return 0; });
    }

    void findRecordSegment_data()
    {
        QTest::addColumn<QVector<RecordList>>("records");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("play");

        // The slice 10:00:00 - 10:02:00, asked from 3 s after its start.
        const auto slice = [](const char *name, QVector<RecordList> records, const char *play) {
            QTest::newRow(name) << records << QString(play ? "2026-12-14 10:00:03" : "")
                                << QString("2026-12-14 10:02:00")
                                << QString::fromLatin1(play ? play : "");
        };
        slice("starts at the slice end", {segment("2026-12-14 10:02:00", "2026-12-14 10:30:00")},
              nullptr);
        slice("ends within the first 3 s", {segment("2026-12-14 09:00:00", "2026-12-14 10:00:02")},
              nullptr);
        slice("ends inside", {segment("2026-12-14 09:00:00", "2026-12-14 10:01:00")},
              "2026-12-14 10:00:03");
        slice("starts inside", {segment("2026-12-14 10:01:10", "2026-12-14 11:00:00")},
              "2026-12-14 10:01:10");
        slice("covers the slice", {segment("2026-12-14 09:00:00", "2026-12-14 12:00:00")},
              "2026-12-14 10:00:03");
        slice("first match wins",
              {segment("2026-12-14 08:00:00", "2026-12-14 08:30:00"),
               segment("2026-12-14 10:00:30", "2026-12-14 10:01:00"),
               segment("2026-12-14 10:01:30", "2026-12-14 11:00:00")},
              "2026-12-14 10:00:30");
        slice("unparsable texts are passed over",
              {segment("yesterday", "2026-12-14 12:00:00"),
               segment("2026-12-14 10:01:00", "2026-12-14 10:05:00")},
              "2026-12-14 10:01:00");
        slice("nothing recorded", {}, nullptr);
    }

    void findRecordSegment()
    {
        QFETCH(QVector<RecordList>, records);
        QFETCH(QString, play);
        const ulong B = at("2026-12-14 10:00:03");
        const ulong E = at("2026-12-14 10:02:00");
        const FormGridWidget::Segment found = FormGridWidget::findRecordSegment(records, B, E);
        if (play.isEmpty()) {
            QCOMPARE(found.play, 0ul);
            QCOMPARE(found.begin, 0ul);
            QCOMPARE(found.end, 0ul);
            return;
        }
        QCOMPARE(PlaybackTime::format(quint32(found.play)), play);
        QVERIFY(found.begin <= found.play && found.play <= found.end);
    }

    void cellLabels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("lastEnd");
        QTest::newRow("day: hours, wrapping past midnight") << 0 << "2026-12-14 13:47:25"
                                                            << "13:00:00"
                                                            << "15:00:00"
                                                            << "11:00:00"
                                                            << "2026-12-15 13:00:00";
        QTest::newRow("two hours: minutes") << 1 << "2026-12-14 23:17:25"
                                            << "23:17:00"
                                            << "23:27:00"
                                            << "01:07:00"
                                            << "2026-12-15 01:17:00";
        QTest::newRow("twelve minutes") << 2 << "2026-12-14 13:47:25"
                                        << "13:47:00"
                                        << "13:48:00"
                                        << "13:58:00"
                                        << "2026-12-14 13:59:00";
    }

    void cellLabels()
    {
        QFETCH(int, level);
        QFETCH(QString, time);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, last);
        QFETCH(QString, lastEnd);
        FormGridWidget grid;
        grid.startGrid(at("2026-12-14 12:00:00"), QString());
        if (level > 0)
            grid.slot_doubleClickItem(1);
        if (level > 1)
            grid.slot_doubleClickItem(1);
        QCOMPARE(grid.getGridType(), level);
        quint32 t = 0;
        QVERIFY(PlaybackTime::parse(time, t));
        grid.slot_updateCurTime(t);
        const QStringList labels = labelsOf(grid);
        QCOMPARE(labels.size(), 12);
        QCOMPARE(labels.first(), first);
        QCOMPARE(labels.at(1), second);
        QCOMPARE(labels.last(), last);
        // The first cell starts where its label says; the cells follow without gaps.
        QCOMPARE(PlaybackTime::format(quint32(grid.getUnitBeginTime(1))).right(8), first);
        for (int i = 1; i < 12; ++i)
            QCOMPARE(grid.units().at(i)->getBeginTime(), grid.units().at(i - 1)->getEndTime());
        QCOMPARE(PlaybackTime::format(quint32(TimeConvertHelper::instance()->dateTimeToSeconds(
                         grid.units().last()->getEndTime()))),
                 lastEnd);
        QCOMPARE(grid.getUnitBeginTime(13), 0ul);
    }

    void zoomInAndOut()
    {
        FormGridWidget grid;
        FormGridRecordResultList *list = grid.recordList();
        grid.startGrid(at("2026-12-14 13:47:25"), QString());
        QCOMPARE(grid.getGridType(), 0);
        QCOMPARE(list->span(), 86400);
        QVERIFY(!list->minusButton()->isEnabled());

        // A double click on the third cell (17:00 - 19:00) zooms into it.
        QTest::mouseDClick(grid.units().at(2)->getSubWin(), Qt::LeftButton);
        QCOMPARE(grid.getGridType(), 1);
        QCOMPARE(labelsOf(grid).first(), QString("17:00:00"));
        QCOMPARE(labelsOf(grid).last(), QString("18:50:00"));
        QCOMPARE(list->getGridType(), 1);
        QCOMPARE(list->span(), 7200);
        QVERIFY(list->minusButton()->isEnabled());

        // The list's zoom-in button zooms into the first cell.
        list->addButton()->click();
        QCOMPARE(grid.getGridType(), 2);
        QCOMPARE(labelsOf(grid).first(), QString("17:00:00"));
        QCOMPARE(labelsOf(grid).last(), QString("17:11:00"));
        QCOMPARE(list->span(), 720);
        QVERIFY(!list->addButton()->isEnabled());
        QCOMPARE(list->vLineCount(), 59);

        // At the last level a double click changes nothing.
        grid.slot_doubleClickItem(5);
        QCOMPARE(labelsOf(grid).first(), QString("17:00:00"));

        // Zooming out from twelve minutes starting 17:34 aligns to 17:30; then to the hour.
        grid.slot_updateCurTime(at("2026-12-14 17:34:20"));
        QCOMPARE(labelsOf(grid).first(), QString("17:34:00"));
        list->minusButton()->click();
        QCOMPARE(grid.getGridType(), 1);
        QCOMPARE(labelsOf(grid).first(), QString("17:30:00"));
        QCOMPARE(list->span(), 7200);
        QVERIFY(list->addButton()->isEnabled());
        list->minusButton()->click();
        QCOMPARE(grid.getGridType(), 0);
        QCOMPARE(labelsOf(grid).first(), QString("17:00:00"));
        QCOMPARE(list->span(), 86400);
        QVERIFY(!list->minusButton()->isEnabled());
        QSignalSpy levels(list, &FormGridRecordResultList::updateGridType);
        list->slot_return(); // nothing below the day level
        QCOMPARE(levels.count(), 0);
    }

    void loadingSequence_data()
    {
        QTest::addColumn<bool>("thirdFails");
        QTest::newRow("every locate succeeds") << false;
        QTest::newRow("the third cell's locate fails") << true;
    }

    void loadingSequence()
    {
        QFETCH(bool, thirdFails);
        FormGridWidget grid;
        grid.resize(900, 600);
        grid.show();
        // The windows build their error labels once shown.
        QTRY_VERIFY(grid.units().last()->getSubWin()->errorLabel() != nullptr);
        FakePlayerSide player(grid, thirdFails ? QSet<int> {3} : QSet<int> {});
        grid.startGrid(at("2026-12-14 10:20:00"), QString());
        // Cells 10-12, 12-14, 14-16 ...: the first and third hold recordings.
        const QVector<RecordList> records {segment("2026-12-14 10:00:00", "2026-12-14 10:30:00"),
                                           segment("2026-12-14 14:00:00", "2026-12-14 14:20:00")};
        grid.slot_addRecordList(at("2026-12-14 10:20:00"), records);
        QCOMPARE(grid.units().first()->getSubWin()->getChannelId(), 701);

        QTRY_COMPARE(player.drags.size(), 2);
        QCOMPARE(player.opens.size(), 2);
        // Window 1 opens the first cell's segment, played 3 s into the cell ...
        QCOMPARE(player.opens.at(0).winId, 1);
        QVERIFY(player.opens.at(0).keep());
        QCOMPARE(player.opens.at(0).text1, QString("2026-12-14 10:00:03"));
        QCOMPARE(player.opens.at(0).text2, QString("2026-12-14 10:00:00"));
        QCOMPARE(player.opens.at(0).text3, QString("2026-12-14 10:30:00"));
        QCOMPARE(player.drags.at(0).winId, 1);
        QCOMPARE(player.drags.at(0).time, at("2026-12-14 10:00:03"));
        QCOMPARE(player.drags.at(0).begin, at("2026-12-14 10:00:00"));
        QCOMPARE(player.drags.at(0).end, at("2026-12-14 12:00:00"));
        // ... the empty second cell is passed over, the third needs the other segment.
        QCOMPARE(player.opens.at(1).winId, 1);
        QCOMPARE(player.opens.at(1).text1, QString("2026-12-14 14:00:03"));
        QCOMPARE(player.drags.at(1).winId, 3);
        QCOMPARE(player.drags.at(1).time, at("2026-12-14 14:00:03"));
        QCOMPARE(grid.streamBegin(), at("2026-12-14 14:00:00"));
        QCOMPARE(grid.streamEnd(), at("2026-12-14 14:20:00"));

        QTest::qWait(0);
        QCoreApplication::processEvents();
        GridPixmapLabel *third = grid.units().at(2)->getSubWin();
        const QString locateFailed = ZRPErrorCodeTranslator::instance()->translate(-5021);
        if (thirdFails) {
            QTRY_COMPARE(third->getErrorText(), locateFailed);
            QCOMPARE(third->getPlayState(), 0);
        } else {
            QTRY_COMPARE(third->getPlayState(), 3);
            QVERIFY(third->getErrorText().isEmpty() || third->getErrorText() != locateFailed);
        }
        QCOMPARE(grid.units().at(0)->getSubWin()->getPlayState(), 3);
        QCOMPARE(grid.units().at(1)->getSubWin()->getPlayState(), 1); // no recording
        QVERIFY(!grid.units().at(0)->isNeedLoad());
        QVERIFY(grid.units().at(1)->isNeedLoad());
        QCOMPARE(player.drags.size(), 2); // nothing more to load

        // Stopping forgets the stream and every cell goes back to idle.
        grid.slot_stop();
        QCOMPARE(grid.streamBegin(), 0ul);
        QVERIFY(grid.recordLists().isEmpty());
        for (FormGridUnit *unit : grid.units()) {
            QVERIFY(!unit->isNeedLoad());
            QCOMPARE(unit->getSubWin()->getPlayState(), 1);
        }
    }

    // A fresh record answer (a requery, as after a zoom, or today's list growing) starts
    // window 1 again over ten seconds at the list's time: the slices are then located only
    // after the stream is opened over their segment again, never in that short stream.
    void aNewRecordAnswerOpensTheStreamAgain()
    {
        FormGridWidget grid;
        FakePlayerSide player(grid, {});
        grid.startGrid(at("2026-12-14 10:20:00"), QString());
        const QVector<RecordList> records {segment("2026-12-14 10:00:00", "2026-12-14 10:30:00")};
        grid.slot_addRecordList(at("2026-12-14 10:20:00"), records);
        QTRY_COMPARE(player.drags.size(), 1);
        QCOMPARE(player.opens.size(), 1);

        grid.slot_addRecordList(at("2026-12-14 10:20:00"), records);
        QTRY_COMPARE(player.drags.size(), 2);
        QCOMPARE(player.opens.size(), 2);
        QCOMPARE(player.opens.at(1).text1, QString("2026-12-14 10:00:03"));
        QCOMPARE(player.opens.at(1).text2, QString("2026-12-14 10:00:00"));
        QCOMPARE(player.opens.at(1).text3, QString("2026-12-14 10:30:00"));
        QCOMPARE(player.drags.at(1).time, at("2026-12-14 10:00:03"));
        QCOMPARE(grid.streamBegin(), at("2026-12-14 10:00:00"));
        QCOMPARE(grid.streamEnd(), at("2026-12-14 10:30:00"));
    }

    void streamFailureReopens()
    {
        FormGridWidget grid;
        FakePlayerSide player(grid, {});
        grid.startGrid(at("2026-12-14 10:20:00"), QString());
        grid.slot_addRecordList(at("2026-12-14 10:20:00"),
                                {segment("2026-12-14 09:00:00", "2026-12-14 23:00:00")});
        QTRY_COMPARE(player.drags.size(), 7);
        QCOMPARE(player.opens.size(), 1);
        // The stream of window 1 breaks: the next step opens it again although the play
        // position lies inside the segment it had.
        GridPixmapLabel *first = grid.units().first()->getSubWin();
        QSignalSpy errors(first, &VideoSubWin::happenError);
        QVERIFY(first->refreshPlayStatus(4, -4011));
        QCOMPARE(errors.count(), 1);
        QVERIFY(first->isNeedReopen());
        grid.slot_updateCurTime(at("2026-12-14 10:20:00"));
        QTRY_COMPARE(player.opens.size(), 2);
        QCOMPARE(player.opens.at(1).text1, QString("2026-12-14 10:00:03"));
        QTRY_COMPARE(player.drags.size(), 14);
        QVERIFY(!first->isNeedReopen());
    }

    // A locate sent while window 1's stream was still opening gets no answer; once the stream
    // reports that it plays, the waiting cell is located again instead of being passed over.
    // With every cell loaded, a report of the idle (paused) stream replaces no picture.
    void lostLocateIsSentAgainOnceTheStreamOpens()
    {
        FormGridWidget grid;
        GridPixmapLabel *first = grid.units().first()->getSubWin();
        QVector<QPair<int, ulong>> drags; // window, time
        for (FormGridUnit *unit : grid.units())
            connect(unit->getSubWin(), &VideoSubWin::play, &grid,
                    [first](const PlayCtrlParam &param) {
                        if (param.winId == 1 && !param.flags[5])
                            QCoreApplication::postEvent(first, new PlayStateChangeEvent(5, 0));
                    });
        connect(&grid, &FormGridWidget::dragTime, &grid, [&](int winId, ulong time, ulong, ulong) {
            drags.append(qMakePair(winId, time));
            if (drags.size() == 1)
                return; // the stream was not open yet
            auto *event = new GridLocateSuccessEvent;
            event->setSuccess(true);
            QCoreApplication::postEvent(grid.units().at(winId - 1)->getSubWin(), event);
        });
        grid.startGrid(at("2026-12-14 10:20:00"), QString());
        // Cell 1 (10-12) is empty; cells 2-7 (12-24) hold the recording.
        grid.slot_addRecordList(at("2026-12-14 10:20:00"),
                                {segment("2026-12-14 12:30:00", "2026-12-14 23:00:00")});
        QTRY_COMPARE(drags.size(), 1);
        QCOMPARE(drags.at(0).first, 2);
        QCoreApplication::postEvent(first, new PlayStateChangeEvent(5, 0));
        QTRY_COMPARE(drags.size(), 7);
        QCOMPARE(drags.at(1).first, 2);
        QCOMPARE(drags.at(1).second, drags.at(0).second);
        for (int i = 2; i < 7; ++i)
            QCOMPARE(drags.at(i).first, i + 1);
        QTRY_COMPARE(grid.units().at(6)->getSubWin()->getPlayState(), 3);

        const QString lost = ZRPErrorCodeTranslator::instance()->translate(-4011);
        QVERIFY(first->refreshPlayStatus(4, -4011));
        QCoreApplication::processEvents();
        for (int i = 1; i < 7; ++i) {
            GridPixmapLabel *cell = grid.units().at(i)->getSubWin();
            QCOMPARE(cell->getPlayState(), 3);
            QVERIFY(cell->getErrorText().isEmpty() || cell->getErrorText() != lost);
        }
        QVERIFY(first->isNeedReopen()); // the next loading opens the stream again
        QCOMPARE(drags.size(), 7);
    }

    void locateReportsTheCell()
    {
        FormGridWidget grid;
        grid.startGrid(at("2026-12-14 13:47:25"), QString());
        QSignalSpy locate(&grid, &FormGridWidget::locate);
        grid.units().at(4)->locateButton()->click();
        QCOMPARE(locate.count(), 1);
        QCOMPARE(locate.first().first().toInt(), 5);
        QCOMPARE(grid.getUnitBeginTime(5), at("2026-12-14 21:00:00"));
        // Selecting a cell selects only that one.
        QTest::mouseClick(grid.units().at(6)->getSubWin(), Qt::LeftButton);
        for (FormGridUnit *unit : grid.units())
            QCOMPARE(unit->isSelected(), unit->getWinId() == 7);
    }

    void pageEntersAndLeavesTheGrid()
    {
        PlaybackWidget page;
        page.initForm();
        QSignalSpy tree(&page, &PlaybackWidget::treeEnabled);
        QSignalSpy located(&page, &PlaybackWidget::locateTime);
        page.recordSearchWidget()->gridButton()->click();
        QCOMPARE(page.stackedWidget()->currentIndex(), 1);
        QCOMPARE(tree.count(), 1);
        QCOMPARE(tree.first().first().toBool(), false);
        const ulong third = page.gridWidget()->getUnitBeginTime(3);
        QVERIFY(third != 0);
        // A cell's locate button returns to playback at that cell's start.
        page.gridWidget()->units().at(2)->locateButton()->click();
        QCOMPARE(page.stackedWidget()->currentIndex(), 0);
        QCOMPARE(tree.last().first().toBool(), true);
        QCOMPARE(located.count(), 1);
        QCOMPARE(located.first().first().value<ulong>(), third);
        QVERIFY(!page.recordSearchWidget()->isGridMode());
        // The grid button on the grid page returns at the start of cell 1.
        page.recordSearchWidget()->gridButton()->click();
        QCOMPARE(page.stackedWidget()->currentIndex(), 1);
        const ulong first = page.gridWidget()->getUnitBeginTime(1);
        page.recordSearchWidget()->gridButton()->click();
        QCOMPARE(page.stackedWidget()->currentIndex(), 0);
        QCOMPARE(located.last().first().value<ulong>(), first);
    }

    // Another day or time chosen on the grid page: the grid has it before the players stop
    // (stopping asks the server, which may be slow), so that its slices drop what they showed
    // at once.
    void gridHearsOfAnotherDayBeforeThePlayersStop()
    {
        PlaybackWidget page;
        page.initForm();
        page.recordSearchWidget()->gridButton()->click();
        QCOMPARE(page.stackedWidget()->currentIndex(), 1);
        FormGridRecordResultList *list = page.gridWidget()->recordList();
        ulong gridTime = 0;
        int stops = 0;
        connect(page.videoWidget(), &FormPlaybackVideoWidget::dateChanged, this, [&] {
            ++stops;
            gridTime = list->currentTime();
        });
        connect(page.videoWidget(), &FormPlaybackVideoWidget::locateTime, this, [&] {
            ++stops;
            gridTime = list->currentTime();
        });
        const QDate day = QDate::currentDate().addDays(-3);
        emit page.recordSearchWidget()->dateChanged(day);
        QCOMPARE(stops, 1);
        QDateTime shown;
        TimeConvertHelper::instance()->secondsToDateTime(quint32(gridTime), shown);
        QCOMPARE(shown.date(), day);
        const ulong later = gridTime + 3600;
        emit page.recordSearchWidget()->locateTime(later);
        QCOMPARE(stops, 2);
        QCOMPARE(gridTime, later);
    }

    // Another day chosen while the server is slow: the slices keep no picture or "no
    // recording" of the day shown before and show that they wait; the answer of a day left
    // meanwhile is dropped, the day chosen last is the one the slices show.
    void anotherDayWaitsWithoutThePreviousSlices()
    {
        FormGridWidget grid;
        grid.resize(900, 600);
        grid.show();
        QTRY_VERIFY(grid.units().last()->getSubWin()->errorLabel() != nullptr);
        FakePlayerSide player(grid, {});
        // Each query is answered with a recording 10:00 to 10:30 of the day it asks about;
        // any day but the first waits until released.
        std::atomic<bool> released {true};
        const quint32 firstDayEnd = quint32(at("2026-12-15 06:00:00"));
        grid.recordList()->queryThread()->setQueryFunction(
                [&released, firstDayEnd](RecordInfoBySegment &record) {
                    quint32 begin = 0;
                    quint32 end = 0;
                    PlaybackTime::parse(record.beginTime, begin);
                    PlaybackTime::parse(record.endTime, end);
                    while (end > firstDayEnd && !released.load())
                        QThread::msleep(10);
                    const quint32 day = (begin + end) / 2 - ((begin + end) / 2) % 86400;
                    RecordList segment;
                    segment.channelUid = record.channelUid;
                    segment.beginTime = PlaybackTime::format(day + 10 * 3600);
                    segment.endTime = PlaybackTime::format(day + 10 * 3600 + 1800);
                    record.segments = {segment};
                    return 0;
                });
        grid.startGrid(at("2026-12-14 10:20:00"), QStringLiteral("GRID_CH_1"));
        GridPixmapLabel *second = grid.units().at(1)->getSubWin();
        QTRY_VERIFY_WITH_TIMEOUT(second->errorLabel()->isVisible(), 10000); // no recording
        QVERIFY(!grid.recordsWait()->isWaiting());

        released = false;
        emit grid.dateChanged(QDate(2026, 12, 15));
        QVERIFY(grid.recordsWait()->isWaiting());
        for (FormGridUnit *unit : grid.units()) {
            QVERIFY(!unit->getSubWin()->errorLabel()->isVisible());
            QCOMPARE(unit->getSubWin()->getPlayState(), 1);
        }
        QTRY_VERIFY(grid.recordsWait()->isBusyShown());
        // Yet another day while the first one's answer is late; then both answers come.
        emit grid.dateChanged(QDate(2026, 12, 16));
        released = true;
        QTRY_VERIFY_WITH_TIMEOUT(!grid.recordsWait()->isWaiting(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!grid.recordLists().isEmpty(), 10000);
        QCOMPARE(grid.recordLists().first().beginTime, QStringLiteral("2026-12-16 10:00:00"));
        QTest::qWait(300);
        QCOMPARE(grid.recordLists().first().beginTime, QStringLiteral("2026-12-16 10:00:00"));
        grid.slot_stop();
    }
};

QTEST_MAIN(TestPlaybackGridView)
#include "tst_playback_gridview.moc"
