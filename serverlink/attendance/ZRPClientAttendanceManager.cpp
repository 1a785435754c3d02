#include "serverlink/attendance/ZRPClientAttendanceManager.h"

#include "app/i18n/AppLanguageTr.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "platform/parlex/generated/ParlexCoreMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/parlex/generated/ParlexSystemMeta.h"
#include "platform/parlex/generated/ParlexUsersMeta.h"
#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpTypes.h"
#include "serverlink/ManagerRequestTable.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"

#include <algorithm>

#include <QDebug>
#include <QElapsedTimer>

namespace {

int sdkSend(ParlexRequestMessage &request, ParlexResponseMessage &response)
{
    return ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
}

ZRPClientAttendanceManager::Sender &requestSender()
{
    static ZRPClientAttendanceManager::Sender s = &sdkSend;
    return s;
}

ZRPClientAttendanceManager::UserLogSink &userLogSink()
{
    static ZRPClientAttendanceManager::UserLogSink sink = [](int option, const QString &note) {
        CuZRPClientLogManager::instance()->addUserLog(option, note);
    };
    return sink;
}

constexpr int kLogAdd = 30;
constexpr int kLogDelete = 31;

QString displayName(const std::string &name, const char *defaultKey)
{
    const QString text = QString::fromStdString(name);
    if (name == defaultKey)
        return AppLanguageTr::instance()->translate(text);
    return text;
}

ParlexAttendanceGroup translatedGroup(ParlexAttendanceGroup g)
{
    g.set_attendance_group_name(
            ZRPClientAttendanceManager::groupDisplayName(g.get_attendance_group_name())
                    .toStdString());
    return g;
}

ParlexAttendanceTime translatedTimeRule(ParlexAttendanceTime t)
{
    t.set_time_name(
            ZRPClientAttendanceManager::timeRuleDisplayName(t.get_time_name()).toStdString());
    return t;
}

ST_MSGAttendanceShift translatedShift(ST_MSGAttendanceShift s)
{
    s.shift_record.set_attendance_class_name(
            ZRPClientAttendanceManager::shiftDisplayName(s.shift_record.get_attendance_class_name())
                    .toStdString());
    return s;
}

} // namespace

const char *const ZRPClientAttendanceManager::kDefaultGroupKey = "TK_DefaultGroup";
const char *const ZRPClientAttendanceManager::kDefaultTimeRuleKey = "TK_TimeName.Default";
const char *const ZRPClientAttendanceManager::kDefaultShiftKey = "TK_DefaultFrequency";

ZRPClientAttendanceManager *ZRPClientAttendanceManager::instance()
{
    static ZRPClientAttendanceManager *manager = new ZRPClientAttendanceManager();
    return manager;
}

void ZRPClientAttendanceManager::setSender(Sender s)
{
    requestSender() = s ? std::move(s) : Sender(&sdkSend);
}

void ZRPClientAttendanceManager::setUserLogSink(UserLogSink sink)
{
    userLogSink() = std::move(sink);
}

ZRPClientAttendanceManager::ZRPClientAttendanceManager()
    : CuZRPClientManager(nullptr)
{
    qRegisterMetaType<ParlexAttendanceGroup>("ParlexAttendanceGroup");
    qRegisterMetaType<ParlexAttendanceTime>("ParlexAttendanceTime");
    qRegisterMetaType<ParlexAttendanceClass>("ParlexAttendanceClass");
    qRegisterMetaType<ST_MSGAttendanceShift>("ST_MSGAttendanceShift");
    qRegisterMetaType<ParlexAttendanceHoliday>("ParlexAttendanceHoliday");
    qRegisterMetaType<ParlexAttendanceGroupSchedule>("ParlexAttendanceGroupSchedule");
    qRegisterMetaType<ParlexAttendanceArchiveTempSchedule>("ParlexAttendanceArchiveTempSchedule");
    qRegisterMetaType<ST_MSGAttendanceAppPushRules>("ST_MSGAttendanceAppPushRules");
    qRegisterMetaType<ST_MSGAttendanceMapDeviceStrategy>("ST_MSGAttendanceMapDeviceStrategy");
    qRegisterMetaType<ST_MSGAttendanceArchive>("ST_MSGAttendanceArchive");
    qRegisterMetaType<ST_MSGAttendanceArchiveDetail>("ST_MSGAttendanceArchiveDetail");
    qRegisterMetaType<ST_MSGAttendanceGroupStatistics>("ST_MSGAttendanceGroupStatistics");
    // The device-parameter manager asks for attendance points through this manager from now on.
    ZRPClientDeviceParamManager::setAttendanceStrategyQuery([](auto &request, auto &response) {
        return instance()->getAttendanceMapDeviceStrategy(request, response);
    });
}

