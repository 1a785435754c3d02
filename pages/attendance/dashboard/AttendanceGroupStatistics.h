#pragma once

#include "platform/parlex/generated/ParlexAttendance.h"
#include "widgets/table/KtTableView.h"

#include <vector>

// A headerless table of per-group figures (group, should, real, late) that shows as many rows
// as its height allows (32 pixels a row, at least one) and turns pages on request. Of a list
// of two or more records the first holds the overall figures and is not listed.
class AttendanceGroupStatistics : public KtTableView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 32;
    static constexpr int kColumnCount = 4;
    // The share of the table's width of each column (group, should, real, late); the page's
    // headings above the headerless table follow the same shares.
    static double columnShare(int column);

    explicit AttendanceGroupStatistics(QWidget *parent = nullptr);

    void setStatistics(const std::vector<ST_MSGAttendanceGroupStatistics> &records);
    std::vector<ST_MSGAttendanceGroupStatistics> getStatistics() const { return m_records; }
    void getPageInfo(int &totalPage, int &currPage) const;
    void resetPage() { m_nCurrentPage = 1; }
    void showPage();
    int rowsPerPage() const { return m_nRowsPerPage; }

    /// Rows a table of that height shows: height / 32, at least one.
    static int rowsFor(int height);

signals:
    void signal_disabledLeftPage(bool disabled);
    void signal_disabledRightPage(bool disabled);
    void signal_pageInfo(int totalPage, int currPage);

public slots:
    void slot_leftTurnPage();
    void slot_rightTurnPage();

protected:
    void initForm() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void computePages();

    std::vector<ST_MSGAttendanceGroupStatistics> m_records;
    int m_nPageCount = 1;
    int m_nCurrentPage = 1;
    int m_nRowsPerPage = 0;
};
