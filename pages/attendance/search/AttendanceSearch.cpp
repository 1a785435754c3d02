/*
 * Runs the attendance record search: the left side collects persons, dates and query type, the
 * right side shows statistics or details page by page. A search click or the pager leads to
 * slotGoToPage, which reads the form through getSearchParm, asks the manager through
 * getAttendanceRecords and fills the matching table and the pager. m_nLoad numbers the searches so
 * that a late answer cannot replace a newer one. The last detail page is kept in m_detailRecords,
 * and the status filter works on that copy without asking the server again.
 */
#include "pages/attendance/search/AttendanceSearch.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTableCell.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/search/AttendanceLibrary.h"
#include "pages/attendance/search/AttendanceSearchFilterWidget.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// Indexed by status code minus one, so the order is fixed: code 3 reads index 2, "TK_Late".
// wantedStatuses uses the same codes as plain numbers; a change of order here has to be made there
// too.
const char *const kStatusKeys[] = {"TK_Normal",
                                   "TK_Absenteeism",
                                   "TK_Late",
                                   "TK_LeaveEarly",
                                   "TK_LateAndLeaveEarly",
                                   "TK_AbsentAndLate",
                                   "TK_AbsentAndLeaveEarly",
                                   "TK_WithoutCheckIn",
                                   "TK_WithoutCheckOut"};

// A detail row with this status shows the dashes of kNoPunchText, whereas other codes outside 1 to
// 9 give an empty cell.
constexpr int kNoStatus = -99999;
const QString kNoPunchText = QStringLiteral("------");

KtTableData attendanceSearchCell(const QString &text)
{
    return attendanceTableCell(text, KtOperatorNone);
}

QPushButton *searchButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    // A click on the button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel *searchLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumHeight(35);
    return l;
}

} // namespace

AttendanceSearch::AttendanceSearch(QWidget *parent)
    : BaseWidget(parent)
{
    // buildForm creates the widgets that initForm sets up, so it has to run first.
    buildForm();
    initForm();
}

AttendanceSearch::~AttendanceSearch() = default;

