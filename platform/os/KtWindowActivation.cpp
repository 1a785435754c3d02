#include "platform/os/KtWindowActivation.h"

#include <QEvent>
#include <QWidget>

KtWindowActivation::KtWindowActivation(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    if (m_widget)
        m_widget->installEventFilter(this);
}

bool KtWindowActivation::isActivationEvent(const QEvent *event)
{
    if (!event)
        return false;
    switch (event->type()) {
    case QEvent::ActivationChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        return true;
    default:
        return false;
    }
}

bool KtWindowActivation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && isActivationEvent(event)) {
        bool active = m_widget->isActiveWindow();
        if (event->type() == QEvent::WindowActivate)
            active = true;
        else if (event->type() == QEvent::WindowDeactivate)
            active = false;
        if (active != m_active) {
            m_active = active;
            emit activationChanged(active);
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_KtWindowActivation.cpp"
