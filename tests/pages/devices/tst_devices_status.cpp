// The status list and the firmware dialog without a platform: row and unfold rules, an export
// whose replies arrive out of order, replies for a request nobody waits for, a second export
// start, and the upgrade dialog's reactions to transfer events, start replies and progress
// notifications.

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "pages/devices/DevStatusDlg.h"
#include "pages/devices/DeviceUpgradeDlg.h"
#include "pages/devices/DevicesInstall.h"
#include "resources/KtResources.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/WaitingState.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtWaitingOverlay.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/table/KtPageToolView.h"

#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// One query as the dialog sent it. Callback and user pointer are kept together because the reply
// must go back with exactly the pointer that came with the request. Storing them lets a test
// choose when, in which order and how often to answer.
struct SentQuery
{
    ParlexGetUserChannelRequestMessage request;
    ZRP_AsyncMessageCallBackFun callback;
    void *user;
};

namespace {

QString statusText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Devices "D<id>" of the given type and state, each with `channels` channels.
ParlexGetUserChannelResponseMessage reply(int firstId, int count, int total, int type, int state,
                                          int channels, int pageNumber = 1, int pageSize = 20)
{
    // Builds a page from scratch: count is the number of devices on it, total the number over all
    // pages, so the two may differ.
    ParlexGetUserChannelResponseMessage r;
    r.page_number = pageNumber;
    r.page_size = pageSize;
    r.total_count = total;
    // Rounds up: 45 devices at 20 per page give (45 + 19) / 20 = 3 pages, and a total of 0 gives 0
    // pages.
    r.page_count = (total + pageSize - 1) / pageSize;
    for (int i = 0; i < count; ++i) {
        ParlexDevice d;
        d.set_id(firstId + i);
        d.set_device_name("D" + std::to_string(firstId + i));
        d.set_device_type_id(type);
        d.set_device_state(state);
        r.device_channel_privilege.AddDevice(d);
        for (int c = 0; c < channels; ++c) {
            ParlexChannel ch;
            // Channel ids come from the device id: device 20 gets 2000 and 2001. They stay
            // distinct between devices as long as one has fewer than 100 channels.
            ch.set_id((firstId + i) * 100 + c);
            ch.set_channel_name("C" + std::to_string(c));
            ch.set_channel_state(1);
            // Alternates 0 and 1, so a device's first channel is the one without recording.
            // deviceRows() relies on that.
            ch.set_channel_recordState(c % 2);
            r.device_channel_privilege.AddChannel(firstId + i, ch);
        }
    }
    return r;
}

// A reply as the library hands it over, counting its deletions: whoever gets it owns it.
struct CountedReply : ParlexGetUserChannelResponseMessage
{
    // Copies the given page, so the test keeps its own and can send the same content twice.
    CountedReply(const ParlexGetUserChannelResponseMessage &r, int *deletions)
        : ParlexGetUserChannelResponseMessage(r)
        , deleted(deletions)
    {
    }
    // The base destructor is virtual, so a deletion through a base pointer is counted too.
    ~CountedReply() override { ++*deleted; }
    // A copy would count a second deletion for the same reply, so copying is ruled out.
    CountedReply(const CountedReply &) = delete;
    CountedReply &operator=(const CountedReply &) = delete;
    // Belongs to the test, and must live until the reply is deleted.
    int *deleted;
};

// A reply of another class than the one asked for.
struct CountedForeignReply : ParlexResponseMessage
{
    explicit CountedForeignReply(int *deletions)
        : deleted(deletions)
    {
    }
    ~CountedForeignReply() override { ++*deleted; }
    CountedForeignReply(const CountedForeignReply &) = delete;
    CountedForeignReply &operator=(const CountedForeignReply &) = delete;
    int *deleted;
};

} // namespace

