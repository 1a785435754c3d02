/*
 * Shows a text in a bordered label with a close button inside it. A click emits delbuttonclicked
 * with the label's text and removes nothing here; that is left to the receiver. Moving the mouse
 * in and out swaps the label between two styles that differ only in border colour.
 */
#include "widgets/controls/FilterTipsLab.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

const char *const FilterTipsLab::NormalStyle =
        "color: #bababa; border-radius: 1px; font-size:12px; border:1px solid #2761a2; "
        "background-color:#121b28;";
const char *const FilterTipsLab::HoverStyle = "color: #bababa; border-radius: 1px; font-size:12px; "
                                              "border:1px solid #3296fa; background-color:#121b28;";

FilterTipsLab::FilterTipsLab(const QString &text, QWidget *parent)
    : BaseWidget(parent)
{
    m_pLabel = new QLabel(this);
    m_pButton = new QPushButton(m_pLabel);
    m_pButton->setIcon(QIcon(QStringLiteral(":/images/default/common/close_13.png")));
    m_pButton->setText(QString());
    connect(m_pButton, &QPushButton::clicked, this, &FilterTipsLab::Delbuttonclicked);

    m_pLabel->setText(text);
    m_pLabel->setStyleSheet(QLatin1String(NormalStyle));
    // The label's style has no selector and so also reaches the button, its child; this one takes
    // the border off again.
    m_pButton->setStyleSheet(QStringLiteral("border:0px solid #121b28"));
    // Measured only after text and style are set, as both affect the width.
    m_pLabel->adjustSize();
    m_pButton->resize(13, 13);
    // Room for the button and a 4 pixel margin is added on the right: a text 60 wide gives a label
    // 77 wide, with the 13 pixel button at x = 60 and y = (24 - 13) / 2 + 1 = 6.
    m_pLabel->resize(m_pLabel->width() + m_pButton->width() + 4, 24);
    m_pButton->move(m_pLabel->width() + m_pLabel->x() - m_pButton->width() - 4,
                    (m_pLabel->y() + m_pLabel->height() - m_pButton->height()) / 2 + 1);
    adjustSize();
}

void FilterTipsLab::Delbuttonclicked()
{
    emit delbuttonclicked(m_pLabel->text());
}

void FilterTipsLab::enterEvent(QEvent *event)
{
    m_pLabel->setStyleSheet(QLatin1String(HoverStyle));
    BaseWidget::enterEvent(event);
}

void FilterTipsLab::leaveEvent(QEvent *event)
{
    m_pLabel->setStyleSheet(QLatin1String(NormalStyle));
    BaseWidget::leaveEvent(event);
}

#include "moc_FilterTipsLab.cpp"
