#include "serverlink/face/ZRPClientAIManager.h"

#include "app/i18n/AppTranslationHelper.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"

#include <atomic>
#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QThread>

namespace {

std::atomic<ZRPClientAIManager *> g_manager {nullptr};
QMutex g_creationMutex;

ZRPClientAIManager::UserLogSink &aiUserLogSink()
{
    // Entries go to the operation log unless a caller takes them.
    static ZRPClientAIManager::UserLogSink sink = [](int option, const QString &detail) {
        CuZRPClientLogManager::instance()->addUserLog(option, detail);
    };
    return sink;
}

bool onGuiThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

ZRPClientAIManager *ZRPClientAIManager::instance()
{
    if (ZRPClientAIManager *m = g_manager.load())
        return m;
    if (!onGuiThread()) {
        // The manager logs in to the analysis servers and lives on the GUI thread; a caller on
        // another thread has it created there.
        ZRPClientAIManager *created = nullptr;
        QMetaObject::invokeMethod(
                QCoreApplication::instance(), [&created] { created = instance(); },
                Qt::BlockingQueuedConnection);
        return created;
    }
    QMutexLocker lock(&g_creationMutex);
    if (ZRPClientAIManager *m = g_manager.load())
        return m;
    auto *manager = new ZRPClientAIManager(); // never destroyed, like every request manager
    g_manager.store(manager);
    lock.unlock();
    // Its first requests run once it is published: while a request waits, the GUI thread
    // handles its events, and a notification handled then may ask for the manager again.
    manager->initPersonGroup();
    manager->initIAUServerHandles();
    return manager;
}

ZRPClientAIManager *ZRPClientAIManager::existingInstance()
{
    return g_manager.load();
}

void ZRPClientAIManager::setUserLogSink(UserLogSink sink)
{
    aiUserLogSink() = std::move(sink);
}

ZRPClientAIManager::OverTemperatureAlarmRemover &ZRPClientAIManager::overTemperatureAlarmRemover()
{
    // Processed alarms leave the real-time list unless a caller takes them.
    static OverTemperatureAlarmRemover remover =
            [](const std::vector<ParlexProcessOverTemperatureAlarm> &alarms) {
                ZrpClientAlarmManager::instance()->removeOverTemperatureAlarms(alarms);
            };
    return remover;
}

void ZRPClientAIManager::setOverTemperatureAlarmRemover(OverTemperatureAlarmRemover remover)
{
    overTemperatureAlarmRemover() = std::move(remover);
}

ZRPClientAIManager::ZRPClientAIManager()
    : CuZRPClientManager(nullptr)
{
    // The server link hands lost analysis-server handles over on the GUI thread.
    ZrpClient::setAnalysisLinkLostHandler([](long handle) {
        if (ZRPClientAIManager *m = existingInstance())
            m->slotIAUConnectFail(handle);
    });
}

void ZRPClientAIManager::userLog(int option, const QString &detail)
{
    if (aiUserLogSink())
        aiUserLogSink()(option, detail);
    else
        qDebug() << "ZRPClientAIManager: operation" << option << detail;
}

QString ZRPClientAIManager::recordName(const std::string &name)
{
    return AppTranslationHelper::recordText(name);
}

std::vector<int> ZRPClientAIManager::deleteIds(ParlexDelRequestMessage &request,
                                               std::vector<int> &idList)
{
    if (idList.empty())
        idList = request.getIDList();
    else if (request.getIDList().empty())
        request.setListID(idList);
    return idList;
}

// ---- analysis servers ----

void ZRPClientAIManager::initIAUServerHandles()
{
    ParlexGetIAURequestMessage request;
    ParlexGetIAUResponseMessage response;
    m_nLastErrorCode = sendOnHandle(ZrpClient::instance()->getLoginHandle(), request, response);
    if (m_nLastErrorCode != 0) {
        qCritical() << "get iau info error!" << getErrorString();
        return;
    }
    QString loginAddress, loginUser, loginPassword;
    int loginPort = 0;
    ZrpClient::instance()->getLoginInfo(loginAddress, loginPort, loginUser, loginPassword);
    for (ST_IAUServerEntry entry : response.server_entry) {
        const QString uid = QString::fromStdString(entry.uid);
        if (uid.isEmpty())
            continue;
        {
            QMutexLocker lock(&m_mutex);
            if (m_mapServerHandleByUid.contains(uid))
                continue;
        }
        if (entry.address == "127.0.0.1")
            entry.address = loginAddress.toStdString();
        long handle = 0;
        long userId = 0;
        std::string cmuId;
        m_nLastErrorCode = ZRP_Login(entry.address, entry.port, entry.login_user_name,
                                     entry.login_password, &handle, &userId, &cmuId);
        if (m_nLastErrorCode != 0) {
            qDebug() << "iau server login failed!" << entry.address.c_str();
            continue;
        }
        QMutexLocker lock(&m_mutex);
        if (m_mapServerHandleByUid.contains(uid)) {
            // Another caller logged in meanwhile: keep its handle.
            lock.unlock();
            ZRP_Logout(entry.login_user_name, handle);
            continue;
        }
        m_mapServerHandleByUid.insert(uid, handle);
        m_mapServerHandleById.insert(entry.server_id, handle);
        m_mapServerByHandle.insert(handle, entry);
    }
}

long ZRPClientAIManager::getIAUServerHandle(const QString &uid)
{
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_mapServerHandleByUid.constFind(uid);
        if (it != m_mapServerHandleByUid.constEnd())
            return it.value();
    }
    initIAUServerHandles();
    QMutexLocker lock(&m_mutex);
    auto it = m_mapServerHandleByUid.constFind(uid);
    if (it != m_mapServerHandleByUid.constEnd())
        return it.value();
    qWarning() << "getIAUServerHandle failed! use fist one! iau server uid:" << uid;
    return -1;
}