void AttendanceSearch::buildForm()
{
    setObjectName(QStringLiteral("AttendanceSearch"));
    resize(759, 680);
    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(1, 3, 1, 1);
    main->setSpacing(15);

    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedWidth(265);
    auto *left = new QVBoxLayout(widget);
    samplePictureLabel = searchLabel(widget, "samplePictureLabel");
    sampleWidget = new AttendanceLibrary(widget);
    sampleWidget->setObjectName(QStringLiteral("sampleWidget"));
    sampleWidget->setMaximumSize(6000, 5000);
    timeLabel = searchLabel(widget, "timeLabel");
    timeLabel->setMinimumHeight(30);
    timeComboBox = new QComboBox(widget);
    timeComboBox->setObjectName(QStringLiteral("timeComboBox"));
    timeComboBox->setMinimumHeight(35);
    // The items start empty; retranslateTexts fills them by index. Their number and order are
    // fixed here, and selectDateRange reads the same indexes: 0 week, 1 month, 2 custom. The two
    // query types below work the same way, 0 for statistics and 1 for details.
    for (int i = 0; i < 3; ++i)
        timeComboBox->addItem(QString());
    customTimeLabel = searchLabel(widget, "customTimeLabel");
    dateEditStart = new QDateEdit(widget);
    dateEditStart->setObjectName(QStringLiteral("dateEditStart"));
    dateEditEnd = new QDateEdit(widget);
    dateEditEnd->setObjectName(QStringLiteral("dateEditEnd"));
    queryTypeLabel = searchLabel(widget, "queryTypeLabel");
    queryTypeComboBox = new QComboBox(widget);
    queryTypeComboBox->setObjectName(QStringLiteral("queryTypeComboBox"));
    queryTypeComboBox->setMinimumSize(180, 35);
    queryTypeComboBox->addItem(QString());
    queryTypeComboBox->addItem(QString());
    left->addWidget(samplePictureLabel);
    left->addWidget(sampleWidget, 1);
    left->addWidget(timeLabel);
    left->addWidget(timeComboBox);
    left->addWidget(customTimeLabel);
    for (QDateEdit *e : {dateEditStart, dateEditEnd}) {
        e->setMinimumHeight(35);
        left->addWidget(e);
    }
    left->addWidget(queryTypeLabel);
    left->addWidget(queryTypeComboBox);
    left->addSpacing(20);
    auto *buttons = new QHBoxLayout();
    resetPushButton = searchButton(widget, "resetPushButton");
    searchPushButton = searchButton(widget, "searchPushButton");
    for (QPushButton *b : {resetPushButton, searchPushButton}) {
        b->setFixedSize(80, 35);
        buttons->addWidget(b);
    }
    left->addLayout(buttons);
    main->addWidget(widget);

    auto *right = new QVBoxLayout();
    auto *title = new QHBoxLayout();
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(QStringLiteral("font-size: 16px;"));
    filterPushButton = searchButton(this, "filterPushButton");
    filterPushButton->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/sheet_filter.png")));
    filterPushButton->setIconSize(QSize(20, 20));
    exportPushButton = searchButton(this, "exportPushButton");
    exportPushButton->setIcon(QIcon(QStringLiteral(":/images/default/ai/export_16.png")));
    exportPushButton->setMinimumSize(90, 30);
    title->addWidget(label);
    title->addStretch(1);
    title->addWidget(filterPushButton);
    title->addWidget(exportPushButton);
    right->addLayout(title);
    stackedWidgetTable = new QStackedWidget(this);
    m_pListWait = new WaitingState(stackedWidgetTable);
    m_pListWait->setVeilsContent(true);
    stackedWidgetTable->setObjectName(QStringLiteral("stackedWidgetTable"));
    SummaryWidget = new KtTableView(stackedWidgetTable);
    SummaryWidget->setObjectName(QStringLiteral("SummaryWidget"));
    DetailWidget = new KtTableView(stackedWidgetTable);
    DetailWidget->setObjectName(QStringLiteral("DetailWidget"));
    // The order of adding sets the page numbers used later: 0 is the statistics table, 1 the
    // detail table.
    stackedWidgetTable->addWidget(SummaryWidget);
    stackedWidgetTable->addWidget(DetailWidget);
    right->addWidget(stackedWidgetTable, 1);
    widgetPageTool = new KtPageToolView(this);
    widgetPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    right->addWidget(widgetPageTool);
    main->addLayout(right, 1);

    connect(searchPushButton, &QPushButton::clicked, this,
            &AttendanceSearch::on_searchPushButton_clicked);
    connect(resetPushButton, &QPushButton::clicked, this,
            &AttendanceSearch::on_resetPushButton_clicked);
    // currentIndexChanged also fires when reset sets the index from code, so the date edits are
    // disabled again then. The items were added before this connection, so filling the box does
    // not reach the slot.
    connect(timeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AttendanceSearch::on_timeComboBox_currentIndexChanged);
    connect(queryTypeComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &AttendanceSearch::on_queryTypeComboBox_activated);
    connect(filterPushButton, &QPushButton::clicked, this,
            &AttendanceSearch::on_filterPushButton_clicked);
    connect(exportPushButton, &QPushButton::clicked, this,
            &AttendanceSearch::on_exportPushButton_clicked);
}

