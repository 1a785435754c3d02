#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include <functional>
#include <vector>
#include <QDateTime>
#include <QList>
#include <QVariantList>

class CalendarWidget;
class HealthSearchMoreInfoDlg;
class KtComboBoxWithTree;
class KtPageToolView;
class KtTableView;
class KtTreeView;
class ParlexPersonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WaitingState;

// The search tab of the health records page: health archives by name, person group (with or
// without its sub-groups), ID card number and the time of the latest temperature measurement,
// a page at a time with a View button per row (the archive sheet), and the export of every
// match to a workbook.
class HealthSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit HealthSearchWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override { }

    void refreshSearch();
    void initPersonGroupCombo();
    // The query of a page, with the filters as the page holds them.
    ParlexGetHealthArchiveRequestMessage buildRequest(int pageNumber, int pageSize) const;
    // Collects every page of the current filters and writes them to `fileName`; the outcome
    // is told as a toast. The file is replaced only by a complete workbook.
    bool exportTo(const QString &fileName);

    // ---- pure parts ----
    static ParlexGetHealthArchiveRequestMessage packRequest(int pageNumber, int pageSize,
                                                            int groupId, bool subGroups, int userId,
                                                            const QString &timeText,
                                                            const QString &name,
                                                            const QString &number);
    static QList<KtTableColumn> buildTableHeaders();
    static QList<KtTableDataList> buildRows(const std::vector<ParlexHealthArchiveInfo> &archives,
                                            const std::vector<ParlexPersonGroup> &groups);
    static void buildExportRows(const std::vector<ParlexHealthArchiveInfo> &archives,
                                const std::vector<ParlexPersonGroup> &groups,
                                QList<QVariantList> &rows);
    // One page query: page number in, the page's archives and the total count out.
    using PageQuery = std::function<bool(int pageNumber, std::vector<ParlexHealthArchiveInfo> &,
                                         int &totalCount)>;
    // Reads pages 1, 2, … until page × size reaches the total; false when a page fails (the
    // archives collected are then dropped).
    static bool collectAllPages(int pageSize, const PageQuery &query,
                                std::vector<ParlexHealthArchiveInfo> &out);

    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pageTool() const { return m_pPageTool; }
    QLineEdit *nameEdit() const { return m_pName; }
    QLineEdit *numberEdit() const { return m_pNumber; }
    QLineEdit *timeEdit() const { return m_pTime; }
    QCheckBox *subGroupBox() const { return m_pShowSub; }
    HealthSearchMoreInfoDlg *moreInfoDialog() const { return m_pMoreInfo; }
    int searchesDone() const { return m_nSearches; }
    WaitingState *listWait() const { return m_pListWait; }

public slots:
    void on_pushButtonSearch_clicked();
    void on_pushButtonExport_clicked();
    void slotOperatorButtonClicked(KtOperatorType type, const QString &dataId);
    void slotGoToPage(int pageNumber, int pageSize);
    void slotCheckBoxShowSubOrgChanged(int state);
    void slotDataTimeChanged(const QDateTime &begin, const QDateTime &end);
    void showKtCalendarWidget(bool);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int currentGroupId() const;

    KtTreeView *m_pGroupTree = nullptr;
    HealthSearchMoreInfoDlg *m_pMoreInfo = nullptr;
    CalendarWidget *m_pCalendar = nullptr;
    bool m_bShowSubOrg = true; // as the other archive pages, sub-organizations included
    int m_nSearches = 0;

    QLabel *m_pNameLabel = nullptr;
    QLineEdit *m_pName = nullptr;
    QLabel *m_pLibLabel = nullptr;
    KtComboBoxWithTree *m_pGroupCombo = nullptr;
    QLabel *m_pNumLabel = nullptr;
    QLineEdit *m_pNumber = nullptr;
    QLabel *m_pTimeLabel = nullptr;
    QLineEdit *m_pTime = nullptr;
    QCheckBox *m_pShowSub = nullptr;
    QPushButton *m_pSearch = nullptr;
    QPushButton *m_pExport = nullptr;
    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPageTool = nullptr;
    WaitingState *m_pListWait = nullptr; ///< the table waiting for its page
};