QString ZRPClientAttendanceManager::groupDisplayName(const std::string &name)
{
    return displayName(name, kDefaultGroupKey);
}

QString ZRPClientAttendanceManager::timeRuleDisplayName(const std::string &name)
{
    return displayName(name, kDefaultTimeRuleKey);
}

QString ZRPClientAttendanceManager::shiftDisplayName(const std::string &name)
{
    return displayName(name, kDefaultShiftKey);
}

bool ZRPClientAttendanceManager::send(const char *label, ParlexRequestMessage &request,
                                      ParlexResponseMessage &response)
{
    return sendLabelled(label, request, response, requestSender());
}

void ZRPClientAttendanceManager::userLog(int option, const std::string &name)
{
    // A stored default name is a key: the entry carries its translation.
    const QString note = AppLanguageTr::instance()->translate(QString::fromStdString(name));
    if (userLogSink())
        userLogSink()(option, note);
}

int ZRPClientAttendanceManager::currentUserId() const
{
    ParlexUser user;
    if (ZrpClient::instance()->getCurrentUser(user))
        return user.get_id();
    return int(ZrpClient::instance()->getUserId());
}

// ---- groups ----

bool ZRPClientAttendanceManager::addAttendanceGroup(
        ParlexAddAttendanceGroupRequestMessage &request,
        ParlexAddAttendanceGroupResponseMessage &response)
{
    if (!send("addAttendanceGroup failed! ", request, response))
        return false;
    ParlexAttendanceGroup group;
    group.set_id(response.id);
    group.set_attendance_group_name(request.name);
    m_groups.insert(group.get_id(), group);
    userLog(kLogAdd, request.name);
    emit updateAttendanceGroup();
    return true;
}

bool ZRPClientAttendanceManager::setAttendanceGroup(
        ParlexSetAttendanceGroupRequestMessage &request,
        ParlexSetAttendanceGroupResponseMessage &response)
{
    if (!send("setAttendanceGroup failed! ", request, response))
        return false;
    const int id = request.attendance_group.get_id();
    auto it = m_groups.find(id);
    if (it != m_groups.end())
        it.value() = request.attendance_group;
    emit updateAttendanceGroup();
    return true;
}

bool ZRPClientAttendanceManager::delAttendanceGroup(
        ParlexDelAttendanceGroupRequestMessage &request,
        ParlexDelAttendanceGroupResponseMessage &response)
{
    if (!send("delAttendanceGroup failed! ", request, response))
        return false;
    for (int id : request.getIDList()) {
        userLog(kLogDelete, m_groups.value(id).get_attendance_group_name());
        m_groups.remove(id);
    }
    emit updateAttendanceGroup();
    return true;
}

KT_MANAGER_REQUEST(ZRPClientAttendanceManager, getAttendanceGroup,
                   ParlexGetAttendanceGroupRequestMessage, ParlexGetAttendanceGroupResponseMessage)

// ---- group members ----

bool ZRPClientAttendanceManager::getAttendanceArchive(
        ParlexGetAttendanceArchiveRequestMessage &request,
        ParlexGetAttendanceArchiveResponseMessage &response)
{
    if (!send("getAttendanceArchive failed! ", request, response))
        return false;
    keepPaging(response);
    return true;
}

