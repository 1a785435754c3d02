#include "pages/system/users/PrivilegeEditDialog.h"

#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

bool PrivilegeEditDialog::save()
{
    if (!fieldsValid())
        return false;
    QString error;
    bool ok = false;
    {
        KtLoaddingWidget spinner(this, true);
        spinner.startLoadding();
        ok = sendRequest(error);
    }
    if (!ok)
        KtMessageBoxFlowDownWidget::showMessage(error, this,
                                                KtMessageBoxFlowDownWidget::MessageError);
    return ok;
}

void PrivilegeEditDialog::on_pushButtonAdd_clicked()
{
    if (!save())
        return;
    emitFinished(isNewEntry());
    closeDialog();
}

void PrivilegeEditDialog::on_pushButtonContinue_clicked()
{
    if (!save())
        return;
    emitFinished(true);
    doAfterWidgetShow();
}

void PrivilegeEditDialog::on_pushButtonClose_clicked()
{
    closeDialog();
}

void PrivilegeEditDialog::on_pushButtonCancel_clicked()
{
    closeDialog();
}

void PrivilegeEditDialog::doConfirm()
{
    on_pushButtonAdd_clicked();
}

void PrivilegeEditDialog::doCancel()
{
    closeDialog();
}

#include "moc_PrivilegeEditDialog.cpp"
