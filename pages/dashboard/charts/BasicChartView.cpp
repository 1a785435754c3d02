// Set-up, chart loading and titles; the grain, sort and export buttons; hover callouts and
// drill-down; time range, search and paging; pie switching.

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/QssFormatHelper.h"
#include "pages/dashboard/charts/BasicChart.h"
#include "pages/dashboard/charts/ChartStatisticsSource.h"
#include "platform/parlex/generated/ParlexUsersMeta.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "widgets/calendar/KtCalendarWidget.h"
#include "widgets/calendar/SearchSpanClock.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/controls/ChartWindowPalette.h"
#include "widgets/controls/KtChartView.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/KtTreeView.h"

#include <cmath>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QPieSlice>
#include <QtCharts/QXYSeries>

using namespace QtCharts;

namespace {

// The markers take, in order, a time, a name and a value. slotPieSelected passes an empty value,
// so a slice's callout ends after its label. The handlers fill all three in one arg() call, so a
// percent sign inside a name is not taken for a marker.
const char *const kCalloutTemplate =
        "<p>&nbsp; %1 <br/><br/>                        &nbsp;  <img "
        "src=\":/images/default/charts/nav_dot.png\" width=\"5\" height=\"5\"> %2 &nbsp; %3 </p>";

// The platform pages these bar charts: each page is a request of its own.
bool isPaged(int type)
{
    return type == AlarmStatisticsOfDevices || type == OnlineStatisticsOfDevices ||
            type == TemperatureStatisticsOfPersons;
}

// True whichever way the bars are paged. loadChart creates the buttons from this answer once,
// while getChartTitle and updatePageWidgets ask again at each refresh, so the answer must stay the
// same for a given service type.
bool hasPageButtons(int type)
{
    return isPaged(type) || BasicChart::pagesLocally(type);
}

// Replaces a view's chart; the old one is deleted once the event loop is back.
void replaceChart(KtChartView *view, QChart *chart)
{
    // Fetched before setChart, after which the view no longer leads to it. Deletion is deferred
    // because the swap can happen while a signal of the old chart, its series or a slice is still
    // being handled; passing the chart already shown deletes nothing.
    QChart *old = view->chart();
    view->setChart(chart);
    if (old && old != chart)
        old->deleteLater();
}

} // namespace

// ---- set-up, loading, titles ----

void BasicChart::initForm()
{
    m_pLineWait = new WaitingState(ui->widgetLineChart);
    m_pPieWait = new WaitingState(ui->widgetPieChart);
    m_pBarWait = new WaitingState(ui->widgetBarChart);
    m_pBarWait->setVeilsContent(true);
    ui->lineEdit->setReadOnly(true);
    ui->lineEdit->installEventFilter(this);
    QAction *calendar =
            ui->lineEdit->addAction(QIcon(QStringLiteral(":/images/default/charts/calendar.svg")),
                                    QLineEdit::TrailingPosition);
    connect(calendar, &QAction::triggered, this, &BasicChart::showKtCalendarWidget);
    m_calendar = new KtCalendarWidget(this);
    m_calendar->setShowMode(3);
    // The calendar and the span clock below get the same clock when one is set, so that both agree
    // on what "now" is.
    if (m_clock)
        m_calendar->setClock(m_clock);
    connect(m_calendar, &KtCalendarWidget::signalDataTimeChanged, this,
            &BasicChart::slotCalendarChanged);
    ZrpClient::instance()->getCurrentUser(m_currentUser);
    const QDateTime n = now();
    // Writes the default range, midnight to now, into lineEdit before textChanged is connected to
    // slotSearch further down: setting up the page therefore starts no search of its own.
    slotDataTimeChanged(QDateTime(n.date(), QTime(0, 0)), n, m_timeGrain);
    m_pSpanClock = new SearchSpanClock(ui->lineEdit, rangeFormat(m_timeGrain));
    if (m_clock)
        m_pSpanClock->setClock(m_clock);
    ui->pushButtonAsc->setToolTip(tk("TK_AscMode"));
    ui->pushButtonDesc->setToolTip(tk("TK_DescMode"));
    ui->comboBoxOrgType->addItem(tk("TK_LowSum"), 1);
    ui->comboBoxOrgType->addItem(tk("TK_AllSum"), 2);
    ui->comboBoxOrgType->addItem(tk("TK_OnlyCurrent"), 3);
    ui->carRadio->setText(tk("TK_Vehicle"));
    ui->personRadio->setText(tk("TK_Pedestrian"));
    // The box selects its first item as soon as that is added; this moves it to TK_AllSum. Like
    // the filling above, it comes before currentTextChanged is connected, so neither starts a
    // search. The numbers 1 to 3 are the items' data and do not depend on the language.
    ui->comboBoxOrgType->setCurrentIndex(1);
    connect(ZrpClient::instance(), &ZrpClient::signalOrgaInfoChanged, this,
            [this] { slotOrgaInfoLoad(); });
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &BasicChart::slotSearch);
    connect(ui->comboBox, &QComboBox::currentTextChanged, this, &BasicChart::slotSearch);
    connect(ui->comboBoxOrgType, &QComboBox::currentTextChanged, this, &BasicChart::slotSearch);
    m_requestTimer = new QTimer(this);
    connect(m_requestTimer, &QTimer::timeout, this, &BasicChart::slotTimerReq);
    m_calloutTemplate = QString::fromLatin1(kCalloutTemplate);
    // The exclusive group keeps one of the two buttons checked. It listens to buttonClicked, which
    // a click raises and setChecked does not, so checking carRadio here leaves the pie alone.
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    ui->carRadio->setCheckable(true);
    ui->personRadio->setCheckable(true);
    ui->carRadio->setProperty("buttonType", QStringLiteral("mutex_1"));
    ui->personRadio->setProperty("buttonType", QStringLiteral("mutex_1"));
    group->addButton(ui->carRadio);
    group->addButton(ui->personRadio);
    ui->carRadio->setChecked(true);
    connect(group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &BasicChart::slot_switchPieChart);
    m_lineNames = QStringList {tk("TK_Vehicle"), tk("TK_Pedestrian")};
    ui->pushButtonExport->setProperty("buttonType", QStringLiteral("default"));
    setButtonHighlight(ui->pushButtonDesc, m_descending);
    setButtonHighlight(ui->pushButtonAsc, !m_descending);
    setButtonTexts();
}

