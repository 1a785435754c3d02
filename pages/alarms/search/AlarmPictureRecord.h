#pragma once

#include "platform/parlex/generated/ParlexCommon.h"

// The pictures of one alarm fetched for a result row: the person and snapshot records with
// their picture names replaced by the local paths, and the alarm they belong to.
struct AlarmPictureRecord
{
    ParlexCompareResultPersonInfo person;
    ParlexCompareResultSnapFaceInfo snapshot;
    int alarmId = 0;
};
