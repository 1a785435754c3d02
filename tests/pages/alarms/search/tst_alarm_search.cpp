// The all-alarm search page and the result page of server, device and channel alarms against
// platformd: categories by menu privilege, filters showing their entries whole, the channel
// limit, the parameters a page is opened with, row numbering and buttons of a later page, the
// uid column, the download range around an alarm and a failed reload leaving no stale rows.

#include "pages/alarms/search/AlarmResultPage.h"
#include "pages/alarms/search/AlarmSearchWidget.h"
#include "pages/alarms/search/AllAlramWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/alarms/search/AlarmSearchTestSupport.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/combo/KtCheckboxComboBox.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QtTest>

namespace {

// Looks the text up in the same table that initTestCase fills, so expected texts match what the
// pages show. Call it only once the languages are loaded; the _data functions qualify because
// QtTest runs initTestCase before them.
QString alarmSearchTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Gives an empty string when no toast is up, so a comparison with an expected text fails cleanly
// instead of dereferencing a null pointer.
QString alarmSearchToast()
{
    KtMessageBoxFlowDownWidget *toast = KtMessageBoxFlowDownWidget::current();
    return toast ? toast->text() : QString();
}

const QString kEverything = alarm_search_test::wholeRange();
using alarm_search_test::typeCodes;

// A result page that remembers what it was asked.
class StubResultPage : public AlarmResultPage
{
public:
    using AlarmResultPage::search;
    // Only records the call and does not hand it on to the base class. The using declaration above
    // keeps the other search overloads callable, which an override of the same name would
    // otherwise hide.
    void search(OverTemperatureSearchCondition condition) override
    {
        ++overTemperatureSearches;
        lastOverTemperature = condition;
    }
    void search(GroupAlarmSearchCondition condition) override
    {
        ++groupSearches;
        lastGroup = condition;
    }
    int overTemperatureSearches = 0;
    int groupSearches = 0;
    OverTemperatureSearchCondition lastOverTemperature;
    GroupAlarmSearchCondition lastGroup;
};

// Keeps the order of the combo entries, so comparing the result checks the sequence of categories
// as well as which ones are there.
QList<int> categoriesOf(const AllAlramWidget &page)
{
    QList<int> out;
    for (int i = 0; i < page.categoryCombo()->count(); ++i)
        out << page.categoryCombo()->itemData(i, Qt::UserRole).toInt();
    return out;
}

// Collects the channels by ticking all of them and reading the ticks back. The combo is left fully
// ticked even though the page is passed as const, so a caller that wants a smaller selection has
// to clear it first.
QVector<Node> channelNodes(const AllAlramWidget &page)
{
    KtCheckboxComboBox *combo = page.channelCombo();
    combo->AllCheckBoxState(true);
    QVector<Node> nodes;
    combo->getCheckedNodes(nodes);
    return nodes;
}

} // namespace

// All tests share one running platformd and one logged-in client, while each test builds its own
// pages. QtTest runs the slots in the order declared here and repeats a test for each row of its
// _data function. State that outlives a page (faults, the privilege check, the result page
// creators) has to be put back, either in cleanup or by the test itself.
class TestAlarmSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void categoriesByPrivilege_data();
    void categoriesByPrivilege();
    void filtersShowTheirEntriesWhole();
    void channelLimit_data();
    void channelLimit();
    void parametersBeforeAndAfterShow();
    void devNameIsChecked_data();
    void devNameIsChecked();

    void laterPageNumbersRowsAndKeepsIds();
    void uidColumnByCategory_data();
    void uidColumnByCategory();
    void downloadSpansThirtySeconds();
    void failedReloadLeavesNoStaleRows();
    void malformedTimeRangeSendsNothing();
    void pictureOfThePage();
    void categoryWithoutItsPageSaysSo();
    void rangeEndFollowsTheClockUntilChosen();

private:
    PlatformdFixture m_pd;
};

