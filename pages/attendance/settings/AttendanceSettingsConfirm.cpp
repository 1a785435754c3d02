/*
 * Puts a yes/no question to the user and returns the answer as an int; with neither an injected
 * answer nor a dialog it returns 0, which callers take as cancelled.
 */
#include "pages/attendance/settings/AttendanceSettingsConfirm.h"

#include "app/events/NestedEventLoop.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QEventLoop>

int AttendanceSettingsConfirm::ask(KtMessageDialog *dialog, const Confirmation &injected,
                                   const QString &title, const QString &text)
{
    if (injected)
        return injected(title, text);
    if (!dialog)
        return 0;
    // Drops every earlier connection from the dialog's signals, so one dialog can serve many
    // questions and only this loop hears the answer.
    dialog->disconnect();
    QEventLoop loop;
    QObject::connect(dialog, QOverload<int>::of(&KtMessageDialog::signalConfirmed), &loop,
                     &QEventLoop::exit);
    QObject::connect(dialog, QOverload<int>::of(&KtMessageDialog::signalCanceled), &loop,
                     &QEventLoop::exit);
    dialog->showMessage(title, text, KtMessageDialog::Question);
    NestedEventLoop::Scope nested;
    return loop.exec(QEventLoop::DialogExec);
}
