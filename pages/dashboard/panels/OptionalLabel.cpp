/*
 * Shows a chosen name followed by a down arrow, wrapped to at most two lines, and reports presses
 * and loss of focus as open and close requests. showChoice recomputes the rich text when the name
 * or width changes or the label is shown. The line count it stores feeds sizeHint, so that layouts
 * can give the label the height it needs.
 */
#include "pages/dashboard/panels/OptionalLabel.h"

#include "widgets/helpers/PlainText.h"

#include <QFontMetrics>
#include <QResizeEvent>

OptionalLabel::OptionalLabel(QWidget *parent)
    : QLabel(parent)
{
}

QString OptionalLabel::arrow()
{
    return QStringLiteral("<font style = 'font-size:12px; color:#cccccc; "
                          "font-stretch:ultra-expanded;'> &#9660; </font>");
}

// Measures the arrow at the 12 pixels that arrow() sets in its markup; the two sizes have to stay
// equal.
int OptionalLabel::arrowWidth() const
{
    QFont small = font();
    small.setPixelSize(12);
    return QFontMetrics(small).horizontalAdvance(QStringLiteral(" \u25BC ")) + 2;
}

int OptionalLabel::room() const
{
    // A room above zero given to setChoiceText wins; with zero the label's own inner width counts.
    return m_room > 0 ? m_room : width() - 2 * margin() - 2 * frameWidth();
}

// With room 100 and an arrow of 20, the last line has 80. A name 75 wide stays whole. In a
// three-word name 120 wide whose first two words take 70, those two form the first line and the
// third goes beside the arrow.
QStringList OptionalLabel::choiceLines(const QString &name, const QFontMetrics &metrics, int room,
                                       int arrowWidth)
{
    const int last = qMax(1, room - arrowWidth);
    if (metrics.horizontalAdvance(name) <= last)
        return {name};
    // The first line takes as many whole words as fit the whole room; the rest goes to the
    // second, beside the arrow.
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString first;
    int used = 0;
    for (; used < words.size(); ++used) {
        const QString longer =
                first.isEmpty() ? words.at(used) : first + QLatin1Char(' ') + words.at(used);
        // The first word is taken however wide it is; elision cuts it afterwards.
        if (!first.isEmpty() && metrics.horizontalAdvance(longer) > room)
            break;
        first = longer;
    }
    const QString second = words.mid(used).join(QLatin1Char(' '));
    if (second.isEmpty())
        return {metrics.elidedText(first, Qt::ElideRight, last)};
    return {metrics.elidedText(first, Qt::ElideRight, qMax(1, room)),
            metrics.elidedText(second, Qt::ElideRight, last)};
}

void OptionalLabel::setChoiceText(const QString &name, int room)
{
    m_name = name;
    m_room = room;
    setToolTip(PlainText::toolTip(name));
    showChoice();
}

void OptionalLabel::showChoice()
{
    const QStringList lines = choiceLines(m_name, fontMetrics(), room(), arrowWidth());
    QStringList escaped;
    // The arrow makes the label's text markup, so an angle bracket in a name must be escaped to
    // show as a character.
    for (const QString &line : lines)
        escaped << line.toHtmlEscaped();
    setText(escaped.join(QStringLiteral("<br>")) + arrow());
    // The size hint's height depends on the line count, so the layout is asked again only when
    // that changes.
    if (lines.size() != m_lines) {
        m_lines = lines.size();
        updateGeometry();
    }
}

QSize OptionalLabel::sizeHint() const
{
    if (m_name.isEmpty())
        return QLabel::sizeHint();
    // Wide enough for the whole name on one line; as high as the lines it now takes.
    const QFontMetrics metrics = fontMetrics();
    // indent() is negative by default, meaning automatic, and must not shrink the hint.
    const int extra = 2 * margin() + 2 * frameWidth() + indent() * (indent() > 0 ? 1 : 0);
    return QSize(metrics.horizontalAdvance(m_name) + arrowWidth() + extra,
                 qMax(QLabel::minimumSizeHint().height(),
                      metrics.lineSpacing() * m_lines + 2 * margin() + 2 * frameWidth()));
}

QSize OptionalLabel::minimumSizeHint() const
{
    if (m_name.isEmpty())
        return QLabel::minimumSizeHint();
    // Narrower than the whole name: the name then wraps, and is cut only past two lines.
    const QSize hint = sizeHint();
    return QSize(qMin(hint.width(), fontMetrics().averageCharWidth() * 8 + arrowWidth()),
                 hint.height());
}

void OptionalLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (!m_name.isEmpty() && m_room == 0 && event->size().width() != event->oldSize().width())
        showChoice();
}

void OptionalLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    // The line widths depend on the font, which a style sheet may have changed since
    // setChoiceText, so the name is wrapped again.
    if (!m_name.isEmpty())
        showChoice();
}

void OptionalLabel::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    emit sig_LabelClicked(!m_bOpen);
    m_bOpen = !m_bOpen;
}

void OptionalLabel::focusOutEvent(QFocusEvent *event)
{
    Q_UNUSED(event);
    // Sent even when the label was not open, so slots must accept a repeated close.
    emit sig_LabelClicked(false);
    m_bOpen = false;
}
