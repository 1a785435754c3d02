#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/attendance/search/AttendanceSearchTypes.h"
#include "platform/parlex/generated/ParlexAttendance.h"
#include "widgets/table/KtTableData.h"

#include <functional>
#include <vector>
#include <QDate>
#include <QVariant>

class AttendanceLibrary;
class AttendanceSearchFilterWidget;
class KtPageToolView;
class KtTableView;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class WaitingState;

// The attendance records tab: the operator picks groups and persons, a range of days and
// statistics (one row of totals per person) or details (one row per person and day), and the
// page shows the server's answer one page at a time. In details mode a filter narrows the
// shown rows by status and person. The export writes the whole result (every page) to a
// workbook.
class AttendanceSearch : public BaseWidget
{
    Q_OBJECT
public:
    /// Asks for the workbook to write (the save dialog by default); empty: none chosen.
    using SaveFileChooser = std::function<QString(QWidget *parent, const QString &caption,
                                                  const QString &proposal, const QString &filter)>;
    static void setSaveFileChooser(SaveFileChooser chooser);

    static constexpr int kExportPageSize = 1000000;

    explicit AttendanceSearch(QWidget *parent = nullptr);
    ~AttendanceSearch() override;

    bool getSelectDate(QString &beginDate, QString &endDate);
    bool getSearchParm(int pageIndex, int pageSize, AttendanceSearchParam &param);
    bool getAttendanceRecords(const AttendanceSearchParam &param, QList<KtTableDataList> &rows);
    void organizeHeaders(KtTableView *tabView);
    QList<KtTableDataList> detailRecordsToRows(const std::vector<AttendanceDetailItem> &records);
    QList<KtTableDataList> statisticRecordsToRows(
            const std::vector<AttendanceStatisticItem> &records);
    static QString attendanceStatusText(int code);
    static QString minutesToTimeText(int minutes);

    /// The range of a time choice (0 week, 1 month, 2 custom) on `today`; false when the
    /// begin lies after the end.
    static bool selectDateRange(int choice, const QDate &today, const QDate &customBegin,
                                const QDate &customEnd, QDate &begin, QDate &end);
    /// Page index below 1 becomes 1, a page size below 10 becomes 20.
    static void clampPaging(int &pageIndex, int &pageSize);
    /// The status codes a filter keeps.
    static QSet<int> wantedStatuses(const AttendanceSearchFilter &filter);
    /// The records a filter keeps, in their order.
    static std::vector<AttendanceDetailItem> filterRecords(
            const std::vector<AttendanceDetailItem> &records, const AttendanceSearchFilter &filter);
    static AttendanceDetailItem detailItem(const ST_MSGAttendanceDetail &row);
    static AttendanceStatisticItem statisticItem(const ST_MSGAttendanceStatistic &row);

    // ---- export ----
    /// Turns table rows into export rows (header first) and writes them to the chosen file.
    void dataProcess(const QList<KtTableDataList> &rows);
    QVariantList getExportHeaders() const;
    void writeExportFile();
    /// The file of the last export and whether it was written.
    QString exportFileName() const { return m_strExportFileName; }
    bool lastExportOk() const { return m_bLastExportOk; }

    AttendanceLibrary *picker() const { return sampleWidget; }
    QComboBox *timeBox() const { return timeComboBox; }
    QComboBox *queryTypeBox() const { return queryTypeComboBox; }
    QDateEdit *startEdit() const { return dateEditStart; }
    QDateEdit *endEdit() const { return dateEditEnd; }
    KtTableView *summaryTable() const { return SummaryWidget; }
    KtTableView *detailTable() const { return DetailWidget; }
    KtPageToolView *pager() const { return widgetPageTool; }
    QStackedWidget *stack() const { return stackedWidgetTable; }
    WaitingState *listWait() const { return m_pListWait; }
    QPushButton *filterButton() const { return filterPushButton; }
    const std::vector<AttendanceDetailItem> &detailRecords() const { return m_detailRecords; }
    const AttendanceSearchParam &lastParam() const { return m_lastParam; }
    AttendanceSearchFilterWidget *filterDialog() const { return m_pFilterWidget; }

public slots:
    void on_searchPushButton_clicked();
    void on_resetPushButton_clicked();
    void slotGoToPage(int pageIndex, int pageSize);
    void on_timeComboBox_currentIndexChanged(int index);
    void on_queryTypeComboBox_activated(int index);
    void on_filterPushButton_clicked();
    void slot_AttendanceSearchFilter(AttendanceSearchFilter filter);
    void on_exportPushButton_clicked();
    void exportTimeout();

protected:
    void initForm() override;
    void retranslateTexts() override;

private:
    void buildForm();
    void refillPager(int pageCount, int currentPage, int pageSize, int total);
    void applyDateLocale();
    static QString keyText(const std::string &text);

    QWidget *widget = nullptr;
    QLabel *samplePictureLabel = nullptr;
    AttendanceLibrary *sampleWidget = nullptr;
    QLabel *timeLabel = nullptr;
    QComboBox *timeComboBox = nullptr;
    QLabel *customTimeLabel = nullptr;
    QDateEdit *dateEditStart = nullptr;
    QDateEdit *dateEditEnd = nullptr;
    QLabel *queryTypeLabel = nullptr;
    QComboBox *queryTypeComboBox = nullptr;
    QPushButton *resetPushButton = nullptr;
    QPushButton *searchPushButton = nullptr;
    QLabel *label = nullptr;
    QPushButton *filterPushButton = nullptr;
    QPushButton *exportPushButton = nullptr;
    QStackedWidget *stackedWidgetTable = nullptr;
    KtTableView *SummaryWidget = nullptr;
    KtTableView *DetailWidget = nullptr;
    KtPageToolView *widgetPageTool = nullptr;
    WaitingState *m_pListWait = nullptr; ///< the tables waiting for their page

    AttendanceSearchParam m_lastParam;
    QTimer *m_pExportTimer = nullptr;
    QList<QVariantList> m_exportRows;
    QString m_strExportFileName;
    bool m_bLastExportOk = false;
    AttendanceSearchFilterWidget *m_pFilterWidget = nullptr;
    std::vector<AttendanceDetailItem> m_detailRecords;
    int m_nLoad = 0; ///< numbers the page loads: a later one takes over
};
