#pragma once
// A comparison as an analysis server pushes it (ParlexCompareNotifyWrapperMessage), for tests
// that have platformd push one: `pd.push("ParlexCompareNotifyWrapperMessage", ...)`.

#include "platform/parlex/generated/ParlexFace.h"

#include <QJsonObject>

namespace pushed_comparison {

/// The body of one result: the snapshot `source` and the person it was matched with.
inline QJsonObject bodyOf(const ParlexSnapTargetSource &source, const ComparePersonInfo &person)
{
    CompareSnapInfo snap;
    snap.set_source(source);
    ParlexCompareNotifyMessage result;
    result.snapshot_side = snap;
    result.compare_info_vec.push_back(person);
    ParlexCompareNotifyWrapperMessage wrapper;
    wrapper.type_field = 1;
    wrapper.result_list.push_back(result);
    return wrapper.toJson();
}

} // namespace pushed_comparison