// Status tests replace the dialog's network sender by one that only records queries in m_sent;
// answer() then plays the library and calls the recorded callback. The tests refer to queries by
// the order in which they were sent. The firmware tests need no queries: they call the dialog's
// helpers and slots, or post transfer events to it.
class TestDevicesStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // The sender captures this, so it is taken out before the test object is gone.
    void cleanupTestCase() { DevStatusDlg::setAsyncSender(nullptr); }

    void deviceRows_data();
    void deviceRows();
    void stateTexts_data();
    void stateTexts();
    void pageRequestIsClamped();
    void unfoldTwice();
    void exportWithRepliesInReverse();
    void lateReplyForGoneDialog();
    void olderPageReplyIgnored();
    void pageAwaitedShowsNothingOfBefore();
    void secondExportStartRefused();
    void failedExportReplyAbandons();
    void unwritableExportRequestsNothing();

    void remotePath_data();
    void remotePath();
    void startResult_data();
    void startResult();
    void progressNotifications_data();
    void progressNotifications();
    void uploadEvents();
    void cancelEndsWhatIsUnderWay();

private:
    // A null page stands for a failed query, with code giving the error.
    void answer(int index, const ParlexGetUserChannelResponseMessage *r, int code = 0);
    // Queries in sending order. The list is emptied before each test, so index 0 is the first
    // query of the current one.
    QList<SentQuery> m_sent;
};

void TestDevicesStatus::initTestCase()
{
    ktInitResources();
    DevicesInstall::install();
    // Set once on the class, not on a dialog, so it serves the dialogs the later tests create.
    DevStatusDlg::setAsyncSender([this](const ParlexGetUserChannelRequestMessage &request,
                                        ZRP_AsyncMessageCallBackFun callback, void *user) {
        m_sent.append({request, callback, user});
    });
}

void TestDevicesStatus::init()
{
    // QtTest calls init() before each test and each data row, so queries of one row cannot shift
    // the indexes of the next.
    m_sent.clear();
}

void TestDevicesStatus::answer(int index, const ParlexGetUserChannelResponseMessage *r, int code)
{
    // The library thread's call, which hands the response over to the callback: once the
    // dialog has dealt with it (shown, dropped or left for a dialog that is gone) it is freed,
    // once.
    int deleted = 0;
    // Taken as a copy: the callback can make the dialog send more queries, and appending to m_sent
    // could invalidate a reference into it.
    const SentQuery q = m_sent.at(index);
    // The callback takes over the heap copy and the caller's page stays usable.
    q.callback(1, code, r ? new CountedReply(*r, &deleted) : nullptr, q.user);
    // Lets work that the callback posted to the dialog run now, so the test can check the result
    // right after answer() returns.
    QCoreApplication::processEvents();
    if (r)
        QCOMPARE(deleted, 1);
}

void TestDevicesStatus::deviceRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("expandable");
    QTest::addColumn<int>("rows");
    QTest::newRow("recorder online, one channel") << 5 << 1 << 1 << false << 1;
    // An unfolding device takes one row plus one for each channel: 1 + 2 = 3. It needs a recorder
    // type, state online and more than one channel; the rows around this one drop one condition at
    // a time.
    QTest::newRow("recorder online, two channels") << 5 << 1 << 2 << true << 3;
    QTest::newRow("type 2 online, three channels") << 2 << 1 << 3 << true << 4;
    QTest::newRow("type 2 offline, three channels") << 2 << 0 << 3 << false << 1;
    // Type 1 never unfolds here: even online with two channels it stays a single row.
    QTest::newRow("camera online, two channels") << 1 << 1 << 2 << false << 1;
    QTest::newRow("camera offline, one channel") << 1 << 0 << 1 << false << 1;
    QTest::newRow("device without channels keeps its row") << 5 << 1 << 0 << false << 1;
}

