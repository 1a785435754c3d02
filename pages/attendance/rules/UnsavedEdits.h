#pragma once

#include <functional>

class KtMessageDialog;
class QListWidget;
class QListWidgetItem;
class QString;

// What the shift settings dialog does with edits not saved yet when the operator would leave
// them (another record of a list, the other tab, closing the dialog): it asks whether to save
// them, to discard them or to go on editing. An edit is never dropped without that answer.
class UnsavedEdits
{
public:
    enum Answer { KeepEditing = 0, Save = 1, Discard = 2 };
    /// The operator's answer (an Answer). By default the Save / Discard / Cancel question.
    using Question = std::function<int()>;

    /// Asks in the message dialog, made a Save / Discard / Cancel question, in a local event
    /// loop; Cancel, Escape and closing it keep editing.
    static int ask(KtMessageDialog *dialog, const QString &title, const QString &text);
    /// True when the edits may be left: there are none, they were saved, or discarded. False
    /// when the operator keeps editing or the save failed (the save has said why).
    static bool settle(bool unsaved, const Question &question, const std::function<bool()> &save,
                       const std::function<void()> &discard);
    /// The list's current item moved from the shown item to `next`: the shown record's edits
    /// are settled first. False when they stand, and the shown item is current again.
    static bool leaveItem(QListWidget *list, QListWidgetItem *shown, QListWidgetItem *next,
                          bool unsaved, const Question &question, const std::function<bool()> &save,
                          const std::function<void()> &discard);
};
