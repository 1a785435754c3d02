/*
 * Edits attendance time rules beside a list of them, moving each rule between the list item's
 * record, the input fields and the attendance manager. showRule writes a record into the fields
 * and editedRule reads the fields back over a record; comparing that result with the baseline
 * taken after showing tells whether edits are unsaved. A change of the list's current item goes
 * through followCurrentItem, which has such edits settled before slot_clickListItem shows the next
 * rule. Saving and deleting run the event loop while they wait for the manager, so the list item
 * is held through HeldItem and looked up again afterwards.
 */
#include "pages/attendance/rules/ClassesMaintenanceWidget.h"

#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "pages/attendance/rules/AttendanceShowColor.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "widgets/helpers/HeldItem.h"

#include <map>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The id of a rule that so far exists only in the list. It makes a save send the add request
// instead of the set request, lets a delete skip the platform and puts the asterisk in the list
// text.
constexpr int kUnsaved = -99999;
constexpr int kMaxNameLength = 20;

QLineEdit *numberEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFixedWidth(60);
    e->setMinimumHeight(30);
    return e;
}

// Minutes since midnight, 0 to 1439: 08:30 gives 8 * 60 + 30 = 510.
int minutesOf(const QTimeEdit *edit)
{
    return edit->time().hour() * 60 + edit->time().minute();
}

void showMinutes(QTimeEdit *edit, int minutes)
{
    // The % of C++ keeps the sign, so 1440 is added before the second %: -30 becomes 1410 and
    // shows 23:30. A value past midnight wraps as well: 1500 shows 01:00, and minutesOf then reads
    // back 60, not 1500.
    const int m = ((minutes % 1440) + 1440) % 1440;
    edit->setTime(QTime(m / 60, m % 60));
}

// The entry of the value, or none when the list has no such entry: nothing of the rule shown
// before stays.
void selectData(QComboBox *box, int value)
{
    // findData gives -1 for an unknown value, which leaves the box without a current entry.
    // editedRule then reads 0 from it, because an invalid QVariant converts to 0.
    box->setCurrentIndex(box->findData(value));
}

} // namespace

