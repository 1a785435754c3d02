/*
 * Exports records to a workbook in one pass: buildRows() turns them into texts, and
 * slot_doLongTimeWork() writes those as cells and pictures, then saves. The path and records must
 * be set before the slot starts, since it reads them from members. A refused cell ends the writing
 * and skips the save, yet the result, the final progress and the completion signal are still
 * emitted in that order.
 */
#include "pages/plates/search/TimeConsumingWork.h"

#include "pages/plates/search/PlateSearchQuery.h"

#include "app/i18n/AppLanguageTr.h"
#include "platform/xlsx/xlsxdocument.h"
#include "platform/xlsx/xlsxformat.h"
#include "platform/xlsx/xlsxlimits.h"

#include <QImage>

TimeConsumingWork::TimeConsumingWork(QObject *parent)
    : QObject(parent)
{
}

TimeConsumingWork::~TimeConsumingWork() = default;

QList<QList<QVariant>> TimeConsumingWork::buildRows(const std::vector<SnapInfoRecord> &records)
{
    QList<QList<QVariant>> rows;
    QList<QVariant> header;
    // The order of the keys is the column order and must match the record rows below; the picture
    // key has to stay at index kPictureColumn.
    for (const char *key : {"TK_VideoCamera", "TK_Time", "TK_LicensePlate", "TK_LicensePlateImage",
                            "TK_LicensePlateLib", "TK_ValidTime"})
        header << AppLanguageTr::text(QLatin1String(key));
    rows << header;
    // The library cell reads as the page's: "Not in a library" for a plate in none.
    for (const SnapInfoRecord &r : records)
        rows << QList<QVariant> {QString::fromStdString(r.get_camera_name()),
                                 QString::fromStdString(r.get_snapshot_time()),
                                 QString::fromStdString(r.get_plate()),
                                 QString::fromStdString(r.get_picture_url()),
                                 PlateSearchQuery::libraryText(r),
                                 PlateSearchQuery::validityText(r)};
    return rows;
}

void TimeConsumingWork::slot_doLongTimeWork()
{
    const QList<QList<QVariant>> rows = buildRows(m_vecRecords);
    // rows has one entry more than this because of the header, so the last row's index equals
    // total.
    const int total = int(m_vecRecords.size());
    QXlsx::Document document;
    QXlsx::Format text;
    text.setNumberFormatIndex(kTextFormat);
    ExcelSaveResult result;
    bool refused = false;
    for (int i = 0; i < rows.size() && !refused; ++i) {
        const QList<QVariant> &row = rows.at(i);
        for (int j = 0; j < row.size(); ++j) {
            // Row 0 is excluded so that the picture column's heading is written as text.
            if (j == kPictureColumn && i > 0) {
                QImage picture;
                const QString file = row.at(j).toString();
                // insertImage() counts rows and columns from 0 while write() counts from 1. The
                // first record (i = 1) has its picture at (1, 3) and its library text at (2, 5),
                // both in the sheet's second row.
                if (!file.isEmpty() && picture.load(file))
                    document.insertImage(i, kPictureColumn,
                                         picture.scaled(kPictureWidth, kPictureHeight,
                                                        Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation));
                continue;
            }
            // A cell left out would pass for an empty value: the workbook fails instead.
            const QString value = row.at(j).toString();
            if (!document.write(i + 1, j + 1, value, text)) {
                result = ExcelSaveResult::failed(m_strFilePath,
                                                 value.size() > QXlsx::kMaxStringLength
                                                         ? ExcelSaveResult::TextTooLong
                                                         : ExcelSaveResult::CellNotWritten,
                                                 QString(), i + 1, j + 1);
                refused = true;
                break;
            }
        }
        // The last row's step is held back until the save is done, so the progress does not read
        // as complete too early. Two records report 0 and 1 here and 2 at the end.
        if (i != total)
            emit signal_process(total, i);
    }
    // Written beside the target and renamed over it: a failed save leaves the file that was
    // there as it was.
    if (!refused)
        result = document.saveAs(m_strFilePath)
                ? ExcelSaveResult::saved(m_strFilePath)
                : ExcelSaveResult::failed(m_strFilePath, ExcelSaveResult::NotSaved,
                                          document.errorString());
    emit signal_saved(result);
    emit signal_process(total, total);
    emit signal_complete();
}
