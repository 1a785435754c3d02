#include "pages/system/backup/BackupDataDialogForm.h"

#include "pages/system/backup/BackupFormBuilder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QVBoxLayout>

void BackupDataDialogForm::setupUi(QWidget *dialog)
{
    dialog->resize(398, 452);
    verticalLayout_6 = BackupFormBuilder::outerLayout(dialog, "verticalLayout_6");

    BackupFormBuilder::titleRow(verticalLayout_6, dialog,
                                QStringLiteral(":/images/default/servermanager/backups_16.png"),
                                label, labelBackupData, "labelBackupData", pushButtonClose);

    labelBackupType = BackupFormBuilder::widget<QLabel>(dialog, "labelBackupType");
    comboBoxBackupType = BackupFormBuilder::widget<QComboBox>(dialog, "comboBoxBackupType");
    verticalLayout = BackupFormBuilder::pair(verticalLayout_6, "verticalLayout", labelBackupType,
                                             comboBoxBackupType);
    labelFilePath = BackupFormBuilder::widget<QLabel>(dialog, "labelFilePath");
    lineEditBackupPath = BackupFormBuilder::widget<QLineEdit>(dialog, "lineEditBackupPath");
    verticalLayout_2 = BackupFormBuilder::pair(verticalLayout_6, "verticalLayout_2", labelFilePath,
                                               lineEditBackupPath);
    labelBackupProgress = BackupFormBuilder::widget<QLabel>(dialog, "labelBackupProgress");
    progressBarBackup = BackupFormBuilder::widget<QProgressBar>(dialog, "progressBarBackup");
    verticalLayout_3 = BackupFormBuilder::pair(verticalLayout_6, "verticalLayout_3",
                                               labelBackupProgress, progressBarBackup);
    labelDownloadProgress = BackupFormBuilder::widget<QLabel>(dialog, "labelDownloadProgress");
    progressBarDownload = BackupFormBuilder::widget<QProgressBar>(dialog, "progressBarDownload");
    verticalLayout_4 = BackupFormBuilder::pair(verticalLayout_6, "verticalLayout_4",
                                               labelDownloadProgress, progressBarDownload);

    BackupFormBuilder::footer(verticalLayout_6, dialog, labelTip, line, pushButtonBackup,
                              "pushButtonBackup", pushButtonCancel);

    QMetaObject::connectSlotsByName(dialog);
}