// buildForm has to come first, since initForm uses the widgets it creates. Called from a
// constructor, the virtual initForm runs in this class's version, not in that of a derived class.
ClassesMaintenanceWidget::ClassesMaintenanceWidget(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

ClassesMaintenanceWidget::~ClassesMaintenanceWidget() = default;

// Creates and lays out the widgets; their visible texts follow later in retranslateTexts, so no
// text set here would last.
void ClassesMaintenanceWidget::buildForm()
{
    setObjectName(QStringLiteral("ClassesMaintenanceWidget"));
    resize(860, 547);
    auto *main = new QHBoxLayout(this);

    // Left: the buttons and the list.
    auto *left = new QVBoxLayout();
    auto *buttons = new QHBoxLayout();
    addPushButton = attendanceIconButton(this, "addPushButton",
                                         ":/images/default/devmanage/add_16.png", 80);
    deletePushButton = attendanceIconButton(this, "deletePushButton",
                                            ":/images/default/devmanage/delete_16.png", 80);
    buttons->addWidget(addPushButton);
    buttons->addWidget(deletePushButton);
    left->addLayout(buttons);
    line = attendanceSeparator(this, "line", false);
    line_4 = attendanceSeparator(this, "line_4", false);
    left->addWidget(line);
    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    left->addWidget(listWidget);
    left->addWidget(line_4);
    // A layout cannot be given a fixed width, so the left column sits in a widget of its own that
    // holds it at 250 pixels.
    auto *leftWidget = new QWidget(this);
    leftWidget->setFixedWidth(250);
    leftWidget->setLayout(left);
    main->addWidget(leftWidget, 0);
    line_2 = attendanceSeparator(this, "line_2", true);
    main->addWidget(line_2, 0);

    // Right: the editor.
    auto *right = new QVBoxLayout();
    auto *top = new QGridLayout();
    nameLabel = attendanceLabel(this, "nameLabel");
    nameLineEdit = new QLineEdit(this);
    nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    nameLineEdit->setMinimumSize(80, 30);
    showColorLabel = attendanceLabel(this, "showColorLabel");
    showColorComboBox = new QComboBox(this);
    showColorComboBox->setObjectName(QStringLiteral("showColorComboBox"));
    top->addWidget(nameLabel, 0, 0);
    top->addWidget(nameLineEdit, 0, 1);
    top->addWidget(showColorLabel, 0, 2);
    top->addWidget(showColorComboBox, 0, 3);
    right->addLayout(top);
    auto *ruleRow = new QHBoxLayout();
    attendanceRuleLabel = attendanceLabel(this, "attendanceRuleLabel");
    attendanceRuleLabel->setMaximumWidth(130);
    line_3 = attendanceSeparator(this, "line_3", false);
    ruleRow->addWidget(attendanceRuleLabel);
    ruleRow->addWidget(line_3, 1);
    right->addLayout(ruleRow);

    auto *work = new QHBoxLayout();
    workTimeLabel = attendanceLabel(this, "workTimeLabel");
    checkInLabel = attendanceLabel(this, "checkInLabel");
    checkOutLabel = attendanceLabel(this, "checkOutLabel");
    const auto timeEdit = [this](const char *name, const QTime &t) {
        auto *e = new QTimeEdit(QDateTime(QDate(2000, 1, 1), t).time(), this);
        // initForm gives both time edits the same object name, so the accessible name is what
        // tells them apart.
        e->setAccessibleName(QLatin1String(name));
        e->setFixedWidth(80);
        e->setMinimumHeight(30);
        e->setDisplayFormat(QStringLiteral("HH:mm"));
        return e;
    };
    checkInLineEdit = timeEdit("checkInLineEdit", QTime(8, 30));
    checkOutLineEdit = timeEdit("checkOutLineEdit", QTime(18, 0));
    work->addWidget(workTimeLabel);
    work->addWidget(checkInLabel);
    work->addWidget(checkInLineEdit);
    work->addWidget(checkOutLabel);
    work->addWidget(checkOutLineEdit);
    work->addStretch(1);
    right->addLayout(work);

    // The check-in block reads as one sentence per row; the check-out block likewise.
    const auto block = [this](QCheckBox *&box, const char *boxName, QLabel *&tips,
                              QLineEdit *&before, QLabel *&tips2, QLineEdit *&after, QLabel *&tips1,
                              QLabel *&tips3, QLineEdit *&tolerance, QLabel *&tips4, QLabel *&tips5,
                              QComboBox *&state, QLineEdit *&hours, QLabel *&tips6,
                              const char *prefix, const char *beforeName, const char *afterName,
                              const char *toleranceName, const char *stateName,
                              const char *hoursName) {
        // The widget pointers come in by reference, so this fills the class's own members. The two
        // calls below must pass members and names in the same order, as the compiler cannot tell
        // one QLabel or QLineEdit from another.
        auto *blockLayout = new QHBoxLayout();
        box = new QCheckBox(this);
        box->setObjectName(QLatin1String(boxName));
        box->setMinimumSize(60, 50);
        blockLayout->addWidget(box, 0, Qt::AlignTop);
        auto *rows = new QVBoxLayout();
        // For the check-in block name("_2") gives "checkInTipsLabel_2". The byte array is a
        // temporary, so its constData() is valid only within the call it is passed to.
        const auto name = [prefix](const char *suffix) { return QByteArray(prefix) + suffix; };
        tips = attendanceLabel(this, name("").constData());
        before = numberEdit(this, beforeName);
        tips2 = attendanceLabel(this, name("_2").constData());
        after = numberEdit(this, afterName);
        tips1 = attendanceLabel(this, name("_1").constData());
        auto *r1 = new QHBoxLayout();
        // The casts give the braced list a single element type; labels and line edits mixed would
        // not form one.
        for (QWidget *w : {static_cast<QWidget *>(tips), static_cast<QWidget *>(before),
                           static_cast<QWidget *>(tips2), static_cast<QWidget *>(after),
                           static_cast<QWidget *>(tips1)})
            r1->addWidget(w);
        r1->addStretch(1);
        tips3 = attendanceLabel(this, name("_3").constData());
        tolerance = numberEdit(this, toleranceName);
        tips4 = attendanceLabel(this, name("_4").constData());
        auto *r2 = new QHBoxLayout();
        r2->addWidget(tips3);
        r2->addWidget(tolerance);
        r2->addWidget(tips4);
        r2->addStretch(1);
        tips5 = attendanceLabel(this, name("_5").constData());
        state = new QComboBox(this);
        state->setObjectName(QLatin1String(stateName));
        state->setMinimumSize(80, 30);
        hours = numberEdit(this, hoursName);
        tips6 = attendanceLabel(this, name("_6").constData());
        auto *r3 = new QHBoxLayout();
        r3->addWidget(tips5);
        r3->addWidget(state);
        r3->addWidget(hours);
        r3->addWidget(tips6);
        r3->addStretch(1);
        rows->addLayout(r1);
        rows->addLayout(r2);
        rows->addLayout(r3);
        blockLayout->addLayout(rows, 1);
        return blockLayout;
    };
    right->addLayout(block(checkInCheckBox, "checkInCheckBox", checkInTipsLabel,
                           beforeWorkTimeLineEdit, checkInTipsLabel_2, affterWorkTimeLineEdit,
                           checkInTipsLabel_1, checkInTipsLabel_3, lateMinuteLineEdit,
                           checkInTipsLabel_4, checkInTipsLabel_5, workStateComboBox,
                           lateTimeLineEdit, checkInTipsLabel_6, "checkInTipsLabel",
                           "beforeWorkTimeLineEdit", "affterWorkTimeLineEdit", "lateMinuteLineEdit",
                           "workStateComboBox", "lateTimeLineEdit"));
    right->addLayout(block(checkOutCheckBox, "checkOutCheckBox", checkOutTipsLabel,
                           beforeWorkOffLineEdit, checkOutTipsLabel_2, affterWorkOffLineEdit,
                           checkOutTipsLabel_1, checkOutTipsLabel_3, earlyMinuteLineEdit,
                           checkOutTipsLabel_4, checkOutTipsLabel_5, workStateComboBox_2,
                           earlyTimeLineEdit, checkOutTipsLabel_6, "checkOutTipsLabel",
                           "beforeWorkOffLineEdit", "affterWorkOffLineEdit", "earlyMinuteLineEdit",
                           "workStateComboBox_2", "earlyTimeLineEdit"));
    right->addStretch(1);
    main->addLayout(right, 3);

    connect(addPushButton, &QPushButton::clicked, this,
            &ClassesMaintenanceWidget::on_addPushButton_clicked);
    connect(deletePushButton, &QPushButton::clicked, this,
            &ClassesMaintenanceWidget::on_deletePushButton_clicked);
}

// Fills the boxes before retranslateTexts renames their entries, and connects the list last. The
// list is still empty here; loadTimeRules fills it.
void ClassesMaintenanceWidget::initForm()
{
    for (QTimeEdit *e : {checkInLineEdit, checkOutLineEdit}) {
        e->setObjectName(QStringLiteral("CustomTimeEdit"));
        // With wrapping, a step up from hour 23 goes on to 0 instead of stopping.
        e->setWrapping(true);
    }
    // The item data is the value kept in the rule; the text is only for show. retranslateTexts
    // renames these entries by position, so their order must match there, and the same holds for
    // the second box.
    workStateComboBox->clear();
    workStateComboBox->addItem(attendanceTr("TK_Absenteeism"), 2);
    workStateComboBox->addItem(attendanceTr("TK_Late"), 3);
    workStateComboBox_2->clear();
    workStateComboBox_2->addItem(attendanceTr("TK_Absenteeism"), 2);
    workStateComboBox_2->addItem(attendanceTr("TK_LeaveEarly"), 3);
    showColorComboBox->clear();
    for (unsigned d = 1; d <= 7; ++d) {
        QPixmap dot(14, 14);
        dot.fill(getAttendanceShowColor(d));
        // An entry is just a coloured dot without text. The index is stored as an int, the type in
        // which selectData looks it up and editedRule reads it.
        showColorComboBox->addItem(QIcon(dot), QString(), int(d));
    }
    retranslateTexts();
    initValidators();
    // The delete slot and saveTimeRule use this without a null check, so it must exist before the
    // first click or save.
    m_pSubmit = new SubmitWait(this, {addPushButton, deletePushButton});
    // The editor follows the current item, whatever makes it current, once the edits of the
    // rule shown are settled.
    connect(listWidget, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *current) { followCurrentItem(current); });
    // A click on the item that is already current emits no currentItemChanged, so clicks are
    // followed too. A click on another row can therefore reach followCurrentItem twice.
    connect(listWidget, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { followCurrentItem(item); });
}

