#include "platform/server/core/FaultInjector.h"

void FaultInjector::set(const QString &className, const Rule &rule)
{
    m_rules.insert(className, rule);
}

void FaultInjector::clear()
{
    m_rules.clear();
}

bool FaultInjector::take(const QString &className, Rule &out)
{
    auto it = m_rules.find(className);
    if (it == m_rules.end())
        it = m_rules.find(QStringLiteral("*"));
    if (it == m_rules.end())
        return false;
    if (it->after > 0) {
        --it->after;
        return false;
    }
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
                              {QStringLiteral("after"), it->after}});
    return o;
}
