// The face search without a platform: the time-range rule, the temperature unit, the channel
// grouping codes and the three request shapes of the conditions panel; the paged person load;
// the search run against a fake platform and transfer queue (platform and picture searches,
// the jobs of the analysis servers, time-outs, the stop, end notifications without records);
// the tile order and pages of the result view.
#include "pages/face/search/FaceSearchController.h"
#include "pages/face/search/FaceSearchResultView.h"
#include "pages/face/search/FaceSearchRules.h"
#include "pages/face/search/IAUSearch.h"
#include "pages/face/search/PlatformFaceSearchLeftWidget.h"
#include "pages/face/search/PlatformFaceUpdateWidget.h"
#include "pages/face/search/PlatformPersonTree.h"

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "resources/KtResources.h"
#include "serverlink/transfer/FileTransTask.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/picture/Piclab.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/tree/KtTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The checks compare against translated texts, so this looks the key up at check time and no
// expected string is tied to one language.
QString tk(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Builds one search hit. The same path serves as face and scene picture, and the default server
// uid is one the fake platform resolves to handle 11, so a hit made without a fourth argument can
// be downloaded.
ParlexSearchSnapFaceInfo snap(const QString &url, const QString &time, float similarity,
                              const QString &server = QStringLiteral("IAU0001"))
{
    ParlexSearchSnapFaceInfo r;
    r.set_face_picture_url(url.toStdString());
    r.set_scene_picture_url(url.toStdString());
    r.set_snapshot_time_text(time.toStdString());
    r.set_similarity(similarity);
    r.set_server_uid(server.toStdString());
    r.set_channel_uid("KT0000000001_001");
    return r;
}

// A platform and a transfer queue that only record what they are asked.
struct FakePlatform
{
    // Accepted tasks, each with the id it was given, so a test can post a transfer event for
    // exactly that task.
    QList<FileTransTask> tasks;
    QList<long> stops;
    // Task ids from all cancel calls in one flat list; how many calls they came in is not kept.
    QList<int> cancelled;
    QList<ParlexSearchSnapFaceRequestMessage> requests;
    // Runs parallel to requests: entry n is the handle that request n was sent to.
    QList<long> handles;
    // The scripted reply. While it is empty, each search call counts as failed.
    std::function<bool(ParlexSearchSnapFaceRequestMessage &, ParlexSearchSnapFaceResponseMessage &,
                       long)>
            answer;
    // Ids start at 100 and go up by one per accepted task, which keeps them well away from 4242,
    // the foreign id one test posts.
    int nextId = 100;
    bool refuseTasks = false;

    // The callbacks hold a pointer to this object, so the fake has to stay in place and outlive
    // the controller that uses them. Tests declare it before the controller, because locals are
    // destroyed in reverse order.
    FaceSearchController::Backend backend(const QString &cacheDir)
    {
        FaceSearchController::Backend b;
        b.search = [this](ParlexSearchSnapFaceRequestMessage &req,
                          ParlexSearchSnapFaceResponseMessage &resp, long handle) {
            // Recorded before the scripted reply runs, since the reply gets the request by
            // reference and could change it.
            requests << req;
            handles << handle;
            return answer ? answer(req, resp, handle) : false;
        };
        b.stop = [this](long handle) {
            stops << handle;
            return true;
        };
        b.addTask = [this](const FileTransTask &task) {
            // A refused task gets a negative id and is not recorded, so tasks lists only what the
            // queue took.
            if (refuseTasks)
                return -99999;
            FileTransTask t = task;
            t.taskId = nextId++;
            tasks << t;
            return t.taskId;
        };
        b.cancelTasks = [this](const QList<int> &ids) { cancelled << ids; };
        // Two analysis servers exist here, with handles 11 and 12. Any other uid gives -1, which
        // is how a test makes a hit from an unreachable server.
        b.handleOfServer = [](const QString &uid) {
            return uid == QLatin1String("IAU0001")    ? 11L
                    : uid == QLatin1String("IAU0002") ? 12L
                                                      : -1L;
        };
        // The reverse of handleOfServer; the two tables must agree, or an end notification would
        // be matched to the wrong server.
        b.uidOfHandle = [](long handle) {
            return handle == 11    ? QStringLiteral("IAU0001")
                    : handle == 12 ? QStringLiteral("IAU0002")
                                   : QString();
        };
        // The platform's own handle, distinct from 11 and 12, so a recorded handle tells whether
        // the platform or an analysis server was asked.
        b.loginHandle = [] { return 1L; };
        // The leading space matters: the text is expected directly behind the translated failure
        // message.
        b.errorText = [] { return QStringLiteral(" (broken)"); };
        // Nothing is copied. The source itself is the file to upload, and each upload gets the
        // same remote name, which the requests are later checked for. An empty source counts as a
        // failed copy.
        b.copyForUpload = [](const QString &source, QString &local, QString &remote) {
            local = source;
            remote = QStringLiteral("register/tmp/1.png");
            return !source.isEmpty();
        };
        // The first argument is ignored, so files of both servers share one folder. The folder is
        // captured by value because the callback outlives this call.
        b.cachePath = [cacheDir](const QString &, const QString &name) {
            return cacheDir + QLatin1Char('/') + name;
        };
        return b;
    }
};

// Plays the part of the transfer queue. A negative progress marks the transfer as failed, 100 as
// complete, anything between as under way. The event is queued and not delivered at once, so the
// tests wait with QTRY macros for its effect. Qt deletes a posted event after delivery, hence the
// plain new.
void postTransfer(QObject *receiver, int type, int taskId, int progress, int tag = 0)
{
    QCoreApplication::postEvent(
            receiver,
            new FileTransStateEvent(type, taskId, 1, 1, progress >= 0, progress, tag, nullptr));
}

QString writePicture(const QString &path, const QColor &colour)
{
    // QImage::save does not create folders, and callers pass paths such as sort/a.png whose folder
    // may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

} // namespace

// QtTest calls initTestCase once, then the other slots in the order declared, and runs a slot once
// per row of its _data partner. Tests build their own fakes and widgets; what they share is the
// temporary folder and the temperature setting made at the start.
class TestFaceSearchRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void dateRule_data();
    void dateRule();
    void fahrenheitBounds_data();
    void fahrenheitBounds();
    void groupingCodes();
    void panelRefusals_data();
    void panelRefusals();
    void requestShapes();
    void personPages_data();
    void personPages();

    void platformSearchCountsEveryDownload();
    void platformFailureIsOnlyAnError();
    void pictureSearchJobs();
    void emptyEndMessageFinishesNothing();
    void jobAndSearchTimeOuts();
    void stopWithdrawsDownloadsAndIgnoresLateOnes();

    void faceUpdateLabelsFollowTheirOwnDownload();

    void sortByType_data();
    void sortByType();
    void duplicatesAndPlaceholders();
    void pagesFollowTheSortedOrder();

private:
    // Deleted with its contents when the test object goes. Tests that write many pictures use
    // their own subfolder, so equal names such as a.png do not collide.
    QTemporaryDir m_dir;
};

