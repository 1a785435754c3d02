/*
 * Shows one person's attendance plan: the group's schedule, which is read-only here, the person's
 * temporary schedules, which can be added, changed, copied and deleted, and a calendar drawing
 * both. setPersonInfo stores the group, archive and shift ids and then loads the two lists from
 * the platform. Clicking a row copies the record kept in its list item into the shared form;
 * applying or copying reads the form back and checks it for conflicts. Requests and questions may
 * run the event loop, so list items are looked up again afterwards.
 */
#include "pages/attendance/schedule/PersonScheduleWidget.h"

#include "app/style/BaseHelper.h"
#include "media/util/TimeConvertHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "pages/attendance/rules/ShiftColorItemWidget.h"
#include "pages/attendance/rules/ShitfColorListWidget.h"
#include "pages/attendance/schedule/CalendarTableWidget.h"
#include "pages/attendance/schedule/CopyTempScheduleToAttendanceGroupWidget.h"
#include "pages/attendance/schedule/ScheduleLineInfo.h"
#include "pages/attendance/schedule/SchedulingInfoItem.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/helpers/HeldItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Marks what has no value yet: the id of a temporary schedule not saved so far, its missing time
// rule, and the placeholder entry of the shift box. Whether an id equals it decides between adding
// and modifying, and whether a delete needs a request.
constexpr int kUnsetPersonScheduleWidget = -99999;
const QString kTimeFormatPersonScheduleWidget = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Turns minutes into a time by way of seconds: 510 becomes 30600. Negative minutes count as 0,
// because the cast to an unsigned number would wrap them: -5 would give 4294966996 seconds instead
// of 0.
QDateTime minutesTime(int minutes)
{
    QDateTime out;
    TimeConvertHelper::instance()->secondsToDateTime(quint32(qMax(0, minutes) * 60), out);
    return out;
}

// Cuts both stamps to their first ten characters, the date: "2024-03-01 00:00:00" and "2024-03-05
// 00:00:00" give "2024-03-01~2024-03-05". A shorter string is taken whole.
QString period(const std::string &start, const std::string &end)
{
    return QString::fromStdString(start).left(10) + QLatin1Char('~') +
            QString::fromStdString(end).left(10);
}

// The rule lookup handed to TempScheduleCheck, which thus gets its rules through a function. The
// lambda captures nothing and asks the manager at the time of the call, so it may outlive this
// function.
AttendanceTimeRules::RuleLookup cachedRules()
{
    return [](int id, ParlexAttendanceTime &out) {
        return ZRPClientAttendanceManager::instance()->findAttendanceTimeRule(id, out);
    };
}

// The thickness is the width of a vertical line and the height of a horizontal one; the other
// direction is left to the layout.
QFrame *separatorPersonScheduleWidget(QWidget *parent, const char *name, bool vertical,
                                      int thickness)
{
    QFrame *f = attendanceSeparator(parent, name, vertical);
    if (vertical)
        f->setFixedWidth(thickness);
    else
        f->setFixedHeight(thickness);
    return f;
}

} // namespace

