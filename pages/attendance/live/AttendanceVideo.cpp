#include "pages/attendance/live/AttendanceVideo.h"

#include "app/core/AppContext.h"
#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "media/facecards/CardSlide.h"
#include "media/facecards/CompareCardText.h"
#include "media/facecards/CompareWidget.h"
#include "media/facecards/PreviewSlideFlow.h"
#include "media/facecards/PreviewSlideStrip.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/liveview/DeviceWidget.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/dashboard/AttendanceGroupStatistics.h"
#include "pages/attendance/dashboard/AttendanceGroupWidget.h"
#include "pages/attendance/dashboard/AttendanceStatisticsCircle.h"
#include "pages/attendance/live/AttendanceCard.h"
#include "pages/attendance/live/AttendancePreviewSettings.h"
#include "serverlink/WaitingState.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "widgets/helpers/SpeechHelper.h"
#include "widgets/pictureflow/PictureFlow.h"

#include <utility>
#include <QDateTime>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The card column's width range; a card wider than the room widens it.
constexpr int kAttendanceCardColumnMinWidth = 280;
constexpr int kAttendanceCardColumnMaxWidth = 448;

QFrame *makeAttendanceLiveLine(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    return line;
}

QLabel *makeAttendanceLivePicture(QWidget *parent, const char *name, const char *path)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(QPixmap(QLatin1String(path)));
    return label;
}

QLabel *makeAttendanceLiveLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton *makeAttendanceLiveButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

const char *const kTitleDot = ":/images/default/attendance/title_dot.png";

// The whole text of a statistics heading, which the button may show elided.
const char *const kHeadingText = "headingText";
const int kHeadingPadding = 2;
} // namespace

AttendanceVideo::AttendanceVideo(QWidget *parent)
    : LiveVideoPage(parent)
{
    setFunctionId(kFunctionId);
    m_pFiguresTimer = new QTimer(this);
    makeSlideStrip();
    m_pIntake = new CompareDownloadIntake(this);
    m_pIntake->setReceiver(this);
    setupForm();
    setVideoGrid(m_ui.VideoPlayWidget);
    passKeysOn();
    initForm();
}

AttendanceVideo::~AttendanceVideo()
{
    // Downloads still queued are withdrawn; their copies end here.
    m_pIntake->close();
}

