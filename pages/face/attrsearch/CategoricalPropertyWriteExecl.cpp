/*
 * Turns a list of found faces into one or more workbooks, meant to run in the thread the object
 * has been moved to. The setters have to be called before slot_doLongTimeWork starts, as nothing
 * guards the members against use from two threads. The slot splits the records into blocks, writes
 * headerRow and then a recordRow for each record, and saves each block under the name from
 * fileNameOf. It ends by dropping the records and reporting progress, outcome and completion, in
 * that order.
 */
#include "pages/face/attrsearch/CategoricalPropertyWriteExecl.h"

#include "pages/face/attrsearch/AttrSearchRules.h"
#include "pages/face/attrsearch/FacePicturePath.h"

#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "platform/xlsx/xlsxdocument.h"
#include "platform/xlsx/xlsxformat.h"

#include <QDebug>
#include <QDir>
#include <QThread>

CategoricalPropertyWriteExecl::CategoricalPropertyWriteExecl(QObject *parent)
    : QObject(parent)
{
}

// Taken by value and moved on, so a caller that moves its list in avoids a copy of what can be a
// very large vector.
void CategoricalPropertyWriteExecl::setData(
        std::vector<ST_MSGQueryCategoricalPropertyFaceNotifyInfo> records)
{
    m_records = std::move(records);
}

// The order here is the column order and has to match recordRow cell by cell; nothing else ties a
// caption to its values.
QStringList CategoricalPropertyWriteExecl::headerRow(int picMode)
{
    QStringList keys {QStringLiteral("TK_SnapTime"),     QStringLiteral("TK_Device"),
                      QStringLiteral("TK_Similarity"),   QStringLiteral("TK_BodyTemperature"),
                      QStringLiteral("TK_MassFraction"), QStringLiteral("TK_ConfidenceCoefficient"),
                      QStringLiteral("TK_FaceSize"),     QStringLiteral("TK_IPD"),
                      QStringLiteral("TK_DriftAngle"),   QStringLiteral("TK_ElevationAngle"),
                      QStringLiteral("TK_RollAngle")};
    // The same condition as in recordRow, so that the picture column has either both caption and
    // values or neither.
    if (picMode == 1 || picMode == 2)
        keys << QStringLiteral("TK_picPath");
    QStringList out;
    for (const QString &k : qAsConst(keys))
        out << AppLanguageTr::text(k);
    return out;
}

QStringList CategoricalPropertyWriteExecl::recordRow(
        const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &r, int picMode,
        const QString &pictureFolder, const QString &channelName)
{
    QStringList row {QString::fromStdString(r.str_snap_time),
                     channelName,
                     AttrSearchRules::similarityText(r.n_similarity),
                     AttrSearchRules::temperatureText(r.f_temperature),
                     AttrSearchRules::oneDecimal(r.f_mass_fraction),
                     AttrSearchRules::oneDecimal(r.f_confidence),
                     AttrSearchRules::faceSizeText(r.n_face_width, r.n_face_height),
                     AttrSearchRules::pixelText(r.f_ipd),
                     AttrSearchRules::angleText(r.f_drift_angle),
                     AttrSearchRules::angleText(r.f_elevation_angle),
                     AttrSearchRules::angleText(r.f_roll_angle)};
    if (picMode == 1 || picMode == 2) {
        const QString url =
                QString::fromStdString(picMode == 1 ? r.str_small_pic_url : r.str_big_pic_url);
        // FormExportSet::keepFailed puts this very text in place of the URL. Both sides must use
        // the same key, or a failed download would be taken for an address and given a local path.
        const QString failed = AppLanguageTr::text(QStringLiteral("TK_DownloadFailed"));
        // The same file the export fetched the picture to.
        const QString local = url == failed
                ? QString()
                : PictureCachePath::locate(pictureFolder, QString::fromStdString(r.str_iau_uid),
                                           url)
                          .path;
        // A picture for which no path is found is shown as failed too, so the cell is not left
        // empty.
        row << (local.isEmpty() ? failed : local);
    }
    return row;
}

// 250000 records give a.xlsx, a_1.xlsx and a_2.xlsx; exactly 100000 still fit the chosen file.
QString CategoricalPropertyWriteExecl::fileNameOf(const QString &path, int k, int total)
{
    if (k == 0 || total <= kRecordsPerFile)
        return path;
    return FacePicturePath::numberedWorkbook(path, k);
}

void CategoricalPropertyWriteExecl::slot_doLongTimeWork()
{
    qDebug() << "CategoricalPropertyWriteExecl thread## : " << QThread::currentThreadId();
    const int total = int(m_records.size());
    m_nRowsWritten = 0;
    bool allSaved = true;
    const QString folder = FacePicturePath::pictureFolder(m_strFilePath);
    if (m_nPicMode == 1 || m_nPicMode == 2)
        QDir().mkpath(folder);
    QXlsx::Format format;
    format.setNumberFormatIndex(49);
    // Runs on across the workbooks, while the row number starts again at 1 in each one.
    size_t next = 0;
    for (int k = 0; next < m_records.size(); ++k) {
        const size_t end = qMin(m_records.size(), next + size_t(kRecordsPerFile));
        QXlsx::Document doc;
        int row = 1;
        // A cell that cannot be written (a text too long for a cell) fails its workbook rather
        // than passing for an empty value.
        bool refused = false;
        // Cells are numbered from 1 in the sheet, hence j + 1. After a refused cell the remaining
        // ones are still tried, so the log names each cell that failed.
        auto writeRow = [&](const QStringList &cells) {
            for (int j = 0; j < cells.size(); ++j)
                if (!doc.write(row, j + 1, QVariant(cells.at(j)), format)) {
                    qWarning() << "CategoricalPropertyWriteExecl cannot write row" << row
                               << "column" << j + 1;
                    refused = true;
                }
            ++row;
            // Every row of a small job, every 1000th of a large one: a burst of queued reports
            // would hold up the window.
            if (m_nRowsWritten != total && (total <= 1000 || m_nRowsWritten % 1000 == 0))
                emit signal_process(total, m_nRowsWritten);
            ++m_nRowsWritten;
        };
        writeRow(headerRow(m_nPicMode));
        for (; next < end; ++next) {
            const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &r = m_records[next];
            const QString uid = QString::fromStdString(r.str_channel_uid);
            writeRow(recordRow(r, m_nPicMode, folder, m_channelNames.value(uid, uid)));
        }
        const QString name = fileNameOf(m_strFilePath, k, total);
        // A workbook with a refused cell is not saved at all. The loop goes on to the next block
        // either way, so one failure does not cost the other files.
        if (!refused && doc.saveAs(name)) {
            qDebug() << "CategoricalPropertyWriteExecl Success Num = ## : " << m_nRowsWritten;
        } else {
            allSaved = false;
            qWarning() << "CategoricalPropertyWriteExecl Failed Num = ## : " << m_nRowsWritten
                       << name;
        }
    }
    // clear keeps the capacity, so shrink_to_fit is asked to give the memory back as well.
    m_records.clear();
    m_records.shrink_to_fit();
    emit signal_process(total, total);
    // Must come before signal_complete: the receiver deletes the writer on completion and reads
    // the outcome once the thread has ended.
    emit signal_saved(allSaved);
    emit signal_complete();
}