void AttendanceSearch::initForm()
{
    setTitle(attendanceTr("TK_AttendanceSearch"));
    // These calls create the columns; the retranslateTexts call at the end finds them present and
    // only renews their labels.
    organizeHeaders(SummaryWidget);
    organizeHeaders(DetailWidget);
    const QDate today = QDate::currentDate();
    QTextCharFormat weekend;
    weekend.setForeground(QColor(QStringLiteral("#CCCCCC")));
    for (QDateEdit *e : {dateEditStart, dateEditEnd}) {
        // Disabled at first because the time box starts on the week;
        // on_timeComboBox_currentIndexChanged enables them for the custom choice.
        e->setEnabled(false);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // Has to come before calendarWidget(), which returns null while the popup is off.
        // applyDateLocale relies on it as well.
        e->setCalendarPopup(true);
        e->calendarWidget()->setWeekdayTextFormat(Qt::Saturday, weekend);
        e->calendarWidget()->setWeekdayTextFormat(Qt::Sunday, weekend);
    }
    dateEditStart->setDate(today.addDays(-1));
    dateEditEnd->setDate(today);
    applyDateLocale();
    m_pExportTimer = new QTimer(this);
    connect(m_pExportTimer, &QTimer::timeout, this, &AttendanceSearch::exportTimeout);
    for (QPushButton *b : {resetPushButton, searchPushButton})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    // The query type starts on statistics, and the filter works on detail rows only.
    filterPushButton->hide();
    retranslateTexts();
}

// Sets the application's current language on both date edits. The popup calendar is given the
// locale separately, since Qt does not hand a widget's locale down to another window. Called at
// start and again after each change of language.
void AttendanceSearch::applyDateLocale()
{
    const QLocale locale = AppTranslationHelper::instance()->currentLocale();
    for (QDateEdit *e : {dateEditStart, dateEditEnd}) {
        e->setLocale(locale);
        e->calendarWidget()->setLocale(locale);
    }
}

void AttendanceSearch::retranslateTexts()
{
    samplePictureLabel->setText(attendanceTr("TK_AttendanceLib"));
    timeLabel->setText(attendanceTr("TK_Time"));
    timeComboBox->setItemText(0, attendanceTr("TK_Week"));
    // "TK_Month" is the month suffix of the calendars' month boxes ("/" in English).
    timeComboBox->setItemText(1, attendanceTr("TK_ThisMonth"));
    timeComboBox->setItemText(2, attendanceTr("TK_Custom"));
    customTimeLabel->setText(attendanceTr("TK_CustomTime"));
    queryTypeLabel->setText(attendanceTr("TK_QueryType"));
    queryTypeComboBox->setItemText(0, attendanceTr("TK_AttendanceStatistics"));
    queryTypeComboBox->setItemText(1, attendanceTr("TK_AttendanceDetails"));
    resetPushButton->setText(attendanceTr("TK_Reset"));
    searchPushButton->setText(attendanceTr("TK_Search"));
    filterPushButton->setText(attendanceTr("TK_Filter"));
    exportPushButton->setText(attendanceTr("TK_Export"));
    organizeHeaders(SummaryWidget);
    organizeHeaders(DetailWidget);
    widgetPageTool->updateTexts();
    applyDateLocale();
    setTitle(attendanceTr("TK_AttendanceSearch"));
    // The heading follows the last search whose parameters were accepted, not the query type box,
    // which the user may have changed since without searching.
    label->setText(attendanceTr(m_lastParam.isDetail ? "TK_AttendanceDetails"
                                                     : "TK_AttendanceStatistics"));
}

