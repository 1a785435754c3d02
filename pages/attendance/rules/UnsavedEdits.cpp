#include "pages/attendance/rules/UnsavedEdits.h"

#include "widgets/dialog/KtMessageDialog.h"

#include <QEventLoop>
#include <QListWidget>
#include <QSignalBlocker>

int UnsavedEdits::ask(KtMessageDialog *dialog, const QString &title, const QString &text)
{
    dialog->disconnect();
    dialog->useSaveDiscardButtons();
    QEventLoop loop;
    QObject::connect(dialog, &KtMessageDialog::signalConfirmed, &loop,
                     [&loop] { loop.exit(Save); });
    QObject::connect(dialog, &KtMessageDialog::signalDiscarded, &loop,
                     [&loop] { loop.exit(Discard); });
    QObject::connect(dialog, &KtMessageDialog::signalCanceled, &loop,
                     [&loop] { loop.exit(KeepEditing); });
    dialog->showMessage(title, text, KtMessageDialog::Question);
    return loop.exec(QEventLoop::DialogExec);
}

bool UnsavedEdits::settle(bool unsaved, const Question &question, const std::function<bool()> &save,
                          const std::function<void()> &discard)
{
    if (!unsaved)
        return true;
    switch (question ? question() : KeepEditing) {
    case Save:
        return save();
    case Discard:
        discard();
        return true;
    default:
        return false;
    }
}

bool UnsavedEdits::leaveItem(QListWidget *list, QListWidgetItem *shown, QListWidgetItem *next,
                             bool unsaved, const Question &question,
                             const std::function<bool()> &save,
                             const std::function<void()> &discard)
{
    if (!unsaved)
        return true;
    const bool settled = settle(true, question, save, discard);
    // Discarding a record never stored takes its item away; `next` stays.
    QListWidgetItem *current = settled ? next : shown;
    const QSignalBlocker quiet(list);
    if (list->row(current) >= 0)
        list->setCurrentItem(current);
    return settled;
}
