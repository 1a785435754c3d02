/*
 * Shortens a one-line text with an ellipsis when it is wider than the contents rectangle, and
 * offers the whole text as a tool tip. Painting, shownText and the tool tip all ask isElided, so
 * they agree with each other; it measures afresh on each call, so a resize or a new text needs no
 * extra step.
 */
#include "widgets/controls/ElidedLabel.h"

#include "widgets/helpers/PlainText.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolTip>

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    // Its texts are names from the platform: shown as they are, never as markup.
    setTextFormat(Qt::PlainText);
}

bool ElidedLabel::isElided() const
{
    // Markup and wrapped text cannot be measured as one plain line, so they count as not elided
    // and are left to QLabel.
    if (textFormat() == Qt::RichText ||
        (textFormat() == Qt::AutoText && Qt::mightBeRichText(text())) || wordWrap())
        return false;
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

QString ElidedLabel::shownText() const
{
    if (!isElided())
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Any width: what does not fit is elided.
    const QSize hint = QLabel::minimumSizeHint();
    // Only the width is lowered, and never raised: with dots 9 pixels wide, a hint of 80 becomes 9
    // and a hint of 5 stays 5.
    return QSize(qMin(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("..."))),
                 hint.height());
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    if (!isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // QLabel's own painting is bypassed on this path, so the frame must be drawn here.
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, contentsRect(),
                          int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          option.palette, isEnabled(), shownText(), foregroundRole());
}

bool ElidedLabel::event(QEvent *event)
{
    // A tool tip set by the owner goes to the base class; otherwise the event ends here, and a tip
    // still showing is hidden once the text fits.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (isElided())
            QToolTip::showText(help->globalPos(), PlainText::toolTip(text()), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}
