#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace Xls {

// Record codes of the BIFF8 stream that the reader acts on.
enum RecordCode : quint16 {
    CodeFormula = 0x0006,
    CodeYEOF = 0x000A,
    CodeDateMode = 0x0022,
    CodeFilePass = 0x002F,
    CodeFont = 0x0031,
    CodeTable = 0x0036,
    CodeContinue = 0x003C,
    CodeWindow1 = 0x003D,
    CodeColInfo = 0x007D,
    CodeBoundSheet = 0x0085,
    CodeShrFmla = 0x00BC,
    CodeMulRK = 0x00BD,
    CodeMulBlank = 0x00BE,
    CodeRString = 0x00D6,
    CodeDBCell = 0x00D7,
    CodeXF = 0x00E0,
    CodeMergedCells = 0x00E5,
    CodeSharedStringTable = 0x00FC,
    CodeLabelSST = 0x00FD,
    CodeExtSST = 0x00FF,
    CodeDimensions = 0x0200,
    CodeBlank = 0x0201,
    CodeNumber = 0x0203,
    CodeLabel = 0x0204,
    CodeBoolErr = 0x0205,
    CodeString = 0x0207,
    CodeRow = 0x0208,
    CodeIndex = 0x020B,
    CodeArray = 0x0221,
    CodeWindow2 = 0x023E,
    CodeRK = 0x027E,
    CodeStyle = 0x0293,
    CodeFormat = 0x041E,
    CodeShrFmla1 = 0x04BC,
    CodeBOF = 0x0809
};

// One record of the stream with the CONTINUE records that follow it joined to
// its data. Concrete records decode their fields from the joined data. A
// record without CONTINUE records is read where it stands: it shares the
// stream (implicitly, nothing is copied) instead of holding a copy.
class Record
{
public:
    // Where a substream's records stop making sense: a record whose length does not fit its
    // kind or the stream; what follows it cannot be framed.
    struct Damage
    {
        quint32 offset = 0; // of the record in the stream
        quint16 code = 0;
        QString reason; // empty: no damage
        bool isDamaged() const { return !reason.isEmpty(); }
        // "the record 0x00FD at offset 1234 is 8 bytes long, its kind takes 10".
        QString text() const;
    };

    Record() = default;
    virtual ~Record();

    // Frames the record at pos of the stream and decodes it. Returns the bytes
    // it occupies in the stream (CONTINUE records included), or 0 when its
    // header or data would run past the end of the stream.
    virtual quint32 read(const QByteArray &stream, quint32 pos);

    quint16 code() const { return m_nCode; }
    QByteArray data() const { return m_bytes.mid(int(m_nOffset), int(m_nSize)); }
    quint32 dataSize() const { return m_nSize; }
    quint32 recordSize() const { return m_nRecordSize; }
    // Where each joined CONTINUE piece begins in data().
    const QVector<quint32> &continuationOffsets() const { return m_continuations; }

    // Code of the record at pos; false when no full header is there.
    static bool peekCode(const QByteArray &stream, quint32 pos, quint16 &code);
    // Size the record at pos occupies without its CONTINUE records; 0 when it
    // runs past the end.
    static quint32 frameSize(const QByteArray &stream, quint32 pos);
    // Where the CONTINUE records from pos on end, as far as they lie within the
    // stream (pos when none is there); their data bytes are added to joined.
    static quint32 continuationsEnd(const QByteArray &stream, quint32 pos, quint64 &joined);
    // Whether the record at pos is whole in the stream and as long as its kind
    // lays out (fixed sizes, counts of entries, strings that fill their record);
    // the damage, with pos and code, when not. Records of kinds the reader does
    // not know need only lie within the stream.
    static Damage lengthFault(const QByteArray &stream, quint32 pos);

    // Little-endian fields of the joined data; 0 past the end.
    quint8 u8(quint32 offset) const;
    quint16 u16(quint32 offset) const;
    quint32 u32(quint32 offset) const;
    double f64(quint32 offset) const;

    static quint16 u16At(const QByteArray &bytes, quint32 offset);
    static quint32 u32At(const QByteArray &bytes, quint32 offset);

protected:
    // For a record kept after the stream is gone: holds a copy of its own
    // data instead of sharing the whole stream.
    void keepOwnData();

private:
    const uchar *bytes() const { return reinterpret_cast<const uchar *>(m_bytes.constData()); }

    QByteArray m_bytes; // the stream, or the record's data joined with its CONTINUE pieces
    quint32 m_nOffset = 0; // where the record's data begins in m_bytes
    quint32 m_nSize = 0;
    QVector<quint32> m_continuations;
    quint32 m_nRecordSize = 0;
    quint16 m_nCode = 0;
};

} // namespace Xls
