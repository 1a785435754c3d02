// platformd's simulated thermal cameras: the PTZ capability asked with the server id
// "-99999" (resolved from the channel), the ability with its ranges in the channel's unit,
// base parameters whose unset fields leave the stored values, measuring rules written where
// the area query reads them and checked against the ability; other devices answer -13.
// End to end: the thermal tab loads a camera, saves a temperature and a drawn area through
// the device-parameter manager, and reads them back with every other value unchanged.

#include "app/i18n/AppLanguageTr.h"
#include "media/MediaInstall.h"
#include "media/configpreview/ThermalVideoWin.h"
#include "pages/devconfig/thermal/InfraredThermalConfigWidget.h"
#include "pages/devconfig/thermal/KtThermalTableView.h"
#include "pages/devconfig/thermal/ThermalAreaConfigureWiget.h"
#include "pages/devconfig/thermal/ThermalParameterWidget.h"
#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexPtz.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/LateAnswers.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QtTest>

namespace {

// Sends over the client's login without the device-parameter manager and returns the plain result
// code, 0 for success. The tests read through this and write through the manager, so a value
// checked here does not depend on anything the manager might keep.
int sendToPlatform(ParlexRequestMessage &request, ParlexResponseMessage &response)
{
    return ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
}

// The first channel of the first device of a type.
ParlexChannel *channelOfType(int type)
{
    // A device of the right type but without channels is passed over and the search goes on. Null
    // is returned when none fits, so callers check the result before they use it.
    for (const ParlexDevice &d : ZrpClient::instance()->getDevices()) {
        if (d.get_device_type_id() != type)
            continue;
        std::vector<ParlexChannel> channels;
        ZrpClient::instance()->getChannelsOfDevice(d.get_id(), channels);
        if (!channels.empty())
            return ZrpClient::instance()->getChannelByUid(channels.front().get_channel_uid());
    }
    return nullptr;
}

// Names the channel by device id and uid together. The PTZ test does not use it, because that
// request goes out with a different CMUID.
template<typename Request>
void address(Request &request, const ParlexChannel &channel, const char *cmd)
{
    request.setCmd(cmd);
    request.setCMUID("1");
    request.device_id = channel.get_device_id();
    request.setChannelUID(channel.get_channel_uid());
}

// A refused request gives back whatever the unfilled response holds, which looks like an ordinary
// record. Only code tells the two apart, so a caller that expects a refusal must pass it.
ThermalBaseParam baseOf(const ParlexChannel &channel, int *code = nullptr)
{
    ParlexGetThermalBaseParamRequestMessage request;
    address(request, channel, "get_thermal_base_param");
    ParlexGetThermalBaseParamResponseMessage response;
    const int rc = sendToPlatform(request, response);
    if (code)
        *code = rc;
    return response.getBaseParam();
}

// The result code is dropped. A failed request shows up in the caller, which first checks that
// there are two temperature ranges before it reads one.
ThermalAbility abilityOf(const ParlexChannel &channel)
{
    ParlexGetThermalAbilityRequestMessage request;
    address(request, channel, "get_thermal_ability");
    ParlexGetThermalAbilityResponseMessage response;
    sendToPlatform(request, response);
    return response.getAbility();
}

ParlexThermalTemperatureParam areasOf(const ParlexChannel &channel)
{
    ParlexGetThermalAreaInfoRequestMessage request;
    address(request, channel, "get_thermal_area_info");
    ParlexGetThermalAreaInfoResponseMessage response;
    // A failure and an answer without groups both give a default group with no special mark. The
    // rule count checked by rulesWrittenWhereTheyAreRead would catch that before any rule is
    // indexed.
    if (sendToPlatform(request, response) != 0 || response.getRuleGroups().empty())
        return ParlexThermalTemperatureParam();
    return response.getRuleGroups().front();
}

// Sets through the manager, as the tab does; returns the result code.
int setBase(const ParlexChannel &channel, const ThermalBaseParam &param)
{
    ParlexSetThermalBaseParamRequestMessage request;
    address(request, channel, "set_thermal_base_param");
    request.setBaseParam(param);
    ParlexSetThermalBaseParamResponseMessage response;
    ZRPClientDeviceParamManager *m = ZRPClientDeviceParamManager::instance();
    // Turns the manager's true or false into the same kind of code that sendToPlatform gives, 0 or
    // the error, so that tests can compare one number.
    return m->setTemperatureParam(request, response) ? 0 : m->getLastErrorCode();
}

// Takes a list although the tests normally send one group, because badRulesAreRefused has to be
// able to send two.
int setAreas(const ParlexChannel &channel, const std::vector<ParlexThermalTemperatureParam> &groups)
{
    ParlexSetThermalAreaInfoRequestMessage request;
    address(request, channel, "set_thermal_area_info");
    request.integer_after_the_device_id = 2;
    request.setThermalTemperatureParamList(groups);
    ParlexSetThermalAreaInfoResponseMessage response;
    ZRPClientDeviceParamManager *m = ZRPClientDeviceParamManager::instance();
    return m->setThermalAreaInfo(request, response) ? 0 : m->getLastErrorCode();
}

// The thermal tab in a window of its own, showing the channel.
InfraredThermalConfigWidget *showTab(QWidget &host, ParlexChannel *channel)
{
    host.resize(1200, 700);
    // The tab is a child of host and is deleted with it, so the returned pointer is valid only as
    // long as the caller's host widget. Messages are given the same parent.
    auto *tab = new InfraredThermalConfigWidget(&host);
    tab->setMessageParent(&host);
    tab->resize(1200, 700);
    host.show();
    // Starts loading the channel's values but does not wait for them. Callers wait for
    // baseParamLoaded before they touch a field.
    tab->setChannel(channel);
    return tab;
}

} // namespace

