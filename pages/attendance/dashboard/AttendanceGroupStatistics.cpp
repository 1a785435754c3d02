/*
 * Shows per-group attendance figures as a table that turns pages instead of scrolling.
 * setStatistics keeps the records, computePages derives the page size and count from them and the
 * widget's height, and showPage builds the rows of the current page. The turn slots only move the
 * current page and draw again, so the records stay as given until the next setStatistics. Every
 * drawing ends in signals with the page position and the state of the two turn buttons.
 */
#include "pages/attendance/dashboard/AttendanceGroupStatistics.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/QssFormatHelper.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableWidgetItem.h"

#include <QResizeEvent>

AttendanceGroupStatistics::AttendanceGroupStatistics(QWidget *parent)
    : KtTableView(parent)
{
    setObjectName(QStringLiteral("AttendanceGroupStatistics"));
    resize(400, 300);
    initForm();
}

double AttendanceGroupStatistics::columnShare(int column)
{
    // The shares add up to 1.0, so changing one means adjusting another.
    static const double shares[kColumnCount] = {0.28, 0.26, 0.25, 0.21};
    // A column outside 0 to 3 gets 0.0 instead of a read past the array.
    return column >= 0 && column < kColumnCount ? shares[column] : 0.0;
}

void AttendanceGroupStatistics::initForm()
{
    const QList<KtTableColumn> columns {
            KtTableColumn(QStringLiteral("TK_Grouping"), columnShare(0),
                          KtTableWidgetItem::SortText),
            KtTableColumn(QStringLiteral("TK_Should"), columnShare(1), KtTableWidgetItem::SortText),
            KtTableColumn(QStringLiteral("TK_Real"), columnShare(2), KtTableWidgetItem::SortText),
            KtTableColumn(QStringLiteral("TK_Late"), columnShare(3), KtTableWidgetItem::SortText)};
    setTableHeader(columns, false, KtOperatorNone, true);
    setSimpleMode();
}

int AttendanceGroupStatistics::rowsFor(int height)
{
    // A table lower than one row still shows one, so the page count never divides by zero.
    return qMax(1, height / kRowHeight);
}

void AttendanceGroupStatistics::setStatistics(
        const std::vector<ST_MSGAttendanceGroupStatistics> &records)
{
    // The copy lets page turns and resizes rebuild rows without the caller.
    m_records = records;
    computePages();
}

void AttendanceGroupStatistics::computePages()
{
    m_nCurrentPage = 1;
    m_nRowsPerPage = rowsFor(height());
    int n = int(m_records.size());
    // The unlisted overall record must not count towards the pages. A single record is listed, so
    // it does count.
    if (n > 1)
        --n;
    // Rounds up: 11 records leave 10 rows, and at a height of 100 (3 rows a page) that makes 3
    // full pages and a fourth with one row.
    m_nPageCount = n / m_nRowsPerPage + (n % m_nRowsPerPage ? 1 : 0);
    showPage();
}

void AttendanceGroupStatistics::getPageInfo(int &totalPage, int &currPage) const
{
    totalPage = m_nPageCount;
    currPage = m_nCurrentPage;
}

void AttendanceGroupStatistics::showPage()
{
    if (m_records.empty()) {
        // No figures: no row of the figures shown before stays.
        clearTable();
        emit signal_disabledLeftPage(true);
        emit signal_disabledRightPage(true);
        emit signal_pageInfo(0, 0);
        return;
    }
    const int count = int(m_records.size());
    // Skips the overall record on every page: with 11 records and 3 rows a page, page 2 covers
    // indexes 4 to 6 and page 4 only index 10.
    const int first = qMax(0, m_nRowsPerPage * (m_nCurrentPage - 1)) + (count >= 2 ? 1 : 0);
    const int last = qMin(first + m_nRowsPerPage, count);
    QString colour = QssFormatHelper::instance()
                             ->getValue(QStringLiteral("$attendance_statistics"))
                             .trimmed();
    // A style without this colour falls back to a fixed blue, so the font tag always names one.
    if (colour.isEmpty())
        colour = QStringLiteral("#2B66A3");
    const auto figure = [](const QString &c, int value) {
        return QStringLiteral("<font color=\"%1\"> %2</font>").arg(c).arg(value);
    };
    QList<KtTableDataList> rows;
    for (int i = first; i < last; ++i) {
        const ST_MSGAttendanceGroupStatistics &r = m_records[size_t(i)];
        KtTableDataList row;
        KtTableData name;
        name.m_strText = QLatin1Char(' ') + AppTranslationHelper::recordText(r.group_name);
        KtTableData should;
        should.m_strLabelText = figure(colour, r.should);
        KtTableData real;
        real.m_strLabelText = figure(colour, r.real);
        KtTableData late;
        late.m_strLabelText = figure(QStringLiteral("#FF8E50"), r.late);
        row << name << should << real << late;
        rows << row;
    }
    setTableData(rows);
    // On a single page both buttons are disabled.
    emit signal_disabledLeftPage(m_nCurrentPage == 1);
    emit signal_disabledRightPage(m_nCurrentPage == m_nPageCount);
    emit signal_pageInfo(m_nPageCount, m_nCurrentPage);
}

void AttendanceGroupStatistics::slot_leftTurnPage()
{
    --m_nCurrentPage;
    // A step before the first page is taken back without redrawing.
    if (m_nCurrentPage >= 1)
        showPage();
    else
        m_nCurrentPage = 1;
}

void AttendanceGroupStatistics::slot_rightTurnPage()
{
    ++m_nCurrentPage;
    if (m_nCurrentPage <= m_nPageCount)
        showPage();
    else
        m_nCurrentPage = m_nPageCount;
}

void AttendanceGroupStatistics::resizeEvent(QResizeEvent *event)
{
    KtTableView::resizeEvent(event);
    // The row count depends on the new height, so paging starts again at page 1.
    computePages();
}
