/*
 * Edits attendance shifts through a list whose items each carry two copies of a shift: the working
 * record under kRecordRole and the platform's copy under kStoredRole. Showing an item renders its
 * record into the editor and takes a baseline, and unsaved edits are found by rebuilding a record
 * from the editor and comparing the two. Saving sends that rebuilt record and, on success, writes
 * it to both roles; discarding copies the stored one back or removes an item that has none.
 * Requests may run the event loop, so items are held across them and looked up again afterwards.
 */
#include "pages/attendance/rules/ClassesSettTabWidget.h"

#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "pages/attendance/rules/AddScheduleTimeWidget.h"
#include "pages/attendance/rules/ScheduleTimeTable.h"
#include "pages/attendance/rules/ShiftColorItemWidget.h"
#include "pages/attendance/rules/ShiftRules.h"
#include "pages/attendance/rules/ShitfColorListWidget.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/helpers/HeldItem.h"

#include <algorithm>
#include <map>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Stands in as the id of a shift the platform has not stored yet. It puts the star after the name
// in the list, makes the shift count as unsaved even when untouched, sends a save down the add
// path and lets a delete skip the request.
constexpr int kUnsavedClassesSettTabWidget = -99999;
constexpr int kMaxNameLengthClassesSettTabWidget = 20;
// Time rules beyond this many go to the drop-down colour list: with five rules, three show inline
// and two in the list.
constexpr int kInlineLegend = 3;

// Centres the popup on the anchor's left edge, 30 pixels below its top. An anchor at global (500,
// 200) and a popup 300 wide give (350, 230). The width is read before show(), so the popup needs
// its size by then.
void placeUnder(QWidget *popup, QWidget *anchor)
{
    const QPoint corner = anchor->mapToGlobal(QPoint(0, 0));
    popup->move(corner.x() - popup->width() / 2, corner.y() + 30);
    popup->show();
    popup->activateWindow();
    QPointer<QWidget> guard(popup);
    // Focus is set after a delay, once the popup has been shown and activated. The popup is also
    // the timer's context object, so the call is dropped if the popup is destroyed within the 100
    // ms.
    QTimer::singleShot(100, popup, [guard] {
        if (guard)
            guard->setFocus();
    });
}

} // namespace

ClassesSettTabWidget::ClassesSettTabWidget(QWidget *parent)
    : BaseWidget(parent)
{
    // The order matters: initForm fills, styles and connects the widgets that buildForm creates.
    // The virtual call made here runs this class's own initForm, as a constructor does not reach
    // overrides of a derived class.
    buildForm();
    initForm();
}

ClassesSettTabWidget::~ClassesSettTabWidget() = default;

