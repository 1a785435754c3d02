/*
 * Plays a short clip around an alarm, or the live picture of its channel, either as a dialog of
 * its own or embedded in a page. Opening a video looks up the channel, resets the form, works out
 * the clip's range and asks the grid to play, at once or after a short delay. The grid's time
 * reports then move the slider and the elapsed time, while a slider click sends a new position
 * back. Begin, end and last shown time are kept in whole seconds and shared by progress, seeking
 * and download. The play type has to be set before the form is reset, because the reset treats
 * live and playback differently.
 */
#include "media/alarm/FormAlarmVideoWidget.h"

#include "media/grid/FormPlayer.h"
#include "media/playback/PlaySpeedText.h"
#include "media/util/TimeConvertHelper.h"
#include "media/window/VideoSubWin.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/ui/CustomSlider.h"
#include "serverlink/ZrpClient.h"

#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kVideoDelayMs = 300;
// Alarm times handed to openAlarmVideo must have exactly this form, or they don't parse.
const QString kVideoTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
} // namespace

FormAlarmVideoWidget::FormAlarmVideoWidget(QWidget *parent)
    : AlarmVideoWindowBase(parent, Qt::Dialog, ClipSeconds)
{
    buildForm();
    // Starts hidden. Becoming visible is left to initForm for a dialog and to setShowMode for an
    // embedded form.
    hide();
}

FormAlarmVideoWidget::~FormAlarmVideoWidget() = default;

void FormAlarmVideoWidget::buildForm()
{
    setObjectName(QStringLiteral("FormAlarmVideoWidget"));
    resize(500, 500);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(6);

    buildTitleBar(outer);
    buildPlayer(outer);
    // With a single window in the grid, number 1 is the window id used in the play and locate
    // requests.
    m_pPlayer->setWindowCount(1);
    m_pPlayer->setFunctionWidget(8);

    m_pCtrlBar = new QWidget(this);
    m_pCtrlBar->setObjectName(QStringLiteral("widgetCtrl"));
    m_pLiveBar = new QWidget(this);
    m_pLiveBar->setObjectName(QStringLiteral("widget"));
    m_pLiveBar->setMaximumHeight(32);
    // The total time is fixed text here, in initForm and in the finished states. It doesn't follow
    // ClipSeconds, so the two must be changed together.
    buildControls(m_pCtrlBar, m_pLiveBar, QStringLiteral("00:00:30"));
    for (QPushButton *b :
         {m_pButtonPlay, m_pButtonPause, m_pButtonSpeedDown, m_pButtonSpeedUp, m_pButtonDownload,
          m_pButtonStream, m_pButtonFullScreen, m_pButtonTalk, m_pButtonLiveFullScreen})
        b->setProperty("videoButton", true); // flat, picture-only (style sheet)

    auto *ctrl = new QVBoxLayout(m_pCtrlBar);
    ctrl->setContentsMargins(0, 0, 0, 0);
    ctrl->addWidget(m_pSlider);
    m_pCtrlRow = new QHBoxLayout();
    m_pCtrlRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    m_pCtrlRow->setContentsMargins(5, 0, 5, 0);
    // The casts give the list one common element type, which the loop needs for a mix of buttons
    // and labels.
    for (QWidget *w :
         {static_cast<QWidget *>(m_pButtonPlay), static_cast<QWidget *>(m_pButtonPause),
          static_cast<QWidget *>(m_pButtonSpeedDown), static_cast<QWidget *>(m_pLabelSpeed),
          static_cast<QWidget *>(m_pButtonSpeedUp)})
        m_pCtrlRow->addWidget(w);
    auto *pair = new QHBoxLayout();
    pair->setObjectName(QStringLiteral("horizontalLayout_2"));
    // No gap: the stream button sits directly against the download button it belongs to.
    pair->setSpacing(0);
    pair->addWidget(m_pButtonDownload);
    pair->addWidget(m_pButtonStream);
    m_pCtrlRow->addLayout(pair);
    m_pCtrlRow->addWidget(m_pButtonFullScreen);
    // Kept as a member because setControlLayout takes it out of the row and inserts it elsewhere.
    m_pCtrlSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_pCtrlRow->addItem(m_pCtrlSpacer);
    m_pCtrlRow->addWidget(m_pLabelCurrTime);
    m_pCtrlRow->addWidget(m_pLabelSlash);
    m_pCtrlRow->addWidget(m_pLabelTotalTime);
    ctrl->addLayout(m_pCtrlRow);
    outer->addWidget(m_pCtrlBar);

    auto *live = new QHBoxLayout(m_pLiveBar);
    live->setObjectName(QStringLiteral("horizontalLayout_3"));
    live->setContentsMargins(0, 0, 0, 0);
    live->addWidget(m_pButtonTalk);
    live->addStretch(1);
    live->addWidget(m_pButtonLiveFullScreen);
    outer->addWidget(m_pLiveBar);
    m_pLiveBar->hide();
}