// Gives a table its translated column titles; a table other than DetailWidget gets the statistics
// columns. Cells are placed by position only, so the nine summary columns must keep the order of
// statisticRecordsToRows and the ten detail columns that of detailRecordsToRows. A column added
// here needs its cell added there.
void AttendanceSearch::organizeHeaders(KtTableView *tabView)
{
    if (!tabView) {
        qWarning() << "AttendanceSearch::organizeHeaders  fail  tabView is nullptr ";
        return;
    }
    struct Column
    {
        const char *key;
        int sort;
    };
    static const Column summary[] = {
            {"TK_Number", 4}, {"TK_Name", 4},       {"TK_Department", 4},
            {"TK_Should", 4}, {"TK_Real", 4},       {"TK_Absenteeism", 4},
            {"TK_Late", 4},   {"TK_LeaveEarly", 4}, {"TK_LateAndLeaveEarly", 4}};
    static const Column detail[] = {{"TK_Number", 4},          {"TK_Name", 4},
                                    {"TK_AttendanceGroup", 4}, {"TK_FaceDatabase", 4},
                                    {"TK_AttendanceDate", 5},  {"TK_WorkOnTime", 5},
                                    {"TK_WorkOffTime", 4},     {"TK_FristTime", 5},
                                    {"TK_LastTime", 4},        {"TK_AttendanceStatus", 4}};
    QList<KtTableColumn> columns;
    if (tabView == DetailWidget) {
        for (const Column &c : detail)
            columns.append(KtTableColumn(attendanceTr(c.key), 0.1, c.sort));
    } else {
        for (const Column &c : summary)
            columns.append(KtTableColumn(attendanceTr(c.key), 0.1, c.sort));
    }
    // Columns are set up once, while the table has none; later calls, as after a change of
    // language, go to updateHeaderLabels.
    if (tabView->columnCount() == 0)
        tabView->setTableHeader(columns, false, KtOperatorNone, true);
    else
        tabView->updateHeaderLabels(columns);
}

// Turns the time choice into first and last day. It takes today as a parameter and touches no
// widget, so a result depends on its arguments alone. begin and end are written even when the
// result is false.
bool AttendanceSearch::selectDateRange(int choice, const QDate &today, const QDate &customBegin,
                                       const QDate &customEnd, QDate &begin, QDate &end)
{
    switch (choice) {
    case 0:
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so this lands on the Monday of the
        // current week: on Thursday the 18th, 1 - 4 = -3 days gives Monday the 15th; on a Monday
        // it adds 0.
        begin = today.addDays(1 - today.dayOfWeek());
        end = today;
        break;
    case 1:
        begin = QDate(today.year(), today.month(), 1);
        end = today;
        break;
    default:
        begin = customBegin;
        end = customEnd;
        break;
    }
    // A single day is a valid range, since daysTo() is 0 then; an end before the begin gives a
    // negative number and is refused.
    return begin.isValid() && end.isValid() && begin.daysTo(end) >= 0;
}

// Reads the chosen range as "yyyy-MM-dd" texts and reports an invalid one to the user itself, so
// callers only have to stop on false.
bool AttendanceSearch::getSelectDate(QString &beginDate, QString &endDate)
{
    QDate begin;
    QDate end;
    const bool ok = selectDateRange(timeComboBox->currentIndex(), QDate::currentDate(),
                                    dateEditStart->date(), dateEditEnd->date(), begin, end);
    beginDate = begin.toString(QStringLiteral("yyyy-MM-dd"));
    endDate = end.toString(QStringLiteral("yyyy-MM-dd"));
    if (!ok) {
        setTips(attendanceTr("TK_TimeInvalid"), 2);
        return false;
    }
    // The week or month just worked out is written back to the date edits, so they show the range
    // searched for, and a later switch to custom starts from it.
    dateEditStart->setDate(begin);
    dateEditEnd->setDate(end);
    return true;
}

// Page numbers count from 1, so 0 or less becomes 1. A page size under 10 becomes 20, not 10: 9
// gives 20, while 10 stays 10. There is no upper limit here.
void AttendanceSearch::clampPaging(int &pageIndex, int &pageSize)
{
    if (pageIndex < 1)
        pageIndex = 1;
    if (pageSize < 10)
        pageSize = 20;
}

