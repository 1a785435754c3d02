/*
 * Lays out a small coloured dot beside a name and fills both on request; setText keeps only the
 * text as shown, so a shortened name cannot be read back in full.
 */
#include "pages/attendance/rules/ShiftColorItemWidget.h"

#include "pages/attendance/rules/AttendanceShowColor.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

ShiftColorItemWidget::ShiftColorItemWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ShiftColorItemWidget"));
    resize(120, 34);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(5, 0, 10, 0);
    colorLabel = new QLabel(this);
    colorLabel->setObjectName(QStringLiteral("colorLabel"));
    colorLabel->setFixedSize(10, 10);
    shitfLabel = new QLabel(this);
    shitfLabel->setObjectName(QStringLiteral("shitfLabel"));
    layout->addWidget(colorLabel);
    layout->addWidget(shitfLabel);
}

void ShiftColorItemWidget::setColor(unsigned int index)
{
    const QColor c = getAttendanceShowColor(index);
    // Only red, green and blue go into the style, so an alpha value of the colour is dropped.
    colorLabel->setStyleSheet(QStringLiteral("QLabel{background-color: rgb(%1, %2, %3); "
                                             "border-radius:15px; max-height: 10px; "
                                             "max-width: 10px;}")
                                      .arg(c.red())
                                      .arg(c.green())
                                      .arg(c.blue()));
}

void ShiftColorItemWidget::setText(const QString &text)
{
    // Measured with the item's font against its whole width, then cut to the label's width less
    // 10, but not below 0. With a label 90 wide, a text of 150 in an item of 120 is cut to fit 80.
    const QFontMetrics metrics(font());
    QString shown = text;
    if (metrics.horizontalAdvance(text) > width())
        shown = metrics.elidedText(text, Qt::ElideRight, qMax(0, shitfLabel->width() - 10));
    shitfLabel->setText(shown);
}

QString ShiftColorItemWidget::text() const
{
    return shitfLabel->text();
}
