#pragma once
// Ids of a kind's records by the text of one of their members ("name", "certificate_no"), for
// the members asked for: kept up to date as records are written and built again for a kind
// whose revision moved otherwise (a rolled back batch, a replaced database). Lets a check of a
// text held once per library find the records holding it without reading every record of the
// kind. A member that is not a text (a number, null, missing) holds no text.

#include <functional>
#include <QHash>
#include <QJsonObject>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

class StoredTextIndex
{
public:
    /// Walks the kind's records: the id and the member's value of each.
    using EachValue = std::function<bool(const std::function<void(int, const QVariant &)> &)>;

    bool isCurrent(const QString &kind, const QString &member, quint64 revision) const;
    /// Builds the member's part again from every value `each` walks; false (and nothing kept)
    /// when it cannot walk them.
    bool rebuild(const QString &kind, const QString &member, quint64 revision,
                 const EachValue &each);
    /// A record written (or removed, with no record) while the kind's parts were current at
    /// `before`; they are current at `after` then. Otherwise they are left to be rebuilt.
    void update(const QString &kind, int id, const QJsonObject *record, quint64 before,
                quint64 after);
    /// Ids of the kind's records whose member holds the text.
    QVector<int> ids(const QString &kind, const QString &member, const QString &text) const;
    void clear() { m_parts.clear(); }

private:
    struct Part
    {
        quint64 revision = 0;
        QHash<QString, QVector<int>> byText;
        QHash<int, QString> textOf;
    };
    static void add(Part &part, int id, const QString &text);
    static void drop(Part &part, int id);

    /// By kind and member.
    QHash<QPair<QString, QString>, Part> m_parts;
};
