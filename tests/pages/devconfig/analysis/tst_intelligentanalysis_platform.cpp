// The intelligent-analysis page against platformd's simulated cameras: an area and a trip
// wire drawn on a seeded face camera are applied and come back in a new page, and so does a
// rule of each of the eight kinds with its shapes; a rule set over
// the camera's ability is refused and the stored rules stay; requests without a channel or
// CMU id are refused; the library query offers the kinds with an ability; the camera dialog
// offers the analysis tab only for cameras that analyse.

#include "app/i18n/AppLanguageTr.h"
#include "media/MediaInstall.h"
#include "media/configpreview/SensorVideoWin.h"
#include "pages/devconfig/DevConfigInstall.h"
#include "pages/devconfig/FormDevConfigWidget.h"
#include "pages/devconfig/analysis/IntelligentAnalysis.h"
#include "pages/devconfig/analysis/forms/FormIntelligentWidget.h"
#include "pages/devconfig/analysis/forms/FormIntelligentWidgetUi.h"
#include "pages/devconfig/camera/FormConfigSetWidget.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDevIntManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/devconfig/DevConfigTestText.h"
#include "tests/pages/devconfig/analysis/AnalysisTestSupport.h"
#include "widgets/schedule/ScheduleTimeParam.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <cmath>

using analysis_test::pointXY;
using analysis_test::ruleOfType;
using analysis_test::section;
using dev_config_test::itemOf;
using dev_config_test::tr_;

namespace {

// The seeded face camera (type 15, every rule kind) and a plain camera (none).
constexpr int kFaceCamera = 28;
// Used for the refusals: a fully addressed ability or library request for this camera ends in -13,
// and its dialog shows no analysis tab.
constexpr int kCamera = 1;

// Returns a copy of the device's first channel, or a default-constructed one when the device has
// none, so a caller that needs a real channel has to check the uid itself.
ParlexChannel channelOf(int deviceId)
{
    std::vector<ParlexChannel> channels;
    ZrpClient::instance()->getChannelsOfDevice(deviceId, channels);
    return channels.empty() ? ParlexChannel() : channels.front();
}

// Looks the device up in the logged-in client, so it is of use only after initTestCase. An unknown
// device gives an empty string instead of a null dereference.
std::string cmuOf(int deviceId)
{
    const ParlexDevice *d = ZrpClient::instance()->getDevicesById(deviceId);
    return d ? std::to_string(d->get_cmu_id()) : std::string();
}

// Works for every request class that has both setters. The test of missing ids sets one id by hand
// instead, because this helper fills in both.
template<class Request>
void address(Request &r, int deviceId)
{
    r.setCMUID(cmuOf(deviceId));
    r.setChannelUID(channelOf(deviceId).get_channel_uid());
}

// A line in percent of the picture, crossed one way.
OverlayLine oneWayLine(double x1, double y1, double x2, double y2)
{
    OverlayLine line;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    // A value of 1 here comes back as 1 on the overlay, while the rule list of the page holds the
    // same line with nDirection1 equal to 2.
    line.oneWay = 1;
    return line;
}

// The camera's perimeter rules as stored.
bool readPerimeter(int deviceId, ST_MSGPerimeterParamInfo &out)
{
    // Reads through the manager and not through a page, so the refusal test compares what is
    // stored and not what a widget shows. On failure out keeps its former content.
    ParlexGetPerimeterParamRequestMessage request;
    address(request, deviceId);
    ParlexGetPerimeterParamResponseMessage response;
    int code = -1;
    if (!ZRPClientDevIntManager::instance()->getPerimeterParam(&request, &response, &code))
        return false;
    out = response.rule_parameters;
    return true;
}

// A page with a spy on its messages. The page has to be declared before the spy, since members are
// initialised in that order and the spy connects to the page's signal in its initialiser. Being
// connected from construction, it also records what is emitted while the channel loads.
struct ShownPage
{
    IntelligentAnalysis page;
    QSignalSpy messages {&page, &IntelligentAnalysis::showMessageInfo};

