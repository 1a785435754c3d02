/*
 * Queues alarm notices and, on a timer tick or when the panel is shown, turns them into rows and
 * picks cameras for three video windows. slot_alarmNotifyReceived only fills m_pending;
 * slotRefreshTimeOut empties it through addAlarmItem, lays the rows out again and calls
 * playAlarmVideos. m_hasVideo links the two sides of the video code: playAlarmVideos opens clips
 * and sets it, while applyVisibility only hides or resumes windows that have one, as the host's
 * height and tool window change. doBeforeClose ends the ticks, the signals and the clips.
 */
#include "pages/dashboard/panels/RealTimeAlarmStatistic.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/dashboard/panels/DashboardHost.h"
#include "pages/dashboard/panels/DashboardPanelParts.h"
#include "pages/dashboard/panels/FormAlarmVideoAdapter.h"
#include "pages/dashboard/panels/WidgetAlarmItem.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kRefreshMs = 10000;

// Alarms whose camera is never played: over temperature, server alarms, plate alarms.
bool videoless(int type)
{
    return type == 2014 || type == 2026 || type == 2027 || type == 2028;
}

// Channel states without a picture.
bool silentState(int state)
{
    return state == 0 || state == 2 || state == 3 || state == 4 || state == 7 || state == 8;
}

} // namespace

RealTimeAlarmStatistic::RealTimeAlarmStatistic(QWidget *parent, DashboardHost *host,
                                               VideoFactory videos)
    : BaseWidget(parent)
    , m_host(host)
    , m_videoFactory(std::move(videos))
{
    setObjectName(QStringLiteral("RealTimeAlarmStatistic"));
    setFixedWidth(260);
    resize(260, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(4, 4, 4, 4);
    m_labelTitle = addDashboardPanelTitle(this, layout).title;
    addDashboardPanelLine(this, layout, true);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 252, 261);
    m_rowsLayout = new QVBoxLayout(contents);
    m_rowsLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    scroll->setWidget(contents);
    layout->addWidget(scroll);
    initForm();
}

// A QSpacerItem is no QObject: the layout deletes it while it holds it, and nobody does once it is
// taken out. Deleting it only when it is outside the layout avoids both a leak and a double
// delete. The layout is still alive here, since child objects go after this body has run.
RealTimeAlarmStatistic::~RealTimeAlarmStatistic()
{
    if (m_spacer && m_rowsLayout->indexOf(m_spacer) < 0)
        delete m_spacer;
}

void RealTimeAlarmStatistic::initForm()
{
    m_timer = new QTimer(this);
    // Connections are collected so that doBeforeClose can cut them while the panel still exists.
    m_connections << connect(m_timer, &QTimer::timeout, this,
                             &RealTimeAlarmStatistic::slotRefreshTimeOut);
    m_timer->start(kRefreshMs);
    // Comes before retranslateTexts, which sets the titles of the windows made here.
    initAlarmVideoWidgets();
    retranslateTexts();
    m_connections << connect(ZrpClientAlarmManager::instance(),
                             &ZrpClientAlarmManager::signalAlarmNotifyReceived, this,
                             &RealTimeAlarmStatistic::slot_alarmNotifyReceived);
    if (m_host)
        m_connections << connect(m_host, &DashboardHost::sigFullScreen, this,
                                 &RealTimeAlarmStatistic::slotFullScreenStateChange)
                      << connect(m_host, &DashboardHost::toolWidgetDisplay, this,
                                 &RealTimeAlarmStatistic::slotToolWidgetDisplay)
                      << connect(m_host, &DashboardHost::sigResizeWidget, this,
                                 &RealTimeAlarmStatistic::slotResizeWidget);
}

// Makes the windows as children of the host's container, or of the panel's parent when there is
// none, since they lie outside the panel. A slot already filled is skipped, so a second call does
// not replace a window.
void RealTimeAlarmStatistic::initAlarmVideoWidgets()
{
    QWidget *host = m_host && m_host->container() ? m_host->container() : parentWidget();
    for (int i = 0; i < 3; ++i) {
        if (m_videos[i])
            continue;
        const QString name = i == 0 ? QStringLiteral("m_pObjAlarmVideoWidgetA") : QString();
        m_videos[i].reset(m_videoFactory ? m_videoFactory(host, i)
                                         : new FormAlarmVideoAdapter(host, name));
        if (QWidget *w = m_videos[i]->widget()) {
            w->hide();
            // Lets eventFilter below see the window's mouse moves.
            w->installEventFilter(this);
        }
    }
}

DashboardAlarmVideo *RealTimeAlarmStatistic::video(int index) const
{
    return index >= 0 && index < 3 ? m_videos[index].get() : nullptr;
}

int RealTimeAlarmStatistic::hostHeight() const
{
    return m_host ? m_host->containerHeight() : 0;
}

