// LAN discovery, the batch add report, the status list and the firmware upgrade against
// platformd: the search inputs, duplicate and filter rules, the device record a found device
// is added as, a live search with registered addresses, a batch with one refusal, retrying
// chosen rows of the report, a status page with recording states, and an upgrade to the end.

#include "app/i18n/AppLanguageTr.h"
#include "app/ui/BaseWidget.h"
#include "pages/devices/DevAddReportDialog.h"
#include "pages/devices/DevDiscoveryDialog.h"
#include "pages/devices/DevManageWidget.h"
#include "pages/devices/DevStatusDlg.h"
#include "pages/devices/DeviceAddRule.h"
#include "pages/devices/DeviceUpgradeDlg.h"
#include "pages/devices/DevicesInstall.h"
#include "pages/devices/ServerRelateDialog.h"
#include "resources/KtResources.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString discoveryText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

ParlexSearchDeviceInfo found(const std::string &ip, int type = 1, int result = 0,
                             const std::string &name = "cam")
{
    ParlexSearchDeviceInfo d;
    d.set_ip(ip);
    d.set_dev_type(type);
    d.set_connect_result(result);
    d.set_dev_name(name);
    d.set_mac("02:00:00:00:00:" + ip.substr(ip.rfind('.') + 1));
    d.set_port(8000);
    d.set_uid("U" + ip);
    d.set_channel_num(1);
    return d;
}

int discoveredCount(const QString &name)
{
    std::vector<ParlexDevice> out;
    if (!CuZRPClientDeviceManager::instance()->getDevices(1, 100, -1, -1, name, &out))
        return -1;
    return int(out.size());
}

ParlexDevice discoveredDevice(const QString &name)
{
    std::vector<ParlexDevice> out;
    CuZRPClientDeviceManager::instance()->getDevices(1, 100, -1, -1, name, &out);
    for (const ParlexDevice &d : out)
        if (QString::fromStdString(d.get_device_name()) == name)
            return d;
    return ParlexDevice();
}

void tickAll(KtTableView *table)
{
    QTableWidget *t = table->tableWidget();
    for (int r = 0; r < t->rowCount(); ++r)
        if (QTableWidgetItem *item = t->item(r, 0))
            if (item->data(Qt::CheckStateRole).isValid())
                item->setCheckState(Qt::Checked);
}

bool checkable(KtTableView *table, int row)
{
    // Rows that can be ticked show a check box.
    QTableWidgetItem *item = table->tableWidget()->item(row, 0);
    return item && item->data(Qt::CheckStateRole).isValid();
}

// A firmware package of 4 KiB.
bool writePackage(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(QByteArray(4096, 'f')) == 4096;
}

} // namespace

class TestDevicesDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { m_pd.clearFaults(); }

    void searchInputs_data();
    void searchInputs();
    void duplicatesAndFilters();
    void deviceRecord_data();
    void deviceRecord();
    void liveSearch();
    void batchWithOneRefusal();
    void doubtfulAndRefusedDevicesAreReported();
    void retryChosenRows();
    void statusPageWithRecordStates();
    void upgradeToTheEnd();
    void upgradeWithWrongSuffix();
    void cancelDuringTheUploadStartsNothing();
    void pageOpensItsDialogs();

private:
    PlatformdFixture m_pd;
    QTemporaryDir m_dir;
};

void TestDevicesDiscovery::initTestCase()
{
    ktInitResources();
    DevicesInstall::install();
    PlatformdFixture::Options options;
    options.settings.insert(QStringLiteral("Upgrade/StepMs"), QStringLiteral("50"));
    // As the shipped settings write it.
    options.settings.insert(QStringLiteral("Upgrade/Suffixes"), QStringLiteral("bin,pkg,img"));
    options.settings.insert(QStringLiteral("Discovery/DeviceUser"), QStringLiteral("admin"));
    options.settings.insert(QStringLiteral("Discovery/DevicePassword"), QStringLiteral("Lan12345"));
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    QVERIFY(m_pd.set(QJsonObject {{"discoveryIntervalMs", 50}}));
}

