#include "serverlink/thermal/SnapComparesMessage.h"

SnapComparesMessage SnapComparesMessage::fromNotify(const ParlexCompareNotifyMessage &notify,
                                                    const ComparePersonInfo *matched)
{
    SnapComparesMessage result;
    result.six_integers = notify.six_integers;
    result.face_attributes = notify.snapshot_side.get_face_attributes();
    result.source = notify.snapshot_side.get_source();
    result.snapshot_age = notify.snapshot_side.get_age();
    result.snapshot_gender = notify.snapshot_side.get_gender();
    if (matched)
        result.person = *matched;
    return result;
}

SnapComparesMessage *newSnapComparesMessage(const SnapComparesMessage &result)
{
    return new SnapComparesMessage(result);
}

void deleteSnapComparesMessage(SnapComparesMessage *result)
{
    delete result;
}
