#include "pages/playback/page/PlaybackWidget.h"

#include "app/events/VarnokEvent.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "pages/playback/PlaybackTr.h"
#include "pages/playback/devicetree/FormDeviceWidget.h"
#include "pages/playback/grid/FormPlaybackVideoWidget.h"
#include "pages/playback/gridview/FormGridRecordResultList.h"
#include "pages/playback/gridview/FormGridWidget.h"
#include "pages/playback/search/FormRecordSearchWidget.h"
#include "platform/parlex/generated/ParlexMisc.h"
#include "platform/parlex/generated/ParlexPlayback.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/playback/ZRPClientPlaybackManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/Node.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

PlaybackWidget::RecordDateSender &recordDateSender()
{
    static PlaybackWidget::RecordDateSender sender;
    return sender;
}

PlaybackWidget::RecordChannelSender &recordChannelSender()
{
    static PlaybackWidget::RecordChannelSender sender;
    return sender;
}

bool sendRecordDateQuery(const RecordDateQuery &query)
{
    if (recordDateSender())
        return recordDateSender()(query);
    return ZRPClientPlaybackManager::instance()->queryRecordDate(query);
}

bool sendRecordChannelQuery(const RecordChannelQuery &query)
{
    if (recordChannelSender())
        return recordChannelSender()(query);
    return ZRPClientPlaybackManager::instance()->queryRecordChannelByDate(query);
}

const char *const kRecordDateReply = "ParlexQueryRecordDateResponseMessage";
const char *const kRecordChannelReply = "ParlexQueryRecordChannelByDateResponseMessage";
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

PlaybackWidget::PlaybackWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setFunctionId(FunctionWidget(kFunctionId));
    buildForm();
    m_pVideoWidget->setFunctionWidget(kFunctionId);
}

PlaybackWidget::~PlaybackWidget() = default;

void PlaybackWidget::setRecordDateSender(RecordDateSender sender)
{
    recordDateSender() = std::move(sender);
}

void PlaybackWidget::setRecordChannelSender(RecordChannelSender sender)
{
    recordChannelSender() = std::move(sender);
}

void PlaybackWidget::buildForm()
{
    setObjectName(QStringLiteral("PlaybackWidget"));
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);

    m_pLeft = new QWidget(this);
    m_pLeft->setObjectName(QStringLiteral("widgetLeft"));
    m_pLeft->setFixedWidth(260);
    m_pLeftLayout = new QVBoxLayout(m_pLeft);
    m_pLeftLayout->setContentsMargins(0, 0, 0, 0);
    m_pLeftLayout->setSpacing(0);
    m_pDeviceWidget = new FormDeviceWidget(m_pLeft);
    m_pDeviceWidget->setObjectName(QStringLiteral("pageDeviceWidget"));
    m_pLeftLayout->addWidget(m_pDeviceWidget, 1);
    m_pCalendar = new FormRecordSearchWidget(m_pLeft);
    m_pCalendar->setObjectName(QStringLiteral("pageCalendar"));
    m_pLeftLayout->addWidget(m_pCalendar);
    m_pLayout->addWidget(m_pLeft);

    m_pStackedWidget = new QStackedWidget(this);
    m_pStackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_pVideoWidget = new FormPlaybackVideoWidget(m_pStackedWidget);
    m_pVideoWidget->setObjectName(QStringLiteral("playbackVideoWidget"));
    m_pStackedWidget->addWidget(m_pVideoWidget);
    m_pGridWidget = new FormGridWidget();
    m_pStackedWidget->addWidget(m_pGridWidget); // the stack owns it from here
    m_pLayout->addWidget(m_pStackedWidget, 1);
}

void PlaybackWidget::initForm()
{
    m_pStackedWidget->setCurrentIndex(0);
    initConnections();
    m_pDeviceWidget->setTreeCheckable(true);
}

