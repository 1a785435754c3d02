#pragma once

#include <set>
#include <string>
#include <vector>
#include <QMetaType>

// One attendance query of the records page: the persons and groups chosen in the picker, the
// days (both included), the page and whether details or statistics are asked for.
struct AttendanceSearchParam
{
    std::vector<int> personIds;
    std::vector<int> groupIds;
    std::string beginDate; ///< "yyyy-MM-dd"
    std::string endDate; ///< "yyyy-MM-dd"
    int pageIndex = -99999; ///< from 1
    int pageSize = -99999;
    bool isDetail = false;
};

// What the status filter of the detail table keeps: the persons checked in the face-library
// tree and the statuses chosen. isDefault: the dialog was never confirmed (everything chosen).
struct AttendanceSearchFilter
{
    std::set<int> personIds;
    bool late = false;
    bool leaveEarly = false;
    bool absent = false;
    bool withoutCheckIn = false;
    bool withoutCheckOut = false;
    bool normal = false;
    bool isDefault = true;
};

Q_DECLARE_METATYPE(AttendanceSearchFilter)
