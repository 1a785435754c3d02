/*
 * Runs the schedule page: attendance groups on the left, a paged table of the chosen group's
 * members on the right, and buttons that open the person, daily and shift dialogs. Choosing a
 * group, turning a page or a change reported by a dialog leads to loadMembers, which fetches one
 * page and fills the table, and then to refreshPager, which shows the page information kept from
 * the load. A load can be overtaken while it waits, so each takes a number from m_nLoad and gives
 * way to a later one. m_members keeps the records of the loaded page, and the person dialog is
 * filled from there.
 */
#include "pages/attendance/schedule/AttendanceScheduleManage.h"

#include "app/style/BaseHelper.h"
#include "media/util/TimeConvertHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "pages/attendance/rules/ClassesSettWidget.h"
#include "pages/attendance/schedule/DailySchedulingWidget.h"
#include "pages/attendance/schedule/PersonScheduleWidget.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableView.h"
#include "widgets/table/KtTableWidgetItem.h"

#include <map>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Marks two things as absent: a member's work times in scheduleText and the selected member in
// m_nSelectedMember.
constexpr int kUnsetAttendanceScheduleManage = -99999;

// One namer serves all instances of the page. It is returned by reference so that setLibraryNamer
// can replace it; until then attendanceLibraryName is used.
AttendanceScheduleManage::LibraryNamer &scheduleManageLibraryNamer()
{
    static AttendanceScheduleManage::LibraryNamer namer = attendanceLibraryName;
    return namer;
}

// The order must match the cells memberRow appends, since a row is filled by position. The width
// shares add up to 1.
QList<KtTableColumn> columns()
{
    return {KtTableColumn(attendanceTr("TK_Id"), 0.05, KtTableWidgetItem::SortInteger),
            // A person's name takes as much room as a group's.
            KtTableColumn(attendanceTr("TK_Name"), 0.15),
            KtTableColumn(attendanceTr("TK_AttendanceGroup"), 0.15),
            KtTableColumn(attendanceTr("TK_FaceLib"), 0.2),
            KtTableColumn(attendanceTr("TK_Shifts"), 0.15),
            KtTableColumn(attendanceTr("TK_CurrentSchedule"), 0.2),
            KtTableColumn(attendanceTr("TK_Scheduling"), 0.1)};
}

// Takes minutes of the day and hands them on as seconds, 540 as 32400. Negative input counts as 0,
// which keeps the unsigned conversion from wrapping to a huge value.
QString minutesText(int minutes)
{
    QDateTime t;
    TimeConvertHelper::instance()->secondsToDateTime(quint32(qMax(0, minutes) * 60), t);
    return t.toString(QStringLiteral("hh:mm"));
}

} // namespace

AttendanceScheduleManage::AttendanceScheduleManage(QWidget *parent)
    : BaseWidget(parent)
{
    // The widgets must exist before initForm styles and connects them.
    buildForm();
    initForm();
}

AttendanceScheduleManage::~AttendanceScheduleManage() = default;

// Rows already shown keep their text; the new namer is used from the next load on. An empty namer
// leaves the library cells blank.
void AttendanceScheduleManage::setLibraryNamer(LibraryNamer namer)
{
    scheduleManageLibraryNamer() = std::move(namer);
}