void TestFaceSearchRules::initTestCase()
{
    // Resources and widget kit are set up here because this slot runs before any test builds a
    // widget.
    ktInitResources();
    KtWidgetKit::install();
    QVERIFY(m_dir.isValid());
    // Celsius, whatever an earlier run left in the settings.
    AppConfigTemperatureUnit unit;
    unit.TemperatureUnit = 0;
    // requestShapes relies on this: with unit 0 the typed 36.5 must arrive in the request as 36.5.
    AppConfigHelper::instance()->setTemperatureUnitConfig(unit);
}

// Start and end are given as day offsets from 31 March 2026. startChanged says which edge was
// edited last; that edge stays and the other one follows.
void TestFaceSearchRules::dateRule_data()
{
    QTest::addColumn<int>("startDays");
    QTest::addColumn<int>("endDays");
    QTest::addColumn<bool>("startChanged");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QDate>("expectedStart");
    QTest::addColumn<QDate>("expectedEnd");
    // Must be the same day as the base in dateRule. The end of a month is a telling choice: the
    // row with the end one day back has 30 March as its end, and one month earlier is 28 February,
    // since QDate clamps to the last valid day.
    const QDate base(2026, 3, 31);
    // The longest range the rule leaves alone: 3 March to 31 March.
    QTest::newRow("28 days stay") << -28 << 0 << true << false << base.addDays(-28) << base;
    // One day more and the rule acts. Start 2 March gives end 2 April, so the end can also move to
    // a later day than the one entered.
    QTest::newRow("29 days: end one month after start")
            << -29 << 0 << true << true << base.addDays(-29) << base.addDays(-29).addMonths(1);
    // Here the end moves back: start 19 February gives end 19 March, 12 days before the end that
    // was entered.
    QTest::newRow("start 40 days back")
            << -40 << 0 << true << true << base.addDays(-40) << base.addDays(-40).addMonths(1);
    QTest::newRow("end before start: start one month before end")
            << 0 << -1 << false << true << base.addDays(-1).addMonths(-1) << base.addDays(-1);
    // A start past the end is solved by moving the end: start 2 April gives end 2 May.
    QTest::newRow("start after end")
            << 2 << 0 << true << true << base.addDays(2) << base.addDays(2).addMonths(1);
    // An empty range is accepted: equal edges are not treated as reversed.
    QTest::newRow("same moment") << 0 << 0 << false << false << base << base;
}

void TestFaceSearchRules::dateRule()
{
    QFETCH(int, startDays);
    QFETCH(int, endDays);
    QFETCH(bool, startChanged);
    QFETCH(bool, moved);
    QFETCH(QDate, expectedStart);
    QFETCH(QDate, expectedEnd);
    // Both edges get the same time of day, so the day offsets alone decide the case. The checks
    // below compare dates and leave the time out.
    const QDateTime base(QDate(2026, 3, 31), QTime(12, 0));
    QDateTime start = base.addDays(startDays);
    QDateTime end = base.addDays(endDays);
    // Both edges are passed by reference and corrected in place; the return value says whether
    // either was changed.
    QCOMPARE(FaceSearchRules::adjustRange(start, end, startChanged), moved);
    QCOMPARE(start.date(), expectedStart);
    QCOMPARE(end.date(), expectedEnd);
}

// Unit 1 is Fahrenheit and unit 0 Celsius. For example 96.8 - 32 = 64.8, and 64.8 * 5 / 9 = 36.0.
void TestFaceSearchRules::fahrenheitBounds_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<float>("celsius");
    QTest::newRow("96.8 F") << 96.8f << 1 << 36.0f;
    QTest::newRow("99.1 F") << 99.1f << 1 << 37.2778f;
    QTest::newRow("32 F") << 32.0f << 1 << 0.0f;
    QTest::newRow("Celsius stays") << 37.3f << 0 << 37.3f;
}

void TestFaceSearchRules::fahrenheitBounds()
{
    QFETCH(float, value);
    QFETCH(int, unit);
    QFETCH(float, celsius);
    // An absolute tolerance is used because 37.2778 is a rounded value, and because QCOMPARE's
    // relative comparison of floats is unreliable around the expected 0 of the 32 F row.
    QVERIFY(qAbs(FaceSearchRules::toCelsius(value, unit) - celsius) < 0.001f);
}

// Checks the result codes and the map from server handle to channel uids. The two lookups are
// passed in as functions, so neither devices nor a database are needed.
void TestFaceSearchRules::groupingCodes()
{
    Node channelNode;
    channelNode.type = 1; // a camera channel
    Node orga;
    orga.type = 0;
    QVector<Node> nodes;
    for (int id = 1; id <= 4; ++id) {
        Node n = channelNode;
        n.id = id;
        nodes << n;
    }
    // The list is now channel 1, the group node, then channels 2, 3 and 4. The group node must be
    // skipped; otherwise the uid lists below would hold an extra entry.
    nodes.insert(1, orga);
    // Channel 4 is not found at all, channel 3 has a server that yields no handle, and channels 1
    // and 2 belong to servers 2 and 1.
    auto channels = [](const Node &node) {
        FaceSearchRules::ChannelInfo info;
        info.found = node.id != 4;
        info.uid = "ch" + std::to_string(node.id);
        info.iauId = node.id == 3 ? 99 : node.id % 2 + 1; // 1 -> 2, 2 -> 1, 3 -> none
        return info;
    };
    // Server 1 becomes handle 11 and server 2 handle 12; 99 has no valid handle and gives -1.
    auto handles = [](int iauId) { return iauId == 99 ? -1L : long(10 + iauId); };
    IAUChannelMap out;
    QCOMPARE(FaceSearchRules::groupChannelsByServer({}, out, channels, handles),
             int(FaceSearchRules::NothingChecked));
    QCOMPARE(FaceSearchRules::groupChannelsByServer(nodes, out, channels, handles),
             int(FaceSearchRules::Grouped));
    // Channels 3 and 4 drop out silently: as long as one channel can be grouped, the result is
    // still Grouped. Channel 1 lands under 12 and channel 2 under 11.
    QCOMPARE(out.keys(), (QList<long> {11, 12}));
    QCOMPARE(out.value(12), std::vector<std::string> {"ch1"});
    QCOMPARE(out.value(11), std::vector<std::string> {"ch2"});
    // Only channels without a server: nothing to search.
    QCOMPARE(FaceSearchRules::groupChannelsByServer({nodes.at(3)}, out, channels, handles),
             int(FaceSearchRules::NoAnalysisServer));
    // One slow node ends the grouping; what was grouped before stays.
    auto slow = [&](const Node &node) {
        // The wait of 3.1 seconds has to stay above the grouping's time limit; if that limit is
        // raised, this value must follow.
        if (node.id == 2)
            QTest::qWait(3100);
        return channels(node);
    };
    QCOMPARE(FaceSearchRules::groupChannelsByServer(nodes, out, slow, handles),
             int(FaceSearchRules::TookTooLong));
    // The late node itself is kept too: channel 2 caused the delay, yet ch2 is in the map, so the
    // time is checked after a node has been added.
    QCOMPARE(out.keys(), (QList<long> {11, 12}));
    QCOMPARE(out.value(11), std::vector<std::string> {"ch2"});
}

