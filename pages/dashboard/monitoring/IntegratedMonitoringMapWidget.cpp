#include "pages/dashboard/monitoring/IntegratedMonitoringMapWidget.h"

#include "pages/dashboard/monitoring/DashboardRefresher.h"
#include "pages/dashboard/panels/DashboardHost.h"
#include "pages/dashboard/panels/DayStatisticChart.h"
#include "pages/dashboard/panels/HourPersonCarStatistic.h"
#include "pages/dashboard/panels/RangeStatisticsWidget.h"
#include "pages/dashboard/panels/SnapStatistics.h"
#include "pages/dashboard/persons/PersonSnapStatistic.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"
#include "gis/page/GisMapPageBase.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/maps/ZRPClientMapManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/KtTreeView.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString overlayText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

} // namespace

IntegratedMonitoringMapWidget::IntegratedMonitoringMapWidget(QWidget *parent, Sources sources)
    : GisMapGraphWidget(parent)
    , m_host(new DashboardHost(this))
    , m_refresher(new DashboardRefresher(sources.statistics, this))
{
    qRegisterMetaType<ParlexAlarmMessage>("ParlexAlarmMessage");
    qRegisterMetaType<ST_MSGCenterDetectionDevAndSnapStatistics>(
            "ST_MSGCenterDetectionDevAndSnapStatistics");
    m_host->setContainer(parent);
    buildForm(sources);
    qDebug() << "IntegratedMonitoringMapWidget init";
    m_refresher->setChoice(m_range->getCurChoosedOrga().get_id(),
                           m_attendance->currentAttendanceGroupIds());
    connectSignals();
    m_close->setFocusPolicy(Qt::NoFocus);
    BaseHelper::setWidgetStyle(m_close, BaseHelper::StyleDefaultButton);
    retranslateTexts();
    m_title->hide();
    // Nothing is known of the first choice yet.
    awaitChoice(true, true);
    restoreChoice();
    m_refresher->refreshData();
}

IntegratedMonitoringMapWidget::~IntegratedMonitoringMapWidget()
{
    stopRefresh();
}