void ClassesSettTabWidget::buildForm()
{
    resize(1108, 606);
    setWindowTitle(QStringLiteral("Form"));
    auto *main = new QHBoxLayout(this);
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget"));
    left->setFixedWidth(250);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setSpacing(6);
    leftLayout->setContentsMargins(0, 20, 0, 0);
    auto *buttons = new QHBoxLayout();
    addPushButton = attendanceIconButton(left, "addPushButton",
                                         ":/images/default/devmanage/add_16.png", 80);
    deletePushButton = attendanceIconButton(left, "deletePushButton",
                                            ":/images/default/devmanage/delete_16.png", 80);
    buttons->addWidget(addPushButton);
    buttons->addWidget(deletePushButton);
    leftLayout->addLayout(buttons);
    // Each separator is also kept in m_lines, so that initForm can style them all in one loop; one
    // left out of the list would miss the cut-line style.
    m_lines << attendanceSeparator(left, "line", false);
    leftLayout->addWidget(m_lines.last());
    listWidget = new QListWidget(left);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    leftLayout->addWidget(listWidget);
    m_lines << attendanceSeparator(left, "line_4", false);
    leftLayout->addWidget(m_lines.last());
    main->addWidget(left);
    m_lines << attendanceSeparator(this, "line_6", true);
    main->addWidget(m_lines.last());

    auto *right = new QVBoxLayout();
    right->setSpacing(20);
    right->setContentsMargins(20, 20, 0, 9);
    auto *grid = new QGridLayout();
    grid->setVerticalSpacing(20);
    shiftsLabel = new QLabel(this);
    shiftsLabel->setObjectName(QStringLiteral("shiftsLabel"));
    shiftsLabel->setMinimumSize(80, 30);
    shiftsLineEdit = new QLineEdit(this);
    shiftsLineEdit->setObjectName(QStringLiteral("shiftsLineEdit"));
    circleLabel = new QLabel(this);
    circleLabel->setObjectName(QStringLiteral("circleLabel"));
    circleLabel->setMinimumSize(80, 30);
    timesComboBox = new QComboBox(this);
    timesComboBox->setObjectName(QStringLiteral("timesComboBox"));
    timesComboBox->setMinimumSize(80, 30);
    circleComboBox = new QComboBox(this);
    circleComboBox->setObjectName(QStringLiteral("circleComboBox"));
    circleComboBox->setMinimumSize(80, 30);
    grid->addWidget(shiftsLabel, 0, 0);
    grid->addWidget(shiftsLineEdit, 0, 1, 1, 3);
    grid->addWidget(circleLabel, 1, 0);
    grid->addWidget(timesComboBox, 1, 1);
    grid->addWidget(circleComboBox, 1, 2);
    grid->setColumnStretch(3, 1);
    right->addLayout(grid);
    auto *legendRow = new QHBoxLayout();
    horizontalLayoutColorList = new QHBoxLayout();
    horizontalLayoutColorList->setObjectName(QStringLiteral("horizontalLayoutColorList"));
    horizontalLayoutColorList->setSpacing(0);
    legendRow->addLayout(horizontalLayoutColorList);
    colorListDropPushButton = attendanceIconButton(this, "colorListDropPushButton",
                                                   ":/images/default/ai/show_16.png", 0);
    colorListDropPushButton->setMaximumSize(30, 30);
    legendRow->addWidget(colorListDropPushButton);
    legendRow->addStretch(1);
    addTimePushButton = attendanceIconButton(this, "addTimePushButton",
                                             ":/images/default/devmanage/add_16.png", 60);
    deleteTimePushButton = attendanceIconButton(this, "deleteTimePushButton",
                                                ":/images/default/devmanage/delete_16.png", 60);
    clearTimePushButton = attendanceIconButton(this, "clearTimePushButton",
                                               ":/images/default/attendance/clean_16.png", 60);
    legendRow->addWidget(addTimePushButton);
    legendRow->addWidget(deleteTimePushButton);
    legendRow->addWidget(clearTimePushButton);
    right->addLayout(legendRow);
    m_lines << attendanceSeparator(this, "line_2", false);
    right->addWidget(m_lines.last());
    scheduleTimeWidget = new ScheduleTimeTable(this);
    scheduleTimeWidget->setObjectName(QStringLiteral("scheduleTimeWidget"));
    right->addWidget(scheduleTimeWidget, 1);
    m_lines << attendanceSeparator(this, "line_5", false);
    right->addWidget(m_lines.last());
    main->addLayout(right, 1);

    connect(addPushButton, &QPushButton::clicked, this,
            &ClassesSettTabWidget::on_addPushButton_clicked);
    connect(deletePushButton, &QPushButton::clicked, this,
            &ClassesSettTabWidget::on_deletePushButton_clicked);
    connect(addTimePushButton, &QPushButton::clicked, this,
            &ClassesSettTabWidget::on_addTimePushButton_clicked);
    connect(deleteTimePushButton, &QPushButton::clicked, this,
            &ClassesSettTabWidget::on_deleteTimePushButton_clicked);
    connect(clearTimePushButton, &QPushButton::clicked, this,
            &ClassesSettTabWidget::on_clearTimePushButton_clicked);
    connect(colorListDropPushButton, &QPushButton::clicked, this,
            &ClassesSettTabWidget::on_colorListDropPushButton_clicked);
}