// The codes are what the channel grouper returns to the panel. Any of the three must stop the
// search with its own message; 0, used in requestShapes, lets it go on.
void TestFaceSearchRules::panelRefusals_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("key");
    QTest::newRow("nothing checked") << 1 << "TK_NoDeviceSelected";
    QTest::newRow("no analysis server") << 2 << "TK_NoIAUConfig";
    QTest::newRow("too slow") << 3 << "TK_TimeOut";
}

void TestFaceSearchRules::panelRefusals()
{
    QFETCH(int, code);
    QFETCH(QString, key);
    PlatformFaceSearchLeftWidget panel;
    // Replaces the real grouping by one that ignores the nodes and returns the row's code, so the
    // panel's reaction is tested alone.
    panel.setChannelGrouper([code](const QVector<Node> &, IAUChannelMap &) { return code; });
    int packed = 0;
    connect(&panel, &PlatformFaceSearchLeftWidget::reqPackFinished, this, [&] { ++packed; });
    // qOverload picks the signature with a flag and a text; the text is therefore argument 1 in
    // the checks.
    QSignalSpy tips(&panel, qOverload<bool, QString>(&PlatformFaceSearchLeftWidget::showTips));
    QSignalSpy texts(&panel, &PlatformFaceSearchLeftWidget::searchBtnTextChanged);
    panel.startSearch(1, 50);
    QCOMPARE(packed, 0);
    QCOMPARE(tips.count(), 1);
    QCOMPARE(tips.at(0).at(1).toString(), tk(key.toLatin1().constData()));
    // A refusal has to undo what starting the search changed: the button reads Search again and
    // the device tree can be used.
    QCOMPARE(texts.last().at(0).toString(), tk("TK_Search"));
    QVERIFY(panel.deviceTree()->isEnabled());
}

