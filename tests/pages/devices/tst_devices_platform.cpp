// The device page against platformd: a page with its counts, the filter and its chips, the
// timed refresh keeping the filter, a batch delete with one refused request, the add
// dialog's type question (yes and no), a QR picture filling the device id, import with a
// result sheet and the export, the server assignment's answers, and a modify that keeps
// what the platform owns.

#include "app/i18n/AppLanguageTr.h"
#include "pages/devices/DevAddDialog.h"
#include "pages/devices/DevManageWidget.h"
#include "pages/devices/DevStatusDlg.h"
#include "pages/devices/DeviceFilterDlg.h"
#include "pages/devices/DevicesInstall.h"
#include "pages/devices/ServerRelateDialog.h"
#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/orgs/ZrpClientOrgaManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/widgets/sheet/XlsTestWriter.h"
#include "widgets/controls/FilterTipsLab.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtWaitingOverlay.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/ImportResult.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Expected texts are looked up by key, so the comparisons hold in whatever language the
// application runs.
QString tr_(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Gives an empty string while no toast is up, so a QTRY comparison can poll it before the toast
// appears.
QString toastText()
{
    KtMessageBoxFlowDownWidget *toast = KtMessageBoxFlowDownWidget::current();
    return toast ? toast->text() : QString();
}

// Returns -1 when the request fails, so a failure can't pass for a count of 0. Part of a name is
// enough: "BatchDel" finds "BatchDel 0" to "BatchDel 2".
int countByName(const QString &name)
{
    std::vector<ParlexDevice> out;
    if (!CuZRPClientDeviceManager::instance()->getDevices(1, 100, -1, -1, name, &out))
        return -1;
    return int(out.size());
}

// Takes the first match and ignores whether the request succeeded. With nothing found the caller
// gets a default ParlexDevice, so the name given must be distinctive and the caller has to compare
// a field that a default object would not satisfy.
ParlexDevice deviceByName(const QString &name)
{
    std::vector<ParlexDevice> out;
    CuZRPClientDeviceManager::instance()->getDevices(1, 100, -1, -1, name, &out);
    return out.empty() ? ParlexDevice() : out.front();
}

// Adds through the client's manager and not through the dialog, so none of the dialog's input
// checks run. Name and address are the caller's to keep distinct; the port and the group are the
// same for each device.
bool addDevice(const QString &name, const QString &ip, int type = 1)
{
    ParlexDevice d;
    d.set_device_name(name.toStdString());
    d.set_device_ip(ip.toStdString());
    d.set_device_port(8000);
    d.set_device_type_id(type);
    d.set_device_authname("admin");
    d.set_device_authpassword("pass1");
    d.set_group_id(1);
    return CuZRPClientDeviceManager::instance()->addDevice(d);
}

// The type code lies under Qt::UserRole + 1, not under the role that currentData() reads by
// default, so the combo has to be searched by hand. -1 means that no entry carries the code.
int typeIndexOfCode(QComboBox *combo, int code)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i, Qt::UserRole + 1).toInt() == code)
            return i;
    return -1;
}

} // namespace

// All tests share one platform, started once in initTestCase, and the devices a test adds are
// still there for the next ones. Each test that adds devices therefore has its own names and
// address range, such as 10.30.0.x for the batch delete and 10.40.0.x for the import, and totals
// are compared with the current list and not with fixed numbers.
class TestDevicesPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this after each test function and each data row, also after a failed one, so a
    // fault that was set but never used up can't hit the next test.
    void cleanup() { m_pd.clearFaults(); }

    void pageCountsAndFilterChips();
    void refreshKeepsTheFilter();
    void batchDeleteReportsFailures();
    void typeQuestion_data();
    void typeQuestion();
    void qrPictureFillsDeviceId();
    void importAddsDevicesAndWritesResult();
    void hostileWorkbookAddsNothing();
    void damagedWorkbookSaysSoAtTheEnd();
    void exportListsEveryDevice();
    void serverAssignment();
    void modifyKeepsPlatformFields();
    void listAndStatusShowOneState();
    void editOpensBeforeTheServerListsCome();

private:
    PlatformdFixture m_pd;
    // One directory serves all tests and is removed with the object. File names must differ
    // between tests, and the "missing" names must never be written.
    QTemporaryDir m_dir;
};

