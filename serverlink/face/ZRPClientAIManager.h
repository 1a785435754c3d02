#pragma once

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "serverlink/CuZRPClientManager.h"
#include "widgets/tree/Node.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QVector>

#include <functional>
#include <string>
#include <vector>

// The request manager of intelligent analysis: person groups, persons and person types,
// face-library entries (archives), licence-plate libraries, strategies, over-temperature
// reasons and alarms, snapshot searches and the archives held on recorders. It keeps caches of
// what it loaded and one login per face-analysis server.
//
// Reached through instance(), created on first use on the GUI thread and never destroyed.
// The maps of analysis-server handles and every cache are guarded by one mutex of the manager,
// so the person import may use it from its own thread; the mutex is never held while a request
// is on the wire.
class ZRPClientAIManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    // An over-temperature reason of the reason cache; id -99999 when missing.
    struct OverTempReason
    {
        int id = -99999;
        std::string text;
    };
    // Where operation-log entries go (option 30 add, 31 delete, 32 modify; the detail is the
    // record's name, already translated). By default they go to the operation log.
    using UserLogSink = std::function<void(int option, const QString &detail)>;
    // Who drops processed over-temperature alarms from the real-time list (by default the
    // alarm request manager).
    using OverTemperatureAlarmRemover =
            std::function<void(const std::vector<ParlexProcessOverTemperatureAlarm> &)>;

    static ZRPClientAIManager *instance();
    // The manager if it was created, else null (never creates it).
    static ZRPClientAIManager *existingInstance();
    static void setUserLogSink(UserLogSink sink);
    static void setOverTemperatureAlarmRemover(OverTemperatureAlarmRemover remover);

    // ---- analysis servers ----
    void initIAUServerHandles();
    long getIAUServerHandle(const QString &uid);
    long getIAUServerHandleById(int id);
    QString getIAUServerUid(long handle) const;
    // The server entry the login with this handle was made with (its address the one used);
    // a default entry for a handle that is no analysis server's.
    ST_IAUServerEntry getIAUServerEntry(long handle) const;
    void slotIAUConnectFail(long handle);

    // ---- shared sends ----
    bool sendRequest(ParlexRequestMessage &request, ParlexResponseMessage &response);
    bool sendIAUMessage(ParlexRequestMessage &request, ParlexResponseMessage &response,
                        long handle);
    bool sendPagedQuery(ParlexRequestMessage &request, ParlexResponseMessage &response);
    bool sendPagedQueryB(ParlexRequestMessage &request, ParlexResponseMessage &response);

    // ---- person groups ----
    void initPersonGroup();
    std::vector<ParlexPersonGroup> getPersonGroupList() const;
    ParlexPersonGroup getPersonGroupById(int id) const;
    QVector<Node> getPersonGroupTreeNodes();
    QVector<Node> getPersonGroupTreeNodesByIdNew(int roleId, int userId, int libraryType);
    bool getPersonGroup(ParlexGetPersonGroupRequestMessage &request,
                        ParlexGetPersonGroupResponseMessage &response);
    bool getPersonGroupNew(ParlexGetArchiveGroupRequestMessage &request,
                           ParlexGetArchiveGroupResponseMessage &response);
    bool addPersonGroup(ParlexAddPersonGroupRequestMessage &request,
                        ParlexAddPersonGroupResponseMessage &response);
    bool modifyPersonGroup(ParlexModifyPersonGroupRequestMessage &request,
                           ParlexModifyPersonGroupResponseMessage &response);
    bool delPersonGroup(ParlexDelPersonGroupRequestMessage &request,
                        ParlexDelPersonGroupResponseMessage &response);
    static QString getPersonGroupName(const std::vector<ParlexPersonGroup> &list, int id);
    static int getPersonGroupParentId(const std::vector<ParlexPersonGroup> &list, int id);
    static void getRootPersonGroup(const std::vector<ParlexPersonGroup> &list, QString &name,
                                   int &id);
    static void getChildPersonGroupNames(const std::vector<ParlexPersonGroup> &list, int parentId,
                                         QMap<int, QString> &out);
    static void getTopPersonGroupIds(const std::vector<ParlexPersonGroup> &list,
                                     QMap<QString, int> &out);
    static QString makePersonGroupCode(int parentId, const std::vector<ParlexPersonGroup> &list);
    QString getPersonGroupPath(int groupId, int stopId) const;
    QString getPersonGroupFullName(int groupId) const;
    bool createPersonGroup(int parentId, const QString &name, const QString &note, int *newId);
    int ensurePersonGroupPath(const QString &path, const QString &separator, int *groupId);

    // ---- persons and person types ----
    bool getPerson(ParlexGetPersonRequestMessage &request,
                   ParlexGetPersonResponseMessage &response);
    bool addPerson(ParlexAddPersonRequestMessage &request,
                   ParlexAddPersonResponseMessage &response);
    bool addPersons(ParlexAddPersonsRequestMessage &request,
                    ParlexAddPersonsResponseMessage &response);
    bool modifyPerson(ParlexModifyPersonRequestMessage &request,
                      ParlexModifyPersonResponseMessage &response);
    bool delPerson(ParlexDelPersonRequestMessage &request,
                   ParlexDelPersonResponseMessage &response);
    bool getPersonType(ParlexGetPersonTypeRequestMessage &request,
                       ParlexGetPersonTypeResponseMessage &response);
    bool addPersonType(ParlexAddPersonTypeRequestMessage &request,
                       ParlexAddPersonTypeResponseMessage &response);
    bool deletePersonType(ParlexDeletePersonTypeRequestMessage &request,
                          ParlexDeletePersonTypeResponseMessage &response);
    bool addNvrArchiveType(ParlexAddArchiveTypeRequestMessage &request,
                           ParlexAddArchiveTypeResponseMessage &response);
    bool getNvrArchiveType(ParlexGetArchiveTypeRequestMessage &request,
                           ParlexGetArchiveTypeResponseMessage &response);
    bool delNvrArchiveType(ParlexDeleteArchiveTypeRequestMessage &request,
                           ParlexDeleteArchiveTypeResponseMessage &response);
    void buildPersonTreeNodes(QVector<Node> &out, const std::vector<ParlexPerson> &persons) const;
    QHash<int, ParlexPerson> personCache() const;
    QHash<int, ParlexArchiveType> personTypeCache() const;

    // ---- archives ----
    bool getArchive(ParlexGetArchiveRequestMessage &request,
                    ParlexGetArchiveResponseMessage &response);
    bool addArchive(ParlexAddArchiveRequestMessage &request,
                    ParlexAddArchiveResponseMessage &response);
    bool addArchiveList(ParlexAddArchivesRequestMessage &request,
                        ParlexAddArchivesResponseMessage &response);
    bool modifyArchive(ParlexModifyArchiveRequestMessage &request);
    bool deleteArchive(ParlexDelArchiveRequestMessage &request);
    bool getArchiveListByIdList(ParlexGetBatchArchivesRequestMessage &request,
                                ParlexGetBatchArchivesResponseMessage &response);
    bool getArchiveGroupConfig(ParlexGetArchiveGroupConfigRequestMessage &request,
                               ParlexGetArchiveGroupConfigResponseMessage &response);
    bool setArchiveGroupConfig(ParlexSetArchiveGroupConfigRequestMessage &request,
                               ParlexSetArchiveGroupConfigResponseMessage &response);
    bool ArchiveGroupManualUpdate(ParlexManualUpdateArchiveGroupRequestMessage &request,
                                  ParlexManualUpdateArchiveGroupResponseMessage &response);
    // Appends every archive of the groups, 300 a page. A page that fails stops the load and
    // the result is false (what was appended before stays); true once every page arrived.
    bool getAllPersonInfoByPersonGroupID(const std::vector<int> &groupIds,
                                         std::vector<ParlexArchive> *out);
    void buildArchiveTreeNodes(QVector<Node> &out,
                               const std::vector<ParlexArchive> &archives) const;
    QHash<int, ParlexArchive> archiveCache() const;

    // ---- licence-plate libraries ----
    void initLicensePlateGroup();
    std::vector<ParlexArchiveGroup> getLicensePlateGroupList() const;
    QVector<Node> getLicensePlateGroupTreeNodes();
    bool getLicensePlateLibrary(ParlexGetArchiveGroupRequestMessage &request,
                                ParlexGetArchiveGroupResponseMessage &response);
    bool addLicensePlateLibrary(ParlexAddArchiveGroupRequestMessage &request,
                                ParlexAddArchiveGroupResponseMessage &response);
    bool modifyLicensePlateLibrary(ParlexModifyArchiveGroupRequestMessage &request);
    bool deleteLicensePlateLibrary(ParlexDelArchiveGroupRequestMessage &request);
    static QString getLicensePlateGroupName(const std::vector<ParlexArchiveGroup> &list, int id);
    static int getLicensePlateGroupParentId(const std::vector<ParlexArchiveGroup> &list, int id);
    static void getRootLicensePlateGroup(const std::vector<ParlexArchiveGroup> &list, QString &name,
                                         int &id);
    static void getChildLicensePlateGroupNames(const std::vector<ParlexArchiveGroup> &list,
                                               int parentId, QMap<int, QString> &out);
    static QString makeLicensePlateGroupCode(int parentId,
                                             const std::vector<ParlexArchiveGroup> &list);
    QString getLicensePlateGroupPath(int libraryId, int stopId) const;
    bool createLicensePlateGroup(int parentId, const QString &name, const QString &note,
                                 int *newId);
    int ensureLicensePlateGroupPath(const QString &path, const QString &separator, int *libraryId);

    // ---- picture files and temperature text ----
    static QString getPicCacheDir();
    static QString getPicCacheDir(const QString &pictureSavePath);
    static bool copyToLocalRegistDir(const QString &source, const QString &package,
                                     QString &destination, QString &relativePath);
    static bool copyToRegistDirIn(const QString &cacheDir, const QString &source,
                                  const QString &package, QString &destination,
                                  QString &relativePath);
    static qint64 nextRegistrationNumber();
    static bool adjustedPicture(const QString &source, const QString &destination);
    static QString temperatureToText(float celsius, bool withUnit);
    static QString temperatureToText(float celsius, bool withUnit, int unit);

    // ---- strategies ----
    bool getAiCompareVoiceBroadcastStrategy(
            ParlexGetAiCompareVoiceBroadcastStrategyRequestMessage &request,
            ParlexGetAiCompareVoiceBroadcastStrategyResponseMessage &response);
    bool addAiCompareVoiceBroadcastStrategy(
            ParlexAddAiCompareVoiceBroadcastStrategyRequestMessage &request,
            ParlexAddAiCompareVoiceBroadcastStrategyResponseMessage &response);
    bool setAiCompareVoiceBroadcastStrategy(
            ParlexSetAiCompareVoiceBroadcastStrategyRequestMessage &request,
            ParlexSetAiCompareVoiceBroadcastStrategyResponseMessage &response);
    bool delAiCompareVoiceBroadcastStrategy(
            ParlexDelAiCompareVoiceBroadcastStrategyRequestMessage &request,
            ParlexDelAiCompareVoiceBroadcastStrategyResponseMessage &response);
    bool initAiCompareVoiceBroadcastStrategy();
    QList<ST_MSGVoiceBroadcastStrategy> getAiCompareVoiceBroadcastStrategies() const;
    // The user's strategies, fetched anew; a user whose answer holds none first gets the
    // default pair of the live previews (for all person groups). A failed query adds nothing
    // and gives what the cache held.
    QList<ST_MSGVoiceBroadcastStrategy> loadVoiceStrategiesOrDefaults(int userId);
    bool getMailStrategy(ParlexGetMailStrategyResponseMessage &response);
    bool setMailStrategy(ParlexSetMailStrategyRequestMessage &request);
    bool deleteMailStrategy(ParlexDelMailStrategyRequestMessage &request);
    bool getTemperatureParam(ParlexGetTemperatureParamResponseMessage &response);
    bool setTemperatureParam(ParlexSetTemperatureParamRequestMessage &request);

    // ---- over-temperature reasons and alarms, comparison results ----
    bool getOverTempReason(ParlexGetOverTemperatureReasonRequestMessage &request,
                           ParlexGetOverTemperatureReasonResponseMessage &response);
    bool addOverTempReason(ParlexAddOverTemperatureReasonRequestMessage &request,
                           ParlexAddOverTemperatureReasonResponseMessage &response);
    bool deleteOverTempReason(ParlexDeleteOverTemperatureReasonRequestMessage &request,
                              ParlexDeleteOverTemperatureReasonResponseMessage &response);
    OverTempReason getOverTempReasonById(int id) const;
    bool getOverTemperatureAlarmMessage(ParlexGetOverTemperatureAlarmRequestMessage &request,
                                        ParlexGetOverTemperatureAlarmResponseMessage &response);
    bool getGetCompareResult(ParlexGetCompareAlarmRequestMessage &request,
                             ParlexGetCompareAlarmResponseMessage &response);
    bool getGetSnapCompareResult(ParlexGetSnapCompareResultRequestMessage &request,
                                 ParlexGetSnapCompareResultResponseMessage &response);
    bool getTargetCompareAlarm(ParlexGetTargetCompareAlarmRequestMessage &request,
                               ParlexGetTargetCompareAlarmResponseMessage &response);
    bool setOverTemperatureAlarm(const std::vector<ParlexProcessOverTemperatureAlarm> &alarms);

    // ---- searches on an analysis server (or the login handle) ----
    bool searchSnapFace(ParlexSearchSnapFaceRequestMessage &request,
                        ParlexSearchSnapFaceResponseMessage &response, long handle);
    bool stopSearchSnapFace(ParlexStopSearchSnapFaceRequestMessage &request,
                            ParlexStopSearchSnapFaceResponseMessage &response, long handle);
    bool getSnapInfo(ParlexGetSnapInfoRequestMessage &request,
                     ParlexGeSnapInfoResponseMessage &response, long handle);
    bool queryCategoricalPropertyFace(ParlexQueryCategoricalPropertyFaceRequestMessage &request,
                                      ParlexQueryCategoricalPropertyFaceResponseMessage &response,
                                      long handle);
    bool ctrlFaceCategoricalPropertyNoticeRate(
            ParlexCtrlFaceCategoricalPropertyNoticeRateRequestMessage &request,
            ParlexCtrlFaceCategoricalPropertyNoticeRateResponseMessage &response, long handle);

    // ---- access control ----
    bool getEntranceGuardHistoryRecord(ParlexGetDeviceHistoryAlarmsRequestMessage &request,
                                       ParlexGetDeviceHistoryAlarmsResponseMessage &response);
    bool getAcsFaceCardImageUrl(ParlexGetAcsFaceCardImageUrlRequestMessage &request,
                                ParlexGetAcsFaceCardImageUrlResponseMessage &response);

    QString getChannelGroupName(const std::string &channelUid) const;

    // ---- recorder archives ----
    bool getNvrArchiveGroup(ParlexGetArchiveGroupRequestMessage &request,
                            ParlexGetArchiveGroupResponseMessage &response);
    bool addNvrArchiveGroup(ParlexAddArchiveGroupRequestMessage &request,
                            ParlexAddArchiveGroupResponseMessage &response);
    bool modifyNvrArchiveGroup(ParlexModifyArchiveGroupRequestMessage &request,
                               ParlexModifyArchiveGroupResponseMessage &response);
    bool delNvrArchiveGroup(ParlexDelArchiveGroupRequestMessage &request,
                            ParlexDelArchiveGroupResponseMessage &response);
    bool getNvrPersonInfo(ParlexGetArchiveRequestMessage &request,
                          ParlexGetArchiveResponseMessage &response);
    bool addNvrPersonInfo(ParlexAddArchiveRequestMessage &request,
                          ParlexAddArchiveResponseMessage &response);
    bool motifyNvrPersonInfo(ParlexModifyArchiveRequestMessage &request,
                             ParlexModifyArchiveResponseMessage &response);
    bool delNvrPersonInfo(ParlexDelArchiveRequestMessage &request,
                          ParlexDelArchiveResponseMessage &response);
    QVector<Node> getNvrArchiveGroupTreeNodes();
    static QString makeNodeCode(int index);
    static void convertRadix(const QString &digits, QString &out, int fromBase, int toBase);

