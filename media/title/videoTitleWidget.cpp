#include "media/title/videoTitleWidget.h"

#include "app/i18n/AppLanguageTr.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QVariant>

videoTitleWidget::videoTitleWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("videoTitleWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(559, 76);
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(20, 3, 10, 2);
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pLayout->addWidget(m_pLabelTitle);
    m_pLayout->addItem(new QSpacerItem(261, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pButtonSnap = addButton("pushButtonSnap");
    m_pButtonRecord = addButton("pushButtonRecord");
    m_pButtonAudio = addButton("pushButtonAudio");
    m_pButtonIntercom = addButton("pushButtonIntercom");
    m_pButton3D = addButton("pushButton3D");
    m_pButtonFourEye = addButton("pushButtonFourEye");
    m_pButtonFishEye = addButton("pushButtonFishEye");
    m_pButtonClose = addButton("pushButtonCloseVideo");
    for (QPushButton *button : {m_pButton3D, m_pButtonFourEye, m_pButtonFishEye})
        button->setCheckable(true);
    initForm();
}

videoTitleWidget::~videoTitleWidget() = default;

QPushButton *videoTitleWidget::addButton(const char *objectName)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setMinimumSize(25, 25);
    button->setMaximumSize(25, 25);
    button->setFocusPolicy(Qt::NoFocus);
    m_pLayout->addWidget(button);
    return button;
}

void videoTitleWidget::initForm()
{
    retranslateTexts();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    setWindowOpacity(0.8);
    hide();
    setRecordState(false);
    setAudioState(false);
    setIntercomState(false);
    set3DState(false);
    setFourEyeState(false);
    setFishEyeState(false);
    m_pLabelTitle->setStyleSheet(QStringLiteral("color:#DDFFFFFF;"));
    connect(m_pButtonSnap, &QPushButton::clicked, this, &videoTitleWidget::slot_startSnap);
    connect(m_pButtonRecord, &QPushButton::clicked, this, &videoTitleWidget::slot_startRecord);
    connect(m_pButtonAudio, &QPushButton::clicked, this, &videoTitleWidget::slot_openAudio);
    connect(m_pButtonIntercom, &QPushButton::clicked, this, &videoTitleWidget::slot_startIntercom);
    connect(m_pButton3D, &QPushButton::clicked, this, &videoTitleWidget::slot_start3D);
    connect(m_pButtonFourEye, &QPushButton::clicked, this, &videoTitleWidget::slot_openFourEye);
    connect(m_pButtonFishEye, &QPushButton::clicked, this, &videoTitleWidget::slot_openFishEye);
    connect(m_pButtonClose, &QPushButton::clicked, this, &videoTitleWidget::slot_closeVideo);
}

void videoTitleWidget::retranslateTexts()
{
    m_pButtonRecord->setToolTip(
            AppLanguageTr::text(m_bRecording ? "TK_StopRecord" : "TK_StartRecord"));
    m_pButtonAudio->setToolTip(AppLanguageTr::text(m_bAudioOn ? "TK_CloseAudio" : "TK_OpenAudio"));
    m_pButtonIntercom->setToolTip(
            AppLanguageTr::text(m_bIntercomOn ? "TK_CloseIntercom" : "TK_OpenIntercom"));
    m_pButtonSnap->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Snapshoot")));
    m_pButtonFourEye->setToolTip(AppLanguageTr::text(QStringLiteral("TK_PanoramaTool")));
    m_pButtonFourEye->setChecked(m_bFourEyeOn);
    m_pButtonFishEye->setToolTip(AppLanguageTr::text(QStringLiteral("TK_FisheyeTool")));
    m_pButtonFishEye->setChecked(m_bFishEyeOn);
    m_pButton3D->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Start3D")));
    m_pButton3D->setChecked(m_b3DOn);
    m_pButtonClose->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Close")));
}

void videoTitleWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateTexts();
        return;
    }
    BaseWidget::changeEvent(event);
}

void videoTitleWidget::leaveEvent(QEvent *event)
{
    hide();
    BaseWidget::leaveEvent(event);
}

void videoTitleWidget::setOpenState(QPushButton *button, bool on)
{
    button->setProperty("openStated", on ? "true" : "false");
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void videoTitleWidget::setRecordState(const bool &on)
{
    m_bRecording = on;
    setOpenState(m_pButtonRecord, on);
}

void videoTitleWidget::setAudioState(const bool &on)
{
    m_bAudioOn = on;
    setOpenState(m_pButtonAudio, on);
}

void videoTitleWidget::setIntercomState(const bool &on)
{
    m_bIntercomOn = on;
    setOpenState(m_pButtonIntercom, on);
}

void videoTitleWidget::set3DState(const bool &on)
{
    m_b3DOn = on;
    setOpenState(m_pButton3D, on);
    m_pButton3D->setChecked(on);
}

void videoTitleWidget::setFourEyeState(const bool &on)
{
    m_bFourEyeOn = on;
    setOpenState(m_pButtonFourEye, on);
    m_pButtonFourEye->setChecked(on);
}

void videoTitleWidget::setFishEyeState(const bool &on)
{
    m_bFishEyeOn = on;
    setOpenState(m_pButtonFishEye, on);
    m_pButtonFishEye->setChecked(on);
}

void videoTitleWidget::set3DEnabled(bool enabled)
{
    m_b3DEnabled = enabled;
    m_pButton3D->setEnabled(enabled);
}

void videoTitleWidget::setFourEyeAvailable(bool available)
{
    m_bFourEyeAvailable = available;
    m_pButtonFourEye->setVisible(available);
    m_pButtonFourEye->setEnabled(available);
}

void videoTitleWidget::setFishEyeAvailable(bool available)
{
    m_bFishEyeAvailable = available;
    m_pButtonFishEye->setVisible(available);
    m_pButtonFishEye->setEnabled(available);
}

void videoTitleWidget::setTitleText(const QString &text)
{
    m_pLabelTitle->setText(text);
}

QString videoTitleWidget::titleText() const
{
    return m_pLabelTitle->text();
}

void videoTitleWidget::hideToolButtons()
{
    for (QPushButton *button : {m_pButtonSnap, m_pButtonRecord, m_pButtonIntercom, m_pButton3D,
                                m_pButtonFourEye, m_pButtonFishEye})
        button->hide();
}

void videoTitleWidget::slot_startSnap()
{
    emit startSnap();
}

void videoTitleWidget::slot_startRecord()
{
    // The picture follows when the window reports the new recording state.
    m_bRecording = !m_bRecording;
    emit startRecord();
}

void videoTitleWidget::slot_openAudio()
{
    emit openAudio();
}

void videoTitleWidget::slot_startIntercom()
{
    emit startIntercom();
}

void videoTitleWidget::slot_start3D()
{
    set3DState(!m_b3DOn);
    emit start3D();
}

void videoTitleWidget::slot_openFourEye()
{
    setFourEyeState(!m_bFourEyeOn);
    emit startFourEye();
}

void videoTitleWidget::slot_openFishEye()
{
    setFishEyeState(!m_bFishEyeOn);
    emit startFishEye();
}

void videoTitleWidget::slot_closeVideo()
{
    emit closeVideo();
}

#include "moc_videoTitleWidget.cpp"