// Runs once before the tests. A failed check here makes QtTest skip all of them, which is right
// because the pages need a started platform and a logged-in client.
void TestAlarmSearch::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    // The operator's texts, whose widths the filters must hold.
    AppLanguageTr::instance()->loadAllLanguage(AppTranslationHelper::instance()->getLanguageList());
    // A fixed language keeps the compared texts and the measured widths independent of the locale
    // of the machine.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    // The creators are static and stay registered for the whole run, so they are set before the
    // first page is built.
    for (int category : {4, 5, 6})
        AllAlramWidget::setResultPageCreator(category, [] { return new StubResultPage(); });
    PlatformdFixture::Options options;
    // 80 more channels, so more than 64 can be ticked.
    options.settings.insert(QStringLiteral("Seed/ExtraRecorders"), QStringLiteral("2"));
    options.settings.insert(QStringLiteral("Seed/ExtraRecorderChannels"), QStringLiteral("40"));
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
}

// QtTest calls this after each test and each data row, also after a failed one, so a fault or a
// privilege check set by one case cannot leak into the next.
void TestAlarmSearch::cleanup()
{
    m_pd.clearFaults();
    AllAlramWidget::setPrivilegeCheck(nullptr);
}

// Categories 2, 3 and 1 are there whatever the privileges; the other three depend on them. The
// expected lists are in combo order.
void TestAlarmSearch::categoriesByPrivilege_data()
{
    QTest::addColumn<QList<int>>("privileges");
    QTest::addColumn<QList<int>>("categories");
    // Privileges 1, 2 and 8 are held but open no further category, so this row differs from having
    // no check at all.
    QTest::newRow("none") << QList<int> {1, 2, 8} << QList<int> {2, 3, 1};
    // Privilege 14 opens both 5 and 4, while 46 opens only 5 and 30 or 32 opens only 4.
    QTest::newRow("face preview 14") << QList<int> {14} << QList<int> {2, 3, 1, 5, 4};
    QTest::newRow("screening 46") << QList<int> {46} << QList<int> {2, 3, 1, 5};
    QTest::newRow("person library 30") << QList<int> {30} << QList<int> {2, 3, 1, 4};
    QTest::newRow("strategy 32") << QList<int> {32} << QList<int> {2, 3, 1, 4};
    QTest::newRow("plate library 31") << QList<int> {31} << QList<int> {2, 3, 1, 6};
    QTest::newRow("plate strategy 33") << QList<int> {33} << QList<int> {2, 3, 1, 6};
    // Several privileges open the same category, yet each category is listed once, and the order
    // does not follow that of the privileges.
    QTest::newRow("all") << QList<int> {14, 46, 30, 32, 31, 33} << QList<int> {2, 3, 1, 5, 4, 6};
}

void TestAlarmSearch::categoriesByPrivilege()
{
    QFETCH(QList<int>, privileges);
    QFETCH(QList<int>, categories);
    // The list is captured by value because the check is stored statically and is called from
    // inside the page. It is set before doAfterWidgetShow, which is where the category combo gets
    // filled.
    AllAlramWidget::setPrivilegeCheck([privileges](int id) { return privileges.contains(id); });
    AllAlramWidget page;
    QVERIFY(page.notShown());
    // Does the work of the first show without a visible window: it builds the filters and runs the
    // first search, whose condition is read below.
    page.doAfterWidgetShow();
    QCOMPARE(categoriesOf(page), categories);
    // Device alarms first, unprocessed ones by default, searched on the device page.
    QCOMPARE(page.currentCategory(), 2);
    // QCOMPARE needs both sides to have the same type, hence the cast to QWidget.
    QCOMPARE(page.currentResultPage(), static_cast<QWidget *>(page.devicePage()));
    QCOMPARE(page.stateCombo()->currentText(), alarmSearchTr("TK_AlarmUnAccepted"));
    QCOMPARE(page.devicePage()->condition().nProcessState, 0);
    // The search must use the very range shown in the field, not one worked out separately.
    QCOMPARE(page.devicePage()->condition().strTime, page.timeEdit()->text());
    QVERIFY(!page.devicePage()->condition().vecAlarmTypes.empty());
}

