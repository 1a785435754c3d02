// The intelligent-analysis page offscreen, with the request manager's send function answered
// by a fake camera: the page records and their conversion, the rule forms, and the page's
// merge of form and overlay into the rules it writes.

#include "app/i18n/AppLanguageTr.h"
#include "media/MediaInstall.h"
#include "media/configpreview/SensorVideoWin.h"
#include "pages/devconfig/analysis/IntelligentAnalysis.h"
#include "pages/devconfig/analysis/IntelligentRecordConvert.h"
#include "pages/devconfig/analysis/forms/FormIntelligentWidget.h"
#include "pages/devconfig/analysis/forms/FormIntelligentWidgetUi.h"
#include "pages/devconfig/analysis/forms/FormInvadeWidget.h"
#include "pages/devconfig/analysis/forms/FormLegacyWidget.h"
#include "pages/devconfig/analysis/forms/FormLotierWidget.h"
#include "pages/devconfig/analysis/forms/FormMultiLoiterWidget.h"
#include "pages/devconfig/analysis/forms/FormMultiTripWireWidget.h"
#include "pages/devconfig/analysis/forms/FormRemovalWidget.h"
#include "pages/devconfig/analysis/forms/FormSignalAbnormalityWidget.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "resources/KtResources.h"
#include "serverlink/devparam/ZRPClientDevIntManager.h"
#include "tests/pages/devconfig/analysis/AnalysisTestSupport.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/schedule/ScheduleTimeWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <map>
#include <memory>

using analysis_test::pointXY;
using analysis_test::ruleOfType;
using analysis_test::section;

namespace {

// Expected texts go through the translation table, so comparisons do not depend on a fixed
// wording.
QString analysisText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// One range member as an ability reply carries it.
QJsonObject rangeJson(bool support, int min, int max)
{
    return {{"support", support}, {"min", min}, {"max", max}, {"text", "unit"}};
}

// Rule type of a request or response class.
int typeOfClass(const QString &c)
{
    // The first match wins, so the "Multi" names must stand before the shorter ones they contain:
    // "MultiTripwire" also contains "Trip" and would otherwise be taken for type 1. Type 0 has two
    // names because its ability classes say "Invade".
    static const std::pair<const char *, int> names[] = {
            {"Invade", 0}, {"Perimeter", 0}, {"MultiTrip", 2}, {"Trip", 1},     {"MultiLoiter", 4},
            {"Loiter", 3}, {"ObjLeft", 5},   {"ObjMoved", 6},  {"SignalBad", 7}};
    // Case is ignored because the class names spell both "Tripwire" and "TripWire".
    for (const auto &n : names)
        if (c.contains(QLatin1String(n.first), Qt::CaseInsensitive))
            return n.second;
    // No known name: answer() then looks up rules under -1, which no test fills, so a read gets an
    // empty list.
    return -1;
}

// A camera behind the request manager: generous abilities, rules per type, failures on demand.
struct FakeCamera
{
    // One set of abilities serves all types; answer() copies just the keys that a reply has. The
    // shape count of at most 4 is what the clamping test runs into.
    QJsonObject ability {{"use", true},
                         {"upload_info", true},
                         {"direction", true},
                         {"bidirectional", true},
                         {"limit_peoples", true},
                         {"shape_count", rangeJson(true, 1, 4)},
                         {"limit_type", rangeJson(true, 0, 1)},
                         {"target_type", rangeJson(true, 0, 2)},
                         {"limit_size", rangeJson(true, 0, 1)},
                         {"path_judgment", rangeJson(true, 0, 1)},
                         {"min_size", rangeJson(true, 1, 500)},
                         {"max_size", rangeJson(true, 1, 500)},
                         {"stay_time", rangeJson(true, 1, 600)},
                         {"crossing_time", rangeJson(true, 1, 60)},
                         {"min_peoples", rangeJson(true, 1, 50)},
                         {"max_peoples", rangeJson(true, 1, 50)}};
    // Keyed by rule type. A write replaces the entry, so a later read of that type returns what
    // was written.
    std::map<int, std::vector<ST_MSGAnalysisRule>> rules;
    QSet<QString> failing; ///< request classes answered -7011
    // Class names in order of arrival, including the requests that are then failed.
    QStringList sent;
    QJsonObject lastWrite; ///< the rule record of the last write
    // Counts accepted writes; a request listed in failing returns before it gets here.
    int writes = 0;

    // Takes the place of the send function and decides by the request's class name: ability read,
    // rule read, or else a write. Replies are edited as JSON, so one piece of code fills the
    // different response classes. Returns 0 or a negative error code.
    int answer(ParlexRequestMessage &req, ParlexResponseMessage &resp)
    {
        const QString cls = QString::fromStdString(req.getClassName());
        sent << cls;
        if (failing.contains(cls))
            return -7011;
        const int type = typeOfClass(cls);
        // Starting from the reply's own JSON gives the full set of its keys, against which the
        // ability members are filtered.
        QJsonObject body = resp.toJson();
        if (cls.contains(QLatin1String("Ability"))) {
            // The ability branch has to come before the "ParlexGet" one, because ability requests
            // start with that prefix too.
            for (auto it = ability.begin(); it != ability.end(); ++it)
                if (body.contains(it.key()))
                    body.insert(it.key(), it.value());
        } else if (cls.startsWith(QLatin1String("ParlexGet"))) {
            // The perimeter record serves as the container for all types, since a rule holds the
            // shape vectors of every type side by side.
            ST_MSGPerimeterParamInfo info;
            info.flag = true;
            info.rules = rules[type];
            body.insert(QStringLiteral("rule_parameters"), info.toJson());
        } else {
            const QJsonObject r = req.toJson();
            // The key of the rule record differs between write requests, so it is found by its
            // ending.
            for (auto it = r.begin(); it != r.end(); ++it)
                if (it.key().endsWith(QLatin1String("_param_info")))
                    lastWrite = it.value().toObject();
            ++writes;
            ST_MSGPerimeterParamInfo info;
            // Parsing the record back stores the rules as a camera would after transport, not as
            // the page held them.
            info.parse(lastWrite);
            rules[type] = info.rules;
        }
        // A body the response cannot parse gets a code of its own, so it is not mistaken for a
        // failure on demand.
        return resp.parse(body) ? 0 : -6048;
    }

