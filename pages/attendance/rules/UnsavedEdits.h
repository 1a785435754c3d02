#pragma once

#include <functional>

class KtMessageDialog;
class QListWidget;
class QListWidgetItem;
class QString;
class QWidget;

// What the shift settings dialog does with edits not saved yet when the operator would leave
// them (another record of a list, the other tab, closing the dialog): it asks whether to save
// them, to discard them or to go on editing. An edit is never dropped without that answer.
// One per editor: it holds the question (tests set their own) and the dialog that asks it.
class UnsavedEdits
{
public:
    enum Answer { KeepEditing = 0, Save = 1, Discard = 2 };
    /// The operator's answer (an Answer). By default the Save / Discard / Cancel question.
    using Question = std::function<int()>;
    using SaveEdits = std::function<bool()>;
    using DiscardEdits = std::function<void()>;

    /// The question is asked over `owner`, titled with the translation of `titleKey`.
    UnsavedEdits(QWidget *owner, const char *titleKey);

    void setQuestion(Question question) { m_question = std::move(question); }
    /// The answer of the question set, or of the dialog.
    int ask();
    /// True when the edits may be left: there are none, they were saved, or discarded. False
    /// when the operator keeps editing or the save failed (the save has said why).
    bool settle(bool unsaved, const SaveEdits &save, const DiscardEdits &discard);
    /// The list's current item moved from the shown item to `next`: true when `next` is to be
    /// shown, once the shown record's edits are settled; false when nothing changes (no item,
    /// the item shown, or edits that stand, the shown item current again).
    bool follow(QListWidget *list, QListWidgetItem *shown, QListWidgetItem *next, bool unsaved,
                const SaveEdits &save, const DiscardEdits &discard);

    /// Asks in the message dialog, made a Save / Discard / Cancel question, in a local event
    /// loop; Cancel, Escape and closing it keep editing.
    static int ask(KtMessageDialog *dialog, const QString &title, const QString &text);

private:
    QWidget *m_pOwner = nullptr;
    const char *m_titleKey = nullptr;
    Question m_question;
    KtMessageDialog *m_pDialog = nullptr; ///< child of the owner, made on first use
};
