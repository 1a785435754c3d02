// The server management page against platformd, logged in as administrator: the demo servers
// by domain, a panel save and a parameter-dialog save read back, the delete of an offline
// server, the online users list showing this test's own login, and a Refresh whose answer comes
// after the tree was rebuilt meanwhile.

#include "pages/system/servers/ServerManageWidget.h"
#include "pages/system/servers/ServerOtherParamSetDlg.h"
#include "pages/system/servers/UserInServWidget.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/servers/CuZRPClientServerManager.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/table/KtTableView.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

namespace {

// The model object stays the same when the page rebuilds its tree and just its rows are replaced,
// so a test may keep this pointer across a rebuild but not the items it got from it.
QStandardItemModel *serverModel(QWidget *page)
{
    return qobject_cast<QStandardItemModel *>(
            page->findChild<QTreeView *>(QStringLiteral("treeView"))->model());
}

// The tree position of the server with that name.
QModelIndex indexOf(QWidget *page, const QString &name)
{
    // Searches the servers under each domain and returns the first match, so a server name has to
    // be unique across the domains. Domain rows are not compared.
    QStandardItemModel *m = serverModel(page);
    for (int d = 0; d < m->rowCount(); ++d)
        for (int s = 0; s < m->item(d)->rowCount(); ++s)
            if (m->item(d)->child(s)->text() == name)
                return m->item(d)->child(s)->index();
    // An invalid index means that no server has this name. Tests use it both as a failure and,
    // after a delete, as the expected result.
    return {};
}

ParlexGetServerParamResponseMessage stored(const std::string &uid)
{
    // Asks the server directly and bypasses the page, so a test can tell what was really stored
    // from what the widgets show.
    ParlexGetServerParamRequestMessage request;
    request.setUID(uid);
    ParlexGetServerParamResponseMessage response;
    CuZRPClientServerManager::instance()->sendRequest(request, response);
    return response;
}

// Whether the row shows the icon of a server in that state.
bool showsState(const QStandardItem *item, bool online)
{
    const QString path = online ? QStringLiteral(":images/default/servermanager/server.png")
                                : QStringLiteral(":images/default/liveview/dvr_offline.png");
    // QIcon has no comparison of its own, so both icons are rendered at the same size and compared
    // as images.
    return item->icon().pixmap(16).toImage() == QIcon(path).pixmap(16).toImage();
}

// "<name> online|offline" of every row, domains included.
QStringList rowStates(const QStandardItemModel *m)
{
    QStringList out;
    for (int d = 0; d < m->rowCount(); ++d) {
        // A row whose icon is not the online one counts as offline, so a third icon would also
        // read as offline here.
        out << m->item(d)->text() + (showsState(m->item(d), true) ? " online" : " offline");
        for (int s = 0; s < m->item(d)->rowCount(); ++s) {
            const QStandardItem *row = m->item(d)->child(s);
            out << row->text() + (showsState(row, true) ? " online" : " offline");
        }
    }
    return out;
}

QString param(const ParlexGetServerParamResponseMessage &r, const char *key)
{
    // A missing key gives a null string, which compares equal to an empty value. A test that must
    // tell the two apart cannot use this function.
    for (const auto &p : r.getParamPairList())
        if (p.first == key)
            return QString::fromStdString(p.second);
    return QString();
}

} // namespace

// The tests share one running platformd and run in the order they are declared, so their changes
// add up: Face-analysis-2 is IAU-B after the panel save, and East-media-server is gone after the
// delete. The first test counts the demo servers before that. A new test that renames or deletes
// servers must leave the names used further down.
class TestServerManagePlatform : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

    // Declared outside the slots section, so Qt Test does not run it as a test. It finds the row
    // by name at the time of the call, so it also works after a rebuild has replaced the rows.
    void click(ServerManageWidget *page, const QString &name)
    {
        const QModelIndex index = indexOf(page, name);
        QVERIFY2(index.isValid(), qPrintable(name));
        QVERIFY(QMetaObject::invokeMethod(page, "slotServTreeItemClicked",
                                          Q_ARG(QModelIndex, index)));
    }