    // Parsed afresh from the last write, so it shows what went over the wire even if a test
    // changes rules afterwards.
    std::vector<ST_MSGAnalysisRule> written() const
    {
        ST_MSGPerimeterParamInfo info;
        info.parse(lastWrite);
        return info.rules;
    }
};

// The ability of a form test: every row offered with the given ranges.
IntelligentAnalysisAbility fullAbility(int targetMin = 0, int targetMax = 2)
{
    // Direction, both-ways and shape count keep their defaults here.
    IntelligentAnalysisAbility a;
    a.bUse = a.bLimitSize = a.bPathJudgment = a.bLimitPeoples = a.bUploadInfo = true;
    // Ranges are given as support, minimum, maximum. With the default arguments the target codes
    // are 0, 1 and 2.
    a.stTargetType = {true, targetMin, targetMax};
    a.stLimitType = {true, 0, 1};
    // The form tests take their limits from here: 1 and 100 are the outermost sizes that pass.
    a.stMinSize = {true, 1, 100};
    a.stMaxSize = {true, 1, 100};
    a.stStayTime = {true, 1, 600};
    a.stCrossingTime = {true, 1, 60};
    a.stMinPeoples = {true, 1, 50};
    a.stMaxPeoples = {true, 1, 50};
    return a;
}

// One rule with one region whose numbers all lie inside the ranges of fullAbility(). The limit
// switches are left at their defaults, which the row tests expect to be off; a test that needs one
// on sets it itself.
QVector<IntelligentAnalysisParam> oneRule(int target = 1)
{
    IntelligentAnalysisParam p;
    p.bUploadInfo = true;
    p.stCommon.bEnable = true;
    IntelligentRegionParam e;
    // The code of the target type, not a position in the combo box; targetTypeByCode passes 2 and
    // 7 here.
    e.nTargetType = target;
    e.nMinSize = 10;
    e.nMaxSize = 20;
    e.nMinPeoples = 2;
    e.nMaxPeoples = 5;
    e.nStayTime = 30;
    e.nCrossingTime = 4;
    p.vecRegion.append(e);
    return {p};
}

// Builds the form and runs initForm(), so callers get it in the state before setParam(). Types 0
// and 2 to 6 name their form; other numbers, 7 among them, get the signal form.
std::unique_ptr<FormIntelligentWidget> makeForm(int type)
{
    std::unique_ptr<FormIntelligentWidget> f;
    switch (type) {
    case 0:
        f.reset(new FormInvadeWidget);
        break;
    case 2:
        f.reset(new FormMultiTripWireWidget);
        break;
    case 3:
        f.reset(new FormLotierWidget);
        break;
    case 4:
        f.reset(new FormMultiLoiterWidget);
        break;
    case 5:
        f.reset(new FormLegacyWidget);
        break;
    case 6:
        f.reset(new FormRemovalWidget);
        break;
    default:
        f.reset(new FormSignalAbnormalityWidget);
        break;
    }
    f->initForm();
    return f;
}

// Which rows of a form are shown, as a text ("Type Size MinSize ..."), in row order.
QString shownRows(const FormIntelligentWidget &f)
{
    const FormIntelligentWidgetUi *u = f.ui();
    // The order of this table fixes the order of names in the expected texts of formRows_data();
    // moving a line changes every one of them.
    const std::pair<const char *, QWidget *> rows[] = {{"Open", u->widgetOpen},
                                                       {"Type", u->widgetType},
                                                       {"Target", u->widgetTargetType},
                                                       {"Size", u->widgetSize},
                                                       {"MinSize", u->widgetMinSize},
                                                       {"MaxSize", u->widgetMaxSize},
                                                       {"Peoples", u->widgetPeoples},
                                                       {"MinPeople", u->widgetMinPeople},
                                                       {"MaxPeople", u->widgetMaxPeople},
                                                       {"Time", u->widgetTime},
                                                       {"Path", u->widgetPath},
                                                       {"Upload", u->widgetUpLoadInfo},
                                                       {"Crossing", u->widgetCrossingTime},
                                                       {"Params", u->widget}};
    QStringList out;
    // isVisibleTo() asks whether the row would show if the form did. The forms of these tests are
    // never shown, so isVisible() would be false for all rows.
    for (const auto &r : rows)
        if (r.second->isVisibleTo(const_cast<FormIntelligentWidget *>(&f)))
            out << QLatin1String(r.first);
    return out.join(QLatin1Char(' '));
}

} // namespace

// QtTest runs the private slots in order of declaration, with init() and cleanup() around every
// test function and every data row. A slot ending in _data supplies the rows for the test of the
// same name. Each row therefore starts with a fresh camera that holds no rules.
class TestIntelligentAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // ---- records ----
    void recordsRoundTrip_data();
    void recordsRoundTrip();
    void abilityMapping_data();
    void abilityMapping();
    void defenceTime_data();
    void defenceTime();
    void replyOverTheAbilityIsClamped();

    // ---- forms ----
    void formRows_data();
    void formRows();
    void numberRule_data();
    void numberRule();
    void switchesDriveRows();
    void targetTypeByCode();
    void directionBox();

    // ---- page ----
    void updateParamMerge_data();
    void updateParamMerge();
    void lineTypesTakeOverlayLines();
    void scheduleBecomesDefenceTime();
    void lineSelectionShowsDirection();
    void failedReadRefusesApply();
    void unloadedPageSendsNothing();

private:
    // A page shown offscreen on a channel of the fake camera, loaded with rule type `type`.
    std::unique_ptr<IntelligentAnalysis> openPage(int type);

    // Owned by the fixture from init() to cleanup(). A test puts rules into it before it opens a
    // page, because opening already reads them.
    FakeCamera *m_pCamera = nullptr;
    // Pages are given its address, so it lives in the fixture and outlasts them.
    ParlexChannel m_objChannel;
};

void TestIntelligentAnalysis::initTestCase()
{
    // Done once, before the first page or form is built.
    ktInitResources();
    MediaInstall::install();
    ScheduleTimeParam::registerMetaType();
    m_objChannel.set_channel_uid("KT-ANALYSIS_001");
    m_objChannel.set_id(901);
    m_objChannel.set_device_id(900);
}