void TestDevicesStatus::deviceRows()
{
    QFETCH(int, type);
    QFETCH(int, state);
    QFETCH(int, channels);
    QFETCH(bool, expandable);
    QFETCH(int, rows);
    // One device with id 7, so the id cannot be mistaken for the row number checked below.
    const auto r = reply(7, 1, 1, type, state, channels);
    const QList<ThinyTableRow> built = DevStatusDlg::buildRows(r, 3, 10);
    QCOMPARE(built.size(), rows);
    QCOMPARE(built.first().size(), 9);
    // Page 3 with 10 rows per page starts at 2 * 10 + 1 = 21. The cell's data id is the device's
    // 7, which does not change with the page.
    QCOMPARE(built.first().first().text, QStringLiteral("21"));
    QCOMPARE(built.first().first().dataId, QStringLiteral("7"));
    QCOMPARE(built.first().first().expandable, expandable);
    QCOMPARE(built.first().at(5).text, QString::number(channels));
    // A device that is its one channel shows that channel's recording; others leave it to
    // their channel rows.
    const bool ownRecording = channels == 1;
    // A recording cell is filled either as rich text, leaving the plain text empty, or with plain
    // dashes. With no channel at all the dashes apply as well.
    QCOMPARE(built.first().at(7).text, ownRecording ? QString() : QStringLiteral("------"));
    QCOMPARE(built.first().at(7).richText.isEmpty(), !ownRecording);
    QCOMPARE(built.first().at(8).text, ownRecording ? QString() : QStringLiteral("------"));
    QCOMPARE(built.first().at(3).text, QStringLiteral("unknow"));
    for (int i = 1; i < built.size(); ++i) {
        // The rows after the first are the channels. They are flagged as children and carry the
        // recording state that their device row leaves out.
        QVERIFY(built.at(i).first().childRow);
        QVERIFY(!built.at(i).at(7).richText.isEmpty());
    }
    // The spreadsheet has the same rows, one column fewer.
    const QList<QVariantList> sheet = DevStatusDlg::buildExportRows(r);
    QCOMPARE(sheet.size(), rows);
    // The running number is the column left out, so an exported row begins with the device name.
    QCOMPARE(sheet.first().size(), 8);
    QCOMPARE(sheet.first().at(7).toString(),
             ownRecording ? statusText("TK_NoRecord") : QStringLiteral("------"));
    if (rows > 1)
        QCOMPARE(sheet.at(1).at(7).toString(), statusText("TK_NoRecord"));
}

void TestDevicesStatus::stateTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("key");
    QTest::newRow("0") << 0 << "TK_Offline";
    QTest::newRow("1") << 1 << "TK_Online";
    // 3 shares the text of 0. Values without a text, such as 9 and -1, give an empty string and
    // not a fallback.
    QTest::newRow("3 reads offline") << 3 << "TK_Offline";
    QTest::newRow("4") << 4 << "TK_UserAuthFailed";
    QTest::newRow("8") << 8 << "TK_UnLogin";
    QTest::newRow("9 is empty") << 9 << "";
    QTest::newRow("negative is empty") << -1 << "";
}

void TestDevicesStatus::stateTexts()
{
    QFETCH(int, state);
    QFETCH(QString, key);
    QCOMPARE(DevStatusDlg::stateText(state),
             key.isEmpty() ? QString() : statusText(key.toLatin1().constData()));
}

void TestDevicesStatus::pageRequestIsClamped()
{
    DevStatusDlg dlg;
    // Both arguments are below their limits: page 0 becomes 1 and a size of 5 becomes 10.
    dlg.slotGoToPage(0, 5);
    QCOMPARE(m_sent.size(), 1);
    QCOMPARE(m_sent.first().request.page_number, 1);
    QCOMPARE(m_sent.first().request.page_size, 10);
    QCOMPARE(m_sent.first().request.query_flag, 1);
    // Export is locked while a page is on its way and comes back with the reply.
    QVERIFY(!dlg.exportButton()->isEnabled());
    const auto r = reply(1, 3, 3, 1, 1, 1, 1, 10);
    answer(0, &r);
    QCOMPARE(dlg.tableWidget()->rowCount(), 3);
    QVERIFY(dlg.exportButton()->isEnabled());
    QCOMPARE(dlg.pageTool()->getTotalCount(), 3);
}

