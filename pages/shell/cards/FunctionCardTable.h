#pragma once

#include "pages/shell/cards/FunctionCardInfo.h"
#include "platform/parlex/generated/ParlexUsers.h"

#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

// The fixed card table of the client: for each function id the card's picture and the
// module (group) it belongs to, and the models the home page and the card selection
// dialog build from the user's menu privileges.
//
// Pictures live in the "image" folder beside the program (installed with it); the
// working folder is the fallback. Each picture is read once per process.
class FunctionCardTable
{
public:
    static constexpr int kAddCardId = 999;
    static constexpr int kUnknownGroup = 999;
    static constexpr int kGroupCount = 8;

    // Group (module) of a function id; kUnknownGroup for ids the table does not know.
    static int groupOf(int functionId);
    // Picture path of a function id, relative to the program folder; ids the table does
    // not know get the live-view picture.
    static QString iconPathOf(int functionId);
    // Title key of a group 0..7; empty for any other index.
    static QString groupTitleKey(int group);
    // The eight group titles, translated, position = group index.
    static QStringList groupTitles();

    // A picture beside the program (else in the working folder); null when it is missing
    // or unreadable.
    static QPixmap loadPicture(const QString &relativePath);

    // The card of a menu privilege: picture of the table, the record's name and note keys.
    static FunctionCardInfo infoOf(const ParlexMenuPrivilege &privilege);
    // The add/delete card that opens the card selection dialog (id 999).
    static FunctionCardInfo addCardInfo();

    // Every function that shows among all features, by group: table order of groups,
    // list order inside a group; ids the table does not know and type 3 are left out;
    // id 46 stands first in group 6.
    static QMap<int, QVector<FunctionCardInfo>> groupPrivileges(
            const std::vector<ParlexMenuPrivilege> &privileges);
    // The common functions (type 1) by their order value; of two with the same order the
    // later one stays.
    static QMap<int, FunctionCardInfo> commonOrder(
            const std::vector<ParlexMenuPrivilege> &privileges);
};
