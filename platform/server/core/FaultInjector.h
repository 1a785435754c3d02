#pragma once
// Faults that tests ask for through the control interface: delay or fail a request
// class with a code, hold its answers until the test releases them, or drop the connection
// that sends it; or send names that a damaged or hostile server would (rewrites of what goes
// out).

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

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
        bool hold = false; ///< keep the answer until release() (a server that stalls)
    };

    /// className "*" applies to every request class.
    void set(const QString &className, const Rule &rule);
    void clear();
    /// The rule for this request, if any; counts it down.
    bool take(const QString &className, Rule &out);
    QJsonObject describe() const;

    /// Keeps an answer of a request of the class that a hold rule applies to; `send` sends it.
    void holdAnswer(const QString &className, std::function<void()> send);
    /// Sends the held answers of the class ("*" or empty: every class), oldest first; how many.
    int release(const QString &className);
    /// How many answers of the class ("*" or empty: every class) are held.
    int heldCount(const QString &className) const;

    /// From now on every text value of an answer or a notification that starts with `from`
    /// starts with `to` instead (a seeded picture name made hostile, say); with a `key`, only
    /// the values of members of that name. An empty `from` clears every rewrite.
    void setRewrite(const QString &from, const QString &to, const QString &key = QString());
    bool hasRewrites() const { return !m_rewrites.isEmpty(); }
    /// The JSON text as it goes out under the rewrites.
    QByteArray rewritten(QByteArray json) const;

private:
    QHash<QString, Rule> m_rules;
    QList<QPair<QString, std::function<void()>>> m_held;
    QList<QPair<QByteArray, QByteArray>> m_rewrites;
};
