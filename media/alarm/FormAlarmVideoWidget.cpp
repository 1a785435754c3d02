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

#include <QButtonGroup>
#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {
constexpr int kVideoMaxSpeed = 6;
constexpr int kVideoNormalSpeed = 3;
constexpr int kVideoDelayMs = 300;
const QString kVideoTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString videoTrKey(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}

QPushButton *videoSquareButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(32, 32);
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("videoButton", true); // flat, picture-only (style sheet)
    return b;
}

QLabel *videoTimeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFixedHeight(32);
    return l;
}
} // namespace

FormAlarmVideoWidget::FormAlarmVideoWidget(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    buildForm();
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

    m_pTitleBar = new QWidget(this);
    m_pTitleBar->setObjectName(QStringLiteral("widgetTitle"));
    auto *titleRow = new QHBoxLayout(m_pTitleBar);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(m_pTitleBar);
    icon->setObjectName(QStringLiteral("labelIcon"));
    icon->setFixedSize(20, 20);
    m_pLabelTitle = new QLabel(m_pTitleBar);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pLabelTitle->setFixedHeight(20);
    m_pButtonClose = new QPushButton(m_pTitleBar);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setFixedSize(20, 20);
    titleRow->addWidget(icon);
    titleRow->addWidget(m_pLabelTitle);
    titleRow->addStretch(1);
    titleRow->addWidget(m_pButtonClose);
    outer->addWidget(m_pTitleBar);

    m_pPlayer = new FormPlayer(this);
    m_pPlayer->setObjectName(QStringLiteral("alarmWidgetPlayer"));
    m_pPlayer->setWindowCount(1);
    m_pPlayer->setFunctionWidget(8);
    outer->addWidget(m_pPlayer, 1);

    m_pCtrlBar = new QWidget(this);
    m_pCtrlBar->setObjectName(QStringLiteral("widgetCtrl"));
    auto *ctrl = new QVBoxLayout(m_pCtrlBar);
    ctrl->setContentsMargins(0, 0, 0, 0);
    m_pSlider = new CustomSlider(m_pCtrlBar);
    m_pSlider->setObjectName(QStringLiteral("horizontalSliderProgress"));
    m_pSlider->setOrientation(Qt::Horizontal);
    ctrl->addWidget(m_pSlider);
    m_pCtrlRow = new QHBoxLayout();
    m_pCtrlRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    m_pCtrlRow->setContentsMargins(5, 0, 5, 0);
    m_pButtonPlay = videoSquareButton(m_pCtrlBar, "pushButtonPlayVideo");
    m_pButtonPause = videoSquareButton(m_pCtrlBar, "pushButtonPause");
    m_pButtonSpeedDown = videoSquareButton(m_pCtrlBar, "pushButtonSpeedDown");
    m_pLabelSpeed = videoTimeLabel(m_pCtrlBar, "labelSpeed", getPlaySpeedText(kVideoNormalSpeed));
    m_pButtonSpeedUp = videoSquareButton(m_pCtrlBar, "pushButtonSpeedUp");
    m_pButtonDownload = videoSquareButton(m_pCtrlBar, "pushButtonDownloadVideo");
    m_pButtonStream = videoSquareButton(m_pCtrlBar, "pushButtonSelStreamType");
    m_pButtonFullScreen = videoSquareButton(m_pCtrlBar, "pushButtonFullScreen");
    m_pLabelCurrTime = videoTimeLabel(m_pCtrlBar, "labelCurrTime", QStringLiteral("00:00:00"));
    m_pLabelSlash = videoTimeLabel(m_pCtrlBar, "label", QStringLiteral("/"));
    m_pLabelTotalTime = videoTimeLabel(m_pCtrlBar, "labelTotalTime", QStringLiteral("00:00:30"));
    for (QWidget *w :
         {static_cast<QWidget *>(m_pButtonPlay), static_cast<QWidget *>(m_pButtonPause),
          static_cast<QWidget *>(m_pButtonSpeedDown), static_cast<QWidget *>(m_pLabelSpeed),
          static_cast<QWidget *>(m_pButtonSpeedUp)})
        m_pCtrlRow->addWidget(w);
    auto *pair = new QHBoxLayout();
    pair->setObjectName(QStringLiteral("horizontalLayout_2"));
    pair->setSpacing(0);
    pair->addWidget(m_pButtonDownload);
    pair->addWidget(m_pButtonStream);
    m_pCtrlRow->addLayout(pair);
    m_pCtrlRow->addWidget(m_pButtonFullScreen);
    m_pCtrlSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_pCtrlRow->addItem(m_pCtrlSpacer);
    m_pCtrlRow->addWidget(m_pLabelCurrTime);
    m_pCtrlRow->addWidget(m_pLabelSlash);
    m_pCtrlRow->addWidget(m_pLabelTotalTime);
    ctrl->addLayout(m_pCtrlRow);
    outer->addWidget(m_pCtrlBar);

    m_pLiveBar = new QWidget(this);
    m_pLiveBar->setObjectName(QStringLiteral("widget"));
    m_pLiveBar->setMaximumHeight(32);
    auto *live = new QHBoxLayout(m_pLiveBar);
    live->setObjectName(QStringLiteral("horizontalLayout_3"));
    live->setContentsMargins(0, 0, 0, 0);
    m_pButtonTalk = videoSquareButton(m_pLiveBar, "pushButtonTalk");
    m_pButtonTalk->setIcon(QIcon(QStringLiteral(":/images/default/liveview/video_interPhone.png")));
    m_pButtonLiveFullScreen = videoSquareButton(m_pLiveBar, "pushButtonLiveFullScreen");
    live->addWidget(m_pButtonTalk);
    live->addStretch(1);
    live->addWidget(m_pButtonLiveFullScreen);
    outer->addWidget(m_pLiveBar);
    m_pLiveBar->hide();

    QMetaObject::connectSlotsByName(this);
}

