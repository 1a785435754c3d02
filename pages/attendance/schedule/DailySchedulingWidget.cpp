/*
 * Edits the day schedule of one attendance group: its shift, date range and three flags.
 * setAttendanceGroup() must come first; it refills the lists and asks the server for the group's
 * schedule, leaving the outcome in m_bLoaded and m_nScheduleId. The submit relies on both: nothing
 * is sent unless the lookup succeeded, and the id decides between an add and a change.
 * formSchedule() turns the widgets back into a record, for the submit and for the copy dialog.
 * signalUpdateSchedule() reports that a schedule was written.
 */
#include "pages/attendance/schedule/DailySchedulingWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "pages/attendance/schedule/CopyToAttendanceGroupWidget.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The id of a schedule that does not exist yet; a group whose lookup returns it gets an add
// instead of a change.
constexpr int kUnsetDailySchedulingWidget = -99999;
// Has to fit the text dayText() writes, since this pattern reads the start and end times back.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The time of day is dropped. resetForm() gives the date edits the current time, but 2024-05-01
// 15:30 is still sent as "2024-05-01 00:00:00".
QString dayText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

} // namespace

DailySchedulingWidget::DailySchedulingWidget(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
{
    setObjectName(QStringLiteral("DailySchedulingWidget"));
    resize(325, 367);
    auto *main = new QVBoxLayout(this);
    auto *title = new QHBoxLayout();
    title->setSpacing(1);
    title->setContentsMargins(0, 5, 0, 1);
    auto *logo = new QLabel(this);
    logo->setMinimumSize(30, 30);
    logo->setStyleSheet(
            QStringLiteral("image: url(:/images/default/attendance/attendance_class_16.png);"));
    titleLabel = new QLabel(this);
    titleLabel->setMaximumHeight(40);
    tipsPushButton = attendanceTipsButton(this);
    pushButtonClose = attendanceCloseButton(this);
    title->addWidget(logo);
    title->addWidget(titleLabel);
    title->addStretch(1);
    title->addWidget(tipsPushButton);
    title->addWidget(pushButtonClose);
    main->addLayout(title, 1);
    auto *grid = new QGridLayout();
    grid->setVerticalSpacing(15);
    grid->setContentsMargins(40, 0, 40, 0);
    attendanceGroupLabel = attendanceLabel(this, "attendanceGroupLabel");
    attendanceGroupComboBox = new QComboBox(this);
    shiftsLabel = attendanceLabel(this, "shiftsLabel");
    shiftsComboBox = new QComboBox(this);
    startDateLabel = attendanceLabel(this, "startDateLabel");
    startDateEdit = new QDateEdit(this);
    endDateLabel = attendanceLabel(this, "endDateLabel");
    endDateEdit = new QDateEdit(this);
    int row = 0;
    // The casts give all pairs one type, which the initializer list needs. The fields span columns
    // 1 and 2 because the check boxes below take three columns; after the four pairs, row is 4,
    // which is the check boxes' row.
    for (auto pair : {std::make_pair(static_cast<QWidget *>(attendanceGroupLabel),
                                     static_cast<QWidget *>(attendanceGroupComboBox)),
                      std::make_pair(static_cast<QWidget *>(shiftsLabel),
                                     static_cast<QWidget *>(shiftsComboBox)),
                      std::make_pair(static_cast<QWidget *>(startDateLabel),
                                     static_cast<QWidget *>(startDateEdit)),
                      std::make_pair(static_cast<QWidget *>(endDateLabel),
                                     static_cast<QWidget *>(endDateEdit))}) {
        pair.second->setMinimumSize(80, 30);
        grid->addWidget(pair.first, row, 0);
        grid->addWidget(pair.second, row, 1, 1, 2);
        ++row;
    }
    freeCheckInCheckBox = new QCheckBox(this);
    freeCheckOutCheckBox = new QCheckBox(this);
    holidayVaildCheckBox = new QCheckBox(this);
    grid->addWidget(freeCheckInCheckBox, row, 0);
    grid->addWidget(freeCheckOutCheckBox, row, 1);
    grid->addWidget(holidayVaildCheckBox, row, 2);
    main->addLayout(grid, 8);
    main->addSpacing(17);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    main->addWidget(line);
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(10, 0, 10, 0);
    copyPushButton = attendanceDialogButton(this, "copyPushButton");
    surePushButton = new QPushButton(this);
    surePushButton->setObjectName(QStringLiteral("surePushButton"));
    surePushButton->setMinimumSize(80, 30);
    cancelPushButton = attendanceDialogButton(this, "cancelPushButton");
    buttons->addWidget(copyPushButton);
    buttons->addStretch(1);
    buttons->addWidget(surePushButton);
    buttons->addWidget(cancelPushButton);
    main->addLayout(buttons);
    connect(surePushButton, &QPushButton::clicked, this,
            &DailySchedulingWidget::on_surePushButton_clicked);
    connect(copyPushButton, &QPushButton::clicked, this,
            &DailySchedulingWidget::on_copyPushButton_clicked);
    connect(cancelPushButton, &QPushButton::clicked, this,
            &DailySchedulingWidget::on_cancelPushButton_clicked);
    connect(pushButtonClose, &QPushButton::clicked, this,
            &DailySchedulingWidget::on_pushButtonClose_clicked);
    // Both buttons must already exist, and initForm() styles and labels the finished widgets, so
    // these two steps come last.
    m_pSubmit = new SubmitWait(this, {surePushButton, copyPushButton});
    initForm();
}

void DailySchedulingWidget::initForm()
{
    m_pMessageDialog = new KtMessageDialog(this);
    m_pMessageDialog->hide();
    for (QPushButton *b : {copyPushButton, surePushButton, cancelPushButton})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(tipsPushButton, BaseHelper::StyleLightButton);
    // The copy to other groups is not offered from here.
    copyPushButton->hide();
    retranslateTexts();
}

void DailySchedulingWidget::retranslateTexts()
{
    cancelPushButton->setText(attendanceTr("TK_Cancel"));
    surePushButton->setText(attendanceTr("TK_OK"));
    copyPushButton->setText(attendanceTr("TK_Copy"));
    titleLabel->setText(attendanceTr("TK_DaysSchedule"));
    attendanceGroupLabel->setText(attendanceTr("TK_AttendanceGroup"));
    shiftsLabel->setText(attendanceTr("TK_Shifts"));
    startDateLabel->setText(attendanceTr("TK_beginDate"));
    endDateLabel->setText(attendanceTr("TK_EndDate"));
    freeCheckInCheckBox->setText(attendanceTr("TK_FreeCheckIn"));
    freeCheckOutCheckBox->setText(attendanceTr("TK_FreeCheckOut"));
    holidayVaildCheckBox->setText(attendanceTr("TK_HolidayVaild"));
}

bool DailySchedulingWidget::eventFilter(QObject *watched, QEvent *event)
{
    showAttendanceSchedulingTips(this, tipsPushButton, watched, event);
    return KtDialog::eventFilter(watched, event);
}

// Runs at the start of each setAttendanceGroup(), so the combo boxes are cleared before they are
// filled; otherwise every call would append the same entries again.
void DailySchedulingWidget::resetForm()
{
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    attendanceGroupComboBox->clear();
    // The id goes along as item data; findData() and formSchedule() work with it and not with the
    // name or the position.
    for (const ParlexAttendanceGroup &g : manager->getAllAttendanceGroup())
        attendanceGroupComboBox->addItem(QString::fromStdString(g.get_attendance_group_name()),
                                         g.get_id());
    shiftsComboBox->clear();
    manager->initAttendanceShift();
    for (const ST_MSGAttendanceShift &s : manager->getAllAttendanceShift())
        shiftsComboBox->addItem(QString::fromStdString(s.shift_record.get_attendance_class_name()),
                                s.shift_record.get_id());
    for (QDateEdit *e : {startDateEdit, endDateEdit}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    // One reading of the clock serves both edits. addMonths() stays within a shorter month: 31
    // January gives 28 or 29 February.
    const QDateTime now = QDateTime::currentDateTime();
    startDateEdit->setDateTime(now);
    endDateEdit->setDateTime(now.addMonths(1));
    // Repeated calls do not stack: Qt moves a filter that is already installed instead of adding
    // it again.
    tipsPushButton->installEventFilter(this);
}

// resetForm() has to run first: it fills the group list searched below and sets the default dates,
// which stay when the group has no schedule. The id and the loaded mark are cleared before the
// request, so a failed lookup cannot leave the last group's state behind.
void DailySchedulingWidget::setAttendanceGroup(int groupId)
{
    resetForm();
    m_nGroupId = groupId;
    // Nothing of the group shown before may reach this one.
    m_nScheduleId = kUnsetDailySchedulingWidget;
    m_bLoaded = false;
    // -1 when the group is not in the list. A group that is found gets locked, since the schedule
    // id loaded below belongs to it and formSchedule() reads the group from this box.
    const int index = attendanceGroupComboBox->findData(groupId);
    if (index >= 0) {
        attendanceGroupComboBox->setCurrentIndex(index);
        attendanceGroupComboBox->setEnabled(false);
    }
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexGetAttendanceGroupScheduleRequestMessage request;
    request.group_id = groupId;
    ParlexGetAttendanceGroupScheduleResponseMessage response;
    if (!manager->attendanceGroupScheduleRequest(request, response))
        return;
    // Set even if the group has no schedule. Loaded with the unset id means an add, loaded with
    // another id means a change, and not loaded means no write.
    m_bLoaded = true;
    const ParlexAttendanceGroupSchedule &s = response.schedule;
    m_nScheduleId = s.get_id();
    if (m_nScheduleId == kUnsetDailySchedulingWidget)
        return;
    for (int i = 0; i < shiftsComboBox->count(); ++i)
        if (shiftsComboBox->itemData(i).toInt() == s.get_attendance_class_id())
            shiftsComboBox->setCurrentIndex(i);
    // 2 is on and 1 is off, as formSchedule() writes them; any other value shows as unticked.
    freeCheckInCheckBox->setChecked(s.get_enable_no_clock_in() == 2);
    freeCheckOutCheckBox->setChecked(s.get_enable_no_clock_out() == 2);
    holidayVaildCheckBox->setChecked(s.get_enable_holiday_valid() == 2);
    startDateEdit->setDateTime(
            QDateTime::fromString(QString::fromStdString(s.get_start_time()), kTimeFormat));
    endDateEdit->setDateTime(
            QDateTime::fromString(QString::fromStdString(s.get_end_time()), kTimeFormat));
}

// Carries the id of the loaded schedule, or the unset id. The copy dialog replaces this id and the
// group id for each group it writes.
ParlexAttendanceGroupSchedule DailySchedulingWidget::formSchedule() const
{
    ParlexAttendanceGroupSchedule s;
    s.set_id(m_nScheduleId);
    s.set_attendance_group_id(attendanceGroupComboBox->currentData().toInt());
    s.set_attendance_class_id(shiftsComboBox->currentData().toInt());
    s.set_start_time(dayText(startDateEdit->date()).toStdString());
    s.set_end_time(dayText(endDateEdit->date()).toStdString());
    s.set_enable_no_clock_in(freeCheckInCheckBox->isChecked() ? 2 : 1);
    s.set_enable_no_clock_out(freeCheckOutCheckBox->isChecked() ? 2 : 1);
    s.set_enable_holiday_valid(holidayVaildCheckBox->isChecked() ? 2 : 1);
    return s;
}

// Gives 1 for yes. A callback in m_confirmation takes the place of the message dialog.
int DailySchedulingWidget::ask(const QString &title, const QString &text)
{
    if (m_confirmation)
        return m_confirmation(title, text);
    return askAttendanceQuestion(m_pMessageDialog, title, text);
}

// The checks run before the submit guard, so a refused form starts no wait. A failed request
// leaves the dialog open with its values for another try.
void DailySchedulingWidget::on_surePushButton_clicked()
{
    if (ask(attendanceTr("TK_Warning"), attendanceTr("TK_DailySchedulingTips")) != 1)
        return;
    // Only an end before the start is refused; equal values pass.
    if (endDateEdit->dateTime() < startDateEdit->dateTime()) {
        setTips(attendanceTr("TK_StartDateGreaterThanEndDate"), 2);
        return;
    }
    if (!m_bLoaded) {
        // Whether the group has a schedule is not known: an add could be a second schedule.
        setTips(attendanceTr("TK_GetAttendanceGroupScheduleFailed"), 2);
        return;
    }
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    // Read once before the request, so edits made while it runs are not sent.
    const ParlexAttendanceGroupSchedule s = formSchedule();
    bool ok = false;
    // Picks the request here and the failure text below, so both speak of the same operation.
    const bool adding = m_nScheduleId == kUnsetDailySchedulingWidget;
    if (adding) {
        ParlexAddAttendanceGroupScheduleRequestMessage request;
        request.setAttendanceGroupSchedule(s);
        ParlexAddAttendanceGroupScheduleResponseMessage response;
        ok = manager->attendanceGroupScheduleRequest(request, response);
    } else {
        ParlexSetAttendanceGroupScheduleRequestMessage request;
        request.setAttendanceGroupSchedule(s);
        ParlexSetAttendanceGroupScheduleResponseMessage response;
        ok = manager->attendanceGroupScheduleRequest(request, response);
    }
    if (!ok) {
        setTips(attendanceTr(adding ? "TK_AddScheduleFailed" : "TK_ModifyScheduleFailed") +
                        manager->getErrorString(),
                2);
        return;
    }
    // Sent only after a successful write, and before the dialog closes.
    emit signalUpdateSchedule();
    closeDialog();
}

void DailySchedulingWidget::on_copyPushButton_clicked()
{
    if (!m_pCopyDialog) {
        // Made on first use and owned by this dialog as its parent. The connection belongs in this
        // branch: made on each click, it would pass copied() on several times.
        m_pCopyDialog = new CopyToAttendanceGroupWidget(this);
        // The group the opener lists may be among those copied to.
        connect(m_pCopyDialog, &CopyToAttendanceGroupWidget::copied, this,
                &DailySchedulingWidget::signalUpdateSchedule);
    }
    // Handed over at each opening, so the copy dialog gets the form as it stands now and not an
    // earlier state.
    m_pCopyDialog->setSchedule(formSchedule());
    m_pCopyDialog->showInCenter();
}

void DailySchedulingWidget::doConfirm()
{
    on_surePushButton_clicked();
}

// The cancel and close buttons both end here, and nothing is sent.
void DailySchedulingWidget::doCancel()
{
    closeDialog();
}

void DailySchedulingWidget::on_cancelPushButton_clicked()
{
    doCancel();
}

void DailySchedulingWidget::on_pushButtonClose_clicked()
{
    doCancel();
}
