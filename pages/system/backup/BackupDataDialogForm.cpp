#include "pages/system/backup/BackupDataDialogForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

void BackupDataDialogForm::setupUi(QWidget *dialog)
{
    verticalLayout_6 = beginForm(dialog, QSize(398, 452), "verticalLayout_6",
                                 QStringLiteral(":/images/default/servermanager/backups_16.png"),
                                 labelBackupData, "labelBackupData");
    QVBoxLayout *outer = verticalLayout_6;
    verticalLayout = labelled(outer, dialog, "verticalLayout", labelBackupType, "labelBackupType",
                              comboBoxBackupType, "comboBoxBackupType");
    verticalLayout_2 = labelled(outer, dialog, "verticalLayout_2", labelFilePath, "labelFilePath",
                                lineEditBackupPath, "lineEditBackupPath");
    verticalLayout_3 = labelled(outer, dialog, "verticalLayout_3", labelBackupProgress,
                                "labelBackupProgress", progressBarBackup, "progressBarBackup");
    verticalLayout_4 =
            labelled(outer, dialog, "verticalLayout_4", labelDownloadProgress,
                     "labelDownloadProgress", progressBarDownload, "progressBarDownload");
    endForm(outer, dialog, pushButtonBackup, "pushButtonBackup");
}