    bool open(ParlexChannel *channel)
    {
        // The page is sized and exposed before it gets the channel, so the rules load into a
        // window that already has its geometry.
        page.resize(1011, 549);
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            return false;
        page.setConfigParm(channel);
        // Read without waiting: the load has to be finished by the time setConfigParm returns, or
        // open() fails.
        return page.rulesLoaded();
    }
    QString lastMessage() const
    {
        // With no message so far the result is empty, so a comparison with the success text fails
        // cleanly instead of last() being called on an empty list.
        return messages.isEmpty() ? QString() : messages.last().at(0).toString();
    }
};

} // namespace

// Qt Test runs the private slots in the order declared here, and those ending in _data supply rows
// to their namesakes. All of them work on one platform instance, so rules stored by one test are
// still there for the next.
class TestIntelligentAnalysisPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void areaAndTripWireComeBack();
    void everyKindComesBack_data();
    void everyKindComesBack();
    void overTheAbilityIsRefused_data();
    void overTheAbilityIsRefused();
    void requestsNeedChannelAndCmuId();
    void librariesAreTheKinds();
    void dialogOffersTheAnalysisTab();

private:
    PlatformdFixture m_pd;
};

// Runs once before the tests; if a check fails here, Qt Test runs none of them. The platform has
// to be up before the login, and the device lookup at the end needs the login.
void TestIntelligentAnalysisPlatform::initTestCase()
{
    ktInitResources();
    MediaInstall::install();
    DevConfigInstall::install();
    ScheduleTimeParam::registerMetaType();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    QVERIFY(ZrpClient::instance()->getDevicesById(kFaceCamera));
}

// Stores two kinds of rule from one page and reads both from a second. The inner block destroys
// the first page, so shapes left in its widgets can't satisfy the later checks.
void TestIntelligentAnalysisPlatform::areaAndTripWireComeBack()
{
    ParlexChannel channel = channelOf(kFaceCamera);
    QVERIFY(!channel.get_channel_uid().empty());
    const QPolygonF area(
            {QPointF(20.5, 20.5), QPointF(60.5, 25.5), QPointF(55.5, 70.5), QPointF(15.5, 60.5)});
    {
        ShownPage shown;
        QVERIFY(shown.open(&channel));
        // The camera's seeded area is on the picture; the operator reshapes it.
        std::vector<QPolygonF> polygons;
        shown.page.videoWidget()->getPolygons(polygons);
        QCOMPARE(int(polygons.size()), 1);
        shown.page.videoWidget()->clearRegion(true);
        shown.page.videoWidget()->setPolygons({area});
        FormIntelligentWidget *form = shown.page.form(IntelligentAnalysis::Perimeter);
        form->ui()->checkBox->setChecked(true);
        // The sizes are typed as text and have to return as the integers 40 and 200 in the region
        // of the reloaded rule.
        form->ui()->lineEditMinSize->setText(QStringLiteral("40"));
        form->ui()->lineEditMaxSize->setText(QStringLiteral("200"));
        shown.page.applyChange();
        QCOMPARE(shown.lastMessage(), tr_("TK_ModifySuccess"));

        // Changing the kind brings in that kind's rules, so the loaded state is checked again
        // before anything is drawn.
        shown.page.selectRuleType(IntelligentAnalysis::TripWire);
        QVERIFY(shown.page.rulesLoaded());
        const OverlayLine wire = oneWayLine(10.5, 30.5, 80.5, 35.5);
        shown.page.videoWidget()->clearRegion(true);
        shown.page.videoWidget()->setLines({wire});
        shown.page.form(IntelligentAnalysis::TripWire)->ui()->checkBox->setChecked(true);
        shown.page.applyChange();
        QCOMPARE(shown.lastMessage(), tr_("TK_ModifySuccess"));
    }
    ShownPage again;
    QVERIFY(again.open(&channel));
    const IntelligentAnalysisParam &rule = again.page.ruleList().vecRule.first();
    QVERIFY(rule.stCommon.bEnable);
    QCOMPARE(rule.vecRegion.size(), 1);
    QCOMPARE(rule.vecRegion[0].nMinSize, 40);
    QCOMPARE(rule.vecRegion[0].nMaxSize, 200);
    std::vector<QPolygonF> polygons;
    again.page.videoWidget()->getPolygons(polygons);
    QCOMPARE(int(polygons.size()), 1);
    QCOMPARE(polygons[0].size(), area.size());
    for (int i = 0; i < area.size(); ++i) {
        // Corners are compared index by index, so their order has to survive as well as their
        // place. Less than one percent of drift is allowed: 20.5 may return as 20 or 21, but not
        // as 22.
        QVERIFY2(qAbs(polygons[0][i].x() - area[i].x()) < 1.0, qPrintable(QString::number(i)));
        QVERIFY(qAbs(polygons[0][i].y() - area[i].y()) < 1.0);
    }
    QVERIFY(again.page.form(0)->ui()->checkBox->isChecked());

    again.page.selectRuleType(IntelligentAnalysis::TripWire);
    QVERIFY(again.page.rulesLoaded());
    const IntelligentRegionParam &line = again.page.ruleList().vecRule.first().vecRegion.first();
    QCOMPARE(line.nDirection1, 2);
    // The page's rule list is compared with whole numbers and a tolerance of one: the 10.5 that
    // was drawn may be held as anything from 9 to 11.
    QVERIFY(qAbs(line.nLine1X1 - 10) <= 1 && qAbs(line.nLine1Y1 - 30) <= 1);
    QVERIFY(qAbs(line.nLine1X2 - 80) <= 1 && qAbs(line.nLine1Y2 - 35) <= 1);
    std::vector<OverlayLine> lines;
    again.page.videoWidget()->getLines(lines);
    QCOMPARE(int(lines.size()), 1);
    QCOMPARE(lines[0].oneWay, 1);
}

