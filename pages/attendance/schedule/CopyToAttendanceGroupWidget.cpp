/*
 * Lists the manager's attendance groups as check boxes and writes the schedule held in
 * m_objSchedule to those ticked. The boxes are made anew after a showing, and the opener must hand
 * over the schedule with setSchedule() before the submit. A submit runs in two passes, lookups and
 * then writes, and the schedule id found in the first decides between adding and modifying in the
 * second. copied() is sent if at least one write went through, even when others failed.
 */
#include "pages/attendance/schedule/CopyToAttendanceGroupWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"

#include <map>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

CopyToAttendanceGroupWidget::CopyToAttendanceGroupWidget(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
{
    setObjectName(QStringLiteral("CopyToAttendanceGroupWidget"));
    resize(177, 231);
    auto *main = new QVBoxLayout(this);
    allCheckBox = new QCheckBox(this);
    allCheckBox->setObjectName(QStringLiteral("allCheckBox"));
    main->addWidget(allCheckBox);
    const AttendanceCopyBody body = buildAttendanceCopyBody(this, main, false);
    scrollAreaWidgetContents = body.contents;
    surePushButton = body.sure;
    connect(allCheckBox, &QCheckBox::toggled, this,
            &CopyToAttendanceGroupWidget::on_allCheckBox_toggled);
    connect(surePushButton, &QPushButton::clicked, this,
            &CopyToAttendanceGroupWidget::on_surePushButton_clicked);
    m_pSubmit = new SubmitWait(this, {surePushButton});
    initForm();
}

void CopyToAttendanceGroupWidget::initForm()
{
    m_pLayout = new QVBoxLayout(scrollAreaWidgetContents);
    m_pLayout->addStretch(1);
    BaseHelper::setWidgetStyle(surePushButton, BaseHelper::StyleDefaultButton);
    retranslateTexts();
}

void CopyToAttendanceGroupWidget::retranslateTexts()
{
    allCheckBox->setText(attendanceTr("TK_SelectAll"));
    surePushButton->setText(attendanceTr("TK_OK"));
}

void CopyToAttendanceGroupWidget::doAfterWidgetShow()
{
    rebuildGroups();
}

void CopyToAttendanceGroupWidget::rebuildGroups()
{
    clearAttendanceGroupBoxes(m_mapGroupCheckBox);
    // Sorts the boxes by group id and drops repeated ids, of which the last counts: 7, 3, 7 gives
    // boxes for 3 and 7.
    std::map<int, ParlexAttendanceGroup> byId;
    for (const ParlexAttendanceGroup &g :
         ZRPClientAttendanceManager::instance()->getAllAttendanceGroup())
        byId[g.get_id()] = g;
    for (const auto &entry : byId) {
        QCheckBox *box = addAttendanceGroupBox(m_mapGroupCheckBox, m_pLayout,
                                               scrollAreaWidgetContents, entry.second);
        connect(box, &QCheckBox::toggled, this, &CopyToAttendanceGroupWidget::slot_checkBoxChecked);
    }
}

void CopyToAttendanceGroupWidget::on_allCheckBox_toggled(bool checked)
{
    checkAttendanceGroupBoxes(m_mapGroupCheckBox, checked);
}

// A box going off leaves the all box as it is; clearing that one would clear the rest through
// on_allCheckBox_toggled().
void CopyToAttendanceGroupWidget::slot_checkBoxChecked(bool)
{
    if (allAttendanceGroupBoxesChecked(m_mapGroupCheckBox))
        allCheckBox->setChecked(true);
}

void CopyToAttendanceGroupWidget::on_surePushButton_clicked()
{
    // Held through both passes. The requests run the event loop, so another click can arrive in
    // between and has to stop here.
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    // The ticked groups, read before any request: a request runs the event loop.
    QList<int> ticked;
    for (auto it = m_mapGroupCheckBox.cbegin(); it != m_mapGroupCheckBox.cend(); ++it)
        if (it.value()->isChecked())
            ticked << it.key();
    // First every ticked group's schedule: a lookup that fails writes nothing at all.
    QMap<int, int> scheduleOf;
    for (const int groupId : qAsConst(ticked)) {
        ParlexGetAttendanceGroupScheduleRequestMessage request;
        request.group_id = groupId;
        ParlexGetAttendanceGroupScheduleResponseMessage response;
        if (!manager->attendanceGroupScheduleRequest(request, response)) {
            setTips(AppLanguageTr::withReason(attendanceTr("TK_GetAttendanceGroupScheduleFailed"),
                                              manager->getErrorString()),
                    2);
            return;
        }
        // An id of -99999 means that the group has no schedule yet.
        scheduleOf.insert(groupId, response.schedule.get_id());
    }
    // Then the writes: the others go on after one that fails, and the end says once what
    // failed (the dialog stays open for another try).
    bool written = false;
    QString failure;
    for (auto it = scheduleOf.cbegin(); it != scheduleOf.cend(); ++it) {
        // A fresh copy for each group, given that group's two ids. If m_objSchedule came with id
        // 12, group 5 with schedule 20 is sent 20 as a change, and group 8 without one is sent
        // -99999 as an add; keeping 12 would name the wrong schedule.
        ParlexAttendanceGroupSchedule s = m_objSchedule;
        s.set_attendance_group_id(it.key());
        s.set_id(it.value());
        const bool adding = it.value() == -99999;
        bool ok = false;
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
        // Only the first failure is kept, with the manager's error text taken before the next
        // request runs.
        if (!ok && failure.isEmpty())
            failure = attendanceTr(adding ? "TK_AddScheduleFailed" : "TK_ModifyScheduleFailed") +
                    manager->getErrorString();
        written = written || ok;
    }
    // Comes before the failure check so that listeners also hear of a partial success. Another try
    // looks the ids up again, so a group added this time is then modified, not added twice.
    if (written)
        emit copied();
    if (!failure.isEmpty()) {
        setTips(failure, 2);
        return;
    }
    // Also reached when no group is ticked: both loops are then empty and nothing is sent.
    closeDialog();
}

// Does nothing, so a confirm that comes through the dialog base writes no schedule; submitting
// takes a click on the sure button.
void CopyToAttendanceGroupWidget::doConfirm() { }
