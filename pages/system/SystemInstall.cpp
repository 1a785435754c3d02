#include "pages/system/SystemInstall.h"

#include "pages/system/backup/BackupDataDialog.h"
#include "pages/system/backup/RecoveryBackupDialog.h"
#include "pages/system/orgs/SystemOrgsInstall.h"
#include "pages/system/servers/ServerManageWidget.h"
#include "pages/system/servers/ServersInstall.h"
#include "pages/system/users/UserAndRoleManager.h"

namespace {

// One dialog per server page, made on first use; closing it hands the page its timed
// refresh back.
template<typename Dialog>
void openOnce(QWidget *page, const QString &name)
{
    if (!page)
        return;
    auto *dialog = page->findChild<Dialog *>(name, Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new Dialog(page);
        dialog->setObjectName(name);
        if (auto *servers = qobject_cast<ServerManageWidget *>(page))
            QObject::connect(dialog, &Dialog::stopAutoRefresh, servers,
                             &ServerManageWidget::slotBeginAutoRefresh);
    }
    dialog->openDialog();
}

} // namespace

void SystemInstall::install()
{
    SystemOrgsInstall::install();
    ServersInstall::install();
    UserAndRoleManager::install();
    ServerManageWidget::setBackupDialogOpener([](QWidget *page) {
        openOnce<BackupDataDialog>(page, QStringLiteral("backupDataDialog"));
    });
    ServerManageWidget::setRestoreDialogOpener([](QWidget *page) {
        openOnce<RecoveryBackupDialog>(page, QStringLiteral("recoveryBackupDialog"));
    });
}