// Collects the search from the form as it stands now. With an invalid range it returns false and
// leaves both param and m_lastParam as they were.
bool AttendanceSearch::getSearchParm(int pageIndex, int pageSize, AttendanceSearchParam &param)
{
    QString begin;
    QString end;
    if (!getSelectDate(begin, end)) {
        qDebug() << "AttendanceSearch::getSearchParm  getSelectDate fail ";
        return false;
    }
    std::vector<int> persons;
    std::vector<int> groups;
    sampleWidget->getChecked(persons, groups);
    const bool detail = queryTypeComboBox->currentIndex() > 0;
    qDebug() << "AttendanceSearch::slotGoToPage  bDetail  personIdList  groupIdList" << detail
             << QVector<int>(persons.begin(), persons.end())
             << QVector<int>(groups.begin(), groups.end());
    clampPaging(pageIndex, pageSize);
    param.personIds = persons;
    param.groupIds = groups;
    param.beginDate = begin.toStdString();
    param.endDate = end.toStdString();
    param.pageIndex = pageIndex;
    param.pageSize = pageSize;
    param.isDetail = detail;
    // Stored before the request is sent, so m_lastParam describes the last search asked for,
    // whether or not it succeeds.
    m_lastParam = param;
    return true;
}

AttendanceDetailItem AttendanceSearch::detailItem(const ST_MSGAttendanceDetail &row)
{
    AttendanceDetailItem item;
    item.set_person_id(row.int_not_shown);
    item.set_number(row.number);
    item.set_name(row.name);
    item.set_attendance_group_name(row.group_name);
    item.set_attendance_date(row.attendance_date);
    item.set_first_punch(row.first_punch);
    item.set_last_punch(row.last_punch);
    item.set_status(row.status);
    item.set_face_library_id(row.face_library_id);
    item.set_work_on_time(row.work_on_time);
    item.set_work_off_time(row.work_off_time);
    return item;
}

AttendanceStatisticItem AttendanceSearch::statisticItem(const ST_MSGAttendanceStatistic &row)
{
    AttendanceStatisticItem item;
    item.set_number(row.number);
    item.set_name(row.name);
    item.set_department(row.department);
    // The answer's due and actual become should and real here, matching the column keys
    // "TK_Should" and "TK_Real".
    item.set_should(row.due);
    item.set_real(row.actual);
    item.set_absenteeism(row.absent);
    item.set_late(row.late);
    item.set_leave_early(row.left_early);
    item.set_late_and_leave_early(row.late_and_left_early);
    return item;
}

// Sends the detail or the statistics request that param asks for and turns the answer into table
// rows. On failure it returns false with rows untouched, and the caller fetches the reason from
// the manager. Only the detail branch keeps its records, because the filter needs them later.
bool AttendanceSearch::getAttendanceRecords(const AttendanceSearchParam &param,
                                            QList<KtTableDataList> &rows)
{
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    const int userId = int(ZrpClient::instance()->getUserId());
    if (param.isDetail) {
        ParlexGetAttendanceDetailRequestMessage request;
        request.user_id = userId;
        request.setDetailGroupIDList(param.groupIds);
        request.setDetailPersonIDList(param.personIds);
        request.setBeginTime(param.beginDate);
        request.setEndTime(param.endDate);
        request.page_number = param.pageIndex;
        request.page_size = param.pageSize;
        ParlexGetAttendanceDetailResponseMessage response;
        // Noted before the request: slotGoToPage raises m_nLoad for each search, so a different
        // value afterwards means a newer search has begun.
        const int load = m_nLoad;
        if (!manager->getAttendanceDetail(request, response))
            return false;
        std::vector<AttendanceDetailItem> records;
        records.reserve(response.rows.size());
        for (const ST_MSGAttendanceDetail &row : response.rows)
            records.push_back(detailItem(row));
        // The rows are made before the records are moved into m_detailRecords below, which leaves
        // this vector without usable content.
        rows = detailRecordsToRows(records);
        // A search begun while this answer was awaited is the one the table shows.
        if (load == m_nLoad)
            m_detailRecords = std::move(records);
        return true;
    }
    ParlexGetAttendanceStatisticRequestMessage request;
    request.user_id = userId;
    request.setStatisticGroupIDList(param.groupIds);
    request.setStatisticPersonIDList(param.personIds);
    request.setBeginTime(param.beginDate);
    request.setEndTime(param.endDate);
    request.page_number = param.pageIndex;
    request.page_size = param.pageSize;
    ParlexGetAttendanceStatisticResponseMessage response;
    if (!manager->getAttendanceStatistic(request, response))
        return false;
    std::vector<AttendanceStatisticItem> records;
    records.reserve(response.rows.size());
    for (const ST_MSGAttendanceStatistic &row : response.rows)
        records.push_back(statisticItem(row));
    rows = statisticRecordsToRows(records);
    return true;
}

