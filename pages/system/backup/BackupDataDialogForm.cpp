#include "pages/system/backup/BackupDataDialogForm.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
template<class W>
W *backupFormWidget(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QVBoxLayout *backupFormPair(QVBoxLayout *outer, const char *name, QWidget *top, QWidget *bottom)
{
    auto *pair = new QVBoxLayout();
    pair->setObjectName(QLatin1String(name));
    pair->setSpacing(6);
    pair->addWidget(top);
    pair->addWidget(bottom);
    outer->addLayout(pair);
    return pair;
}
} // namespace

void BackupDataDialogForm::setupUi(QWidget *dialog)
{
    dialog->resize(398, 452);
    verticalLayout_6 = new QVBoxLayout(dialog);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    verticalLayout_6->setContentsMargins(20, 12, 20, 20);
    verticalLayout_6->setSpacing(14);

    auto *title = new QHBoxLayout();
    label = backupFormWidget<QLabel>(dialog, "label");
    label->setPixmap(QPixmap(QStringLiteral(":/images/default/servermanager/backups_16.png")));
    labelBackupData = backupFormWidget<QLabel>(dialog, "labelBackupData");
    pushButtonClose = backupFormWidget<QPushButton>(dialog, "pushButtonClose");
    pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    pushButtonClose->setFlat(true);
    pushButtonClose->setFocusPolicy(Qt::NoFocus);
    title->addWidget(label);
    title->addWidget(labelBackupData, 1);
    title->addWidget(pushButtonClose);
    verticalLayout_6->addLayout(title);

    labelBackupType = backupFormWidget<QLabel>(dialog, "labelBackupType");
    comboBoxBackupType = backupFormWidget<QComboBox>(dialog, "comboBoxBackupType");
    verticalLayout =
            backupFormPair(verticalLayout_6, "verticalLayout", labelBackupType, comboBoxBackupType);
    labelFilePath = backupFormWidget<QLabel>(dialog, "labelFilePath");
    lineEditBackupPath = backupFormWidget<QLineEdit>(dialog, "lineEditBackupPath");
    verticalLayout_2 =
            backupFormPair(verticalLayout_6, "verticalLayout_2", labelFilePath, lineEditBackupPath);
    labelBackupProgress = backupFormWidget<QLabel>(dialog, "labelBackupProgress");
    progressBarBackup = backupFormWidget<QProgressBar>(dialog, "progressBarBackup");
    verticalLayout_3 = backupFormPair(verticalLayout_6, "verticalLayout_3", labelBackupProgress,
                                      progressBarBackup);
    labelDownloadProgress = backupFormWidget<QLabel>(dialog, "labelDownloadProgress");
    progressBarDownload = backupFormWidget<QProgressBar>(dialog, "progressBarDownload");
    verticalLayout_4 = backupFormPair(verticalLayout_6, "verticalLayout_4", labelDownloadProgress,
                                      progressBarDownload);

    labelTip = backupFormWidget<QLabel>(dialog, "labelTip");
    labelTip->setWordWrap(true);
    verticalLayout_6->addWidget(labelTip);
    verticalLayout_6->addStretch(1);
    line = backupFormWidget<QFrame>(dialog, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout_6->addWidget(line);

    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    pushButtonBackup = backupFormWidget<QPushButton>(dialog, "pushButtonBackup");
    pushButtonBackup->setMinimumSize(80, 28);
    pushButtonCancel = backupFormWidget<QPushButton>(dialog, "pushButtonCancel");
    pushButtonCancel->setMinimumSize(80, 28);
    buttons->addWidget(pushButtonBackup);
    buttons->addWidget(pushButtonCancel);
    verticalLayout_6->addLayout(buttons);

    QMetaObject::connectSlotsByName(dialog);
}