signals:
    void personDeleted();

private:
    ZRPClientAIManager();

    // The SDK result kept as last result code; on failure the debug line with its text. An
    // answer that carries a refusal fails too (CuZRPClientManager::answerCode).
    bool sendLogged(ParlexRequestMessage &request, ParlexResponseMessage &response,
                    const char *failureText, long handle);
    // The same on the login handle; on success the answer's paging counters are kept.
    template<class Response>
    bool sendLoggedPaged(ParlexRequestMessage &request, Response &response,
                         const char *failureText);
    // The SDK result (answerCode) not kept; on failure the debug line with the bare number.
    bool sendUnkept(ParlexRequestMessage &request, ParlexResponseMessage &response,
                    const char *failureText);
    static void userLog(int option, const QString &detail);
    static OverTemperatureAlarmRemover &overTemperatureAlarmRemover();
    static QString recordName(const std::string &name);
    // The ids of a delete: the request's own list and the base's list are made the same.
    static std::vector<int> deleteIds(ParlexDelRequestMessage &request, std::vector<int> &idList);

    mutable QMutex m_mutex;
    QMap<QString, long> m_mapServerHandleByUid;
    QMap<int, long> m_mapServerHandleById;
    QMap<long, ST_IAUServerEntry> m_mapServerByHandle;
    QHash<int, ParlexPersonGroup> m_hashPersonGroups;
    QHash<int, ParlexPerson> m_hashPersons;
    QHash<int, ParlexArchiveType> m_hashPersonTypes;
    QHash<int, ParlexArchiveGroup> m_hashPlateGroups;
    QHash<int, ParlexArchive> m_hashArchives;
    QHash<int, OverTempReason> m_hashReasons;
    QMap<int, ST_MSGVoiceBroadcastStrategy> m_mapStrategies;
};