// Draws all charts from the lists as they stand, so callers fill or clear the lists first. The
// first call also creates the views, their layouts, the page buttons and the pie's type box; later
// calls only put new charts into the same views, so the layouts and connections survive a reload.
void BasicChart::loadChart()
{
    qDebug() << "BasicChart::loadChart";
    const PairList shown = shownBars(m_barDataList);
    // Has to precede the building of the charts, because getChartTitle writes this name into the
    // line and pie titles. With local pages it is the first bar of the current page, not of the
    // whole list. With no bars shown the name is left as it is.
    if (!shown.isEmpty())
        m_selectedBarName = shown.first().first;
    const bool twoSet = hasTwoBarSets(m_serviceType);
    if (m_chartViews.isEmpty()) {
        qDebug() << "BasicChart::loadChart  frist loadcharts";
        m_barChartView = new KtChartView(twoSet ? createTwoSetBarChart() : createBarChart(),
                                         ui->widgetBarChart);
        m_chartViews.append(m_barChartView);
        auto *barLayout = new QVBoxLayout(ui->widgetBarChart);
        barLayout->setContentsMargins(0, 0, 0, 0);
        auto *row = new QHBoxLayout;
        if (hasPageButtons(m_serviceType)) {
            m_previousButton = new QPushButton(ui->widgetBarChart);
            m_previousButton->setObjectName(QStringLiteral("pushButtonPrevious"));
            m_previousButton->setToolTip(tk("TK_PreviousPage"));
            m_previousButton->setIcon(
                    QIcon(QStringLiteral(":/images/default/charts/page_previous.svg")));
            m_nextButton = new QPushButton(ui->widgetBarChart);
            m_nextButton->setObjectName(QStringLiteral("pushButtonNext"));
            m_nextButton->setToolTip(tk("TK_NextPage"));
            m_nextButton->setIcon(QIcon(QStringLiteral(":/images/default/charts/page_next.svg")));
            // Both start hidden; updatePageWidgets shows the ones that lead somewhere. A hidden
            // button takes no room in the row, so the chart spreads out; when shown, the stretch
            // factors 1, 20 and 1 give the buttons narrow strips at the sides.
            for (QPushButton *b : {m_previousButton, m_nextButton}) {
                b->hide();
                b->setFixedSize(48, 64);
                b->setIconSize(QSize(24, 24));
            }
            row->addWidget(m_previousButton, 1);
            row->addWidget(m_barChartView, 20);
            row->addWidget(m_nextButton, 1);
            connect(m_previousButton, &QPushButton::clicked, this, &BasicChart::slotPrevious);
            connect(m_nextButton, &QPushButton::clicked, this, &BasicChart::slotNext);
        } else {
            row->addWidget(m_barChartView);
        }
        barLayout->addLayout(row);
        m_lineChartView = new KtChartView(twoSet ? createTwoLineChart() : createLineChart(),
                                          ui->widgetLineChart);
        // The order in m_chartViews matters: bars at 0, line at 1, pie at 2 where the service type
        // has one. refreshDetailCharts, refreshPieChart and slot_switchPieChart find their views
        // by these positions.
        m_chartViews.append(m_lineChartView);
        auto *lineLayout = new QVBoxLayout(ui->widgetLineChart);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        lineLayout->addWidget(m_lineChartView);
        // Without a pie the type box hangs on the page itself and stays hidden; with one it sits
        // on the pie's view.
        QWidget *pieParent = this;
        if (hasPieChart(m_serviceType)) {
            m_pieChartView = new KtChartView(createPieChart(), ui->widgetPieChart);
            m_chartViews.append(m_pieChartView);
            auto *pieLayout = new QVBoxLayout(ui->widgetPieChart);
            pieLayout->setContentsMargins(0, 0, 0, 0);
            pieLayout->addWidget(m_pieChartView);
            if (!m_pieCountLabel) {
                m_pieCountLabel = new QLabel(m_pieChartView);
                m_pieCountLabel->setObjectName(QStringLiteral("labelPiecount"));
            }
            m_pieCountLabel->hide();
            pieParent = m_pieChartView;
        }
        // Made for service types without a pie too. It listens to activated, which the user's
        // choice raises and a change made by code does not: clearing, refilling and selecting
        // below cannot run slot_switchPieType.
        if (!m_pieTypeComboBox) {
            m_pieTypeComboBox = new QComboBox(pieParent);
            m_pieTypeComboBox->setObjectName(QStringLiteral("comboBoxPie"));
            m_pieTypeComboBox->setFixedWidth(150);
            m_pieTypeComboBox->hide();
            connect(m_pieTypeComboBox, QOverload<int>::of(&QComboBox::activated), this,
                    &BasicChart::slot_switchPieType);
        }
        connectChartViews();
    } else {
        qDebug() << "BasicChart::loadChart reloadcharts";
        replaceChart(m_barChartView, twoSet ? createTwoSetBarChart() : createBarChart());
        refreshDetailCharts();
        // refreshDetailCharts has already styled the charts and updated the page widgets, so an
        // empty result can stop here. The entries of the pie's type box are left as they were.
        if (m_barDataList.isEmpty()) {
            qDebug() << "BasicChart::loadChart  barDataList is empty";
            return;
        }
    }
    // The data 2 and 1, not the positions, are what slot_switchPieType and retranslateTexts go by.
    // Each load puts the box back on its first entry, TK_ByEtiology.
    if (m_serviceType == TemperatureStatisticsOfGroups) {
        m_pieTypeComboBox->clear();
        m_pieTypeComboBox->addItem(tk("TK_ByEtiology"), 2);
        m_pieTypeComboBox->addItem(tk("TK_ByNumber"), 1);
        m_pieTypeComboBox->setCurrentIndex(0);
    } else if (hasTwoBarSets(m_serviceType)) {
        // The key into m_trafficByImageType is 4 while carRadio is checked and 2 otherwise;
        // slot_switchPieChart and slot_switchPieType choose it the same way, and the three have to
        // agree.
        const int imageType = ui->carRadio->isChecked() ? 4 : 2;
        const auto it = m_trafficByImageType.constFind(imageType);
        if (it != m_trafficByImageType.constEnd()) {
            // The pie list is set to the first kind and the box to index 0, so the two name the
            // same kind. A type without an entry in the map changes neither.
            const QList<int> kinds = getAttributeKinds(it.value());
            if (!kinds.isEmpty())
                setAttributePieList(it.value(), kinds.first());
            m_pieTypeComboBox->clear();
            for (int kind : kinds)
                m_pieTypeComboBox->addItem(AppTranslationHelper::getAttributeTypeText(kind), kind);
            m_pieTypeComboBox->setCurrentIndex(0);
        }
    }
    setChartViewsStyle(true);
    setChartWindowPalette(this);
    updatePageWidgets();
}

