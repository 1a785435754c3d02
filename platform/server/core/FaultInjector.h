#pragma once
// Faults that tests ask for through the control interface: delay or fail a request
// class with a code, or drop the connection that sends it; or send names that a damaged or
// hostile server would (rewrites of what goes out).

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

class FaultInjector
{
public:
    struct Rule
    {
        int delayMs = 0;
        int code = 0; ///< non-zero: answer with this code instead of serving
        bool drop = false; ///< close the connection instead of answering
        int remaining = -1; ///< how many requests it applies to; -1 = until cleared
        int after = 0; ///< requests of the class served normally before the rule starts
    };

    /// className "*" applies to every request class.
    void set(const QString &className, const Rule &rule);
    void clear();
    /// The rule for this request, if any; counts it down.
    bool take(const QString &className, Rule &out);
    QJsonObject describe() const;

    /// From now on every text value of an answer or a notification that starts with `from`
    /// starts with `to` instead (a seeded picture name made hostile, say); with a `key`, only
    /// the values of members of that name. An empty `from` clears every rewrite.
    void setRewrite(const QString &from, const QString &to, const QString &key = QString());
    bool hasRewrites() const { return !m_rewrites.isEmpty(); }
    /// The JSON text as it goes out under the rewrites.
    QByteArray rewritten(QByteArray json) const;

private:
    QHash<QString, Rule> m_rules;
    QList<QPair<QByteArray, QByteArray>> m_rewrites;
};
