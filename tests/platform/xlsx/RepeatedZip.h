#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Zip archives of deflated entries made of pieces repeated many times: a part
// that inflates to hundreds of megabytes takes a few hundred kilobytes, and is
// made without ever being whole in memory (each piece is deflated once, its
// compressed bytes repeated). For the hostile workbooks of tests and benchmarks.
class RepeatedZip
{
public:
    struct Piece
    {
        QByteArray bytes;
        qint64 times = 1;
    };
    using Entry = QPair<QString, QList<Piece>>;

    static QByteArray archive(const QList<Entry> &entries);
    // The entries of a one-sheet workbook package (see StoredZip::minimalPackage), each
    // part given as pieces; the shared strings and styles parts when given.
    static QList<Entry> minimalPackage(const QList<Piece> &sheet,
                                       const QList<Piece> &sharedStrings = {},
                                       const QList<Piece> &styles = {});
    // The inflated size of an entry.
    static qint64 size(const QList<Piece> &pieces);
};