bool ZRPClientAttendanceManager::setAttendanceArchive(
        ParlexSetAttendanceArchiveRequestMessage &request,
        ParlexSetAttendanceArchiveResponseMessage &response)
{
    if (!send("setAttendanceArchive failed! ", request, response))
        return false;
    emit updateAttendancePerson();
    return true;
}

bool ZRPClientAttendanceManager::getAttendanceArchiveDetail(
        ParlexGetAttendanceArchiveDetailRequestMessage &request,
        ParlexGetAttendanceArchiveDetailResponseMessage &response)
{
    if (!send("getAttendanceArchiveDetail failed! ", request, response))
        return false;
    keepPaging(response);
    return true;
}

bool ZRPClientAttendanceManager::getAllAttendanceArchive(const int &groupId,
                                                         std::vector<ST_MSGAttendanceArchive> &out)
{
    QElapsedTimer clock;
    clock.start();
    const int userId = currentUserId();
    int pageNumber = 1;
    size_t read = 0;
    for (;;) {
        ParlexGetAttendanceArchiveRequestMessage request;
        request.user_id = userId;
        request.page_number = pageNumber;
        request.page_size = kArchivePageSize;
        request.group_id = groupId;
        ParlexGetAttendanceArchiveResponseMessage response;
        if (!getAttendanceArchive(request, response)) {
            // An incomplete member list must not pass for the whole one: a save of it would
            // drop the members not read.
            qWarning() << "getAllAttendanceArchive: page" << pageNumber << "of group" << groupId
                       << "failed:" << getLastErrorCode();
            return false;
        }
        const int total = qMax(0, response.total_member_count);
        out.insert(out.end(), response.member_entries.begin(), response.member_entries.end());
        read += response.member_entries.size();
        if (total == 0 || read >= size_t(total))
            return true;
        if (response.member_entries.empty()) {
            // The platform announced more members than it hands out.
            qWarning() << "getAllAttendanceArchive: page" << pageNumber << "of group" << groupId
                       << "is empty before" << total << "members were read";
            m_nLastErrorCode = ZRP_ERR_NO_DATA;
            return false;
        }
        if (clock.elapsed() > kArchiveReadBudgetMs) {
            qWarning() << "getAllAttendanceArchive: group" << groupId << "not read within"
                       << kArchiveReadBudgetMs << "ms";
            m_nLastErrorCode = ZRP_ERR_TIMEOUT;
            return false;
        }
        ++pageNumber;
    }
}

// ---- time rules ----

bool ZRPClientAttendanceManager::addAttendanceTimeRule(
        ParlexAddAttendanceTimeRuleRequestMessage &request,
        ParlexAddAttendanceTimeRuleResponseMessage &response)
{
    if (!send("addAttendanceTimeRule failed! ", request, response))
        return false;
    ParlexAttendanceTime rule = request.attendance_time_info;
    rule.set_id(response.id);
    m_timeRules.insert(rule.get_id(), rule);
    userLog(kLogAdd, rule.get_time_name());
    emit updateTimeRule();
    return true;
}

bool ZRPClientAttendanceManager::setAttendanceTimeRule(
        ParlexSetAttendanceTimeRuleRequestMessage &request,
        ParlexSetAttendanceTimeRuleResponseMessage &response)
{
    if (!send("setAttendanceTimeRule failed! ", request, response))
        return false;
    auto it = m_timeRules.find(request.attendance_time_info.get_id());
    if (it != m_timeRules.end())
        it.value() = request.attendance_time_info;
    emit updateTimeRule();
    return true;
}

bool ZRPClientAttendanceManager::delAttendanceTimeRule(
        ParlexDelAttendanceTimeRuleRequestMessage &request,
        ParlexDelAttendanceTimeRuleResponseMessage &response)
{
    if (!send("delAttendanceTimeRule failed! ", request, response))
        return false;
    for (int id : request.getIDList()) {
        userLog(kLogDelete, m_timeRules.value(id).get_time_name());
        m_timeRules.remove(id);
    }
    emit updateTimeRule();
    return true;
}

