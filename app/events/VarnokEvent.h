#pragma once

#include <QDateTime>
#include <QEvent>

// Custom event type numbers shared by the posting workers and the receiving widgets.
enum VarnokEventType {
    kPlayStateChangeEventType = 1001,
    kPlayTimeChangeEventType = 1002,
    kZRPAsyncMessageRecvEventType = 1003,
    kFileTransStateEventType = 1004,
    kDownloadProcessChangeEventType = 1005,
    kDownloadProcessFailedEventType = 1006,
    kGridLocateSuccessEventHint = 1008
};

// Base of the events that worker threads post to objects on the GUI thread. Records the
// moment it was created (not the moment it is delivered).
class VarnokEvent : public QEvent
{
public:
    explicit VarnokEvent(QEvent::Type type);
    ~VarnokEvent() override;

    QDateTime m_createTime;

    // Event types registered with Qt before main runs, for the hints 1008, 1001 and 1002.
    static QEvent::Type registeredGridLocateType();
    static QEvent::Type registeredPlayStateType();
    static QEvent::Type registeredPlayTimeType();
};
