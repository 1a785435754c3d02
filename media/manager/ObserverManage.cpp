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
    connect(AppConfigHelper::instance(), &AppConfigHelper::hardwareAcceleration, this,
            &ObserverManage::slot_notifyAllObservers);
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

void ObserverManage::slot_notifyAllObservers()
{
    const int mode = AppConfigHelper::instance()->getLoginConfig().HardwareAcceleration ? 1 : 0;
    m_bNotifying = true;
    {
        QMutexLocker lock(&m_mutex);
        for (Player *player : qAsConst(m_listPlayers))
            if (player->getWindowHandle() > 0)
                player->setDecodeMode(mode);
    }
    m_bNotifying = false;
    qDebug() << "ObserverManage decode mode pushed" << mode;
}
