/*
 * Answers questions about a map list from the list alone: lookups, the next free code, depth, name
 * paths and the sort order. The list functions keep no state, and those that follow parents allow
 * for a top map that is its own parent. The user check is the exception, as it asks the server
 * client.
 */
#include "gis/tree/MapListRules.h"

#include "serverlink/ZrpClient.h"

#include "platform/parlex/generated/ParlexUsers.h"

#include <algorithm>
#include <QDebug>
#include <QSet>
#include <QStringList>

namespace map_rules {

ParlexLocalMap findMapInList(const std::vector<ParlexLocalMap> &maps, int id)
{
    for (const ParlexLocalMap &map : maps) {
        if (map.get_id() == id)
            return map;
    }
    return ParlexLocalMap();
}

bool hasSubMap(const std::vector<ParlexLocalMap> &maps, int id)
{
    for (const ParlexLocalMap &map : maps) {
        // A top map names itself as parent and must not count as its own sub-map.
        if (map.get_parent_map_id() == id && map.get_id() != id)
            return true;
    }
    return false;
}

QString organizeMapCode(const std::vector<ParlexLocalMap> &maps, int parentId)
{
    if (maps.empty())
        return QStringLiteral("001");
    const ParlexLocalMap *parent = nullptr;
    QStringList children;
    for (const ParlexLocalMap &map : maps) {
        if (map.get_id() == parentId)
            parent = &map;
        if (map.get_parent_map_id() == parentId && map.get_id() != parentId)
            children << QString::fromStdString(map.get_local_map_code());
    }
    if (!parent) {
        qDebug("GisMapWidget::organizeMapCode miss parent map");
        return QString();
    }
    int number = 1;
    // Number 1 goes only to a first child: "001" without children gives "001001". With children
    // 001002 and 001003 the result is 001004, and a freed 001001 is not given out again while
    // other children exist.
    if (!children.isEmpty()) {
        number = 2;
        bool taken = true;
        while (taken && number <= 999) {
            taken = false;
            for (const QString &code : qAsConst(children)) {
                if (code.right(3).toInt() == number) {
                    taken = true;
                    // The children are in no fixed order, so the scan starts over for each new
                    // number.
                    ++number;
                    break;
                }
            }
        }
        if (number > 999)
            return QString(); // 999 children: no three-digit number left
    }
    return QStringLiteral("%1%2")
            .arg(QString::fromStdString(parent->get_local_map_code()))
            .arg(number, 3, 10, QLatin1Char('0'));
}

int mapDepth(const std::vector<ParlexLocalMap> &maps, int id)
{
    int steps = 0;
    QSet<int> seen;
    ParlexLocalMap map = findMapInList(maps, id);
    while (map.get_id() > 0 && map.get_parent_map_id() != map.get_id() &&
           !seen.contains(map.get_id())) {
        seen.insert(map.get_id());
        // With 9 under 5 and 5 under top map 1, the walk from 9 takes two steps. A parent that is
        // not in the list still counts as one step.
        map = findMapInList(maps, map.get_parent_map_id());
        ++steps;
    }
    return steps;
}

QString mapNameByCode(const std::vector<ParlexLocalMap> &maps, const QString &code)
{
    for (const ParlexLocalMap &map : maps) {
        if (QString::fromStdString(map.get_local_map_code()) == code)
            return QString::fromStdString(map.get_local_map_name());
    }
    return QString();
}

QString pathLabel(const std::vector<ParlexLocalMap> &maps, const QString &code)
{
    QStringList prefixes;
    // "001002003" gives the prefixes 001, 001002 and 001002003, top level first.
    for (int length = code.size(); length > 0; length -= 3)
        prefixes.prepend(code.left(length));
    QStringList names;
    for (const QString &prefix : qAsConst(prefixes)) {
        const QString name = mapNameByCode(maps, prefix);
        if (!name.isEmpty())
            names << name;
    }
    return names.join(QStringLiteral(">>"));
}

void sortMaps(std::vector<ParlexLocalMap> &maps)
{
    std::stable_sort(maps.begin(), maps.end(),
                     [](const ParlexLocalMap &a, const ParlexLocalMap &b) {
                         const size_t la = a.get_local_map_code().size();
                         const size_t lb = b.get_local_map_code().size();
                         if (la != lb)
                             return la < lb;
                         // Within one length the id decides, not the code: id 4 with 001002 comes
                         // before id 7 with 001001.
                         return a.get_id() < b.get_id();
                     });
}

bool mayEditMaps()
{
    ParlexUser user;
    return ZrpClient::instance()->getCurrentUser(user) && user.get_role_id() == 1;
}

bool isDeviceAlarmCode(int alarmTypeCode)
{
    switch (alarmTypeCode) {
    case 2007:
    case 2009:
    case 2010:
    case 2011:
    case 2013:
    case 2014:
    case 2027:
        return true;
    default:
        return false;
    }
}

} // namespace map_rules