// Runs with all privileges so that all six categories are visited, and with a really shown, wide
// page so that the layout gives the combos their true sizes.
void TestAlarmSearch::filtersShowTheirEntriesWhole()
{
    // The category and progress filters show every entry whole, in every category (the
    // progress entries change with it): no "Unproc" or "Face comparison al".
    AllAlramWidget::setPrivilegeCheck([](int) { return true; });
    AllAlramWidget page;
    page.resize(1600, 900);
    page.show();
    page.doAfterWidgetShow();
    // Asks the style for the text area alone, without frame and drop-down arrow. The full width of
    // the combo would let a text pass that is in fact cut off.
    auto editWidth = [](QComboBox *combo) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = QRect(QPoint(), combo->size());
        return combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
    };
    for (int c = 0; c < page.categoryCombo()->count(); ++c) {
        page.categoryCombo()->setCurrentIndex(c);
        // Lets the layout react to the changed entries before anything is measured; otherwise the
        // widths of the previous category would be read.
        QCoreApplication::processEvents();
        // The over-temperature kinds are plain entries: "Person in library", not "on in library".
        QList<QComboBox *> combos {page.categoryCombo(), page.stateCombo()};
        if (page.categoryCombo()->currentData().toInt() == 5) {
            combos << page.subTypeCombo();
            // A line edit scrolls to keep its cursor visible, so a cursor at the end of a long
            // text would hide its beginning.
            QCOMPARE(page.subTypeCombo()->lineEdit()->cursorPosition(), 0);
        }
        for (QComboBox *combo : qAsConst(combos)) {
            // An empty combo would run through the loop below without checking anything and count
            // as a pass.
            QVERIFY(combo->count() > 0);
            for (int i = 0; i < combo->count(); ++i)
                QVERIFY2(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) <=
                                 editWidth(combo),
                         qPrintable(combo->itemText(i)));
        }
    }
}

// The limit of 64 applies to a partial selection: 64 ticked channels send 64 uids, 65 are refused.
// With every channel ticked the search runs with an empty uid list, so the limit does not come
// into play.
void TestAlarmSearch::channelLimit_data()
{
    QTest::addColumn<int>("ticked"); // -1: every channel
    QTest::addColumn<bool>("searched");
    QTest::addColumn<int>("uids");
    QTest::newRow("one") << 1 << true << 1;
    QTest::newRow("64") << 64 << true << 64;
    QTest::newRow("65") << 65 << false << 0;
    QTest::newRow("all") << -1 << true << 0;
    QTest::newRow("none") << 0 << false << 0;
}

void TestAlarmSearch::channelLimit()
{
    QFETCH(int, ticked);
    QFETCH(bool, searched);
    QFETCH(int, uids);
    AllAlramWidget page;
    page.doAfterWidgetShow();
    const int channelIndex = page.categoryCombo()->findData(3);
    QVERIFY(channelIndex >= 0);
    page.categoryCombo()->setCurrentIndex(channelIndex);
    QCOMPARE(page.currentResultPage(), static_cast<QWidget *>(page.channelPage()));
    const QVector<Node> nodes = channelNodes(page);
    // More than 65 are needed so that the row with 65 is still a partial selection. With exactly
    // 65 channels it would tick all of them and could not be told apart from the row for every
    // channel.
    QVERIFY2(nodes.size() > 65, qPrintable(QString::number(nodes.size())));
    // For -1 the combo keeps the full ticking that channelNodes left behind.
    if (ticked >= 0) {
        page.channelCombo()->AllCheckBoxState(false);
        // For 0 the slice is empty and nothing stays ticked, which is the case with no device
        // selected.
        page.channelCombo()->setCheckedNodes(nodes.mid(0, ticked));
    }
    // A search of something else marks what the channel page was last asked.
    AlarmSearchCondition marker;
    marker.strTime = QStringLiteral("marker");
    page.channelPage()->search(marker);
    // Removes a toast left from earlier, so the text read below can only come from this click.
    KtMessageBoxFlowDownWidget::hideMessage();
    page.on_pushButtonSearch_clicked();
    const AlarmSearchCondition &c = page.channelPage()->condition();
    // A search that went through has replaced the marker; a refused one leaves it in place.
    QCOMPARE(c.strTime != QLatin1String("marker"), searched);
    if (searched) {
        QCOMPARE(int(c.vecUids.size()), uids);
        QCOMPARE(c.nAlarmCategory, 3);
    } else {
        // The two refusals have different texts: nothing ticked, or too many ticked.
        QCOMPARE(alarmSearchToast(),
                 alarmSearchTr(ticked == 0 ? "TK_NoDevice" : "TK_SelectTooMore"));
    }
}