void PlaybackWidget::initConnections()
{
    if (m_bConnected)
        return;
    m_bConnected = true;
    FormDeviceWidget *tree = m_pDeviceWidget;
    FormRecordSearchWidget *calendar = m_pCalendar;
    FormPlaybackVideoWidget *video = m_pVideoWidget;

    connect(this, &PlaybackWidget::recordChannelList, tree,
            &FormDeviceWidget::slot_recordChannelList);
    connect(video, &FormPlaybackVideoWidget::selectedLayoutMode, tree,
            &FormDeviceWidget::slot_selectedLayoutMode);
    connect(tree, &FormDeviceWidget::addChannel, video, &FormPlaybackVideoWidget::addChannel);
    connect(tree, &FormDeviceWidget::addChannel, this, &PlaybackWidget::slot_addChannel);
    connect(tree, &FormDeviceWidget::deleteChannel, video, &FormPlaybackVideoWidget::deleteChannel);
    connect(tree, &FormDeviceWidget::deleteChannel, this, &PlaybackWidget::slot_refreshRecordDays);
    connect(tree, &FormDeviceWidget::clearAllChannel, this, &PlaybackWidget::slot_clearAllChannel);
    connect(tree, &FormDeviceWidget::clearAllChannel, video,
            &FormPlaybackVideoWidget::clearAllChannel);
    connect(tree, &FormDeviceWidget::checkedCountIsFull, this,
            &PlaybackWidget::slot_checkedCountIsFull);
    connect(video, &FormPlaybackVideoWidget::stop, tree, &FormDeviceWidget::slot_resetNodesChecked);
    connect(video, &FormPlaybackVideoWidget::close, tree,
            &FormDeviceWidget::slot_cancelCheckedByChannelId);
    connect(video, &FormPlaybackVideoWidget::winSelected, tree,
            &FormDeviceWidget::slot_winSelected);
    connect(this, &PlaybackWidget::treeEnabled, tree, &FormDeviceWidget::slot_treeEnabled);
    connect(this, &PlaybackWidget::pause, video, &FormPlaybackVideoWidget::pause);
    connect(calendar, &FormRecordSearchWidget::yearChanged, this,
            &PlaybackWidget::slot_queryRecordDays);
    connect(calendar, &FormRecordSearchWidget::monthChanged, this,
            &PlaybackWidget::slot_queryRecordDays);
    connect(calendar, &FormRecordSearchWidget::dateChanged, this,
            &PlaybackWidget::slot_queryVideoDevices);
    // The time grid hears of another day or time first: its slices drop what they showed before
    // and show that they wait at once, before the players stop (stopping asks the server, which
    // may be slow).
    connect(calendar, &FormRecordSearchWidget::dateChanged, m_pGridWidget,
            &FormGridWidget::dateChanged);
    connect(calendar, &FormRecordSearchWidget::dateChanged, video,
            &FormPlaybackVideoWidget::dateChanged);
    connect(calendar, &FormRecordSearchWidget::locateTime, m_pGridWidget,
            &FormGridWidget::locateTime);
    connect(calendar, &FormRecordSearchWidget::locateTime, video,
            &FormPlaybackVideoWidget::locateTime);
    connect(this, &PlaybackWidget::locateTime, video, &FormPlaybackVideoWidget::locateTime);
    connect(video, &FormPlaybackVideoWidget::showtime, calendar,
            &FormRecordSearchWidget::slot_handleTime, Qt::UniqueConnection);
    connect(calendar, &FormRecordSearchWidget::selectDayChanged, this,
            &PlaybackWidget::slot_queryVideoDevices);
    connect(calendar, &FormRecordSearchWidget::gridHandle, this, &PlaybackWidget::slot_gridHandle);
    connect(video, &FormPlaybackVideoWidget::browse, calendar,
            &FormRecordSearchWidget::slot_handleTime);
    connect(video, &FormPlaybackVideoWidget::queryError, this, &PlaybackWidget::slot_queryError);
    connect(video, &FormPlaybackVideoWidget::download, this, &PlaybackWidget::download);
    connect(video, &FormPlaybackVideoWidget::lockscreen, this, &PlaybackWidget::lockscreen);
    connect(this, &PlaybackWidget::fullScreen, video, &FormPlaybackVideoWidget::slot_fullScreen);
    FormGridWidget *grid = m_pGridWidget;
    connect(grid, &FormGridWidget::showtime, calendar, &FormRecordSearchWidget::slot_handleTime);
    connect(grid, &FormGridWidget::queryError, this, &PlaybackWidget::slot_queryError);
    connect(grid, &FormGridWidget::locate, this, &PlaybackWidget::slot_backToPlayback);
}

