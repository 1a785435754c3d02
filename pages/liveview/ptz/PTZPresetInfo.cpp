/*
 * Builds and compares preset records, and registers with Qt the types that carry preset and cruise
 * data.
 */
#include "pages/liveview/ptz/PTZPresetInfo.h"

#include "platform/parlex/generated/ParlexPtz.h"
#include "platform/parlex/generated/ParlexPtzMeta.h"

PTZPresetInfo::PTZPresetInfo(int f, int n, const QString &text)
    : flag(f)
    , number(n)
    , name(text)
{
}

bool PTZPresetInfo::operator==(const PTZPresetInfo &o) const
{
    return flag == o.flag && number == o.number && name == o.name;
}

void PTZPresetInfo::registerMetaTypes()
{
    // The initialiser of a static local runs on the first call only, so repeated calls do not
    // register again.
    static const bool done = [] {
        qRegisterMetaType<presetList>("presetList");
        qRegisterMetaType<ParlexTourList>("ParlexTourList");
        qRegisterMetaType<ParlexTour>("ParlexTour");
        return true;
    }();
    Q_UNUSED(done)
}