void IntegratedMonitoringMapWidget::buildForm(const Sources &sources)
{
    auto *top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);

    m_title = new QWidget(this);
    m_title->setObjectName(QStringLiteral("widgetTitle"));
    m_title->setFixedHeight(54);
    auto *titleRow = new QHBoxLayout(m_title);
    titleRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_titleLabel = new QLabel(m_title);
    m_titleLabel->setObjectName(QStringLiteral("label"));
    m_titleLabel->setIndent(15);
    titleRow->addWidget(m_titleLabel);
    titleRow->addStretch(1);
    m_close = new QPushButton(m_title);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    // A plain cross on the title bar, as on every window's title.
    m_close->setIcon(QIcon(QStringLiteral(":/images/default/common/close_13.png")));
    m_close->setFixedSize(36, 36);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral(
            "QPushButton#pushButtonClose { background: transparent; border: none; }"
            "QPushButton#pushButtonClose:hover { background: rgba(255, 255, 255, 30); }"));
    titleRow->addWidget(m_close);
    top->addWidget(m_title);

    auto *columns = new QHBoxLayout;
    columns->setObjectName(QStringLiteral("horizontalLayout"));
    columns->setSpacing(5);
    columns->setContentsMargins(5, 5, 5, 5);

    auto *left = new QVBoxLayout;
    m_range = new RangeStatisticsWidget(this, m_host);
    m_range->setObjectName(QStringLiteral("widgetRangeStatistics"));
    m_range->setMinimumSize(260, 350);
    m_range->setMaximumSize(260, 420);
    m_snap = new SnapStatistics(this);
    m_snap->setObjectName(QStringLiteral("widgetSnapStatistics"));
    m_snap->setFixedWidth(260);
    m_day = new DayStatisticChart(this, m_host);
    m_day->setObjectName(QStringLiteral("widgetDayStatistics"));
    m_day->setFixedWidth(260);
    left->addWidget(m_range, 350);
    left->addWidget(m_snap, 245);
    left->addWidget(m_day, 330);
    columns->addLayout(left, 260);

    auto *middle = new QVBoxLayout;
    middle->setObjectName(QStringLiteral("verticalLayout_2"));
    middle->addStretch(1);
    m_hour = new HourPersonCarStatistic(this);
    m_hour->setObjectName(QStringLiteral("widgetHourPersonCarStatistics"));
    m_hour->setFixedHeight(220);
    middle->addWidget(m_hour);
    columns->addLayout(middle, 1380);

    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout_3"));
    right->addSpacing(40); // room for the map's tool bar above the panels
    m_attendance = new ComprehensiveAttendance(this, sources.groups);
    m_attendance->setObjectName(QStringLiteral("widgetAttendanceStatistics"));
    right->addWidget(m_attendance);
    if (sources.personSnapshots) {
        m_persons = new PersonSnapStatistic(this, m_host, sources.persons);
        m_persons->setObjectName(QStringLiteral("widgetPersonSnapStatistics"));
        right->addWidget(m_persons);
    }
    m_alarms = new RealTimeAlarmStatistic(this, m_host, sources.alarmVideos);
    m_alarms->setObjectName(QStringLiteral("widgetRealTimeAlarmStatistics"));
    right->addWidget(m_alarms, 1);
    for (QWidget *panel : std::initializer_list<QWidget *> {m_attendance, m_persons, m_alarms}) {
        if (panel)
            panel->setFixedWidth(261);
    }
    columns->addLayout(right, 261);
    top->addLayout(columns, 1);

    // The panels and the title bar on the dashboard's background, the map showing between them.
    const QColor background = QssFormatHelper::instance()->getColor(
            QStringLiteral("$background_IntegratedMonitoring_1"));
    const QString colour = QStringLiteral("rgba(%1,%2,%3,%4)")
                                   .arg(background.red())
                                   .arg(background.green())
                                   .arg(background.blue())
                                   .arg(background.alpha());
    const QString style = QStringLiteral("#%1{background-color:%2;}");
    for (QWidget *panel : std::initializer_list<QWidget *> {m_title, m_range, m_snap, m_day, m_hour,
                                                            m_attendance, m_persons, m_alarms}) {
        if (!panel)
            continue;
        panel->setAttribute(Qt::WA_StyledBackground);
        panel->setStyleSheet(panel->styleSheet() + style.arg(panel->objectName(), colour));
    }
    m_figuresWait = new WaitingState(m_range->figuresArea());
    m_snapWait = new WaitingState(m_snap);
    m_dayWait = new WaitingState(m_day->chartArea());
    m_hourWait = new WaitingState(m_hour->chartArea());
    m_attendanceWait = new WaitingState(m_attendance->figuresArea());
    // The alarm rows lie on the panel's background too.
    m_alarms->setStyleSheet(m_alarms->styleSheet() +
                            QStringLiteral("#widgetRealTimeAlarmStatistics QWidget"
                                           "{background:transparent;}"));
}