void FormAlarmVideoWidget::initForm()
{
    // Runs on every opening and every change of show mode, and clears what the last clip left
    // behind. It also zeroes the clip's range, so a caller sets the range afterwards.
    retranslateTexts();
    // Made once: running initForm again never doubles a connection.
    connectControls();
    // The grid is initialised once, with its time signal connected beforehand so that no early
    // report is missed.
    if (!m_bGridReady) {
        m_bGridReady = true;
        connect(m_pPlayer, &FormPlayer::playbackTime, this,
                &FormAlarmVideoWidget::slot_playbackTime);
        m_pPlayer->initForm();
    }
    // Must come before state 1 is applied below: this enables the speed buttons, and state 1 turns
    // them off again.
    resetSpeed();
    m_bTalkOpen = false;
    // The next time report counts as the first frame of a new clip.
    m_bFirstReport = true;
    m_bClipFinished = false;
    m_uLocateStamp = 0;
    m_uLastShownTime = 0;
    m_uClipBegin = 0;
    m_uClipEnd = 0;
    m_pLabelCurrTime->setText(QStringLiteral("00:00:00"));
    m_pLabelSlash->setText(QStringLiteral("/"));
    m_pLabelTotalTime->setText(QStringLiteral("00:00:30"));
    slot_refreshCtrlState(1);
    // Repeated outside the state call because slot_refreshCtrlState ignores live view, and the
    // slider should be reset there too.
    m_pSlider->setValue(0);
    m_pSlider->setSliderEnable(false);
    m_pSlider->setHoverStyle(true);
    BaseHelper::setWidgetStyle(m_pButtonTalk, 3);
    // An embedded form isn't shown here; setShowMode does that once its window flags are set.
    if (m_nShowMode == 1) {
        if (m_bSimpleMode)
            show();
        else
            showInCenter();
    }
}

