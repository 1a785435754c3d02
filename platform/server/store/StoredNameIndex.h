#pragma once
// Which records name which stored file: for each kind, the values of the fields of its records
// that name files (`fileFields`: a person's face pictures, a snapshot's picture fields, a map's
// picture, ...; never names, remarks or other free text, which the records' writers choose),
// normalized ("/" for "\", no leading "/", dots resolved; case kept, as the file system keeps
// it: "REGISTER/a.png" is another file than "register/a.png"; map records' bare picture names
// also under "map/"), kept up to date as records are written and built again for a kind whose
// revision moved otherwise. Lets a download be checked against the records naming the file
// without reading the whole store. A kind not in the table names no file.

#include <functional>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

class StoredNameIndex
{
public:
    using EachRecord = std::function<void(const std::function<void(int, const QJsonObject &)> &)>;

    /// The form a stored file's name is compared in (its relative name, case as it is).
    static QString keyOf(const QString &name);
    /// The name relative to the files folder: forward slashes, cleaned, no leading slash.
    static QString relativeName(const QString &name);
    /// False for a relative name that could pass for another: control characters, a form
    /// that is not the composed one (NFC), or a character that stands for one Latin letter,
    /// digit, dot or slash under case mapping or compatibility (a Kelvin sign for "K", a
    /// fullwidth "Ａ", a one dot leader for "."). Such names name no file.
    static bool isUnambiguous(const QString &relative);
    /// True for kinds of maps and map layers (their pictures live in the map folder).
    static bool isMapKind(const QString &kind);
    /// The fields of the kind's records that name stored files, as paths: "a.b" a member of a
    /// member, "a[]" the texts of an array, "*" any member.
    static QStringList fileFields(const QString &kind);

    bool isCurrent(const QString &kind, quint64 revision) const;
    /// Builds the kind's part again from every record `each` walks.
    void rebuild(const QString &kind, quint64 revision, const EachRecord &each);
    /// A record written (or removed, with no record) while the kind's part was current at
    /// `before`; it is current at `after` then. Otherwise the part is left to be rebuilt.
    void update(const QString &kind, int id, const QJsonObject *record, quint64 before,
                quint64 after);
    /// Ids of the kind's records that name the key.
    QVector<int> idsNaming(const QString &kind, const QString &key) const;
    void clear() { m_kinds.clear(); }

private:
    struct Part
    {
        quint64 revision = 0;
        QHash<QString, QVector<int>> byName;
        QHash<int, QStringList> namesOf;
    };
    static void collect(const QJsonValue &v, const QStringList &path, int at, bool mapKind,
                        QStringList &out);
    static void add(Part &part, int id, const QJsonObject &record, const QString &kind);
    static void drop(Part &part, int id);

    QHash<QString, Part> m_kinds;
};