void ClassesMaintenanceWidget::initValidators()
{
    for (QFrame *f : {line, line_2, line_3, line_4})
        BaseHelper::setWidgetStyle(f, BaseHelper::StyleFrameCutLine);
    showColorComboBox->setStyleSheet(QStringLiteral("QComboBox{min-width: 32px;}"));
    // A validator only restricts typing, and an empty field passes it as unfinished input. The
    // values are therefore still checked by checkTimeRule before a save. The upper limit of 1440
    // minutes is one whole day.
    for (QLineEdit *e : {beforeWorkTimeLineEdit, affterWorkTimeLineEdit, lateMinuteLineEdit,
                         beforeWorkOffLineEdit, affterWorkOffLineEdit})
        e->setValidator(new QIntValidator(0, 1440, e));
    for (QLineEdit *e : {lateTimeLineEdit, earlyTimeLineEdit}) {
        // One decimal is allowed, such as 3.5. Standard notation keeps out exponents like 1e2,
        // which the validator's default notation would accept.
        auto *v = new QDoubleValidator(0.0, 1440.0, 1, e);
        v->setNotation(QDoubleValidator::StandardNotation);
        e->setValidator(v);
    }
}

// Sets the fixed texts anew and leaves field contents and selections alone, so it can run again at
// any time after buildForm. The list's own texts come from itemText.
void ClassesMaintenanceWidget::retranslateTexts()
{
    const QString colon = QStringLiteral(":");
    addPushButton->setText(attendanceTr("TK_Add"));
    deletePushButton->setText(attendanceTr("TK_Delete"));
    nameLabel->setText(attendanceTr("TK_Name") + colon);
    showColorLabel->setText(attendanceTr("TK_ShowColor") + colon);
    attendanceRuleLabel->setText(attendanceTr("TK_AttendanceRule"));
    workTimeLabel->setText(attendanceTr("TK_WorkTime") + colon);
    checkInLabel->setText(attendanceTr("TK_WorkOnTime") + colon);
    checkOutLabel->setText(attendanceTr("TK_WorkOffTime") + colon);
    checkInCheckBox->setText(attendanceTr("TK_MustCheckIn") + colon);
    checkOutCheckBox->setText(attendanceTr("TK_MustCheckOut") + colon);
    // The labels are set in reading order, which is not the order of their numbers: in the first
    // row _2 stands between the two fields and _1 closes the sentence after the second field.
    checkInTipsLabel->setText(attendanceTr("TK_CheckInTime") + QStringLiteral(": ") +
                              attendanceTr("TK_BeforeWorkOnTime"));
    checkInTipsLabel_2->setText(attendanceTr("TK_AfterWorkOnTime"));
    checkInTipsLabel_1->setText(attendanceTr("TK_Minute") + QStringLiteral(";"));
    checkInTipsLabel_3->setText(attendanceTr("TK_AllowLateCheckIn"));
    checkInTipsLabel_4->setText(attendanceTr("TK_Minute") + QStringLiteral(",") +
                                attendanceTr("TK_OverLate"));
    checkInTipsLabel_5->setText(attendanceTr("TK_WithoutCheckInTime") + QStringLiteral(",") +
                                attendanceTr("TK_Remember"));
    checkInTipsLabel_6->setText(attendanceTr("TK_Hour") + QStringLiteral(";"));
    checkOutTipsLabel->setText(attendanceTr("TK_CheckOutTime") + QStringLiteral(": ") +
                               attendanceTr("TK_BeforeWorkOffTime"));
    checkOutTipsLabel_2->setText(attendanceTr("TK_AfterWorkffTime"));
    checkOutTipsLabel_1->setText(attendanceTr("TK_Minute") + QStringLiteral(";"));
    checkOutTipsLabel_3->setText(attendanceTr("TK_AllowEarlyCheckOut"));
    checkOutTipsLabel_4->setText(attendanceTr("TK_Minute") + QStringLiteral(",") +
                                 attendanceTr("TK_OverEarly"));
    checkOutTipsLabel_5->setText(attendanceTr("TK_WithoutCheckOutTime") + QStringLiteral(",") +
                                 attendanceTr("TK_Remember"));
    checkOutTipsLabel_6->setText(attendanceTr("TK_Hour") + QStringLiteral(";"));
    // Only the text changes; the item data and the current entry stay, so a rule being edited is
    // not altered by a new language.
    workStateComboBox->setItemText(0, attendanceTr("TK_Absenteeism"));
    workStateComboBox->setItemText(1, attendanceTr("TK_Late"));
    workStateComboBox_2->setItemText(0, attendanceTr("TK_Absenteeism"));
    workStateComboBox_2->setItemText(1, attendanceTr("TK_LeaveEarly"));
}