void AttendanceScheduleManage::buildForm()
{
    setObjectName(QStringLiteral("AttendanceScheduleManage"));
    resize(906, 466);
    auto *main = new QHBoxLayout(this);
    main->setObjectName(QStringLiteral("horizontalLayout_4"));
    main->setSpacing(10);
    const AttendanceGroupColumn column = buildAttendanceGroupColumn(this);
    column.layout->setSpacing(0);
    column.layout->setStretch(0, 1);
    column.layout->setStretch(1, 30);
    column.header->setContentsMargins(8, 0, 5, 0);
    groupName = column.title;
    listWidget = column.list;
    main->addWidget(column.panel, 1);
    auto *right = new QVBoxLayout();
    right->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *title = new QHBoxLayout();
    attendanceNameLabel = new QLabel(this);
    attendanceNameLabel->setObjectName(QStringLiteral("attendanceNameLabel"));
    attendanceNameLabel->setMinimumSize(100, 35);
    title->addWidget(attendanceNameLabel);
    title->addStretch(1);
    right->addLayout(title);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(2);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    right->addWidget(line);
    auto *buttons = new QHBoxLayout();
    orderSetButton =
            attendanceIconButton(this, "orderSetButton", ":/images/default/alarm/set_16.png", 80);
    groupDaysOrderButton =
            attendanceIconButton(this, "groupDaysOrderButton",
                                 ":/images/default/attendance/attendance_class_16.png", 80);
    addTempOrderButton = attendanceIconButton(this, "addTempOrderButton",
                                              ":/images/default/devmanage/add_16.png", 80);
    buttons->addWidget(orderSetButton);
    buttons->addWidget(groupDaysOrderButton);
    buttons->addWidget(addTempOrderButton);
    buttons->addStretch(1);
    right->addLayout(buttons);
    tableView = new KtTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    right->addWidget(tableView, 3);
    pageToolView = new KtPageToolView(this);
    pageToolView->setObjectName(QStringLiteral("pageToolView"));
    right->addWidget(pageToolView);
    // Built after the table and the pager because it works on both while a page is awaited.
    m_pListWait = new PagedListWait(tableView, pageToolView);
    main->addLayout(right, 12);
    connect(orderSetButton, &QPushButton::clicked, this,
            &AttendanceScheduleManage::on_orderSetButton_clicked);
    connect(groupDaysOrderButton, &QPushButton::clicked, this,
            &AttendanceScheduleManage::on_groupDaysOrderButton_clicked);
    connect(addTempOrderButton, &QPushButton::clicked, this,
            &AttendanceScheduleManage::on_addTempOrderButton_clicked);
}

