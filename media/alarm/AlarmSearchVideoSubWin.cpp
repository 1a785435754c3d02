/*
 * Drives a video window for alarm clips: refreshPlayStatus() turns player states into display
 * changes and signals, and getMenu() builds the context menu on demand. Play times take two steps:
 * managerPlaybackTime() only stores the latest time and its stamp, and a timer set up by
 * initForm() later emits them if they are new and not stale. resetPlayTime() and the locate moment
 * decide what counts as stale.
 */
#include "media/alarm/AlarmSearchVideoSubWin.h"

#include "media/util/TimeConvertHelper.h"

#include "app/events/PlayTimeChangeEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"

#include <QActionGroup>
#include <QDateTime>
#include <QDebug>
#include <QMenu>
#include <QTimer>

namespace {
constexpr int kAlarmWinReportMs = 1000;
constexpr int kAlarmWinNoRecord = -7013;
// The end of a clip: the played-back range reached its end, or the recording did.
constexpr int kAlarmWinRangeEnd = -5019;
constexpr int kAlarmWinEndOfStream = -5020;

QString alarmWinTrKey(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}
} // namespace

AlarmSearchVideoSubWin::AlarmSearchVideoSubWin(QWidget *parent)
    : VideoSubWin(parent)
{
}

AlarmSearchVideoSubWin::~AlarmSearchVideoSubWin()
{
    if (m_pTimer)
        m_pTimer->stop();
}

void AlarmSearchVideoSubWin::initForm()
{
    VideoSubWin::initForm();
    setZoomAllowed(false);
    // The null checks let initForm() run again without a second menu or a second timer connection.
    if (!m_pMenu)
        m_pMenu = new QMenu(this);
    if (!m_pTimer) {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &AlarmSearchVideoSubWin::slot_updateTime);
        m_pTimer->start(kAlarmWinReportMs);
    }
}

void AlarmSearchVideoSubWin::retranslateTexts()
{
    VideoSubWin::retranslateTexts();
    // The entries do not exist until getMenu() has run once, and it creates them with the texts of
    // the current language.
    if (m_pMenuRatio)
        m_pMenuRatio->setTitle(alarmWinTrKey("TK_WindowRatio"));
    if (m_pActDefaultRatio)
        m_pActDefaultRatio->setText(alarmWinTrKey("TK_DefultRatio"));
    if (m_pActStretch)
        m_pActStretch->setText(alarmWinTrKey("TK_FullScreen"));
    if (m_pActHardware)
        m_pActHardware->setText(alarmWinTrKey("TK_HardwareAcceleration"));
}

void AlarmSearchVideoSubWin::setSelected(bool selected)
{
    if (selected == isSelected())
        return;
    VideoSubWin::setSelected(selected);
}

bool AlarmSearchVideoSubWin::refreshPlayStatus(const int &state, const int &error)
{
    if (state == 0 || state == 4) {
        setPlayState(state);
        // Updates are on while no picture plays and are switched off again in state 3.
        setPlayRectUpdatesEnabled(true);
        emit showNoVideoWidget(QStringLiteral("playing"));
        hideLoading();
        // Reaching the end is reported through readFileFinish() with no error shown; any other
        // code in these states shows an error and emits happenError().
        const bool clipEnded = error == kAlarmWinEndOfStream || error == kAlarmWinRangeEnd;
        if (clipEnded)
            hideErrorLabel();
        else if (error == kAlarmWinNoRecord)
            showErrorText(QStringLiteral("%1(%2)").arg(alarmWinTrKey("TK_NoRecord")).arg(error));
        else
            showErrorCode(error);
        // Assigned on every stop, so a stop with a different code clears an earlier request to
        // reopen.
        setNeedReopen(error == -4011 || error == -4005);
        if (clipEnded)
            emit readFileFinish();
        else
            emit happenError(0);
        return true;
    }
    if (state == 3) {
        setPlayState(state);
        hideLoading();
        hideErrorLabel();
        emit showNoVideoWidget(QStringLiteral("playing"));
        setPlayRectUpdatesEnabled(false);
        emit setDecodeMode(getWinId());
        emit refreshCtrlState(3);
        return true;
    }
    // States other than 0, 3 and 4 keep the base class's handling.
    return VideoSubWin::refreshPlayStatus(state, error);
}