// Grain 1 and any unknown number read as months, just as rangeFormat falls back to the month
// format, so the word in a title and the range beside it agree.
QString BasicChart::getTimeGrainText(int grain)
{
    switch (grain) {
    case 2:
        return tk("TK_GrainDay");
    case 3:
        return tk("TK_GrainHour");
    default:
        return tk("TK_GrainMonth");
    }
}

// Builds rich text for one of the three title labels, told apart by pointer. The bar title returns
// early with the name of the statistic and its page; the line and pie titles add the range, the
// selected bar and the grain. Any other label, or null, gets that second form without a statistic.
// It is not a pure getter: see the pie branch.
QString BasicChart::getChartTitle(QLabel *label)
{
    const char *key = nullptr;
    if (label && label == ui->labelBarChartTitle) {
        static const char *const keys[] = {
                "TK_AlarmStatisticsOfOrgas",          "TK_AlarmStatisticsOfDevices",
                "TK_OnlineStatisticsOfOrgas",         "TK_OnlineStatisticsOfDevices",
                "TK_TemperatureStatisticsOfNum",      "TK_TemperatureStatisticsOfPersons",
                "TK_TrafficsStatisticsOfDevices",     "TK_TrafficsStatisticsOfDevices",
                "TK_TemperatureStatisticsOfDevGroups"};
        // Service types count from 1 and the table from 0: type 1 reads keys[0] and type 9 reads
        // keys[8]. Outside that range key stays null and the title has no statistic name. A new
        // type needs an entry in all three tables and a wider check at each.
        if (m_serviceType >= 1 && m_serviceType <= 9)
            key = keys[m_serviceType - 1];
        else
            qDebug() << "ServiceType unkonw";
        // Paged bars say which page of how many is shown.
        QString page;
        // On page 2 of 5 the title ends in "2 / 5"; with a single page nothing is added. The
        // numbers are read at the time of the call, so a title has to be asked for again after the
        // page changes.
        if (hasPageButtons(m_serviceType) && m_totalPages > 1)
            page = QStringLiteral(" &nbsp;&middot;&nbsp; %1 / %2")
                           .arg(m_currentPage)
                           .arg(m_totalPages);
        return QStringLiteral("<html><head><style>font{font-size:15px;}                           "
                              "</style></head><body><font> %1%2</font></body></html>")
                .arg(key ? tk(key) : QString(), page);
    }
    if (label && label == ui->labelLineChartTitle) {
        static const char *const keys[] = {
                "TK_AlarmStatisticsOfNum",       "TK_AlarmStatisticsOfNum",
                "TK_OnlineStatisticsOfNum",      "TK_OnlineStatisticsOfNum",
                "TK_TemperatureStatisticsOfNum", "TK_TemperatureStatisticsOfNum",
                "TK_TrafficsStatisticsOfNum",    "TK_TrafficsStatisticsOfNum",
                "TK_TemperatureStatisticsOfNum"};
        if (m_serviceType >= 1 && m_serviceType <= 9)
            key = keys[m_serviceType - 1];
        else
            qDebug() << "ServiceType unkonw";
    } else if (label && label == ui->labelPieChartTitle) {
        static const char *const keys[] = {"TK_AlarmStatisticsOfType",
                                           "TK_AlarmStatisticsOfType",
                                           "TK_OnlineStatisticsOfType",
                                           "TK_OnlineStatisticsOfType",
                                           "TK_TemperatureStatisticsOfType",
                                           "TK_TemperatureStatisticsOfType",
                                           "TK_TrafficsStatisticsOfType",
                                           "TK_TrafficsStatisticsOfType",
                                           "TK_StatisticalDistributionOfBodytemperatureSnapshot"};
        if (m_serviceType >= 1 && m_serviceType <= 9)
            key = keys[m_serviceType - 1];
        else
            qDebug() << " ServiceType unknown";
        // The traffic pie's title carries no bar name. The member itself is cleared, so the effect
        // outlasts this call: titles asked for later lack the name too until a bar is selected
        // again. drawReport saves and restores the name around its chart building for this reason.
        if (m_serviceType == TrafficsStatisticsOfOrgas ||
            m_serviceType == TrafficsStatisticsOfDevices)
            m_selectedBarName.clear();
    }
    return QStringLiteral("<html><head><style>font{font-size:15px;} #f{color: ") +
            QssFormatHelper::instance()->getValue(QStringLiteral("$word_color_5")) +
            QStringLiteral(";}</style></head><body><font id=\"f\"> %1 %2</font><font> "
                           "%3 &middot; %4</font></body></html>")
                    .arg(ui->lineEdit->text(), m_selectedBarName, getTimeGrainText(m_timeGrain),
                         key ? tk(key) : QString());
}

// Replaces texts in place instead of refilling the boxes: setItemText keeps each item's data and
// the current choice. The pie box's wording is worked out from the stored data, so it must follow
// the same pairing as loadChart, 2 for TK_ByEtiology and otherwise TK_ByNumber.
void BasicChart::retranslateTexts()
{
    setButtonTexts();
    reloadOrgaTree();
    for (QLabel *l : {ui->labelBarChartTitle, ui->labelPieChartTitle, ui->labelLineChartTitle})
        l->setText(getChartTitle(l));
    ui->comboBoxOrgType->setItemText(0, tk("TK_LowSum"));
    ui->comboBoxOrgType->setItemText(1, tk("TK_AllSum"));
    ui->comboBoxOrgType->setItemText(2, tk("TK_OnlyCurrent"));
    ui->pushButtonAsc->setToolTip(tk("TK_AscMode"));
    ui->pushButtonDesc->setToolTip(tk("TK_DescMode"));
    if (m_pieTypeComboBox)
        for (int i = 0; i < m_pieTypeComboBox->count(); ++i) {
            const int data = m_pieTypeComboBox->itemData(i).toInt();
            m_pieTypeComboBox->setItemText(
                    i,
                    m_serviceType == TemperatureStatisticsOfGroups
                            ? tk(data == 2 ? "TK_ByEtiology" : "TK_ByNumber")
                            : AppTranslationHelper::getAttributeTypeText(data));
        }
    // slotOrgaInfoLoad is false on a page that is not visible, which spares it a query. When it
    // succeeds it has filled the group box with the search signal disconnected, so the search has
    // to be started by hand here.
    if (slotOrgaInfoLoad()) {
        slotSearch();
        updatePageWidgets();
    }
}

void BasicChart::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    if (!hasPieChart(m_serviceType))
        return;
    // Either limit alone hides the pie: a page 1200 wide and 599 high has none, one of 1000 by 600
    // does. Showing it calls updatePageWidgets, because the total's font and position are computed
    // from widgetPie's size.
    if (height() < 600 || width() < 1000) {
        ui->widgetPie->hide();
    } else {
        ui->widgetPie->show();
        updatePageWidgets();
    }
}

