#pragma once

#include "pages/plates/PlateFileChooser.h"
#include "pages/plates/search/PlateSnapBatch.h"

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "serverlink/face/SnapSearchRules.h"
#include "widgets/sheet/ExcelSaveResult.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/tree/Node.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

#include <functional>
#include <map>
#include <vector>

class AddLicensePlateInfo;
class CarBigImageWidget;
class DevProgressDialog;
class FileTransStateEvent;
class FormAlarmVideoWidget;
class GisMapTrackReplayDialog;
class KtPageToolView;
class KtTableView;
class KtTreeView;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class WaitingState;

// The licence-plate snapshot search: the plate snapshots the plate cameras took in a time
// range, optionally only plates holding a text, a page at a time in a table with the plate
// picture in a cell. A row plays the recording around its snapshot, shows the scene picture,
// or adds the plate to a plate library (or shows its entry). All records of the search can be
// exported into a workbook with their pictures, and the checked rows replayed as a track over
// the maps.
//
// The query goes to the platform on the login handle; the pictures come from the analysis
// server that holds them, each page's downloads counted by a PlateSnapBatch. A row whose
// picture did not arrive keeps its place with the placeholder picture.
class AiSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 28;
    static constexpr int kSearchTimeoutMs = 20000;
    static constexpr int kDebounceMs = 200;
    static constexpr int kExportPageSize = 50;

    using SnapQuery = std::function<bool(ParlexGetSnapInfoRequestMessage &,
                                         ParlexGeSnapInfoResponseMessage &)>;
    using ChannelGrouper =
            std::function<int(const QVector<Node> &, SnapSearchRules::ChannelsByServer &)>;
    using HandleLookup = std::function<long(const QString &serverUid)>;
    using TaskQueue = std::function<int(long handle, const QList<QPair<QString, QString>> &files,
                                        QObject *receiver)>;

    explicit AiSearchWidget(QWidget *parent = nullptr);
    ~AiSearchWidget() override;

    // Tests put in their own query, grouping, server handles, transfer queue and save dialog.
    void setSnapQuery(SnapQuery query) { m_fnQuery = std::move(query); }
    void setChannelGrouper(ChannelGrouper grouper) { m_fnGrouper = std::move(grouper); }
    void setHandleLookup(HandleLookup lookup) { m_fnHandle = std::move(lookup); }
    void setTaskQueue(TaskQueue queue) { m_fnQueue = std::move(queue); }
    PlateFileChooser &fileChooser() { return m_chooser; }
    // The local cache file of a picture of an analysis server (empty: refused name).
    static QString localPictureOf(const SnapInfoRecord &record, const QString &remote);

    bool isSearching() const { return m_bSearching; }
    bool isExporting() const { return m_bExporting; }
    const PlateSnapBatch &batch() const { return m_batch; }
    const SnapSearchRules::ChannelsByServer &channelMap() const { return m_mapIAUChannels; }
    // The rows shown: record and its local plate picture (empty when it did not arrive).
    const std::vector<SnapInfoRecord> &pageRecords() const { return m_vecPageRecords; }
    const QStringList &pagePictures() const { return m_listPagePictures; }
    int pageNumber() const { return m_nPageNumber; }
    int pageSize() const { return m_nPageSize; }
    int totalCount() const { return m_nTotalCount; }
    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pageTool() const { return m_pPageTool; }
    WaitingState *listWait() const { return m_pListWait; }
    KtTreeView *tree() const { return treeView; }
    QDateTimeEdit *startEdit() const { return dateTimeEditStart; }
    QDateTimeEdit *endEdit() const { return dateTimeEditEnd; }
    QLineEdit *plateEdit() const { return lineEditName; }
    QPushButton *findButton() const { return pushButtonFind; }
    QPushButton *exportButton() const { return pushButtonExport; }
    QPushButton *trackButton() const { return pushButtonTrack; }
    CarBigImageWidget *bigImage() const { return m_pBigImage; }
    GisMapTrackReplayDialog *trackDialog() const { return m_pTrackDialog; }
    int preStartSearch();
    QString lastTip() const { return m_strTips; }
    // The result of the last export: 0 none yet, 1 written whole, 2 written with rows
    // missing their picture or pages that failed, 3 not written.
    enum ExportResult { ExportNone = 0, ExportWhole = 1, ExportPartial = 2, ExportFailed = 3 };
    int lastExportResult() const { return m_nLastExportResult; }
    // The workbook proposed to the save dialog.
    static QString proposedExportPath(const QString &folder, const QDateTime &now);