// Opens a page with parameters twice, once before and once after its first show. Before it, the
// request is only kept and then applied by the show; after it, the request acts at once.
void TestAlarmSearch::parametersBeforeAndAfterShow()
{
    AllAlramWidget page;
    // A second page supplies the node ids, because reading them from the page under test would
    // need the show that must not have happened yet.
    AllAlramWidget probe;
    probe.doAfterWidgetShow();
    const QVector<Node> nodes = channelNodes(probe);
    QVERIFY(nodes.size() >= 3);
    ParamMap params;
    params.insert(QStringLiteral("type"), QStringLiteral("3"));
    QList<int> ids;
    // Takes the first and the third channel, so ticking a run of neighbours by mistake would be
    // noticed.
    for (int i : {0, 2}) {
        ids << nodes.at(i).id;
        // Besides the type, each channel to tick is passed with its id as both key and value.
        params.insert(QString::number(nodes.at(i).id), QString::number(nodes.at(i).id));
    }
    page.processSpecialParam(params);
    QCOMPARE(page.presetAlarmType(), 3);
    QCOMPARE(page.categoryCombo()->count(), 0); // nothing built before the first show
    page.doAfterWidgetShow();
    QCOMPARE(page.currentCategory(), 3);
    QVector<Node> checked;
    page.channelCombo()->getCheckedNodes(checked);
    QList<int> checkedIds;
    for (const Node &n : checked)
        checkedIds << n.id;
    // The combo may return the ticks in another order than they were asked for, so both lists are
    // sorted and compared as sets.
    std::sort(ids.begin(), ids.end());
    std::sort(checkedIds.begin(), checkedIds.end());
    QCOMPARE(checkedIds, ids);
    QCOMPARE(int(page.channelPage()->condition().vecUids.size()), 2);

    // After the first show the page switches and searches at once.
    params.insert(QStringLiteral("type"), QStringLiteral("2"));
    page.processSpecialParam(params);
    QCOMPARE(page.currentCategory(), 2);
    // The preset belongs to the first show and keeps its 3, although the current category is now
    // 2.
    QCOMPARE(page.presetAlarmType(), 3);
    QCOMPARE(page.currentResultPage(), static_cast<QWidget *>(page.devicePage()));
}

// Twenty characters is the longest name accepted, twenty-one the first one refused; a quote is
// refused at any length.
void TestAlarmSearch::devNameIsChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("searched");
    QTest::newRow("plain") << QStringLiteral("Camera") << true;
    QTest::newRow("20 characters") << QString(20, QLatin1Char('a')) << true;
    QTest::newRow("21 characters") << QString(21, QLatin1Char('a')) << false;
    QTest::newRow("quote") << QStringLiteral("Cam'era") << false;
}

void TestAlarmSearch::devNameIsChecked()
{
    QFETCH(QString, name);
    QFETCH(bool, searched);
    AllAlramWidget page;
    page.doAfterWidgetShow();
    page.devNameEdit()->setText(name);
    page.on_pushButtonSearch_clicked();
    // The first show has already searched without a name. After a refused one the page still holds
    // that earlier condition, so the names differ.
    QCOMPARE(page.devicePage()->condition().strDevName == name, searched);
    // A refused name stays as typed, marked with why.
    QCOMPARE(page.devNameEdit()->text(), name);
    QCOMPARE(BaseWidget::isRefusedInput(page.devNameEdit()), !searched);
    QCOMPARE(page.devNameEdit()->toolTip().isEmpty(), searched);
}

void TestAlarmSearch::laterPageNumbersRowsAndKeepsIds()
{
    AlarmSearchWidget page;
    page.setAlarmCategory(3);
    AlarmSearchCondition c;
    c.strTime = kEverything;
    c.vecAlarmTypes = typeCodes(1, 6);
    page.search(c);
    // Page 2 at 20 rows covers alarms 21 to 40, so at least 40 are needed for it to be full.
    QVERIFY(page.pageTool()->getTotalCount() >= 40);
    page.slotGoToPage(2, 20);
    QCOMPARE(page.table()->rowCount(), 20);
    QCOMPARE(page.results().size(), size_t(20));
    // Numbering runs on across pages: (2 - 1) * 20 + 0 + 1 = 21 for the first row and (2 - 1) * 20
    // + 19 + 1 = 40 for the last.
    QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("21"));
    QCOMPARE(page.table()->getCellText(19, 0), QStringLiteral("40"));
    // Table row, result index and hash must agree on the alarm id, because a button click passes
    // on nothing but that id.
    for (int row : {0, 19}) {
        const int id = page.results().at(size_t(row)).get_id();
        QCOMPARE(page.table()->getRowByDataId(QString::number(id)), row);
        QVERIFY(page.alarmHash().contains(id));
    }
    QCOMPARE(page.lastTips(), alarmSearchTr("TK_SearchFinished"));
}

