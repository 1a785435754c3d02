#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>
#include <string>
#include <vector>

class QIODevice;

namespace QXlsx {

// A pull scanner for the large parts of a workbook (worksheets, shared
// strings) that works on the UTF-8 bytes as they come, a chunk at a time,
// and makes no string or attribute object per token: names, attributes and
// text are byte ranges valid until the next call of next().
// It takes what such parts may hold of XML: elements with or without a
// namespace prefix, self-closing elements, attributes in either quote, the
// five predefined and the numeric character references, CDATA sections,
// comments, processing instructions and a document type declaration (skipped;
// an entity it would declare is refused where used, so nothing expands).
// Ill-formed input (tags that do not match, an unknown or invalid reference,
// text outside the root, a document cut short, an encoding other than UTF-8)
// ends the scan with an error. Read from a device, the scan holds little
// whatever the document: a long text comes as several Characters tokens in a
// row, and a tag or other markup longer than kMaxTokenSize ends it with an error,
// as do elements nested deeper than kMaxDepth or whose names, open at once, take
// more than kMaxOpenNames bytes (a workbook's parts nest a few levels deep).
class XmlScanner
{
public:
    enum Token { StartElement, EndElement, Characters, EndDocument, Invalid };
    static constexpr int kMaxTokenSize = 4 * 1024 * 1024;
    static constexpr int kMaxDepth = 1024;
    static constexpr int kMaxOpenNames = 64 * 1024;
    // The size from which a text is handed on in pieces.
    static constexpr int kCharactersPiece = 256 * 1024;

    // Reads the document from device as it goes, chunkSize bytes at a time.
    explicit XmlScanner(QIODevice *device, int chunkSize = 64 * 1024);
    // Scans a document held whole.
    explicit XmlScanner(const QByteArray &document);

    // The next token; EndDocument at the end, Invalid (for good) on an error.
    // A self-closing element gives a StartElement and then its EndElement.
    Token next();

    // The current element's name without its prefix ("c" for "x:c").
    bool isName(const char *localName) const
    {
        const int n = int(std::strlen(localName));
        return n == m_nLocal && std::memcmp(m_pLocal, localName, size_t(n)) == 0;
    }
    QByteArray name() const { return QByteArray(m_pLocal, m_nLocal); }
    QByteArray qualifiedName() const { return QByteArray(m_pName, m_nName); }

    // The current start element's attribute of that name as written ("r",
    // "r:id"), its references replaced, into out; false when it has none.
    bool attribute(const char *qualifiedName, std::string &out) const;
    // The current start element's attributes one by one, from 0: the name as written (valid
    // until the next call of next()) and the value as attribute() gives it.
    int attributeCount() const { return int(m_attributes.size()); }
    const char *attributeName(int index, int &size) const;
    void attributeValue(int index, std::string &out) const;

    // The current characters, references replaced, a CDATA section as it
    // stands (a section is a token of its own).
    const char *text() const { return m_pText; }
    int textSize() const { return m_nText; }

    // On a start element: appends the text inside it, nested elements'
    // included, to out and stops on its end tag. False on an error.
    bool readElementText(std::string &out);
    // The same, appending at most limit bytes: of a longer text the rest is
    // skipped and tooLong set; with stop, the scan stops inside the element
    // instead, for a reader that goes no further.
    bool readElementText(std::string &out, size_t limit, bool &tooLong, bool stop = false);
    // On a start element: moves to its end tag. False on an error.
    bool skipElement();

    bool hasError() const { return !m_strError.isEmpty(); }
    QString errorString() const { return m_strError; }
    // The line (from 1) the scan stopped on.
    qint64 lineNumber() const;

private:
    enum Step { Done, Skipped, NeedMore, Failed };
    struct Attribute
    {
        const char *name;
        int nameSize;
        const char *value;
        int valueSize;
    };

    // To the current element's end tag, its text appended to out when given (at
    // most limit bytes; tooLong tells when there was more).
    bool walkElement(std::string *out, size_t limit = std::string::npos, bool *tooLong = nullptr,
                     bool stop = false);
    Step scan();
    Step scanStartTag(const char *p, const char *e);
    Step scanEndTag(const char *p, const char *e);
    Step scanMarkup(const char *p, const char *e);
    Step scanCharacters(const char *p, const char *e);
    Step scanDeclaration(const char *p, const char *e);
    bool fill();
    Step fail(const char *text);
    void setName(const char *name, int size);
    // Replaces references (and normalises line ends and, in an attribute,
    // white space) of [p, p + n) into out; false on a bad reference, whose
    // offset goes to failedAt when given.
    static bool decode(const char *p, int n, std::string &out, bool attributeValue,
                       int *failedAt = nullptr);

    QIODevice *m_device = nullptr;
    QByteArray m_buffer;
    int m_nPos = 0;
    int m_nEnd = 0;
    int m_nChunk = 0;
    bool m_bEof = false;
    qint64 m_nLinesBefore = 0; // line breaks in what was dropped from the buffer

    Token m_token = Invalid;
    const char *m_pName = nullptr;
    int m_nName = 0;
    const char *m_pLocal = nullptr;
    int m_nLocal = 0;
    const char *m_pText = nullptr;
    int m_nText = 0;
    std::string m_decoded;
    std::vector<Attribute> m_attributes;
    bool m_bPendingEnd = false;

    std::string m_openNames; // qualified names of the open elements, one after another
    std::vector<int> m_openSizes;
    bool m_bRootSeen = false;
    bool m_bStarted = false;
    QString m_strError;
};

} // namespace QXlsx
