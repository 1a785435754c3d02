/*
 * Collects incoming alarms in a short queue and lays them onto a list of reused row widgets in
 * batches. addAlarmMessage looks up the source and passes a filled Param to addAlarm, which
 * numbers and queues it and starts a single-shot timer. When the timer fires, showPending merges
 * the queue with the rows on screen and rewrites them, unless the cursor is on the list. In that
 * case the queue waits for the list's Leave event, for a timer run after the cursor has gone, or
 * for a call of unitAt.
 */
#include "gis/maptools/AlarmPopDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "media/alarm/FormAlarmVideoWidget.h"
#include "serverlink/ZrpClient.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

AlarmPopDialog::AlarmPopDialog(QWidget *parent, QWidget *videoHost)
    : BaseWidget(parent)
    , m_pVideoHost(videoHost)
{
    setObjectName(QStringLiteral("AlarmPopDialog"));
    resize(449, 233);
    // It floats over the map: its title needs a background of its own to be read.
    BaseHelper::setWidgetStyle(this, BaseHelper::StyleBackground1);
    auto *main = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pButtonClear = new QPushButton(this);
    m_pButtonClear->setObjectName(QStringLiteral("pushButtonClear"));
    top->addWidget(m_pLabelTitle);
    top->addStretch(1);
    top->addWidget(m_pButtonClear);
    main->addLayout(top);
    m_pListWidget = new QListWidget(this);
    m_pListWidget->setObjectName(QStringLiteral("listWidget"));
    main->addWidget(m_pListWidget, 1);
    connect(m_pButtonClear, &QPushButton::clicked, this,
            &AlarmPopDialog::on_pushButtonClear_clicked);
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(kSettleMs);
    connect(&m_settleTimer, &QTimer::timeout, this, [this] { showPending(false); });
    m_pListWidget->installEventFilter(this);
    hide();
    // Comes after the widgets are made, because initForm and retranslateTexts use the list, the
    // title and the button without null checks.
    initForm();
}

AlarmPopDialog::~AlarmPopDialog()
{
    m_pListWidget->clear();
}

void AlarmPopDialog::initForm()
{
    m_pListWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    retranslateTexts();
}

void AlarmPopDialog::retranslateTexts()
{
    m_pLabelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_RealtimeAlarm")));
    m_pButtonClear->setText(AppLanguageTr::text(QStringLiteral("TK_Clear")));
}

void AlarmPopDialog::setShow(bool show)
{
    if (show)
        this->show();
    else
        close();
}

int AlarmPopDialog::rowCount() const
{
    // Shown and pending rows together can exceed what will be laid out: 98 shown and 5 pending
    // count as 100.
    return std::min<int>(kMaxRows, m_pListWidget->count() + int(m_pending.size()));
}

AlarmUnitWidget *AlarmPopDialog::unitAt(int row) const
{
    // Reading a row lays out the queue first, even under the cursor, so that row 0 really is the
    // newest alarm. The cast is needed because this const method changes the list.
    const_cast<AlarmPopDialog *>(this)->showPending(true);
    return rowUnit(row);
}

bool AlarmPopDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The alarms that came while the cursor was on the list take their rows once it left.
    if (watched == m_pListWidget && event->type() == QEvent::Leave && !m_pending.empty())
        m_settleTimer.start();
    return BaseWidget::eventFilter(watched, event);
}

AlarmUnitWidget *AlarmPopDialog::rowUnit(int row) const
{
    QListWidgetItem *item = m_pListWidget->item(row);
    // An index outside the list gives a null item and so a null result.
    return item ? qobject_cast<AlarmUnitWidget *>(m_pListWidget->itemWidget(item)) : nullptr;
}