KT_MANAGER_REQUEST(ZRPClientAttendanceManager, getAttendanceTimeRule,
                   ParlexGetAttendanceTimeRuleRequestMessage,
                   ParlexGetAttendanceTimeRuleResponseMessage)

// ---- shifts ----

bool ZRPClientAttendanceManager::addAttendanceShift(
        ParlexAddAttendanceShiftRequestMessage &request,
        ParlexAddAttendanceShiftResponseMessage &response)
{
    if (!send("addAttendanceShift failed! ", request, response))
        return false;
    ST_MSGAttendanceShift shift = request.attendance_shift;
    shift.shift_record.set_id(response.id);
    m_shifts.push_back(shift);
    return true;
}

bool ZRPClientAttendanceManager::setAttendanceShift(
        ParlexSetAttendanceShiftRequestMessage &request,
        ParlexSetAttendanceShiftResponseMessage &response)
{
    if (!send("setAttendanceShift failed! ", request, response))
        return false;
    for (const ST_MSGAttendanceShift &changed : request.shift_list) {
        for (ST_MSGAttendanceShift &kept : m_shifts) {
            if (kept.shift_record.get_id() == changed.shift_record.get_id()) {
                kept = changed;
                break;
            }
        }
    }
    return true;
}

bool ZRPClientAttendanceManager::delAttendanceShift(
        ParlexDelAttendanceShiftRequestMessage &request,
        ParlexDelAttendanceShiftResponseMessage &response)
{
    if (!send("delAttendanceShift failed! ", request, response))
        return false;
    for (int id : request.getIDList()) {
        for (auto it = m_shifts.begin(); it != m_shifts.end(); ++it) {
            if (it->shift_record.get_id() == id) {
                m_shifts.erase(it);
                break;
            }
        }
    }
    return true;
}

KT_MANAGER_REQUEST(ZRPClientAttendanceManager, getAttendanceShift,
                   ParlexGetAttendanceShiftRequestMessage, ParlexGetAttendanceShiftResponseMessage)

// ---- group schedules ----

KT_MANAGER_REQUEST(ZRPClientAttendanceManager, attendanceGroupScheduleRequest, ParlexRequestMessage,
                   ParlexResponseMessage)

// ---- temporary schedules ----

KT_MANAGER_REQUEST(ZRPClientAttendanceManager, addArchiveTempSchedule,
                   ParlexAddAttendanceArchiveTempScheduleRequestMessage,
                   ParlexAddAttendanceArchiveTempScheduleResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, setArchiveTempSchedule,
                   ParlexSetAttendanceArchiveTempScheduleRequestMessage,
                   ParlexSetAttendanceArchiveTempScheduleResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, delArchiveTempSchedule,
                   ParlexDelAttendanceArchiveTempScheduleRequestMessage,
                   ParlexDelAttendanceArchiveTempScheduleResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, getArchiveTempSchedule,
                   ParlexGetAttendanceArchiveTempScheduleRequestMessage,
                   ParlexGetAttendanceArchiveTempScheduleResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, applyTempScheduleToAttendanceGroup,
                   ParlexApplyTempScheduleToAttendanceGroupRequestMessage,
                   ParlexApplyTempScheduleToAttendanceGroupResponseMessage)

// ---- holidays ----

KT_MANAGER_REQUEST(ZRPClientAttendanceManager, addAttendanceHolidays,
                   ParlexAddAttendanceHolidaysRequestMessage,
                   ParlexAddAttendanceHolidaysResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, setAttendanceHolidays,
                   ParlexSetAttendanceHolidaysRequestMessage,
                   ParlexSetAttendanceHolidaysResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, delAttendanceHolidays,
                   ParlexDelAttendanceHolidaysRequestMessage,
                   ParlexDelAttendanceHolidaysResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, getAttendanceHolidays,
                   ParlexGetAttendanceHolidaysRequestMessage,
                   ParlexGetAttendanceHolidaysResponseMessage)

