#pragma once

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The widgets of the restore dialog, built into the dialog (which owns them as Qt children).
class RecoveryBackupDialogForm
{
public:
    void setupUi(QWidget *dialog);

    QVBoxLayout *verticalLayout_5 = nullptr;
    QLabel *label = nullptr;
    QLabel *labelRecoveryBackup = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *labelSelectFile = nullptr;
    QLineEdit *lineEditFilePath = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *labelUploadProgress = nullptr;
    QProgressBar *progressBarUpload = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QLabel *labelRecoveryProgress = nullptr;
    QProgressBar *progressBarRecovery = nullptr;
    QLabel *labelTip = nullptr;
    QFrame *line = nullptr;
    QPushButton *pushButtonBeginRecovery = nullptr;
    QPushButton *pushButtonCancel = nullptr;
};