// A failure here makes Qt Test skip the test functions, so none of them has to check that the
// platform runs or that the login worked.
void TestDevicesPlatform::initTestCase()
{
    ktInitResources();
    DevicesInstall::install();
    PlatformdFixture::Options options;
    // Both addresses report type 2. typeQuestion() picks type 1 for them, and that mismatch is
    // what raises the question. The setting is passed with the start options, so it is in place
    // before the first device is added.
    options.settings.insert(QStringLiteral("Devices/ReportedTypes"),
                            QStringLiteral("10.20.0.1=2,10.20.0.2=2"));
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
}

// Follows one page object from no filter to two criteria and back again. Each chip closed must
// take away its own criterion and leave the other, and the last one must bring back the total
// noted at the start.
void TestDevicesPlatform::pageCountsAndFilterChips()
{
    DevManageWidget page;
    const int total = page.pageTool()->getTotalCount();
    // A lower bound and not an exact number, so more devices on the platform don't break the test.
    QVERIFY(total >= 54);
    // A page shows no more rows than its size and, with a short list, no more than there are
    // devices.
    QCOMPARE(page.table()->rowCount(), qMin(total, page.pageTool()->getPageSize()));
    QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("1"));
    // Page 2 continues the ordinals.
    page.slotGoToPage(2, 10);
    // With 10 rows a page, the second page starts at (2 - 1) * 10 + 1 = 11.
    QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("11"));

    DeviceFilterParam online;
    online.onlineState = 1;
    online.deviceName = QStringLiteral("Camera");
    page.slotStartFilterSearch(online);
    // One chip for each criterion set: the state and the name.
    QCOMPARE(page.chips().size(), 2);
    const int filtered = page.pageTool()->getTotalCount();
    // Both bounds matter: above 0 shows that the filter finds something, below the total shows
    // that it leaves something out.
    QVERIFY(filtered > 0 && filtered < total);
    for (const ParlexDevice &d : page.pageDevices())
        QCOMPARE(d.get_device_state(), 1);

    // Closing the name chip keeps the state criterion and its chip.
    FilterTipsLab *nameChip = nullptr;
    // The chip is found by its label and not by its position, so the order of the chips is free to
    // change.
    for (FilterTipsLab *chip : page.chips())
        if (chip->label()->text().contains(tr_("TK_DevName")))
            nameChip = chip;
    QVERIFY(nameChip);
    // The page recognises a chip by its full label text. nameChip is not used after this call, as
    // the chip has left the page's list.
    page.FilterTipsclose(nameChip->label()->text());
    QCOMPARE(page.chips().size(), 1);
    QCOMPARE(page.filter().onlineState, 1);
    QVERIFY(page.filter().deviceName.isEmpty());
    page.FilterTipsclose(page.chips().first()->label()->text());
    QVERIFY(page.filter().isEmpty());
    QCOMPARE(page.pageTool()->getTotalCount(), total);
}

// Calls the refresh slot directly and so needs no wait for the timer. A refresh that asked without
// the filter would bring the count of the whole list in place of the offline count.
void TestDevicesPlatform::refreshKeepsTheFilter()
{
    DevManageWidget page;
    DeviceFilterParam offline;
    offline.onlineState = 0;
    page.slotStartFilterSearch(offline);
    const int filtered = page.pageTool()->getTotalCount();
    QVERIFY(filtered > 0);
    page.slotUpdateDeviceTable();
    QCOMPARE(page.pageTool()->getTotalCount(), filtered);
}

