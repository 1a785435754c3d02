#pragma once

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexMaps.h"
#include "platform/parlex/generated/ParlexMisc.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "platform/parlex/generated/ParlexStatistics.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "platform/zrp/ZrpTypes.h"
#include "widgets/tree/Node.h"

#include <functional>
#include <memory>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

class QThread;
class QTimer;
class KtTreeView;
class SnapPicAutoCleanObj;

// The program's one connection to the platform's central management server: login, the
// caches of what the platform said about the logged-in user (devices, channels,
// organizations, type tables), the notification queue drained on the GUI thread, the
// device and organization tree nodes and the play URL of a channel.
//
// Reached through instance(); created on first use and never destroyed. Every operation
// except the SDK callbacks runs on the GUI thread.
class ZrpClient : public QObject
{
    Q_OBJECT
public:
    // What happens when the main server's link is lost; restartApplication by default.
    using RestartHandler = std::function<void()>;
    // Who takes a lost face-analysis server handle (the face request manager fills it);
    // until one is set the loss is only logged.
    using AnalysisLinkLostHandler = std::function<void(long handle)>;

    static ZrpClient *instance();

    static void setRestartHandler(RestartHandler handler);
    static void setAnalysisLinkLostHandler(AnalysisLinkLostHandler handler);

    // ---- connection and login ----
    bool login(const QString &serverAddress, int port, const QString &userName,
               const QString &password);
    bool getCurUserChannel();
    void getCMUID(QString &out) const;
    void getLastErrorText(QString &out) const;
    int getLastErrorCode() const { return m_nLastErrorCode; }
    void getLoginInfo(QString &serverAddress, int &port, QString &userName,
                      QString &password) const;
    // After the platform accepted a change of the signed-in user's own password: the
    // sign-in password kept for this session becomes the new one.
    void setSignInPassword(const QString &password) { m_strPassword = password; }
    long getLoginHandle() const { return m_lLoginHandle; }
    long getUserId() const { return m_lUserId; }
    QString getClientUid() const { return m_strClientUid; }
    // Empties every cache (done by login before it asks the server).
    void resetCaches();
    // Rebuilds the channel map from the privilege set.
    void buildChannelMap();

    // Called by the SDK callbacks; public so that the free functions reach them.
    static int connectionStateChanged(int event, long handle);
    static bool isGuiThread();

    // ---- notifications ----
    void doRecvAlarm(ParlexMessage *message);
    bool doProcessAlarm(ParlexMessage *message);
    bool processDeviceOnlineMessage(ParlexDeviceOnlineNotifyMessage *message);
    int processAddChannelNotifyMessage(ParlexAddChannelNotifyMessage *message);
    int queuedMessageCount() const;
    int retryMessageCount() const { return m_mapRetry.size(); }

    // ---- device-type predicates ----
    static bool isIPCDeviceType(int type);
    static bool isRecorderDeviceType(int type);
    static bool isNoConfigDeviceType(int type);
    static bool isTemperatureDeviceType(int type);
    static bool isDeviceType16(int type);
    static bool isDeviceType18(int type);

    // ---- device and channel caches ----
    std::vector<ParlexDevice> &getDevices();
    ParlexDevice *getDevicesById(int id);
    ParlexDevice *getDevicesByUid(const std::string &uid);
    std::map<int, std::vector<ParlexChannel>> &getChannelList();
    const std::map<int, std::vector<ParlexChannelPrivilege>> &getChannelPrivilegeMap() const;
    void getChannelsOfDevice(int deviceId, std::vector<ParlexChannel> &out) const;
    ParlexChannel *getChannelById(int id);
    ParlexChannel *getChannelByUid(const std::string &uid);
    QString getChannelNameByUid(const std::string &uid);
    QString getChannelShowName(const std::string &uid);
    int getDeviceTypeByChannelUid(const std::string &uid);
    void getChannelsOfMap(int mapId, QMap<int, ParlexChannel> &out) const;
    bool isAlarmValid(const ParlexAlarmMessage &alarm);
    bool isAccessProtocol3Channel(int channelId);
    const QMap<int, ParlexChannel> &getChannelMap() const { return m_mapChannels; }
    // The privilege set and the raw cached records (tests and managers that fill them).
    ParlexDeviceChannelPrivilege &privilegeSet();
    ParlexGetUserResponseMessage &loginUserResponse() { return *m_pLoginUser; }
    ParlexGetParlexTypeResponseMessage &typeTables() { return *m_pTypes; }

    // ---- organizations ----
    QList<ParlexGroup> &getOrgas() { return m_listOrgas; }
    ParlexGroup *getOrgaById(int id);
    void getGroupCodes(QStringList &out) const;
    bool getSubOrgas(const QString &code, std::vector<ParlexGroup> &out) const;