void AlarmSearchVideoSubWin::setStretchChecked(const bool &stretched)
{
    // setChecked() does not emit triggered(), so syncing the marks from outside does not run the
    // ratio slots again.
    if (m_pActStretch)
        m_pActStretch->setChecked(stretched);
    if (m_pActDefaultRatio)
        m_pActDefaultRatio->setChecked(!stretched);
}

QMenu *AlarmSearchVideoSubWin::getMenu()
{
    // There is no menu before initForm().
    if (!m_pMenu)
        return nullptr;
    // The submenu doubles as the sign that all entries exist, so they are created and connected
    // once. What follows this block runs on every call.
    if (!m_pMenuRatio) {
        m_pMenuRatio = m_pMenu->addMenu(alarmWinTrKey("TK_WindowRatio"));
        auto *group = new QActionGroup(m_pMenuRatio);
        group->setExclusive(true);
        const bool stretched =
                AppConfigHelper::instance()->getLiveStreamConfig().FullScreenProportion;
        m_pActDefaultRatio = m_pMenuRatio->addAction(alarmWinTrKey("TK_DefultRatio"));
        m_pActDefaultRatio->setCheckable(true);
        m_pActDefaultRatio->setChecked(!stretched);
        group->addAction(m_pActDefaultRatio);
        connect(m_pActDefaultRatio, &QAction::triggered, this,
                [this](bool) { VideoSubWin::slot_defultRatio(); });
        m_pActStretch = m_pMenuRatio->addAction(alarmWinTrKey("TK_FullScreen"));
        m_pActStretch->setCheckable(true);
        m_pActStretch->setChecked(stretched);
        group->addAction(m_pActStretch);
        connect(m_pActStretch, &QAction::triggered, this,
                [this](bool) { VideoSubWin::slot_stretch(); });
        m_pActHardware = m_pMenu->addAction(alarmWinTrKey("TK_HardwareAcceleration"));
        m_pActHardware->setCheckable(true);
        connect(m_pActHardware, &QAction::triggered, this,
                [this](bool) { VideoSubWin::slot_hardwareAcceleration(); });
    }
    // Ratio and decoding only mean something while a picture is shown.
    const bool playing = getPlayState() == 3;
    m_pMenuRatio->menuAction()->setEnabled(playing);
    m_pActHardware->setEnabled(playing);
    // Read again at each opening, because the setting can change between two openings.
    m_pActHardware->setChecked(AppConfigHelper::instance()->getLoginConfig().HardwareAcceleration);
    return m_pMenu;
}

void AlarmSearchVideoSubWin::managerPlaybackTime(QEvent *event)
{
    auto *timeEvent = dynamic_cast<PlayTimeChangeEvent *>(event);
    if (!timeEvent) {
        qWarning() << "AlarmSearchVideoSubWin::managerPlaybackTime event is NULL!";
        return;
    }
    // The stamp is taken even when the event carries no positive time; the previous play time then
    // stays and is paired with the new stamp.
    m_nEventStamp = int(TimeConvertHelper::instance()->dateTimeToSeconds(timeEvent->m_createTime));
    if (timeEvent->m_nCurrentTime > 0)
        m_nPlayTime = int(timeEvent->m_nCurrentTime);
}

void AlarmSearchVideoSubWin::resetPlayTime()
{
    m_nPlayTime = 0;
    // Cleared as well, so that a new clip starting at the second last reported is still announced.
    m_nReportedTime = 0;
    m_nLocateMoment =
            int(TimeConvertHelper::instance()->dateTimeToSeconds(QDateTime::currentDateTime()));
}

void AlarmSearchVideoSubWin::slot_updateTime()
{
    // Zero means that no time has arrived since the start or the last reset.
    if (m_nPlayTime == 0)
        return;
    // A moment of 0 means no locate yet. Stamps are whole seconds and the comparison includes
    // equality: after a locate at 1000, a time stamped 1000 is held back and one stamped 1001
    // passes.
    if (m_nLocateMoment != 0 && m_nEventStamp <= m_nLocateMoment)
        return; // announced before the last locate
    if (m_nPlayTime == m_nReportedTime)
        return;
    // Remembered only when emitted, so a time held back as stale can still be reported once a
    // newer stamp arrives.
    m_nReportedTime = m_nPlayTime;
    // Going through uint avoids sign extension where ulong has 64 bits: -1 becomes 4294967295.
    emit playbackTime(ulong(uint(m_nPlayTime)), ulong(uint(m_nEventStamp)));
}

#include "moc_AlarmSearchVideoSubWin.cpp"