void IntegratedMonitoringMapWidget::connectSignals()
{
    auto keep = [this](QMetaObject::Connection c) { m_connections << c; };
    keep(connect(
            ZrpClient::instance(),
            &ZrpClient::signalParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage,
            this,
            &IntegratedMonitoringMapWidget::
                    slotProcessParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage));
    keep(connect(m_range, &RangeStatisticsWidget::sigCurChoosedOrgaChanged, this,
                 &IntegratedMonitoringMapWidget::slotCurChoosedOrgaChanged));
    keep(connect(m_attendance, &ComprehensiveAttendance::sig_attendanceGroupChanged, this,
                 &IntegratedMonitoringMapWidget::slotCurChoosedAttendanceChanged));
    keep(connect(m_day, &DayStatisticChart::sig_isWidgetHide, m_range,
                 &RangeStatisticsWidget::slotwidgetDayStatisticsHide));
    keep(connect(m_host, &DashboardHost::sigFullScreen, this,
                 &IntegratedMonitoringMapWidget::slotFullScreenStateChange));
    keep(connect(m_alarms, &RealTimeAlarmStatistic::sig_AlarmMessageClicked, this,
                 &IntegratedMonitoringMapWidget::slotAlarmMessageClicked));
    keep(connect(m_close, &QPushButton::clicked, this,
                 &IntegratedMonitoringMapWidget::on_pushButtonClose_clicked));
    // The refresh cycle's answers go to the panels.
    keep(connect(m_refresher, &DashboardRefresher::toast, this,
                 &IntegratedMonitoringMapWidget::toast));
    keep(connect(m_refresher, &DashboardRefresher::figuresReady, this,
                 [this](QVector<int> figures) {
                     m_range->updateFigures(figures);
                     m_snap->updateFigures(figures);
                     // Figures come only with an answer: they take an earlier failure away.
                     settled(m_figuresWait, DashboardRefresher::FiguresPart);
                     settled(m_snapWait, DashboardRefresher::FiguresPart);
                 }));
    keep(connect(m_refresher, &DashboardRefresher::dayDataReady, this,
                 [this] { settled(m_dayWait, DashboardRefresher::DaysPart); }));
    keep(connect(m_refresher, &DashboardRefresher::hourDataReady, this,
                 [this] { settled(m_hourWait, DashboardRefresher::HoursPart); }));
    keep(connect(m_refresher, &DashboardRefresher::attendanceReady, this,
                 [this] { settled(m_attendanceWait, DashboardRefresher::AttendancePart); }));
    // An empty answer leaves the figures blank: nothing more is awaited.
    keep(connect(m_refresher, &DashboardRefresher::refreshDone, this, [this] {
        for (WaitingState *wait : {m_dayWait, m_hourWait, m_attendanceWait})
            answered(wait);
        m_failedNow.clear();
    }));
    keep(connect(m_refresher, &DashboardRefresher::partFailed, this,
                 [this](int part, const QString &text) {
                     m_failedNow.insert(part);
                     QList<WaitingState *> waits;
                     if (part == DashboardRefresher::FiguresPart)
                         waits = {m_figuresWait, m_snapWait};
                     else if (part == DashboardRefresher::DaysPart)
                         waits = {m_dayWait};
                     else if (part == DashboardRefresher::HoursPart)
                         waits = {m_hourWait};
                     else if (part == DashboardRefresher::AttendancePart)
                         waits = {m_attendanceWait};
                     for (WaitingState *wait : qAsConst(waits))
                         wait->fail(wait->currentTicket(), text);
                 }));
    if (m_persons) {
        keep(connect(m_refresher, &DashboardRefresher::strangersDue, m_persons,
                     &PersonSnapStatistic::refreshStrangerInfo));
        keep(connect(m_persons, &PersonSnapStatistic::sig_toast, this,
                     &IntegratedMonitoringMapWidget::toast));
    }
    keep(connect(m_refresher, &DashboardRefresher::dayDataReady, m_day,
                 &DayStatisticChart::setData));
    keep(connect(m_refresher, &DashboardRefresher::hourDataReady, m_hour,
                 &HourPersonCarStatistic::setStatisticData));
    keep(connect(m_refresher, &DashboardRefresher::attendanceReady, m_attendance,
                 [this](ST_AttendanceInfoStatisticsOfAttendanceGroupRecords r) {
                     m_attendance->setAttendanceInfo(r.should_attend, r.really_attended, r.late,
                                                     r.left_early);
                 }));
}

void IntegratedMonitoringMapWidget::restoreChoice()
{
    int mapId = 0;
    QPointF centre;
    int zoom = 0;
    ParlexGroup orga;
    std::vector<int> groups;
    if (!ZRPClientMapManager::instance()->getMonitorViewState(mapId, centre, zoom, orga, groups))
        return;
    for (const ParlexGroup &known : ZrpClient::instance()->getOrgas()) {
        if (known.get_id() != orga.get_id())
            continue;
        // As if the operator had picked it: the panel tells the overlay, which refreshes.
        Node node;
        node.id = known.get_id();
        node.name = QString::fromStdString(known.get_group_name());
        node.record = &known;
        m_range->slotOrgaTreeItemClicked(node);
        break;
    }
    if (groups.empty())
        return;
    for (const Node &node : m_attendance->groupNodes()) {
        if (node.id != groups.front())
            continue;
        m_refresher->setChoice(m_refresher->organizationId(), groups);
        m_attendance->setAttendanceGroupName(node.name);
        break;
    }
}

void IntegratedMonitoringMapWidget::getChoice(ParlexGroup &orga,
                                              std::vector<int> &attendanceGroups) const
{
    orga = m_range->getCurChoosedOrga();
    attendanceGroups = m_refresher->attendanceGroups();
}

void IntegratedMonitoringMapWidget::stopRefresh()
{
    if (m_stopped)
        return;
    m_stopped = true;
    m_refresher->stop();
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
}

void IntegratedMonitoringMapWidget::retranslateTexts()
{
    m_titleLabel->setText(overlayText("TK_IntegratedMonitoring"));
}

void IntegratedMonitoringMapWidget::toast(const QString &text, int kind)
{
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, KtMessageBoxFlowDownWidget::MessageType(qBound(1, kind, 3)));
}

void IntegratedMonitoringMapWidget::slotCurChoosedOrgaChanged(ParlexOrga orga)
{
    awaitChoice(true, false);
    m_refresher->slotCurChoosedOrgaChanged(orga.get_id());
}

