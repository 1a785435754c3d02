// What the playback windows say where there is nothing to play, against platformd: a channel
// that recorded nothing in the time shown says "No recording in this period" in its window,
// and each slice of the time-grid view shows its first picture or says it has no recording.
// Runs under Xvfb (the players draw into native windows).
#include "pages/playback/page/PlaybackWidget.h"

#include "tests/pages/playback/PlaybackPageDriver.h"

#include "app/i18n/AppLanguageTr.h"
#include "media/grid/FormPlayer.h"
#include "media/util/TimeConvertHelper.h"
#include "media/window/VideoSubWin.h"
#include "pages/playback/devicetree/FormDeviceWidget.h"
#include "pages/playback/grid/FormPlaybackVideoWidget.h"
#include "pages/playback/gridview/FormGridUnit.h"
#include "pages/playback/gridview/FormGridWidget.h"
#include "pages/playback/gridview/GridPixmapLabel.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QtTest>

namespace {

QString noRecordTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// The playback tree's node of a channel.
Node channelNode(const std::string &channelUid)
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelByUid(channelUid);
    if (!channel)
        return Node();
    std::vector<ParlexDevice> devices = client->getDevices();
    client->filterDevices(devices, 14);
    QVector<Node> nodes;
    client->initDeviceTree(devices, client->getChannelList(), 2, nodes);
    for (const Node &node : qAsConst(nodes))
        if (FormDeviceWidget::isChannelNode(node) && node.id == channel->get_id())
            return node;
    return Node();
}

bool saysNoRecord(const VideoSubWin *win, const char *key)
{
    return win->errorLabel() && win->errorLabel()->isVisible() &&
            win->getErrorText() == noRecordTr(key);
}

} // namespace

class TestPlaybackNoRecord : public QObject
{
    Q_OBJECT

    PlatformdFixture m_pd;

    // Every slice either shows its located picture or says it has no recording; false when
    // that is not so within the time given. `pictures` counts the slices with a picture.
    static bool slicesSettle(FormGridWidget *view, int timeoutMs, int *pictures)
    {
        const auto settled = [&] {
            int shown = 0;
            for (FormGridUnit *unit : view->units()) {
                GridPixmapLabel *win = unit->getSubWin();
                const bool none =
                        view->findRecordSegment(TimeConvertHelper::instance()->dateTimeToSeconds(
                                                        unit->getBeginTime()) +
                                                        FormGridWidget::LocateDelay,
                                                TimeConvertHelper::instance()->dateTimeToSeconds(
                                                        unit->getEndTime()))
                                .play == 0;
                if (none) {
                    if (!saysNoRecord(win, "TK_NoRecord"))
                        return false;
                } else if (unit->isNeedLoad() || win->getPlayState() != 3 ||
                           win->errorLabel()->isVisible()) {
                    return false;
                } else {
                    ++shown;
                }
            }
            *pictures = shown;
            return true;
        };
        if (QTest::qWaitFor(settled, timeoutMs))
            return true;
        for (FormGridUnit *unit : view->units())
            qWarning() << "slice" << unit->getWinId() << unit->getBeginTime() << "pending"
                       << unit->isNeedLoad() << "state" << unit->getSubWin()->getPlayState()
                       << "text" << unit->getSubWin()->getErrorText();
        return false;
    }