// The slots share one server and run in declaration order, so changes to the camera carry over.
// The tests therefore read the current state first and derive what they expect from it. The unit
// is switched on a second device, which leaves m_pThermal in unit 0 as unsetFieldsKeepStoredValues
// requires.
class TestThermalConfigPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ktInitResources();
        MediaInstall::install();
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
        m_pThermal = channelOfType(PARLEX_DEVICE_THERMAL_CAMERA);
        // The slots dereference both channel pointers without a check of their own. A failure here
        // keeps them from running at all.
        QVERIFY(m_pThermal);
        m_pOther = channelOfType(PARLEX_DEVICE_IPC);
        QVERIFY(m_pOther);
    }
    // Runs after every test function and every data row, so a toast left by one of them cannot be
    // taken for the answer of the next.
    void cleanup() { KtMessageBoxFlowDownWidget::hideMessage(); }

    void ptzCapabilityFromTheChannel();
    void abilityInTheChannelsUnit();
    void unsetFieldsKeepStoredValues();
    void badBaseParamsAreRefused_data();
    void badBaseParamsAreRefused();
    void rulesWrittenWhereTheyAreRead();
    void badRulesAreRefused_data();
    void badRulesAreRefused();
    void otherDevicesAnswer13();
    void tabSavesAndReadsBack();
    void pageAskedAgainWhileItsValuesAreLate_data();
    void pageAskedAgainWhileItsValuesAreLate();

private:
    PlatformdFixture m_pd;
    // Both pointers come from ZrpClient's lookup by uid and are not owned here.
    ParlexChannel *m_pThermal = nullptr;
    ParlexChannel *m_pOther = nullptr;
};

void TestThermalConfigPlatform::ptzCapabilityFromTheChannel()
{
    ParlexPTZAbilityRequestMessage request;
    request.setCmd("get_ptz_capability");
    request.setCMUID(ZRPClientDeviceParamManager::PTZCMUID);
    request.device_id = m_pThermal->get_device_id();
    request.setChannelUID(m_pThermal->get_channel_uid());
    ParlexPTZAbilityResponseMessage response;
    QCOMPARE(sendToPlatform(request, response), 0);
    // A fixed thermal camera cannot be steered: reported as 0, never left unset.
    QCOMPARE(response.ptz, 0);
    ParlexChannel *dome = channelOfType(PARLEX_DEVICE_SPEED_DOME);
    QVERIFY(dome);
    // The request is used again, so the device id and the channel uid must both be changed. They
    // have to name the same channel.
    request.device_id = dome->get_device_id();
    request.setChannelUID(dome->get_channel_uid());
    QCOMPARE(sendToPlatform(request, response), 0);
    // The response object still held 0 from the fixed camera, so a value other than 0 can only
    // have come from this second answer.
    QVERIFY(response.ptz != 0);
}