bool FormAlarmVideoWidget::openAlarmVideo(const int &playType, const QString &channelUid,
                                          const QString &alarmTime, const QString &title,
                                          const bool &delay)
{
    m_strChannelUid = channelUid;
    m_pLabelTitle->setText(title);
    const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(channelUid.toStdString());
    // Both failures close the form and return false before the play type, the range or the grid is
    // touched. The title and the channel uid have been replaced by then.
    if (!channel) {
        qWarning() << "pChannel is NULL!";
        closeDialog();
        return false;
    }
    const int channelId = channel->get_id();
    if (channelId <= 0) {
        qWarning() << "ChannelId is less than 0!";
        closeDialog();
        return false;
    }
    // Set before initForm, which reaches slot_refreshCtrlState and reads the type there.
    m_nPlayType = playType;
    const bool live = playType == PlayTypeLive;
    m_pCtrlBar->setVisible(!live && !m_bSimpleMode);
    m_pLiveBar->setVisible(live && !m_bSimpleMode);
    initForm();

    QString begin;
    QString end;
    if (!live) {
        const QDateTime at = QDateTime::fromString(alarmTime, kVideoTimeFormat);
        const unsigned alarm =
                at.isValid() ? unsigned(TimeConvertHelper::instance()->dateTimeToSeconds(at)) : 0;
        // The clip starts half its length before the alarm. Taking 15 and 30 seconds for the
        // constants, an alarm at 12:00:20 gives a clip from 12:00:05 to 12:00:35.
        m_uClipBegin = alarm - ClipHalfSeconds;
        m_uLastShownTime = m_uClipBegin;
        m_uClipEnd = m_uClipBegin + ClipSeconds;
        begin = secondsText(m_uClipBegin);
        end = secondsText(m_uClipEnd);
    }
    // Each opening gets its own number. If round 4 is still waiting when round 5 is opened, the
    // delayed start finds 4 against 5 and gives up.
    const int round = ++m_nOpenRound;
    // The local values are captured by copy because the lambda may run after this method has
    // returned.
    auto start = [this, live, channelId, begin, end, round]() {
        // Reset, or another clip asked for, while this one waited: it does not start.
        if (round != m_nOpenRound)
            return;
        // Live asks for stream 2 and needs no times. A clip asks for stream 1 with its begin as
        // both the current and the first position.
        if (live)
            emit playWndVideo(1, channelId, PlayTypeLive, QString(), QString(), QString(), 2);
        else
            emit playWndVideo(1, channelId, PlayTypePlayback, begin, begin, end, 1);
    };
    if (delay)
        QTimer::singleShot(kVideoDelayMs, this, start); // lets the window's last stream close first
    else
        start();
    // True means that the start was requested or scheduled. Playback failures arrive later through
    // slot_happenError.
    return true;
}

void FormAlarmVideoWidget::slot_getTime(float position)
{
    // Remembers the second of the click, so that reports already under way for the old position
    // can be told apart.
    m_uLocateStamp = unsigned(
            TimeConvertHelper::instance()->dateTimeToSeconds(QDateTime::currentDateTime()));
    // Keeps the offset inside the clip and drops fractions: with a 30 second clip, -2 gives 0,
    // 12.7 gives 12 and 45 gives 30. The sign is tested first because converting a negative float
    // to unsigned is undefined.
    const unsigned offset = position > 0 ? qMin(unsigned(position), ClipSeconds) : 0u;
    m_pSlider->setRange(0, int(ClipSeconds));
    m_pSlider->setValue(int(offset));
    // After the clip has ended, this lets time reports through again.
    m_bClipFinished = false;
    resetSpeed();
    // Sends absolute seconds: begin 1000 and offset 12 ask for 1012 within 1000 to 1030.
    emit locateTime(1, ulong(m_uClipBegin + offset), ulong(m_uClipBegin), ulong(m_uClipEnd));
}

void FormAlarmVideoWidget::slot_playbackTime(ulong playTime, ulong stamp)
{
    // Late reports after the end would pull the slider back, and live view has no position to
    // show.
    if (m_bClipFinished || m_nPlayType != PlayTypePlayback)
        return;
    const unsigned time = unsigned(playTime);
    // While a seek is pending the stamp decides, not the time, so a jump backwards is accepted.
    // With a click in second 500, a report stamped 500 is dropped and one stamped 501 is taken.
    if (m_uLocateStamp != 0) {
        if (unsigned(stamp) <= m_uLocateStamp)
            return; // reported before the slider click
    } else if (m_bFirstReport) {
        // The first frame fixes where the clip really starts.
        m_bFirstReport = false;
        // Seeking and download use this corrected range from now on, not the one computed from the
        // alarm time.
        m_uClipBegin = time;
        m_uClipEnd = time + ClipSeconds;
    } else if (time <= m_uLastShownTime) {
        // Repeated or older times are ignored, so the display doesn't jitter backwards during
        // normal play.
        return;
    }
    m_uLastShownTime = time;
    // The seek is settled; later reports are compared with the last shown time again.
    m_uLocateStamp = 0;
    // Unsigned on purpose: a time before the begin counts as past the end.
    const unsigned elapsed = qMin(time - m_uClipBegin, ClipSeconds);
    // With begin 1000 and a 30 second clip, time 1007 shows 00:00:07 and 1040 stays at 00:00:30.
    // Two digits are enough because the value is capped at the clip's length.
    m_pLabelCurrTime->setText(QStringLiteral("00:00:%1").arg(elapsed, 2, 10, QLatin1Char('0')));
    m_pSlider->setRange(0, int(ClipSeconds));
    m_pSlider->setValue(int(elapsed));
}