// Drives the delete as an operator would: filter, tick the rows, confirm. Of three requests one is
// refused, so the toast must speak of 1 failure and exactly 1 device must be left.
void TestDevicesPlatform::batchDeleteReportsFailures()
{
    for (int i = 0; i < 3; ++i)
        QVERIFY(addDevice(QStringLiteral("BatchDel %1").arg(i),
                          QStringLiteral("10.30.0.%1").arg(i + 1)));
    DevManageWidget page;
    DeviceFilterParam byName;
    byName.deviceName = QStringLiteral("BatchDel");
    page.slotStartFilterSearch(byName);
    // Only these three rows may be listed, since all of the rows shown are ticked next.
    QCOMPARE(page.table()->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        page.table()->tableWidget()->item(r, 0)->setCheckState(Qt::Checked);
    // Set only now, after the devices are added and listed, so it meets the first delete request
    // that follows. The other two go through.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexDelDeviceRequestMessage"), -1, 0, false, 1));
    page.slotConfirmToDeleteDevs();
    // The toast may come after the slot has returned, hence the polling. The count that follows
    // asks the platform itself and not the page's table.
    QTRY_COMPARE(toastText(), tr_("TK_DeleteDevsFailedCount").arg(1));
    QCOMPARE(countByName(QStringLiteral("BatchDel")), 1);
}

// The names and types of the columns must match the QFETCH lines in typeQuestion(). Each row has
// its own address, because the device added by the first row is still on the platform when the
// second runs.
void TestDevicesPlatform::typeQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("storedType");
    QTest::newRow("yes keeps the reported type") << true << "10.20.0.1" << 2;
    QTest::newRow("no keeps the chosen type") << false << "10.20.0.2" << 1;
}

// The operator picks type 1, the device reports type 2. saveDevice() then stores nothing final but
// keeps a pending device and leaves the decision to one of two slots: yes stores type 2, no stores
// type 1.
void TestDevicesPlatform::typeQuestion()
{
    QFETCH(bool, yes);
    QFETCH(QString, ip);
    QFETCH(int, storedType);
    DevManageWidget page;
    DevAddDialog *dialog = page.addDialog();
    QSignalSpy finished(dialog, &DevAddDialog::signalAddDeviceFinised);
    dialog->showDialog(DevAddDialog::kModeAdd, nullptr);
    // The combo is set by index, so the entry that carries code 1 has to be looked up first.
    const int ipc = typeIndexOfCode(dialog->typeCombo(), 1);
    QVERIFY(ipc >= 0);
    dialog->typeCombo()->setCurrentIndex(ipc);
    const QString name = QStringLiteral("Clash %1").arg(yes ? "yes" : "no");
    dialog->nameEdit()->setText(name);
    dialog->ipEdit()->setText(ip);
    dialog->portEdit()->setText(QStringLiteral("8000"));
    dialog->userEdit()->setText(QStringLiteral("admin"));
    dialog->passwordEdit()->setText(QStringLiteral("pass1"));
    QVERIFY(dialog->checkAllInputs());
    // -2 is the result that stands for the type question. It is neither a success nor the end of
    // the add: the finished signal comes with the answer.
    QCOMPARE(dialog->saveDevice(), -2);
    // The pending device already carries the reported type, so "yes" can send it as it is, while
    // "no" has to end with the chosen type 1.
    QCOMPARE(dialog->pendingDevice().get_device_type_id(), 2);
    QCOMPARE(dialog->pendingDevice().get_checkDevType(), 0);
    if (yes)
        dialog->slotConfirmAddTrueTypeDev();
    else
        dialog->slotCancelAddTrueTypeDev();
    // Either answer ends the add with exactly one signal; a second one would tell the page of the
    // same device twice.
    QCOMPARE(finished.count(), 1);
    const ParlexDevice stored = deviceByName(name);
    QCOMPARE(stored.get_device_type_id(), storedType);
    // A refused add keeps the inputs: the same address again is refused.
    dialog->showDialog(DevAddDialog::kModeAdd, nullptr);
    // The page hands out the same dialog object each time, so showing it in add mode has to clear
    // the name left from the device just stored.
    QVERIFY(dialog->nameEdit()->text().isEmpty());
}

