#pragma once

#include "pages/face/comparesearch/CompareUnitInfo.h"

#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexPersons.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

// Rules of the comparison record search: the request of the conditions, the ID check, the card
// of a record and the workbook rows of the export.
class CompareSearchRules
{
public:
    static const QString kNoDataFace;
    static const QString kUnloadedFace;

    struct Conditions
    {
        int userId = -99999;
        QString timeText; // start "~" end
        int searchType = 1;
        int groupId = 1;
        std::vector<std::string> channelUids;
        int personTypeIndex = 0;
        int personType = -99999;
        int temperatureState = 1;
        QString idText;
        int pageNumber = 1;
        int pageSize = 20;
    };
    static ParlexGetSnapCompareResultRequestMessage buildRequest(const Conditions &c);
    // Letters, digits and '_', at most 20; an empty text passes. `error` tells why not.
    static bool checkId(const QString &text, QString &error);

    // The library text of a registered person's group: "parent/name" or the name alone.
    static QString libraryText(int groupId, const std::vector<ParlexPersonGroup> &groups);
    // The card of a record whose pictures are at their local paths.
    static CompareUnitInfo cardInfo(const SnapCompareRecord &record,
                                    const std::vector<ParlexPersonGroup> &groups,
                                    const QString &channelName, const QString &fullName, int unit);

    // Workbook of the export.
    static QVariantList titleRow(int picChoice);
    static QString alarmTemperature(const QString &normalRange, int unit);
    static QString temperatureBand(double celsius, int unit);
    static QString normalRangeText(const QString &normalRange, int unit);
    static QString similarityCell(float similarity);
    static QString stateText(int state);
    // One row; the picture cell is the record's chosen picture field (already local path or
    // the failure text).
    static QVariantList recordRow(const SnapCompareRecord &record, int picChoice,
                                  const QString &library, const QString &channelName, int unit);
};
