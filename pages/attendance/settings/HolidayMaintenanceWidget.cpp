/*
 * Builds the holiday page and keeps its table in step with the server. Rows come from m_holidays,
 * which loadHolidays replaces after a successful fetch, and each row carries its holiday's id back
 * to slot_operatorButtonClicked when a button is pressed. Edit looks that id up in m_holidays and
 * hands the holiday to the dialog; delete asks first, then sends the id. Both a successful delete
 * and the dialog's updateHolidays signal end in a fresh load, so the table is not patched locally.
 */
#include "pages/attendance/settings/HolidayMaintenanceWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTableCell.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/settings/AddHolidaysWidget.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtTableView.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kHolidayOperators = KtOperatorEdit | KtOperatorDelete;
} // namespace

HolidayMaintenanceWidget::HolidayMaintenanceWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("HolidayMaintenanceWidget"));
    resize(873, 573);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 9, 0, 0);
    auto *title = new QHBoxLayout();
    labelTitle = new QLabel(this);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    labelTitle->setMaximumWidth(160);
    addPushButton = new QPushButton(QIcon(QStringLiteral(":/images/default/devmanage/add_16.png")),
                                    QString(), this);
    // This object name and the slot on_addPushButton_clicked match the pattern of Qt's
    // connectSlotsByName. The slot is connected by hand below, so calling that function as well
    // would run it twice per click.
    addPushButton->setObjectName(QStringLiteral("addPushButton"));
    title->addWidget(labelTitle);
    title->addStretch(1);
    title->addWidget(addPushButton);
    layout->addLayout(title);
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(2);
    layout->addWidget(line);
    tableView = new KtTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    layout->addWidget(tableView, 10);
    m_pListWait = new PagedListWait(tableView, nullptr);
    connect(addPushButton, &QPushButton::clicked, this,
            &HolidayMaintenanceWidget::on_addPushButton_clicked);
    // Has to come last: initForm and the retranslateTexts it calls use the label, button, line and
    // table created above without checking them for null.
    initForm();
}

HolidayMaintenanceWidget::~HolidayMaintenanceWidget() = default;

// The second values are shares of the width and add up to 1.0 (four times 0.15 and twice 0.2), so
// a new column must take its share from the others. holidayRows fills the first five columns; the
// sixth is left for the edit and delete buttons. Called again on a language change to get fresh
// header texts.
QList<KtTableColumn> HolidayMaintenanceWidget::columns() const
{
    return {KtTableColumn(attendanceTr("TK_Id"), 0.15, 1),
            KtTableColumn(attendanceTr("TK_HolidayName"), 0.15, 4),
            KtTableColumn(attendanceTr("TK_HolidayNum"), 0.15, 4),
            KtTableColumn(attendanceTr("TK_StartTime"), 0.2, 4),
            KtTableColumn(attendanceTr("TK_EndTime"), 0.2, 4),
            KtTableColumn(attendanceTr("TK_Operation"), 0.15, 4)};
}

void HolidayMaintenanceWidget::initForm()
{
    m_pMessageDialog = new KtMessageDialog(this);
    m_pMessageDialog->hide();
    tableView->setTableHeader(columns(), false, KtOperatorEdit | KtOperatorDelete, true);
    tableView->m_bAlwaysShowOperator = true;
    // The light tool button, on which the accent-coloured icon shows.
    BaseHelper::setWidgetStyle(addPushButton, BaseHelper::StyleLightButton);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    retranslateTexts();
    connect(tableView, &KtTableView::signalOperatorButtonClicked, this,
            &HolidayMaintenanceWidget::slot_operatorButtonClicked);
    m_pDeleteWait = new SubmitWait(this, {addPushButton});
}

void HolidayMaintenanceWidget::retranslateTexts()
{
    labelTitle->setText(attendanceTr("TK_HolidayMaintenance"));
    // The page title follows the label and is also the title of the delete question.
    setTitle(labelTitle->text());
    addPushButton->setText(attendanceTr("TK_Add"));
    tableView->updateHeaderLabels(columns());
}

void HolidayMaintenanceWidget::doAfterWidgetShow()
{
    loadHolidays();
}

// Only the dates count, the times of day are dropped. From "2024-05-01 00:00:00" to "2024-05-03
// 23:59:59" daysTo gives 2, and the added 1 makes it 3; a holiday that starts and ends on one day
// gives 1. Text in another format yields an invalid date and so 0.
int HolidayMaintenanceWidget::dayCount(const std::string &start, const std::string &end)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QDate from = QDateTime::fromString(QString::fromStdString(start), format).date();
    const QDate to = QDateTime::fromString(QString::fromStdString(end), format).date();
    if (!from.isValid() || !to.isValid())
        return 0;
    return int(from.daysTo(to)) + 1;
}

