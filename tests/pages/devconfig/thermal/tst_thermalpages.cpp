// The thermal camera pages without a platform: the parameter page's input rules per edit,
// its record round trip (unedited fields unset, values no item carries sent back as
// received), unit switching (nothing converted while the stored unit is unknown); the rule
// table's rows and the checks before saving (-1 to -5, first failing rule wins) with the
// preview's drawing; and the tab's reply chain on posted replies with its save toasts.

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "media/MediaInstall.h"
#include "media/configpreview/ThermalVideoWin.h"
#include "media/ptz/PTZPopupWidget.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/thermal/InfraredThermalConfigWidget.h"
#include "pages/devconfig/thermal/KtThermalTableView.h"
#include "pages/devconfig/thermal/ThermalAreaConfigureWiget.h"
#include "pages/devconfig/thermal/ThermalAreaRules.h"
#include "pages/devconfig/thermal/ThermalParamRules.h"
#include "pages/devconfig/thermal/ThermalParameterWidget.h"
#include "platform/parlex/generated/ParlexPtz.h"
#include "resources/KtResources.h"
#include "tests/pages/devconfig/DevConfigTestCache.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using Edit = thermal_param_rules::Edit;
// QTest::addColumn and QFETCH pass values through QVariant, so these types must be declared as
// metatypes. The macro specialises a template and therefore stands outside any namespace, ahead of
// the first _data function that uses the type.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(std::vector<ThermalAreaRule>)
Q_DECLARE_METATYPE(std::vector<QPolygonF>)

namespace {

// A page's edits as the rules see them: a Celsius range -20 to 150, every edit valid.
thermal_param_rules::Inputs validInputs()
{
    // The values also agree with each other: less value 0 lies below the section 30 to 40, which
    // lies below greater value 45, and the manual pair 20 to 40 is in order. A test can then
    // replace one edit and know that a failure comes from that edit alone.
    thermal_param_rules::Inputs in;
    in.ambient = {QStringLiteral("25.00"), true};
    in.intra = {QStringLiteral("36.50"), true};
    in.correction = {QStringLiteral("1.00"), true};
    in.regionAlarmInterval = {QStringLiteral("30"), true};
    in.manualMin = {QStringLiteral("20.0"), true};
    in.manualMax = {QStringLiteral("40.0"), true};
    in.greaterValue = {QStringLiteral("45.0"), true};
    in.lessValue = {QStringLiteral("0.0"), true};
    in.sectionMin = {QStringLiteral("30.0"), true};
    in.sectionMax = {QStringLiteral("40.0"), true};
    // This flag decides whether rangeLow and rangeHigh bound the ambient temperature.
    // ambientWithoutAKnownRange clears it and leaves both numbers in place to show that they are
    // then ignored.
    in.hasRange = true;
    in.rangeLow = -20.0f;
    in.rangeHigh = 150.0f;
    in.rangeText = QStringLiteral("-20.0~150.0");
    return in;
}

// Returns a reference into the caller's Inputs, so assigning to the result replaces both the text
// and the shown flag of that edit. The reference is good for as long as the Inputs object lives.
thermal_param_rules::EditText &editOf(thermal_param_rules::Inputs &in, Edit edit)
{
    switch (edit) {
    case Edit::Ambient:
        return in.ambient;
    case Edit::Intra:
        return in.intra;
    case Edit::Correction:
        return in.correction;
    case Edit::RegionAlarmInterval:
        return in.regionAlarmInterval;
    case Edit::ManualMin:
        return in.manualMin;
    case Edit::ManualMax:
        return in.manualMax;
    case Edit::GreaterValue:
        return in.greaterValue;
    case Edit::LessValue:
        return in.lessValue;
    case Edit::SectionMin:
        return in.sectionMin;
    // SectionMax has no case of its own and arrives here. An enumerator added to Edit needs its
    // own case, or its rows would change sectionMax instead.
    default:
        return in.sectionMax;
    }
}

// The camera's offer that the pages fill their boxes from. Two lists hold a value on purpose that
// gets no item, 7 among the dimming modes and 9 among the mix-stream modes, so the tests can see
// such values being skipped.
ThermalAbility ability()
{
    ThermalAbility a;
    ThermalTempRange low;
    // The range ids are what a base record's temp range id refers to. The limits are in Celsius,
    // matching unit 0 of celsiusRecord.
    low.set_range_id(1);
    low.set_low(-20.0f);
    low.set_high(150.0f);
    ThermalTempRange high;
    high.set_range_id(2);
    high.set_low(0.0f);
    high.set_high(550.0f);
    a.set_temp_ranges({low, high});
    a.set_dimming_modes({0, 1, 2, 7});
    a.set_raw_data_upload_intervals({1, 5, 10});
    a.set_mix_stream_modes({0, 1, 3, 9});
    return a;
}

// A record whose choices are on offer in ability(): range 1, dimming mode 2, mix-stream mode 3 and
// upload interval 5. Its decimals, such as 1.5 and 36.5, are exact in binary floating point, so
// they survive the trip through the edits' text and the JSON comparison needs no tolerance.
ThermalBaseParam celsiusRecord()
{
    ThermalBaseParam p;
    p.set_thermometry_enable(1);
    p.set_measure_mode(0);
    p.set_temperature_measure(5);
    p.set_correction_factor(1.5f);
    p.set_ambient_temperature(25.0f);
    p.set_intra_temperature(36.5f);
    p.set_display_mode(3);
    p.set_temperature_unit(0);
    p.set_region_alarm_interval(30.0f);
    p.set_temp_range_id(1);
    p.set_font_border(1);
    p.set_custom_font_color(1);
    p.set_font_color({255, 100, 0});
    // Mode 2 is the one that shows the manual range row, so the manual minimum and maximum below
    // take part in the page's checks as shown edits.
    p.set_dimming_mode(2);
    p.set_manual_range_min(20.0f);
    p.set_manual_range_max(40.0f);
    p.set_greater_prominent(1);
    p.set_greater_value(45.0f);
    p.set_greater_color({255, 0, 0});
    p.set_section_prominent(1);
    p.set_section_min(30.0f);
    p.set_section_max(40.0f);
    p.set_section_color({0, 255, 0});
    p.set_less_prominent(1);
    p.set_less_value(0.0f);
    p.set_less_color({0, 0, 255});
    p.set_mix_stream_mode(3);
    p.set_raw_data_upload_interval(5);
    return p;
}

// Wraps the record in the message the page takes. It returns by value; a test that posts the reply
// copies it into a heap object first.
ParlexGetThermalBaseParamResponseMessage reply(const ThermalBaseParam &p)
{
    ParlexGetThermalBaseParamResponseMessage r;
    r.setBaseParam(p);
    return r;
}

// Looks the widget up by object name at any depth and gives null when no child has both that name
// and that type. The callers use the result directly, so renaming an object in a page means
// renaming it here too.
template<typename T>
T *child(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QLatin1String(name));
}

// Builds a rule that passes the checks as it stands: warning 35.0 is below alarm 37.3, and
// emissivity 0.95 lies within 0.10 to 0.99. Alarm type 1 matters, because the warning value is not
// compared for type 2. The points must suit the area type, such as two for the line type 2.
ThermalAreaRule areaRule(int id, int type, std::vector<std::pair<int, int>> points, int enable = 1)
{
    ThermalAreaRule r;
    r.set_id(id);
    r.set_name("Area " + std::to_string(id));
    r.set_enable(enable);
    r.set_area_type(type);
    r.set_alarm_type(1);
    r.set_warning_value(35.0f);
    r.set_alarm_value(37.3f);
    r.set_alarm_value_max(50.0f);
    r.set_emissivity(0.95f);
    r.set_distance(3.0f);
    r.set_alarm_enable(1);
    r.set_points(points);
    return r;
}

