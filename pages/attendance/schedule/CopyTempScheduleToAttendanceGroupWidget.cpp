/*
 * Offers the person's attendance group as a check box and, once the user confirms, sends the
 * stored temporary schedule with the ticked group ids in a single request. The opener sets the
 * group id first and the schedule second, since setTempSchedule() builds the box from the id
 * already held. Success is announced by copied() before the dialog closes, while a failure leaves
 * it open. Result messages go to the parent page, not to the dialog.
 */
#include "pages/attendance/schedule/CopyTempScheduleToAttendanceGroupWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

CopyTempScheduleToAttendanceGroupWidget::CopyTempScheduleToAttendanceGroupWidget(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
{
    setObjectName(QStringLiteral("CopyTempScheduleToAttendanceGroupWidget"));
    resize(177, 231);
    auto *main = new QVBoxLayout(this);
    auto *head = new QHBoxLayout();
    head->setSpacing(0);
    allCheckBox = new QCheckBox(this);
    allCheckBox->setObjectName(QStringLiteral("allCheckBox"));
    tipsPushButton = attendanceTipsButton(this);
    pushButtonClose = attendanceCloseButton(this);
    head->addWidget(allCheckBox);
    head->addStretch(1);
    head->addWidget(tipsPushButton);
    head->addWidget(pushButtonClose);
    main->addLayout(head);
    const AttendanceCopyBody body = buildAttendanceCopyBody(this, main, true);
    scrollAreaWidgetContents = body.contents;
    surePushButton = body.sure;
    connect(allCheckBox, &QCheckBox::toggled, this,
            &CopyTempScheduleToAttendanceGroupWidget::on_allCheckBox_toggled);
    connect(surePushButton, &QPushButton::clicked, this,
            &CopyTempScheduleToAttendanceGroupWidget::on_surePushButton_clicked);
    connect(pushButtonClose, &QPushButton::clicked, this,
            &CopyTempScheduleToAttendanceGroupWidget::on_pushButtonClose_clicked);
    m_pSubmit = new SubmitWait(this, {surePushButton});
    // Runs last because it lays out the contents widget and styles the button, which both come
    // from buildAttendanceCopyBody().
    initForm();
}

void CopyTempScheduleToAttendanceGroupWidget::initForm()
{
    m_pMessageDialog = new KtMessageDialog(this);
    m_pMessageDialog->hide();
    m_pGroupLayout = new QVBoxLayout(scrollAreaWidgetContents);
    m_pGroupLayout->addStretch(1);
    tipsPushButton->installEventFilter(this);
    BaseHelper::setWidgetStyle(surePushButton, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(tipsPushButton, BaseHelper::StyleLightButton);
    retranslateTexts();
}

void CopyTempScheduleToAttendanceGroupWidget::retranslateTexts()
{
    allCheckBox->setText(attendanceTr("TK_SelectAll"));
    surePushButton->setText(attendanceTr("TK_OK"));
}

// The helper's outcome is not used here; whether the event is consumed is left to the base class.
bool CopyTempScheduleToAttendanceGroupWidget::eventFilter(QObject *watched, QEvent *event)
{
    showAttendanceSchedulingTips(this, tipsPushButton, watched, event);
    return KtDialog::eventFilter(watched, event);
}

// Out of all the manager's groups, only the one whose id equals m_nAttendanceGroupId gets a box.
// If none has that id, no box is made and the sure button has nothing to send.
void CopyTempScheduleToAttendanceGroupWidget::setTempSchedule(
        const ParlexAttendanceArchiveTempSchedule &schedule)
{
    m_objTempSchedule = schedule;
    clearAttendanceGroupBoxes(m_mapGroupCheckBox);
    for (const ParlexAttendanceGroup &g :
         ZRPClientAttendanceManager::instance()->getAllAttendanceGroup()) {
        if (g.get_id() != m_nAttendanceGroupId)
            continue;
        QCheckBox *box = addAttendanceGroupBox(m_mapGroupCheckBox, m_pGroupLayout,
                                               scrollAreaWidgetContents, g);
        connect(box, &QCheckBox::toggled, this,
                &CopyTempScheduleToAttendanceGroupWidget::slot_checkBoxChecked);
        break;
    }
    // Called directly, not through allCheckBox: if that is still ticked from an earlier schedule,
    // setChecked(true) would emit no toggled() and the new box would not be reached.
    on_allCheckBox_toggled(true);
}

void CopyTempScheduleToAttendanceGroupWidget::on_allCheckBox_toggled(bool checked)
{
    checkAttendanceGroupBoxes(m_mapGroupCheckBox, checked);
}

// Ticks the all box but does not untick it: that would run on_allCheckBox_toggled(false) and clear
// the other boxes too. The two slots do not call each other endlessly, as setChecked() emits
// nothing when the state is unchanged.
void CopyTempScheduleToAttendanceGroupWidget::slot_checkBoxChecked(bool)
{
    if (allAttendanceGroupBoxesChecked(m_mapGroupCheckBox))
        allCheckBox->setChecked(true);
}

void CopyTempScheduleToAttendanceGroupWidget::on_surePushButton_clicked()
{
    // Read before the question, which by default runs an event loop of its own; without a ticked
    // group nothing is asked.
    std::vector<int> ids;
    for (auto it = m_mapGroupCheckBox.cbegin(); it != m_mapGroupCheckBox.cend(); ++it)
        if (it.value()->isChecked())
            ids.push_back(it.key());
    if (ids.empty())
        return;
    int answer = 0;
    if (m_confirmation) {
        answer = m_confirmation(attendanceTr("TK_Warning"), attendanceTr("TK_DailySchedulingTips"));
    } else {
        answer = askAttendanceQuestion(m_pMessageDialog, attendanceTr("TK_Warning"),
                                       attendanceTr("TK_DailySchedulingTips"));
    }
    if (answer != 1)
        return;
    // Taken after the question, so the wait covers the request and not the time the user takes to
    // answer. It lasts until the method returns.
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexApplyTempScheduleToAttendanceGroupRequestMessage request;
    request.setAttendanceGroupIDList(ids);
    request.setAttendanceArchiveTempSchedule(m_objTempSchedule);
    ParlexApplyTempScheduleToAttendanceGroupResponseMessage response;
    const bool ok = manager->applyTempScheduleToAttendanceGroup(request, response);
    // Null when the parent is missing or is not a BaseWidget: the message is then dropped, but the
    // signal and the closing still happen.
    auto *page = qobject_cast<BaseWidget *>(parentWidget());
    if (ok) {
        if (page)
            page->setTips(attendanceTr("TK_ApplyTempScheduleToAttendanceGroupSuccess"), 1);
        emit copied();
        closeDialog();
    } else {
        if (page)
            page->setTips(AppLanguageTr::withReason(
                                  attendanceTr("TK_ApplyTempScheduleToAttendanceGroupFailed"),
                                  manager->getErrorString()),
                          2);
    }
}

// Goes through the button's slot, so the question and the submit guard apply here as well.
void CopyTempScheduleToAttendanceGroupWidget::doConfirm()
{
    on_surePushButton_clicked();
}

void CopyTempScheduleToAttendanceGroupWidget::doCancel()
{
    closeDialog();
}

void CopyTempScheduleToAttendanceGroupWidget::on_pushButtonClose_clicked()
{
    closeDialog();
}
