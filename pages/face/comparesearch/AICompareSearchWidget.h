#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/face/comparesearch/WriteExcelInThread.h"

#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexPersons.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <vector>

class AICompareSearchExport;
class CalendarWidget;
class CompareTableWidget;
class DevProgressDialog;
class FileTransStateEvent;
class KtCheckboxComboBox;
class KtComboBoxWithTree;
class KtLoaddingWidget;
class KtPageToolView;
class KtTreeView;
class PagedListWait;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QThread;

// The comparison record search page: stored face comparisons (snapshot against library face,
// with body temperature) by library or by cameras, time range, person type, temperature state
// and ID number, a page at a time; every record's two pictures are fetched and the record
// becomes a card as soon as they are there. The export writes every matching record (with the
// chosen picture beside the workbook) to one workbook.
class AICompareSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 19;
    static constexpr int kExportPageSize = 100;

    explicit AICompareSearchWidget(QWidget *parent = nullptr);
    ~AICompareSearchWidget() override;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void processSpecialParam(const ParamMap &params) override;

    // The request of the form's conditions for a page (the channels as uids).
    ParlexGetSnapCompareResultRequestMessage buildRequest(int pageNum, int pageSize,
                                                          bool *noChannel = nullptr) const;

    // For tests.
    CompareTableWidget *table() const { return widgetTableStudent; }
    KtPageToolView *pageTool() const { return widgetPageTool; }
    QPushButton *searchButton() const { return pushButtonSearch; }
    QLineEdit *idEdit() const { return lineEditId; }
    QLineEdit *timeEdit() const { return lineEditTime; }
    QComboBox *searchTypeBox() const { return comboBoxSearchType; }
    QComboBox *temperatureBox() const { return comboBoxTemperature; }
    QComboBox *typeBox() const { return comboBoxType; }
    KtCheckboxComboBox *channelBox() const { return comboBoxChannel; }
    QList<int> pendingTaskIds() const { return m_pageTasks.keys(); }
    bool isExporting() const { return m_bIsExporting; }
    bool isSubscribed() const { return m_bSubscribed; }
    int generation() const { return m_nGeneration; }

public slots:
    void slotGoToPage(int pageNum, int pageSize);
    void showKtCalendarWidget(bool state);
    void slotCalendarChanged(const QDateTime &startTime, const QDateTime &stopTime);
    void on_pushButtonSearch_clicked();
    void getPersonType();
    void slotSearchSuccess();
    void slotSearchFailed();
    void slotSearchTypeChanged(int index);
    void on_pushButtonExport_clicked();
    void slotDeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType);
    void slotExportParamConfirmed(const QString &exportRsFileName, int type);
    // The workbook of the export was written, or not.
    void closeProcessDialog(const ExcelSaveResult &result);
    // Cancel on the export's progress: the export stops without a workbook.
    void slotExportCancelled();

signals:
    void saveExcel(const QString &file, const ExcelDataList &excelList);
    // The export has ended (tests): whether the workbook was written.
    void exportEnded(bool written);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void showEvent(QShowEvent *event) override;

private:
    struct PageTask
    {
        int generation = 0;
        int index = 0;
        SnapCompareRecord record;
    };
    void buildForm();
    void initConditions();
    void subscribe(bool on);
    void fillChannelComboBox(const std::vector<ParlexDevice> &devices);
    void refreshChannelComboBox();
    bool startDownloadPic(const SnapCompareRecord &record, bool isLast, int index);
    void processTransEvent(const FileTransStateEvent *e);
    void processExportEvent(const FileTransStateEvent *e);
    void setTemperatureCompareInfo(const SnapCompareRecord &record, int index);
    void removeTaskFromTaskid(int taskId);
    void finishPage();
    // Export.
    void exportDownloadPic(const std::vector<SnapCompareRecord> &records);
    void appendExcelRows(const std::vector<SnapCompareRecord> &records);
    void exportFailed(SnapCompareRecord record);
    void checkExportEnd();
    void saveDataInExcel();
    void endExport();
    QString libraryOf(const SnapCompareRecord &record) const;
    int temperatureUnit() const;

    QLabel *labelSearchType = nullptr;
    QComboBox *comboBoxSearchType = nullptr;
    KtCheckboxComboBox *comboBoxChannel = nullptr;
    KtComboBoxWithTree *comboBoxOrg = nullptr;
    QLineEdit *lineEditTime = nullptr;
    QComboBox *comboBoxType = nullptr;
    QComboBox *comboBoxTemperature = nullptr;
    QLineEdit *lineEditId = nullptr;
    QPushButton *pushButtonSearch = nullptr;
    QPushButton *pushButtonExport = nullptr;
    CompareTableWidget *widgetTableStudent = nullptr;
    KtPageToolView *widgetPageTool = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the table waiting for its page
    QPointer<KtTreeView> m_pLibTree;
    CalendarWidget *m_pCalendar = nullptr;
    QPointer<AICompareSearchExport> m_pExportDialog;
    QPointer<DevProgressDialog> m_pProgress;

    std::vector<SnapCompareRecord> m_vecCompareResults;
    std::vector<ParlexPersonGroup> m_vecPersonGroups;
    QHash<int, PageTask> m_pageTasks;
    int m_nGeneration = 0;
    bool m_bLastTaskQueued = false;
    bool m_bSubscribed = false;
    bool m_bShownOnce = false;

    // Export state.
    int m_nExportSerial = 0; ///< counts the exports begun: an answer of an earlier one is stale
    bool m_bIsExporting = false;
    bool m_bFetchDone = false;
    QString m_strExportFileName;
    int m_exportImageType = 0;
    int m_nFetchFailCount = 0;
    int m_nFetchedCount = 0;
    int m_nExportTotal = 0;
    int m_nDownloadFailCount = 0;
    int m_nDownloadSuccessCount = 0;
    ExcelDataList m_excelDataList;
    QHash<int, SnapCompareRecord> m_exportTasks;
    WriteExcelInThread *m_pWriter = nullptr;
    QThread *m_pWriterThread = nullptr;
};
