#include "pages/system/backup/RecoveryBackupDialogForm.h"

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
W *recoveryFormWidget(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QVBoxLayout *recoveryFormPair(QVBoxLayout *outer, const char *name, QWidget *top, QWidget *bottom)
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

void RecoveryBackupDialogForm::setupUi(QWidget *dialog)
{
    dialog->resize(400, 377);
    verticalLayout_5 = new QVBoxLayout(dialog);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setContentsMargins(20, 12, 20, 20);
    verticalLayout_5->setSpacing(14);

    auto *title = new QHBoxLayout();
    label = recoveryFormWidget<QLabel>(dialog, "label");
    label->setPixmap(QPixmap(QStringLiteral(":/images/default/servermanager/recover_16.png")));
    labelRecoveryBackup = recoveryFormWidget<QLabel>(dialog, "labelRecoveryBackup");
    pushButtonClose = recoveryFormWidget<QPushButton>(dialog, "pushButtonClose");
    pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    pushButtonClose->setFlat(true);
    pushButtonClose->setFocusPolicy(Qt::NoFocus);
    title->addWidget(label);
    title->addWidget(labelRecoveryBackup, 1);
    title->addWidget(pushButtonClose);
    verticalLayout_5->addLayout(title);

    labelSelectFile = recoveryFormWidget<QLabel>(dialog, "labelSelectFile");
    lineEditFilePath = recoveryFormWidget<QLineEdit>(dialog, "lineEditFilePath");
    verticalLayout =
            recoveryFormPair(verticalLayout_5, "verticalLayout", labelSelectFile, lineEditFilePath);
    labelUploadProgress = recoveryFormWidget<QLabel>(dialog, "labelUploadProgress");
    progressBarUpload = recoveryFormWidget<QProgressBar>(dialog, "progressBarUpload");
    verticalLayout_2 = recoveryFormPair(verticalLayout_5, "verticalLayout_2", labelUploadProgress,
                                        progressBarUpload);
    labelRecoveryProgress = recoveryFormWidget<QLabel>(dialog, "labelRecoveryProgress");
    progressBarRecovery = recoveryFormWidget<QProgressBar>(dialog, "progressBarRecovery");
    verticalLayout_3 = recoveryFormPair(verticalLayout_5, "verticalLayout_3", labelRecoveryProgress,
                                        progressBarRecovery);

    labelTip = recoveryFormWidget<QLabel>(dialog, "labelTip");
    labelTip->setWordWrap(true);
    verticalLayout_5->addWidget(labelTip);
    verticalLayout_5->addStretch(1);
    line = recoveryFormWidget<QFrame>(dialog, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout_5->addWidget(line);

    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    pushButtonBeginRecovery = recoveryFormWidget<QPushButton>(dialog, "pushButtonBeginRecovery");
    pushButtonBeginRecovery->setMinimumSize(80, 28);
    pushButtonCancel = recoveryFormWidget<QPushButton>(dialog, "pushButtonCancel");
    pushButtonCancel->setMinimumSize(80, 28);
    buttons->addWidget(pushButtonBeginRecovery);
    buttons->addWidget(pushButtonCancel);
    verticalLayout_5->addLayout(buttons);

    QMetaObject::connectSlotsByName(dialog);
}
