// The device page's rules without a platform: state and server texts, row ordinals, the
// add dialog's address rule, protocol and type rules and port presets, the import's row
// check, the progress dialog's counters, the filter dialog's emitted filter and cancel.

#include "app/i18n/AppLanguageTr.h"
#include "pages/devices/DevAddDialog.h"
#include "pages/devices/DevManageWidget.h"
#include "pages/devices/DeviceFilterDlg.h"
#include "pages/devices/DeviceSheet.h"
#include "pages/devices/DevicesInstall.h"
#include "pages/devices/ServerRelateDialog.h"
#include "resources/KtResources.h"
#include "widgets/controls/ViewPasswordIcon.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// A slot whose name ends in _data fills a table, and the slot of the same name without the suffix
// runs once per row, reading the columns back with QFETCH. The rule checks call static helpers
// with plain values; the dialog checks build a real dialog, set its fields and read back the state
// it is left in. The class has no data members, so one slot hands nothing to the next through it.
class TestDevicesRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void stateText_data();
    void stateText();
    void relatedServers_data();
    void relatedServers();
    void ordinals();

    void address_data();
    void address();
    void protocolsOfType_data();
    void protocolsOfType();
    void typesOfProtocol();
    void portPresets();
    void newUidsAreWide();
    void passwordIcon();
    void refusedInputIsKept_data();
    void refusedInputIsKept();

    void processLine_data();
    void processLine();
    void importUidsShareSecondsAndCountRejectedRows();
    void exportRowHasNoPassword();
    void outputFolderFallsBack();

    void progressCounters();
    void filterEmits_data();
    void filterEmits();
    void filterCancelRestores();
    void filterRejectsLongName();
    void userDomain();
};

void TestDevicesRules::initTestCase()
{
    // QtTest runs this slot once before the others, the _data slots included. That matters because
    // some tables already call AppLanguageTr::text while they are being filled.
    ktInitResources();
    DevicesInstall::install();
}

void TestDevicesRules::stateText_data()
{
    QTest::addColumn<int>("state");
    // An empty key marks a state that has no text; the test then expects no icon either. The dot
    // column holds only the start of the icon's file name.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("dot");
    QTest::newRow("offline") << 0 << "TK_Offline"
                             << "dot_unrecord";
    QTest::newRow("online") << 1 << "TK_Online"
                            << "dot_normal";
    QTest::newRow("no channel") << 2 << "TK_NoChannel"
                                << "dot_unrecord";
    // State 3 reads the same as 0. It is also the state an imported device starts in, see
    // processLine().
    QTest::newRow("offline 3") << 3 << "TK_Offline"
                               << "dot_unrecord";
    QTest::newRow("auth 4") << 4 << "TK_UserAuthFailed"
                            << "dot_alarm";
    QTest::newRow("auth 14") << 14 << "TK_UserAuthFailed"
                             << "dot_alarm";
    QTest::newRow("playing") << 5 << "TK_Playing"
                             << "dot_unrecord";
    QTest::newRow("unlogged") << 8 << "TK_UnLogin"
                              << "dot_unrecord";
    // The unknown values lie next to known ones (9 after 8, 13 and 15 on both sides of 14), so a
    // range check in place of exact values would fail here.
    QTest::newRow("9 unknown") << 9 << ""
                               << "";
    QTest::newRow("13 unknown") << 13 << ""
                                << "";
    QTest::newRow("15 unknown") << 15 << ""
                                << "";
    QTest::newRow("negative") << -1 << ""
                              << "";
}