void ClassesSettTabWidget::initForm()
{
    m_pMessageDialog = new KtMessageDialog(this);
    m_pColorList = new ShitfColorListWidget(this);
    m_pColorList->hide();
    timesComboBox->clear();
    timesComboBox->addItem(QStringLiteral("1"), 1);
    circleComboBox->clear();
    // The item data, not the index, is the cycle unit of the record: 1 for weeks, 2 for days. The
    // index is used too, as index 0 means weeks in slot_activeCircle and slot_clickShiftItem, so
    // the two items must keep this order.
    circleComboBox->addItem(attendanceTr("TK_Weeks"), 1);
    circleComboBox->addItem(attendanceTr("TK_CycleDays"), 2);
    timesComboBox->setCurrentIndex(0);
    circleComboBox->setCurrentIndex(0);
    scheduleTimeWidget->setCycle(1, 7);
    colorListDropPushButton->hide();
    m_pSubmit = new SubmitWait(this, {addPushButton, deletePushButton});
    retranslateTexts();
    for (QFrame *f : qAsConst(m_lines))
        BaseHelper::setWidgetStyle(f, BaseHelper::StyleFrameCutLine);
    // The light tool buttons, on which their icons show.
    BaseHelper::setWidgetStyle(addTimePushButton, BaseHelper::StyleLightButton);
    BaseHelper::setWidgetStyle(clearTimePushButton, BaseHelper::StyleLightButton);
    // The editor follows the current item, whatever makes it current, once the edits of the
    // shift shown are settled.
    connect(listWidget, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *current) { followCurrentItem(current); });
    // Clicking the item that is already current emits no currentItemChanged, so this second
    // connection lets such a click reach the editor too.
    connect(listWidget, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { followCurrentItem(item); });
    // The activated signal comes from the operator's choice and not from setCurrentIndex, so
    // slot_clickShiftItem can set both boxes without resetting the calendar it is about to fill.
    connect(circleComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ClassesSettTabWidget::slot_activeCircle);
    connect(timesComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ClassesSettTabWidget::slot_activeCircleTime);
    // Time rules change only on the dialog's other tab, whose updateScheduleTime refreshes this
    // one, and every opening reloads it: a refresh on the manager's own signal would come
    // twice per save.
}

void ClassesSettTabWidget::retranslateTexts()
{
    addPushButton->setText(attendanceTr("TK_Add"));
    deletePushButton->setText(attendanceTr("TK_Delete"));
    shiftsLabel->setText(attendanceTr("TK_ShiftsName") + QLatin1Char(':'));
    circleLabel->setText(attendanceTr("TK_CircleCycle") + QLatin1Char(':'));
    addTimePushButton->setText(attendanceTr("TK_AddTime"));
    deleteTimePushButton->setText(attendanceTr("TK_DeleteTime"));
    clearTimePushButton->setText(attendanceTr("TK_Clear"));
    // The unit texts change in place, which keeps the item data and the current choice. The count
    // check skips this while the box does not hold its two units.
    if (circleComboBox->count() == 2) {
        circleComboBox->setItemText(0, attendanceTr("TK_Weeks"));
        circleComboBox->setItemText(1, attendanceTr("TK_CycleDays"));
    }
}

// Judges the shift name, with its limit of 20; any other line edit passes unchecked.
bool ClassesSettTabWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    if (edit != shiftsLineEdit)
        return true;
    return checkAttendanceName(edit->text(), error, kMaxNameLengthClassesSettTabWidget);
}

void ClassesSettTabWidget::doAfterWidgetShow()
{
    slot_updateUIParam();
}

bool ClassesSettTabWidget::colorDropShown() const
{
    return !colorListDropPushButton->isHidden();
}