// The tests address these by position: index 0 has four corners, index 1 is the line, index 2 the
// single point. Changing the order or the number of points here changes the meaning of most row
// numbers and expected codes further down.
std::vector<ThermalAreaRule> seededRules()
{
    return {areaRule(1, 3, {{10, 10}, {45, 10}, {45, 60}, {10, 60}}),
            areaRule(2, 2, {{50, 20}, {90, 20}}), areaRule(3, 1, {{70, 70}})};
}

// Packs the rules into one group. Preset -1 stands for no preset chosen, which does no harm in
// mode 0 but makes the save check answer -5 in mode 1.
ParlexGetThermalAreaInfoResponseMessage areaReply(const std::vector<ThermalAreaRule> &rules,
                                                  int mode = 0, int preset = -1)
{
    ParlexThermalTemperatureParam group;
    group.set_measure_mode(mode);
    group.set_preset_id(preset);
    group.set_rules(rules);
    ParlexGetThermalAreaInfoResponseMessage r;
    r.addRuleGroup(group);
    return r;
}

// Gives an empty string both when there is no toast and when the current one is hidden, so
// comparing with QString() states that nothing is shown.
QString toastText()
{
    KtMessageBoxFlowDownWidget *t = KtMessageBoxFlowDownWidget::current();
    return t && t->isVisible() ? t->text() : QString();
}

// The tab's requests, kept instead of sent; handles count up from 1.
struct FakeRequests
{
    // Clones are kept because the tab hands its request over by reference and the object need not
    // outlive the call. The order is that of sending, so async[0] is the oldest request.
    std::vector<std::unique_ptr<ParlexMessage>> async;
    std::vector<std::unique_ptr<ParlexMessage>> sync;
    // Holds the handle of the latest request. A reply carrying this number is the one the tab
    // waits for, and a lower number stands for an outdated request.
    long handle = 0;
    int syncCode = 0;
    // The hooks are static and serve any tab, so the fake has to exist before a tab sends its
    // first request. Both lambdas keep a pointer to this object, which must therefore stay where
    // it was built. The tests declare it ahead of the tab, so the tab is destroyed first.
    FakeRequests()
    {
        InfraredThermalConfigWidget::Requests r;
        r.sendAsync = [this](ParlexRequestMessage &request, QObject *) {
            async.push_back(request.clone());
            return ++handle;
        };
        r.sendSync = [this](ParlexRequestMessage &request, QString &error) {
            sync.push_back(request.clone());
            // The text starts with a space because the parameter page's failure toast appends it
            // directly to its own words. It is filled in only for a non-zero code.
            if (syncCode != 0)
                error = QStringLiteral(" (device refused)");
            return syncCode;
        };
        InfraredThermalConfigWidget::setRequests(r);
    }
    // Without the reset the static hooks would go on calling lambdas whose object is gone, and the
    // next test would inherit them.
    ~FakeRequests() { InfraredThermalConfigWidget::resetRequests(); }
    // Reads the class name of the newest request, or an empty string when none was sent, so a
    // missing request shows up as a failed comparison and back() is not called on an empty vector.
    std::string lastAsync() const { return async.empty() ? "" : async.back()->getClassName(); }
};

// Delivers the reply with sendEvent, which runs the receiver's handler before returning. Once this
// call is back, the tab has handled the reply and may already have sent its next request, raising
// the fake's handle. A response passed in here is given away: the tests do not delete it
// afterwards.
void post(QObject *receiver, ParlexMessage *response, int code, long handle)
{
    ZRPAsyncMessageRecvEvent event(response, code, int(handle));
    QCoreApplication::sendEvent(receiver, &event);
}

// Answers the parameter entry's chain: PTZ capability, thermal ability, a Celsius record.
void answerParameterChain(QObject *tab, const FakeRequests &fake)
{
    // The fake is taken by reference because fake.handle is read anew for each post: the first
    // reply makes the tab ask for the ability under a new handle, and the second makes it ask for
    // the record. A handle read once at the start would make the later replies outdated.
    auto *abilityReply = new ParlexGetThermalAbilityResponseMessage();
    abilityReply->setAbility(ability());
    post(tab, new ParlexPTZAbilityResponseMessage(), 0, fake.handle);
    post(tab, abilityReply, 0, fake.handle);
    post(tab, new ParlexGetThermalBaseParamResponseMessage(reply(celsiusRecord())), 0, fake.handle);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and feeds a test from the slot
// of the same name ending in _data. Each test builds its own pages; what they share is the device
// cache, the request hooks and the current toast, so these are reset per test.
class TestThermalPages : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the resources and the media part are in place before any
    // page or preview is built.
    void initTestCase()
    {
        ktInitResources();
        MediaInstall::install();
    }
    // Runs after each test and after each data row, also when it failed. The toast is reached
    // through a static current(), so one left visible would be read by toastText in the next row.
    void cleanup() { KtMessageBoxFlowDownWidget::hideMessage(); }

    // ---- parameter page ----
    void editRules_data();
    void editRules();
    void ambientWithoutAKnownRange();
    void newPageIsNotValid();
    void recordRoundTrip();
    void unmatchedValuesGoBackAsReceived();
    void unitSwitch();
    void unknownStoredUnitConvertsNoRange();
    void presetsAndDimming();

    // ---- measuring rules ----
    void rulesToRowsAndBack();
    void checkRules_data();
    void checkRules();
    void areaPageWithPreview();
    void alarmTypeTogglesEditability();
    void narrowTableCutsNoCaptionNorChoice();
    void retranslateKeepsEdits();

    // ---- the tab ----
    void replyChain();
    void staleErrorAndEmptyReplies_data();
    void staleErrorAndEmptyReplies();
    void saveToasts_data();
    void saveToasts();
    void applyWaitsForTheChannelsRecord();
    void requestsFollowTheCacheAsItChanges();
    void ptzPopupSitsInThePreviewsCorner();
};