void TestIntelligentAnalysis::init()
{
    m_pCamera = new FakeCamera;
    // The sender captures this plain pointer by value and so stays bound to this row's camera;
    // cleanup() has to remove the sender before the camera goes.
    FakeCamera *camera = m_pCamera;
    ZRPClientDevIntManager::setSender([camera](ParlexRequestMessage &q, ParlexResponseMessage &r) {
        return camera->answer(q, r);
    });
    // Swallows the manager's log lines during the tests.
    ZRPClientDevIntManager::setLogSink([](const QString &) {});
}

void TestIntelligentAnalysis::cleanup()
{
    // The sender goes first: it holds a pointer to the camera deleted below, and a request sent
    // after that would reach freed memory.
    ZRPClientDevIntManager::setSender(nullptr);
    ZRPClientDevIntManager::setLogSink(nullptr);
    delete m_pCamera;
    m_pCamera = nullptr;
}

// Gives a page that has been shown and has read its rules for the channel. The result is null when
// the window is not exposed in time, so callers check it before use.
std::unique_ptr<IntelligentAnalysis> TestIntelligentAnalysis::openPage(int type)
{
    std::unique_ptr<IntelligentAnalysis> page(new IntelligentAnalysis);
    page->resize(1011, 549);
    page->show();
    // Waits until the window system has really shown the window, not just until show() returns.
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    // The type is chosen before the channel is set, so that the final read is for this type and
    // this channel.
    page->selectRuleType(type);
    page->setConfigParm(&m_objChannel);
    return page;
}

// ---- records ----

void TestIntelligentAnalysis::recordsRoundTrip_data()
{
    // One row per rule type, 0 to 7.
    QTest::addColumn<int>("type");
    for (int t = 0; t < 8; ++t)
        QTest::addRow("type %d", t) << t;
}

void TestIntelligentAnalysis::recordsRoundTrip()
{
    QFETCH(int, type);
    // The two rules differ in entry count (2 and 1) and, through odd and even seed, in the upload
    // flag, so mixing them up cannot go unnoticed.
    const std::vector<ST_MSGAnalysisRule> rules = {ruleOfType(type, 3, 2), ruleOfType(type, 4, 1)};
    IntelligentRuleList list;
    ScheduleTimeParam schedule;
    IntelligentRecordConvert::readRules(type, true, rules, list, &schedule);
    QVERIFY(list.bFlag);
    QCOMPARE(list.vecRule.size(), 2);
    // Type 7 carries no shapes and so yields no region, although two entries were asked for.
    QCOMPARE(list.vecRule[0].vecRegion.size(), type == 7 ? 0 : 2);
    QCOMPARE(list.vecRule[1].stCommon.strText, std::string("carried 4"));
    // The last rule read gives the schedule.
    QCOMPARE(schedule.size(), 2);
    // "08-30" is 8 * 3600 + 30 * 60 = 30600 seconds after midnight.
    QCOMPARE(schedule[0].start, 30600);
    // Every member travels back unchanged.
    QCOMPARE(IntelligentRecordConvert::buildRules(type, list), rules);
}

void TestIntelligentAnalysis::abilityMapping_data()
{
    // The words of an expected text follow the order of the checks in abilityMapping(), not the
    // order of the reply. The camera offers the same abilities to each type, so a row lists what
    // that type's reply can carry and the page takes over.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected"); // the members that the type's data fills
    QTest::newRow("perimeter") << 0
                               << "use upload shape limitType target limitSize minSize maxSize";
    QTest::newRow("trip wire")
            << 1 << "use upload direction both shape limitType target limitSize minSize maxSize";
    QTest::newRow("multi trip wire")
            << 2
            << "use upload direction shape crossing limitType target limitSize minSize maxSize";
    QTest::newRow("loiter")
            << 3 << "use upload shape path limitType target limitSize minSize maxSize stay";
    QTest::newRow("multi loiter") << 4
                                  << "use upload peoples shape path limitSize minSize maxSize stay "
                                     "minPeoples maxPeoples";
    QTest::newRow("object left") << 5 << "use upload shape minSize maxSize stay";
    QTest::newRow("object removed") << 6 << "use upload shape minSize maxSize stay";
    QTest::newRow("signal abnormality") << 7 << "use upload";
}

void TestIntelligentAnalysis::abilityMapping()
{
    QFETCH(int, type);
    QFETCH(QString, expected);
    // Indexed by rule type, so the order must stay 0 to 7.
    const char *classes[] = {"ParlexGetInvadeAbilityResponseMessage",
                             "ParlexGetTripwireAbilityResponseMessage",
                             "ParlexGetMultiTripwireAbilityResponseMessage",
                             "ParlexGetLoiterAbilityResponseMessage",
                             "ParlexGetMultiLoiterAbilityResponseMessage",
                             "ParlexGetObjLeftAbilityResponseMessage",
                             "ParlexGetObjMovedAbilityResponseMessage",
                             "ParlexGetSignalBadAbilityResponseMessage"};
    FakeCamera camera;
    IntelligentAnalysisAbility a;
    int error = 0;
    // Replaces the sender that init() installed and refuses every response class but the one of
    // the tested type. If the page asked with the wrong class, the ability would stay empty and
    // the comparison would fail. The lambda refers to locals of this function; the page is
    // declared after them and is therefore destroyed first.
    ZRPClientDevIntManager::setSender([&](ParlexRequestMessage &q, ParlexResponseMessage &r) {
        if (r.getClassName() != classes[type])
            return -1;
        return camera.answer(q, r);
    });
    // Through the page's request table: the type's own request and response.
    std::unique_ptr<IntelligentAnalysis> page(new IntelligentAnalysis);
    // No channel is set, as selecting the type is enough to read the ability.
    page->selectRuleType(type);
    a = page->ability();
    Q_UNUSED(error)
    QStringList filled;
    // A range counts as filled when any of its three members is set, so a value copied without its
    // support flag shows up as well.
    const auto range = [&](const char *name, const IntelligentAbilityRange &r) {
        if (r.bSupport || r.nMin || r.nMax)
            filled << QLatin1String(name);
    };
    const auto flag = [&](const char *name, bool on) {
        if (on)
            filled << QLatin1String(name);
    };
    flag("use", a.bUse);
    flag("upload", a.bUploadInfo);
    flag("direction", a.bDirection);
    flag("both", a.bBidirectional);
    flag("peoples", a.bLimitPeoples);
    range("shape", a.stShapeCount);
    flag("path", a.bPathJudgment);
    range("crossing", a.stCrossingTime);
    range("limitType", a.stLimitType);
    range("target", a.stTargetType);
    flag("limitSize", a.bLimitSize);
    range("minSize", a.stMinSize);
    range("maxSize", a.stMaxSize);
    range("stay", a.stStayTime);
    range("minPeoples", a.stMinPeoples);
    range("maxPeoples", a.stMaxPeoples);
    // Comparing one joined text catches a member too many as well as one too few.
    QCOMPARE(filled.join(QLatin1Char(' ')), expected);
    // The maximum comes from the camera's shape count of 1 to 4; the reply of type 7 has none and
    // leaves 0.
    QCOMPARE(a.stShapeCount.nMax, type == 7 ? 0 : 4);
}

