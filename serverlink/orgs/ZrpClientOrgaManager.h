#pragma once

#include "platform/parlex/generated/ParlexUsers.h"
#include "serverlink/CuZRPClientManager.h"

#include <functional>
#include <QMap>
#include <QString>

// Organizations on the platform: add, modify and delete, with the client's organization
// cache kept in step (pages see each change through ZrpClient::signalOrgaInfoChanged), and
// the slash-separated path texts of the device list's export and import, where missing
// levels of a path are created on the fly. GUI thread only.
class ZrpClientOrgaManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    // Result codes of getOrgaIdByPath.
    enum PathResult {
        PathOk = 0,
        PathEmptyPart = -1, ///< the path, or one of its parts, is empty
        PathNoOrganizations = -2, ///< the organization cache is empty
        PathNotUnderRoot = -3, ///< the first part is not the root's name
        PathAddFailed = -4 ///< a missing level could not be created
    };

    // Makes the group code of a new child of the parent organization; empty when none is
    // free. The organization page installs its own at start-up.
    using GroupCodeMaker = std::function<QString(int parentId)>;

    // The note of organizations an import created.
    static const char *const kImportNote;

    static ZrpClientOrgaManager *instance();

    static void setGroupCodeMaker(GroupCodeMaker maker);
    static QString makeGroupCode(int parentId);
    // The default rule: the parent's code followed by the smallest free three-digit number
    // among its children (001 first); empty once 999 children exist.
    static QString defaultGroupCode(int parentId);

    bool addOrga(ParlexGroup &group);
    bool updateOrga(ParlexGroup &group);
    bool deleteOrga(int id);

    bool importAutoAddOrga(const QString &name, int parentId, int *id);
    void getChildOrgas(const ParlexGroup &group, QMap<int, QString> &children);
    void getRootOrga(QString *name, int *id);
    QString getOrgaPath(int orgaId);
    int getOrgaIdByPath(const QString &path, int *id);

private:
    explicit ZrpClientOrgaManager(QObject *parent = nullptr);
};