// Rebuilds the legend and reads the time rules again, then either refreshes the rules placed in
// the table or reloads the whole list, depending on whether edits are pending.
void ClassesSettTabWidget::slot_updateUIParam()
{
    colorListDropPushButton->hide();
    m_pColorList->clearItems();
    for (ShiftColorItemWidget *item : qAsConst(m_legend)) {
        horizontalLayoutColorList->removeWidget(item);
        // removeWidget takes the item out of the layout but leaves it a child of this tab, so it
        // must be deleted as well or it would stay on screen.
        delete item;
    }
    m_legend.clear();
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    // Edits not saved stay: only the rules they place are read again.
    const bool keepEdits = hasUnsavedEdits();
    // The manager's rules are read again before the table is touched, since both branches below
    // turn rule ids into times and colours through getAllAttendanceTimeRule.
    manager->initAttendanceTimeRule();
    if (keepEdits)
        refreshPlacedRules();
    else
        reloadShiftList();
    for (const ParlexAttendanceTime &t : manager->getAllAttendanceTimeRule()) {
        const QString name = QString::fromStdString(t.get_time_name());
        if (m_legend.size() < kInlineLegend) {
            auto *item = new ShiftColorItemWidget(this);
            item->setColor(unsigned(t.get_show_color()));
            item->setText(name);
            horizontalLayoutColorList->addWidget(item);
            m_legend.append(item);
        } else {
            m_pColorList->addItem(unsigned(t.get_show_color()), name);
            colorListDropPushButton->show();
        }
    }
}

QString ClassesSettTabWidget::itemText(const ST_MSGAttendanceShift &shift)
{
    const QString name = ZRPClientAttendanceManager::shiftDisplayName(
            shift.shift_record.get_attendance_class_name());
    return shift.shift_record.get_id() == kUnsavedClassesSettTabWidget ? name + QLatin1Char('*')
                                                                       : name;
}

void ClassesSettTabWidget::reloadShiftList()
{
    // Cleared before the items go, so that a current-item change during the clearing finds no
    // shown shift and hence no edits to ask about. Callers must settle or check edits first, as
    // this drops them without a question.
    m_pShownItem = nullptr;
    clearAttendanceRecordList(listWidget);
    ParlexGetAttendanceShiftRequestMessage request;
    ParlexGetAttendanceShiftResponseMessage response;
    if (ZRPClientAttendanceManager::instance()->getAttendanceShift(request, response)) {
        // The map orders the shifts by ascending id and keeps one per id: if the response repeats
        // an id, the later record wins. A failed request leaves the list empty.
        std::map<int, ST_MSGAttendanceShift> byId;
        for (const ST_MSGAttendanceShift &s : response.shift_list)
            byId[s.shift_record.get_id()] = s;
        for (const auto &entry : byId)
            addAttendanceRecordItem(listWidget, itemText(entry.second), entry.second, kRecordRole)
                    ->setData(kStoredRole, QVariant::fromValue(entry.second));
    }
    if (listWidget->count() > 0)
        listWidget->setCurrentRow(0);
}

// Refills the length box with 1 to 10 for days or the single value 1 for weeks. The old choice is
// lost, so callers select an index afterwards.
void ClassesSettTabWidget::fillLengths(bool days)
{
    timesComboBox->clear();
    if (days) {
        for (int i = 1; i <= 10; ++i)
            timesComboBox->addItem(QString::number(i), i);
    } else {
        timesComboBox->addItem(QStringLiteral("1"), 1);
    }
}