QString FormAlarmVideoWidget::secondsText(unsigned seconds)
{
    QDateTime dt;
    TimeConvertHelper::instance()->secondsToDateTime(quint32(seconds), dt);
    return dt.toString(kVideoTimeFormat);
}

PlayerType FormAlarmVideoWidget::playerType() const
{
    return m_nPlayType == PlayTypeLive ? PlayerTypeLive : PlayerTypePlayback;
}

void FormAlarmVideoWidget::retranslateTexts()
{
    m_pButtonClose->setToolTip(videoTrKey("TK_Close"));
    m_pButtonDownload->setToolTip(videoTrKey("TK_DownLoad"));
    m_pButtonPause->setToolTip(videoTrKey("TK_Pause"));
    m_pButtonPlay->setToolTip(videoTrKey("TK_Play"));
    m_pButtonSpeedDown->setToolTip(videoTrKey("TK_SlowPlay"));
    m_pButtonSpeedUp->setToolTip(videoTrKey("TK_FastPlay"));
    const QString full =
            videoTrKey(m_pPlayer->isFullScreen() ? "TK_ExitFullScreen" : "TK_FullScreen");
    m_pButtonFullScreen->setToolTip(full);
    m_pButtonLiveFullScreen->setToolTip(full);
    if (m_pRadioMain)
        m_pRadioMain->setText(videoTrKey("TK_Mainstream"));
    if (m_pRadioSub)
        m_pRadioSub->setText(videoTrKey("TK_Secondarystream"));
}

