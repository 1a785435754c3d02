// Figures of the role editor over 10,048 channels (157 recorders of 64 channels) against
// platformd on loopback: a new role's editor from show to ready, an existing role's editor
// likewise, and the save assembly (channel lists and library list) of each.

#include "pages/system/users/PrivilegePanel.h"
#include "pages/system/users/RoleEditWidegt.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Starts a platformd with seeded recorders, logs in as its administrator and calls measure()
// twice: with role id -1, then with the id of a role that main() saves in between. Each measure()
// builds its own editor, so no widget state carries from the first run to the second. The targets
// are printed text and are not compared with the figures, so a slow run still exits with 0, while
// a failed start, login or save exits with 1.
struct Figures
{
    qint64 readyMs = 0;
    qint64 assemblyMs = 0;
    size_t channels = 0;
};

Figures measure(int roleId)
{
    Figures f;
    RoleEditWidegt editor;
    editor.setRoleId(roleId);
    QElapsedTimer t;
    t.start();
    editor.doAfterWidgetShow();
    f.readyMs = t.elapsed();
    t.restart();
    const auto request = editor.privileges->channelRequest();
    // This result and the next are dropped, since the calls are made for their time alone; the
    // three calls share one figure.
    editor.privileges->checkedMenuIds();
    editor.privileges->personGroupList(-99999);
    f.assemblyMs = t.elapsed();
    f.channels = request.size();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    // The variables are set before QApplication exists, so settings and data go to a temporary
    // directory that is removed when main() returns.
    QTemporaryDir xdg;
    qputenv("XDG_CONFIG_HOME", xdg.path().toUtf8());
    qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
    QApplication app(argc, argv);
    ktInitResources();
    Node::registerMetaTypes();
    QTextStream out(stdout);
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Seed/ExtraRecorders"), QStringLiteral("157"));
    o.settings.insert(QStringLiteral("Seed/ExtraRecorderChannels"), QStringLiteral("64"));
    if (!pd.start(o)) {
        out << "cannot start platformd: " << pd.errorString() << "\n";
        return 1;
    }
    ZrpClient::setRestartHandler([] {});
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword()))) {
        out << "login failed\n";
        return 1;
    }
    const Figures fresh = measure(-1);
    out << "new role: ready " << fresh.readyMs << " ms (target < 2000), save assembly "
        << fresh.assemblyMs << " ms (target < 1000) over " << fresh.channels << " channels\n";
    // Save it, then open it again as an existing role.
    RoleEditWidegt editor;
    editor.setRoleId(-1);
    editor.doAfterWidgetShow();
    editor.lineEditRoleName->setText(QStringLiteral("Everything"));
    QString error;
    if (!editor.addOrUpdateRoleInfo(error)) {
        out << "save failed: " << error << "\n";
        return 1;
    }
    // The save hands back just success and an error text, so the new role's id has to be looked up
    // by its name.
    std::vector<ParlexRole> roles;
    CuZRPClientUserManager::instance()->getCurrentUserRoles(roles);
    int id = 0;
    for (const ParlexRole &r : roles)
        if (r.get_role_name() == "Everything")
            id = r.get_id();
    const Figures edited = measure(id);
    out << "existing role: ready " << edited.readyMs << " ms, save assembly " << edited.assemblyMs
        << " ms over " << edited.channels << " channels\n";
    return 0;
}