QList<KtTableDataList> HolidayMaintenanceWidget::holidayRows(
        const std::vector<ParlexAttendanceHoliday> &list)
{
    QList<KtTableDataList> rows;
    int n = 0;
    for (const ParlexAttendanceHoliday &h : list) {
        KtTableDataList row;
        // Only this first cell gets the holiday id; it is the text that comes back as dataId when
        // a button of the row is clicked. The visible number is just the position in the list and
        // must not be used to find a holiday.
        row << attendanceTableCell(QString::number(++n), kHolidayOperators,
                                   QString::number(h.get_id()))
            << attendanceTableCell(QString::fromStdString(h.get_holiday_name()), kHolidayOperators)
            << attendanceTableCell(QString::number(dayCount(h.get_start_time(), h.get_end_time())),
                                   kHolidayOperators)
            << attendanceTableCell(QString::fromStdString(h.get_start_time()).left(10),
                                   kHolidayOperators)
            << attendanceTableCell(QString::fromStdString(h.get_end_time()).left(10),
                                   kHolidayOperators);
        rows.append(row);
    }
    return rows;
}

void HolidayMaintenanceWidget::loadHolidays()
{
    // The rows shown before are veiled while the holidays are awaited; a load asked for
    // meanwhile takes over; a failure is said over the rows, with Retry.
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexGetAttendanceHolidaysRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetAttendanceHolidaysResponseMessage response;
    // Used twice, by the wait for its text over the rows and below for the tip. It reads the
    // manager's error string when called, not when created, so it must not be called before the
    // request has failed.
    const auto failure = [manager] {
        return AppLanguageTr::withReason(attendanceTr("TK_GetAttendanceHolidaysInfoFailed :"),
                                         manager->getErrorString());
    };
    const WaitingState::Outcome outcome =
            m_pListWait->run([&] { return manager->getAttendanceHolidays(request, response); },
                             failure, [this] { loadHolidays(); });
    // A dropped load leaves without touching m_holidays or the table, since its response may be
    // unfilled and the newer load will deliver the rows.
    if (outcome == WaitingState::Dropped)
        return;
    if (outcome == WaitingState::Failed) {
        setTips(failure(), 2);
        return;
    }
    // Stored together with the new rows so that every id in the table can be found here when edit
    // is clicked. After a failure both keep their former content.
    m_holidays = response.holidays;
    tableView->clearTable();
    tableView->setTableData(holidayRows(m_holidays));
}

// The dialog is created on first use and then kept, so updateHolidays is connected once and a save
// triggers a single reload.
void HolidayMaintenanceWidget::ensureDialog()
{
    if (m_pAddHolidaysWidget)
        return;
    m_pAddHolidaysWidget = new AddHolidaysWidget(this);
    connect(m_pAddHolidaysWidget, &AddHolidaysWidget::updateHolidays, this,
            &HolidayMaintenanceWidget::slot_updateHolidaysInfo);
}

void HolidayMaintenanceWidget::on_addPushButton_clicked()
{
    ensureDialog();
    m_pAddHolidaysWidget->showMode(0);
}

void HolidayMaintenanceWidget::slot_updateHolidaysInfo()
{
    loadHolidays();
}

void HolidayMaintenanceWidget::slot_operatorButtonClicked(KtOperatorType type, QString dataId)
{
    // Text that is not a number becomes 0 here.
    const int id = dataId.toInt();
    if (type == KtOperatorEdit) {
        ensureDialog();
        for (const ParlexAttendanceHoliday &h : m_holidays) {
            if (h.get_id() == id) {
                // The holiday is filled in before the dialog is shown in mode 1; adding uses mode
                // 0 and passes no holiday. An id not in m_holidays opens nothing.
                m_pAddHolidaysWidget->setHoliday(h);
                m_pAddHolidaysWidget->showMode(1);
                return;
            }
        }
        return;
    }
    if (type != KtOperatorDelete)
        return;
    if (AttendanceSettingsConfirm::ask(
                m_pMessageDialog, m_confirmation, getTitle(),
                attendanceTr("TK_DelScheduleTimeRuleAttendanceHolidaysComfirm")) == 0)
        return;
    // Taken only after the question is answered, so a cancelled delete shows no waiting. It lasts
    // until the slot returns, which includes the reload at the end; started() is false when
    // another delete is still running, and this one is then given up.
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexDelAttendanceHolidaysRequestMessage request;
    request.addID(id);
    ParlexDelAttendanceHolidaysResponseMessage response;
    if (!manager->delAttendanceHolidays(request, response)) {
        setTips(AppLanguageTr::withReason(attendanceTr("TK_DelAttendanceHolidaysInfoFailed :"),
                                          manager->getErrorString()),
                2);
        return;
    }
    setTips(attendanceTr("TK_DelAttendanceHolidaysInfoSuccess"), 1);
    loadHolidays();
}
