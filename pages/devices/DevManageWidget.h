#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/devices/DeviceFilterParam.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include <functional>
#include <memory>
#include <vector>
#include <QList>
#include <QMap>
#include <QPointer>

class DevAddDialog;
class DevAddReportDialog;
class DevDiscoveryDialog;
class DevStatusDlg;
class DevExportDialog;
class DevImportDialog;
class DeviceFilterDlg;
class FilterTipsLab;
class KtMessageDialog;
class KtPageToolView;
class KtTableView;
class PagedListWait;
class QPushButton;

class SubmitWait;

// The device management page (function id 3): the platform's devices visible to the user,
// one page at a time, with filter, add, edit, delete, import and export. Every request is
// synchronous on the GUI thread through the device request manager.
class DevManageWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 3;
    static constexpr int kConfigFunctionId = 16;
    static constexpr int kRefreshFirstMs = 6000;
    static constexpr int kRefreshSecondMs = 12000;

    explicit DevManageWidget(QWidget *parent = nullptr);
    ~DevManageWidget() override;

    static QString getDeviceStateText(int state, bool rich);
    static QString relatedServerText(const ParlexDevice &device, const QMap<int, QString> &names);
    static int rowOrdinal(int pageNumber, int pageSize, int row);
    // The text of a filter chip: " " + translated key + ":" + value.
    static QString chipText(const char *key, const QString &value);

    const ParlexDevice *getPageDevice(const QString &dataId) const;
    const std::vector<ParlexDevice> &pageDevices() const { return m_vecDevices; }
    const DeviceFilterParam &filter() const { return m_objFilter; }
    QList<FilterTipsLab *> chips() const;
    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pageTool() const { return m_pPageTool; }
    KtMessageDialog *messageDialog() const { return m_pMessageDialog; }
    DevAddDialog *addDialog() const { return m_pAddDialog; }
    DeviceFilterDlg *filterDialog() const { return m_pFilterDialog; }
    DevDiscoveryDialog *discoveryDialog() const { return m_pDiscoveryDialog; }
    DevAddReportDialog *addReportDialog() const { return m_pAddReportDialog; }
    DevStatusDlg *statusDialog() const { return m_pStatusDialog; }
    std::vector<ParlexDevice> &failedDevices() { return m_vecFailedDevices; }
    int pageLoadCount() const { return m_nPageLoads; }

    // The organization a path names (missing levels created); the import's default resolver.
    static bool resolveOrgaPath(const QString &path, int *id);
    // Imports the sheet; the result sheet goes to resultPath (asked from the operator when the
    // chooser is left empty). Returns false when nothing was imported.
    using ResultPathChooser = std::function<QString(const QString &defaultPath)>;
    void setResultPathChooser(ResultPathChooser chooser) { m_fnResultPath = std::move(chooser); }

public slots:
    void slotGoToPage(int pageNum, int pageSize);
    void slotUpdateDeviceTable();
    void slotOperatorButtonClicked(KtOperatorType operatorType, QString dataId);
    void on_pushButtonSearch_clicked();
    void on_pushButtonManu_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonImport_clicked();
    void on_pushButtonExport_clicked();
    void on_pushButtonDisCovery_clicked();
    void on_pushButtonDevStatus_clicked();
    void slotDiscoveryAddFinished(bool result);
    void slotConfirmToDeleteDev();
    void slotConfirmToDeleteDevs();
    void slotAddDeviceFinised(bool ok, ParlexOperatorType operatorType);
    void slotStartFilterSearch(DeviceFilterParam param);
    void FilterTipsclose(QString text);
    void slotImportFileSelected(QString filePath);
    void slotStartExportDevices(QString filePath);
    void slotAddSuccess();
    void slotDeleteSuccess();
    void slotImportSuccess();
    void slotExportSuccess(const QString &filePath);
    void afterWidgetShow();
    // A device's state pushed by the platform (or another change to a device): its row and
    // the pager's online counts follow at once.
    void slotDeviceInfoChanged(const ParlexDevice &device, ParlexOperatorType operatorType);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    QList<KtTableColumn> columns() const;
    KtTableDataList buildRow(const ParlexDevice &device, int ordinal,
                             const QMap<int, QString> &names) const;
    void loadPage(int pageNum, int pageSize);
    void refillPager();
    QString deleteNote(int id) const;
    void startRefreshTimers();
    void showToast(const QString &text, int type);
    void reloadFirstPage();

    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPageTool = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the table waiting for its page
    QPushButton *m_pPushButtonSearch = nullptr;
    QPushButton *m_pPushButtonDisCovery = nullptr;
    QPushButton *m_pPushButtonManu = nullptr;
    QPushButton *m_pPushButtonDelete = nullptr;
    QPushButton *m_pPushButtonImport = nullptr;
    QPushButton *m_pPushButtonExport = nullptr;
    QPushButton *m_pPushButtonDevStatus = nullptr;
    DevAddDialog *m_pAddDialog = nullptr;
    KtMessageDialog *m_pMessageDialog = nullptr;
    DevImportDialog *m_pImportDialog = nullptr;
    DevExportDialog *m_pExportDialog = nullptr;
    DeviceFilterDlg *m_pFilterDialog = nullptr;
    DevDiscoveryDialog *m_pDiscoveryDialog = nullptr;
    DevAddReportDialog *m_pAddReportDialog = nullptr;
    DevStatusDlg *m_pStatusDialog = nullptr;
    // Devices the last discovery batch could not add (the batch add report's rows).
    std::vector<ParlexDevice> m_vecFailedDevices;

    QString m_strDataId;
    std::vector<ParlexDevice> m_vecDevices;
    DeviceFilterParam m_objFilter;
    QList<QPointer<FilterTipsLab>> m_listChips;
    int m_nOperatorType = KtOperatorEdit | KtOperatorDelete;
    ResultPathChooser m_fnResultPath;

    // A load asked for while one waits runs once afterwards, with the latest arguments.
    bool m_bLoading = false;
    bool m_bLoadPending = false;
    int m_nPendingPage = 1;
    int m_nPendingSize = 10;
    int m_nPageLoads = 0;
    int m_nOnlineCount = 0; // as the pager shows them
    int m_nOfflineCount = 0;
    SubmitWait *m_pDeleteWait = nullptr; // a deletion on its way
};