void TestIntelligentAnalysisPlatform::everyKindComesBack_data()
{
    // The kind travels as int, which QFETCH can handle without the enum being registered as a
    // metatype.
    QTest::addColumn<int>("type");
    QTest::newRow("perimeter") << int(IntelligentAnalysis::Perimeter);
    QTest::newRow("trip wire") << int(IntelligentAnalysis::TripWire);
    QTest::newRow("multi trip wire") << int(IntelligentAnalysis::MultiTripWire);
    QTest::newRow("loiter") << int(IntelligentAnalysis::Loiter);
    QTest::newRow("multi loiter") << int(IntelligentAnalysis::MultiLoiter);
    QTest::newRow("object left") << int(IntelligentAnalysis::ObjectLeft);
    QTest::newRow("object removed") << int(IntelligentAnalysis::ObjectRemoved);
    QTest::newRow("signal abnormality") << int(IntelligentAnalysis::SignalAbnormality);
}

// Each kind drawn on the picture, switched on and applied, comes back in a new page with its
// shapes where they were drawn.
void TestIntelligentAnalysisPlatform::everyKindComesBack()
{
    QFETCH(int, type);
    ParlexChannel channel = channelOf(kFaceCamera);
    // The two lines lie 30 percent apart in height, 40.5 against 70.5, so a pair that came back
    // with first and second swapped would fail.
    const QPolygonF area({QPointF(30.5, 15.5), QPointF(70.5, 20.5), QPointF(65.5, 60.5)});
    const OverlayLine first = oneWayLine(12.5, 40.5, 62.5, 45.5);
    const OverlayLine second = oneWayLine(12.5, 70.5, 62.5, 75.5);
    const auto near = [](double a, double b) { return qAbs(a - b) < 1.0; };
    // End points are compared in order, so a line returned back to front fails: its x1 would be
    // 62.5 where 12.5 was drawn. The crossing direction is not compared here.
    const auto sameLine = [&near](const OverlayLine &a, const OverlayLine &b) {
        return near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2);
    };
    {
        ShownPage shown;
        QVERIFY(shown.open(&channel));
        shown.page.selectRuleType(type);
        QVERIFY(shown.page.rulesLoaded());
        SensorVideoWin *video = shown.page.videoWidget();
        // Rows share one camera, and it may already hold a shape of this kind; clearing first is
        // what lets the later checks expect exactly one.
        video->clearRegion(true);
        // The shape follows the kind: a line, a pair of lines, or an area for perimeter, both
        // loiter kinds and both object kinds. Signal abnormality gets no shape and is only
        // switched on.
        if (type == IntelligentAnalysis::TripWire) {
            video->setLines({first});
        } else if (type == IntelligentAnalysis::MultiTripWire) {
            OverlayLinePair pair;
            pair.first = first;
            pair.second = second;
            video->setDoubleLines({pair});
        } else if (type != IntelligentAnalysis::SignalAbnormality) {
            video->setPolygons({area});
        }
        shown.page.form(type)->ui()->checkBox->setChecked(true);
        shown.page.applyChange();
        QCOMPARE(shown.lastMessage(), tr_("TK_ModifySuccess"));
    }
    ShownPage again;
    QVERIFY(again.open(&channel));
    again.page.selectRuleType(type);
    QVERIFY(again.page.rulesLoaded());
    // The loaded rule and the check box are tested separately, so a rule that is stored as enabled
    // but shown as off would be noticed.
    QVERIFY(again.page.ruleList().vecRule.first().stCommon.bEnable);
    QVERIFY(again.page.form(type)->ui()->checkBox->isChecked());
    SensorVideoWin *video = again.page.videoWidget();
    std::vector<OverlayLine> lines;
    std::vector<OverlayLinePair> pairs;
    std::vector<QPolygonF> polygons;
    video->getLines(lines);
    video->getDoubleLines(pairs);
    video->getPolygons(polygons);
    if (type == IntelligentAnalysis::TripWire) {
        QCOMPARE(int(lines.size()), 1);
        QVERIFY(sameLine(lines[0], first));
    } else if (type == IntelligentAnalysis::MultiTripWire) {
        QCOMPARE(int(pairs.size()), 1);
        QVERIFY(sameLine(pairs[0].first, first));
        QVERIFY(sameLine(pairs[0].second, second));
    } else if (type == IntelligentAnalysis::SignalAbnormality) {
        QVERIFY(lines.empty() && pairs.empty() && polygons.empty());
    } else {
        QCOMPARE(int(polygons.size()), 1);
        QCOMPARE(polygons[0].size(), area.size());
        for (int i = 0; i < area.size(); ++i)
            QVERIFY2(near(polygons[0][i].x(), area[i].x()) && near(polygons[0][i].y(), area[i].y()),
                     qPrintable(QString::number(i)));
    }
}

