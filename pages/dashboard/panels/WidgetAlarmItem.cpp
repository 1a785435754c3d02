#include "pages/dashboard/panels/WidgetAlarmItem.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

WidgetAlarmItem::WidgetAlarmItem(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("WidgetAlarmItem"));
    resize(229, 60);
    setFixedHeight(60);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *first = new QHBoxLayout;
    labelTime = new QLabel(this);
    labelTime->setObjectName(QStringLiteral("labelTime"));
    labelDev = new QLabel(this);
    labelDev->setObjectName(QStringLiteral("labelDev"));
    labelDev->setTextFormat(Qt::PlainText);
    first->addWidget(labelTime, 3);
    first->addWidget(labelDev, 7);
    layout->addLayout(first);
    auto *second = new QHBoxLayout;
    labelAlarmtype = new QLabel(this);
    labelAlarmtype->setObjectName(QStringLiteral("labelAlarmtype"));
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("labelIcon"));
    icon->setPixmap(QPixmap(QStringLiteral(":/images/default/devmanage/sheet_next.png")));
    second->addWidget(labelAlarmtype);
    second->addStretch(1);
    second->addWidget(icon);
    layout->addLayout(second);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    layout->addWidget(line);
    initForm();
}

void WidgetAlarmItem::initForm()
{
    retranslateTexts();
}

void WidgetAlarmItem::setAlarmInfo(const QString &time, const QString &channel, const QString &type,
                                   const ParlexAlarmMessage &alarm)
{
    labelTime->clear();
    labelDev->clear();
    labelAlarmtype->clear();
    labelTime->setText(time);
    labelDev->setText(channel);
    labelAlarmtype->setText(type);
    m_alarm = alarm;
}

void WidgetAlarmItem::mousePressEvent(QMouseEvent *event)
{
    emit sig_AlarmMessageClicked(m_alarm);
    BaseWidget::mousePressEvent(event);
}