void PlaybackWidget::doAfterWidgetShow()
{
    initForm();
    setFocus(Qt::OtherFocusReason);
    m_bShown = true;
    if (!m_paramMap.isEmpty()) {
        const ParamMap params = m_paramMap;
        m_paramMap.clear();
        applyParamMap(params);
    }
}

void PlaybackWidget::doBeforeClose()
{
    if (m_pVideoWidget)
        m_pVideoWidget->doBeforeClose();
    // The grid's players and its record queries end with the page.
    if (m_pGridWidget) {
        m_pGridWidget->slot_stop();
        m_pGridWidget->recordList()->doBeforeClose();
    }
}

void PlaybackWidget::processSpecialParam(const ParamMap &params)
{
    if (m_bShown)
        applyParamMap(params);
    else
        m_paramMap = params;
}

int PlaybackWidget::layoutModeOfChannelCount(int count)
{
    if (count == 1)
        return 0;
    if (count >= 2 && count <= 4)
        return 1;
    if (count >= 5 && count <= 9)
        return 5;
    return 6;
}

QString PlaybackWidget::channelUidOfNumber(int number)
{
    if (number <= 0)
        return QString();
    return number < 10 ? QStringLiteral("UID_0%1").arg(number)
                       : QStringLiteral("UID_%1").arg(number);
}

bool PlaybackWidget::sameDaySet(const QStringList &a, const QStringList &b)
{
    QStringList left = a;
    QStringList right = b;
    left.removeDuplicates();
    right.removeDuplicates();
    if (left.size() != right.size())
        return false;
    left.sort();
    right.sort();
    return left == right;
}

void PlaybackWidget::applyParamMap(const ParamMap &params)
{
    m_pVideoWidget->setLayoutMode(layoutModeOfChannelCount(params.size()));
    QVector<Node> nodes;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        bool ok = false;
        const int channelId = it.key().toInt(&ok, 10);
        const ParlexChannel *channel =
                ok ? ZrpClient::instance()->getChannelById(channelId) : nullptr;
        if (!channel)
            continue;
        Node node;
        node.id = channelId;
        node.uid = it.value();
        node.checked = true;
        node.type = channel->get_channel_type_id();
        node.name = QString::fromStdString(channel->get_channel_name());
        nodes.append(node);
    }
    m_pDeviceWidget->setCheckedNodes(nodes);
}

void PlaybackWidget::slot_addChannel(QVector<int> p_vecChannelId)
{
    QVector<QString> added;
    for (const int id : qAsConst(p_vecChannelId)) {
        const ParlexChannel *channel = ZrpClient::instance()->getChannelById(id);
        if (!channel)
            continue;
        const QString uid = QString::fromStdString(channel->get_channel_uid());
        if (m_vecChannelUid.contains(uid))
            continue;
        m_vecChannelUid.append(uid);
        added.append(uid);
    }
    queryRecordDaysOf(added);
}

void PlaybackWidget::slot_queryRecordDays()
{
    queryRecordDaysOf(m_vecChannelUid);
}

void PlaybackWidget::queryRecordDaysOf(const QVector<QString> &uids)
{
    m_queryDate = m_pCalendar->shownDate();
    if (!m_queryDate.isValid())
        return;
    m_nQueryCount = uids.size();
    for (const QString &uid : uids) {
        if (uid.isEmpty())
            continue;
        RecordDateQuery query;
        query.receiver = this;
        query.channelUid = uid;
        query.year = m_queryDate.year();
        query.month = m_queryDate.month();
        query.thirdInteger = 1;
        query.recordTypes = {0};
        query.otherTypes = {0};
        if (sendRecordDateQuery(query))
            continue;
        qWarning() << "ParlexQueryRecordDateResponseMessage::event fail";
        showError(playbackTr("TK_GetRecordDateFail"));
        queryAnswered();
    }
}

