#include "pages/shell/nav/FormTitleWidget.h"

#include "app/core/AppConfigHooks.h"
#include "app/core/ShellWidgetRegistry.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/shell/core/ShellMeta.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/helpers/SpeechHelper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QUrl>

namespace {
const int kChineseLanguageId = 25;
const int kOverTemperatureType = 5;

QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(32, 32);
    button->setMaximumSize(32, 32);
    button->setText(QString());
    return button;
}

} // namespace

FormTitleWidget::FormTitleWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FormTitleWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(613, 57);

    auto *horizontalLayout_7 = new QHBoxLayout(this);
    horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
    horizontalLayout_7->setSpacing(0);
    horizontalLayout_7->setContentsMargins(0, 0, 0, 0);

    m_pLabelLogo = new QLabel(this);
    m_pLabelLogo->setObjectName(QStringLiteral("labelLogo"));
    horizontalLayout_7->addWidget(m_pLabelLogo);

    auto *horizontalLayout_887 = new QHBoxLayout();
    horizontalLayout_887->setObjectName(QStringLiteral("horizontalLayout_887"));
    QMargins margins = horizontalLayout_887->contentsMargins();
    margins.setTop(8);
    horizontalLayout_887->setContentsMargins(margins);
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    horizontalLayout_887->addWidget(m_pLabelTitle);
    horizontalLayout_887->addItem(
            new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_7->addLayout(horizontalLayout_887);

    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(34);
    horizontalLayout->setContentsMargins(0, 9, 0, 2);
    m_pAlarmLamp = ShellWidgetRegistry::create(ShellWidgetRegistry::AlarmTicker, this);
    if (m_pAlarmLamp) {
        m_pAlarmLamp->setObjectName(QStringLiteral("widgetAlarmLamp"));
        horizontalLayout->addWidget(m_pAlarmLamp);
    } else {
        m_pLabelAlarmText = new QLabel(this);
        m_pLabelAlarmText->setObjectName(QStringLiteral("widgetAlarmLamp"));
        m_pLabelAlarmText->setCursor(Qt::PointingHandCursor);
        horizontalLayout->addWidget(m_pLabelAlarmText, 1);
    }
    m_pButtonDownLoad = makeButton(this, "pushButtonDownLoad");
    m_pButtonMenu = makeButton(this, "pushButtonMenu");
    m_pButtonSet = makeButton(this, "pushButtonSet");
    horizontalLayout->addWidget(m_pButtonDownLoad);
    horizontalLayout->addWidget(m_pButtonMenu);
    horizontalLayout->addWidget(m_pButtonSet);
    horizontalLayout_7->addLayout(horizontalLayout, 1);

    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(22);
    horizontalLayout_2->setContentsMargins(44, 9, 15, 2);
    m_pButtonMin = makeButton(this, "pushButtonMin");
    m_pButtonMax = makeButton(this, "pushButtonMax");
    m_pButtonClose = makeButton(this, "pushButtonClose");
    horizontalLayout_2->addWidget(m_pButtonMin);
    horizontalLayout_2->addWidget(m_pButtonMax);
    horizontalLayout_2->addWidget(m_pButtonClose);
    horizontalLayout_7->addLayout(horizontalLayout_2, 1);

    QPixmap logo;
    if (logo.load(QStringLiteral("image/logo/navIcon.png")))
        m_pLabelLogo->setPixmap(logo);
    else
        m_pLabelLogo->hide();
    m_pLabelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_VarnokTitle")));
    m_pButtonDownLoad->setVisible(ShellWidgetRegistry::has(ShellWidgetRegistry::DownloadWindow));
}

SpeechHelper *FormTitleWidget::speechHelper() const
{
    return m_pSpeech ? m_pSpeech : SpeechHelper::instance();
}