void TestIntelligentAnalysis::defenceTime_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("start"); // -1: the section is left out
    QTest::addColumn<int>("stop");
    QTest::addColumn<QString>("backBegin");
    QTest::addColumn<QString>("backEnd");
    // Single digits are read as numbers: 8 * 3600 + 5 * 60 = 29100 and 9 * 3600 = 32400. On the
    // way back they are padded to two digits, so the text changes while the time does not.
    QTest::newRow("single digits") << "8-5"
                                   << "9-0" << 29100 << 32400 << "08-05"
                                   << "09-00";
    QTest::newRow("working day") << "08-30"
                                 << "17-45" << 30600 << 63900 << "08-30"
                                 << "17-45";
    // "24-00" is accepted as the end of the day and gives 86400; it must not come back as "00-00".
    QTest::newRow("whole day") << "00-00"
                               << "24-00" << 0 << 86400 << "00-00"
                               << "24-00";
    // For a section left out, the remaining columns are not looked at.
    QTest::newRow("no time") << "ab-cd"
                             << "10-00" << -1 << 0 << ""
                             << "";
    // The hour 25 lies beyond the "24-00" that the whole-day row still accepts.
    QTest::newRow("past midnight") << "10-00"
                                   << "25-00" << -1 << 0 << ""
                                   << "";
    // Both times are valid on their own; the order between them is what rules the section out.
    QTest::newRow("end before begin") << "12-00"
                                      << "08-00" << -1 << 0 << ""
                                      << "";
}

void TestIntelligentAnalysis::defenceTime()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(int, start);
    QFETCH(int, stop);
    QFETCH(QString, backBegin);
    QFETCH(QString, backEnd);
    ScheduleTimeParam schedule;
    // The result is the number of sections left out of the schedule.
    const int dropped = IntelligentRecordConvert::defenceTimeToSchedule(
            {section(2, qPrintable(begin), qPrintable(end))}, schedule);
    // A left-out section gives nothing to convert back, so the test ends here.
    if (start < 0) {
        QCOMPARE(dropped, 1);
        QVERIFY(schedule.isEmpty());
        return;
    }
    QCOMPARE(dropped, 0);
    QCOMPARE(schedule.size(), 1);
    QCOMPARE(schedule[0].day, 2);
    QCOMPARE(schedule[0].start, start);
    QCOMPARE(schedule[0].end, stop);
    // Converts the seconds back into text; the day has to survive as well.
    const QVector<DefenceTimeSection> back =
            IntelligentRecordConvert::scheduleToDefenceTime(schedule);
    QCOMPARE(back.size(), 1);
    QCOMPARE(back[0].get_day(), 2);
    QCOMPARE(QString::fromStdString(back[0].get_begin()), backBegin);
    QCOMPARE(QString::fromStdString(back[0].get_end()), backEnd);
}

void TestIntelligentAnalysis::replyOverTheAbilityIsClamped()
{
    // Six areas where the camera allows four, one of them with 40 points.
    ST_MSGAnalysisRule rule = ruleOfType(0, 1, 6);
    // Area 0 gets its own points; the other five keep their four corners, so one reply exceeds
    // both limits.
    rule.perimeter_areas[0].points.clear();
    for (int i = 0; i < 40; ++i)
        rule.perimeter_areas[0].points.push_back(pointXY(float(i), float(i % 7)));
    m_pCamera->rules[0] = {rule};
    std::unique_ptr<IntelligentAnalysis> page = openPage(0);
    QVERIFY(page);
    // The spy is attached after openPage(), whose first read has already reported the clamping.
    // Setting the channel again repeats the read, and that second report is the one counted.
    QSignalSpy messages(page.get(), &IntelligentAnalysis::showMessageInfo);
    page->setConfigParm(&m_objChannel);
    QVERIFY(page->rulesLoaded());
    // Six areas are cut to the camera's maximum of 4.
    QCOMPARE(page->ruleList().vecRule[0].vecRegion.size(), 4);
    // The 40 points of the first area are cut to the fixed limit of the converter.
    QCOMPARE(page->ruleList().vecRule[0].vecRegion[0].vecPoints.size(),
             IntelligentRecordConvert::MaxAreaPoints);
    // Two kinds of cuts in one reply still give a single message.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), analysisText("TK_AnalysisReplyClamped"));
}

// ---- forms ----

void TestIntelligentAnalysis::formRows_data()
{
    // After setParam() the ability decides which rows show, not the kind of form, so six rows
    // expect the same text. Target, MinSize, MaxSize, MinPeople and MaxPeople are missing from it
    // because they hang on switches that oneRule() leaves off.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("afterInit");
    QTest::addColumn<QString>("afterParam"); // with every row offered, switches off
    QTest::newRow("invade") << 0 << "Open Type Size Upload Params"
                            << "Open Type Size Peoples Time Path Upload Crossing Params";
    QTest::newRow("multi trip wire") << 2 << "Open Type Size Upload Crossing Params"
                                     << "Open Type Size Peoples Time Path Upload Crossing Params";
    QTest::newRow("loiter") << 3 << "Open Type Size Time Path Upload Params"
                            << "Open Type Size Peoples Time Path Upload Crossing Params";
    QTest::newRow("multi loiter") << 4 << "Open Size Peoples Time Params"
                                  << "Open Type Size Peoples Time Path Upload Crossing Params";
    // MinSize and MaxSize show here at first because this form has no Size row to switch them.
    QTest::newRow("legacy") << 5 << "Open MinSize MaxSize Time Upload Params"
                            << "Open Type Size Peoples Time Path Upload Crossing Params";
    QTest::newRow("removal") << 6 << "Open MinSize MaxSize Time Upload Params"
                             << "Open Type Size Peoples Time Path Upload Crossing Params";
    // The signal form has neither shapes nor numbers and does not even show the parameter
    // container.
    QTest::newRow("signal") << 7 << "Open"
                            << "Open";
}