void TestDevicesDiscovery::searchInputs_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("field"); ///< the refused field
    QTest::addColumn<QString>("key"); ///< its placeholder's key
    QTest::newRow("range") << "admin"
                           << "Lan12345"
                           << "10.0.0.1"
                           << "10.0.0.9" << true << ""
                           << "";
    QTest::newRow("no range") << "admin"
                              << "Lan12345"
                              << ""
                              << "" << true << ""
                              << "";
    QTest::newRow("start only") << "admin"
                                << "Lan12345"
                                << "10.0.0.1"
                                << "" << false << "lineEditIpEnd"
                                << "TK_IpEndEmpty";
    QTest::newRow("end only") << "admin"
                              << "Lan12345"
                              << ""
                              << "10.0.0.1" << false << "lineEditIpStart"
                              << "TK_IpStartEmpty";
    QTest::newRow("end below start") << "admin"
                                     << "Lan12345"
                                     << "10.0.0.9"
                                     << "10.0.0.1" << false << "lineEditIpEnd"
                                     << "TK_IpEndLessThanStart";
    QTest::newRow("end below start in a higher octet") << "admin"
                                                       << "Lan12345"
                                                       << "10.0.1.1"
                                                       << "10.0.0.200" << false << "lineEditIpEnd"
                                                       << "TK_IpEndLessThanStart";
    QTest::newRow("invalid end") << "admin"
                                 << "Lan12345"
                                 << "10.0.0.1"
                                 << "10.0.0.256" << false << "lineEditIpEnd"
                                 << "TK_IpStartInvalidate";
    QTest::newRow("no user") << ""
                             << "Lan12345"
                             << ""
                             << "" << false << "lineEditUserName"
                             << "TK_UserNameEmpty";
    QTest::newRow("no password") << "admin"
                                 << ""
                                 << ""
                                 << "" << false << "lineEditPassword"
                                 << "TK_PasswordEmpty";
}

void TestDevicesDiscovery::searchInputs()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, ok);
    QFETCH(QString, field);
    QFETCH(QString, key);
    DevDiscoveryDialog dlg;
    // No built-in device login.
    QVERIFY(dlg.userEdit()->text().isEmpty());
    QVERIFY(dlg.passwordEdit()->text().isEmpty());
    dlg.userEdit()->setText(user);
    dlg.passwordEdit()->setText(password);
    dlg.ipStartEdit()->setText(start);
    dlg.ipEndEdit()->setText(end);
    QCOMPARE(dlg.checkSearchInputs(), ok);
    if (!ok) {
        auto *edit = dlg.findChild<QLineEdit *>(field);
        QVERIFY(edit);
        // What was typed stays; the field is marked and carries its whole reason (an empty
        // field also shows it as placeholder).
        const QString typed = field == QLatin1String("lineEditIpEnd") ? end
                : field == QLatin1String("lineEditIpStart")           ? start
                : field == QLatin1String("lineEditUserName")          ? user
                                                                      : password;
        QCOMPARE(edit->text(), typed);
        QVERIFY(BaseWidget::isRefusedInput(edit));
        const QString reason = discoveryText(key.toLatin1().constData());
        QVERIFY2(edit->toolTip().contains(reason), qPrintable(edit->toolTip()));
        if (typed.isEmpty())
            QVERIFY2(edit->placeholderText().contains(reason), qPrintable(edit->placeholderText()));
    }
}

