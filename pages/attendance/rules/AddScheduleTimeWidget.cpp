/*
 * Lets the user tick time rules and days of a month, and sends out the ticked rules for each
 * ticked day. Rules are loaded into the list by doAfterWidgetShow; clicks in the list keep
 * overlapping rules from being ticked together. OK turns both choices into one list per shown day,
 * closes the dialog and emits sendAddScheduleTime. Losing the window focus closes it without
 * emitting.
 */
#include "pages/attendance/rules/AddScheduleTimeWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/rules/ScheduleTimeTable.h"
#include "pages/attendance/rules/ShiftRules.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each list item carries its whole time rule under this role, so a click or OK needs no second
// query to the manager.
constexpr int kRuleRole = Qt::UserRole + 1;

// Callers pass day 0 where the day doesn't matter yet: overlap checks put both rules on the same
// day, and OK sets the real day afterwards.
DayScheduleTimeRule ruleOf(const QListWidgetItem *item, int day)
{
    return ShiftRules::fromTimeRule(item->data(kRuleRole).value<ParlexAttendanceTime>(), day);
}

} // namespace

AddScheduleTimeWidget::AddScheduleTimeWidget(QWidget *parent)
    : KtDialog(parent)
{
    // Registered by name so that the signal's argument can also travel through queued connections.
    qRegisterMetaType<ScheduleTimeRuleVec>("ScheduleTimeRuleVec");
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AddScheduleTimeWidget"));
    resize(248, 308);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    selectScheduleTimeLabel = new QLabel(this);
    selectScheduleTimeLabel->setObjectName(QStringLiteral("selectScheduleTimeLabel"));
    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    selectAddScheduleTimeLabel = new QLabel(this);
    selectAddScheduleTimeLabel->setObjectName(QStringLiteral("selectAddScheduleTimeLabel"));
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    for (int day = 1; day <= ScheduleTimeTable::kMaxRows; ++day) {
        auto *box = new QCheckBox(QString::number(day), this);
        box->setObjectName(QStringLiteral("checkBox_%1").arg(day));
        // Five boxes to a row: day 5 lands in row 0, column 4, and day 7 in row 1, column 1. The
        // box for a day sits at index day - 1 of m_dayBoxes, which the other methods rely on.
        grid->addWidget(box, (day - 1) / 5, (day - 1) % 5);
        m_dayBoxes.append(box);
    }
    grid->addItem(new QSpacerItem(20, 20), 0, 5);
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addStretch(1);
    surePushButton = new QPushButton(this);
    surePushButton->setObjectName(QStringLiteral("surePushButton"));
    surePushButton->setMinimumSize(80, 30);
    buttons->addWidget(surePushButton);
    layout->addWidget(selectScheduleTimeLabel);
    layout->addWidget(listWidget);
    layout->addWidget(selectAddScheduleTimeLabel);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(surePushButton, &QPushButton::clicked, this,
            &AddScheduleTimeWidget::on_surePushButton_clicked);
    initForm();
}

AddScheduleTimeWidget::~AddScheduleTimeWidget() = default;

// To be run once only: a second call would connect itemClicked again and handle each click twice.
void AddScheduleTimeWidget::initForm()
{
    retranslateTexts();
    BaseHelper::setWidgetStyle(surePushButton, BaseHelper::StyleDefaultButton);
    // The dialog must not block other windows: a click on one of them deactivates it, and
    // eventFilter then closes it.
    setWindowModality(Qt::NonModal);
    installEventFilter(this);
    connect(listWidget, &QListWidget::itemClicked, this,
            &AddScheduleTimeWidget::slot_clickedListItem);
}

void AddScheduleTimeWidget::retranslateTexts()
{
    selectScheduleTimeLabel->setText(attendanceTr("TK_SelectTimeSegment") + QLatin1Char(':'));
    selectAddScheduleTimeLabel->setText(attendanceTr("TK_SelectAddScheduleTime") +
                                        QLatin1Char(':'));
    surePushButton->setText(attendanceTr("TK_OK"));
}

// Days count from 1; a day without a box gives null, so callers must check.
QCheckBox *AddScheduleTimeWidget::dayBox(int day) const
{
    return day >= 1 && day <= m_dayBoxes.size() ? m_dayBoxes.at(day - 1) : nullptr;
}