public slots:
    void slot_AdjustDatetime(const QDateTime &datetime);
    void slot_ExportLicensePlateInfo(bool bFlag);
    void on_pushButtonReset_clicked();
    void on_pushButtonFind_clicked();
    void slotFuzzyQuery();
    void slot_SearchOutTime();
    void slot_GoToPage(int pageNum, int pageSize);
    void slot_GetSnapInfo(int pageNum, int pageSize);
    void slot_OperatorButtonClicked(KtOperatorType type, QString userData);
    void slot_addToLibSuccess();
    void slot_writeFileResponse(int total, int currNum);
    void slot_writeFileSaved(ExcelSaveResult result);
    // Cancel while the pictures of an export are collected.
    void slot_exportCancelled();
    void slot_writeFileFinished();
    void slot_behaviorTrack();

protected:
    bool event(QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doConfirm() override { }
    void doCancel() override { }

private:
    void buildForm();
    void initTable();
    void loadDeviceTree();
    int getIAUAndChannelsSelected();
    std::vector<std::string> chosenChannels() const;
    void downloadPagePictures();
    void downloadPic(const SnapInfoRecord &record, int index);
    void downloadMaxPic(int index);
    void processTransEvent(const FileTransStateEvent *event);
    void checkDownloadFinished();
    void fillResultTable();
    void endSearch();
    void updatePageTool(const ParlexGeSnapInfoResponseMessage &response);
    // Export.
    void resetExportState();
    void exprotLogicProcessing(int page, int pageSize);
    void exportPageDone();
    void startExportThread();
    void updatePictureProgress();

    // The form.
    QDateTimeEdit *dateTimeEditStart = nullptr;
    QDateTimeEdit *dateTimeEditEnd = nullptr;
    QLabel *timeText = nullptr;
    QLabel *labelLicensePlateOptional = nullptr;
    QLineEdit *lineEditName = nullptr;
    QLabel *labelCounty = nullptr;
    QLineEdit *lineEditCounty = nullptr;
    QLabel *deviceText = nullptr;
    KtTreeView *treeView = nullptr;
    QPushButton *pushButtonReset = nullptr;
    QPushButton *pushButtonFind = nullptr;
    QLabel *labelSearchResult = nullptr;
    QPushButton *pushButtonTrack = nullptr;
    QPushButton *pushButtonExport = nullptr;
    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPageTool = nullptr;

    CarBigImageWidget *m_pBigImage = nullptr;
    QTimer *m_pSearchTimer = nullptr;
    QTimer *m_pQueryTimer = nullptr;
    bool m_bSearching = false;
    SnapSearchRules::ChannelsByServer m_mapIAUChannels;
    PlateSnapBatch m_batch;
    AddLicensePlateInfo *m_pAddDialog = nullptr;
    AddLicensePlateInfo *m_pEntryDialog = nullptr;
    // The page being downloaded: records and local pictures by index.
    std::map<int, QString> m_mapDownloaded;
    std::vector<SnapInfoRecord> m_vecResponseRecords;
    std::vector<SnapInfoRecord> m_vecPageRecords;
    QStringList m_listPagePictures;
    int m_nPageNumber = 1;
    int m_nPageSize = 50;
    int m_nTotalCount = 0;
    // The scene picture asked for by a row: its task and record.
    int m_nSceneTask = -1;
    SnapInfoRecord m_objBigRecord;
    QString m_strBigRawScene;
    long m_lBigHandle = -1;
    long m_lLastIAUHandle = -1;
    FormAlarmVideoWidget *m_pAlarmVideoWidget = nullptr;
    GisMapTrackReplayDialog *m_pTrackDialog = nullptr;
    WaitingState *m_pListWait = nullptr; ///< the table waiting for its page
    bool m_bPagerConnected = false;

    // Export.
    bool m_bExporting = false;
    QString m_strExportFile;
    int m_nExportPage = 1;
    int m_nExportProcessed = 0;
    int m_nExportSucceeded = 0;
    int m_nExportFailed = 0;
    int m_nExportTotal = 0;
    bool m_bExportPageFailed = false;
    ExcelSaveResult m_exportSaved;
    int m_nLastExportResult = 0;
    std::vector<SnapInfoRecord> m_vecExportRecords;
    DevProgressDialog *m_pPictureProgress = nullptr;
    DevProgressDialog *m_pWriteProgress = nullptr;

    SnapQuery m_fnQuery;
    ChannelGrouper m_fnGrouper;
    HandleLookup m_fnHandle;
    TaskQueue m_fnQueue;
    PlateFileChooser m_chooser;
};