// Judges the name alone and lets other edits pass; the number fields are judged together by
// checkTimeRule.
bool ClassesMaintenanceWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    if (edit != nameLineEdit)
        return true;
    return checkAttendanceName(edit->text(), error, kMaxNameLength);
}

void ClassesMaintenanceWidget::doAfterWidgetShow()
{
    loadTimeRules();
}

// A rule not stored yet shows as its name followed by an asterisk. saveTimeRule sets the text
// again once the rule has its real id, which removes the mark.
QString ClassesMaintenanceWidget::itemText(const ParlexAttendanceTime &rule)
{
    const QString name = ZRPClientAttendanceManager::timeRuleDisplayName(rule.get_time_name());
    return rule.get_id() == kUnsaved ? name + QLatin1Char('*') : name;
}

// Rebuilds the list from the manager's rules without asking about unsaved edits, and rules never
// stored disappear with it. A caller that wants to keep them has to call settleEdits first.
void ClassesMaintenanceWidget::loadTimeRules()
{
    // Forgotten before the items go: hasUnsavedEdits would otherwise hand a deleted item to the
    // list, and clearing could be taken for leaving a rule with edits.
    m_pShownItem = nullptr;
    clearAttendanceRecordList(listWidget);
    // The cache hands out default names translated; the list shows them by ascending id.
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    // The map puts the rules in ascending order of id; should an id occur twice, the later rule
    // replaces the earlier one.
    std::map<int, ParlexAttendanceTime> byId;
    for (const ParlexAttendanceTime &t : manager->getAllAttendanceTimeRule())
        byId[t.get_id()] = t;
    // Each item carries two copies of its rule, equal at first: the record the editor works from
    // and the stored state that discardEdits goes back to.
    for (const auto &entry : byId)
        addAttendanceRecordItem(listWidget, itemText(entry.second), entry.second, kRecordRole)
                ->setData(kStoredRole, QVariant::fromValue(entry.second));
    // Making row 0 current emits currentItemChanged, and that shows the rule. With an empty list
    // m_pShownItem stays null, so save and delete answer with a message.
    if (listWidget->count() > 0)
        listWidget->setCurrentRow(0);
}

