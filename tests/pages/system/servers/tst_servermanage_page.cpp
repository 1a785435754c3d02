// The server management page over a fake server manager: tabs by kind, the current server
// across refreshes, the delete guards, the refresh timer, the panel's edit and save, and the
// parameter dialog's load and save.

#include "pages/system/servers/ServerManageWidget.h"
#include "pages/system/servers/ServerOtherParamSetDlg.h"
#include "tests/pages/system/servers/FakeServerLink.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Domain ids 1 and 2 become tree rows 0 and 1, since the tests address rows by position and the
// fake's maps by id. The call order within a domain fixes its rows too: CMU1 is row 0, MDU1 row 1,
// IAU1 row 2, CU1 row 3. Adding or moving a server here shifts the numbers used in the data tables
// below.
void seed()
{
    // The state is one shared instance that outlives each page, so the reset must come first.
    // Otherwise error codes, edited server lists and recorded requests of the previous test would
    // carry over.
    FakeServerState &s = FakeServerState::instance();
    s.reset();
    s.domains = {FakeServerState::domain(1, "Local"), FakeServerState::domain(2, "East")};
    // The number after the domain's server is its state, 1 for online and 0 for offline. The
    // parameters deliberately mix usable values with an empty path and a width that is no number,
    // and they leave the face height out, so the dialog tests can tell reported, unusable and
    // absent values apart.
    s.addServer(1, FakeServerState::server(11, "CMU1", "Central", 2), 1,
                {{"LogLevel", "a:3,b:3"},
                 {"LogReserve", "15"},
                 {"DataReserve", "90"},
                 {"FaceAlgoMode", "2"},
                 {"SyncTimeSwitch", "2"},
                 {"FaceRecognitionSwitch", "2"},
                 {"FaceQulity", "0.8"},
                 {"FaceWidth", "x1"},
                 {"SnapPath", ""}});
    // A media server reports neither DataReserve nor SnapReserve here, whereas the analysis server
    // below names its days SnapReserve and the management server above uses DataReserve.
    s.addServer(1, FakeServerState::server(12, "MDU1", "Media", 3), 1,
                {{"LogLevel", "m:4"}, {"LogReserve", "7"}});
    s.addServer(1, FakeServerState::server(13, "IAU1", "Analysis", 5), 1,
                {{"LogLevel", "i:7"}, {"LogReserve", "30"}, {"SnapReserve", "30"}});
    // CU1 is offline and has no tabs at all, which makes it the odd row of the kind table.
    s.addServer(1, FakeServerState::server(14, "CU1", "Access", 1), 0, {{"LogLevel", "c:3"}});
    // The branch's management server lacks its days and reports a reserve that is no number.
    s.addServer(2, FakeServerState::server(21, "CMU2", "Branch", 2), 0,
                {{"LogLevel", "x:3"}, {"LogReserve", "abc"}});
}

template<class T>
T *child(QWidget *page, const char *name)
{
    // The lookup goes by object name and type through the whole widget subtree. It gives null when
    // either differs, and the callers use the result at once, so these names must match the object
    // names of the page.
    return page->findChild<T *>(QLatin1String(name));
}

QStandardItemModel *model(QWidget *page)
{
    // The cast gives null for a model of another class, so the tests depend on the tree view
    // holding the QStandardItemModel directly, without a proxy in between.
    return qobject_cast<QStandardItemModel *>(child<QTreeView>(page, "treeView")->model());
}

// Picks a tree row by position and calls the click slot directly. A negative server number means
// the domain row itself: click(page, 1, -1) is the second domain, click(page, 1, 0) its first
// server.
void click(ServerManageWidget *page, int domain, int server)
{
    QStandardItemModel *m = model(page);
    const QModelIndex index =
            server < 0 ? m->index(domain, 0) : m->index(server, 0, m->index(domain, 0));
    // A failed QVERIFY leaves just this helper. The test is marked as failed but its remaining
    // lines still run, so later failures may be a result of this one.
    QVERIFY(index.isValid());
    // The slot is found by its name and argument type at run time. Page and test share a thread,
    // so it runs to its end before the call returns and the results can be checked on the next
    // line.
    QVERIFY(QMetaObject::invokeMethod(page, "slotServTreeItemClicked", Q_ARG(QModelIndex, index)));
}