void FormAlarmVideoWidget::stopPlayers()
{
    // Does nothing once m_bStopped is set, so the end of the file, an error and a reset share one
    // check.
    if (!m_bStopped)
        emit stopAllPlayerVideo(playerType());
}

void FormAlarmVideoWidget::slot_readFileFinish()
{
    // Set first, so that reports still arriving can't move the slider away from the end.
    m_bClipFinished = true;
    m_pSlider->setValue(int(ClipSeconds));
    m_pLabelCurrTime->setText(QStringLiteral("00:00:30"));
    stopPlayers();
}

void FormAlarmVideoWidget::setClipButtonsEnabled(bool enabled)
{
    // Covers the controls that need a clip. The full-screen buttons and talk stay as they are.
    m_pSlider->setSliderEnable(enabled);
    for (QPushButton *b : {m_pButtonPlay, m_pButtonPause, m_pButtonSpeedDown, m_pButtonSpeedUp,
                           m_pButtonDownload, m_pButtonStream})
        b->setEnabled(enabled);
}

void FormAlarmVideoWidget::slot_happenError(int code)
{
    Q_UNUSED(code)
    if (m_nPlayType == PlayTypePlayback)
        setClipButtonsEnabled(false);
    stopPlayers();
}

void FormAlarmVideoWidget::resetPlayControls()
{
    // Makes a delayed start that is still waiting out of date, so it can't begin playing after the
    // reset.
    ++m_nOpenRound;
    m_pSlider->setValue(int(ClipSeconds));
    m_pLabelCurrTime->setText(QStringLiteral("00:00:30"));
    setClipButtonsEnabled(false);
    stopPlayers();
}

void FormAlarmVideoWidget::slot_download()
{
    setTips(videoText("TK_StartDownLoadTip"), 1);
    // The range is turned into text before the window closes, and the signal goes out last with
    // these copies.
    const QString begin = secondsText(m_uClipBegin);
    const QString end = secondsText(m_uClipEnd);
    doCancel(); // a full-screen grid does not stay behind the closed window
    closeDialog();
    emit download(m_strChannelUid, begin, end, m_nStreamType);
}

void FormAlarmVideoWidget::slot_close()
{
    // Ends the talk-back before the players are told to stop, while its window can still receive
    // the request.
    closeTalk();
    emit stopAllPlayerVideo(playerType());
    closeDialog();
}

void FormAlarmVideoWidget::slot_hideWnd()
{
    m_pCtrlBar->hide();
    m_pLiveBar->hide();
    m_pPlayer->hide();
}

void FormAlarmVideoWidget::slot_showWnd()
{
    // A control bar or grid may have been a separate window during full screen; this flag makes it
    // part of the form again. Changing flags hides a widget, so show() has to follow.
    m_pPlayer->setWindowFlags(Qt::SubWindow);
    m_pPlayer->show();
    if (m_bSimpleMode) {
        m_pCtrlBar->hide();
        m_pLiveBar->hide();
        return;
    }
    QWidget *bar = m_nPlayType == PlayTypeLive ? m_pLiveBar : m_pCtrlBar;
    bar->setWindowFlags(Qt::SubWindow);
    bar->show();
}