// Hides the boxes after day n: with 28, days 29 and up disappear. A hidden box keeps its tick, but
// OK skips it.
void AddScheduleTimeWidget::setDayCount(int n)
{
    for (int i = 0; i < m_dayBoxes.size(); ++i)
        m_dayBoxes.at(i)->setVisible(i < n);
}

// Times are minutes of the day. A clock-out of 1440 or more reads 24:00 instead of going through
// minuteText.
QString AddScheduleTimeWidget::ruleText(const QString &name, int clockIn, int clockOut)
{
    return name + QStringLiteral(" (") + ScheduleTimeTable::minuteText(clockIn) + QLatin1Char('~') +
            (clockOut >= 1440 ? QStringLiteral("24:00") : ScheduleTimeTable::minuteText(clockOut)) +
            QLatin1Char(')');
}

void AddScheduleTimeWidget::doAfterWidgetShow()
{
    loadTimeRules();
}

// Starts afresh: the old items are deleted, and no rule or day stays ticked from the last use.
void AddScheduleTimeWidget::loadTimeRules()
{
    listWidget->clear();
    for (const ParlexAttendanceTime &t :
         ZRPClientAttendanceManager::instance()->getAllAttendanceTimeRule()) {
        auto *item = new QListWidgetItem(ruleText(QString::fromStdString(t.get_time_name()),
                                                  t.get_clock_in_time(), t.get_clock_out_time()),
                                         listWidget);
        // Not selectable, so the check box alone shows what is chosen.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kRuleRole, QVariant::fromValue(t));
    }
    for (QCheckBox *box : qAsConst(m_dayBoxes))
        box->setChecked(false);
}

// The clicked rule wins: with 08:00-12:00 ticked, a click on 11:00-15:00 unticks the former. One
// tip is shown however many rules were unticked.
void AddScheduleTimeWidget::slot_clickedListItem(QListWidgetItem *item)
{
    if (!item)
        return;
    const DayScheduleTimeRule clicked = ruleOf(item, 0);
    bool conflict = false;
    for (int i = 0; i < listWidget->count(); ++i) {
        QListWidgetItem *other = listWidget->item(i);
        if (other == item || other->checkState() != Qt::Checked)
            continue;
        if (ShiftRules::overlap(clicked, ruleOf(other, 0))) {
            // Changing the check state in code doesn't emit itemClicked, so this slot isn't
            // entered again.
            other->setCheckState(Qt::Unchecked);
            conflict = true;
        }
    }
    if (conflict)
        setTips(attendanceTr("TK_SelectScheduleTimeConflict"), 2);
}

// With 30 days shown, two rules ticked and days 1 and 3 ticked, the result has 30 lists: those at
// index 0 and 2 hold both rules, with day 1 and 3, and the rest are empty. With nothing ticked it
// is still sent, all lists empty.
void AddScheduleTimeWidget::on_surePushButton_clicked()
{
    DayScheduleTimeRuleList chosen;
    for (int i = 0; i < listWidget->count(); ++i)
        if (listWidget->item(i)->checkState() == Qt::Checked)
            chosen.append(ruleOf(listWidget->item(i), 0));
    ScheduleTimeRuleVec result;
    for (int day = 1; day <= m_dayBoxes.size(); ++day) {
        QCheckBox *box = m_dayBoxes.at(day - 1);
        // isHidden tells whether the box itself was hidden by setDayCount; isVisible would also be
        // false whenever the dialog is not on screen.
        if (box->isHidden())
            continue;
        DayScheduleTimeRuleList list;
        if (box->isChecked()) {
            list = chosen;
            for (DayScheduleTimeRule &r : list)
                r.day = day;
        }
        // Unticked days add an empty list too, so that index + 1 remains the day.
        result.append(list);
    }
    closeDialog();
    emit sendAddScheduleTime(result);
}

// Watches the dialog itself, through the filter installed in initForm. Both activation events stop
// here and don't reach the base class; everything else is passed on.
bool AddScheduleTimeWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::WindowDeactivate) {
            closeDialog();
            return true;
        }
        if (event->type() == QEvent::WindowActivate)
            return true;
    }
    return KtDialog::eventFilter(watched, event);
}