void TestThermalConfigPlatform::abilityInTheChannelsUnit()
{
    const ThermalAbility celsius = abilityOf(*m_pThermal);
    // Checked before the entries are indexed. The first range, -20 to 150, is the basis for the
    // converted figures further down.
    QCOMPARE(celsius.get_temp_ranges().size(), size_t(2));
    QCOMPARE(celsius.get_temp_ranges()[0].get_low(), -20.0f);
    QCOMPARE(celsius.get_temp_ranges()[0].get_high(), 150.0f);
    QVERIFY(!celsius.get_dimming_modes().empty());
    QVERIFY(!celsius.get_raw_data_upload_intervals().empty());

    ParlexChannel *second = channelOfType(PARLEX_DEVICE_TEMPERATURE_DETECTOR);
    QVERIFY(second);
    // A new record leaves its numbers unset, so apart from the switches only the unit is meant to
    // change. The colours need the -99999 mark written into each of their three parts to count as
    // unset.
    ThermalBaseParam fahrenheit;
    fahrenheit.set_temperature_unit(1);
    fahrenheit.set_font_color({-99999, -99999, -99999});
    fahrenheit.set_greater_color({-99999, -99999, -99999});
    fahrenheit.set_section_color({-99999, -99999, -99999});
    fahrenheit.set_less_color({-99999, -99999, -99999});
    QCOMPARE(setBase(*second, fahrenheit), 0);
    const ThermalAbility f = abilityOf(*second);
    QCOMPARE(f.get_temp_ranges()[0].get_low(), -4.0f);
    QCOMPARE(f.get_temp_ranges()[0].get_high(), 302.0f);
    // The stored temperatures follow the unit: 25 °C reads 77 °F.
    const ThermalBaseParam read = baseOf(*second);
    QCOMPARE(read.get_temperature_unit(), 1);
    // Compared as text with two decimals, because a float that has been converted may differ from
    // 77 in its last digits.
    QCOMPARE(QString::number(double(read.get_ambient_temperature()), 'f', 2),
             QStringLiteral("77.00"));
}

void TestThermalConfigPlatform::unsetFieldsKeepStoredValues()
{
    const ThermalBaseParam before = baseOf(*m_pThermal);
    QCOMPARE(before.get_temperature_unit(), 0);
    ThermalBaseParam change = before;
    // Only the ambient temperature and the range change; every other number is unset.
    ThermalBaseParam unset;
    // Replaces the copy of the stored record by an empty one. Starting from the stored values
    // would send every field filled in, and the test would no longer show that unset ones are left
    // alone.
    change = unset;
    change.set_ambient_temperature(31.5f);
    change.set_temp_range_id(2);
    change.set_font_color({-99999, -99999, -99999});
    change.set_greater_color({-99999, -99999, -99999});
    change.set_section_color({-99999, -99999, -99999});
    change.set_less_color({-99999, -99999, -99999});
    // Switches have no unset value: they go out as they are.
    change.set_thermometry_enable(before.get_thermometry_enable());
    change.set_display_alarm(before.get_display_alarm());
    change.set_font_border(before.get_font_border());
    change.set_custom_font_color(before.get_custom_font_color());
    QCOMPARE(setBase(*m_pThermal, change), 0);
    const ThermalBaseParam after = baseOf(*m_pThermal);
    // The expected record is the earlier reading plus the two changes. Comparing the full JSON
    // covers every field at once, so an unset mark stored by mistake would show up whatever field
    // it was in.
    ThermalBaseParam expected = before;
    expected.set_ambient_temperature(31.5f);
    expected.set_temp_range_id(2);
    QCOMPARE(after.toJson(), expected.toJson());
}