void TestIntelligentAnalysis::formRows()
{
    QFETCH(int, type);
    QFETCH(QString, afterInit);
    QFETCH(QString, afterParam);
    std::unique_ptr<FormIntelligentWidget> f = makeForm(type);
    // The state left by initForm() is checked first, since setParam() below replaces it.
    QCOMPARE(shownRows(*f), afterInit);
    QVector<IntelligentAnalysisParam> rules = oneRule();
    f->setParam(fullAbility(), rules);
    QCOMPARE(shownRows(*f), afterParam);
    // Nothing offered: only the parameter area container stays.
    f->setParam(IntelligentAnalysisAbility(), rules);
    // A default ability offers nothing, not even the use switch; this also shows that a second
    // setParam() hides rows the first one had shown.
    QCOMPARE(shownRows(*f), type == 7 ? QString() : QStringLiteral("Params"));
    QVERIFY(f->ui()->line_2->isHidden());
}

void TestIntelligentAnalysis::numberRule_data()
{
    // A refusal takes one of two shapes: with an empty error text it is marked at the field
    // itself, otherwise the text names the problem. The last column says whether the mark is
    // expected.
    QTest::addColumn<QString>("minSize");
    QTest::addColumn<QString>("maxSize");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("minPlaceholder");
    QTest::newRow("valid") << "10"
                           << "20" << true << ""
                           << "";
    // Equal sizes pass; the minimum may reach the maximum but not exceed it.
    QTest::newRow("equal") << "20"
                           << "20" << true << ""
                           << "";
    // An empty field is refused like a number out of range when the camera gives a range.
    QTest::newRow("empty") << ""
                           << "20" << false << ""
                           << "TK_NumberRand 1-100";
    // One above the upper limit of 100.
    QTest::newRow("out of range") << "101"
                                  << "20" << false << ""
                                  << "TK_NumberRand 1-100";
    // One below the lower limit of 1.
    QTest::newRow("zero below range") << "0"
                                      << "20" << false << ""
                                      << "TK_NumberRand 1-100";
    // Both numbers lie within 1 to 100, so no field is marked and the message reports the pair.
    QTest::newRow("min above max") << "30"
                                   << "20" << false << "TK_MinSizeBigMaxSize"
                                   << "";
}

void TestIntelligentAnalysis::numberRule()
{
    QFETCH(QString, minSize);
    QFETCH(QString, maxSize);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QFETCH(QString, minPlaceholder);
    std::unique_ptr<FormIntelligentWidget> f = makeForm(0);
    // Brings the size range 1 to 100 and the sizes 10 and 20, which the test then overwrites.
    f->setParam(fullAbility(), oneRule());
    // The size switch is off: the sizes are still checked.
    f->ui()->widgetLimitSize->setToggle(false);
    f->ui()->lineEditMinSize->setText(minSize);
    f->ui()->lineEditMaxSize->setText(maxSize);
    IntelligentAnalysisParam param;
    QString text;
    QCOMPARE(f->getParam(param, text), ok);
    // A region is appended when the form accepts its input; after a refusal the list stays empty.
    QCOMPARE(param.vecRegion.size(), ok ? 1 : 0);
    QCOMPARE(text, error.isEmpty() ? QString() : analysisText(qPrintable(error)));
    if (!minPlaceholder.isEmpty()) {
        // The refused size stays as typed, marked with the range.
        QCOMPARE(f->ui()->lineEditMinSize->text(), minSize);
        QCOMPARE(f->ui()->lineEditMinSize->toolTip(),
                 analysisText("TK_NumberRand") + QStringLiteral(" 1-100"));
    }
    if (ok)
        QCOMPARE(param.vecRegion[0].nMinSize, minSize.toInt());
}

void TestIntelligentAnalysis::switchesDriveRows()
{
    std::unique_ptr<FormIntelligentWidget> f = makeForm(4);
    QVector<IntelligentAnalysisParam> rules = oneRule();
    // The rule sets the switches at load: people limit on and size limit off.
    rules[0].vecRegion[0].bLimitPeoples = true;
    rules[0].vecRegion[0].bLimitSize = false;
    f->setParam(fullAbility(), rules);
    const FormIntelligentWidgetUi *u = f->ui();
    // isHidden() reads the row's own state, so it works although the form is never shown.
    QVERIFY(!u->widgetMinPeople->isHidden());
    QVERIFY(u->widgetMinSize->isHidden());
    // From here on the switches themselves move the rows, without another setParam().
    u->widgetLimitPeoples->setToggle(false);
    QVERIFY(u->widgetMaxPeople->isHidden());
    u->widgetLimitSize->setToggle(true);
    QVERIFY(!u->widgetMaxSize->isHidden());
    u->widgetLimitType->setToggle(true);
    QVERIFY(!u->widgetTargetType->isHidden());
    // Without the size limit offered the size switch moves no row.
    IntelligentAnalysisAbility noSize = fullAbility();
    // The flag and both ranges are taken away together, so nothing is left that would offer a size
    // row.
    noSize.bLimitSize = false;
    noSize.stMinSize.bSupport = noSize.stMaxSize.bSupport = false;
    f->setParam(noSize, rules);
    u->widgetLimitSize->setToggle(true);
    QVERIFY(u->widgetMinSize->isHidden());
    // No ranges and no target types: the numbers stay 0 and the form still answers.
    IntelligentAnalysisAbility none;
    // A minimum above the maximum makes the code range empty. The combo box then has nothing to
    // choose, which getParam() reports as -1 below.
    none.stTargetType = {false, 1, 0};
    f->setParam(none, rules);
    // Without a range an empty field is accepted and read as 0, whereas numberRule() has it
    // refused with the range 1 to 100.
    u->lineEditMinSize->clear();
    IntelligentAnalysisParam param;
    QString error;
    QVERIFY(f->getParam(param, error));
    QCOMPARE(param.vecRegion[0].nMinSize, 0);
    QCOMPARE(param.vecRegion[0].nTargetType, -1);
    // The upload flag comes from the loaded rule and survives although the ability does not offer
    // it.
    QVERIFY(param.bUploadInfo);
    // getParam() appends instead of replacing, so a second call with the same record leaves two
    // regions. A caller that wants one has to pass a fresh record.
    QVERIFY(f->getParam(param, error));
    QCOMPARE(param.vecRegion.size(), 2);
}

