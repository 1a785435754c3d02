/*
 * Turns a burst of device changes into one signal by restarting a timer at each change and
 * emitting when it runs out.
 */
#include "gis/maptools/DevStateChangeSpecialPro.h"

#include "serverlink/ZrpClient.h"

#include <QTimer>

DevStateChangeSpecialPro::DevStateChangeSpecialPro(QObject *parent, bool listen)
    : QObject(parent)
    , m_pTimer(new QTimer(this))
{
    connect(m_pTimer, &QTimer::timeout, this, &DevStateChangeSpecialPro::slotTimeout);
    if (listen)
        connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
                &DevStateChangeSpecialPro::slot_signalDeviceInfoChanged);
}

DevStateChangeSpecialPro::~DevStateChangeSpecialPro()
{
    m_pTimer->stop();
}

// Starting a running timer begins its wait anew: changes at 0, 1500 and 3000 ms give one signal at
// about 5000 ms.
void DevStateChangeSpecialPro::slot_signalDeviceInfoChanged(ParlexDevice device,
                                                            ParlexOperatorType operatorType)
{
    Q_UNUSED(device)
    Q_UNUSED(operatorType)
    m_pTimer->start(kQuietMs);
}

void DevStateChangeSpecialPro::slotTimeout()
{
    // The timer repeats by default, so without the stop it would signal every two seconds.
    m_pTimer->stop();
    emit signalDeviceInfoChanged();
}
