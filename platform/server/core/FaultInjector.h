#pragma once
// Faults that tests ask for through the control interface: delay or fail a request
// class with a code, or drop the connection that sends it.

#include <QHash>
#include <QJsonObject>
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

private:
    QHash<QString, Rule> m_rules;
};