void TestDevicesDiscovery::duplicatesAndFilters()
{
    DevDiscoveryDialog dlg;
    std::vector<ParlexDevice> failed;
    dlg.openDialog(&failed);
    // One batch with a twin, a recorder and a device the platform has.
    dlg.takeBatch({found("10.1.0.1"), found("10.1.0.1"), found("10.1.0.2", 5),
                   found("10.1.0.3", 1, -6007)});
    QCOMPARE(dlg.table()->rowCount(), 3);
    QCOMPARE(int(dlg.selectableDevices().size()), 2);
    QCOMPARE(dlg.validateLabel()->text(), QStringLiteral("2"));
    QVERIFY(checkable(dlg.table(), 0));
    QVERIFY(!checkable(dlg.table(), 2));
    // A later poll repeating a shown device lists only the new one, numbered on.
    dlg.takeBatch({found("10.1.0.1"), found("10.1.0.4", 1, -6006)});
    QCOMPARE(dlg.table()->rowCount(), 4);
    QCOMPARE(dlg.table()->getCellText(3, 0), QStringLiteral("4"));
    QCOMPARE(dlg.table()->getCellText(3, 7), ZRPErrorCodeTranslator::instance()->translate(-6006));
    QCOMPARE(dlg.foundDevices().size(), 4);

    // Result filter "already added": the table is rebuilt from everything found, from 1.
    dlg.resultCombo()->setCurrentIndex(dlg.resultCombo()->findData(-6007));
    QCOMPARE(dlg.table()->rowCount(), 1);
    QCOMPARE(dlg.table()->getCellText(0, 0), QStringLiteral("1"));
    QCOMPARE(dlg.table()->getCellText(0, 2), QStringLiteral("10.1.0.3"));
    QVERIFY(dlg.selectableDevices().empty());
    // Type filter: the selected type's id against the found device's type code.
    dlg.resultCombo()->setCurrentIndex(0);
    dlg.typeCombo()->setCurrentIndex(dlg.typeCombo()->findData(5));
    QCOMPARE(dlg.table()->rowCount(), 1);
    QCOMPARE(dlg.table()->getCellText(0, 2), QStringLiteral("10.1.0.2"));
    // While a filter hides a device, a new report of it is listed again.
    dlg.takeBatch({found("10.1.0.1")});
    QCOMPARE(dlg.table()->rowCount(), 1);
    QCOMPARE(dlg.foundDevices().size(), 5);
    // Unknown type codes read "unknow".
    QCOMPARE(DevDiscoveryDialog::typeNameOfCode(9999), QStringLiteral("unknow"));
    // Adding with nothing ticked asks for a choice and opens nothing.
    dlg.on_pushButtonAdd_clicked();
    QVERIFY(!dlg.serverRelateDialog()->isVisible());
}

void TestDevicesDiscovery::deviceRecord_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("sslPort");
    QTest::addColumn<int>("sslChoice");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("keepsUid");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("wantProtocol");
    QTest::addColumn<int>("wantPort");
    QTest::addColumn<int>("wantIau");
    QTest::newRow("plain") << 0 << 1 << 0 << 0 << 1 << true << 0 << 1 << 8000 << 0;
    QTest::newRow("ssl chosen and offered")
            << 0 << 0 << 443 << 9 << 1 << true << 0 << 9 << 443 << 0;
    QTest::newRow("ssl chosen, not offered")
            << 0 << 0 << 0 << 9 << 1 << true << 0 << 0 << 8000 << 0;
    QTest::newRow("ssl offered, not chosen")
            << 0 << 0 << 443 << 0 << 1 << true << 0 << 0 << 8000 << 0;
    QTest::newRow("ssl on another protocol")
            << 0 << 1 << 443 << 9 << 1 << true << 0 << 1 << 8000 << 0;
    QTest::newRow("not reached") << -6004 << 1 << 0 << 0 << 1 << false << 3 << 1 << 8000 << 0;
    QTest::newRow("face camera gets the analysis server")
            << 0 << 1 << 0 << 0 << 15 << true << 0 << 1 << 8000 << 7;
}