void TestThermalPages::editRules_data()
{
    // Each row replaces one edit of validInputs() by the given text. The shown column tells
    // whether the edit is visible on the page, since a hidden one is checked for being non-empty
    // and nothing more.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("passes");
    // The key whose text the error holds; empty for no text.
    QTest::addColumn<QString>("key");
    // The rows carry translation keys, and the test looks up the text when it compares, so the
    // rows do not depend on the wording.
    const QString range = QStringLiteral("TK_NumberRand");
    const QString length = QStringLiteral("TK_StrCanNotMoreThen");
    const QString order = QStringLiteral("TK_TempRangeInvalid");
    QTest::newRow("interval 1") << Edit::RegionAlarmInterval << "1" << true << true << "";
    QTest::newRow("interval 1800") << Edit::RegionAlarmInterval << "1800" << true << true << "";
    QTest::newRow("interval 0") << Edit::RegionAlarmInterval << "0" << true << false << range;
    QTest::newRow("interval 1801") << Edit::RegionAlarmInterval << "1801" << true << false << range;
    QTest::newRow("interval 12345 (range first)")
            << Edit::RegionAlarmInterval << "12345" << true << false << range;
    QTest::newRow("interval empty")
            << Edit::RegionAlarmInterval << "" << true << false << "TK_Empty";
    // The ambient temperature lies within the chosen measuring range (-20 to 150 here).
    QTest::newRow("ambient -20") << Edit::Ambient << "-20" << true << true << "";
    QTest::newRow("ambient 150.00") << Edit::Ambient << "150.00" << true << true << "";
    QTest::newRow("ambient -21") << Edit::Ambient << "-21" << true << false << range;
    QTest::newRow("ambient 999") << Edit::Ambient << "999" << true << false << range;
    QTest::newRow("ambient -273") << Edit::Ambient << "-273" << true << false << range;
    // The value -10 lies within -20 to 150, so only the length can fail here: seven characters are
    // too many, while the six of 150.00 pass above.
    QTest::newRow("ambient -10.000 too long")
            << Edit::Ambient << "-10.000" << true << false << length;
    // Decimals are read as reals: out of range is refused, not read as 0.
    QTest::newRow("ambient 150.5") << Edit::Ambient << "150.5" << true << false << range;
    QTest::newRow("ambient 36.55") << Edit::Ambient << "36.55" << true << true << "";
    QTest::newRow("ambient not a number") << Edit::Ambient << "warm" << true << false << range;
    QTest::newRow("correction 1.5") << Edit::Correction << "1.5" << true << true << "";
    QTest::newRow("correction 1234567") << Edit::Correction << "1234567" << true << false << range;
    // This edit fails when empty but writes no text, so the key is empty and the test expects the
    // error string untouched. The next row shows that its content is not read as a number by this
    // check.
    QTest::newRow("internal empty: no text") << Edit::Intra << "" << true << false << "";
    QTest::newRow("internal any text") << Edit::Intra << "x" << true << true << "";
    QTest::newRow("manual min in range") << Edit::ManualMin << "-20.0" << true << true << "";
    QTest::newRow("manual min below range") << Edit::ManualMin << "-20.5" << true << false << range;
    // 41 is inside the measuring range of -20 to 150 but above the manual maximum of 40, so the
    // failure is about the order of the pair and not about the range.
    QTest::newRow("manual min above max") << Edit::ManualMin << "41.0" << true << false << order;
    // 999 would break the range if the edit were shown. Hidden, it passes, which keeps a value the
    // operator cannot see from blocking the save.
    QTest::newRow("hidden manual min only non-empty")
            << Edit::ManualMin << "999.0" << false << true << "";
    QTest::newRow("hidden manual min empty")
            << Edit::ManualMin << "" << false << false << "TK_Empty";
    QTest::newRow("greater value above range")
            << Edit::GreaterValue << "151.0" << true << false << range;
    // 46 is well within the measuring range; what refuses it is the greater value of 45, which is
    // the upper limit for the less value.
    QTest::newRow("less value above greater")
            << Edit::LessValue << "46.0" << true << false << range;
    QTest::newRow("less value below range low")
            << Edit::LessValue << "-21.0" << true << false << range;
    QTest::newRow("less value inside") << Edit::LessValue << "-19.0" << true << true << "";
    // The section edits are bounded by the less value 0 and the greater value 45, not by the
    // measuring range: -1 would be fine against -20 to 150 and is still refused.
    QTest::newRow("section min below less value")
            << Edit::SectionMin << "-1.0" << true << false << range;
    QTest::newRow("section max above greater")
            << Edit::SectionMax << "46.0" << true << false << range;
    // 41 fits between 0 and 45, so the order against the section maximum of 40 is what fails.
    QTest::newRow("section min above max") << Edit::SectionMin << "41.0" << true << false << order;
    // The number equals the valid 40.0, so this row isolates the length check.
    QTest::newRow("section value too long")
            << Edit::SectionMax << "40.0000" << true << false << length;
}

// Checks one edit against otherwise valid inputs and looks at two results, the return value and
// what happened to the error string.
void TestThermalPages::editRules()
{
    QFETCH(Edit, edit);
    QFETCH(QString, text);
    QFETCH(bool, shown);
    QFETCH(bool, passes);
    QFETCH(QString, key);
    thermal_param_rules::Inputs in = validInputs();
    editOf(in, edit) = {text, shown};
    // The mark tells three outcomes apart: an error still equal to it was left alone, one that
    // starts with it was appended to, and one without it was replaced. An empty start value could
    // not separate the last two.
    QString error = QStringLiteral("<");
    QCOMPARE(thermal_param_rules::checkEdit(edit, in, error), passes);
    // The key's text is searched for inside the error and not compared whole, since the mark may
    // stand in front of it.
    if (passes || key.isEmpty())
        QCOMPARE(error, QStringLiteral("<"));
    else
        QVERIFY2(error.contains(devConfigTr(key.toLatin1().constData())), qPrintable(error));
    // The order and below-value failures replace the text; the others append to it.
    if (!passes && !key.isEmpty())
        QCOMPARE(error.startsWith(QLatin1Char('<')),
                 key != QLatin1String("TK_TempRangeInvalid") &&
                         QTest::currentDataTag() != QByteArray("less value above greater"));
}

void TestThermalPages::ambientWithoutAKnownRange()
{
    // Before the camera told its measuring ranges only physics bounds the ambient temperature.
    thermal_param_rules::Inputs in = validInputs();
    // The limits -20 and 150 stay set in the inputs, so 999 passing below proves that they are not
    // consulted without the flag.
    in.hasRange = false;
    const struct
    {
        const char *text;
        bool passes;
    } cases[] = {
            {"-273", true}, {"999", true}, {"-274", false}, {"-273.5", false}, {"10000.5", false}};
    // The pair -273 and -273.5 shows that the lower bound is included and that the text is read as
    // a real number: cut to an integer, -273.5 would become -273 and pass.
    for (const auto &c : cases) {
        in.ambient.text = QLatin1String(c.text);
        QString error;
        // The cases are a loop and not data rows, so the text is handed to QVERIFY2 to name the
        // one that failed.
        QVERIFY2(thermal_param_rules::checkEdit(Edit::Ambient, in, error) == c.passes, c.text);
    }
}

void TestThermalPages::newPageIsNotValid()
{
    ThermalParameterWidget page;
    // The check has a visible effect as well as a result: it writes the reason into the empty
    // edits as placeholder text, which is read next.
    QVERIFY(!page.isInputValid());
    // The empty edits show why.
    QCOMPARE(child<QLineEdit>(page, "AmbientTemperatureEdit")->placeholderText(),
             devConfigTr("TK_Empty"));
    // A value out of its range is refused, and stays as typed with its reason.
    auto *ambient = child<QLineEdit>(page, "AmbientTemperatureEdit");
    // No ability was set, so no measuring range is known and the wide physical bounds apply. 20000
    // is beyond even those.
    ambient->setText(QStringLiteral("20000"));
    QVERIFY(!page.isInputValid());
    QCOMPARE(ambient->text(), QStringLiteral("20000"));
    QVERIFY(BaseWidget::isRefusedInput(ambient));
    QVERIFY(!ambient->toolTip().isEmpty());
}

// Loads a record, reads it back unedited and expects the same JSON, then opens the advanced panel
// and makes one edit.
void TestThermalPages::recordRoundTrip()
{
    ThermalParameterWidget page;
    // Presets, then the ability, then the record is also the order in which the tab's reply chain
    // fills the page. The record comes last because its values pick items from boxes the earlier
    // calls fill.
    page.setPresets(true);
    page.setAbility(ability());
    const ThermalBaseParam sent = celsiusRecord();
    page.setBaseParam(reply(sent));
    QCOMPARE(child<QLineEdit>(page, "AmbientTemperatureEdit")->text(), QStringLiteral("25.00"));
    // The number of decimals depends on the edit: none for the interval, two for the ambient
    // temperature and one for the greater value.
    QCOMPARE(child<QLineEdit>(page, "RegionAlarmIntervalEdit")->text(), QStringLiteral("30"));
    QCOMPARE(child<QLineEdit>(page, "TempValueEdit")->text(), QStringLiteral("45.0"));
    QVERIFY(page.isInputValid());

    ThermalBaseParam out;
    page.getBaseParam(out);
    // Every field the page edits comes back; the five it does not edit stay unset.
    ThermalBaseParam expected = sent;
    QCOMPARE(out.toJson(), expected.toJson());
    // -99999 marks a field as unset. A page that wrote a default such as 0 into a field it does
    // not edit would send that to the camera as a real setting.
    QCOMPARE(out.get_offset_8(), -99999);
    QCOMPARE(out.get_offset_36(), -99999.0f);
    QCOMPARE(out.get_offset_72(), -99999);

    // The advanced panel opens and closes; the manual row shows for dimming mode 2.
    auto *advanced = child<QWidget>(page, "widget_Advance");
    QVERIFY(!advanced->isVisibleTo(&page));
    page.slot_showAdvanceSetting();
    // isVisibleTo asks whether the widget would be visible if the page were shown. The page is not
    // shown in this test, so plain isVisible would be false throughout.
    QVERIFY(advanced->isVisibleTo(&page));
    QVERIFY(child<QWidget>(page, "widget_TempRange1")->isVisibleTo(&page));
    QCOMPARE(child<QLabel>(page, "TempRange1Text")->text(),
             devConfigTr("TK_TmpRange") + QStringLiteral("(-20.0~150.0)"));
    // An operator's edit is what goes out.
    child<QLineEdit>(page, "AmbientTemperatureEdit")->setText(QStringLiteral("26.5"));
    page.getBaseParam(out);
    QCOMPARE(out.get_ambient_temperature(), 26.5f);
}

