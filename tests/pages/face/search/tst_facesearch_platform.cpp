// The face search page against platformd: a search by conditions over the seeded snapshots
// (all, strangers, library persons, a temperature range), the pages of a platform search, a
// search by a sample picture on both analysis servers (also when their uids cannot be told),
// the detail of a clicked result and what a new search or Reset leaves of it (its clip stopped
// too), a person's face pictures replaced and read back, and picture names of a hostile or
// foldered server kept in the picture cache.
#include "pages/face/search/AIFaceSearchWidget.h"
#include "pages/face/search/FaceSearchController.h"
#include "pages/face/search/FaceSearchDetailPanel.h"
#include "pages/face/search/FaceSearchResultView.h"
#include "pages/face/search/PictureBrowser.h"
#include "pages/face/search/PlatformFaceSearchLeftWidget.h"
#include "pages/face/search/PlatformFaceSearchWidget.h"
#include "pages/face/search/PlatformFaceUpdateWidget.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"

#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppLanguageTr.h"
#include "media/alarm/FormAlarmVideoWidget.h"
#include "pages/face/FaceInstall.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/ServingTransferSdk.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/dialog/PromptWidget.h"
#include "widgets/picture/Piclab.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/tree/KtTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <set>

namespace {
constexpr int kWait = 30000;
}

class TestFaceSearchPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void searchByConditions_data();
    void searchByConditions();
    void platformPagesComeFromThePlatform();
    void searchByPictureOnBothServers();
    void pictureSearchWaitsForTheEndMessages();
    void reloadOnFirstShowKeepsTheChoices();
    void detailOfAClickedResult();
    void faceListReplacedAndReadBack();
    void serverPictureNamesStayInTheCache();
    void storedFaceNamesStayInTheCache();
    void serversWithoutAUidEachEndTheirSearch();
    void newSearchAndResetLeaveNothingBehind();
    void pictureFromACardClearsTheOpenPage();
    void pictureFromACardWhileASearchWaits();

private:
    // Opens the page with every camera ticked and the last three days as the range.
    void preparePage();
    // Presses Search and waits for the run to end; false when it did not.
    bool search();
    QList<ParlexSearchSnapFaceInfo> results() const;

    PlatformdFixture m_pd;
    std::unique_ptr<AIFaceSearchWidget> m_page;
};

void TestFaceSearchPlatform::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    FaceInstall::install();
    PlatformdFixture::Options options;
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    ZrpClient::setRestartHandler([] {});
}

void TestFaceSearchPlatform::init()
{
    QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                         QString::fromStdString(m_pd.adminUser()),
                                         QString::fromStdString(m_pd.adminPassword())));
    ZRPClientAIManager::instance()->initIAUServerHandles();
    preparePage();
}

void TestFaceSearchPlatform::cleanup()
{
    if (m_page)
        m_page->doBeforeClose();
    m_page.reset();
    m_pd.clearFaults();
    serving_sdk::uninstall();
    m_pd.rewrite(QString(), QString());
    m_pd.control({{QStringLiteral("cmd"), QStringLiteral("snapFaceEndDelay")},
                  {QStringLiteral("ms"), 0}});
}