void invoke(ServerManageWidget *page, const char *slot)
{
    // Calls a slot without arguments by name, which also reaches private slots. A renamed slot
    // shows up as a failed check here and not as a build error.
    QVERIFY(QMetaObject::invokeMethod(page, slot));
}

} // namespace

// Qt Test runs init, the test and cleanup once per test function, and once per data row where
// there is a table. A test therefore sees a page built from the fresh seed, changes the fake's
// state or the widgets, calls slots, and then reads the page or the requests the fake recorded.
class TestServerManagePage : public QObject
{
    Q_OBJECT

private:
    // Owned here so that cleanup can destroy the page while the fake state it was built from is
    // still unchanged by the next seed.
    std::unique_ptr<ServerManageWidget> m_page;

private slots:
    void initTestCase()
    {
        // The factory has to be in place before the first page is constructed, because the
        // constructor already builds the tree through the link. It is set once and serves the
        // pages of all tests in this class.
        ServerPageLink::setFactory([] { return std::make_unique<FakeServerLink>(); });
    }

    void init()
    {
        // Seeding comes before the construction, as the page reads domains and servers while it is
        // being constructed. Changes made later in a test become visible through a slot such as
        // slotUpdateServerTree.
        seed();
        m_page = std::make_unique<ServerManageWidget>();
    }

    // The page goes before the next init resets the shared state, so no old page with a running
    // timer is left to read the new seed.
    void cleanup() { m_page.reset(); }