void TestIntelligentAnalysisPlatform::overTheAbilityIsRefused_data()
{
    // The number picks a case in the switch of the test. Number 0 has no case there, as its fault
    // is made earlier by asking ruleOfType for five areas.
    QTest::addColumn<int>("fault");
    QTest::newRow("five areas where four are allowed") << 0;
    QTest::newRow("a point outside the picture") << 1;
    QTest::newRow("a self-crossing area") << 2;
    QTest::newRow("an unknown target type") << 3;
    QTest::newRow("nine points in an area") << 4;
    QTest::newRow("a malformed defence time") << 5;
    QTest::newRow("lines in a perimeter rule") << 6;
}

// Sends one faulty rule per row straight through the manager, then checks three things: the call
// fails, the code is -7009, and the stored rules equal those read beforehand.
void TestIntelligentAnalysisPlatform::overTheAbilityIsRefused()
{
    QFETCH(int, fault);
    ST_MSGPerimeterParamInfo before;
    QVERIFY(readPerimeter(kFaceCamera, before));
    ST_MSGPerimeterParamInfo info;
    info.flag = true;
    ST_MSGAnalysisRule rule = ruleOfType(0, 1, fault == 0 ? 5 : 1);
    // Gives every area acceptable values, so the row's own fault is the only reason for a refusal.
    // The accepted request at the end of the test uses these same sizes.
    for (ST_MSGPerimeterArea &a : rule.perimeter_areas) {
        a.target_type = 1;
        a.min_size = 10;
        a.max_size = 100;
    }
    // Refers into the local rule, so the edits below have to come before the rule is copied into
    // info.
    ST_MSGPerimeterArea &a = rule.perimeter_areas[0];
    switch (fault) {
    case 1:
        // Coordinates are percentages, so an x of 120 lies beyond the right edge while the y of 50
        // is fine.
        a.points[2] = pointXY(120.f, 50.f);
        break;
    case 2: // a bow tie
        // In this order the edge from (10,10) to (50,50) meets the edge from (50,10) to (10,50) at
        // (30,30).
        a.points = {pointXY(10, 10), pointXY(50, 50), pointXY(50, 10), pointXY(10, 50)};
        break;
    case 3:
        a.target_type = 9;
        break;
    case 4:
        a.points.clear();
        // Spaces nine points evenly round a circle, 0.698 being about a ninth of a full turn in
        // radians. With centre 50 and radius 40 they stay between 10 and 90 and the outline does
        // not cross itself, which leaves the number of points as the only fault.
        for (int i = 0; i < 9; ++i)
            a.points.push_back(pointXY(50.f + 40.f * float(std::cos(i * 0.698)),
                                       50.f + 40.f * float(std::sin(i * 0.698))));
        break;
    case 5:
        // Both ends lie past the last hour of a day.
        rule.common.defence_time = {section(1, "25-00", "26-00")};
        break;
    case 6:
        // The area stays in place; the lines of a rule of another kind are added to it.
        rule.lines = ruleOfType(1, 1).lines;
        break;
    default:
        break;
    }
    info.rules = {rule};
    ParlexSetPerimeterParamRequestMessage request;
    address(request, kFaceCamera);
    request.setPerimeterParamInfo(info);
    ParlexSetPerimeterParamResponseMessage response;
    int code = 0;
    QVERIFY(!ZRPClientDevIntManager::instance()->setPerimeterParam(&request, &response, &code));
    QCOMPARE(code, -7009);
    ST_MSGPerimeterParamInfo after;
    QVERIFY(readPerimeter(kFaceCamera, after));
    // Nothing may be stored in part: with five areas, for example, keeping the first four would
    // fail here.
    QCOMPARE(after, before);

    // The same rule within the ability is taken and reads back.
    if (fault == 3) {
        // Only the target type changes, from 9 to 2. That this request succeeds shows the type
        // alone caused the refusal above.
        info.rules[0].perimeter_areas[0].target_type = 2;
        request.setPerimeterParamInfo(info);
        QVERIFY(ZRPClientDevIntManager::instance()->setPerimeterParam(&request, &response, &code));
        QVERIFY(readPerimeter(kFaceCamera, after));
        QCOMPARE(after.rules, info.rules);
        // Put the earlier rules back for the other cases.
        request.setPerimeterParamInfo(before);
        QVERIFY(ZRPClientDevIntManager::instance()->setPerimeterParam(&request, &response, &code));
    }
}