void FormTitleWidget::initForm()
{
    setMouseTracking(true);
    retranslateTexts();
    setMaximizeButtonState(0);
    connect(m_pButtonMin, &QPushButton::clicked, this, &FormTitleWidget::minimum);
    connect(m_pButtonMax, &QPushButton::clicked, this, &FormTitleWidget::maximize);
    connect(m_pButtonClose, &QPushButton::clicked, this, &FormTitleWidget::close);
    connect(m_pButtonDownLoad, &QPushButton::clicked, this, &FormTitleWidget::signalDownload);
    connect(m_pButtonMenu, &QPushButton::clicked, this, &FormTitleWidget::signalOperate);
    connect(m_pButtonSet, &QPushButton::clicked, this, &FormTitleWidget::signalSetting);

    QWidget *ticker = m_pAlarmLamp ? m_pAlarmLamp : m_pLabelAlarmText;
    if (ShellServerLink::instance()->hasMenuPrivilege(8)) {
        startTicker();
        if (m_pAlarmLamp && m_pAlarmLamp->metaObject()->indexOfSignal("lampClicked()") >= 0)
            connect(m_pAlarmLamp, SIGNAL(lampClicked()), this, SIGNAL(alarmLamp()),
                    Qt::UniqueConnection);
    } else {
        ticker->hide();
    }

    connect(AppConfigHelper::instance(), &AppConfigHelper::signalAlarmConfigChanged, this,
            &FormTitleWidget::slotAlarmConfigChanged, Qt::UniqueConnection);
    connect(AppConfigHelper::instance(), &AppConfigHelper::signalLoginConfigChanged, this,
            &FormTitleWidget::slotLoginConfigChanged, Qt::UniqueConnection);
    m_nLanguageId = AppConfigHelper::instance()->getLoginConfig().LanguageID;
    connect(speechHelper(), &SpeechHelper::sendSpeechError, this,
            &FormTitleWidget::slotShowSpeechErrorInfo, Qt::UniqueConnection);
}

void FormTitleWidget::retranslateTexts()
{
    m_pLabelTitle->setText(AppConfigHelper::instance()->getGlobalConfig().Vender);
    m_pButtonMax->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Maximize")));
    m_pButtonClose->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Close")));
    m_pButtonMin->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Min")));
    m_pButtonSet->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Set")));
    m_pButtonMenu->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Operation")));
    m_pButtonDownLoad->setToolTip(AppLanguageTr::text(QStringLiteral("TK_DownLoad")));
    if (m_nLanguageId != 0) {
        speechHelper()->clearSpeech();
        speechHelper()->selectVoice();
    }
}

void FormTitleWidget::setMaximizeButtonState(int state)
{
    if (state == 1) {
        m_pButtonMax->setProperty("stated", QStringLiteral("Maximize"));
        m_pButtonMax->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Maximize")));
    } else {
        m_pButtonMax->setProperty("stated", QStringLiteral("Restore"));
        m_pButtonMax->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Restore")));
    }
    m_pButtonMax->style()->unpolish(m_pButtonMax);
    m_pButtonMax->style()->polish(m_pButtonMax);
    m_pButtonMax->update();
}

void FormTitleWidget::hideMainControls()
{
    m_pButtonDownLoad->hide();
    m_pButtonMenu->hide();
    m_pButtonSet->hide();
    if (m_pAlarmLamp)
        m_pAlarmLamp->hide();
    if (m_pLabelAlarmText)
        m_pLabelAlarmText->hide();
}

void FormTitleWidget::slotMainFlag(bool b_main)
{
    if (!b_main)
        return;
    connect(ShellServerLink::instance(), &ShellServerLink::signalAlarmNotifyReceived, this,
            &FormTitleWidget::slot_alarmNotifyReceived, Qt::UniqueConnection);
    connect(ShellServerLink::instance(), &ShellServerLink::signalCompareNotifyReceived, this,
            &FormTitleWidget::slotCompareNotifyReceived, Qt::UniqueConnection);
}

