/*
 * Lays out one alarm as a row of labels with a play button, and owns at most one video window for
 * it. setParam stores the whole alarm as well as showing it, because a later click on play reads
 * the channel and the alarm time from the stored copy. The window is created by the first click
 * and reused by later ones. A list that moves alarms between rows can carry the window along with
 * takeVideoWindow on the old row and setVideoWindow on the new one.
 */
#include "gis/maptools/AlarmUnitWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "media/alarm/FormAlarmVideoWidget.h"
#include "serverlink/ZrpClient.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

AlarmUnitWidget::AlarmUnitWidget(QWidget *parent, QWidget *videoHost)
    : BaseWidget(parent)
    , m_pVideoHost(videoHost)
{
    setObjectName(QStringLiteral("AlarmUnitWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 3, 0);
    row->setSpacing(6);
    m_pLabelNumber = new QLabel(this);
    m_pLabelNumber->setObjectName(QStringLiteral("labelNumber"));
    m_pLabelNumber->setFixedWidth(30);
    m_pLabelDevName = new QLabel(this);
    m_pLabelDevName->setObjectName(QStringLiteral("labelDevName"));
    // Plain text keeps a name such as "<b>Gate</b>" as typed instead of letting the label read it
    // as markup.
    m_pLabelDevName->setTextFormat(Qt::PlainText);
    m_pLabelDevName->setMinimumWidth(150);
    m_pLabelTime = new QLabel(this);
    m_pLabelTime->setObjectName(QStringLiteral("labelTime"));
    m_pLabelTime->setFixedWidth(60);
    m_pLabelAlarmType = new QLabel(this);
    m_pLabelAlarmType->setObjectName(QStringLiteral("labelAlarmType"));
    m_pLabelAlarmType->setMaximumWidth(110);
    m_pButtonPlay = new QPushButton(this);
    m_pButtonPlay->setObjectName(QStringLiteral("pushButtonPlay"));
    m_pButtonPlay->setFixedWidth(30);
    m_pButtonPlay->setIcon(QIcon(QStringLiteral(":/images/default/playbar/play.png")));
    row->addWidget(m_pLabelNumber);
    row->addWidget(m_pLabelDevName, 1);
    row->addWidget(m_pLabelTime);
    row->addWidget(m_pLabelAlarmType);
    row->addWidget(m_pButtonPlay);
    connect(m_pButtonPlay, &QPushButton::clicked, this,
            &AlarmUnitWidget::on_pushButtonPlay_clicked);
    initForm();
}

AlarmUnitWidget::~AlarmUnitWidget()
{
    // The pointer is null if the host has already destroyed the window or takeVideoWindow has
    // given it away, and deleting null does nothing.
    delete m_pVideo.data();
}

void AlarmUnitWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pButtonPlay, BaseHelper::StyleLightButton);
}

void AlarmUnitWidget::setParam(const Param &param)
{
    m_objParam = param;
    // The type names come from the client's type tables, read once at login.
    const QString name = ZrpClient::instance()->getAlarmTypeName(param.alarmTypeCode);
    m_pLabelAlarmType->setText(AppTranslationHelper::recordText(name));
    m_pLabelNumber->setText(QString::number(param.number));
    m_pLabelDevName->setText(param.name);
    m_pLabelTime->setText(param.time);
    // A hidden button takes no room in the layout, so its width goes to the name, the one column
    // with a stretch.
    m_pButtonPlay->setVisible(param.playable);
}

FormAlarmVideoWidget *AlarmUnitWidget::videoWindow() const
{
    return m_pVideo.data();
}

QPointer<FormAlarmVideoWidget> AlarmUnitWidget::takeVideoWindow()
{
    QPointer<FormAlarmVideoWidget> video = m_pVideo;
    // Forgetting the window here keeps the destructor from deleting it. From now on the caller has
    // to keep or delete it.
    m_pVideo.clear();
    return video;
}

void AlarmUnitWidget::setVideoWindow(const QPointer<FormAlarmVideoWidget> &video)
{
    // A window being replaced has no other owner, so it is deleted. Passing the window already
    // held changes nothing, and passing null deletes it and leaves the row without one.
    if (m_pVideo && m_pVideo != video)
        delete m_pVideo.data();
    m_pVideo = video;
}

QString AlarmUnitWidget::typeText() const
{
    return m_pLabelAlarmType->text();
}

bool AlarmUnitWidget::isPlayButtonVisible() const
{
    // isHidden looks at the button's own flag, so the answer is right even while the row or its
    // page is not on screen.
    return !m_pButtonPlay->isHidden();
}

void AlarmUnitWidget::on_pushButtonPlay_clicked()
{
    // The test also succeeds after the window was destroyed elsewhere, since the QPointer is then
    // null, and a new one is made.
    if (!m_pVideo) {
        m_pVideo = new FormAlarmVideoWidget(m_pVideoHost ? m_pVideoHost : window());
        m_pVideo->setVisible(false);
    }
    if (m_pVideo->openAlarmVideo(FormAlarmVideoWidget::PlayTypeLive, m_objParam.channelUid,
                                 m_objParam.alarmTime, m_objParam.name, true)) {
        m_pVideo->setVisible(true);
    } else {
        setTips(AppLanguageTr::text(QStringLiteral("TK_DeviceNotExist")), 2);
    }
}
