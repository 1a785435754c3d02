#include "serverlink/ZrpClient.h"

#include "app/events/NestedEventLoop.h"
#include "app/files/PictureCachePath.h"
#include "app/startup/AppExit.h"
#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/parlex/generated/ParlexStatisticsMeta.h"
#include "platform/parlex/generated/ParlexSystemMeta.h"
#include "platform/parlex/generated/ParlexUsersMeta.h"
#include "platform/utility/MemoryPool.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/SnapPicAutoCleanObj.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"

#include <atomic>
#include <cstdlib>
#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QTime>
#include <QTimer>

namespace {

// Id of the GUI thread, recorded when the client is created; the wait callback runs the
// event loop only there.
std::atomic<Qt::HANDLE> g_guiThreadId {nullptr};
// Login handle as the SDK's threads see it.
std::atomic<long> g_loginHandle {0};

ZrpClient::RestartHandler &restartHandler()
{
    static ZrpClient::RestartHandler handler = [] { restartApplication(); };
    return handler;
}

ZrpClient::AnalysisLinkLostHandler &analysisLinkLostHandler()
{
    static ZrpClient::AnalysisLinkLostHandler handler;
    return handler;
}

int zrpWaitCallBackFun(void *)
{
    // The wait runs the event loop with the function that sent the request on the stack.
    if (ZrpClient::isGuiThread())
        NestedEventLoop::processEvents();
    return 0;
}

int zrpNotifyCallBackFun(long, ParlexMessage *message, void *user)
{
    if (user)
        static_cast<ZrpClient *>(user)->doRecvAlarm(message);
    return 0;
}

int zrpConnectionStateCallBackFun(ZRPSocketEventType event, long handle)
{
    return ZrpClient::connectionStateChanged(static_cast<int>(event), handle);
}

void registerSignalTypes()
{
    // Every platform class under its own name first, so that code registering or looking up a
    // class by name later gets the same meta-type, whether it sees the class's declaration or
    // not.
    parlexRegisterMetaTypes();
    qRegisterMetaType<ParlexDevice>("ParlexDevice");
    qRegisterMetaType<ParlexOperatorType>("ParlexOperatorType");
    qRegisterMetaType<ParlexGroup>("ParlexOrga");
    qRegisterMetaType<ParlexAlarmInfo>("ParlexAlarmInfo");
    qRegisterMetaType<ParlexCompareFaceNotifyMessageList>("ParlexCompareFaceNotifyMessageList");
    qRegisterMetaType<ParlexCompareNotifyMessageList>("ParlexCompareNotifyMessageList");
    qRegisterMetaType<ParlexSearchSnapFaceInfoList>("ParlexSearchSnapFaceInfoList");
    qRegisterMetaType<ST_MSGDevUpdateProgressList>("ST_MSGDevUpdateProgressList");
    qRegisterMetaType<ParlexDeviceShowType>("ParlexDeviceShowType");
    qRegisterMetaType<QList<int>>("QList<int>");
    qRegisterMetaType<ST_MSGSearchNvrSnapNotifyInfoList>("ST_MSGSearchNvrSnapNotifyInfoList");
    qRegisterMetaType<ST_MSGNvrUploadNotifyInfoList>("ST_MSGNvrUploadNotifyInfoList");
    qRegisterMetaType<ST_MSGQueryCategoricalPropertyFaceNotifyList>(
            "ST_MSGQueryCategoricalPropertyFaceNotifyList");
    qRegisterMetaType<ST_MSGCenterDetectionDevAndSnapStatistics>(
            "ST_MSGCenterDetectionDevAndSnapStatistics");
    qRegisterMetaType<ST_MSGOperationInfo>("ST_MSGOperationInfo");
    qRegisterMetaType<ST_MSGGuardianSyncStateList>("ST_MSGGuardianSyncStateList");
}

} // namespace

ZrpClient *ZrpClient::instance()
{
    static ZrpClient *client = new ZrpClient();
    return client;
}

void ZrpClient::setRestartHandler(RestartHandler handler)
{
    restartHandler() = handler ? std::move(handler) : RestartHandler([] { restartApplication(); });
}

void ZrpClient::setAnalysisLinkLostHandler(AnalysisLinkLostHandler handler)
{
    analysisLinkLostHandler() = std::move(handler);
}

bool ZrpClient::isGuiThread()
{
    return QThread::currentThreadId() == g_guiThreadId.load();
}