void PlaybackWidget::queryAnswered()
{
    --m_nQueryCount;
    if (m_nQueryCount <= 0)
        emit treeEnabled(true);
}

void PlaybackWidget::showError(const QString &text)
{
    KtMessageBoxFlowDownWidget::showMessage(text, this, KtMessageBoxFlowDownWidget::MessageError);
}

bool PlaybackWidget::event(QEvent *e)
{
    if (int(e->type()) != kZRPAsyncMessageRecvEventType)
        return BaseWidget::event(e);

    auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(e);
    if (!reply) {
        qWarning() << "PlaybackWidget: reply event of an unknown kind" << e->type();
        queryAnswered();
        return QWidget::event(e);
    }
    const int code = reply->getResultCode();
    const ParlexMessage *response = reply->getResponse();
    if (!response) {
        qWarning() << "ParlexResponseMessage return NULL";
        showError(playbackTr("TK_QueryFail") + QStringLiteral("(%1)").arg(code));
        e->accept();
        queryAnswered();
        return true;
    }

    const std::string className = response->getClassName();
    if (className == kRecordChannelReply) {
        const auto *channels =
                dynamic_cast<const ParlexQueryRecordChannelByDateResponseMessage *>(response);
        if (!channels || code != 0) {
            qWarning() << "ParlexQueryRecordChannelByDateResponseMessage::event fail, ResultCode = "
                       << code;
            showError(playbackTr("TK_GetRecordChannelFail") + QStringLiteral("(%1)").arg(code));
            e->accept();
            queryAnswered();
            return true;
        }
        QVector<QString> uids;
        for (const int number : channels->get()) {
            const QString uid = channelUidOfNumber(number);
            if (!uid.isEmpty())
                uids.append(uid);
        }
        emit recordChannelList(uids);
    } else if (className == kRecordDateReply) {
        const auto *days = dynamic_cast<const ParlexQueryRecordDateResponseMessage *>(response);
        if (!days || code != 0) {
            qWarning() << "ParlexQueryRecordDateResponseMessage::event fail, ResultCode = " << code;
            showError(playbackTr("TK_GetRecordDateFail") + QStringLiteral("(%1)").arg(code));
        } else if (!days->get().empty()) {
            QStringList list;
            for (const std::string &day : days->get())
                list.append(QString::fromStdString(day));
            storeRecordDays(QString::fromStdString(days->channel_uid), list);
        }
    }
    queryAnswered();
    return QWidget::event(e);
}

void PlaybackWidget::storeRecordDays(const QString &uid, const QStringList &days)
{
    if (uid.isEmpty())
        return;
    m_mapRecordDays.insert(uid, days);
    mergeRecordDays();
}

void PlaybackWidget::mergeRecordDays()
{
    QStringList merged;
    bool first = true;
    for (auto it = m_mapRecordDays.constBegin(); it != m_mapRecordDays.constEnd(); ++it) {
        if (first) {
            merged = it.value();
            first = false;
            continue;
        }
        for (const QString &day : it.value())
            if (!merged.contains(day))
                merged.append(day);
    }
    showRecordDays(merged);
}

void PlaybackWidget::showRecordDays(const QStringList &days)
{
    if (days.isEmpty()) {
        m_pCalendar->clearRecordDays();
        return;
    }
    if (!m_listShownDays.isEmpty() && sameDaySet(m_listShownDays, days) &&
        !m_pCalendar->isMonthChanged())
        return;
    m_listShownDays = days;
    QVector<QDate> dates;
    for (const QString &day : days) {
        const QDate date = QDate::fromString(day, kDayFormat);
        // A day the platform wrote in another form marks nothing.
        if (date.isValid())
            dates.append(date);
        else
            qWarning() << "PlaybackWidget: record day not understood" << day;
    }
    m_pCalendar->clearRecordDays();
    m_pCalendar->setRecordDays(dates);
}