// Shows the item's rule without asking about edits, so callers settle or drop them beforehand. A
// null item, as from an empty list, changes nothing.
void ClassesMaintenanceWidget::slot_clickListItem(QListWidgetItem *item)
{
    if (!item)
        return;
    m_pShownItem = item;
    const ParlexAttendanceTime rule = item->data(kRecordRole).value<ParlexAttendanceTime>();
    showRule(rule);
    // The baseline is read back from the fields instead of copied from the record, because showing
    // can change a value: a clock-out time of 1500 shows as 01:00 and reads back as 60. Compared
    // with the raw record, an untouched rule would count as edited.
    m_shownBaseline = editedRule(rule);
}

// Hands over the rule shown, the new current item and the ways to save or discard; the new rule is
// shown only when follow returns true.
void ClassesMaintenanceWidget::followCurrentItem(QListWidgetItem *current)
{
    if (m_unsaved.follow(
                listWidget, m_pShownItem, current, hasUnsavedEdits(),
                [this] { return saveTimeRule(); }, [this] { discardEdits(); }))
        slot_clickListItem(current);
}

bool ClassesMaintenanceWidget::hasUnsavedEdits() const
{
    // row() gives -1 for an item the list does not hold, so an item taken out of the list has no
    // edits to ask about.
    if (!m_pShownItem || listWidget->row(m_pShownItem) < 0)
        return false;
    const ParlexAttendanceTime rule = m_pShownItem->data(kRecordRole).value<ParlexAttendanceTime>();
    // Both sides of the comparison start from the item's record, so members without a field are
    // equal and only the fields can make a difference.
    return rule.get_id() == kUnsaved || editedRule(rule) != m_shownBaseline;
}

// Tells the two cases apart by the stored copy: on_addPushButton_clicked sets none, so an item
// without it has nothing to go back to and is removed.
void ClassesMaintenanceWidget::discardEdits()
{
    QListWidgetItem *item = m_pShownItem;
    if (!item || listWidget->row(item) < 0)
        return;
    // Cleared before the list changes, so nothing reached from here takes the item for a shown
    // rule with edits; slot_clickListItem sets it again.
    m_pShownItem = nullptr;
    if (!item->data(kStoredRole).isValid()) {
        // Never stored: it goes, and the list's current item shows.
        {
            // Removing the current item moves the list to another one. Unblocked, that signal
            // would enter followCurrentItem in the middle of the removal. takeItem passes
            // ownership to the caller, hence the delete.
            const QSignalBlocker quiet(listWidget);
            delete listWidget->takeItem(listWidget->row(item));
        }
        // Done by hand because the signal was blocked. If the list is now empty, currentItem() is
        // null and no rule is shown.
        slot_clickListItem(listWidget->currentItem());
        return;
    }
    // The record is reset first, since showing reads it; the baseline is then taken anew and the
    // edits are gone.
    item->setData(kRecordRole, item->data(kStoredRole));
    slot_clickListItem(item);
}

