/*
 * Holds what the statistics chart pages have in common: the query condition, the organisation
 * tree, the clearing of charts and data, and the handling of overlapping requests. When shown, the
 * page first loads the organisations and only then searches, updates the paging and sorts
 * descending. While Busy objects exist, further searches, bar changes and sorts are remembered in
 * pending members; the last Busy to go calls finishRequests, which posts them to the event loop.
 * The data lists are shared state and are cleared under m_dataMutex.
 */
#include "pages/dashboard/charts/BasicChart.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/dashboard/charts/ChartStatisticsSource.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/calendar/KtCalendarWidget.h"
#include "widgets/calendar/SearchSpanClock.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/controls/KtChartView.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/tree/KtTreeView.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>

using namespace QtCharts;

// Without a source the platform's one is used. initForm needs the widgets made by setupUi, and a
// subclass's override of it is not reached from here, because the subclass is not yet constructed.
BasicChart::BasicChart(QWidget *parent, unsigned serviceType, ChartStatisticsSource *source)
    : BaseWidget(parent)
    , ui(new BasicChartForm)
    , m_serviceType(int(serviceType))
    , m_source(source ? source : ChartStatisticsSource::platform())
{
    qRegisterMetaType<BasicChart::UserData>("BasicChart::UserData");
    ui->setupUi(this);
    initForm();
}

BasicChart::~BasicChart()
{
    // addTreeView creates the tree without a parent, so it is deleted by hand.
    delete m_orgaTreeView;
    delete ui;
}

// Requests may nest: with two Busy objects alive the first to end takes the count from 2 to 1 and
// nothing happens, the second reaches 0 and releases what was put off.
BasicChart::Busy::~Busy()
{
    if (--m_page->m_busy == 0)
        m_page->finishRequests();
}

QString BasicChart::tk(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// The property name for a bar's data: index 0 gives "barUserData256", index 3 gives
// "barUserData259". Writers and readers must both go through this method.
QByteArray BasicChart::userDataProperty(int index)
{
    return QByteArray("barUserData") + QByteArray::number(256 + index);
}

// Passes the clock on to the calendar and span clock if they exist already. An empty function
// makes now() use the system time again.
void BasicChart::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    if (m_calendar)
        m_calendar->setClock(m_clock);
    if (m_pSpanClock)
        m_pSpanClock->setClock(m_clock);
}

QDateTime BasicChart::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void BasicChart::setExportPathChooser(std::function<QString(const QString &)> chooser)
{
    m_exportPathChooser = std::move(chooser);
}

void BasicChart::setButtonTexts()
{
    ui->carRadio->setText(tk("TK_Vehicle"));
    ui->personRadio->setText(tk("TK_Pedestrian"));
    ui->pushButtonExport->setText(tk("TK_Export"));
    ui->pushButtonMonth->setText(tk("TK_GrainMonth"));
    ui->pushButtonDay->setText(tk("TK_GrainDay"));
    ui->pushButtonHour->setText(tk("TK_GrainHour"));
    ui->labelSort->setText(tk("TK_sort"));
}

void BasicChart::clearBarChartData()
{
    qDebug() << "BasicChart::clearBarChartData ";
    // One lock spans all the lists, so a reader holding the mutex never finds some emptied and
    // others still filled.
    QMutexLocker lock(&m_dataMutex);
    m_barDataList.clear();
    m_secondBarDataList.clear();
    m_devDataList.clear();
    m_devTypeList.clear();
}

void BasicChart::clearPieAndLineChartData()
{
    qDebug() << "BasicChart::clearPieAndLineChartData";
    QMutexLocker lock(&m_dataMutex);
    m_lineDataList.clear();
    m_secondLineDataList.clear();
    m_pieDataList.clear();
}

void BasicChart::clearPieChartData()
{
    qDebug() << "BasicChart::clearPieChartData";
    QMutexLocker lock(&m_dataMutex);
    m_pieDataList.clear();
}