void TestThermalConfigPlatform::badBaseParamsAreRefused_data()
{
    // Each row names a JSON key of the base parameters and the value put there. The value is a
    // double so that rows such as 12.5 can be expressed, and whole numbers are written as doubles
    // too.
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::newRow("unknown range") << "temp_range_id" << 9.0;
    QTest::newRow("interval 0") << "region_alarm_interval" << 0.0;
    QTest::newRow("interval with decimals") << "region_alarm_interval" << 12.5;
    QTest::newRow("unit 2") << "temperature_unit" << 2.0;
    QTest::newRow("measure 3") << "temperature_measure" << 3.0;
    // This row is a fault only in relation to the stored record: 100 has to lie above the manual
    // maximum the camera holds at that moment.
    QTest::newRow("manual min above max") << "manual_range_min" << 100.0;
    QTest::newRow("threshold outside the range") << "greater_value" << 600.0;
    QTest::newRow("dimming mode not offered") << "dimming_mode" << 7.0;
    QTest::newRow("ambient below absolute zero") << "ambient_temperature" << -300.0;
    // The camera measures from -20 to 150 °C in its first range: no ambient of 999 °C.
    QTest::newRow("ambient above the measuring range") << "ambient_temperature" << 999.0;
    QTest::newRow("ambient below the measuring range") << "ambient_temperature" << -21.0;
}

void TestThermalConfigPlatform::badBaseParamsAreRefused()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    const ThermalBaseParam before = baseOf(*m_pThermal);
    QJsonObject json = before.toJson();
    // One key is replaced in an otherwise complete and accepted record, so the refusal can be
    // traced to the field that the row names.
    json.insert(field, value);
    ThermalBaseParam bad;
    // The client's own type must take the bad value. Otherwise the test would never reach the set
    // request whose refusal it is about.
    QVERIFY(bad.parse(json));
    QCOMPARE(setBase(*m_pThermal, bad), -7009);
    // A refused set must store nothing, including the other fields of the same record.
    QCOMPARE(baseOf(*m_pThermal).toJson(), before.toJson());
}

void TestThermalConfigPlatform::rulesWrittenWhereTheyAreRead()
{
    ParlexThermalTemperatureParam group = areasOf(*m_pThermal);
    QVERIFY(group.get_rules().size() >= 3);
    // The first rule has type 3, the rectangle that must come first. badRulesAreRefused changes
    // exactly this type in its fault 0.
    QCOMPARE(group.get_rules()[0].get_area_type(), 3);
    // A copy of the list, so the edits take effect only once set_rules puts it back into the
    // group.
    std::vector<ThermalAreaRule> rules = group.get_rules();
    rules[1].set_name("North gate");
    rules[1].set_points({{12, 30}, {88, 35}});
    rules[2].set_emissivity(0.9f);
    rules[2].set_alarm_enable(0);
    group.set_rules(rules);
    QCOMPARE(setAreas(*m_pThermal, {group}), 0);
    // The group is read back through the area query and compared whole, which covers both the
    // edited rules and those sent unchanged.
    QCOMPARE(areasOf(*m_pThermal), group);
}

void TestThermalConfigPlatform::badRulesAreRefused_data()
{
    // The number selects a case in badRulesAreRefused. Row 8 is handled by its default branch, so
    // a new row needs a case of its own or it would repeat the preset fault.
    QTest::addColumn<int>("fault");
    QTest::newRow("first rule not a rectangle") << 0;
    QTest::newRow("emissivity 1.5") << 1;
    QTest::newRow("point outside the picture") << 2;
    QTest::newRow("line with three points") << 3;
    QTest::newRow("more rules than the camera takes") << 4;
    QTest::newRow("two rule groups") << 5;
    QTest::newRow("warning above alarm") << 6;
    QTest::newRow("same id twice") << 7;
    QTest::newRow("preset mode without a preset") << 8;
}

