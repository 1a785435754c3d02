#pragma once

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The widgets of the backup dialog, built into the dialog (which owns them as Qt children).
class BackupDataDialogForm
{
public:
    void setupUi(QWidget *dialog);

    QVBoxLayout *verticalLayout_6 = nullptr;
    QLabel *label = nullptr;
    QLabel *labelBackupData = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *labelBackupType = nullptr;
    QComboBox *comboBoxBackupType = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *labelFilePath = nullptr;
    QLineEdit *lineEditBackupPath = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QLabel *labelBackupProgress = nullptr;
    QProgressBar *progressBarBackup = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QLabel *labelDownloadProgress = nullptr;
    QProgressBar *progressBarDownload = nullptr;
    QLabel *labelTip = nullptr;
    QFrame *line = nullptr;
    QPushButton *pushButtonBackup = nullptr;
    QPushButton *pushButtonCancel = nullptr;
};
