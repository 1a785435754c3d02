#include "pages/attendance/rules/UnsavedEdits.h"

#include "app/events/NestedEventLoop.h"
#include "pages/attendance/AttendanceTr.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/helpers/HeldItem.h"

#include <QEventLoop>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QSignalBlocker>
#include <QTimer>

UnsavedEdits::UnsavedEdits(QWidget *owner, const char *titleKey)
    : m_pOwner(owner)
    , m_titleKey(titleKey)
{
}

int UnsavedEdits::ask()
{
    if (m_question)
        return m_question();
    if (!m_pDialog)
        m_pDialog = new KtMessageDialog(m_pOwner);
    return ask(m_pDialog, attendanceTr(m_titleKey), attendanceTr("TK_UnsavedChanges"));
}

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
    NestedEventLoop::Scope nested;
    return loop.exec(QEventLoop::DialogExec);
}

bool UnsavedEdits::settle(bool unsaved, const SaveEdits &save, const DiscardEdits &discard)
{
    if (!unsaved)
        return true;
    switch (ask()) {
    case Save:
        return save();
    case Discard:
        discard();
        return true;
    default:
        return false;
    }
}

bool UnsavedEdits::follow(QListWidget *list, QListWidgetItem *shown, QListWidgetItem *next,
                          bool unsaved, const SaveEdits &save, const DiscardEdits &discard)
{
    if (!next || next == shown)
        return false;
    if (!shown || list->row(shown) < 0 || !unsaved)
        return true;
    const HeldItem heldShown(list, shown);
    const HeldItem heldNext(list, next);
    const bool settled = settle(true, save, discard);
    // The question and the save ran the event loop: the items are used only while the list
    // still holds them. Discarding a record never stored takes its item away; `next` stays.
    QListWidgetItem *current = settled ? heldNext.item() : heldShown.item();
    if (!current)
        return false;
    const QSignalBlocker quiet(list);
    list->setCurrentItem(current);
    if (!settled && list->row(current) >= 0) {
        // The click that asked goes on, once the question is answered, to select the item it
        // pressed: the shown item takes the highlight back after it, if it is still there.
        const QPersistentModelIndex kept = list->model()->index(list->row(current), 0);
        QTimer::singleShot(0, list, [list, kept] {
            if (!kept.isValid())
                return;
            const QSignalBlocker quietAgain(list);
            list->setCurrentRow(kept.row(), QItemSelectionModel::ClearAndSelect);
        });
    }
    return settled;
}
