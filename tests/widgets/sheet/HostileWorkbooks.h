#pragma once

#include <QByteArray>

// Small XLSX workbooks whose parts inflate to hundreds of megabytes, made to
// take memory out of all proportion to their size: a cell's text, the shared
// strings, the cell formats, one cell repeated, the workbook's own parts. Each
// sheet has the header "h" in A1 and its case in row 2. And XLS workbooks of
// texts longer than a cell holds, or of one long text in many cells.
class HostileWorkbooks
{
public:
    // Where a long text stands: an inline string, a formula's text result, a
    // shared string a cell uses, a shared string no cell uses (B2 then holds "b").
    enum TextPlace { InlineText, FormulaText, SharedText, UnusedSharedText };

    // B2 holds a text of that many characters ("x").
    static QByteArray longCellText(qint64 characters, TextPlace place = InlineText);
    // A shared string table of count strings ("s"), of which A2 uses the last.
    static QByteArray manySharedStrings(qint64 count);
    // count cell formats, format 1 a date and the others general; A2 holds 45000 in format
    // usedFormat.
    static QByteArray manyCellFormats(qint64 count, qint64 usedFormat = 1);
    // All three at once: B2 holds a text of that many characters, A2 the first of that
    // many shared strings in the second of that many formats.
    static QByteArray longTextManyStringsAndFormats(qint64 characters, qint64 strings,
                                                    qint64 formats);
    // A2 holds 1, followed by elements nested that deep.
    static QByteArray nestedElements(qint64 depth);
    // A2 given times over (the same reference again and again): 1 each time, 2 the last.
    static QByteArray repeatedCell(qint64 times);
    // The cells of those references ("A2", "B2") given in turn, times over: 1 each time,
    // then 2, 3, ... the last time.
    static QByteArray repeatedCells(const QList<QByteArray> &references, qint64 times);

    // The workbook's own parts, each the first thing a read takes in.
    enum OwnPart { WorkbookPart, WorkbookRelationships, PackageRelationships };
    // A2 holds 1 in a sheet whose own part holds that much white space besides.
    static QByteArray paddedOwnPart(OwnPart part, qint64 spaces);
    // count sheets of names of that many characters ("n"), all of the one worksheet (A2: 1).
    static QByteArray longSheetNames(int count, qint64 characters);
    // The workbook's relationships hold count more of targets of that many characters ("t").
    static QByteArray longTargets(int count, qint64 characters);
    // count number formats of codes of that many characters, each a date format
    // (yyyy-mm-dd and a quoted text); A2 holds 45000 in the first.
    static QByteArray longFormatCodes(int count, qint64 characters);

    // XLS workbooks: A1 holds the header "h", B2 a text of that many characters ("x").
    static QByteArray xlsLongText(int characters, TextPlace place = SharedText);
    // An XLS workbook of that many cells (rows of 256 from A1), all of one shared string.
    static QByteArray xlsSharedCells(int cells, const QString &text);
};