QString AttendanceSearch::keyText(const std::string &text)
{
    return ZRPClientAttendanceManager::groupDisplayName(text);
}

QString AttendanceSearch::attendanceStatusText(int code)
{
    // Keeps the index within the nine keys; code 0 would otherwise read index -1.
    if (code < 1 || code > 9)
        return QString();
    return attendanceTr(kStatusKeys[code - 1]);
}

// Writes minutes of the day as "hh:mm": 545 is 9 hours and 5 minutes and gives "09:05". 0 gives an
// empty text. QTime wraps at midnight, so 1500 minutes, 25 hours, gives "01:00".
QString AttendanceSearch::minutesToTimeText(int minutes)
{
    if (minutes == 0)
        return QString();
    return QTime(0, 0)
            .addSecs(qint64(minutes / 60) * 3600 + qint64(minutes % 60) * 60)
            .toString(QStringLiteral("hh:mm"));
}

QList<KtTableDataList> AttendanceSearch::statisticRecordsToRows(
        const std::vector<AttendanceStatisticItem> &records)
{
    QList<KtTableDataList> rows;
    rows.reserve(int(records.size()));
    for (const AttendanceStatisticItem &r : records) {
        KtTableDataList row;
        row << attendanceSearchCell(QString::fromStdString(r.get_number()))
            << attendanceSearchCell(QString::fromStdString(r.get_name()))
            << attendanceSearchCell(keyText(r.get_department()));
        // The order of these values is that of the last six summary columns.
        for (int v : {r.get_should(), r.get_real(), r.get_absenteeism(), r.get_late(),
                      r.get_leave_early(), r.get_late_and_leave_early()})
            row << attendanceSearchCell(QString::number(v));
        rows.append(row);
    }
    return rows;
}

QList<KtTableDataList> AttendanceSearch::detailRecordsToRows(
        const std::vector<AttendanceDetailItem> &records)
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    QHash<int, QString> libraries;
    // 0 is the mark for no punch and shows as dashes, where minutesToTimeText alone would leave
    // the cell empty.
    const auto punch = [](int minutes) {
        return minutes == 0 ? kNoPunchText : minutesToTimeText(minutes);
    };
    QList<KtTableDataList> rows;
    rows.reserve(int(records.size()));
    for (const AttendanceDetailItem &r : records) {
        // Each library name is looked up once per call and then taken from the hash, since many
        // rows of a page can share a library. The hash is local, so a renamed library shows its
        // new name at the next conversion.
        auto library = libraries.find(r.get_face_library_id());
        if (library == libraries.end())
            library = libraries.insert(r.get_face_library_id(),
                                       ai->getPersonGroupFullName(r.get_face_library_id()));
        KtTableDataList row;
        row << attendanceSearchCell(QString::fromStdString(r.get_number()))
            << attendanceSearchCell(QString::fromStdString(r.get_name()))
            << attendanceSearchCell(keyText(r.get_attendance_group_name()))
            << attendanceSearchCell(library.value())
            << attendanceSearchCell(QString::fromStdString(r.get_attendance_date()))
            << attendanceSearchCell(QString::fromStdString(r.get_work_on_time()))
            << attendanceSearchCell(QString::fromStdString(r.get_work_off_time()))
            << attendanceSearchCell(punch(r.get_first_punch()))
            << attendanceSearchCell(punch(r.get_last_punch()))
            << attendanceSearchCell(r.get_status() == kNoStatus
                                            ? kNoPunchText
                                            : attendanceStatusText(r.get_status()));
        rows.append(row);
    }
    return rows;
}

