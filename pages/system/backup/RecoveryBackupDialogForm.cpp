#include "pages/system/backup/RecoveryBackupDialogForm.h"

#include "pages/system/backup/BackupFormBuilder.h"

#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QVBoxLayout>

void RecoveryBackupDialogForm::setupUi(QWidget *dialog)
{
    dialog->resize(400, 377);
    verticalLayout_5 = BackupFormBuilder::outerLayout(dialog, "verticalLayout_5");

    BackupFormBuilder::titleRow(verticalLayout_5, dialog,
                                QStringLiteral(":/images/default/servermanager/recover_16.png"),
                                label, labelRecoveryBackup, "labelRecoveryBackup", pushButtonClose);

    labelSelectFile = BackupFormBuilder::widget<QLabel>(dialog, "labelSelectFile");
    lineEditFilePath = BackupFormBuilder::widget<QLineEdit>(dialog, "lineEditFilePath");
    verticalLayout = BackupFormBuilder::pair(verticalLayout_5, "verticalLayout", labelSelectFile,
                                             lineEditFilePath);
    labelUploadProgress = BackupFormBuilder::widget<QLabel>(dialog, "labelUploadProgress");
    progressBarUpload = BackupFormBuilder::widget<QProgressBar>(dialog, "progressBarUpload");
    verticalLayout_2 = BackupFormBuilder::pair(verticalLayout_5, "verticalLayout_2",
                                               labelUploadProgress, progressBarUpload);
    labelRecoveryProgress = BackupFormBuilder::widget<QLabel>(dialog, "labelRecoveryProgress");
    progressBarRecovery = BackupFormBuilder::widget<QProgressBar>(dialog, "progressBarRecovery");
    verticalLayout_3 = BackupFormBuilder::pair(verticalLayout_5, "verticalLayout_3",
                                               labelRecoveryProgress, progressBarRecovery);

    BackupFormBuilder::footer(verticalLayout_5, dialog, labelTip, line, pushButtonBeginRecovery,
                              "pushButtonBeginRecovery", pushButtonCancel);

    QMetaObject::connectSlotsByName(dialog);
}