// Guards against a silent change of camera settings: a value without an item must not be replaced
// by whatever the box happens to show when the page is saved.
void TestThermalPages::unmatchedValuesGoBackAsReceived()
{
    ThermalParameterWidget page;
    page.setAbility(ability());
    // The replacements are picked to miss the offered lists: range 7 against ids 1 and 2, dimming
    // mode 5 against 0 to 2, and interval 60 against 1, 5 and 10.
    ThermalBaseParam sent = celsiusRecord();
    sent.set_measure_mode(2); // face temperature: no item
    sent.set_display_mode(9);
    sent.set_temp_range_id(7);
    sent.set_dimming_mode(5);
    sent.set_mix_stream_mode(9); // offered but skipped
    sent.set_raw_data_upload_interval(60);
    sent.set_font_color({1, 2, 3});
    page.setBaseParam(reply(sent));
    // No item is selected for the unknown range id, and as there is no range text either, the
    // label ends in empty brackets.
    QCOMPARE(child<QComboBox>(page, "TempRangeComboBox")->currentIndex(), -1);
    QCOMPARE(child<QLabel>(page, "TempRange1Text")->text(),
             devConfigTr("TK_TmpRange") + QStringLiteral("()"));
    ThermalBaseParam out;
    page.getBaseParam(out);
    QCOMPARE(out.get_measure_mode(), 2);
    QCOMPARE(out.get_display_mode(), 9);
    QCOMPARE(out.get_temp_range_id(), 7);
    QCOMPARE(out.get_dimming_mode(), 5);
    QCOMPARE(out.get_mix_stream_mode(), 9);
    QCOMPARE(out.get_raw_data_upload_interval(), 60);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into more macro arguments.
    QCOMPARE(out.get_font_color(), (std::array<int, 3> {1, 2, 3}));
    // Once the operator chooses, the choice goes out.
    auto *display = child<QComboBox>(page, "TemperatureDisplayModeBox");
    // QComboBox emits activated only for a choice made by the user, so a change from code is not
    // taken as an operator's choice. The test sets the index first and then emits the signal
    // itself.
    display->setCurrentIndex(1);
    emit display->activated(1);
    page.getBaseParam(out);
    QCOMPARE(out.get_display_mode(), 1);
}

void TestThermalPages::unitSwitch()
{
    ThermalParameterWidget page;
    page.setAbility(ability());
    page.setBaseParam(reply(celsiusRecord()));
    auto *unit = child<QComboBox>(page, "TemperatureUintBox");
    auto *ambient = child<QLineEdit>(page, "AmbientTemperatureEdit");
    auto *ranges = child<QComboBox>(page, "TempRangeComboBox");
    // Switching to Fahrenheit rewrites the edits and the range items by value × 9 / 5 + 32: 25
    // becomes 77, the range -20 to 150 becomes -4 to 302, and 45 becomes 113. The selected range
    // stays selected although its text changed.
    unit->setCurrentIndex(1);
    QCOMPARE(ambient->text(), QStringLiteral("77.00"));
    QCOMPARE(ranges->itemText(0), QStringLiteral("-4.0~302.0"));
    QCOMPARE(ranges->currentIndex(), 0);
    QCOMPARE(child<QLineEdit>(page, "TempValueEdit")->text(), QStringLiteral("113.0"));
    // The correction factor keeps its 1.50, as the switch does not convert it.
    QCOMPARE(child<QLineEdit>(page, "ConrrectionFactorEdit")->text(), QStringLiteral("1.50"));
    // The range checks follow the shown unit: 200 °F lies inside -4 to 302.
    child<QLineEdit>(page, "TempValueEdit")->setText(QStringLiteral("200.0"));
    QVERIFY(page.isInputValid());
    ThermalBaseParam out;
    // What goes out is in the shown unit together with that unit's number, so 77 is sent with unit
    // 1 and is not turned back into 25.
    page.getBaseParam(out);
    QCOMPARE(out.get_temperature_unit(), 1);
    QCOMPARE(out.get_ambient_temperature(), 77.0f);
    // Switching back has to arrive at the first texts exactly, so a round trip between the units
    // leaves no rounding drift in these values.
    unit->setCurrentIndex(0);
    QCOMPARE(ambient->text(), QStringLiteral("25.00"));
    QCOMPARE(ranges->itemText(0), QStringLiteral("-20.0~150.0"));
    // Choosing the unit already shown changes nothing.
    unit->setCurrentIndex(0);
    QCOMPARE(ambient->text(), QStringLiteral("25.00"));
}

void TestThermalPages::unknownStoredUnitConvertsNoRange()
{
    ThermalParameterWidget page;
    page.setAbility(ability());
    auto *unit = child<QComboBox>(page, "TemperatureUintBox");
    auto *ranges = child<QComboBox>(page, "TempRangeComboBox");
    // No base record yet: the unit the ranges are in is unknown, so none is converted.
    unit->setCurrentIndex(1);
    QCOMPARE(ranges->itemText(0), QStringLiteral("-20.0~150.0"));
    unit->setCurrentIndex(0);
    // Switching back must leave the ranges alone as well. Had only this direction converted, the
    // 0.0 here would have become about -17.8.
    QCOMPARE(ranges->itemText(1), QStringLiteral("0.0~550.0"));
}

void TestThermalPages::presetsAndDimming()
{
    ThermalParameterWidget page;
    auto *mode = child<QComboBox>(page, "MeasureModeBox");
    ThermalBaseParam preset = celsiusRecord();
    preset.set_measure_mode(1);
    page.setBaseParam(reply(preset));
    // The record asks for mode 1, but the box has no such item until presets are enabled, so the
    // choice stays at 0.
    QCOMPARE(mode->currentData().toInt(), 0); // no preset item yet
    // The second call must not add a second preset item, and the later false must not take the
    // item away, so the count ends at two.
    page.setPresets(true);
    page.setPresets(true);
    page.setPresets(false);
    QCOMPARE(mode->count(), 2);
    QCOMPARE(mode->itemData(1).toInt(), 1);

    page.setAbility(ability());
    // Only 0, 1, 2 are dimming modes; mix-stream modes 0 to 3.
    QCOMPARE(child<QComboBox>(page, "DimmingModeBox")->count(), 3);
    QCOMPARE(child<QComboBox>(page, "MixStreamModeBox")->itemText(2),
             devConfigTr("TK_Mode") + QStringLiteral("3"));
    ThermalBaseParam automatic = celsiusRecord();
    automatic.set_dimming_mode(1);
    page.setBaseParam(reply(automatic));
    auto *row = child<QWidget>(page, "widget_TempRange1");
    // isHidden looks at the widget's own state and so gives a useful answer although the page was
    // not shown.
    QVERIFY(row->isHidden());
    auto *dimming = child<QComboBox>(page, "DimmingModeBox");
    dimming->setCurrentIndex(2); // programmatic: the row stays
    QVERIFY(row->isHidden());
    // The activated signal stands for the operator's choice, and it is this signal that shows the
    // manual range row for mode 2.
    emit dimming->activated(2);
    QVERIFY(!row->isHidden());
    // A colour not among the nine keeps the box's choice.
    auto *colour = child<QComboBox>(page, "ColorBox");
    // The first call sets a known starting point, index 1 for black. The second colour has no
    // match and must leave that index as it is.
    page.selectColor(colour, {0, 0, 0});
    QCOMPARE(colour->currentIndex(), 1);
    page.selectColor(colour, {9, 9, 9});
    QCOMPARE(colour->currentIndex(), 1);
}

