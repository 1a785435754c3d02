#include "widgets/sheet/ImportResult.h"

#include "app/i18n/AppLanguageTr.h"

#include <QDir>

#include <algorithm>

namespace {

QString resultTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

} // namespace

void ImportResult::clear()
{
    m_header.clear();
    m_bHeader = false;
    m_rows.clear();
    m_nDone = 0;
}

void ImportResult::setHeader(const QVariantList &inputHeader)
{
    m_header = inputHeader;
    m_bHeader = true;
}

void ImportResult::addRow(const QVariantList &cells, bool done, const QString &reason)
{
    m_rows.append(Row {cells, done, done ? QString() : reason});
    if (done)
        ++m_nDone;
}

ImportResult::Kind ImportResult::kindOf(int done, int refused)
{
    if (done + refused <= 0)
        return NothingToDo;
    if (refused <= 0)
        return AllDone;
    return done > 0 ? SomeRefused : NoneDone;
}

ImportResult::MessageType ImportResult::messageTypeOf(Kind kind)
{
    switch (kind) {
    case AllDone:
        return Success;
    case NoneDone:
        return Failure;
    default:
        return Warning;
    }
}

QString ImportResult::statusText(bool done, const QString &reason)
{
    if (done)
        return resultTr("TK_Success");
    return reason.isEmpty() ? resultTr("TK_Fail")
                            : resultTr("TK_Fail") + QLatin1Char('(') + reason + QLatin1Char(')');
}

QString ImportResult::columnCaption()
{
    return resultTr("TK_ImportResultColumn");
}

QString ImportResult::summary() const
{
    switch (kind()) {
    case AllDone:
        return AppLanguageTr::withArgs("TK_ImportAllDone", {QString::number(total())});
    case SomeRefused:
        return AppLanguageTr::withArgs("TK_ImportSomeRefused",
                                       {QString::number(refusedCount()), QString::number(total())});
    case NoneDone:
        return AppLanguageTr::withArgs("TK_ImportNoneDone", {QString::number(total())});
    default:
        return resultTr("TK_ImportNothingToDo");
    }
}

QString ImportResult::report(const QString &note, const ExcelSaveResult &saved) const
{
    QStringList parts {summary()};
    if (!note.isEmpty() && note != parts.first())
        parts << note;
    if (saved.isSaved())
        parts << resultTr("TK_ImportResultSavedTo") + QLatin1Char(' ') +
                        QDir::toNativeSeparators(saved.filePath());
    else if (!saved.filePath().isEmpty())
        parts << AppLanguageTr::withReason(resultTr("TK_ImportWriteRsFaile"), saved.reasonText());
    return parts.join(QStringLiteral("; "));
}

ImportResult::MessageType ImportResult::messageType(bool noteIsTrouble,
                                                    const ExcelSaveResult &saved) const
{
    MessageType type = messageTypeOf(kind());
    if (type == Success && (noteIsTrouble || (!saved.isSaved() && !saved.filePath().isEmpty())))
        type = Warning;
    return type;
}

QList<QVariantList> ImportResult::sheetRows() const
{
    int width = m_bHeader ? m_header.size() : 0;
    for (const Row &r : m_rows)
        width = std::max(width, int(r.cells.size()));
    auto padded = [width](QVariantList cells) {
        while (cells.size() < width)
            cells << QString();
        return cells;
    };
    QList<QVariantList> out;
    if (m_bHeader)
        out << (padded(m_header) << columnCaption());
    for (const Row &r : m_rows)
        out << (padded(r.cells) << statusText(r.done, r.reason));
    return out;
}