// Column 3 is headed and filled by category: channel alarms show the channel name there, server
// and device alarms the uid.
void TestAlarmSearch::uidColumnByCategory_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("header");
    QTest::newRow("server") << 1 << alarmSearchTr("TK_Server") + alarmSearchTr("TK_UID");
    QTest::newRow("device") << 2 << alarmSearchTr("TK_Device") + alarmSearchTr("TK_UID");
    QTest::newRow("channel") << 3 << alarmSearchTr("TK_Channel");
}

void TestAlarmSearch::uidColumnByCategory()
{
    QFETCH(int, category);
    QFETCH(QString, header);
    AlarmSearchWidget page;
    page.setAlarmCategory(category);
    QCOMPARE(AlarmSearchWidget::header(category).at(3).m_strName, header);
    AlarmSearchCondition c;
    c.strTime = kEverything;
    c.vecAlarmTypes = typeCodes(category, category);
    c.nProcessState = -99999;
    page.search(c);
    // Must hold before front() is called below, which is undefined on an empty result.
    QVERIFY(page.table()->rowCount() > 0);
    const ParlexAlarmMessage &first = page.results().front();
    QCOMPARE(page.table()->getCellText(0, 3),
             QString::fromStdString(category == 3 ? first.get_channel_name() : first.get_uid()));
    // Alarms without video (2003, 2028) offer the process button only.
    const KtTableDataList row = AlarmSearchWidget::alarmRow(first, 1, category);
    const int code = first.get_alarm_type_code();
    QCOMPARE(row.first().m_nOperatorType,
             (code == 2003 || code == 2028) ? int(KtOperatorEdit) : int(KtOperatorNone));
}