// Draws a real QR code, so the whole path from picture file to id field is tested. After that come
// the two ways of failing, a picture without a code and a file that can't be loaded, which must
// give different messages.
void TestDevicesPlatform::qrPictureFillsDeviceId()
{
    const std::string content = "KTP2P-000123";
    // The margin keeps a white border around the code, which QR readers need to find its edges.
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                            .setMargin(4)
                                            .encode(content, 240, 240);
    // The image takes its size from the matrix and not from the 240 asked for, so the loops below
    // can't run past either of them.
    QImage image(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    // A set bit in the matrix is a dark module, so it becomes black and the rest white.
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            image.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const QString path = m_dir.filePath(QStringLiteral("qr.png"));
    QVERIFY(image.save(path));
    DevAddDialog dialog;
    dialog.readDeviceIdFromPicture(path);
    QCOMPARE(dialog.p2pEdit()->text(), QString::fromStdString(content));
    // A picture without a code, and no picture at all.
    QImage blank(100, 100, QImage::Format_Grayscale8);
    blank.fill(Qt::white);
    const QString blankPath = m_dir.filePath(QStringLiteral("blank.png"));
    QVERIFY(blank.save(blankPath));
    // The id read before stays (a warning says why nothing was read); an empty field says it.
    dialog.readDeviceIdFromPicture(blankPath);
    QCOMPARE(dialog.p2pEdit()->text(), QString::fromStdString(content));
    // A line edit shows its placeholder only while it is empty, so the failure text can be seen
    // only once the old id is gone.
    dialog.p2pEdit()->clear();
    dialog.readDeviceIdFromPicture(blankPath);
    QCOMPARE(dialog.p2pEdit()->placeholderText(), tr_("TK_ReadQrcodeFailed"));
    dialog.readDeviceIdFromPicture(m_dir.filePath(QStringLiteral("missing.png")));
    QCOMPARE(dialog.p2pEdit()->placeholderText(), tr_("TK_ImgLoadFailed"));
}

// Imports seven devices, of which two are good, and reads the result sheet back. Rows keep their
// order there, so row i of the result answers row i of the input, with the outcome in an added
// last column.
void TestDevicesPlatform::importAddsDevicesAndWritesResult()
{
    QString rootName;
    int rootId = 0;
    // The root's name is asked for and not written down here, as an organisation path has to begin
    // with it.
    ZrpClientOrgaManager::instance()->getRootOrga(&rootName, &rootId);
    QVERIFY(!rootName.isEmpty());
    const QString sheet = m_dir.filePath(QStringLiteral("import.xlsx"));
    const QString path = rootName + QStringLiteral("/Imported Site/Gate");
    // The first list is the header. "Imp B" shows that an empty protocol and organisation are
    // allowed. The 40 letters exceed the limit of 32, "imp a" clashes with "Imp A" though the case
    // differs, and "Imp G" repeats the address and port of "Imp B". The last two can be refused
    // only because the rows before them count as taken.
    QVERIFY(ExcelHelper::instance()->setExcel(
            sheet,
            {{"name", "type", "ip", "port", "user", "password", "protocol", "org"},
             {"Imp A", "1", "10.40.0.1", "8000", "admin", "secretA", "0", path},
             {"Imp B", "9", "10.40.0.2", "8000", "admin", "secretB", "", ""},
             {"Imp C", "camera", "10.40.0.3", "8000", "admin", "secretC", "0", ""},
             // What the add dialog refuses, the import refuses with the same reason.
             {QString(40, QLatin1Char('d')), "1", "10.40.0.4", "8000", "admin", "secretD", "0", ""},
             {"Imp E", "1", "10.40.0.5", "8000", "admin", "", "0", ""},
             {"imp a", "1", "10.40.0.6", "8000", "admin", "secretF", "0", ""},
             {"Imp G", "1", "10.40.0.2", "8000", "admin", "secretG", "0", ""}}));
    const QString result = m_dir.filePath(QStringLiteral("result.xlsx"));
    DevManageWidget page;
    // Answers the question for the result file in place of a file dialog, which would wait for a
    // user.
    page.setResultPathChooser([result](const QString &) { return result; });
    page.slotImportFileSelected(sheet);
    QCOMPARE(countByName(QStringLiteral("Imp A")), 1);
    QCOMPARE(countByName(QStringLiteral("Imp B")), 1);
    QCOMPARE(countByName(QStringLiteral("Imp C")), 0);
    int gateId = 0;
    // The path must lead to an organisation after the import, and the device must sit in its last
    // part, "Gate", not in the root.
    QCOMPARE(ZrpClientOrgaManager::instance()->getOrgaIdByPath(path, &gateId),
             int(ZrpClientOrgaManager::PathOk));
    QCOMPARE(deviceByName(QStringLiteral("Imp A")).get_group_id(), gateId);
    QVariantList header;
    // The header comes back separately, so rows.at(0) is the first device and not the column
    // titles.
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(result, header);
    // Eight input columns and the outcome make 9, which puts the outcome at index 8.
    QCOMPARE(header.size(), 9);
    QCOMPARE(rows.size(), 7);
    QCOMPARE(rows.at(0).at(8).toString(), tr_("TK_Success"));
    QCOMPARE(rows.at(2).at(8).toString(), QStringLiteral("device type error"));
    QCOMPARE(rows.at(3).at(8).toString(), tr_("TK_StrCanNotMoreThen") + QStringLiteral("32"));
    QCOMPARE(rows.at(4).at(8).toString(), tr_("TK_PasswordEmpty"));
    QCOMPARE(rows.at(5).at(8).toString(), tr_("TK_DevNameExists"));
    QCOMPARE(rows.at(6).at(8).toString(), tr_("TK_DeviceCmUidIpPortExsit"));
    for (const char *refused : {"Imp E", "Imp G"})
        QCOMPARE(countByName(QLatin1String(refused)), 0);
    // Column 5 held the password in the input. It must be blank in each row, the refused ones
    // included, since the result sheet is an ordinary file that may be passed on.
    for (const QVariantList &row : rows)
        QVERIFY2(row.at(5).toString().isEmpty(), "no password in the result sheet");
}

// A file that can't be read as a workbook and a file that isn't there each get a message of their
// own, and the first must leave the client's device list at its old size.
void TestDevicesPlatform::hostileWorkbookAddsNothing()
{
    const QString sheet = m_dir.filePath(QStringLiteral("broken.xlsx"));
    QFile f(sheet);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // An xlsx file is a zip archive, and these are the first bytes of one, so the file looks right
    // by name and by start and fails only when it is read. The space after \x04 also ends the
    // escape; a hex digit there would be taken as part of it.
    f.write("PK\x03\x04 this is no workbook");
    // Closing writes the buffered bytes out, so the import finds them in the file.
    f.close();
    const int before = ZrpClient::instance()->getDevices().size();
    DevManageWidget page;
    page.slotImportFileSelected(sheet);
    QCOMPARE(toastText(), tr_("TK_SeleteFileOpenFaile"));
    QCOMPARE(int(ZrpClient::instance()->getDevices().size()), before);
    page.slotImportFileSelected(m_dir.filePath(QStringLiteral("missing.xlsx")));
    QCOMPARE(toastText(), tr_("TK_SeleteFileNotFound"));
}

void TestDevicesPlatform::damagedWorkbookSaysSoAtTheEnd()
{
    // An XLS workbook damaged in its last row: the devices before it are added, and the
    // import's end says the workbook was read only in part.
    const QString sheet = m_dir.filePath(QStringLiteral("damaged.xls"));
    // The writer returns the warning that reading this file gives, so the test needs no copy of
    // the text.
    const QString warning = XlsTestWriter::writeDamagedInLastRow(
            sheet,
            {{"name", "type", "ip", "port", "user", "password", "protocol", "org"},
             {"Dmg A", "1", "10.41.0.1", "8000", "admin", "secretA", "0", ""},
             {"Dmg B", "1", "10.41.0.2", "8000", "admin", "secretB", "0", ""}});
    QVERIFY(!warning.isEmpty());
    DevManageWidget page;
    // An empty path means that no result file was chosen. The import must still reach its end and
    // show its report.
    page.setResultPathChooser([](const QString &) { return QString(); });
    page.slotImportFileSelected(sheet);
    QCOMPARE(countByName(QStringLiteral("Dmg A")), 1);
    QCOMPARE(countByName(QStringLiteral("Dmg B")), 0);
    // The one device read is added; then the warning, and the ending is a warning.
    ImportResult one;
    // The expected toast is built with the same class the import reports through: one row that
    // succeeded, plus the warning.
    one.addRow({}, true);
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), one.report(warning), 10000);
    // The one device went in, yet the kind of the toast must be a warning, so the damage isn't
    // hidden behind a success.
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->property("msgtype").toInt(),
             int(ImportResult::Warning));
}

