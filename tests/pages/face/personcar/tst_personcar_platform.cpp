// The person and vehicle search against platformd: vehicles of both analysis servers paged
// newest first, a colour and a person filter, an inverted time window and a channel outside
// the operator's role refused, the picture browser marking the target of a clicked result, and
// the quick capture's camera choice; the live snapshots of the intelligent cameras, some
// sharing a picture, with as many cards as the total and the pages say.
#include "media/alarm/FormAlarmVideoWidget.h"
#include "pages/face/capture/FastCamera.h"
#include "pages/face/capture/FastCameraVideoWidget.h"
#include "pages/face/personcar/PersonCarSearchWidget.h"
#include "pages/face/search/PictureBrowser.h"

#include "pages/face/FaceInstall.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/picture/Piclab.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/tree/KtTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <set>

namespace {
// Drives the real pages against a platformd process that the fixture starts once for the whole
// class. Before each test the client logs in again as administrator, and after it the page is
// closed and destroyed. The page tests share one path: openPage selects all channels and a time
// window, search clicks the button and waits for the end, and results reads the records back from
// the cards. Other tests call the analysis-server client or the capture dialog directly. Waits for
// the server use this limit in milliseconds.
constexpr int kPersonCarWait = 30000;

// The channels of the access terminals the client knows.
std::vector<std::string> terminalChannels()
{
    // Reads the caches of the current login, so the same call can give a shorter list after the
    // operator has logged in.
    std::vector<std::string> out;
    for (const ParlexDevice &d : ZrpClient::instance()->getDevices())
        if (d.get_device_type_id() == 18)
            for (const ParlexChannel &c : ZrpClient::instance()->getChannelList()[d.get_id()])
                out.push_back(c.get_channel_uid());
    return out;
}
} // namespace

class TestPersonCarPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void vehiclesOfBothServersPageNewestFirst();
    void filtersReachTheServer();
    void refusedRequests();
    void browserMarksTheTarget();
    void captureCamerasAreExclusive();
    void totalsPagesAndCardsAgree();

private:
    bool login(bool asOperator = false);
    void openPage();
    bool search();
    QList<ParlexSnapRetrieval> results() const;

    // Declared before the page: members are destroyed in reverse order, so a page that is still
    // open goes before the server it talks to.
    PlatformdFixture m_pd;
    std::unique_ptr<PersonCarSearchWidget> m_page;
};

void TestPersonCarPlatform::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    FaceInstall::install();
    // The scheduler runs only when a test asks for it (the live snapshots of the intelligent
    // cameras).
    PlatformdFixture::Options options;
    options.scheduler = true;
    // An interval of 0 keeps each of these jobs still after the start. totalsPagesAndCardsAgree
    // switches the compare job on and off later with a command.
    for (const char *key : {"Scheduler/AlarmMs", "Scheduler/DeviceStateMs", "Scheduler/CompareMs"})
        options.settings.insert(QLatin1String(key), QStringLiteral("0"));
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    // The handler does nothing, so a restart requested by the client does not end the test run.
    ZrpClient::setRestartHandler([] {});
}

// Runs before each test, so the operator login in refusedRequests does not carry over into the
// next one.
void TestPersonCarPlatform::init()
{
    QVERIFY(login());
}

// Qt Test also calls this after a failed test. The page is null in the tests that do not open one,
// hence the check.
void TestPersonCarPlatform::cleanup()
{
    if (m_page)
        m_page->doBeforeClose();
    m_page.reset();
}

// Returns false when the login is refused. After a login the handles of the analysis servers are
// set up, and refusedRequests later asks for one of them by server uid.
bool TestPersonCarPlatform::login(bool asOperator)
{
    const std::string user = asOperator ? m_pd.operatorUser() : m_pd.adminUser();
    const std::string password = asOperator ? m_pd.operatorPassword() : m_pd.adminPassword();
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                      QString::fromStdString(user),
                                      QString::fromStdString(password)))
        return false;
    ZRPClientAIManager::instance()->initIAUServerHandles();
    return true;
}