// Writes every editable value of the rule into its field; editedRule is the counterpart, so a new
// field has to be added to both.
void ClassesMaintenanceWidget::showRule(const ParlexAttendanceTime &t)
{
    nameLineEdit->setText(ZRPClientAttendanceManager::timeRuleDisplayName(t.get_time_name()));
    // No refusal of the rule shown before stays.
    nameLineEdit->setPlaceholderText(QString());
    markRefusedInput(nameLineEdit, QString());
    showMinutes(checkInLineEdit, t.get_clock_in_time());
    showMinutes(checkOutLineEdit, t.get_clock_out_time());
    // Only 2 ticks the box, any other value leaves it unticked; editedRule writes 2 or 1 back.
    checkInCheckBox->setChecked(t.get_clock_in_enable() == 2);
    beforeWorkTimeLineEdit->setText(QString::number(t.get_clock_in_time_min()));
    affterWorkTimeLineEdit->setText(QString::number(t.get_clock_in_time_max()));
    lateMinuteLineEdit->setText(QString::number(t.get_clock_in_time_delay()));
    selectData(workStateComboBox, t.get_no_clock_in_state());
    selectData(showColorComboBox, t.get_show_color());
    // The record holds minutes while the field takes hours: 210 minutes are 3.5 hours.
    lateTimeLineEdit->setText(TimeRuleCheck::hoursText(t.get_no_clock_in_as_time()));
    checkOutCheckBox->setChecked(t.get_clock_out_enable() == 2);
    beforeWorkOffLineEdit->setText(QString::number(t.get_clock_out_time_min()));
    affterWorkOffLineEdit->setText(QString::number(t.get_clock_out_time_max()));
    earlyMinuteLineEdit->setText(QString::number(t.get_clock_out_time_early()));
    selectData(workStateComboBox_2, t.get_no_clock_out_state());
    earlyTimeLineEdit->setText(TimeRuleCheck::hoursText(t.get_no_clock_out_as_time()));
}

// Starts with work from 510 (08:30) to 1080 (18:00). Check-in runs from 90 minutes before to 30
// after, 07:00 to 09:00, and check-out from 20 before to 240 after, 17:40 to 22:00. One minute
// late or early is allowed, and a missing check counts as absenteeism of 210 minutes.
ParlexAttendanceTime ClassesMaintenanceWidget::newRule(int number)
{
    ParlexAttendanceTime t;
    t.set_id(kUnsaved);
    t.set_time_name((attendanceTr("TK_NewAttendanceRule") + QString::number(number)).toStdString());
    t.set_show_color(4);
    t.set_clock_in_enable(2);
    t.set_clock_in_time(510);
    t.set_clock_in_time_min(90);
    t.set_clock_in_time_max(30);
    t.set_clock_in_time_delay(1);
    t.set_no_clock_in_state(2);
    t.set_no_clock_in_as_time(210);
    t.set_clock_out_enable(2);
    t.set_clock_out_time(1080);
    t.set_clock_out_time_min(20);
    t.set_clock_out_time_max(240);
    t.set_clock_out_time_early(1);
    t.set_no_clock_out_state(2);
    t.set_no_clock_out_as_time(210);
    return t;
}

// Adds the new rule to the list only; it reaches the platform when saveTimeRule runs.
void ClassesMaintenanceWidget::on_addPushButton_clicked()
{
    // Settled before the new item exists, since the editor is about to show another rule. If the
    // edits may not be left, nothing is added.
    if (!settleEdits())
        return;
    addPushButton->setEnabled(false);
    // The number is the count before adding, taken after settling, which may itself have removed
    // an item: with three rules listed the name ends in 3.
    const ParlexAttendanceTime t = newRule(listWidget->count());
    QListWidgetItem *item = addAttendanceRecordItem(listWidget, itemText(t), t, kRecordRole);
    listWidget->setCurrentItem(item);
    // setCurrentItem already leads here through followCurrentItem; the direct call shows the new
    // rule whatever was decided there.
    slot_clickListItem(item);
    emit updateScheduleTime();
    addPushButton->setEnabled(true);
}