    void builtAtConstruction()
    {
        QStandardItemModel *m = model(m_page.get());
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->item(0)->rowCount(), 4);
        QCOMPARE(m->item(1)->rowCount(), 1);
        // With nothing clicked yet, the first server of the first domain is the current one.
        QCOMPARE(m_page->currentServerUID(), QStringLiteral("CMU1"));
        // Construction alone starts no refresh; the timer test below starts it through slots and
        // by showing the page.
        QVERIFY(!m_page->isRefreshRunning());
    }

    void kindToTabs_data()
    {
        // The row counts servers within the first domain. The tabs are compared in order, and the
        // two flags tell whether the Setting button is offered and whether the run environment
        // label has text.
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("runEnv");
        QTest::newRow("management")
                << 0 << QStringList {"TK_Performance", "TK_User", "TK_Device"} << true << false;
        QTest::newRow("media") << 1 << QStringList {"TK_Performance", "TK_DispenseVideo"} << false
                               << false;
        QTest::newRow("analysis") << 2 << QStringList {"TK_Performance", "TK_SnapInfo"} << false
                                  << true;
        // An access server expects an empty list, so the tabs of the server selected at
        // construction must be taken away and not merely left unfilled.
        QTest::newRow("access server") << 3 << QStringList {} << false << false;
    }

    void kindToTabs()
    {
        QFETCH(int, row);
        QFETCH(QStringList, tabs);
        QFETCH(bool, setting);
        QFETCH(bool, runEnv);
        // The page starts on CMU1 with three tabs, so for the other three rows this click has to
        // replace the tabs that are already there.
        click(m_page.get(), 0, row);
        auto *tabWidget = child<QTabWidget>(m_page.get(), "tabWidget");
        QStringList titles;
        for (int i = 0; i < tabWidget->count(); ++i)
            titles << tabWidget->tabText(i);
        QCOMPARE(titles, tabs);
        // The page is not shown in this test, so isVisible would be false for its children
        // whatever the page decided. isHidden reports the explicit hiding and works without a
        // window.
        QCOMPARE(!child<QPushButton>(m_page.get(), "pushButtonSetting")->isHidden(), setting);
        QCOMPARE(!child<QLabel>(m_page.get(), "labelIauRunEnv")->text().isEmpty(), runEnv);
        // No backup or restore dialog is wired: their buttons stay hidden.
        QVERIFY(child<QPushButton>(m_page.get(), "pushButtonBack")->isHidden());
        // Every kind fills the panel.
        QCOMPARE(child<QLineEdit>(m_page.get(), "lineEditServName")->text(),
                 QString::fromStdString(
                         FakeServerState::instance().servers[1].at(size_t(row)).get_server_name()));
    }

    void domainRowChangesNothing()
    {
        // A media server is chosen first because its two tabs and its name differ from those of
        // the server selected at construction. Had the domain click reset the page, the checks
        // below would see it.
        click(m_page.get(), 0, 1);
        click(m_page.get(), 1, -1);
        QVERIFY(m_page->isCurrentDomainRow());
        QCOMPARE(child<QTabWidget>(m_page.get(), "tabWidget")->count(), 2);
        QCOMPARE(child<QLineEdit>(m_page.get(), "lineEditServName")->text(),
                 QStringLiteral("Media"));
        // Edit, Save, Refresh, Setting and Delete act on servers only.
        invoke(m_page.get(), "on_pushButtonEdit_clicked");
        // Edit is refused on a domain row, so the Save that follows runs outside edit mode and
        // must send nothing.
        QVERIFY(!m_page->isEditMode());
        invoke(m_page.get(), "on_pushButtonSave_clicked");
        invoke(m_page.get(), "on_pushButtonRefresh_clicked");
        invoke(m_page.get(), "on_pushButtonSetting_clicked");
        invoke(m_page.get(), "on_pushButtonDelete_clicked");
        QVERIFY(FakeServerState::instance().modifies.isEmpty());
        QVERIFY(!m_page->findChild<KtMessageDialog *>());
        // Either outcome is accepted: the dialog was not created at all, or it exists and stays
        // hidden.
        auto *dialog = m_page->findChild<ServerOtherParamSetDlg *>();
        QVERIFY(!dialog || dialog->isHidden());
    }

    void refreshKeepsTheServer()
    {
        // IAU1 is neither the first server nor the default choice, so finding it again after the
        // rebuild proves that the selection was restored by its UID.
        click(m_page.get(), 0, 2);
        invoke(m_page.get(), "slotUpdateServerTree");
        QCOMPARE(m_page->currentServerUID(), QStringLiteral("IAU1"));
        QCOMPARE(child<QTabWidget>(m_page.get(), "tabWidget")->count(), 2);
        // The server left the answer: the first server is selected and clicked.
        auto &local = FakeServerState::instance().servers[1];
        // Removes the entry at index 2, which is IAU1, the current server. The page still shows it
        // until the next update.
        local.erase(local.begin() + 2);
        invoke(m_page.get(), "slotUpdateServerTree");
        QCOMPARE(m_page->currentServerUID(), QStringLiteral("CMU1"));
        // Three tabs belong to a management server, two to the analysis server shown before. The
        // count proves that the fallback also went through the click and did not just move the
        // selection.
        QCOMPARE(child<QTabWidget>(m_page.get(), "tabWidget")->count(), 3);
    }

    void rebuildWithEmptyFirstDomain()
    {
        // The domain itself stays in the answer and keeps its row, now without children. The
        // search for a server to select has to go on to the second domain.
        FakeServerState::instance().servers[1].clear();
        invoke(m_page.get(), "slotUpdateServerTree");
        // No row of the previous build stays current.
        QCOMPARE(m_page->currentServerUID(), QStringLiteral("CMU2"));
        FakeServerState::instance().servers[2].clear();
        invoke(m_page.get(), "slotUpdateServerTree");
        // With no server in either domain the current UID must be empty, and Refresh and Delete
        // find nothing to act on.
        QVERIFY(m_page->currentServerUID().isEmpty());
        invoke(m_page.get(), "on_pushButtonRefresh_clicked");
        invoke(m_page.get(), "on_pushButtonDelete_clicked");
        QVERIFY(FakeServerState::instance().deletes.isEmpty());
    }

    void failedBuildKeepsTheRows()
    {
        // The error code is set after the page was built, so there are two domain rows that a
        // failed update could lose.
        FakeServerState::instance().domainCode = -4011;
        invoke(m_page.get(), "slotUpdateServerTree");
        QCOMPARE(model(m_page.get())->rowCount(), 2);
        invoke(m_page.get(), "on_pushButtonDelete_clicked");
        QVERIFY(FakeServerState::instance().deletes.isEmpty());
    }

    void deleteGuards_data()
    {
        // Domain and row are tree positions. The last column tells whether Delete opens the
        // confirmation question.
        QTest::addColumn<int>("domain");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("asked");
        QTest::newRow("login's management server") << 0 << 0 << false;
        QTest::newRow("online server") << 0 << 1 << false;
        // CMU2 is a management server as well, like the refused first row. It may be deleted
        // because it is offline and not the one of the login, so the kind alone does not block a
        // delete.
        QTest::newRow("offline server") << 1 << 0 << true;
    }

    void deleteGuards()
    {
        QFETCH(int, domain);
        QFETCH(int, row);
        QFETCH(bool, asked);
        click(m_page.get(), domain, row);
        invoke(m_page.get(), "on_pushButtonDelete_clicked");
        // The page is new for each data row, so a message dialog found here can only come from
        // this click on Delete.
        QCOMPARE(m_page->findChild<KtMessageDialog *>() != nullptr, asked);
        if (!asked)
            return;
        // Calling the slot stands for the OK of the question. The delete request is sent from
        // there, not from the Delete button.
        invoke(m_page.get(), "slot_confirmDelete");
        const FakeServerState &s = FakeServerState::instance();
        QCOMPARE(s.deletes.size(), 1);
        QCOMPARE(int(s.deletes.first().list.size()), 1);
        // Both the id and the UID are part of the request, so both are checked against the seeded
        // CMU2.
        QCOMPARE(s.deletes.first().list.front().id, 21);
        QCOMPARE(s.deletes.first().list.front().uid, std::string("CMU2"));
        // After the delete the selection moves up to the domain the server was in, and its row is
        // gone without a rebuild of the tree.
        QVERIFY(m_page->isCurrentDomainRow());
        QCOMPARE(model(m_page.get())->item(1)->rowCount(), 0);
    }

    void refusedDeleteKeepsTheRow()
    {
        // The fake refuses the delete, so the request goes out but the row must stay. This pins
        // the order: first the answer, then the change of the tree.
        FakeServerState::instance().deleteCode = -7008;
        click(m_page.get(), 1, 0);
        invoke(m_page.get(), "on_pushButtonDelete_clicked");
        invoke(m_page.get(), "slot_confirmDelete");
        QCOMPARE(model(m_page.get())->item(1)->rowCount(), 1);
        QCOMPARE(m_page->currentServerUID(), QStringLiteral("CMU2"));
    }

    // The tree is rebuilt while the delete question is open (the refresh timer runs on): the
    // answer acts on the server it was asked about, never on the row current now.
    void deleteConfirmedAfterTheTreeChanged()
    {
        // CMU2 sits at row 0 of the second domain when the question opens. The steps below make
        // that position belong to another server before the answer.
        click(m_page.get(), 1, 0);
        invoke(m_page.get(), "on_pushButtonDelete_clicked");
        auto &servers = FakeServerState::instance().servers;
        // The asked server is still listed, now behind a new first server of its domain.
        servers[2].insert(servers[2].begin(), FakeServerState::server(22, "CMU3", "Other", 2));
        invoke(m_page.get(), "slotUpdateServerTree");
        // Moves the current row to CU1, also offline. A confirmation that used the current row
        // would delete CU1, and one that remembered the position would delete CMU3.
        click(m_page.get(), 0, 3);
        invoke(m_page.get(), "slot_confirmDelete");
        const FakeServerState &s = FakeServerState::instance();
        QCOMPARE(s.deletes.size(), 1);
        QCOMPARE(s.deletes.first().list.front().uid, std::string("CMU2"));
        // The server chosen in the meantime stays current, unlike the plain delete above, where
        // the deleted server was the current one and its domain took over.
        QCOMPARE(m_page->currentServerUID(), QStringLiteral("CU1"));
        QCOMPARE(model(m_page.get())->item(1)->rowCount(), 1);
        QCOMPARE(model(m_page.get())->item(1)->child(0)->text(), QStringLiteral("Other"));

        // Asked again; the server leaves the tree before the answer: nothing is deleted.
        click(m_page.get(), 1, 0);
        invoke(m_page.get(), "on_pushButtonDelete_clicked");
        servers[2].clear();
        invoke(m_page.get(), "slotUpdateServerTree");
        invoke(m_page.get(), "slot_confirmDelete");
        // The list counts since the seed, so 1 is the delete from the first half and the second
        // confirmation added none.
        QCOMPARE(s.deletes.size(), 1);
    }

    void refreshTimer()
    {
        // Two intervals are in play: the longer one when the page starts or is shown, the other
        // when refreshing resumes after an interruption such as an edit.
        invoke(m_page.get(), "slotStartTimer");
        QVERIFY(m_page->isRefreshRunning());
        QCOMPARE(m_page->refreshInterval(), ServerManageWidget::ShowRefreshMs);
        invoke(m_page.get(), "on_pushButtonEdit_clicked");
        // Editing stops the refresh and Cancel starts it again, now with the resume interval.
        QVERIFY(!m_page->isRefreshRunning());
        invoke(m_page.get(), "on_pushButtonCancel_clicked");
        QVERIFY(m_page->isRefreshRunning());
        QCOMPARE(m_page->refreshInterval(), ServerManageWidget::ResumeRefreshMs);
        // Back stops the refresh too, and slotBeginAutoRefresh is the way to resume it.
        invoke(m_page.get(), "on_pushButtonBack_clicked");
        QVERIFY(!m_page->isRefreshRunning());
        m_page->slotBeginAutoRefresh();
        QCOMPARE(m_page->refreshInterval(), ServerManageWidget::ResumeRefreshMs);
        QVERIFY(m_page->isRefreshRunning());
        // Hiding stops it; the start a show schedules brings it back with the longer interval.
        m_page->show();
        m_page->hide();
        // This check has to come before the event loop runs again. The start scheduled by the show
        // is still pending, and the next line lets it happen.
        QVERIFY(!m_page->isRefreshRunning());
        QTRY_VERIFY(m_page->isRefreshRunning());
        QCOMPARE(m_page->refreshInterval(), ServerManageWidget::ShowRefreshMs);
    }

    void panelOfABranchServer()
    {
        // Selects CMU2, which is offline, in the second domain, and reports an unusable log
        // reserve. One click therefore covers the domain choice, the state text and the handling
        // of bad values.
        click(m_page.get(), 1, 0);
        // The domain the server sits under, not the first one.
        QCOMPARE(child<QComboBox>(m_page.get(), "comboBoxDomain")->currentText(),
                 QStringLiteral("East"));
        QCOMPARE(child<QLabel>(m_page.get(), "labelRunStaValue")->text(),
                 QStringLiteral("TK_Offline"));
        QVERIFY(child<QLabel>(m_page.get(), "labelRunTimeValue")->text().isEmpty());
        // The reserve that is no number and the missing days show nothing and stay disabled.
        auto *reserve = child<QComboBox>(m_page.get(), "comboBoxLogSaveDay");
        auto *days = child<QLineEdit>(m_page.get(), "lineEditDataSaveDay");
        // For "abc" the list stays without entries. A preselected default would look like a stored
        // value and could be sent back by Save.
        QCOMPARE(reserve->count(), 0);
        QVERIFY(days->text().isEmpty());
        invoke(m_page.get(), "on_pushButtonEdit_clicked");
        QVERIFY(m_page->isEditMode());
        QVERIFY(!reserve->isEnabled());
        QVERIFY(!days->isEnabled());
        // The log level was reported properly, so it is the one of the three parameters that can
        // be edited.
        QVERIFY(child<QComboBox>(m_page.get(), "comboBoxLogLevel")->isEnabled());
        invoke(m_page.get(), "on_pushButtonSave_clicked");
        const FakeServerState &s = FakeServerState::instance();
        QCOMPARE(s.modifies.size(), 1);
        const auto &sent = s.modifies.first().server_params;
        // Fields that could not be filled are left out of the request, so a save does not
        // overwrite what the server has under those keys. Here LogLevel remains, with its prefix
        // and its level unchanged.
        QCOMPARE(int(sent.size()), 1);
        QCOMPARE(sent.at("LogLevel"), std::string("x:3"));
        // The panel's save carries 1 in this field, while the save of the parameter dialog carries
        // 2.
        QCOMPARE(s.modifies.first().integer_field_that_follows_the_remote_port, 1);
    }

    void saveOfTheManagementServer()
    {
        click(m_page.get(), 0, 0);
        QCOMPARE(child<QComboBox>(m_page.get(), "comboBoxLogSaveDay")->count(), 4);
        // The exact text has to be read right after the click, before the clock moves it. The wait
        // below then expects a new seconds part with the same hours and minutes: starting at 5 and
        // waiting at most 10 seconds ends near 15, well before the minute changes.
        QCOMPARE(child<QLabel>(m_page.get(), "labelRunTimeValue")->text(),
                 QStringLiteral("1TK_Hour 2TK_Minute 5TK_SecondUnit"));
        // The run time goes on with the clock while the server is shown.
        QTRY_VERIFY_WITH_TIMEOUT(
                child<QLabel>(m_page.get(), "labelRunTimeValue")
                                ->text()
                                .startsWith(QStringLiteral("1TK_Hour 2TK_Minute ")) &&
                        child<QLabel>(m_page.get(), "labelRunTimeValue")->text() !=
                                QStringLiteral("1TK_Hour 2TK_Minute 5TK_SecondUnit"),
                10000);
        invoke(m_page.get(), "on_pushButtonEdit_clicked");
        child<QLineEdit>(m_page.get(), "lineEditServName")->setText(QStringLiteral("Main-1"));
        // Entry 1 stands for level 7. It is applied to both parts of the stored value, so
        // "a:3,b:3" goes out as "a:7,b:7" with its prefixes kept.
        child<QComboBox>(m_page.get(), "comboBoxLogLevel")->setCurrentIndex(1);
        // Entry 2 of the four is 30 days; the server was seeded with 15.
        child<QComboBox>(m_page.get(), "comboBoxLogSaveDay")->setCurrentIndex(2);
        child<QLineEdit>(m_page.get(), "lineEditDataSaveDay")->setText(QStringLiteral("100"));
        invoke(m_page.get(), "on_pushButtonSave_clicked");
        const FakeServerState &s = FakeServerState::instance();
        QCOMPARE(s.modifies.size(), 1);
        const ParlexModifyServerParamRequestMessage &sent = s.modifies.first();
        QCOMPARE(sent.name, std::string("Main-1"));
        QCOMPARE(sent.uid, std::string("CMU1"));
        std::vector<std::string> keys;
        for (const auto &p : sent.server_params)
            keys.push_back(p.first);
        // The comparison depends on the order, so the keys must come out alphabetically. Of the
        // nine seeded parameters just these three are sent, and the other six belong to the
        // parameter dialog.
        QCOMPARE(keys, (std::vector<std::string> {"DataReserve", "LogLevel", "LogReserve"}));
        QCOMPARE(sent.server_params.at("DataReserve"), std::string("100"));
        QCOMPARE(sent.server_params.at("LogLevel"), std::string("a:7,b:7"));
        QCOMPARE(sent.server_params.at("LogReserve"), std::string("30"));
        QVERIFY(!m_page->isEditMode());
        // The tree row takes the new name from the save itself, without an update of the tree.
        QCOMPARE(model(m_page.get())->item(0)->child(0)->text(), QStringLiteral("Main-1"));
    }

    void inputCheck_data()
    {
        // Name, days and remote address are typed into the panel, and the last column tells
        // whether Save may send them. Each refused row breaks one rule and keeps the other two
        // fields valid.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("remoteIp");
        QTest::addColumn<bool>("sent");
        QTest::newRow("20 characters") << QString(20, QLatin1Char('n')) << "1"
                                       << "" << true;
        QTest::newRow("21 characters") << QString(21, QLatin1Char('n')) << "1"
                                       << "" << false;
        QTest::newRow("space") << "a b"
                               << "1"
                               << "" << false;
        QTest::newRow("empty name") << ""
                                    << "1"
                                    << "" << false;
        // The days range is 1 to 3285 inclusive: 1 and 3285 pass, 0 and 3286 are refused.
        QTest::newRow("days 3285") << "n"
                                   << "3285"
                                   << "" << true;
        QTest::newRow("days 0") << "n"
                                << "0"
                                << "" << false;
        QTest::newRow("days 3286") << "n"
                                   << "3286"
                                   << "" << false;
        QTest::newRow("days text") << "n"
                                   << "abc"
                                   << "" << false;
        // The remote address may be empty, as the rows above show, but once given it must be
        // complete. "10.0.0" has three parts and is refused.
        QTest::newRow("remote address") << "n"
                                        << "5"
                                        << "10.0.0.9" << true;
        QTest::newRow("bad remote address") << "n"
                                            << "5"
                                            << "10.0.0" << false;
    }

    void inputCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, days);
        QFETCH(QString, remoteIp);
        QFETCH(bool, sent);
        click(m_page.get(), 0, 0);
        invoke(m_page.get(), "on_pushButtonEdit_clicked");
        child<QLineEdit>(m_page.get(), "lineEditServName")->setText(name);
        child<QLineEdit>(m_page.get(), "lineEditDataSaveDay")->setText(days);
        child<QLineEdit>(m_page.get(), "lineEditRemoteIp")->setText(remoteIp);
        invoke(m_page.get(), "on_pushButtonSave_clicked");
        QCOMPARE(FakeServerState::instance().modifies.size(), sent ? 1 : 0);
        // An accepted save leaves edit mode, while refused input keeps the panel open so that it
        // can be corrected.
        QCOMPARE(m_page->isEditMode(), !sent);
    }

    void refusedSaveShowsTheStoredValues()
    {
        // The input is valid here and the refusal comes from the server, so the request is
        // recorded once. Unlike with refused input, edit mode ends and the typed values give way
        // to the stored ones.
        FakeServerState::instance().modifyCode = -7008;
        click(m_page.get(), 0, 0);
        invoke(m_page.get(), "on_pushButtonEdit_clicked");
        child<QLineEdit>(m_page.get(), "lineEditServName")->setText(QStringLiteral("Other"));
        child<QLineEdit>(m_page.get(), "lineEditDataSaveDay")->setText(QStringLiteral("5"));
        invoke(m_page.get(), "on_pushButtonSave_clicked");
        QCOMPARE(FakeServerState::instance().modifies.size(), 1);
        QCOMPARE(child<QLineEdit>(m_page.get(), "lineEditServName")->text(),
                 QStringLiteral("Central"));
        QCOMPARE(child<QLineEdit>(m_page.get(), "lineEditDataSaveDay")->text(),
                 QStringLiteral("90"));
        QVERIFY(!m_page->isEditMode());
        QCOMPARE(model(m_page.get())->item(0)->child(0)->text(), QStringLiteral("Central"));
    }

    void parameterDialog()
    {
        click(m_page.get(), 0, 0);
        invoke(m_page.get(), "on_pushButtonSetting_clicked");
        auto *dialog = m_page->findChild<ServerOtherParamSetDlg *>();
        QVERIFY(dialog);
        // Taken before OK as a copy, so the number of parameters sent can be compared with it at
        // the end.
        const QMap<QString, QString> params = dialog->currentParams();
        // Reported values come back as they are: the unknown mode 2 included, switch 2 "off"
        // and recognition 2 "on"; the width that is no number and the missing height are
        // neither shown nor sent.
        QCOMPARE(params.value(QStringLiteral("FaceAlgoMode")), QStringLiteral("2"));
        QCOMPARE(params.value(QStringLiteral("SyncTimeSwitch")), QStringLiteral("2"));
        QCOMPARE(params.value(QStringLiteral("FaceRecognitionSwitch")), QStringLiteral("2"));
        QCOMPARE(params.value(QStringLiteral("FaceQulity")), QStringLiteral("0.8"));
        QCOMPARE(params.value(QStringLiteral("SnapPath")), QString());
        // A lookup of a missing key would also give an empty string, so contains is needed to show
        // that the empty path was reported and kept.
        QVERIFY(params.contains(QStringLiteral("SnapPath")));
        QVERIFY(!params.contains(QStringLiteral("FaceWidth")));
        QVERIFY(!params.contains(QStringLiteral("FaceHeight")));
        QVERIFY(!params.contains(QStringLiteral("RegisterNoticyInterval")));
        // Recognition on greys out the interval and algorithm lists.
        QVERIFY(!dialog->findChild<QComboBox *>(QStringLiteral("comboBoxFaceAlgoMode"))
                         ->isEnabled());
        QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("horizontalSliderFaceWidth"))
                         ->isEnabled());

        // OK with nothing changed saves at once, without a question.
        QSignalSpy finished(dialog, &ServerOtherParamSetDlg::settingFinished);
        // The spy above has to exist before OK, because the signal is emitted during this call.
        QVERIFY(QMetaObject::invokeMethod(dialog, "on_pushButtonOk_clicked"));
        QCOMPARE(finished.size(), 1);
        const ParlexModifyServerParamRequestMessage &sent =
                FakeServerState::instance().modifies.last();
        QCOMPARE(sent.integer_field_that_follows_the_remote_port, 2);
        QCOMPARE(sent.name, std::string("Central"));
        QCOMPARE(int(sent.server_params.size()), params.size());
        QCOMPARE(sent.server_params.at("FaceAlgoMode"), std::string("2"));
        QVERIFY(sent.remote_ip.empty());
    }

    void parameterDialogQuestion()
    {
        click(m_page.get(), 0, 0);
        invoke(m_page.get(), "on_pushButtonSetting_clicked");
        auto *dialog = m_page->findChild<ServerOtherParamSetDlg *>();
        auto *mode = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxSnapMode"));
        auto *path = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditSnapDesPath"));
        // Entry 1 is the path mode, whose selection opens a warning of its own. That warning is
        // the first of the two dialogs counted at the end.
        mode->setCurrentIndex(1);
        path->setText(QStringLiteral("snap"));
        // "snap" is not an absolute path and is refused; "/data/snap" below is accepted.
        QVERIFY(QMetaObject::invokeMethod(dialog, "on_pushButtonOk_clicked"));
        // The refused path stays as typed, with why.
        QCOMPARE(path->text(), QStringLiteral("snap"));
        QCOMPARE(path->toolTip(), QStringLiteral("TK_IllegalSnapPath"));
        path->setText(QStringLiteral("/data/snap"));
        QVERIFY(QMetaObject::invokeMethod(dialog, "on_pushButtonOk_clicked"));
        // A changed path asks first; nothing is sent until OK of the question.
        QVERIFY(FakeServerState::instance().modifies.isEmpty());
        // The path mode's warning and the question are both open: OK on each.
        int open = 0;
        // findChildren returns a list made before the loop, so confirming a dialog cannot disturb
        // the iteration. Dialogs that are no longer visible are skipped, and emitting the signal
        // stands for pressing OK.
        for (KtMessageDialog *d : dialog->findChildren<KtMessageDialog *>()) {
            if (!d->isVisible())
                continue;
            ++open;
            emit d->signalConfirmed();
        }
        QCOMPARE(open, 2);
        // One request after two confirmations: the warning's OK sends nothing, the question's OK
        // sends the save.
        QCOMPARE(FakeServerState::instance().modifies.size(), 1);
        QCOMPARE(FakeServerState::instance().modifies.last().server_params.at("SnapPath"),
                 std::string("/data/snap"));
    }
};

// Widgets are created, so the generated main needs a QApplication, which this macro sets up when
// the widgets module is in use. The moc include after it is required because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(TestServerManagePage)
#include "tst_servermanage_page.moc"