    // ---- users and privileges ----
    bool getCurrentUser(ParlexUser &out) const;
    void getCurUserMenuPrivileges(std::vector<ParlexMenuPrivilege> &out) const;
    bool getMenuPrivileges(std::vector<ParlexMenuPrivilege> &out, int userId);
    bool getCurUserMenuPrivilegeById(int id, ParlexMenuPrivilege &out);
    bool hasMenuPrivilege(int id);
    bool getChannelPrivilege(int menuPrivilegeId, std::vector<ParlexChannelPrivilege> &out) const;
    void getCurUserChannelPrivileges(std::vector<ParlexChannelPrivilege> &out);
    bool hasChannelPrivilege(int channelId, int privilegeId) const;
    // Plain (decrypted) name of the logged-in user; empty before login.
    QString currentUserName() const;

    // ---- type tables ----
    const ParlexAlarmRank *getAlarmRankById(int id) const;
    void getAlarmRankList(std::vector<ParlexAlarmRank> &out) const;
    const ParlexAlarmType *getAlarmTypeByCode(int code) const;
    QString getAlarmTypeName(int code) const;
    const ParlexDeviceType *getDeviceTypeByCode(int code) const;
    const ParlexDeviceType *getDeviceTypeById(int id) const;
    const ParlexDeviceProvider *getDeviceProviderByProtocol(int protocol) const;
    const ParlexLogTypeOption *getLogTypeOptionById(int id) const;
    const ParlexPersonType *getPersonTypeById(int id) const;
    const ParlexOverTemperatureReason *getOverTempReasonById(int id) const;

    // ---- cache updates ----
    void addDeviceToCurUser(const ParlexDevice &device, std::vector<ParlexChannel> channels);
    void removeDevicesFromCurUser(const std::vector<int> &ids);
    void modifyDeviceOfCurUser(const ParlexDevice &device);
    void notifyDeviceChanged(const ParlexDevice &device);
    void updateDeviceTree(ParlexDeviceShowType type);
    void changeChannelInfo(const ParlexChannel *channel);
    void changeChannelState(ParlexChannel *channel, int state);
    void changeDeviceState(ParlexDevice *device, int state);
    bool setChannelsState(int deviceId, int state);
    void updateIPCChannelUid(int deviceId, const QString &deviceUid);
    void addOrga(const ParlexGroup &orga);
    void modifyOrga(const ParlexGroup &orga);
    void deleteOrga(int id);
    void addPersonType(const ParlexPersonType &type);
    void deletePersonType(int id);
    void addOverTmpReason(int id, const std::string &name);
    void deleteOverTmpReason(int id);

    // ---- filters and channel uids ----
    void filterDevices(std::vector<ParlexDevice> &devices, int kind) const;
    std::map<int, std::vector<ParlexChannel>> filterDeviceChannelMap(
            const std::map<int, std::vector<ParlexChannel>> &channels, int kind);
    static bool splitChannelUid(const std::string &uid, std::string &deviceUid, int &channelNo);

    // ---- tree nodes ----
    static QString getNodeIconPath(int type, int state);
    void initDeviceTree(const std::vector<ParlexDevice> &devices,
                        const std::map<int, std::vector<ParlexChannel>> &channels, int privilegeId,
                        QVector<Node> &nodes);
    void fillDeviceTree(KtTreeView *view);
    QString fillDeviceToolTip(const ParlexDevice &device, const QString &name) const;
    void appendOrgaUserNodes(const ParlexGroup &orga, QVector<Node> &nodes);
    QVector<Node> getOrgaUserNodes();
    void fillOrgaTree(KtTreeView *view);
    void fillOrgaCheckTree(KtTreeView *view);
    QVector<Node> getOrgaItemList();
    QVector<Node> getOrgaNodesByCode(const QString &code);
    QVector<Node> getOrgaNodesByOrgaId(int id);
    QVector<Node> buildPersonGroupTreeNodes(const QList<ParlexPersonGroup> &groups) const;
    QVector<Node> buildArchiveGroupTreeNodes(const QList<ParlexArchiveGroup> &groups) const;
    QVector<Node> buildLicensePlateGroupTreeNodes(const QList<ParlexArchiveGroup> &groups) const;
    QVector<Node> buildMapTreeNodes(const std::vector<ParlexLocalMap> &maps) const;
    QVector<Node> getDeviceTypeList() const;
    QVector<Node> getDeviceProviderList() const;
    QVector<Node> getPersonTypeList() const;
    QVector<Node> getOverTempReasonList() const;
    QVector<Node> getLogTypeList() const;
    QVector<Node> getLogTypeOptionList() const;
    QVector<Node> getAlarmStateNodes() const;
    static bool isPlayableTreeItem(const QString &uid, int type, int count);