void TestDevicesRules::stateText()
{
    QFETCH(int, state);
    QFETCH(QString, key);
    QFETCH(QString, dot);
    const QString plain = DevManageWidget::getDeviceStateText(state, false);
    const QString rich = DevManageWidget::getDeviceStateText(state, true);
    // Without a text the rich form must be empty as well, not an icon standing alone. The return
    // ends this row only.
    if (key.isEmpty()) {
        QVERIFY(plain.isEmpty());
        QVERIFY(rich.isEmpty());
        return;
    }
    QCOMPARE(plain, AppLanguageTr::text(key));
    // Only the beginning is compared, so the file's extension stays open: state 1 has to start
    // with the folder followed by dot_normal.
    QVERIFY(rich.startsWith(QStringLiteral("<html><img src=:/images/default/devmanage/") + dot));
    // The label goes into markup, so it must be escaped; a translation holding & or < would
    // otherwise be read as HTML.
    QVERIFY(rich.contains(QStringLiteral("<font size= \"3\">&nbsp;") + plain.toHtmlEscaped()));
}

void TestDevicesRules::relatedServers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("iau");
    QTest::addColumn<int>("mdu");
    QTest::addColumn<QString>("expected");
    // The expected labels come from the same translation lookup as the result, so the rows hold in
    // whichever language is active.
    const QString notConfig = QStringLiteral("IAU:") + AppLanguageTr::text("TK_NotConfig");
    const QString notSupport = QStringLiteral("IAU:") + AppLanguageTr::text("TK_NotSupport");
    const QString noIau = QStringLiteral("IAU:") + AppLanguageTr::text("TK_NoIau");
    const QString autoMdu = QStringLiteral("MDU:") + AppLanguageTr::text("TK_Auto");
    // Id 0 means no server is related. What the IAU half then says depends on the type: 14 gives
    // "not configured", while 1 in the next row gives "not supported".
    QTest::newRow("temperature, none") << 14 << 0 << 0 << notConfig + "," + autoMdu;
    QTest::newRow("camera, none") << 1 << 0 << 0 << notSupport + "," + autoMdu;
    // Both ids are found in the name map, so the two names are joined by a comma and the IAU: and
    // MDU: prefixes disappear.
    QTest::newRow("named both") << 15 << 5 << 3 << QStringLiteral("Face A,Media");
    // 77 has no name in the map. An unknown IAU id gets a text of its own and is not treated like
    // 0.
    QTest::newRow("unknown iau") << 15 << 77 << 3 << noIau + ",Media";
    // An unknown media id, in contrast, falls back to the same automatic text as 0. With IAU id 0,
    // type 2 counts as "not configured", like type 14.
    QTest::newRow("unknown mdu") << 2 << 0 << 88 << notConfig + "," + autoMdu;
}

void TestDevicesRules::relatedServers()
{
    QFETCH(int, type);
    QFETCH(int, iau);
    QFETCH(int, mdu);
    QFETCH(QString, expected);
    ParlexDevice d;
    d.set_device_type_id(type);
    d.set_iau_id(iau);
    d.set_mdu_id(mdu);
    // One map serves both kinds of server, so the ids 5 and 3 are looked up in the same place.
    const QMap<int, QString> names {{5, QStringLiteral("Face A")}, {3, QStringLiteral("Media")}};
    QCOMPARE(DevManageWidget::relatedServerText(d, names), expected);
}

void TestDevicesRules::ordinals()
{
    // The page counts from 1 and the row from 0, and numbering runs on across pages: (3 - 1) * 20
    // + 0 + 1 = 41.
    QCOMPARE(DevManageWidget::rowOrdinal(3, 20, 0), 41);
    // The last row of page 1 gives 0 * 10 + 9 + 1 = 10, so the first row of page 2 carries on with
    // 11.
    QCOMPARE(DevManageWidget::rowOrdinal(1, 10, 9), 10);
    QCOMPARE(DevManageWidget::rowOrdinal(2, 50, 4), 55);
}

