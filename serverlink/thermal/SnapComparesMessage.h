#pragma once

#include "platform/parlex/generated/ParlexFace.h"

#include <QMetaType>
#include <QVector>

#include <array>

// One comparison result of a face snapshot: the snapshot side of a comparison notification
// together with one matched person. A result without a registered person carries person id
// -99999 (a stranger). While its pictures are fetched a result travels on the heap as the
// user data of a file-transfer task (newSnapComparesMessage / deleteSnapComparesMessage);
// its picture URLs then hold the local paths of the two pictures.
struct SnapComparesMessage
{
    std::array<int, 6> six_integers {};
    CompareFaceAttr face_attributes;
    ParlexSnapTargetSource source;
    ComparePersonInfo person;
    // The captured face's estimated age (shown in (0, 100]) and gender (1 male, 2 female).
    float snapshot_age = 0.0f;
    int snapshot_gender = -99999;

    bool isStranger() const { return person.get_person_id() == kNoPerson; }

    // The snapshot side of a notification with one matched person (a default person part,
    // person id -99999, when none is given).
    static SnapComparesMessage fromNotify(const ParlexCompareNotifyMessage &notify,
                                          const ComparePersonInfo *matched);
    // The results of a notification, one per candidate: one stranger result for an empty
    // candidate list; candidates without a person (-99999) only while strangers are shown.
    static QVector<SnapComparesMessage> fromNotifyCandidates(
            const ParlexCompareNotifyMessage &notify, bool showStranger);

    static constexpr int kNoPerson = -99999;
};

// A heap copy of a result, handed to a transfer task as its user data; the receiver of the
// task's completion frees it with deleteSnapComparesMessage, exactly once.
SnapComparesMessage *newSnapComparesMessage(const SnapComparesMessage &result);
void deleteSnapComparesMessage(SnapComparesMessage *result);

Q_DECLARE_METATYPE(SnapComparesMessage)
