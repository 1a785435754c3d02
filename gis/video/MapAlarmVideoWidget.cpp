/*
 * Plays one channel in a single-player window, either live or as a recording of about ten minutes,
 * and shows the progress of the recording. openVideo is the entry: it resets the controls, works
 * out the range and emits playWndVideo, at once or after a short wait. Playback reports then
 * arrive in slot_playbackTime, which drops stale ones and moves the slider and the clock label.
 * The range, the current second and the two stamps are shared by opening, progress, seeking and
 * download. Times are kept as whole seconds, and the play, seek and stop requests leave as
 * signals.
 */
#include "gis/video/MapAlarmVideoWidget.h"

#include "gis/video/MapAlarmVideoTimeWidget.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"

#include "media/grid/FormPlayer.h"
#include "media/playback/PlaySpeedText.h"
#include "media/util/TimeConvertHelper.h"
#include "media/window/VideoSubWin.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/ui/CustomSlider.h"
#include "serverlink/ZrpClient.h"

#include <QComboBox>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Milliseconds between an open that asks to wait and its play request.
constexpr int kWaitMs = 300;
// slotTypeChanged writes the time in this format and openVideo parses it again. Both must use the
// same text, or the parse fails and the range falls back to the current time.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

MapAlarmVideoWidget::MapAlarmVideoWidget(QWidget *parent)
    : AlarmVideoWindowBase(parent, Qt::WindowFlags(), kWindowSeconds)
    , m_fnNow([] { return QDateTime::currentDateTime(); })
{
    // initForm fills and connects the widgets that buildForm creates, so the order is fixed.
    buildForm();
    initForm();
    hide();
}

MapAlarmVideoWidget::~MapAlarmVideoWidget() = default;

void MapAlarmVideoWidget::buildForm()
{
    setObjectName(QStringLiteral("MapAlarmVideoWidget"));
    resize(514, 500);
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout_2"));
    main->setSpacing(6);

    buildTitleBar(main);
    buildPlayer(main);

    m_pWidgetCtrl = new QWidget(this);
    m_pWidgetCtrl->setObjectName(QStringLiteral("widgetCtrl"));
    auto *ctrl = new QVBoxLayout(m_pWidgetCtrl);
    ctrl->setObjectName(QStringLiteral("verticalLayout"));
    ctrl->setContentsMargins(0, 0, 0, 0);
    m_pComboBox = new QComboBox(m_pWidgetCtrl);
    m_pComboBox->setObjectName(QStringLiteral("comboBox"));
    m_pComboBox->setFixedHeight(32);
    buildControls(m_pWidgetCtrl, m_pWidgetCtrl, QStringLiteral("00:10:00"));
    // The control bar's pictures, as the playback bar shows them.
    const std::pair<QPushButton *, const char *> pictures[] = {
            {m_pButtonPlay, ":/images/default/playbar/play.png"},
            {m_pButtonPause, ":/images/default/playbar/pause.png"},
            {m_pButtonSpeedDown, ":/images/default/playbar/speed_down.png"},
            {m_pButtonSpeedUp, ":/images/default/playbar/speed_up.png"},
            {m_pButtonDownload, ":/images/default/playbar/batch_backup.png"},
            {m_pButtonStream, ":/images/default/playbar/stream_type.png"},
            {m_pButtonFullScreen, ":/images/default/playbar/full_screen.png"},
            {m_pButtonLiveFullScreen, ":/images/default/playbar/full_screen.png"}};
    // The table holds copies of the button pointers, so the buttons must exist before it is made.
    for (const auto &[button, picture] : pictures) {
        button->setIcon(QIcon(QLatin1String(picture)));
        button->setIconSize(QSize(20, 20));
        button->setFlat(true);
    }
    m_pButtonDate = squareButton(m_pWidgetCtrl, "pushButtonDate");
    m_pButtonDate->setIcon(QIcon(QStringLiteral(":/images/default/map/date.png")));
    ctrl->addWidget(m_pSlider);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->addWidget(m_pComboBox);
    row->addWidget(m_pButtonTalk);
    row->addWidget(m_pButtonPlay);
    row->addWidget(m_pButtonPause);
    row->addWidget(m_pButtonSpeedDown);
    row->addWidget(m_pLabelSpeed);
    row->addWidget(m_pButtonSpeedUp);
    auto *pair = new QHBoxLayout;
    pair->setObjectName(QStringLiteral("horizontalLayout_2"));
    pair->setSpacing(0);
    pair->addWidget(m_pButtonDownload);
    pair->addWidget(m_pButtonStream);
    row->addLayout(pair);
    row->addWidget(m_pButtonFullScreen);
    row->addStretch(1);
    row->addWidget(m_pButtonDate);
    row->addWidget(m_pLabelCurrTime);
    row->addWidget(m_pLabelSlash);
    row->addWidget(m_pLabelTotalTime);
    row->addWidget(m_pButtonLiveFullScreen);
    ctrl->addLayout(row);
    main->addWidget(m_pWidgetCtrl);
}