void TestDevicesStatus::unfoldTwice()
{
    DevStatusDlg dlg;
    dlg.slotGoToPage(1, 50);
    // Two recorders with two channels each give rows 0 to 5: devices at 0 and 3, their channels at
    // 1, 2 and 4, 5.
    auto r = reply(1, 2, 2, 5, 1, 2, 1, 50);
    answer(0, &r);
    QTableWidget *t = dlg.tableWidget();
    QCOMPARE(t->rowCount(), 6);
    // A device that unfolds has a button in its first cell instead of an item, and the button
    // shows the running number. The cast yields null if something else is there.
    auto *button = qobject_cast<QToolButton *>(t->cellWidget(0, 0));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("1"));
    // Channel rows are in the table from the start and only hidden, so unfolding needs no new
    // query.
    QVERIFY(t->isRowHidden(1) && t->isRowHidden(2));
    button->click();
    QVERIFY(!t->isRowHidden(1) && !t->isRowHidden(2));
    QVERIFY(t->isRowHidden(4)); // the walk ends at the next device
    // The same button folds the rows again, so the state has to be kept between clicks.
    button->click();
    QVERIFY(t->isRowHidden(1) && t->isRowHidden(2));
}

void TestDevicesStatus::exportWithRepliesInReverse()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("status.xlsx"));
    DevStatusDlg dlg;
    // Answers the question for a file name without opening a file dialog, which would block the
    // test.
    dlg.setPathChooser([&](const QString &) { return path; });
    dlg.slotGoToPage(1, 50);
    const auto first = reply(1, 45, 45, 1, 1, 1, 1, 50);
    answer(0, &first);
    QSignalSpy finished(&dlg, &DevStatusDlg::exportFinished);
    dlg.on_pushButtonExport_clicked();
    QCOMPARE(m_sent.size(), 2);
    // The export asks for pages of its own with 20 devices, whatever size the list uses, here 50.
    QCOMPARE(m_sent.at(1).request.page_size, 20);
    // Page 1 (20 devices, one of them a recorder with two channels), then 3 and 2 in reverse.
    auto page1 = reply(1, 19, 45, 1, 1, 1);
    const auto recorder = reply(20, 1, 45, 5, 1, 2);
    page1.device_channel_privilege.AddDevice(recorder.device_channel_privilege.get_devices()[0]);
    page1.device_channel_privilege.SetChannel(20, recorder.device_channel_privilege.GetChannel(20));
    answer(1, &page1);
    // Only the first reply tells the total: 45 devices make 3 pages, so pages 2 and 3 are
    // requested together, without waiting for each other.
    QCOMPARE(m_sent.size(), 4);
    QCOMPARE(m_sent.at(2).request.page_number, 2);
    QCOMPARE(m_sent.at(3).request.page_number, 3);
    const auto page3 = reply(41, 5, 45, 1, 1, 1, 3);
    answer(3, &page3);
    // Page 3 arrived before page 2, so the export must hold it and wait.
    QCOMPARE(finished.count(), 0);
    QVERIFY(dlg.isExporting());
    const auto page2 = reply(21, 20, 45, 1, 1, 0, 2); // devices without channels keep rows
    answer(2, &page2);
    // The workbook is written off the GUI thread: the export ends when the file is done.
    QTRY_COMPARE(finished.count(), 1);
    {
        KtMessageBoxFlowDownWidget *toast = KtMessageBoxFlowDownWidget::current();
        QVERIFY(toast);
        // The toast names the workbook written.
        QVERIFY(toast->text().startsWith(AppLanguageTr::text(QStringLiteral("TK_ExportSuccess"))));
        QVERIFY(toast->text().endsWith(QStringLiteral(".xlsx")));
        QVERIFY(!toast->text().contains(QStringLiteral("Log"), Qt::CaseInsensitive));
    }
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(!dlg.isExporting());

    QVariantList header;
    // Reads the written file back, so the check covers the workbook itself and not just the rows
    // in memory.
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(header.size(), 8);
    // 45 device rows plus the recorder's two channel rows. Devices with one channel or none add no
    // further rows.
    QCOMPARE(rows.size(), 45 + 2);
    // Counts distinct device names: 45 means that no page was lost or written twice through the
    // changed order.
    QSet<QString> names;
    for (const QVariantList &row : rows)
        if (row.first().toString().startsWith(QLatin1Char('D')))
            names.insert(row.first().toString());
    QCOMPARE(names.size(), 45);
    // A reply arriving now for the finished export changes nothing.
    answer(2, &page2);
    QCOMPARE(finished.count(), 1);
}

