/*
 * Turns operator actions into log entries and reads the platform's log back page by page. Writing
 * and reading take different paths: addUserLog fills in user, time and note and hands the request
 * to LogTask, whose thread sends it, while getUserLog calls the SDK directly and holds up its
 * caller until the reply is there. The note text comes from a fixed table of option numbers and
 * translation keys, so a new option needs an entry in that table.
 */
#include "serverlink/oplog/CuZRPClientLogManager.h"

#include "app/i18n/AppLanguageTr.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/oplog/LogTask.h"

#include <QDateTime>
#include <QHash>

CuZRPClientLogManager::CuZRPClientLogManager()
    : CuZRPClientManager(nullptr)
    , m_pLogTask(new LogTask(this, this))
{
    // The signal is emitted on the task's thread while this object belongs to the thread that
    // created it, so Qt queues it and listeners run there. Connecting before start() means that no
    // signal can be missed.
    connect(m_pLogTask, &LogTask::loginoutfinished, this, &CuZRPClientLogManager::loginoutfinished);
    m_pLogTask->start();
}

CuZRPClientLogManager *CuZRPClientLogManager::instance()
{
    static CuZRPClientLogManager *manager = new CuZRPClientLogManager();
    return manager;
}

bool CuZRPClientLogManager::event(QEvent *event)
{
    // Replies of the log entries (event 1003) end here: the event frees the response.
    return QObject::event(event);
}

QString CuZRPClientLogManager::getLogOptionKey(int option)
{
    // Built once, on first use. The numbers have gaps: 18, 19 and 24 have no key, and value() then
    // returns an empty string, as it does for any number outside the table.
    static const QHash<int, QString> keys {
            {1, QStringLiteral("TK_Login")},
            {2, QStringLiteral("TK_Logout")},
            {3, QStringLiteral("TK_DeleteGroup")},
            {4, QStringLiteral("TK_AddGroup")},
            {5, QStringLiteral("TK_SetGroup")},
            {6, QStringLiteral("TK_DeleteUser")},
            {7, QStringLiteral("TK_AddUser")},
            {8, QStringLiteral("TK_UserEdit")},
            {9, QStringLiteral("TK_DeleteRole")},
            {10, QStringLiteral("TK_AddRole")},
            {11, QStringLiteral("TK_RoleEdit")},
            {12, QStringLiteral("TK_DeleteDev")},
            {13, QStringLiteral("TK_AddDevice")},
            {14, QStringLiteral("TK_ModifyDevice")},
            {15, QStringLiteral("TK_SetChannel")},
            {16, QStringLiteral("TK_StartPreview")},
            {17, QStringLiteral("TK_StopPreview")},
            {20, QStringLiteral("TK_StartPlayback")},
            {21, QStringLiteral("TK_StopPlayback")},
            {22, QStringLiteral("TK_CentralManagementUnit")},
            {23, QStringLiteral("TK_MediaDistributionUnit")},
            {25, QStringLiteral("TK_IntelligentAnalysisUnit")},
            {26, QStringLiteral("TK_MobileAdd")},
            {27, QStringLiteral("TK_MobileDel")},
            {28, QStringLiteral("TK_MobileUpdate")},
            {29, QStringLiteral("TK_MobileOther")},
            {30, QStringLiteral("TK_AddInfo")},
            {31, QStringLiteral("TK_DeleteInfo")},
            {32, QStringLiteral("TK_UpdateInfo")},
            {33, QStringLiteral("TK_OtherInfo")},
            {OptionBackupData, QStringLiteral("TK_LogBackupData")},
            {OptionRestoreData, QStringLiteral("TK_LogRestoreData")},
            {OptionProcessAlarm, QStringLiteral("TK_LogProcessAlarm")},
    };
    return keys.value(option);
}

QString CuZRPClientLogManager::getLogOptionName(int option)
{
    const QString key = getLogOptionKey(option);
    // An option without a key never reaches the translator; its name is simply empty.
    return key.isEmpty() ? QString() : AppLanguageTr::text(key);
}

QString CuZRPClientLogManager::makeLogNote(int option, const QString &detail)
{
    // Option 34 with detail "a.bak" gives the translated text of TK_LogBackupData followed by
    // "[a.bak]". An option without a name leaves just "[a.bak]", and nothing at all when the
    // detail is empty too.
    QString note = getLogOptionName(option);
    if (!detail.isEmpty())
        note += QLatin1Char('[') + detail + QLatin1Char(']');
    return note;
}

bool CuZRPClientLogManager::addUserLog(int option, const QString &detail)
{
    // User and time are taken now and not when the entry is sent, so a delay in the queue or a
    // later logout does not change them. The time is the client's local clock in 24-hour form.
    // With no current user the entry is queued without a user name.
    ParlexUser user;
    const bool haveUser = ZrpClient::instance()->getCurrentUser(user);
    ParlexLog log;
    log.set_create_time(QDateTime::currentDateTime()
                                .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                .toStdString());
    if (haveUser)
        log.set_user_name(user.get_user_name());
    log.set_type_option_id(option);
    log.set_log_note(makeLogNote(option, detail).toStdString());
    ParlexAddUserLogRequestMessage request;
    request.setUserLog(log);
    m_pLogTask->enqueue(request);
    return true;
}

int CuZRPClientLogManager::pendingLogCount() const
{
    return m_pLogTask->queuedCount();
}

bool CuZRPClientLogManager::getUserLog(int pageNumber, int pageSize, const QString &userName,
                                       const QString &keyword, const QString &beginTime,
                                       const QString &endTime, const std::vector<int> &optionIds,
                                       std::vector<ParlexLog> &logs)
{
    ParlexGetUserLogRequestMessage request;
    request.setBeginTime(beginTime.toStdString());
    request.setEndTime(endTime.toStdString());
    request.setUserName(userName.toStdString());
    request.setKeyword(keyword.toStdString());
    request.setLogTypeOptionIDList(optionIds);
    request.page_number = pageNumber;
    request.page_size = pageSize;
    ParlexGetUserLogResponseMessage response;
    // The error code is kept for success as well, so a good search resets the last result code to
    // 0.
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0)
        return false;
    logs = response.log_list;
    // Paging comes from the reply and not from the arguments, so it shows the page the platform
    // actually delivered. Negative counts become 0: a page_count of -1 is stored as 0.
    m_pageInfo.pageNumber = response.page_number;
    m_pageInfo.pageCount = qMax(0, response.page_count);
    m_pageInfo.pageSize = response.page_size;
    m_pageInfo.totalCount = qMax(0, response.total_count);
    return true;
}

#include "moc_CuZRPClientLogManager.cpp"