// One panel goes through several searches in a row, so each step depends on the state the previous
// one left. The packed counter shows whether a search got through; after a refusal req still holds
// the previous request.
void TestFaceSearchRules::requestShapes()
{
    PlatformFaceSearchLeftWidget panel;
    panel.setChannelGrouper([](const QVector<Node> &, IAUChannelMap &out) {
        // The map is cleared first so that a repeated search does not carry over old entries.
        // Server 12 is then filled in before 11 on purpose, so the order a1, a2, b1 expected below
        // can only come from sorting by handle.
        out.clear();
        out[12] = {"b1"};
        out[11] = {"a1", "a2"};
        return 0;
    });
    bool platform = false;
    QString picture;
    ParlexSearchSnapFaceRequestMessage req;
    int packed = 0;
    // Copies the signal's arguments into locals, because the checks run after the signal has
    // returned.
    connect(&panel, &PlatformFaceSearchLeftWidget::reqPackFinished, this,
            [&](bool, const PlatformFaceSearchLeftWidget::IAUSearchParam &param,
                const ParlexSearchSnapFaceRequestMessage &r) {
                ++packed;
                platform = param.bSearchCMU;
                picture = param.strPicPath;
                req = r;
            });
    QSignalSpy tips(&panel, qOverload<bool, QString>(&PlatformFaceSearchLeftWidget::showTips));

    // Common mode without a picture: the condition, the channels by server handle.
    panel.findChild<QComboBox *>(QStringLiteral("comboBoxSearchCondition"))->setCurrentIndex(2);
    panel.startSearch(3, 50);
    QCOMPARE(packed, 1);
    QVERIFY(platform);
    QCOMPARE(req.search_condition, 2);
    QCOMPARE(req.getListChannelUID(), (std::vector<std::string> {"a1", "a2", "b1"}));
    // In common mode no person restricts the search, so the archive list has to stay empty.
    QVERIFY(req.getArchiveIDList().empty());
    QCOMPARE(req.page_number, 3);
    QCOMPARE(req.page_size, 50);
    // With the temperature box unticked the bound holds the marker for "not set" and not 0, which
    // would be a real temperature.
    QCOMPARE(req.lower_temperature_bound, -99999.0f);
    QCOMPARE(req.embedded_record[0], -99999);
    QCOMPARE(req.embedded_record[1], 0);
    QCOMPARE(req.embedded_record[15], -99999);

    // Temperature bounds reach the request (in Celsius; the unit conversion is tested above); a
    // reversed range is refused, equal bounds are taken.
    auto *check = panel.findChild<QCheckBox *>(QStringLiteral("checkBoxTemperatureScreen"));
    check->setChecked(true);
    auto *low = panel.findChild<QLineEdit *>(QStringLiteral("lineEditLowTemperature"));
    auto *high = panel.findChild<QLineEdit *>(QStringLiteral("lineEditHeighTemperature"));
    low->setText(QStringLiteral("36.5"));
    high->setText(QStringLiteral("37.2"));
    panel.startSearch(1, 50);
    // The panel is still locked by the first search, but the lock concerns the controls: a direct
    // call of startSearch packs a new request all the same.
    QCOMPARE(packed, 2);
    QCOMPARE(req.lower_temperature_bound, 36.5f);
    QCOMPARE(req.upper_temperature_bound, 37.2f);
    low->setText(QStringLiteral("37.5"));
    high->setText(QStringLiteral("36.0"));
    panel.startSearch(1, 50);
    // The count stays at 2: 37.5 to 36.0 is reversed, so no request leaves the panel.
    QCOMPARE(packed, 2);
    QCOMPARE(tips.last().at(1).toString(), tk("TK_Error") + tk("TK_TempRange"));
    // Low and high are now both 36.0, the narrowest range that is accepted.
    low->setText(QStringLiteral("36.0"));
    panel.startSearch(1, 50);
    QCOMPARE(packed, 3);
    // Unticked again so that the temperature bounds play no part in the searches that follow.
    check->setChecked(false);

    // With a sample picture: the similarity, no condition, the picture for the servers.
    const QString sample = writePicture(m_dir.filePath(QStringLiteral("sample.png")), Qt::red);
    panel.setSearchPicture(sample);
    panel.findChild<QSpinBox *>(QStringLiteral("spinBox"))->setValue(75);
    panel.startSearch(1, 50);
    QCOMPARE(packed, 4);
    // Setting a sample picture is what turns the platform search into a search on the analysis
    // servers.
    QVERIFY(!platform);
    QCOMPARE(picture, sample);
    QCOMPARE(req.similarity_threshold, 75);
    // The combo box still stands at index 2, so this 3 is set by the picture search and not taken
    // from the control.
    QCOMPARE(req.search_condition, 3);

    // A file that is no picture is refused; the previous tile stays, the path is forgotten.
    QFile bad(m_dir.filePath(QStringLiteral("bad.png")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    // Closing writes the buffered text to disk; the panel opens the file by its name and must find
    // the content there.
    bad.close();
    panel.setSearchPicture(bad.fileName());
    QCOMPARE(tips.last().at(1).toString(), tk("TK_LoadFailed"));
    // The tile and the path now differ: the operator still sees the old sample, but the next
    // search runs without a picture.
    QVERIFY(panel.picturePath().isEmpty());
    QCOMPARE(panel.sampleTile()->getPicPath(), sample);

    // Personnel mode: the checked persons in tree order; none checked is refused. (A packed
    // search keeps the panel locked until the search ends.)
    QVERIFY(!panel.deviceTree()->isEnabled());
    // Stands in for the end of a search, which unlocks the panel; no controller is connected here
    // to do it.
    panel.slotStartAnimation(false);
    QVERIFY(panel.deviceTree()->isEnabled());
    panel.findChild<QPushButton *>(QStringLiteral("pushButtonPersonMode"))->click();
    panel.startSearch(1, 50);
    // Still 4: person mode with nobody checked is refused before a request is packed.
    QCOMPARE(packed, 4);
    QCOMPARE(tips.last().at(1).toString(), tk("TK_SelectPersonFirst"));

    // Persons appended unchecked and then checked by the operator are packed as archive ids
    // (the tree's stored nodes keep the state they were appended with).
    KtTreeView *persons = panel.personTree()->tree();
    Node library;
    library.id = 2;
    library.uid = QStringLiteral("901");
    library.name = QStringLiteral("Staff");
    // The library is the parent entry of the tree. Its uid 901 is also the prefix of the persons'
    // uids below, as in 901#17.
    library.type = Node::KindGroup;
    library.topLevel = true;
    QVector<Node> nodes {library};
    for (int id : {17, 23}) {
        Node person;
        person.id = id;
        person.uid = QStringLiteral("901#%1").arg(id);
        person.name = QStringLiteral("P%1").arg(id);
        person.type = Node::KindMember;
        nodes << person;
    }
    persons->appendItemData(nodes);
    // mid(1) leaves out the library at index 0, so the two persons are checked themselves and not
    // through their group.
    persons->setItemsChecked(nodes.mid(1));
    panel.startSearch(1, 50);
    QCOMPARE(packed, 5);
    std::vector<int> ids = req.getArchiveIDList();
    // Sorted first because this check is about which persons are packed, not about their order.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (std::vector<int> {17, 23}));
}

// failingPage 0 means that no page fails. The persons are counted over the pages that did answer.
void TestFaceSearchRules::personPages_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("failingPage");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<int>("persons");
    QTest::newRow("250 persons") << 250 << 0 << QList<int> {1, 2, 3} << 250;
    // A failing later page is skipped, not fatal: pages 1 and 3 still deliver 100 + 50 = 150
    // persons.
    QTest::newRow("page 2 fails") << 250 << 2 << QList<int> {1, 2, 3} << 150;
    // The total comes with the answer to page 1. If that page fails the number of pages is
    // unknown, so the load ends after one request.
    QTest::newRow("page 1 fails") << 250 << 1 << QList<int> {1} << 0;
    QTest::newRow("none") << 0 << 0 << QList<int> {1} << 0;
}

void TestFaceSearchRules::personPages()
{
    QFETCH(int, total);
    QFETCH(int, failingPage);
    QFETCH(QList<int>, pages);
    QFETCH(int, persons);
    QList<int> asked;
    auto query = [&](ParlexGetPersonRequestMessage &req, ParlexGetPersonResponseMessage &resp) {
        // Noted before the failure checks, so a page that fails still appears in the list of pages
        // asked for.
        asked << req.page_number;
        // Pins the page size. With any other value each page fails, and the page and person counts
        // below would not match.
        if (req.page_size != 100)
            return false;
        if (req.page_number == failingPage)
            return false;
        resp.total_count = total;
        // Page 3 of 250 starts at 200, and the loop ends at 250 because qMin cuts off the last,
        // half-filled page.
        const int first = (req.page_number - 1) * 100;
        for (int i = first; i < qMin(total, first + 100); ++i) {
            ParlexPerson p;
            p.set_id(i + 1);
            resp.persons.push_back(p);
        }
        return true;
    };
    // Both groups go into one paged query: the pages are asked for once in total and not once per
    // group.
    const std::vector<ParlexPerson> got = PlatformPersonTree::loadPersons({1, 2}, query);
    QCOMPARE(asked, pages);
    QCOMPARE(int(got.size()), persons);
    // In the rows with 250 persons the query could deliver some, so an empty result shows that no
    // group means no persons, not all of them.
    QVERIFY(PlatformPersonTree::loadPersons({}, query).empty());
}

// A platform search ends when each record is accounted for, be it downloaded, failed or impossible
// to fetch. Five records with three possible downloads cover all three cases.
void TestFaceSearchRules::platformSearchCountsEveryDownload()
{
    FakePlatform fake;
    fake.answer = [](ParlexSearchSnapFaceRequestMessage &,
                     ParlexSearchSnapFaceResponseMessage &resp, long) {
        for (int i = 0; i < 3; ++i)
            resp.record_list.push_back(snap(QStringLiteral("faces/p%1.png").arg(i),
                                            QStringLiteral("2026-01-01 10:00:0%1").arg(i), 0));
        // A record without a picture and one of an unknown server fail at once.
        resp.record_list.push_back(snap(QString(), QStringLiteral("2026-01-01 10:00:05"), 0));
        resp.record_list.push_back(snap(QStringLiteral("faces/x.png"),
                                        QStringLiteral("2026-01-01 10:00:06"), 0,
                                        QStringLiteral("IAU0099")));
        resp.page_count = 1;
        resp.page_number = 1;
        resp.page_size = 50;
        resp.total_count = 5;
        return true;
    };
    FaceSearchController run;
    run.setBackend(fake.backend(m_dir.path()));
    QList<QPair<std::string, bool>> ready;
    connect(&run, &FaceSearchController::recordReady, this,
            [&](const ParlexSearchSnapFaceInfo &r, bool failed) {
                ready << qMakePair(r.get_face_picture_url(), failed);
            });
    QSignalSpy finished(&run, &FaceSearchController::finished);
    QSignalSpy tips(&run, &FaceSearchController::tip);
    ParlexSearchSnapFaceRequestMessage req;
    // The marker for "no page given"; the controller must fill in the defaults set on the next
    // line, page 2 with 20 entries.
    req.page_number = -99999;
    run.setPageDefaults(2, 20);
    run.start(true, req, {}, QString());
    // The platform answers within start(), so requests and tasks can be checked without waiting.
    QCOMPARE(fake.requests.size(), 1);
    QCOMPARE(fake.requests.first().page_number, 2);
    QCOMPARE(fake.requests.first().page_size, 20);
    QCOMPARE(fake.handles.first(), 1L);
    QCOMPARE(fake.tasks.size(), 3);
    QCOMPARE(fake.tasks.first().fileList.first().second, QStringLiteral("faces/p0.png"));
    // The search itself went to the platform's handle 1, but the picture is fetched from the
    // server named in the record, IAU0001 with handle 11.
    QCOMPARE(fake.tasks.first().clientHandle, 11);
    QVERIFY(run.isSearching());
    // The record without a picture and the one from the unknown server have failed before any
    // transfer was queued.
    QCOMPARE(run.downloadFail(), 2);

    postTransfer(&run, 0, fake.tasks.at(0).taskId, 100);
    postTransfer(&run, 0, fake.tasks.at(1).taskId, 50); // progress only
    postTransfer(&run, 0, fake.tasks.at(1).taskId, -1);
    postTransfer(&run, 0, 4242, 100); // not ours
    // The two immediate failures are not announced as records, otherwise they would come first in
    // this list. The progress event and the foreign task id add nothing either.
    QTRY_COMPARE(ready.size(), 2);
    // Four of five are settled here: two failed at once, one loaded, one failed in transfer. The
    // last download is still open.
    QVERIFY(finished.isEmpty());
    postTransfer(&run, 0, fake.tasks.at(2).taskId, 100);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), 5);
    QCOMPARE(ready.at(0), qMakePair(std::string("faces/p0.png"), false));
    // A failed download is still handed on, with its path replaced by the placeholder picture so
    // that the hit can be shown.
    QCOMPARE(ready.at(1), qMakePair(FaceSearchController::kUnloadedPicture.toStdString(), true));
    QVERIFY(!run.isSearching());
    QCOMPARE(tips.last().at(0).toString(), tk("TK_SearchFinished"));
}