// An unknown service type leaves nodes as the caller passed it. The two temperature types for
// groups and persons take their nodes from m_source; the other types take the organisation tree
// and, as a side effect, refresh m_orgaList.
void BasicChart::getOrgaNodeList(QVector<Node> &nodes)
{
    if (m_serviceType < 1 || m_serviceType > 9) {
        qDebug() << "ServiceType is default";
        return;
    }
    if (m_serviceType == TemperatureStatisticsOfGroups ||
        m_serviceType == TemperatureStatisticsOfPersons) {
        nodes = m_source->personGroupNodes();
        return;
    }
    const QList<ParlexGroup> &orgas = ZrpClient::instance()->getOrgas();
    m_orgaList.assign(orgas.begin(), orgas.end());
    nodes = ZrpClient::instance()->getOrgaUserNodes();
}

// ---- grain, sort and export buttons ----

void BasicChart::on_pushButtonMonth_clicked()
{
    // Set before the range is written: changing lineEdit's text runs slotSearch at once, and the
    // titles built during that search read m_timeGrain. The day and hour buttons keep the same
    // order.
    m_timeGrain = 1;
    m_calendar->setShowMode(1);
    const QDateTime n = now();
    slotDataTimeChanged(n.addMonths(-6), n, 1);
    followGrain(1);
    setButtonHighlight(ui->pushButtonMonth, true);
    setButtonHighlight(ui->pushButtonDay, false);
    setButtonHighlight(ui->pushButtonHour, false);
}

void BasicChart::on_pushButtonDay_clicked()
{
    m_timeGrain = 2;
    m_calendar->setShowMode(2);
    const QDateTime n = now();
    // Going back seven days fits limitRange exactly: from the 3rd to the 10th is 7 days, which is
    // not more than the limit, so nothing is cut and no tip appears.
    slotDataTimeChanged(n.addDays(-7), n, 2);
    followGrain(2);
    setButtonHighlight(ui->pushButtonMonth, false);
    setButtonHighlight(ui->pushButtonDay, true);
    setButtonHighlight(ui->pushButtonHour, false);
}

void BasicChart::on_pushButtonHour_clicked()
{
    m_timeGrain = 3;
    m_calendar->setShowMode(3);
    const QDateTime n = now();
    // From midnight today to now, so both ends fall on one date, as limitRange demands for hours.
    slotDataTimeChanged(QDateTime(n.date(), QTime(0, 0)), n, 3);
    followGrain(3);
    setButtonHighlight(ui->pushButtonMonth, false);
    setButtonHighlight(ui->pushButtonDay, false);
    setButtonHighlight(ui->pushButtonHour, true);
}

namespace {

// Reorders the second bar list like the first: each category keeps its pair of values.
BasicChart::PairList followOrder(const BasicChart::PairList &sorted,
                                 const BasicChart::PairList &before,
                                 const BasicChart::PairList &second)
{
    // Lists of different length cannot be paired by position, for instance when the second one is
    // empty; it is then handed back in its own order.
    if (second.size() != before.size())
        return second;
    // Marks the positions already taken, so that equal entries each find their own partner instead
    // of all taking the first one's. Example: before is A 5, B 2 and second is A 1, B 7; sorted as
    // B 2, A 5, the result is B 7, A 1.
    QList<bool> used;
    for (int i = 0; i < before.size(); ++i)
        used << false;
    BasicChart::PairList out;
    for (const auto &entry : sorted)
        for (int i = 0; i < before.size(); ++i)
            if (!used.at(i) && before.at(i) == entry) {
                used[i] = true;
                out.append(second.at(i));
                break;
            }
    return out;
}

} // namespace

// Sorts both bar lists in step, and reloads the details and charts only when the order really
// changed. slotSearch calls it too, on freshly loaded lists. m_descending is set at the end
// because the page check needs the previous direction: repeating the same order keeps the page.
void BasicChart::on_pushButtonAsc_clicked()
{
    if (isBusy()) {
        // The lists are rewritten by the request on the wire: sorted once it is back.
        m_pendingSort = PendingSort::Ascending;
        return;
    }
    m_pendingSort = PendingSort::None;
    // Pages of bars held here follow the order: another order starts again at its first page.
    if (pagesLocally(m_serviceType) && m_descending)
        m_currentPage = 1;
    if (!m_barDataList.isEmpty()) {
        const PairList sorted = sortByValue(m_barDataList);
        if (sorted.size() != m_barDataList.size() || !samePairLists(sorted, m_barDataList)) {
            // followOrder compares with the order before sorting, so it has to run before
            // m_barDataList is overwritten. Swapped, the second list would keep its old order and
            // its values would stand under other bars.
            m_secondBarDataList = followOrder(sorted, m_barDataList, m_secondBarDataList);
            m_barDataList = sorted;
            reselectFirstBar();
        }
    }
    setButtonHighlight(ui->pushButtonAsc, true);
    setButtonHighlight(ui->pushButtonDesc, false);
    m_descending = false;
    qDebug() << "BasicChart::on_pushButtonAsc_clicked";
}

void BasicChart::on_pushButtonDesc_clicked()
{
    if (isBusy()) {
        m_pendingSort = PendingSort::Descending;
        return;
    }
    m_pendingSort = PendingSort::None;
    if (pagesLocally(m_serviceType) && !m_descending)
        m_currentPage = 1;
    if (!m_barDataList.isEmpty()) {
        // Descending is the ascending result read backwards, so bars of equal value appear in the
        // reverse of the order sortByValue gives them. Otherwise the steps mirror the ascending
        // button, including the order of the two list assignments.
        const PairList ascending = sortByValue(m_barDataList);
        PairList sorted;
        for (auto it = ascending.crbegin(); it != ascending.crend(); ++it)
            sorted.append(*it);
        if (sorted.size() != m_barDataList.size() || !samePairLists(sorted, m_barDataList)) {
            m_secondBarDataList = followOrder(sorted, m_barDataList, m_secondBarDataList);
            m_barDataList = sorted;
            reselectFirstBar();
        }
    }
    setButtonHighlight(ui->pushButtonDesc, true);
    setButtonHighlight(ui->pushButtonAsc, false);
    m_descending = true;
    qDebug() << "BasicChart::on_pushButtonDesc_clicked";
}

// Order counts as well as content: the same bars in another sequence are not the same list. That
// is what lets the sort buttons tell whether anything has to be redrawn.
bool BasicChart::samePairLists(const PairList &a, const PairList &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i) != b.at(i))
            return false;
    return true;
}

