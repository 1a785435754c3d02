// The playback page against platformd: parameter maps and split modes, the record-day
// bookkeeping fed by posted reply events (a fake request sender stands in for the playback
// request manager), bad replies, and the end-to-end path through the real manager.
#include "pages/playback/page/PlaybackWidget.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "pages/playback/devicetree/FormDeviceWidget.h"
#include "pages/playback/grid/FormPlaybackVideoWidget.h"
#include "pages/playback/search/FormRecordSearchWidget.h"
#include "platform/parlex/generated/ParlexCore.h"
#include "platform/parlex/generated/ParlexMisc.h"
#include "platform/parlex/generated/ParlexPlayback.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/playback/ZRPClientPlaybackManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/calendar/KtCalendarCtrl.h"
#include "widgets/calendar/KtDayButton.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <memory>
#include <QSignalSpy>
#include <QtTest>

namespace {

QVector<QDate> markedDays(FormRecordSearchWidget *panel)
{
    QVector<QDate> out;
    for (KtDayButton *button : panel->calendar()->dayButtons())
        if (button->isRecord())
            out.append(button->date());
    return out;
}

void postDays(PlaybackWidget &page, const QString &uid, const QStringList &days, int code = 0)
{
    auto *reply = new ParlexQueryRecordDateResponseMessage();
    reply->channel_uid = uid.toStdString();
    for (const QString &day : days)
        reply->add(day.toStdString());
    QCoreApplication::postEvent(&page, new ZRPAsyncMessageRecvEvent(reply, code, 1));
}

QString toastText()
{
    KtMessageBoxFlowDownWidget *toast = KtMessageBoxFlowDownWidget::current();
    return toast ? toast->text() : QString();
}

} // namespace

// Collects the record-day replies posted to it.
class DayReplies : public QObject
{
public:
    QStringList channelUids;
    QList<int> codes;

    bool event(QEvent *e) override
    {
        auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(e);
        if (!reply)
            return QObject::event(e);
        codes.append(reply->getResultCode());
        if (auto *days = dynamic_cast<const ParlexQueryRecordDateResponseMessage *>(
                    reply->getResponse()))
            channelUids.append(QString::fromStdString(days->channel_uid));
        return true;
    }
};

// What the page handed to its request sender.
struct SentQueries
{
    QVector<RecordDateQuery> days;
    bool accept = true;
};

class TestPlaybackPage : public QObject
{
    Q_OBJECT

    PlatformdFixture m_pd;
    SentQueries m_sent;

    // Playable channel nodes of the tree (channel id and tree uid), online channels first.
    QVector<Node> channelNodes()
    {
        ZrpClient *client = ZrpClient::instance();
        QVector<Node> nodes;
        // The devices the playback tree shows.
        std::vector<ParlexDevice> devices = client->getDevices();
        client->filterDevices(devices, 14);
        client->initDeviceTree(devices, client->getChannelList(), 2, nodes);
        QVector<Node> online;
        QVector<Node> offline;
        for (const Node &node : qAsConst(nodes)) {
            if (!FormDeviceWidget::isChannelNode(node) || !node.record || node.id <= 0)
                continue;
            (node.checked ? online : offline).append(node);
        }
        return online + offline;
    }

    static ParamMap mapOf(const QVector<Node> &nodes)
    {
        ParamMap map;
        for (const Node &node : nodes)
            map.insert(QString::number(node.id), node.uid);
        return map;
    }

    static QString uidOf(int channelId)
    {
        const ParlexChannel *channel = ZrpClient::instance()->getChannelById(channelId);
        return channel ? QString::fromStdString(channel->get_channel_uid()) : QString();
    }

    static void showPage(PlaybackWidget &page)
    {
        page.resize(1280, 800);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.isShown(), 5000);
    }