void TestIntelligentAnalysis::targetTypeByCode()
{
    std::unique_ptr<FormIntelligentWidget> f = makeForm(0);
    // The camera's codes start at 1: person and car.
    f->setParam(fullAbility(1, 2), oneRule(2));
    QComboBox *box = f->ui()->comboBoxLimitTargetType;
    // The range 1 to 2 gives two entries, so index and code differ by one: index 0 holds code 1.
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemData(0).toInt(), 1);
    // The rule's code 2 selects the second entry.
    QCOMPARE(box->currentText(), analysisText("TK_Car"));
    IntelligentAnalysisParam param;
    QString error;
    QVERIFY(f->getParam(param, error));
    // The code travels back; the index would be 1.
    QCOMPARE(param.vecRegion[0].nTargetType, 2);
    // A language change keeps the chosen code.
    f->retranslateTexts();
    // The entry texts are renewed, yet the choice has to stay on code 2.
    QCOMPARE(box->currentData().toInt(), 2);
    // A code the camera does not offer selects its first one.
    f->setParam(fullAbility(1, 2), oneRule(7));
    // The rule's code 7 lies outside 1 to 2, so the box falls back to the first entry, code 1.
    QCOMPARE(box->currentData().toInt(), 1);
}

void TestIntelligentAnalysis::directionBox()
{
    std::unique_ptr<FormIntelligentWidget> f = makeForm(0);
    QComboBox *box = f->ui()->comboBox;
    f->setDirections(true, false);
    // Two entries for the one-way directions. The box is disabled as long as no line is selected.
    QCOMPARE(box->count(), 2);
    QVERIFY(!box->isEnabled());
    f->setDirections(true, true);
    // Offering both ways adds a third entry behind the two one-way ones.
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(2), analysisText("TK_Bidirectional"));
    f->selectDirection(1);
    QCOMPARE(box->currentIndex(), 1);
    f->selectDirection(-1);
    // With three entries the valid indexes are 0 to 2; -1 and 3 are ignored and the selection
    // stays at 1.
    f->selectDirection(3);
    QCOMPARE(box->currentIndex(), 1);
    f->setDirections(false, false);
    QVERIFY(box->isHidden());
    // Withdrawing the directions hides the box but leaves its entries in place.
    QCOMPARE(box->count(), 3);
}

// ---- page ----

void TestIntelligentAnalysis::updateParamMerge_data()
{
    QTest::addColumn<int>("cameraRules"); // rules the camera holds (0 or 1)
    QTest::addColumn<bool>("use");
    QTest::addColumn<int>("shapes"); // areas on the overlay
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("entries"); // entries of the first rule sent
    QTest::addColumn<bool>("enabled");
    // The two areas drawn are not used here: without a camera rule to merge into, a single entry
    // with the form's settings goes out.
    QTest::newRow("camera without rules") << 0 << true << 2 << true << "" << 1 << true;
    // A rule that is switched on needs at least one area; the apply is refused before anything is
    // sent.
    QTest::newRow("use on, no area")
            << 1 << true << 0 << false << "TK_UndefineAlarmRegion" << 0 << false;
    // A switched-off rule may go without an area. The camera's entry is kept with its settings but
    // loses its points.
    QTest::newRow("use off, no area") << 1 << false << 0 << true << "" << 1 << false;
    // More areas than the camera's one entry: the added ones inherit its carried members.
    QTest::newRow("use on, three areas") << 1 << true << 3 << true << "" << 3 << true;
    // One area for the camera's one entry; switched off, it is still sent with its points.
    QTest::newRow("use off, one area") << 1 << false << 1 << true << "" << 1 << false;
}