void TestThermalPages::rulesToRowsAndBack()
{
    std::vector<ThermalAreaRule> rules = seededRules();
    // Makes rule 2 a section alarm, so the rows cover both alarm types and with them both sets of
    // editable cells.
    rules[1].set_alarm_type(2);
    rules.push_back(ThermalAreaRule()); // all unset
    const QList<KtThermalRow> rows = thermal_area_rules::rulesToRows(rules);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].size(), thermal_area_rules::kColumns);
    // The types offered depend on the rule: type 3 may only stay type 3, while the line can be
    // changed among 1, 2 and 4.
    QCOMPARE(rows[0][2].items.keys(), QStringList {"3"});
    QCOMPARE(rows[1][2].items.keys(), (QStringList {"1", "2", "4"}));
    QCOMPARE(rows[1][4].editable, false); // section alarm: no warning value
    QCOMPARE(rows[1][6].editable, true);
    QCOMPARE(rows[0][7].text, QStringLiteral("0.95"));
    // An unset number is written out as its marker with two decimals and not as an empty cell.
    QCOMPARE(rows[3][5].text, QStringLiteral("-99999.00"));

    KtThermalTableView view;
    QList<KtThermalTableView::Header> headers;
    for (int i = 0; i < thermal_area_rules::kColumns; ++i)
        headers << KtThermalTableView::Header(QStringLiteral("h"), 0.1);
    view.setTableHeader(headers, false);
    view.setTableData(rows);
    const QList<KtThermalRow> back = view.getTableData();
    // Unknown keys show the row's first entry and read back as its key.
    QCOMPARE(back[3][2].text, QStringLiteral("1"));
    QCOMPARE(back[3][3].text, QStringLiteral("0"));
    const std::vector<ThermalAreaRule> read = thermal_area_rules::rowsToRules(back);
    QCOMPARE(read.size(), size_t(4));
    // The fourth rule is left out because its unknown keys came back as the first entries, so it
    // can no longer equal the unset rule it was made from.
    for (int i = 0; i < 3; ++i) {
        ThermalAreaRule expected = rules[size_t(i)];
        // The table has no column for the points, so rules read from it carry none; the expected
        // rule is stripped to match.
        expected.set_points({});
        QCOMPARE(read[size_t(i)].toJson(), expected.toJson());
    }
    // A short row ends the list.
    QList<KtThermalRow> shortRows = back;
    // Reading stops at the incomplete row 1. Only row 0 comes back, even though rows 2 and 3 are
    // whole.
    shortRows[1].removeLast();
    QCOMPARE(thermal_area_rules::rowsToRules(shortRows).size(), size_t(1));
    // An empty row stays empty.
    view.insertNewRow(0, {});
    // The four rows from before plus the inserted one. The insert must be accepted even though it
    // brings no cells.
    QCOMPARE(view.tableWidget()->rowCount(), 5);
}

void TestThermalPages::checkRules_data()
{
    using Rules = std::vector<ThermalAreaRule>;
    using Shapes = std::vector<QPolygonF>;
    // The current column is the selected table row, with -1 for none, and shapes is what the
    // preview holds at that moment. The result is 0 or the negative code of the failing check.
    QTest::addColumn<Rules>("rules");
    QTest::addColumn<int>("current");
    QTest::addColumn<Shapes>("shapes");
    QTest::addColumn<int>("result");
    const Rules seeded = seededRules();
    // The fractions are chosen so that rounding and truncating differ: 5.7 must become 5 and 80.9
    // must become 80.
    const Shapes line {QPolygonF(QVector<QPointF> {{5.7, 5.2}, {80.9, 40.1}})};
    QTest::newRow("all fine, no row") << seeded << -1 << Shapes() << 0;
    // Nothing is drawn, yet row 0 passes although its rule is in use. The same situation on row 1
    // gives -1 two rows further on.
    QTest::newRow("first row: drawing ignored") << seeded << 0 << Shapes() << 0;
    QTest::newRow("current rule drawn") << seeded << 1 << line << 0;
    QTest::newRow("current rule in use, nothing drawn") << seeded << 1 << Shapes() << -1;
    Rules off = seeded;
    off[1].set_enable(0);
    QTest::newRow("current rule not in use") << off << 1 << Shapes() << 0;
    Rules equal = seeded;
    // The warning must be strictly below the alarm value; 37.3 against 37.3 is already refused.
    equal[2].set_warning_value(37.3f);
    QTest::newRow("warning equals alarm") << equal << -1 << Shapes() << -2;
    // A copy of the refused list, so the two values are still equal. Alarm type 2 alone makes the
    // rule pass.
    Rules section = equal;
    section[2].set_alarm_type(2);
    QTest::newRow("section alarm not compared") << section << -1 << Shapes() << 0;
    // Both limits belong to the permitted span. The loop after this one takes values just outside
    // it, 0.09 and 1.0, along with the unset marker.
    for (float e : {0.10f, 0.99f}) {
        Rules r = seeded;
        r[1].set_emissivity(e);
        // The text behind qPrintable lives until the end of the statement, which is enough because
        // newRow copies the name.
        QTest::newRow(qPrintable(QStringLiteral("emissivity %1").arg(double(e))))
                << r << -1 << Shapes() << 0;
    }
    for (float e : {0.09f, 1.0f, -99999.0f}) {
        Rules r = seeded;
        r[1].set_emissivity(e);
        QTest::newRow(qPrintable(QStringLiteral("emissivity %1").arg(double(e))))
                << r << -1 << Shapes() << -3;
    }
    const Shapes triangle {QPolygonF({{1, 1}, {50, 1}, {50, 50}})};
    QTest::newRow("line drawn as triangle") << seeded << 1 << triangle << -4;
    Rules polygon = seeded;
    // Turns the one-point rule into a polygon while its stored point stays, so type and point
    // count no longer fit.
    polygon[2].set_area_type(4);
    QTest::newRow("polygon with one point") << polygon << -1 << Shapes() << -4;
    Rules emptyPoint = seeded;
    // A point rule with an empty list is let through, unlike the polygon above, which has a point
    // but too few of them.
    emptyPoint[2].set_points({});
    QTest::newRow("point without points passes") << emptyPoint << -1 << Shapes() << 0;
    // The first failing rule decides: rule 2's emissivity before rule 3's points.
    Rules both = polygon;
    // Rule index 1 now fails with -3 and index 2 with -4. The answer is -3 because the list is
    // walked rule by rule, not check by check.
    both[1].set_emissivity(1.0f);
    QTest::newRow("first failing rule wins") << both << -1 << Shapes() << -3;
}

