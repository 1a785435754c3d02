/*
 * Maps the text of a chosen record member to the ids holding it, with one part for each pair of
 * kind and member. Each part also remembers the text by id, which lets a changed record be taken
 * out without its old content. Lookups are meaningful once isCurrent confirms the revision or
 * rebuild succeeds.
 */
#include "platform/server/store/StoredTextIndex.h"

#include <QJsonValue>

void StoredTextIndex::add(Part &part, int id, const QString &text)
{
    part.byText[text].append(id);
    part.textOf.insert(id, text);
}

void StoredTextIndex::drop(Part &part, int id)
{
    const auto had = part.textOf.find(id);
    if (had == part.textOf.end())
        return;
    // The remembered text is the key for this lookup, so its own entry is erased last.
    const auto it = part.byText.find(*had);
    if (it != part.byText.end()) {
        it->removeAll(id);
        if (it->isEmpty())
            part.byText.erase(it);
    }
    part.textOf.erase(had);
}

bool StoredTextIndex::isCurrent(const QString &kind, const QString &member, quint64 revision) const
{
    const auto it = m_parts.constFind(qMakePair(kind, member));
    return it != m_parts.cend() && it->revision == revision;
}

bool StoredTextIndex::rebuild(const QString &kind, const QString &member, quint64 revision,
                              const EachValue &each)
{
    const QPair<QString, QString> key(kind, member);
    // The old part goes before the walk, so a failed walk leaves none behind.
    m_parts.remove(key);
    Part part;
    part.revision = revision;
    const bool walked = each([&part](int id, const QVariant &value) {
        // What a record's member reads as a text: a number, null or no member is none.
        if (value.type() == QVariant::String && !value.isNull())
            add(part, id, value.toString());
    });
    if (!walked)
        return false;
    m_parts.insert(key, part);
    return true;
}

void StoredTextIndex::update(const QString &kind, int id, const QJsonObject *record, quint64 before,
                             quint64 after)
{
    // One kind can have several parts, one per member, and a write touches them all. Erasing
    // returns the next position, so that branch must not advance again.
    for (auto it = m_parts.begin(); it != m_parts.end();) {
        if (it.key().first != kind) {
            ++it;
            continue;
        }
        // This part missed a change; other members of the same kind are judged by their own
        // revisions.
        if (it->revision != before) {
            it = m_parts.erase(it);
            continue;
        }
        drop(*it, id);
        if (record) {
            const QJsonValue value = record->value(it.key().second);
            if (value.isString())
                add(*it, id, value.toString());
        }
        it->revision = after;
        ++it;
    }
}

QVector<int> StoredTextIndex::ids(const QString &kind, const QString &member,
                                  const QString &text) const
{
    const auto it = m_parts.constFind(qMakePair(kind, member));
    return it == m_parts.cend() ? QVector<int>() : it->byText.value(text);
}