void TestDevicesRules::address_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ipv4") << "192.168.1.10" << true;
    QTest::newRow("dotted name") << "cam1.example" << true;
    QTest::newRow("www") << "www.example.com" << true;
    // A scheme in front is accepted, although the colon and slashes would not be allowed within a
    // name.
    QTest::newRow("http") << "http://cam.example.com" << true;
    QTest::newRow("https") << "https://cam.example" << true;
    // Numbers are not held to the range of an IPv4 octet: four dotted groups of digits pass as a
    // dotted name would.
    QTest::newRow("numbers above 255") << "300.300.300.300" << true;
    // At least one dot is required, so a bare host name is refused.
    QTest::newRow("no dot") << "camera" << false;
    // Hyphens inside a name are allowed; at the edge of a label they are not.
    QTest::newRow("inner hyphen") << "my-camera.example" << true;
    QTest::newRow("leading hyphen") << "-cam.example" << false;
    QTest::newRow("trailing hyphen") << "cam-.example" << false;
    // Only ASCII letters: the bracket and caret signs between Z and a are refused.
    QTest::newRow("caret") << "cam^1.example" << false;
    QTest::newRow("bracket") << "cam[1].example" << false;
    QTest::newRow("underscore") << "cam_1.example" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "cam 1.example" << false;
}

void TestDevicesRules::address()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(DevAddDialog::isValidAddress(text), valid);
}

void TestDevicesRules::protocolsOfType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("allowed");
    // This is the same list that the test offers to the helper. A row expecting it whole says that
    // the type restricts nothing.
    const QList<int> all {0, 1, 2, 3, 5, 8, 9, 11};
    QTest::newRow("nvr 2") << 2 << QList<int> {0, 3, 9};
    QTest::newRow("face 15") << 15 << QList<int> {0, 3, 9};
    QTest::newRow("access 18") << 18 << QList<int> {0, 3, 9};
    // Type 5 has the three protocols of the rows above plus 8; typesOfProtocol() checks the same
    // pairing from the other side.
    QTest::newRow("dvr 5") << 5 << QList<int> {0, 3, 8, 9};
    QTest::newRow("multi-sensor 121") << 121 << QList<int> {11};
    QTest::newRow("ipc 1") << 1 << all;
    // A type without a rule of its own keeps the full choice instead of getting an empty one.
    QTest::newRow("other 999") << 999 << all;
}

void TestDevicesRules::protocolsOfType()
{
    QFETCH(int, type);
    QFETCH(QList<int>, allowed);
    // List comparison is sensitive to order, so the helper has to keep the order of the offered
    // list: type 2 drops 1, 2, 5, 8 and 11 and leaves 0, 3, 9.
    QCOMPARE(DevAddDialog::allowedProtocolsOfType(type, {0, 1, 2, 3, 5, 8, 9, 11}), allowed);
}

void TestDevicesRules::typesOfProtocol()
{
    const QList<int> all {1, 2, 5, 14, 121, 999};
    // The types 2, 5, 14 and 121 drop out for protocol 2, while 999, which has no rule, stays.
    QCOMPARE(DevAddDialog::allowedTypesOfProtocol(2, all), (QList<int> {1, 999}));
    QCOMPARE(DevAddDialog::allowedTypesOfProtocol(8, all), (QList<int> {1, 5, 999}));
    // The two directions are not mirror images. Type 1 may be used with protocol 11 in the table
    // above, yet choosing 11 first does not offer type 1. A change to one helper therefore does
    // not follow from the other.
    QCOMPARE(DevAddDialog::allowedTypesOfProtocol(11, all), (QList<int> {121, 999}));
    // These protocols leave the type list untouched. 4 is not among the protocols offered in
    // protocolsOfType(), so it stands for one without a rule.
    for (int p : {0, 3, 9, 4})
        QCOMPARE(DevAddDialog::allowedTypesOfProtocol(p, all), all);
}

void TestDevicesRules::portPresets()
{
    // Pairs of protocol and expected port text. 2, 9, 5 and 11 have presets that differ from
    // 30001; 3, 0, 1 and 8 share it.
    const QList<QPair<int, QString>> cases {{2, "80"},    {3, "30001"}, {9, "20001"}, {5, "8000"},
                                            {11, "8000"}, {0, "30001"}, {1, "30001"}, {8, "30001"}};
    for (const auto &c : cases)
        QCOMPARE(DevAddDialog::defaultPortOfProtocol(c.first), c.second);
}