void TestThermalPages::checkRules()
{
    QFETCH(std::vector<ThermalAreaRule>, rules);
    QFETCH(int, current);
    QFETCH(std::vector<QPolygonF>, shapes);
    QFETCH(int, result);
    // The table carries no points: they come from the working list or the drawing.
    std::vector<ThermalAreaRule> working = rules;
    std::vector<ThermalAreaRule> read = rules;
    for (ThermalAreaRule &r : read)
        r.set_points({});
    // In these two rows the working list keeps rule index 2 as a point while the table already
    // says polygon. The check must take the type from the table and the points from the working
    // list. QByteArray compares the tag's characters and not the pointers.
    if (QTest::currentDataTag() == QByteArray("polygon with one point") ||
        QTest::currentDataTag() == QByteArray("first failing rule wins"))
        working = seededRules();
    QCOMPARE(thermal_area_rules::checkRules(read, working, current, shapes), result);
    if (result == 0 && current == 1 && !shapes.empty()) {
        // Coordinates truncated toward zero, kept in the rule and in the working list.
        const std::vector<std::pair<int, int>> points {{5, 5}, {80, 40}};
        QCOMPARE(read[1].get_points(), points);
        QCOMPARE(working[1].get_points(), points);
    }
    // Here no drawing was used, so the points that were stripped above must have come back from
    // the working list.
    if (result == 0 && current < 1)
        QCOMPARE(read[0].get_points(), rules[0].get_points());
}

// Walks the page through load, selection, redraw and read-back with a real preview, since the
// points of the selected rule come from the preview's drawing.
void TestThermalPages::areaPageWithPreview()
{
    ThermalVideoWin preview;
    preview.resize(400, 300);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // The preview needs its drawing overlay for the shapes used below. It is also declared ahead
    // of the page that gets its address, so the page is destroyed first.
    preview.createDrawOverlay(true);
    ThermalAreaConfigureWiget page;
    page.setVideoWin(&preview);
    // An empty reply changes nothing.
    page.setAreaInfo(ParlexGetThermalAreaInfoResponseMessage());
    QCOMPARE(page.measureMode(), -99999);
    QTableWidget *table = page.table()->tableWidget();
    QCOMPARE(table->rowCount(), 0);

    ParlexGetThermalAreaInfoResponseMessage two = areaReply(seededRules(), 1, 4);
    // The page takes the first group only. If this second one were read, the mode would be 2 or
    // the rows would be gone.
    ParlexThermalTemperatureParam ignored;
    ignored.set_measure_mode(2);
    two.addRuleGroup(ignored);
    page.setAreaInfo(two);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(page.measureMode(), 1);
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("MeasureModeText"))->text(),
             devConfigTr("TK_Preset"));

    // Selecting the line rule shows its stored line.
    table->setCurrentCell(1, 1);
    std::vector<QPolygonF> shapes;
    preview.getPolygons(shapes);
    QCOMPARE(shapes.size(), size_t(1));
    QCOMPARE(shapes[0].size(), 2);
    // The operator replaces it with a new line; getAreaInfo takes it.
    preview.clearRegion(true);
    // Truncation gives 20,30 and 60,30: both 30.2 and 30.9 end at 30.
    preview.setPolygons({QPolygonF(QVector<QPointF> {{20.6, 30.2}, {60.1, 30.9}})});
    ParlexThermalTemperatureParam out;
    QCOMPARE(page.getAreaInfo(out), 0);
    QCOMPARE(out.get_measure_mode(), 1);
    QCOMPARE(out.get_preset_id(), 4);
    QCOMPARE(out.get_rules().size(), size_t(3));
    QCOMPARE(out.get_rules()[1].get_points(),
             (std::vector<std::pair<int, int>> {{20, 30}, {60, 30}}));
    // Rule 0 is not the selected one, so the drawing does not touch it and its four stored points
    // go out.
    QCOMPARE(out.get_rules()[0].get_points().size(), size_t(4));
    // Nothing drawn for a rule in use: -1, and `out` stays as it was.
    preview.clearRegion(true);
    ParlexThermalTemperatureParam untouched;
    QCOMPARE(page.getAreaInfo(untouched), -1);
    QCOMPARE(untouched.get_measure_mode(), -99999);
    // Preset mode without a preset.
    page.setAreaInfo(areaReply(seededRules(), 1, -1));
    // Mode 1 needs a preset, and -1 says that none is chosen. An unset preset, -99999, is a
    // different case and passes in the check that follows.
    QCOMPARE(page.getAreaInfo(out), -5);
    page.setAreaInfo(areaReply(seededRules(), 1, -99999));
    QCOMPARE(page.getAreaInfo(out), 0);
}

void TestThermalPages::narrowTableCutsNoCaptionNorChoice()
{
    // The rule page beside the preview, half of the configuration window: the table scrolls
    // sideways rather than cut its captions, names and drop-downs.
    ThermalAreaConfigureWiget page;
    page.resize(420, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.setAreaInfo(areaReply(seededRules()));
    QTableWidget *table = page.table()->tableWidget();
    // Without rows the loop over the cells would check nothing and the test would pass for no
    // reason.
    QVERIFY(table->rowCount() > 0);
    const QFontMetrics metrics = table->fontMetrics();
    for (int column = 0; column < table->columnCount(); ++column) {
        const int width = table->columnWidth(column);
        QVERIFY2(width >= table->horizontalHeader()->sectionSizeHint(column),
                 qPrintable(table->horizontalHeaderItem(column)->text()));
        for (int row = 0; row < table->rowCount(); ++row) {
            // A cell holds either a drop-down, which is a cell widget, or an item with text. The
            // two need different measures: the box's size hint includes its arrow and frame, while
            // plain text is measured with the table's font.
            if (QWidget *box = table->cellWidget(row, column))
                QVERIFY(width >= box->sizeHint().width());
            else if (QTableWidgetItem *item = table->item(row, column))
                QVERIFY(width >= metrics.horizontalAdvance(item->text()));
        }
    }
    // A wide table still fills its width, the last column taking what is left.
    page.resize(2400, 300);
    // Lets pending layout and resize events run, so the column widths read next belong to the new
    // size.
    QCoreApplication::processEvents();
    int sum = 0;
    for (int column = 0; column < table->columnCount(); ++column)
        sum += table->columnWidth(column);
    // The sum may fall short by two pixels and one more per column, which leaves room for the
    // frame and for widths cut to whole pixels.
    QVERIFY(sum >= table->width() - 2 - table->columnCount());
}

void TestThermalPages::alarmTypeTogglesEditability()
{
    ThermalAreaConfigureWiget page;
    page.setAreaInfo(areaReply(seededRules()));
    QTableWidget *table = page.table()->tableWidget();
    // Column 4 is the warning value and column 6 is open only for a section alarm. With alarm type
    // 1 the first is editable and the second locked; type 2 swaps them.
    QVERIFY(table->item(2, 4)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(table->item(2, 6)->flags() & Qt::ItemIsEditable));
    auto *alarmType = qobject_cast<QComboBox *>(table->cellWidget(2, 3));
    QVERIFY(alarmType);
    // The spy has to be in place before the change. It expects one signal for one choice, carrying
    // row 2, column 3 and the choice 2.
    QSignalSpy picked(page.table(), &KtThermalTableView::sendSelectShapeIndex);
    alarmType->setCurrentIndex(alarmType->findData(QStringLiteral("2")));
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked[0], (QVariantList {2, 3, 2}));
    QVERIFY(!(table->item(2, 4)->flags() & Qt::ItemIsEditable));
    QVERIFY(table->item(2, 6)->flags() & Qt::ItemIsEditable);
}

