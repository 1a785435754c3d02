#include "gis/maptools/AlarmPopDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "serverlink/ZrpClient.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

AlarmPopDialog::AlarmPopDialog(QWidget *parent, QWidget *videoHost)
    : BaseWidget(parent)
    , m_pVideoHost(videoHost)
{
    setObjectName(QStringLiteral("AlarmPopDialog"));
    resize(449, 233);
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
    hide();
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
    return m_pListWidget->count();
}

AlarmUnitWidget *AlarmPopDialog::unitAt(int row) const
{
    QListWidgetItem *item = m_pListWidget->item(row);
    return item ? qobject_cast<AlarmUnitWidget *>(m_pListWidget->itemWidget(item)) : nullptr;
}

void AlarmPopDialog::addAlarmMessage(const ParlexAlarmMessage &alarm)
{
    AlarmUnitWidget::Param param;
    const std::string uid = alarm.get_uid();
    const QString time = QString::fromStdString(alarm.get_alarm_time());
    bool found = false;
    if (alarm.get_channel_source_flag()) {
        if (const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(uid)) {
            param.name = QString::fromStdString(channel->get_channel_name());
            param.channelId = channel->get_id();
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
    if (found && !param.name.isEmpty())
        addAlarm(param);
}

void AlarmPopDialog::addAlarm(AlarmUnitWidget::Param param)
{
    if (m_pListWidget->count() > 0) {
        if (AlarmUnitWidget *top = unitAt(0))
            param.number = top->getParam().number + 1;
        if (m_pListWidget->count() > kMaxRows - 1)
            delete m_pListWidget->takeItem(m_pListWidget->count() - 1);
    } else {
        param.number = 1;
    }
    auto *unit = new AlarmUnitWidget(this, m_pVideoHost ? m_pVideoHost : parentWidget());
    unit->setParam(param);
    auto *item = new QListWidgetItem;
    item->setSizeHint(QSize(m_pListWidget->width() - 8, 25));
    m_pListWidget->insertItem(0, item);
    m_pListWidget->setItemWidget(item, unit);
}

void AlarmPopDialog::on_pushButtonClear_clicked()
{
    m_pListWidget->clear();
}