// Renders the item's record into the editor without asking about edits; callers settle those
// first. A null item changes nothing, so the editor keeps what it showed.
void ClassesSettTabWidget::slot_clickShiftItem(QListWidgetItem *item)
{
    if (!item)
        return;
    m_pShownItem = item;
    const ST_MSGAttendanceShift s = item->data(kRecordRole).value<ST_MSGAttendanceShift>();
    const ParlexAttendanceClass &c = s.shift_record;
    shiftsLineEdit->setText(
            ZRPClientAttendanceManager::shiftDisplayName(c.get_attendance_class_name()));
    // No refusal of the shift shown before stays.
    shiftsLineEdit->setPlaceholderText(QString());
    markRefusedInput(shiftsLineEdit, QString());
    // The unit the calendar below shows (a week, else days), never the shift's before.
    const int unitIndex = circleComboBox->findData(c.get_cycle_time_unit() == 1 ? 1 : 2);
    if (unitIndex >= 0)
        circleComboBox->setCurrentIndex(unitIndex);
    // The lengths must fit the unit before the value is looked up. For days, a value of 7 is found
    // at index 6. For weeks the box holds just 1, so a record with 7, as a newly added shift has,
    // is not found and falls back to index 0.
    fillLengths(circleComboBox->currentIndex() != 0);
    const int lengthIndex = timesComboBox->findData(c.get_cycle_time_value());
    timesComboBox->setCurrentIndex(lengthIndex >= 0 ? lengthIndex : 0);
    if (c.get_cycle_time_unit() == 1)
        scheduleTimeWidget->setCycle(1, 7);
    else
        scheduleTimeWidget->setCycle(2, c.get_cycle_time_value());
    scheduleTimeWidget->setRules(ShiftRules::fromDayEntries(
            s.day_entries, ZRPClientAttendanceManager::instance()->getAllAttendanceTimeRule()));
    // Taken from the editor and not from the record, so that what rendering alone changes is no
    // edit. A new weekly shift has length 7 in its record but reads back as 1; compared with the
    // record it would differ at once. It must stay the last step, after the name, cycle and rules
    // are in place.
    m_shownBaseline = editedShift();
}

void ClassesSettTabWidget::followCurrentItem(QListWidgetItem *current)
{
    // The shift is shown when follow returns true; otherwise the editor stays as it is. The two
    // callbacks let the Save and Discard answers act on the shift still shown, before the new one
    // replaces it.
    if (m_unsaved.follow(
                listWidget, m_pShownItem, current, hasUnsavedEdits(),
                [this] { return saveShift(); }, [this] { discardEdits(); }))
        slot_clickShiftItem(current);
}

// Starts from a copy of the item's record, so the id and whatever else the editor does not show
// are carried through a save. With no item shown it starts from an empty record.
ST_MSGAttendanceShift ClassesSettTabWidget::editedShift() const
{
    ST_MSGAttendanceShift s = m_pShownItem
            ? m_pShownItem->data(kRecordRole).value<ST_MSGAttendanceShift>()
            : ST_MSGAttendanceShift();
    // The default shift keeps its key while it shows its translated name.
    const QString name = shiftsLineEdit->text();
    const char *key = ZRPClientAttendanceManager::kDefaultShiftKey;
    // Both conditions count: the record must still hold the default key and the text must still be
    // its translation. Once the operator types another name, that name is stored in place of the
    // key.
    if (s.shift_record.get_attendance_class_name() == key &&
        name == ZRPClientAttendanceManager::shiftDisplayName(key))
        s.shift_record.set_attendance_class_name(key);
    else
        s.shift_record.set_attendance_class_name(name.toStdString());
    s.shift_record.set_cycle_time_unit(circleComboBox->currentData().toInt());
    s.shift_record.set_cycle_time_value(timesComboBox->currentData().toInt());
    s.day_entries = ShiftRules::dayEntries(scheduleTimeWidget->rules());
    return s;
}

bool ClassesSettTabWidget::hasUnsavedEdits() const
{
    // An item no longer in the list has row -1 and counts as having no edits.
    if (!m_pShownItem || listWidget->row(m_pShownItem) < 0)
        return false;
    const ST_MSGAttendanceShift s = editedShift();
    return s.shift_record.get_id() == kUnsavedClassesSettTabWidget || s != m_shownBaseline;
}

