#include "platform/xlsx/xlsxdocument.h"

#include "platform/xlsx/xlsxlimits.h"
#include "platform/xlsx/xlsxworkbookreader.h"
#include "platform/xlsx/xlsxworkbookwriter.h"

#include <QFile>
#include <QRegularExpression>

namespace QXlsx {

namespace {

// Largest workbook file we read into memory.
constexpr qint64 kMaxPackageSize = 512LL * 1024 * 1024;

// A password-protected workbook is not a zip archive but a compound file
// (the container of XLS files) holding the encrypted package as a stream
// named "EncryptedPackage".
bool isEncryptedPackage(const QByteArray &data)
{
    static const QByteArray kCompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (!data.startsWith(kCompoundFileSignature))
        return false;
    // Directory entry names are UTF-16LE.
    QByteArray name;
    for (const char ch : QByteArrayLiteral("EncryptedPackage"))
        name.append(ch).append('\0');
    return data.contains(name);
}

} // namespace

Document::Document(QObject *parent)
    : QObject(parent)
{
    resetToNew();
}

Document::Document(const QString &name, QObject *parent)
    : QObject(parent)
    , m_strName(name)
{
    load(AllSheets);
}

Document::Document(const QString &name, LoadMode mode, QObject *parent)
    : QObject(parent)
    , m_strName(name)
{
    load(mode);
}

bool Document::readPackage(const QString &name, std::shared_ptr<ZipSource> &package, QString &error,
                           bool &encrypted)
{
    encrypted = false;
    package = ZipSource::fromFile(name, error);
    if (!package)
        return false;
    if (package->size() > quint64(kMaxPackageSize)) {
        package.reset();
        error = QStringLiteral("file too large");
        return false;
    }
    // A zip archive is read where it lies, as it is needed; anything else is
    // small or refused, and read whole to tell an encrypted workbook.
    static const QByteArray kZipSignature("PK", 2);
    if (package->read(0, 2) != kZipSignature &&
        isEncryptedPackage(package->read(0, package->size()))) {
        package.reset();
        encrypted = true;
        error = QStringLiteral("the workbook is encrypted (it needs a password to open)");
        return false;
    }
    return true;
}

bool Document::readCurrentSheet(const QString &name, CellSink &sink, QString &error)
{
    std::shared_ptr<ZipSource> package;
    bool encrypted = false;
    if (!readPackage(name, package, error, encrypted))
        return false;
    WorkbookReader reader;
    reader.setCellSink(&sink);
    if (!reader.read(std::move(package))) {
        error = reader.errorString();
        return false;
    }
    return true;
}

void Document::load(LoadMode mode)
{
    resetToNew();
    if (!QFile::exists(m_strName))
        return;
    std::shared_ptr<ZipSource> package;
    if (!readPackage(m_strName, package, m_strError, m_bEncrypted))
        return;
    WorkbookReader reader;
    reader.setCurrentSheetOnly(mode == CurrentSheetOnly);
    if (!reader.read(std::move(package))) {
        m_strError = reader.errorString();
        return;
    }
    m_sheets = reader.takeSheets();
    m_nCurrent = reader.activeSheet();
    m_bDate1904 = reader.isDate1904();
    m_bLoaded = true;
}

Document::~Document() = default;

void Document::resetToNew()
{
    m_sheets.clear();
    m_sheets.push_back(std::make_unique<Worksheet>(QStringLiteral("Sheet1"), false));
    m_nCurrent = 0;
    m_bDate1904 = false;
    m_bLoaded = false;
    m_bEncrypted = false;
}

Worksheet *Document::currentWorksheet() const
{
    if (m_nCurrent < 0 || m_nCurrent >= int(m_sheets.size()))
        return nullptr;
    return m_sheets[size_t(m_nCurrent)].get();
}

QStringList Document::sheetNames() const
{
    QStringList names;
    for (const auto &s : m_sheets)
        names.append(s->sheetName());
    return names;
}

bool Document::selectSheet(const QString &name)
{
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets[i]->sheetName() == name) {
            m_nCurrent = int(i);
            return true;
        }
    }
    return false;
}

bool Document::addSheet(const QString &name)
{
    if (int(m_sheets.size()) >= kMaxSheets)
        return false;
    QString sheetName = name;
    if (sheetName.isEmpty()) {
        int n = int(m_sheets.size()) + 1;
        while (sheetNames().contains(QStringLiteral("Sheet%1").arg(n), Qt::CaseInsensitive))
            ++n;
        sheetName = QStringLiteral("Sheet%1").arg(n);
    } else if (sheetNames().contains(sheetName, Qt::CaseInsensitive) || sheetName.size() > 31 ||
               sheetName.contains(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]"))) ||
               sheetName.startsWith(QLatin1Char('\'')) || sheetName.endsWith(QLatin1Char('\''))) {
        return false;
    }
    m_sheets.push_back(std::make_unique<Worksheet>(sheetName, m_bDate1904));
    m_nCurrent = int(m_sheets.size()) - 1;
    return true;
}

CellRange Document::dimension() const
{
    const Worksheet *ws = currentWorksheet();
    return ws ? ws->dimension() : CellRange();
}

Cell *Document::cellAt(int row, int column) const
{
    const Worksheet *ws = currentWorksheet();
    return ws ? ws->cellAt(row, column) : nullptr;
}

QVariant Document::read(int row, int column) const
{
    const Worksheet *ws = currentWorksheet();
    return ws ? ws->read(row, column) : QVariant();
}

bool Document::write(int row, int column, const QVariant &value, const Format &format)
{
    Worksheet *ws = currentWorksheet();
    return ws && ws->write(row, column, value, format);
}

bool Document::insertImage(int row, int column, const QImage &image)
{
    Worksheet *ws = currentWorksheet();
    return ws && ws->insertImage(row, column, image);
}

bool Document::save() const
{
    return saveAs(m_strName);
}

bool Document::saveAs(const QString &name) const
{
    WorkbookWriter writer;
    if (!writer.write(name, m_sheets, m_nCurrent, m_bDate1904)) {
        m_strError = writer.errorString();
        return false;
    }
    return true;
}

} // namespace QXlsx

#include "moc_xlsxdocument.cpp"