void TestIntelligentAnalysis::updateParamMerge()
{
    QFETCH(int, cameraRules);
    QFETCH(bool, use);
    QFETCH(int, shapes);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QFETCH(int, entries);
    QFETCH(bool, enabled);
    if (cameraRules > 0)
        m_pCamera->rules[0] = {ruleOfType(0, 5, 1), ruleOfType(0, 6, 2)};
    std::unique_ptr<IntelligentAnalysis> page = openPage(0);
    QVERIFY(page);
    // Having no rules is a successful read as well, so applying is allowed in that case too.
    QVERIFY(page->rulesLoaded());
    // Rectangles 15 wide and 20 high that start at x = 10, 30 and 50, so the first corner tells
    // which area it came from.
    std::vector<QPolygonF> polygons;
    for (int i = 0; i < shapes; ++i)
        polygons.push_back(QPolygonF({QPointF(10 + 20 * i, 10), QPointF(25 + 20 * i, 10),
                                      QPointF(25 + 20 * i, 30), QPointF(10 + 20 * i, 30)}));
    // Removes what the page drew from the camera's rule, so that the overlay holds the test's
    // shapes alone.
    page->videoWidget()->clearRegion(true);
    page->videoWidget()->setPolygons(polygons);
    FormIntelligentWidget *form = page->form(0);
    // The form is changed after the load, because loading fills it from the camera's rule.
    form->ui()->checkBox->setChecked(use);
    form->ui()->widgetLimitType->setToggle(true);
    form->ui()->lineEditMinSize->setText(QStringLiteral("33"));
    form->ui()->lineEditMaxSize->setText(QStringLiteral("44"));
    // Attached this late, the spy sees the messages of the apply and none from loading.
    QSignalSpy messages(page.get(), &IntelligentAnalysis::showMessageInfo);
    page->applyChange();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(),
             ok ? analysisText("TK_ModifySuccess") : analysisText(qPrintable(error)));
    QCOMPARE(messages[0][1].toInt(), ok ? 0 : -1);
    // A refused apply must not reach the camera at all.
    QCOMPARE(m_pCamera->writes, ok ? 1 : 0);
    if (!ok)
        return;
    const std::vector<ST_MSGAnalysisRule> sent = m_pCamera->written();
    // The whole list is written, not just the edited rule; with an empty camera one rule is
    // created.
    QCOMPARE(int(sent.size()), cameraRules > 0 ? 2 : 1);
    const ST_MSGAnalysisRule &first = sent[0];
    QCOMPARE(int(first.perimeter_areas.size()), entries);
    QCOMPARE(first.common.enable, enabled);
    for (int i = 0; i < entries; ++i) {
        const ST_MSGPerimeterArea &a = first.perimeter_areas[size_t(i)];
        // Without a rule from the camera the form had no ranges: no sizes are taken.
        QCOMPARE(a.min_size, cameraRules > 0 ? 33 : 0);
        QCOMPARE(a.max_size, cameraRules > 0 ? 44 : 0);
        // Set by the switch on the form, so it holds for every entry, with or without a camera
        // rule.
        QVERIFY(a.limit_type);
        if (cameraRules == 0) {
            // The form's entry alone: no points.
            QVERIFY(a.points.empty());
            continue;
        }
        // The camera's carried members stay; the points are the overlay's.
        QCOMPARE(a.area_value1, 51);
        QCOMPARE(a.area_value4, 54);
        QCOMPARE(int(a.points.size()), shapes > 0 ? 4 : 0);
        // The points have passed through the overlay and its floating-point numbers, hence the
        // rounding.
        if (shapes > 0)
            QCOMPARE(qRound(a.points[0].x), 10 + 20 * i);
    }
    if (cameraRules > 0) {
        // The second rule goes back as it came, and the common part of the first is kept.
        QCOMPARE(sent[1], ruleOfType(0, 6, 2));
        QCOMPARE(first.common.text, std::string("carried 5"));
        // List members that the form does not show must come back as well.
        QCOMPARE(first.common.list3, ruleOfType(0, 5).common.list3);
    }
}

void TestIntelligentAnalysis::lineTypesTakeOverlayLines()
{
    m_pCamera->rules[1] = {ruleOfType(1, 2, 1)};
    m_pCamera->rules[2] = {ruleOfType(2, 2, 1)};
    std::unique_ptr<IntelligentAnalysis> page = openPage(1);
    QVERIFY(page);
    std::vector<OverlayLine> lines;
    page->videoWidget()->getLines(lines);
    QCOMPARE(int(lines.size()), 1);
    // Marked both ways; which one-way direction the overlay then reports is the overlay's.
    QVERIFY(lines[0].bothWays);
    OverlayLine drawn;
    // The halves show how overlay positions become the record's whole numbers: they are cut, not
    // rounded, so 5.5 gives 5 and 90.5 gives 90.
    drawn.x1 = 5.5;
    drawn.y1 = 50.5;
    drawn.x2 = 90.5;
    drawn.y2 = 55.5;
    // The overlay counts directions from 0 and the record from 1, so this becomes direction1 = 1.
    drawn.oneWay = 0;
    page->videoWidget()->clearRegion(true);
    // The camera's line stays first, so the drawn one is entry 1 of the written rule.
    page->videoWidget()->setLines({lines[0], drawn});
    page->applyChange();
    QCOMPARE(m_pCamera->writes, 1);
    std::vector<ST_MSGAnalysisRule> sent = m_pCamera->written();
    QCOMPARE(int(sent[0].lines.size()), 2);
    const ST_MSGTripWireLine &second = sent[0].lines[1];
    QCOMPARE(second.line1, (std::array<int, 4> {5, 50, 90, 55}));
    QCOMPARE(second.direction1, 1);
    QVERIFY(!second.bidirectional);
    // Carried from the camera's first line: the second line of the record.
    QCOMPARE(second.line2, ruleOfType(1, 2).lines[0].line2);

    // Multi trip wire: pairs of lines, each with its own direction.
    page->selectRuleType(2);
    // Changing the type reads the new rules at once, without setting the channel again.
    QVERIFY(page->rulesLoaded());
    std::vector<OverlayLinePair> pairs;
    page->videoWidget()->getDoubleLines(pairs);
    QCOMPARE(int(pairs.size()), 1);
    // For pairs the button deletes, and its text says so.
    QCOMPARE(page->form(2)->ui()->pushButtonClearRegion->text(), analysisText("TK_Delete"));
    // Applied without a change: directions and crossing time must come back as the camera gave
    // them.
    page->applyChange();
    sent = m_pCamera->written();
    QCOMPARE(sent[0].lines[0].direction1, 2);
    QCOMPARE(sent[0].lines[0].direction2, 1);
    QCOMPARE(sent[0].lines[0].crossing_time, 7);
    // Clearing a pair type removes every shape; applied switched on it is refused.
    QSignalSpy messages(page.get(), &IntelligentAnalysis::showMessageInfo);
    page->form(2)->ui()->pushButtonClearRegion->click();
    pairs.clear(); // an empty overlay leaves the vector as it was
    page->videoWidget()->getDoubleLines(pairs);
    QVERIFY(pairs.empty());
    // Switched on explicitly, because a switched-off rule may be applied without shapes, as
    // updateParamMerge() shows for areas.
    page->form(2)->ui()->checkBox->setChecked(true);
    page->applyChange();
    // Line types have their own text, different from the one for areas.
    QCOMPARE(messages.last()[0].toString(), analysisText("TK_UndefineAlarmLine"));
}

