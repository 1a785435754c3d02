#include "widgets/sheet/xls/XlsBook.h"

#include "widgets/sheet/xls/XlsBof.h"
#include "widgets/sheet/xls/XlsCompoundFile.h"

namespace Xls {

XlsBook::XlsBook()
    : m_workbook(std::make_unique<Workbook>())
{
}

XlsBook::~XlsBook() = default;

bool XlsBook::load(const QString &fileName)
{
    // Read-only, leaving the file free for others to read and write.
    CompoundFile file;
    if (!file.open(fileName)) {
        m_strError = file.errorString();
        return false;
    }
    loadCompoundFile(file);
    return true;
}

bool XlsBook::loadData(const QByteArray &data)
{
    CompoundFile file;
    if (!file.openData(data)) {
        m_strError = file.errorString();
        return false;
    }
    loadCompoundFile(file);
    return true;
}

void XlsBook::loadCompoundFile(const CompoundFile &file)
{
    QByteArray stream;
    if (!file.readRootStream(QStringLiteral("Workbook"), stream))
        m_strError = QStringLiteral("no Workbook stream");
    loadStream(stream);
}

void XlsBook::loadStream(const QByteArray &stream)
{
    m_workbook = std::make_unique<Workbook>();
    m_worksheets.clear();
    parseStream(stream);
    buildSheets();
}

void XlsBook::parseStream(const QByteArray &stream)
{
    quint32 pos = 0;
    quint16 code = 0;
    if (!Record::peekCode(stream, pos, code) || code != CodeBOF)
        return;
    while (true) {
        BOF bof;
        const quint32 bofSize = bof.read(stream, pos);
        if (bofSize == 0)
            break;
        quint32 used = 0;
        if (bof.type() == 0x0005) {
            used = m_workbook->read(stream, pos);
        } else if (bof.type() == 0x0010) {
            m_worksheets.push_back(std::make_unique<Worksheet>());
            used = m_worksheets.back()->read(stream, pos);
        } else {
            used = bofSize; // chart, macro sheet, module, workspace: only its BOF
        }
        if (used == 0)
            break;
        pos += used;
        if (pos >= quint32(stream.size()) || !Record::peekCode(stream, pos, code) ||
            code != CodeBOF)
            break;
    }
}

void XlsBook::buildSheets()
{
    m_sheets.clear();
    int index = 0;
    for (const auto &ws : m_worksheets)
        m_sheets.push_back(std::make_shared<XlsSheet>(index++, *m_workbook, *ws));
}

std::shared_ptr<XlsSheet> XlsBook::sheet(int index) const
{
    if (index < 0 || index >= int(m_sheets.size()))
        return nullptr;
    return m_sheets[size_t(index)];
}

} // namespace Xls