void TestFaceSearchRules::platformFailureIsOnlyAnError()
{
    FakePlatform fake;
    fake.answer = [](ParlexSearchSnapFaceRequestMessage &, ParlexSearchSnapFaceResponseMessage &,
                     long) { return false; };
    FaceSearchController run;
    run.setBackend(fake.backend(m_dir.path()));
    QSignalSpy tips(&run, &FaceSearchController::tip);
    QSignalSpy finished(&run, &FaceSearchController::finished);
    QSignalSpy failed(&run, &FaceSearchController::failed);
    // The failure is reported before start() returns, so the checks below need no event loop.
    run.start(true, ParlexSearchSnapFaceRequestMessage(), {}, QString());
    QVERIFY(!run.isSearching());
    QCOMPARE(failed.size(), 1);
    // A failed query ends with failed() and not with finished(), so a listener can tell it from a
    // search with no hits.
    QVERIFY(finished.isEmpty());
    QCOMPARE(tips.size(), 1);
    // The message is the translated text with the platform's own error text directly attached.
    QCOMPARE(tips.first().at(0).toString(), tk("TK_GetFailed") + QStringLiteral(" (broken)"));
    QCOMPARE(tips.first().at(1).toInt(), 3);
}

// A search by picture has more stages: the sample is uploaded to each server, the server is asked,
// the hits arrive by notification, and their pictures are downloaded. One job per server keeps
// track of the first three.
void TestFaceSearchRules::pictureSearchJobs()
{
    FakePlatform fake;
    // Server 11 announces two hits that will follow by notification; server 12 announces none.
    fake.answer = [](ParlexSearchSnapFaceRequestMessage &req,
                     ParlexSearchSnapFaceResponseMessage &resp, long handle) {
        Q_UNUSED(req)
        resp.hit_count = handle == 11 ? 2 : 0;
        return true;
    };
    FaceSearchController run;
    run.setBackend(fake.backend(m_dir.path()));
    QSignalSpy finished(&run, &FaceSearchController::finished);
    int ready = 0;
    connect(&run, &FaceSearchController::recordReady, this, [&] { ++ready; });
    IAUChannelMap channels;
    channels[11] = {"a1"};
    channels[12] = {"b1", "b2"};
    ParlexSearchSnapFaceRequestMessage req;
    req.similarity_threshold = 70;
    run.start(false, req, channels, QStringLiteral("/tmp/sample.png"));
    QCOMPARE(fake.tasks.size(), 2); // one upload per server
    QCOMPARE(fake.tasks.at(0).transType, 1);
    QCOMPARE(run.jobs().size(), 2);
    // The jobs run from the moment their upload is queued, before any server has been asked.
    for (IAUSearch *job : run.jobs())
        QCOMPARE(job->state(), int(IAUSearch::Running));

    // Uploads end: each server is asked with its own channels and the uploaded name.
    for (const FileTransTask &t : qAsConst(fake.tasks))
        postTransfer(t.receiver, 1, t.taskId, 100);
    // Upload events go to the receiver named in the task, while the download events further down
    // go to the controller itself.
    QTRY_COMPARE(fake.requests.size(), 2);
    QCOMPARE(fake.requests.at(0).getListFaceURL(), std::vector<std::string> {"register/tmp/1.png"});
    // The jobs are in handle order, so the second request belongs to server 12 and must carry that
    // server's channels alone.
    QCOMPARE(fake.requests.at(1).getListChannelUID(), (std::vector<std::string> {"b1", "b2"}));
    QCOMPARE(fake.requests.at(1).similarity_threshold, 70);
    IAUSearch *second = nullptr;
    for (IAUSearch *job : run.jobs())
        if (job->handle() == 12)
            second = job;
    QVERIFY(second);
    // With a hit count of 0 no notification is to be expected, so the job ends on the reply
    // itself.
    QCOMPARE(second->state(), int(IAUSearch::Finished)); // no hits

    // The hits come, then the end names the server; its record is no result.
    run.slotSearchSnapFaceNotifyReceived(
            {snap(QStringLiteral("f/1.png"), QStringLiteral("t1"), 80),
             snap(QStringLiteral("f/2.png"), QStringLiteral("t2"), 90)},
            2, false);
    // Two uploads plus two downloads, one for each hit.
    QCOMPARE(fake.tasks.size(), 4);
    run.slotSearchSnapFaceNotifyReceived({snap(QStringLiteral("f/end.png"), QString(), 0)}, 2,
                                         true);
    // The record of the end message serves to identify the server by its uid; it is neither
    // downloaded nor counted as a hit.
    QCOMPARE(fake.tasks.size(), 4);
    QCOMPARE(run.total(), 2);
    // Both servers are done, but the search stays open until the pictures of the hits have loaded
    // or failed.
    QVERIFY(finished.isEmpty());
    postTransfer(&run, 0, fake.tasks.at(2).taskId, 100);
    postTransfer(&run, 0, fake.tasks.at(3).taskId, -1);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), 2);
    // The failed download is announced as well, so both hits reach the listener.
    QCOMPARE(ready, 2);
}

