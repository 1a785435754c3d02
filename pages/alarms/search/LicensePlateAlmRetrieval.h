#pragma once

#include "pages/alarms/search/AlarmResultPage.h"
#include "pages/alarms/search/GroupAlarmSearchCondition.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include "platform/parlex/generated/ParlexAlarms.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class AlarmSearchProcessDlg;
class FileTransStateEvent;
class KtPageToolView;
class KtTableView;
class OverTemperatureProcessDialog;
class WaitingState;

// The licence-plate alarms of the all-alarm search: one page of plate comparison alarms at a
// time; the plate snapshot of every alarm of the page is fetched from its analysis server and
// the table filled once every snapshot has been accounted for, in the alarms' order. A
// snapshot that cannot be fetched (no connection to its server, a failed transfer) shows the
// placeholder, and its row is listed all the same. Rows are processed through the alarm
// processing dialogs, play the recording around the alarm, or ask for its clip.
//
// Each page's transfers are kept by task id with the page's generation; reports of transfers
// of an earlier page are ignored.
class LicensePlateAlmRetrieval : public AlarmResultPage
{
    Q_OBJECT
public:
    using Record = ParlexQueryTargetCompareAlarm;
    using PageQuery = std::function<bool(ParlexGetTargetCompareAlarmRequestMessage &,
                                         ParlexGetTargetCompareAlarmResponseMessage &)>;
    using HandleLookup = std::function<long(const QString &serverUid)>;
    using TaskQueue = std::function<int(long handle, const QString &local, const QString &remote,
                                        QObject *receiver)>;

    static const QString kPlaceholder;

    explicit LicensePlateAlmRetrieval(QWidget *parent = nullptr);
    ~LicensePlateAlmRetrieval() override;

    using AlarmResultPage::search;
    void search(GroupAlarmSearchCondition condition) override;
    void processSelectedAlarms() override;

    // Tests put in their own query, server handles and transfer queue.
    void setPageQuery(PageQuery query) { m_fnQuery = std::move(query); }
    void setHandleLookup(HandleLookup lookup) { m_fnHandle = std::move(lookup); }
    void setTaskQueue(TaskQueue queue) { m_fnQueue = std::move(queue); }

    // The request of one page: page at least 1, size at least 10; the time range only when
    // it splits at "~" into two parts.
    static ParlexGetTargetCompareAlarmRequestMessage buildRequest(
            const GroupAlarmSearchCondition &condition, int userId, int pageNum, int pageSize);

    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pageTool() const { return m_pPageTool; }
    WaitingState *listWait() const { return m_pListWait; }
    const std::vector<Record> &receivedRecords() const { return m_vecReceived; }
    const std::vector<Record> &shownRecords() const { return m_vecShown; }
    const ParlexGetTargetCompareAlarmRequestMessage &lastRequest() const { return m_lastRequest; }
    OverTemperatureProcessDialog *queueDialog() const { return m_pQueueDlg; }
    AlarmSearchProcessDlg *processDialog() const { return m_pProcessDlg; }

public slots:
    void slotGoToPage(int pageNum, int pageSize);
    void slotOperatorButtonClicked(KtOperatorType operatorType, QString dataId);
    void slotAlarmProcessFinised();

protected:
    bool event(QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override { }
    void doAfterWidgetShow() override { }

private:
    struct Pending
    {
        int generation = 0;
        int index = -1;
        Record record;
    };

    void buildForm();
    void initTableView();
    static QList<KtTableColumn> organizeHeaders();
    void downloadPictures();
    void processTransEvent(const FileTransStateEvent *event);
    void collect(int index, const Record &record);
    void loadInfo();
    KtTableDataList rowOf(int number, const Record &record) const;
    const Record *receivedById(int alarmId) const;
    void openAlarmProcessDialog(const QList<int> &alarmIds);

    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPageTool = nullptr;
    WaitingState *m_pListWait = nullptr; ///< the table waiting for its page
    AlarmSearchProcessDlg *m_pProcessDlg = nullptr;
    OverTemperatureProcessDialog *m_pQueueDlg = nullptr;

    GroupAlarmSearchCondition m_condition;
    ParlexGetTargetCompareAlarmRequestMessage m_lastRequest;
    std::vector<Record> m_vecReceived;
    std::map<int, Record> m_mapCollected; // by row index
    std::vector<Record> m_vecShown;
    std::map<int, Pending> m_mapPending; // by task id
    int m_nGeneration = 0;
    int m_nExpected = 0;
    // The page is read again after alarms were processed: its end says so (one message), not
    // "search finished".
    bool m_bAfterProcessing = false;
    bool m_bEndsProcessing = false; // the page being loaded is such a reading
    int m_nFinished = 0;
    int m_nFailed = 0;
    int m_nPageNum = 1;
    int m_nPageSize = 10;

    PageQuery m_fnQuery;
    HandleLookup m_fnHandle;
    TaskQueue m_fnQueue;
};
