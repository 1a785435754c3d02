#include "pages/dashboard/panels/OptionalLabel.h"

#include "widgets/helpers/PlainText.h"

#include <QFontMetrics>

OptionalLabel::OptionalLabel(QWidget *parent)
    : QLabel(parent)
{
}

QString OptionalLabel::arrow()
{
    return QStringLiteral("<font style = 'font-size:12px; color:#cccccc; "
                          "font-stretch:ultra-expanded;'> &#9660; </font>");
}

void OptionalLabel::setChoiceText(const QString &name, int elideAbove, int maxWidth)
{
    const QFontMetrics metrics(font());
    const QString shown = metrics.horizontalAdvance(name) > elideAbove
            ? metrics.elidedText(name, Qt::ElideRight, maxWidth)
            : name;
    setToolTip(PlainText::toolTip(name));
    setText(shown.toHtmlEscaped() + arrow());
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
    emit sig_LabelClicked(false);
    m_bOpen = false;
}