// The end of a server's results is matched through the record in the message. Without a record no
// server is named, and the job has to go on waiting.
void TestFaceSearchRules::emptyEndMessageFinishesNothing()
{
    FakePlatform fake;
    fake.answer = [](ParlexSearchSnapFaceRequestMessage &,
                     ParlexSearchSnapFaceResponseMessage &resp, long) {
        // One announced hit keeps the job running after the reply; with 0 it would be finished
        // before the notification is tested.
        resp.hit_count = 1;
        return true;
    };
    FaceSearchController run;
    run.setBackend(fake.backend(m_dir.path()));
    IAUChannelMap channels;
    channels[11] = {"a1"};
    run.start(false, ParlexSearchSnapFaceRequestMessage(), channels, QStringLiteral("/tmp/s.png"));
    postTransfer(fake.tasks.first().receiver, 1, fake.tasks.first().taskId, 100);
    QTRY_COMPARE(fake.requests.size(), 1);
    run.slotSearchSnapFaceNotifyReceived({}, 0, true);
    QCOMPARE(run.jobs().first()->state(), int(IAUSearch::Running));
    QVERIFY(run.isSearching());
    // A notification while no picture search runs is dropped.
    run.stopByUser();
    run.slotSearchSnapFaceNotifyReceived({snap(QStringLiteral("f/9.png"), QString(), 1)}, 1, false);
    // Just the upload from the start is listed: the late hit after the stop queued no download.
    QCOMPARE(fake.tasks.size(), 1);
}

