/*
 * Asks for the name of an attendance group, new or changed, and hands it with the mode to whoever
 * listens to sendSetAttendanceGroup; it sends no request of its own. openDialog() sets the mode,
 * Save runs through doConfirm(), which checks the name, starts the wait and emits. The wait lasts
 * until changeEnded() is called, and that call decides whether the dialog closes or stays. The
 * busy state of m_pSubmit is what openDialog(), doConfirm() and changeEnded() all test first, so
 * one change is handled at a time.
 */
#include "pages/attendance/groups/AttendanceGroupSetWidget.h"

#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "serverlink/SubmitWait.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QVBoxLayout>

AttendanceGroupSetWidget::AttendanceGroupSetWidget(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("AttendanceGroupSetWidget"));
    resize(425, 163);
    auto *main = new QVBoxLayout(this);
    auto *title = new QHBoxLayout();
    makeAttendanceTitleLabels(this, logoLabel, titleLabel);
    pushButtonClose = attendanceCloseButton(this);
    addAttendanceTitleRow(main, title, logoLabel, titleLabel, pushButtonClose);
    auto *grid = new QGridLayout();
    NameLabel = new QLabel(this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    lineEditName = new QLineEdit(this);
    lineEditName->setObjectName(QStringLiteral("lineEditName"));
    grid->addWidget(NameLabel, 0, 0);
    grid->addWidget(lineEditName, 0, 1, 1, 3);
    savePushButton = new QPushButton(this);
    savePushButton->setObjectName(QStringLiteral("savePushButton"));
    savePushButton->setFixedWidth(80);
    cancelPushButton = new QPushButton(this);
    cancelPushButton->setObjectName(QStringLiteral("cancelPushButton"));
    cancelPushButton->setFixedWidth(80);
    grid->addWidget(savePushButton, 1, 2);
    grid->addWidget(cancelPushButton, 1, 3);
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);
    connect(savePushButton, &QPushButton::clicked, this,
            &AttendanceGroupSetWidget::on_savePushButton_clicked);
    connect(cancelPushButton, &QPushButton::clicked, this,
            &AttendanceGroupSetWidget::on_cancelPushButton_clicked);
    connect(pushButtonClose, &QPushButton::clicked, this,
            &AttendanceGroupSetWidget::on_pushButtonClose_clicked);
    // Needed before the first doConfirm() or openDialog(), which both ask it whether a change is
    // running. It is given the Save button but not Cancel or the close button.
    m_pSubmit = new SubmitWait(this, {savePushButton});
    // Comes last because initForm() writes texts and styles to the widgets built above. Called
    // from a constructor, it runs this class's version, not that of a derived class.
    initForm();
}

AttendanceGroupSetWidget::~AttendanceGroupSetWidget() = default;

void AttendanceGroupSetWidget::initForm()
{
    // A refused name stays for the operator to correct, with its reason.
    setKeepRefusedInput(true);
    retranslateTexts();
    BaseHelper::setWidgetStyle(savePushButton, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(cancelPushButton, BaseHelper::StyleDefaultButton);
}

void AttendanceGroupSetWidget::retranslateTexts()
{
    NameLabel->setText(attendanceTr("TK_AttendanceName"));
    savePushButton->setText(attendanceTr("TK_Save"));
    cancelPushButton->setText(attendanceTr("TK_Cancel"));
    titleLabel->setText(attendanceTr("TK_title"));
}

// For a rename, the text set here is what openDialog() shows. For Add it has to come after
// openDialog(), which clears the field.
void AttendanceGroupSetWidget::setGroupName(const QString &name)
{
    lineEditName->setText(name);
}

// Any mode other than Add is shown as a rename, and the number is kept as given for the signal.
void AttendanceGroupSetWidget::openDialog(int mode)
{
    // A change still on its way is the one shown: the dialog stays as it is.
    if (m_pSubmit->isBusy())
        return;
    m_nMode = mode;
    if (mode != Add) {
        titleLabel->setText(attendanceTr("TK_MotifyAttendanceGroup"));
        logoLabel->setStyleSheet(
                QStringLiteral("QLabel{image: url(:/images/default/devmanage/edit_16.png);}"));
    } else {
        titleLabel->setText(attendanceTr("TK_AddAttendanceGroup"));
        logoLabel->setStyleSheet(
                QStringLiteral("QLabel{image: url(:/images/default/devmanage/add_16.png);}"));
        // A rename skips this, so the current name stays in the field to be edited.
        lineEditName->clear();
        lineEditName->setPlaceholderText(QString());
    }
    markRefusedInput(lineEditName, QString());
    showInCenter();
    // The name is what the dialog asks for: typing goes there at once.
    activateWindow();
    lineEditName->setFocus(Qt::OtherFocusReason);
}

// Stops at the first failed test, so error holds one reason. Being static, it can check a name
// without a dialog.
bool AttendanceGroupSetWidget::checkName(const QString &name, QString &error)
{
    if (name.isEmpty()) {
        error = attendanceTr("TK_NameEmpty");
        return false;
    }
    // checkSpecialChar() answers true when it finds such a character, the opposite sense of
    // checkStringLength() below.
    if (checkSpecialChar(name, error))
        return false;
    // The lower limit can be 0 because an empty name was turned away above; the upper one is 20.
    return checkStringLength(name, error, 0, kMaxNameLength);
}

bool AttendanceGroupSetWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    // Fields other than the name have no rule here and pass.
    if (edit != lineEditName)
        return true;
    return checkName(edit->text(), error);
}

void AttendanceGroupSetWidget::doConfirm()
{
    // One change per Save: nothing more while the page sends the one before.
    if (m_pSubmit->isBusy())
        return;
    // A refused name leaves before begin(), so no wait is left open.
    if (!checkLineEdit(lineEditName))
        return;
    const QString name = lineEditName->text();
    // Begins before the signal: a directly connected slot may call changeEnded() while emit still
    // runs, and without a begun wait that call would be ignored and the dialog would then wait for
    // an end already told.
    m_pSubmit->begin();
    emit sendSetAttendanceGroup(m_nMode, name);
    // Nobody to send it: nothing to wait for.
    if (!isSignalConnected(
                QMetaMethod::fromSignal(&AttendanceGroupSetWidget::sendSetAttendanceGroup)))
        changeEnded(true);
}

void AttendanceGroupSetWidget::changeEnded(bool done)
{
    // An end told twice, or with no change running, does nothing and so cannot close a dialog
    // opened for something else.
    if (!m_pSubmit->isBusy())
        return;
    m_pSubmit->end();
    if (done)
        closeDialog();
}

bool AttendanceGroupSetWidget::isSending() const
{
    return m_pSubmit->isBusy();
}

void AttendanceGroupSetWidget::on_savePushButton_clicked()
{
    doConfirm();
}

void AttendanceGroupSetWidget::doCancel()
{
    closeDialog();
}

void AttendanceGroupSetWidget::on_cancelPushButton_clicked()
{
    doCancel();
}

void AttendanceGroupSetWidget::on_pushButtonClose_clicked()
{
    doCancel();
}