void TestPersonCarPlatform::openPage()
{
    m_page.reset(new PersonCarSearchWidget());
    m_page->resize(1500, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The clip player is part of the details column, not a hidden window of its own.
    auto *clip = m_page->findChild<FormAlarmVideoWidget *>();
    QVERIFY(clip);
    QVERIFY(clip->isVisible());
    QVERIFY(!clip->isWindow());
    // Checking the root stands for choosing the whole tree, so the search covers the cameras of
    // both servers.
    m_page->findChild<KtTreeView *>(QStringLiteral("treeView"))->setRootCheckState(Qt::Checked);
    // The window runs from four days ago to a minute ahead, so records stamped while the test runs
    // still fall into it.
    const QDateTime now = QDateTime::currentDateTime();
    m_page->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"))
            ->setDateTime(now.addDays(-4));
    m_page->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditEnd"))
            ->setDateTime(now.addSecs(60));
}

bool TestPersonCarPlatform::search()
{
    // The spy is connected before the click, so an end that is signalled during the click itself
    // is not missed.
    QSignalSpy ended(m_page.get(), &PersonCarSearchWidget::searchEnded);
    m_page->findChild<QPushButton *>(QStringLiteral("pushButtonsearch"))->click();
    return QTest::qWaitFor([&] { return !ended.isEmpty(); }, kPersonCarWait);
}

QList<ParlexSnapRetrieval> TestPersonCarPlatform::results() const
{
    QList<ParlexSnapRetrieval> out;
    for (Piclab *card : m_page->cards())
        out << m_page->recordOf(card);
    // Sorts the newest first, so the tests do not depend on the order of the cards. The times can
    // be compared as text because their fields run from year to second with fixed widths.
    std::sort(out.begin(), out.end(),
              [](const ParlexSnapRetrieval &a, const ParlexSnapRetrieval &b) {
                  return a.get_snapshot_time() > b.get_snapshot_time();
              });
    return out;
}

void TestPersonCarPlatform::vehiclesOfBothServersPageNewestFirst()
{
    openPage();
    QVERIFY(search());
    // One entry per analysis server. The records themselves must name two servers as well, which
    // the set below counts.
    QCOMPARE(m_page->channelMap().size(), 2);
    const QList<ParlexSnapRetrieval> first = results();
    QVERIFY(first.size() > 10);
    std::set<std::string> servers;
    for (const ParlexSnapRetrieval &r : first) {
        servers.insert(r.get_iau_server_uid());
        QVERIFY(QString::fromStdString(r.get_picture_url())
                        .startsWith(QLatin1String("/personcar/")));
        QCOMPARE(int(r.get_colours().size()), 1);
    }
    QCOMPARE(int(servers.size()), 2);
    // One finished download for each card of the page.
    QCOMPARE(m_page->downloads().succeeded(), first.size());

    // Pages of 10: page 2 continues page 1, newest first across both servers.
    auto *pager = m_page->findChild<KtPageToolView *>(QStringLiteral("widgetPageTool"));
    // Emitting the pager's signal does what a user's choice of page and page size does. Pages are
    // counted from 1 here.
    emit pager->signalGoToPage(1, 10);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->cards().size(), 10, kPersonCarWait);
    const QList<ParlexSnapRetrieval> page1 = results();
    emit pager->signalGoToPage(2, 10);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->cards().size(), 10, kPersonCarWait);
    const QList<ParlexSnapRetrieval> page2 = results();
    // Equal times are allowed, since two snapshots may fall into the same second.
    QVERIFY(page1.last().get_snapshot_time() >= page2.first().get_snapshot_time());
    for (int i = 0; i < 10; ++i) {
        // The small pages must be slices of the first large one: page 1 matches places 0 to 9 and
        // page 2 places 10 to 19.
        QCOMPARE(page1.at(i).get_id(), first.at(i).get_id());
        QCOMPARE(page2.at(i).get_id(), first.at(10 + i).get_id());
    }
}

