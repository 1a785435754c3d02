#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// Builds BIFF8 records, workbook streams and compound files for tests and
// benchmarks, byte by byte, so that every case the reader must cope with
// (split strings, missing records, damaged containers) can be made on demand.
class XlsTestWriter
{
public:
    static QByteArray u16(quint16 v);
    static QByteArray u32(quint32 v);
    static QByteArray f64(double v);

    // One record: code, size, data (no splitting).
    static QByteArray record(quint16 code, const QByteArray &data);
    static QByteArray bof(quint16 type);
    static QByteArray eof();
    // Long string header and characters as stored: 8-bit when every character
    // fits in a byte, else 16-bit.
    static QByteArray longString(const QString &text);
    // A shared string table, split into CONTINUE records of at most maxPiece
    // data bytes the way writers do (a fresh option byte when characters
    // continue in the next piece).
    static QByteArray sst(const QStringList &strings, int maxPiece = 8224);

    static QByteArray labelSst(int row, int column, quint32 index, quint16 xf = 15);
    // A text cell holding its text (LABEL), as older writers make them.
    static QByteArray label(int row, int column, const QString &text, quint16 xf = 15);
    static QByteArray number(int row, int column, double value, quint16 xf = 15);
    static QByteArray rk(int row, int column, quint32 rkValue, quint16 xf = 15);
    static QByteArray boolErr(int row, int column, quint8 value, bool isError, quint16 xf = 15);
    static QByteArray rowRecord(int row, int firstColumn, int lastColumnPlusOne);

    // A whole workbook stream: globals with the shared strings, then one
    // worksheet per list entry. Texts become LabelSST cells, bools BoolErr,
    // integers RK, other numbers Number; null values are left out.
    // With listSheets, the globals list the worksheets ("Sheet1", ...) with
    // their positions, as every real writer does (some readers need it).
    static QByteArray workbookStream(const QList<QList<QVariantList>> &sheets,
                                     bool listSheets = false);

    // An XLS workbook of one sheet holding rows (as workbookStream), its last cell record
    // given a length that does not fit: a read gives every row but the last, with a warning.
    static QByteArray damagedInLastRow(const QList<QVariantList> &rows);
    // The same written to path; the warning a read of it gives the operator (empty when the
    // file could not be written).
    static QString writeDamagedInLastRow(const QString &path, const QList<QVariantList> &rows);

    // A version 3 compound file holding one root-level stream; streams under
    // 4096 bytes go into the mini stream as real writers do.
    static QByteArray compoundFile(const QByteArray &stream,
                                   const QString &streamName = QStringLiteral("Workbook"));
};
