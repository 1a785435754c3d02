#pragma once

#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QMap>
#include <QString>

#include <vector>

// The rows of a comparison strategy list, built from the platform's strategy list: one row
// per camera and strategy for what is in no library (recognition type other than 1), numbered
// over the whole list, and for every camera the ids of all its strategies, the library ones
// included, so that editing or deleting a row acts on each strategy of that camera, also on a
// strategy deployed to several cameras. Strategies of strategy type 2 are passed over.
class CompareStrategyRows
{
public:
    struct Row
    {
        int number = 0; // from 1 over the whole list
        QString channelUid;
        int strategy = 0; // index in the list
        std::vector<int> libraryIds; // of the camera's entry
    };
    struct Result
    {
        QMap<QString, QList<int>> cameraStrategies; // channel uid -> strategy ids
        QList<Row> rows; // those of the page asked for
        int total = 0; // rows of the whole list
    };

    // pageIndex from 1; both already normalised by the caller.
    static Result build(const std::vector<ParlexArchiveCompareParam> &strategies, int pageIndex,
                        int pageSize);
};