// Counts the stored records, lets the server add live ones, stops it and then compares the total,
// the number of pages and the cards.
void TestPersonCarPlatform::totalsPagesAndCardsAgree()
{
    openPage();
    // Ten minutes ahead instead of the usual one, so that the snapshots made during this test stay
    // inside the window.
    m_page->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditEnd"))
            ->setDateTime(QDateTime::currentDateTime().addSecs(600));
    QVERIFY(search());
    auto *pager = m_page->findChild<KtPageToolView *>(QStringLiteral("widgetPageTool"));
    const int seeded = pager->getTotalCount();
    // The intelligent cameras' live snapshots: the vehicles among them share a few pictures.
    const auto schedule = [this](int compareMs) {
        // Sends the intervals to the server and returns whether it agreed. Alarms and device
        // states stay at 0; a compareMs of 0 stops the live snapshots again.
        return m_pd
                .control({{QStringLiteral("cmd"), QStringLiteral("schedule")},
                          {QStringLiteral("alarmMs"), 0},
                          {QStringLiteral("deviceStateMs"), 0},
                          {QStringLiteral("compareMs"), compareMs}})
                .value(QStringLiteral("ok"))
                .toBool();
    };
    QVERIFY(schedule(20));
    // The macro evaluates its condition again and again, so each try runs a new search, until at
    // least 20 records have been added or a minute has passed.
    QTRY_VERIFY_WITH_TIMEOUT(search() && pager->getTotalCount() >= seeded + 20, 60000);
    // The snapshots are stopped before the last search. Otherwise the total could grow between the
    // checks that follow.
    QVERIFY(schedule(0));
    QVERIFY(search());
    const int total = pager->getTotalCount();
    // A card for every record of the page, also for records that share a picture.
    QCOMPARE(m_page->cards().size(), qMin(total, 50));
    // insert reports false in its second value for a picture that is already in the set, so shared
    // counts the records beyond the first for each picture.
    std::set<std::string> pictures;
    int shared = 0;
    for (const ParlexSnapRetrieval &r : results())
        if (!pictures.insert(r.get_picture_url()).second)
            ++shared;
    // Without a shared picture, the card count above would say nothing about records that share
    // one.
    QVERIFY(shared > 0);
    // Pages of 10: every page full but the last, which holds the rest.
    const int pages = (total + 9) / 10;
    emit pager->signalGoToPage(1, 10);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->cards().size(), 10, kPersonCarWait);
    QCOMPARE(pager->getTotalCount(), total);
    emit pager->signalGoToPage(pages, 10);
    // Example: a total of 57 gives (57 + 9) / 10 = 6 pages, and the last holds 57 - 50 = 7 cards.
    // A total of 60 also gives 6 pages, with 10 cards on the last.
    QTRY_COMPARE_WITH_TIMEOUT(m_page->cards().size(), total - 10 * (pages - 1), kPersonCarWait);
    // The pager's index counts from 0, while signalGoToPage counts from 1.
    QCOMPARE(pager->getCurrentPageIndex(), pages - 1);
}

void TestPersonCarPlatform::filtersReachTheServer()
{
    openPage();
    // Vehicles of two colours only.
    m_page->findChild<QCheckBox *>(QStringLiteral("checkBox_all_color"))->setChecked(false);
    m_page->findChild<QPushButton *>(QStringLiteral("btn_color_1"))->click(); // black, 2
    m_page->findChild<QPushButton *>(QStringLiteral("btn_color_4"))->click(); // red, 5
    QVERIFY(search());
    // One of the two chosen colours is enough, as the colour buttons add up. Looking at the first
    // colour suffices because a vehicle carries just one.
    for (const ParlexSnapRetrieval &r : results())
        QVERIFY(r.get_colours().front() == 2 || r.get_colours().front() == 5);

    // Pedestrians on a bicycle.
    m_page->findChild<QPushButton *>(QStringLiteral("personRadio"))->click();
    // With these two boxes cleared, one kind of cycling remains, and the records found must carry
    // exactly the code 2.
    m_page->findChild<QCheckBox *>(QStringLiteral("checkBox_Cycling_2"))->setChecked(false);
    m_page->findChild<QCheckBox *>(QStringLiteral("checkBox_Cycling_3"))->setChecked(false);
    QVERIFY(search());
    const QList<ParlexSnapRetrieval> persons = results();
    QVERIFY(!persons.isEmpty());
    for (const ParlexSnapRetrieval &r : persons) {
        QCOMPARE(r.get_non_motor_vehicle_codes(), std::vector<int>({2}));
        QVERIFY(r.get_age() > 0);
    }
}