// ---- app push rules and guardian synchronisation ----

KT_MANAGER_REQUEST(ZRPClientAttendanceManager, addAttendancePushRules,
                   ParlexAddAttendancePushRulesRequestMessage,
                   ParlexAddAttendancePushRulesResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, setAttendancePushRules,
                   ParlexSetAttendancePushRulesRequestMessage,
                   ParlexSetAttendancePushRulesResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, delAttendancePushRules,
                   ParlexDelAttendancePushRulesRequestMessage,
                   ParlexDelAttendancePushRulesResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, getAttendancePushRules,
                   ParlexGetAttendancePushRulesRequestMessage,
                   ParlexGetAttendancePushRulesResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, SyncGuardian, ParlexSyncGuardianRequestMessage,
                   ParlexSyncGuardianResponseMessage)

// ---- attendance points ----

KT_MANAGER_REQUEST(ZRPClientAttendanceManager, addAttendanceMapDeviceStrategy,
                   ParlexAddAttendanceMapDeviceStrategyRequestMessage,
                   ParlexAddAttendanceMapDeviceStrategyResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, setAttendanceMapDeviceStrategy,
                   ParlexSetAttendanceMapDeviceStrategyRequestMessage,
                   ParlexSetAttendanceMapDeviceStrategyResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, delAttendanceMapDeviceStrategy,
                   ParlexDelAttendanceMapDeviceStrategyRequestMessage,
                   ParlexDelAttendanceMapDeviceStrategyResponseMessage)
KT_MANAGER_REQUEST(ZRPClientAttendanceManager, getAttendanceMapDeviceStrategy,
                   ParlexGetAttendanceMapDeviceStrategyRequestMessage,
                   ParlexGetAttendanceMapDeviceStrategyResponseMessage)

// ---- results ----

bool ZRPClientAttendanceManager::getAttendanceStatistic(
        ParlexGetAttendanceStatisticRequestMessage &request,
        ParlexGetAttendanceStatisticResponseMessage &response)
{
    if (!send("ZRPClientAttendanceManager::getAttendanceStatistic failed! ", request, response))
        return false;
    keepPaging(response);
    return true;
}

bool ZRPClientAttendanceManager::getAttendanceDetail(
        ParlexGetAttendanceDetailRequestMessage &request,
        ParlexGetAttendanceDetailResponseMessage &response)
{
    if (!send("ZRPClientAttendanceManager::getAttendanceDetail failed! ", request, response))
        return false;
    keepPaging(response);
    return true;
}

KT_MANAGER_REQUEST(ZRPClientAttendanceManager, getAttendanceInfoStatisticsOfAttendanceGroup,
                   ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage,
                   ParlexGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage)

// ---- caches ----

bool ZRPClientAttendanceManager::initAttendanceGroup()
{
    ParlexGetAttendanceGroupRequestMessage request;
    request.user_id = currentUserId();
    ParlexGetAttendanceGroupResponseMessage response;
    if (!getAttendanceGroup(request, response)) {
        qWarning().noquote() << QStringLiteral("initAttendanceGroup  fail") + getErrorString();
        return false;
    }
    m_groups.clear();
    for (const ParlexAttendanceGroup &g : response.group_list)
        m_groups.insert(g.get_id(), g);
    return true;
}

void ZRPClientAttendanceManager::initAttendanceTimeRule()
{
    ParlexGetAttendanceTimeRuleRequestMessage request;
    ParlexGetAttendanceTimeRuleResponseMessage response;
    if (!getAttendanceTimeRule(request, response)) {
        qDebug().noquote() << QStringLiteral("initAttendanceTimeRule failed! ") + getErrorString();
        return;
    }
    m_timeRules.clear();
    for (const ParlexAttendanceTime &t : response.time_rule_list)
        m_timeRules.insert(t.get_id(), t);
}

