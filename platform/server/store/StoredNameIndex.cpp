/*
 * Keeps, for each kind, a two-way table between record ids and the normalized file names found in
 * the records. Field paths from a fixed table drive a recursive walk over the JSON, and the names
 * it finds are filed in both directions, so that a later change can take back exactly what a
 * record contributed. Each part carries the revision it matches. Callers check that revision
 * first, rebuild when it differs, and then look ids up; a write passes its revisions before and
 * after to keep the part current.
 */
#include "platform/server/store/StoredNameIndex.h"

#include <QDir>
#include <QJsonArray>
#include <QList>

namespace stored_name_index {
// Texts longer than this are not names of stored files.
constexpr int kLongestName = 512;
} // namespace stored_name_index

QString StoredNameIndex::keyOf(const QString &name)
{
    return relativeName(name);
}

QString StoredNameIndex::relativeName(const QString &name)
{
    // Backslashes are turned first, so that cleanPath sees every separator: "\faces\.\a.png"
    // becomes "/faces/a.png", and the loop then leaves "faces/a.png".
    QString rel = QDir::cleanPath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return rel;
}

bool StoredNameIndex::isUnambiguous(const QString &relative)
{
    if (relative.normalized(QString::NormalizationForm_C) != relative)
        return false;
    // What a character could be taken for: each of its case mappings and its compatibility
    // form that is one Latin letter, digit, dot or slash (a Kelvin sign is a "k" in lower case,
    // a fullwidth "Ａ" an "A"; "ß" in capitals is "SS", which it does not pass for).
    auto standsForAscii = [](const QString &form) {
        // A mapping that yields several characters is not a match for one ASCII character.
        if (form.size() != 1)
            return false;
        const QChar c = form.at(0);
        return c.unicode() < 0x80 &&
                (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('/') ||
                 c == QLatin1Char('\\'));
    };
    // Walks whole code points, so a character outside the basic plane is tested once and not as
    // two surrogates. For example, "é" passes, since its mappings stay outside ASCII, while "ſ"
    // (U+017F) fails because its capital is "S".
    for (const uint u : relative.toUcs4()) {
        if (u < 0x20 || (u >= 0x7f && u < 0xa0))
            return false;
        if (u < 0x80)
            continue;
        const QString one = QString::fromUcs4(&u, 1);
        if (standsForAscii(one.toLower()) || standsForAscii(one.toUpper()) ||
            standsForAscii(one.toCaseFolded()) ||
            standsForAscii(one.normalized(QString::NormalizationForm_KC)))
            return false;
    }
    return true;
}

bool StoredNameIndex::isMapKind(const QString &kind)
{
    return kind.contains(QLatin1String("Map"));
}

QStringList StoredNameIndex::fileFields(const QString &kind)
{
    static const QHash<QString, QStringList> fields {
            {QStringLiteral("ParlexArchive"), {QStringLiteral("face_pictures[]")}},
            {QStringLiteral("AcsPerson"), {QStringLiteral("person.face_pictures[]")}},
            {QStringLiteral("HealthDiagnosis"), {QStringLiteral("picture_url")}},
            {QStringLiteral("ParlexLocalMap"), {QStringLiteral("local_map_url")}},
            {QStringLiteral("ParlexQueryCompareAlarm"),
             {QStringLiteral("snapshot.snapshot_picture_name"),
              QStringLiteral("person.picture_name")}},
            {QStringLiteral("ParlexQueryOverTemperatureAlarm"),
             {QStringLiteral("snapshot.snapshot_picture_name"),
              QStringLiteral("person.picture_name")}},
            {QStringLiteral("ParlexQueryTargetCompareAlarm"),
             {QStringLiteral("snapshot_picture_path")}},
            {QStringLiteral("SnapCompareRecord"),
             {QStringLiteral("big_picture_url"), QStringLiteral("small_picture_url"),
              QStringLiteral("person_picture_url")}},
            {QStringLiteral("Snapshot"),
             {QStringLiteral("picture_url"), QStringLiteral("scene_url")}},
            {QStringLiteral("TempGroupRecord"), {QStringLiteral("pictures.*[]")}},
            {QStringLiteral("ThermalSnap"),
             {QStringLiteral("picture_url"), QStringLiteral("area_picture_url")}},
    };
    // An unlisted kind gets an empty list, which the callers here treat as naming no files.
    return fields.value(kind);
}