void TestThermalPages::retranslateKeepsEdits()
{
    ThermalAreaConfigureWiget page;
    page.setAreaInfo(areaReply(seededRules()));
    QTableWidget *table = page.table()->tableWidget();
    // One edit of each kind follows, a text, a check mark and a drop-down, because the table
    // stores them in different ways and each could be lost on its own.
    table->item(1, 1)->setText(QStringLiteral("Renamed gate"));
    table->item(2, 9)->setCheckState(Qt::Unchecked);
    auto *type = qobject_cast<QComboBox *>(table->cellWidget(1, 2));
    type->setCurrentIndex(type->findData(QStringLiteral("4")));
    // sendEvent runs the page's language handling at once, so the table can be inspected right
    // after it.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&page, &change);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Renamed gate"));
    QCOMPARE(table->item(2, 9)->checkState(), Qt::Unchecked);
    // The box is looked up again because the language change may have rebuilt the cell, which
    // would leave the earlier pointer dangling.
    type = qobject_cast<QComboBox *>(table->cellWidget(1, 2));
    QCOMPARE(type->currentData().toString(), QStringLiteral("4"));
    QCOMPARE(type->currentText(), devConfigTr("TK_Polygon"));
}

// Follows the tab from choosing a channel to a filled page: each reply, once posted, makes the tab
// send the next request, and the test reads that request before answering it.
void TestThermalPages::replyChain()
{
    dev_config_test::resetCache();
    // Device 7 with one channel gives channel id 71 and the channel UID TD7_001, which the
    // requests are compared with.
    dev_config_test::addDevice(7, 13, 1);
    FakeRequests fake;
    InfraredThermalConfigWidget tab;
    tab.setChannel(ZrpClient::instance()->getChannelById(71));
    QCOMPARE(fake.lastAsync(), std::string("ParlexPTZAbilityRequestMessage"));
    const auto &ptzRequest = static_cast<const ParlexPTZAbilityRequestMessage &>(*fake.async[0]);
    QCOMPARE(ptzRequest.getCMUID(), std::string("-99999"));
    QCOMPARE(ptzRequest.getCmd(), std::string("get_ptz_capability"));
    QCOMPARE(ptzRequest.device_id, 7);
    auto *ptz = new ParlexPTZAbilityResponseMessage();
    // Marks the camera as able to pan and tilt. This is what brings the preset item into the
    // measure mode box, counted as two items at the end of the chain.
    ptz->ptz = 1;
    post(&tab, ptz, 0, fake.handle);
    QCOMPARE(fake.lastAsync(), std::string("ParlexGetThermalAbilityRequestMessage"));
    const auto &abilityRequest =
            static_cast<const ParlexDeviceParamRequestMessage &>(*fake.async[1]);
    QCOMPARE(abilityRequest.getCMUID(), std::string("1"));
    QCOMPARE(abilityRequest.getChannelUID(), std::string("TD7_001"));
    auto *abilityReply = new ParlexGetThermalAbilityResponseMessage();
    abilityReply->setAbility(ability());
    post(&tab, abilityReply, 0, fake.handle);
    QCOMPARE(fake.lastAsync(), std::string("ParlexGetThermalBaseParamRequestMessage"));
    post(&tab, new ParlexGetThermalBaseParamResponseMessage(reply(celsiusRecord())), 0,
         fake.handle);
    QVERIFY(tab.baseParamLoaded());
    QCOMPARE(tab.parameterPage()->findChild<QComboBox *>(QStringLiteral("MeasureModeBox"))->count(),
             2);
    QCOMPARE(tab.parameterPage()->baseParam().toJson(), celsiusRecord().toJson());
    // The record ends the chain. A fourth request here would mean that the tab asks for something
    // again without need.
    QCOMPARE(fake.async.size(), size_t(3));

    // The rules: the area request; its reply fills the table.
    tab.listWidget()->setCurrentRow(1);
    QCOMPARE(fake.lastAsync(), std::string("ParlexGetThermalAreaInfoRequestMessage"));
    QCOMPARE(static_cast<const ParlexDeviceParamRequestMessage &>(*fake.async.back()).getCmd(),
             std::string("get_thermal_area_info"));
    post(&tab, new ParlexGetThermalAreaInfoResponseMessage(areaReply(seededRules())), 0,
         fake.handle);
    QCOMPARE(tab.areaPage()->table()->tableWidget()->rowCount(), 3);
    QCOMPARE(tab.preview()->channelId(), 71);
}

void TestThermalPages::staleErrorAndEmptyReplies_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("toast");
    QTest::newRow("reply to an older request") << 0 << QString();
    // The word error is a marker for any non-empty toast, not the text itself. The empty toast in
    // the row above says that an outdated reply is dropped without a word.
    QTest::newRow("error code") << 1 << "error";
    QTest::newRow("no response") << 2 << devConfigTr("TK_SDKTimeout");
}

void TestThermalPages::staleErrorAndEmptyReplies()
{
    QFETCH(int, kind);
    QFETCH(QString, toast);
    dev_config_test::resetCache();
    dev_config_test::addDevice(7, 13, 1);
    FakeRequests fake;
    InfraredThermalConfigWidget tab;
    // The tab is shown because toastText does not count a toast that is not visible.
    tab.show();
    tab.setChannel(ZrpClient::instance()->getChannelById(71));
    // Row 1 and back to row 0 before any reply: only the last request's reply counts.
    tab.listWidget()->setCurrentRow(1);
    tab.listWidget()->setCurrentRow(0);
    // One request for the channel, one for the rules on row 1 and one more for the parameters on
    // returning to row 0. Handle 2 therefore belongs to the rules and handle 3 is the one awaited,
    // so only the number gives the otherwise good rules reply away.
    QCOMPARE(fake.async.size(), size_t(3));
    auto *ptz = new ParlexPTZAbilityResponseMessage();
    ptz->ptz = 1;
    if (kind == 0)
        post(&tab, new ParlexGetThermalAreaInfoResponseMessage(areaReply(seededRules())), 0,
             fake.handle - 1);
    else if (kind == 1)
        post(&tab, ptz, -7011, fake.handle);
    else
        post(&tab, nullptr, 0, fake.handle);
    // Only kind 1 posted this object and gave it away. In the other two cases it still belongs to
    // the test.
    if (kind != 1)
        delete ptz;
    // Nothing further is asked, and the pages keep what they showed.
    QCOMPARE(fake.async.size(), size_t(3));
    QCOMPARE(tab.areaPage()->table()->tableWidget()->rowCount(), 0);
    if (toast == QLatin1String("error"))
        QVERIFY(!toastText().isEmpty());
    else
        QCOMPARE(toastText(), toast);
}

void TestThermalPages::saveToasts_data()
{
    QTest::addColumn<int>("row");
    // For row 0 a 1 means an invalid interval. For the rules the number is the check's own code
    // that the test provokes, and 0 breaks nothing.
    QTest::addColumn<int>("breakRule");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("sent");
    QTest::newRow("parameters saved") << 0 << 0 << 0 << devConfigTr("TK_ModifySuccess") << true;
    QTest::newRow("parameters refused")
            << 0 << 0 << -7009 << devConfigTr("TK_Fail") + " (device refused)" << true;
    // The sent column is false whenever the page's own check fails: the toast then comes without a
    // request, unlike a refusal by the device.
    QTest::newRow("parameters invalid") << 0 << 1 << 0 << devConfigTr("TK_Fail") << false;
    QTest::newRow("rules saved") << 1 << 0 << 0 << devConfigTr("TK_ModifySuccess") << true;
    // The rules' failure toast shows no error text from the device, whereas the parameters' toast
    // two rows up appends it.
    QTest::newRow("rules refused") << 1 << 0 << -7009 << devConfigTr("TK_Fail") << true;
    QTest::newRow("-1") << 1 << -1 << 0 << devConfigTr("TK_NoteDrawTempArea") << false;
    QTest::newRow("-2") << 1 << -2 << 0 << devConfigTr("TK_InvalidInfoTip") << false;
    QTest::newRow("-3") << 1 << -3 << 0 << devConfigTr("TK_InvalidEmissionRate") << false;
    QTest::newRow("-4") << 1 << -4 << 0 << devConfigTr("TK_AreaTypeErrorTips") << false;
    QTest::newRow("-5") << 1 << -5 << 0 << devConfigTr("TK_SetPresetErrorTips") << false;
}