void IntegratedMonitoringMapWidget::slotCurChoosedAttendanceChanged(std::vector<int> groups)
{
    awaitChoice(false, true);
    m_refresher->slotCurChoosedAttendanceChanged(groups);
}

void IntegratedMonitoringMapWidget::awaitChoice(bool orga, bool attendance)
{
    const auto retry = [this] { refreshChoice(); };
    if (orga) {
        m_range->clearFigures();
        m_snap->clearFigures();
        m_day->setData({}, {}, {});
        m_hour->setStatisticData({}, {});
        for (WaitingState *wait : {m_figuresWait, m_snapWait, m_dayWait, m_hourWait})
            wait->begin(retry);
    }
    if (attendance) {
        m_attendance->clearAttendanceInfo();
        m_attendanceWait->begin(retry);
    }
}

void IntegratedMonitoringMapWidget::refreshChoice()
{
    if (m_stopped)
        return;
    awaitChoice(true, true);
    m_refresher->slotCurChoosedOrgaChanged(m_refresher->organizationId());
}

void IntegratedMonitoringMapWidget::answered(WaitingState *wait)
{
    if (wait->isWaiting())
        wait->finish(wait->currentTicket());
}

void IntegratedMonitoringMapWidget::settled(WaitingState *wait, int part)
{
    // The part's data of a refresh that failed for it is what the panel had: that failure stays.
    if (m_failedNow.contains(part))
        return;
    if (wait->isWaiting())
        wait->finish(wait->currentTicket());
    // A later refresh answered where an earlier one failed: its figures are on the panel now,
    // and the failure no longer lies over them.
    else if (wait->isMessageShown())
        wait->cancel();
}

void IntegratedMonitoringMapWidget::
        slotProcessParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(
                ST_MSGCenterDetectionDevAndSnapStatistics figures)
{
    m_refresher->slotProcessParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(
            figures);
}

void IntegratedMonitoringMapWidget::slotNotifyTimeOut()
{
    m_refresher->slotNotifyTimeOut();
}

void IntegratedMonitoringMapWidget::slotrefreshTimeOut()
{
    m_refresher->slotrefreshTimeOut();
}

void IntegratedMonitoringMapWidget::slotFullScreenStateChange(bool full)
{
    m_title->setVisible(full);
    m_title->raise();
    if (full)
        m_day->show();
}

void IntegratedMonitoringMapWidget::on_pushButtonClose_clicked()
{
    emit exitFullScreen(FunctionToolWidget::FullScreen);
}

void IntegratedMonitoringMapWidget::showEvent(QShowEvent *event)
{
    loadAttendanceGroups();
    GisMapGraphWidget::showEvent(event);
}

void IntegratedMonitoringMapWidget::loadAttendanceGroups()
{
    const QVector<Node> nodes = m_attendance->groupNodes();
    KtTreeView *tree = m_attendance->attendanceGroupTree();
    if (!tree)
        return;
    tree->clear();
    if (!nodes.isEmpty()) {
        tree->appendItemData(nodes, true);
        tree->expandFirstLevel();
    }
    const QString shown = m_attendance->attendanceGroupText();
    for (const Node &node : nodes) {
        if (node.name == shown)
            return;
    }
    tree->setRootAsCurrentItem();
}

void IntegratedMonitoringMapWidget::slotAlarmMessageClicked(ParlexAlarmMessage alarm)
{
    const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(alarm.get_uid());
    if (channel && m_page) {
        // Copies: showing a map asks the platform, and the cache may change meanwhile.
        const int channelId = channel->get_id();
        const int mapId = channel->get_map_id();
        if (mapId > 0)
            m_page->slotSubMapButtonClicked(mapId);
        // Placed since the map was shown (on another page, say): the map shows anew.
        if (!m_page->channelTable().contains(channelId))
            m_page->reloadShownMap();
        const auto it = m_page->channelTable().constFind(channelId);
        if (it != m_page->channelTable().cend()) {
            const ParlexChannel placed = it.value();
            const ParlexLocalMap map = m_page->findMapById(placed.get_map_id());
            if (map.get_local_map_type() == 1) {
                qDebug() << "slotAlarmMessageClicked->getDevPosition seccuss uid = "
                         << placed.get_id();
                const QStringList parts =
                        QString::fromStdString(placed.get_position()).split(QLatin1Char(','));
                if (parts.size() >= 2)
                    setCenterAndZoom(QPointF(parts[0].toDouble(), parts[1].toDouble()), 18);
                return;
            }
            if (map.get_local_map_type() == 2)
                return;
        }
    }
    toast(overlayText("TK_DevNotOnMap"), 1);
}