// Sets the pager's numbers without starting a search. The connection is cut first, so a
// signalGoToPage sent while the numbers change does not reach slotGoToPage, and made anew
// afterwards, so there is just one. disconnect(this) drops every connection from the pager to this
// page; one added elsewhere would be lost here. buildForm makes no such connection, so the pager
// drives searches only after the first call.
void AttendanceSearch::refillPager(int pageCount, int currentPage, int pageSize, int total)
{
    widgetPageTool->disconnect(this);
    widgetPageTool->setPageInfo(pageCount, currentPage, pageSize, total);
    connect(widgetPageTool, &KtPageToolView::signalGoToPage, this, &AttendanceSearch::slotGoToPage);
}

// Runs one search for a page and shows its outcome. The form is read anew on each call, so turning
// the page after changing persons or dates searches with the new choices.
void AttendanceSearch::slotGoToPage(int pageIndex, int pageSize)
{
    AttendanceSearchParam param;
    if (!getSearchParm(pageIndex, pageSize, param)) {
        qDebug() << "AttendanceSearch::slotGoToPage  getSearchParm fail ";
        return;
    }
    // Nothing of the previous search shows, rows nor total, while this one's answer is
    // awaited: the tables show that they wait, and a failure says so over them with Retry
    // and leaves tables and pager as they were.
    QList<KtTableDataList> rows;
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    // Raised before the request, so that a search still waiting for its answer sees on return that
    // it has been overtaken.
    const int load = ++m_nLoad;
    // Paired with restoreTotal() in the failure branch below; on success refillPager supplies the
    // new total.
    widgetPageTool->clearTotal();
    // The callback is the Retry action: it asks for the same page and size, but takes the rest of
    // the search from the form at that moment.
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, pageIndex, pageSize] { slotGoToPage(pageIndex, pageSize); });
    QPointer<AttendanceSearch> self(this);
    const bool ok = getAttendanceRecords(param, rows);
    // self comes first: if the page was destroyed during the wait, the other two tests would read
    // members that no longer exist.
    if (!self || load != m_nLoad || !m_pListWait->isCurrent(ticket)) {
        // Another page or search was asked for while this answer was awaited: it took over,
        // and its rows and pager stay.
        return;
    }
    if (ok) {
        m_pListWait->finish(ticket);
        if (param.isDetail) {
            DetailWidget->setTableData(rows);
            stackedWidgetTable->setCurrentIndex(1);
            label->setText(attendanceTr("TK_AttendanceDetails"));
        } else {
            SummaryWidget->setTableData(rows);
            stackedWidgetTable->setCurrentIndex(0);
            label->setText(attendanceTr("TK_AttendanceStatistics"));
        }
        // The pager shows the page numbers the manager reports, not those asked for.
        const ZrpPageInfo &info = manager->getPageInfo();
        refillPager(info.pageCount, info.pageNumber, info.pageSize, info.totalCount);
        setTips(attendanceTr("TK_SearchFinished"), 1);
    } else {
        const QString error =
                AppLanguageTr::withReason(attendanceTr("TK_GetFailed"), manager->getErrorString());
        m_pListWait->fail(ticket, error);
        widgetPageTool->restoreTotal();
        setTips(error, 2);
    }
}

void AttendanceSearch::on_searchPushButton_clicked()
{
    // A new search starts at page 1 and keeps the page size set in the pager.
    slotGoToPage(1, widgetPageTool->getPageSize());
}