// Loads the details of the first bar on the current page and then redraws every chart. The sort
// buttons and the local page turning rely on it for their redraw. When there are no bars, or
// m_devDataList has no entry of that name, it returns with the charts as they were.
void BasicChart::reselectFirstBar()
{
    const PairList shown = shownBars(m_barDataList);
    if (m_devDataList.isEmpty() || shown.isEmpty())
        return;
    for (const auto &entry : qAsConst(m_devDataList))
        if (entry.first == shown.first().first) {
            // A copy of the key: the query runs the event loop, which may replace the list.
            const QString key = entry.second;
            // The query refills the detail lists, so it comes before the drawing. The return
            // straight after is needed as well: entry and the loop may refer to a list that the
            // query has replaced.
            getChartDataByBarId(key);
            loadChart();
            return;
        }
}

void BasicChart::on_pushButtonExport_clicked()
{
    // Must run before the message is put together: exportChartsToFile stores the final name, with
    // any added .pdf, in m_strLastExportFile even when it fails. After a cancel that member may
    // still name an earlier export, but no message is shown then.
    const ExportResult result = exportChartsToPdf();
    // Says which file was written, or which could not be (a file already there is kept).
    const QString where = QStringLiteral(": ") + QDir::toNativeSeparators(m_strLastExportFile);
    switch (result) {
    case ExportResult::Written:
        KtMessageBoxFlowDownWidget::showMessage(tk("TK_ExportSuccess") + where, this,
                                                KtMessageBoxFlowDownWidget::MessageSuccess);
        break;
    case ExportResult::Failed:
        // The file and why nothing was written.
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::withReason(tk("TK_ExportFailed") + where, m_strLastExportError),
                this, KtMessageBoxFlowDownWidget::MessageError);
        break;
    case ExportResult::Cancelled:
        break;
    }
}

// ---- hovering and drill-down ----

void BasicChart::placeCallout(const QPoint &globalPos)
{
    // The callout is a child of the page, so the global position is converted first. It sits right
    // of the cursor while it fits and flips to the left otherwise. With a page 1000 wide and a
    // callout 200 wide, x 700 puts it at 715, while x 850 puts it at 635.
    const QPoint p = mapFromGlobal(globalPos);
    if (p.x() + m_calloutLabel->width() + 10 < width())
        m_calloutLabel->move(p.x() + 15, p.y() - 15);
    else
        m_calloutLabel->move(p.x() - m_calloutLabel->width() - 15, p.y() - 15);
}

void BasicChart::showCallout(const QString &text, const QPoint &globalPos)
{
    // Created at the first hover, so the pointer is null until then and the other handlers check
    // it.
    if (!m_calloutLabel) {
        m_calloutLabel = new QLabel(this);
        m_calloutLabel->setObjectName(QStringLiteral("LabelCallout"));
        m_calloutLabel->setMinimumSize(200, 70);
        m_calloutLabel->setTextFormat(Qt::RichText);
    }
    m_calloutLabel->setText(text);
    // Sized before it is placed, because placeCallout decides the side from the label's width,
    // which changes with the text.
    m_calloutLabel->adjustSize();
    placeCallout(globalPos);
    m_calloutLabel->show();
    m_calloutLabel->raise();
}

namespace {

void hideCallout(QLabel *callout)
{
    if (callout && callout->isVisible())
        callout->hide();
}

} // namespace

void BasicChart::slotRecvMouseMove(QPoint pos)
{
    if (m_calloutLabel && m_calloutLabel->isVisible())
        placeCallout(pos);
}

// The index counts from the first bar of the shown page, so it is checked against and read from
// shownBars, not m_barDataList. Shows the callout at once but leaves loading the bar's details to
// the timer.
void BasicChart::slotBarSelected(bool status, int index, QBarSet *barset)
{
    if (!barset)
        return;
    const PairList shown = shownBars(m_barDataList);
    if (!status || index >= shown.size() || index < 0) {
        hideCallout(m_calloutLabel);
        return;
    }
    QString second;
    double value = 0;
    QString name;
    // With two sets the set's label names the set, not the bar. The bar's own name comes from the
    // UserData stored on the set under a property for that index, and the value from the set
    // itself, so that each of the two bars shows its own number.
    if (hasTwoBarSets(m_serviceType)) {
        second = barset->label();
        value = barset->at(index);
        name = barset->property(userDataProperty(index)).value<UserData>().name;
    } else {
        second = shown.at(index).first;
        value = shown.at(index).second;
        name = second;
    }
    showCallout(m_calloutTemplate.arg(ui->lineEdit->text(), second, QString::number(value, 'g', 6)),
                QCursor::pos());
    // Starting a running timer begins its wait afresh, so sweeping across several bars requests
    // just the one the cursor settles on. Hovering over the selected bar again requests nothing.
    if (name != m_selectedBarName) {
        m_selectedBarName = name;
        m_requestTimer->start(m_requestDelayMs);
    }
}

// Runs once the cursor has stayed long enough on a new bar. The timer is not set up as
// single-shot, so it is stopped here or it would go on announcing the same bar. The name may have
// been cleared during the wait, hence the check.
void BasicChart::slotTimerReq()
{
    if (!m_selectedBarName.isEmpty())
        emit barSetChanged(m_selectedBarName);
    m_requestTimer->stop();
}

// Loads the details of the named bar and redraws the line and pie charts; the bar chart under the
// cursor is not rebuilt. The name is looked up in m_devDataList, where the first match supplies
// the key; an unknown name changes nothing.
void BasicChart::slotBarSetChanged(QString name)
{
    if (m_devDataList.isEmpty())
        return;
    if (isBusy()) {
        // Loaded once the request on the wire has come back; the details of the bar left
        // go meanwhile.
        m_pendingBarName = name;
        for (const auto &entry : qAsConst(m_devDataList))
            if (entry.first == name) {
                awaitDetails(entry.second);
                break;
            }
        return;
    }
    for (int i = 0; i < m_devDataList.size(); ++i) {
        if (m_devDataList.at(i).first != name)
            continue;
        qDebug() << "BasicChart::slotBarSetChanged" << name << i << m_devDataList.size();
        // A copy of the key: the query runs the event loop, which may replace the list.
        const QString key = m_devDataList.at(i).second;
        getChartDataByBarId(key);
        refreshDetailCharts();
        return;
    }
}