void TestDevicesStatus::lateReplyForGoneDialog()
{
    // Held by pointer so that the dialog can be destroyed while its query is still open.
    auto dlg = std::make_unique<DevStatusDlg>();
    dlg->slotGoToPage(1, 50);
    dlg.reset();
    const auto r = reply(1, 3, 3, 1, 1, 1);
    // The callback gets the user pointer of a dialog that no longer exists, so it must find that
    // out before touching it. answer() also checks that the reply is freed.
    answer(0, &r);
    answer(0, nullptr, -1); // also an error reply
    // A reply of another class is freed as well.
    int deleted = 0;
    // Called directly because answer() can only build replies of the expected class.
    m_sent.at(0).callback(1, 0, new CountedForeignReply(&deleted), m_sent.at(0).user);
    QCoreApplication::processEvents();
    QCOMPARE(deleted, 1);
}

void TestDevicesStatus::olderPageReplyIgnored()
{
    DevStatusDlg dlg;
    dlg.slotGoToPage(1, 10);
    dlg.slotGoToPage(2, 10);
    const auto newer = reply(11, 2, 12, 1, 1, 1, 2, 10);
    // The newest query is answered first and fills the table with D11 and D12.
    answer(1, &newer);
    const auto older = reply(1, 10, 12, 1, 1, 1, 1, 10);
    // This page would bring ten rows. It belongs to a query that has been overtaken, so it must
    // not replace the two already shown.
    answer(0, &older);
    QCOMPARE(dlg.tableWidget()->rowCount(), 2);
    QCOMPARE(dlg.tableWidget()->item(0, 1)->text(), QStringLiteral("D11"));
}

void TestDevicesStatus::pageAwaitedShowsNothingOfBefore()
{
    DevStatusDlg dlg;
    dlg.resize(1200, 700);
    // Needed for the isVisible() checks: a viewport inside a window that is not shown is never
    // visible.
    dlg.show();
    dlg.slotGoToPage(1, 10);
    const auto first = reply(1, 10, 12, 1, 1, 1, 1, 10);
    answer(0, &first);
    QCOMPARE(dlg.pageTool()->getTotalCount(), 12);
    QTableWidget *table = dlg.tableWidget();
    WaitingState *wait = dlg.listWait()->state();
    QVERIFY(table->viewport()->isVisible());

    // While the next page is awaited its rows and total are veiled: no "Total: 0" is claimed.
    dlg.slotGoToPage(2, 10);
    QVERIFY(wait->isWaiting());
    QVERIFY(!table->viewport()->isVisible());
    QCOMPARE(dlg.pageTool()->getTotalCount(), 0);
    // Polled, because the busy sign need not be there at the moment the waiting starts.
    QTRY_VERIFY(wait->isBusyShown());
    // A page that fails is said over the rows, which come back with their total.
    answer(1, nullptr, -1);
    QVERIFY(wait->isMessageShown());
    QVERIFY(table->viewport()->isVisible());
    QCOMPARE(dlg.pageTool()->getTotalCount(), 12);
    // Retry asks for that page again.
    QTest::mouseClick(wait->overlay()->retryButton(), Qt::LeftButton);
    QCOMPARE(m_sent.size(), 3);
    // Retry repeats the failed page 2 and does not return to page 1, whose rows are on screen.
    QCOMPARE(m_sent.at(2).request.page_number, 2);
    const auto second = reply(11, 2, 12, 1, 1, 1, 2, 10);
    answer(2, &second);
    QVERIFY(!wait->isWaiting());
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("D11"));
    QCOMPARE(dlg.pageTool()->getTotalCount(), 12);
}

