#pragma once

#include "platform/parlex/generated/ParlexAttendance.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "serverlink/CuZRPClientManager.h"

#include <functional>
#include <vector>
#include <QHash>
#include <QString>

// The one request manager of attendance: groups and their members, time rules, shifts, group
// and temporary schedules, holidays, app push rules, attendance points and the platform's
// attendance figures. Every request is sent synchronously on the platform login handle; the
// manager keeps the result code of the last one and caches groups, time rules, shifts and
// holidays, keeps the caches in step after its own successful changes and tells the pages
// through updateAttendanceGroup, updateAttendancePerson and updateTimeRule.
//
// The caches keep names as the platform stores them; the default records' names are
// translation keys ("TK_DefaultGroup", "TK_TimeName.Default", "TK_DefaultFrequency") and only
// the copies handed out carry their translations. GUI thread only; one instance, created on
// first use and never destroyed.
class ZRPClientAttendanceManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    // Sends a request and fills the response; returns the call's result code (0 = success).
    // By default ZRP_SendReqAndRecvResp on ZrpClient's login handle.
    using Sender =
            std::function<int(ParlexRequestMessage &request, ParlexResponseMessage &response)>;
    // Where operation-log entries go (option 30 add, 31 delete; the note is the record's name,
    // translated when it is a key). By default the operation log.
    using UserLogSink = std::function<void(int option, const QString &note)>;

    // Members are read in pages of this size, for at most this long in all.
    static constexpr int kArchivePageSize = 500;
    static constexpr int kArchiveReadBudgetMs = 60000;

    static ZRPClientAttendanceManager *instance();
    // Replaces the sender (tests); an empty function restores the SDK's.
    static void setSender(Sender sender);
    static void setUserLogSink(UserLogSink sink);

    // ---- groups ----
    bool addAttendanceGroup(ParlexAddAttendanceGroupRequestMessage &request,
                            ParlexAddAttendanceGroupResponseMessage &response);
    bool setAttendanceGroup(ParlexSetAttendanceGroupRequestMessage &request,
                            ParlexSetAttendanceGroupResponseMessage &response);
    bool delAttendanceGroup(ParlexDelAttendanceGroupRequestMessage &request,
                            ParlexDelAttendanceGroupResponseMessage &response);
    bool getAttendanceGroup(ParlexGetAttendanceGroupRequestMessage &request,
                            ParlexGetAttendanceGroupResponseMessage &response);

    // ---- group members ----
    bool getAttendanceArchive(ParlexGetAttendanceArchiveRequestMessage &request,
                              ParlexGetAttendanceArchiveResponseMessage &response);
    bool setAttendanceArchive(ParlexSetAttendanceArchiveRequestMessage &request,
                              ParlexSetAttendanceArchiveResponseMessage &response);
    bool getAttendanceArchiveDetail(ParlexGetAttendanceArchiveDetailRequestMessage &request,
                                    ParlexGetAttendanceArchiveDetailResponseMessage &response);

    // ---- time rules ----
    bool addAttendanceTimeRule(ParlexAddAttendanceTimeRuleRequestMessage &request,
                               ParlexAddAttendanceTimeRuleResponseMessage &response);
    bool setAttendanceTimeRule(ParlexSetAttendanceTimeRuleRequestMessage &request,
                               ParlexSetAttendanceTimeRuleResponseMessage &response);
    bool delAttendanceTimeRule(ParlexDelAttendanceTimeRuleRequestMessage &request,
                               ParlexDelAttendanceTimeRuleResponseMessage &response);
    bool getAttendanceTimeRule(ParlexGetAttendanceTimeRuleRequestMessage &request,
                               ParlexGetAttendanceTimeRuleResponseMessage &response);

    // ---- shifts ----
    bool addAttendanceShift(ParlexAddAttendanceShiftRequestMessage &request,
                            ParlexAddAttendanceShiftResponseMessage &response);
    bool setAttendanceShift(ParlexSetAttendanceShiftRequestMessage &request,
                            ParlexSetAttendanceShiftResponseMessage &response);
    bool delAttendanceShift(ParlexDelAttendanceShiftRequestMessage &request,
                            ParlexDelAttendanceShiftResponseMessage &response);
    bool getAttendanceShift(ParlexGetAttendanceShiftRequestMessage &request,
                            ParlexGetAttendanceShiftResponseMessage &response);

    // ---- group schedules: the add, modify and get pairs ----
    bool attendanceGroupScheduleRequest(ParlexRequestMessage &request,
                                        ParlexResponseMessage &response);

    // ---- temporary schedules ----
    bool addArchiveTempSchedule(ParlexAddAttendanceArchiveTempScheduleRequestMessage &request,
                                ParlexAddAttendanceArchiveTempScheduleResponseMessage &response);
    bool setArchiveTempSchedule(ParlexSetAttendanceArchiveTempScheduleRequestMessage &request,
                                ParlexSetAttendanceArchiveTempScheduleResponseMessage &response);
    bool delArchiveTempSchedule(ParlexDelAttendanceArchiveTempScheduleRequestMessage &request,
                                ParlexDelAttendanceArchiveTempScheduleResponseMessage &response);
    bool getArchiveTempSchedule(ParlexGetAttendanceArchiveTempScheduleRequestMessage &request,
                                ParlexGetAttendanceArchiveTempScheduleResponseMessage &response);
    bool applyTempScheduleToAttendanceGroup(
            ParlexApplyTempScheduleToAttendanceGroupRequestMessage &request,
            ParlexApplyTempScheduleToAttendanceGroupResponseMessage &response);

    // ---- holidays ----
    bool addAttendanceHolidays(ParlexAddAttendanceHolidaysRequestMessage &request,
                               ParlexAddAttendanceHolidaysResponseMessage &response);
    bool setAttendanceHolidays(ParlexSetAttendanceHolidaysRequestMessage &request,
                               ParlexSetAttendanceHolidaysResponseMessage &response);
    bool delAttendanceHolidays(ParlexDelAttendanceHolidaysRequestMessage &request,
                               ParlexDelAttendanceHolidaysResponseMessage &response);
    bool getAttendanceHolidays(ParlexGetAttendanceHolidaysRequestMessage &request,
                               ParlexGetAttendanceHolidaysResponseMessage &response);

    // ---- app push rules and guardian synchronisation ----
    bool addAttendancePushRules(ParlexAddAttendancePushRulesRequestMessage &request,
                                ParlexAddAttendancePushRulesResponseMessage &response);
    bool setAttendancePushRules(ParlexSetAttendancePushRulesRequestMessage &request,
                                ParlexSetAttendancePushRulesResponseMessage &response);
    bool delAttendancePushRules(ParlexDelAttendancePushRulesRequestMessage &request,
                                ParlexDelAttendancePushRulesResponseMessage &response);
    bool getAttendancePushRules(ParlexGetAttendancePushRulesRequestMessage &request,
                                ParlexGetAttendancePushRulesResponseMessage &response);
    bool SyncGuardian(ParlexSyncGuardianRequestMessage &request,
                      ParlexSyncGuardianResponseMessage &response);

    // ---- attendance points ----
    bool addAttendanceMapDeviceStrategy(
            ParlexAddAttendanceMapDeviceStrategyRequestMessage &request,
            ParlexAddAttendanceMapDeviceStrategyResponseMessage &response);
    bool setAttendanceMapDeviceStrategy(
            ParlexSetAttendanceMapDeviceStrategyRequestMessage &request,
            ParlexSetAttendanceMapDeviceStrategyResponseMessage &response);
    bool delAttendanceMapDeviceStrategy(
            ParlexDelAttendanceMapDeviceStrategyRequestMessage &request,
            ParlexDelAttendanceMapDeviceStrategyResponseMessage &response);
    bool getAttendanceMapDeviceStrategy(
            ParlexGetAttendanceMapDeviceStrategyRequestMessage &request,
            ParlexGetAttendanceMapDeviceStrategyResponseMessage &response);

    // ---- results ----
    bool getAttendanceStatistic(ParlexGetAttendanceStatisticRequestMessage &request,
                                ParlexGetAttendanceStatisticResponseMessage &response);
    bool getAttendanceDetail(ParlexGetAttendanceDetailRequestMessage &request,
                             ParlexGetAttendanceDetailResponseMessage &response);
    bool getAttendanceInfoStatisticsOfAttendanceGroup(
            ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage &request,
            ParlexGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage &response);

    // ---- caches ----
    // Reloads the group cache; false (cache unchanged) when the request failed.
    bool initAttendanceGroup();
    void initAttendanceTimeRule();
    void initAttendanceShift();
    void initAttendanceHolidays();
    std::vector<ParlexAttendanceGroup> getAllAttendanceGroup() const;
    std::vector<ParlexAttendanceTime> getAllAttendanceTimeRule() const;
    std::vector<ST_MSGAttendanceShift> getAllAttendanceShift() const;
    std::vector<ParlexAttendanceHoliday> getAllAttendanceHolidays() const;
    bool findAttendanceTimeRule(int id, ParlexAttendanceTime &out) const;
    bool findAttendanceShift(int id, ST_MSGAttendanceShift &out) const;
    /// True when the cached record of the id is stored under its default name (the copies
    /// handed out carry the translation instead).
    bool isDefaultGroup(int id) const;
    bool isDefaultTimeRule(int id) const;
    bool isDefaultShift(int id) const;

    // Every member of a group, appended to `out` in the platform's order, read page by page.
    // True when the whole list was read. A page that fails (or the time budget running out
    // before the last page) makes the read fail with that page's code as the last result:
    // `out` then holds what was read so far, which is not the whole list.
    bool getAllAttendanceArchive(const int &groupId, std::vector<ST_MSGAttendanceArchive> &out);

    // True when the platform offers guardian synchronisation ("Func_GuardianSync" non-zero).
    bool getCustomizationFunc();

    // The names a page shows for a stored name: the default names translated, others as they
    // are.
    static QString groupDisplayName(const std::string &name);
    static QString timeRuleDisplayName(const std::string &name);
    static QString shiftDisplayName(const std::string &name);

    // Default names the platform stores for the records it creates itself.
    static const char *const kDefaultGroupKey;
    static const char *const kDefaultTimeRuleKey;
    static const char *const kDefaultShiftKey;

signals:
    void updateTimeRule();
    void updateAttendanceGroup();
    void updateAttendancePerson();

private:
    ZRPClientAttendanceManager();

    // Sends through the sender; keeps the call's own result as the last result code (read
    // right after the call, so a request that the event loop ran meanwhile does not overwrite
    // it) and logs `label` with the error text on failure. An answer that carries a refusal
    // fails too (CuZRPClientManager::sendLabelled).
    bool send(const char *label, ParlexRequestMessage &request, ParlexResponseMessage &response);
    void userLog(int option, const std::string &name);
    int currentUserId() const;

    std::vector<ST_MSGAttendanceShift> m_shifts;
    QHash<int, ParlexAttendanceGroup> m_groups;
    QHash<int, ParlexAttendanceTime> m_timeRules;
    std::vector<ParlexAttendanceHoliday> m_holidays;
};