void TestPersonCarPlatform::refusedRequests()
{
    // Taken while the administrator is logged in. After the operator's login the same function
    // returns the operator's channels, so this list has to be kept for the comparison.
    const std::vector<std::string> channels = terminalChannels();
    QVERIFY(!channels.empty());
    const long handle =
            ZRPClientAIManager::instance()->getIAUServerHandle(QStringLiteral("IAU0001"));
    QVERIFY(handle > 0);
    PersonCarFilters f;
    // The begin lies a month after the end, and the server must refuse such a window.
    f.beginTime = QStringLiteral("2026-02-01 00:00:00");
    f.endTime = QStringLiteral("2026-01-01 00:00:00");
    ParlexGetSnapInfoRequestMessage inverted = PersonCarQuery::build(f, channels, 1, 10);
    ParlexGeSnapInfoResponseMessage response;
    QVERIFY(!ZRPClientAIManager::instance()->getSnapInfo(inverted, response, handle));
    // No channel: refused without being sent.
    ParlexGetSnapInfoRequestMessage none = PersonCarQuery::build(f, {}, 1, 10);
    QVERIFY(!ZRPClientAIManager::instance()->getSnapInfo(none, response, handle));

    // The operator finds nothing on cameras outside its role.
    QVERIFY(login(true));
    std::set<std::string> own;
    for (const std::string &uid : terminalChannels())
        own.insert(uid);
    // The channels the administrator has and the operator lacks. When there are none, the rest
    // cannot be tested and is skipped.
    std::vector<std::string> foreign;
    for (const std::string &uid : channels)
        if (!own.count(uid))
            foreign.push_back(uid);
    if (foreign.empty())
        QSKIP("the operator's role covers every access terminal");
    // The window is now valid and very wide, so the time can no longer be the reason for a
    // refusal, just the channels.
    f.beginTime = QStringLiteral("2000-01-01 00:00:00");
    f.endTime = QStringLiteral("2100-01-01 00:00:00");
    // (Asked on the operator's own platform link: the analysis-server links of this process
    // were opened by the administrator.)
    ParlexGetSnapInfoRequestMessage outside = PersonCarQuery::build(f, foreign, 1, 10);
    const long opHandle = ZrpClient::instance()->getLoginHandle();
    QVERIFY(!ZRPClientAIManager::instance()->getSnapInfo(outside, response, opHandle));
    // The refused call must leave no records in the response.
    QVERIFY(response.records.empty());
    ParlexGetSnapInfoRequestMessage mine = PersonCarQuery::build(f, terminalChannels(), 1, 10);
    // An operator without any terminal would give a request without channels, which is refused as
    // shown above, so it is left out.
    if (!mine.chn_uid_list.empty())
        QVERIFY(ZRPClientAIManager::instance()->getSnapInfo(mine, response, opHandle));
}