void TestAlarmSearch::downloadSpansThirtySeconds()
{
    AlarmSearchWidget page;
    page.setAlarmCategory(3);
    AlarmSearchCondition c;
    c.strTime = kEverything;
    c.vecAlarmTypes = typeCodes(3, 3);
    c.nProcessState = -99999;
    page.search(c);
    // Points into the results of the page, so no new search may run before its last use.
    const ParlexAlarmMessage *alarm = nullptr;
    // Takes an alarm whose uid the client can resolve to a channel, since a download needs one.
    for (const ParlexAlarmMessage &a : page.results())
        if (ZrpClient::instance()->getChannelByUid(a.get_uid())) {
            alarm = &a;
            break;
        }
    QVERIFY(alarm);
    QSignalSpy spy(&page, &AlarmSearchWidget::download);
    page.slotOperatorButtonClicked(KtOperatorDownload, QString::number(alarm->get_id()));
    QCOMPARE(spy.count(), 1);
    const QDateTime at = QDateTime::fromString(QString::fromStdString(alarm->get_alarm_time()),
                                               QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Taking the entry out empties the spy, so the count of 0 further down shows that the second
    // click emitted nothing.
    const QList<QVariant> args = spy.takeFirst();
    QCOMPARE(args.at(0).toString(), QString::fromStdString(alarm->get_uid()));
    // The range reaches 15 seconds to either side of the alarm, 30 in all.
    QCOMPARE(args.at(1).toString(),
             at.addSecs(-15).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    QCOMPARE(args.at(2).toString(), at.addSecs(15).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    QCOMPARE(args.at(3).toInt(), 1);

    QString begin;
    QString end;
    QVERIFY(AlarmSearchWidget::downloadRange(QStringLiteral("2026-03-04 10:00:00"), begin, end));
    QCOMPARE(begin, QStringLiteral("2026-03-04 09:59:45"));
    QCOMPARE(end, QStringLiteral("2026-03-04 10:00:15"));
    // Fifteen seconds before 00:00:05 lies in the previous year, so the date has to roll back
    // along with the time.
    QVERIFY(AlarmSearchWidget::downloadRange(QStringLiteral("2026-01-01 00:00:05"), begin, end));
    QCOMPARE(begin, QStringLiteral("2025-12-31 23:59:50"));
    // A time that cannot be parsed gives false and no range.
    QVERIFY(!AlarmSearchWidget::downloadRange(QStringLiteral("yesterday"), begin, end));

    // An unknown id and an alarm without uid download nothing.
    page.slotOperatorButtonClicked(KtOperatorDownload, QStringLiteral("987654"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(page.lastTips(), alarmSearchTr("TK_NoSupportedVideoPlay"));
}

void TestAlarmSearch::failedReloadLeavesNoStaleRows()
{
    AlarmSearchWidget page;
    page.setAlarmCategory(3);
    AlarmSearchCondition c;
    c.strTime = kEverything;
    c.vecAlarmTypes = typeCodes(1, 6);
    page.search(c);
    QVERIFY(page.table()->rowCount() > 0);
    // Remembers an id that was on screen, to click it again after its row has gone.
    const int id = page.results().front().get_id();
    // From here on this request fails with the given code, until clearFaults is called.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetAlarmMessageRequestMessage"), -7018));
    page.slotGoToPage(1, 20);
    // Table, results and hash must be emptied together. If one kept its entries, a click could
    // still reach an alarm that is no longer shown.
    QCOMPARE(page.table()->rowCount(), 0);
    QVERIFY(page.results().empty());
    QVERIFY(page.alarmHash().isEmpty());
    QVERIFY(page.lastTips().startsWith(alarmSearchTr("TK_SearchFailed")));
    QCOMPARE(page.lastTipsType(), 2);
    // Nothing to process or play from a row that is gone.
    page.slotOperatorButtonClicked(KtOperatorPlayback, QString::number(id));
    QCOMPARE(page.lastTips(), alarmSearchTr("TK_NoSupportedVideoPlay"));
    m_pd.clearFaults();
    // slotGoToPage takes no condition and repeats the last search, so the failure must not have
    // cost the page its condition.
    page.slotGoToPage(1, 20);
    QVERIFY(page.table()->rowCount() > 0);
}

void TestAlarmSearch::malformedTimeRangeSendsNothing()
{
    AlarmSearchWidget page;
    page.setAlarmCategory(2);
    AlarmSearchCondition c;
    c.vecAlarmTypes = typeCodes(1, 6);
    c.strTime = kEverything;
    // A good search comes first, so that there are rows for the malformed ones to clear.
    page.search(c);
    QVERIFY(page.table()->rowCount() > 0);
    // A range is a begin and an end joined by one tilde. These two have none and one too many.
    for (const QString &time : {QStringLiteral("2026-01-01 00:00:00"), QStringLiteral("a~b~c")}) {
        c.strTime = time;
        page.search(c);
        QVERIFY(page.lastTips().startsWith(alarmSearchTr("TK_SearchFailed")));
        QCOMPARE(page.table()->rowCount(), 0);
        QVERIFY(page.results().empty());
    }
}

// With KT_ALARM_SEARCH_SHOT set, saves a picture of the page with channel alarms there.
void TestAlarmSearch::pictureOfThePage()
{
    const QString path = qEnvironmentVariable("KT_ALARM_SEARCH_SHOT");
    if (path.isEmpty())
        QSKIP("no picture asked for");
    AppTranslationHelper::instance()->reloadLanguageList(AppTranslationHelper::languageListFile());
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    AllAlramWidget page;
    page.resize(1600, 720);
    page.show();
    // The first show builds the panel and searches device alarms.
    QTRY_VERIFY(!page.notShown());
    page.categoryCombo()->setCurrentIndex(page.categoryCombo()->findData(3));
    QTest::qWait(2500); // let the search tip slide away
    // save returns false when the file cannot be written, so a bad path fails the test.
    QVERIFY(page.grab().save(path, "PNG"));
}

void TestAlarmSearch::categoryWithoutItsPageSaysSo()
{
    // No result page registered for licence plates: the stand-in page says why it is empty.
    AllAlramWidget::setResultPageCreator(6, nullptr);
    AllAlramWidget page;
    auto *plates = page.findChild<AlarmResultPage *>(QStringLiteral("pageLicensePlateAlarm"));
    QVERIFY(plates);
    QCOMPARE(plates->placeholderText(), alarmSearchTr("TK_AlarmCategoryNotInstalled"));
    plates->search(GroupAlarmSearchCondition());
    QCOMPARE(plates->lastTips(), alarmSearchTr("TK_AlarmCategoryNotInstalled"));
    // Registers the stub again, because the creator is shared by all pages built after this one.
    AllAlramWidget::setResultPageCreator(6, [] { return new StubResultPage(); });
}

// Checks both sides of the time field: an untouched range moves its end to the present at each
// search, while a range set through the calendar stays fixed.
void TestAlarmSearch::rangeEndFollowsTheClockUntilChosen()
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    AllAlramWidget::setPrivilegeCheck([](int) { return true; });
    AllAlramWidget page;
    page.show();
    QTRY_VERIFY(!page.notShown());
    const int channels = page.categoryCombo()->findData(3, Qt::UserRole);
    QVERIFY(channels >= 0);
    page.categoryCombo()->setCurrentIndex(channels);
    QCOMPARE(page.currentCategory(), 3);
    // The field holds begin and end joined by a tilde, so section 1 is the end.
    const QDateTime opened = QDateTime::fromString(page.timeEdit()->text().section('~', 1), format);
    QVERIFY(opened.isValid());
    // Waits until the clock is past the shown end, so that alarms raised from now on fall outside
    // the range the page opened with.
    QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime() >= opened.addSecs(2), 10000);
    // The platform raises alarms after the page opened.
    const auto schedule = [this](int alarmMs) {
        return m_pd
                .control({{QStringLiteral("cmd"), QStringLiteral("schedule")},
                          {QStringLiteral("alarmMs"), alarmMs}})
                .value(QStringLiteral("ok"))
                .toBool();
    };
    // Asks the platform directly, past the page, for page 1 with one entry, which is the latest
    // alarm. Without any alarm the time returned is invalid.
    const auto newest = [&] {
        std::vector<ParlexAlarmMessage> out;
        ZrpClientAlarmManager::instance()->getAlarmMessages(
                1, 1, out, QString(), QString(), QString(), {2001, 2002, 2004, 2030}, 0, {}, {});
        return out.empty() ? QDateTime()
                           : QDateTime::fromString(
                                     QString::fromStdString(out.front().get_alarm_time()), format);
    };
    QVERIFY(schedule(100));
    QTRY_VERIFY_WITH_TIMEOUT(newest() > opened, 15000);
    // Raising has to stop before the newest time is read. Otherwise a later alarm could slip in
    // and the first row of the search would no longer match it.
    QVERIFY(schedule(0));
    const QDateTime raised = newest();
    // Searched as the field shows it, and the field shows now.
    page.searchButton()->click();
    const QString range = page.timeEdit()->text();
    QCOMPARE(page.channelPage()->condition().strTime, range);
    // The alarm is later than the end shown at opening, so this can hold only if the click moved
    // the end forward.
    QVERIFY2(QDateTime::fromString(range.section('~', 1), format) >= raised, qPrintable(range));
    QVERIFY(!page.channelPage()->results().empty());
    QCOMPARE(QDateTime::fromString(
                     QString::fromStdString(page.channelPage()->results().front().get_alarm_time()),
                     format),
             raised);
    // A range the operator chose stays as chosen, shown again and searched again.
    const QDateTime begin = QDateTime::fromString(QStringLiteral("2026-01-01 00:00:00"), format);
    const QDateTime end = QDateTime::fromString(QStringLiteral("2026-01-31 23:59:59"), format);
    // Stands in for the operator picking a range in the calendar; from here on the end must no
    // longer follow the clock.
    page.slotCalendarChanged(begin, end);
    // Hiding and showing again covers the second way in which the range could be reset, besides
    // the search.
    page.hide();
    page.show();
    page.searchButton()->click();
    QCOMPARE(page.timeEdit()->text(), QStringLiteral("2026-01-01 00:00:00~2026-01-31 23:59:59"));
    QCOMPARE(page.channelPage()->condition().strTime, page.timeEdit()->text());
}

QTEST_MAIN(TestAlarmSearch)
#include "tst_alarm_search.moc"
