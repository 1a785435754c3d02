/*
 * Keeps the list of live players and passes a changed hardware-decoding setting on to them. The
 * settings signal enters the parameterless slot, which forwards the event code to the second
 * overload, and that one calls pushDecodeMode. m_mutex guards the list and m_bNotifying lets one
 * push run at a time.
 */
#include "media/manager/ObserverManage.h"

#include "media/manager/Player.h"

#include "app/settings/AppConfigHelper.h"

#include <QDebug>
#include <QMutexLocker>

namespace {
std::atomic<ObserverManage *> g_installed {nullptr};
}

ObserverManage::ObserverManage(QObject *parent)
    : QObject(parent)
{
    // The slot is overloaded, so qOverload picks the form without arguments. It is virtual, so an
    // override in a derived registry is what runs.
    connect(AppConfigHelper::instance(), &AppConfigHelper::hardwareAcceleration, this,
            qOverload<>(&ObserverManage::slot_notifyAllObservers));
}

ObserverManage::~ObserverManage() = default;

ObserverManage *ObserverManage::instance()
{
    if (ObserverManage *installed = g_installed.load())
        return installed;
    static ObserverManage builtIn;
    return &builtIn;
}

void ObserverManage::setInstance(ObserverManage *registry)
{
    g_installed.store(registry);
}

void ObserverManage::registerPlayer(Player *player)
{
    QMutexLocker lock(&m_mutex);
    // Null and repeated registrations are ignored, so a player gets one push per change.
    if (player && !m_listPlayers.contains(player))
        m_listPlayers.append(player);
}

void ObserverManage::unregisterPlayer(Player *player)
{
    QMutexLocker lock(&m_mutex);
    m_listPlayers.removeAll(player);
}

int ObserverManage::playerCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_listPlayers.size();
}

bool ObserverManage::isRegistered(Player *player) const
{
    if (!player)
        return false;
    QMutexLocker lock(&m_mutex);
    return m_listPlayers.contains(player);
}

void ObserverManage::slot_notifyAllObservers()
{
    slot_notifyAllObservers(kDecodeModeChanged);
}

void ObserverManage::slot_notifyAllObservers(int event)
{
    bool idle = false;
    // A call that finds a push in progress returns at once and its event is not queued.
    if (!m_bNotifying.compare_exchange_strong(idle, true))
        return;
    if (event == kDecodeModeChanged)
        pushDecodeMode();
    m_bNotifying = false;
}

void ObserverManage::pushDecodeMode()
{
    const int mode = AppConfigHelper::instance()->getLoginConfig().HardwareAcceleration ? 1 : 0;
    // Players register and unregister on other threads meanwhile: the list stays locked.
    QMutexLocker lock(&m_mutex);
    // An idle player (handle -1) and a stopped one (handle 0) are passed over.
    for (Player *player : qAsConst(m_listPlayers))
        if (player->getWindowHandle() > 0)
            player->setDecodeMode(mode);
    qDebug() << "ObserverManage decode mode pushed" << mode;
}

#include "moc_ObserverManage.cpp"
