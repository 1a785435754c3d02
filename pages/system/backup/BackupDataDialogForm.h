#pragma once

#include "pages/system/backup/BackupDialogFormBase.h"

class QComboBox;
class QLineEdit;
class QProgressBar;

// The widgets of the backup dialog, built into the dialog (which owns them as Qt children).
class BackupDataDialogForm : public BackupDialogFormBase
{
public:
    void setupUi(QWidget *dialog);

    QVBoxLayout *verticalLayout_6 = nullptr;
    QLabel *labelBackupData = nullptr;
    QLabel *labelBackupType = nullptr;
    QComboBox *comboBoxBackupType = nullptr;
    QLabel *labelFilePath = nullptr;
    QLineEdit *lineEditBackupPath = nullptr;
    QLabel *labelBackupProgress = nullptr;
    QProgressBar *progressBarBackup = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QLabel *labelDownloadProgress = nullptr;
    QProgressBar *progressBarDownload = nullptr;
    QPushButton *pushButtonBackup = nullptr;
};