// Redraws the line and, where there is one, the pie from the current lists. With fewer than two
// views the charts have not been created yet and there is nothing to replace. New charts do not
// inherit the look of the old ones, so style and palette are applied again afterwards.
void BasicChart::refreshDetailCharts()
{
    if (m_chartViews.size() < 2)
        return;
    replaceChart(m_chartViews.at(1),
                 hasTwoBarSets(m_serviceType) ? createTwoLineChart() : createLineChart());
    if (hasPieChart(m_serviceType) && m_chartViews.size() > 2)
        replaceChart(m_chartViews.at(2), createPieChart());
    setChartViewsStyle(true);
    setChartWindowPalette(this);
    updatePageWidgets();
}

// Animation and background belong to the chart, not the view, so this has to run again after every
// replacement. It covers all views, including those whose chart did not change; the argument
// affects the antialiasing alone.
void BasicChart::setChartViewsStyle(bool antialiasing)
{
    for (KtChartView *view : qAsConst(m_chartViews)) {
        view->setRenderHint(QPainter::Antialiasing, antialiasing);
        if (QChart *chart = view->chart()) {
            chart->setAnimationOptions(QChart::SeriesAnimations);
            chart->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
        }
    }
}

void BasicChart::slotLineSelected(const QPointF &point, bool state)
{
    if (!state) {
        hideCallout(m_calloutLabel);
        return;
    }
    // A point's x is its position in the list, but arrives as a floating-point number: 2.97 is
    // taken as 3. The bounds check further down ignores positions the list does not have.
    const int index = int(std::round(point.x()));
    const PairList *list = &m_lineDataList;
    QString name = m_selectedBarName;
    if (hasTwoBarSets(m_serviceType)) {
        // With two lines the sending series decides which list and name apply, by its object name.
        // The names Line1 and Line2 must therefore match those given where the series are created,
        // and the slot has to be reached through a signal: called directly, it has no sender and
        // stops.
        const QObject *series = sender();
        if (!series)
            return;
        if (series->objectName() == QLatin1String("Line1")) {
            name = m_lineNames.value(0);
        } else if (series->objectName() == QLatin1String("Line2")) {
            list = &m_secondLineDataList;
            name = m_lineNames.value(1);
        } else {
            return;
        }
    }
    if (index < 0 || index >= list->size())
        return;
    showCallout(m_calloutTemplate.arg(list->at(index).first, name,
                                      QString::number(list->at(index).second)),
                QCursor::pos());
}

void BasicChart::slotPieSelected(QPieSlice *slice, bool state)
{
    if (!slice)
        return;
    // The slice is pushed out by a tenth of the pie's radius while hovered and moves back when the
    // cursor leaves.
    slice->setExploded(state);
    slice->setExplodeDistanceFactor(0.1);
    if (state)
        showCallout(m_calloutTemplate.arg(ui->lineEdit->text(), slice->label(), QString()),
                    QCursor::pos());
    else
        hideCallout(m_calloutLabel);
}

// ---- time range, search, paging ----

QString BasicChart::rangeFormat(int grain)
{
    // showKtCalendarWidget parses these texts back by appending the part each format leaves out,
    // so the formats and its tails have to be changed together.
    switch (grain) {
    case 2:
        return QStringLiteral("yyyy-MM-dd");
    case 3:
        return QStringLiteral("yyyy-MM-dd HH");
    default:
        return QStringLiteral("yyyy-MM");
    }
}

// Returns the range with its end brought within the grain's limit: six months, seven days or a
// single day. The start is never moved, and an end before the start passes unchanged. tip may be
// null; otherwise it receives the text key of the limit applied.
QPair<QDateTime, QDateTime> BasicChart::limitRange(const QDateTime &start, const QDateTime &end,
                                                   int grain, QString *tip)
{
    QDateTime last = end;
    QString cut;
    if (grain == 1 || grain == 2) {
        const QDateTime limit = grain == 1 ? start.addMonths(6) : start.addDays(7);
        // Whole dates are compared, not times. With grain 2, the 1st to the 12th is 11 days
        // against a limit of 7, so the end becomes the 8th; an end late in the evening of the 8th
        // stays as it is.
        if (start.date().daysTo(end.date()) > start.date().daysTo(limit.date())) {
            last = limit;
            cut = QLatin1String(grain == 1 ? "TK_TimeInterval(0-6 months)"
                                           : "TK_TimeInterval(0-7 days)");
        }
    } else if (grain == 3) {
        // The hours of one day: an end on a later day becomes the start's last second.
        if (start.date().daysTo(end.date()) >= 1) {
            last = QDateTime(start.date(), QTime(23, 59, 59));
            cut = QStringLiteral("TK_TimeInterval(1 day)");
        }
    }
    // Written even when nothing was cut, as an empty string, so the caller can test it whatever it
    // held before.
    if (tip)
        *tip = cut;
    return {start, last};
}

void BasicChart::slotDataTimeChanged(const QDateTime &start, const QDateTime &end, int grain)
{
    QString tip;
    const QPair<QDateTime, QDateTime> range = limitRange(start, end, grain, &tip);
    if (!tip.isEmpty())
        setTips(AppLanguageTr::text(tip), 2);
    const QString format = rangeFormat(grain);
    // Once the page is set up, a changed text starts slotSearch from inside this call. An
    // unchanged text raises no signal: picking other days within the same month under the month
    // grain leads to no new search.
    ui->lineEdit->setText(range.first.toString(format) + QLatin1Char('~') +
                          range.second.toString(format));
}

void BasicChart::slotCalendarChanged(const QDateTime &start, const QDateTime &end)
{
    slotDataTimeChanged(start, end, m_timeGrain);
}

void BasicChart::showKtCalendarWidget(bool checked)
{
    Q_UNUSED(checked);
    const QPoint at = ui->lineEdit->pos();
    // Lines up the right edges and leaves a gap of 15 below the field. A field at x 700, 250 wide,
    // with a calendar 400 wide gives x 550.
    const QPoint corner(at.x() + ui->lineEdit->width() - m_calendar->width(),
                        at.y() + ui->lineEdit->height() + 15);
    m_calendar->move(mapToGlobal(corner));
    QStringList parts = ui->lineEdit->text().split(QLatin1Char('~'));
    // A text that is not two parts around "~" is replaced by two empty ones. With just the tail
    // added these do not parse, so the calendar receives invalid times rather than wrong ones.
    if (parts.size() != 2) {
        qDebug() << " timeStrs error";
        parts = QStringList {QString(), QString()};
    }
    // Completes each end to a full time that the one format below can read: an hour text ending in
    // "14" gains ":00:00", and a month ending in "-08" becomes the first of that month at
    // midnight. Both ends thus stand at the beginning of their unit.
    const QString tail = m_timeGrain == 2 ? QStringLiteral(" 00:00:00")
            : m_timeGrain == 3            ? QStringLiteral(":00:00")
                                          : QStringLiteral("-01 00:00:00");
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    m_calendar->setDateTime(QDateTime::fromString(parts.at(0) + tail, format),
                            QDateTime::fromString(parts.at(1) + tail, format));
}

