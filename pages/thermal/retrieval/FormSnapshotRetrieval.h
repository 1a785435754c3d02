#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/thermal/retrieval/ThermalSnapExporter.h"
#include "pages/thermal/retrieval/ThermalSnapRules.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "widgets/dialog/DevProgressDialog.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <functional>

class FileTransStateEvent;
class KtFlowView;
class KtPageToolView;
class PagedListWait;
class KtTreeView;
class Piclab;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QThread;

// The thermal snapshot retrieval page: the operator checks thermal cameras, chooses a span of
// at most four weeks and searches the snapshots they took; each page of the answer is
// downloaded into the picture cache and shown as tiles (time and channel name), a tile opens
// its picture large. Export writes every snapshot of the search into a folder tree, on a
// thread of its own (ThermalSnapExporter), behind a progress box, and ends with its failed
// count or with the error of a page that could not be read.
class FormSnapshotRetrieval : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 37;
    static constexpr int kThermalDeviceType = 13;

    // Asks for the export folder (empty: cancelled).
    using FolderChooser = std::function<QString(QWidget *parent)>;

    explicit FormSnapshotRetrieval(QWidget *parent = nullptr);
    ~FormSnapshotRetrieval() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

    void loadDeviceTree();
    bool preStartSearch();
    void searchSnapFaceFromCMU(int pageNumber, int pageSize);
    void clearFlowLayout();
    void getIAUAndChannelsSelected();

    // Stand-ins for the platform (tests); by default the AI manager's paged query, the
    // transfer queue, the folder dialog and the platform's query for the export.
    void setPageQuery(ThermalSnapRules::PageQuery query) { m_fnQuery = std::move(query); }
    void setDownloadQueue(ThermalSnapRules::DownloadQueue queue) { m_fnQueue = std::move(queue); }
    void setExportPageQuery(ThermalSnapRules::PageQuery query)
    {
        m_fnExportQuery = std::move(query);
    }
    void setFolderChooser(FolderChooser chooser) { m_fnChooseFolder = std::move(chooser); }

    // State, for tests.
    bool isSearching() const { return m_bSearching; }
    bool isExporting() const { return m_bExporting; }
    int expectedCount() const { return m_nExpected; }
    int doneCount() const { return m_nDone; }
    int failedCount() const { return m_nFailed; }
    QList<Piclab *> tiles() const { return m_mapTiles.keys(); }
    ST_MSGThermalSnapInfo tileRecord(Piclab *tile) const { return m_mapTiles.value(tile); }
    QStringList selectedChannelUids() const { return m_listChannelUids; }
    // The channels the next export covers (a search start collects them from the tree).
    void setSelectedChannelUids(const QStringList &uids) { m_listChannelUids = uids; }
    KtTreeView *treeView() const { return m_pTreeView; }
    QDateTimeEdit *startEdit() const { return m_pDateTimeEditStart; }
    QDateTimeEdit *endEdit() const { return m_pDateTimeEditEnd; }
    QPushButton *findButton() const { return m_pPushButtonFind; }
    QPushButton *resetButton() const { return m_pPushButtonReset; }
    QPushButton *exportButton() const { return m_pPushButtonExport; }
    KtPageToolView *pager() const { return m_pSnapPage; }
    KtFlowView *flowView() const { return m_pWidgetSnap; }
    PagedListWait *listWait() const { return m_pListWait; }
    DevProgressDialog *progressDialog() const { return m_pProgressDialog; }
    QWidget *bigPictureDialog() const { return m_pBigImage; }

public slots:
    void slot_AdjustDatetime(const QDateTime &dateTime);
    void slot_FuzzyQuery();
    void slot_pushButtonReset_clicked();
    void slot_pushButtonFind_clicked();
    void slot_GoToPage(int pageNumber, int pageSize);
    void slot_AddWidget(const ST_MSGThermalSnapInfo &snap);
    void slot_ExportImage();
    // The end of an export: 0 or the code of the page query that failed.
    void slot_ExportSuccess(int code, int total, int failed, int done);
    void slot_showPicBrowser(const QString &path);

signals:
    // The export ended (after the page showed its message).
    void exportFinished(int code, int total, int failed, int done);

protected:
    bool event(QEvent *event) override;

private:
    void setupUi();
    void downloadPic(const QString &url, const ST_MSGThermalSnapInfo &snap);
    void processTransEvent(FileTransStateEvent *event);
    void checkDownloadFinished();
    void countDownload(bool ok);
    void setSearchWidgetsEnabled(bool enabled);
    void slot_ExportProgress(int total, int failed, int done);
    QString queryErrorText(int code) const;

    ThermalSnapRules::PageQuery m_fnQuery;
    ThermalSnapRules::DownloadQueue m_fnQueue;
    ThermalSnapRules::PageQuery m_fnExportQuery;
    FolderChooser m_fnChooseFolder;

    bool m_bSearching = false;
    int m_nExpected = 0;
    int m_nDone = 0;
    int m_nFailed = 0;
    QMap<Piclab *, ST_MSGThermalSnapInfo> m_mapTiles;
    QHash<int, ST_MSGThermalSnapInfo> m_hashDownloads; ///< task id -> record, local file in it
    QStringList m_listChannelUids;
    QString m_strExportFolder;
    bool m_bExporting = false;
    bool m_bPageChanging = false;
    QPointer<DevProgressDialog> m_pProgressDialog;
    QWidget *m_pBigImage = nullptr;
    QThread *m_pExportThread = nullptr;
    ThermalSnapExporter *m_pExporter = nullptr; ///< lives on m_pExportThread, deleted with it

    QLabel *m_pDeviceText = nullptr;
    KtTreeView *m_pTreeView = nullptr;
    QLabel *m_pTimeText = nullptr;
    QDateTimeEdit *m_pDateTimeEditStart = nullptr;
    QDateTimeEdit *m_pDateTimeEditEnd = nullptr;
    QPushButton *m_pPushButtonReset = nullptr;
    QPushButton *m_pPushButtonFind = nullptr;
    QLabel *m_pLabelSearchResult = nullptr;
    QPushButton *m_pPushButtonExport = nullptr;
    KtFlowView *m_pWidgetSnap = nullptr;
    KtPageToolView *m_pSnapPage = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the pictures waiting for their page
};