void FormTitleWidget::startTicker()
{
    if (m_pAlarmLamp && ShellMeta::hasMethod(m_pAlarmLamp, "startLamp()"))
        QMetaObject::invokeMethod(m_pAlarmLamp, "startLamp");
    if (m_pLabelAlarmText)
        m_pLabelAlarmText->show();
}

void FormTitleWidget::stopTicker()
{
    if (m_pAlarmLamp && ShellMeta::hasMethod(m_pAlarmLamp, "stopLamp()"))
        QMetaObject::invokeMethod(m_pAlarmLamp, "stopLamp");
    if (m_pLabelAlarmText)
        m_pLabelAlarmText->clear();
}

void FormTitleWidget::slotAlarmConfigChanged(const AppConfigAlarm &config)
{
    if (config.AlarmType == 2)
        stopTicker();
    else
        startTicker();
}

void FormTitleWidget::slotLoginConfigChanged(const AppConfigLogin &config)
{
    if (config.LanguageID != m_nLanguageId && AppConfigHooks::alarmConfig().PlaySound != 1) {
        speechHelper()->clearSpeech();
        speechHelper()->selectVoice();
    }
    m_nLanguageId = config.LanguageID;
}

QWidget *FormTitleWidget::ensureAlarmDialog()
{
    if (!m_pAlarmDialog)
        m_pAlarmDialog = ShellWidgetRegistry::create(ShellWidgetRegistry::AlarmProcessDialog, this);
    return m_pAlarmDialog;
}

void FormTitleWidget::slot_alarmNotifyReceived(const ParlexAlarmMessage &alarmMessage,
                                               int messageCount)
{
    ShellServerLink *link = ShellServerLink::instance();
    QString text;
    const QString channel = QString::fromStdString(alarmMessage.get_channel_name());
    if (!channel.isEmpty())
        text = QStringLiteral("%1(%2)").arg(
                channel,
                AppLanguageTr::text(link->getAlarmTypeName(alarmMessage.get_alarm_type_code())));
    const AppConfigAlarm config = AppConfigHooks::alarmConfig();
    if (config.AlarmType == 1)
        text.clear();
    else if (config.AlarmType == 2)
        return;

    if (m_pAlarmLamp && ShellMeta::hasMethod(m_pAlarmLamp, "slotRealMessageReceived(QString,int)"))
        QMetaObject::invokeMethod(m_pAlarmLamp, "slotRealMessageReceived", Q_ARG(QString, text),
                                  Q_ARG(int, messageCount));
    if (m_pLabelAlarmText)
        m_pLabelAlarmText->setText(text.isEmpty() ? QStringLiteral("(%1)").arg(messageCount)
                                                  : text);

    int flag = 0;
    const bool typeKnown = link->getAlarmTypeFlag(alarmMessage.get_alarm_type_code(), &flag);
    if (config.OpenDialog) {
        ParlexAlarmMessage alarm = alarmMessage;
        if (typeKnown && link->alarmNotifyReceived(alarm) && flag != 5) {
            QWidget *dialog = ensureAlarmDialog();
            if (dialog)
                ShellWidgetRegistry::appendAlarm(dialog, flag, QVariant::fromValue(alarm));
        } else {
            qDebug() << "FormTitleWidget::slot_alarmNotifyReceived   "
                        "g_ZrpClient->getAlarmTypeByCode fail ";
        }
    }
    if (typeKnown && flag != 5)
        slotPlaySound(0);
}

bool FormTitleWidget::isOverTemperature(const ParlexCompareNotifyMessage &compare)
{
    // States 1 and 2 are both alarm states of the measurement.
    return compare.status == 0 && compare.value != -99999 && compare.temperature_flag == 1 &&
            (compare.temperature_state == 1 || compare.temperature_state == 2);
}