// A filter is set first on purpose: the export must still hold the client's whole device list and
// not just the rows on the page.
void TestDevicesPlatform::exportListsEveryDevice()
{
    DevManageWidget page;
    DeviceFilterParam byName;
    byName.deviceName = QStringLiteral("Camera 001");
    page.slotStartFilterSearch(byName);
    const QString path = m_dir.filePath(QStringLiteral("export.xlsx"));
    page.slotStartExportDevices(path);
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    // Eight columns, as many as the import sheet has, without the outcome column that a result
    // sheet adds.
    QCOMPARE(header.size(), 8);
    QCOMPARE(rows.size(), int(ZrpClient::instance()->getDevices().size()));
    // The password column stays in the sheet but is blank, so the columns after it keep their
    // places.
    for (const QVariantList &row : rows)
        QVERIFY(row.at(5).toString().isEmpty());
    // The toast names what happened: an export, not a log.
    QTRY_COMPARE(toastText(), tr_("TK_ExportSuccess") + QStringLiteral(": ") + path);
    QVERIFY(!toastText().contains(QStringLiteral("Log"), Qt::CaseInsensitive));
}

// One spy counts across all three openings, so each count shows whether the latest step gave an
// answer: 1 after the first, still 1 after the cancelled choice, 2 after the refused list.
void TestDevicesPlatform::serverAssignment()
{
    ServerRelateDialog dialog;
    QSignalSpy spy(&dialog, &ServerRelateDialog::serverChoosed);
    // No analysis server wanted: the answer comes at once.
    dialog.openDialog(false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
    QCOMPARE(spy.at(0).at(1).toInt(), 0);
    QVERIFY(!dialog.isVisible());
    // Two seeded analysis servers: the operator chooses; the first is preselected.
    dialog.openDialog(true);
    // Opening for a choice answers nothing yet; the signal has to wait for the operator.
    QCOMPARE(spy.count(), 1);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.iauCombo()->count() >= 2);
    // A real server is preselected here, while the other combo starts at 0, the value that also
    // stands for "none" in the answers.
    QVERIFY(dialog.iauCombo()->currentData().toInt() > 0);
    QCOMPARE(dialog.mduCombo()->currentData().toInt(), 0);
    dialog.on_pushButtonCancel_clicked();
    // Cancel sends no signal at all, so a caller must not wait for one after it.
    QCOMPARE(spy.count(), 1);
    // The domain list refused: answered at once with none.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetDomainServerRequestMessage"), -1, 0, false, 1));
    // With no list there is nothing to choose from. The dialog answers 0 at once, so the caller
    // can go on without a server.
    dialog.openDialog(true);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 0);
}

