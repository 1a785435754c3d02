/*
 * Wraps the native drawing area of a video window and owns the zoom frame shown over it. State
 * names arrive through a slot and select the style sheet rule, while Qt's own painting is switched
 * separately.
 */
#include "media/window/FormPlayRect.h"

#include "media/window/TransparentRectWidget.h"

#include <QStyle>
#include <QVBoxLayout>

FormPlayRect::FormPlayRect(QWidget *parent)
    : BaseWidget(parent)
    , m_pZoomRect(new TransparentRectWidget(this))
    , m_pLayout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("playRectWidget"));
    setAttribute(Qt::WA_StyledBackground);
    m_pZoomRect->hide();
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    setMouseTracking(true);
}

FormPlayRect::~FormPlayRect() = default;

QString FormPlayRect::stated() const
{
    return property("stated").toString();
}

void FormPlayRect::slot_showNoVideoWidget(const QString &name)
{
    setProperty("stated", name);
    // A changed property does not restyle a widget by itself; unpolish and polish make the style
    // evaluate its selectors again.
    style()->unpolish(this);
    style()->polish(this);
}

void FormPlayRect::setPlayUpdatesEnabled(bool enabled)
{
    if (enabled != m_bUpdatesEnabled)
        QWidget::setUpdatesEnabled(enabled);
    m_bUpdatesEnabled = enabled;
}

void FormPlayRect::showZoomRect(const QRect &rect)
{
    if (!this->rect().contains(rect))
        return;
    // The zoom frame is a window of its own, so its position must be in screen coordinates.
    m_pZoomRect->setGeometry(QRect(mapToGlobal(rect.topLeft()), rect.size()));
    m_pZoomRect->show();
}

void FormPlayRect::setZoomRectVisible(bool visible)
{
    m_pZoomRect->setVisible(visible);
}

#include "moc_FormPlayRect.cpp"