bool RealTimeAlarmStatistic::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse moves over a video window end here. Returning true keeps the event from the window,
    // and accepting it stops Qt from offering it to the window's parent.
    if (event->type() == QEvent::MouseMove)
        for (const auto &v : m_videos)
            if (v && watched == v->widget()) {
                event->accept();
                return true;
            }
    return BaseWidget::eventFilter(watched, event);
}

// Stacks the windows upwards, left of the panel. A panel at (1600, 700) and 300 high puts the
// first at y = 700 + 300 - 425 = 575, the next at 370 and the third at 165, all at x = 1295. The
// step is taken even for a missing window, so the others keep their places. The panel's own
// coordinates are used, so its parent and the container must share an origin.
void RealTimeAlarmStatistic::placeVideos()
{
    int y = this->y() + height() - 425;
    for (const auto &v : m_videos) {
        if (v && v->widget())
            v->widget()->move(x() - 305, y);
        y -= 205;
    }
}

void RealTimeAlarmStatistic::resizeEvent(QResizeEvent *event)
{
    placeVideos();
    BaseWidget::resizeEvent(event);
}

void RealTimeAlarmStatistic::slotResizeWidget()
{
    placeVideos();
    applyVisibility();
}

void RealTimeAlarmStatistic::slotToolWidgetDisplay(bool shown)
{
    m_toolWindowOpen = shown;
    applyVisibility();
}

void RealTimeAlarmStatistic::slotFullScreenStateChange(bool full)
{
    Q_UNUSED(full);
}

// Shows or hides each window by height and tool window. At height 900 with the tool window open,
// the third hides because of the tool window, the second because 900 is not above 940, and the
// first stays since 900 reaches 740. A window without a clip is never shown here. The same limits
// stand in playAlarmVideos, so change both together.
void RealTimeAlarmStatistic::applyVisibility()
{
    const int h = hostHeight();
    auto resume = [this](int i) {
        m_videos[i]->play();
        m_videos[i]->widget()->show();
    };
    auto hide = [this](int i) { m_videos[i]->widget()->hide(); };
    // Third (top) window.
    if (h < 850)
        hide(2);
    else if (m_hasVideo[2])
        m_toolWindowOpen ? hide(2) : resume(2);
    // Second window.
    if (h < 650)
        hide(1);
    else if (m_hasVideo[1])
        (h <= 940 && m_toolWindowOpen) ? hide(1) : resume(1);
    // First (bottom) window.
    if (m_hasVideo[0])
        (h < 740 && m_toolWindowOpen) ? hide(0) : resume(0);
}

void RealTimeAlarmStatistic::slot_alarmNotifyReceived(ParlexAlarmMessage alarm, int count)
{
    Q_UNUSED(count);
    // Kept while the dashboard is hidden too: its rows follow when it is shown again.
    ++m_pendingCount;
    if (m_pending.size() >= kMaxRows)
        m_pending.removeFirst();
    m_pending.append(alarm);
}

QList<WidgetAlarmItem *> RealTimeAlarmStatistic::rowsShown() const
{
    QList<WidgetAlarmItem *> out;
    // The spacer is an item without a widget, so the cast yields null and it is left out.
    for (int i = 0; i < m_rowsLayout->count(); ++i)
        if (auto *row = qobject_cast<WidgetAlarmItem *>(m_rowsLayout->itemAt(i)->widget()))
            out << row;
    return out;
}

void RealTimeAlarmStatistic::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    // Back on the dashboard: the alarms that came while it was hidden are shown at once.
    if (m_pendingCount > 0)
        slotRefreshTimeOut();
}

void RealTimeAlarmStatistic::slotRefreshTimeOut()
{
    // Nothing is laid out or played for a panel nobody sees; the alarms wait.
    if (m_pendingCount <= 0 || !isVisible())
        return;
    // Made once and reused; its expanding height pushes the rows to the top.
    if (!m_spacer)
        m_spacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        m_rows.at(i)->show();
        m_rowsLayout->removeWidget(m_rows.at(i));
    }
    m_rowsLayout->removeItem(m_spacer);
    const QList<ParlexAlarmMessage> taken = m_pending;
    m_pending.clear();
    for (const ParlexAlarmMessage &alarm : taken)
        addAlarmItem(alarm);
    // m_rows runs from oldest to newest, so walking it backwards puts the newest on top. addWidget
    // also moves a new row from the panel into the scroll area's contents.
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        m_rows.at(i)->show();
        m_rowsLayout->addWidget(m_rows.at(i));
    }
    // Added after the rows, as it must stay below them.
    m_rowsLayout->addItem(m_spacer);
    playAlarmVideos(m_pendingCount >= 3 ? 3 : m_pendingCount);
    m_pendingCount = 0;
}

