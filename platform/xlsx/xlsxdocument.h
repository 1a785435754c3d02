#pragma once

#include "platform/xlsx/xlsxcell.h"
#include "platform/xlsx/xlsxcellrange.h"
#include "platform/xlsx/xlsxcellsink.h"
#include "platform/xlsx/xlsxformat.h"
#include "platform/xlsx/xlsxworksheet.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace QXlsx {

class ZipSource;

// A workbook in memory: opened from a file (when it exists), read and written
// cell by cell on its current worksheet, saved to a file.
class Document : public QObject
{
    Q_OBJECT
public:
    enum LoadMode {
        AllSheets,
        // Only the current worksheet is read (the others are neither parsed
        // nor counted against the limits); the document then holds that one sheet.
        CurrentSheetOnly
    };

    // A new workbook with one empty sheet "Sheet1".
    explicit Document(QObject *parent = nullptr);
    // Loads the workbook at name when the file exists. A file that cannot be
    // read leaves the document new and empty (isLoadPackage() false,
    // errorString() tells why, isEncrypted() for a password-protected
    // workbook); save() then writes to name.
    explicit Document(const QString &name, QObject *parent = nullptr);
    Document(const QString &name, LoadMode mode, QObject *parent = nullptr);
    ~Document() override;

    // Reads the current worksheet of the workbook at name into sink, cell by
    // cell, without keeping a worksheet; false (with error) when the file
    // cannot be read, is encrypted or damaged, or the sink stopped the read.
    static bool readCurrentSheet(const QString &name, CellSink &sink, QString &error);

    bool isLoadPackage() const { return m_bLoaded; }
    QString errorString() const { return m_strError; }
    // The file is an encrypted package (a password to open it), which we do not read.
    bool isEncrypted() const { return m_bEncrypted; }

    // The sheet that is active in the workbook (the workbook's active tab when
    // it is a visible worksheet, else the first visible worksheet).
    Worksheet *currentWorksheet() const;
    QStringList sheetNames() const;
    bool selectSheet(const QString &name);
    // Adds a worksheet ("SheetN" when the name is empty) and makes it current.
    // False for a name in use or one the format does not allow (over 31
    // characters, any of []:*?/\ , or a leading or trailing apostrophe).
    bool addSheet(const QString &name = QString());

    // Shortcuts to the current worksheet.
    CellRange dimension() const;
    Cell *cellAt(int row, int column) const;
    QVariant read(int row, int column) const;
    bool write(int row, int column, const QVariant &value, const Format &format = Format());
    // A picture anchored in the cell at row and column, both counted from 0 (the picture's
    // own size; scale it first). False for a null picture or a cell outside the sheet.
    bool insertImage(int row, int column, const QImage &image);

    bool save() const;
    bool saveAs(const QString &name) const;

private:
    void resetToNew();
    void load(LoadMode mode);
    // Opens the package at name to be read where it lies; false, with error,
    // when it cannot be read, is too large or is encrypted.
    static bool readPackage(const QString &name, std::shared_ptr<ZipSource> &package,
                            QString &error, bool &encrypted);

    QString m_strName;
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    mutable QString m_strError;
    int m_nCurrent = 0;
    bool m_bDate1904 = false;
    bool m_bLoaded = false;
    bool m_bEncrypted = false;
};

} // namespace QXlsx