void ClassesSettTabWidget::discardEdits()
{
    QListWidgetItem *item = m_pShownItem;
    if (!item || listWidget->row(item) < 0)
        return;
    if (!item->data(kStoredRole).isValid()) {
        // Never stored: it goes, and the list's current item shows.
        const QSignalBlocker quiet(listWidget);
        m_pShownItem = nullptr;
        delete listWidget->takeItem(listWidget->row(item));
        slot_clickShiftItem(listWidget->currentItem());
        return;
    }
    // The working record may itself have changed, as deleting or clearing time rules writes to it
    // directly. Rendering it again without this copy would not bring those rules back.
    item->setData(kRecordRole, item->data(kStoredRole));
    m_pShownItem = nullptr;
    slot_clickShiftItem(item);
}

// Reduces the placed rules to day entries with rule ids and builds them again from the manager's
// current rules. The baseline is left alone, so pending edits still count as edits.
void ClassesSettTabWidget::refreshPlacedRules()
{
    scheduleTimeWidget->setRules(ShiftRules::fromDayEntries(
            ShiftRules::dayEntries(scheduleTimeWidget->rules()),
            ZRPClientAttendanceManager::instance()->getAllAttendanceTimeRule()));
}

// A choice of unit restarts the length at its first value, even if the unit chosen was already
// shown. setCurrentIndex does not emit activated, so the calendar is updated by a direct call.
void ClassesSettTabWidget::slot_activeCircle(int index)
{
    fillLengths(index != 0);
    timesComboBox->setCurrentIndex(0);
    slot_activeCircleTime(0);
}

void ClassesSettTabWidget::slot_activeCircleTime(int)
{
    const int unit = circleComboBox->currentData().toInt();
    const int length = timesComboBox->currentData().toInt();
    // A week has length 1 in the box but needs 7 days in the table: weeks give setCycle(1, 7),
    // while days with length 5 give setCycle(2, 5).
    scheduleTimeWidget->setCycle(unit, unit == 1 ? 7 : length);
}

void ClassesSettTabWidget::on_addPushButton_clicked()
{
    // Pending edits are saved or discarded before a new shift takes the editor; if they may not be
    // left, nothing is added.
    if (!settleEdits())
        return;
    addPushButton->setEnabled(false);
    ST_MSGAttendanceShift s;
    s.shift_record.set_id(kUnsavedClassesSettTabWidget);
    s.shift_record.set_attendance_class_name(
            (attendanceTr("TK_NewShifts") + QString::number(listWidget->count())).toStdString());
    s.shift_record.set_cycle_time_unit(1);
    s.shift_record.set_cycle_time_value(7);
    QListWidgetItem *item = addAttendanceRecordItem(listWidget, itemText(s), s, kRecordRole);
    listWidget->setCurrentItem(item);
    slot_clickShiftItem(item);
    addPushButton->setEnabled(true);
}

void ClassesSettTabWidget::on_deletePushButton_clicked()
{
    // Drops every earlier connection from the shared dialog. Without this, each click on Delete
    // would add one more, and a single confirmation would run the delete several times.
    m_pMessageDialog->disconnect();
    connect(m_pMessageDialog, &KtMessageDialog::signalConfirmed, this,
            &ClassesSettTabWidget::slot_confirmToDeleteShifts);
    m_pMessageDialog->showMessage(getTitle(), attendanceTr("TK_ShiftDeleteConfim"),
                                  KtMessageDialog::Question);
}