// Leaves out one id at a time, then sends a complete request to a camera that can't analyse, to
// tell a badly addressed request from an unsupported one.
void TestIntelligentAnalysisPlatform::requestsNeedChannelAndCmuId()
{
    ZRPClientDevIntManager *m = ZRPClientDevIntManager::instance();
    int code = 0;
    ParlexGetInvadeAbilityRequestMessage noChannel;
    noChannel.setCMUID(cmuOf(kFaceCamera));
    ParlexGetInvadeAbilityResponseMessage r1;
    QVERIFY(!m->getInvadeAbility(&noChannel, &r1, &code));
    QVERIFY(code != 0);
    ParlexGetTripWireParamRequestMessage noCmu;
    noCmu.setChannelUID(channelOf(kFaceCamera).get_channel_uid());
    ParlexGetTripWireParamResponseMessage r2;
    // Reset because the first call left a non-zero code, which would otherwise satisfy the next
    // check even if this call wrote none.
    code = 0;
    QVERIFY(!m->getTripwireParam(&noCmu, &r2, &code));
    QVERIFY(code != 0);
    // A camera without analysis: not supported.
    ParlexGetLoiterAbilityRequestMessage plain;
    address(plain, kCamera);
    ParlexGetLoiterAbilityResponseMessage r3;
    QVERIFY(!m->getLoiterAbility(&plain, &r3, &code));
    QCOMPARE(code, -13);
}