void TestDevicesRules::newUidsAreWide()
{
    // qrand-style uids stay below 32768 and collide soon; these must not.
    QSet<QString> seen;
    bool wide = false;
    for (int i = 0; i < 200; ++i) {
        const QString uid = DevAddDialog::makeDeviceUid();
        bool ok = false;
        // The uid must be a plain decimal number that fits 64 unsigned bits; toULongLong reports a
        // letter, a sign of minus or an overflow through ok.
        const quint64 value = uid.toULongLong(&ok);
        QVERIFY(ok);
        // One value above the 15-bit limit is enough. Asking it of each uid would be too strict,
        // because a wide random number can also turn out small.
        wide = wide || value > 32767;
        seen.insert(uid);
    }
    QVERIFY(wide);
    // The set drops duplicates, so a size of 200 means that no two of the 200 uids were equal.
    QCOMPARE(seen.size(), 200);
}

void TestDevicesRules::passwordIcon()
{
    QCOMPARE(viewPasswordIconPath(true), QStringLiteral(":/images/default/login/showS.png"));
    QCOMPARE(viewPasswordIconPath(false), QStringLiteral(":/images/default/login/show.png"));
}

void TestDevicesRules::processLine_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("protocol");
    // Cell order of an import line: name, type, address, port, user, password, protocol,
    // organization path. The rows below rely on these indexes.
    const QStringList good {"Gate", "1", "10.0.0.5", "8000", "admin", "pw", "2", ""};
    // Copies the good line and changes one cell, so a row that fails can only fail for that cell.
    auto with = [&good](int index, const QString &value) {
        QStringList c = good;
        c[index] = value;
        return c;
    };
    QTest::newRow("good") << good << "" << 2;
    // Eight cells are the minimum, even when the last one is empty. Extra cells are tolerated, as
    // the row with ten shows.
    QTest::newRow("seven cells") << QStringList(good.mid(0, 7)) << "line size error" << 0;
    QTest::newRow("text type") << with(1, "camera") << "device type error" << 0;
    QTest::newRow("type 1001") << with(1, "1001") << "device type error" << 0;
    QTest::newRow("type -1") << with(1, "-1") << "device type error" << 0;
    // 1000 is the highest type accepted; 1001 and -1 are refused with the same text as a word.
    QTest::newRow("type 1000") << with(1, "1000") << "" << 2;
    // The import is stricter than the add dialog: cam.example passes isValidAddress() but is an ip
    // error here.
    QTest::newRow("name address") << with(2, "cam.example") << "ip error" << 0;
    QTest::newRow("port 0") << with(3, "0") << "port error" << 0;
    // A leading zero is refused although the text could be read as 12.
    QTest::newRow("port 012") << with(3, "012") << "port error" << 0;
    QTest::newRow("port 100000") << with(3, "100000") << "port error" << 0;
    // The upper edge: 65535 is the last port accepted and 65536 the first refused.
    QTest::newRow("port 65535") << with(3, "65535") << "" << 2;
    QTest::newRow("port 65536") << with(3, "65536") << "port error" << 0;
    // An empty protocol cell is no error and becomes protocol 0. In the failing rows the 0 is just
    // a filler, since the protocol is compared only on success.
    QTest::newRow("empty protocol") << with(6, "") << "" << 0;
    QTest::newRow("ten cells") << QStringList(good + QStringList {"x", "y"}) << "" << 2;
}

void TestDevicesRules::processLine()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, error);
    QFETCH(int, protocol);
    std::vector<ParlexDevice> devices;
    QString why;
    // 7 is the root organization, and the null resolver is acceptable here because the path cell
    // of these lines is empty. The final 0 means there is no analysis server to assign.
    const bool ok =
            DeviceSheet::processLine(cells, devices, QStringLiteral("100_1"), why, 7, nullptr, 0);
    // Serves both outcomes: a good line must leave the reason empty, a bad one must give exactly
    // the expected text.
    QCOMPARE(why, error);
    QCOMPARE(ok, error.isEmpty());
    // A refused line must not leave a half-filled device behind in the list.
    QCOMPARE(int(devices.size()), ok ? 1 : 0);
    if (ok) {
        QCOMPARE(devices.front().get_access_protocol(), protocol);
        QCOMPARE(devices.front().get_group_id(), 7); // empty path: the root organization
        QCOMPARE(devices.front().get_device_uid(), std::string("100_1"));
        // State 3 is shown with the offline text, see stateText_data().
        QCOMPARE(devices.front().get_device_state(), 3);
    }
}

