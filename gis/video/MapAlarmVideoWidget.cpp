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

#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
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

constexpr int kMaxSpeed = 6;
constexpr int kNormalSpeed = 3;
constexpr int kWaitMs = 300;
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString mapVideoText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QPushButton *squareButton(QWidget *parent, const char *name, const char *picture = nullptr)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(32, 32);
    b->setFocusPolicy(Qt::NoFocus);
    if (picture) {
        // The control bar's pictures, as the playback bar shows them.
        b->setIcon(QIcon(QLatin1String(picture)));
        b->setIconSize(QSize(20, 20));
        b->setFlat(true);
    }
    return b;
}

QLabel *barLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFixedHeight(32);
    return l;
}

} // namespace

MapAlarmVideoWidget::MapAlarmVideoWidget(QWidget *parent)
    : KtDialog(parent)
    , m_fnNow([] { return QDateTime::currentDateTime(); })
{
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

    m_pWidgetTitle = new QWidget(this);
    m_pWidgetTitle->setObjectName(QStringLiteral("widgetTitle"));
    auto *title = new QHBoxLayout(m_pWidgetTitle);
    title->setObjectName(QStringLiteral("horizontalLayout"));
    title->setContentsMargins(0, 0, 0, 0);
    m_pLabelIcon = new QLabel(m_pWidgetTitle);
    m_pLabelIcon->setObjectName(QStringLiteral("labelIcon"));
    m_pLabelIcon->setFixedSize(20, 20);
    m_pLabelTitle = new QLabel(m_pWidgetTitle);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pLabelTitle->setFixedHeight(20);
    m_pButtonClose = new QPushButton(m_pWidgetTitle);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setFixedSize(20, 20);
    title->addWidget(m_pLabelIcon);
    title->addWidget(m_pLabelTitle);
    title->addStretch(1);
    title->addWidget(m_pButtonClose);
    main->addWidget(m_pWidgetTitle);

    m_pPlayer = new FormPlayer(this);
    m_pPlayer->setObjectName(QStringLiteral("alarmWidgetPlayer"));
    main->addWidget(m_pPlayer, 1);

    m_pWidgetCtrl = new QWidget(this);
    m_pWidgetCtrl->setObjectName(QStringLiteral("widgetCtrl"));
    auto *ctrl = new QVBoxLayout(m_pWidgetCtrl);
    ctrl->setObjectName(QStringLiteral("verticalLayout"));
    ctrl->setContentsMargins(0, 0, 0, 0);
    m_pSlider = new CustomSlider(m_pWidgetCtrl);
    m_pSlider->setObjectName(QStringLiteral("horizontalSliderProgress"));
    m_pSlider->setOrientation(Qt::Horizontal);
    ctrl->addWidget(m_pSlider);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_pComboBox = new QComboBox(m_pWidgetCtrl);
    m_pComboBox->setObjectName(QStringLiteral("comboBox"));
    m_pComboBox->setFixedHeight(32);
    m_pButtonTalk = squareButton(m_pWidgetCtrl, "pushButtonTalk");
    m_pButtonTalk->setIcon(QIcon(QStringLiteral(":/images/default/liveview/video_interPhone.png")));
    m_pButtonPlay =
            squareButton(m_pWidgetCtrl, "pushButtonPlayVideo", ":/images/default/playbar/play.png");
    m_pButtonPause =
            squareButton(m_pWidgetCtrl, "pushButtonPause", ":/images/default/playbar/pause.png");
    m_pButtonSpeedDown = squareButton(m_pWidgetCtrl, "pushButtonSpeedDown",
                                      ":/images/default/playbar/speed_down.png");
    m_pLabelSpeed = barLabel(m_pWidgetCtrl, "labelSpeed", getPlaySpeedText(kNormalSpeed));
    m_pButtonSpeedUp = squareButton(m_pWidgetCtrl, "pushButtonSpeedUp",
                                    ":/images/default/playbar/speed_up.png");
    m_pButtonDownload = squareButton(m_pWidgetCtrl, "pushButtonDownloadVideo",
                                     ":/images/default/playbar/batch_backup.png");
    m_pButtonStreamType = squareButton(m_pWidgetCtrl, "pushButtonSelStreamType",
                                       ":/images/default/playbar/stream_type.png");
    m_pButtonFullScreen = squareButton(m_pWidgetCtrl, "pushButtonFullScreen",
                                       ":/images/default/playbar/full_screen.png");
    m_pButtonDate = squareButton(m_pWidgetCtrl, "pushButtonDate");
    m_pButtonDate->setIcon(QIcon(QStringLiteral(":/images/default/map/date.png")));
    m_pLabelCurrTime = barLabel(m_pWidgetCtrl, "labelCurrTime", QStringLiteral("00:00:00"));
    m_pLabelSlash = barLabel(m_pWidgetCtrl, "label", QStringLiteral("/"));
    m_pLabelTotalTime = barLabel(m_pWidgetCtrl, "labelTotalTime", QStringLiteral("00:10:00"));
    m_pButtonLiveFullScreen = squareButton(m_pWidgetCtrl, "pushButtonLiveFullScreen",
                                           ":/images/default/playbar/full_screen.png");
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
    pair->addWidget(m_pButtonStreamType);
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
    m_pComboBox->addItem(QIcon(), mapVideoText("TK_PlayReal"), PlayTypeLive);
    m_pComboBox->addItem(QIcon(), mapVideoText("TK_PlayBack"), PlayTypePlayback);
    connect(m_pComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MapAlarmVideoWidget::slotTypeChanged, Qt::UniqueConnection);
    if (!m_pTimePicker) {
        m_pTimePicker = new MapAlarmVideoTimeWidget(this);
        connect(m_pTimePicker, &MapAlarmVideoTimeWidget::timeSelected, this,
                &MapAlarmVideoWidget::slotTimeSelected);
        connect(m_pButtonTalk, &QPushButton::clicked, this,
                &MapAlarmVideoWidget::on_pushButtonTalk_clicked);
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
    m_pButtonClose->setToolTip(mapVideoText("TK_Close"));
    m_pButtonDownload->setToolTip(mapVideoText("TK_DownLoad"));
    m_pButtonPause->setToolTip(mapVideoText("TK_Pause"));
    m_pButtonPlay->setToolTip(mapVideoText("TK_Play"));
    m_pButtonSpeedDown->setToolTip(mapVideoText("TK_SlowPlay"));
    m_pButtonSpeedUp->setToolTip(mapVideoText("TK_FastPlay"));
    const QString full =
            mapVideoText(m_pPlayer->isFullScreen() ? "TK_ExitFullScreen" : "TK_FullScreen");
    m_pButtonFullScreen->setToolTip(full);
    m_pButtonLiveFullScreen->setToolTip(full);
    if (m_pRadioMain)
        m_pRadioMain->setText(mapVideoText("TK_Mainstream"));
    if (m_pRadioSecondary)
        m_pRadioSecondary->setText(mapVideoText("TK_Secondarystream"));
    if (m_pComboBox->count() > 1) {
        m_pComboBox->setItemText(0, mapVideoText("TK_PlayReal"));
        m_pComboBox->setItemText(1, mapVideoText("TK_PlayBack"));
    }
}

void MapAlarmVideoWidget::setTitleStyle(const QString &styleSheet)
{
    m_pLabelIcon->setStyleSheet(styleSheet);
}

QPushButton *MapAlarmVideoWidget::buttonNamed(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

QString MapAlarmVideoWidget::labelText(const QString &objectName) const
{
    const QLabel *label = findChild<QLabel *>(objectName);
    return label ? label->text() : QString();
}

unsigned MapAlarmVideoWidget::nowSeconds() const
{
    return TimeConvertHelper::instance()->dateTimeToSeconds(m_fnNow());
}

QString MapAlarmVideoWidget::secondsText(unsigned seconds) const
{
    QDateTime dt;
    TimeConvertHelper::instance()->secondsToDateTime(quint32(seconds), dt);
    return dt.toString(kTimeFormat);
}

QString MapAlarmVideoWidget::formatElapsed(unsigned seconds)
{
    return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
            .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// ---- opening ------------------------------------------------------------------------------

void MapAlarmVideoWidget::connectPlayer()
{
    const auto unique = Qt::UniqueConnection;
    connect(m_pButtonClose, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_close, unique);
    connect(m_pButtonDownload, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_download,
            unique);
    connect(m_pButtonPause, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_pause, unique);
    connect(m_pButtonPlay, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_play, unique);
    connect(m_pButtonFullScreen, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_fullScreen,
            unique);
    connect(m_pButtonLiveFullScreen, &QPushButton::clicked, this,
            &MapAlarmVideoWidget::slot_fullScreen, unique);
    connect(m_pButtonSpeedDown, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_speedDown,
            unique);
    connect(m_pButtonSpeedUp, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_speedUp,
            unique);
    connect(m_pSlider, &CustomSlider::sliderClicked, this, &MapAlarmVideoWidget::slot_getTime,
            unique);
    connect(m_pButtonStreamType, &QPushButton::clicked, this,
            &MapAlarmVideoWidget::slot_showStreamTypeWidget, unique);

    FormPlayer *grid = m_pPlayer;
    connect(grid, &FormPlayer::lockscreen, this, &MapAlarmVideoWidget::lockscreen, unique);
    connect(grid, &FormPlayer::fullScreen, this, &MapAlarmVideoWidget::slot_fullScreen, unique);
    connect(grid, &FormPlayer::sendMousePos, this, &MapAlarmVideoWidget::slot_sendMousePos, unique);
    connect(grid, &FormPlayer::hideWnd, this, &MapAlarmVideoWidget::slot_hideWnd, unique);
    connect(grid, &FormPlayer::showWnd, this, &MapAlarmVideoWidget::slot_showWnd, unique);
    connect(grid, &FormPlayer::refreshCtrlState, this, &MapAlarmVideoWidget::slot_refreshCtrlState,
            unique);
    connect(grid, &FormPlayer::readFileFinish, this, &MapAlarmVideoWidget::slot_readFileFinish,
            unique);
    connect(grid, &FormPlayer::happenError, this, &MapAlarmVideoWidget::slot_happenError, unique);
    connect(grid, &FormPlayer::ctrlTalkOpenSuccess, this, &MapAlarmVideoWidget::ctrlTalkOpenSuccess,
            unique);
    // The progress of a playback only: the connection follows the mode of each open.
    disconnect(grid, &FormPlayer::playbackTime, this, &MapAlarmVideoWidget::slot_playbackTime);
    if (m_nPlayMode == PlayTypePlayback)
        connect(grid, &FormPlayer::playbackTime, this, &MapAlarmVideoWidget::slot_playbackTime);

    connect(this, &MapAlarmVideoWidget::speedPlay, grid, &FormPlayer::speedPlay, unique);
    connect(this, &MapAlarmVideoWidget::locateTime, grid, &FormPlayer::locateTime, unique);
    connect(this, &MapAlarmVideoWidget::pause, grid, &FormPlayer::pause, unique);
    connect(this, &MapAlarmVideoWidget::continuePlay, grid, &FormPlayer::continuePlay, unique);
    connect(this, &MapAlarmVideoWidget::playWndVideo, grid, &FormPlayer::playWndVideo, unique);
    connect(this, &MapAlarmVideoWidget::fullScreen, grid, &FormPlayer::slot_setFullScreen, unique);
    static const char *kStopLink = "mapVideoStopLink";
    if (!property(kStopLink).toBool()) {
        setProperty(kStopLink, true);
        connect(this, &MapAlarmVideoWidget::stopAllPlayerVideo, grid,
                [grid](PlayerType type) { emit grid->stopAllPlayerVideo(type); });
    }
}

bool MapAlarmVideoWidget::openVideo(int mode, const QString &channelUid, const QString &time,
                                    const QString &title, bool wait)
{
    if (!isVisible() && m_pComboBox->currentIndex() != 0)
        m_pComboBox->setCurrentIndex(0); // runs slotTypeChanged like the operator's choice
    m_strChannelUid = channelUid;
    m_nPlayMode = mode;
    m_pLabelTitle->setText(title);
    const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(channelUid.toStdString());
    if (!channel || channel->get_id() <= 0) {
        qWarning() << "MapAlarmVideoWidget::openVideo channel not found" << channelUid;
        close();
        return false;
    }
    const int channelId = channel->get_id();
    layoutControls(mode == PlayTypeLive ? PlayTypeLive : PlayTypePlayback);
    resetPlayControls();
    QString begin;
    QString end;
    if (mode != PlayTypeLive) {
        const QDateTime at = QDateTime::fromString(time, kTimeFormat);
        const unsigned seconds =
                at.isValid() ? TimeConvertHelper::instance()->dateTimeToSeconds(at) : nowSeconds();
        m_uStart = m_uCurrent = seconds - kWindowSeconds;
        m_uEnd = seconds;
        QDateTime startTime;
        QDateTime endTime;
        TimeConvertHelper::instance()->secondsToDateTime(m_uStart, startTime);
        TimeConvertHelper::instance()->secondsToDateTime(m_uEnd, endTime);
        m_pTimePicker->setDateTimes(startTime, endTime);
        begin = secondsText(m_uStart);
        end = secondsText(m_uEnd);
    }
    // The wait lets the window's last stream close first; the GUI thread does not sleep.
    const int openSerial = property("mapVideoOpenSerial").toInt() + 1;
    setProperty("mapVideoOpenSerial", openSerial);
    auto start = [this, mode, channelId, begin, end, openSerial] {
        if (property("mapVideoOpenSerial").toInt() != openSerial)
            return; // another open came in between
        if (mode == PlayTypeLive)
            emit playWndVideo(1, channelId, PlayTypeLive, QString(), QString(), QString(), 2);
        else
            emit playWndVideo(1, channelId, PlayTypePlayback, begin, begin, end, 2);
    };
    if (wait)
        QTimer::singleShot(kWaitMs, this, start);
    else
        start();
    return true;
}

void MapAlarmVideoWidget::layoutControls(int mode)
{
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
          static_cast<QWidget *>(m_pButtonStreamType), static_cast<QWidget *>(m_pButtonFullScreen),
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
    m_bTalkOn = false;
    m_bFirstReport = true;
    m_bFinished = false;
    m_uSeekStamp = 0;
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

void MapAlarmVideoWidget::resetSpeed()
{
    m_nSpeedIndex = kNormalSpeed;
    m_pLabelSpeed->setText(getPlaySpeedText(m_nSpeedIndex));
    m_pButtonSpeedDown->setEnabled(true);
    m_pButtonSpeedUp->setEnabled(true);
}

// ---- control states and progress ----------------------------------------------------------

void MapAlarmVideoWidget::setSliderEnabledStyled(bool enabled)
{
    if (m_pSlider->isSliderEnable() != enabled)
        m_pSlider->setSliderEnable(enabled);
}

void MapAlarmVideoWidget::applyControlState(int state)
{
    m_nPlayState = state;
    switch (state) {
    case 1:
        m_pButtonPlay->setEnabled(false);
        m_pButtonPause->setEnabled(false);
        m_pButtonDownload->setEnabled(false);
        m_pButtonStreamType->setEnabled(false);
        m_pButtonSpeedDown->setEnabled(false);
        m_pButtonSpeedUp->setEnabled(false);
        m_pSlider->setRange(0, int(kWindowSeconds));
        m_pSlider->setValue(0);
        setSliderEnabledStyled(false);
        break;
    case 3:
    case 8:
        m_pButtonPlay->setEnabled(true);
        m_pButtonPlay->hide();
        m_pButtonPause->setEnabled(true);
        m_pButtonPause->show();
        m_pButtonDownload->setEnabled(true);
        m_pButtonStreamType->setEnabled(true);
        if (state == 3) {
            m_pButtonSpeedDown->setEnabled(true);
            m_pButtonSpeedUp->setEnabled(true);
        }
        setSliderEnabledStyled(true);
        break;
    case 5:
        m_pButtonPlay->setEnabled(true);
        m_pButtonPlay->show();
        m_pButtonPause->setEnabled(true);
        m_pButtonPause->hide();
        m_pButtonDownload->setEnabled(false);
        m_pButtonStreamType->setEnabled(false);
        m_pButtonSpeedDown->setEnabled(false);
        m_pButtonSpeedUp->setEnabled(false);
        m_pSlider->setEnabled(true);
        break;
    case 7:
        m_pButtonPlay->setEnabled(true);
        m_pButtonPlay->show();
        m_pButtonPause->setEnabled(true);
        m_pButtonPause->hide();
        m_pButtonDownload->setEnabled(false);
        m_pButtonStreamType->setEnabled(false);
        m_pButtonSpeedDown->setEnabled(true);
        m_pButtonSpeedUp->setEnabled(true);
        setSliderEnabledStyled(true);
        break;
    default:
        break;
    }
}

void MapAlarmVideoWidget::slot_refreshCtrlState(int p_nState)
{
    if (m_nPlayMode == PlayTypeLive)
        return;
    applyControlState(p_nState);
}

void MapAlarmVideoWidget::slot_playbackTime(ulong p_nTime, ulong p_nSystem)
{
    if (m_nPlayMode != PlayTypePlayback || m_bFinished)
        return;
    const unsigned time = unsigned(p_nTime);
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
        if (qint64(time) > qint64(m_uCurrent) + 60)
            return; // a jump ahead of the window
        if (time <= m_uCurrent)
            return;
    }
    m_uCurrent = time;
    m_uSeekStamp = 0;
    const unsigned elapsed = qMin(time >= m_uStart ? time - m_uStart : 0u, kWindowSeconds);
    m_pLabelCurrTime->setText(formatElapsed(elapsed));
    m_pSlider->setRange(0, int(kWindowSeconds));
    m_pSlider->setValue(int(elapsed));
}

void MapAlarmVideoWidget::slot_getTime(float p_dTime)
{
    m_uSeekStamp = nowSeconds();
    const int value = int(p_dTime);
    m_pSlider->setValue(value);
    m_bFinished = false;
    resetSpeed();
    m_uCurrent = m_uStart + unsigned(qMax(0, value));
    emit locateTime(1, ulong(m_uCurrent), ulong(m_uStart), ulong(m_uEnd));
}

void MapAlarmVideoWidget::slot_readFileFinish()
{
    m_bFinished = true;
    m_pSlider->setValue(int(kWindowSeconds));
    m_pLabelCurrTime->setText(QStringLiteral("00:10:00"));
}

void MapAlarmVideoWidget::slot_happenError(int code)
{
    Q_UNUSED(code)
    if (m_nPlayMode != PlayTypePlayback)
        return;
    for (QWidget *w :
         {static_cast<QWidget *>(m_pSlider), static_cast<QWidget *>(m_pButtonPlay),
          static_cast<QWidget *>(m_pButtonPause), static_cast<QWidget *>(m_pButtonSpeedDown),
          static_cast<QWidget *>(m_pButtonSpeedUp), static_cast<QWidget *>(m_pButtonDownload),
          static_cast<QWidget *>(m_pButtonStreamType)})
        w->setEnabled(false);
}

// ---- speed, play and pause ----------------------------------------------------------------

void MapAlarmVideoWidget::slot_speedUp()
{
    if (!m_pButtonSpeedDown->isEnabled())
        m_pButtonSpeedDown->setEnabled(true);
    if (m_nSpeedIndex >= kMaxSpeed)
        return;
    ++m_nSpeedIndex;
    if (m_nSpeedIndex == kMaxSpeed)
        m_pButtonSpeedUp->setEnabled(false);
    m_pLabelSpeed->setText(getPlaySpeedText(m_nSpeedIndex));
    emit speedPlay(m_nSpeedIndex, true);
}

void MapAlarmVideoWidget::slot_speedDown()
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

void MapAlarmVideoWidget::slot_pause()
{
    emit pause(true);
}

void MapAlarmVideoWidget::slot_play()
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

// ---- full screen --------------------------------------------------------------------------

void MapAlarmVideoWidget::slot_fullScreen()
{
    const bool full = !m_pPlayer->isFullScreen();
    m_pPlayer->setFullScreen(full);
    m_pComboBox->setEnabled(!full);
    QPushButton *button =
            m_nPlayMode == PlayTypePlayback ? m_pButtonFullScreen : m_pButtonLiveFullScreen;
    button->setToolTip(mapVideoText(full ? "TK_ExitFullScreen" : "TK_FullScreen"));
    emit fullScreen(full);
}

void MapAlarmVideoWidget::doCancel()
{
    if (m_pPlayer->isFullScreen())
        slot_fullScreen();
}

void MapAlarmVideoWidget::slot_hideWnd()
{
    m_pPlayer->hide();
    layoutControls(1);
}

void MapAlarmVideoWidget::slot_showWnd()
{
    m_pPlayer->setWindowFlags(Qt::SubWindow);
    m_pWidgetCtrl->setWindowFlags(Qt::SubWindow);
    m_pPlayer->show();
    layoutControls(m_nPlayMode == PlayTypePlayback ? PlayTypePlayback : PlayTypeLive);
}

QRect MapAlarmVideoWidget::floatingBarGeometry(const QRect &screenGeometry, int gridWidth,
                                               int gridHeight, int barHeight)
{
    // The full-screen grid covers its screen: the bar lies along its bottom, from the
    // screen's own left edge, whichever screen that is.
    const int top = gridHeight - barHeight;
    const int width = gridWidth > 0 ? gridWidth : screenGeometry.width();
    return QRect(screenGeometry.left(), screenGeometry.top() + top, width, barHeight);
}

void MapAlarmVideoWidget::slot_sendMousePos(int p_nY)
{
    if (!m_pPlayer->isFullScreen())
        return;
    QWidget *bar = m_pWidgetCtrl;
    const int top = m_pPlayer->height() - bar->height();
    if (p_nY <= top) {
        if (bar->isVisible())
            bar->hide();
        return;
    }
    if (bar->isVisible())
        return;
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    QScreen *screen = m_pPlayer->screen() ? m_pPlayer->screen() : QGuiApplication::primaryScreen();
    const QRect geometry = screen ? screen->geometry() : QRect();
    bar->setGeometry(
            floatingBarGeometry(geometry, m_pPlayer->width(), m_pPlayer->height(), bar->height()));
    bar->show();
}

// ---- mode, close and download -------------------------------------------------------------

void MapAlarmVideoWidget::closeTalk()
{
    if (m_bTalkOn && m_pTalkWindow)
        emit m_pTalkWindow->ctrlTalk(1, false);
}

void MapAlarmVideoWidget::slotTypeChanged(int index)
{
    closeTalk();
    emit stopAllPlayerVideo(m_nPlayMode == PlayTypeLive ? PlayerTypeLive : PlayerTypePlayback);
    const int mode = m_pComboBox->itemData(index).toInt();
    if (m_strChannelUid.isEmpty() || (mode != PlayTypeLive && mode != PlayTypePlayback))
        return;
    openVideo(mode, m_strChannelUid, m_fnNow().toString(kTimeFormat), m_pLabelTitle->text(), true);
}

void MapAlarmVideoWidget::slot_close()
{
    closeTalk();
    emit stopAllPlayerVideo(m_nPlayMode == PlayTypeLive ? PlayerTypeLive : PlayerTypePlayback);
    close();
}

void MapAlarmVideoWidget::slot_download()
{
    setTips(mapVideoText("TK_StartDownLoadTip"), 1);
    const QString start = secondsText(m_uStart);
    const QString end = secondsText(m_uEnd);
    if (m_pPlayer->isFullScreen())
        slot_fullScreen();
    close();
    emit download(m_strChannelUid, start, end, m_nDownloadStream);
}

// ---- talk-back, picked range and stream menu ----------------------------------------------

void MapAlarmVideoWidget::on_pushButtonTalk_clicked()
{
    m_pTalkWindow = m_pPlayer->getSubWin(1);
    if (m_pTalkWindow)
        emit m_pTalkWindow->ctrlTalk(1, !m_bTalkOn);
}

void MapAlarmVideoWidget::ctrlTalkOpenSuccess(bool bTalk)
{
    m_bTalkOn = bTalk;
    m_pButtonTalk->setIcon(
            QIcon(bTalk ? QStringLiteral(":images/default/liveview/video_interPhone_pressed.png")
                        : QStringLiteral(":images/default/liveview/video_interPhone.png")));
}

void MapAlarmVideoWidget::on_pushButtonDate_clicked()
{
    m_pTimePicker->showInCenter();
}

void MapAlarmVideoWidget::slotTimeSelected(QDateTime start, QDateTime end)
{
    const ParlexChannel *channel =
            ZrpClient::instance()->getChannelByUid(m_strChannelUid.toStdString());
    if (!channel)
        return;
    emit playWndVideo(1, channel->get_id(), PlayTypePlayback, start.toString(kTimeFormat),
                      start.toString(kTimeFormat), end.toString(kTimeFormat), 1);
}

QMenu *MapAlarmVideoWidget::createStreamTypeMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("StreamTypeMenu"));
    auto *box = new QWidget(menu);
    box->setObjectName(QStringLiteral("StreamTypeWidget"));
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(20);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *group = new QButtonGroup(box);
    group->setExclusive(true);
    m_pRadioMain = new QRadioButton(mapVideoText("TK_Mainstream"), box);
    m_pRadioMain->setObjectName(QStringLiteral("Stream1"));
    m_pRadioSecondary = new QRadioButton(mapVideoText("TK_Secondarystream"), box);
    m_pRadioSecondary->setObjectName(QStringLiteral("Stream2"));
    group->addButton(m_pRadioMain);
    group->addButton(m_pRadioSecondary);
    layout->addWidget(m_pRadioMain);
    layout->addWidget(m_pRadioSecondary);
    m_nDownloadStream = AppContext::instance()->getStreamType(1);
    (m_nDownloadStream == 2 ? m_pRadioSecondary : m_pRadioMain)->setChecked(true);
    connect(m_pRadioMain, &QRadioButton::clicked, this, &MapAlarmVideoWidget::slot_toMainstream);
    connect(m_pRadioSecondary, &QRadioButton::clicked, this,
            &MapAlarmVideoWidget::slot_toSecondarystream);
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(box);
    menu->addAction(action);
    return menu;
}

void MapAlarmVideoWidget::slot_showStreamTypeWidget()
{
    auto *menu = findChild<QMenu *>(QStringLiteral("StreamTypeMenu"));
    if (!menu)
        menu = createStreamTypeMenu();
    const QSize size = menu->sizeHint();
    menu->popup(m_pButtonStreamType->mapToGlobal(QPoint(20 - size.width(), -size.height())));
}

void MapAlarmVideoWidget::slot_toMainstream()
{
    m_nDownloadStream = 1;
    AppContext::instance()->setStreamType(1, 1);
}

void MapAlarmVideoWidget::slot_toSecondarystream()
{
    m_nDownloadStream = 2;
    AppContext::instance()->setStreamType(1, 2);
}

// ---- keyboard -----------------------------------------------------------------------------

bool MapAlarmVideoWidget::event(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::event(event);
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
    return QWidget::event(event);
}
