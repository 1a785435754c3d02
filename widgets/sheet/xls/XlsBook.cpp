/*
 * Turns a compound file or a bare BIFF8 stream into worksheets that can be asked for by index.
 * Both load functions go through loadCompoundFile() to loadStream(), which drops the previous
 * workbook's state before parseStream() walks the substreams. The globals come first, since they
 * hold the sheet list and can stop the read by being encrypted or damaged. m_worksheets,
 * m_sheetInfo and m_sheets run in parallel: one index means the same worksheet in all three.
 */
#include "widgets/sheet/xls/XlsBook.h"

#include "widgets/sheet/xls/XlsBof.h"
#include "widgets/sheet/xls/XlsCompoundFile.h"

#include <algorithm>

namespace Xls {

namespace {

constexpr quint16 kBofGlobals = 0x0005;
constexpr quint16 kBofWorksheet = 0x0010;

QString encryptedText()
{
    return QStringLiteral("the workbook is encrypted (it needs a password to open)");
}

QString globalsDamagedText(const Record::Damage &damage)
{
    return QStringLiteral("the workbook's globals are cut short or hold a damaged record "
                          "(damaged): %1")
            .arg(damage.text());
}

} // namespace

// The empty workbook is made here because globals() dereferences m_workbook even when nothing has
// been loaded.
XlsBook::XlsBook()
    : m_workbook(std::make_unique<Workbook>())
{
}

XlsBook::~XlsBook() = default;

bool XlsBook::load(const QString &fileName)
{
    // Read-only, leaving the file free for others to read and write.
    m_strError.clear();
    CompoundFile file;
    if (!file.open(fileName)) {
        m_strError = file.errorString();
        return false;
    }
    return loadCompoundFile(file);
}

bool XlsBook::loadData(const QByteArray &data)
{
    m_strError.clear();
    CompoundFile file;
    if (!file.openData(data)) {
        m_strError = file.errorString();
        return false;
    }
    return loadCompoundFile(file);
}

bool XlsBook::loadCompoundFile(const CompoundFile &file)
{
    QByteArray stream;
    if (!file.readRootStream(QStringLiteral("Workbook"), stream)) {
        // A password-protected XLSX package is a compound file too.
        QByteArray package;
        if (file.readRootStream(QStringLiteral("EncryptedPackage"), package)) {
            // An empty stream drops the sheets of an earlier load. This has to come before the
            // next two lines: loadStream() clears m_bEncrypted and may set an error text of its
            // own.
            loadStream(QByteArray());
            m_bEncrypted = true;
            m_strError = encryptedText();
            return false;
        }
        // Set before loadStream(), which looks for a reason only when none stands yet. The load
        // still returns true, with no worksheets and this text.
        m_strError = QStringLiteral("no Workbook stream");
    }
    loadStream(stream);
    return !m_bEncrypted;
}

void XlsBook::loadStream(const QByteArray &stream)
{
    m_workbook = std::make_unique<Workbook>();
    m_worksheets.clear();
    m_sheetInfo.clear();
    m_bEncrypted = false;
    m_nGlobalsEnd = 0;
    m_sheets.clear();
    parseStream(stream);
    // One empty slot for each worksheet, so that sheet() can index m_sheets with any index
    // worksheet() accepts.
    m_sheets.resize(m_worksheets.size());
    if (m_worksheets.empty() && m_strError.isEmpty() && !m_bEncrypted)
        m_strError = noWorksheetReason(stream);
}

// Tests run from the start of the stream onwards and the first that fits gives the reason, so each
// later text may take for granted that the stream has data and begins with a BOF.
QString XlsBook::noWorksheetReason(const QByteArray &stream) const
{
    quint16 code = 0;
    if (stream.isEmpty())
        return QStringLiteral("the Workbook stream is empty");
    if (!Record::peekCode(stream, 0, code) || code != CodeBOF)
        return QStringLiteral("the Workbook stream does not begin with a BOF record (damaged)");
    int listed = 0;
    for (const BoundSheet &sheet : m_workbook->boundSheets())
        listed += sheet.sheetKind() == BoundSheet::WorksheetKind ? 1 : 0;
    if (listed > 0)
        return QStringLiteral("none of the %1 worksheets the workbook lists can be read (damaged)")
                .arg(listed);
    if (m_nGlobalsEnd < quint32(stream.size()))
        return QStringLiteral("the records after the workbook's globals are no worksheet "
                              "(damaged)");
    return QStringLiteral("the workbook holds no worksheet");
}

// Each turn of the loop handles one substream, starting at its BOF, and moves pos past it. With a
// usable sheet list the first turn ends the parse through readListedSheets(); otherwise the loop
// goes on in stream order.
void XlsBook::parseStream(const QByteArray &stream)
{
    quint32 pos = 0;
    quint16 code = 0;
    if (!Record::peekCode(stream, pos, code) || code != CodeBOF)
        return;
    while (true) {
        // The length is checked before bof.read(), so a damaged BOF is handled here by its
        // position: at 0 it is the globals' and ends the whole read, later on it costs one sheet
        // at most.
        const Record::Damage fault = Record::lengthFault(stream, pos);
        if (fault.isDamaged() && pos == 0) {
            m_strError = globalsDamagedText(fault);
            return;
        }
        if (fault.isDamaged()) {
            // A worksheet whose BOF is damaged is there, damaged from its start.
            if (Record::u16At(stream, pos + 6) == kBofWorksheet) {
                m_worksheets.push_back(std::make_unique<Worksheet>());
                m_sheetInfo.push_back(SheetInfo());
                m_worksheets.back()->read(stream, pos);
            }
            break;
        }
        BOF bof;
        const quint32 bofSize = bof.read(stream, pos);
        if (bofSize == 0)
            break;
        quint32 used = 0;
        if (bof.type() == kBofGlobals) {
            used = m_workbook->read(stream, pos);
            if (m_workbook->isEncrypted()) {
                m_bEncrypted = true;
                m_strError = encryptedText();
                return;
            }
            // The shared strings and the formats the cells need come from the globals: a
            // damaged record there leaves no sheet to read as it is.
            if (m_workbook->damage().isDamaged()) {
                m_strError = globalsDamagedText(m_workbook->damage());
                return;
            }
            if (pos == 0)
                m_nGlobalsEnd = used;
            // A false result means that no listed sheet could be read and none was added, so the
            // loop simply continues behind the globals.
            if (pos == 0 && used > 0 && readListedSheets(stream, used))
                return;
        } else if (bof.type() == kBofWorksheet) {
            m_worksheets.push_back(std::make_unique<Worksheet>());
            m_sheetInfo.push_back(SheetInfo());
            used = m_worksheets.back()->read(stream, pos);
        } else {
            used = bofSize; // chart, macro sheet, module, workspace: only its BOF
        }
        // Without progress the loop would read the same position forever.
        if (used == 0)
            break;
        pos += used;
        if (pos >= quint32(stream.size()) || !Record::peekCode(stream, pos, code) ||
            code != CodeBOF)
            break;
    }
}

// Reads in offset order but adds the sheets in tab order. Nothing reaches m_worksheets until at
// least one sheet was read, which lets the caller fall back to stream order after false.
bool XlsBook::readListedSheets(const QByteArray &stream, quint32 globalsEnd)
{
    // Each worksheet is read at the offset the globals list for it. Taken by
    // offset, a substream may begin neither inside the globals nor inside a
    // sheet already read, so a hostile list costs one pass over the stream.
    const QVector<BoundSheet> &listed = m_workbook->boundSheets();
    std::vector<int> order;
    for (int tab = 0; tab < listed.size(); ++tab) {
        if (listed.at(tab).sheetKind() == BoundSheet::WorksheetKind)
            order.push_back(tab);
    }
    // The overlap test below needs rising offsets. Being stable, the sort tries the earlier tab
    // first when two list the same offset.
    std::stable_sort(order.begin(), order.end(), [&listed](int a, int b) {
        return listed.at(a).streamPosition() < listed.at(b).streamPosition();
    });
    // Where the listed substreams (of every kind) begin: a worksheet's records end before
    // the next one, so that a damaged length cannot run on into it.
    std::vector<quint32> starts;
    for (const BoundSheet &sheet : listed)
        starts.push_back(sheet.streamPosition());
    std::sort(starts.begin(), starts.end());
    std::vector<std::unique_ptr<Worksheet>> byTab(size_t(listed.size()));
    quint32 end = globalsEnd;
    bool any = false;
    for (const int tab : order) {
        const quint32 pos = listed.at(tab).streamPosition();
        // The first start strictly beyond pos, so a repeated offset never gives an empty range.
        // With starts 500, 900 and 900, the sheet at 500 ends at 900 and one at 900 may run to the
        // end of the stream.
        const auto next = std::upper_bound(starts.cbegin(), starts.cend(), pos);
        const quint32 limit = next == starts.cend() ? quint32(stream.size())
                                                    : qMin(*next, quint32(stream.size()));
        // Only the end is cut off, so offsets still count from the start of the stream. The bytes
        // are not copied: they belong to stream, which must outlive this view.
        const QByteArray substream = QByteArray::fromRawData(stream.constData(), int(limit));
        quint16 code = 0;
        if (pos < end || !Record::peekCode(substream, pos, code) || code != CodeBOF)
            continue;
        // A BOF whose length is damaged still opens the worksheet listed there: it is read
        // as damaged, not left out for another sheet.
        BOF bof;
        if (!Record::lengthFault(substream, pos).isDamaged() && bof.read(substream, pos) != 0 &&
            bof.type() != kBofWorksheet)
            continue;
        auto worksheet = std::make_unique<Worksheet>();
        const quint32 used = worksheet->read(substream, pos);
        // Nothing read and no damage means there is no sheet here. A damaged one is kept even when
        // empty, so that its damage() can be seen.
        if (used == 0 && !worksheet->damage().isDamaged())
            continue;
        end = pos + used;
        byTab[size_t(tab)] = std::move(worksheet);
        any = true;
    }
    if (!any)
        return false;
    // Tabs without a worksheet are passed over, so index and tab can differ: for a sheet, a chart
    // and a sheet, the second worksheet has index 1 and tab 2.
    for (int tab = 0; tab < listed.size(); ++tab) {
        if (!byTab[size_t(tab)])
            continue;
        m_worksheets.push_back(std::move(byTab[size_t(tab)]));
        SheetInfo info;
        info.name = listed.at(tab).name();
        info.tab = tab;
        info.hidden = listed.at(tab).isHidden();
        m_sheetInfo.push_back(info);
    }
    return true;
}

std::shared_ptr<XlsSheet> XlsBook::sheet(int index) const
{
    const Worksheet *ws = worksheet(index);
    if (!ws)
        return nullptr;
    // worksheet() has already checked the index. The slot is held by reference, so the new view is
    // stored there and later calls share it.
    std::shared_ptr<XlsSheet> &view = m_sheets[size_t(index)];
    if (!view)
        view = std::make_shared<XlsSheet>(index, *m_workbook, *ws);
    return view;
}

const Worksheet *XlsBook::worksheet(int index) const
{
    if (index < 0 || index >= int(m_worksheets.size()))
        return nullptr;
    return m_worksheets[size_t(index)].get();
}

QString XlsBook::sheetName(int index) const
{
    if (index < 0 || index >= int(m_sheetInfo.size()))
        return QString();
    return m_sheetInfo[size_t(index)].name;
}

bool XlsBook::isSheetHidden(int index) const
{
    return index >= 0 && index < int(m_sheetInfo.size()) && m_sheetInfo[size_t(index)].hidden;
}

int XlsBook::currentSheetIndex() const
{
    if (m_worksheets.empty())
        return -1;
    const int active = m_workbook->activeTab();
    int firstVisible = -1;
    for (int i = 0; i < int(m_sheetInfo.size()); ++i) {
        const SheetInfo &info = m_sheetInfo[size_t(i)];
        if (info.hidden)
            continue;
        // The active tab counts every listed sheet, so it is compared with info.tab and not with
        // i. Sheets read in stream order have tab -1, which the test for active >= 0 keeps from
        // matching.
        if (active >= 0 && info.tab == active)
            return i;
        if (firstVisible < 0)
            firstVisible = i;
    }
    return firstVisible >= 0 ? firstVisible : 0;
}

} // namespace Xls
