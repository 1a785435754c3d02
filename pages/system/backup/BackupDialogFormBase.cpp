/*
 * Builds a dialog from both ends: beginForm sizes it and adds the title row, the derived form adds
 * its fields to the returned layout, and endForm closes it with the foot.
 */
#include "pages/system/backup/BackupDialogFormBase.h"

#include <QMetaObject>
#include <QVBoxLayout>

QVBoxLayout *BackupDialogFormBase::beginForm(QWidget *dialog, const QSize &size,
                                             const char *layoutName, const QString &iconPath,
                                             QLabel *&title, const char *titleName)
{
    dialog->resize(size);
    QVBoxLayout *outer = BackupFormBuilder::outerLayout(dialog, layoutName);
    BackupFormBuilder::titleRow(outer, dialog, iconPath, label, title, titleName, pushButtonClose);
    return outer;
}

void BackupDialogFormBase::endForm(QVBoxLayout *outer, QWidget *dialog, QPushButton *&action,
                                   const char *actionName)
{
    BackupFormBuilder::footer(outer, dialog, labelTip, line, action, actionName, pushButtonCancel);
    // Must come last: it matches slots to child widgets by object name, so a button created after
    // it would stay unconnected.
    QMetaObject::connectSlotsByName(dialog);
}