void FormAlarmVideoWidget::initForm()
{
    retranslateTexts();
    if (!m_bConnected) {
        // Made once: running initForm again never doubles a connection.
        m_bConnected = true;
        connect(m_pButtonClose, &QPushButton::clicked, this, &FormAlarmVideoWidget::slot_close);
        connect(m_pButtonDownload, &QPushButton::clicked, this,
                &FormAlarmVideoWidget::slot_download);
        connect(m_pButtonPause, &QPushButton::clicked, this, &FormAlarmVideoWidget::slot_pause);
        connect(m_pButtonPlay, &QPushButton::clicked, this, &FormAlarmVideoWidget::slot_play);
        connect(m_pButtonFullScreen, &QPushButton::clicked, this,
                &FormAlarmVideoWidget::slot_fullScreen);
        connect(m_pButtonLiveFullScreen, &QPushButton::clicked, this,
                &FormAlarmVideoWidget::slot_fullScreen);
        connect(m_pButtonSpeedDown, &QPushButton::clicked, this,
                &FormAlarmVideoWidget::slot_speedDown);
        connect(m_pButtonSpeedUp, &QPushButton::clicked, this, &FormAlarmVideoWidget::slot_speedUp);
        connect(m_pButtonStream, &QPushButton::clicked, this,
                &FormAlarmVideoWidget::slot_showStreamTypeWidget);
        connect(m_pSlider, &CustomSlider::sliderClicked, this, &FormAlarmVideoWidget::slot_getTime);

        FormPlayer *grid = m_pPlayer;
        connect(grid, &FormPlayer::lockscreen, this, &FormAlarmVideoWidget::lockscreen);
        connect(grid, &FormPlayer::fullScreen, this, &FormAlarmVideoWidget::slot_fullScreen);
        connect(grid, &FormPlayer::sendMousePos, this, &FormAlarmVideoWidget::slot_sendMousePos);
        connect(grid, &FormPlayer::playbackTime, this, &FormAlarmVideoWidget::slot_playbackTime);
        connect(grid, &FormPlayer::hideWnd, this, &FormAlarmVideoWidget::slot_hideWnd);
        connect(grid, &FormPlayer::showWnd, this, &FormAlarmVideoWidget::slot_showWnd);
        connect(grid, &FormPlayer::refreshCtrlState, this,
                &FormAlarmVideoWidget::slot_refreshCtrlState);
        connect(grid, &FormPlayer::readFileFinish, this,
                &FormAlarmVideoWidget::slot_readFileFinish);
        connect(grid, &FormPlayer::happenError, this, &FormAlarmVideoWidget::slot_happenError);
        connect(grid, &FormPlayer::ctrlTalkOpenSuccess, this,
                &FormAlarmVideoWidget::ctrlTalkOpenSuccess);

        connect(this, &FormAlarmVideoWidget::speedPlay, grid, &FormPlayer::speedPlay);
        connect(this, &FormAlarmVideoWidget::locateTime, grid, &FormPlayer::locateTime);
        connect(this, &FormAlarmVideoWidget::pause, grid, &FormPlayer::pause);
        connect(this, &FormAlarmVideoWidget::continuePlay, grid, &FormPlayer::continuePlay);
        connect(this, &FormAlarmVideoWidget::playWndVideo, grid, &FormPlayer::playWndVideo);
        connect(this, &FormAlarmVideoWidget::stopAllPlayerVideo, grid,
                [grid](PlayerType type) { emit grid->stopAllPlayerVideo(type); });
        connect(this, &FormAlarmVideoWidget::fullScreen, grid, &FormPlayer::slot_setFullScreen);
        m_pPlayer->initForm();
    }
    resetSpeed();
    m_bTalkOpen = false;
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
    m_pSlider->setValue(0);
    m_pSlider->setSliderEnable(false);
    m_pSlider->setHoverStyle(true);
    BaseHelper::setWidgetStyle(m_pButtonTalk, 3);
    if (m_nShowMode == 1) {
        if (m_bSimpleMode)
            show();
        else
            showInCenter();
    }
}

void FormAlarmVideoWidget::resetSpeed()
{
    m_nSpeedIndex = kVideoNormalSpeed;
    m_pLabelSpeed->setText(getPlaySpeedText(m_nSpeedIndex));
    m_pButtonSpeedDown->setEnabled(true);
    m_pButtonSpeedUp->setEnabled(true);
}

bool FormAlarmVideoWidget::openAlarmVideo(const int &playType, const QString &channelUid,
                                          const QString &alarmTime, const QString &title,
                                          const bool &delay)
{
    m_strChannelUid = channelUid;
    m_pLabelTitle->setText(title);
    const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(channelUid.toStdString());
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
        m_uClipBegin = alarm - ClipHalfSeconds;
        m_uLastShownTime = m_uClipBegin;
        m_uClipEnd = m_uClipBegin + ClipSeconds;
        begin = secondsText(m_uClipBegin);
        end = secondsText(m_uClipEnd);
    }
    const int round = ++m_nOpenRound;
    auto start = [this, live, channelId, begin, end, round]() {
        // Reset, or another clip asked for, while this one waited: it does not start.
        if (round != m_nOpenRound)
            return;
        if (live)
            emit playWndVideo(1, channelId, PlayTypeLive, QString(), QString(), QString(), 2);
        else
            emit playWndVideo(1, channelId, PlayTypePlayback, begin, begin, end, 1);
    };
    if (delay)
        QTimer::singleShot(kVideoDelayMs, this, start); // lets the window's last stream close first
    else
        start();
    return true;
}