void TestThermalPages::saveToasts()
{
    QFETCH(int, row);
    QFETCH(int, breakRule);
    QFETCH(int, code);
    QFETCH(QString, toast);
    QFETCH(bool, sent);
    dev_config_test::resetCache();
    dev_config_test::addDevice(7, 13, 1);
    FakeRequests fake;
    fake.syncCode = code;
    QWidget host;
    host.resize(800, 600);
    // Created on the heap with the host as parent, so the host deletes it at the end of the test.
    auto *tab = new InfraredThermalConfigWidget(&host);
    tab->setMessageParent(&host);
    host.show();
    // The row is chosen before the channel, so the first request already belongs to that page and
    // its handle is the one to answer.
    tab->listWidget()->setCurrentRow(row);
    tab->setChannel(ZrpClient::instance()->getChannelById(71));
    if (row == 0) {
        ThermalBaseParam p = celsiusRecord();
        if (breakRule)
            p.set_region_alarm_interval(0.0f);
        auto *abilityReply = new ParlexGetThermalAbilityResponseMessage();
        abilityReply->setAbility(ability());
        post(tab, new ParlexPTZAbilityResponseMessage(), 0, fake.handle);
        post(tab, abilityReply, 0, fake.handle);
        post(tab, new ParlexGetThermalBaseParamResponseMessage(reply(p)), 0, fake.handle);
    } else {
        std::vector<ThermalAreaRule> rules = seededRules();
        int mode = 0;
        // Each branch breaks one rule: warning 40.0 above alarm 37.3, emissivity 0.05 below 0.10,
        // two points for a point rule, and preset mode with the default preset -1.
        if (breakRule == -2)
            rules[1].set_warning_value(40.0f);
        else if (breakRule == -3)
            rules[2].set_emissivity(0.05f);
        else if (breakRule == -4)
            rules[2].set_points({{1, 1}, {2, 2}});
        else if (breakRule == -5)
            mode = 1;
        post(tab, new ParlexGetThermalAreaInfoResponseMessage(areaReply(rules, mode)), 0,
             fake.handle);
        // This has to come after the reply, since there is no row to select before it. Selecting
        // the row draws the stored line, and clearing it leaves a rule in use without a drawing.
        if (breakRule == -1) {
            // The line rule selected, its line taken off the preview.
            tab->areaPage()->table()->tableWidget()->setCurrentCell(1, 1);
            tab->preview()->clearRegion(true);
        }
    }
    tab->applyChange();
    QCOMPARE(toastText(), toast);
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->parentWidget(), &host);
    // A refused save counts as sent too, because the refusal is the device's answer to the
    // request.
    QCOMPARE(fake.sync.size(), size_t(sent ? 1 : 0));
    if (!sent)
        return;
    if (row == 0) {
        const auto &set =
                static_cast<const ParlexSetThermalBaseParamRequestMessage &>(*fake.sync[0]);
        QCOMPARE(set.getCmd(), std::string("set_thermal_base_param"));
        QCOMPARE(set.getBaseParam().toJson(), celsiusRecord().toJson());
    } else {
        const auto &set =
                static_cast<const ParlexSetThermalAreaInfoRequestMessage &>(*fake.sync[0]);
        QCOMPARE(set.getCmd(), std::string("set_thermal_area_info"));
        QCOMPARE(set.integer_after_the_device_id, 2);
        QCOMPARE(set.thermal_temperature_param_list.size(), size_t(1));
        QCOMPARE(set.thermal_temperature_param_list[0].get_rules(), seededRules());
    }
}

// Saving must wait for the record of the channel now chosen. Otherwise the values of channel 71,
// still on the page, would be written to channel 72.
void TestThermalPages::applyWaitsForTheChannelsRecord()
{
    dev_config_test::resetCache();
    dev_config_test::addDevice(7, 13, 2);
    FakeRequests fake;
    InfraredThermalConfigWidget tab;
    tab.show();
    tab.setChannel(ZrpClient::instance()->getChannelById(71));
    answerParameterChain(&tab, fake);
    // Another channel: its record has not come, the page still shows channel 1's.
    tab.setChannel(ZrpClient::instance()->getChannelById(72));
    QVERIFY(!tab.baseParamLoaded());
    tab.applyChange();
    QCOMPARE(toastText(), devConfigTr("TK_Fail"));
    QVERIFY(fake.sync.empty());
    // The same for the rules.
    tab.listWidget()->setCurrentRow(1);
    tab.applyChange();
    QVERIFY(fake.sync.empty());
}

void TestThermalPages::ptzPopupSitsInThePreviewsCorner()
{
    dev_config_test::resetCache();
    dev_config_test::addDevice(7, 13, 1);
    FakeRequests fake;
    InfraredThermalConfigWidget tab;
    tab.resize(1000, 600);
    tab.show();
    tab.listWidget()->setCurrentRow(1);
    tab.setChannel(ZrpClient::instance()->getChannelById(71));
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    auto *button = tab.findChild<QPushButton *>(QStringLiteral("PTZButton"));
    QVERIFY(button);
    button->click();
    auto *popup = tab.preview()->findChild<PTZPopupWidget *>(QStringLiteral("PTZPopupWidget"));
    QVERIFY(popup);
    // Moves the popup away so that the second click has to bring it back. That click must reuse
    // the popup: the preview is expected to hold just one.
    popup->move(0, 0);
    button->click();
    QCOMPARE(tab.preview()->findChildren<PTZPopupWidget *>().size(), 1);
    // The corner is worked out in screen coordinates, as the popup is compared by a position that
    // is global for a window. Width and height of the popup are subtracted so that its lower right
    // corner meets the preview's.
    const QPoint corner = tab.preview()->mapToGlobal(QPoint(0, 0)) +
            QPoint(tab.preview()->width() - popup->width(),
                   tab.preview()->height() - popup->height());
    QCOMPARE(popup->pos(), corner);
    popup->hide();
}

void TestThermalPages::requestsFollowTheCacheAsItChanges()
{
    dev_config_test::resetCache();
    // Device 6 is added ahead of 7, so that removing it later shifts the record the tab works
    // with.
    dev_config_test::addDevice(6, 1, 1);
    dev_config_test::addDevice(7, 13, 1);
    FakeRequests fake;
    InfraredThermalConfigWidget tab;
    tab.show();
    tab.setChannel(ZrpClient::instance()->getChannelById(71));
    answerParameterChain(&tab, fake);
    QVERIFY(tab.baseParamLoaded());
    // Another operator adds many devices (the cache's records move) and removes one before it.
    for (int id = 100; id < 180; ++id)
        dev_config_test::addDevice(id, 1, 1);
    // After the additions and this removal, an address or index of the channel's record taken
    // earlier no longer fits. The save must still reach device 7, so the record has to be looked
    // up when it is needed.
    ZrpClient::instance()->removeDevicesFromCurUser({6});
    tab.applyChange();
    QCOMPARE(fake.sync.size(), size_t(1));
    const auto &set = static_cast<const ParlexSetThermalBaseParamRequestMessage &>(*fake.sync[0]);
    QCOMPARE(set.device_id, 7);
    QCOMPARE(set.getChannelUID(), std::string("TD7_001"));
    // Removed too: nothing more is sent.
    ZrpClient::instance()->removeDevicesFromCurUser({7});
    // With its device gone from the cache, the tab must not send a save. The count stays at the
    // one request from before.
    tab.applyChange();
    tab.listWidget()->setCurrentRow(1);
    QCOMPARE(fake.sync.size(), size_t(1));
}

// Supplies main() with an application object and runs the slots. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestThermalPages)
#include "tst_thermalpages.moc"