ZrpClient::ZrpClient()
    : QObject(nullptr)
{
    g_guiThreadId = QThread::currentThreadId();
    registerSignalTypes();
    MemoryPool::config(0x20000);

    char uid[17] = {0};
    ZRP_GenerateUID(uid, sizeof(uid));
    ZRP_SDKInit(uid, &zrpWaitCallBackFun, nullptr);
    m_strClientUid = QString::fromLatin1(uid);

    m_pLoginUser.reset(new ParlexGetUserResponseMessage());
    m_objChannelInfo.reset(new ParlexGetUserChannelResponseMessage());
    m_pTypes.reset(new ParlexGetParlexTypeResponseMessage());
    m_lastCleanTime = QDateTime::currentDateTime();

    m_pCleanThread = new QThread(this);
    m_pCleanWorker.reset(new SnapPicAutoCleanObj());
    connect(m_pCleanThread, &QThread::started, m_pCleanWorker.get(),
            &SnapPicAutoCleanObj::startCleanSnapPic);
    connect(m_pCleanWorker.get(), &SnapPicAutoCleanObj::signalFinished, this,
            &ZrpClient::quitThread);
    m_pCleanWorker->moveToThread(m_pCleanThread);

    ZRP_SetDefaultNotifyCallbackFun(&zrpNotifyCallBackFun, this);
    ZRP_StartConnectionStateCallBack(&zrpConnectionStateCallBackFun);

    m_pDrainTimer = new QTimer(this);
    connect(m_pDrainTimer, &QTimer::timeout, this, &ZrpClient::processAlarm);
    m_pDrainTimer->start(200);

    std::srand(static_cast<unsigned>(QTime(0, 0).secsTo(QTime::currentTime())));
    // Every alarm notification goes to the alarm request manager's real-time list.
    connect(this, &ZrpClient::signalAlarmNotifyReceived, ZrpClientAlarmManager::instance(),
            &ZrpClientAlarmManager::slotAlarmNotifyReceived);
}

ZrpClient::~ZrpClient()
{
    QMutexLocker lock(&m_mutexMessages);
    qDeleteAll(m_objMessageList);
    qDeleteAll(m_mapRetry.keys());
}

void ZrpClient::resetCaches()
{
    m_pLoginUser.reset(new ParlexGetUserResponseMessage());
    m_objChannelInfo.reset(new ParlexGetUserChannelResponseMessage());
    m_pTypes.reset(new ParlexGetParlexTypeResponseMessage());
    m_listOrgas.clear();
    m_mapChannels = QMap<int, ParlexChannel>();
}

bool ZrpClient::loginFailed(int code)
{
    m_nLastErrorCode = code;
    ZRP_Logout(m_strUserName.toStdString(), m_lLoginHandle);
    return false;
}

bool ZrpClient::login(const QString &serverAddress, int port, const QString &userName,
                      const QString &password)
{
    resetCaches();
    // One connection to the main server: a handle of an earlier login is closed first (a
    // logout the client asks for is not reported as a lost link).
    if (m_lLoginHandle != 0) {
        g_loginHandle = 0;
        ZRP_Logout(m_strUserName.toStdString(), m_lLoginHandle);
        m_lLoginHandle = 0;
    }
    m_strServerAddress = serverAddress;
    m_nServerPort = port;
    m_strUserName = userName;
    m_strPassword = password;

    long handle = 0;
    long userId = 0;
    std::string cmuId;
    m_nLastErrorCode = ZRP_Login(serverAddress.toStdString(), port, userName.toStdString(),
                                 password.toStdString(), &handle, &userId, &cmuId);
    if (m_nLastErrorCode != 0)
        return false;
    m_lLoginHandle = handle;
    g_loginHandle = handle;
    m_lUserId = userId;
    m_strCMUID = cmuId;
    // The platform's own files are cached under its uid, apart from another platform's.
    PictureCachePath::setPlatformServer(QString::fromStdString(cmuId));

    ParlexGetUserRequestMessage userRequest;
    userRequest.setUserID(static_cast<int>(m_lUserId));
    userRequest.query_flag = 0;
    m_nLastErrorCode = ZRP_GetUsers(m_lLoginHandle, &userRequest, m_pLoginUser.get());
    if (m_nLastErrorCode != 0)
        return loginFailed(m_nLastErrorCode);
    if (m_pLoginUser->getUser().size() != 1) {
        // Without exactly one user record there is no current user: fail with a code of its
        // own so that the login window never shows the text of success.
        qWarning() << "ZrpClient::login user query returned" << m_pLoginUser->getUser().size()
                   << "users";
        return loginFailed(ZRP_ERR_NO_DATA);
    }

    ParlexGetOrgaRequestMessage orgaRequest;
    orgaRequest.setUserID(static_cast<int>(m_lUserId));
    ParlexGetOrgaResponseMessage orgaResponse;
    m_nLastErrorCode = ZRP_GetOrgas(m_lLoginHandle, &orgaRequest, &orgaResponse);
    if (m_nLastErrorCode != 0)
        return loginFailed(m_nLastErrorCode);
    for (const ParlexGroup &orga : orgaResponse.getOrga())
        m_listOrgas.append(orga);

    getCurUserChannel();
    buildChannelMap();

    m_pTypes.reset(new ParlexGetParlexTypeResponseMessage());
    ParlexGetParlexTypeRequestMessage typeRequest;
    m_nLastErrorCode = ZRP_SendReqAndRecvResp(m_lLoginHandle, &typeRequest, m_pTypes.get());
    if (m_nLastErrorCode != 0)
        return loginFailed(m_nLastErrorCode);
    return true;
}

