#include "platform/server/store/StoredNameIndex.h"

#include <QDir>
#include <QJsonArray>

namespace stored_name_index {
// Texts longer than this are not names of stored files.
constexpr int kLongestName = 512;
} // namespace stored_name_index

QString StoredNameIndex::keyOf(const QString &name)
{
    return relativeName(name).toLower();
}

QString StoredNameIndex::relativeName(const QString &name)
{
    QString rel = QDir::cleanPath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return rel;
}

bool StoredNameIndex::isMapKind(const QString &kind)
{
    return kind.contains(QLatin1String("Map"));
}

void StoredNameIndex::collect(const QJsonValue &v, bool mapKind, QStringList &out)
{
    if (v.isString()) {
        const QString s = v.toString();
        if (s.size() > stored_name_index::kLongestName || !s.contains(QLatin1Char('.')))
            return;
        const QString key = keyOf(s);
        out << key;
        if (mapKind && !key.contains(QLatin1Char('/')))
            out << QStringLiteral("map/") + key;
    } else if (v.isArray()) {
        for (const QJsonValue &e : v.toArray())
            collect(e, mapKind, out);
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            collect(it.value(), mapKind, out);
    }
}

void StoredNameIndex::add(Part &part, int id, const QJsonObject &record, bool mapKind)
{
    QStringList names;
    collect(record, mapKind, names);
    names.removeDuplicates();
    if (names.isEmpty())
        return;
    for (const QString &n : qAsConst(names))
        part.byName[n].append(id);
    part.namesOf.insert(id, names);
}

void StoredNameIndex::drop(Part &part, int id)
{
    const QStringList names = part.namesOf.take(id);
    for (const QString &n : names) {
        auto it = part.byName.find(n);
        if (it == part.byName.end())
            continue;
        it->removeAll(id);
        if (it->isEmpty())
            part.byName.erase(it);
    }
}

bool StoredNameIndex::isCurrent(const QString &kind, quint64 revision) const
{
    const auto it = m_kinds.constFind(kind);
    return it != m_kinds.cend() && it->revision == revision;
}

void StoredNameIndex::rebuild(const QString &kind, quint64 revision, const EachRecord &each)
{
    Part part;
    part.revision = revision;
    const bool mapKind = isMapKind(kind);
    each([&](int id, const QJsonObject &record) { add(part, id, record, mapKind); });
    m_kinds.insert(kind, part);
}

void StoredNameIndex::update(const QString &kind, int id, const QJsonObject *record, quint64 before,
                             quint64 after)
{
    auto it = m_kinds.find(kind);
    if (it == m_kinds.end())
        return;
    if (it->revision != before) {
        m_kinds.erase(it);
        return;
    }
    drop(*it, id);
    if (record)
        add(*it, id, *record, isMapKind(kind));
    it->revision = after;
}

QVector<int> StoredNameIndex::idsNaming(const QString &kind, const QString &key) const
{
    const auto it = m_kinds.constFind(kind);
    return it == m_kinds.cend() ? QVector<int>() : it->byName.value(key);
}