long ZRPClientAIManager::getIAUServerHandleById(int id)
{
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_mapServerHandleById.constFind(id);
        if (it != m_mapServerHandleById.constEnd())
            return it.value();
    }
    initIAUServerHandles();
    QMutexLocker lock(&m_mutex);
    if (m_mapServerHandleById.isEmpty())
        return -1;
    auto it = m_mapServerHandleById.constFind(id);
    if (it != m_mapServerHandleById.constEnd())
        return it.value();
    qWarning() << "getIAUServerHandle failed! use fist one! iau server uid:" << id;
    return -1;
}

QString ZRPClientAIManager::getIAUServerUid(long handle) const
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_mapServerHandleByUid.constBegin(); it != m_mapServerHandleByUid.constEnd();
         ++it) {
        if (it.value() == handle)
            return it.key();
    }
    return QString();
}

ST_IAUServerEntry ZRPClientAIManager::getIAUServerEntry(long handle) const
{
    QMutexLocker lock(&m_mutex);
    return m_mapServerByHandle.value(handle);
}

void ZRPClientAIManager::slotIAUConnectFail(long handle)
{
    qDebug() << "ZRPClientAIManager::slotIAUConnectFail " << handle;
    std::string user;
    bool known = false;
    {
        QMutexLocker lock(&m_mutex);
        auto server = m_mapServerByHandle.find(handle);
        if (server != m_mapServerByHandle.end()) {
            user = server.value().login_user_name;
            known = true;
            m_mapServerByHandle.erase(server);
        }
        for (auto it = m_mapServerHandleByUid.begin(); it != m_mapServerHandleByUid.end(); ++it) {
            if (it.value() == handle) {
                m_mapServerHandleByUid.erase(it);
                break;
            }
        }
        for (auto it = m_mapServerHandleById.begin(); it != m_mapServerHandleById.end(); ++it) {
            if (it.value() == handle) {
                m_mapServerHandleById.erase(it);
                break;
            }
        }
    }
    if (known)
        ZRP_Logout(user, handle);
}

// ---- shared sends ----

bool ZRPClientAIManager::sendRequest(ParlexRequestMessage &request, ParlexResponseMessage &response)
{
    m_nLastErrorCode = sendOnHandle(ZrpClient::instance()->getLoginHandle(), request, response);
    return m_nLastErrorCode == 0;
}

bool ZRPClientAIManager::sendIAUMessage(ParlexRequestMessage &request,
                                        ParlexResponseMessage &response, long handle)
{
    m_nLastErrorCode = sendOnHandle(handle, request, response);
    return m_nLastErrorCode == 0;
}

bool ZRPClientAIManager::sendPagedQuery(ParlexRequestMessage &request,
                                        ParlexResponseMessage &response)
{
    if (!sendRequest(request, response))
        return false;
    const QJsonObject j = response.toJson();
    keepPaging(j.value(QStringLiteral("page_number")).toInt(),
               j.value(QStringLiteral("page_count")).toInt(),
               j.value(QStringLiteral("page_size")).toInt(),
               j.value(QStringLiteral("total_count")).toInt());
    return true;
}

bool ZRPClientAIManager::sendPagedQueryB(ParlexRequestMessage &request,
                                         ParlexResponseMessage &response)
{
    // Our message library keeps both paging layouts under the same field names.
    return sendPagedQuery(request, response);
}

bool ZRPClientAIManager::sendLogged(ParlexRequestMessage &request, ParlexResponseMessage &response,
                                    const char *failureText, long handle)
{
    return keepResult(failureText, sendOnHandle(handle, request, response));
}

bool ZRPClientAIManager::sendUnkept(ParlexRequestMessage &request, ParlexResponseMessage &response,
                                    const char *failureText)
{
    const int rc = sendOnHandle(ZrpClient::instance()->getLoginHandle(), request, response);
    if (rc == 0)
        return true;
    qDebug() << failureText << rc;
    return false;
}

#include "moc_ZRPClientAIManager.cpp"