void FormAlarmVideoWidget::slot_refreshCtrlState(int state)
{
    if (m_nPlayType == PlayTypeLive)
        return;
    m_nPlayState = state;
    auto sliderEnable = [this](bool on) {
        if (m_pSlider->isSliderEnable() != on)
            m_pSlider->setSliderEnable(on);
    };
    auto showPause = [this](bool pause) {
        m_pButtonPause->setVisible(pause);
        m_pButtonPlay->setVisible(!pause);
    };
    switch (state) {
    case 1:
        m_pButtonPlay->setEnabled(false);
        m_pButtonPause->setEnabled(false);
        m_pButtonDownload->setEnabled(false);
        m_pButtonStream->setEnabled(false);
        m_pButtonSpeedDown->setEnabled(false);
        m_pButtonSpeedUp->setEnabled(false);
        m_pSlider->setRange(0, int(ClipSeconds));
        m_pSlider->setValue(0);
        sliderEnable(false);
        break;
    case 3:
    case 8:
        m_pButtonPlay->setEnabled(true);
        m_pButtonPause->setEnabled(true);
        showPause(true);
        m_pButtonDownload->setEnabled(true);
        m_pButtonStream->setEnabled(true);
        if (state == 3) {
            m_pButtonSpeedDown->setEnabled(m_nSpeedIndex > 0);
            m_pButtonSpeedUp->setEnabled(m_nSpeedIndex < kVideoMaxSpeed);
        }
        sliderEnable(true);
        break;
    case 5:
    case 7:
        m_pButtonPlay->setEnabled(true);
        m_pButtonPause->setEnabled(true);
        showPause(false);
        m_pButtonDownload->setEnabled(false);
        m_pButtonStream->setEnabled(false);
        m_pButtonSpeedDown->setEnabled(state == 7 && m_nSpeedIndex > 0);
        m_pButtonSpeedUp->setEnabled(state == 7 && m_nSpeedIndex < kVideoMaxSpeed);
        if (state == 7)
            sliderEnable(true);
        else
            m_pSlider->setEnabled(true);
        break;
    default:
        break;
    }
}

void FormAlarmVideoWidget::slot_play()
{
    if (m_nPlayState == 3) {
        qDebug() << "It is playing!";
        return;
    }
    if (m_nPlayState == 1) {
        qDebug() << "now it is stopped, you can not use play button!";
        return;
    }
    resetSpeed();
    emit continuePlay(true);
}

void FormAlarmVideoWidget::slot_pause()
{
    emit pause(true);
}

void FormAlarmVideoWidget::slot_speedDown()
{
    if (!m_pButtonSpeedUp->isEnabled())
        m_pButtonSpeedUp->setEnabled(true);
    if (m_nSpeedIndex <= 0)
        return;
    --m_nSpeedIndex;
    if (m_nSpeedIndex == 0)
        m_pButtonSpeedDown->setEnabled(false);
    m_pLabelSpeed->setText(getPlaySpeedText(m_nSpeedIndex));
    emit speedPlay(m_nSpeedIndex, true);
}

void FormAlarmVideoWidget::slot_speedUp()
{
    if (!m_pButtonSpeedDown->isEnabled())
        m_pButtonSpeedDown->setEnabled(true);
    if (m_nSpeedIndex >= kVideoMaxSpeed)
        return;
    ++m_nSpeedIndex;
    if (m_nSpeedIndex == kVideoMaxSpeed)
        m_pButtonSpeedUp->setEnabled(false);
    m_pLabelSpeed->setText(getPlaySpeedText(m_nSpeedIndex));
    emit speedPlay(m_nSpeedIndex, true);
}