// Follows one step of the path per call and adds the text at its end. "pictures.*[]" is split into
// "pictures" and "*[]": the first call enters the member "pictures", the second takes each of its
// members as an array and visits the elements.
void StoredNameIndex::collect(const QJsonValue &v, const QStringList &path, int at, bool mapKind,
                              QStringList &out)
{
    if (at == path.size()) {
        if (!v.isString())
            return;
        const QString s = v.toString();
        if (s.isEmpty() || s.size() > stored_name_index::kLongestName)
            return;
        const QString key = keyOf(s);
        out << key;
        // A bare name in a map record is filed twice: "floor.png" is found under "floor.png" and
        // under "map/floor.png".
        if (mapKind && !key.contains(QLatin1Char('/')))
            out << QStringLiteral("map/") + key;
        return;
    }
    QString step = path.at(at);
    const bool array = step.endsWith(QLatin1String("[]"));
    if (array)
        step.chop(2);
    // A value that is no object converts to an empty one, so a record that does not fit the path
    // adds nothing and raises no error.
    const QJsonObject o = v.toObject();
    QList<QJsonValue> values;
    if (step == QLatin1String("*")) {
        for (auto it = o.begin(); it != o.end(); ++it)
            values << it.value();
    } else if (o.contains(step)) {
        values << o.value(step);
    }
    for (const QJsonValue &value : qAsConst(values)) {
        if (!array) {
            collect(value, path, at + 1, mapKind, out);
            continue;
        }
        for (const QJsonValue &e : value.toArray())
            collect(e, path, at + 1, mapKind, out);
    }
}

void StoredNameIndex::add(Part &part, int id, const QJsonObject &record, const QString &kind)
{
    const bool mapKind = isMapKind(kind);
    QStringList names;
    for (const QString &field : fileFields(kind))
        collect(record, field.split(QLatin1Char('.')), 0, mapKind, names);
    // Two fields may name the same file; without this the id would stand twice in that name's
    // list.
    names.removeDuplicates();
    if (names.isEmpty())
        return;
    for (const QString &n : qAsConst(names))
        part.byName[n].append(id);
    part.namesOf.insert(id, names);
}

void StoredNameIndex::drop(Part &part, int id)
{
    // The old record is not at hand here, so the names noted when it was added tell which lists to
    // clean. An id without names yields an empty list and nothing happens.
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
    // A kind without file fields still gets an empty part at this revision, so it counts as
    // current and its records are not walked.
    if (!fileFields(kind).isEmpty())
        each([&](int id, const QJsonObject &record) { add(part, id, record, kind); });
    m_kinds.insert(kind, part);
}

void StoredNameIndex::update(const QString &kind, int id, const QJsonObject *record, quint64 before,
                             quint64 after)
{
    auto it = m_kinds.find(kind);
    if (it == m_kinds.end())
        return;
    // Some change was missed in between, so the part can no longer be trusted; erasing it makes
    // isCurrent false until a rebuild.
    if (it->revision != before) {
        m_kinds.erase(it);
        return;
    }
    // Dropping comes before adding, so an overwritten record does not stay listed under names it
    // no longer holds.
    drop(*it, id);
    if (record)
        add(*it, id, *record, kind);
    it->revision = after;
}

// The key must already be in the form keyOf gives. An empty result also comes back for a kind with
// no part, so isCurrent has to be asked first.
QVector<int> StoredNameIndex::idsNaming(const QString &kind, const QString &key) const
{
    const auto it = m_kinds.constFind(kind);
    return it == m_kinds.cend() ? QVector<int>() : it->byName.value(key);
}