void TestThermalConfigPlatform::badRulesAreRefused()
{
    QFETCH(int, fault);
    const ParlexThermalTemperatureParam before = areasOf(*m_pThermal);
    ParlexThermalTemperatureParam group = before;
    std::vector<ThermalAreaRule> rules = group.get_rules();
    std::vector<ParlexThermalTemperatureParam> groups;
    switch (fault) {
    case 0:
        rules[0].set_area_type(4);
        break;
    case 1:
        rules[1].set_emissivity(1.5f);
        break;
    case 2:
        // Only the x of the second point, 101, lies outside. The other coordinates are ordinary,
        // and the rule is otherwise as it was read.
        rules[1].set_points({{10, 10}, {101, 10}});
        break;
    case 3:
        rules[1].set_area_type(2);
        // The rule is switched on as well as given type 2, so that its three points are judged as
        // those of a line in use.
        rules[1].set_enable(1);
        rules[1].set_points({{10, 10}, {20, 10}, {30, 10}});
        break;
    case 4:
        // Adds copies until there are 11 rules. The ids are 100 plus the current count: starting
        // from three rules, the copies get 103 to 110. They are distinct, so the number of rules
        // is the fault and not a repeated id.
        while (rules.size() <= 10) {
            ThermalAreaRule extra = rules.back();
            extra.set_id(int(rules.size()) + 100);
            rules.push_back(extra);
        }
        break;
    case 5:
        // Adds the group once here. The common code below adds it a second time, which makes the
        // two groups of this row.
        groups.push_back(group);
        break;
    case 6:
        rules[1].set_alarm_type(1);
        // Derived from the rule's own alarm value, so the warning is one above it whatever the
        // stored figure is.
        rules[1].set_warning_value(rules[1].get_alarm_value() + 1.0f);
        break;
    case 7:
        rules[2].set_id(rules[1].get_id());
        break;
    default:
        group.set_measure_mode(1);
        group.set_preset_id(-1);
        break;
    }
    // Runs for every case. Those that changed only the group or the list of groups put back the
    // rules unchanged.
    group.set_rules(rules);
    groups.push_back(group);
    QCOMPARE(setAreas(*m_pThermal, groups), -7009);
    // Shows that a refusal is complete, and also means that each row starts from the same rules as
    // the one before.
    QCOMPARE(areasOf(*m_pThermal), before);
}

void TestThermalConfigPlatform::otherDevicesAnswer13()
{
    int code = 0;
    // Only the code matters here. The returned record is that of an unfilled response.
    baseOf(*m_pOther, &code);
    QCOMPARE(code, -13);
    // The group sent is a valid one from the thermal camera, so the refusal can only be about the
    // device it is sent to.
    QCOMPARE(setAreas(*m_pOther, {areasOf(*m_pThermal)}), -13);
}

void TestThermalConfigPlatform::tabSavesAndReadsBack()
{
    const ThermalBaseParam before = baseOf(*m_pThermal);
    // The rules are read before the first save, so the later comparison also covers the save of
    // the base parameters, which must not touch them.
    const ParlexThermalTemperatureParam areasBefore = areasOf(*m_pThermal);
    QWidget host;
    InfraredThermalConfigWidget *tab = showTab(host, m_pThermal);
    QTRY_VERIFY_WITH_TIMEOUT(tab->baseParamLoaded(), 20000);
    auto *ambient =
            tab->parameterPage()->findChild<QLineEdit *>(QStringLiteral("AmbientTemperatureEdit"));
    // The edit shows two decimals, so the stored number is formatted in the same way before
    // comparing.
    QCOMPARE(ambient->text(), QString::number(double(before.get_ambient_temperature()), 'f', 2));
    // 22.75 can be held exactly by a float, so the text typed here and the 22.75f expected below
    // give the same JSON number.
    ambient->setText(QStringLiteral("22.75"));
    tab->applyChange();
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
             AppLanguageTr::text(QStringLiteral("TK_ModifySuccess")));
    ThermalBaseParam expected = before;
    expected.set_ambient_temperature(22.75f);
    QCOMPARE(baseOf(*m_pThermal).toJson(), expected.toJson());

    // The point rule gets a new point drawn on the preview.
    tab->listWidget()->setCurrentRow(1);
    // The rules are waited for separately after their page has been chosen, as baseParamLoaded
    // says nothing about them.
    QTRY_VERIFY_WITH_TIMEOUT(tab->areaInfoLoaded(), 20000);
    QTableWidget *table = tab->areaPage()->table()->tableWidget();
    QCOMPARE(table->rowCount(), int(areasBefore.get_rules().size()));
    const int pointRow = 2;
    QCOMPARE(areasBefore.get_rules()[pointRow].get_area_type(), 1);
    // The table row is made current before anything is drawn, because the new shape has to be
    // stored with the selected rule.
    table->setCurrentCell(pointRow, 1);
    // The old point is removed first, so that the preview holds a single shape. The count taken
    // after drawing confirms this before the save.
    tab->preview()->clearRegion(true);
    tab->preview()->setPolygons({QPolygonF({QPointF(33.7, 44.2)})});
    std::vector<QPolygonF> drawn;
    tab->preview()->getPolygons(drawn);
    QCOMPARE(drawn.size(), size_t(1));
    table->item(pointRow, 1)->setText(QStringLiteral("Desk spot 2"));
    tab->applyChange();
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
             AppLanguageTr::text(QStringLiteral("TK_ModifySuccess")));
    ParlexThermalTemperatureParam areasExpected = areasBefore;
    std::vector<ThermalAreaRule> rules = areasExpected.get_rules();
    // Coordinates are stored as whole numbers with the fraction cut off: 33.7 becomes 33 and not
    // 34, and 44.2 becomes 44.
    rules[pointRow].set_points({{33, 44}});
    rules[pointRow].set_name("Desk spot 2");
    areasExpected.set_rules(rules);
    QCOMPARE(areasOf(*m_pThermal).toJson(), areasExpected.toJson());
    // The base parameters stayed as saved.
    QCOMPARE(baseOf(*m_pThermal).toJson(), expected.toJson());
}

