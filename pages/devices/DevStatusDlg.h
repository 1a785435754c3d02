#pragma once

#include "pages/devices/DevStatusColumn.h"
#include "pages/devices/ThinyTableData.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/zrp/ZrpTypes.h"
#include "widgets/dialog/KtDialog.h"
#include "widgets/sheet/ExcelSaveResult.h"

#include <functional>
#include <memory>
#include <set>
#include <QIcon>
#include <QList>
#include <QVariantList>

class DevProgressDialog;
class ExcelWriteTask;
class KtPageToolView;
class PagedListWait;
class QLabel;
class QPushButton;
class QTableWidget;

// The device status list: page by page every device the user may see, with its state,
// channel count and MAC; online recorders unfold into their channels with recording state
// and latest record time, and a camera shows its own. States pushed while it is open show
// at once. Pages come from the asynchronous user-channel query; the export
// asks for every page at once and writes the list to a spreadsheet.
//
// Replies reach the dialog through a registry of the requests it is waiting for: a reply to
// a request the dialog no longer waits for (an older page, an abandoned export, a deleted
// dialog) changes nothing.
class DevStatusDlg : public KtDialog
{
    Q_OBJECT
public:
    explicit DevStatusDlg(QWidget *parent = nullptr);
    ~DevStatusDlg() override;

    void openDialog();

    static constexpr int kExportPageSize = 20;
    static constexpr int kFirstPageSize = 50;
    static constexpr int kNumberColumnWidth = 68;

    static QList<DevStatusColumn> buildColumns();
    static QString stateText(int state);
    static bool isExpandable(const ParlexDevice &device, size_t channelCount);
    // A device that is its one channel shows that channel's recording state and latest
    // record in its own row.
    static bool showsOwnRecording(const ParlexDevice &device, size_t channelCount);
    // Rows of one reply: device rows (and channel rows of expandable devices) numbered from
    // (pageNumber - 1) x pageSize + 1.
    static QList<ThinyTableRow> buildRows(const ParlexGetUserChannelResponseMessage &resp,
                                          int pageNumber, int pageSize);
    // Spreadsheet rows of one reply (no number column, channel rows always present).
    static QList<QVariantList> buildExportRows(const ParlexGetUserChannelResponseMessage &resp);
    static QVariantList exportHeader();

    // How a query leaves: the device manager's asynchronous send unless replaced (tests and
    // benchmarks). The callback must be called once with the user data given.
    using AsyncSender = std::function<void(const ParlexGetUserChannelRequestMessage &request,
                                           ZRP_AsyncMessageCallBackFun callback, void *user)>;
    static void setAsyncSender(AsyncSender sender);
    // The export's file choice; empty = the save dialog.
    using PathChooser = std::function<QString(const QString &defaultPath)>;
    void setPathChooser(PathChooser chooser) { m_fnPathChooser = std::move(chooser); }

    static int getUserChannelCallbackFun(long handle, int code, ParlexResponseMessage *response,
                                         void *user);
    static int exportUserChannelCallbackFun(long handle, int code, ParlexResponseMessage *response,
                                            void *user);

    QTableWidget *tableWidget() const { return m_pTableWidget; }
    KtPageToolView *pageTool() const { return m_pPageTool; }
    PagedListWait *listWait() const { return m_pListWait; }
    QPushButton *exportButton() const { return m_pPushButtonExport; }
    bool isExporting() const { return m_bExporting; }
    int pageNumber() const { return m_nPageNumber; }
    int pageSize() const { return m_nPageSize; }
    int exportRowCount() const { return m_listExportRows.size(); }

signals:
    void getUserChannelFinished(int code, ParlexGetUserChannelResponseMessage *response);
    void exportUserChannelFinished(int code, ParlexGetUserChannelResponseMessage *response);
    // The export ended: its file written (true) or abandoned (false).
    void exportFinished(bool written);

public slots:
    void on_pushButtonExport_clicked();
    void on_pushButtonClose_clicked();
    void slotGoToPage(int pageNum, int pageSize);
    void slot_CellClicked();
    void proUserChannelDatas(int code, ParlexGetUserChannelResponseMessage *response);
    void exportUserChannelDatas(int code, ParlexGetUserChannelResponseMessage *response);
    // A state the platform pushed: the device's row shows it.
    void slotDeviceInfoChanged(const ParlexDevice &device, ParlexOperatorType operatorType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override { }
    void doConfirm() override { on_pushButtonExport_clicked(); }
    void doCancel() override { on_pushButtonClose_clicked(); }

private:
    using Response = std::shared_ptr<ParlexGetUserChannelResponseMessage>;
    static void deliver(quint64 token, int code, const Response &response, bool exporting);
    static int postReply(int code, ParlexResponseMessage *response, void *user, bool exporting);
    void send(int pageNum, int pageSize, bool exporting);
    void buildForm();
    void setTableHead(const QList<DevStatusColumn> &columns);
    void resizeColumns();
    void clearTable();
    void appendRows(const QList<ThinyTableRow> &rows);
    void insertNewRow(int row, const ThinyTableRow &cells);
    void updatePager(int pageCount, int pageNumber, int pageSize, int total);
    void updateHeaderLabels();
    void finishExport(bool write);
    void slotExportWritten(const ExcelSaveResult &result);
    void slotExportCancelled();
    void endExport(bool written, bool report);
    void showToast(const QString &text, int type);

    QList<DevStatusColumn> m_listColumns;
    QIcon m_iconExpanded;
    QIcon m_iconCollapsed;
    int m_nPageNumber = 1;
    int m_nPageSize = kFirstPageSize;
    quint64 m_nPageToken = 0;
    PagedListWait *m_pListWait = nullptr; ///< the rows waiting for their page
    DevProgressDialog *m_pProgress = nullptr;
    ExcelWriteTask *m_pWriter = nullptr;

    // The running export: its requests still due, the rows collected (header first), the
    // pages it expects and the replies it had.
    bool m_bExporting = false;
    std::set<quint64> m_setExportTokens;
    QList<QVariantList> m_listExportRows;
    QString m_strExportPath;
    int m_pageTotalSize = 0;
    int m_nExportPages = 0;
    int m_nExportReplies = 0;
    int m_nExportDevices = 0;
    PathChooser m_fnPathChooser;

    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pPushButtonClose = nullptr;
    QPushButton *m_pPushButtonExport = nullptr;
    QTableWidget *m_pTableWidget = nullptr;
    KtPageToolView *m_pPageTool = nullptr;
};
