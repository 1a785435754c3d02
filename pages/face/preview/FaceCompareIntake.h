#pragma once

#include "serverlink/intake/CompareDownloadIntake.h"

#include <QVector>

// The intake of the comparison previews: which comparisons of a notification the face
// preview shows, and the download of the two pictures of each (the snapshot alone for a
// person or vehicle snapshot) from its analysis server, handed over (resultReady) once its
// pictures are on disk and load.
class FaceCompareIntake : public CompareDownloadIntake
{
    Q_OBJECT
public:
    explicit FaceCompareIntake(QObject *parent = nullptr);

    // The comparisons of one notification that the page shows: none unless a face-comparison
    // device (types 2, 5, 14, 15, 16, 18, 21) sent a face comparison (snapshot type 0); one
    // stranger comparison for an empty candidate list; candidates without a person
    // (-99999) only while strangers are shown.
    static QVector<SnapComparesMessage> buildPairs(const ParlexCompareNotifyMessage &notify,
                                                   bool showStranger);
    // Whether a result compares a face (snapshot type 0); person (2) and vehicle (3, 4)
    // snapshots have no person side, only their snapshot picture is fetched and checked.
    static bool isFaceComparison(const SnapComparesMessage &result);
    // Whether a comparison names a registered match: a person id and a picture.
    static bool isRegisteredMatch(const SnapComparesMessage &result);

    // Queues the downloads of one comparison; false when it was dropped (unusable picture
    // name, no analysis server connection, refused by the queue).
    bool processCompareResult(SnapComparesMessage result);

protected:
    bool fetchesPerson(const SnapComparesMessage &result) const override;
};