void TestDevicesStatus::secondExportStartRefused()
{
    QTemporaryDir dir;
    int asked = 0;
    DevStatusDlg dlg;
    // Counts how often a file name is asked for, which is how a second start would show first.
    dlg.setPathChooser([&](const QString &) {
        ++asked;
        return dir.filePath(QStringLiteral("a.xlsx"));
    });
    dlg.on_pushButtonExport_clicked();
    QCOMPARE(asked, 1);
    QCOMPARE(m_sent.size(), 1);
    // The first export still waits for its reply, so a second start must neither ask for a path
    // nor send a query.
    dlg.on_pushButtonExport_clicked(); // the confirm key does the same
    QCOMPARE(asked, 1);
    QCOMPARE(m_sent.size(), 1);
    QVERIFY(dlg.isExporting());
    // A total of 0 gives 0 pages, so nothing more is requested and the export finishes with the
    // header alone.
    const auto empty = reply(1, 0, 0, 1, 1, 1);
    answer(0, &empty);
    QTRY_VERIFY(!dlg.isExporting());
    QCOMPARE(dlg.exportRowCount(), 1); // the header row only
}

void TestDevicesStatus::failedExportReplyAbandons()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.xlsx"));
    DevStatusDlg dlg;
    dlg.setPathChooser([&](const QString &) { return path; });
    QSignalSpy finished(&dlg, &DevStatusDlg::exportFinished);
    dlg.on_pushButtonExport_clicked();
    // 60 devices at 20 per page make 3 pages, so with the first query 3 have been sent in all.
    const auto first = reply(1, 20, 60, 1, 1, 1);
    answer(0, &first);
    QCOMPARE(m_sent.size(), 3);
    // One failed page ends the whole export at once and reports false; a workbook with a gap is
    // not written.
    answer(1, nullptr, -7008);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    const auto third = reply(41, 20, 60, 1, 1, 1, 3);
    // Page 3 still comes in after the end. It is freed, as answer() checks, and must not signal a
    // second finish.
    answer(2, &third);
    QCOMPARE(finished.count(), 1);
    // QFileInfo gives size 0 for a missing file as well as for an empty one, so both outcomes
    // pass.
    QVERIFY(QFileInfo(path).size() == 0);
    QVERIFY(dlg.exportButton()->isEnabled());
}

void TestDevicesStatus::unwritableExportRequestsNothing()
{
    DevStatusDlg dlg;
    dlg.setPathChooser(
            [](const QString &) { return QStringLiteral("/nonexistent-folder/x/status.xlsx"); });
    dlg.on_pushButtonExport_clicked();
    // The target is tried before the first query, so an export that cannot be saved costs no
    // requests.
    QVERIFY(m_sent.isEmpty());
    QVERIFY(!dlg.isExporting());
}

// ---------------------------------------------------------------- firmware upgrade

void TestDevicesStatus::remotePath_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("remote");
    QTest::newRow("folders") << "/home/op/fw/cam_v2.bin"
                             << "DeviceUpgrade\\cam_v2.bin";
    // Both kinds of slash separate folders in the local path, and only the part after the last one
    // is kept. The remote path uses a backslash.
    QTest::newRow("backslashes") << "C:\\fw\\nvr.pkg"
                                 << "DeviceUpgrade\\nvr.pkg";
    QTest::newRow("bare name") << "image.img"
                               << "DeviceUpgrade\\image.img";
}

void TestDevicesStatus::remotePath()
{
    QFETCH(QString, local);
    QFETCH(QString, remote);
    QCOMPARE(DeviceUpgradeDlg::remotePackagePath(local), remote);
}