void ClassesSettTabWidget::slot_confirmToDeleteShifts()
{
    if (m_pSubmit->isBusy())
        return; // a change of the tab is on its way
    QListWidgetItem *item = m_pShownItem;
    if (!item || listWidget->row(item) < 0)
        return;
    const ST_MSGAttendanceShift s = item->data(kRecordRole).value<ST_MSGAttendanceShift>();
    const HeldItem held(listWidget, item);
    // A shift that was never stored is removed from the list alone: no request is sent and
    // updateShift is not emitted.
    const bool stored = s.shift_record.get_id() != kUnsavedClassesSettTabWidget;
    if (stored) {
        ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
        ParlexDelAttendanceShiftRequestMessage request;
        request.addID(s.shift_record.get_id());
        ParlexDelAttendanceShiftResponseMessage response;
        const WaitingState::Outcome outcome =
                m_pSubmit->run([&] { return manager->delAttendanceShift(request, response); });
        // A dropped request returns before any member is used again; a failed one keeps the shift
        // in the list and tells the operator why.
        if (outcome == WaitingState::Dropped)
            return;
        if (outcome == WaitingState::Failed) {
            if (manager->getLastErrorCode() == -3981)
                setTips(attendanceTr("TK_ShiftsIsUse"), 2);
            else
                setTips(AppLanguageTr::withReason(attendanceTr("TK_DeleteShiftsFailed"),
                                                  manager->getErrorString()),
                        2);
            return;
        }
    }
    // The request ran the event loop: the item is looked up again.
    removeAttendanceDeletedItem(listWidget, m_pShownItem, held.item(),
                                [this](QListWidgetItem *next) { slot_clickShiftItem(next); });
    if (stored)
        emit updateShift();
}

void ClassesSettTabWidget::on_addTimePushButton_clicked()
{
    // The picker is created on first use and then reused, so its signal is connected once and
    // picker() returns null until then.
    if (!m_pPicker) {
        m_pPicker = new AddScheduleTimeWidget(this);
        connect(m_pPicker, &AddScheduleTimeWidget::sendAddScheduleTime, this,
                &ClassesSettTabWidget::slot_addScheduleTime);
    }
    // The day count is set at every opening, since the cycle may have changed in between: 7 for
    // weeks, the chosen length for days.
    m_pPicker->setDayCount(
            circleComboBox->currentData().toInt() == 1 ? 7 : timesComboBox->currentData().toInt());
    placeUnder(m_pPicker, addTimePushButton);
}

void ClassesSettTabWidget::on_colorListDropPushButton_clicked()
{
    m_pColorList->openUnder(colorListDropPushButton);
}

int ClassesSettTabWidget::askOverlap()
{
    // A question set through setOverlapQuestion takes the place of the dialog, so no local event
    // loop runs; its answer follows the same convention, 1 for yes.
    if (m_overlapQuestion)
        return m_overlapQuestion();
    return askAttendanceQuestion(m_pMessageDialog, attendanceTr("TK_AddScheduleTimeConflict"),
                                 attendanceTr("TK_AddScheduleTimeRuleConflict"));
}

void ClassesSettTabWidget::slot_addScheduleTime(ScheduleTimeRuleVec picked)
{
    ScheduleTimeRuleVec placed;
    // The merged rules go into a separate vector and reach the table when place returns true;
    // otherwise the table keeps its rules.
    if (ShiftRules::place(
                scheduleTimeWidget->rules(), picked, [this] { return askOverlap() == 1; }, placed))
        scheduleTimeWidget->setRules(placed);
}

void ClassesSettTabWidget::on_deleteTimePushButton_clicked()
{
    QListWidgetItem *item = m_pShownItem;
    if (!item || !scheduleTimeWidget->hasSelection())
        return;
    const DayScheduleTimeRule selected = scheduleTimeWidget->selectedRule();
    ST_MSGAttendanceShift s = item->data(kRecordRole).value<ST_MSGAttendanceShift>();
    // Takes one occurrence of the rule from the record: day 3 with ids {4, 9} and 9 selected
    // leaves {4}. A rule placed since the last save is not in the record yet; then the loop
    // changes nothing and the table alone loses it.
    for (ST_MSGAttendanceShiftDay &entry : s.day_entries) {
        if (entry.day_number != selected.day)
            continue;
        auto it =
                std::find(entry.time_rule_ids.begin(), entry.time_rule_ids.end(), selected.timeId);
        if (it != entry.time_rule_ids.end()) {
            entry.time_rule_ids.erase(it);
            break;
        }
    }
    // The stored copy under kStoredRole is not touched, so the deletion can still be discarded. It
    // shows as an edit because the table no longer matches the baseline.
    item->setData(kRecordRole, QVariant::fromValue(s));
    scheduleTimeWidget->removeRule(selected);
}