void TestFaceSearchPlatform::preparePage()
{
    m_page.reset(new AIFaceSearchWidget());
    m_page->resize(1500, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    PlatformFaceSearchLeftWidget *conditions = m_page->conditions();
    conditions->deviceTree()->setRootCheckState(Qt::Checked);
    const QDateTime now = QDateTime::currentDateTime();
    conditions->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"))
            ->setDateTime(now.addDays(-4));
    conditions->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditEnd"))
            ->setDateTime(now.addSecs(60));
}

bool TestFaceSearchPlatform::search()
{
    FaceSearchController *run = m_page->results()->controller();
    QSignalSpy changed(run, &FaceSearchController::searchingChanged);
    m_page->searchButton()->click();
    if (!QTest::qWaitFor([&] { return !changed.isEmpty() && !run->isSearching(); }, kWait))
        return false;
    return !changed.last().first().toBool();
}

QList<ParlexSearchSnapFaceInfo> TestFaceSearchPlatform::results() const
{
    QList<ParlexSearchSnapFaceInfo> out;
    FaceSearchResultView *view = m_page->results()->resultView();
    for (Piclab *t : view->tiles())
        out << view->record(t);
    return out;
}

void TestFaceSearchPlatform::searchByConditions_data()
{
    QTest::addColumn<int>("conditionIndex");
    QTest::addColumn<bool>("temperature");
    QTest::newRow("all") << 0 << false;
    QTest::newRow("library persons") << 1 << false;
    QTest::newRow("strangers") << 2 << false;
    QTest::newRow("temperature 36.0 to 36.6") << 0 << true;
}

void TestFaceSearchPlatform::searchByConditions()
{
    QFETCH(int, conditionIndex);
    QFETCH(bool, temperature);
    PlatformFaceSearchLeftWidget *conditions = m_page->conditions();
    conditions->findChild<QComboBox *>(QStringLiteral("comboBoxSearchCondition"))
            ->setCurrentIndex(conditionIndex);
    if (temperature) {
        conditions->findChild<QCheckBox *>(QStringLiteral("checkBoxTemperatureScreen"))->click();
        conditions->findChild<QLineEdit *>(QStringLiteral("lineEditLowTemperature"))
                ->setText(QStringLiteral("36.0"));
        conditions->findChild<QLineEdit *>(QStringLiteral("lineEditHeighTemperature"))
                ->setText(QStringLiteral("36.6"));
    }
    QVERIFY(search());
    QCOMPARE(m_page->searchButton()->text(), AppLanguageTr::text(QStringLiteral("TK_Search")));
    QVERIFY(m_page->resetButton()->isEnabled());
    const QList<ParlexSearchSnapFaceInfo> got = results();
    QVERIFY(!got.isEmpty());
    const QString start = QDateTime::currentDateTime().addDays(-4).toString(
            QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    std::set<std::string> servers;
    for (const ParlexSearchSnapFaceInfo &r : got) {
        QVERIFY(QString::fromStdString(r.get_snapshot_time_text()) >= start.left(13));
        servers.insert(r.get_server_uid());
        const int person = r.get_matched_archive().get_id();
        if (conditionIndex == 1)
            QVERIFY(person != -99999);
        if (conditionIndex == 2)
            QCOMPARE(person, -99999);
        if (temperature)
            QVERIFY2(r.get_temperature() >= 35.999 && r.get_temperature() <= 36.601,
                     qPrintable(QString::number(r.get_temperature())));
    }
    // The platform's results name the analysis server of their pictures: both hold some.
    if (conditionIndex == 0 && !temperature)
        QCOMPARE(int(servers.size()), 2);
    FaceSearchResultView *view = m_page->results()->resultView();
    QVERIFY(view->isShowingResults());
    QVERIFY(!view->shownTiles().isEmpty());
    // Oldest first after a platform search.
    QCOMPARE(view->sortType(), int(FaceSearchResultView::TimeAscending));
}

void TestFaceSearchPlatform::platformPagesComeFromThePlatform()
{
    QVERIFY(search());
    FaceSearchResultView *view = m_page->results()->resultView();
    const int total = view->pageTool()->getTotalCount();
    QVERIFY2(total > 20, qPrintable(QString::number(total)));
    // Page 2 of 20 is another platform search.
    FaceSearchController *run = m_page->results()->controller();
    QSignalSpy changed(run, &FaceSearchController::searchingChanged);
    emit view->pageTool()->signalGoToPage(2, 20);
    QVERIFY(QTest::qWaitFor([&] { return changed.size() >= 2 && !run->isSearching(); }, kWait));
    QCOMPARE(view->tiles().size(), 20);
    QCOMPARE(view->pageTool()->getCurrentPageIndex(), 1);
    QCOMPARE(view->pageTool()->getTotalCount(), total);
}

void TestFaceSearchPlatform::searchByPictureOnBothServers()
{
    const QString sample = QDir(m_pd.filesDir()).filePath(QStringLiteral("faces/person0002.png"));
    QVERIFY(QFile::exists(sample));
    m_page->processSpecialParam({{QStringLiteral("url"), sample}});
    FaceSearchController *run = m_page->results()->controller();
    QCOMPARE(run->isSearching(), false); // opening with a picture starts nothing
    m_page->conditions()->findChild<QSpinBox *>(QStringLiteral("spinBox"))->setValue(95);
    QVERIFY(search());
    QVERIFY(!run->isPlatformSearch());
    QCOMPARE(run->channels().size(), 2); // both analysis servers were asked
    const QList<ParlexSearchSnapFaceInfo> got = results();
    QVERIFY(!got.isEmpty());
    std::set<std::string> servers;
    for (const ParlexSearchSnapFaceInfo &r : got) {
        QVERIFY2(r.get_similarity() >= 95.0f, qPrintable(QString::number(r.get_similarity())));
        servers.insert(r.get_server_uid());
    }
    QCOMPARE(run->total(), run->downloadSuccess() + run->downloadFail());
    FaceSearchResultView *view = m_page->results()->resultView();
    QCOMPARE(view->sortType(), int(FaceSearchResultView::SimilarityDescending));
    QVERIFY(servers.count("IAU0001") || servers.count("IAU0002"));

    // Search again while it runs: the second press stops it.
    QSignalSpy tips(run, &FaceSearchController::tip);
    m_page->searchButton()->click();
    QVERIFY(run->isSearching());
    m_page->searchButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!run->isSearching(), kWait);
    QCOMPARE(tips.last().at(0).toString(), AppLanguageTr::text(QStringLiteral("TK_StopQuery")));
}

void TestFaceSearchPlatform::pictureSearchWaitsForTheEndMessages()
{
    const QString sample = QDir(m_pd.filesDir()).filePath(QStringLiteral("faces/person0002.png"));
    m_page->processSpecialParam({{QStringLiteral("url"), sample}});
    m_page->conditions()->findChild<QSpinBox *>(QStringLiteral("spinBox"))->setValue(90);
    FaceSearchController *run = m_page->results()->controller();
    QVERIFY(search());
    const int hits = run->total();
    QVERIFY(hits > 0);

    // The servers now end their searches long after their last page: every picture arrives
    // first, yet the search runs on until both end messages came.
    QVERIFY(m_pd.control({{QStringLiteral("cmd"), QStringLiteral("snapFaceEndDelay")},
                          {QStringLiteral("ms"), 4000}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    QSignalSpy finished(run, &FaceSearchController::finished);
    m_page->searchButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(run->downloadSuccess() + run->downloadFail(), hits, kWait);
    QVERIFY(run->isSearching());
    QVERIFY(finished.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!run->isSearching(), kWait);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), hits);
    QCOMPARE(run->total(), hits);
}

// Once the page has shown, it reads its devices again (half a second after it opened, later
// on a busy machine): the cameras ticked and the condition chosen before that stay, so a second
// search runs over what the first did.
void TestFaceSearchPlatform::reloadOnFirstShowKeepsTheChoices()
{
    PlatformFaceSearchLeftWidget *conditions = m_page->conditions();
    KtTreeView *tree = conditions->deviceTree();
    auto ticked = [tree] {
        QVector<Node> nodes;
        tree->getCheckedItemData(nodes, true);
        QStringList uids;
        for (const Node &n : qAsConst(nodes))
            uids << n.uid;
        uids.sort();
        return uids;
    };
    // One camera unticked of the whole tree.
    QVector<Node> all;
    tree->getAllItemData(all);
    QString camera;
    for (const Node &n : qAsConst(all))
        if (camera.isEmpty() && n.uid.count(QLatin1Char('#')) == 1 && n.count <= 1 && n.checked)
            camera = n.uid;
    QVERIFY(!camera.isEmpty());
    QModelIndex index;
    QVERIFY(tree->getIndexByUid(camera, index));
    emit tree->clicked(index);
    auto *condition = conditions->findChild<QComboBox *>(QStringLiteral("comboBoxSearchCondition"));
    condition->setCurrentIndex(2);
    const QStringList before = ticked();
    QVERIFY(before.size() > 2);
    QVERIFY(!before.contains(camera));

    conditions->doAfterWidgetShow();
    QCOMPARE(ticked(), before);
    QCOMPARE(condition->currentIndex(), 2);
    conditions->retranslateTexts();
    QCOMPARE(ticked(), before);
    QCOMPARE(condition->currentIndex(), 2);
}

void TestFaceSearchPlatform::detailOfAClickedResult()
{
    QVERIFY(search());
    FaceSearchResultView *view = m_page->results()->resultView();
    QVERIFY(view->shownTiles().size() >= 2);
    Piclab *first = view->shownTiles().at(0);
    Piclab *second = view->shownTiles().at(1);
    // A click on another tile before the first picture arrived shows only the second.
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(second, Qt::LeftButton);
    FaceSearchDetailPanel *detail = m_page->results()->detailPanel();
    QTRY_VERIFY_WITH_TIMEOUT(detail->hasDetail(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(detail->pendingTaskId(), -1, kWait);
    const ParlexSearchSnapFaceInfo record = view->record(second);
    QCOMPARE(detail->timeText(), QString::fromStdString(record.get_snapshot_time_text()));
    const bool matched = record.get_matched_archive().get_id() != -99999;
    QCOMPARE(detail->addButtonText(),
             AppLanguageTr::text(matched ? QStringLiteral("TK_UpdateFacePic")
                                         : QStringLiteral("TK_AddToLib")));
    if (!matched)
        QCOMPARE(detail->libraryText(), AppLanguageTr::text(QStringLiteral("TK_unregistered")));

    // The clip of the result is part of the panel.
    auto *clip = detail->findChild<FormAlarmVideoWidget *>();
    QVERIFY(clip);
    QVERIFY(clip->isVisible());
    QVERIFY(clip->height() > 100);

    // The picture browser button shows the scene picture big, in a window on the screen.
    QTRY_VERIFY_WITH_TIMEOUT(detail->pictureBrowserButton()->isVisible(), kWait);
    detail->pictureBrowserButton()->click();
    PictureBrowser *browser = detail->pictureBrowser();
    QVERIFY(browser);
    QTRY_VERIFY_WITH_TIMEOUT(browser->isVisible(), kWait);
    const QRect screen = browser->screen()->availableGeometry();
    QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(browser->frameGeometry()),
                              qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                 .arg(browser->frameGeometry().width())
                                                 .arg(browser->frameGeometry().height())
                                                 .arg(screen.width())
                                                 .arg(screen.height())),
                              kWait);
    browser->close();
}

void TestFaceSearchPlatform::faceListReplacedAndReadBack()
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    ParlexGetPersonRequestMessage get;
    get.setListGroupID({2, 3, 4});
    get.page_number = 1;
    get.page_size = 100;
    ParlexGetPersonResponseMessage persons;
    QVERIFY(ai->getPerson(get, persons));
    QVERIFY(persons.total_count > 0);
    const ParlexPerson person = persons.persons.front();
    QVERIFY(!persons.face_picture_map[person.get_id()].empty());

    ParlexModifyPersonRequestMessage modify;
    modify.setPerson(person);
    modify.person_face_list = {"faces/person0003.png", "faces/person0004.png"};
    ParlexModifyPersonResponseMessage modified;
    QVERIFY(ai->modifyPerson(modify, modified));
    ParlexGetPersonResponseMessage after;
    QVERIFY(ai->getPerson(get, after));
    QCOMPARE(after.face_picture_map[person.get_id()],
             (std::vector<std::string> {"faces/person0003.png", "faces/person0004.png"}));
    // A face that is no stored file is refused and changes nothing.
    modify.person_face_list = {"../platform.db"};
    QVERIFY(!ai->modifyPerson(modify, modified));
    QVERIFY(ai->getPerson(get, after));
    QCOMPARE(after.face_picture_map[person.get_id()].size(), size_t(2));
}

// Results whose face names climb out of the cache show the placeholder and are fetched by no
// one; two faces of one name in folders of their own each show their own picture; a scene
// picture whose name climbs out leaves the detail without a picture and says so.
void TestFaceSearchPlatform::serverPictureNamesStayInTheCache()
{
    QVERIFY(search());
    QList<QPair<QString, QString>> faces;
    for (const ParlexSearchSnapFaceInfo &r : results())
        faces << qMakePair(QString::fromStdString(r.get_server_uid()),
                           QString::fromStdString(r.get_face_picture_url()));
    const QStringList seeded = serving_sdk::seedNames(
            m_pd, faces, QStringLiteral(".png"), QString(), QStringLiteral("face_picture_url"));
    QVERIFY(!seeded.isEmpty());
    // Another result's scene picture climbs out.
    QString scene;
    for (const auto &f : qAsConst(faces))
        if (scene.isEmpty() && !seeded.contains(f.second))
            scene = f.second;
    QVERIFY(m_pd.rewrite(scene, QStringLiteral("../../kt-escape/scene.png"),
                         QStringLiteral("scene_picture_url")));
    // Nothing of an earlier run is taken from the cache: every picture is fetched.
    QDir(ZRPClientAIManager::getPicCacheDir()).removeRecursively();
    serving_sdk::install();
    QVERIFY(search());
    FaceSearchResultView *view = m_page->results()->resultView();
    int placeholders = 0;
    QSet<QString> foldered;
    Piclab *hostileScene = nullptr;
    for (Piclab *tile : view->tiles()) {
        const ParlexSearchSnapFaceInfo r = view->record(tile);
        const QString url = QString::fromStdString(r.get_face_picture_url());
        if (url == FaceSearchController::kUnloadedPicture) {
            ++placeholders;
            continue;
        }
        if (url.startsWith(QLatin1String("day-"))) {
            QVERIFY2(serving_sdk::shows(tile->getPicPath(), url), qPrintable(url));
            foldered.insert(url);
        }
        if (r.get_scene_picture_url() == "../../kt-escape/scene.png")
            hostileScene = tile;
    }
    QVERIFY(placeholders >= 1);
    QCOMPARE(foldered, (QSet<QString> {"day-a/1.png", "day-b/1.png"}));
    QVERIFY(hostileScene);
    FaceSearchDetailPanel *detail = m_page->results()->detailPanel();
    QSignalSpy tips(detail, &FaceSearchDetailPanel::tip);
    QTest::mouseClick(hostileScene, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(detail->hasDetail(), kWait);
    QVERIFY(detail->rawPicturePath().isEmpty());
    QVERIFY(!tips.isEmpty());
    QCOMPARE(tips.last().at(0).toString(),
             AppLanguageTr::text(QStringLiteral("TK_DownloadFailed")));
    QCOMPARE(serving_sdk::escaped(ZRPClientAIManager::getPicCacheDir()), QStringList());
}

// The stored faces of a person, shown by the face update dialog: names that climb out of the
// cache are fetched by no one, and the dialog says the download failed.
void TestFaceSearchPlatform::storedFaceNamesStayInTheCache()
{
    ParlexGetPersonRequestMessage get;
    get.setListGroupID({2, 3, 4});
    get.page_number = 1;
    get.page_size = 100;
    ParlexGetPersonResponseMessage persons;
    QVERIFY(ZRPClientAIManager::instance()->getPerson(get, persons));
    QVERIFY(persons.total_count > 0);
    const ParlexPerson person = persons.persons.front();
    QVERIFY(!persons.face_picture_map[person.get_id()].empty());
    QStringList shownTips;
    WidgetKitHooks::setTipsPresenter(
            [&shownTips](QWidget *, const QString &text, int) { shownTips << text; },
            [](QWidget *) {});
    QVERIFY(m_pd.rewrite(QStringLiteral("faces/"), QStringLiteral("../../kt-escape/faces/")));
    serving_sdk::install();
    PlatformFaceUpdateWidget dialog;
    const QString result = QDir(m_pd.filesDir()).filePath(QStringLiteral("faces/person0002.png"));
    // The kit's own presenter comes back however the test ends.
    struct KitBack
    {
        ~KitBack() { KtWidgetKit::install(); }
    } kitBack;
    dialog.setFaceInfo(true, person.get_id(), person.get_person_group_id(),
                       QString::fromStdString(person.get_name()), result);
    QTRY_VERIFY_WITH_TIMEOUT(
            shownTips.contains(AppLanguageTr::text(QStringLiteral("TK_DownloadFailed"))), kWait);
    QVERIFY(dialog.labelPicture(1).isEmpty());
    QVERIFY(serving_sdk::downloads().isEmpty());
}

void TestFaceSearchPlatform::serversWithoutAUidEachEndTheirSearch()
{
    // Neither analysis server's uid can be told from its connection: each still has its own
    // search, and the search ends when both servers ended theirs, not at the time-out.
    const QString sample = QDir(m_pd.filesDir()).filePath(QStringLiteral("faces/person0002.png"));
    m_page->processSpecialParam({{QStringLiteral("url"), sample}});
    m_page->conditions()->findChild<QSpinBox *>(QStringLiteral("spinBox"))->setValue(90);
    FaceSearchController *run = m_page->results()->controller();
    FaceSearchController::Backend backend = FaceSearchController::defaultBackend();
    backend.uidOfHandle = [](long) { return QString(); };
    run->setBackend(backend);
    QSignalSpy finished(run, &FaceSearchController::finished);
    QSignalSpy interrupted(run, &FaceSearchController::interrupted);
    QVERIFY(search());
    QCOMPARE(run->jobs().size(), 2);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(interrupted.size(), 0);
    QVERIFY(run->total() > 0);
    QCOMPARE(run->total(), run->downloadSuccess() + run->downloadFail());
}

void TestFaceSearchPlatform::newSearchAndResetLeaveNothingBehind()
{
    QVERIFY(search());
    FaceSearchResultView *view = m_page->results()->resultView();
    FaceSearchDetailPanel *detail = m_page->results()->detailPanel();
    auto *name = detail->findChild<QLabel *>(QStringLiteral("labelNameValue"));
    QVERIFY(name);
    // The detail of a result that matched a library person.
    Piclab *matched = nullptr;
    for (Piclab *t : view->shownTiles())
        if (!matched && view->record(t).get_matched_archive().get_id() != -99999)
            matched = t;
    QVERIFY(matched);
    QTest::mouseClick(matched, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(detail->hasDetail() && detail->pendingTaskId() == -1, kWait);
    QVERIFY(!name->text().isEmpty());
    QVERIFY(name->isVisibleTo(detail));
    // The clip of the record plays until the record goes: its players are stopped then.
    int clipStops = 0;
    connect(detail->clipPlayer(), &FormAlarmVideoWidget::stopAllPlayerVideo, this,
            [&clipStops] { ++clipStops; });
    // Person, channel and library names are shown as they are, never as markup.
    for (const char *value : {"labelNameValue", "labelDevInfoValue", "labelGroupValue"})
        QCOMPARE(detail->findChild<QLabel *>(QLatin1String(value))->textFormat(), Qt::PlainText);

    // A new search: the panel no longer shows that person.
    QVERIFY(search());
    QVERIFY(!detail->hasDetail());
    QVERIFY(name->text().isEmpty());
    QVERIFY(!name->isVisibleTo(detail));
    QCOMPARE(detail->addButtonText(), AppLanguageTr::text(QStringLiteral("TK_AddToLib")));
    QVERIFY(clipStops > 0);

    // Reset: no tile, no detail, and no total left on the page tool.
    QVERIFY(view->pageTool()->getTotalCount() > 0);
    QTest::mouseClick(view->shownTiles().first(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(detail->hasDetail(), kWait);
    clipStops = 0;
    m_page->resetButton()->click();
    QVERIFY(clipStops > 0);
    QVERIFY(view->tiles().isEmpty());
    QCOMPARE(view->pageTool()->getTotalCount(), 0);
    QVERIFY(!detail->hasDetail());
    QVERIFY(detail->timeText().isEmpty());
    QVERIFY(name->text().isEmpty());
    disconnect(detail->clipPlayer(), nullptr, this, nullptr);
}

void TestFaceSearchPlatform::pictureFromACardClearsTheOpenPage()
{
    // The page is open with the results of a search and the detail of one of them.
    QVERIFY(search());
    FaceSearchResultView *view = m_page->results()->resultView();
    FaceSearchDetailPanel *detail = m_page->results()->detailPanel();
    QVERIFY(!view->shownTiles().isEmpty());
    QTest::mouseClick(view->shownTiles().first(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(detail->hasDetail() && detail->pendingTaskId() == -1, kWait);
    QVERIFY(!detail->timeText().isEmpty());
    // A stranger card asks for a search by its picture: nothing of the earlier search stays
    // to read as a match of it.
    const QString sample = QDir(m_pd.filesDir()).filePath(QStringLiteral("faces/person0002.png"));
    m_page->processSpecialParam({{QStringLiteral("url"), sample}});
    QVERIFY(view->tiles().isEmpty());
    QCOMPARE(view->pageTool()->getTotalCount(), 0);
    QVERIFY(view->prompt()->isVisibleTo(view));
    QVERIFY(!detail->hasDetail());
    QVERIFY(detail->timeText().isEmpty());
    QVERIFY(detail->findChild<QLabel *>(QStringLiteral("labelNameValue"))->text().isEmpty());
    QCOMPARE(m_page->conditions()->picturePath(), sample);
}

void TestFaceSearchPlatform::pictureFromACardWhileASearchWaits()
{
    // A search by conditions whose answer the platform holds; meanwhile a stranger card asks
    // for a search by its picture. The late answer brings nothing to the page.
    const QString cls = QStringLiteral("ParlexSearchSnapFaceRequestMessage");
    QVERIFY(m_pd.hold(cls, 1));
    FaceSearchController *run = m_page->results()->controller();
    FaceSearchResultView *view = m_page->results()->resultView();
    const QString sample = QDir(m_pd.filesDir()).filePath(QStringLiteral("faces/person0002.png"));
    NestedSteps steps;
    steps.when([&] { return m_pd.heldCount(cls) == 1; },
               [&] {
                   steps.check(run->isSearching(), "the search waits");
                   m_page->processSpecialParam({{QStringLiteral("url"), sample}});
                   steps.check(!run->isSearching(), "the waiting search is given up");
                   steps.check(view->tiles().isEmpty(), "no results");
                   steps.check(m_page->searchButton()->text() ==
                                       AppLanguageTr::text(QStringLiteral("TK_Search")),
                               "Search, not Stop, on the button");
                   steps.check(m_pd.release(cls) == 1, "the late answer released");
               });
    steps.start();
    QSignalSpy ready(run, &FaceSearchController::recordReady);
    m_page->searchButton()->click();
    QVERIFY2(steps.waitDone(kWait), qPrintable(steps.progress()));
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
    QTest::qWait(500);
    QVERIFY(ready.isEmpty());
    QVERIFY(view->tiles().isEmpty());
    QVERIFY(run->pendingTaskIds().isEmpty());
    QVERIFY(!run->isSearching());
    QCOMPARE(view->pageTool()->getTotalCount(), 0);
}

QTEST_MAIN(TestFaceSearchPlatform)
#include "tst_facesearch_platform.moc"
