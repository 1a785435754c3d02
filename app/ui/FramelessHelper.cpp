/*
 * Watches attached widgets through an event filter and hands their mouse events to one state
 * object per widget. The states share m_objSettings by pointer, so a changed setting reaches them
 * all.
 */
#include "app/ui/FramelessHelper.h"

#include <QEvent>

FramelessHelper::FramelessHelper(QObject *parent)
    : QObject(parent)
{
}

FramelessHelper::~FramelessHelper()
{
    // The states point to m_objSettings, so they are released while it still exists.
    m_hashStates.clear();
}

void FramelessHelper::attachWidget(QWidget *widget)
{
    if (!widget || m_hashStates.contains(widget))
        return;
    m_hashStates.insert(widget, std::make_shared<FramelessWidgetState>(&m_objSettings, widget));
    widget->installEventFilter(this);
    // A window destroyed before the helper takes its state with it.
    connect(widget, &QObject::destroyed, this, [this, widget] { m_hashStates.remove(widget); });
}

void FramelessHelper::setMoveRubberBand(bool on)
{
    m_objSettings.rubberBandOnMove = on;
    updateRubberBands();
}

void FramelessHelper::setResizeRubberBand(bool on)
{
    m_objSettings.rubberBandOnResize = on;
    updateRubberBands();
}

void FramelessHelper::updateRubberBands()
{
    for (const auto &state : qAsConst(m_hashStates))
        state->updateRubberBandStatus();
}

FramelessWidgetState *FramelessHelper::stateOf(QWidget *widget) const
{
    // Null for a widget that is not attached; the hash keeps ownership.
    return m_hashStates.value(widget).get();
}

bool FramelessHelper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::HoverMove: {
        auto it = m_hashStates.constFind(watched);
        if (it != m_hashStates.constEnd()) {
            // The copied pointer keeps the state alive if handling the event destroys the widget
            // and so removes its hash entry.
            const std::shared_ptr<FramelessWidgetState> state = it.value();
            state->handleEvent(event);
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_FramelessHelper.cpp"