// Deletes the rule the editor shows. A stored rule leaves the list only after the platform has
// deleted it; one never stored is simply removed.
void ClassesMaintenanceWidget::on_deletePushButton_clicked()
{
    if (m_pSubmit->isBusy())
        return; // a change of the tab is on its way
    QListWidgetItem *item = m_pShownItem;
    if (!item) {
        setTips(attendanceTr("TK_DelAttendanceRuleFailed"), 2);
        return;
    }
    // A copy, because the id is needed again after the item has been removed.
    const ParlexAttendanceTime t = item->data(kRecordRole).value<ParlexAttendanceTime>();
    const HeldItem held(listWidget, item);
    if (t.get_id() != kUnsaved) {
        ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
        ParlexDelAttendanceTimeRuleRequestMessage request;
        request.addID(t.get_id());
        ParlexDelAttendanceTimeRuleResponseMessage response;
        const WaitingState::Outcome outcome =
                m_pSubmit->run([&] { return manager->delAttendanceTimeRule(request, response); });
        // Dropped ends the slot at once, without a message and without touching a member.
        if (outcome == WaitingState::Dropped)
            return;
        // On failure the item stays in the list. The code -3981 gets the message that the rule is
        // in use, other codes the general one with the manager's reason.
        if (outcome == WaitingState::Failed) {
            if (manager->getLastErrorCode() == -3981)
                setTips(attendanceTr("TK_AttendanceRuleIsUse"), 2);
            else
                setTips(AppLanguageTr::withReason(attendanceTr("TK_DelAttendanceRuleFailed"),
                                                  manager->getErrorString()),
                        2);
            return;
        }
    }
    // The request ran the event loop: the item is looked up again.
    removeAttendanceDeletedItem(listWidget, m_pShownItem, held.item(),
                                [this](QListWidgetItem *next) { slot_clickListItem(next); });
    setTips(attendanceTr("TK_DelAttendanceRuleSuccess"), 1);
    emit updateScheduleTime();
    // timeRuleSaved reports a change on the platform, so removing a rule never stored does not
    // send it, while updateScheduleTime goes out in both cases.
    if (t.get_id() != kUnsaved)
        emit timeRuleSaved();
}

// The two times are turned into minutes, but the number fields go on as typed, so an empty field
// can still be told from a 0.
TimeRuleCheck::Form ClassesMaintenanceWidget::editorForm() const
{
    TimeRuleCheck::Form f;
    f.in = minutesOf(checkInLineEdit);
    f.out = minutesOf(checkOutLineEdit);
    f.inBefore = beforeWorkTimeLineEdit->text();
    f.inAfter = affterWorkTimeLineEdit->text();
    f.late = lateMinuteLineEdit->text();
    f.noInHours = lateTimeLineEdit->text();
    f.outBefore = beforeWorkOffLineEdit->text();
    f.outAfter = affterWorkOffLineEdit->text();
    f.early = earlyMinuteLineEdit->text();
    f.noOutHours = earlyTimeLineEdit->text();
    return f;
}

bool ClassesMaintenanceWidget::checkTimeRule(QString &error)
{
    return TimeRuleCheck::check(editorForm(), error);
}

// Starts from a copy of base, so the id and whatever else has no field survive. It neither checks
// the input nor changes the item, which lets hasUnsavedEdits call it at any time.
ParlexAttendanceTime ClassesMaintenanceWidget::editedRule(const ParlexAttendanceTime &base) const
{
    ParlexAttendanceTime t = base;
    const TimeRuleCheck::Form f = editorForm();
    t.set_clock_in_enable(checkInCheckBox->isChecked() ? 2 : 1);
    t.set_clock_in_time(f.in);
    t.set_clock_in_time_delay(TimeRuleCheck::minutesOf(f.late));
    t.set_clock_in_time_min(TimeRuleCheck::minutesOf(f.inBefore));
    t.set_clock_in_time_max(TimeRuleCheck::minutesOf(f.inAfter));
    t.set_no_clock_in_as_time(TimeRuleCheck::minutesOfHours(f.noInHours));
    t.set_no_clock_in_state(workStateComboBox->currentData().toInt());
    t.set_clock_out_enable(checkOutCheckBox->isChecked() ? 2 : 1);
    t.set_clock_out_time(f.out);
    t.set_clock_out_time_early(TimeRuleCheck::minutesOf(f.early));
    t.set_clock_out_time_min(TimeRuleCheck::minutesOf(f.outBefore));
    t.set_clock_out_time_max(TimeRuleCheck::minutesOf(f.outAfter));
    t.set_no_clock_out_as_time(TimeRuleCheck::minutesOfHours(f.noOutHours));
    t.set_no_clock_out_state(workStateComboBox_2->currentData().toInt());
    t.set_show_color(showColorComboBox->currentData().toInt());
    // The default rule keeps its key while it shows its translated name, so that every
    // language still translates it.
    const QString name = nameLineEdit->text();
    const char *key = ZRPClientAttendanceManager::kDefaultTimeRuleKey;
    // Both conditions count: another rule given the same text keeps it as a plain name, and the
    // default rule given a different text is stored under that text.
    if (ZRPClientAttendanceManager::instance()->isDefaultTimeRule(base.get_id()) &&
        name == ZRPClientAttendanceManager::timeRuleDisplayName(key))
        t.set_time_name(key);
    else
        t.set_time_name(name.toStdString());
    return t;
}

