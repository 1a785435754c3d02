#pragma once

#include "platform/xlsx/xlsxcellsink.h"
#include "platform/xlsx/xlsxformat.h"
#include "platform/xlsx/xlsxsharedstrings.h"
#include "platform/xlsx/xlsxworksheet.h"
#include "platform/xlsx/xlsxzipreader.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <string>
#include <vector>

namespace QXlsx {

class XmlScanner;

// Reads a workbook package (the zip archive of XML parts) into worksheets.
// Every failure, a damaged archive, malformed XML or a workbook that breaks
// the format's limits, ends the read with an error text and no sheets. Every
// part is inflated and scanned as it is read, never whole, and what a read
// keeps is bounded whatever the package inflates to (see xlsxlimits.h): a text
// longer than a cell holds is refused with the cell's name, a shared string
// table, a number format code or a sheet name or relationship over its limits
// is refused with its part's name, and of the styles only as many cell formats
// are kept as a workbook's cells can use.
class WorkbookReader
{
public:
    // Only the current worksheet (see activeSheet()) is read; the others are
    // neither parsed nor counted against the limits.
    void setCurrentSheetOnly(bool only) { m_bCurrentOnly = only; }
    // The current worksheet's cells go to sink as they are read instead of
    // into a worksheet (the sheets read are then empty); only the current
    // worksheet is read. The sink must outlive read().
    void setCellSink(CellSink *sink) { m_sink = sink; }

    bool read(const QByteArray &package);
    // The same, the package read from where it lies (a file) as it is needed.
    bool read(std::shared_ptr<ZipSource> package);

    QString errorString() const { return m_strError; }
    std::vector<std::unique_ptr<Worksheet>> takeSheets() { return std::move(m_sheets); }
    // The current worksheet among those read: the workbook's active tab when
    // it is a visible worksheet, else the first visible worksheet, else the
    // first worksheet.
    int activeSheet() const { return m_nActiveSheet; }
    bool isDate1904() const { return m_bDate1904; }

    // Undoes the format's _xHHHH_ escapes of characters XML cannot hold
    // ("_x000D_" a carriage return, "_x005F_" a literal underscore).
    static QString decodeEscapes(const QString &text);

private:
    struct SheetRef
    {
        QString name;
        QString relId;
        bool hidden = false;
    };

    // The parts a relationships part leads the read to, resolved against its source part.
    struct Relations
    {
        QString officeDocument; // the first of each kind
        QString sharedStrings;
        QString styles;
        QHash<QString, QString> worksheets; // by id, of those asked for
    };
    // What one of the workbook's own parts gave so far, against kMaxOwnPartCharacters.
    struct OwnPart
    {
        QString name;
        qint64 kept = 0; // characters
    };

    bool fail(const QString &text);
    // The relationships of partName the read follows, in document order: the first to the
    // office document, to the shared strings and to the styles, and those to worksheets
    // whose ids are in sheetIds (a later one of an id taking the place of an earlier).
    bool readRelationships(const QString &partName, const QSet<QString> &sheetIds, Relations &rels);
    bool readWorkbook(const QString &partName, QVector<SheetRef> &sheets);
    bool readSharedStrings(const QString &partName);
    bool readStyles(const QString &partName);
    bool readWorksheet(const QString &partName, Worksheet &sheet);
    bool scanFailed(const ZipEntryDevice &part, const XmlScanner &xml, const QString &partName);
    // The UTF-8 value of a name, an id or a target of part as its text into out; false, the
    // part named, when it is longer than a name may be (what: "a sheet name").
    bool ownText(OwnPart &part, const std::string &utf8, const char *what, QString &out);
    // Counts characters part keeps; false, the part named, once they are more than it may give.
    bool keepOwn(OwnPart &part, qint64 characters);

    static QString resolveTarget(const QString &sourcePart, const QString &target);
    static QString relsPartOf(const QString &partName);
    // Inside <si> or <is>: the UTF-8 bytes of its text into out. Of a text longer
    // than a cell holds no more is kept, and tooLong is set; with stop, the scan
    // stops inside it (for a read that is refused). False on an error.
    static bool readRichBytes(XmlScanner &xml, std::string &out, bool &tooLong, bool stop = false);
    // A cell's text from the UTF-8 bytes of a part, its escapes undone.
    static QString cellText(const char *utf8, int size);

    ZipReader m_zip;
    SharedStrings m_sharedStrings {&WorkbookReader::cellText};
    QVector<Format> m_cellFormats; // at most kMaxCellFormats
    int m_nCellFormats = 0; // as many as the styles hold, those skipped included
    struct StyleTraits
    {
        bool dateTime = false;
        bool elapsed = false;
    };
    QVector<StyleTraits> m_styleTraits; // of each cell format, worked out once
    CellSink *m_sink = nullptr;
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    QString m_strError;
    qint64 m_nTotalCells = 0;
    int m_nActiveSheet = 0;
    bool m_bDate1904 = false;
    bool m_bCurrentOnly = false;
};

} // namespace QXlsx
