/*
 * Moves the end of a search span to the current time as long as the editor still holds what was
 * last recorded. rearm() records the editor's content, and follow() compares against that record,
 * writes the new end and records again. An edit by the operator is therefore noticed at the next
 * follow(), not when it happens.
 */
#include "widgets/calendar/SearchSpanClock.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>

#include <utility>

namespace {

const QLatin1Char kSeparator('~');

} // namespace

SearchSpanClock::SearchSpanClock(QDateTimeEdit *end)
    : QObject(end)
    , m_pEnd(end)
{
    setObjectName(QStringLiteral("searchSpanClock"));
    end->installEventFilter(this);
    rearm();
}

SearchSpanClock::SearchSpanClock(QLineEdit *span, const QString &format)
    : QObject(span)
    , m_pSpan(span)
    , m_strFormat(format)
{
    setObjectName(QStringLiteral("searchSpanClock"));
    span->installEventFilter(this);
    rearm();
}

SearchSpanClock *SearchSpanClock::of(const QObject *editor)
{
    // Both constructors set this object name; the lookup depends on it and on the clock being a
    // direct child of the editor.
    return editor ? editor->findChild<SearchSpanClock *>(QStringLiteral("searchSpanClock"),
                                                         Qt::FindDirectChildrenOnly)
                  : nullptr;
}

bool SearchSpanClock::followClock(const QObject *editor)
{
    SearchSpanClock *clock = of(editor);
    return clock && clock->follow();
}

void SearchSpanClock::rearmClock(const QObject *editor)
{
    if (SearchSpanClock *clock = of(editor))
        clock->rearm();
}

QString SearchSpanClock::held() const
{
    if (m_pEnd)
        return m_pEnd->dateTime().toString(Qt::ISODateWithMs);
    return m_pSpan ? m_pSpan->text() : QString();
}

QDateTime SearchSpanClock::end() const
{
    if (m_pEnd)
        return m_pEnd->dateTime();
    const QStringList parts = m_pSpan ? m_pSpan->text().split(kSeparator) : QStringList();
    return parts.size() == 2 ? QDateTime::fromString(parts.at(1), m_strFormat) : QDateTime();
}

QWidget *SearchSpanClock::editor() const
{
    if (m_pEnd)
        return m_pEnd;
    return m_pSpan;
}

void SearchSpanClock::rearm()
{
    m_strPut = held();
    m_bFollowing = true;
}

void SearchSpanClock::putEnd(const QDateTime &end)
{
    if (m_pEnd) {
        // The editors take nothing later than a day ahead of the clock.
        if (m_pEnd->maximumDateTime() < end.addDays(1))
            m_pEnd->setMaximumDateTime(end.addDays(1));
        m_pEnd->setDateTime(end);
    } else if (m_pSpan) {
        const QString begin = m_pSpan->text().section(kSeparator, 0, 0);
        m_pSpan->setText(begin + kSeparator + end.toString(m_strFormat));
    }
}

bool SearchSpanClock::follow()
{
    if (!m_bFollowing)
        return false;
    // Called again from what the editor's change sets off: the end is being put.
    if (m_bPutting)
        return false;
    if (held() != m_strPut) {
        // Set by the operator: from now on it stays as set.
        m_bFollowing = false;
        return false;
    }
    if (m_pSpan) {
        const QStringList parts = m_pSpan->text().split(kSeparator);
        // Without a valid begin there is no span to extend; following stays on.
        if (parts.size() != 2 || !QDateTime::fromString(parts.at(0), m_strFormat).isValid())
            return false;
    }
    m_bPutting = true;
    putEnd(m_fnNow ? m_fnNow() : QDateTime::currentDateTime());
    m_bPutting = false;
    const QString before = m_strPut;
    // Reads the editor back, since a text format may drop precision: to the minute, 12:00:05 and
    // 12:00:40 give the same text, and the end counts as not moved.
    m_strPut = held();
    return m_strPut != before;
}

bool SearchSpanClock::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && (watched == m_pEnd || watched == m_pSpan))
        follow();
    return QObject::eventFilter(watched, event);
}

#include "moc_SearchSpanClock.cpp"
