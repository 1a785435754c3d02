#include "app/events/VarnokEvent.h"

// Registered at static initialisation, as the receivers expect the hinted numbers.
static const QEvent::Type s_varnokGridLocateType =
        static_cast<QEvent::Type>(QEvent::registerEventType(kGridLocateSuccessEventHint));
static const QEvent::Type s_varnokPlayStateType =
        static_cast<QEvent::Type>(QEvent::registerEventType(kPlayStateChangeEventType));
static const QEvent::Type s_varnokPlayTimeType =
        static_cast<QEvent::Type>(QEvent::registerEventType(kPlayTimeChangeEventType));

VarnokEvent::VarnokEvent(QEvent::Type type)
    : QEvent(type)
    , m_createTime(QDateTime::currentDateTime())
{
}

VarnokEvent::~VarnokEvent() = default;

QEvent::Type VarnokEvent::registeredGridLocateType()
{
    return s_varnokGridLocateType;
}

QEvent::Type VarnokEvent::registeredPlayStateType()
{
    return s_varnokPlayStateType;
}

QEvent::Type VarnokEvent::registeredPlayTimeType()
{
    return s_varnokPlayTimeType;
}