void TestThermalConfigPlatform::pageAskedAgainWhileItsValuesAreLate_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("held");
    // held is the name of the request type whose answer is to be delayed, and row is the page that
    // sends it. The two must match, or the test would wait for a request that never comes.
    QTest::newRow("parameters") << 0 << QStringLiteral("ParlexGetThermalBaseParamRequestMessage");
    QTest::newRow("rules") << 1 << QStringLiteral("ParlexGetThermalAreaInfoRequestMessage");
}

// The page shown again while its values are late shows none of what it showed before and saves
// nothing; its values come once released; values that never come end in a message whose Retry
// reads them.
void TestThermalConfigPlatform::pageAskedAgainWhileItsValuesAreLate()
{
    QFETCH(int, row);
    QFETCH(QString, held);
    QWidget host;
    InfraredThermalConfigWidget *tab = showTab(host, m_pThermal);
    QTRY_VERIFY_WITH_TIMEOUT(tab->baseParamLoaded(), 20000);
    WaitingState *wait = row == 0 ? tab->parameterWait() : tab->areaWait();
    // Chooses the flag of the page under test, so that the steps below are written once for both
    // rows. For row 0 this is the same flag already waited for above.
    const auto loaded = [tab, row] {
        return row == 0 ? tab->baseParamLoaded() : tab->areaInfoLoaded();
    };
    const auto showAgain = [tab, row] {
        // Goes to the other page and back, as setting the row that is already current would change
        // nothing and start no new reading.
        tab->listWidget()->setCurrentRow(1 - row);
        tab->listWidget()->setCurrentRow(row);
    };
    if (row != 0)
        tab->listWidget()->setCurrentRow(row);
    QTRY_VERIFY_WITH_TIMEOUT(loaded() && !wait->isWaiting(), 20000);
    QVERIFY(partShowsContent(wait));

    // Placed before the page is shown again, so that the hold is in force when its request
    // arrives.
    QVERIFY(m_pd.hold(held, 1));
    showAgain();
    // The page is examined only once the server really holds the request. Earlier checks could run
    // before the reading had begun.
    QTRY_COMPARE_WITH_TIMEOUT(m_pd.heldCount(held), 1, 20000);
    QVERIFY(wait->isWaiting());
    QVERIFY(!partShowsContent(wait));
    QVERIFY(!loaded());
    // The count returned confirms that one request had been held. Its answer then fills the page
    // without any further action.
    QCOMPARE(m_pd.release(held), 1);
    QTRY_VERIFY_WITH_TIMEOUT(loaded() && !wait->isWaiting(), 20000);
    QVERIFY(partShowsContent(wait));

    // The failure must apply to a single request. The retry below has to succeed while clearFaults
    // has not yet been called.
    QVERIFY(m_pd.fault(held, -1, 0, false, 1));
    showAgain();
    QTRY_VERIFY_WITH_TIMEOUT(wait->isMessageShown(), 20000);
    QVERIFY(!loaded());
    // Checks that the button exists before the click is sent to it.
    QVERIFY(wait->overlay()->retryButton());
    QTest::mouseClick(wait->overlay()->retryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(loaded() && !wait->isWaiting(), 20000);
    QVERIFY(!wait->isMessageShown());
    QVERIFY(partShowsContent(wait));
    // Leaves no fault behind on the server, which the next data row uses too.
    m_pd.clearFaults();
}

// Supplies main and the application object for the widgets. The moc output follows because the
// test class is declared in this source file.
QTEST_MAIN(TestThermalConfigPlatform)
#include "tst_thermalconfig_platform.moc"