// Resets what is visible: titles, paging buttons, pie controls and charts, which are hidden but
// keep their series. Of the mutex-guarded lists only the pie data goes; bar and line data have
// their own clearing methods.
void BasicChart::clearAllChartData()
{
    ui->labelLineChartTitle->clear();
    ui->labelBarChartTitle->clear();
    ui->labelPieChartTitle->clear();
    for (QWidget *w :
         {static_cast<QWidget *>(m_previousButton), static_cast<QWidget *>(m_nextButton),
          static_cast<QWidget *>(m_pieCountLabel), static_cast<QWidget *>(m_pieTypeComboBox)})
        if (w)
            w->hide();
    for (KtChartView *view : qAsConst(m_chartViews))
        if (view->chart())
            view->chart()->hide();
    m_snapSamples.clear();
    m_trafficByImageType.clear();
    m_tempDistributionByEtiology.clear();
    m_tempDistributionByNumber.clear();
    clearPieChartData();
}

// Always returns two entries, so callers may use at(0) and at(1) unchecked.
// "2024-05-01~2024-05-07" gives the two dates; an empty field or a second '~' gives two empty
// strings. Spaces around the '~' are kept.
QStringList BasicChart::rangeParts() const
{
    const QStringList parts = ui->lineEdit->text().split(QLatin1Char('~'));
    if (parts.size() != 2)
        return {QString(), QString()};
    return parts;
}

void BasicChart::compareCondition()
{
    const QStringList range = rangeParts();
    QueryCondition now;
    now.userId = m_currentUser.get_id();
    now.startTime = range.at(0);
    now.endTime = range.at(1);
    now.orgaId = getOrgaID();
    now.timeGrain = m_timeGrain;
    const QueryCondition &last = m_lastCondition;
    // Any difference in user, range, organisation or grain makes this a new query, and paging
    // starts over at page 1 of 1. On page 3 of 5, a repeated search stays on page 3, while a
    // switch from day to hour returns to page 1.
    if (now.userId != last.userId || now.startTime != last.startTime ||
        now.endTime != last.endTime || now.orgaId != last.orgaId ||
        now.timeGrain != last.timeGrain) {
        m_lastCondition = now;
        m_totalPages = 1;
        m_currentPage = 1;
    }
    qDebug() << "BasicChart::compareCondition";
}

bool BasicChart::addTreeView()
{
    QVector<Node> nodes;
    getOrgaNodeList(nodes);
    // The old tree goes before the nodes are checked, so pointers to it are invalid after this
    // call even when it returns false. With no nodes an empty tree remains.
    delete m_orgaTreeView;
    m_orgaTreeView = new KtTreeView(nullptr);
    if (nodes.isEmpty()) {
        setTips(tk("TK_orgNotExist"), 2);
        return false;
    }
    m_orgaTreeView->appendItemData(nodes);
    m_orgaTreeView->expandAllNodes();
    Node root;
    if (!m_orgaTreeView->getRootItemData(root)) {
        qCritical() << "get current orga failed!";
        return false;
    }
    m_orgaTreeView->setRootAsCurrentItem();
    return true;
}

void BasicChart::removeAllSeries()
{
    for (KtChartView *view : qAsConst(m_chartViews)) {
        QChart *chart = view->chart();
        if (!chart)
            continue;
        // series() and axes() return copies of the lists, so removing inside the loops is fine.
        // Only horizontal axes are detached; vertical ones stay on the chart.
        for (QAbstractSeries *series : chart->series())
            chart->removeSeries(series);
        chart->removeAllSeries();
        for (QAbstractAxis *axis : chart->axes(Qt::Horizontal))
            chart->removeAxis(axis);
    }
}

// Unique connections let this run repeatedly without one mouse move or bar change being handled
// twice.
void BasicChart::connectChartViews()
{
    connect(this, &BasicChart::barSetChanged, this, &BasicChart::slotBarSetChanged,
            Qt::UniqueConnection);
    for (KtChartView *view : qAsConst(m_chartViews))
        connect(view, &KtChartView::mouseMoved, this, &BasicChart::slotRecvMouseMove,
                Qt::UniqueConnection);
}

