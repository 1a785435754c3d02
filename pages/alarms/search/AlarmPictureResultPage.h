#pragma once

#include "pages/alarms/search/AlarmPictureRecord.h"
#include "pages/alarms/search/AlarmResultPage.h"
#include "serverlink/CuZRPClientManager.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include "platform/parlex/generated/ParlexThermal.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class AlarmSearchProcessDlg;
class FileTransStateEvent;
class FileTransTask;
class KtPageToolView;
class KtTableView;
class WaitingState;

// The shared part of the result lists of analysis alarms (over-temperature and face
// comparison): one page of alarms at a time, the snapshot and person pictures of each alarm
// fetched from the analysis server that holds them, a row added when an alarm's transfer has
// ended, and the row buttons (process, clip, download). Rows stand in the order of the page's
// list (the platform's, newest first), numbered by their place in it, in whatever order their
// pictures arrive.
//
// Transfers are kept by task id: the event of a task that is no longer pending (a second
// failure report of the same task, or a task of a page that was replaced since) is ignored.
class AlarmPictureResultPage : public AlarmResultPage
{
    Q_OBJECT
public:
    // The alarm of a row; face-comparison entries fill its first four parts.
    using Alarm = ParlexQueryOverTemperatureAlarm;
    // Queues a transfer and answers its task id (negative when refused).
    using TransferQueue = std::function<int(const FileTransTask &task)>;
    // The connection handle of an analysis server (0 or less: no connection).
    using ServerHandleLookup = std::function<long(const QString &serverUid)>;
    static void setTransferQueue(TransferQueue queue);
    static void setServerHandleLookup(ServerHandleLookup lookup);

    static constexpr int kDownloadMargin = 15;
    static const QString kNoPicture;
    static const QString kUnloadedPicture;

    explicit AlarmPictureResultPage(QWidget *parent = nullptr);
    ~AlarmPictureResultPage() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override { }
    void setTips(const QString &str, int type) override;

    // Queues the pictures of a page's alarms (also the entry point of tests).
    void loadAlarmList(const std::vector<Alarm> &alarms);

    // For the owner and tests.
    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pageTool() const { return m_pPageTool; }
    QList<int> pendingTaskIds() const { return m_mapPending.keys(); }
    const std::vector<Alarm> &alarmList() const { return m_vecAlarms; }
    bool isLoading() const { return m_bLoading; }
    WaitingState *listWait() const { return m_pListWait; }
    bool hasQueried() const { return m_nGeneration > 0; }
    AlarmSearchProcessDlg *processDialog() const { return m_pProcessDlg; }

public slots:
    void slotGoToPage(int pageNum, int pageSize);
    void slotOperatorButtonClicked(KtOperatorType operatorType, QString alarmId);
    void slotAlarmProcessFinised();
    void loadInfo(int alarmId);

protected:
    bool event(QEvent *event) override;

    // One page of alarms from the platform; the paging values of the answer.
    virtual bool queryPage(int pageNum, int pageSize, std::vector<Alarm> &alarms,
                           ZrpPageInfo &paging, QString &error) = 0;
    virtual QList<KtTableColumn> organizeHeaders() const = 0;
    // The cells after the Information cell.
    virtual void appendDetailCells(KtTableDataList &row, const Alarm &alarm) const = 0;
    virtual void openEdit(const Alarm &alarm) = 0;
    // True when a finished transfer's pictures may make a row.
    virtual bool picturesUsable(const AlarmPictureRecord &record) const;
    // The page's pictures started to be fetched / every one has ended.
    virtual void transfersStarted() { }
    virtual void transfersEnded();

    bool slotDownLoadPicture(ParlexCompareResultPersonInfo personFaceInfo,
                             ParlexCompareResultSnapFaceInfo snapFaeInfo, int alarmID,
                             const QString &serverUid, bool bLast);
    void processTransEvent(const FileTransStateEvent *transEvent);
    void removeTaskFromTaskid(int taskId);
    void setControlsEnabled(bool enabled);
    Alarm storedAlarm(int alarmId) const { return m_mapAlarms.value(alarmId); }
    static KtTableData textCell(const QString &text);
    static QString keyText(const char *key);
    // Snap time and status; for a processed alarm also who processed it and when. True for a
    // processed alarm (its result cells follow).
    static bool appendStateCells(KtTableDataList &row, const ParlexAlarmMessage &alarm,
                                 const QString &executant);
    // The request fields every page query shares: the caller, any alarm, the processing
    // state, the page, and the time range ("begin~end").
    template<typename Request>
    static void fillPageRequest(Request &request, int processState, const QString &timeRange,
                                int pageNum, int pageSize);
    template<typename Response>
    static void readPaging(const Response &response, ZrpPageInfo &paging);
    static int currentUserId();
    // True for the built-in placeholders, which stand in for a picture and are never fetched.
    static bool isPlaceholder(const QString &path);
    QString informationText(const Alarm &alarm, QString &toolTip) const;
    QList<int> checkedAlarmIds();
    // The page read again after alarms were processed: it ends in the one message that they
    // were, not "search finished".
    void reloadAfterProcessing(int pageNum, int pageSize);

    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPageTool = nullptr;
    WaitingState *m_pListWait = nullptr; ///< the table waiting for its page
    AlarmSearchProcessDlg *m_pProcessDlg = nullptr;
    bool m_bLoading = false;

private:
    void buildForm();
    void findAlarmInfo(const QString &alarmId, QString &uid, QString &time, QString &name) const;
    // The table row a new row of the alarm at `listIndex` goes to: after every row of an alarm
    // before it in the list.
    int rowForListIndex(int listIndex) const;

    QMap<int, AlarmPictureRecord> m_mapPending; // by task id
    QMap<int, Alarm> m_mapAlarms; // by alarm id
    QMap<int, AlarmPictureRecord> m_mapPictures; // by alarm id
    QHash<int, int> m_mapListIndex; // alarm id -> its place in the page's list
    std::vector<Alarm> m_vecAlarms;
    int m_nPageNum = 1;
    int m_nPageSize = 10;
    bool m_bAllQueued = false;
    int m_nPageAlarmCount = 0;
    // The page is read again after alarms were processed: its end says so (one message), not
    // "search finished".
    bool m_bAfterProcessing = false;
    bool m_bEndsProcessing = false; // the page being loaded is such a reading
    // Bumped by every query: a queuing loop of an older page stops.
    int m_nGeneration = 0;
};

template<typename Request>
void AlarmPictureResultPage::fillPageRequest(Request &request, int processState,
                                             const QString &timeRange, int pageNum, int pageSize)
{
    request.user_id = currentUserId();
    request.alarm_id = -99999;
    request.processing_state = processState;
    request.page_number = pageNum;
    request.page_size = pageSize;
    const QStringList range = timeRange.split(QLatin1Char('~'));
    if (range.size() == 2) {
        request.setStartTime(range.at(0).toStdString());
        request.setEndTime(range.at(1).toStdString());
    }
}

template<typename Response>
void AlarmPictureResultPage::readPaging(const Response &response, ZrpPageInfo &paging)
{
    paging.pageNumber = response.page_number;
    paging.pageCount = response.page_count;
    paging.pageSize = response.page_size;
    paging.totalCount = response.total_count;
}