void TestPersonCarPlatform::browserMarksTheTarget()
{
    openPage();
    QVERIFY(search());
    QVERIFY(!m_page->cards().isEmpty());
    Piclab *card = m_page->cards().first();
    const ParlexSnapRetrieval record = m_page->recordOf(card);
    // Triggers the card's click signal by its name. The spelling must match the declaration, since
    // a wrong name would show up at run time and not when compiling.
    QMetaObject::invokeMethod(card, "singalClieck");
    QTRY_COMPARE_WITH_TIMEOUT(m_page->selectedSnapId(), record.get_id(), kPersonCarWait);
    QVERIFY(!m_page->rawPicturePath().isEmpty());
    // The button appears after the click has been handled, so the test waits for it.
    QTRY_VERIFY(m_page->pictureBrowserButton()->isVisible());
    m_page->pictureBrowserButton()->click();
    PictureBrowser *browser = m_page->pictureBrowser();
    QVERIFY(browser);
    QVERIFY(browser->isVisible());
    QCOMPARE(browser->showMode(), 1);
    // The target's rectangle, not the whole scene.
    const QRect target = browser->selection().rect;
    // The size is read from the picture file itself, so the rectangle is compared in the pixels of
    // the picture and not in those of the window.
    const QSize scene = QImage(m_page->rawPicturePath()).size();
    QVERIFY(!target.isEmpty());
    QVERIFY(QRect(QPoint(0, 0), scene).contains(target));
    // The rectangle is not empty, lies inside the picture and is narrower than it, so it cannot be
    // the whole scene.
    QVERIFY(target.width() < scene.width());
    // A second opening keeps the one browser.
    QMetaObject::invokeMethod(browser, "on_pushButtonClose_clicked");
    m_page->pictureBrowserButton()->click();
    // The same pointer as before: closing the browser does not delete it, and the button shows it
    // again.
    QCOMPARE(m_page->pictureBrowser(), browser);
}

void TestPersonCarPlatform::captureCamerasAreExclusive()
{
    // Declared before the camera widget, its child. The child is then destroyed first and leaves
    // its parent, which would otherwise delete an object on the stack.
    QWidget host;
    FastCamera camera(&host);
    QComboBox *a = camera.cameraCombo(0);
    QComboBox *b = camera.cameraCombo(1);
    // At least three items are needed: index 0 for no camera, and the indexes 1 and 2 used below.
    QVERIFY(a->count() > 2);
    a->setCurrentIndex(2);
    auto *model = qobject_cast<QStandardItemModel *>(b->model());
    QVERIFY(model);
    // A camera chosen in one box is disabled in the other. Going back to index 0 frees it again.
    QVERIFY(!model->item(2)->isEnabled());
    a->setCurrentIndex(0);
    QVERIFY(model->item(2)->isEnabled());

    // Only this round's snapshots are handed on: B took one, A none.
    a->setCurrentIndex(1);
    // Two different cameras, as each can be chosen in one box at a time. Both windows must exist
    // before a snapshot can be handed to them.
    b->setCurrentIndex(2);
    QVERIFY(camera.videoWindow(0) && camera.videoWindow(1));
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.jpg"));
    const QString fresh = dir.filePath(QStringLiteral("fresh.jpg"));
    QImage picture(1280, 720, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QVERIFY(picture.save(old) && picture.save(fresh));
    // The order matters: this snapshot arrives before the capture button is clicked and so belongs
    // to no round, while the one for the second window comes after the click.
    camera.videoWindow(0)->showSnapshotPath(old.toUtf8().constData());
    camera.on_pushButtonFastCamera_clicked();
    camera.videoWindow(1)->showSnapshotPath(fresh.toUtf8().constData());
    QVERIFY(camera.picturePath(0).isEmpty());
    QCOMPARE(camera.picturePath(1), fresh);
    // The file on disk has itself been changed from 1280 x 720 to a 3:4 portrait of the same
    // height: 720 * 3 / 4 = 540.
    QCOMPARE(QImage(fresh).size(), QSize(540, 720));
    QSignalSpy saved(&camera, &FastCamera::sigScreenShotFinish);
    camera.on_savePushButton_clicked();
    QCOMPARE(saved.size(), 1);
    // The first argument belongs to the first camera, which took nothing in this round, and the
    // second to the other camera with its new picture.
    QCOMPARE(saved.first().at(0).toString(), QString());
    QCOMPARE(saved.first().at(1).toString(), fresh);
    QCOMPARE(saved.first().at(2).toString(), QString());
}

QTEST_MAIN(TestPersonCarPlatform)
#include "tst_personcar_platform.moc"