void ZrpClient::mergeChannelPage(ParlexDeviceChannelPrivilege &page)
{
    ParlexDeviceChannelPrivilege &set = privilegeSet();
    int i = 0;
    for (const ParlexDevice &device : page.GetDevice()) {
        set.AddDevice(device);
        if (i++ % 50 == 0)
            NestedEventLoop::processEvents();
    }
    i = 0;
    for (const auto &entry : page.get_channels()) {
        set.AddChannel(entry.first, entry.second);
        if (i++ % 50 == 0)
            NestedEventLoop::processEvents();
    }
    NestedEventLoop::processEvents();
    i = 0;
    for (const auto &entry : page.get_channel_privileges()) {
        set.AddChannelPrivilege(entry.first, entry.second);
        if (i++ % 50 == 0)
            NestedEventLoop::processEvents();
    }
    NestedEventLoop::processEvents();
}

bool ZrpClient::getCurUserChannel()
{
    ParlexGetUserChannelRequestMessage request;
    request.setUserID(static_cast<int>(m_lUserId));
    request.page_number = 1;
    request.page_size = 100;
    m_objChannelInfo.reset(new ParlexGetUserChannelResponseMessage());
    m_nLastErrorCode = ZRP_GetUserChannel(m_lLoginHandle, &request, m_objChannelInfo.get());
    if (m_nLastErrorCode != 0) {
        qWarning() << "ZrpClient::getCurUserChannel failed!";
        return false;
    }
    qDebug() << "ZrpClient::getCurUserChannel " << m_objChannelInfo->page_count
             << m_objChannelInfo->total_count;
    const int pageCount = m_objChannelInfo->page_count;
    for (int page = 2; page <= pageCount; ++page) {
        request.page_number = page;
        request.page_size = 100;
        ParlexGetUserChannelResponseMessage response;
        m_nLastErrorCode = ZRP_GetUserChannel(m_lLoginHandle, &request, &response);
        if (m_nLastErrorCode != 0) {
            qWarning() << "getCurUserChannel() failed!";
            return false;
        }
        qDebug() << "ZrpClient::getCurUserChannel " << response.page_count << response.total_count;
        mergeChannelPage(response.deviceChannelPrivilege());
    }
    return true;
}

void ZrpClient::buildChannelMap()
{
    const ParlexDeviceChannelPrivilege &set = privilegeSet();
    for (const ParlexDevice &device : set.GetDevice()) {
        const auto it = set.get_channels().find(device.get_id());
        if (it == set.get_channels().end())
            continue;
        const bool ipc = isIPCDeviceType(device.get_device_type_id());
        for (ParlexChannel channel : it->second) {
            if (ipc)
                channel.set_channel_state(device.get_device_state());
            m_mapChannels.insert(channel.get_id(), channel);
        }
    }
}

void ZrpClient::getCMUID(QString &out) const
{
    out = QString::fromStdString(m_strCMUID);
}

void ZrpClient::getLastErrorText(QString &out) const
{
    out = ZRPErrorCodeTranslator::instance()->translate(m_nLastErrorCode);
}

void ZrpClient::getLoginInfo(QString &serverAddress, int &port, QString &userName,
                             QString &password) const
{
    serverAddress = m_strServerAddress;
    port = m_nServerPort;
    userName = m_strUserName;
    password = m_strPassword;
}

int ZrpClient::connectionStateChanged(int event, long handle)
{
    const long loginHandle = g_loginHandle.load();
    qInfo() << "zrpConnectionStateCallBackFun " << event << handle << loginHandle;
    if (event != ZRP_SOCKET_DISCONNECTED && event != ZRP_SOCKET_ERROR)
        return 0;
    // Runs on the SDK's thread: hand over to the GUI thread and return at once.
    ZrpClient *client = instance();
    if (handle != 0 && handle == loginHandle) {
        QMetaObject::invokeMethod(
                client, [] { restartHandler()(); }, Qt::QueuedConnection);
    } else {
        QMetaObject::invokeMethod(
                client,
                [handle] {
                    if (analysisLinkLostHandler())
                        analysisLinkLostHandler()(handle);
                    else
                        qWarning() << "ZrpClient: link of handle" << handle
                                   << "lost; no face-analysis manager to take it";
                },
                Qt::QueuedConnection);
    }
    return 0;
}

void ZrpClient::quitThread(bool)
{
    m_pCleanThread->quit();
    m_pCleanThread->wait();
}

#include "moc_ZrpClient.cpp"
