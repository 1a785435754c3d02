#include "widgets/sheet/ExcelHelper.h"

#include "platform/xlsx/xlsxdateserial.h"
#include "platform/xlsx/xlsxdocument.h"
#include "widgets/sheet/xls/XlsBook.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

#include <cmath>

ExcelHelper::ExcelHelper(QObject *parent)
    : QObject(parent)
{
}

ExcelHelper *ExcelHelper::instance()
{
    // Made once, on first use from whatever thread, and kept until the process ends.
    static ExcelHelper *s_instance = [] {
        auto *helper = new ExcelHelper();
        // Whatever thread comes first, the helper belongs to the main thread,
        // which outlives every worker.
        if (QCoreApplication::instance())
            helper->moveToThread(QCoreApplication::instance()->thread());
        return helper;
    }();
    return s_instance;
}

bool ExcelHelper::isEmptyRow(const QVariantList &row)
{
    for (const QVariant &v : row) {
        if (!v.toString().isEmpty())
            return false;
    }
    return true;
}

QList<QVariantList> ExcelHelper::getExcelList(const QString &filePath, QVariantList &header)
{
    const QString suffix = QFileInfo(filePath).suffix();
    const bool isXlsx = suffix.contains(QLatin1String("xlsx"), Qt::CaseInsensitive);
    qDebug() << "ExcelHelper::getExcelList file bxlsx " << isXlsx << suffix;
    return isXlsx ? readXlsx(filePath, header) : readXls(filePath, header);
}

QList<QVariantList> ExcelHelper::readXlsx(const QString &filePath, QVariantList &header)
{
    QList<QVariantList> rows;
    QXlsx::Document doc(filePath);
    if (!doc.isLoadPackage()) {
        qWarning() << "ExcelHelper::getExcelList cannot read" << filePath << ":"
                   << doc.errorString();
        return rows;
    }
    const QXlsx::Worksheet *sheet = doc.currentWorksheet();
    const QXlsx::CellRange range = doc.dimension();
    if (!sheet || !range.isValid())
        return rows;
    const int width = range.columnCount();
    if (qint64(sheet->cells().size()) * width > kMaxValues) {
        qWarning() << "ExcelHelper::getExcelList" << filePath << "holds more than" << kMaxValues
                   << "values";
        return rows;
    }
    // Rows without stored cells are empty and dropped, so only stored rows are visited.
    for (const auto &stored : sheet->cells()) {
        const int r = stored.first;
        if (r < range.firstRow() || r > range.lastRow())
            continue;
        QVariantList row;
        row.reserve(width);
        for (int c = range.firstColumn(); c <= range.lastColumn(); ++c) {
            const QXlsx::Cell *cell = doc.cellAt(r, c);
            if (!cell || cell->value().isNull()) {
                row.append(QString());
            } else if (cell->isDateTime()) {
                const QDateTime dt = cell->dateTime();
                if (dt.date() == QDate(1899, 12, 31))
                    row.append(QString());
                else
                    row.append(dt);
            } else {
                row.append(cell->value());
            }
        }
        if (isEmptyRow(row))
            continue;
        if (r == range.firstRow())
            header = row;
        else
            rows.append(row);
    }
    return rows;
}

QString ExcelHelper::xlsCellText(const Xls::XlsBook &book, const Xls::XlsCell &cell)
{
    auto numberText = [&](double value) -> QString {
        if (!std::isfinite(value))
            return QString();
        if (book.globals().isDateFormat(cell.xfIndex())) {
            const QDateTime dt = QXlsx::DateSerial::fromNumber(value);
            if (dt.isValid()) {
                if (value < 1.0)
                    return dt.time().toString(QStringLiteral("HH:mm:ss"));
                if (dt.time() == QTime(0, 0))
                    return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
                return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            }
        }
        // Whole numbers without a fraction ("13800138000", not "1.38e+10").
        if (value == std::floor(value) && std::fabs(value) < 1e15)
            return QString::number(qint64(value));
        return QString::number(value, 'g', 15);
    };

    switch (cell.kind()) {
    case Xls::XlsCell::Text8:
        return QString::fromLatin1(*cell.text8());
    case Xls::XlsCell::Text16:
        return *cell.text16();
    case Xls::XlsCell::Integer:
        if (cell.isBoolean())
            return cell.integerValue() ? QStringLiteral("true") : QStringLiteral("false");
        return numberText(cell.integerValue());
    case Xls::XlsCell::Floating:
        return numberText(cell.floatingValue());
    case Xls::XlsCell::FormulaKind: {
        const Xls::XlsFormulaResult *f = cell.formula().get();
        if (!f)
            return QString();
        switch (f->resultKind()) {
        case Xls::XlsFormulaResult::ResultNumber:
            return numberText(f->number());
        case Xls::XlsFormulaResult::ResultBoolean:
            return f->boolean() ? QStringLiteral("true") : QStringLiteral("false");
        case Xls::XlsFormulaResult::ResultText:
            return f->text16();
        default:
            return QString();
        }
    }
    default:
        return QString();
    }
}

QList<QVariantList> ExcelHelper::readXls(const QString &filePath, QVariantList &header)
{
    QList<QVariantList> rows;
    Xls::XlsBook book;
    if (!book.load(filePath)) {
        qWarning() << "ExcelHelper::getExcelList cannot read" << filePath << ":"
                   << book.errorString();
        return rows;
    }
    const std::shared_ptr<Xls::XlsSheet> sheet = book.sheet(0);
    if (!sheet) {
        qWarning() << "ExcelHelper::getExcelList no worksheet in" << filePath << book.errorString();
        return rows;
    }
    const int rowCount = sheet->rowCount();
    const int columnCount = sheet->columnCount();
    if (qint64(sheet->storedRowCount()) * columnCount > kMaxValues) {
        qWarning() << "ExcelHelper::getExcelList" << filePath << "holds more than" << kMaxValues
                   << "values";
        return rows;
    }
    for (int r = 0; r < rowCount; ++r) {
        // A row where no record set anything is empty and dropped.
        if (!sheet->hasCellsInRow(r))
            continue;
        QVariantList row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            const Xls::XlsCell *cell = sheet->cell(r, c);
            row.append(cell ? xlsCellText(book, *cell) : QString());
        }
        if (isEmptyRow(row))
            continue;
        if (r == 0)
            header = row;
        else
            rows.append(row);
    }
    return rows;
}

void ExcelHelper::setExcel(const QString &filePath, const QList<QVariantList> &rows)
{
    // Always a new workbook: nothing of an older file at that path survives.
    QXlsx::Document doc;
    qDebug() << "ExcelHelper::setExcel file" << filePath;
    if (!rows.isEmpty()) {
        QXlsx::Format format;
        format.setNumberFormatIndex(49);
        for (int i = 0; i < rows.size(); ++i) {
            const QVariantList &row = rows.at(i);
            for (int j = 0; j < row.size(); ++j) {
                QString text = row.at(j).toString();
                if (text.contains(QLatin1String("RED##"))) {
                    format.setFontColor(Qt::red);
                    text.remove(QStringLiteral("RED##"));
                } else {
                    format.setFontColor(Qt::black);
                }
                if (!doc.write(i + 1, j + 1, QVariant(text), format))
                    qWarning() << "ExcelHelper::setExcel cannot write row" << i + 1 << "column"
                               << j + 1;
            }
        }
    }
    const bool ok = doc.saveAs(filePath);
    if (!ok)
        qWarning() << "ExcelHelper::setExcel cannot save" << filePath << ":" << doc.errorString();
    emit sig_saveExcelFinish(filePath, ok);
}