// Checks the input, sends it and only then updates the item. True means the platform has accepted
// the rule; after false the item's record is unchanged and the edits stay in the editor.
bool ClassesMaintenanceWidget::saveTimeRule()
{
    QListWidgetItem *item = m_pShownItem;
    if (!item || listWidget->row(item) < 0) {
        setTips(attendanceTr("TK_PleaseAddAttendanceRule"), 2);
        return false;
    }
    // The name is checked before the times, so with both wrong only the name is reported.
    if (!checkLineEdit(nameLineEdit))
        return false;
    QString error;
    if (!checkTimeRule(error)) {
        setTips(error, 2);
        return false;
    }
    // One save at a time: the tab waits for the answer, its buttons and its dialog's take
    // nothing meanwhile.
    const SubmitWait::Scope waiting(m_pSubmit);
    // Not started means nothing is sent, and the caller sees a save that did not happen.
    if (!waiting.started())
        return false;
    // Read before the request, so the rule that was sent is also the one written into the item
    // afterwards.
    ParlexAttendanceTime t = editedRule(item->data(kRecordRole).value<ParlexAttendanceTime>());
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    const HeldItem held(listWidget, item);
    if (t.get_id() == kUnsaved) {
        ParlexAddAttendanceTimeRuleRequestMessage request;
        request.setAttendanceTimeInfo(t);
        ParlexAddAttendanceTimeRuleResponseMessage response;
        if (!manager->addAttendanceTimeRule(request, response)) {
            setTips(AppLanguageTr::withReason(attendanceTr("TK_AddAttendanceRuleFailed"),
                                              manager->getErrorString()),
                    2);
            return false;
        }
        // The id given by the platform replaces kUnsaved, so the next save sends a set request
        // instead of adding the rule a second time.
        t.set_id(response.id);
    } else {
        ParlexSetAttendanceTimeRuleRequestMessage request;
        request.setAttendanceTimeInfo(t);
        ParlexSetAttendanceTimeRuleResponseMessage response;
        if (!manager->setAttendanceTimeRule(request, response)) {
            // The conflict code is looked for in both the manager's last error and the response;
            // either one selects the conflict message.
            if (manager->getLastErrorCode() == -6216 || response.getCode() == -6216)
                setTips(attendanceTr("TK_TimeConflictIsNotCompatible"), 2);
            else
                setTips(AppLanguageTr::withReason(attendanceTr("TK_SetAttendanceRuleFailed"),
                                                  manager->getErrorString()),
                        2);
            return false;
        }
    }
    nameLineEdit->setPlaceholderText(QString());
    // The request ran the event loop: the item is written only while the list still holds it.
    if (QListWidgetItem *saved = held.item()) {
        // The record and the stored copy become equal, so a later discard returns to this save.
        // For a new rule this is also the first stored copy, after which a discard no longer
        // removes the item.
        saved->setData(kRecordRole, QVariant::fromValue(t));
        saved->setData(kStoredRole, QVariant::fromValue(t));
        saved->setText(itemText(t));
        // Taken from the fields just as when a rule is shown, so hasUnsavedEdits compares like
        // with like.
        m_shownBaseline = editedRule(t);
    }
    // The platform has the rule even if the list lost the item meanwhile, so the signals and the
    // success message do not depend on it.
    emit updateScheduleTime();
    emit timeRuleSaved();
    setTips(attendanceTr("TK_SetAttendanceRuleSuccess"), 1);
    return true;
}
