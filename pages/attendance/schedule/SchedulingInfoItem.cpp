/*
 * Builds a list row in code: name above period on the left, a small delete button on the right, a
 * thin line below. The labels themselves hold the texts, so name() and time() read back from them.
 * The owner hands over the list item with setListItem, and a click on the button only passes that
 * pointer on through sendDelete; the row removes nothing itself.
 */
#include "pages/attendance/schedule/SchedulingInfoItem.h"

#include "app/style/BaseHelper.h"
#include "widgets/controls/ElidedLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SchedulingInfoItem::SchedulingInfoItem(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("SchedulingInfoItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(267, 155);
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout_2"));
    main->setContentsMargins(10, 5, 10, 0);
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto *texts = new QVBoxLayout();
    texts->setObjectName(QStringLiteral("verticalLayout"));
    // A name or period wider than the list ends in an ellipsis, whole in its tool tip.
    nameLabel = new ElidedLabel(this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    timeLabel = new ElidedLabel(this);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    texts->addWidget(nameLabel);
    texts->addWidget(timeLabel);
    row->addLayout(texts);
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 10, 0);
    buttons->addStretch(1);
    deletePushButton = new QPushButton(QIcon(QStringLiteral(":/images/default/login/close.png")),
                                       QString(), this);
    deletePushButton->setObjectName(QStringLiteral("deletePushButton"));
    deletePushButton->setFixedSize(16, 16);
    buttons->addWidget(deletePushButton);
    row->addLayout(buttons);
    main->addLayout(row);
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    main->addWidget(line);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    // The connection is explicit although the slot's name also fits
    // QMetaObject::connectSlotsByName; running that on the finished form as well would emit
    // sendDelete twice for one click.
    connect(deletePushButton, &QPushButton::clicked, this,
            &SchedulingInfoItem::on_deletePushButton_clicked);
    initForm();
}

void SchedulingInfoItem::initForm()
{
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
}

void SchedulingInfoItem::setName(const QString &name)
{
    nameLabel->setText(name);
}

QString SchedulingInfoItem::name() const
{
    return nameLabel->text();
}

void SchedulingInfoItem::setTime(const QString &time)
{
    timeLabel->setText(time);
}

QString SchedulingInfoItem::time() const
{
    return timeLabel->text();
}

void SchedulingInfoItem::setDeleteVisible(bool visible)
{
    deletePushButton->setVisible(visible);
}

bool SchedulingInfoItem::isDeleteVisible() const
{
    // isHidden() tells whether the button itself was hidden; isVisible() would also be false while
    // the row or its list is not on screen.
    return !deletePushButton->isHidden();
}

void SchedulingInfoItem::setLineVisible(bool visible)
{
    line->setVisible(visible);
}

void SchedulingInfoItem::slot_editItemStatus(bool edited)
{
    QString text = nameLabel->text();
    // Stars are taken out before one is added, so repeated calls do not pile them up: "Night*"
    // marked again stays "Night*", and with edited false it becomes "Night".
    text.remove(QLatin1Char('*'));
    if (edited)
        text.append(QLatin1Char('*'));
    nameLabel->setText(text);
}

void SchedulingInfoItem::on_deletePushButton_clicked()
{
    emit sendDelete(m_pListItem);
}