void TestDevicesRules::importUidsShareSecondsAndCountRejectedRows()
{
    // The uid is the import's time in seconds plus a number, so lines imported within the same
    // second differ only by the part after the underscore.
    QCOMPARE(DeviceSheet::importUid(1700000000, 3), QStringLiteral("1700000000_3"));
    // An unresolvable path keeps the root; types 14 and 15 take the first analysis server.
    std::vector<ParlexDevice> devices;
    QString why;
    // Reports failure and leaves the id alone. The line is still accepted and its device goes to
    // the root, here 1.
    auto failing = [](const QString &, int *) { return false; };
    QVERIFY(DeviceSheet::processLine({"T", "14", "10.0.0.9", "80", "u", "p", "0", "A/B"}, devices,
                                     "1_1", why, 1, failing, 9));
    QCOMPARE(devices.back().get_group_id(), 1);
    QCOMPARE(devices.back().get_iau_id(), 9);
    // The resolver now writes 42, which replaces the root. The type is 1, so the analysis server 9
    // that is passed in must not be assigned.
    QVERIFY(DeviceSheet::processLine(
            {"T", "1", "10.0.0.9", "80", "u", "p", "0", "A/B"}, devices, "1_2", why, 1,
            [](const QString &, int *id) {
                *id = 42;
                return true;
            },
            9));
    QCOMPARE(devices.back().get_group_id(), 42);
    QCOMPARE(devices.back().get_iau_id(), 0);
}

void TestDevicesRules::exportRowHasNoPassword()
{
    ParlexDevice d;
    d.set_device_name("Hall");
    d.set_device_type_id(2);
    d.set_device_ip("10.1.1.1");
    d.set_device_port(37777);
    d.set_device_authname("admin");
    // The password is set on purpose: only then does an empty cell show that it was held back
    // rather than missing.
    d.set_device_authpassword("secret");
    d.set_access_protocol(3);
    const QVariantList row = DeviceSheet::deviceRow(d, QStringLiteral("Root/Hall"));
    // The password column stays, only without content, so the cells keep the positions used by the
    // import: type at 1, port at 3, path at 7.
    QCOMPARE(row.size(), DeviceSheet::kColumnCount);
    QCOMPARE(row.at(1).toString(), QStringLiteral("2"));
    QCOMPARE(row.at(3).toString(), QStringLiteral("37777"));
    QVERIFY(row.at(5).toString().isEmpty());
    QCOMPARE(row.at(7).toString(), QStringLiteral("Root/Hall"));
    QCOMPARE(DeviceSheet::resultHeaderRow().size(), DeviceSheet::kColumnCount + 1);
}

void TestDevicesRules::outputFolderFallsBack()
{
    QTemporaryDir dir;
    QCOMPARE(DeviceSheet::outputFolderFor(dir.path(), "/fallback"), dir.path());
    // filePath() only composes a path and creates nothing, so this folder does not exist and the
    // fallback is returned as given.
    QCOMPARE(DeviceSheet::outputFolderFor(dir.filePath("missing"), "/fallback"),
             QStringLiteral("/fallback"));
}