void TestDevicesDiscovery::deviceRecord()
{
    QFETCH(int, result);
    QFETCH(int, protocol);
    QFETCH(int, sslPort);
    QFETCH(int, sslChoice);
    QFETCH(int, type);
    QFETCH(bool, keepsUid);
    QFETCH(int, state);
    QFETCH(int, wantProtocol);
    QFETCH(int, wantPort);
    QFETCH(int, wantIau);
    ParlexSearchDeviceInfo info = found("10.2.0.1", type, result);
    info.set_access_protocol(protocol);
    info.set_ssl_port(quint16(sslPort));
    ParlexDevice d;
    QVERIFY(DevDiscoveryDialog::fillDevice(info, "admin", "Lan12345", sslChoice, 7, 3, d));
    QCOMPARE(d.get_access_protocol(), wantProtocol);
    QCOMPARE(d.get_device_port(), wantPort);
    QCOMPARE(d.get_device_state(), state);
    QCOMPARE(d.get_iau_id(), wantIau);
    QCOMPARE(d.get_mdu_id(), 3);
    QCOMPARE(d.get_device_type_id(), type);
    QCOMPARE(d.get_device_authname(), std::string("admin"));
    if (keepsUid) {
        QCOMPARE(d.get_device_uid(), info.get_uid());
    } else {
        // A stand-in uid from a wide random source, new every time.
        ParlexDevice again;
        DevDiscoveryDialog::fillDevice(info, "admin", "Lan12345", sslChoice, 7, 3, again);
        QVERIFY(d.get_device_uid() != info.get_uid());
        QVERIFY(d.get_device_uid() != again.get_device_uid());
    }
    // No platform type of that code: refused, with the fields up to the recording server.
    info.set_dev_type(9999);
    ParlexDevice unknown;
    QVERIFY(!DevDiscoveryDialog::fillDevice(info, "admin", "x", 0, 0, 0, unknown));
    QCOMPARE(unknown.get_device_ip(), std::string("10.2.0.1"));
}

