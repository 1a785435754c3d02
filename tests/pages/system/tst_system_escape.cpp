// Escape in the administration dialogs: backup, restore, the organization, the other server
// parameters, a role and a user close as their close buttons do.

#include "pages/system/backup/BackupDataDialog.h"
#include "pages/system/backup/RecoveryBackupDialog.h"
#include "pages/system/orgs/OrganizationAddWidget.h"
#include "pages/system/servers/ServerOtherParamSetDlg.h"
#include "pages/system/users/RoleEditWidegt.h"
#include "pages/system/users/UserEditWidget.h"
#include "tests/common/EscapeChecks.h"
#include "tests/pages/system/backup/BackupTestMain.h"

namespace {

// Creates the dialog with the owner and shows it through its own openDialog(). Returning a plain
// QWidget pointer gives every instance the same signature, so opened<BackupDataDialog> can stand
// in the case table as a function.
template<class Dialog>
QWidget *opened(QWidget *owner)
{
    auto *dialog = new Dialog(owner);
    dialog->openDialog();
    return dialog;
}

// The list is built on the first call and then kept, so both slots work on the same cases and the
// returned reference stays valid.
const QVector<EscapeChecks::Case> &systemCases()
{
    static const QVector<EscapeChecks::Case> cases = {
            {"BackupDataDialog", opened<BackupDataDialog>},
            {"RecoveryBackupDialog", opened<RecoveryBackupDialog>},
            {"OrganizationAddWidget",
             [](QWidget *owner) -> QWidget * {
                 // This dialog opens for a parent group, which opened() cannot supply, so the case
                 // brings its own function with a group of id 1.
                 auto *d = new OrganizationAddWidget(owner);
                 ParlexGroup parent;
                 parent.set_id(1);
                 d->openForAdd(parent);
                 return d;
             }},
            {"ServerOtherParamSetDlg", EscapeChecks::centred<ServerOtherParamSetDlg>},
            {"RoleEditWidegt", EscapeChecks::centred<RoleEditWidegt>},
            {"UserEditWidget", EscapeChecks::centred<UserEditWidget>},
    };
    return cases;
}

} // namespace

// Each dialog becomes one row, so a failure names the dialog. Both slots must be given the same
// list, since the rows are made from the one and checked against the other.
class TestSystemEscape : public QObject
{
    Q_OBJECT
private slots:
    void everySystemDialog_data() { EscapeChecks::addRows(systemCases()); }
    void everySystemDialog() { EscapeChecks::check(systemCases()); }
};

BACKUP_TEST_MAIN(TestSystemEscape)
#include "tst_system_escape.moc"
