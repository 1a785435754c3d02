/*
 * Keeps three separate things: fault rules by request class, answers held back as callbacks, and
 * text rewrites for outgoing JSON. It sends and delays nothing by itself: the caller asks take()
 * for a rule and acts on it, and a held answer leaves when release() runs its callback.
 */
#include "platform/server/core/FaultInjector.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The start of a JSON text value: its opening quote and the escaped text, no closing quote.
QByteArray jsonTextStart(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray {text}).toJson(QJsonDocument::Compact);
    // For abc the array is ["abc"], 7 bytes; skipping the bracket and taking 4 leaves "abc without
    // its closing quote.
    return array.mid(1, array.size() - 3);
}

} // namespace

void FaultInjector::set(const QString &className, const Rule &rule)
{
    m_rules.insert(className, rule);
}

// Removes the rules alone; held answers stay until release().
void FaultInjector::clear()
{
    m_rules.clear();
}

bool FaultInjector::take(const QString &className, Rule &out)
{
    // A rule for the exact class hides the "*" rule, even while its own "after" is still counting
    // down.
    auto it = m_rules.find(className);
    if (it == m_rules.end())
        it = m_rules.find(QStringLiteral("*"));
    if (it == m_rules.end())
        return false;
    if (it->after > 0) {
        --it->after;
        return false;
    }
    // Copied before the countdown, because the last use erases the entry. A remaining of -1 is
    // never counted.
    out = it.value();
    if (it->remaining > 0 && --it->remaining == 0)
        m_rules.erase(it);
    return true;
}

QJsonObject FaultInjector::describe() const
{
    QJsonObject o;
    for (auto it = m_rules.constBegin(); it != m_rules.constEnd(); ++it)
        o.insert(it.key(),
                 QJsonObject {{QStringLiteral("delayMs"), it->delayMs},
                              {QStringLiteral("code"), it->code},
                              {QStringLiteral("drop"), it->drop},
                              {QStringLiteral("remaining"), it->remaining},
                              {QStringLiteral("after"), it->after},
                              {QStringLiteral("hold"), it->hold}});
    return o;
}

void FaultInjector::holdAnswer(const QString &className, std::function<void()> send)
{
    m_held.append(qMakePair(className, std::move(send)));
}

int FaultInjector::release(const QString &className)
{
    const bool all = className.isEmpty() || className == QLatin1String("*");
    QList<std::function<void()>> due;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (all || it->first == className) {
            due.append(std::move(it->second));
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    // Sent once the list is settled: a send may hold nothing, but it runs foreign code.
    for (const std::function<void()> &send : due)
        send();
    return due.size();
}

int FaultInjector::heldCount(const QString &className) const
{
    const bool all = className.isEmpty() || className == QLatin1String("*");
    int n = 0;
    for (const auto &held : m_held)
        n += all || held.first == className ? 1 : 0;
    return n;
}

void FaultInjector::setRewrite(const QString &from, const QString &to, const QString &key)
{
    if (from.isEmpty()) {
        m_rewrites.clear();
        return;
    }
    // What goes out is compact JSON: a member is its quoted name, a colon and its value.
    const QByteArray member = key.isEmpty() ? QByteArray() : jsonTextStart(key) + "\":";
    // Key name, from cam and to x turn "name":"cam1" into "name":"x1": the pattern has no closing
    // quote, so the rest of the text survives.
    m_rewrites.append(qMakePair(member + jsonTextStart(from), member + jsonTextStart(to)));
}

QByteArray FaultInjector::rewritten(QByteArray json) const
{
    // Applied in the order they were set, so a later rewrite sees the result of an earlier one.
    for (const auto &rewrite : m_rewrites)
        json.replace(rewrite.first, rewrite.second);
    return json;
}