// buildForm has to come first: initForm fills, styles and connects the widgets it creates.
PersonScheduleWidget::PersonScheduleWidget(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
{
    buildForm();
    initForm();
}

PersonScheduleWidget::~PersonScheduleWidget() = default;

// Creates the widgets without their texts, which retranslateTexts sets, and connects the buttons.
// The widgets are children of the dialog, which deletes them.
void PersonScheduleWidget::buildForm()
{
    setObjectName(QStringLiteral("PersonScheduleWidget"));
    resize(1119, 790);
    auto *main = new QVBoxLayout(this);
    auto *title = new QHBoxLayout();
    title->setSpacing(1);
    title->setContentsMargins(0, 5, 0, 1);
    logoLabel = new QLabel(this);
    logoLabel->setMinimumSize(30, 30);
    logoLabel->setStyleSheet(QStringLiteral("image: url(:/images/default/devmanage/edit_16.png);"));
    titleLabel = new QLabel(this);
    titleLabel->setMaximumHeight(40);
    pushButtonClose = attendanceCloseButton(this);
    addAttendanceTitleRow(main, title, logoLabel, titleLabel, pushButtonClose);
    main->addSpacing(10);
    auto *columns = new QHBoxLayout();
    auto *left = new QVBoxLayout();
    left->setSpacing(10);
    left->setContentsMargins(0, 15, 0, 0);
    auto *addRow = new QHBoxLayout();
    addTempSchedulePushButton = new QPushButton(
            QIcon(QStringLiteral(":/images/default/devmanage/add_16.png")), QString(), this);
    addTempSchedulePushButton->setObjectName(QStringLiteral("addTempSchedulePushButton"));
    addRow->addStretch(1);
    addRow->addWidget(addTempSchedulePushButton);
    addRow->addStretch(1);
    left->addLayout(addRow);
    // The separators are gathered in m_lines so that initForm can style them in one loop.
    m_lines << separatorPersonScheduleWidget(this, "line", false, 2);
    left->addWidget(m_lines.last());
    daysScheduleText = new QLabel(this);
    left->addWidget(daysScheduleText);
    listWidgetNormal = new QListWidget(this);
    listWidgetNormal->setObjectName(QStringLiteral("listWidgetNormal"));
    listWidgetNormal->setFixedHeight(50);
    // One row, the group's schedule: the list is as high as that row and never scrolls, so
    // no scroll bar cuts its period line.
    listWidgetNormal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidgetNormal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    left->addWidget(listWidgetNormal);
    m_lines << separatorPersonScheduleWidget(this, "line_2", false, 1);
    left->addWidget(m_lines.last());
    tempScheduleText = new QLabel(this);
    left->addWidget(tempScheduleText);
    listWidgetTemp = new QListWidget(this);
    listWidgetTemp->setObjectName(QStringLiteral("listWidgetTemp"));
    listWidgetTemp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The stretch gives this list the height left over in the column; the group's list above keeps
    // its fixed height.
    left->addWidget(listWidgetTemp, 1);
    columns->addLayout(left, 1);
    m_lines << separatorPersonScheduleWidget(this, "line_5", true, 2);
    columns->addWidget(m_lines.last());

    auto *right = new QVBoxLayout();
    right->setSpacing(10);
    right->setContentsMargins(15, 15, 15, 15);
    auto *who = new QHBoxLayout();
    personNameText = new QLabel(this);
    personNameLabel = new QLabel(this);
    personNameLabel->setMinimumHeight(24);
    attendanceLibText = new QLabel(this);
    attendanceLibLabel = new QLabel(this);
    who->addWidget(personNameText);
    who->addWidget(personNameLabel);
    who->addSpacing(100);
    who->addWidget(attendanceLibText);
    who->addWidget(attendanceLibLabel);
    who->addStretch(1);
    right->addLayout(who);
    m_lines << separatorPersonScheduleWidget(this, "line_3", false, 2);
    right->addWidget(m_lines.last());
    auto *grid = new QGridLayout();
    grid->setVerticalSpacing(10);
    shiftText = new QLabel(this);
    shiftComboBox = new QComboBox(this);
    shiftComboBox->setObjectName(QStringLiteral("shiftComboBox"));
    shiftComboBox->setMinimumSize(80, 30);
    effectText = new QLabel(this);
    startDateEdit = new QDateEdit(this);
    startDateEdit->setObjectName(QStringLiteral("startDateEdit"));
    startDateEdit->setMinimumSize(80, 30);
    endDateEdit = new QDateEdit(this);
    endDateEdit->setObjectName(QStringLiteral("endDateEdit"));
    endDateEdit->setMinimumSize(80, 30);
    freeCheckInBox = new QCheckBox(this);
    freeCheckOutBox = new QCheckBox(this);
    holidayVaildCheckBox = new QCheckBox(this);
    copyPushButton = new QPushButton(this);
    copyPushButton->setObjectName(QStringLiteral("copyPushButton"));
    copyPushButton->setFixedSize(80, 30);
    applyPushButton = new QPushButton(this);
    applyPushButton->setObjectName(QStringLiteral("applyPushButton"));
    applyPushButton->setFixedSize(80, 30);
    grid->addWidget(shiftText, 0, 0);
    grid->addWidget(shiftComboBox, 0, 1);
    grid->addWidget(effectText, 1, 0);
    grid->addWidget(startDateEdit, 1, 1);
    grid->addWidget(endDateEdit, 1, 2);
    grid->addWidget(freeCheckInBox, 2, 0);
    grid->addWidget(freeCheckOutBox, 2, 1);
    grid->addWidget(holidayVaildCheckBox, 2, 2);
    auto *actions = new QHBoxLayout();
    actions->addWidget(copyPushButton);
    actions->addWidget(applyPushButton);
    grid->addLayout(actions, 2, 4);
    // Column 3 holds no widget. It takes the spare width and so pushes the copy and apply buttons
    // in column 4 to the right edge.
    grid->setColumnStretch(3, 1);
    right->addLayout(grid);
    m_lines << separatorPersonScheduleWidget(this, "line_4", false, 2);
    right->addWidget(m_lines.last());
    auto *legend = new QHBoxLayout();
    // Stays empty here; slot_updateUIParam puts the first three colour items into it and
    // clearLegend takes them out again.
    horizontalLayoutColorList = new QHBoxLayout();
    horizontalLayoutColorList->setObjectName(QStringLiteral("horizontalLayoutColorList"));
    legend->addLayout(horizontalLayoutColorList);
    colorListDropPushButton = new QPushButton(
            QIcon(QStringLiteral(":/images/default/ai/show_16.png")), QString(), this);
    colorListDropPushButton->setObjectName(QStringLiteral("colorListDropPushButton"));
    colorListDropPushButton->setMaximumSize(30, 30);
    legend->addWidget(colorListDropPushButton);
    legend->addStretch(1);
    scheduleComboBox = new QComboBox(this);
    scheduleComboBox->setObjectName(QStringLiteral("scheduleComboBox"));
    yearComboBox = new QComboBox(this);
    yearComboBox->setObjectName(QStringLiteral("yearComboBox"));
    mouthComboBox = new QComboBox(this);
    mouthComboBox->setObjectName(QStringLiteral("mouthComboBox"));
    for (QComboBox *b : {scheduleComboBox, yearComboBox, mouthComboBox}) {
        b->setMinimumSize(80, 30);
        legend->addWidget(b);
    }
    right->addLayout(legend);
    calendarTable = new CalendarTableWidget(this);
    calendarTable->setObjectName(QStringLiteral("calendarTable"));
    right->addWidget(calendarTable, 5);
    // Stretch 9 against 1 for the left column: the calendar side gets most of the width as far as
    // the minimum sizes allow.
    columns->addLayout(right, 9);
    main->addLayout(columns, 1);

    connect(pushButtonClose, &QPushButton::clicked, this,
            &PersonScheduleWidget::on_pushButtonClose_clicked);
    connect(addTempSchedulePushButton, &QPushButton::clicked, this,
            &PersonScheduleWidget::on_addTempSchedulePushButton_clicked);
    connect(copyPushButton, &QPushButton::clicked, this,
            &PersonScheduleWidget::on_copyPushButton_clicked);
    connect(applyPushButton, &QPushButton::clicked, this,
            &PersonScheduleWidget::on_applyPushButton_clicked);
    connect(colorListDropPushButton, &QPushButton::clicked, this,
            &PersonScheduleWidget::on_colorListDropPushButton_clicked);
    // Comes after the buttons, since it is given pointers to them. Applying and deleting share
    // this one object, so one of them cannot start a request while the other's is still under way.
    m_pSubmit = new SubmitWait(this, {applyPushButton, copyPushButton, addTempSchedulePushButton});
    // The activated signal comes from a choice of the user, not from setCurrentIndex, so the
    // preselection in initForm does not reach the calendar through this slot.
    connect(scheduleComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &PersonScheduleWidget::on_scheduleComboBox_activated);
}

// Creates the two hidden popups, fills the boxes, applies the styles and connects the rest. Box
// entries are added with a number as data and an empty text; the text follows from the index in
// retranslateTexts.
void PersonScheduleWidget::initForm()
{
    m_pColorListWidget = new ShitfColorListWidget(this);
    m_pColorListWidget->hide();
    m_pMessageDialog = new KtMessageDialog(this);
    m_pMessageDialog->hide();
    for (QListWidget *list : {listWidgetNormal, listWidgetTemp}) {
        list->setFocusPolicy(Qt::NoFocus);
        list->setResizeMode(QListView::Adjust);
        list->setWordWrap(true);
        list->setAutoScroll(true);
    }
    for (QDateEdit *e : {startDateEdit, endDateEdit}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    // The data 1, 2 and 3 stand for all schedules, the group's and the temporary ones, in the
    // order in which retranslateTexts names the entries. The calendar filter receives this number,
    // not the index.
    for (int i = 1; i <= 3; ++i)
        scheduleComboBox->addItem(QString(), i);
    scheduleComboBox->setCurrentIndex(0);
    // The first year must stay the same as in retranslateTexts, which computes the text as 2010
    // plus the index. Changing it here alone would show one year and hand another to the calendar.
    for (int y = 2010; y <= 2060; ++y)
        yearComboBox->addItem(QString(), y);
    // For 2024 this finds index 14. A current year outside 2010 to 2060 gives -1, and the first
    // entry is taken, so the box still has a valid year for slot_changeCalendarDate.
    const int year = yearComboBox->findData(QDate::currentDate().year());
    yearComboBox->setCurrentIndex(year >= 0 ? year : 0);
    for (int m = 1; m <= 12; ++m)
        mouthComboBox->addItem(QString(), m);
    // Months count from 1 and entries from 0: March, month 3, is index 2.
    mouthComboBox->setCurrentIndex(QDate::currentDate().month() - 1);
    BaseHelper::setWidgetStyle(copyPushButton, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(applyPushButton, BaseHelper::StyleDefaultButton);
    // The light tool button, on which the accent-coloured icon shows.
    BaseHelper::setWidgetStyle(addTempSchedulePushButton, BaseHelper::StyleLightButton);
    for (QFrame *f : qAsConst(m_lines))
        BaseHelper::setWidgetStyle(f, BaseHelper::StyleFrameCutLine);
    // Only now do the boxes have their entries; earlier there would be no items for setItemText to
    // name.
    retranslateTexts();
    initConnections();
}

// Connects what depends on filled lists and boxes, and the manager's signal that the time rules
// changed, which rebuilds the colour legend.
void PersonScheduleWidget::initConnections()
{
    connect(listWidgetTemp, &QListWidget::itemClicked, this,
            &PersonScheduleWidget::slot_clickedTempScheduleItem);
    connect(listWidgetNormal, &QListWidget::itemClicked, this,
            &PersonScheduleWidget::slot_clickedNormalScheduleItem);
    // Needed besides itemClicked: the current row also changes through code, for instance when a
    // row is added or deleted, and the delete button has to follow it. This slot moves just the
    // row marks; the form is filled by the click slot.
    connect(listWidgetTemp, &QListWidget::currentItemChanged, this,
            &PersonScheduleWidget::slot_currentTempScheduleItemChanged);
    connect(yearComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &PersonScheduleWidget::slot_changeCalendarDate);
    connect(mouthComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &PersonScheduleWidget::slot_changeCalendarDate);
    connect(ZRPClientAttendanceManager::instance(), &ZRPClientAttendanceManager::updateTimeRule,
            this, &PersonScheduleWidget::slot_updateUIParam);
}

void PersonScheduleWidget::retranslateTexts()
{
    titleLabel->setText(attendanceTr("TK_PersonSchedule"));
    addTempSchedulePushButton->setText(attendanceTr("TK_AddTempSchedule"));
    daysScheduleText->setText(attendanceTr("TK_DaysSchedule"));
    tempScheduleText->setText(attendanceTr("TK_TempSchedule"));
    personNameText->setText(attendanceTr("TK_AttendancePernson") + QLatin1Char(':'));
    attendanceLibText->setText(attendanceTr("TK_AttendanceLib") + QLatin1Char(':'));
    // The label reads differently for the group's schedule and for a temporary one. The click
    // slots remember the key, so a change of language keeps the word that fits the row shown.
    shiftText->setText(AppLanguageTr::text(m_strShiftLabelKey));
    effectText->setText(attendanceTr("TK_EffectTime"));
    freeCheckInBox->setText(attendanceTr("TK_FreeCheckIn"));
    freeCheckOutBox->setText(attendanceTr("TK_FreeCheckOut"));
    holidayVaildCheckBox->setText(attendanceTr("TK_HolidayVaild"));
    copyPushButton->setText(attendanceTr("TK_Copy"));
    applyPushButton->setText(attendanceTr("TK_Apply"));
    scheduleComboBox->setItemText(0, attendanceTr("TK_AllSchedule"));
    scheduleComboBox->setItemText(1, attendanceTr("TK_DaysSchedule"));
    scheduleComboBox->setItemText(2, attendanceTr("TK_TempSchedule"));
    // The text comes from the index and the data stays as it is, so the selected year survives a
    // change of language. Index 14 is named 2024.
    for (int i = 0; i < yearComboBox->count(); ++i)
        yearComboBox->setItemText(i, attendanceTr("TK_YearNumber").arg(2010 + i));
    for (int j = 0; j < mouthComboBox->count(); ++j)
        mouthComboBox->setItemText(j, attendanceTr("TK_MonthNumber").arg(j + 1));
}

void PersonScheduleWidget::doAfterWidgetShow()
{
    slot_updateUIParam();
}

// Empties the calendar and the legend while the dialog is hidden. doAfterWidgetShow brings back
// the legend alone; the schedule lines come with setPersonInfo.
void PersonScheduleWidget::doAfterWidgetHide()
{
    calendarTable->clearScheduleLines();
    clearLegend();
}

void PersonScheduleWidget::doCancel()
{
    closeDialog();
}

void PersonScheduleWidget::on_pushButtonClose_clicked()
{
    closeDialog();
}

// An answer of 1 means yes. A confirmation that was set replaces the message dialog. Either may
// run an event loop, so a caller must not trust a list item pointer from before the question
// without looking it up again.
int PersonScheduleWidget::ask(const QString &title, const QString &text)
{
    if (m_confirmation)
        return m_confirmation(title, text);
    return askAttendanceQuestion(m_pMessageDialog, title, text);
}

// Gives null for a null item and for an item without such a row widget, so callers pass
// currentItem() directly and test just the result.
SchedulingInfoItem *PersonScheduleWidget::rowOf(QListWidget *list, QListWidgetItem *item)
{
    return item ? qobject_cast<SchedulingInfoItem *>(list->itemWidget(item)) : nullptr;
}

// Asks isHidden and not isVisible: a button never hidden by code counts as shown here even while
// the dialog itself is not on screen.
bool PersonScheduleWidget::colorDropShown() const
{
    return !colorListDropPushButton->isHidden();
}

// The shift box stands for all six inputs, because the two click slots enable and disable them
// together.
bool PersonScheduleWidget::editorEnabled() const
{
    return shiftComboBox->isEnabled();
}

// ---- filling ----

void PersonScheduleWidget::setPersonInfo(const ST_MSGAttendanceArchiveDetail &member)
{
    // The order matters here: the ids are stored first because both load methods build their
    // requests and lookups from them, and the calendar is emptied before the loads because both
    // add lines to it.
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    manager->initAttendanceHolidays();
    m_nAttendanceGroupId = member.attendance_group_id;
    m_nArchiveId = member.archive_id;
    m_nShiftId = member.shift_id;
    // Only this person's group: none shown when it is not known.
    attendanceLibLabel->clear();
    for (const ParlexAttendanceGroup &g : manager->getAllAttendanceGroup()) {
        if (g.get_id() == m_nAttendanceGroupId) {
            // Names from the platform: shown as they are.
            attendanceLibLabel->setTextFormat(Qt::PlainText);
            attendanceLibLabel->setText(QString::fromStdString(g.get_attendance_group_name()));
            break;
        }
    }
    personNameLabel->setTextFormat(Qt::PlainText);
    personNameLabel->setText(QString::fromStdString(member.name));
    calendarTable->clearScheduleLines();
    loadGroupSchedule();
    loadTempSchedules();
}

// Joins two sources: the period and the flags come from the request for the group, the shift's
// name and days from the manager under m_nShiftId. When the request fails, the list stays empty
// and no line is drawn, and the conflict check then works without a group schedule.
void PersonScheduleWidget::loadGroupSchedule()
{
    // The schedule of the person before never stays, also when this one's is not answered.
    listWidgetNormal->clear();
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexGetAttendanceGroupScheduleRequestMessage request;
    request.group_id = m_nAttendanceGroupId;
    ParlexGetAttendanceGroupScheduleResponseMessage response;
    if (!manager->attendanceGroupScheduleRequest(request, response))
        return;
    QString groupName;
    for (const ParlexAttendanceGroup &g : manager->getAllAttendanceGroup())
        if (g.get_id() == m_nAttendanceGroupId) {
            groupName = QString::fromStdString(g.get_attendance_group_name());
            break;
        }
    const ParlexAttendanceGroupSchedule &schedule = response.schedule;
    ST_MSGAttendanceShift shift;
    // An unknown shift does not end the method: the row is still shown with its period, and just
    // the calendar lines are left out.
    const bool shiftKnown = manager->findAttendanceShift(m_nShiftId, shift);
    QString name = shiftKnown
            ? QString::fromStdString(shift.shift_record.get_attendance_class_name())
            : QString();
    // A shift "Early" in the group "Office" reads "Early(Office)"; with an unknown shift just
    // "(Office)" is left.
    if (!groupName.isEmpty())
        name += QLatin1Char('(') + groupName + QLatin1Char(')');
    // One missing date is enough to show the text for none instead of half a period.
    const QString when = !schedule.get_start_time().empty() && !schedule.get_end_time().empty()
            ? period(schedule.get_start_time(), schedule.get_end_time())
            : attendanceTr("TK_No");
    auto *row = new SchedulingInfoItem(this);
    row->setName(name);
    row->setTime(when);
    row->setDeleteVisible(false);
    row->setLineVisible(false);
    auto *item = new QListWidgetItem();
    const int rowHeight = qMax(50, row->sizeHint().height());
    item->setSizeHint(QSize(listWidgetNormal->viewport()->width(), rowHeight));
    // The whole record travels with the item. The click slot and checkTempScheduleConflict read it
    // from there without asking the platform again.
    item->setData(kRecordRole, QVariant::fromValue(schedule));
    listWidgetNormal->addItem(item);
    listWidgetNormal->setItemWidget(item, row);
    // The style must be applied before frameWidth is read below, or the height would be computed
    // from a frame that may still change.
    listWidgetNormal->ensurePolished();
    // A row of 50 in a frame of 1 makes the list 52 high. The frame counts twice, top and bottom;
    // without it the row would be cut, as the list has no scroll bar.
    listWidgetNormal->setFixedHeight(rowHeight + 2 * listWidgetNormal->frameWidth());
    // checkTempScheduleConflict finds the group's schedule through currentItem(), so the row has
    // to be made the current one.
    listWidgetNormal->setCurrentRow(0);
    // Setting the current row does not emit itemClicked, so the form is filled by a direct call.
    slot_clickedNormalScheduleItem(item);
    // The group's shift in the calendar.
    if (!shiftKnown)
        return;
    // One line for each rule of each day entry: a shift with five days of two rules gives ten
    // lines. A rule the manager does not know is skipped and the others are still drawn.
    for (const ST_MSGAttendanceShiftDay &day : shift.day_entries) {
        for (int ruleId : day.time_rule_ids) {
            ParlexAttendanceTime rule;
            if (!manager->findAttendanceTimeRule(ruleId, rule))
                continue;
            ScheduleLineInfo line;
            line.type = ScheduleLineInfo::ShiftLine;
            line.id = m_nShiftId;
            line.timeRuleId = ruleId;
            // The cycle fields are filled for shift lines alone; tempLine leaves them at their
            // defaults, as a temporary schedule runs from date to date without a cycle.
            line.cycleUnit = shift.shift_record.get_cycle_time_unit();
            line.cycleValue = shift.shift_record.get_cycle_time_value();
            line.cycleDay = day.day_number;
            line.startDate = TempScheduleCheck::parse(schedule.get_start_time()).date();
            line.endDate = TempScheduleCheck::parse(schedule.get_end_time()).date();
            line.clockIn = minutesTime(rule.get_clock_in_time());
            line.clockOut = minutesTime(rule.get_clock_out_time());
            line.showColor = rule.get_show_color();
            // In these records 2 means switched on, and readTempScheduleForm writes 1 for switched
            // off. Testing for non-zero would therefore be true for both.
            line.holidayValid = schedule.get_enable_holiday_valid() == 2;
            calendarTable->addScheduleLine(line);
        }
    }
}

// Adds a row for a stored schedule as well as for a new one, and returns the item so that the
// caller can select it. It does not touch the calendar, because a new row has no time rule to draw
// yet.
QListWidgetItem *PersonScheduleWidget::appendTempRow(const ParlexAttendanceArchiveTempSchedule &t,
                                                     const QString &name)
{
    auto *row = new SchedulingInfoItem(this);
    row->setName(name);
    row->setTime(period(t.get_start_time(), t.get_end_time()));
    row->setDeleteVisible(false);
    auto *item = new QListWidgetItem();
    item->setSizeHint(QSize(listWidgetTemp->width(), 50));
    item->setData(kRecordRole, QVariant::fromValue(t));
    // The row needs to know its item, since its delete signal hands that item to slot_deleteItem.
    row->setListItem(item);
    connect(row, &SchedulingInfoItem::sendDelete, this, &PersonScheduleWidget::slot_deleteItem);
    listWidgetTemp->addItem(item);
    // Must follow addItem: a row widget can be set only for an item that is already in the list.
    listWidgetTemp->setItemWidget(item, row);
    return item;
}

// Clears the list before the request, so a failed one leaves it empty instead of showing the rows
// of the person before. A schedule whose rule is unknown still gets a row, without a name, so that
// it can be opened or deleted; it gets no calendar line.
void PersonScheduleWidget::loadTempSchedules()
{
    listWidgetTemp->clear();
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexGetAttendanceArchiveTempScheduleRequestMessage request;
    request.archive_id = m_nArchiveId;
    ParlexGetAttendanceArchiveTempScheduleResponseMessage response;
    if (!manager->getArchiveTempSchedule(request, response))
        return;
    for (const ParlexAttendanceArchiveTempSchedule &t : response.schedules) {
        ParlexAttendanceTime rule;
        const QString name = manager->findAttendanceTimeRule(t.get_attendance_time_id(), rule)
                ? QString::fromStdString(rule.get_time_name())
                : QString();
        appendTempRow(t, name);
        addTempScheduleToCalendar(t);
    }
}

// Here the id is that of the schedule, while the group's lines carry the shift id. The two kinds
// of number may coincide, and the line type keeps them apart.
ScheduleLineInfo PersonScheduleWidget::tempLine(const ParlexAttendanceArchiveTempSchedule &t,
                                                const ParlexAttendanceTime &rule)
{
    ScheduleLineInfo line;
    line.type = ScheduleLineInfo::TemporaryLine;
    line.id = t.get_id();
    line.timeRuleId = rule.get_id();
    line.startDate = TempScheduleCheck::parse(t.get_start_time()).date();
    line.endDate = TempScheduleCheck::parse(t.get_end_time()).date();
    line.clockIn = minutesTime(rule.get_clock_in_time());
    line.clockOut = minutesTime(rule.get_clock_out_time());
    line.showColor = rule.get_show_color();
    line.holidayValid = t.get_enable_holiday_valid() == 2;
    return line;
}

void PersonScheduleWidget::addTempScheduleToCalendar(const ParlexAttendanceArchiveTempSchedule &t)
{
    ParlexAttendanceTime rule;
    if (ZRPClientAttendanceManager::instance()->findAttendanceTimeRule(t.get_attendance_time_id(),
                                                                       rule))
        calendarTable->addScheduleLine(tempLine(t, rule));
}

void PersonScheduleWidget::removeTempScheduleFromCalendar(
        const ParlexAttendanceArchiveTempSchedule &t)
{
    ParlexAttendanceTime rule;
    if (!ZRPClientAttendanceManager::instance()->findAttendanceTimeRule(t.get_attendance_time_id(),
                                                                        rule))
        return;
    // Type, schedule id and rule id are what names the line to be removed; dates, times and colour
    // stay at their defaults. The rule id is part of it, so after a change the caller has to pass
    // the record as it was drawn, not the new one.
    ScheduleLineInfo line;
    line.type = ScheduleLineInfo::TemporaryLine;
    line.id = t.get_id();
    line.timeRuleId = rule.get_id();
    calendarTable->removeScheduleLine(line);
}

// ---- selection ----

void PersonScheduleWidget::slot_clickedNormalScheduleItem(QListWidgetItem *item)
{
    if (!item)
        return;
    // The group's schedule is shown here for reading: without these buttons and with the inputs
    // disabled below, it cannot be applied or copied as a temporary one.
    copyPushButton->hide();
    applyPushButton->hide();
    // The two lists should look like one with a single selection. The clicked item becomes
    // selectable and the other list's current item loses the flag, which removes its highlight
    // though it stays the current item of its list.
    item->setFlags(item->flags() | Qt::ItemIsSelectable);
    if (QListWidgetItem *temp = listWidgetTemp->currentItem()) {
        temp->setFlags(temp->flags() & ~Qt::ItemIsSelectable);
        if (SchedulingInfoItem *row = rowOf(listWidgetTemp, temp)) {
            row->setDeleteVisible(false);
            row->setLineVisible(true);
        }
    }
    const auto s = item->data(kRecordRole).value<ParlexAttendanceGroupSchedule>();
    shiftComboBox->clear();
    ST_MSGAttendanceShift shift;
    ZRPClientAttendanceManager::instance()->findAttendanceShift(m_nShiftId, shift);
    // The entry carries no data on purpose of the form's reading: readTempScheduleForm takes
    // invalid data as no rule chosen and refuses, so a shift cannot pass for a time rule.
    shiftComboBox->addItem(QString::fromStdString(shift.shift_record.get_attendance_class_name()),
                           QVariant());
    startDateEdit->setDateTime(TempScheduleCheck::parse(s.get_start_time()));
    endDateEdit->setDateTime(TempScheduleCheck::parse(s.get_end_time()));
    freeCheckInBox->setChecked(s.get_enable_no_clock_in() == 2);
    freeCheckOutBox->setChecked(s.get_enable_no_clock_out() == 2);
    holidayVaildCheckBox->setChecked(s.get_enable_holiday_valid() == 2);
    m_strShiftLabelKey = QStringLiteral("TK_Shifts");
    shiftText->setText(AppLanguageTr::text(m_strShiftLabelKey));
    for (QWidget *w :
         {static_cast<QWidget *>(shiftComboBox), static_cast<QWidget *>(startDateEdit),
          static_cast<QWidget *>(endDateEdit), static_cast<QWidget *>(freeCheckInBox),
          static_cast<QWidget *>(freeCheckOutBox), static_cast<QWidget *>(holidayVaildCheckBox)})
        w->setEnabled(false);
}

void PersonScheduleWidget::slot_clickedTempScheduleItem(QListWidgetItem *item)
{
    if (!item)
        return;
    copyPushButton->show();
    applyPushButton->show();
    item->setFlags(item->flags() | Qt::ItemIsSelectable);
    // The reverse of the group click: the group's item loses its highlight but remains current,
    // which the conflict check relies on.
    if (QListWidgetItem *normal = listWidgetNormal->currentItem()) {
        normal->setFlags(normal->flags() & ~Qt::ItemIsSelectable);
        // Returning from the group's row to the temporary row that was current before does not
        // emit currentItemChanged. The delete button hidden by the group click is therefore shown
        // again here.
        if (SchedulingInfoItem *row = rowOf(listWidgetTemp, listWidgetTemp->currentItem())) {
            row->setDeleteVisible(true);
            row->setLineVisible(false);
        }
    }
    for (QWidget *w :
         {static_cast<QWidget *>(shiftComboBox), static_cast<QWidget *>(startDateEdit),
          static_cast<QWidget *>(endDateEdit), static_cast<QWidget *>(freeCheckInBox),
          static_cast<QWidget *>(freeCheckOutBox), static_cast<QWidget *>(holidayVaildCheckBox)})
        w->setEnabled(true);
    const auto t = item->data(kRecordRole).value<ParlexAttendanceArchiveTempSchedule>();
    shiftComboBox->clear();
    // Entry 0 is a placeholder with the unset id. It stays selected when the schedule has no rule
    // yet or its rule is no longer in the list, and applying is then refused until a rule is
    // chosen.
    shiftComboBox->addItem(attendanceTr("TK_PleaseInputPeriod"), kUnsetPersonScheduleWidget);
    int current = 0;
    const std::vector<ParlexAttendanceTime> rules =
            ZRPClientAttendanceManager::instance()->getAllAttendanceTimeRule();
    for (size_t i = 0; i < rules.size(); ++i) {
        shiftComboBox->addItem(QString::fromStdString(rules[i].get_time_name()), rules[i].get_id());
        // One more than the position in the vector, because of the placeholder: rules[2] is entry
        // 3.
        if (rules[i].get_id() == t.get_attendance_time_id())
            current = int(i) + 1;
    }
    shiftComboBox->setCurrentIndex(current);
    startDateEdit->setDateTime(TempScheduleCheck::parse(t.get_start_time()));
    endDateEdit->setDateTime(TempScheduleCheck::parse(t.get_end_time()));
    freeCheckInBox->setChecked(t.get_enable_no_clock_in() == 2);
    freeCheckOutBox->setChecked(t.get_enable_no_clock_out() == 2);
    holidayVaildCheckBox->setChecked(t.get_enable_holiday_valid() == 2);
    m_strShiftLabelKey = QStringLiteral("TK_TimeSegment");
    shiftText->setText(AppLanguageTr::text(m_strShiftLabelKey));
}

// Either item may be null, for example previous when the first row is selected or current when the
// last one is removed; rowOf then gives null and that half is skipped.
void PersonScheduleWidget::slot_currentTempScheduleItemChanged(QListWidgetItem *current,
                                                               QListWidgetItem *previous)
{
    if (SchedulingInfoItem *row = rowOf(listWidgetTemp, previous)) {
        row->setDeleteVisible(false);
        row->setLineVisible(true);
    }
    if (SchedulingInfoItem *row = rowOf(listWidgetTemp, current)) {
        row->setDeleteVisible(true);
        row->setLineVisible(false);
    }
}

// ---- calendar and legend ----

void PersonScheduleWidget::on_scheduleComboBox_activated(int index)
{
    calendarTable->setScheduleFilter(scheduleComboBox->itemData(index).toInt());
}

// Both boxes use this slot, and the index does not tell which one changed, so the argument is
// ignored and year and month are both read from the data of their boxes.
void PersonScheduleWidget::slot_changeCalendarDate(int)
{
    // Day 10 exists in every month, so the date is valid for any choice; with day 31, for example,
    // February would give an invalid date.
    calendarTable->setCalendarDate(
            QDate(yearComboBox->currentData().toInt(), mouthComboBox->currentData().toInt(), 10));
}

// Hides the drop button as well; slot_updateUIParam shows it again when there are more rules than
// fit the row.
void PersonScheduleWidget::clearLegend()
{
    colorListDropPushButton->hide();
    m_pColorListWidget->clearItems();
    // Each item leaves the layout before it is deleted, and the list is emptied after the loop so
    // that no pointer to a deleted widget remains for the next call.
    for (ShiftColorItemWidget *w : qAsConst(m_listColorItems)) {
        horizontalLayoutColorList->removeWidget(w);
        delete w;
    }
    m_listColorItems.clear();
}

// Runs when the dialog is shown and when the time rules change, so it starts by clearing;
// otherwise the items would be there twice. With five rules, three go into the row and two into
// the drop-down list, and the drop button appears. With three or fewer it stays hidden.
void PersonScheduleWidget::slot_updateUIParam()
{
    clearLegend();
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    manager->initAttendanceTimeRule();
    for (const ParlexAttendanceTime &t : manager->getAllAttendanceTimeRule()) {
        const QString name = QString::fromStdString(t.get_time_name());
        if (m_listColorItems.size() < 3) {
            auto *item = new ShiftColorItemWidget(this);
            item->setColor(unsigned(t.get_show_color()));
            item->setText(name);
            horizontalLayoutColorList->addWidget(item);
            m_listColorItems.append(item);
        } else {
            colorListDropPushButton->show();
            m_pColorListWidget->addItem(unsigned(t.get_show_color()), name);
        }
    }
}

void PersonScheduleWidget::on_colorListDropPushButton_clicked()
{
    m_pColorListWidget->openUnder(colorListDropPushButton);
}

// ---- temporary schedules ----

bool PersonScheduleWidget::intersectPeriods(const QDateTime &s1, const QDateTime &e1,
                                            const QDateTime &s2, const QDateTime &e2, QDateTime &lo,
                                            QDateTime &hi)
{
    return TempScheduleCheck::intersectPeriods(s1, e1, s2, e2, lo, hi);
}

bool PersonScheduleWidget::hasTimeConflict(int start, int end, const std::vector<int> &ids)
{
    return TempScheduleCheck::hasTimeConflict(start, end, ids, cachedRules());
}

// Adds the row locally; nothing is sent until it is applied. The unset id marks it as not saved,
// the unset rule selects the placeholder in the form, and the flags start at 1, switched off.
void PersonScheduleWidget::on_addTempSchedulePushButton_clicked()
{
    const QDateTime now = QDateTime::currentDateTime();
    ParlexAttendanceArchiveTempSchedule t;
    t.set_id(kUnsetPersonScheduleWidget);
    t.set_archive_id(m_nArchiveId);
    t.set_attendance_time_id(kUnsetPersonScheduleWidget);
    t.set_enable_holiday_valid(1);
    t.set_enable_no_clock_in(1);
    t.set_enable_no_clock_out(1);
    t.set_start_time(now.toString(kTimeFormatPersonScheduleWidget).toStdString());
    // The period suggested is one day from now. The time of day is lost when applying, as
    // readTempScheduleForm keeps just the dates.
    t.set_end_time(now.addDays(1).toString(kTimeFormatPersonScheduleWidget).toStdString());
    // The number is the count before the new row is added: with two rows present the name ends in
    // 2.
    const QString name = attendanceTr("TK_NewTempShift") + QString::number(listWidgetTemp->count());
    QListWidgetItem *item = appendTempRow(t, name);
    if (SchedulingInfoItem *row = rowOf(listWidgetTemp, item))
        row->slot_editItemStatus(true);
    listWidgetTemp->setCurrentItem(item);
    // Called directly because setCurrentItem emits currentItemChanged but not itemClicked. The
    // slot before it marks the row, this one fills the form and shows the buttons.
    slot_clickedTempScheduleItem(item);
}

// Applying and copying both go through here, so the same rules hold for both. On true, the record
// is complete and free of the conflicts checked for. On false, a tip explains the reason unless no
// row is current, and out may already be filled, so it must not be used.
bool PersonScheduleWidget::readTempScheduleForm(ParlexAttendanceArchiveTempSchedule &out)
{
    QListWidgetItem *item = listWidgetTemp->currentItem();
    if (!item)
        return false;
    // Equal values pass; just an end before the start is refused.
    if (endDateEdit->dateTime() < startDateEdit->dateTime()) {
        setTips(attendanceTr("TK_StartDateGreaterThanEndDate"), 2);
        return false;
    }
    // An entry without data, such as the group's shift, counts as unset. Plain toInt would give 0
    // for it, which the next test would let through as a rule id.
    const int ruleId = shiftComboBox->currentData().isValid() ? shiftComboBox->currentData().toInt()
                                                              : kUnsetPersonScheduleWidget;
    if (ruleId == kUnsetPersonScheduleWidget) {
        setTips(attendanceTr("TK_PleaseInputPeriod"), 2);
        return false;
    }
    // Starts from the stored record so that the schedule id and archive id, which the form does
    // not show, are kept. The form's values then overwrite the rest.
    out = item->data(kRecordRole).value<ParlexAttendanceArchiveTempSchedule>();
    out.set_attendance_time_id(ruleId);
    out.set_enable_no_clock_in(freeCheckInBox->isChecked() ? 2 : 1);
    out.set_enable_no_clock_out(freeCheckOutBox->isChecked() ? 2 : 1);
    out.set_enable_holiday_valid(holidayVaildCheckBox->isChecked() ? 2 : 1);
    // Both ends are written as midnight of their date, so a period from March 1 to March 5 is sent
    // as "2024-03-01 00:00:00" and "2024-03-05 00:00:00". The working hours come from the time
    // rule, not from these stamps.
    out.set_start_time((startDateEdit->date().toString(QStringLiteral("yyyy-MM-dd")) +
                        QStringLiteral(" 00:00:00"))
                               .toStdString());
    out.set_end_time((endDateEdit->date().toString(QStringLiteral("yyyy-MM-dd")) +
                      QStringLiteral(" 00:00:00"))
                             .toStdString());
    return checkTempScheduleConflict(out);
}

// Collects what the record is compared with: the group's schedule, its shift and the other
// temporary rows. The group and shift pointers stay null when there is none, and otherwise point
// to the local copies, which live until the check has returned.
bool PersonScheduleWidget::checkTempScheduleConflict(const ParlexAttendanceArchiveTempSchedule &r)
{
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexAttendanceGroupSchedule groupSchedule;
    const ParlexAttendanceGroupSchedule *group = nullptr;
    ST_MSGAttendanceShift shift;
    const ST_MSGAttendanceShift *shiftOf = nullptr;
    if (QListWidgetItem *normal = listWidgetNormal->currentItem()) {
        groupSchedule = normal->data(kRecordRole).value<ParlexAttendanceGroupSchedule>();
        group = &groupSchedule;
        if (manager->findAttendanceShift(m_nShiftId, shift))
            shiftOf = &shift;
    }
    std::vector<ParlexAttendanceArchiveTempSchedule> others;
    for (int i = 0; i < listWidgetTemp->count(); ++i) {
        QListWidgetItem *item = listWidgetTemp->item(i);
        // The current row is left out: it holds the former version of the record being checked,
        // which would otherwise conflict with its own change. Rows not applied yet are compared
        // too, with the values they were created with.
        if (item != listWidgetTemp->currentItem())
            others.push_back(item->data(kRecordRole).value<ParlexAttendanceArchiveTempSchedule>());
    }
    switch (TempScheduleCheck::check(r, group, shiftOf, others, cachedRules())) {
    case TempScheduleCheck::ShiftConflict:
        setTips(attendanceTr("TK_TempScheduleAndShiftScheduleConflict"), 2);
        return false;
    case TempScheduleCheck::TempConflict:
        setTips(attendanceTr("TK_TempScheduleAndTempScheduleConflict"), 2);
        return false;
    case TempScheduleCheck::RuleMissing:
        // The rule chosen is gone from the platform (deleted meanwhile): nothing to check with.
        setTips(attendanceTr("TK_TempScheduleRuleMissing"), 2);
        return false;
    default:
        return true;
    }
}

// Sends the form's record and takes it over into the calendar, the row and the item once the
// platform has accepted it. Until then none of these changes, so after a failure the user can
// correct the form and apply again.
void PersonScheduleWidget::on_applyPushButton_clicked()
{
    // Taken before the form is read and kept to the end of the method: a second click while the
    // request runs the event loop gets a scope that is not started and returns.
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    ParlexAttendanceArchiveTempSchedule n;
    if (!readTempScheduleForm(n))
        return;
    QListWidgetItem *item = listWidgetTemp->currentItem();
    if (!item)
        return;
    // Set up before the request, because the list may be cleared or the row deleted while it runs;
    // the plain pointer would then dangle.
    const HeldItem held(listWidgetTemp, item);
    // A copy of the record as drawn so far. Its rule may differ from the new one, and it is needed
    // after the request, when the item may be gone.
    const auto old = item->data(kRecordRole).value<ParlexAttendanceArchiveTempSchedule>();
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    bool ok = false;
    int code = 0;
    if (n.get_id() == kUnsetPersonScheduleWidget) {
        ParlexAddAttendanceArchiveTempScheduleRequestMessage request;
        request.setAttendanceArchiveTempSchedule(n);
        ParlexAddAttendanceArchiveTempScheduleResponseMessage response;
        ok = manager->addArchiveTempSchedule(request, response);
        // The response's own code goes first; when it is 0, the manager's last error is used. A
        // response with 0 and a last error of -6216 thus still leads to the time conflict text.
        code = response.getCode() != 0 ? response.getCode() : manager->getLastErrorCode();
        // With the id from the platform, the next apply of this row becomes a modify instead of a
        // second add, and deleting it sends a request.
        if (ok)
            n.set_id(response.id);
    } else {
        ParlexSetAttendanceArchiveTempScheduleRequestMessage request;
        request.setAttendanceArchiveTempSchedule(n);
        ParlexSetAttendanceArchiveTempScheduleResponseMessage response;
        ok = manager->setArchiveTempSchedule(request, response);
        code = response.getCode() != 0 ? response.getCode() : manager->getLastErrorCode();
    }
    if (!ok) {
        if (code == -6216)
            setTips(attendanceTr("TK_TimeConflictIsNotCompatible"), 2);
        else
            setTips(AppLanguageTr::withReason(attendanceTr("TK_ApplyTempScheduleFailed"),
                                              manager->getErrorString()),
                    2);
        return;
    }
    setTips(attendanceTr("TK_ApplyTempScheduleSuccess"), 1);
    // Old line first, then the new one: when the rule changes from 4 to 7, the line with rule 4
    // goes and the one with rule 7 is drawn. Adding alone would leave both.
    removeTempScheduleFromCalendar(old);
    addTempScheduleToCalendar(n);
    // The request ran the event loop: the item is written only while the list still holds it.
    item = held.item();
    // The row is gone but the platform has the change, so the opener is told all the same.
    if (!item) {
        emit updatePersonSchedule();
        return;
    }
    if (SchedulingInfoItem *row = rowOf(listWidgetTemp, item)) {
        ParlexAttendanceTime rule;
        row->setName(manager->findAttendanceTimeRule(n.get_attendance_time_id(), rule)
                             ? QString::fromStdString(rule.get_time_name())
                             : QString());
        row->setTime(period(n.get_start_time(), n.get_end_time()));
        row->slot_editItemStatus(false);
    }
    // Last step for the item: from here on a click, the conflict check and a delete work with the
    // saved values and the id.
    item->setData(kRecordRole, QVariant::fromValue(n));
    emit updatePersonSchedule();
}

// Runs in stages, each of which may end it: the question, the request for a saved row, and the
// removal. The row is removed only after the platform has deleted the schedule, so a failure
// leaves list and calendar as they were.
void PersonScheduleWidget::slot_deleteItem(QListWidgetItem *item)
{
    if (!item)
        return;
    const HeldItem held(listWidgetTemp, item);
    if (ask(getTitle(), attendanceTr("TK_TempScheduleDeleteConflict")) != 1)
        return;
    // The question ran the event loop: the item is used only while the list still holds it.
    if (!held.item())
        return;
    // Copied by value, because the id is still needed after the item has been deleted.
    const auto t = item->data(kRecordRole).value<ParlexAttendanceArchiveTempSchedule>();
    // A row never saved has nothing on the platform to delete.
    if (t.get_id() != kUnsetPersonScheduleWidget) {
        const SubmitWait::Scope waiting(m_pSubmit);
        if (!waiting.started())
            return;
        ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
        ParlexDelAttendanceArchiveTempScheduleRequestMessage request;
        // The request takes a list of pairs of archive id and schedule id; here it has one entry.
        request.setArchiveTempScheduleList({{t.get_archive_id(), t.get_id()}});
        ParlexDelAttendanceArchiveTempScheduleResponseMessage response;
        if (!manager->delArchiveTempSchedule(request, response)) {
            setTips(AppLanguageTr::withReason(attendanceTr("TK_DeleteTempScheduleFailed"),
                                              manager->getErrorString()),
                    2);
            return;
        }
        removeTempScheduleFromCalendar(t);
        if (!held.item())
            return; // the request, too, ran the event loop
    }
    listWidgetTemp->removeItemWidget(item);
    // takeItem removes the item from the list and passes its ownership to the caller, so it has to
    // be deleted here.
    delete listWidgetTemp->takeItem(listWidgetTemp->row(item));
    // The opener's list shows the schedule the person has now.
    if (t.get_id() != kUnsetPersonScheduleWidget)
        emit updatePersonSchedule();
}

void PersonScheduleWidget::on_copyPushButton_clicked()
{
    ParlexAttendanceArchiveTempSchedule r;
    // Copies what the form shows now, also when it has not been applied. The row's own record
    // stays unchanged.
    if (!readTempScheduleForm(r))
        return;
    // Created at the first copy and then kept. The connection belongs inside this block: made at
    // each click, it would send the update signal once more per click.
    if (!m_pCopyDialog) {
        m_pCopyDialog = new CopyTempScheduleToAttendanceGroupWidget(this);
        // Members of the groups copied to may be in the opener's list.
        connect(m_pCopyDialog, &CopyTempScheduleToAttendanceGroupWidget::copied, this,
                &PersonScheduleWidget::updatePersonSchedule);
    }
    // Set at each opening, since the kept dialog would otherwise still have the group and the
    // schedule of the time before.
    m_pCopyDialog->setAttendanceGroupId(m_nAttendanceGroupId);
    m_pCopyDialog->setTempSchedule(r);
    m_pCopyDialog->showInCenter();
}