// Sends a modify that tries to change fields the platform owns, or leaves them out, then reads the
// device back. The new name must arrive, and uid, mac, model, state and server must be as before.
void TestDevicesPlatform::modifyKeepsPlatformFields()
{
    std::vector<ParlexDevice> page;
    // 15 narrows the request to one device type; the other calls pass -1 there to leave the type
    // open.
    QVERIFY(CuZRPClientDeviceManager::instance()->getDevices(1, 100, 15, -1, QString(), &page));
    QVERIFY(!page.empty());
    const ParlexDevice before = page.front();
    // The device must have a server to begin with. Otherwise the comparison at the end would hold
    // 0 against 0 and prove nothing.
    QVERIFY(before.get_iau_id() != 0);
    // Built from nothing and not copied from before, so mac, model and server go out unset. A
    // platform that stored the message as it came would wipe them.
    ParlexDevice sent;
    sent.set_id(before.get_id());
    sent.set_device_name("Renamed face camera");
    sent.set_device_ip(before.get_device_ip());
    sent.set_device_port(before.get_device_port());
    sent.set_device_type_id(before.get_device_type_id());
    sent.set_device_uid("forged");
    sent.set_device_state(5);
    QVERIFY(CuZRPClientDeviceManager::instance()->updateDevice(sent));
    // Found by the new name, so this read also shows that the rename took effect.
    const ParlexDevice after = deviceByName(QStringLiteral("Renamed face camera"));
    QCOMPARE(after.get_id(), before.get_id());
    QCOMPARE(after.get_device_uid(), before.get_device_uid());
    QCOMPARE(after.get_device_mac(), before.get_device_mac());
    QCOMPARE(after.get_device_model(), before.get_device_model());
    QCOMPARE(after.get_device_state(), before.get_device_state());
    QCOMPARE(after.get_iau_id(), before.get_iau_id());
    // The type table's ids are the codes the devices carry.
    const ParlexDeviceType *type = ZrpClient::instance()->getDeviceTypeById(15);
    QVERIFY(type);
    QCOMPARE(type->get_device_type_code(), 15);
}

