// The temporary library against platformd: the strangers as rows and cards with pictures from
// both analysis servers (fed strangers included), the filter by channel and occurrences, the
// settings and the auto-add switch, enrolment into a library (and a refused add that keeps the
// strangers), one load at a time and late downloads that build no card, a run that keeps its
// records when the dialog is reopened, the person entry dialog, an operator who may only look,
// and hostile picture paths that write nothing outside the cache.
#include "pages/face/library/EnterPerson.h"
#include "pages/face/library/FormAddPersonInfo.h"
#include "pages/face/library/PersonFormFields.h"
#include "pages/face/library/templib/TempLibBatchAdd.h"
#include "pages/face/library/templib/TempLibFilterDlg.h"
#include "pages/face/library/templib/TempLibMainWidget.h"
#include "pages/face/library/templib/TempLibSetDialog.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/combo/LibraryTreeCombo.h"

#include "app/core/PersonEntryHooks.h"
#include "app/core/WidgetKitHooks.h"
#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "pages/face/FaceInstall.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/controls/FilterTipsLab.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/layout/KtFlowView.h"
#include "widgets/picture/Piclab.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Id of the library the enrolment tests add to and then search for the result.
constexpr int kTempVisitors = 3;
// Upper limit in milliseconds for waits on transfers and runs; a wait ends as soon as its
// condition holds.
constexpr int kWait = 20000;

// Expected texts go through the same lookup by key as the application's texts, so the comparisons
// do not depend on one language's wording.
QString tempLibText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Every tip shown since the test function began: a toast goes away after a while (sooner
// than a loaded machine gets to look at it) or gives way to the next one.
QStringList g_tipsShown;

// Replaces the presenter with one that notes the text first and then still shows the toast, so the
// tests see the normal behaviour as well as the record.
void recordTips()
{
    WidgetKitHooks::setTipsPresenter(
            [](QWidget *parent, const QString &text, int type) {
                g_tipsShown << text;
                KtMessageBoxFlowDownWidget::showMessage(
                        text, parent, static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
            },
            [](QWidget *owner) { KtMessageBoxFlowDownWidget::hideMessageOf(owner); });
}

// A tip of the page's own (through the base widget) or the toast showing now.
bool tipShown(const QString &start)
{
    // Compares only the beginning, so a tip that adds details after the known text still matches.
    // The recorded list comes first; the toast on screen covers one that did not pass through the
    // presenter.
    for (const QString &tip : qAsConst(g_tipsShown))
        if (tip.startsWith(start))
            return true;
    const KtMessageBoxFlowDownWidget *toast = KtMessageBoxFlowDownWidget::current();
    return toast && toast->text().startsWith(start);
}

// Every stranger the administrator sees, newest first.
std::vector<TempGroupRecord> strangers(int occurs = 0,
                                       const std::vector<std::string> &channels = {})
{
    // Asks the platform directly, past any page, so its answer can serve as the reference for what
    // a page shows.
    ParlexGetTemporaryGroupInfoRequestMessage request;
    ST_TempGroupRetrievalParam p;
    p.occurs = occurs;
    p.retrieval_type = 1;
    p.channel_uids = channels;
    request.setRetrievalParam(p);
    // Large enough to get the test's strangers in one page; beyond 1000 the list would be cut.
    request.page_size = 1000;
    ParlexGetTemporaryGroupInfoResponseMessage response;
    // A failed query gives the same empty list as a library without strangers, so a caller that
    // expects an absence relies on the session being logged in.
    if (!ZRPClientAIManager::instance()->sendPagedQuery(request, response))
        return {};
    return response.records;
}

// Searches one library and keeps only exact names. A name query may match more widely, and then
// Stranger_1 would also count Stranger_10.
std::vector<ParlexArchive> tempArchivesOf(int library, const QString &name)
{
    ParlexGetArchiveRequestMessage request;
    request.setListGroupID({library});
    request.page_size = 1000;
    request.setArchiveName(name.toStdString());
    ParlexGetArchiveResponseMessage response;
    if (!ZRPClientAIManager::instance()->getArchive(request, response))
        return {};
    std::vector<ParlexArchive> exact;
    for (const ParlexArchive &a : response.archives)
        if (QString::fromStdString(a.get_name()) == name)
            exact.push_back(a);
    return exact;
}

// The tree finds its items by the group's code, while the tests know the numeric id, so the id is
// turned into its group first. The result tells whether an item was selected.
bool selectLibrary(KtTreeView *tree, int id)
{
    if (!tree)
        return false;
    const ParlexPersonGroup group = ZRPClientAIManager::instance()->getPersonGroupById(id);
    return tree->setCurrentItemByUid(QString::fromStdString(group.get_code()));
}

// Queries the platform anew on each call instead of looking at a page's records, so it shows
// whether a stranger was really removed. The answer is limited to what the logged-in user may see.
bool hasStranger(int id)
{
    for (const TempGroupRecord &r : strangers())
        if (r.get_id() == id)
            return true;
    return false;
}

// Files under `root` (recursively), as relative paths.
QStringList filesUnder(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    // The iterator promises no order; sorting makes the list the same from run to run.
    out.sort();
    return out;
}

} // namespace

// QtTest runs the slots in the order they are declared, and they share one platform started in
// initTestCase. Changes therefore carry over: enrolled strangers are gone for later tests, and the
// name rule stored by the settings test is still there for the operator test. The strangers with
// hostile paths come last, so their placeholder cards do not turn up in tests that expect
// pictures. Keep this in mind before moving or adding a test.
class TestTempLibPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void strangersAsRowsAndCards();
    void filterByChannelAndOccurrences();
    void settingsAndAutoAddRoundTrip();
    void switchWaitsForItsLoad();
    void strangersEnrolledIntoALibrary();
    void preselectedLibraryIsTheChosenOne();
    void refusedAddKeepsTheStrangers();
    void refreshWaitsForAnOpenDialog();
    void oneLoadAtATimeAndLateDownloads();
    void reopenedDialogKeepsTheRunningRecords();
    void oneStrangerThroughTheArchiveDialog();
    void entryDialogAddsAPerson();
    void operatorMayOnlyLook();
    void hostilePicturePathsStayInTheCache();

private:
    bool loginAs(const std::string &user, const std::string &password);
    QString picture(const QString &name, const QColor &colour);
    bool loadCards(TempLibMainWidget &page);

    // One platform for the whole class; init() and cleanup() renew only the login and the faults,
    // not its data.
    PlatformdFixture m_pd;
    // Holds pictures made by the tests and the absolute path that must stay unwritten; the
    // directory goes with the object.
    QTemporaryDir m_dir;
};