void FormAlarmVideoWidget::slot_sendMousePos(int y)
{
    if (!m_pPlayer->isFullScreen())
        return;
    QWidget *bar = m_nPlayType == PlayTypeLive ? m_pLiveBar : m_pCtrlBar;
    // The bar appears when the mouse enters a strip of its own height at the bottom of the grid.
    // With a grid 1080 high and a bar of 60, y 1050 shows it and y 500 hides it.
    const int line = m_pPlayer->height() - bar->height();
    if (y > line) {
        // Leaves a visible bar alone: setting its flags again on each mouse move could make it
        // flicker.
        if (bar->isVisible())
            return;
        if (m_bSimpleMode && bar == m_pCtrlBar) {
            bar->hide();
            return;
        }
        // As a tool window the bar floats above the full-screen grid and is placed in global
        // coordinates.
        bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
        QScreen *screen =
                m_pPlayer->screen() ? m_pPlayer->screen() : QGuiApplication::primaryScreen();
        // Without any screen the empty rectangle still gives the origin 0, 0, and the size comes
        // from the grid.
        const QRect geometry = screen ? screen->geometry() : QRect();
        bar->setGeometry(floatingBarGeometry(geometry, m_pPlayer->width(), m_pPlayer->height(),
                                             bar->height()));
        bar->show();
    } else if (bar->isVisible()) {
        bar->hide();
    }
}

void FormAlarmVideoWidget::setControlLayout(int mode)
{
    // The position is read before the button is taken out. In the row as first built it is 6;
    // after the removals 9 entries remain, so the button returns to 6 and the spacer to 7.
    const int buttonAt = m_pCtrlRow->indexOf(m_pButtonFullScreen);
    m_pCtrlRow->removeWidget(m_pButtonFullScreen);
    // Removing an item from a layout doesn't delete it, so the same spacer can be added again
    // below.
    m_pCtrlRow->removeItem(m_pCtrlSpacer);
    if (mode == 1) {
        // The full-screen button goes to the right edge.
        m_pCtrlRow->addItem(m_pCtrlSpacer);
        m_pCtrlRow->addWidget(m_pButtonFullScreen);
    } else {
        const int at = qMax(0, qMin(buttonAt, m_pCtrlRow->count()));
        m_pCtrlRow->insertWidget(at, m_pButtonFullScreen);
        m_pCtrlRow->insertItem(at + 1, m_pCtrlSpacer);
    }
    // Mode 1 keeps the play, speed and full-screen buttons and hides the slider, download, stream
    // choice and times.
    const bool show = mode != 1;
    for (QWidget *w :
         {static_cast<QWidget *>(m_pSlider), static_cast<QWidget *>(m_pButtonDownload),
          static_cast<QWidget *>(m_pButtonStream), static_cast<QWidget *>(m_pLabelCurrTime),
          static_cast<QWidget *>(m_pLabelSlash), static_cast<QWidget *>(m_pLabelTotalTime)})
        w->setVisible(show);
    m_nPlayType = PlayTypePlayback;
}

void FormAlarmVideoWidget::setShowMode(int mode)
{
    // Stored before initForm, which reads it to decide whether to show the form.
    m_nShowMode = mode;
    initForm();
    if (mode == 1) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        setWindowModality(Qt::WindowModal);
    } else {
        // These flags name no window type, so a form with a parent becomes a plain child widget
        // inside it.
        setWindowFlags(Qt::FramelessWindowHint);
        setWindowModality(Qt::NonModal);
        m_pTitleBar->hide();
        m_pLiveBar->hide();
        // Embedded, the clip is part of the page around it (made as a dialog, it starts
        // hidden, and changing the flags hides a widget again).
        show();
    }
}

bool FormAlarmVideoWidget::event(QEvent *event)
{
    // Shortcuts come first in every mode, before the embedded form discards key presses.
    if (takeShortcutKey(event))
        return true;
    if (m_bSimpleMode || m_nShowMode != 0)
        return KtDialog::event(event);
    // Embedded: neither dragged nor framed like a dialog.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::Paint:
        // Swallowed here, so KtDialog never sees them. The remaining events go straight to
        // QWidget, past the dialog's own handling.
        return true;
    default:
        return QWidget::event(event);
    }
}

#include "moc_FormAlarmVideoWidget.cpp"