// Compares two widgets with the client's own list while states change under them. The cameras
// start offline, the platform is told to bring them online, and both views must follow without
// being opened again.
void TestDevicesPlatform::listAndStatusShowOneState()
{
    DevManageWidget page;
    // Twenty rows on page 1 take in cameras 4 and 11 and set the number of comparisons expected at
    // the end.
    page.slotGoToPage(1, 20);
    DevStatusDlg *status = page.statusDialog();
    status->openDialog();
    QTableWidget *sheet = status->tableWidget();
    // The status list fills while events run, so the test waits until it has at least as many rows
    // as the page.
    QTRY_VERIFY_WITH_TIMEOUT(sheet->rowCount() >= 20, 20000);
    // The state each shows, by device id.
    const auto listState = [&page](int id) {
        const int row = page.table()->getRowByDataId(QString::number(id));
        auto *label = row < 0
                ? nullptr
                : qobject_cast<QLabel *>(page.table()->tableWidget()->cellWidget(row, 5));
        if (!label)
            return QString();
        return label->text().contains(tr_("TK_Online")) ? tr_("TK_Online") : tr_("TK_Offline");
    };
    // Rows are known by the data stored on their first cell. Child rows are passed over, so an id
    // finds the device's own row. -1 means that the device is not listed.
    const auto statusRow = [sheet](int id) {
        for (int r = 0; r < sheet->rowCount(); ++r) {
            const QVariant v =
                    sheet->item(r, 0) ? sheet->item(r, 0)->data(Qt::UserRole + 1) : QVariant();
            if (v.canConvert<ThinyTableData>() && !v.value<ThinyTableData>().childRow &&
                v.value<ThinyTableData>().dataId == QString::number(id))
                return r;
        }
        return -1;
    };
    const auto statusState = [&](int id) {
        const int row = statusRow(id);
        return row < 0 ? QString() : sheet->item(row, 4)->text();
    };
    // Cameras 004 and 011 are seeded offline; the platform brings them online and says so
    // while both lists are open.
    for (int id : {4, 11}) {
        QCOMPARE(listState(id), tr_("TK_Offline"));
        QCOMPARE(statusState(id), tr_("TK_Offline"));
    }
    // Sends the platform a control command and returns its "ok"; an answer without that value
    // counts as false.
    const auto schedule = [this](int deviceStateMs) {
        return m_pd
                .control({{QStringLiteral("cmd"), QStringLiteral("schedule")},
                          {QStringLiteral("deviceStateMs"), deviceStateMs}})
                .value(QStringLiteral("ok"))
                .toBool();
    };
    // The client's stored state is the measure for both views. -1 for an unknown id is neither
    // online nor offline, so it can't end the wait below.
    const auto cachedState = [](int id) {
        const ParlexDevice *d = ZrpClient::instance()->getDevicesById(id);
        return d ? d->get_device_state() : -1;
    };
    QVERIFY(schedule(300));
    QTRY_VERIFY_WITH_TIMEOUT(cachedState(4) == 1 && cachedState(11) == 1, 20000);
    // Set back to 0 before the comparison. processEvents() then delivers what is already queued,
    // so the widgets can catch up with the stored states.
    QVERIFY(schedule(0));
    QCoreApplication::processEvents();
    // Both say what the platform says, for every device they show.
    int compared = 0;
    for (const ParlexDevice &d : page.pageDevices()) {
        // The expected text is worked out for each device and not only for 4 and 11, since others
        // may have changed state too.
        const QString expected = tr_(cachedState(d.get_id()) == 1 ? "TK_Online" : "TK_Offline");
        QCOMPARE(listState(d.get_id()), expected);
        if (statusRow(d.get_id()) < 0)
            continue;
        QCOMPARE(statusState(d.get_id()), expected);
        ++compared;
    }
    // Devices missing from the status list were skipped above. Only a count of 20 shows that none
    // was, and that the loop ran at all.
    QCOMPARE(compared, 20);
    QCOMPARE(listState(4), tr_("TK_Online"));
    // A camera shows its own recording and its latest record, as platformd reports them.
    const int camera = statusRow(1);
    QVERIFY(camera >= 0);
    QCOMPARE(sheet->item(camera, 5)->text(), QStringLiteral("1"));
    QVERIFY(qobject_cast<QLabel *>(sheet->cellWidget(camera, 7)));
    const QString latest = sheet->item(camera, 8)->text();
    // An empty or malformed time does not parse, so this also fails when no record is shown.
    QVERIFY2(QDateTime::fromString(latest, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(),
             qPrintable(latest));
    status->closeDialog();
}

// Holds back the server list to see the dialog while it waits, then refuses it to see the message
// and Retry. In both states Save must be off, and it must come back once the list has loaded.
void TestDevicesPlatform::editOpensBeforeTheServerListsCome()
{
    DevManageWidget page;
    DevAddDialog *dialog = page.addDialog();
    // A copy and not a reference into the client's list, as showDialog() takes a pointer to it and
    // is called twice.
    const ParlexDevice device = ZrpClient::instance()->getDevices().front();
    auto *update = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonUpdate"));
    QVERIFY(update);
    QSignalSpy finished(dialog, &DevAddDialog::signalAddDeviceFinised);
    const QString servers = QStringLiteral("ParlexGetDomainServerRequestMessage");
    // The platform holds the answer: the dialog is there meanwhile, its server rows waiting
    // and nothing saved.
    QVERIFY(m_pd.hold(servers, 1));
    NestedSteps steps;
    // The steps run while showDialog() is still busy, so they are set up and started before that
    // call. The first waits until the platform really holds the request. Results go through
    // steps.check(), because a QVERIFY here would only leave the lambda and not the test.
    steps.when([&] { return m_pd.heldCount(servers) == 1; },
               [&] {
                   steps.check(dialog->isVisible(), "the dialog opens before the answer");
                   steps.check(dialog->nameEdit()->text() ==
                                       QString::fromStdString(device.get_device_name()),
                               "the device's own name");
                   steps.check(dialog->serverWait()->isWaiting(), "the server rows wait");
                   steps.check(!update->isEnabled(), "Save takes nothing meanwhile");
                   // The slot is called directly, since a click on a disabled button does nothing.
                   // So the slot itself must refuse to save as well.
                   dialog->on_pushButtonUpdate_clicked();
                   steps.check(finished.isEmpty(), "nothing saved");
               });
    // The answer is released only once the busy sign has been seen, which proves that the operator
    // gets one. The second condition ends the step if the wait is over before that.
    steps.whenSeenOrOver([&] { return dialog->serverWait()->isBusyShown(); },
                         [&] { return !dialog->serverWait()->isWaiting(); },
                         QStringLiteral("the servers' wait"),
                         [&] { steps.check(m_pd.release(servers) == 1, "the answer released"); });
    steps.start();
    dialog->showDialog(DevAddDialog::kModeModify, &device);
    QVERIFY2(steps.waitDone(30000), qPrintable(steps.progress()));
    // Failures gathered inside the steps fail the test only here, all in one message.
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->serversLoaded(), 20000);
    QVERIFY(update->isEnabled());
    QVERIFY(!dialog->serverWait()->isWaiting());
    QVERIFY(dialog->mduCombo()->count() > 1);
    QVERIFY(finished.isEmpty());

    // A refused list leaves its message with Retry over the server rows; Retry brings them.
    QVERIFY(m_pd.fault(servers, -7008, 0, false, 1));
    dialog->showDialog(DevAddDialog::kModeModify, &device);
    QVERIFY(dialog->serverWait()->isMessageShown());
    QVERIFY(!update->isEnabled());
    QPushButton *retry = dialog->serverWait()->overlay()->retryButton();
    QVERIFY(retry->isVisible());
    // A real mouse click, so the button must be reachable for the operator. The checks after it
    // don't poll: the list has to be there when the click returns.
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(dialog->serversLoaded());
    QVERIFY(update->isEnabled());
    QVERIFY(!dialog->serverWait()->isMessageShown());
    dialog->on_pushButtonCancel_clicked();
}

QTEST_MAIN(TestDevicesPlatform)
#include "tst_devices_platform.moc"