void FormTitleWidget::slotCompareNotifyReceived(
        const ParlexCompareNotifyMessageList &compareFaceNotifys)
{
    for (const ParlexCompareNotifyMessage &compare : compareFaceNotifys) {
        if (!isOverTemperature(compare))
            continue;
        slotPlaySound(kOverTemperatureType);
        if (!AppConfigHooks::alarmConfig().OpenDialog)
            continue;
        QWidget *dialog = ensureAlarmDialog();
        if (!dialog)
            continue;
        ShellWidgetRegistry::appendAlarm(dialog, kOverTemperatureType,
                                         QVariant::fromValue(compare));
        if (dialog->isHidden())
            dialog->show();
    }
}

QString FormTitleWidget::promptText(int type, int languageId)
{
    if (languageId == kChineseLanguageId)
        return type == kOverTemperatureType ? QStringLiteral("检测到体温报警,请及时确认")
                                            : QStringLiteral("检测到报警信息,请及时确认");
    return AppLanguageTr::text(type == kOverTemperatureType
                                       ? QStringLiteral("TK_OverTemperatureConfirm")
                                       : QStringLiteral("TK_AlarmMessageConfirm"));
}

void FormTitleWidget::slotPlaySound(int type, const QString &str)
{
    Q_UNUSED(str)
    const int mode = AppConfigHooks::alarmConfig().PlaySound;
    if (!m_pPlayer) {
        m_pPlayer = new QMediaPlayer(this);
        // The sound of the working folder; where the client was started elsewhere, the one
        // installed beside the program.
        const QString relative = QStringLiteral("/audio/AlarmSound.wav");
        QString path = QDir::fromNativeSeparators(QDir::currentPath() + relative);
        if (!QFileInfo::exists(path))
            path = QDir::fromNativeSeparators(QCoreApplication::applicationDirPath() + relative);
        m_pPlayer->setMedia(QUrl::fromLocalFile(path));
        m_pPlayer->setVolume(50);
    }
    if (mode == 1) {
        m_pPlayer->stop();
        speechHelper()->addSpeech(
                promptText(type, AppTranslationHelper::instance()->currentLanguageId()));
    } else if (mode == 2) {
        speechHelper()->clearSpeech();
        if (m_pPlayer->state() != QMediaPlayer::PlayingState)
            m_pPlayer->play();
    }
}

QString FormTitleWidget::speechErrorText(int code)
{
    QString text;
    if (code == -2)
        text = AppLanguageTr::text(QStringLiteral("TK_SpeechVoiceUnistall"));
    else if (code == -3)
        text = AppLanguageTr::text(QStringLiteral("TK_SpeechVoiceGetError"));
    else if (code == -4)
        text = AppLanguageTr::text(QStringLiteral("TK_SpeechVoiceCreateSPVioceError"));
    else if (code == -5)
        text = AppLanguageTr::text(QStringLiteral("TK_SpeechNoAudioDevice"));
    else
        text = AppLanguageTr::text(QStringLiteral("TK_SpeechUnavailable")).arg(code);
    return text;
}

void FormTitleWidget::slotShowSpeechErrorInfo(int code)
{
    // Routine trouble of the computer, told once by the queue: a passing note over the
    // window, never a box that blocks the operator. The queue has logged the trouble.
    const QString text = speechErrorText(code);
    qDebug() << "FormTitleWidget::slotShowSpeechErrorInfo" << code << text;
    KtMessageBoxFlowDownWidget::showMessage(text, window(),
                                            KtMessageBoxFlowDownWidget::MessageWarning);
}

void FormTitleWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_bDragging = true;
    m_objPressOffset = event->globalPos() - window()->pos();
    event->accept();
}

void FormTitleWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bDragging && event->buttons() != Qt::NoButton && !window()->isFullScreen()) {
        event->accept();
        emit moveDistance(event->globalPos(), event->globalPos() - m_objPressOffset);
        return;
    }
    BaseWidget::mouseMoveEvent(event);
}

void FormTitleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_bDragging = false;
    BaseWidget::mouseReleaseEvent(event);
}

void FormTitleWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit maximize();
    BaseWidget::mouseDoubleClickEvent(event);
}

#include "moc_FormTitleWidget.cpp"
