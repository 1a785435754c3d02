#pragma once

#include "platform/parlex/generated/ParlexDevices.h"

#include <QObject>

class QTimer;

// Gathers the client's device changes: one signal 2000 ms after the last of a burst whose gaps
// are all shorter than that, so a recorder whose channels go offline together refreshes a map
// once.
class DevStateChangeSpecialPro : public QObject
{
    Q_OBJECT
public:
    static constexpr int kQuietMs = 2000;

    /// listen: connect to the client's device changes (tests drive the slot themselves).
    explicit DevStateChangeSpecialPro(QObject *parent = nullptr, bool listen = true);
    ~DevStateChangeSpecialPro() override;

    QTimer *timer() const { return m_pTimer; }

signals:
    void signalDeviceInfoChanged();

public slots:
    void slot_signalDeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType);
    void slotTimeout();

private:
    QTimer *m_pTimer;
};