    // The page's time grid of camera 001 (today), opened as the operator does, once every
    // slice has settled; `view` stays null when that fails (the failure is recorded).
    static void openGrid(PlaybackWidget &page, Node &node, FormGridWidget *&view, int &pictures)
    {
        QVERIFY(playback_driver::showPage(page));
        node = channelNode("KT0000000001_001");
        QVERIFY(node.id > 0);
        QVERIFY(playback_driver::tick(page, node));
        page.slot_gridHandle();
        FormGridWidget *grid = page.gridWidget();
        QTRY_VERIFY_WITH_TIMEOUT(!grid->recordLists().isEmpty(), 20000);
        QVERIFY(slicesSettle(grid, 60000, &pictures));
        view = grid;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run under Xvfb)");
        QString error;
        QVERIFY2(playback_driver::startAndLogIn(m_pd, error), qPrintable(error));
    }

    // Camera 004 is offline: the platform has no recording of it to play.
    void aChannelWithoutRecordingsSaysSo()
    {
        PlaybackWidget page;
        QVERIFY(playback_driver::showPage(page));
        const Node node = channelNode("KT0000000004_001");
        QVERIFY(node.id > 0);
        VideoSubWin *win = playback_driver::tick(page, node);
        QVERIFY(win);
        QTRY_VERIFY_WITH_TIMEOUT(saysNoRecord(win, "TK_NoRecordInPeriod"), 20000);
        // Once the window has settled as stopped, it still says so.
        QTRY_COMPARE_WITH_TIMEOUT(win->getPlayState(), 1, 10000);
        QCoreApplication::processEvents();
        QVERIFY(saysNoRecord(win, "TK_NoRecordInPeriod"));
    }

    // The time grid of a camera that records: the slices of a past day each show their first
    // picture (or say there is none); today's slices still to come say there is none.
    void everySliceShowsItsPictureOrSaysThereIsNone()
    {
        PlaybackWidget page;
        Node node;
        FormGridWidget *view = nullptr;
        int pictures = 0;
        openGrid(page, node, view, pictures);
        if (!view)
            return;
        QVERIFY(pictures >= 1);
        // The last slice starts 22 h after the first, which starts this hour: still to come.
        QVERIFY(saysNoRecord(view->units().last()->getSubWin(), "TK_NoRecord"));

        const QString uid = QString::fromStdString(
                ZrpClient::instance()->getChannelById(node.id)->get_channel_uid());
        const ulong yesterday = TimeConvertHelper::instance()->dateTimeToSeconds(
                QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0), Qt::UTC));
        view->startGrid(yesterday, uid);
        QTRY_VERIFY_WITH_TIMEOUT(!view->recordLists().isEmpty(), 20000);
        QVERIFY(slicesSettle(view, 90000, &pictures));
        QVERIFY2(pictures >= 6, qPrintable(QString::number(pictures)));
    }

    // A recording that began a minute and a half ago and is still going: its slice is played
    // from the recording's very start, over a stretch that ends now. The slice shows that
    // picture like any other, and a stretch as short in the past does too.
    void aRecordingJustBegunShowsItsFirstPicture_data()
    {
        QTest::addColumn<int>("endsAgo"); // seconds before now the stretch ends
        QTest::newRow("ending now") << 0;
        QTest::newRow("yesterday") << 86400;
    }

    void aRecordingJustBegunShowsItsFirstPicture()
    {
        QFETCH(int, endsAgo);
        PlaybackWidget page;
        Node node;
        FormGridWidget *view = nullptr;
        int pictures = 0;
        openGrid(page, node, view, pictures);
        if (!view)
            return;

        TimeConvertHelper *convert = TimeConvertHelper::instance();
        const QDateTime now = QDateTime::currentDateTime();
        const ulong end = convert->dateTimeToSeconds(
                QDateTime(now.date(), now.time(), Qt::UTC).addSecs(-endsAgo));
        const ulong begin = end - 90;
        const auto text = [convert](ulong seconds) {
            QDateTime t(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
            convert->secondsToDateTime(quint32(seconds), t);
            return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        };
        RecordList record;
        record.beginTime = text(begin);
        record.endTime = text(end);
        record.channelUid = QString::fromStdString(
                ZrpClient::instance()->getChannelById(node.id)->get_channel_uid());
        // The grid starts at the hour of the recording's start; its slice plays from there.
        view->slot_addRecordList(begin, {record});
        FormGridUnit *slice = nullptr;
        for (FormGridUnit *unit : view->units())
            if (convert->dateTimeToSeconds(unit->getBeginTime()) <= begin &&
                begin < convert->dateTimeToSeconds(unit->getEndTime()))
                slice = unit;
        QVERIFY(slice);
        const ulong sliceBegin = convert->dateTimeToSeconds(slice->getBeginTime());
        if (begin < sliceBegin + FormGridWidget::LocateDelay)
            QSKIP("the recording starts on the hour; its slice is played from later on");
        QCOMPARE(view->findRecordSegment(sliceBegin + FormGridWidget::LocateDelay,
                                         convert->dateTimeToSeconds(slice->getEndTime()))
                         .play,
                 begin);
        QVERIFY(slicesSettle(view, 60000, &pictures));
        QVERIFY(!slice->isNeedLoad());
        QCOMPARE(slice->getSubWin()->getPlayState(), 3);
    }
};

QTEST_MAIN(TestPlaybackNoRecord)
#include "tst_playback_norecord.moc"