// The login goes through the shared client instance, so it changes the user for every page and
// helper used afterwards, not just for the caller.
bool TestTempLibPlatform::loginAs(const std::string &user, const std::string &password)
{
    return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                        QString::fromStdString(user),
                                        QString::fromStdString(password));
}

// Writes a plain 320 x 400 image of one colour and returns its full path, for dialogs that need a
// file from disk.
QString TestTempLibPlatform::picture(const QString &name, const QColor &colour)
{
    const QString path = m_dir.filePath(name);
    QImage image(320, 400, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

// Loads page 1 and waits until every record of it has its card.
bool TestTempLibPlatform::loadCards(TempLibMainWidget &page)
{
    // The records are there when refreshFirstPage returns, but the cards follow as the pictures
    // arrive, hence the wait. An empty page counts as failure, so callers may take the first card
    // or record after a success.
    page.refreshFirstPage();
    if (page.records().empty())
        return false;
    return QTest::qWaitFor([&page] { return page.cards().size() == int(page.records().size()); },
                           kWait);
}

void TestTempLibPlatform::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    // Comes after the widget kit is installed, because a presenter set later would take the place
    // of the recording one.
    recordTips();
    FaceInstall::install();
    QVERIFY(m_dir.isValid());
    PlatformdFixture::Options options;
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    // A restart asked for by the client does nothing here, so logging in as another user cannot
    // restart the test process.
    ZrpClient::setRestartHandler([] {});
}

void TestTempLibPlatform::init()
{
    // Without this, a tip shown in an earlier test could satisfy tipShown() in this one.
    g_tipsShown.clear();
    // Logging in again each time also restores the administrator when the operator test stopped
    // halfway.
    QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
    // Loads the library groups for this session; selectLibrary() looks its ids up among them.
    ZRPClientAIManager::instance()->initPersonGroup();
}

void TestTempLibPlatform::cleanup()
{
    // A failed check leaves the test function at once, so faults still set are removed here rather
    // than at the end of each test.
    m_pd.clearFaults();
}

void TestTempLibPlatform::strangersAsRowsAndCards()
{
    // Two strangers fed as the scheduler would feed them.
    const int before = int(strangers().size());
    // The platform's control channel creates the strangers; the count below proves that two new
    // ones were added rather than two known ones seen again.
    QVERIFY(m_pd.control({{QStringLiteral("cmd"), QStringLiteral("strangers")},
                          {QStringLiteral("count"), 2},
                          {QStringLiteral("fresh"), true}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    const std::vector<TempGroupRecord> all = strangers();
    QCOMPARE(int(all.size()), before + 2);

    TempLibMainWidget page;
    page.resize(1200, 800);
    page.show();
    QVERIFY(loadCards(page));
    // Holds only while all strangers fit on the first page.
    QCOMPARE(int(page.records().size()), int(all.size()));
    QVERIFY(page.autoAddSwitch()->isToggled());
    QCOMPARE(page.autoAddLabel()->text(), tempLibText("TK_Use"));
    QVERIFY(page.canSet());
    QVERIFY(!page.button(QStringLiteral("pushButtonTempLibSet"))->isHidden());
    // Every card shows its stranger's picture, fetched from the server holding it: the seed
    // has strangers held by only one of the two analysis servers.
    QSet<QString> servers;
    for (Piclab *card : page.cards()) {
        const TempGroupRecord r = page.cardRecord(card);
        // Gives the server and its list of picture paths; the first path of that list is the one
        // the card shows.
        const auto first = TempLibMainWidget::getFirstServerPics(r);
        servers.insert(first.first);
        QVERIFY2(card->hasPicture(), r.get_name().c_str());
        // The cache path is built from the server as well as the picture's own path, so the check
        // also proves which server the picture was taken from.
        QCOMPARE(card->getPicPath(),
                 PictureCachePath::forServer(first.first,
                                             QString::fromStdString(first.second.front())));
        QVERIFY(QFileInfo::exists(card->getPicPath()));
        QCOMPARE(card->getType(), 4); // layout 13 behaves as a selectable tile
    }
    // Equality of the sets demands that each server supplied at least one card and that no other
    // name appeared, an empty one included.
    QCOMPARE(servers, QSet<QString>({"IAU0001", "IAU0002"}));
    // The pager comes back once every download was handled.
    QVERIFY(page.pendingTasks().isEmpty());
    // The table: one row per stranger, the device column named from the cache.
    page.on_listPushButton_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(page.table()->rowCount(), int(all.size()), kWait);
    const TempGroupRecord &newest = page.records().front();
    // Row 0 is the first record of the page. Column 1 holds the name, 2 the device and 3 the
    // number of occurrences.
    QCOMPARE(page.table()->getCellText(0, 1), QString::fromStdString(newest.get_name()));
    const ParlexChannel *channel =
            ZrpClient::instance()->getChannelByUid(newest.get_channel_uids().front());
    QVERIFY(channel);
    // Only the beginning is compared, because a stranger can carry several channels and just the
    // first one was looked up.
    QVERIFY(page.table()->getCellText(0, 2).startsWith(
            QString::fromStdString(channel->get_channel_name())));
    QCOMPARE(page.table()->getCellText(0, 3), QString::number(newest.get_occurs()));
    // The search by picture opens the face search page with the cached picture.
    page.on_marginPushButton_clicked();
    // Going back to the card view builds the cards anew, so wait for them before taking one; card
    // pointers from before the table view are not used again.
    QTRY_COMPARE_WITH_TIMEOUT(page.cards().size(), int(page.records().size()), kWait);
    QList<QPair<int, ParamMap>> search;
    connect(&page, &BaseWidget::gotoFunctionCard, this,
            [&search](FunctionWidget id, ParamMap params) {
                search.append({id, params});
            });
    Piclab *card = page.cards().front();
    // Stands for a click on the card's search button. The connection is direct, so the list is
    // filled by the time emit returns.
    emit card->signalSearch();
    QCOMPARE(search.size(), 1);
    QCOMPARE(search.at(0).first, 27);
    QCOMPARE(search.at(0).second.value(QStringLiteral("url")), card->getPicPath());
}

void TestTempLibPlatform::filterByChannelAndOccurrences()
{
    TempLibMainWidget page;
    page.show();
    page.refreshFirstPage();
    const std::vector<TempGroupRecord> all = page.records();
    QVERIFY(!all.empty());
    // Taking the channel from a stranger that exists ensures that the filter has something to
    // find.
    const std::string channel = all.front().get_channel_uids().front();
    TempLibFilterParam filter;
    filter.channelUids = {channel};
    filter.devText = QString::fromStdString(channel);
    // The limit is exclusive: with 3, a stranger seen three times is left out and one seen four
    // times is shown.
    filter.occurs = 3;
    page.slotStartFilterSearch(filter);
    QVERIFY(!page.records().empty());
    for (const TempGroupRecord &r : page.records()) {
        QVERIFY(r.get_occurs() > 3);
        const auto &uids = r.get_channel_uids();
        QVERIFY(std::find(uids.begin(), uids.end(), channel) != uids.end());
    }
    // The loop above proves that nothing wrong is shown; comparing with a direct query proves that
    // nothing is missing.
    QCOMPARE(int(page.records().size()), int(strangers(3, {channel}).size()));
    // One tip for each condition set: the device first, the occurrences second.
    QCOMPARE(page.filterTips().size(), 2);
    QTRY_VERIFY(tipShown(tempLibText("TK_FilterFinished")));
    // Closing the occurrence tip keeps the channel; closing the device tip covers all again.
    FilterTipsLab *occursTip = page.filterTips().at(1);
    // The page recognises the tip to close by its text, so the label's text is handed over exactly
    // as shown.
    page.FilterTipsclose(occursTip->label()->text());
    QCOMPARE(page.filterParam().occurs, 0);
    QCOMPARE(page.filterParam().channelUids, std::vector<std::string>({channel}));
    // The dialog's field has to follow, or opening the filter again would bring back a condition
    // that was closed.
    QCOMPARE(page.filterDialog()->occursEdit()->text(), QStringLiteral("0"));
    QCOMPARE(page.filterTips().size(), 1);
    QCOMPARE(int(page.records().size()), int(strangers(0, {channel}).size()));
    page.FilterTipsclose(page.filterTips().at(0)->label()->text());
    // Covering all channels is expressed by this text in devText, which is why the filter built
    // below sets it too and not just an empty channel list.
    QCOMPARE(page.filterParam().devText, tempLibText("TK_SelectAll"));
    QVERIFY(page.filterTips().isEmpty());
    QCOMPARE(int(page.records().size()), int(all.size()));
    // A range of the last two days.
    filter = TempLibFilterParam();
    filter.devText = tempLibText("TK_SelectAll");
    const QDateTime now = QDateTime::currentDateTime();
    filter.startTime = now.addDays(-2).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    filter.endTime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    page.slotStartFilterSearch(filter);
    QVERIFY(!page.records().empty());
    // Strictly fewer, so the range must really have left someone out; this needs strangers last
    // seen more than two days ago.
    QVERIFY(page.records().size() < all.size());
    // Comparing the times as text works because year, month, day and time stand in that order with
    // fixed widths: 2026-03-09 sorts before 2026-03-10.
    for (const TempGroupRecord &r : page.records())
        QVERIFY(QString::fromStdString(r.get_last_occur_time()) >= filter.startTime);
}

void TestTempLibPlatform::settingsAndAutoAddRoundTrip()
{
    TempLibMainWidget page;
    page.show();
    page.refreshFirstPage();
    page.on_pushButtonTempLibSet_clicked();
    TempLibSetDialog *dialog = page.setDialog();
    QVERIFY(dialog);
    // Entries are found by their stored value, so the test does not depend on their order in the
    // box.
    dialog->nameRuleBox()->setCurrentIndex(dialog->nameRuleBox()->findData(2));
    dialog->saveTimeBox()->setCurrentIndex(dialog->saveTimeBox()->findData(3));
    dialog->photoBox()->setCurrentIndex(dialog->photoBox()->findData(2));
    QSignalSpy saved(dialog, &TempLibSetDialog::tempSetFinished);
    dialog->on_pushButtonOk_clicked();
    // Counted without waiting: saving is complete when the click handler returns.
    QCOMPARE(saved.count(), 1);
    QVERIFY(dialog->isHidden());
    // Opening again shows what the platform stored.
    dialog->nameRuleBox()->setCurrentIndex(0);
    dialog->saveTimeBox()->setCurrentIndex(0);
    // The boxes were moved to index 0 just before, so the values checked next have to come from
    // the stored configuration and not from the choices made above.
    dialog->showConfig();
    QCOMPARE(dialog->nameRuleBox()->currentData().toInt(), 2);
    QCOMPARE(dialog->saveTimeBox()->currentData().toInt(), 3);
    QCOMPARE(dialog->photoBox()->currentData().toInt(), 2);
    // Name rule 2 gives the word for a stranger, one underscore and a number, as the dialog's
    // example shows.
    QCOMPARE(dialog->exampleLabel()->text(),
             tempLibText("TK_Example") + " : " + tempLibText("TK_Stranger") + "_1");
    // The new rule names the next stranger.
    QVERIFY(m_pd.control({{QStringLiteral("cmd"), QStringLiteral("strangers")},
                          {QStringLiteral("count"), 1},
                          {QStringLiteral("fresh"), true}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    const std::vector<TempGroupRecord> now = strangers();
    // The platform makes this name, so it is compared with a fixed word and not a translated one.
    // Under rule 2 Stranger_12 passes, while a name with a second underscore, such as
    // Stranger_20260310_12, would not.
    QVERIFY(QString::fromStdString(now.front().get_name()).startsWith(QStringLiteral("Stranger_")));
    QCOMPARE(QString::fromStdString(now.front().get_name()).count(QLatin1Char('_')), 1);
    dialog->closeDialog();

    // Auto-add off: the page empties and its buttons go; on again brings them back.
    page.slot_autoAddLibEnabled(false);
    QVERIFY(!page.autoAddSwitch()->isToggled());
    QCOMPARE(page.autoAddLabel()->text(), tempLibText("TK_NoUse"));
    QVERIFY(page.records().empty());
    QVERIFY(page.cards().isEmpty());
    // The pager's total has to go to zero with the records, or it would offer pages of a list that
    // is no longer shown.
    QCOMPARE(page.pageTool()->getTotalCount(), 0);
    QVERIFY(!page.button(QStringLiteral("pushButtonBatchEnroll"))->isEnabled());
    QVERIFY(!page.button(QStringLiteral("pushButtonFilter"))->isEnabled());
    page.slot_autoAddLibEnabled(true);
    QVERIFY(page.autoAddSwitch()->isToggled());
    QVERIFY(!page.records().empty());
    // Switching on again loads the list by itself; the test calls no refresh in between.
    QCOMPARE(page.pageTool()->getTotalCount(), int(strangers().size()));
    QVERIFY(page.button(QStringLiteral("pushButtonBatchEnroll"))->isEnabled());
    // A failed load shows nobody and counts nobody.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetTemporaryGroupInfoRequestMessage"), -3));
    page.refreshFirstPage();
    QVERIFY(page.records().empty());
    QCOMPARE(page.pageTool()->getTotalCount(), 0);
    // A refused switch goes back and says why.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexSetTemporaryGroupInfoRequestMessage"), -3));
    // Setting the switch and emitting its signal together stand for a user's click. The page asks
    // the platform within the signal, so the switch is already back when emit returns.
    page.autoAddSwitch()->setToggle(false);
    emit page.autoAddSwitch()->toggled(false);
    QVERIFY(page.autoAddSwitch()->isToggled());
    QCOMPARE(page.autoAddLabel()->text(), tempLibText("TK_Use"));
}

void TestTempLibPlatform::switchWaitsForItsLoad()
{
    TempLibMainWidget page;
    page.show();
    // Nothing asked yet: the switch is neither on nor off.
    QVERIFY(!page.autoAddSwitch()->hasValue());
    QVERIFY(page.autoAddLabel()->text().isEmpty());
    page.refreshFirstPage();
    QVERIFY(page.autoAddSwitch()->hasValue());
    QVERIFY(page.autoAddSwitch()->isToggled());
    QCOMPARE(page.autoAddLabel()->text(), tempLibText("TK_Use"));

    // A load that waits shows no state, not the last one, and a click decides nothing.
    const QString load = QStringLiteral("ParlexGetTemporaryGroupInfoRequestMessage");
    // The platform keeps back one answer to this request until release(), which gives the test a
    // moment inside the load to look at the switch.
    QVERIFY(m_pd.hold(load, 1));
    QSignalSpy toggled(page.autoAddSwitch(), &KtSwitchControl::toggled);
    // refreshFirstPage() does not return until its answer has come, so what happens in the
    // meantime has to run as steps from the event loop inside it.
    NestedSteps steps;
    steps.when([&] { return m_pd.heldCount(load) == 1; },
               [&] {
                   // Failures are collected through check() because a QVERIFY in a lambda would
                   // leave only the lambda, and the test would go on.
                   steps.check(!page.autoAddSwitch()->hasValue(), "no state while waiting");
                   steps.check(page.autoAddLabel()->text().isEmpty(), "no text while waiting");
                   QTest::mouseClick(page.autoAddSwitch(), Qt::LeftButton);
                   steps.check(toggled.isEmpty(), "a click decides nothing");
                   // The load can end only after this, so the release has to come last in the
                   // step.
                   steps.check(m_pd.release(load) == 1, "the load released");
               });
    // Has to start before the refresh: once that call waits, nothing after it runs until the step
    // has released the answer.
    steps.start();
    page.refreshFirstPage();
    QVERIFY2(steps.waitDone(kWait), qPrintable(steps.progress()));
    // Kept apart from the check before it: that one says the step ran, this one that what it saw
    // was right.
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
    QVERIFY(page.autoAddSwitch()->hasValue());
    QVERIFY(page.autoAddSwitch()->isToggled());
    QCOMPARE(page.autoAddLabel()->text(), tempLibText("TK_Use"));

    // A failed load leaves it without a state rather than with a guess.
    QVERIFY(m_pd.fault(load, -3));
    page.refreshFirstPage();
    // The switch was on before the failure, so this also proves that the old state is dropped and
    // not kept.
    QVERIFY(!page.autoAddSwitch()->hasValue());
    QVERIFY(page.autoAddLabel()->text().isEmpty());
}

void TestTempLibPlatform::strangersEnrolledIntoALibrary()
{
    TempLibMainWidget page;
    page.show();
    QVERIFY(loadCards(page));
    // Three cards checked, table order aside: the map's order.
    std::vector<TempGroupRecord> chosen;
    for (Piclab *card : page.cards()) {
        if (chosen.size() == 3)
            break;
        // The tick is set on the card's own check box, as a user would do it; the page then
        // gathers the ticked cards when the batch dialog opens.
        card->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
        QVERIFY(card->isChecked());
        // Copied now, because the page reloads after the enrolment and these cards go away.
        chosen.push_back(page.cardRecord(card));
    }
    QCOMPARE(int(chosen.size()), 3);
    page.on_pushButtonBatchEnroll_clicked();
    TempLibBatchAdd *batch = page.batchDialog();
    QVERIFY(batch);
    QCOMPARE(int(batch->records().size()), 3);
    QCOMPARE(batch->selectedNumberLabel()->text(), tempLibText("TK_SelectedNum") + " : 3");
    QCOMPARE(batch->startNumberEdit()->text(), QStringLiteral("0"));
    // The library the box shows is the one chosen.
    QVERIFY(!batch->libraryBox()->currentText().isEmpty());
    QVERIFY(LibraryTreeCombo::selectedId(batch->libraryBox(), batch->libraryTree()) > 0);
    // No library chosen: nothing starts, nothing goes to a library of its own.
    batch->libraryBox()->setCurrentIndex(-1);
    batch->startNumberEdit()->setText(QStringLiteral("9100"));
    batch->on_pushButtonOk_clicked();
    QVERIFY(!batch->isRunning());
    QVERIFY(LibraryTreeCombo::select(batch->libraryBox(), batch->libraryTree(), kTempVisitors));
    // Created after the refused attempt, so the single signal counted below belongs to the real
    // run.
    QSignalSpy finished(batch, &TempLibBatchAdd::batchAddFinished);
    batch->on_pushButtonOk_clicked();
    // The click only starts the run; the uploads go on in the event loop, which the wait below
    // keeps turning.
    QVERIFY(batch->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!batch->isRunning(), kWait);
    QCOMPARE(batch->successCount(), 3);
    QCOMPARE(batch->failCount(), 0);
    QCOMPARE(finished.count(), 1);
    // The dialog closes by itself only when every add succeeded; with failures it stays open, as
    // refusedAddKeepsTheStrangers() checks.
    QVERIFY(batch->isHidden());
    QStringList numbers;
    for (const TempGroupRecord &r : chosen) {
        const std::vector<ParlexArchive> found =
                tempArchivesOf(kTempVisitors, QString::fromStdString(r.get_name()));
        // Exactly one: none would mean a lost person, two a person added twice.
        QCOMPARE(int(found.size()), 1);
        numbers << QString::fromStdString(found.front().get_certificate_no());
        // No invented birthday.
        QVERIFY(found.front().get_birthday().empty());
        // A successful enrolment also takes the stranger out of the temporary library.
        QVERIFY(!hasStranger(r.get_id()));
    }
    // Which stranger gets which number is left open, so the numbers are sorted first. Counting up
    // from 9100 for three people gives 9100, 9101 and 9102.
    numbers.sort();
    QCOMPARE(numbers, QStringList({"9100", "9101", "9102"}));
    // The page reloaded without them.
    QTRY_VERIFY(tipShown(tempLibText("TK_AddSuccess")));
    for (const TempGroupRecord &r : page.records())
        for (const TempGroupRecord &c : chosen)
            QVERIFY(r.get_id() != c.get_id());
}

// The batch dialog opens with a library shown: Save enrols into it, as it would into one
// picked by hand (it answered "Choose a library" before).
void TestTempLibPlatform::preselectedLibraryIsTheChosenOne()
{
    TempLibMainWidget page;
    page.show();
    QVERIFY(loadCards(page));
    // A copy of the first record; the page's own list is replaced when it reloads after the
    // enrolment.
    const std::vector<TempGroupRecord> chosen(page.records().begin(), page.records().begin() + 1);
    page.on_pushButtonBatchEnroll_clicked();
    TempLibBatchAdd *batch = page.batchDialog();
    // Hands the records over directly, so no card has to be ticked.
    batch->showForRecords(chosen);
    const QString shown = batch->libraryBox()->currentText();
    QVERIFY(!shown.isEmpty());
    // Read before saving and used for the search afterwards, so the test follows whatever library
    // was preselected instead of assuming one.
    const int library = LibraryTreeCombo::selectedId(batch->libraryBox(), batch->libraryTree());
    QVERIFY(library > 0);
    // Each test that enrols starts from a number of its own (9100, 9200, 9300, 9400), since the
    // people added stay on the shared platform and the numbers should not meet.
    batch->startNumberEdit()->setText(QStringLiteral("9400"));
    QSignalSpy finished(batch, &TempLibBatchAdd::batchAddFinished);
    batch->on_pushButtonOk_clicked();
    QVERIFY(batch->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!batch->isRunning(), kWait);
    QCOMPARE(batch->successCount(), 1);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!tipShown(tempLibText("TK_SelectLibrary")));
    QCOMPARE(int(tempArchivesOf(library, QString::fromStdString(chosen.front().get_name())).size()),
             1);
    // Opened again: the library chosen last is the one shown.
    batch->showForRecords({});
    // Compares the id as well as the text shown, so that the box and the tree behind it cannot
    // point to different libraries.
    QCOMPARE(LibraryTreeCombo::selectedId(batch->libraryBox(), batch->libraryTree()), library);
    QCOMPARE(batch->libraryBox()->currentText(), shown);
    batch->closeDialog();
}

void TestTempLibPlatform::refusedAddKeepsTheStrangers()
{
    TempLibMainWidget page;
    page.show();
    QVERIFY(loadCards(page));
    std::vector<TempGroupRecord> chosen(page.records().begin(), page.records().begin() + 2);
    page.on_pushButtonBatchEnroll_clicked();
    TempLibBatchAdd *batch = page.batchDialog();
    batch->showForRecords(chosen);
    QVERIFY(LibraryTreeCombo::select(batch->libraryBox(), batch->libraryTree(), kTempVisitors));
    batch->startNumberEdit()->setText(QStringLiteral("9200"));
    // The fault hits the add itself and not the picture uploads before it, so the run gets as far
    // as the platform's refusal.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexAddPersonRequestMessage"), -3));
    QSignalSpy finished(batch, &TempLibBatchAdd::batchAddFinished);
    batch->on_pushButtonOk_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(!batch->isRunning(), kWait);
    QCOMPARE(batch->failCount(), 2);
    // No signal that the batch finished, since that would announce an enrolment that did not take
    // place.
    QCOMPARE(finished.count(), 0);
    QVERIFY(!batch->isHidden());
    QTRY_VERIFY(tipShown(tempLibText("TK_PartAddFailed")));
    // Both sides are checked: the stranger must still be in the temporary library and must not
    // have reached the chosen one.
    for (const TempGroupRecord &r : chosen) {
        QVERIFY(hasStranger(r.get_id()));
        QVERIFY(tempArchivesOf(kTempVisitors, QString::fromStdString(r.get_name())).empty());
    }
    batch->closeDialog();
}

void TestTempLibPlatform::refreshWaitsForAnOpenDialog()
{
    TempLibMainWidget page;
    page.show();
    QVERIFY(loadCards(page));
    Piclab *ticked = page.cards().first();
    // The id is kept because the card itself is gone once the held refresh has run.
    const int id = page.cardRecord(ticked).get_id();
    ticked->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    page.on_pushButtonBatchEnroll_clicked();
    TempLibBatchAdd *batch = page.batchDialog();
    QVERIFY(batch && batch->isVisible());
    QCOMPARE(batch->selectedNumberLabel()->text(), tempLibText("TK_SelectedNum") + " : 1");
    // The page's timer ticks while the dialog is open: the cards under it stay, ticked.
    const int loads = page.loadCount();
    // Calls the timer's slot directly instead of waiting for the timer to fire.
    page.slot_refreshUI();
    QCOMPARE(page.loadCount(), loads);
    // Looks for the pointer in the list first: had the cards been rebuilt, ticked would point to a
    // deleted card, and && keeps it from being used then.
    QVERIFY(page.cards().contains(ticked) && ticked->isChecked());
    // Closed without enrolling: the refresh it held runs.
    batch->closeDialog();
    // Exactly one more load: the tick is made up for once after the dialog closes, from the event
    // loop, hence the wait.
    QTRY_COMPARE(page.loadCount(), loads + 1);
    QTRY_VERIFY_WITH_TIMEOUT(page.pendingTasks().isEmpty(), kWait);
    bool listed = false;
    for (const TempGroupRecord &r : page.records())
        listed = listed || r.get_id() == id;
    QVERIFY(listed);
}

void TestTempLibPlatform::oneLoadAtATimeAndLateDownloads()
{
    TempLibMainWidget page;
    page.show();
    // A pager click arriving while the load lets events through starts no second load.
    const int loads = page.loadCount();
    // Timers of zero delay fire as soon as the load lets events through, so the pager's signal and
    // the refresh below both arrive in the middle of it.
    QTimer::singleShot(0, page.pageTool(),
                       [&page] { emit page.pageTool()->signalGoToPage(2, 10); });
    QTimer::singleShot(0, &page, [&page] { page.slot_refreshUI(); });
    page.refreshFirstPage();
    // One load for three requests: the two that came during it were dropped and not queued.
    QCOMPARE(page.loadCount(), loads + 1);
    QVERIFY(!page.isLoading());
    // Completions of the tasks of an earlier load build no card: slow transfers keep the
    // first load's downloads queued while the second load replaces them.
    QTRY_VERIFY_WITH_TIMEOUT(page.pendingTasks().isEmpty(), kWait);
    // With 200 ms for each chunk the downloads are still under way when slotGoToPage() returns, so
    // there are task ids to remember.
    m_pd.control({{QStringLiteral("cmd"), QStringLiteral("set")},
                  {QStringLiteral("chunkDelayMs"), 200}});
    page.slotGoToPage(1, 10);
    const QList<int> first = page.pendingTasks();
    QVERIFY(!first.isEmpty());
    // Full speed again before the second load, which would otherwise be slowed as well.
    m_pd.control(
            {{QStringLiteral("cmd"), QStringLiteral("set")}, {QStringLiteral("chunkDelayMs"), 0}});
    page.slotGoToPage(1, 10);
    // The second load starts with tasks of its own; an id left from the first would let a late
    // completion pass as current.
    for (int id : first)
        QVERIFY(!page.pendingTasks().contains(id));
    QTRY_VERIFY_WITH_TIMEOUT(page.pendingTasks().isEmpty(), kWait);
    // Leaves time for completions of the first load to arrive, so that a card built from one would
    // be counted below.
    QTest::qWait(200);
    const int cards = page.cards().size();
    QCOMPARE(cards, int(page.records().size()));
    // A task id the page used to know. The event below reports it as complete, with a record of
    // its own that is easy to recognise by its id.
    const int stale = first.front();
    TempGroupRecord ghost;
    ghost.set_id(424242);
    ghost.set_pictures({{"IAU0001", {"faces/person0001.png"}}});
    QCoreApplication::postEvent(&page,
                                new FileTransStateEvent(0, stale, 1, 1, true, 100, 424242, &ghost));
    // Delivers the event at once, while ghost still exists: the event carries only its address.
    QCoreApplication::sendPostedEvents(&page);
    QCOMPARE(page.cards().size(), cards);
    for (Piclab *card : page.cards())
        QVERIFY(page.cardRecord(card).get_id() != 424242);
}

void TestTempLibPlatform::reopenedDialogKeepsTheRunningRecords()
{
    TempLibMainWidget page;
    page.show();
    QVERIFY(loadCards(page));
    // Two records for the run and two others for the reopening, with none in common.
    QVERIFY(page.records().size() >= 4);
    const std::vector<TempGroupRecord> first(page.records().begin(), page.records().begin() + 2);
    const std::vector<TempGroupRecord> second(page.records().begin() + 2,
                                              page.records().begin() + 4);
    page.on_pushButtonBatchEnroll_clicked();
    TempLibBatchAdd *batch = page.batchDialog();
    batch->showForRecords(first);
    QVERIFY(LibraryTreeCombo::select(batch->libraryBox(), batch->libraryTree(), kTempVisitors));
    batch->startNumberEdit()->setText(QStringLiteral("9300"));
    batch->on_pushButtonOk_clicked();
    QVERIFY(batch->isRunning());
    // Reopened with other records while the uploads run: the run keeps its own.
    batch->showForRecords(second);
    QCOMPARE(int(batch->records().size()), 2);
    // Both lists have two records, so their number does not tell them apart; the ids show that the
    // run still works on the first pair.
    for (const TempGroupRecord &r : batch->pendingUploads())
        QVERIFY(r.get_id() == first.at(0).get_id() || r.get_id() == first.at(1).get_id());
    QTRY_VERIFY_WITH_TIMEOUT(!batch->isRunning(), kWait);
    QCOMPARE(batch->successCount(), 2);
    for (const TempGroupRecord &r : first) {
        QVERIFY(!hasStranger(r.get_id()));
        QCOMPARE(int(tempArchivesOf(kTempVisitors, QString::fromStdString(r.get_name())).size()),
                 1);
    }
    // The second pair must be untouched: still strangers, and not in the library.
    for (const TempGroupRecord &r : second) {
        QVERIFY(hasStranger(r.get_id()));
        QVERIFY(tempArchivesOf(kTempVisitors, QString::fromStdString(r.get_name())).empty());
    }
}

void TestTempLibPlatform::oneStrangerThroughTheArchiveDialog()
{
    TempLibMainWidget page;
    page.show();
    QVERIFY(loadCards(page));
    Piclab *card = page.cards().front();
    const TempGroupRecord stranger = page.cardRecord(card);
    // Stands for the add button on the card, which opens the dialog filled in from that card's
    // stranger.
    emit card->signalTopAdd();
    FormAddPersonInfo *dialog = page.addPersonDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isAddMode());
    QCOMPARE(dialog->nameEdit()->text(), QString::fromStdString(stranger.get_name()));
    // Fills the library tree; the selection after it finds nothing in an empty one.
    dialog->loadLibraries();
    QVERIFY(selectLibrary(dialog->libraryTree(), kTempVisitors));
    dialog->numberEdit()->setText(QStringLiteral("T9400"));
    // The add refused: the stranger stays.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexAddArchiveRequestMessage"), -3));
    dialog->on_savePushButton_clicked();
    // The task id turns negative when the picture's upload is over. The add request follows the
    // upload, so the short wait after this leaves time for its refusal.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->uploadTaskId() < 0, kWait);
    QTest::qWait(100);
    QVERIFY(hasStranger(stranger.get_id()));
    // The dialog keeps its contents after the refusal, so the same save can simply be repeated
    // once the fault is gone.
    m_pd.clearFaults();
    QSignalSpy added(dialog, &FormAddPersonInfo::signalAddPerson);
    dialog->on_savePushButton_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, kWait);
    // The stranger goes only after the person was added; the refused attempt above left it in
    // place.
    QVERIFY(!hasStranger(stranger.get_id()));
    QCOMPARE(int(tempArchivesOf(kTempVisitors, QString::fromStdString(stranger.get_name())).size()),
             1);
}

void TestTempLibPlatform::entryDialogAddsAPerson()
{
    // Opened through the hook, as the thermal snapshot list opens it.
    QWidget opener;
    // The hook returns a plain QWidget, so the caller needs no knowledge of the dialog's class;
    // the cast below proves which one was created.
    QWidget *entry = PersonEntryHooks::create(&opener);
    auto *dialog = qobject_cast<EnterPerson *>(entry);
    QVERIFY(dialog);
    // The opener owns the dialog and deletes it at the end of the test.
    QCOMPARE(dialog->parent(), &opener);
    const QString face = picture(QStringLiteral("entry.png"), Qt::darkYellow);
    QVERIFY(PersonEntryHooks::open(entry, face));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->picturePath(), face);
    // Called by hand so that the lists are filled before the test reads them.
    dialog->doAfterWidgetShow();
    QVERIFY(dialog->typeBox()->count() > 0);
    dialog->nameEdit()->setText(QStringLiteral("Entry Person"));
    dialog->numberEdit()->setText(QStringLiteral("E9500"));
    // Opened without a library: the first one the user may add to is chosen, and the field
    // shows that library, never a choice Save would refuse.
    const int preselected = PersonFormFields::libraryId(dialog->libraryTree());
    QVERIFY(preselected > 0);
    Node chosen;
    QVERIFY(dialog->libraryTree()->getCurrentItemData(chosen));
    QCOMPARE(dialog->libraryBox()->currentText(), chosen.name);
    QVERIFY(selectLibrary(dialog->libraryTree(), kTempVisitors));
    // The string form finds the signals by name at run time. A misspelt or renamed signal still
    // compiles, but the spy then counts nothing and the wait below runs out.
    QSignalSpy added(dialog, SIGNAL(signalAddPerson()));
    QSignalSpy closed(dialog, SIGNAL(signalClose()));
    dialog->on_savePushButton_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(closed.count() >= 1, kWait);
    const std::vector<ParlexArchive> found =
            tempArchivesOf(kTempVisitors, QStringLiteral("Entry Person"));
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found.front().get_certificate_no(), std::string("E9500"));
    // The picture is cleared after a successful add, so the next person cannot get it by mistake.
    QVERIFY(dialog->picturePath().isEmpty());
    // Save and New keeps the dialog open; the next add needs a new picture.
    QVERIFY(PersonEntryHooks::open(entry, face));
    dialog->doAfterWidgetShow();
    QVERIFY(selectLibrary(dialog->libraryTree(), kTempVisitors));
    dialog->nameEdit()->setText(QStringLiteral("Entry Second"));
    dialog->numberEdit()->setText(QStringLiteral("E9501"));
    dialog->on_saveNewPushButton_clicked();
    // The spy has counted since the first add, so the second one brings it to 2.
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 2, kWait);
    QVERIFY(dialog->isVisible());
    // The library, name and number are all filled in again, which leaves the picture as the only
    // thing missing for the save below.
    QVERIFY(selectLibrary(dialog->libraryTree(), kTempVisitors));
    dialog->nameEdit()->setText(QStringLiteral("Entry Third"));
    dialog->numberEdit()->setText(QStringLiteral("E9502"));
    dialog->on_savePushButton_clicked();
    // The save is stopped by the dialog's own check; the key is spelled this way in the text
    // table.
    QTRY_VERIFY(tipShown(tempLibText("TK_PictrueEmpty")));
    dialog->on_cancelPushButton_clicked();
}

void TestTempLibPlatform::operatorMayOnlyLook()
{
    QVERIFY(loginAs(m_pd.operatorUser(), m_pd.operatorPassword()));
    TempLibMainWidget page;
    page.show();
    page.refreshFirstPage();
    QVERIFY(!page.records().empty());
    QVERIFY(!page.canSet());
    // isHidden() tells that the button itself was hidden; isVisible() would also be false just
    // because a parent is not shown.
    QVERIFY(page.button(QStringLiteral("pushButtonTempLibSet"))->isHidden());
    // Every record shown is of a channel the operator may see.
    for (const TempGroupRecord &r : page.records()) {
        // One visible channel is enough: a stranger seen by several cameras is shown even if some
        // of them are closed to the operator.
        bool visible = false;
        for (const std::string &uid : r.get_channel_uids())
            visible = visible || ZrpClient::instance()->getChannelByUid(uid) != nullptr;
        QVERIFY(visible);
    }
    // The switch and the settings are refused by the platform.
    page.autoAddSwitch()->setToggle(false);
    emit page.autoAddSwitch()->toggled(false);
    QVERIFY(page.autoAddSwitch()->isToggled());
    ParlexSetTemporaryGroupConfigRequestMessage set;
    TempGroupConfig config;
    config.set_save_time(1);
    config.set_photo_type(1);
    // Rule 3 differs from the rule 2 stored by settingsAndAutoAddRoundTrip(), so a configuration
    // written in spite of the refusal would show at the end of this test.
    config.set_name_rule(3);
    set.configuration_block = config;
    ParlexSetTemporaryGroupConfigResponseMessage response;
    QVERIFY(!ZRPClientAIManager::instance()->sendRequest(set, response));
    // Nor may the operator take strangers out.
    ParlexDelPersonRequestMessage del;
    // A stranger the operator does see, so the refusal comes from the missing right and not from
    // an unknown id.
    del.id_list = {page.records().front().get_id()};
    ParlexDelPersonResponseMessage delResponse;
    QVERIFY(!ZRPClientAIManager::instance()->delPerson(del, delResponse));
    // Back to the administrator, who sees every stranger: what is checked next is the platform's
    // state and not the operator's limited view.
    QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(hasStranger(del.id_list.front()));
    ParlexGetTemporaryGroupConfigRequestMessage get;
    ParlexGetTemporaryGroupConfigResponseMessage got;
    QVERIFY(ZRPClientAIManager::instance()->sendRequest(get, got));
    QVERIFY(got.configuration_block.get_name_rule() != 3);
}

void TestTempLibPlatform::hostilePicturePathsStayInTheCache()
{
    const QDir cache(ZRPClientAIManager::getPicCacheDir());
    // Three levels above the cache, so a path that climbs out by two, like the first one below,
    // would still land inside the tree searched afterwards.
    const QString root = QDir::cleanPath(cache.absoluteFilePath(QStringLiteral("../../..")));
    const QString absolute = m_dir.filePath(QStringLiteral("abs.png"));
    // Three ways out: climbing at once, an absolute path, and climbing after a harmless folder,
    // where faces/../../up.png ends one level above its start.
    for (const QString &path :
         {QStringLiteral("../../escaped.png"), absolute, QStringLiteral("faces/../../up.png")}) {
        QVERIFY(m_pd.control({{QStringLiteral("cmd"), QStringLiteral("strangers")},
                              {QStringLiteral("count"), 1},
                              {QStringLiteral("fresh"), true},
                              {QStringLiteral("picture"), path}})
                        .value(QStringLiteral("ok"))
                        .toBool());
    }
    TempLibMainWidget page;
    page.show();
    // Waits for the hostile strangers as well, since they get cards too; the files are searched
    // only after the page has dealt with every record.
    QVERIFY(loadCards(page));
    // The hostile strangers show as placeholder cards; nothing was written for them.
    int placeholders = 0;
    for (Piclab *card : page.cards())
        if (!card->hasPicture())
            ++placeholders;
    // Exactly three, so each hostile path was refused and no ordinary stranger lost its picture.
    QCOMPARE(placeholders, 3);
    // Checked separately, because the temporary directory need not lie under the tree searched
    // below.
    QVERIFY(!QFileInfo::exists(absolute));
    const QStringList files = filesUnder(root);
    // Compares only the ending, so such a file is found at whatever depth it was written, inside
    // the cache folder too.
    for (const QString &f : files)
        QVERIFY2(!f.endsWith(QStringLiteral("escaped.png")) &&
                         !f.endsWith(QStringLiteral("up.png")),
                 qPrintable(f));
}

// The pages are real widgets, so this main creates a full QApplication, unlike the guiless one
// that suffices for tests of plain rules.
QTEST_MAIN(TestTempLibPlatform)
#include "tst_templib_platform.moc"
