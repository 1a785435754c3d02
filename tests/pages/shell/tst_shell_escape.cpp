// Escape in the shell's dialogs: the function cards' chooser, the about box, the password
// change and the local settings close; the lock screen stays (only the user's password opens
// it).
#include "ShellTestMain.h"

#include "pages/shell/cards/CardMmanagementWidget.h"
#include "pages/shell/usermenu/About.h"
#include "pages/shell/usermenu/LockScreen.h"
#include "pages/shell/usermenu/ModifyPwd.h"
#include "pages/shell/usermenu/SystemWidget.h"
#include "tests/common/EscapeChecks.h"

namespace {

const QVector<EscapeChecks::Case> &shellCases()
{
    static const QVector<EscapeChecks::Case> cases = {
            {"CardMmanagementWidget", EscapeChecks::centred<CardMmanagementWidget>},
            {"About", EscapeChecks::centred<About>},
            {"ModifyPwd", EscapeChecks::centred<ModifyPwd>},
            {"SystemWidget", EscapeChecks::centred<SystemWidget>},
            {"LockScreen", EscapeChecks::centred<LockScreen>, false},
    };
    return cases;
}

} // namespace

class TestShellEscape : public QObject
{
    Q_OBJECT
private slots:
    void everyShellDialog_data() { EscapeChecks::addRows(shellCases()); }
    void everyShellDialog() { EscapeChecks::check(shellCases()); }
};

SHELL_TEST_MAIN(TestShellEscape)
#include "tst_shell_escape.moc"