void FormAlarmVideoWidget::slot_getTime(float position)
{
    m_uLocateStamp = unsigned(
            TimeConvertHelper::instance()->dateTimeToSeconds(QDateTime::currentDateTime()));
    const unsigned offset = position > 0 ? qMin(unsigned(position), ClipSeconds) : 0u;
    m_pSlider->setRange(0, int(ClipSeconds));
    m_pSlider->setValue(int(offset));
    m_bClipFinished = false;
    resetSpeed();
    emit locateTime(1, ulong(m_uClipBegin + offset), ulong(m_uClipBegin), ulong(m_uClipEnd));
}

void FormAlarmVideoWidget::slot_playbackTime(ulong playTime, ulong stamp)
{
    if (m_bClipFinished || m_nPlayType != PlayTypePlayback)
        return;
    const unsigned time = unsigned(playTime);
    if (m_uLocateStamp != 0) {
        if (unsigned(stamp) <= m_uLocateStamp)
            return; // reported before the slider click
    } else if (m_bFirstReport) {
        // The first frame fixes where the clip really starts.
        m_bFirstReport = false;
        m_uClipBegin = time;
        m_uClipEnd = time + ClipSeconds;
    } else if (time <= m_uLastShownTime) {
        return;
    }
    m_uLastShownTime = time;
    m_uLocateStamp = 0;
    // Unsigned on purpose: a time before the begin counts as past the end.
    const unsigned elapsed = qMin(time - m_uClipBegin, ClipSeconds);
    m_pLabelCurrTime->setText(QStringLiteral("00:00:%1").arg(elapsed, 2, 10, QLatin1Char('0')));
    m_pSlider->setRange(0, int(ClipSeconds));
    m_pSlider->setValue(int(elapsed));
}

void FormAlarmVideoWidget::stopPlayers()
{
    if (!m_bStopped)
        emit stopAllPlayerVideo(playerType());
}

void FormAlarmVideoWidget::slot_readFileFinish()
{
    m_bClipFinished = true;
    m_pSlider->setValue(int(ClipSeconds));
    m_pLabelCurrTime->setText(QStringLiteral("00:00:30"));
    stopPlayers();
}

void FormAlarmVideoWidget::setClipButtonsEnabled(bool enabled)
{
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
    ++m_nOpenRound;
    m_pSlider->setValue(int(ClipSeconds));
    m_pLabelCurrTime->setText(QStringLiteral("00:00:30"));
    setClipButtonsEnabled(false);
    stopPlayers();
}

void FormAlarmVideoWidget::slot_download()
{
    setTips(videoTrKey("TK_StartDownLoadTip"), 1);
    const QString begin = secondsText(m_uClipBegin);
    const QString end = secondsText(m_uClipEnd);
    closeDialog();
    emit download(m_strChannelUid, begin, end, m_nStreamType);
}

void FormAlarmVideoWidget::slot_fullScreen()
{
    const bool full = !m_pPlayer->isFullScreen();
    m_pPlayer->setFullScreen(full);
    QPushButton *button =
            m_nPlayType == PlayTypeLive ? m_pButtonLiveFullScreen : m_pButtonFullScreen;
    button->setToolTip(videoTrKey(full ? "TK_ExitFullScreen" : "TK_FullScreen"));
    emit fullScreen(full);
}

void FormAlarmVideoWidget::doCancel()
{
    if (m_pPlayer->isFullScreen())
        slot_fullScreen();
}

void FormAlarmVideoWidget::slot_close()
{
    if (m_pTalkWindow && m_bTalkOpen)
        emit m_pTalkWindow->ctrlTalk(1, false);
    emit stopAllPlayerVideo(playerType());
    closeDialog();
}

void FormAlarmVideoWidget::on_pushButtonTalk_clicked()
{
    m_pTalkWindow = m_pPlayer->getSubWin(1);
    if (m_pTalkWindow)
        emit m_pTalkWindow->ctrlTalk(1, !m_bTalkOpen);
}

void FormAlarmVideoWidget::ctrlTalkOpenSuccess(bool open)
{
    m_bTalkOpen = open;
    m_pButtonTalk->setIcon(
            QIcon(open ? QStringLiteral(":/images/default/liveview/video_interPhone_pressed.png")
                       : QStringLiteral(":/images/default/liveview/video_interPhone.png")));
}

