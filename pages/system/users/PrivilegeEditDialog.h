#pragma once

#include "widgets/dialog/KtDialog.h"

// What the role and user editors share: save runs the field checks, then the request under a
// spinner, and shows the platform's refusal; Save closes on success, Save-and-new reloads
// the form for the next entry; Close and Cancel leave without saving.
class PrivilegeEditDialog : public KtDialog
{
    Q_OBJECT
public:
    using KtDialog::KtDialog;

    void doConfirm() override;
    void doCancel() override;

public slots:
    void on_pushButtonAdd_clicked();
    void on_pushButtonContinue_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();

protected:
    // Every field checked (each shows its own error); false when any fails.
    virtual bool fieldsValid() = 0;
    // Builds and sends the request; false with the error text.
    virtual bool sendRequest(QString &error) = 0;
    // True while the editor holds a new entry.
    virtual bool isNewEntry() const = 0;
    // Tells the list that an entry was saved (added or modified).
    virtual void emitFinished(bool added) = 0;

private:
    bool save();
};