void TestDevicesStatus::startResult_data()
{
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("lastCode");
    QTest::addColumn<int>("replyCode");
    QTest::addColumn<QStringList>("perDevice");
    QTest::addColumn<QString>("key");
    // With sent false the request never went out, so lastCode alone decides. The reply code and
    // the device results are still at their defaults.
    QTest::newRow("bad suffix") << false << -6085 << 0 << QStringList()
                                << "TK_UpgradeFileSuffixFormatErrorrror";
    QTest::newRow("package missing")
            << false << -6020 << 0 << QStringList() << "TK_UpgradePackageNotExist";
    QTest::newRow("other refusal") << false << -7008 << 0 << QStringList() << "TK_UpgradeFailed";
    // Once sent, a reply code other than 0 decides before the device results are looked at.
    QTest::newRow("reply -6020") << true << 0 << -6020 << QStringList()
                                 << "TK_UpgradePackageNotExist";
    QTest::newRow("reply -1") << true << 0 << -1 << QStringList() << "TK_ParamError";
    QTest::newRow("reply -5") << true << 0 << -5 << QStringList() << "TK_UpgradeFailed";
    QTest::newRow("device -19") << true << 0 << 0 << QStringList {"-19"}
                                << "TK_CmuCapabilityInsufficient";
    // With both codes 0 the device results count. The first entry determines the text here,
    // although the second reports 0.
    QTest::newRow("device -6021") << true << 0 << 0 << QStringList {"-6021", "0"}
                                  << "TK_CmuCapabilityInsufficient";
    QTest::newRow("device -3") << true << 0 << 0 << QStringList {"-3"} << "TK_ParamError";
    QTest::newRow("device -40") << true << 0 << 0 << QStringList {"-40"} << "TK_ParamError";
    QTest::newRow("device 0") << true << 0 << 0 << QStringList {"0"} << "TK_IsUpgrading";
    // A result that is not a number is treated as a parameter error, not as 0, which would claim
    // that the upgrade is running.
    QTest::newRow("unreadable result") << true << 0 << 0 << QStringList {"x"} << "TK_ParamError";
    // Without device results there is nothing to say, and the helper returns null.
    QTest::newRow("no result") << true << 0 << 0 << QStringList() << "";
}

void TestDevicesStatus::startResult()
{
    QFETCH(bool, sent);
    QFETCH(int, lastCode);
    QFETCH(int, replyCode);
    QFETCH(QStringList, perDevice);
    QFETCH(QString, key);
    std::vector<std::string> results;
    for (const QString &s : perDevice)
        results.push_back(s.toStdString());
    const char *got = DeviceUpgradeDlg::startResultKey(sent, lastCode, replyCode, results);
    // The null pointer is turned into a null QString, which compares equal to the empty key of the
    // last row.
    QCOMPARE(got ? QString::fromLatin1(got) : QString(), key);
}

void TestDevicesStatus::progressNotifications_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("cancelEnabled");
    QTest::addColumn<bool>("buttonsShown");
    // Code 2 locks Cancel, and with code 4 it is available again. After success the upgrade button
    // is gone, while after a failure it stays and the bar reads 0.
    QTest::newRow("started") << 2 << 33 << "" << false << true;
    QTest::newRow("half") << 4 << 66 << "" << true << true;
    QTest::newRow("done") << 0 << 100 << "TK_UpgradeSuccess" << true << false;
    QTest::newRow("network") << 100 << 0 << "TK_NetworkAnomalies" << true << true;
    QTest::newRow("other upgrading") << 108 << 0 << "TK_OtherUpgrading" << true << true;
    QTest::newRow("unknown code changes nothing") << 3 << 0 << "" << true << true;
}