void PlaybackWidget::slot_refreshRecordDays(QVector<int> p_vecChannelId)
{
    if (p_vecChannelId.isEmpty())
        return;
    QStringList uids;
    for (const int id : qAsConst(p_vecChannelId))
        if (const ParlexChannel *channel = ZrpClient::instance()->getChannelById(id))
            uids.append(QString::fromStdString(channel->get_channel_uid()));
    if (!uids.isEmpty())
        removeRecordDays(uids);
}

void PlaybackWidget::removeRecordDays(const QStringList &uids)
{
    for (const QString &uid : uids) {
        m_vecChannelUid.removeOne(uid);
        m_mapRecordDays.remove(uid);
    }
    m_listShownDays.clear();
    mergeRecordDays();
}

void PlaybackWidget::slot_clearAllChannel()
{
    m_nQueryCount = 0;
    m_listShownDays.clear();
    m_vecChannelUid.clear();
    m_mapRecordDays.clear();
    mergeRecordDays();
    emit treeEnabled(true);
}

void PlaybackWidget::slot_queryVideoDevices()
{
    const QDate day = m_pCalendar->selectedDay();
    if (!day.isValid())
        return;
    const QString dayText = day.toString(kDayFormat);
    for (const QString &uid : qAsConst(m_vecChannelUid)) {
        RecordChannelQuery query;
        query.receiver = this;
        query.channelUid = uid;
        query.day = dayText;
        if (!uid.isEmpty() && !dayText.isEmpty())
            sendRecordChannelQuery(query);
    }
}

void PlaybackWidget::slot_gridHandle()
{
    if (m_pStackedWidget->currentIndex() == 1) {
        slot_backToPlayback(1);
        return;
    }
    // The grid's own times go to the calendar while it is shown.
    disconnect(m_pVideoWidget, &FormPlaybackVideoWidget::showtime, m_pCalendar,
               &FormRecordSearchWidget::slot_handleTime);
    m_pCalendar->setGridMode(true);
    emit treeEnabled(false);
    emit pause(false);
    m_pStackedWidget->setCurrentIndex(1);
    // The grid shows the timeline's channel: the selected window's, else the first checked.
    QString uid = m_pVideoWidget->selectedChannelUid();
    if (uid.isEmpty() && !m_vecChannelUid.isEmpty())
        uid = m_vecChannelUid.first();
    m_pGridWidget->startGrid(m_pVideoWidget->currentTime(), uid);
}

void PlaybackWidget::slot_backToPlayback(int p_nWinId)
{
    m_pGridWidget->slot_stop();
    connect(m_pVideoWidget, &FormPlaybackVideoWidget::showtime, m_pCalendar,
            &FormRecordSearchWidget::slot_handleTime, Qt::UniqueConnection);
    m_pCalendar->setGridMode(false);
    emit treeEnabled(true);
    const ulong t = m_pGridWidget->getUnitBeginTime(p_nWinId);
    if (t != 0)
        emit locateTime(t);
    m_pStackedWidget->setCurrentIndex(0);
}

void PlaybackWidget::slot_checkedCountIsFull()
{
    KtMessageBoxFlowDownWidget::showMessage(playbackTr("TK_CheckedCountIsFull"), this,
                                            KtMessageBoxFlowDownWidget::MessageWarning);
}

void PlaybackWidget::slot_queryError(QString p_strError, QString p_strChannelUid)
{
    Q_UNUSED(p_strChannelUid)
    if (!p_strError.isEmpty())
        showError(p_strError);
}

void PlaybackWidget::slot_fullScreen()
{
    if (isActiveWindow() && isVisible())
        emit fullScreen();
}

#include "moc_PlaybackWidget.cpp"