void BasicChart::doAfterWidgetShow()
{
    auto *spinner = new KtLoaddingWidget(this);
    spinner->startLoadding();
    m_loading = spinner;
    qDebug() << "BasicChart::doAfterWidgetShow Type" << m_serviceType;
    // The search reads the organisation, so it is skipped when the organisations could not be
    // loaded.
    const bool loaded = slotOrgaInfoLoad();
    // The search shows its own waiting over the bars.
    delete spinner;
    if (loaded) {
        slotSearch();
        updatePageWidgets();
        on_pushButtonDesc_clicked();
    }
}

void BasicChart::doAfterWidgetHide()
{
    qDebug() << "BasicChart::doAfterWidgetHide Type" << m_serviceType;
    m_bFirstShow = true;
}

bool BasicChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lineEdit && event->type() == QEvent::MouseButtonPress) {
        showKtCalendarWidget(true);
        // Returning true keeps the press from the line edit; a click opens the calendar instead of
        // placing the cursor.
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

void BasicChart::finishRequests()
{
    // A search asked for while a request was on the wire runs now, once.
    if (m_searchPending && !m_bClosing) {
        // Cleared before the search is posted, so it runs once. The zero timer lets the code that
        // held the last Busy unwind first, and with this as context nothing fires after the page
        // is destroyed.
        m_searchPending = false;
        QTimer::singleShot(0, this, &BasicChart::slotSearch);
    }
    if (!m_pendingBarName.isEmpty()) {
        // The lambda needs its own copy because the member is emptied on the next line.
        const QString name = m_pendingBarName;
        m_pendingBarName.clear();
        QTimer::singleShot(0, this, [this, name] { slotBarSetChanged(name); });
    }
    // A sort asked for meanwhile applies to the lists as they came back.
    if (m_pendingSort != PendingSort::None) {
        QTimer::singleShot(0, this, [this] {
            // Read when the timer fires, not when it is set, so a sort order changed in between
            // wins.
            if (m_pendingSort == PendingSort::Ascending)
                on_pushButtonAsc_clicked();
            else if (m_pendingSort == PendingSort::Descending)
                on_pushButtonDesc_clicked();
        });
    }
}

void BasicChart::setServiceType(int type)
{
    // Only the assignment depends on a change. The constructor has already stored the type, so a
    // call with that same type must still set up the widgets below.
    if (type != m_serviceType) {
        m_serviceType = type;
        qDebug() << "setServiceType type:" << type;
    }
    if (type == OnlineStatisticsOfOrgas || type == OnlineStatisticsOfDevices)
        ui->widgetPie->hide();
    if (type == AlarmStatisticsOfDevices || type == OnlineStatisticsOfDevices ||
        type == TemperatureStatisticsOfPersons || type == TrafficsStatisticsOfDevices ||
        type == TemperatureStatisticsOfDevGroups)
        ui->comboBoxOrgType->hide();
    if (type == TemperatureStatisticsOfGroups || type == TemperatureStatisticsOfPersons) {
        ui->pushButtonHour->hide();
        // With the hour button hidden, the day becomes the starting grain; all other types start
        // with hours.
        on_pushButtonDay_clicked();
    } else {
        on_pushButtonHour_clicked();
    }
    const bool traffic = type == TrafficsStatisticsOfOrgas || type == TrafficsStatisticsOfDevices;
    ui->carRadio->setVisible(traffic);
    ui->personRadio->setVisible(traffic);
}

void BasicChart::setButtonHighlight(QPushButton *button, bool on)
{
    if (!button)
        return;
    button->setProperty("highlight", on);
    // The chosen grain and sort order stand out from the others.
    button->setProperty("buttonType", on ? QStringLiteral("select") : QStringLiteral("noselect"));
    // Qt evaluates style sheet rules on properties when a widget is polished, so without this pair
    // the changed properties would not show.
    style()->unpolish(button);
    style()->polish(button);
    button->update();
}