void TestFaceSearchRules::jobAndSearchTimeOuts()
{
    FakePlatform fake;
    fake.answer = [](ParlexSearchSnapFaceRequestMessage &,
                     ParlexSearchSnapFaceResponseMessage &resp, long) {
        resp.hit_count = 3;
        return true;
    };
    FaceSearchController run;
    run.setBackend(fake.backend(m_dir.path()));
    // Short times keep the test quick. The first value is far above the wait below, so it is not
    // what ends the picture search.
    run.setTimeouts(20000, 1500, 300);
    QSignalSpy interrupted(&run, &FaceSearchController::interrupted);
    QSignalSpy tips(&run, &FaceSearchController::tip);
    IAUChannelMap channels;
    channels[11] = {"a1"};
    run.start(false, ParlexSearchSnapFaceRequestMessage(), channels, QStringLiteral("/tmp/s.png"));
    postTransfer(fake.tasks.first().receiver, 1, fake.tasks.first().taskId, 100);
    QTRY_COMPARE(fake.requests.size(), 1);
    // The server never ends: its job fails after its own time-out, the search after its one.
    QTRY_COMPARE_WITH_TIMEOUT(run.jobs().first()->state(), int(IAUSearch::Failed), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(interrupted.size(), 1, 10000);
    QVERIFY(!run.isSearching());
    QCOMPARE(tips.last().at(0).toString(), tk("TK_TimeOut"));
    // Exactly one stop: the server that still owed results is told once, although both its job and
    // the search timed out.
    QCOMPARE(fake.stops, QList<long> {11});

    // A platform search times out too.
    // The platform outlives the controller, which withdraws its downloads there as it goes.
    FakePlatform slow;
    FaceSearchController platform;
    slow.answer = [](ParlexSearchSnapFaceRequestMessage &,
                     ParlexSearchSnapFaceResponseMessage &resp, long) {
        // One record whose download is never reported as done keeps the platform search open until
        // the time-out.
        resp.record_list.push_back(snap(QStringLiteral("f/a.png"), QStringLiteral("t"), 0));
        return true;
    };
    platform.setBackend(slow.backend(m_dir.path()));
    // Compared with the first half only the first value changes, from 20 seconds to 0.3.
    platform.setTimeouts(300, 1500, 300);
    QSignalSpy platformOut(&platform, &FaceSearchController::interrupted);
    platform.start(true, ParlexSearchSnapFaceRequestMessage(), {}, QString());
    QTRY_COMPARE_WITH_TIMEOUT(platformOut.size(), 1, 5000);
    QVERIFY(slow.stops.isEmpty()); // the platform is not told to stop
}

void TestFaceSearchRules::stopWithdrawsDownloadsAndIgnoresLateOnes()
{
    FakePlatform fake;
    fake.answer = [](ParlexSearchSnapFaceRequestMessage &,
                     ParlexSearchSnapFaceResponseMessage &resp, long) {
        for (int i = 0; i < 4; ++i)
            resp.record_list.push_back(
                    snap(QStringLiteral("faces/s%1.png").arg(i), QStringLiteral("t%1").arg(i), 0));
        return true;
    };
    FaceSearchController run;
    run.setBackend(fake.backend(m_dir.path()));
    int ready = 0;
    connect(&run, &FaceSearchController::recordReady, this, [&] { ++ready; });
    QSignalSpy tips(&run, &FaceSearchController::tip);
    run.start(true, ParlexSearchSnapFaceRequestMessage(), {}, QString());
    QCOMPARE(fake.tasks.size(), 4);
    run.stopByUser();
    QVERIFY(!run.isSearching());
    // Each open download is withdrawn by its own id; none has ended yet, so all four are listed.
    QCOMPARE(fake.cancelled.size(), 4);
    QCOMPARE(fake.cancelled.first(), fake.tasks.first().taskId);
    QCOMPARE(tips.last().at(0).toString(), tk("TK_StopQuery"));
    QCOMPARE(tips.last().at(1).toInt(), 2);
    // A transfer can complete although it was cancelled, for instance when its event was already
    // queued.
    postTransfer(&run, 0, fake.tasks.at(0).taskId, 100);
    QTRY_COMPARE(run.downloadSuccess(), 1);
    // The late download is counted, but its record is not passed on, so a stopped search adds no
    // more tiles.
    QCOMPARE(ready, 0);

    // A refused task counts as a failed download at once.
    FakePlatform full;
    full.refuseTasks = true;
    full.answer = fake.answer;
    FaceSearchController refused;
    refused.setBackend(full.backend(m_dir.path()));
    QSignalSpy done(&refused, &FaceSearchController::finished);
    refused.start(true, ParlexSearchSnapFaceRequestMessage(), {}, QString());
    // The spy has to be in place before start(), because with each task refused the search ends
    // inside that call. Four failures still give a single finished signal.
    QCOMPARE(done.size(), 1);
    QCOMPARE(refused.downloadFail(), 4);
}

// The dialog loads a person's face pictures in parallel. Transfers can end in any order or fail,
// so each one must find its label through its task id.
void TestFaceSearchRules::faceUpdateLabelsFollowTheirOwnDownload()
{
    // The fake queue moves no files, so the pictures are put where the downloads would have stored
    // them.
    const QString cache = m_dir.filePath(QStringLiteral("update"));
    const QStringList names {"faces/a.png", "faces/b.png", "faces/c.png"};
    for (int i = 0; i < names.size(); ++i)
        writePicture(cache + QLatin1Char('/') + names.at(i), QColor::fromHsv(i * 90, 200, 200));
    QList<FileTransTask> tasks;
    QList<std::vector<std::string>> sent;
    // The callbacks refer to locals of this test; the dialog is declared after them and so is
    // destroyed first.
    PlatformFaceUpdateWidget::Backend b;
    b.getPerson = [&](ParlexGetPersonRequestMessage &req, ParlexGetPersonResponseMessage &resp) {
        // Answers for group 2 alone, which proves that the dialog asks with the group it was
        // given.
        if (req.list_group_id != std::vector<int> {2})
            return false;
        ParlexPerson p;
        p.set_id(5);
        p.set_person_group_id(2);
        resp.persons = {p};
        resp.total_count = 1;
        for (const QString &n : names)
            resp.face_picture_map[5].push_back(n.toStdString());
        return true;
    };
    // Only records the new face list. getPerson goes on reporting the three original pictures,
    // which the add step at the end depends on.
    b.modifyPerson = [&](ParlexModifyPersonRequestMessage &req) {
        sent << req.person_face_list;
        return true;
    };
    int nextId = 500;
    b.addTask = [&](const FileTransTask &task) {
        FileTransTask t = task;
        t.taskId = nextId++;
        tasks << t;
        return t.taskId;
    };
    b.errorText = [] { return QString(); };
    b.copyForUpload = [](const QString &source, QString &local, QString &remote) {
        local = source;
        remote = QStringLiteral("register/defaultPackage/9.png");
        return true;
    };
    b.cachePath = [cache](const QString &name) { return cache + QLatin1Char('/') + name; };
    b.loginHandle = [] { return 1L; };
    PlatformFaceUpdateWidget dialog;
    dialog.setBackend(b);
    QSignalSpy finished(&dialog, &PlatformFaceUpdateWidget::updateFaceFinished);
    const QString result = writePicture(m_dir.filePath(QStringLiteral("result.png")), Qt::yellow);
    dialog.setFaceInfo(true, 5, 2, QStringLiteral("Ada Lind"), result);
    // One download per known picture, in the order of the person's list, so task n belongs to
    // label n + 1.
    QCOMPARE(tasks.size(), 3);
    QVERIFY(dialog.okButton()->isEnabled());
    QVERIFY(dialog.addButton()->isEnabled());
    // The middle download fails: the others still show their own pictures.
    postTransfer(&dialog, 0, tasks.at(1).taskId, -1);
    // Label 3 is served before label 1. Filling the labels by order of arrival would put c.png on
    // the first one.
    postTransfer(&dialog, 0, tasks.at(2).taskId, 100);
    postTransfer(&dialog, 0, tasks.at(0).taskId, 100);
    QTRY_COMPARE(dialog.labelPicture(1), cache + QStringLiteral("/faces/a.png"));
    QTRY_COMPARE(dialog.labelPicture(3), cache + QStringLiteral("/faces/c.png"));
    // b.png does exist in the cache folder, so an empty label shows that the failed event decides
    // and not the presence of a file. Labels count from 1.
    QVERIFY(dialog.labelPicture(2).isEmpty());
    QVERIFY(dialog.pictureLabel(2)->pixmap(Qt::ReturnByValue).isNull());

    // Replace the second picture: the new list keeps the others in place.
    dialog.selectPicture(2);
    dialog.okButton()->click();
    // The click first uploads the new picture; the person is changed after the upload has
    // succeeded.
    QCOMPARE(tasks.size(), 4);
    QCOMPARE(tasks.last().transType, 1);
    postTransfer(&dialog, 1, tasks.last().taskId, 100);
    QTRY_COMPARE(finished.size(), 1);
    // The uploaded name takes the place of b.png, whose download had failed: the list is built
    // from the person's stored names, not from the pictures shown.
    QCOMPARE(sent.last(),
             (std::vector<std::string> {"faces/a.png", "register/defaultPackage/9.png",
                                        "faces/c.png"}));
    QVERIFY(finished.first().at(0).toBool());

    // Add mode appends the new picture.
    dialog.setFaceInfo(true, 5, 2, QStringLiteral("Ada Lind"), result);
    dialog.addButton()->setChecked(true);
    dialog.okButton()->click();
    // setFaceInfo has queued downloads again before this upload, so the upload is found as the
    // last task and not by a fixed index.
    postTransfer(&dialog, 1, tasks.last().taskId, 100);
    QTRY_COMPARE(finished.size(), 2);
    // The three stored pictures plus the new one; adding replaces none of them.
    QCOMPARE(sent.last().size(), size_t(4));
    QCOMPARE(sent.last().back(), std::string("register/defaultPackage/9.png"));
}

// The rows fix the complete order including ties. In the time row, b, c and e share 1 January: c
// and e with 55% come before b with 91%, and c.png comes before e.png.
void TestFaceSearchRules::sortByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");
    // Equal times go by similarity, equal similarities by time, and equal both by picture.
    QTest::newRow("time") << 0 << QStringList {"c", "e", "b", "a", "d"};
    // Type 1 gives the same ascending list as type 0, so a caller who wants the newest first
    // cannot take this order as it is.
    QTest::newRow("time descending: same key") << 1 << QStringList {"c", "e", "b", "a", "d"};
    // The three tiles with 55% go by time, which puts d of 3 January behind c and e; 87% and 91%
    // follow.
    QTest::newRow("similarity, then time") << 2 << QStringList {"c", "e", "d", "a", "b"};
}

void TestFaceSearchRules::sortByType()
{
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    // name, time, tag, picture
    const QList<QStringList> specs {{"a", "2026-01-02 00:00:00", "87%", "a.png"},
                                    {"b", "2026-01-01 00:00:00", "91%", "b.png"},
                                    {"e", "2026-01-01 00:00:00", "55%", "e.png"},
                                    {"c", "2026-01-01 00:00:00", "55%", "c.png"},
                                    {"d", "2026-01-03 00:00:00", "55%", "d.png"}};
    QList<Piclab *> tiles;
    for (const QStringList &s : specs) {
        auto *t = new Piclab();
        // Without a parent no widget deletes these tiles; the test frees them itself once sorting
        // is done.
        t->setParent(nullptr);
        // The object name identifies a tile in the result without taking part in the sorting.
        t->setObjectName(s.at(0));
        t->setSecondLabelText(s.at(1));
        t->setTagLabelText(s.at(2));
        t->setPicture(writePicture(m_dir.filePath(QStringLiteral("sort/") + s.at(3)), Qt::gray));
        // The picture path is the last sort key. If it were empty, c and e would be equal and
        // their order would depend on the input.
        QVERIFY(!t->getPicPath().isEmpty());
        tiles << t;
    }
    // The same hits in any order come out in one order.
    for (const QList<Piclab *> &input : {tiles, QList<Piclab *>(tiles.crbegin(), tiles.crend())}) {
        QStringList got;
        for (Piclab *t : FaceSearchResultView::sortByType(type, input))
            got << t->objectName();
        QCOMPARE(got, expected);
    }
    QVERIFY(FaceSearchResultView::sortByType(type, {}).isEmpty());
    // Sorting hands back the same tiles and leaves ownership with the caller, which is why they
    // can be sorted twice and are deleted here once.
    qDeleteAll(tiles);
    // The fraction is cut off, not rounded: 87.6 becomes 87%.
    QCOMPARE(FaceSearchResultView::similarityText(87.6f), QStringLiteral("87%"));
    // At most five characters of the number are kept: 123456 is shown as 12345%.
    QCOMPARE(FaceSearchResultView::similarityText(123456.0f), QStringLiteral("12345%"));
}

