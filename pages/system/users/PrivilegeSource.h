#pragma once

#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/tree/Node.h"

#include <vector>
#include <QMap>
#include <QString>
#include <QVector>

// The platform queries behind the person tab, for a user id or a role id (one of them 0).
class PrivilegeSource
{
public:
    // Libraries of the type (1 person, 2 plate, 3 temporary) with that side's masks.
    static QVector<Node> libraries(int roleId, int userId, int type, bool *ok = nullptr);
    // Code -> mask of the libraries of the type held by that side; false when refused.
    static bool libraryMasks(int roleId, int userId, int type, QMap<QString, int> &out);
    // The side's right on the temporary library (4, 8, 12 or -1).
    static int tempLibPrivilege(int roleId, int userId);
    // The id of the temporary library as the logged-in user sees it, or -99999.
    static int getArchiveGroupIdByCode(const QString &code);
    // Plate libraries with the side's masks, as request entries.
    static std::vector<ST_MSGPersonGroupIDInfo> plateEntries(int roleId, int userId);
};
