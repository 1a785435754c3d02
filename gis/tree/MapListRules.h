#pragma once

#include "platform/parlex/generated/ParlexMaps.h"

#include <vector>
#include <QString>

// Rules over the platform's map list shared by the map pages: codes (three digits per level,
// "001" the GIS root), depth, sub-maps, the path of names, and who may edit maps.
namespace map_rules {

/// A copy of the map with that id, or an empty record.
ParlexLocalMap findMapInList(const std::vector<ParlexLocalMap> &maps, int id);
/// Whether another map has this map as its parent.
bool hasSubMap(const std::vector<ParlexLocalMap> &maps, int id);
/// The code a new child of the parent gets: "001" for the first map of an empty list; the
/// parent's code and the first free number from 2 on (1 when it has no child yet). Empty when
/// the parent is unknown or already has 999 children (a fourth digit would break the code
/// scheme).
QString organizeMapCode(const std::vector<ParlexLocalMap> &maps, int parentId);
/// Parent steps from the map up to a top map (its own parent); an unknown id ends the walk.
/// Cycles in the list end it too.
int mapDepth(const std::vector<ParlexLocalMap> &maps, int id);
/// The names of the map and its ancestors by code, joined by ">>" (levels without a map are
/// left out).
QString pathLabel(const std::vector<ParlexLocalMap> &maps, const QString &code);
/// The name of the first map with that code, empty when none.
QString mapNameByCode(const std::vector<ParlexLocalMap> &maps, const QString &code);
/// The list sorted by code length, then id, so that every parent comes before its children.
void sortMaps(std::vector<ParlexLocalMap> &maps);
/// Whether the logged-in user may change maps and place cameras: administrators only, as the
/// platform's rights table asks of map writes.
bool mayEditMaps();
/// Whether an alarm type carries a device uid rather than a channel uid.
bool isDeviceAlarmCode(int alarmTypeCode);

} // namespace map_rules