private slots:
    void initTestCase()
    {
        // Replaces the restart handler with one that does nothing, so a restart asked for by the
        // client cannot end or relaunch the test process.
        ZrpClient::setRestartHandler([] {});
        // The start comes before the login, which needs the port and the administrator account of
        // the started instance. The login in turn comes before any page, because a page loads its
        // tree on construction.
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
    }

    void demoServersByDomain()
    {
        ServerManageWidget page;
        QStandardItemModel *m = serverModel(&page);
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->item(0)->rowCount(), 4);
        // UID "1" is the Central-server, the first server of the first domain, which the page
        // selects by itself.
        QCOMPARE(page.currentServerUID(), QStringLiteral("1"));
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("labelRunStaValue"))->text(),
                 QStringLiteral("TK_Online"));
        click(&page, QStringLiteral("East-central-server"));
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("labelRunStaValue"))->text(),
                 QStringLiteral("TK_Offline"));
        // The panel names the domain the chosen server sits under, so it has to change along with
        // a click into the second domain.
        QCOMPARE(page.findChild<QComboBox *>(QStringLiteral("comboBoxDomain"))->currentText(),
                 QStringLiteral("East branch"));
    }

    void panelSaveReadsBack()
    {
        ServerManageWidget page;
        click(&page, QStringLiteral("Face-analysis-2"));
        // Read before the edit, so that the log reserve, which this test does not touch, can be
        // compared after the save.
        const ParlexGetServerParamResponseMessage before = stored("IAU0002");
        QVERIFY(QMetaObject::invokeMethod(&page, "on_pushButtonEdit_clicked"));
        page.findChild<QLineEdit *>(QStringLiteral("lineEditServName"))
                ->setText(QStringLiteral("IAU-B"));
        // Entry 1 is level 7, which logLevelOf reads back from the stored text below.
        page.findChild<QComboBox *>(QStringLiteral("comboBoxLogLevel"))->setCurrentIndex(1);
        page.findChild<QLineEdit *>(QStringLiteral("lineEditDataSaveDay"))
                ->setText(QStringLiteral("400"));
        QVERIFY(QMetaObject::invokeMethod(&page, "on_pushButtonSave_clicked"));
        QVERIFY(!page.isEditMode());
        const ParlexGetServerParamResponseMessage after = stored("IAU0002");
        QCOMPARE(QString::fromStdString(after.name), QStringLiteral("IAU-B"));
        // The same days field is stored as SnapReserve for an analysis server, while a management
        // server keeps it as DataReserve.
        QCOMPARE(param(after, "SnapReserve"), QStringLiteral("400"));
        QCOMPARE(ServerManageWidget::logLevelOf(param(after, "LogLevel")), 7);
        QCOMPARE(param(after, "LogReserve"), param(before, "LogReserve"));
        QVERIFY(indexOf(&page, QStringLiteral("IAU-B")).isValid());
    }

    void unchangedSaveKeepsAndRefusedSaveNeverWipes()
    {
        ServerManageWidget page;
        click(&page, QStringLiteral("Central-server"));
        auto *name = page.findChild<QLineEdit *>(QStringLiteral("lineEditServName"));
        // Every seeded name passes the name rule: Edit then Save with no change saves.
        QVERIFY(QMetaObject::invokeMethod(&page, "on_pushButtonEdit_clicked"));
        QVERIFY(QMetaObject::invokeMethod(&page, "on_pushButtonSave_clicked"));
        QVERIFY(!page.isEditMode());
        // Saving without a change must leave the name as it was and must not be refused by the
        // page's own input check.
        QCOMPARE(name->text(), QStringLiteral("Central-server"));
        // A refused name stays as typed, marked with its reason, and nothing is saved.
        QVERIFY(QMetaObject::invokeMethod(&page, "on_pushButtonEdit_clicked"));
        // The space makes the name invalid, so the page stays in edit mode and the last check
        // reads the old name from the server.
        name->setText(QStringLiteral("Central server"));
        QVERIFY(QMetaObject::invokeMethod(&page, "on_pushButtonSave_clicked"));
        QVERIFY(page.isEditMode());
        QCOMPARE(name->text(), QStringLiteral("Central server"));
        QVERIFY(BaseWidget::isRefusedInput(name));
        QVERIFY(!name->toolTip().isEmpty());
        QCOMPARE(QString::fromStdString(stored("1").name), QStringLiteral("Central-server"));
    }

    void parameterDialogRoundTrip()
    {
        ServerManageWidget page;
        click(&page, QStringLiteral("Central-server"));
        QVERIFY(QMetaObject::invokeMethod(&page, "on_pushButtonSetting_clicked"));
        auto *dialog = page.findChild<ServerOtherParamSetDlg *>();
        QVERIFY(dialog);
        dialog->findChild<QSlider *>(QStringLiteral("horizontalSliderFaceWidth"))->setValue(200);
        // The slider counts in tenths: 9 is stored as "0.9".
        dialog->findChild<QSlider *>(QStringLiteral("horizontalSliderZhixindu"))->setValue(9);
        // Neither the path nor its mode was changed, so OK saves without a question and the stored
        // values can be read right away.
        QVERIFY(QMetaObject::invokeMethod(dialog, "on_pushButtonOk_clicked"));
        const ParlexGetServerParamResponseMessage after = stored("1");
        QCOMPARE(param(after, "FaceWidth"), QStringLiteral("200"));
        QCOMPARE(param(after, "FaceConfi"), QStringLiteral("0.9"));
        // The height was not moved, and saving the dialog must hand it back with the value it had.
        QCOMPARE(param(after, "FaceHeight"), QStringLiteral("80"));
        QCOMPARE(QString::fromStdString(after.name), QStringLiteral("Central-server"));
        // Opened again, the dialog shows what the server now holds.
        dialog->setData(ParlexServer());
        QVERIFY(dialog->currentParams().isEmpty());
        QVERIFY(QMetaObject::invokeMethod(&page, "on_pushButtonSetting_clicked"));
        QCOMPARE(dialog->currentParams().value(QStringLiteral("FaceWidth")), QStringLiteral("200"));
    }

    void offlineServerDeleted()
    {
        ServerManageWidget page;
        click(&page, QStringLiteral("East-media-server"));
        // The server is offline, so Delete asks first, and the next line gives the confirmation.
        QVERIFY(QMetaObject::invokeMethod(&page, "on_pushButtonDelete_clicked"));
        QVERIFY(QMetaObject::invokeMethod(&page, "slot_confirmDelete"));
        QVERIFY(page.isCurrentDomainRow());
        // The delete has already taken the row out of the local tree. Building the tree anew from
        // the server shows that the server is gone there too, and that its neighbour in the domain
        // is not.
        QVERIFY(QMetaObject::invokeMethod(&page, "slotUpdateServerTree"));
        QVERIFY(!indexOf(&page, QStringLiteral("East-media-server")).isValid());
        QVERIFY(indexOf(&page, QStringLiteral("East-central-server")).isValid());
    }

    void onlineUsersShowThisLogin()
    {
        ServerManageWidget page;
        click(&page, QStringLiteral("Central-server"));
        // The lists share one meta-object: look the users list up by its name.
        auto *users = static_cast<UserInServWidget *>(
                page.findChild<ServerActivityListBase *>(QStringLiteral("tabUser")));
        // As the lists share a meta-object, a search by the users type could return another list.
        // The name decides which object is found, and it is what makes the static_cast above
        // valid.
        QVERIFY(users);
        QCOMPARE(users->serverUID(), QStringLiteral("1"));
        // Loads the page of the table explicitly, so the rows are there before they are counted.
        users->refreshCurrentPage();
        KtTableView *table = users->table();
        QVERIFY(table->rowCount() >= 1);
        QStringList names;
        // Column 1 holds the login name. Other sessions may be listed as well, so the test looks
        // for its own login among the rows and not at a fixed one.
        for (int r = 0; r < table->rowCount(); ++r)
            names << table->getCellText(r, 1);
        QVERIFY(names.contains(QStringLiteral("admin")));
        // Column 0 is the running number and starts at 1.
        QCOMPARE(table->getCellText(0, 0), QStringLiteral("1"));
    }

    // The server stalls on the Central-server's Refresh; meanwhile the tree is rebuilt (as
    // the refresh timer or a language change does), which frees the rows the Refresh started
    // from. The late answer goes to the row of that server in the new tree.
    void refreshAnsweredAfterTheTreeWasRebuilt()
    {
        ServerManageWidget page;
        // The click comes before the hold is placed, so the request that gets held is the one sent
        // by Refresh.
        click(&page, QStringLiteral("Central-server"));
        QCOMPARE(page.currentServerUID(), QStringLiteral("1"));
        const QStandardItemModel *m = serverModel(&page);
        QVERIFY(m->rowCount() > 0 && m->item(0)->rowCount() > 0);
        // This item is freed by the rebuild. Afterwards its address is compared but the item is
        // not read.
        const QStandardItem *before = m->item(0)->child(0);
        const QStringList states = rowStates(m);
        QVERIFY(states.contains(QStringLiteral("Central-server online")));
        // At least one row must be online and one offline, or the comparison at the end could not
        // notice a state drawn on the wrong row.
        QVERIFY(states.join(QLatin1Char(' ')).contains(QLatin1String(" offline")));

        QVERIFY(m_pd.hold(QStringLiteral("ParlexGetServerParamRequestMessage"), 1));
        bool rebuilt = false;
        NestedSteps steps;
        // Runs while the Refresh waits for its answer.
        steps.when([&] { return m_pd.heldCount() == 1; },
                   [&] {
                       // Runs inside the wait of the Refresh, while that slot is still on the
                       // stack. The rebuild has to come before the release, since the released
                       // answer lets the Refresh go on.
                       QMetaObject::invokeMethod(&page, "slotUpdateServerTree");
                       rebuilt = m->item(0) && m->item(0)->child(0) != before;
                       steps.check(m_pd.release() == 1, QStringLiteral("the answer released"));
                   });
        // The steps must be started before Refresh is invoked, because that call returns only
        // after the answer, and the answer is released by the steps.
        steps.start();
        QVERIFY(QMetaObject::invokeMethod(&page, "on_pushButtonRefresh_clicked"));
        QVERIFY2(steps.waitDone(5000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join("; ")));
        // Shows that the rows really were replaced during the wait. Without it the test could pass
        // with the answer going to the old row.
        QVERIFY(rebuilt);

        // The panel and the new tree show the Central-server, each row its own state.
        QCOMPARE(page.currentServerUID(), QStringLiteral("1"));
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("labelRunStaValue"))->text(),
                 QStringLiteral("TK_Online"));
        QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("lineEditServName"))->text(),
                 QStringLiteral("Central-server"));
        QCOMPARE(page.findChild<QComboBox *>(QStringLiteral("comboBoxDomain"))->currentText(),
                 m->item(0)->text());
        // Names, order and states of the rows must be the same as before the Refresh, so the late
        // answer changed no other row.
        QCOMPARE(rowStates(m), states);
    }

    // Another server is chosen while a rebuild of the tree waits for its answers: the new tree
    // keeps that server current, with its own tabs and panel, not the one current before.
    void serverChosenWhileTheTreeIsRebuilt()
    {
        ServerManageWidget page;
        click(&page, QStringLiteral("Face-analysis-1"));
        // The UID is learned by visiting the server first, and then the Central-server is made
        // current again as the choice that must not come back.
        const QString analysis = page.currentServerUID();
        click(&page, QStringLiteral("Central-server"));
        QCOMPARE(page.currentServerUID(), QStringLiteral("1"));

        // Holds a request of the tree update, so the click below falls between the start of the
        // rebuild and its end.
        QVERIFY(m_pd.hold(QStringLiteral("ParlexGetDomainServerRequestMessage"), 1));
        NestedSteps steps;
        steps.when([&] { return m_pd.heldCount() == 1; },
                   [&] {
                       // This click works on the old rows, which are still in the tree while the
                       // answer is held back.
                       click(&page, QStringLiteral("Face-analysis-1"));
                       steps.check(m_pd.release() == 1, QStringLiteral("the answer released"));
                   });
        steps.start();
        // Returns once the rebuild is complete. The page must look at the current server when it
        // selects the row, as a UID noted at the start would bring back the Central-server.
        QVERIFY(QMetaObject::invokeMethod(&page, "slotUpdateServerTree"));
        QVERIFY2(steps.waitDone(5000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join("; ")));

        QCOMPARE(page.currentServerUID(), analysis);
        const QModelIndex current =
                page.findChild<QTreeView *>(QStringLiteral("treeView"))->currentIndex();
        // The view's own current row is checked as well as the page's UID, as the two could differ
        // after a rebuild.
        QCOMPARE(current.data().toString(), QStringLiteral("Face-analysis-1"));
        QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("lineEditServName"))->text(),
                 QStringLiteral("Face-analysis-1"));
        auto *tabs = page.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        // An analysis server has two tabs and a management server three, so the tabs too belong to
        // the server chosen during the wait.
        QCOMPARE(tabs->count(), 2);
    }
};

// Sets up the application object and runs the class above. The moc file included after it holds
// the meta-object code that Qt Test needs to find the slots.
QTEST_MAIN(TestServerManagePlatform)
#include "tst_servermanage_platform.moc"