void MapAlarmVideoWidget::initForm()
{
    m_pPlayer->setWindowCount(1);
    m_pPlayer->setFunctionWidget(8); // the alarm video window kind
    m_pComboBox->clear();
    // The mode travels as item data, which slotTypeChanged reads back. The order matters too:
    // openVideo resets the box to index 0 as the live entry, and retranslateTexts renames the
    // entries by index.
    m_pComboBox->addItem(QIcon(), videoText("TK_PlayReal"), PlayTypeLive);
    m_pComboBox->addItem(QIcon(), videoText("TK_PlayBack"), PlayTypePlayback);
    // The unique connection and the check on m_pTimePicker keep a second run of initForm from
    // connecting the slots twice or making another picker.
    connect(m_pComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MapAlarmVideoWidget::slotTypeChanged, Qt::UniqueConnection);
    if (!m_pTimePicker) {
        m_pTimePicker = new MapAlarmVideoTimeWidget(this);
        connect(m_pTimePicker, &MapAlarmVideoTimeWidget::timeSelected, this,
                &MapAlarmVideoWidget::slotTimeSelected);
        connect(m_pButtonDate, &QPushButton::clicked, this,
                &MapAlarmVideoWidget::on_pushButtonDate_clicked);
    }
    BaseHelper::setWidgetStyle(m_pButtonDate, BaseHelper::StyleLightButton);
    BaseHelper::setWidgetStyle(m_pButtonTalk, BaseHelper::StyleLightButton);
    m_pComboBox->setStyleSheet(QStringLiteral(
            "QComboBox{selection-background-color: #41A0FF;background-color:transparent;"
            "border-style: solid;border: 1px solid transparent;border-radius: 0px;padding: 5px;"
            "color: #cccccc;}"));
}

void MapAlarmVideoWidget::retranslateTexts()
{
    AlarmVideoWindowBase::retranslateTexts();
    // The base class's texts can be set before the box has its two entries. Renaming an entry
    // leaves the index alone, so it does not start a new open.
    if (m_pComboBox->count() > 1) {
        m_pComboBox->setItemText(0, videoText("TK_PlayReal"));
        m_pComboBox->setItemText(1, videoText("TK_PlayBack"));
    }
}

void MapAlarmVideoWidget::setTitleStyle(const QString &styleSheet)
{
    m_pLabelIcon->setStyleSheet(styleSheet);
}

QPushButton *MapAlarmVideoWidget::buttonNamed(const QString &objectName) const
{
    // The search covers all descendants, so the buttons of the time picker, a child of this
    // window, are found as well. The result is null when no button has that name.
    return findChild<QPushButton *>(objectName);
}