void AttendanceSearch::on_timeComboBox_currentIndexChanged(int index)
{
    // Custom is the last item, the one selectDateRange handles in its default case. An item added
    // after it would break this test.
    const bool custom = index == timeComboBox->count() - 1;
    dateEditStart->setEnabled(custom);
    dateEditEnd->setEnabled(custom);
}

void AttendanceSearch::on_queryTypeComboBox_activated(int index)
{
    filterPushButton->setVisible(index != 0);
}

// Puts the choices back to their first items, unchecks the tree and empties the table on view; the
// other table keeps its rows.
void AttendanceSearch::on_resetPushButton_clicked()
{
    sampleWidget->setAllUnchecked();
    timeComboBox->setCurrentIndex(0);
    queryTypeComboBox->setCurrentIndex(0);
    if (stackedWidgetTable->currentIndex() == 0) {
        SummaryWidget->clearTable();
    } else {
        // Goes together with the table: otherwise applying the filter after a reset would bring
        // the old rows back.
        m_detailRecords.clear();
        DetailWidget->clearTable();
    }
    // One empty page with a total of 0, in the page size already chosen.
    refillPager(1, 1, widgetPageTool->getPageSize(), 0);
}

void AttendanceSearch::on_filterPushButton_clicked()
{
    // Created at the first click and kept, so the connection is made only once.
    if (!m_pFilterWidget) {
        m_pFilterWidget = new AttendanceSearchFilterWidget(this);
        connect(m_pFilterWidget, &AttendanceSearchFilterWidget::sendAttendanceSearchFilter, this,
                &AttendanceSearch::slot_AttendanceSearchFilter);
    }
    m_pFilterWidget->show();
    const QPoint at = filterPushButton->mapToGlobal(QPoint(0, 0));
    // Placed by the button's screen position, with the right edge 30 pixels past the button's left
    // edge: a button at (900, 100) and a width of 300 give (630, 130).
    m_pFilterWidget->move(at.x() - m_pFilterWidget->width() + 30, at.y() + 30);
}

// Translates the ticked boxes into the status codes of kStatusKeys. A combined status is wanted
// only if both its parts are ticked: late and leave early give 3, 4 and 5, while late alone gives
// 3 and leaves out rows with both. With nothing ticked the set is empty.
QSet<int> AttendanceSearch::wantedStatuses(const AttendanceSearchFilter &f)
{
    QSet<int> wanted;
    if (f.normal)
        wanted.insert(1);
    if (f.withoutCheckIn)
        wanted.insert(8);
    if (f.withoutCheckOut)
        wanted.insert(9);
    if (f.late)
        wanted.insert(3);
    if (f.leaveEarly)
        wanted.insert(4);
    if (f.absent)
        wanted.insert(2);
    if (f.late && f.leaveEarly)
        wanted.insert(5);
    if (f.absent && f.late)
        wanted.insert(6);
    if (f.absent && f.leaveEarly)
        wanted.insert(7);
    return wanted;
}

std::vector<AttendanceDetailItem> AttendanceSearch::filterRecords(
        const std::vector<AttendanceDetailItem> &records, const AttendanceSearchFilter &filter)
{
    const QSet<int> wanted = wantedStatuses(filter);
    std::vector<AttendanceDetailItem> kept;
    // A row has to pass both tests, so an empty person set or an empty status set keeps nothing.
    // Rows with kNoStatus drop out as well, since the wanted codes lie between 1 and 9. The order
    // of the records is kept.
    for (const AttendanceDetailItem &r : records)
        if (filter.personIds.count(r.get_person_id()) && wanted.contains(r.get_status()))
            kept.push_back(r);
    return kept;
}

void AttendanceSearch::slot_AttendanceSearchFilter(AttendanceSearchFilter filter)
{
    // Starts from the whole stored page each time, so a second filter does not narrow the result
    // of the first. It covers only the page loaded last, and the pager keeps its numbers.
    DetailWidget->setTableData(detailRecordsToRows(filterRecords(m_detailRecords, filter)));
}
