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

QVector<SnapComparesMessage> SnapComparesMessage::fromNotifyCandidates(
        const ParlexCompareNotifyMessage &notify, bool showStranger)
{
    QVector<SnapComparesMessage> results;
    if (notify.compare_info_vec.empty()) {
        if (showStranger)
            results.append(fromNotify(notify, nullptr));
        return results;
    }
    for (const ComparePersonInfo &person : notify.compare_info_vec)
        if (person.get_person_id() != kNoPerson || showStranger)
            results.append(fromNotify(notify, &person));
    return results;
}

SnapComparesMessage *newSnapComparesMessage(const SnapComparesMessage &result)
{
    return new SnapComparesMessage(result);
}

void deleteSnapComparesMessage(SnapComparesMessage *result)
{
    delete result;
}