void BasicChart::followGrain(int grain)
{
    // The grain's default range reaches up to now again, in the grain's format.
    m_pSpanClock->setFormat(rangeFormat(grain));
    m_pSpanClock->rearm();
}

// Each way of asking for new bars ends here: a changed range, group or sum type, a page sent by
// the platform, Retry and a change of language. It fetches the data with the bars veiled, then
// lets the outcome decide between a tip, empty charts and a full redraw.
void BasicChart::slotSearch()
{
    // Moving the end to now changes the range's text, which searches by itself.
    if (m_pSpanClock && m_pSpanClock->follow())
        return;
    // An empty group box offers nothing to search for, for instance before its tree has been
    // loaded.
    if (ui->comboBox->count() == 0)
        return;
    if (isBusy()) {
        // The page's own request is on the wire: search again once it is back.
        m_searchPending = true;
        return;
    }
    // The bars of the range or group shown before are veiled while this search's are awaited;
    // a failure is said over them, with Retry.
    const WaitingState::Ticket ticket = m_pBarWait->begin([this] { slotSearch(); });
    // The page may be destroyed while getChartData waits for its answer. The pointer then turns
    // null, and no member may be touched after that.
    QPointer<BasicChart> self(this);
    const int outcome = getChartData();
    if (!self)
        return;
    // The ticket has to be closed on every path on which the page still exists. Outcome 2 leaves
    // the failure text over the bars; the others lift the veil, even when there is no chart to
    // show.
    if (outcome == 2)
        m_pBarWait->fail(ticket, tk("TK_GetFailed") + m_source->errorString());
    else
        m_pBarWait->finish(ticket);
    switch (outcome) {
    case 1:
        setTips(tk("TK_orgNotExist"), 2);
        break;
    case 2:
        setTips(tk("TK_GetFailed") + m_source->errorString(), 3);
        break;
    case 3:
        // The charts show, empty, under their titles: what was shown before was another
        // range's or group's.
        clearBarChartData();
        clearPieAndLineChartData();
        loadChart();
        setTips(tk("TK_NoRecords"), 1);
        break;
    case 4:
        // New data arrive in their own order, so the order chosen last is applied again; as the
        // direction is unchanged, the current page is kept. The sort button's handler redraws only
        // if it had to move something, which is why loadChart follows in either case.
        if (m_descending)
            on_pushButtonDesc_clicked();
        else
            on_pushButtonAsc_clicked();
        loadChart();
        break;
    default:
        break;
    }
}

void BasicChart::slotNext()
{
    // The page number stays between 1 and m_totalPages here and in slotPrevious, even if a button
    // is clicked when there is nowhere to go. It is changed before showPage, which picks the bars
    // by it.
    if (m_currentPage >= m_totalPages)
        return;
    ++m_currentPage;
    showPage();
}

void BasicChart::slotPrevious()
{
    if (m_currentPage <= 1)
        return;
    --m_currentPage;
    showPage();
}

// Serves both kinds of paging: bars held by the platform need a new search, while bars held here
// are cut from the list already loaded.
void BasicChart::showPage()
{
    if (!pagesLocally(m_serviceType)) {
        slotSearch(); // the platform sends the page
        return;
    }
    if (isBusy()) {
        // The lists are rewritten by the request on the wire; the page is drawn from them.
        m_searchPending = true;
        return;
    }
    // The bars are all here: the page is drawn from them, with the details of its first bar.
    reselectFirstBar();
}

// The slice of the list that is on screen, or the whole list where pages are not cut here. With 25
// bars and a page size of 10, page 3 starts at position 20 and holds 5 bars. A page number of 0
// counts as 1, and a page past the end gives an empty list.
BasicChart::PairList BasicChart::shownBars(const PairList &list) const
{
    if (!pagesLocally(m_serviceType))
        return list;
    return list.mid((qMax(1, m_currentPage) - 1) * m_pageSize, m_pageSize);
}

void BasicChart::setLocalPages()
{
    const int bars = m_barDataList.size();
    // Rounds up: 25 bars at 10 a page give (25 + 9) / 10 = 3 pages. No bars still count as one
    // page, so the bounds in the next line stay in order; there a current page of 4 would drop to
    // 3. m_pageSize must be above zero.
    m_totalPages = qMax(1, (bars + m_pageSize - 1) / m_pageSize);
    m_currentPage = qBound(1, m_currentPage, m_totalPages);
}

void BasicChart::setPageInfo(int pageCount, int currentPage)
{
    // The two values are taken together or not at all: a negative one leaves both members as they
    // were. Zero is accepted.
    if (pageCount >= 0 && currentPage >= 0) {
        m_totalPages = pageCount;
        m_currentPage = currentPage;
    }
    qDebug() << "BasicChart::setPageInfo" << pageCount << currentPage;
}

QString BasicChart::totalText(int total)
{
    // 999999 is written in full, while 1234567 becomes 1.23 followed by the word for million.
    if (total < 1000000)
        return QString::number(total);
    return QString::number(total / 1000000.0, 'f', 2) + tk("TK_Million");
}