void ClassesSettTabWidget::on_clearTimePushButton_clicked()
{
    QListWidgetItem *item = m_pShownItem;
    if (!item)
        return;
    ST_MSGAttendanceShift s = item->data(kRecordRole).value<ST_MSGAttendanceShift>();
    // Empties the working record and the table together; as with a single deletion, the platform
    // learns of it at the next save.
    s.day_entries.clear();
    item->setData(kRecordRole, QVariant::fromValue(s));
    scheduleTimeWidget->clearRules();
}

// Returns true once the platform has accepted the shift. Having no shift, a refused name, a save
// or delete already under way and a failed request all return false, which tells the unsaved-edits
// question that the shift was not saved.
bool ClassesSettTabWidget::saveShift()
{
    QListWidgetItem *item = m_pShownItem;
    if (!item || listWidget->row(item) < 0) {
        setTips(attendanceTr("TK_TK_PleaseAddAttendanceRuleShift"), 2);
        return false;
    }
    if (!checkLineEdit(shiftsLineEdit))
        return false;
    // One save at a time: the tab waits for the answer, its buttons and its dialog's take
    // nothing meanwhile.
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return false;
    ST_MSGAttendanceShift s = editedShift();
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    const HeldItem held(listWidget, item);
    bool ok = false;
    int code = 0;
    if (s.shift_record.get_id() == kUnsavedClassesSettTabWidget) {
        ParlexAddAttendanceShiftRequestMessage request;
        request.setAttendanceShift(s);
        ParlexAddAttendanceShiftResponseMessage response;
        ok = manager->addAttendanceShift(request, response);
        // The response's own code comes first, and the manager's last error is used when the
        // response carries 0. A response code of 0 with a last error of -6216 therefore still gets
        // the time conflict message below.
        code = ok ? 0
                  : (response.getCode() != 0 ? response.getCode() : manager->getLastErrorCode());
        if (ok)
            s.shift_record.set_id(response.id);
    } else {
        ParlexSetAttendanceShiftRequestMessage request;
        request.addAttendanceShift(s);
        ParlexSetAttendanceShiftResponseMessage response;
        ok = manager->setAttendanceShift(request, response);
        code = ok ? 0
                  : (response.getCode() != 0 ? response.getCode() : manager->getLastErrorCode());
    }
    if (!ok) {
        if (code == -6216)
            setTips(attendanceTr("TK_TimeConflictIsNotCompatible"), 2);
        else
            setTips(AppLanguageTr::withReason(attendanceTr("TK_SaveShiftFailed"),
                                              manager->getErrorString()),
                    2);
        return false;
    }
    shiftsLineEdit->setPlaceholderText(QString());
    // The request ran the event loop: the item is written only while the list still holds it.
    if (QListWidgetItem *saved = held.item()) {
        saved->setData(kRecordRole, QVariant::fromValue(s));
        // From here on, a discard returns to this saved state.
        saved->setData(kStoredRole, QVariant::fromValue(s));
        saved->setText(itemText(s));
        // Must follow the write to kRecordRole, because editedShift takes the id from the item.
        // Taken earlier, the baseline of an added shift would keep the placeholder id and the
        // shift would count as edited right after its save.
        m_shownBaseline = editedShift();
    }
    setTips(attendanceTr("TK_ApplySuccessAndParamTakeEffect"), 1);
    // Emitted even if the item left the list during the request, as the platform has stored the
    // shift either way.
    emit shiftSaved();
    return true;
}