void AlarmPopDialog::addAlarmMessage(const ParlexAlarmMessage &alarm)
{
    AlarmUnitWidget::Param param;
    const std::string uid = alarm.get_uid();
    const QString time = QString::fromStdString(alarm.get_alarm_time());
    bool found = false;
    // The flag decides where the uid is looked up: among the channels, whose alarms can be played,
    // or among the devices, whose alarms have no channel and cannot.
    if (alarm.get_channel_source_flag()) {
        if (const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(uid)) {
            param.name = QString::fromStdString(channel->get_channel_name());
            param.channelId = channel->get_id();
            // The row shows the time without its first ten characters, while alarmTime keeps the
            // full string.
            param.time = time.mid(10);
            param.alarmTypeCode = alarm.get_alarm_type_code();
            param.channelUid = QString::fromStdString(uid);
            param.alarmTime = time;
            param.playable = true;
            found = true;
        }
    } else if (const ParlexDevice *device = ZrpClient::instance()->getDevicesByUid(uid)) {
        param.name = QString::fromStdString(device->get_device_name());
        param.time = time.mid(10);
        param.alarmTypeCode = alarm.get_alarm_type_code();
        param.alarmTime = time;
        param.playable = false;
        found = true;
    }
    // An alarm from an unknown source, or from one without a name, is dropped here before it takes
    // a number.
    if (found && !param.name.isEmpty())
        addAlarm(param);
}

void AlarmPopDialog::addAlarm(AlarmUnitWidget::Param param)
{
    // The number is given on arrival, so alarms pushed out of the queue still use theirs up. After
    // a clear, a burst of 130 alarms leaves numbers 31 to 130 in the queue.
    param.number = ++m_nLastNumber;
    m_pending.push_back(std::move(param));
    // An alarm pushed out before it was shown costs nothing.
    if (m_pending.size() > size_t(kMaxRows))
        m_pending.pop_front();
    // A running timer is not restarted, so a steady stream of alarms is still shown about every 50
    // ms instead of being put off for as long as it lasts.
    if (!m_settleTimer.isActive())
        m_settleTimer.start();
}

void AlarmPopDialog::showPending(bool evenUnderCursor)
{
    m_settleTimer.stop();
    if (m_pending.empty())
        return;
    // New rows on top would slide the rows under the cursor away from it, and a click meant
    // for one alarm would play another's clip: the list holds still while the cursor is on it.
    if (!evenUnderCursor && m_pListWidget->underMouse())
        return;
    // The new order: the pending alarms newest first, then the rows shown, each row keeping
    // the video window of its own alarm; what falls off the end goes with its window.
    std::vector<AlarmUnitWidget::Param> params(m_pending.rbegin(), m_pending.rend());
    // Runs parallel to params: index i in both belongs to the same alarm. New alarms start with a
    // null window.
    std::vector<QPointer<FormAlarmVideoWidget>> videos(params.size());
    m_pending.clear();
    for (int row = 0; row < m_pListWidget->count(); ++row) {
        AlarmUnitWidget *unit = rowUnit(row);
        if (!unit)
            continue;
        // All windows are taken from their rows before any row is refilled, as a row soon shows
        // another alarm. With 3 pending and 99 shown there are 102 entries: the windows at 100 and
        // 101 are deleted, if there are any, and one row widget is added to make 100.
        params.push_back(unit->getParam());
        videos.push_back(unit->takeVideoWindow());
    }
    for (size_t i = kMaxRows; i < videos.size(); ++i)
        delete videos[i].data();
    const int rows = std::min<int>(kMaxRows, int(params.size()));
    // Row widgets are only added here, never removed, so once the list is full each batch just
    // rewrites the same hundred.
    while (m_pListWidget->count() < rows) {
        auto *unit = new AlarmUnitWidget(this, m_pVideoHost ? m_pVideoHost : parentWidget());
        auto *item = new QListWidgetItem;
        item->setSizeHint(QSize(m_pListWidget->width() - 8, 25));
        m_pListWidget->addItem(item);
        m_pListWidget->setItemWidget(item, unit);
    }
    // Painting is held back while the rows are rewritten, so no half-shifted list appears.
    m_pListWidget->setUpdatesEnabled(false);
    for (int row = 0; row < rows; ++row) {
        if (AlarmUnitWidget *unit = rowUnit(row)) {
            unit->setParam(params[size_t(row)]);
            unit->setVideoWindow(videos[size_t(row)]);
        }
    }
    m_pListWidget->setUpdatesEnabled(true);
}

void AlarmPopDialog::on_pushButtonClear_clicked()
{
    // Queue and timer are cleared along with the rows, otherwise alarms from before the clear
    // would appear a moment later. The next alarm gets number 1.
    m_settleTimer.stop();
    m_pending.clear();
    m_nLastNumber = 0;
    m_pListWidget->clear();
}