void FormAlarmVideoWidget::slot_showStreamTypeWidget()
{
    if (!m_pStreamMenu) {
        m_pStreamMenu = new QMenu(this);
        m_pStreamMenu->setObjectName(QStringLiteral("StreamTypeMenu"));
        auto *box = new QWidget(m_pStreamMenu);
        box->setObjectName(QStringLiteral("StreamTypeWidget"));
        auto *layout = new QVBoxLayout(box);
        layout->setSpacing(20);
        layout->setContentsMargins(10, 10, 10, 10);
        auto *group = new QButtonGroup(box);
        group->setExclusive(true);
        m_nStreamType = AppContext::instance()->getStreamType(1);
        m_pRadioMain = new QRadioButton(videoTrKey("TK_Mainstream"), box);
        m_pRadioMain->setObjectName(QStringLiteral("Stream1"));
        m_pRadioMain->setChecked(m_nStreamType == 1);
        m_pRadioSub = new QRadioButton(videoTrKey("TK_Secondarystream"), box);
        m_pRadioSub->setObjectName(QStringLiteral("Stream2"));
        m_pRadioSub->setChecked(m_nStreamType == 2);
        group->addButton(m_pRadioMain);
        group->addButton(m_pRadioSub);
        layout->addWidget(m_pRadioMain);
        layout->addWidget(m_pRadioSub);
        connect(m_pRadioMain, &QRadioButton::clicked, this,
                &FormAlarmVideoWidget::slot_toMainstream);
        connect(m_pRadioSub, &QRadioButton::clicked, this,
                &FormAlarmVideoWidget::slot_toSecondarystream);
        auto *action = new QWidgetAction(m_pStreamMenu);
        action->setDefaultWidget(box);
        m_pStreamMenu->addAction(action);
    }
    const QSize size = m_pStreamMenu->sizeHint();
    m_pStreamMenu->popup(m_pButtonStream->mapToGlobal(QPoint(20 - size.width(), -size.height())));
}

void FormAlarmVideoWidget::slot_toMainstream()
{
    m_nStreamType = 1;
    AppContext::instance()->setStreamType(1, 1);
}

void FormAlarmVideoWidget::slot_toSecondarystream()
{
    m_nStreamType = 2;
    AppContext::instance()->setStreamType(1, 2);
}

void FormAlarmVideoWidget::slot_hideWnd()
{
    m_pCtrlBar->hide();
    m_pLiveBar->hide();
    m_pPlayer->hide();
}

void FormAlarmVideoWidget::slot_showWnd()
{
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
    const int line = m_pPlayer->height() - bar->height();
    if (y > line) {
        if (bar->isVisible())
            return;
        if (m_bSimpleMode && bar == m_pCtrlBar) {
            bar->hide();
            return;
        }
        bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
        const QList<QScreen *> screens = QGuiApplication::screens();
        const int index = screens.indexOf(screen());
        int x = 0;
        int width = m_pPlayer->width();
        if (index > 0) {
            x = screens.at(index)->geometry().width();
            width = x;
        }
        bar->setGeometry(x, line, width, bar->height());
        bar->show();
    } else if (bar->isVisible()) {
        bar->hide();
    }
}

void FormAlarmVideoWidget::setControlLayout(int mode)
{
    const int buttonAt = m_pCtrlRow->indexOf(m_pButtonFullScreen);
    m_pCtrlRow->removeWidget(m_pButtonFullScreen);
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
    m_nShowMode = mode;
    initForm();
    if (mode == 1) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        setWindowModality(Qt::WindowModal);
    } else {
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
    if (event->type() == QEvent::KeyPress) {
        if (!isActiveWindow() || !isVisible())
            return true;
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = AppContext::keyEventToText(key).trimmed();
        if (text.isEmpty())
            return true;
        AppContext *context = AppContext::instance();
        context->loadShortcutConfig();
        if (text == context->getPreviewFullScreenShortcut()) {
            event->accept();
            slot_fullScreen();
            return true;
        }
        if (text == context->getLockScreenShortcut()) {
            emit lockscreen();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            event->accept();
            doCancel();
            return true;
        }
    }
    if (m_bSimpleMode || m_nShowMode != 0)
        return KtDialog::event(event);
    // Embedded: neither dragged nor framed like a dialog.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::Paint:
        return true;
    default:
        return QWidget::event(event);
    }
}

#include "moc_FormAlarmVideoWidget.cpp"