void TestDevicesRules::progressCounters()
{
    // Declared before the dialogs, so it is destroyed after them and they never outlive their
    // owner.
    BaseWidget owner;
    DevProgressDialog dialog(&owner, false);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.totalText(), QStringLiteral("0"));
    QCOMPARE(dialog.failText(), QStringLiteral("0"));
    dialog.showProgress(0, 5);
    dialog.setProgress(5, 2, 3);
    // Compared with the bar's own maximum instead of 5, so the test does not depend on the scale
    // the bar uses.
    QCOMPARE(dialog.progressBar()->value(), dialog.progressBar()->maximum());
    QCOMPARE(dialog.successText(), QStringLiteral("3"));
    dialog.setTipText(QStringLiteral("step"));
    // isHidden() tells whether the label itself was hidden. isVisible() would not do: it is also
    // false while the window is not shown, which is the case for withTip below.
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("labelText"))->isHidden());
    DevProgressDialog withTip(&owner, true);
    withTip.setTipText(QStringLiteral("step"));
    QVERIFY(!withTip.findChild<QLabel *>(QStringLiteral("labelText"))->isHidden());
}

void TestDevicesRules::filterEmits_data()
{
    QTest::addColumn<int>("stateIndex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("state");
    // The combo's index is not the state sent out: index 1 gives state 1, 2 gives 0 and 3 gives 4,
    // while index 0 gives kAll.
    QTest::newRow("all") << 0 << "" << int(DeviceFilterParam::kAll);
    QTest::newRow("online") << 1 << "" << 1;
    QTest::newRow("offline") << 2 << "" << 0;
    QTest::newRow("wrong password") << 3 << "Gate" << 4;
    // 20 characters is the longest name accepted; filterRejectsLongName() tries 21.
    QTest::newRow("name of 20") << 0 << QString(20, QLatin1Char('a'))
                                << int(DeviceFilterParam::kAll);
}

void TestDevicesRules::filterEmits()
{
    QFETCH(int, stateIndex);
    QFETCH(QString, name);
    QFETCH(int, state);
    DeviceFilterDlg dialog;
    // The spy has to be connected before Ok is triggered, because it records only later emissions.
    QSignalSpy spy(&dialog, &DeviceFilterDlg::startFilterSearch);
    dialog.stateCombo()->setCurrentIndex(stateIndex);
    dialog.nameEdit()->setText(name);
    dialog.on_pushButtonOk_clicked();
    QCOMPARE(spy.count(), 1);
    // First emission, first argument. The spy stores arguments as QVariant, so the filter has to
    // be converted back to its type.
    const auto param = spy.at(0).at(0).value<DeviceFilterParam>();
    QCOMPARE(param.onlineState, state);
    QCOMPARE(param.deviceTypeId, int(DeviceFilterParam::kAll)); // no type table offline
    QCOMPARE(param.deviceName, name);
}

void TestDevicesRules::refusedInputIsKept_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    // The limit appears in the reason: 40 characters are refused with the text that ends in 32.
    QTest::newRow("40-character name")
            << "name" << QString(40, QLatin1Char('a'))
            << AppLanguageTr::text(QStringLiteral("TK_StrCanNotMoreThen")) + QStringLiteral("32");
    QTest::newRow("address with a blank")
            << "ip"
            << "10.0.0.1 x" << AppLanguageTr::text(QStringLiteral("TK_InvalidIpAddress"));
    QTest::newRow("port 0") << "port"
                            << "0" << AppLanguageTr::text(QStringLiteral("TK_DevPortInvalidate"));
}

