/*
 * Shows two dots with a sliding pill and reports clicks and hovering to its owner. A click only
 * emits sig_buttonClicked; the pill moves when the owner calls setSwitchState. The strip keeps no
 * record of which view is current.
 */
#include "pages/dashboard/panels/LabelDynamicSwitch.h"

#include "app/style/QssFormatHelper.h"

#include <QLabel>
#include <QMetaObject>
#include <QPropertyAnimation>
#include <QPushButton>

namespace {

// Falls back to the fixed colour when the style helper returns an invalid one. The result has the
// #AARRGGBB form, so "#2F3440" becomes "#ff2f3440".
QString switchColour(const char *name, const char *fixed)
{
    QColor colour = QssFormatHelper::instance()->getColor(QLatin1String(name));
    if (!colour.isValid())
        colour = QColor(QLatin1String(fixed));
    return colour.name(QColor::HexArgb);
}

} // namespace

LabelDynamicSwitch::LabelDynamicSwitch(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("LabelDynamicSwitch"));
    setFixedSize(250, 20);
    m_first = new QPushButton(this);
    m_first->setObjectName(QStringLiteral("pushButton"));
    m_first->setGeometry(102, 5, 10, 10);
    m_first->setFixedSize(10, 10);
    m_first->setFocusPolicy(Qt::NoFocus);
    m_second = new QPushButton(this);
    m_second->setObjectName(QStringLiteral("pushButton_2"));
    m_second->setGeometry(138, 5, 10, 10);
    m_second->setFixedSize(10, 10);
    m_second->setFocusPolicy(Qt::NoFocus);
    // Made last, so that it lies over the dots.
    m_pill = new QLabel(this);
    m_pill->setObjectName(QStringLiteral("pushButtonDynamic"));
    m_pill->setGeometry(102, 5, 24, 10);
    // Its own look: the client's buttons are taller (and padded) than a 10-pixel dot, which
    // would draw the dots cut off at the strip's edge.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("LabelDynamicSwitch { background: transparent; }"
                                 "QPushButton { background-color: %1; border: none;"
                                 " border-radius: 5px; min-height: 0px; min-width: 0px;"
                                 " padding: 0px; }"
                                 "QLabel#pushButtonDynamic { background-color: %2;"
                                 " border: none; border-radius: 5px; }")
                          .arg(switchColour("$background_color_5", "#2F3440"),
                               switchColour("$word_tabbar2_select", "#4F8DF9")));
    QMetaObject::connectSlotsByName(this);
    initForm();
}

void LabelDynamicSwitch::initForm()
{
    // Keeps a second call from creating another animation on the same pill.
    if (m_animation)
        return;
    m_animation = new QPropertyAnimation(m_pill, "geometry", this);
    m_animation->setDuration(500);
}

void LabelDynamicSwitch::setSwitchState(bool second)
{
    // Towards the second dot, the pill starts at x 102 to 126, covers 102 to 148 after 250 ms and
    // ends at 124 to 148, flush with the dot's right edge. Repeating the current state replays the
    // slide from the other side.
    m_animation->stop();
    m_animation->setKeyValueAt(0, second ? QRect(102, 5, 24, 10) : QRect(127, 5, 24, 10));
    m_animation->setKeyValueAt(0.5, QRect(102, 5, 46, 10));
    m_animation->setKeyValueAt(1, second ? QRect(124, 5, 24, 10) : QRect(102, 5, 24, 10));
    m_animation->start();
}

void LabelDynamicSwitch::enterEvent(QEvent *event)
{
    // Moving on to a dot inside the strip sends the strip no leave event, so the hold lasts until
    // the mouse is off the whole strip.
    emit sig_switchDynamic(false);
    BaseWidget::enterEvent(event);
}

void LabelDynamicSwitch::leaveEvent(QEvent *event)
{
    emit sig_switchDynamic(true);
    BaseWidget::leaveEvent(event);
}

void LabelDynamicSwitch::on_pushButton_clicked()
{
    // True means the first dot here, while setSwitchState takes true for the second, so the value
    // must be inverted before it is passed on.
    emit sig_buttonClicked(true);
}

void LabelDynamicSwitch::on_pushButton_2_clicked()
{
    emit sig_buttonClicked(false);
}