// Brings everything laid over or beside the charts in line with the current page, pie list and
// size. It changes no data, so it can be called again after each redraw or resize.
void BasicChart::updatePageWidgets()
{
    if (hasPageButtons(m_serviceType)) {
        if (m_nextButton)
            m_nextButton->setVisible(m_currentPage < m_totalPages);
        if (m_previousButton)
            m_previousButton->setVisible(m_currentPage >= 2);
    }
    if (m_pieCountLabel) {
        const int total = sumValues(getValueList(m_pieDataList));
        // Without a positive total there is nothing to write, so the label is hidden, not left
        // showing the previous number.
        if (total < 1) {
            m_pieCountLabel->hide();
        } else {
            const int w = ui->widgetPie->width();
            const int h = ui->widgetPie->height();
            QssFormatHelper *style = QssFormatHelper::instance();
            // Both font sizes grow with the pie's area. For 600 by 400 the sum is 1000, which
            // gives 1000 / 200 + 9 = 14 pixels for the caption and 1000 / 100 + 9 = 19 for the
            // number.
            const QString html =
                    QStringLiteral("<html><head><style>#f{font-size:%1px; color:%2; "
                                   "white-space:pre;line-height:15px;}                             "
                                   "         "
                                   "font{ font-size:%3px; color:%4; white-space:pre; "
                                   "line-height:15px;font-weight:bold}                             "
                                   "          "
                                   "</style> </head> <body><font id=\"f\"> "
                                   "%5</font><br></br><br></br><font> "
                                   "%6</font>                    </body></html>")
                            .arg((h + w) / 200 + 9)
                            .arg(style->getColorWithAlpha(QStringLiteral("$word_color_2"), 0.7f))
                            .arg((h + w) / 100 + 9)
                            .arg(style->getValue(QStringLiteral("$word_color_2")),
                                 tk("TK_PageTotalSize"), totalText(total));
            m_pieCountLabel->setText(html);
            m_pieCountLabel->show();
            m_pieCountLabel->adjustSize();
            // The second term corrects the horizontal position by the width and is zero at 450.
            // For 600 by 400, x is 156 + 15 = 171 and y is 112.
            m_pieCountLabel->move(int(0.26 * w + 10 * (w / 100.0 - 4.5)), int(0.28 * h));
        }
    }
    // The box is 150 wide and keeps 10 free at the right. In a view 800 wide the limit of 450
    // applies, in one 500 wide x is 340, and in one 100 wide it stops at 0.
    if (m_pieTypeComboBox) {
        const bool shown = m_serviceType == TemperatureStatisticsOfGroups ||
                m_serviceType == TrafficsStatisticsOfOrgas ||
                m_serviceType == TrafficsStatisticsOfDevices;
        // Near the donut's top right corner, but always whole inside its view.
        if (shown && m_pieTypeComboBox->parentWidget())
            m_pieTypeComboBox->move(qBound(0,
                                           m_pieTypeComboBox->parentWidget()->width() -
                                                   m_pieTypeComboBox->width() - 10,
                                           450),
                                    28);
        m_pieTypeComboBox->setVisible(shown);
    }
}

// Rebuilds the tree inside the group box and reports whether that worked. It starts no search
// itself; a caller that wants the new selection's bars calls slotSearch after a true result.
bool BasicChart::slotOrgaInfoLoad()
{
    if (!isVisible())
        return false;
    // Clearing and refilling the box changes its current text, and each change would otherwise
    // start a search in the middle of the rebuild.
    disconnect(ui->comboBox, &QComboBox::currentTextChanged, this, &BasicChart::slotSearch);
    ui->comboBox->clear();
    if (!addTreeView()) {
        qDebug() << "BasicChart::slotOrgaInfoLoad  addTreeView fail";
        return false;
    }
    // The model goes in before the view: setView makes the view use the box's model, so in the
    // other order the tree would lose its own.
    ui->comboBox->setModel(m_orgaTreeView->model());
    ui->comboBox->setView(m_orgaTreeView);
    ui->comboBox->setEditable(false);
    ui->comboBox->setMaxVisibleItems(25);
    m_orgaTreeView->expandFirstLevel();
    connect(ui->comboBox, &QComboBox::currentTextChanged, this, &BasicChart::slotSearch);
    return true;
}

// Gives the existing tree new node data without replacing the view or model. The search signal is
// off meanwhile for the same reason as in slotOrgaInfoLoad. Before the tree exists there is
// nothing to update.
void BasicChart::reloadOrgaTree()
{
    if (!m_orgaTreeView)
        return;
    disconnect(ui->comboBox, &QComboBox::currentTextChanged, this, &BasicChart::slotSearch);
    QVector<Node> nodes;
    getOrgaNodeList(nodes);
    m_orgaTreeView->updateItemData(nodes);
    connect(ui->comboBox, &QComboBox::currentTextChanged, this, &BasicChart::slotSearch);
}

// ---- pie switching ----

void BasicChart::slot_switchPieChart(QAbstractButton *button)
{
    Q_UNUSED(button);
    // Emptied first, so a choice without traffic data gives an empty pie and an empty type box
    // rather than the other choice's figures.
    m_pieDataList.clear();
    const int imageType = ui->carRadio->isChecked() ? 4 : 2;
    QList<int> kinds;
    const auto it = m_trafficByImageType.constFind(imageType);
    if (it != m_trafficByImageType.constEnd()) {
        kinds = getAttributeKinds(it.value());
        if (!kinds.isEmpty())
            setAttributePieList(it.value(), kinds.first());
    }
    if (!m_pieTypeComboBox)
        return;
    m_pieTypeComboBox->clear();
    for (int kind : qAsConst(kinds))
        m_pieTypeComboBox->addItem(AppTranslationHelper::getAttributeTypeText(kind), kind);
    if (!kinds.isEmpty())
        m_pieTypeComboBox->setCurrentIndex(0);
    // A pie that resizeEvent has hidden is not redrawn. The pie list has been changed all the
    // same, so the next chart built uses it.
    if (ui->widgetPie->isVisible() && m_chartViews.size() > 2)
        replaceChart(m_chartViews.at(2), createPieChart());
    setChartViewsStyle(true);
    setChartWindowPalette(this);
    updatePageWidgets();
}

void BasicChart::slot_switchPieType(int index)
{
    // Goes by the entry's data, since the position differs between service types. For the
    // temperature groups it is 2 or 1, for the traffic types an attribute kind.
    const int value = m_pieTypeComboBox ? m_pieTypeComboBox->itemData(index).toInt() : 0;
    if (m_serviceType == TemperatureStatisticsOfGroups) {
        if (value == 2) {
            setReasonPieList(m_tempDistributionByEtiology);
            // loadChart puts the box back on its first entry, which is the very one chosen here.
            // Calling it for the other entry would undo the user's choice in the box.
            loadChart();
        } else if (value == 1) {
            // The bar and line charts stay as they are; only the pie changes.
            setAbnormalPieList(m_tempDistributionByNumber);
        }
    } else if (m_serviceType == TrafficsStatisticsOfOrgas ||
               m_serviceType == TrafficsStatisticsOfDevices) {
        const auto it = m_trafficByImageType.constFind(ui->carRadio->isChecked() ? 4 : 2);
        if (it != m_trafficByImageType.constEnd())
            setAttributePieList(it.value(), value);
    }
    refreshPieChart();
}

// The counterpart of refreshDetailCharts for a change that touches the pie alone: the line chart
// and the selected bar stay. Nothing is replaced while the pie is hidden or has no view.
void BasicChart::refreshPieChart()
{
    if (ui->widgetPie->isVisible() && m_chartViews.size() > 2)
        replaceChart(m_chartViews.at(2), createPieChart());
    setChartViewsStyle(true);
    setChartWindowPalette(this);
    updatePageWidgets();
}