void TestDevicesRules::refusedInputIsKept()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    DevAddDialog dialog;
    // The five fields start out valid, so the one changed below is the only possible cause of a
    // refusal.
    dialog.nameEdit()->setText(QStringLiteral("Gate"));
    dialog.ipEdit()->setText(QStringLiteral("10.0.0.1"));
    dialog.portEdit()->setText(QStringLiteral("8000"));
    dialog.userEdit()->setText(QStringLiteral("admin"));
    dialog.passwordEdit()->setText(QStringLiteral("pass1"));
    QLineEdit *edit = field == QLatin1String("name") ? dialog.nameEdit()
            : field == QLatin1String("ip")           ? dialog.ipEdit()
                                                     : dialog.portEdit();
    const QString valid = edit->text();
    edit->setText(text);
    // Focus leaves the field: the text stays, marked, with its own reason.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
    QCOMPARE(edit->text(), text);
    QVERIFY(BaseWidget::isRefusedInput(edit));
    QCOMPARE(edit->toolTip(), reason);
    // Save checks the same text again and says the same reason, not "empty".
    QVERIFY(!dialog.checkAllInputs());
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->toolTip(), reason);
    // Only the end is compared, leaving room for words in front of the reason.
    QVERIFY(dialog.refusedReason(edit).endsWith(reason));
    KtMessageBoxFlowDownWidget *toast = KtMessageBoxFlowDownWidget::current();
    // current() may return null, so the pointer is tested before its text is read.
    QVERIFY(toast && toast->text().endsWith(reason));
    // Corrected, the mark goes.
    edit->setText(valid);
    // The mark is looked at only after this second check, so the test leaves open whether the new
    // text or the check removes it.
    QVERIFY(dialog.checkAllInputs());
    QVERIFY(!BaseWidget::isRefusedInput(edit));
    QVERIFY(edit->toolTip().isEmpty());
}

void TestDevicesRules::filterCancelRestores()
{
    DeviceFilterDlg dialog;
    QSignalSpy spy(&dialog, &DeviceFilterDlg::startFilterSearch);
    dialog.stateCombo()->setCurrentIndex(2);
    dialog.nameEdit()->setText(QStringLiteral("Gate"));
    // Ok makes index 2 and "Gate" the confirmed values. Reset then changes only what the fields
    // show, so Cancel can bring the confirmed values back.
    dialog.on_pushButtonOk_clicked();
    dialog.on_pushButtonReset_clicked();
    QCOMPARE(dialog.stateCombo()->currentIndex(), 0);
    dialog.on_pushButtonCancel_clicked();
    QCOMPARE(dialog.stateCombo()->currentIndex(), 2);
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Gate"));
    // The page removed the state chip: a later cancel keeps it removed.
    dialog.resetStateIfAll(DeviceFilterParam::kAll);
    dialog.forgetConfirmedState();
    dialog.on_pushButtonCancel_clicked();
    QCOMPARE(dialog.stateCombo()->currentIndex(), 0);
    // The single emission is the one from Ok: neither Reset nor Cancel starts a search.
    QCOMPARE(spy.count(), 1);
}

void TestDevicesRules::filterRejectsLongName()
{
    DeviceFilterDlg dialog;
    QSignalSpy spy(&dialog, &DeviceFilterDlg::startFilterSearch);
    dialog.nameEdit()->setText(QString(21, QLatin1Char('a')));
    dialog.on_pushButtonOk_clicked();
    QCOMPARE(spy.count(), 0);
    // The refused name stays as typed, marked with why.
    QCOMPARE(dialog.nameEdit()->text(), QString(21, QLatin1Char('a')));
    QVERIFY(BaseWidget::isRefusedInput(dialog.nameEdit()));
    QVERIFY(!dialog.nameEdit()->toolTip().isEmpty());
}

void TestDevicesRules::userDomain()
{
    // The first domain gets no entry in the server map, so the search has to get past a domain
    // without servers before it finds the second.
    ParlexDomain a, b;
    a.set_id(1);
    b.set_id(2);
    b.set_node_name("Second");
    std::map<int, std::vector<ParlexServer>> servers;
    ParlexServer central;
    central.set_server_type_code(2);
    central.set_server_uid("CMU-B");
    // The map's key is the domain id. That ties the server to domain 2 and so to the name
    // "Second".
    servers[2].push_back(central);
    int id = 0;
    QString name;
    QVERIFY(ServerRelateDialog::findUserDomain({a, b}, servers, "CMU-B", &id, &name));
    QCOMPARE(id, 2);
    QCOMPARE(name, QStringLiteral("Second"));
    // With an unknown uid only the return value counts; what id and name hold afterwards is not
    // checked.
    QVERIFY(!ServerRelateDialog::findUserDomain({a, b}, servers, "CMU-A", &id, &name));
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDevicesRules)
#include "tst_devices_rules.moc"
