/*
 * Maps search input to a snapshot request, and the records that come back to table rows. build()
 * copies the page values as given, so normalisePage() has to run first where they may be below 1.
 * rowCells() assembles a row from the other helpers. positionOf() undoes only the front part of
 * rowDataId(), which is enough to find a row's record again. Nothing here keeps state between
 * calls.
 */
#include "pages/plates/search/PlateSearchQuery.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "serverlink/face/PlateValidity.h"

#include <QStringList>

ParlexGetSnapInfoRequestMessage PlateSearchQuery::build(const QString &begin, const QString &end,
                                                        const QString &plateText,
                                                        const QString &countryText,
                                                        const std::vector<std::string> &channels,
                                                        int pageNumber, int pageSize,
                                                        bool withVehicle)
{
    ParlexGetSnapInfoRequestMessage request;
    request.setBeginTime(begin.toStdString());
    request.setEndTime(end.toStdString());
    request.setImageName(plateText.toStdString());
    if (withVehicle) {
        ParlexRetrievalVehicle vehicle;
        bool ok = false;
        // Empty or non-numeric text leaves ok false and is sent as kAny; " 12 " is sent as 12.
        const int country = countryText.trimmed().toInt(&ok);
        vehicle.set_fifth_int(ok ? country : kAny);
        request.setVehicle(vehicle);
    }
    request.setImageTypeList({kPlateSnapshot});
    request.setChnUIDList(channels);
    request.page_number = pageNumber;
    request.page_size = pageSize;
    return request;
}

void PlateSearchQuery::normalisePage(int &pageNumber, int &pageSize)
{
    if (pageNumber < 1)
        pageNumber = 1;
    if (pageSize < 1)
        pageSize = kDefaultPageSize;
}

QString PlateSearchQuery::rowDataId(int position, const SnapInfoRecord &record,
                                    const QString &picture)
{
    // The two texts are filled in by one arg() call, so a "%1" inside the uid or the path is not
    // taken for a placeholder. Position 3, uid "cam" and picture "/p/a.jpg" give "3#cam#/p/a.jpg".
    return QStringLiteral("%1#%2#%3")
            .arg(position)
            .arg(QString::fromStdString(record.get_channel_uid()), picture);
}

int PlateSearchQuery::positionOf(const QString &dataId)
{
    bool ok = false;
    // Only the part before the first "#" is read, so a "#" in the picture path does no harm. An id
    // starting with 0 or with a non-number answers -1.
    const int position = dataId.section(QLatin1Char('#'), 0, 0).toInt(&ok);
    return ok && position > 0 ? position : -1;
}

QString PlateSearchQuery::libraryText(const SnapInfoRecord &record)
{
    if (inNoLibrary(record))
        return AppLanguageTr::text(QStringLiteral("TK_NoEnterLib"));
    return AppTranslationHelper::recordText(record.get_plate_library());
}

QString PlateSearchQuery::validityText(const SnapInfoRecord &record)
{
    if (inNoLibrary(record))
        return PlateValidity::noLibraryText();
    return PlateValidity::validityText(QString::fromStdString(record.get_validity_begin()),
                                       QString::fromStdString(record.get_validity_end()));
}

QString PlateSearchQuery::placeholderPicture()
{
    return QStringLiteral(":/images/default/ai/image_unload_face.png");
}

KtTableDataList PlateSearchQuery::rowCells(int number, int position, const SnapInfoRecord &record,
                                           const QString &picture)
{
    auto cell = [](const QString &text) {
        KtTableData d;
        d.m_strText = text;
        return d;
    };
    KtTableData first;
    first.m_bEnabled = true;
    first.m_strText = QString::number(number);
    // The id holds the position, not the displayed number, and the picture as passed in: an empty
    // path stays empty here even though the cell below shows the placeholder.
    first.m_strDataId = rowDataId(position, record, picture);
    // Uses the same test as libraryText() and validityText(), so the buttons agree with both
    // texts.
    first.m_nOperatorType = inNoLibrary(record) ? kOperatorsNoLibrary : kOperatorsInLibrary;
    KtTableData shown;
    shown.m_strPicture = picture.isEmpty() ? placeholderPicture() : picture;
    return {first,
            cell(QString::fromStdString(record.get_camera_name())),
            cell(QString::fromStdString(record.get_snapshot_time())),
            cell(QString::fromStdString(record.get_plate())),
            shown,
            cell(libraryText(record)),
            cell(validityText(record))};
}
