#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/alarms/search/AlarmSearchCondition.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include "platform/parlex/generated/ParlexAlarms.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <vector>

class AlarmSearchProcessDlg;
class FormAlarmVideoWidget;
class KtPageToolView;
class KtTableView;
class OverTemperatureProcessDialog;
class WaitingState;

// The result page of server, device and channel alarms of the all-alarm search: one page of
// the platform's alarms at a time in a paged table, processing of ticked rows or of one row,
// the clip of an alarm and the download of the 30 seconds around a channel alarm.
class AlarmSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    // Seconds of recording downloaded before and after an alarm.
    static constexpr int kDownloadMargin = 15;

    explicit AlarmSearchWidget(QWidget *parent = nullptr);
    ~AlarmSearchWidget() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void setTips(const QString &str, int type) override;

    void setAlarmCategory(int category);
    int alarmCategory() const { return m_condition.nAlarmCategory; }
    void search(AlarmSearchCondition condition);
    void processSelectedAlarms();

    // The cells of one alarm's row, numbered `number` (first cell: check box, number, alarm id
    // as data id and the row's buttons).
    static KtTableDataList alarmRow(const ParlexAlarmMessage &alarm, int number, int category);
    static QList<KtTableColumn> header(int category);
    // The recording around an alarm at `time` ("yyyy-MM-dd HH:mm:ss"): kDownloadMargin
    // seconds either side; false for a time that does not read.
    static bool downloadRange(const QString &time, QString &begin, QString &end);

    // For the owner and tests.
    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pageTool() const { return m_pPageTool; }
    WaitingState *listWait() const { return m_pListWait; }
    const std::vector<ParlexAlarmMessage> &results() const { return m_vecResults; }
    const QHash<int, ParlexAlarmMessage> &alarmHash() const { return m_hashAlarms; }
    const AlarmSearchCondition &condition() const { return m_condition; }
    AlarmSearchProcessDlg *processDialog() const { return m_pProcessDlg; }
    OverTemperatureProcessDialog *queueDialog() const { return m_pQueueDlg; }
    QString lastTips() const { return m_strTips; }
    int lastTipsType() const { return m_eTipsType; }

signals:
    void download(const QString &channelUid, const QString &beginTime, const QString &endTime,
                  const int &streamId);
    void lockscreen();

public slots:
    void slotGoToPage(int pageNum, int pageSize);
    void slotOperatorButtonClicked(KtOperatorType operatorType, QString dataId);
    void slotAlarmProcessFinised();
    void on_pushButtonSearch_clicked();

private:
    void buildForm();
    const ParlexAlarmMessage *findResult(int id) const;

    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPageTool = nullptr;
    WaitingState *m_pListWait = nullptr; ///< the table waiting for its page
    OverTemperatureProcessDialog *m_pQueueDlg = nullptr;
    AlarmSearchProcessDlg *m_pProcessDlg = nullptr;
    FormAlarmVideoWidget *m_pVideoDlg = nullptr;
    bool m_bProcessFinished = false;
    std::vector<ParlexAlarmMessage> m_vecResults;
    AlarmSearchCondition m_condition;
    QHash<int, ParlexAlarmMessage> m_hashAlarms;
};