void TestFaceSearchRules::duplicatesAndPlaceholders()
{
    FaceSearchResultView view;
    // The tiles are treated as hits of a picture search, where similarity is meaningful and
    // appears on the tile.
    view.setPlatformSearch(false);
    const QString a = writePicture(m_dir.filePath(QStringLiteral("dup/a.png")), Qt::blue);
    const QString b = writePicture(m_dir.filePath(QStringLiteral("dup/b.png")), Qt::green);
    QVERIFY(view.addWidget(snap(a, QStringLiteral("t1"), 87.6f), true));
    // The picture path alone decides what is a duplicate: another time and a higher similarity do
    // not make it a new hit, and the first tile stays. The null return tells the caller that no
    // tile was made.
    QVERIFY(!view.addWidget(snap(a, QStringLiteral("t2"), 91.0f), true));
    Piclab *warm = view.addWidget(snap(b, QStringLiteral("t3"), 55.0f), true);
    QVERIFY(warm);
    // Two failed downloads both show the placeholder.
    const QString placeholder = FaceSearchController::kUnloadedPicture;
    QVERIFY(view.addWidget(snap(placeholder, QStringLiteral("t4"), 0), true));
    // The placeholder path is exempt from the duplicate test; otherwise all failed downloads after
    // the first would vanish from the result.
    QVERIFY(view.addWidget(snap(placeholder, QStringLiteral("t5"), 0), true));
    // A picture that does not load makes no tile.
    QVERIFY(!view.addWidget(
            snap(m_dir.filePath(QStringLiteral("missing.png")), QStringLiteral("t6"), 1), true));
    // Pictures a and b plus two placeholders; the duplicate and the missing file left nothing
    // behind.
    QCOMPARE(view.tiles().size(), 4);
    QCOMPARE(warm->getTagLabelText(), QStringLiteral("55%"));
    QCOMPARE(warm->getSecondLabelText(), QStringLiteral("t3"));

    // A temperature above 0 shows as the corner text; 0 shows none.
    ParlexSearchSnapFaceInfo hot =
            snap(writePicture(m_dir.filePath(QStringLiteral("dup/c.png")), Qt::gray),
                 QStringLiteral("t7"), 10);
    hot.set_temperature(36.55);
    QVERIFY(view.addWidget(hot, true));
    view.slotPicWidgetClear();
    QVERIFY(view.tiles().isEmpty());
}

// Paging has to cut the sorted list and not the order in which tiles were added. The test reads
// back the similarities of the tiles shown on each page.
void TestFaceSearchRules::pagesFollowTheSortedOrder()
{
    FaceSearchResultView view;
    view.resize(1200, 800);
    view.setPlatformSearch(false);
    // 45 results whose similarity order differs from the order the tiles were made in.
    for (int i = 0; i < 45; ++i) {
        // 17 and 45 have no common divisor, so each value from 50 to 94 appears exactly once, in
        // mixed order: 50, 67, 84, 56 and so on. Without ties the expected order is unique.
        const int similarity = (i * 17) % 45 + 50;
        const QString path = writePicture(m_dir.filePath(QStringLiteral("pages/%1.png").arg(i)),
                                          QColor::fromHsv(i * 7, 200, 200));
        QVERIFY(view.addWidget(
                snap(path, QStringLiteral("2026-01-01 10:%1:00").arg(i, 2, 10, QLatin1Char('0')),
                     float(similarity)),
                true));
    }
    // Three pages, page 1 current, 20 per page, 45 results in all.
    view.resetPageTool(3, 1, 20, 45);
    view.loadPicWidget();
    // No sort button was pressed, so this is the order a picture search starts with.
    QCOMPARE(view.sortType(), int(FaceSearchResultView::SimilarityDescending));
    auto similarities = [&] {
        QList<int> out;
        // Read from the record behind the tile, which keeps the number itself and not the text on
        // the tile.
        for (Piclab *t : view.shownTiles())
            out << int(view.record(t).get_similarity());
        return out;
    };
    QList<int> all;
    for (int page = 1; page <= 3; ++page) {
        view.slotGoToPage(page, 20);
        const QList<int> shown = similarities();
        // 45 results fill two pages of 20 and leave 5 for the third.
        QCOMPARE(shown.size(), page == 3 ? 5 : 20);
        all << shown;
    }
    // Page 2 continues page 1's order, page 3 ends it.
    QList<int> expected;
    for (int s = 94; s >= 50; --s)
        expected << s;
    // Joined together, the pages must contain each value once and in order; a tile repeated or
    // lost at a page border would show up here.
    QCOMPARE(all, expected);
    QCOMPARE(view.pageTool()->getTotalCount(), 45);

    // One click on the similarity button: ascending, from the first page.
    view.on_similarityPushButton_clicked();
    // Page 3 was open before the click. Seeing 50, 51 and 52 proves both the reversed order and
    // the return to page 1.
    QCOMPARE(similarities().mid(0, 3), (QList<int> {50, 51, 52}));

    // Selection: one ticked tile leaves the track button off, two turn it on.
    view.on_selectPushButton_clicked();
    QCOMPARE(view.tiles().first()->getType(), 3);
    QList<Piclab *> tiles = view.tiles();
    // The tile's own signal is emitted in place of a mouse click on its check box.
    emit tiles.at(0)->signalTopCheck(true);
    QVERIFY(!view.trackButton()->isEnabled());
    emit tiles.at(1)->signalTopCheck(true);
    QVERIFY(view.trackButton()->isEnabled());
    emit tiles.at(1)->signalTopCheck(false);
    // The button follows the current number of ticked tiles, so going back from two to one turns
    // it off again.
    QVERIFY(!view.trackButton()->isEnabled());
}

// Provides main() with an application object, which the widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestFaceSearchRules)
#include "tst_facesearch_rules.moc"