QString MapAlarmVideoWidget::labelText(const QString &objectName) const
{
    const QLabel *label = findChild<QLabel *>(objectName);
    // A missing label and an empty one both give an empty string.
    return label ? label->text() : QString();
}

unsigned MapAlarmVideoWidget::nowSeconds() const
{
    // Goes through m_fnNow, so the open and seek stamps follow the same clock as the default
    // range.
    return TimeConvertHelper::instance()->dateTimeToSeconds(m_fnNow());
}

QString MapAlarmVideoWidget::formatElapsed(unsigned seconds)
{
    // 3725 seconds give 01:02:05. Each part is padded to two digits, and hours above 99 simply
    // take more room.
    return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
            .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// ---- opening ------------------------------------------------------------------------------

void MapAlarmVideoWidget::connectPlayer()
{
    connectControls();
    // The progress of a playback only: the connection follows the mode of each open.
    FormPlayer *grid = m_pPlayer;
    // Dropping the connection first keeps a second playback open from connecting twice, which
    // would run the slot twice for each report.
    disconnect(grid, &FormPlayer::playbackTime, this, &MapAlarmVideoWidget::slot_playbackTime);
    if (m_nPlayType == PlayTypePlayback)
        connect(grid, &FormPlayer::playbackTime, this, &MapAlarmVideoWidget::slot_playbackTime);
}

bool MapAlarmVideoWidget::openVideo(int mode, const QString &channelUid, const QString &time,
                                    const QString &title, bool wait)
{
    // For a window that already has a channel, this runs a whole nested open of that old channel,
    // live and with the wait. The new channel, mode and title are therefore stored only after it.
    // The nested request does not play: if it took serial 5, this call takes 6, and the delayed
    // start finds the difference and returns.
    if (!isVisible() && m_pComboBox->currentIndex() != 0)
        m_pComboBox->setCurrentIndex(0); // runs slotTypeChanged like the operator's choice
    m_strChannelUid = channelUid;
    m_nPlayType = mode;
    m_pLabelTitle->setText(title);
    const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(channelUid.toStdString());
    // An unknown channel closes the window and returns false before any play request goes out.
    if (!channel || channel->get_id() <= 0) {
        qWarning() << "MapAlarmVideoWidget::openVideo channel not found" << channelUid;
        close();
        return false;
    }
    const int channelId = channel->get_id();
    layoutControls(mode == PlayTypeLive ? PlayTypeLive : PlayTypePlayback);
    // Has to stand between the two assignments around it: it reads m_nPlayType to decide on the
    // progress connection, and it sets the range to zero, which is filled in only below.
    resetPlayControls();
    QString begin;
    QString end;
    if (mode != PlayTypeLive) {
        const QDateTime at = QDateTime::fromString(time, kTimeFormat);
        // The given time is the end of the range and not its start: 12:10:00 plays from 12:00:00.
        // A text that does not parse counts as now.
        const unsigned seconds =
                at.isValid() ? TimeConvertHelper::instance()->dateTimeToSeconds(at) : nowSeconds();
        m_uStart = m_uCurrent = seconds - kWindowSeconds;
        m_uEnd = seconds;
        QDateTime startTime;
        QDateTime endTime;
        TimeConvertHelper::instance()->secondsToDateTime(m_uStart, startTime);
        TimeConvertHelper::instance()->secondsToDateTime(m_uEnd, endTime);
        // Seeds the picker with the same range; this does not emit timeSelected.
        m_pTimePicker->setDateTimes(startTime, endTime);
        begin = secondsText(m_uStart);
        end = secondsText(m_uEnd);
    }
    // The wait lets the window's last stream close first; the GUI thread does not sleep.
    const int openSerial = property("mapVideoOpenSerial").toInt() + 1;
    // The property reads as 0 until it is first set, so the first open gets 1. Of two opens within
    // the wait, only the later one still matches its serial and plays.
    setProperty("mapVideoOpenSerial", openSerial);
    // Mode, channel and range are captured by value, because another open may change the members
    // before the timer fires.
    auto start = [this, mode, channelId, begin, end, openSerial] {
        if (property("mapVideoOpenSerial").toInt() != openSerial)
            return; // another open came in between
        if (mode == PlayTypeLive) {
            emit playWndVideo(1, channelId, PlayTypeLive, QString(), QString(), QString(), 2);
        } else {
            // Taken when the request goes out, not when openVideo began, and before the emit, so
            // that a report sent straight back already meets the new stamp. Older reports that
            // arrive after it are dropped in slot_playbackTime.
            m_uOpenStamp = nowSeconds();
            emit playWndVideo(1, channelId, PlayTypePlayback, begin, begin, end, 2);
        }
    };
    if (wait)
        QTimer::singleShot(kWaitMs, this, start);
    else
        start();
    return true;
}

void MapAlarmVideoWidget::layoutControls(int mode)
{
    // openVideo passes one of the two known modes, counting whatever is not live as playback; any
    // other value hides the whole bar.
    if (mode != PlayTypeLive && mode != PlayTypePlayback) {
        m_pWidgetCtrl->hide();
        return;
    }
    m_pWidgetCtrl->show();
    const bool live = mode == PlayTypeLive;
    m_pButtonTalk->setVisible(live);
    m_pButtonLiveFullScreen->setVisible(live);
    for (QWidget *w :
         {static_cast<QWidget *>(m_pButtonPlay), static_cast<QWidget *>(m_pButtonPause),
          static_cast<QWidget *>(m_pButtonSpeedDown), static_cast<QWidget *>(m_pLabelSpeed),
          static_cast<QWidget *>(m_pButtonSpeedUp), static_cast<QWidget *>(m_pButtonDownload),
          static_cast<QWidget *>(m_pButtonStream), static_cast<QWidget *>(m_pButtonFullScreen),
          static_cast<QWidget *>(m_pSlider), static_cast<QWidget *>(m_pLabelCurrTime),
          static_cast<QWidget *>(m_pLabelSlash), static_cast<QWidget *>(m_pLabelTotalTime)})
        w->setVisible(!live);
    m_pButtonDate->setVisible(false);
}

void MapAlarmVideoWidget::resetPlayControls()
{
    retranslateTexts();
    connectPlayer();
    resetSpeed();
    m_bTalkOpen = false;
    // The next playback report sets the start of the range. The zero stamps below mean that no
    // seek is pending and no report is too old yet.
    m_bFirstReport = true;
    m_bFinished = false;
    m_uSeekStamp = 0;
    m_uOpenStamp = 0;
    m_uCurrent = 0;
    m_uStart = 0;
    m_uEnd = 0;
    m_pLabelCurrTime->setText(QStringLiteral("00:00:00"));
    m_pLabelSlash->setText(QStringLiteral("/"));
    m_pLabelTotalTime->setText(QStringLiteral("00:10:00"));
    applyControlState(1);
    m_pSlider->setValue(0);
    m_pSlider->setSliderEnable(false);
    m_pSlider->setHoverStyle(true);
    showInCenter();
}

// ---- control states and progress ----------------------------------------------------------

void MapAlarmVideoWidget::slot_playbackTime(ulong p_nTime, ulong p_nSystem)
{
    // After the end of the recording a late report would pull the slider back from its end
    // position. A seek or a new open clears m_bFinished.
    if (m_nPlayType != PlayTypePlayback || m_bFinished)
        return;
    const unsigned time = unsigned(p_nTime);
    // The window reports the time of whatever it showed last: a report announced before this
    // recording was asked for is of the stream before it (the live video the operator switched
    // from), and would anchor the ten minutes at its time.
    if (p_nSystem < m_uOpenStamp)
        return;
    // After a seek the time may lie far ahead or behind, so only the stamp is checked and not the
    // distance. A report from the same second as the seek is still dropped, while the open check
    // above lets its own second pass.
    if (m_uSeekStamp != 0) {
        if (p_nSystem <= m_uSeekStamp)
            return; // a report from before the seek
    } else if (m_bFirstReport) {
        // The first report anchors the ten minutes whatever its distance from the asked start,
        // so a recording that begins late still shows its progress.
        m_bFirstReport = false;
        m_uStart = time;
        m_uEnd = time + kWindowSeconds;
    } else {
        // In normal running the time must grow, by at most 60 seconds: at 5000, a report of 5060
        // is taken, while 5061 and 5000 are ignored. The signed 64-bit sum cannot wrap.
        if (qint64(time) > qint64(m_uCurrent) + 60)
            return; // a jump ahead of the window
        if (time <= m_uCurrent)
            return;
    }
    m_uCurrent = time;
    // The first report accepted after a seek ends the special case; the next one has to pass the
    // normal checks again.
    m_uSeekStamp = 0;
    // With a start of 1000, a time of 1075 shows 00:01:15. A time before the start counts as 0
    // instead of wrapping round, and one past the range stops at its length.
    const unsigned elapsed = qMin(time >= m_uStart ? time - m_uStart : 0u, kWindowSeconds);
    m_pLabelCurrTime->setText(formatElapsed(elapsed));
    m_pSlider->setRange(0, int(kWindowSeconds));
    // A handle the operator drags stays under the mouse; the release seeks.
    if (!m_pSlider->isSliderDown())
        m_pSlider->setValue(int(elapsed));
}

void MapAlarmVideoWidget::slot_getTime(float p_dTime)
{
    // Reports stamped up to this second belong to the old position, and slot_playbackTime skips
    // them so that the slider does not jump back.
    m_uSeekStamp = nowSeconds();
    const int value = int(p_dTime);
    m_pSlider->setValue(value);
    m_bFinished = false;
    resetSpeed();
    // The value is an offset in seconds from the start of the range: 120.7 with a start of 1000
    // asks for second 1120. Negative values count as 0.
    m_uCurrent = m_uStart + unsigned(qMax(0, value));
    emit locateTime(1, ulong(m_uCurrent), ulong(m_uStart), ulong(m_uEnd));
}

void MapAlarmVideoWidget::slot_readFileFinish()
{
    // Sets the slider and label to the full length even if the last report fell short of it, and
    // blocks later reports.
    m_bFinished = true;
    m_pSlider->setValue(int(kWindowSeconds));
    m_pLabelCurrTime->setText(QStringLiteral("00:10:00"));
}

void MapAlarmVideoWidget::slot_happenError(int code)
{
    Q_UNUSED(code)
    if (m_nPlayType != PlayTypePlayback)
        return;
    for (QWidget *w :
         {static_cast<QWidget *>(m_pSlider), static_cast<QWidget *>(m_pButtonPlay),
          static_cast<QWidget *>(m_pButtonPause), static_cast<QWidget *>(m_pButtonSpeedDown),
          static_cast<QWidget *>(m_pButtonSpeedUp), static_cast<QWidget *>(m_pButtonDownload),
          static_cast<QWidget *>(m_pButtonStream)})
        w->setEnabled(false);
}

// ---- full screen --------------------------------------------------------------------------

void MapAlarmVideoWidget::fullScreenChanged(bool full)
{
    // A change of mode reopens the video and shows the window centred again, so the box is locked
    // while the player fills the screen.
    m_pComboBox->setEnabled(!full);
}

void MapAlarmVideoWidget::slot_hideWnd()
{
    m_pPlayer->hide();
    layoutControls(1);
}

void MapAlarmVideoWidget::slot_showWnd()
{
    // Puts the player and the bar back into the window after slot_sendMousePos made the bar a
    // window of its own. Changing window flags hides a widget, so both must be shown again: the
    // player by show(), the bar inside layoutControls.
    m_pPlayer->setWindowFlags(Qt::SubWindow);
    m_pWidgetCtrl->setWindowFlags(Qt::SubWindow);
    m_pPlayer->show();
    layoutControls(m_nPlayType == PlayTypePlayback ? PlayTypePlayback : PlayTypeLive);
}

void MapAlarmVideoWidget::slot_sendMousePos(int p_nY)
{
    if (!m_pPlayer->isFullScreen())
        return;
    QWidget *bar = m_pWidgetCtrl;
    // With a player 1080 high and a bar of 80, the limit is 1000: at 1000 the bar is hidden, at
    // 1001 it appears.
    const int top = m_pPlayer->height() - bar->height();
    if (p_nY <= top) {
        if (bar->isVisible())
            bar->hide();
        return;
    }
    // Setting the flags again on every mouse move would hide and show the bar each time.
    if (bar->isVisible())
        return;
    // The bar becomes a frameless window of its own above the full-screen player and does not take
    // the keyboard focus from it. The change of flags leaves it hidden, hence the show() at the
    // end.
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    QScreen *screen = m_pPlayer->screen() ? m_pPlayer->screen() : QGuiApplication::primaryScreen();
    const QRect geometry = screen ? screen->geometry() : QRect();
    bar->setGeometry(
            floatingBarGeometry(geometry, m_pPlayer->width(), m_pPlayer->height(), bar->height()));
    bar->show();
}

// ---- mode, close and download -------------------------------------------------------------

void MapAlarmVideoWidget::slotTypeChanged(int index)
{
    // Talk and the old stream are stopped before the new request, and the wait passed to openVideo
    // gives them time to close.
    closeTalk();
    emit stopAllPlayerVideo(playerType());
    const int mode = m_pComboBox->itemData(index).toInt();
    // Before the first open there is no channel, so a change of mode only stops what is playing.
    if (m_strChannelUid.isEmpty() || (mode != PlayTypeLive && mode != PlayTypePlayback))
        return;
    // Playback chosen here covers the ten minutes up to now; the channel and the title stay.
    openVideo(mode, m_strChannelUid, m_fnNow().toString(kTimeFormat), m_pLabelTitle->text(), true);
}

void MapAlarmVideoWidget::slot_close()
{
    closeTalk();
    emit stopAllPlayerVideo(playerType());
    close();
}

void MapAlarmVideoWidget::slot_download()
{
    setTips(videoText("TK_StartDownLoadTip"), 1);
    // The range is the one set by the first playback report: if 12:00:00 was asked for and the
    // recording began at 12:00:40, the download starts at 12:00:40. Both texts are taken before
    // the window is closed.
    const QString start = secondsText(m_uStart);
    const QString end = secondsText(m_uEnd);
    doCancel(); // a full-screen grid does not stay behind the closed window
    close();
    emit download(m_strChannelUid, start, end, m_nStreamType);
}

// ---- picked range -------------------------------------------------------------------------

void MapAlarmVideoWidget::on_pushButtonDate_clicked()
{
    m_pTimePicker->showInCenter();
}

void MapAlarmVideoWidget::slotTimeSelected(QDateTime start, QDateTime end)
{
    // Only the uid is kept, so the channel is looked up again for its id. If it is gone, no
    // request goes out and the current stream is not touched.
    const ParlexChannel *channel =
            ZrpClient::instance()->getChannelByUid(m_strChannelUid.toStdString());
    if (!channel)
        return;
    emit playWndVideo(1, channel->get_id(), PlayTypePlayback, start.toString(kTimeFormat),
                      start.toString(kTimeFormat), end.toString(kTimeFormat), 1);
}

// ---- keyboard -----------------------------------------------------------------------------

bool MapAlarmVideoWidget::event(QEvent *event)
{
    // Shortcut keys are tried before Qt's own handling; returning true marks the event as used, so
    // it goes no further.
    if (takeShortcutKey(event))
        return true;
    return QWidget::event(event);
}