void AttendanceVideo::setupForm()
{
    setObjectName(QStringLiteral("AttendanceVideo"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1514, 845);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_ui.widgetMain = new QWidget(this);
    m_ui.widgetMain->setObjectName(QStringLiteral("widgetMain"));
    outer->addWidget(m_ui.widgetMain);
    auto *main = new QHBoxLayout(m_ui.widgetMain);

    // Column 1: figures, grouping table, device list.
    m_ui.widget = new QWidget(m_ui.widgetMain);
    m_ui.widget->setObjectName(QStringLiteral("widget"));
    m_ui.widget->setMinimumWidth(250);
    m_ui.widget->setMaximumWidth(290);
    auto *left = new QVBoxLayout(m_ui.widget);
    left->setSpacing(6);
    left->setContentsMargins(0, 0, 0, 0);
    const Heading statistics = addHeading(m_ui.widget, nullptr, "label_2", QLatin1String(kTitleDot),
                                          "labelDataStatistics");
    QHBoxLayout *title = statistics.row;
    m_ui.labelDataStatistics = statistics.title;
    m_ui.pushButtonAttendanceGroup =
            makeAttendanceLiveButton(m_ui.widget, "pushButtonAttendanceGroup");
    m_ui.pushButtonAttendanceGroup->setLayoutDirection(Qt::RightToLeft);
    m_ui.pushButtonAttendanceGroup->setIcon(
            QIcon(QStringLiteral(":/images/default/attendance/drop_10.png")));
    title->addWidget(m_ui.pushButtonAttendanceGroup);
    left->addLayout(title);
    left->addWidget(makeAttendanceLiveLine(m_ui.widget, "line_3"));

    m_ui.widgetCircle = new QWidget(m_ui.widget);
    m_ui.widgetCircle->setObjectName(QStringLiteral("widgetCircle"));
    m_ui.widgetCircle->setMaximumHeight(280);
    auto *circle = new QVBoxLayout(m_ui.widgetCircle);
    circle->setContentsMargins(0, 10, 0, 0);
    m_ui.labelAttendanceStatistics =
            makeAttendanceLiveLabel(m_ui.widgetCircle, "labelAttendanceStatistics");
    m_ui.labelAttendanceStatistics->setMaximumHeight(30);
    m_ui.labelAttendanceStatistics->setAlignment(Qt::AlignCenter);
    circle->addWidget(m_ui.labelAttendanceStatistics);
    auto *chartRow = new QHBoxLayout();
    m_ui.widgetChart = new AttendanceStatisticsCircle(m_ui.widgetCircle);
    m_ui.widgetChart->setObjectName(QStringLiteral("widgetChart"));
    chartRow->addWidget(m_ui.widgetChart, 1);
    auto *numbers = new QGridLayout();
    numbers->setContentsMargins(0, 0, 30, 0);
    const struct
    {
        const char *dot;
        const char *dotPath;
        QLabel **text;
        const char *textName;
        QLabel **value;
        const char *valueName;
    } rows[] = {
            {"label_dot1", ":/images/default/attendance/dot_1.png", &m_ui.labelTotalText,
             "labelTotalText", &m_ui.labelTotal, "labelTotal"},
            {"label_dot2", ":/images/default/attendance/dot_2.png", &m_ui.labelArrivedText,
             "labelArrivedText", &m_ui.labelArrived, "labelArrived"},
            {"label_dot3", ":/images/default/attendance/dot_3.png", &m_ui.labelLateText,
             "labelLateText", &m_ui.labelLate, "labelLate"},
    };
    int r = 0;
    for (const auto &row : rows) {
        numbers->addWidget(makeAttendanceLivePicture(m_ui.widgetCircle, row.dot, row.dotPath), r,
                           0);
        *row.text = makeAttendanceLiveLabel(m_ui.widgetCircle, row.textName);
        *row.value = makeAttendanceLiveLabel(m_ui.widgetCircle, row.valueName);
        numbers->addWidget(*row.text, r, 1);
        numbers->addWidget(*row.value, r, 2);
        ++r;
    }
    chartRow->addLayout(numbers, 1);
    circle->addLayout(chartRow);
    left->addWidget(m_ui.widgetCircle, 1);

    m_ui.widgetTable = new QWidget(m_ui.widget);
    m_ui.widgetTable->setObjectName(QStringLiteral("widgetTable"));
    auto *table = new QVBoxLayout(m_ui.widgetTable);
    m_ui.labelGroupingStatistics =
            makeAttendanceLiveLabel(m_ui.widgetTable, "labelGroupingStatistics");
    m_ui.labelGroupingStatistics->setAlignment(Qt::AlignCenter);
    table->addWidget(m_ui.labelGroupingStatistics);
    table->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto *header = new QHBoxLayout();
    m_ui.pushButtonGroup = makeAttendanceLiveButton(m_ui.widgetTable, "pushButtonGroup");
    m_ui.pushButtonTotal = makeAttendanceLiveButton(m_ui.widgetTable, "pushButtonTotal");
    m_ui.pushButtonArrived = makeAttendanceLiveButton(m_ui.widgetTable, "pushButtonArrived");
    m_ui.pushButtonLate = makeAttendanceLiveButton(m_ui.widgetTable, "pushButtonLate");
    // The headings share the row as the table's columns share its width; a heading keeps a
    // narrow padding, so that it shows whole, and one that still does not fit is elided
    // (fitHeadings).
    header->setSpacing(2);
    int column = 0;
    for (QPushButton *b : {m_ui.pushButtonGroup, m_ui.pushButtonTotal, m_ui.pushButtonArrived,
                           m_ui.pushButtonLate}) {
        b->setStyleSheet(QStringLiteral("padding: 0px %1px;").arg(kHeadingPadding));
        b->setSizePolicy(QSizePolicy::Ignored, b->sizePolicy().verticalPolicy());
        b->installEventFilter(this);
        header->addWidget(b, qRound(AttendanceGroupStatistics::columnShare(column++) * 100));
    }
    table->addLayout(header);
    m_ui.widgetTable2 = new AttendanceGroupStatistics(m_ui.widgetTable);
    m_ui.widgetTable2->setObjectName(QStringLiteral("widgetTable2"));
    m_ui.widgetTable2->setStyleSheet(QStringLiteral("text-align:left;"));
    table->addWidget(m_ui.widgetTable2, 1);
    m_pFiguresWait = new WaitingState(m_ui.widgetCircle);
    m_pGroupsWait = new WaitingState(m_ui.widgetTable2);
    auto *paging = new QHBoxLayout();
    paging->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.pushButtonLeftPage = makeAttendanceLiveButton(m_ui.widgetTable, "pushButtonLeftPage");
    m_ui.labelPageInfo = makeAttendanceLiveLabel(m_ui.widgetTable, "labelPageInfo");
    m_ui.pushButtonRightPage = makeAttendanceLiveButton(m_ui.widgetTable, "pushButtonRightPage");
    paging->addWidget(m_ui.pushButtonLeftPage);
    paging->addWidget(m_ui.labelPageInfo);
    paging->addWidget(m_ui.pushButtonRightPage);
    paging->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    table->addLayout(paging);
    left->addWidget(m_ui.widgetTable, 1);

    const Heading devices =
            addHeading(m_ui.widget, nullptr, "label", QLatin1String(kTitleDot), "labelDeviceList");
    QHBoxLayout *title2 = devices.row;
    m_ui.labelDeviceList = devices.title;
    m_ui.pushButtonStretch = makeAttendanceLiveButton(m_ui.widget, "pushButtonStretch");
    m_ui.pushButtonStretch->setFixedHeight(28);
    m_ui.pushButtonStretch->setIcon(
            QIcon(QStringLiteral(":/images/default/attendance/showdown_16.png")));
    title2->addWidget(m_ui.pushButtonStretch);
    left->addLayout(title2);
    left->addWidget(makeAttendanceLiveLine(m_ui.widget, "line_5"));
    m_ui.widgetDevice = new DeviceWidget(m_ui.widget);
    m_ui.widgetDevice->setObjectName(QStringLiteral("widgetDevice"));
    left->addWidget(m_ui.widgetDevice, 1);

    // Column 2: the video grid.
    m_ui.VideoPlayWidget = new FormVideoPlayer(m_ui.widgetMain);
    m_ui.VideoPlayWidget->setObjectName(QStringLiteral("VideoPlayWidget"));
    m_ui.VideoPlayWidget->setMinimumHeight(30);

    // Column 3: the recognition cards.
    m_ui.widgetList = new QWidget(m_ui.widgetMain);
    m_ui.widgetList->setObjectName(QStringLiteral("widgetList"));
    auto *list = new QVBoxLayout(m_ui.widgetList);
    list->setContentsMargins(0, 0, 0, 0);
    auto *listHeader = new QHBoxLayout();
    listHeader->setContentsMargins(0, 10, 0, 0);
    listHeader->addItem(new QSpacerItem(13, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_ui.attendanceRecordLabel = makeAttendanceLiveLabel(m_ui.widgetList, "attendanceRecordLabel");
    listHeader->addWidget(m_ui.attendanceRecordLabel);
    listHeader->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.pushButtonSound = makeAttendanceLiveButton(m_ui.widgetList, "pushButtonSound");
    m_ui.pushButtonSound->setFixedSize(16, 16);
    m_ui.pushButtonSound->setIconSize(QSize(30, 30));
    listHeader->addWidget(m_ui.pushButtonSound);
    listHeader->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_ui.pushButtonConfig = makeAttendanceLiveButton(m_ui.widgetList, "pushButtonConfig");
    m_ui.pushButtonConfig->setFixedSize(16, 16);
    listHeader->addWidget(m_ui.pushButtonConfig);
    list->addLayout(listHeader);
    list->addWidget(makeAttendanceLiveLine(m_ui.widgetList, "line"));
    m_ui.widgetCompare = new CompareWidget(m_ui.widgetList);
    m_ui.widgetCompare->setObjectName(QStringLiteral("widgetCompare"));
    m_ui.widgetCompare->setMinimumWidth(kAttendanceCardColumnMinWidth);
    m_ui.widgetCompare->setMaximumWidth(kAttendanceCardColumnMaxWidth);
    m_ui.widgetCompare->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    list->addWidget(m_ui.widgetCompare, 1);

    main->addWidget(m_ui.widget, 1);
    main->addWidget(m_ui.VideoPlayWidget, 4);
    main->addWidget(m_ui.widgetList, 1);
}

void AttendanceVideo::initForm()
{
    m_ui.pushButtonLeftPage->setDisabled(true);
    m_ui.pushButtonRightPage->setDisabled(true);
    m_ui.VideoPlayWidget->setFunctionWidget(kFunctionId);
    m_ui.VideoPlayWidget->hideLoopAndSaveButtons();
    // The attendance cameras only; the points page's refresh rebuilds the list at once.
    m_ui.widgetDevice->setDeviceShowType(DeviceWidget::AttendancePointsKind);
    m_ui.widgetDevice->setDeviceFilterType(4);
    m_ui.widgetCompare->setHScrollBarEnabled(false);
    m_ui.VideoPlayWidget->blockMousePos(true);
    restoreSavedLayout();
    m_objParm = AttendancePreviewSettings::storedPreviewParm();
    m_ui.VideoPlayWidget->setFullScreenBlocked(m_objParm.displayModeType != 1);
    m_ui.VideoPlayWidget->setInPlaceFullScreen(true);
    initConnections();
    showSoundState(m_ui.pushButtonSound, true);
    BaseHelper::setWidgetStyle(m_ui.labelAttendanceStatistics, 6);
    BaseHelper::setWidgetStyle(m_ui.labelGroupingStatistics, 6);
    retranslateTexts();
    applyCardSize(m_objParm.cardSize);
    m_pFiguresTimer->start(kFiguresIntervalMs);
}

void AttendanceVideo::initConnections()
{
    DeviceWidget *tree = m_ui.widgetDevice;
    connectTreeAndGrid(tree);
    connect(m_ui.VideoPlayWidget, &FormVideoPlayer::fullScreen, this,
            &AttendanceVideo::slotFullScreenButtonClicked, Qt::UniqueConnection);
    connect(m_pIntake, &CompareDownloadIntake::resultReady, this, &AttendanceVideo::showRecognition,
            Qt::UniqueConnection);
    connect(m_pIntake, &CompareDownloadIntake::analysisServerUnreachable, this,
            &AttendanceVideo::tellServerUnreachable, Qt::UniqueConnection);
    connect(m_ui.widgetCompare, &CompareWidget::attendanceSuccess, this,
            &AttendanceVideo::slotAttendanceSuccess, Qt::UniqueConnection);
    ZrpClient *client = ZrpClient::instance();
    connect(client, &ZrpClient::signalCompareNotifyReceived, this,
            &AttendanceVideo::slotCompareNotifyReceived, Qt::UniqueConnection);
    connect(client, &ZrpClient::signalUpdateDeviceTree, tree, &DeviceWidget::slot_updateDeviceTree,
            Qt::UniqueConnection);
    connect(m_ui.pushButtonAttendanceGroup, &QPushButton::clicked, this,
            &AttendanceVideo::slot_createAttendanceGroupWidget, Qt::UniqueConnection);
    connect(m_ui.pushButtonStretch, &QPushButton::clicked, this,
            &AttendanceVideo::slot_deviceListStretch, Qt::UniqueConnection);
    connect(m_ui.pushButtonLeftPage, &QPushButton::clicked, m_ui.widgetTable2,
            &AttendanceGroupStatistics::slot_leftTurnPage, Qt::UniqueConnection);
    connect(m_ui.pushButtonRightPage, &QPushButton::clicked, m_ui.widgetTable2,
            &AttendanceGroupStatistics::slot_rightTurnPage, Qt::UniqueConnection);
    connect(m_ui.widgetTable2, &AttendanceGroupStatistics::signal_disabledLeftPage,
            m_ui.pushButtonLeftPage, &QPushButton::setDisabled, Qt::UniqueConnection);
    connect(m_ui.widgetTable2, &AttendanceGroupStatistics::signal_disabledRightPage,
            m_ui.pushButtonRightPage, &QPushButton::setDisabled, Qt::UniqueConnection);
    connect(m_ui.widgetTable2, &AttendanceGroupStatistics::signal_pageInfo, this,
            &AttendanceVideo::slot_pageInfo, Qt::UniqueConnection);
    connect(m_pFiguresTimer, &QTimer::timeout, this,
            &AttendanceVideo::slot_updateAttendanceInfoTimer, Qt::UniqueConnection);
    connect(m_ui.pushButtonSound, &QPushButton::clicked, this,
            &AttendanceVideo::on_pushButtonSound_clicked, Qt::UniqueConnection);
    connect(m_ui.pushButtonConfig, &QPushButton::clicked, this,
            &AttendanceVideo::on_pushButtonConfig_clicked, Qt::UniqueConnection);
}

void AttendanceVideo::restoreSavedLayout()
{
    LastSaveInfo &saved = AppContext::instance()->getAttendanceVideoSaveInfo();
    applySavedLayout(m_ui.VideoPlayWidget, saved);
    LastSaveInfo cleared = saved;
    cleared.UUID.clear();
    cleared.LayoutId.clear();
    cleared.LayoutMode.clear();
    cleared.userNotify = 0;
    cleared.notifyDuration = 0;
    cleared.notifyStart = true;
    AppContext::instance()->setAttendanceVideoSaveInfo(cleared);
}

void AttendanceVideo::retranslateTexts()
{
    m_ui.attendanceRecordLabel->setText(attendanceTr("TK_AttendanceRecord"));
    m_ui.labelDataStatistics->setText(attendanceTr("TK_DataStatistics"));
    m_ui.labelTotalText->setText(attendanceTr("TK_Should"));
    m_ui.pushButtonTotal->setProperty(kHeadingText, attendanceTr("TK_Should"));
    m_ui.labelArrivedText->setText(attendanceTr("TK_Real"));
    m_ui.pushButtonArrived->setProperty(kHeadingText, attendanceTr("TK_Real"));
    m_ui.labelLateText->setText(attendanceTr("TK_Late"));
    m_ui.pushButtonLate->setProperty(kHeadingText, attendanceTr("TK_Late"));
    m_ui.pushButtonGroup->setProperty(kHeadingText, attendanceTr("TK_Grouping"));
    for (QPushButton *b :
         {m_ui.pushButtonGroup, m_ui.pushButtonTotal, m_ui.pushButtonArrived, m_ui.pushButtonLate})
        fitHeading(b);
    m_ui.labelDeviceList->setText(attendanceTr("TK_DeviceList"));
    m_ui.widgetChart->setText(attendanceTr("TK_ShouldTotal"));
}

void AttendanceVideo::fitHeading(QPushButton *heading)
{
    const QString full = heading->property(kHeadingText).toString();
    const int room = heading->width() - 2 * kHeadingPadding - 2;
    const QString shown = heading->fontMetrics().elidedText(full, Qt::ElideRight, qMax(0, room));
    heading->setText(shown);
    heading->setToolTip(shown == full ? QString() : full);
}

bool AttendanceVideo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) {
        if (auto *heading = qobject_cast<QPushButton *>(watched))
            if (heading->property(kHeadingText).isValid())
                fitHeading(heading);
    }
    return BaseWidget::eventFilter(watched, event);
}

void AttendanceVideo::doAfterWidgetShow()
{
    initPictureFlow();
    loadAttendanceGroups();
    // Without any attendance group the titles say so rather than stay empty.
    updateGroupTitles(m_vecGroups.empty() ? attendanceTr("TK_NoAttendanceGroup")
                                          : AppTranslationHelper::recordText(
                                                    m_vecGroups.front().get_group_name()));
}

void AttendanceVideo::doBeforeClose()
{
    disconnect(ZrpClient::instance(), &ZrpClient::signalCompareNotifyReceived, this,
               &AttendanceVideo::slotCompareNotifyReceived);
    m_pIntake->close();
    m_listMissed.clear();
    m_setQuiet.clear();
    m_ui.VideoPlayWidget->doBeforeClose();
    SpeechHelper::instance()->clearSpeech();
}

void AttendanceVideo::applyCardSize(int kind)
{
    m_ui.widgetCompare->setCardSize(kind);
    // The column is 280 to 448 pixels wide, and always wide enough for a whole card beside the
    // list's scroll bar (a card cut at its right edge loses the ends of its texts).
    const int needed = m_ui.widgetCompare->listWidget()->minimumWidth();
    m_ui.widgetCompare->setMinimumWidth(qMax(kAttendanceCardColumnMinWidth, needed));
    m_ui.widgetCompare->setMaximumWidth(qMax(kAttendanceCardColumnMaxWidth, needed));
    // The strip's slides follow.
    if (PreviewSlideStrip *strip = slideStrip())
        strip->setSlideSize(slideSize(kind));
}

void AttendanceVideo::updateGroupTitles(const QString &name)
{
    const QString bracketed = attendanceTr("TK_BracketsLeft") + name +
            attendanceTr("TK_BracketsRight") + QLatin1Char(' ');
    m_ui.pushButtonAttendanceGroup->setText(name);
    m_ui.labelAttendanceStatistics->setText(bracketed + attendanceTr("TK_AttendanceDataStatistic"));
    m_ui.labelGroupingStatistics->setText(bracketed + attendanceTr("TK_GroupingStatistics"));
}

void AttendanceVideo::loadAttendanceGroups()
{
    // The figures are kept per attendance group, so the groups offered are the attendance
    // groups (by id and shown name) of the attendance manager.
    m_vecGroups.clear();
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    manager->initAttendanceGroup();
    for (const ParlexAttendanceGroup &g : manager->getAllAttendanceGroup()) {
        ParlexArchiveGroup group;
        group.set_id(g.get_id());
        group.set_group_name(g.get_attendance_group_name());
        m_vecGroups.push_back(group);
    }
    if (m_vecGroups.empty())
        return;
    if (!m_bRefreshTick)
        m_nChosenGroupId = m_vecGroups.front().get_id();
    getAttendanceInfo({m_nChosenGroupId});
}

void AttendanceVideo::getAttendanceInfo(const std::vector<int> &groupIds)
{
    const QString now =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.setDetailGroupIDList(groupIds);
    request.setBeginTime(now.toStdString());
    request.setEndTime(now.toStdString());
    ParlexGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage response;
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    // Another group's figures: nothing of the group shown before stays under its name while
    // they are awaited (a refresh of the group shown keeps its figures until the new ones
    // came). The figures and the rows show that they wait; the answer of a group left
    // meanwhile is dropped; a failure says so over them, with Retry.
    if (!m_bRefreshTick)
        clearFigures();
    const auto retry = [this, groupIds] { getAttendanceInfo(groupIds); };
    m_pGroupsWait->begin(retry);
    const WaitingState::Ticket ticket = m_pFiguresWait->begin(retry);
    const WaitingState::Ticket groupsTicket = m_pGroupsWait->currentTicket();
    QPointer<AttendanceVideo> self(this);
    const bool ok = manager->getAttendanceInfoStatisticsOfAttendanceGroup(request, response);
    if (!self || !m_pFiguresWait->isCurrent(ticket))
        return;
    if (!ok) {
        qDebug() << "AttendanceVideo::getAttendanceInfo fail" << manager->getErrorString();
        const QString error =
                AppLanguageTr::withReason(attendanceTr("TK_GetFailed"), manager->getErrorString());
        m_pFiguresWait->fail(ticket, error);
        m_pGroupsWait->fail(groupsTicket, error);
        return;
    }
    m_pFiguresWait->finish(ticket);
    m_pGroupsWait->finish(groupsTicket);
    m_vecFigures = response.rows;
    if (m_vecFigures.empty()) {
        clearFigures();
        return;
    }
    const ST_MSGAttendanceGroupStatistics &f = m_vecFigures.front();
    setFigureLabels(f.should, f.real, f.late);
    m_ui.widgetChart->setData(f.should, f.real, f.late);
    const std::vector<ST_MSGAttendanceGroupStatistics> shown = m_ui.widgetTable2->getStatistics();
    const bool changed = !shown.empty() &&
            (shown.front().should != f.should || shown.front().real != f.real ||
             shown.front().late != f.late);
    if (!m_bRefreshTick || changed) {
        m_ui.widgetTable2->setStatistics(m_vecFigures);
        return;
    }
    int total = 1;
    int current = 1;
    m_ui.widgetTable2->getPageInfo(total, current);
    if (current >= total) {
        m_ui.widgetTable2->resetPage();
        m_ui.widgetTable2->showPage();
    } else {
        m_ui.widgetTable2->slot_rightTurnPage();
    }
}

void AttendanceVideo::clearFigures()
{
    m_vecFigures.clear();
    for (QLabel *label : {m_ui.labelTotal, m_ui.labelArrived, m_ui.labelLate})
        label->clear();
    m_ui.widgetChart->clearData();
    m_ui.widgetTable2->setStatistics({});
}

void AttendanceVideo::setFigureLabels(int should, int real, int late)
{
    m_ui.labelTotal->setText(QString::number(should));
    m_ui.labelArrived->setText(QString::number(real));
    m_ui.labelLate->setText(QString::number(late));
}

void AttendanceVideo::slot_updateAttendanceInfoTimer()
{
    m_bRefreshTick = true;
    if (isVisible())
        loadAttendanceGroups();
    m_bRefreshTick = false;
}

void AttendanceVideo::slot_createAttendanceGroupWidget()
{
    if (!m_pGroupWidget) {
        m_pGroupWidget = new AttendanceGroupWidget(m_ui.widget);
        m_pGroupWidget->setObjectName(QStringLiteral("attendanceGroupPopup"));
        connect(m_pGroupWidget, &AttendanceGroupWidget::signal_itemClicked, this,
                &AttendanceVideo::slot_attendanceGroupChange);
        m_pGroupWidget->resize(m_ui.widget->width() / 2, m_ui.widgetCircle->height() / 2);
        m_pGroupWidget->move(m_ui.widget->width() / 2,
                             m_ui.pushButtonAttendanceGroup->height() + m_ui.widget->y());
        m_pGroupWidget->setGroups(m_vecGroups);
        m_pGroupWidget->hide();
    }
    m_pGroupWidget->setVisible(!m_pGroupWidget->isVisible());
    if (m_pGroupWidget->isVisible())
        m_pGroupWidget->raise();
}

void AttendanceVideo::slot_attendanceGroupChange(QListWidgetItem *item)
{
    if (!item || !m_pGroupWidget)
        return;
    chooseGroup(m_pGroupWidget->list()->row(item));
}

void AttendanceVideo::chooseGroup(int row)
{
    // The popup lists the groups in order, so its row names the group even when two groups
    // show the same translated name.
    if (row < 0 || row >= int(m_vecGroups.size()))
        return;
    const ParlexArchiveGroup &group = m_vecGroups.at(std::size_t(row));
    updateGroupTitles(AppTranslationHelper::recordText(group.get_group_name()));
    if (m_pGroupWidget)
        m_pGroupWidget->hide();
    m_nChosenGroupId = group.get_id();
    getAttendanceInfo({m_nChosenGroupId});
}

void AttendanceVideo::slot_pageInfo(int totalPage, int currPage)
{
    m_ui.labelPageInfo->setText(QString::number(currPage) + QLatin1Char('/') +
                                QString::number(totalPage));
}

void AttendanceVideo::slot_deviceListStretch()
{
    m_bDeviceListCollapsed = !m_bDeviceListCollapsed;
    m_ui.widgetDevice->setVisible(!m_bDeviceListCollapsed);
    m_ui.pushButtonStretch->setIcon(
            QIcon(m_bDeviceListCollapsed
                          ? QStringLiteral(":/images/default/attendance/showup_16.png")
                          : QStringLiteral(":/images/default/attendance/showdown_16.png")));
}

void AttendanceVideo::on_pushButtonSound_clicked()
{
    toggleSound(m_ui.pushButtonSound);
}

void AttendanceVideo::slot_fullScreen()
{
    passFullScreenRequest();
}

void AttendanceVideo::slotFullScreenButtonClicked(bool fullscreen)
{
    PictureFlow *strip = pictureFlow();
    if (fullscreen) {
        QScreen *screen = PreviewSlideFlow::screenOf(m_ui.widgetMain);
        m_objMainGeometry = m_ui.widgetMain->geometry();
        m_ui.widgetMain->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        if (screen)
            m_ui.widgetMain->setGeometry(screen->geometry());
        if (m_objParm.displayModeType == 1)
            m_ui.widgetList->hide(); // cards over the video: the strip takes the list's place
        else if (strip)
            strip->hide();
    } else {
        m_ui.widgetMain->setParent(this);
        layout()->addWidget(m_ui.widgetMain);
        m_ui.widgetList->show();
        m_ui.widgetMain->setWindowFlags(Qt::WindowFlags());
        m_ui.widgetMain->setGeometry(m_objMainGeometry);
        if (strip)
            strip->hide();
    }
    if (m_pSettings)
        m_pSettings->setCardSizeDisabled(fullscreen);
    PreviewSlideFlow::markFullScreenBody(m_ui.widgetMain, fullscreen);
    m_ui.widgetMain->show();
    followFullScreen(m_ui.widgetMain, fullscreen);
    if (fullscreen && strip && m_objParm.displayModeType == 1) {
        // The strip (a window of its own, as the grid makes it) over the full-screen body.
        strip->show();
        strip->raise();
    }
}

// ---- settings and the picture strip ----

void AttendanceVideo::on_pushButtonConfig_clicked()
{
    if (!m_pSettings) {
        m_pSettings = new AttendancePreviewSettings(this);
        connect(m_pSettings, &AttendancePreviewSettings::ParmChanged, this,
                &AttendanceVideo::slotPreviewParmChanged);
    }
    m_pSettings->showInCenter();
}

void AttendanceVideo::slotPreviewParmChanged(AppConfigAttendance parm)
{
    qDebug() << "AttendanceVideo::slotPreviewParmChanged ";
    m_objParm = parm;
    if (m_objParm.displayModeType == 1) {
        m_ui.VideoPlayWidget->setFullScreenBlocked(false);
    } else {
        m_ui.VideoPlayWidget->setFullScreenBlocked(true);
        // A card size changes at once only outside the cards-over-video mode.
        applyCardSize(m_objParm.cardSize);
    }
}

QSize AttendanceVideo::slideSize(int cardSize)
{
    switch (cardSize) {
    case 0:
        return PreviewSlideFlow::slideSize(2);
    case 1:
        return PreviewSlideFlow::slideSize(3);
    case 2:
        return PreviewSlideFlow::slideSize(1);
    default:
        return QSize();
    }
}

void AttendanceVideo::initPictureFlow()
{
    if (PreviewSlideStrip *strip = slideStrip())
        strip->attach(m_ui.VideoPlayWidget, this, slideSize(m_objParm.cardSize));
}

QImage AttendanceVideo::recognitionSlide(const SnapComparesMessage &result, bool *backgroundLoaded)
{
    const ParlexSnapTargetSource &source = result.source;
    CardSlide::Lines lines;
    lines.second = QString::fromStdString(source.get_capture_time()).right(8);
    lines.group = QStringLiteral("......");
    lines.camera = ZrpClient::instance()->getChannelShowName(source.get_channel_uid());
    if (result.isStranger()) {
        lines.name = attendanceTr("TK_Stranger");
    } else {
        lines.name = QString::fromStdString(result.person.get_archive().get_name());
        lines.group = CompareCardText::personGroupText(result.person.get_person_group_id());
    }
    return CardSlide::paint(CardSlide::lookFor(false, 0),
                            QString::fromStdString(source.get_snap_detail_image_url()), lines,
                            backgroundLoaded);
}

void AttendanceVideo::addRecognitionSlide(const SnapComparesMessage &result)
{
    if (!pictureFlow())
        return;
    bool backgroundLoaded = false;
    const QImage slide = recognitionSlide(result, &backgroundLoaded);
    // A snapshot that does not load leaves the strip and its timers as they are; without the
    // card picture the strip only moves on.
    if (backgroundLoaded && slide.isNull())
        return;
    if (PreviewSlideStrip *strip = slideStrip())
        strip->addSlide(slide, kMaxSlides);
}

// ---- recognitions ----

QVector<SnapComparesMessage> AttendanceVideo::attendanceResults(
        const ParlexCompareNotifyMessage &notify, bool showStranger)
{
    QVector<SnapComparesMessage> results;
    const ParlexSnapTargetSource &source = notify.snapshot_side.get_source();
    if (!ZrpClient::isNoConfigDeviceType(source.get_device_type()) || source.get_show_flag() != 0)
        return results;
    if (source.get_result_kind() != 2) {
        qDebug() << "AttendanceVideo::processCompareNotify   type ignore "
                 << source.get_result_kind();
        return results;
    }
    if (notify.compare_info_vec.empty()) {
        if (showStranger)
            results.append(SnapComparesMessage::fromNotify(notify, nullptr));
        else
            qDebug() << "AttendanceVideo::processCompareNotify   compareInfoVec.empty ";
        return results;
    }
    for (const ComparePersonInfo &person : notify.compare_info_vec)
        if (person.get_person_id() != SnapComparesMessage::kNoPerson || showStranger)
            results.append(SnapComparesMessage::fromNotify(notify, &person));
    return results;
}

void AttendanceVideo::slotCompareNotifyReceived(ParlexCompareNotifyMessageList compareNotifys)
{
    for (const ParlexCompareNotifyMessage &notify : compareNotifys)
        processCompareNotify(notify);
}

void AttendanceVideo::processCompareNotify(const ParlexCompareNotifyMessage &notify)
{
    const ParlexSnapTargetSource &source = notify.snapshot_side.get_source();
    if (source.get_analysis_server_uid().empty() || source.get_snap_detail_image_url().empty() ||
        source.get_capture_time().size() < 8) {
        qWarning() << "AttendanceVideo::processCompareNotify dropped a notification without"
                      " server, picture or time";
        return;
    }
    for (const SnapComparesMessage &result : attendanceResults(notify, m_objParm.Stranger))
        compareFaceNotifyReceived(result);
}

bool AttendanceVideo::compareFaceNotifyReceived(SnapComparesMessage r)
{
    if (!isVisible()) {
        // Kept for the page's return; no more than the card list shows.
        m_listMissed.append(std::move(r));
        while (m_listMissed.size() > CompareWidget::kMaxCount)
            m_listMissed.removeFirst();
        return true;
    }
    return m_pIntake->queueDownloads(std::move(r));
}

QString AttendanceVideo::recognitionKey(const SnapComparesMessage &r)
{
    // Not the picture names: the intake hands on the local files' paths instead.
    const ParlexSnapTargetSource &s = r.source;
    return QStringLiteral("%1|%2|%3|%4")
            .arg(QString::fromStdString(s.get_capture_time()),
                 QString::fromStdString(s.get_channel_uid()),
                 QString::fromStdString(s.get_analysis_server_uid()))
            .arg(r.person.get_person_id());
}

void AttendanceVideo::showEvent(QShowEvent *event)
{
    LiveVideoPage::showEvent(event);
    // Oldest first, so that the newest ends on top of the list.
    const QList<SnapComparesMessage> missed = std::exchange(m_listMissed, {});
    for (const SnapComparesMessage &r : missed) {
        const QString key = recognitionKey(r);
        if (m_pIntake->queueDownloads(r))
            m_setQuiet.insert(key);
    }
}

bool AttendanceVideo::processTransEvent(FileTransStateEvent *e)
{
    return m_pIntake->processTransEvent(e);
}

void AttendanceVideo::takeTransEvent(FileTransStateEvent *event)
{
    processTransEvent(event);
}

void AttendanceVideo::showRecognition(const SnapComparesMessage &result)
{
    const QSize size = m_ui.widgetCompare->cardSize();
    // The list forwards the card's report as its own attendanceSuccess.
    auto *card = new AttendanceCard(result, nullptr, size.width(), size.height());
    if (m_setQuiet.remove(recognitionKey(result)))
        card->keepQuiet();
    m_ui.widgetCompare->addCard(card);
    addRecognitionSlide(result);
}

// ---- greetings ----

QString AttendanceVideo::makeVoiceText(const AppConfigAttendance &parm, const QString &name,
                                       const QString &time, int kind)
{
    // The switches of the kind: name, time, suffix and the suffix's text.
    struct Switches
    {
        bool withName;
        bool withTime;
        bool withSuffix;
        const QString *suffix;
    };
    Switches s {};
    if (kind == 1)
        s = {parm.otherName, parm.otherTime, parm.otherSuffix, &parm.otherSuffixStr};
    else if (kind == 2)
        s = {parm.signInName, parm.signInTime, parm.signInSuffix, &parm.signInSuffixStr};
    else if (kind == 3)
        s = {parm.signOutName, parm.signOutTime, parm.signOutSuffix, &parm.signOutSuffixStr};
    else
        return QString();
    QString text;
    if (s.withName)
        text += name + QLatin1Char(' ');
    if (s.withTime)
        text += time + QLatin1Char(' ');
    if (s.withSuffix)
        text += AppLanguageTr::text(*s.suffix) + QLatin1Char(' ');
    return text;
}

QString AttendanceVideo::greetingText(const AppConfigAttendance &parm, const QString &name,
                                      const QString &time, int kind)
{
    if (!name.isEmpty()) {
        if (parm.period == 0) {
            if (kind == 1) {
                qDebug() << "AttendanceVideo::slotAttendanceSuccess library Invaite Period";
                return QString();
            }
            return makeVoiceText(parm, name, time, kind);
        }
        return parm.period == 1 ? makeVoiceText(parm, name, time, kind) : QString();
    }
    if (parm.periodStranger == 0) {
        qDebug() << "AttendanceVideo::slotAttendanceSuccess stranger Invaite Period";
        return QString();
    }
    if (parm.periodStranger != 1 || !parm.strangerSuffix)
        return QString();
    return (parm.strangerSuffixStr.isEmpty() ? attendanceTr("TK_Welcome")
                                             : parm.strangerSuffixStr) +
            QLatin1Char(' ');
}

void AttendanceVideo::slotAttendanceSuccess(QString name, QString time, int type)
{
    if (!soundOn())
        return;
    const QString text = greetingText(m_objParm, name, time, type);
    if (text.isEmpty())
        return;
    emit greetingQueued(text);
    SpeechHelper::instance()->addSpeech(text);
}