void RealTimeAlarmStatistic::addAlarmItem(const ParlexAlarmMessage &alarm)
{
    ZrpClient *client = ZrpClient::instance();
    // An alarm whose channel the client does not know gets no row.
    if (!client->getChannelByUid(alarm.get_uid()))
        return;
    // Drops 11 characters, the length of a yyyy-MM-dd date and its separator, which leaves the
    // time of day. A shorter text gives an empty string.
    const QString time = QString::fromStdString(alarm.get_alarm_time()).mid(11);
    const QString channel = QString::fromStdString(alarm.get_channel_name());
    const QString type = client->getAlarmTypeName(alarm.get_alarm_type_code());
    // With 21 rows in place, the next alarm rewrites the oldest row and moves it to the newest
    // end. Its click signal is already connected; connecting it again would report each press
    // twice.
    if (m_rows.size() >= kMaxRows) {
        WidgetAlarmItem *oldest = m_rows.takeFirst();
        oldest->setAlarmInfo(time, channel, type, alarm);
        m_rows.append(oldest);
        return;
    }
    auto *row = new WidgetAlarmItem(this);
    // Hidden until the refresh lays it out, as it is a direct child of the panel until then.
    row->hide();
    row->setAlarmInfo(time, channel, type, alarm);
    m_rows.append(row);
    connect(row, &WidgetAlarmItem::sig_AlarmMessageClicked, this,
            &RealTimeAlarmStatistic::sig_AlarmMessageClicked);
}

void RealTimeAlarmStatistic::playAlarmVideos(int count)
{
    m_entries.clear();
    ZrpClient *client = ZrpClient::instance();
    // The newest distinct cameras that may be played, as many as alarms came (three at most).
    for (int i = m_rows.size() - 1; i >= 0 && m_entries.size() < count; --i) {
        const ParlexAlarmMessage alarm = m_rows.at(i)->alarmMessage();
        const ParlexChannel *channel = client->getChannelByUid(alarm.get_uid());
        if (!channel)
            continue;
        const QString uid = QString::fromStdString(alarm.get_uid());
        bool known = false;
        for (const VideoEntry &e : qAsConst(m_entries))
            known = known || e.channelUid == uid;
        if (known || videoless(alarm.get_alarm_type_code()) ||
            silentState(channel->get_channel_state()))
            continue;
        VideoEntry entry;
        entry.channelUid = uid;
        entry.alarmType = alarm.get_alarm_type_code();
        entry.channelName = QString::fromStdString(channel->get_channel_name());
        entry.timeOfDay = QString::fromStdString(alarm.get_alarm_time()).mid(11);
        entry.channelId = channel->get_id();
        entry.alarmTypeName = client->getAlarmTypeName(entry.alarmType);
        entry.alarmTime = QString::fromStdString(alarm.get_alarm_time());
        m_entries.append(entry);
    }
    // Windows beyond the chosen entries are closed: with one entry, the second and third.
    for (int w = m_entries.size(); w < 3; ++w) {
        m_videos[w]->close();
        m_hasVideo[w] = false;
    }
    const int h = hostHeight();
    for (int w = 0; w < m_entries.size(); ++w) {
        // The oldest chosen entry goes to the bottom window.
        const VideoEntry &entry = m_entries.at(m_entries.size() - 1 - w);
        const bool room = w == 0 ? !(h < 740 && m_toolWindowOpen)
                : w == 1         ? !(h < 650 || (h <= 940 && m_toolWindowOpen))
                                 : !(h < 850 || m_toolWindowOpen);
        QWidget *window = m_videos[w]->widget();
        if (!room) {
            window->hide();
            continue;
        }
        // An open window only switches its channel. Otherwise a clip is opened, and the flag is
        // set only on success, so a failed window is tried again at a later refresh that picks an
        // entry for it.
        if (m_hasVideo[w]) {
            m_videos[w]->switchChannel(entry.channelId);
            m_titles[w] = entry.alarmTypeName;
            m_videos[w]->setTitle(m_titles[w]);
            window->show();
        } else if (m_videos[w]->open(entry.channelUid, entry.alarmTime, entry.alarmTypeName)) {
            m_titles[w] = entry.alarmTypeName;
            window->show();
            m_hasVideo[w] = true;
        }
    }
}

void RealTimeAlarmStatistic::retranslateTexts()
{
    m_labelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_RealtimeAlarm")));
    // Puts back the stored titles; the alarm type names in them are not looked up again.
    for (int i = 0; i < 3; ++i)
        if (m_videos[i])
            m_videos[i]->setTitle(m_titles[i]);
}

// Timer and connections go first, so that no tick or host signal can start a clip again after it
// was closed.
void RealTimeAlarmStatistic::doBeforeClose()
{
    m_timer->stop();
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    for (const auto &v : m_videos)
        if (v)
            v->close();
}