void ZRPClientAttendanceManager::initAttendanceShift()
{
    ParlexGetAttendanceShiftRequestMessage request;
    ParlexGetAttendanceShiftResponseMessage response;
    if (getAttendanceShift(request, response))
        m_shifts = response.shift_list;
}

void ZRPClientAttendanceManager::initAttendanceHolidays()
{
    m_holidays.clear();
    ParlexGetAttendanceHolidaysRequestMessage request;
    request.user_id = currentUserId();
    ParlexGetAttendanceHolidaysResponseMessage response;
    if (getAttendanceHolidays(request, response))
        m_holidays = response.holidays;
}

std::vector<ParlexAttendanceGroup> ZRPClientAttendanceManager::getAllAttendanceGroup() const
{
    // In id order: the same groups come in the same order on every call and every run.
    QList<int> ids = m_groups.keys();
    std::sort(ids.begin(), ids.end());
    std::vector<ParlexAttendanceGroup> out;
    out.reserve(size_t(ids.size()));
    for (int id : qAsConst(ids))
        out.push_back(translatedGroup(m_groups.value(id)));
    return out;
}

std::vector<ParlexAttendanceTime> ZRPClientAttendanceManager::getAllAttendanceTimeRule() const
{
    // In id order, as the groups: a legend of the rules lists them alike at every opening.
    QList<int> ids = m_timeRules.keys();
    std::sort(ids.begin(), ids.end());
    std::vector<ParlexAttendanceTime> out;
    out.reserve(size_t(ids.size()));
    for (int id : qAsConst(ids))
        out.push_back(translatedTimeRule(m_timeRules.value(id)));
    return out;
}

std::vector<ST_MSGAttendanceShift> ZRPClientAttendanceManager::getAllAttendanceShift() const
{
    std::vector<ST_MSGAttendanceShift> out;
    out.reserve(m_shifts.size());
    for (const ST_MSGAttendanceShift &s : m_shifts)
        out.push_back(translatedShift(s));
    return out;
}

std::vector<ParlexAttendanceHoliday> ZRPClientAttendanceManager::getAllAttendanceHolidays() const
{
    return m_holidays;
}

bool ZRPClientAttendanceManager::findAttendanceTimeRule(int id, ParlexAttendanceTime &out) const
{
    auto it = m_timeRules.constFind(id);
    if (it == m_timeRules.constEnd())
        return false;
    out = translatedTimeRule(it.value());
    return true;
}

bool ZRPClientAttendanceManager::findAttendanceShift(int id, ST_MSGAttendanceShift &out) const
{
    for (const ST_MSGAttendanceShift &s : m_shifts) {
        if (s.shift_record.get_id() == id) {
            out = translatedShift(s);
            return true;
        }
    }
    return false;
}

bool ZRPClientAttendanceManager::isDefaultGroup(int id) const
{
    auto it = m_groups.constFind(id);
    return it != m_groups.constEnd() && it->get_attendance_group_name() == kDefaultGroupKey;
}

bool ZRPClientAttendanceManager::isDefaultTimeRule(int id) const
{
    auto it = m_timeRules.constFind(id);
    return it != m_timeRules.constEnd() && it->get_time_name() == kDefaultTimeRuleKey;
}

bool ZRPClientAttendanceManager::isDefaultShift(int id) const
{
    for (const ST_MSGAttendanceShift &s : m_shifts)
        if (s.shift_record.get_id() == id)
            return s.shift_record.get_attendance_class_name() == kDefaultShiftKey;
    return false;
}

bool ZRPClientAttendanceManager::getCustomizationFunc()
{
    ParlexGetCustomizationFuncRequestMessage request;
    request.page_number = 1;
    request.page_size = 100;
    ParlexGetCustomizationFuncResponseMessage response;
    if (!send("GetCustomizationFuncRequest failed! ", request, response))
        return false;
    const auto it = response.function_table.find("Func_GuardianSync");
    return it != response.function_table.end() && it->second != 0;
}
