#pragma once

#include "pages/system/backup/BackupDialogFormBase.h"

class QLineEdit;
class QProgressBar;

// The widgets of the restore dialog, built into the dialog (which owns them as Qt children).
class RecoveryBackupDialogForm : public BackupDialogFormBase
{
public:
    void setupUi(QWidget *dialog);

    QVBoxLayout *verticalLayout_5 = nullptr;
    QLabel *labelRecoveryBackup = nullptr;
    QLabel *labelSelectFile = nullptr;
    QLineEdit *lineEditFilePath = nullptr;
    QLabel *labelUploadProgress = nullptr;
    QProgressBar *progressBarUpload = nullptr;
    QLabel *labelRecoveryProgress = nullptr;
    QProgressBar *progressBarRecovery = nullptr;
    QPushButton *pushButtonBeginRecovery = nullptr;
};
