/*
 * Splits a UTF-8 XML document into start tags, end tags and text, reading a device through a
 * sliding window. next() calls scan() on the unread bytes between m_nPos and m_nEnd; when a token
 * is cut off at the window's end, fill() reads more and the token is scanned again from its first
 * byte. Names, attributes and text point into the window or into m_decoded, so they must be used
 * before the following next(). walkElement() builds on next() to gather or skip the rest of an
 * element just started. The first error is final.
 */
#include "platform/xlsx/xlsxxmlscanner.h"

#include <QIODevice>

#include <algorithm>

namespace QXlsx {

namespace {

inline bool scannerIsSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// The window has no terminating zero, so a search is given its end. A start at that end is normal,
// as after a quote that is the last byte read, and finds nothing.
const char *scannerFind(const char *p, const char *e, const char *what, size_t size)
{
    if (p >= e)
        return nullptr;
    return static_cast<const char *>(memmem(p, size_t(e - p), what, size));
}

const char *scannerFindChar(const char *p, const char *e, char c)
{
    if (p >= e)
        return nullptr;
    return static_cast<const char *>(std::memchr(p, c, size_t(e - p)));
}

bool scannerIsXmlChar(uint code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
            (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Takes a code already checked by scannerIsXmlChar(). U+20AC, for one, falls in the three-byte
// case and gives E2 82 AC.
void scannerAppendUtf8(std::string &out, uint code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

qint64 scannerCountLines(const char *p, const char *e)
{
    qint64 lines = 0;
    while ((p = scannerFindChar(p, e, '\n'))) {
        ++lines;
        ++p;
    }
    return lines;
}

bool scannerIs(const char *p, int n, const char *word)
{
    return int(std::strlen(word)) == n && std::memcmp(p, word, size_t(n)) == 0;
}

} // namespace

// A chunk is at least one byte: a read of none would look like the end of the input to fill().
XmlScanner::XmlScanner(QIODevice *device, int chunkSize)
    : m_device(device)
    , m_nChunk(qMax(1, chunkSize))
{
}

// With m_bEof set from the start fill() returns before it writes to the buffer, so the document's
// bytes are shared and not copied.
XmlScanner::XmlScanner(const QByteArray &document)
    : m_buffer(document)
    , m_nEnd(document.size())
    , m_bEof(true)
{
}

// Counts the window's line ends up to m_nPos on each call, so it suits error messages better than
// a call per token. A failed scan leaves m_nPos at the start of its token, except for a bad
// reference in text, where it is moved to the reference.
qint64 XmlScanner::lineNumber() const
{
    const char *base = m_buffer.constData();
    return m_nLinesBefore + scannerCountLines(base, base + m_nPos) + 1;
}

XmlScanner::Step XmlScanner::fail(const char *text)
{
    m_strError = QString::fromLatin1(text);
    m_token = Invalid;
    return Failed;
}

void XmlScanner::setName(const char *name, int size)
{
    m_pName = name;
    m_nName = size;
    const char *colon = static_cast<const char *>(std::memchr(name, ':', size_t(size)));
    m_pLocal = colon ? colon + 1 : name;
    m_nLocal = int(name + size - m_pLocal);
}

bool XmlScanner::fill()
{
    if (m_bEof || !m_device)
        return false;
    // What was scanned is dropped; the token being scanned restarts at the front.
    if (m_nPos > 0) {
        // The line ends are counted before their bytes are overwritten. Moving the rest, like the
        // resize below, makes pointers into the buffer stale, so a scan cut short has to start
        // over from m_nPos.
        char *base = m_buffer.data();
        m_nLinesBefore += scannerCountLines(base, base + m_nPos);
        std::memmove(base, base + m_nPos, size_t(m_nEnd - m_nPos));
        m_nEnd -= m_nPos;
        m_nPos = 0;
    }
    // A token that outgrows a megabyte is rescanned each time more comes: from
    // then on as much again is read at once, so that its scans stay linear.
    const int want = m_nEnd >= (1 << 20) ? m_nEnd : m_nChunk;
    if (m_buffer.size() - m_nEnd < want)
        m_buffer.resize(qMax(m_buffer.size() * 2, m_nEnd + want));
    // Nothing read, or a read error, ends the input for good, so the device must not return 0
    // while more is still to come.
    const qint64 got = m_device->read(m_buffer.data() + m_nEnd, want);
    if (got <= 0) {
        m_bEof = true;
        return false;
    }
    m_nEnd += int(got);
    return true;
}

XmlScanner::Token XmlScanner::next()
{
    if (hasError())
        return Invalid;
    if (m_token == EndDocument)
        return EndDocument;
    // A self-closing tag gives two tokens. Nothing is scanned in between, so the name set for the
    // start still stands for the end.
    if (m_bPendingEnd) {
        m_bPendingEnd = false;
        m_token = EndElement;
        return m_token;
    }
    for (;;) {
        switch (scan()) {
        case Done:
            return m_token;
        case Failed:
            return Invalid;
        case NeedMore:
            // A token that is not text is held whole until it ends: only so long.
            if (m_nEnd - m_nPos >= kMaxTokenSize) {
                fail("a tag or markup longer than 4 MB");
                return Invalid;
            }
            fill(); // at the end of the input the scan sees m_bEof
            break;
        case Skipped:
            break;
        }
    }
}

XmlScanner::Step XmlScanner::scan()
{
    if (m_nPos >= m_nEnd) {
        if (!m_bEof)
            return NeedMore;
        if (!m_openSizes.empty() || !m_bRootSeen)
            return fail("premature end of document");
        m_token = EndDocument;
        return Done;
    }
    const char *base = m_buffer.constData();
    const char *p = base + m_nPos;
    const char *e = base + m_nEnd;
    if (!m_bStarted) {
        // Waits for three bytes so that a byte order mark is not cut in two; a UTF-8 mark is
        // passed over and a UTF-16 one refused. Skipped then sends next() back to scan() for the
        // first token.
        if (e - p < 3 && !m_bEof)
            return NeedMore;
        const auto b0 = uchar(p[0]);
        const auto b1 = e - p > 1 ? uchar(p[1]) : 0;
        if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE))
            return fail("the document is not in UTF-8");
        m_bStarted = true;
        if (e - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
            m_nPos += 3;
        return Skipped;
    }
    if (*p != '<')
        return scanCharacters(p, e);
    if (e - p < 2)
        return m_bEof ? fail("the document ends inside a tag") : NeedMore;
    if (p[1] == '/')
        return scanEndTag(p, e);
    if (p[1] == '?' || p[1] == '!')
        return scanMarkup(p, e);
    return scanStartTag(p, e);
}

XmlScanner::Step XmlScanner::scanCharacters(const char *p, const char *e)
{
    const char *lt = scannerFindChar(p, e, '<');
    if (!lt && !m_bEof) {
        // A long text comes a piece at a time, never whole (those who take it join the
        // pieces), cut where neither a reference nor a line end is split.
        if (e - p < kCharactersPiece)
            return NeedMore;
        // The cut backs off to before a last '&' that has no ';' yet, then to before a '\r' whose
        // '\n' may still come: a window ending in "x &am" gives its text up to the space. A UTF-8
        // character can still be split, so pieces have to be joined as bytes before they are
        // converted.
        lt = e;
        const char *amp = static_cast<const char *>(memrchr(p, '&', size_t(e - p)));
        if (amp && !scannerFindChar(amp, e, ';'))
            lt = amp;
        if (lt > p && lt[-1] == '\r')
            --lt;
        // Nothing is left to give: a piece this long without a ';' after its '&' holds no
        // reference, and returning no text would make no progress.
        if (lt == p)
            return fail("an unknown or invalid reference");
    } else if (!lt) {
        lt = e;
    }
    const int n = int(lt - p);
    if (m_openSizes.empty()) {
        // Outside the root element only white space may stand.
        if (!std::all_of(p, lt, scannerIsSpace))
            return fail(m_bRootSeen ? "content after the root element"
                                    : "text before the root element");
        m_nPos += n;
        return Skipped;
    }
    // Text without references or carriage returns is given straight from the window; other text is
    // decoded into m_decoded, which a later token may overwrite.
    if (std::memchr(p, '&', size_t(n)) || std::memchr(p, '\r', size_t(n))) {
        m_decoded.clear();
        int failedAt = 0;
        if (!decode(p, n, m_decoded, false, &failedAt)) {
            m_nPos += failedAt; // the error's line is the reference's
            return fail("an unknown or invalid reference");
        }
        m_pText = m_decoded.data();
        m_nText = int(m_decoded.size());
    } else {
        m_pText = p;
        m_nText = n;
    }
    m_nPos += n;
    m_token = Characters;
    return Done;
}

XmlScanner::Step XmlScanner::scanEndTag(const char *p, const char *e)
{
    const char *gt = scannerFindChar(p + 2, e, '>');
    if (!gt)
        return m_bEof ? fail("the document ends inside a tag") : NeedMore;
    const char *nameEnd = gt;
    while (nameEnd > p + 2 && scannerIsSpace(nameEnd[-1]))
        --nameEnd;
    const int n = int(nameEnd - (p + 2));
    if (m_openSizes.empty())
        return fail("an end tag without its start tag");
    // Open names lie end to end in m_openNames, their sizes in m_openSizes. With worksheet and row
    // open these hold "worksheetrow" and 9, 3, so an end tag of row is compared with the 3 bytes
    // from offset 9, and the names are then cut back to 9 bytes.
    const int top = m_openSizes.back();
    const size_t topAt = m_openNames.size() - size_t(top);
    if (top != n || std::memcmp(m_openNames.data() + topAt, p + 2, size_t(n)) != 0)
        return fail("an end tag that does not match its start tag");
    m_openNames.resize(topAt);
    m_openSizes.pop_back();
    setName(p + 2, n);
    m_nPos += int(gt + 1 - p);
    m_token = EndElement;
    return Done;
}

// Position, name and open elements change only once the whole tag has been scanned, so a tag cut
// off by the window's end can simply be scanned again when more input is there.
XmlScanner::Step XmlScanner::scanStartTag(const char *p, const char *e)
{
    if (m_bRootSeen && m_openSizes.empty())
        return fail("content after the root element");
    auto more = [this] { return m_bEof ? fail("the document ends inside a tag") : NeedMore; };
    const char *q = p + 1;
    while (q < e && !scannerIsSpace(*q) && *q != '>' && *q != '/')
        ++q;
    if (q == e)
        return more();
    const char *name = p + 1;
    const int nameSize = int(q - name);
    if (nameSize == 0)
        return fail("an element without a name");
    m_attributes.clear();
    bool selfClosing = false;
    for (;;) {
        const char *before = q;
        while (q < e && scannerIsSpace(*q))
            ++q;
        if (q == e)
            return more();
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            if (q + 1 == e)
                return more();
            if (q[1] != '>')
                return fail("a malformed tag");
            q += 2;
            selfClosing = true;
            break;
        }
        // The loop has come past a value without meeting white space, as in a="1"b="2".
        if (q == before)
            return fail("attributes not separated by white space");
        const char *attrName = q;
        while (q < e && !scannerIsSpace(*q) && *q != '=' && *q != '>' && *q != '/')
            ++q;
        if (q == e)
            return more();
        const int attrNameSize = int(q - attrName);
        while (q < e && scannerIsSpace(*q))
            ++q;
        if (q == e)
            return more();
        if (attrNameSize == 0 || *q != '=')
            return fail("an attribute without a value");
        ++q;
        while (q < e && scannerIsSpace(*q))
            ++q;
        if (q == e)
            return more();
        const char quote = *q;
        if (quote != '"' && quote != '\'')
            return fail("an attribute value without quotes");
        const char *value = ++q;
        const char *valueEnd = scannerFindChar(value, e, quote);
        if (!valueEnd)
            return more();
        const auto valueSize = size_t(valueEnd - value);
        if (std::memchr(value, '<', valueSize))
            return fail("'<' in an attribute value");
        // Decoded here only to refuse a bad reference while the tag can still fail; the raw bytes
        // are kept, and attributeValue() decodes them when asked.
        if (std::memchr(value, '&', valueSize)) {
            m_decoded.clear();
            if (!decode(value, int(valueSize), m_decoded, true))
                return fail("an unknown or invalid reference");
        }
        m_attributes.push_back({attrName, attrNameSize, value, int(valueSize)});
        q = valueEnd + 1;
    }
    // A self-closing element is not pushed and takes no room, so the limits do not apply to it.
    if (!selfClosing &&
        (m_openSizes.size() >= size_t(kMaxDepth) ||
         m_openNames.size() + size_t(nameSize) > size_t(kMaxOpenNames)))
        return fail("elements nested more than 1024 deep, or open with names of more than 64 kB");
    setName(name, nameSize);
    m_bRootSeen = true;
    if (selfClosing) {
        m_bPendingEnd = true;
    } else {
        m_openNames.append(name, size_t(nameSize));
        m_openSizes.push_back(nameSize);
    }
    m_nPos += int(q - p);
    m_token = StartElement;
    return Done;
}

// Gets the declaration up to its closing mark, so running out of bytes here means a malformed one,
// not NeedMore. Moving m_nPos is left to scanMarkup().
XmlScanner::Step XmlScanner::scanDeclaration(const char *p, const char *e)
{
    // <?xml version="1.0" encoding="..."?>: UTF-8 (or no encoding named) only.
    const char *at = scannerFind(p, e, "encoding", 8);
    if (!at)
        return Skipped;
    at += 8;
    while (at < e && (scannerIsSpace(*at) || *at == '='))
        ++at;
    if (at == e || (*at != '"' && *at != '\''))
        return fail("a malformed XML declaration");
    const char *valueEnd = scannerFindChar(at + 1, e, *at);
    if (!valueEnd)
        return fail("a malformed XML declaration");
    const QByteArray encoding = QByteArray(at + 1, int(valueEnd - at - 1)).toLower();
    if (encoding != "utf-8" && encoding != "utf8")
        return fail("the document is not in UTF-8");
    return Skipped;
}

XmlScanner::Step XmlScanner::scanMarkup(const char *p, const char *e)
{
    auto more = [this](const char *what) { return m_bEof ? fail(what) : NeedMore; };
    if (p[1] == '?') {
        // The search starts after the opening bytes, so that their question mark cannot also serve
        // as the closing one. The same holds for a comment's dashes below.
        const char *end = scannerFind(p + 2, e, "?>", 2);
        if (!end)
            return more("the document ends inside a processing instruction");
        // White space must follow "<?xml": an "<?xml-stylesheet" instruction is no declaration and
        // is skipped unread.
        if (end - p >= 6 && std::memcmp(p, "<?xml", 5) == 0 && scannerIsSpace(p[5]) &&
            scanDeclaration(p, end) == Failed)
            return Failed;
        m_nPos += int(end + 2 - p);
        return Skipped;
    }
    if (e - p < 4)
        return more("the document ends inside markup");
    if (std::memcmp(p, "<!--", 4) == 0) {
        const char *end = scannerFind(p + 4, e, "-->", 3);
        if (!end)
            return more("the document ends inside a comment");
        m_nPos += int(end + 3 - p);
        return Skipped;
    }
    if (e - p < 9)
        return more("the document ends inside markup");
    if (std::memcmp(p, "<![CDATA[", 9) == 0) {
        if (m_openSizes.empty())
            return fail("a CDATA section outside the root element");
        const char *end = scannerFind(p + 9, e, "]]>", 3);
        if (!end)
            return more("the document ends inside a CDATA section");
        // Given as it stands, with no references decoded. Unlike other text it comes whole, so
        // next() holds it to kMaxTokenSize.
        m_pText = p + 9;
        m_nText = int(end - m_pText);
        m_nPos += int(end + 3 - p);
        m_token = Characters;
        return Done;
    }
    if (std::memcmp(p, "<!DOCTYPE", 9) == 0) {
        if (m_bRootSeen)
            return fail("a document type inside the document");
        // Skipped whole, with its internal subset in brackets if any.
        const char *q = p + 9;
        // Entities declared inside are not kept, so decode() refuses a reference to one as
        // unknown.
        while (q < e && *q != '[' && *q != '>')
            ++q;
        if (q == e)
            return more("the document ends inside its document type");
        if (*q == '[') {
            // A ']' closes the subset only when '>' follows, with at most white space between; the
            // one in 'x]y' is passed over and the search goes on behind it.
            for (;;) {
                q = scannerFindChar(q + 1, e, ']');
                if (!q)
                    return more("the document ends inside its document type");
                const char *r = q + 1;
                while (r < e && scannerIsSpace(*r))
                    ++r;
                if (r == e)
                    return more("the document ends inside its document type");
                if (*r == '>') {
                    q = r;
                    break;
                }
            }
        }
        m_nPos += int(q + 1 - p);
        return Skipped;
    }
    return fail("unknown markup");
}

// Appends to out, which the caller clears; after a failure it holds what came before the bad
// reference. Line ends become '\n' in text and a space in an attribute value, a '\r\n' pair
// counting as one in text. A decoded character is not looked at again: "&amp;lt;" gives "&lt;",
// and "&#10;" stays a line end even in an attribute.
bool XmlScanner::decode(const char *p, int n, std::string &out, bool attributeValue, int *failedAt)
{
    const char *begin = p;
    const char *e = p + n;
    auto bad = [&] {
        if (failedAt)
            *failedAt = int(p - begin);
        return false;
    };
    while (p < e) {
        // A run of ordinary bytes at once.
        const char *run = p;
        while (p < e && *p != '&' && *p != '\r' && !(attributeValue && (*p == '\n' || *p == '\t')))
            ++p;
        out.append(run, size_t(p - run));
        if (p == e)
            break;
        if (*p == '\r') {
            out += attributeValue ? ' ' : '\n';
            p += (p + 1 < e && p[1] == '\n') ? 2 : 1;
            continue;
        }
        if (*p != '&') {
            out += ' ';
            ++p;
            continue;
        }
        const char *semi = scannerFindChar(p + 1, e, ';');
        if (!semi)
            return bad();
        const char *ref = p + 1;
        const int refSize = int(semi - ref);
        if (refSize >= 2 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            const uint base = hex ? 16 : 10;
            const char *d = ref + (hex ? 2 : 1);
            if (d == semi)
                return bad();
            uint code = 0;
            for (; d < semi; ++d) {
                // 99 lies above both bases, so a character that is no digit of the base is
                // refused, a capital X after '#' among them.
                uint digit = 99;
                if (*d >= '0' && *d <= '9')
                    digit = uint(*d - '0');
                else if (hex && *d >= 'a' && *d <= 'f')
                    digit = uint(*d - 'a' + 10);
                else if (hex && *d >= 'A' && *d <= 'F')
                    digit = uint(*d - 'A' + 10);
                if (digit >= base)
                    return bad();
                // For "#x41" the code goes from 4 to 4 * 16 + 1 = 65, the letter A. Testing the
                // bound after each digit keeps the product from overflowing however long the
                // number is.
                code = code * base + digit;
                if (code > 0x10FFFF)
                    return bad();
            }
            if (!scannerIsXmlChar(code))
                return bad();
            scannerAppendUtf8(out, code);
        } else if (scannerIs(ref, refSize, "lt")) {
            out += '<';
        } else if (scannerIs(ref, refSize, "gt")) {
            out += '>';
        } else if (scannerIs(ref, refSize, "amp")) {
            out += '&';
        } else if (scannerIs(ref, refSize, "quot")) {
            out += '"';
        } else if (scannerIs(ref, refSize, "apos")) {
            out += '\'';
        } else {
            return bad();
        }
        p = semi + 1;
    }
    return true;
}

// Compares the whole name, prefix included, as in "r:id". When the attribute is missing, out keeps
// what it held.
bool XmlScanner::attribute(const char *qualifiedName, std::string &out) const
{
    const int n = int(std::strlen(qualifiedName));
    for (int i = 0; i < attributeCount(); ++i) {
        const Attribute &a = m_attributes[size_t(i)];
        if (a.nameSize == n && std::memcmp(a.name, qualifiedName, size_t(n)) == 0) {
            attributeValue(i, out);
            return true;
        }
    }
    return false;
}

const char *XmlScanner::attributeName(int index, int &size) const
{
    const Attribute &a = m_attributes.at(size_t(index));
    size = a.nameSize;
    return a.name;
}

void XmlScanner::attributeValue(int index, std::string &out) const
{
    const Attribute &a = m_attributes.at(size_t(index));
    out.clear();
    const char *e = a.value + a.valueSize;
    if (std::any_of(a.value, e, [](char c) { return c == '&' || scannerIsSpace(c); }))
        decode(a.value, a.valueSize, out, true); // checked when the tag was scanned
    else
        out.assign(a.value, size_t(a.valueSize));
}

// To be called right after a StartElement: depth counts that element and those open inside it, and
// the walk ends with its own end tag. Text of nested elements is gathered too. With a null out the
// same walk skips the element, still checking its markup.
bool XmlScanner::walkElement(std::string *out, size_t limit, bool *tooLong, bool stop)
{
    int depth = 1;
    for (;;) {
        switch (next()) {
        case Characters:
            if (!out)
                break;
            // Bytes already in out count: with a limit of 10 and 8 held, a piece of 5 gives 2 more
            // and sets tooLong. out must not be over the limit on entry, or the subtraction would
            // wrap round.
            if (out->size() + size_t(m_nText) > limit) {
                out->append(m_pText, limit - out->size());
                if (tooLong)
                    *tooLong = true;
                // The scanner is left in the middle of the element, so this is for a caller that
                // reads no further.
                if (stop)
                    return true;
                out = nullptr; // the rest is skipped
                break;
            }
            out->append(m_pText, size_t(m_nText));
            break;
        case StartElement:
            ++depth;
            break;
        case EndElement:
            if (--depth == 0)
                return true;
            break;
        default:
            return false;
        }
    }
}

bool XmlScanner::readElementText(std::string &out)
{
    return walkElement(&out);
}

bool XmlScanner::readElementText(std::string &out, size_t limit, bool &tooLong, bool stop)
{
    // Cleared here because walkElement() only ever sets it. A cut text returns true as well, so
    // the caller has to look at tooLong.
    tooLong = false;
    return walkElement(&out, limit, &tooLong, stop);
}

bool XmlScanner::skipElement()
{
    return walkElement(nullptr);
}

} // namespace QXlsx