void TestIntelligentAnalysis::scheduleBecomesDefenceTime()
{
    ST_MSGAnalysisRule rule = ruleOfType(7, 1, 0);
    // Written without leading zeros, so that the padding can be seen in what goes back.
    rule.common.defence_time = {section(2, "8-5", "9-0")};
    m_pCamera->rules[7] = {rule};
    std::unique_ptr<IntelligentAnalysis> page = openPage(7);
    QVERIFY(page);
    // Read as 8 h 5 min.
    QCOMPARE(page->scheduleTime().size(), 1);
    QCOMPARE(page->scheduleTime()[0].start, 29100);
    // The defence-time button opens the dialog with the rule's schedule.
    emit page->form(7)->deployed();
    QVERIFY(page->scheduleTimeWidget());
    QCOMPARE(page->scheduleTimeWidget()->storedScheduleTime(), page->scheduleTime());
    // A whole day for day 0 and the old section for day 2, in seconds since midnight.
    ScheduleTimeParam week;
    week.append({0, 0, 86400});
    week.append({2, 29100, 32400});
    // Hands the new schedule to the page as if the dialog had saved it; nothing is sent until the
    // change is applied.
    page->slot_SaveTime(week);
    page->form(7)->ui()->checkBox->setChecked(false);
    page->applyChange();
    QCOMPARE(m_pCamera->writes, 1);
    const ST_MSGAnalysisRule sent = m_pCamera->written()[0];
    QCOMPARE(int(sent.common.defence_time.size()), 2);
    // 86400 seconds is written as "24-00".
    QCOMPARE(sent.common.defence_time[0], section(0, "00-00", "24-00"));
    // 29100 seconds comes back as "08-05" where the camera had sent "8-5".
    QCOMPARE(sent.common.defence_time[1], section(2, "08-05", "09-00"));
    QVERIFY(!sent.common.enable);
    // Signal abnormality changes only the use switch and the defence time.
    QCOMPARE(sent.upload_info, rule.upload_info);
    QCOMPARE(sent.common.list2, rule.common.list2);
}

void TestIntelligentAnalysis::lineSelectionShowsDirection()
{
    ST_MSGAnalysisRule rule = ruleOfType(1, 2, 2);
    // Rules of type 1 are built both ways; both lines are made one-way so that the box has a
    // direction to show.
    rule.lines[0].bidirectional = false;
    rule.lines[1].bidirectional = false;
    // The first line keeps direction 2, so the two lines select different entries.
    rule.lines[1].direction1 = 1;
    m_pCamera->rules[1] = {rule};
    std::unique_ptr<IntelligentAnalysis> page = openPage(1);
    QVERIFY(page);
    QComboBox *box = page->form(1)->ui()->comboBox;
    // The fake camera offers both ways, hence the third entry.
    QCOMPARE(box->count(), 3);
    // Lines are numbered from 1 here: 1 is lines[0].
    page->slot_selectLine(1);
    QCOMPARE(page->lineIndex(), 1);
    // Selecting a line is what enables the box.
    QVERIFY(box->isEnabled());
    // The line's one-way direction 2 is "TK_Forward".
    QCOMPARE(box->currentIndex(), 1);
    page->slot_selectLine(2);
    // The second line has direction 1, the first entry.
    QCOMPARE(box->currentIndex(), 0);
    // A click beside every line changes nothing.
    page->slot_selectLine(-1);
    QCOMPARE(page->lineIndex(), 2);
    // The box sets the selected line's direction on the overlay.
    page->slot_bidirection(1);
    std::vector<OverlayLine> lines;
    page->videoWidget()->getLines(lines);
    QCOMPARE(lines[1].oneWay, 1);
}

void TestIntelligentAnalysis::failedReadRefusesApply()
{
    m_pCamera->rules[0] = {ruleOfType(0, 1, 1)};
    std::unique_ptr<IntelligentAnalysis> page = openPage(0);
    QVERIFY(page);
    // The first read has to succeed, since the point is that its rules do not outlive the failure
    // that follows.
    QVERIFY(page->rulesLoaded());
    QSignalSpy messages(page.get(), &IntelligentAnalysis::showMessageInfo);
    // The trip-wire read fails: the perimeter rules and areas must not stay.
    m_pCamera->failing.insert(QStringLiteral("ParlexGetTripWireParamRequestMessage"));
    // Only the rule read is set to fail; the ability of this type is still answered.
    page->selectRuleType(1);
    QCOMPARE(messages.size(), 1);
    // The camera's error code is passed on in the message.
    QCOMPARE(messages[0][1].toInt(), -7011);
    QVERIFY(!page->rulesLoaded());
    QVERIFY(page->ruleList().vecRule.isEmpty());
    // Has to start empty: an empty overlay leaves the vector as it was.
    std::vector<QPolygonF> polygons;
    page->videoWidget()->getPolygons(polygons);
    QVERIFY(polygons.empty());
    // Switched off, so that the refusal cannot come from the check for a missing line but must
    // come from the failed read.
    page->form(1)->ui()->checkBox->setChecked(false);
    page->applyChange();
    QCOMPARE(m_pCamera->writes, 0);
    QCOMPARE(messages.last()[0].toString(), analysisText("TK_AnalysisNotLoaded"));
    QCOMPARE(messages.last()[1].toInt(), -1);
    // A failed ability read likewise.
    m_pCamera->failing = {QStringLiteral("ParlexGetInvadeAbilityRequestMessage")};
    // The failure list was replaced, not extended. Type 0 had loaded before, so this shows that an
    // earlier success does not count.
    page->selectRuleType(0);
    QVERIFY(!page->rulesLoaded());
    page->applyChange();
    QCOMPARE(m_pCamera->writes, 0);
    // Once the read succeeds the rules go out again.
    m_pCamera->failing.clear();
    // Setting the same channel again repeats the read and lifts the block.
    page->setConfigParm(&m_objChannel);
    QVERIFY(page->rulesLoaded());
    page->form(0)->ui()->checkBox->setChecked(false);
    page->applyChange();
    QCOMPARE(m_pCamera->writes, 1);
}

void TestIntelligentAnalysis::unloadedPageSendsNothing()
{
    // Built without a channel: its first requests name none and nothing can be applied.
    IntelligentAnalysis page;
    // The constructor already sends requests, so a sender has to be installed before a page is
    // built.
    QVERIFY(!m_pCamera->sent.isEmpty());
    QVERIFY(page.channelUid().empty());
    QSignalSpy messages(&page, &IntelligentAnalysis::showMessageInfo);
    m_pCamera->sent.clear();
    page.applyChange();
    QCOMPARE(m_pCamera->writes, 0);
    // The refusal is reported once, with the same text as after a failed read.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), analysisText("TK_AnalysisNotLoaded"));
}

// Supplies main() with the application object that widgets need. The class is declared in this
// source file, so its moc output is included right below.
QTEST_MAIN(TestIntelligentAnalysis)
#include "tst_intelligentanalysis.moc"