private slots:
    void initTestCase()
    {
        ZrpClient::setRestartHandler([] {});
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
        QVERIFY(channelNodes().size() >= 20);
    }

    void init()
    {
        m_sent = SentQueries();
        PlaybackWidget::setRecordDateSender([this](const RecordDateQuery &query) {
            m_sent.days.append(query);
            return m_sent.accept;
        });
    }

    void cleanup()
    {
        PlaybackWidget::setRecordDateSender(nullptr);
        KtMessageBoxFlowDownWidget::hideMessage();
    }

    void splitModeFromTheParameterMap_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("mode");
        QTest::newRow("1 channel, 1 window") << 1 << 0;
        QTest::newRow("4 channels, 4 windows") << 4 << 1;
        QTest::newRow("5 channels, 9 windows") << 5 << 5;
        QTest::newRow("10 channels, 16 windows") << 10 << 6;
        QTest::newRow("empty map, 16 windows") << 0 << 6;
        QTest::newRow("20 channels, the first 16 open") << 20 << 6;
    }

    void splitModeFromTheParameterMap()
    {
        QFETCH(int, channels);
        QFETCH(int, mode);
        PlaybackWidget page;
        showPage(page);
        QSignalSpy modes(page.videoWidget(), &FormPlaybackVideoWidget::selectedLayoutMode);
        QSignalSpy full(page.deviceWidget(), &FormDeviceWidget::checkedCountIsFull);
        const ParamMap map = mapOf(channelNodes().mid(0, channels));
        QCOMPARE(map.size(), channels);
        page.processSpecialParam(map);
        QCOMPARE(modes.count(), 1);
        QCOMPARE(modes.last().at(0).toInt(), mode);
        // The tree took the matching limit and checked every channel it could.
        QCOMPARE(page.deviceWidget()->maxCheckedCount(),
                 FormDeviceWidget::maxCheckedOfLayoutMode(mode));
        QCOMPARE(page.deviceWidget()->checkedChannelIds().size(), qMin(channels, 16));
        QCOMPARE(m_sent.days.size(), qMin(channels, 16));
        QCOMPARE(full.count(), channels > 16 ? 1 : 0);
    }

    void aMapBeforeTheFirstShowWaitsForIt()
    {
        PlaybackWidget page;
        QSignalSpy modes(page.videoWidget(), &FormPlaybackVideoWidget::selectedLayoutMode);
        const QVector<Node> two = channelNodes().mid(0, 2);
        page.processSpecialParam(ParamMap {{QStringLiteral("1"), QStringLiteral("x")}});
        page.processSpecialParam(mapOf(two)); // replaces the first
        QCOMPARE(modes.count(), 0);
        showPage(page);
        QCOMPARE(modes.count(), 1);
        QCOMPARE(modes.last().at(0).toInt(), 1);
        QVector<int> ids = page.deviceWidget()->checkedChannelIds();
        std::sort(ids.begin(), ids.end());
        QVector<int> expected {two.at(0).id, two.at(1).id};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(ids, expected);
        QCOMPARE(m_sent.days.size(), 2);
        QCOMPARE(m_sent.days.at(0).year, page.recordSearchWidget()->shownDate().year());
        QCOMPARE(m_sent.days.at(0).month, page.recordSearchWidget()->shownDate().month());
    }

    void anEmptyMapBeforeTheFirstShowIsNotApplied()
    {
        PlaybackWidget page;
        QSignalSpy modes(page.videoWidget(), &FormPlaybackVideoWidget::selectedLayoutMode);
        page.processSpecialParam(ParamMap());
        showPage(page);
        QCOMPARE(modes.count(), 0);
    }

    void daysOfAllChannelsAreMerged()
    {
        PlaybackWidget page;
        FormRecordSearchWidget *panel = page.recordSearchWidget();
        panel->calendar()->setDate(QDate(2020, 3, 15));
        panel->calendar()->setSelectedDate(QDate(2020, 3, 15));

        page.storeRecordDays(QStringLiteral("UID_B"), {"2020-03-05", "2020-03-09"});
        page.storeRecordDays(QStringLiteral("UID_A"), {"2020-03-03", "2020-03-05"});
        QCOMPARE(page.shownDays(), QStringList({"2020-03-03", "2020-03-05", "2020-03-09"}));
        QCOMPARE(markedDays(panel),
                 QVector<QDate>({QDate(2020, 3, 3), QDate(2020, 3, 5), QDate(2020, 3, 9)}));

        // An empty channel uid stores nothing.
        page.storeRecordDays(QString(), {"2020-03-20"});
        QCOMPARE(markedDays(panel).size(), 3);

        // The same days again in the same month: the calendar is not redrawn.
        panel->clearRecordDays();
        page.storeRecordDays(QStringLiteral("UID_B"), {"2020-03-09", "2020-03-05"});
        QVERIFY(markedDays(panel).isEmpty());

        // After a month change the same days are drawn again.
        panel->calendar()->setDate(QDate(2020, 4, 15));
        panel->calendar()->setDate(QDate(2020, 3, 15));
        QVERIFY(panel->isMonthChanged());
        page.storeRecordDays(QStringLiteral("UID_B"), {"2020-03-09", "2020-03-05"});
        QCOMPARE(markedDays(panel).size(), 3);
        QVERIFY(!panel->isMonthChanged());

        // Dropping the last channels clears every mark.
        page.removeRecordDays({QStringLiteral("UID_A"), QStringLiteral("UID_B")});
        QVERIFY(markedDays(panel).isEmpty());
    }

    void repliesAreCountedAndMarked()
    {
        PlaybackWidget page;
        FormRecordSearchWidget *panel = page.recordSearchWidget();
        const QDate shown = panel->shownDate();
        const QVector<Node> two = channelNodes().mid(0, 2);
        QSignalSpy enabled(&page, &PlaybackWidget::treeEnabled);

        page.slot_addChannel({two.at(0).id, two.at(1).id, 987654});
        QCOMPARE(m_sent.days.size(), 2);
        QCOMPARE(page.queryCount(), 2);
        const QString first = uidOf(two.at(0).id);
        const QString second = uidOf(two.at(1).id);
        QCOMPARE(m_sent.days.at(0).channelUid, first);
        // Adding a tracked channel again sends nothing more.
        page.slot_addChannel({two.at(0).id});
        QCOMPARE(m_sent.days.size(), 2);
        QCOMPARE(page.queryCount(), 0);

        page.slot_addChannel({}); // resets the counter, as a new round of queries does
        page.slot_queryRecordDays();
        QCOMPARE(page.queryCount(), 2);
        enabled.clear();

        const QDate d1(shown.year(), shown.month(), 2);
        const QDate d2(shown.year(), shown.month(), 7);
        // Replies in any order; the second holds days that do not parse.
        postDays(page, second,
                 {d2.toString(Qt::ISODate), QStringLiteral("2020-13-45"),
                  QStringLiteral("garbage")});
        QTRY_COMPARE(page.queryCount(), 1);
        QCOMPARE(enabled.count(), 0);
        postDays(page, first, {d1.toString(Qt::ISODate)});
        QTRY_COMPARE(page.queryCount(), 0);
        QCOMPARE(enabled.count(), 1);
        QCOMPARE(enabled.last().at(0).toBool(), true);
        QCOMPARE(markedDays(panel), QVector<QDate>({d1, d2}));

        // A reply with no days keeps what the channel had.
        postDays(page, first, {});
        QTRY_COMPARE(page.queryCount(), -1);
        QCOMPARE(markedDays(panel), QVector<QDate>({d1, d2}));

        // A failed reply: error toast with the code, the marks stay.
        postDays(page, first, {}, -7002);
        QTRY_VERIFY(toastText().endsWith(QStringLiteral("(-7002)")));
        QCOMPARE(markedDays(panel).size(), 2);

        // Unchecking one channel redraws from the other.
        page.slot_refreshRecordDays({two.at(1).id});
        QCOMPARE(markedDays(panel), QVector<QDate>({d1}));
        page.slot_clearAllChannel();
        QVERIFY(markedDays(panel).isEmpty());
        QVERIFY(page.trackedChannelUids().isEmpty());
    }

    void otherRepliesDoNotBreakThePage()
    {
        PlaybackWidget page;
        QSignalSpy channels(&page, &PlaybackWidget::recordChannelList);
        QSignalSpy enabled(&page, &PlaybackWidget::treeEnabled);

        auto *byDate = new ParlexQueryRecordChannelByDateResponseMessage();
        byDate->add(7);
        byDate->add(12);
        byDate->add(0);
        byDate->add(-3);
        QCoreApplication::postEvent(&page, new ZRPAsyncMessageRecvEvent(byDate, 0, 1));
        QTRY_COMPARE(channels.count(), 1);
        QCOMPARE(channels.last().at(0).value<QVector<QString>>(),
                 QVector<QString>({QStringLiteral("UID_07"), QStringLiteral("UID_12")}));

        auto *failed = new ParlexQueryRecordChannelByDateResponseMessage();
        QCoreApplication::postEvent(&page, new ZRPAsyncMessageRecvEvent(failed, -4005, 1));
        QTRY_VERIFY(toastText().endsWith(QStringLiteral("(-4005)")));
        QCOMPARE(channels.count(), 1);

        // A reply of a class the page never asked for, and a reply without a message.
        QCoreApplication::postEvent(
                &page, new ZRPAsyncMessageRecvEvent(new ParlexHeartbeatResponseMessage(), 0, 1));
        QCoreApplication::postEvent(&page, new ZRPAsyncMessageRecvEvent(nullptr, -4011, 1));
        QTRY_VERIFY(toastText().endsWith(QStringLiteral("(-4011)")));
        QTRY_COMPARE(enabled.count(), 4);
        QVERIFY(page.shownDays().isEmpty());
    }

    void aQueryThatCannotBeSentReenablesTheTree()
    {
        PlaybackWidget page;
        m_sent.accept = false;
        QSignalSpy enabled(&page, &PlaybackWidget::treeEnabled);
        const QVector<Node> two = channelNodes().mid(0, 2);
        page.slot_addChannel({two.at(0).id, two.at(1).id});
        QCOMPARE(m_sent.days.size(), 2);
        QCOMPARE(page.queryCount(), 0);
        QCOMPARE(enabled.count(), 1);
        QVERIFY(!toastText().isEmpty());
    }

    void severalDayQueriesAreAnsweredEachForItsChannel()
    {
        DayReplies replies;
        QStringList asked;
        const QDate today = QDate::currentDate();
        for (const Node &node : channelNodes().mid(0, 6)) {
            RecordDateQuery query;
            query.channelUid = uidOf(node.id);
            query.year = today.year();
            query.month = today.month();
            query.recordTypes = {0};
            query.receiver = &replies;
            QVERIFY(ZRPClientPlaybackManager::instance()->queryRecordDate(query));
            asked << query.channelUid;
        }
        QTRY_COMPARE_WITH_TIMEOUT(replies.codes.size(), asked.size(), 15000);
        QCOMPARE(replies.codes, QList<int>({0, 0, 0, 0, 0, 0}));
        QStringList answered = replies.channelUids;
        answered.sort();
        asked.sort();
        QCOMPARE(answered, asked);

        // A channel the platform does not know is refused with a code.
        long handle = 0;
        long userId = 0;
        std::string cmu;
        QCOMPARE(ZRP_Login(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword(),
                           &handle, &userId, &cmu),
                 0);
        ParlexQueryRecordDateRequestMessage unknown;
        unknown.setChannelUID("NOSUCHDEVICE_001");
        unknown.year = today.year();
        unknown.month = today.month();
        ParlexQueryRecordDateResponseMessage none;
        QVERIFY(ZRP_SendReqAndRecvResp(handle, &unknown, &none) != 0);
        QVERIFY(none.get().empty());
        ZRP_Logout("", handle);
    }

    void repliesForAClosedPageAreDropped()
    {
        PlaybackWidget::setRecordDateSender(nullptr);
        auto page = std::make_unique<PlaybackWidget>();
        const QVector<Node> two = channelNodes().mid(0, 2);
        page->slot_addChannel({two.at(0).id, two.at(1).id});
        QCOMPARE(page->queryCount(), 2);
        page.reset();
        // The replies arrive for a receiver that is gone.
        QTest::qWait(1500);
    }

    void openingPlaybackMarksThePlannedDays()
    {
        PlaybackWidget::setRecordDateSender(nullptr); // the real request manager
        PlaybackWidget page;
        showPage(page);
        const QVector<Node> two = channelNodes().mid(0, 2);
        QVERIFY(two.at(0).checked && two.at(1).checked); // online channels record
        page.processSpecialParam(mapOf(two));
        QCOMPARE(page.deviceWidget()->checkedChannelIds().size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!page.shownDays().isEmpty(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(page.queryCount(), 0, 15000);
        const QDate shown = page.recordSearchWidget()->shownDate();
        const QVector<QDate> marked = markedDays(page.recordSearchWidget());
        QVERIFY(!marked.isEmpty());
        for (const QDate &day : marked) {
            QCOMPARE(day.year(), shown.year());
            QCOMPARE(day.month(), shown.month());
        }
        QCOMPARE(marked.size(), page.shownDays().size());
    }
};

QTEST_MAIN(TestPlaybackPage)
#include "tst_playback_page.moc"