void AttendanceScheduleManage::initForm()
{
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    manager->initAttendanceGroup();
    tableView->setTableHeader(columns(), false, KtOperatorEdit, true);
    tableView->m_bAlwaysShowOperator = true;
    tableView->setHoverSelectEnabled(false);
    retranslateTexts();
    BaseHelper::setWidgetStyle(listWidget, BaseHelper::StyleListWidgetGroup);
    BaseHelper::setWidgetStyle(attendanceNameLabel, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(groupName, BaseHelper::StyleToolBoxTitle);
    connect(listWidget, &QListWidget::clicked, this,
            &AttendanceScheduleManage::slot_clickedlistWidget);
    connect(tableView, &KtTableView::signalOperatorButtonClicked, this,
            &AttendanceScheduleManage::slot_operatorButtonClicked);
    connect(tableView, &KtTableView::signalItemClicked, this,
            &AttendanceScheduleManage::slot_treeViewItemClicked);
    // The two manager signals are treated differently: a group change only marks the list as
    // stale, while a person change reloads the members at once.
    connect(manager, &ZRPClientAttendanceManager::updateAttendanceGroup, this,
            &AttendanceScheduleManage::slot_updateAttendanceGroup);
    connect(manager, &ZRPClientAttendanceManager::updateAttendancePerson, this,
            &AttendanceScheduleManage::slot_updateAttendanceArchiveDetail);
}

void AttendanceScheduleManage::retranslateTexts()
{
    addTempOrderButton->setText(attendanceTr("TK_AddTempSchedule"));
    groupDaysOrderButton->setText(attendanceTr("TK_AttendanceDaysShift"));
    orderSetButton->setText(attendanceTr("TK_ShiftsSet"));
    groupName->setText(attendanceTr("TK_AttendanceGroup"));
    tableView->updateHeaderLabels(columns());
    pageToolView->updateTexts();
    // Cells such as the "no scheduling" text are translated when a row is built, so the rows have
    // to be loaded again. During initForm the group list has not been filled yet by this page, and
    // the count keeps that first call from loading.
    if (listWidget->count() > 0)
        slot_updateAttendanceArchiveDetail();
}

// Shifts are requested before the group list is filled, because that fill goes on to load members
// and memberRow looks up their shift names.
void AttendanceScheduleManage::doAfterWidgetShow()
{
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    manager->initAttendanceShift();
    manager->initAttendanceTimeRule();
    slot_updateAttendanceGroupList();
}

void AttendanceScheduleManage::showEvent(QShowEvent *event)
{
    // The flag is cleared before the refill, so a group change reported while the refill waits for
    // its members marks the list as stale again instead of being lost.
    if (m_bGroupsStale) {
        m_bGroupsStale = false;
        slot_updateAttendanceGroupList();
    }
    BaseWidget::showEvent(event);
}

// The list is not touched here; the refill happens at the next show event, which leaves the
// current selection and page alone while the operator works.
void AttendanceScheduleManage::slot_updateAttendanceGroup()
{
    m_bGroupsStale = true;
}

// Selects the first group again, whichever was chosen before, and starts at its first page.
void AttendanceScheduleManage::slot_updateAttendanceGroupList()
{
    fillAttendanceGroupList(listWidget, kGroupRole);
    listWidget->setCurrentRow(0);
    if (listWidget->currentItem())
        attendanceNameLabel->setText(listWidget->currentItem()->text());
    loadMembers(1, kDefaultPageSize);
    refreshPager();
}

QString AttendanceScheduleManage::scheduleText(const ST_MSGAttendanceArchiveDetail &m)
{
    // One unset end is enough to show dashes, since half a span would be misleading and
    // minutesText would turn the marker into 0.
    if (m.work_start == kUnsetAttendanceScheduleManage ||
        m.work_end == kUnsetAttendanceScheduleManage)
        return QStringLiteral("------");
    QString text = minutesText(m.work_start) + QLatin1Char('~') + minutesText(m.work_end);
    if (m.schedule_kind == 2)
        text += QLatin1Char('(') + attendanceTr("TK_TempSchedule") + QLatin1Char(')');
    return text;
}

// Builds the seven cells in the order of columns(). Only the first carries the archive id, so code
// that needs the member of a row must read column 0. The last cell is blank and sits under the
// scheduling column.
KtTableDataList AttendanceScheduleManage::memberRow(const ST_MSGAttendanceArchiveDetail &m,
                                                    int number, const QString &groupText,
                                                    const QString &library)
{
    KtTableDataList row;
    KtTableData first;
    first.m_bEnabled = true;
    first.m_strText = QString::number(number);
    first.m_strDataId = QString::number(m.archive_id);
    row << first;
    const auto cell = [&row](const QString &text) {
        KtTableData c;
        c.m_strText = text;
        row << c;
    };
    cell(QString::fromStdString(m.name));
    cell(groupText);
    cell(library);
    ST_MSGAttendanceShift shift;
    // The result of the lookup is not needed: a shift without a name is shown as not scheduled.
    ZRPClientAttendanceManager::instance()->findAttendanceShift(m.shift_id, shift);
    const QString shiftName =
            QString::fromStdString(shift.shift_record.get_attendance_class_name());
    cell(shiftName.isEmpty() ? attendanceTr("TK_NoScheduling") : shiftName);
    cell(scheduleText(m));
    cell(QString());
    return row;
}

QPair<int, int> AttendanceScheduleManage::clampPage(int page, int size)
{
    return clampAttendancePage(page, size, kDefaultPageSize);
}

// Returns false only when a later load took over, in which case the table and m_shownPage are left
// to that load. A failed request still returns true, because its outcome has been shown.
bool AttendanceScheduleManage::loadMembers(int page, int size)
{
    // The number is taken even when no group is selected, so an earlier load still waiting is
    // outdated in that case too.
    const int load = ++m_nLoad;
    QListWidgetItem *current = listWidget->currentItem();
    if (!current)
        return true;
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexGetAttendanceArchiveDetailRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.group_id = current->data(kGroupRole).toInt();
    request.page_number = page;
    request.page_size = size;
    ParlexGetAttendanceArchiveDetailResponseMessage response;
    // The group's id and name are copied before the wait; the list may be refilled meanwhile, so
    // the item pointer must not be used after it.
    const QString groupText = current->text();
    QList<KtTableDataList> rows;
    // The rows and total shown before are veiled while the page is awaited; a load asked for
    // meanwhile takes over; a failure leaves no rows and is said over them, with Retry.
    const auto failure = [manager] {
        return AppLanguageTr::withReason(attendanceTr("TK_GetAttendancePersonInfoFailed"),
                                         manager->getErrorString());
    };
    // Retry goes through slot_goToPage rather than straight back here, so the pager is refreshed
    // along with the rows.
    const WaitingState::Outcome outcome =
            m_pListWait->run([&] { return manager->getAttendanceArchiveDetail(request, response); },
                             failure, [this, page, size] { slot_goToPage(page, size); });
    // The number is compared as well as the outcome, so an answer that did arrive is also ignored
    // once a newer load has started.
    if (outcome == WaitingState::Dropped || load != m_nLoad)
        return false; // a later load took over while this one waited
    if (outcome == WaitingState::Failed) {
        tableView->clearTable();
        m_shownPage = attendanceNoPage(size);
        setTips(failure(), 2);
        return true;
    }
    m_members = response.entries;
    const auto row = [&groupText](const ST_MSGAttendanceArchiveDetail &m, int number) {
        return memberRow(m, number, groupText,
                         scheduleManageLibraryNamer()
                                 ? scheduleManageLibraryNamer()(m.face_library_id)
                                 : QString());
    };
    // Numbering continues across pages: page 3 with 20 rows each starts at (3 - 1) * 20 + 1 = 41.
    // The old rows are cleared only after the new ones are complete, so giving up here leaves the
    // table as it was.
    if (!buildAttendancePageRows(m_members, (page - 1) * size + 1, m_nLoad, load, row, rows))
        return false;
    tableView->clearTable();
    tableView->setTableData(rows);
    m_shownPage = ZrpPageInfo::of(response);
    return true;
}

void AttendanceScheduleManage::refreshPager()
{
    // The connection is removed while the page information is set, so a signal from that update
    // cannot start another load. It also prevents connections from piling up, which would make one
    // click load the page several times.
    pageToolView->disconnect(this);
    showAttendancePageInfo(pageToolView, m_shownPage);
    connect(pageToolView, &KtPageToolView::signalGoToPage, this,
            &AttendanceScheduleManage::slot_goToPage);
}

void AttendanceScheduleManage::slot_goToPage(int page, int size)
{
    // Page and size are brought into range before they reach the request.
    const QPair<int, int> p = clampPage(page, size);
    loadMembers(p.first, p.second);
    refreshPager();
}

// Goes back to the first page with the default size, whatever page was shown. The dialogs and the
// manager's person signal all end here.
void AttendanceScheduleManage::slot_updateAttendanceArchiveDetail()
{
    loadMembers(1, kDefaultPageSize);
    refreshPager();
}

void AttendanceScheduleManage::slot_clickedlistWidget(const QModelIndex &)
{
    QListWidgetItem *current = listWidget->currentItem();
    if (!current) {
        setTips(attendanceTr("TK_GetAttendancePersonInfoFailed"), 2);
        return;
    }
    attendanceNameLabel->setText(current->text());
    // The remembered member belongs to the group just left, so it is forgotten; otherwise a
    // temporary schedule could be started for someone not in the table.
    m_nSelectedMember = kUnsetAttendanceScheduleManage;
    slot_goToPage(1, kDefaultPageSize);
}

void AttendanceScheduleManage::slot_treeViewItemClicked(QString dataId)
{
    // A click without an id keeps the member chosen before.
    if (!dataId.isEmpty())
        m_nSelectedMember = dataId.toInt();
}

// Searches the loaded page only. The pointer leads into m_members and becomes invalid when the
// next load replaces that list, so it should be used at once and not stored.
const ST_MSGAttendanceArchiveDetail *AttendanceScheduleManage::memberById(int archiveId) const
{
    for (const ST_MSGAttendanceArchiveDetail &m : m_members)
        if (m.archive_id == archiveId)
            return &m;
    return nullptr;
}

// The dialog is made on first use and kept as a child of the page. Connecting inside the same
// branch ensures that one change reloads the members once, however often the dialog is opened.
PersonScheduleWidget *AttendanceScheduleManage::ensurePersonDialog()
{
    if (!m_pPersonDialog) {
        m_pPersonDialog = new PersonScheduleWidget(this);
        connect(m_pPersonDialog, &PersonScheduleWidget::updatePersonSchedule, this,
                &AttendanceScheduleManage::slot_updateAttendanceArchiveDetail);
    }
    return m_pPersonDialog;
}

void AttendanceScheduleManage::slot_operatorButtonClicked(KtOperatorType type, QString dataId)
{
    if (type != KtOperatorEdit)
        return;
    PersonScheduleWidget *dialog = ensurePersonDialog();
    // An id that is not on the loaded page opens nothing.
    if (const ST_MSGAttendanceArchiveDetail *m = memberById(dataId.toInt())) {
        dialog->setPersonInfo(*m);
        dialog->showInCenter();
    }
}

void AttendanceScheduleManage::on_addTempOrderButton_clicked()
{
    // The member whose row is highlighted, however it was (click, keyboard); else the one
    // clicked last.
    QTableWidget *table = tableView->tableWidget();
    KtTableData record;
    // A table can keep a current cell that is no longer selected, hence the check for the
    // highlight. Whatever cell is current, the id is read from column 0 of its row.
    if (QTableWidgetItem *current = table->currentItem())
        if (current->isSelected() &&
            tableView->getRowData(table->item(current->row(), 0), record) && record.m_bEnabled &&
            !record.m_strDataId.isEmpty())
            m_nSelectedMember = record.m_strDataId.toInt();
    if (m_nSelectedMember == kUnsetAttendanceScheduleManage) {
        setTips(attendanceTr("TK_WithoutSelectAttendanceGroupPerson"), 2);
        return;
    }
    PersonScheduleWidget *dialog = ensurePersonDialog();
    if (const ST_MSGAttendanceArchiveDetail *m = memberById(m_nSelectedMember)) {
        dialog->setPersonInfo(*m);
        // The person has to be set first, so that the new temporary schedule is started for this
        // member, and the dialog appears with it already begun.
        dialog->on_addTempSchedulePushButton_clicked();
        dialog->showInCenter();
    }
}

void AttendanceScheduleManage::on_groupDaysOrderButton_clicked()
{
    if (!m_pDaysDialog) {
        m_pDaysDialog = new DailySchedulingWidget(this);
        connect(m_pDaysDialog, &DailySchedulingWidget::signalUpdateSchedule, this,
                &AttendanceScheduleManage::slot_updateAttendanceArchiveDetail);
    }
    // The group is passed at every opening, since another one may have been chosen after the
    // dialog was made.
    if (QListWidgetItem *current = listWidget->currentItem())
        m_pDaysDialog->setAttendanceGroup(current->data(kGroupRole).toInt());
    m_pDaysDialog->showInCenter();
}

void AttendanceScheduleManage::on_orderSetButton_clicked()
{
    // Created once and then reused; the connection brings schedule changes made there back into
    // the member table.
    if (!m_pShiftsDialog) {
        m_pShiftsDialog = new ClassesSettWidget(this);
        connect(m_pShiftsDialog, &ClassesSettWidget::signalUpdateSchedule, this,
                &AttendanceScheduleManage::slot_updateAttendanceArchiveDetail);
    }
    m_pShiftsDialog->showDialog();
}
