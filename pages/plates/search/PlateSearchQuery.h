#pragma once

#include "platform/parlex/generated/ParlexFace.h"
#include "widgets/table/KtTableData.h"

#include <QString>

#include <string>
#include <vector>

// The plate snapshot query and the rows of its result table, apart from the page so that
// the search and the export build them alike.
class PlateSearchQuery
{
public:
    static constexpr int kAny = -99999;
    static constexpr int kPlateSnapshot = 3;
    static constexpr int kDefaultPageSize = 50;
    // Row buttons: playback and scene picture, then add-to-library or view-entry.
    static constexpr int kOperatorsInLibrary = 0x510;
    static constexpr int kOperatorsNoLibrary = 0x310;

    // One page of plate snapshots of the channels in [begin, end] whose plate holds
    // `plateText`; the country filter is sent only when `withVehicle` (the export sends none).
    static ParlexGetSnapInfoRequestMessage build(const QString &begin, const QString &end,
                                                 const QString &plateText,
                                                 const QString &countryText,
                                                 const std::vector<std::string> &channels,
                                                 int pageNumber, int pageSize, bool withVehicle);
    // A pager request made sound: a page below 1 is page 1, a size below 1 the default size.
    static void normalisePage(int &pageNumber, int &pageSize);

    // The row's data id: its position in the page from 1, the channel uid and the local plate
    // picture, joined by "#".
    static QString rowDataId(int position, const SnapInfoRecord &record, const QString &picture);
    // The position (from 1) held by a data id, -1 when there is none.
    static int positionOf(const QString &dataId);
    // The row of a record: number, camera, time, plate, picture, library, validity.
    static KtTableDataList rowCells(int number, int position, const SnapInfoRecord &record,
                                    const QString &picture);
    // The library cell (translated name, or "no library") and the validity cell.
    static QString libraryText(const SnapInfoRecord &record);
    static QString validityText(const SnapInfoRecord &record);
    static bool inNoLibrary(const SnapInfoRecord &record)
    {
        return record.get_plate_library().empty();
    }
    // Shown in the picture cell of a row whose picture did not arrive.
    static QString placeholderPicture();
};