void TestDevicesDiscovery::liveSearch()
{
    // Seeded devices live at 192.168.10.11 and up: the range holds registered addresses.
    DevDiscoveryDialog dlg;
    std::vector<ParlexDevice> failed;
    dlg.openDialog(&failed);
    dlg.userEdit()->setText(QStringLiteral("admin"));
    dlg.passwordEdit()->setText(QStringLiteral("Lan12345"));
    dlg.ipStartEdit()->setText(QStringLiteral("192.168.10.1"));
    dlg.ipEndEdit()->setText(QStringLiteral("192.168.10.16"));
    dlg.on_pushButtonDiscovery_clicked();
    QVERIFY(dlg.isSearching());
    QVERIFY(!dlg.ipStartEdit()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(dlg.table()->rowCount(), 16, 15000);
    dlg.on_pushButtonDiscovery_clicked();
    QVERIFY(!dlg.isSearching());
    QVERIFY(dlg.ipStartEdit()->isEnabled());
    int registered = 0;
    for (int r = 0; r < dlg.table()->rowCount(); ++r) {
        const QString ip = dlg.table()->getCellText(r, 2);
        const QString result = dlg.table()->getCellText(r, 7);
        const int last = ip.section(QLatin1Char('.'), 3).toInt();
        if (last >= 11) {
            ++registered;
            QCOMPARE(result, ZRPErrorCodeTranslator::instance()->translate(-6007));
            QVERIFY(!checkable(dlg.table(), r));
        } else {
            QCOMPARE(result, discoveryText("TK_ConnectSuccess"));
            QVERIFY(checkable(dlg.table(), r));
        }
    }
    QCOMPARE(registered, 6);
    QCOMPARE(int(dlg.selectableDevices().size()), 10);

    // A wrong password is the devices' answer, not a refused search.
    dlg.passwordEdit()->setText(QStringLiteral("Wrong999"));
    dlg.ipStartEdit()->setText(QStringLiteral("10.60.0.1"));
    dlg.ipEndEdit()->setText(QStringLiteral("10.60.0.2"));
    dlg.on_pushButtonDiscovery_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(dlg.table()->rowCount(), 2, 15000);
    QCOMPARE(dlg.table()->getCellText(0, 7), ZRPErrorCodeTranslator::instance()->translate(-6006));
    dlg.on_pushButtonCancel_clicked();
    QVERIFY(!dlg.isSearching());
    QCOMPARE(dlg.table()->rowCount(), 0);
}

void TestDevicesDiscovery::batchWithOneRefusal()
{
    DevDiscoveryDialog dlg;
    std::vector<ParlexDevice> failed;
    failed.push_back(ParlexDevice()); // the page empties it before opening; the dialog adds
    failed.clear();
    dlg.openDialog(&failed);
    dlg.userEdit()->setText(QStringLiteral("admin"));
    dlg.passwordEdit()->setText(QStringLiteral("Lan12345"));
    dlg.ipStartEdit()->setText(QStringLiteral("10.77.0.1"));
    dlg.ipEndEdit()->setText(QStringLiteral("10.77.0.4"));
    dlg.on_pushButtonDiscovery_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(dlg.table()->rowCount(), 4, 15000);
    tickAll(dlg.table());
    QCOMPARE(dlg.table()->getCheckedDataIds().size(), 4);
    QVERIFY(m_pd.control(QJsonObject {{"cmd", "fault"},
                                      {"class", "ParlexAddDeviceRequestMessage"},
                                      {"code", -7008},
                                      {"count", 1},
                                      {"after", 1}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    QSignalSpy finished(&dlg, &DevDiscoveryDialog::signalAddDeviceFinised);
    dlg.slotServerChoosed(0, 0);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!dlg.isSearching());
    QCOMPARE(int(failed.size()), 1);
    QCOMPARE(failed.front().get_device_state(), -7008);
    QCOMPARE(discoveredCount(QStringLiteral("LAN-10.77.0.")), 3);
    QVERIFY(!dlg.isVisible());
}

void TestDevicesDiscovery::doubtfulAndRefusedDevicesAreReported()
{
    // The devices answer another user name: the platform cannot log in to any of them.
    DevDiscoveryDialog dlg;
    std::vector<ParlexDevice> failed;
    dlg.openDialog(&failed);
    dlg.userEdit()->setText(QStringLiteral("viewer"));
    dlg.passwordEdit()->setText(QStringLiteral("Lan12345"));
    dlg.ipStartEdit()->setText(QStringLiteral("10.79.0.1"));
    dlg.ipEndEdit()->setText(QStringLiteral("10.79.0.4"));
    dlg.on_pushButtonDiscovery_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(dlg.table()->rowCount(), 4, 15000);
    QCOMPARE(dlg.table()->getCellText(0, 7), ZRPErrorCodeTranslator::instance()->translate(-6005));
    tickAll(dlg.table());
    // One of them takes a name the platform already has: the add rule refuses it.
    ParlexDevice first;
    QVERIFY(DevDiscoveryDialog::fillDevice(dlg.selectableDevices().begin()->second, "viewer",
                                           "Lan12345", 0, 0, 0, first));
    ParlexDevice twin = first;
    twin.set_device_ip("10.79.1.1");
    twin.set_device_authname("admin");
    QVERIFY(CuZRPClientDeviceManager::instance()->addDevice(twin));
    ZrpClient::instance()->addDeviceToCurUser(twin, {});
    QSignalSpy finished(&dlg, &DevDiscoveryDialog::signalAddDeviceFinised);
    dlg.slotServerChoosed(0, 0);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false); // the report opens
    QCOMPARE(int(failed.size()), 4);
    int doubtful = 0;
    int refused = 0;
    for (const ParlexDevice &d : failed) {
        if (d.get_device_state() == DeviceAddRule::RefusedState) {
            ++refused;
            QVERIFY(d.get_id() <= 0); // never given an id by the platform
        } else {
            ++doubtful;
            QCOMPARE(d.get_device_state(), -6005);
            QVERIFY(d.get_id() > 0);
            // On the platform, but not online: its login is refused.
            const ParlexDevice stored =
                    discoveredDevice(QString::fromStdString(d.get_device_name()));
            QCOMPARE(stored.get_device_state(), 4);
        }
    }
    QCOMPARE(refused, 1);
    QCOMPARE(doubtful, 3);
    DevAddReportDialog report;
    report.openDialog(&failed);
    QCOMPARE(report.table()->rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        const ParlexDevice &d = failed[size_t(r)];
        QVERIFY(!checkable(report.table(), r)); // neither is retried
        QCOMPARE(report.table()->getCellText(r, 5),
                 d.get_id() > 0 ? discoveryText("TK_AddSuccess") + QStringLiteral(", ") +
                                 ZRPErrorCodeTranslator::instance()->translate(-6005)
                                : discoveryText("TK_DevNameExists"));
    }
    report.on_pushButtonClose_clicked();
}

void TestDevicesDiscovery::retryChosenRows()
{
    std::vector<ParlexDevice> failed;
    for (int i = 1; i <= 5; ++i) {
        ParlexDevice d;
        d.set_device_name("Retry-" + std::to_string(i));
        d.set_device_ip("10.88.0." + std::to_string(i));
        d.set_device_port(8000);
        d.set_device_type_id(1);
        d.set_device_authname("admin");
        d.set_device_authpassword("Lan12345");
        d.set_group_id(1);
        d.set_input_number(1);
        d.set_device_uid("RETRY" + std::to_string(i));
        d.set_device_state(-7008);
        failed.push_back(d);
    }
    DevAddReportDialog report;
    QSignalSpy closed(&report, &DevAddReportDialog::signalAddDeviceFinised);
    report.openDialog(&failed);
    QCOMPARE(report.table()->rowCount(), 5);
    // Nothing ticked: nothing sent.
    report.on_pushButtonAdd_clicked();
    QCOMPARE(discoveredCount(QStringLiteral("Retry-")), 0);
    for (int row : {1, 4})
        report.table()->tableWidget()->item(row, 0)->setCheckState(Qt::Checked);
    report.on_pushButtonAdd_clicked();
    for (int i = 0; i < 5; ++i) {
        const bool retried = i == 1 || i == 4;
        const QString name = QStringLiteral("Retry-%1").arg(i + 1);
        QCOMPARE(discoveredCount(name), retried ? 1 : 0);
        QCOMPARE(failed[size_t(i)].get_device_state(), retried ? 0 : -7008);
        QCOMPARE(report.table()->getCellText(i, 5),
                 retried ? discoveryText("TK_AddSuccess")
                         : ZRPErrorCodeTranslator::instance()->translate(-7008));
        QCOMPARE(checkable(report.table(), i), !retried);
    }
    // The retried device got its platform id (the follow-ups name it).
    QVERIFY(failed[1].get_id() > 0);
    report.on_pushButtonClose_clicked();
    QCOMPARE(closed.count(), 1);
}

void TestDevicesDiscovery::statusPageWithRecordStates()
{
    DevStatusDlg::setAsyncSender(nullptr);
    DevStatusDlg dlg;
    dlg.openDialog();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.tableWidget()->rowCount() > 0, 15000);
    QVERIFY(dlg.pageTool()->getTotalCount() >= 54);
    QTableWidget *t = dlg.tableWidget();
    int channelRows = 0;
    int withTime = 0;
    for (int r = 0; r < t->rowCount(); ++r) {
        if (!t->isRowHidden(r))
            continue;
        ++channelRows;
        if (t->item(r, 8) && !t->item(r, 8)->text().isEmpty())
            ++withTime;
    }
    QVERIFY(channelRows > 0);
    QVERIFY(withTime > 0);
    // The next page, asked through the pager's signal.
    dlg.slotGoToPage(2, 50);
    QTRY_COMPARE_WITH_TIMEOUT(t->item(0, 0) ? t->item(0, 0)->text() : QString(),
                              QStringLiteral("51"), 15000);
}

void TestDevicesDiscovery::upgradeToTheEnd()
{
    std::vector<ParlexDevice> online;
    QVERIFY(CuZRPClientDeviceManager::instance()->getDevices(1, 10, -1, 1, QString(), &online));
    QVERIFY(!online.empty());
    const QString path = m_dir.filePath(QStringLiteral("cam_v2.bin"));
    QVERIFY(writePackage(path));
    DeviceUpgradeDlg dlg;
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.setDevice(&online.front());
    dlg.choosePackage(path);
    dlg.slot_ConfirmUpgrade();
    QVERIFY(!dlg.upgradeButton()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(dlg.tipLabel()->text(), discoveryText("TK_UpgradeSuccess"), 20000);
    QCOMPARE(dlg.uploadBar()->value(), 100);
    QCOMPARE(dlg.upgradeBar()->value(), 100);
    QCOMPARE(dlg.remotePath(), QStringLiteral("DeviceUpgrade\\cam_v2.bin"));
    QVERIFY(QFileInfo::exists(m_pd.filesDir() + QStringLiteral("/DeviceUpgrade/cam_v2.bin")));
}

void TestDevicesDiscovery::upgradeWithWrongSuffix()
{
    std::vector<ParlexDevice> online;
    QVERIFY(CuZRPClientDeviceManager::instance()->getDevices(1, 10, -1, 1, QString(), &online));
    QVERIFY(!online.empty());
    const QString path = m_dir.filePath(QStringLiteral("notes.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not firmware");
    f.close();
    DeviceUpgradeDlg dlg;
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.setDevice(&online.back());
    dlg.choosePackage(path);
    dlg.slot_ConfirmUpgrade();
    QTRY_COMPARE_WITH_TIMEOUT(dlg.tipLabel()->text(),
                              discoveryText("TK_UpgradeFileSuffixFormatErrorrror"), 20000);
    QVERIFY(!dlg.upgradeButton()->isEnabled());
    QCOMPARE(dlg.upgradeBar()->value(), 0);
}

void TestDevicesDiscovery::cancelDuringTheUploadStartsNothing()
{
    std::vector<ParlexDevice> online;
    QVERIFY(CuZRPClientDeviceManager::instance()->getDevices(1, 10, -1, 1, QString(), &online));
    QVERIFY(online.size() >= 2);
    const QString path = m_dir.filePath(QStringLiteral("cam_v3.bin"));
    QVERIFY(writePackage(path));
    DeviceUpgradeDlg dlg;
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.setDevice(&online.at(1));
    dlg.choosePackage(path);
    dlg.slot_ConfirmUpgrade();
    QVERIFY(dlg.isUploading());
    dlg.cancelButton()->click();
    QCOMPARE(dlg.tipLabel()->text(), discoveryText("TK_UpgradeCancelled"));
    QVERIFY(dlg.upgradeButton()->isEnabled());
    // The upload's end starts no upgrade.
    QTest::qWait(3000);
    QVERIFY(!dlg.isUpgrading());
    QCOMPARE(dlg.upgradeBar()->value(), 0);
    QCOMPARE(dlg.tipLabel()->text(), discoveryText("TK_UpgradeCancelled"));
    // Nothing under way any more: Cancel now leaves the dialog.
    QSignalSpy closed(&dlg, &DeviceUpgradeDlg::signalCloseDlg);
    dlg.cancelButton()->click();
    QCOMPARE(closed.count(), 1);
}

void TestDevicesDiscovery::pageOpensItsDialogs()
{
    DevManageWidget page;
    page.show();
    page.failedDevices().push_back(ParlexDevice());
    page.on_pushButtonDisCovery_clicked();
    QVERIFY(page.discoveryDialog()->isVisible());
    QVERIFY(page.failedDevices().empty());
    page.discoveryDialog()->on_pushButtonCancel_clicked();
    QVERIFY(!page.discoveryDialog()->isVisible());
    // A batch with refusals opens the report on the page's list.
    page.failedDevices().push_back(ParlexDevice());
    page.slotDiscoveryAddFinished(false);
    QVERIFY(page.addReportDialog()->isVisible());
    QCOMPARE(page.addReportDialog()->table()->rowCount(), 1);
    page.addReportDialog()->on_pushButtonCancel_clicked();
    page.on_pushButtonDevStatus_clicked();
    QVERIFY(page.statusDialog()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(page.statusDialog()->tableWidget()->rowCount() > 0, 15000);
}

QTEST_MAIN(TestDevicesDiscovery)
#include "tst_devices_discovery.moc"