void TestDevicesStatus::progressNotifications()
{
    QFETCH(int, code);
    QFETCH(int, bar);
    QFETCH(QString, key);
    QFETCH(bool, cancelEnabled);
    QFETCH(bool, buttonsShown);
    DeviceUpgradeDlg dlg;
    // The dialog lives on the stack, so it must not delete itself when it is closed.
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.show();
    // Rows with an empty key expect the tip to stay as it was, so the text is saved before the
    // notification.
    const QString before = dlg.tipLabel()->text();
    ST_MSGDevUpdateProgressList list;
    list.state_code = code;
    dlg.slot_DeviceUpgradeProcessChanged(list);
    QCOMPARE(dlg.upgradeBar()->value(), bar);
    QCOMPARE(dlg.tipLabel()->text(),
             key.isEmpty() ? before : statusText(key.toLatin1().constData()));
    QCOMPARE(dlg.cancelButton()->isEnabled(), cancelEnabled);
    QCOMPARE(dlg.upgradeButton()->isVisible(), buttonsShown);
}

void TestDevicesStatus::uploadEvents()
{
    DeviceUpgradeDlg dlg;
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(!dlg.upgradeButton()->isEnabled());
    // The test creates no such file: only the path shown and the unlocking of the upgrade button
    // are checked.
    dlg.choosePackage(QStringLiteral("/tmp/fw/cam.bin"));
    QCOMPARE(dlg.pathEdit()->text(), QStringLiteral("/tmp/fw/cam.bin"));
    QVERIFY(dlg.upgradeButton()->isEnabled());
    // Puts the button into the state of a running upload. Otherwise it would already be enabled
    // and the check after the failure would prove nothing.
    dlg.upgradeButton()->setEnabled(false);
    // postEvent() takes ownership, so the event must come from the heap. It is delivered by the
    // processEvents() below, and 40 is the progress to be shown.
    QCoreApplication::postEvent(&dlg, new FileTransStateEvent(1, 1, 1, 1, false, 40, 0, nullptr));
    QCoreApplication::processEvents();
    QCOMPARE(dlg.uploadBar()->value(), 40);
    // Progress -1 reports a failure: the tip explains it and the button is released for another
    // try, but the bar stays at 40 and does not take over the -1.
    QCoreApplication::postEvent(&dlg, new FileTransStateEvent(1, 1, 1, 1, false, -1, 0, nullptr));
    QCoreApplication::processEvents();
    QCOMPARE(dlg.tipLabel()->text(),
             statusText("TK_BackupFailed") + QStringLiteral(" : ") + statusText("TK_DownError"));
    QVERIFY(dlg.upgradeButton()->isEnabled());
    QCOMPARE(dlg.uploadBar()->value(), 40);
}

void TestDevicesStatus::cancelEndsWhatIsUnderWay()
{
    // Opened by a form with a plain show: centred on the form's window, not at the corner.
    QWidget form;
    form.setGeometry(200, 150, 900, 700);
    form.show();
    auto *dlg = new DeviceUpgradeDlg(&form);
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    dlg->show();
    const QRect window(form.mapToGlobal(QPoint(0, 0)), form.size());
    // Dividing by 10 compares the centres in steps of ten pixels, so a small difference from
    // rounding or the frame does not matter: for a form at x 200 and 900 wide, 649 becomes 64.
    QCOMPARE(dlg->frameGeometry().center().x() / 10, window.center().x() / 10);
    QCOMPARE(dlg->frameGeometry().center().y() / 10, window.center().y() / 10);

    // Nothing under way: Cancel leaves the dialog, as the close button does.
    QSignalSpy closed(dlg, &DeviceUpgradeDlg::signalCloseDlg);
    dlg->cancelButton()->click();
    QCOMPARE(closed.count(), 1);
    // Cancelling with nothing running must not try to stop an upgrade, which would show as a
    // failed cancellation.
    QVERIFY(dlg->tipLabel()->text() != statusText("TK_UpgradeCancellationFailed"));

    // Deleted while the form still exists, so the dialog also leaves its parent's list of children
    // and is not deleted again with the form.
    delete dlg;
}

QTEST_MAIN(TestDevicesStatus)
#include "tst_devices_status.moc"
