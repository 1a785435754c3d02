/*
 * Lays out the restore dialog from top to bottom: title row, file field, upload bar, recovery bar
 * and foot. The order of the calls is the order on screen.
 */
#include "pages/system/backup/RecoveryBackupDialogForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

void RecoveryBackupDialogForm::setupUi(QWidget *dialog)
{
    verticalLayout_5 = beginForm(dialog, QSize(400, 377), "verticalLayout_5",
                                 QStringLiteral(":/images/default/servermanager/recover_16.png"),
                                 labelRecoveryBackup, "labelRecoveryBackup");
    QVBoxLayout *outer = verticalLayout_5;
    // The type of the field pointer selects the widget that labelled creates, here a QLineEdit and
    // below a QProgressBar, so changing a member's declaration changes the widget.
    verticalLayout = labelled(outer, dialog, "verticalLayout", labelSelectFile, "labelSelectFile",
                              lineEditFilePath, "lineEditFilePath");
    verticalLayout_2 = labelled(outer, dialog, "verticalLayout_2", labelUploadProgress,
                                "labelUploadProgress", progressBarUpload, "progressBarUpload");
    verticalLayout_3 =
            labelled(outer, dialog, "verticalLayout_3", labelRecoveryProgress,
                     "labelRecoveryProgress", progressBarRecovery, "progressBarRecovery");
    endForm(outer, dialog, pushButtonBeginRecovery, "pushButtonBeginRecovery");
}