void TestIntelligentAnalysisPlatform::librariesAreTheKinds()
{
    ZRPClientDevIntManager *m = ZRPClientDevIntManager::instance();
    ParlexGetIntelligenceLibInfoRequestMessage request;
    address(request, kFaceCamera);
    ParlexGetIntelligenceLibInfoResponseMessage response;
    // Unlike the ability and parameter calls, which return a bool and write the code through a
    // pointer, this one returns the code itself, with 0 for success.
    QCOMPARE(m->getIntelligenceLibInfo(&request, &response), 0);
    // One entry for each kind listed in everyKindComesBack_data.
    QCOMPARE(int(response.getLibraryList().size()), 8);
    QCOMPARE(m->getLastErrorCode(), 0);
    ParlexGetIntelligenceLibInfoRequestMessage plain;
    address(plain, kCamera);
    ParlexGetIntelligenceLibInfoResponseMessage none;
    QCOMPARE(m->getIntelligenceLibInfo(&plain, &none), -13);
    // The last error follows the latest call: it was 0 after the face camera's query and is -13
    // now.
    QCOMPARE(m->getLastErrorCode(), -13);
}

void TestIntelligentAnalysisPlatform::dialogOffersTheAnalysisTab()
{
    // Each camera gets a new configuration widget, so the second dialog can't inherit tabs from
    // the first.
    for (int deviceId : {kFaceCamera, kCamera}) {
        FormDevConfigWidget area;
        area.resize(1200, 800);
        area.show();
        area.deviceOrChannelConfigSlot(0);
        area.treeItemDoubleClickedSlot(itemOf(deviceId));
        auto *dialog = qobject_cast<FormConfigSetWidget *>(area.cameraDialog());
        QVERIFY(dialog);
        const bool offered = deviceId == kFaceCamera;
        // The tab list may still be changing after the double click, so it is polled for up to ten
        // seconds instead of being read once.
        QTRY_COMPARE_WITH_TIMEOUT(
                dialog->tabNames().contains(QStringLiteral("IntelligentAnalysisTab")), offered,
                10000);
        if (!offered)
            continue;
        // Opening the tab loads the channel's rules into the page.
        dialog->tabWidget()->setCurrentWidget(dialog->page(FormConfigSetWidget::TabAnalysis));
        // In the dialog the load may finish later than the tab change, so this waits, where
        // ShownPage::open checks at once.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->analysisPage()->rulesLoaded(), 10000);
        QCOMPARE(dialog->analysisPage()->channelUid(), channelOf(kFaceCamera).get_channel_uid());
        // The camera's area is drawn on the picture once the tab is laid out.
        const auto areas = [dialog] {
            // The macro below evaluates this again on each poll, so it starts from a new vector
            // and asks the video widget afresh each time.
            std::vector<QPolygonF> polygons;
            dialog->analysisPage()->videoWidget()->getPolygons(polygons);
            return int(polygons.size());
        };
        // One area is expected whether it is the seeded one or one drawn by an earlier test: those
        // tests store a single perimeter area, and the refusal test puts back what it found.
        QTRY_COMPARE_WITH_TIMEOUT(areas(), 1, 5000);
    }
}

// The tests show widgets, so they need the QApplication this macro creates. The moc file is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestIntelligentAnalysisPlatform)
#include "tst_intelligentanalysis_platform.moc"