    // ---- play URL ----
    bool getPlayUrl(QString &url, int channelId, int streamId, const QString &startTime,
                    const QString &endTime, const QString &playRecTime, int type);
    bool buildPlayUrl(QString &url, const ParlexChannel *channel, int streamId,
                      const QString &startTime, const QString &endTime, const QString &playRecTime,
                      int type);
    static bool parsePlayUrl(const QString &url, QMap<QString, QString> &out);
    // The URL for a media server reply; "127.0.0.1" becomes the login address.
    QString formatPlayUrl(const ParlexGetMediaServerResponseMessage &server,
                          const std::string &channelUid, int streamId, const QString &startTime,
                          const QString &endTime, const QString &playRecTime, int type) const;

public slots:
    void processAlarm();
    void quitThread(bool ret);

signals:
    void signalDeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType);
    void signalOrgaInfoChanged(ParlexOrga orga, ParlexOperatorType operatorType);
    void signalAlarmNotifyReceived(ParlexAlarmInfo info);
    void signalLogoutNotifyReceived(int reason);
    void signalCompareFaceNotifyReceived(ParlexCompareFaceNotifyMessageList list);
    void signalCompareNotifyReceived(ParlexCompareNotifyMessageList list);
    void signalEntranceGuardCompareNotifyReceived(ParlexCompareNotifyMessageList list);
    void signalSearchSnapFaceNotifyReceived(ParlexSearchSnapFaceInfoList list, int total, bool end);
    void signalBackupDatabaseNotifyReceived(int process);
    void signalRestoreDatabaseNotifyReceived(int process);
    void signalPersonTypeChanged();
    void signalOverTmpReasonChanged();
    void signalDeviceUpgradeNotifyReceived(ST_MSGDevUpdateProgressList list);
    void signalUpdateDeviceTree(ParlexDeviceShowType type);
    void signalProcessOverTemperatureAlarm(QList<int> ids);
    void signalAINVRSearchFaceNotifyReceived(ST_MSGSearchNvrSnapNotifyInfoList p_SnapNotifyInfoList,
                                             int p_nTotal, bool p_bEndFlag);
    void signalNvrArchivesUploadingNotifyMessage(int type, ST_MSGNvrUploadNotifyInfoList infoList);
    void signalQueryCategoricalPropertyFaceNotifyMessage(
            ST_MSGQueryCategoricalPropertyFaceNotifyList p_CategoricalPropertyFaceNotifyList,
            int p_nTotal, bool p_bEndFlag);
    void signalParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(
            ST_MSGCenterDetectionDevAndSnapStatistics p_CenterDetectionDevAndSnapStatistics);
    void signalUserOperateNotifyMessage(ST_MSGOperationInfo info);
    void signalParlexSyncGuardianStateNotifyMessage(
            ST_MSGGuardianSyncStateList p_GuardianSyncStateList, bool p_bEndFlag);

private:
    ZrpClient();
    ~ZrpClient() override;

    bool loginFailed(int code);
    void mergeChannelPage(ParlexDeviceChannelPrivilege &page);
    void cleanSnapshotsIfDue();
    void onLoginLinkLost();

    QString m_strClientUid;
    QString m_strServerAddress;
    int m_nServerPort = 10086;
    QString m_strUserName;
    QString m_strPassword; // as typed; kept in memory only, never logged or stored
    long m_lLoginHandle = 0;
    long m_lUserId = 0;
    std::string m_strCMUID;
    std::unique_ptr<ParlexGetUserResponseMessage> m_pLoginUser;
    QList<ParlexGroup> m_listOrgas;
    std::unique_ptr<ParlexGetUserChannelResponseMessage> m_objChannelInfo;
    std::unique_ptr<ParlexGetParlexTypeResponseMessage> m_pTypes;
    QMap<int, ParlexChannel> m_mapChannels;
    QVector<ParlexMessage *> m_objMessageList;
    mutable QMutex m_mutexMessages;
    QMap<ParlexMessage *, int> m_mapRetry;
    QTimer *m_pDrainTimer = nullptr;
    int m_nLastErrorCode = 0;
    QThread *m_pCleanThread = nullptr;
    std::unique_ptr<SnapPicAutoCleanObj> m_pCleanWorker;
    QDateTime m_lastCleanTime;
    bool m_bDraining = false;
};

Q_DECLARE_METATYPE(ParlexOperatorType)
Q_DECLARE_METATYPE(ParlexDeviceShowType)
