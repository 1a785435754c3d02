/*
 * Serves the requests that keep face and plate libraries, the persons or plates in them, person
 * types and each library's refresh settings. Install binds message class names to functions that
 * read the request, check the caller's mask on the library and then read or write the ServerStore.
 * Writes of persons go through FacePictureGate::prepare and then personRecord, which holds the
 * checks shared by adding and changing; library writes go through addLibrary, modifyLibrary and
 * deleteLibraries. The paged person lists share one PersonIndex, rebuilt when the store's archive
 * revision changes. Requests that name a recorder or terminal go to the handler registered earlier
 * for the same class, so that handler must be in the router before install runs.
 */
#include "platform/server/handlers/FaceLibraryHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/ControlServer.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/UserRoleHandlers.h"
#include "platform/server/handlers/plates/PlateRecordCheck.h"
#include "platform/server/security/FacePictureGate.h"
#include "platform/server/security/FileRights.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/server/store/StoredNameIndex.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QTimer>

namespace face_library_handlers {

// These are the store kinds. A library's settings are stored under the library's own id in
// kConfig, so the two records share a key and are removed together.
const QString kLibrary = QStringLiteral("ParlexArchiveGroup");
const QString kLibraryArchive = QStringLiteral("ParlexArchive");
const QString kPersonType = QStringLiteral("ParlexPersonType");
const QString kConfig = QStringLiteral("ST_MSGArchiveGroupConfig");
const QString kStrategy = QStringLiteral("ParlexArchiveCompareParam");
// Where a stored person keeps the server paths of its face pictures.
const QString kPictures = QStringLiteral("face_pictures");

constexpr int kFaceLibrary = 1;
constexpr int kPlateLibrary = 2;
// Libraries of this type cannot be added, changed or deleted by the requests here, and
// personRecord refuses to put a person into one.
constexpr int kTempLibrary = 3;
// A child's code ends in three digits that start at 001, so 999 is the last number that fits. A
// fourth digit would break the reading of the last three characters in addLibrary.
constexpr int kMaxChildren = 999;
constexpr int kMaxPageSize = 1000;
// Marks a numeric filter that was not given. Zero cannot do that, because 0 is a real value to
// filter by: pictures == 0 asks for persons without face pictures.
constexpr int kUnset = -99999;
// Recorder and terminal variants of the archive requests.
constexpr int kRecorderSource = 2;
constexpr int kTerminalSource = 3;

// Bits of a library mask, tested with &. A mask of 5 is 1 + 4, so its holder may add and edit in
// the library but not delete. Any mask from 1 to 15 also makes the library visible.
constexpr int kAddBit = 1;
constexpr int kDeleteBit = 2;
constexpr int kEditBit = 4;

// A missing key, or a value that is not an integer, gives the fallback, so callers need no check
// of their own before comparing.
int intOf(const QJsonObject &o, const char *key, int fallback = 0)
{
    return o.value(QLatin1String(key)).toInt(fallback);
}

QString textOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// A library record with no type, or with 0, counts as type 1, a face library. All type tests go
// through here so that such records are treated alike everywhere.
int libraryType(const QJsonObject &library)
{
    return qMax(1, intOf(library, "archive_group_type"));
}

bool isSet(int value)
{
    return value != kUnset;
}

// The caller's rights on one library, looked up by the session's user on every call. The privilege
// stored in the library record itself is not what the checks use.
int maskOf(PlatformServer &server, const ServerCall &call, int libraryId)
{
    return UserRoleHandlers::libraryMask(server, call.session->userId(), libraryId);
}

// ---- people of the store ----

// The persons decoded once per store revision, in id order, with what the filters read.
struct PersonIndex
{
    // One decoded person. The plain members are copies of the fields that PersonFilter compares,
    // so filtering does not look up JSON keys for every person; record is what the response is
    // built from.
    struct Entry
    {
        int id = 0;
        int library = 0;
        int type = 0;
        int gender = 0;
        QString name;
        QString number;
        QString note;
        bool hasPictures = false;
        QJsonObject record;
    };

    // Starts at the largest value so that it does not match the store's revision before the first
    // build.
    quint64 revision = ~quint64(0);
    std::vector<Entry> entries;

    // Gives the decoded persons, rebuilding them when the archive kind has a new revision. The
    // returned reference and pointers into it hold until the next rebuild, so a caller must finish
    // with them before it calls this again. An empty list is rebuilt on each call, which costs
    // little because there is nothing to decode.
    const std::vector<Entry> &of(ServerStore &store)
    {
        if (revision == store.revision(kLibraryArchive) && !entries.empty())
            return entries;
        revision = store.revision(kLibraryArchive);
        entries.clear();
        // Each record is laid over the defaults, so one that was stored without some field still
        // yields a complete person.
        const QJsonObject defaults = GenericHandler::defaultJson(kLibraryArchive);
        for (const QJsonObject &o : store.all(kLibraryArchive)) {
            Entry e;
            e.record = GenericHandler::merge(defaults, o);
            // The face pictures are kept beside the record's own fields.
            if (o.contains(kPictures))
                e.record.insert(kPictures, o.value(kPictures));
            e.id = intOf(e.record, "id");
            e.library = intOf(e.record, "archive_group_id");
            e.type = intOf(e.record, "archive_type_code");
            e.gender = intOf(e.record, "gender");
            e.name = textOf(e.record, "name");
            e.number = textOf(e.record, "certificate_no");
            e.note = textOf(e.record, "address");
            e.hasPictures = !e.record.value(kPictures).toArray().isEmpty();
            entries.push_back(std::move(e));
        }
        // Pages are cut by position in this list, so the order must be the same from one request
        // to the next. Sorting by id gives that and puts newly added persons with higher ids at
        // the end.
        std::sort(entries.begin(), entries.end(),
                  [](const Entry &a, const Entry &b) { return a.id < b.id; });
        return entries;
    }
};

// Parses the record without its picture list, which is an extra key that personRecord adds beside
// the fields of ParlexArchive.
ParlexArchive archiveOf(const QJsonObject &record)
{
    QJsonObject plain = record;
    plain.remove(kPictures);
    return RecordJson::parsed<ParlexArchive>(plain);
}

std::vector<std::string> picturesOf(const QJsonObject &record)
{
    std::vector<std::string> out;
    for (const QJsonValue &v : record.value(kPictures).toArray())
        out.push_back(v.toString().toStdString());
    return out;
}

// Presents a stored archive as a person. The two messages name the same data differently:
// archive_group_id becomes person_group_id and archive_type_code becomes person_type_code.
// addPerson does the reverse.
ParlexPerson personOf(const QJsonObject &record)
{
    const ParlexArchive a = archiveOf(record);
    ParlexPerson p;
    p.set_id(a.get_id());
    p.set_name(a.get_name());
    p.set_gender(a.get_gender());
    p.set_birthday(a.get_birthday());
    p.set_certificate_no(a.get_certificate_no());
    p.set_certificate_type(a.get_certificate_type());
    p.set_address(a.get_address());
    p.set_person_group_id(a.get_archive_group_id());
    p.set_person_type_code(a.get_archive_type_code());
    return p;
}

// ---- libraries ----

// Every library the caller may see (a mask of 1 to 15), by id.
QHash<int, int> visibleLibraries(PlatformServer &server, const ServerCall &call)
{
    QHash<int, int> out;
    for (const QJsonObject &l : server.store().all(kLibrary)) {
        const int id = intOf(l, "id");
        const int mask = maskOf(server, call, id);
        // A mask outside 1 to 15 means the caller has no access, and the library is left out of
        // the result. PersonFilter then hides its persons too.
        if (mask >= 1 && mask <= 15)
            out.insert(id, mask);
    }
    return out;
}

// The libraries and, with `descend`, every library below them.
QSet<int> withDescendants(ServerStore &store, const QSet<int> &ids, bool descend)
{
    QSet<int> out = ids;
    if (!descend)
        return out;
    QHash<int, QList<int>> children;
    for (const QJsonObject &l : store.all(kLibrary)) {
        const int id = intOf(l, "id");
        const int parent = intOf(l, "parent_id");
        // A root is its own parent and would otherwise be listed as its own child.
        if (parent != id)
            children[parent].append(id);
    }
    QList<int> todo = ids.values();
    while (!todo.isEmpty()) {
        const int id = todo.takeLast();
        for (int child : children.value(id))
            if (!out.contains(child)) {
                out.insert(child);
                todo.append(child);
            }
    }
    return out;
}

// Looks through every strategy's library_map, an object whose values are arrays of library ids.
// The keys do not matter here: one mention under any of them is enough to keep the library from
// being deleted.
bool strategyUses(ServerStore &store, int libraryId)
{
    for (const QJsonObject &s : store.all(kStrategy)) {
        const QJsonObject map = s.value(QStringLiteral("library_map")).toObject();
        for (auto it = map.begin(); it != map.end(); ++it)
            for (const QJsonValue &v : it.value().toArray())
                if (v.toInt() == libraryId)
                    return true;
    }
    return false;
}

ServerReply getPersonGroups(PlatformServer &server, const ServerCall &call)
{
    ParlexGetPersonGroupResponseMessage resp;
    QVector<QJsonObject> libraries = server.store().all(kLibrary);
    // A child's code begins with its parent's code, so ordering by text puts a parent before its
    // children: 001, 001001, 001001001, 001002. A client can build the tree in one pass. Equal
    // codes keep the store's order.
    std::stable_sort(libraries.begin(), libraries.end(),
                     [](const QJsonObject &a, const QJsonObject &b) {
                         return textOf(a, "code") < textOf(b, "code");
                     });
    for (const QJsonObject &l : libraries) {
        if (libraryType(l) != kFaceLibrary)
            continue;
        const int mask = maskOf(server, call, intOf(l, "id"));
        if (mask < 1 || mask > 15)
            continue;
        ParlexPersonGroup g;
        g.set_id(intOf(l, "id"));
        g.set_parent_id(intOf(l, "parent_id"));
        g.set_code(textOf(l, "code").toStdString());
        g.set_group_name(textOf(l, "group_name").toStdString());
        g.set_note(textOf(l, "note").toStdString());
        // The reply carries the caller's own mask, so two users can get different values for the
        // same library.
        g.set_person_group_privilege(mask);
        resp.group_list.push_back(g);
    }
    return RecordJson::reply(resp);
}

// Whether another library of `type` under `parentId` (not `exceptId`, not the root itself)
// is named `name`: two siblings never share a name, or their paths would too.
bool siblingNamed(ServerStore &store, int type, int parentId, int exceptId, const QString &name)
{
    const QString wanted = name.trimmed();
    for (const QJsonObject &l : store.all(kLibrary)) {
        const int id = intOf(l, "id");
        if (libraryType(l) == type && intOf(l, "parent_id") == parentId && id != parentId &&
            id != exceptId && textOf(l, "group_name").trimmed() == wanted)
            return true;
    }
    return false;
}

// Adds a library of `type` under `parentId`: the caller needs the parent's add right; the
// code is the parent's and the smallest free three-digit number. The first library of a type
// becomes its root (its own parent), which only an administrator creates.
int addLibrary(PlatformServer &server, const ServerCall &call, int type, int parentId,
               const QString &name, const QString &note, int *newId, QString *newCode)
{
    // A name of blanks alone is refused, since names are trimmed before they are stored and it
    // would end up empty.
    if (name.trimmed().isEmpty())
        return ZRP_ERR_INVALID_PARAM;
    ServerStore &store = server.store();
    QVector<QJsonObject> tree;
    for (const QJsonObject &l : store.all(kLibrary))
        if (libraryType(l) == type)
            tree << l;
    // The id is needed before the tree is looked at, because a first library is stored with its
    // own id as its parent.
    const int id = store.nextId(kLibrary);
    QString code;
    if (tree.isEmpty()) {
        if (!call.session->isAdministrator())
            return ZRP_ERR_NO_PRIVILEGE;
        // The parent the request named is ignored for the first library of a type: it becomes the
        // root whatever was asked for.
        parentId = id;
        code = QStringLiteral("001");
    } else {
        const auto parent = std::find_if(tree.cbegin(), tree.cend(), [parentId](const auto &l) {
            return intOf(l, "id") == parentId;
        });
        // The parent is searched among libraries of the same type only, so a plate library cannot
        // be hung under a face library, or the reverse.
        if (parent == tree.cend())
            return ZRP_ERR_NO_DATA;
        if (!(maskOf(server, call, parentId) & kAddBit))
            return ZRP_ERR_NO_PRIVILEGE;
        if (siblingNamed(store, type, parentId, 0, name))
            return FaceLibraryHandlers::LibraryNameTaken;
        // Collects the numbers the direct children already use, read from the last three digits of
        // their codes: 001003 gives 3. The root is skipped, since its own code is not that of a
        // child.
        QSet<int> used;
        for (const QJsonObject &l : qAsConst(tree))
            if (intOf(l, "parent_id") == parentId && intOf(l, "id") != parentId)
                used.insert(textOf(l, "code").right(3).toInt());
        // Takes the first gap, so numbers of deleted libraries are used again. Under parent 001
        // with children 001001 and 001003, n stops at 2 and the new code is 001002. With all 999
        // in use, n reaches 1000 and the request is refused.
        int n = 1;
        while (used.contains(n))
            ++n;
        if (n > kMaxChildren)
            return ZRP_ERR_INVALID_PARAM;
        code = textOf(*parent, "code") + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    }
    // Starting from the defaults gives the stored record every field of the kind, not only those
    // set below.
    QJsonObject rec = GenericHandler::defaultJson(kLibrary);
    rec.insert(QStringLiteral("id"), id);
    rec.insert(QStringLiteral("parent_id"), parentId);
    rec.insert(QStringLiteral("code"), code);
    rec.insert(QStringLiteral("group_name"), name.trimmed());
    rec.insert(QStringLiteral("note"), note.trimmed());
    rec.insert(QStringLiteral("archive_group_type"), type);
    rec.insert(QStringLiteral("archive_group_privilege"), 15);
    // The new id and code are handed out only after the record is stored. On any error the
    // caller's variables stay as they were.
    if (!store.put(kLibrary, id, rec))
        return PARLEX_RESULT_REQUEST_FAILED;
    *newId = id;
    *newCode = code;
    return ZRP_OK;
}

// Changes the name and note only. The parent and the code stay, so a library is never moved here
// and the codes of those below it remain valid. The type must match, so a request for face groups
// cannot reach a plate library by its id.
int modifyLibrary(PlatformServer &server, const ServerCall &call, int type, int id,
                  const QString &name, const QString &note)
{
    ServerStore &store = server.store();
    QJsonObject library;
    if (!store.get(kLibrary, id, library) || libraryType(library) != type)
        return ZRP_ERR_NO_DATA;
    if (!(maskOf(server, call, id) & kEditBit))
        return ZRP_ERR_NO_PRIVILEGE;
    if (name.trimmed().isEmpty())
        return ZRP_ERR_INVALID_PARAM;
    const int parentId = intOf(library, "parent_id");
    // A root has itself as parent, so the sibling check would compare it with its own children and
    // could refuse a name that clashes with nothing on its level.
    if (parentId != id && siblingNamed(store, type, parentId, id, name))
        return FaceLibraryHandlers::LibraryNameTaken;
    library.insert(QStringLiteral("group_name"), name.trimmed());
    library.insert(QStringLiteral("note"), note.trimmed());
    return store.put(kLibrary, id, library) ? int(ZRP_OK) : int(PARLEX_RESULT_REQUEST_FAILED);
}

// Deletes the libraries, all or none: each must be the caller's to delete, and none may be
// a root, hold sub-libraries or persons, or be compared with by a strategy.
int deleteLibraries(PlatformServer &server, const ServerCall &call, int type,
                    const std::vector<int> &ids)
{
    if (ids.empty())
        return ZRP_ERR_INVALID_PARAM;
    ServerStore &store = server.store();
    // Every check below runs before the first removal, so a refusal leaves the store as it was.
    const QSet<int> doomed(ids.begin(), ids.end());
    for (int id : ids) {
        QJsonObject library;
        if (!store.get(kLibrary, id, library) || libraryType(library) != type)
            return ZRP_ERR_NO_DATA;
        if (!(maskOf(server, call, id) & kDeleteBit))
            return ZRP_ERR_NO_PRIVILEGE;
        if (intOf(library, "parent_id") == id)
            return FaceLibraryHandlers::RootLibraryKept;
    }
    // A sub-library stands in the way only if it is not in the list itself. With 3 under 2,
    // deleting {2} is refused, while {2, 3} passes, so a whole branch can go in one request.
    for (const QJsonObject &l : store.all(kLibrary))
        if (doomed.contains(intOf(l, "parent_id")) && !doomed.contains(intOf(l, "id")))
            return FaceLibraryHandlers::LibraryHasChildren;
    // Persons have to be moved or deleted first. This request does not remove them along with
    // their library.
    for (const QJsonObject &a : store.all(kLibraryArchive))
        if (doomed.contains(intOf(a, "archive_group_id")))
            return FaceLibraryHandlers::LibraryHasPersons;
    for (int id : ids)
        if (strategyUses(store, id))
            return FaceLibraryHandlers::LibraryInStrategy;
    StoreBatch batch(store);
    // The settings record goes with its library. It may not exist, since configOf answers with
    // defaults when none was stored, hence removeIfStored. The loop stops at the first removal
    // that fails, and the reply follows from the result of commit.
    for (int id : ids)
        if (!batch.removeIfStored(kConfig, id) || !batch.remove(kLibrary, id))
            break;
    return batch.commit() ? int(ZRP_OK) : int(PARLEX_RESULT_REQUEST_FAILED);
}

ServerReply addPersonGroup(PlatformServer &server, const ServerCall &call,
                           const ParlexAddPersonGroupRequestMessage &req)
{
    const ParlexPersonGroup &g = req.person_group;
    int id = 0;
    QString code;
    // These functions return ZRP_OK, which is zero, on success, so the condition is true for an
    // error alone and rc carries the code to the client.
    if (const int rc = addLibrary(server, call, kFaceLibrary, g.get_parent_id(),
                                  QString::fromStdString(g.get_group_name()),
                                  QString::fromStdString(g.get_note()), &id, &code))
        return ServerReply::error(rc);
    ParlexAddPersonGroupResponseMessage resp;
    resp.id = id;
    resp.group_code = code.toStdString();
    return RecordJson::reply(resp);
}

ServerReply modifyPersonGroup(PlatformServer &server, const ServerCall &call,
                              const ParlexModifyPersonGroupRequestMessage &req)
{
    const ParlexPersonGroup &g = req.person_group;
    if (const int rc = modifyLibrary(server, call, kFaceLibrary, g.get_id(),
                                     QString::fromStdString(g.get_group_name()),
                                     QString::fromStdString(g.get_note())))
        return ServerReply::error(rc);
    return RecordJson::reply(ParlexModifyPersonGroupResponseMessage());
}

ServerReply deletePersonGroups(PlatformServer &server, const ServerCall &call,
                               const ParlexDelPersonGroupRequestMessage &req)
{
    if (const int rc = deleteLibraries(server, call, kFaceLibrary, req.id_list))
        return ServerReply::error(rc);
    return RecordJson::reply(ParlexDelPersonGroupResponseMessage());
}

// Recorder and terminal variants name a device or a source of their own: an administrator's,
// answered by the handler that served them before.
template<class Request>
bool isDeviceVariant(const Request &req)
{
    return req.source_field == kRecorderSource || req.source_field == kTerminalSource ||
            req.device_info.device_id > 0;
}

// Hands the call on unchanged, so the earlier handler reads the body itself. If no handler was
// registered for the class, previous is empty and the client gets the answer for an unknown
// message.
ServerReply passOn(const ServerCall &call, const ServerHandler &previous)
{
    if (!call.session->isAdministrator())
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    return previous ? previous(call) : ServerReply::error(ZRP_ERR_UNKNOWN_MESSAGE);
}

ServerReply addArchiveGroup(PlatformServer &server, const ServerHandler &previous,
                            const ServerCall &call)
{
    ParlexAddArchiveGroupRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (req.source_field == kRecorderSource)
        return passOn(call, previous);
    const ParlexArchiveGroup &g = req.archive_group;
    // An unset type of 0 means a face library here too, in step with libraryType for stored
    // records.
    const int type = qMax(1, g.get_archive_group_type());
    if (type == kTempLibrary)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    int id = 0;
    QString code;
    if (const int rc = addLibrary(server, call, type, g.get_parent_id(),
                                  QString::fromStdString(g.get_group_name()),
                                  QString::fromStdString(g.get_note()), &id, &code))
        return ServerReply::error(rc);
    ParlexAddArchiveGroupResponseMessage resp;
    resp.id = id;
    resp.group_code = code.toStdString();
    return RecordJson::reply(resp);
}

ServerReply modifyArchiveGroup(PlatformServer &server, const ServerHandler &previous,
                               const ServerCall &call)
{
    ParlexModifyArchiveGroupRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (req.source_field == kRecorderSource)
        return passOn(call, previous);
    const ParlexArchiveGroup &g = req.archive_group;
    QJsonObject stored;
    // The type comes from the stored library and not from the request, so a client cannot change a
    // library's type or get past the type check in modifyLibrary by sending another one.
    if (!server.store().get(kLibrary, g.get_id(), stored) || libraryType(stored) == kTempLibrary)
        return ServerReply::error(ZRP_ERR_NO_DATA);
    if (const int rc = modifyLibrary(server, call, libraryType(stored), g.get_id(),
                                     QString::fromStdString(g.get_group_name()),
                                     QString::fromStdString(g.get_note())))
        return ServerReply::error(rc);
    return RecordJson::reply(ParlexModifyArchiveGroupResponseMessage());
}

ServerReply deleteArchiveGroups(PlatformServer &server, const ServerHandler &previous,
                                const ServerCall &call)
{
    ParlexDelArchiveGroupRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (req.source_field == kRecorderSource)
        return passOn(call, previous);
    // Must come before the list is used below, because front() on an empty vector is undefined.
    if (req.id_list.empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonObject first;
    if (!server.store().get(kLibrary, req.id_list.front(), first) ||
        libraryType(first) == kTempLibrary)
        return ServerReply::error(ZRP_ERR_NO_DATA);
    // The first id decides the type for the whole list. A list that mixes face and plate libraries
    // is refused with ZRP_ERR_NO_DATA at the first id of the other type, and nothing is deleted.
    if (const int rc = deleteLibraries(server, call, libraryType(first), req.id_list))
        return ServerReply::error(rc);
    return RecordJson::reply(ParlexDelArchiveGroupResponseMessage());
}

// ---- persons ----

struct PersonFilter
{
    QSet<int> libraries; // empty: every library the caller may see
    QHash<int, int> visible;
    QString name;
    QString number;
    QString note;
    int gender = kUnset;
    int type = kUnset;
    int pictures = kUnset; // 1 with face pictures, 0 without

    // Visibility is tested first and apart from the libraries asked for, so naming a library the
    // caller may not see yields no persons from it and no error. The texts match anywhere inside
    // the field, without regard to case: "li" finds both "Li" and "Alice".
    bool matches(const PersonIndex::Entry &e) const
    {
        if (!visible.contains(e.library))
            return false;
        if (!libraries.isEmpty() && !libraries.contains(e.library))
            return false;
        if (!name.isEmpty() && !e.name.contains(name, Qt::CaseInsensitive))
            return false;
        if (!number.isEmpty() && !e.number.contains(number, Qt::CaseInsensitive))
            return false;
        if (!note.isEmpty() && !e.note.contains(note, Qt::CaseInsensitive))
            return false;
        if (isSet(gender) && e.gender != gender)
            return false;
        if (isSet(type) && e.type != type)
            return false;
        // Only 1 and 0 filter here. Any other value, kUnset among them, lets persons with and
        // without pictures through.
        if (pictures == 1 && !e.hasPictures)
            return false;
        if (pictures == 0 && e.hasPictures)
            return false;
        return true;
    }
};

// The persons of the index the filter lets through, on the page asked for: `add` puts each in
// the response, their face pictures listed beside.
template<class Response, class Add>
ServerReply personPage(ServerStore &store, PersonIndex &index, const PersonFilter &f,
                       int pageNumber, int pageSize, Add add)
{
    std::vector<const PersonIndex::Entry *> matches;
    for (const PersonIndex::Entry &e : index.of(store))
        if (f.matches(e))
            matches.push_back(&e);
    Response resp;
    const auto range =
            RecordJson::page(resp, pageNumber, pageSize, kMaxPageSize, int(matches.size()));
    // The range is half open: second is the position after the page's last entry, so an empty
    // range adds nothing.
    for (qint64 i = range.first; i < range.second; ++i) {
        const PersonIndex::Entry &e = *matches.at(size_t(i));
        add(resp, e.record);
        // Pictures go into a map keyed by person id and not into the person itself. A person
        // without pictures has no entry there, so a client must allow for a missing key.
        const std::vector<std::string> pictures = picturesOf(e.record);
        if (!pictures.empty())
            resp.face_picture_map[e.id] = pictures;
    }
    return RecordJson::reply(resp);
}

ServerReply getArchives(PlatformServer &server, PersonIndex &index, const ServerHandler &previous,
                        const ServerCall &call)
{
    ParlexGetArchiveRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // The recorder and terminal lists are the device's own.
    if (isDeviceVariant(req))
        return previous ? previous(call) : ServerReply::error(ZRP_ERR_UNKNOWN_MESSAGE);
    PersonFilter f;
    f.visible = visibleLibraries(server, call);
    // With include_sub_groups_flag the libraries below those named are searched as well. Those the
    // caller may not see are still dropped by the filter's visible map.
    f.libraries = withDescendants(server.store(),
                                  QSet<int>(req.list_group_id.begin(), req.list_group_id.end()),
                                  req.include_sub_groups_flag);
    f.name = QString::fromStdString(req.archive_name);
    f.number = QString::fromStdString(req.certificate_no);
    f.note = QString::fromStdString(req.note);
    f.gender = req.gender;
    f.type = req.person_type_type_code;
    f.pictures = req.picture_validity;
    return personPage<ParlexGetArchiveResponseMessage>(
            server.store(), index, f, req.page_number, req.page_size,
            [](ParlexGetArchiveResponseMessage &resp, const QJsonObject &record) {
                resp.archives.push_back(archiveOf(record));
            });
}

ServerReply getPersons(PlatformServer &server, PersonIndex &index, const ServerCall &call)
{
    ParlexGetPersonRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    PersonFilter f;
    f.visible = visibleLibraries(server, call);
    // Takes the libraries exactly as named, without those below them, and filters by no text,
    // unlike getArchives.
    f.libraries = QSet<int>(req.list_group_id.begin(), req.list_group_id.end());
    // Zero or less means persons of every type, so f.type then stays at kUnset.
    if (req.person_type_id > 0)
        f.type = req.person_type_id;
    return personPage<ParlexGetPersonResponseMessage>(
            server.store(), index, f, req.page_number, req.page_size,
            [](ParlexGetPersonResponseMessage &resp, const QJsonObject &record) {
                resp.persons.push_back(personOf(record));
            });
}

// The pictures named must be pictures the platform holds (uploaded before the request) that
// the caller may read, or that the person holds already (`kept`).
bool picturesPresent(PlatformServer &server, const ServerSession &caller,
                     const std::vector<std::string> &names, const QStringList &kept)
{
    for (const std::string &name : names)
        if (!FileRights::isFacePicture(server, caller, QString::fromStdString(name), kept))
            return false;
    return true;
}

// The stored persons or plates other than `exceptId` whose `member` is the text, each read
// whole and handed to `holds`; true once it says yes. The text's records are found through the
// store's index, so a check costs a few reads however many records the kind holds. A store
// that cannot be read holds nothing here (the write that follows fails the same way).
bool archiveHolding(ServerStore &store, const char *member, const QString &text, int exceptId,
                    const std::function<bool(const QJsonObject &)> &holds)
{
    QVector<int> ids;
    if (!store.idsHolding(kLibraryArchive, QLatin1String(member), text, &ids))
        return false;
    for (int id : qAsConst(ids)) {
        QJsonObject a;
        // The record itself is checked again: the index only names candidates.
        if (id != exceptId && store.get(kLibraryArchive, id, a) && textOf(a, member) == text &&
            holds(a))
            return true;
    }
    return false;
}

// True when a person of a face library other than `exceptId` has the ID number.
bool numberTaken(ServerStore &store, const std::string &number, int exceptId)
{
    if (number.empty())
        return false;
    return archiveHolding(store, "certificate_no", QString::fromStdString(number), exceptId,
                          [&store](const QJsonObject &a) {
                              QJsonObject library;
                              return store.get(kLibrary, intOf(a, "archive_group_id"), library) &&
                                      libraryType(library) == kFaceLibrary;
                          });
}

// True when another plate of the plate library has the plate number.
bool plateTaken(ServerStore &store, int library, const std::string &plate, int exceptId)
{
    return archiveHolding(
            store, "name", QString::fromStdString(plate), exceptId,
            [library](const QJsonObject &a) { return intOf(a, "archive_group_id") == library; });
}

// Checks a person for its library (which the caller needs `bit` on) and builds its record.
int personRecord(PlatformServer &server, const ServerCall &call, const ParlexArchive &archive,
                 const std::vector<std::string> &named, int bit, int exceptId, QJsonObject *out)
{
    ServerStore &store = server.store();
    // A crop named is the caller's copy of it (FacePictureGate::prepare made it).
    const std::vector<std::string> pictures =
            FacePictureGate::recordNames(server, *call.session, named);
    QJsonObject library;
    if (!store.get(kLibrary, archive.get_archive_group_id(), library) ||
        libraryType(library) == kTempLibrary)
        return ZRP_ERR_NO_DATA;
    if (!(maskOf(server, call, archive.get_archive_group_id()) & bit))
        return ZRP_ERR_NO_PRIVILEGE;
    if (QString::fromStdString(archive.get_name()).trimmed().isEmpty())
        return ZRP_ERR_INVALID_PARAM;
    // A plate is checked as the plate dialog checks it, whoever sends it.
    if (libraryType(library) == kPlateLibrary) {
        if (const int rc = PlateRecordCheck::check(archive))
            return rc;
        // A library holds a plate once.
        if (plateTaken(store, archive.get_archive_group_id(), archive.get_name(), exceptId))
            return FaceLibraryHandlers::NumberExists;
    }
    // A person being changed keeps the pictures it holds, whoever changes it.
    QStringList held;
    QJsonObject before;
    if (exceptId > 0 && store.get(kLibraryArchive, exceptId, before))
        for (const QJsonValue &v : before.value(kPictures).toArray())
            held << StoredNameIndex::keyOf(v.toString());
    if (!picturesPresent(server, *call.session, pictures, held))
        return ZRP_ERR_FILE_OPEN;
    if (libraryType(library) == kFaceLibrary &&
        numberTaken(store, archive.get_certificate_no(), exceptId))
        return FaceLibraryHandlers::NumberExists;
    // A guardian account comes in plain text and is kept, and sent, in the transformed form.
    ParlexArchive kept = archive;
    if (!archive.get_OutGuardian().empty())
        kept.set_OutGuardian(ZrpAuth::encodeText(ZrpAuth::decodeText(archive.get_OutGuardian())));
    // The record is built anew from the request and replaces the stored one whole. The picture
    // list is the request's as well: pictures the person held but the request does not name are
    // gone from the record after the write.
    QJsonObject rec = kept.toJson();
    QJsonArray names;
    for (const std::string &n : pictures)
        names.append(QString::fromStdString(n));
    rec.insert(kPictures, names);
    *out = rec;
    return ZRP_OK;
}

ServerReply addArchive(PlatformServer &server, const ServerHandler &previous,
                       const ServerCall &call)
{
    ParlexAddArchiveRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (isDeviceVariant(req))
        return passOn(call, previous);
    // The gate may answer in place of this handler. Its reply is then returned at once, before an
    // id is taken or anything is written.
    if (std::optional<ServerReply> later =
                FacePictureGate::prepare(server, call, req.archive_image_list))
        return *later;
    ServerStore &store = server.store();
    const int id = store.nextId(kLibraryArchive);
    ParlexArchive archive = req.archive;
    // Replaces whatever id the client sent, so adding cannot overwrite an existing person.
    archive.set_id(id);
    QJsonObject rec;
    if (const int rc =
                personRecord(server, call, archive, req.archive_image_list, kAddBit, -1, &rec))
        return ServerReply::error(rc);
    if (!store.put(kLibraryArchive, id, rec))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    ParlexAddArchiveResponseMessage resp;
    resp.id = id;
    return RecordJson::reply(resp);
}

ServerReply modifyArchive(PlatformServer &server, const ServerHandler &previous,
                          const ServerCall &call)
{
    ParlexModifyArchiveRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (isDeviceVariant(req))
        return passOn(call, previous);
    if (std::optional<ServerReply> later =
                FacePictureGate::prepare(server, call, req.archive_image_list))
        return *later;
    ServerStore &store = server.store();
    const ParlexArchive &archive = req.archive;
    QJsonObject stored;
    if (!store.get(kLibraryArchive, archive.get_id(), stored))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    const int from = intOf(stored, "archive_group_id");
    // The right is checked on the library the person is in now, not on the one the request names.
    // Otherwise a caller could take a person out of a library it has no edit right on by naming
    // one of its own.
    if (!(maskOf(server, call, from) & kEditBit))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    // A move into another library adds the person there.
    const int bit = archive.get_archive_group_id() == from ? kEditBit : kAddBit;
    QJsonObject rec;
    if (const int rc = personRecord(server, call, archive, req.archive_image_list, bit,
                                    archive.get_id(), &rec))
        return ServerReply::error(rc);
    if (!store.put(kLibraryArchive, archive.get_id(), rec))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexModifyArchiveResponseMessage());
}

// Replaces a person's face pictures with the request's list (the face search gives a person
// the picture of a result): every name must be a file the platform holds.
ServerReply modifyPerson(PlatformServer &server, const ServerCall &call,
                         const ParlexModifyPersonRequestMessage &req)
{
    ServerStore &store = server.store();
    const int id = req.person.get_id();
    QJsonObject stored;
    if (!store.get(kLibraryArchive, id, stored))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    if (req.person_face_list.empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (std::optional<ServerReply> later =
                FacePictureGate::prepare(server, call, req.person_face_list))
        return *later;
    QJsonObject rec;
    // Apart from its id and the pictures, everything comes from the stored person, so other fields
    // in the request have no effect. personRecord checks the edit right on the person's library,
    // which is why there is no mask test here.
    if (const int rc = personRecord(server, call, archiveOf(stored), req.person_face_list, kEditBit,
                                    id, &rec))
        return ServerReply::error(rc);
    if (!store.put(kLibraryArchive, id, rec))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexModifyPersonResponseMessage());
}

// Adds up to 50 persons, each on its own: the answer lists them in request order, each with
// its new id or the code it was refused with (below 1); a refused person writes nothing.
ServerReply addArchives(PlatformServer &server, const ServerHandler &previous,
                        const ServerCall &call)
{
    ParlexAddArchivesRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (isDeviceVariant(req))
        return passOn(call, previous);
    // The whole request is refused for an empty list or for more than 50 persons. From here on a
    // refusal concerns one person and the others still go in.
    if (req.archive_info_list.empty() || req.archive_info_list.size() > 50)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // The names of all persons are gathered so that the gate is asked once for the whole request
    // and before the first person is stored. If it answers, no part of the list has been written
    // yet.
    std::vector<std::string> named;
    for (const ParlexArchiveInfo &info : req.archive_info_list) {
        // Server paths win over picture names, and the names are used only when there are no
        // paths. The loop below must choose in the same way, or personRecord would get names that
        // the gate has not prepared.
        const std::vector<std::string> &p = info.get_face_picture_server_paths().empty()
                ? info.get_picture_names()
                : info.get_face_picture_server_paths();
        named.insert(named.end(), p.begin(), p.end());
    }
    if (std::optional<ServerReply> later = FacePictureGate::prepare(server, call, named))
        return *later;
    ServerStore &store = server.store();
    ParlexAddArchivesResponseMessage resp;
    // Numbers of the persons stored so far by this request. personRecord looks for duplicates in
    // face libraries alone, while this set refuses a number given twice in one request whatever
    // the library type.
    QSet<QString> numbers;
    for (const ParlexArchiveInfo &info : req.archive_info_list) {
        ParlexArchive archive = info.get_archive();
        const std::vector<std::string> &pictures = info.get_face_picture_server_paths().empty()
                ? info.get_picture_names()
                : info.get_face_picture_server_paths();
        const QString number = QString::fromStdString(archive.get_certificate_no());
        const int id = store.nextId(kLibraryArchive);
        archive.set_id(id);
        QJsonObject rec;
        int rc = personRecord(server, call, archive, pictures, kAddBit, -1, &rec);
        if (rc == ZRP_OK && !number.isEmpty() && numbers.contains(number))
            rc = FaceLibraryHandlers::NumberExists;
        if (rc == ZRP_OK && !store.put(kLibraryArchive, id, rec))
            rc = PARLEX_RESULT_REQUEST_FAILED;
        if (rc != ZRP_OK) {
            // The client tells success from failure by the sign of the id, so an error code that
            // is not negative is sent as -1. A positive code would otherwise read as the id of a
            // new person.
            archive.set_id(rc < 0 ? rc : -1);
        } else if (!number.isEmpty()) {
            // Only a stored person claims its number. If the first of two persons with the same
            // number is refused, for a missing picture say, the second can still be added.
            numbers.insert(number);
        }
        resp.archive_list.push_back(archive);
    }
    return RecordJson::reply(resp);
}

// Adds one person with its uploaded faces: the person entry dialog and the enrolment of
// strangers. A person is an archive of its library.
ServerReply addPerson(PlatformServer &server, const ServerCall &call,
                      const ParlexAddPersonRequestMessage &req)
{
    const ParlexPerson &p = req.person;
    ParlexArchive archive;
    archive.set_name(p.get_name());
    archive.set_gender(p.get_gender());
    archive.set_birthday(p.get_birthday());
    archive.set_certificate_no(p.get_certificate_no());
    archive.set_certificate_type(p.get_certificate_type());
    archive.set_address(p.get_address());
    archive.set_archive_group_id(p.get_person_group_id());
    archive.set_archive_type_code(p.get_person_type_code());
    // The person message has no validity times that are copied here, so both ends are set to the
    // same fixed time.
    archive.set_valid_time_begin("1970-01-01 00:00:00");
    archive.set_valid_time_end("1970-01-01 00:00:00");
    ServerStore &store = server.store();
    // The library and the face list are checked before the gate, so no picture work starts for a
    // request that must fail anyway. personRecord looks the library up again for its type and the
    // caller's right.
    if (!store.contains(kLibrary, p.get_person_group_id()))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    if (req.person_face_list.empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (std::optional<ServerReply> later =
                FacePictureGate::prepare(server, call, req.person_face_list))
        return *later;
    const int id = store.nextId(kLibraryArchive);
    archive.set_id(id);
    QJsonObject rec;
    if (const int rc = personRecord(server, call, archive, req.person_face_list, kAddBit, -1, &rec))
        return ServerReply::error(rc);
    if (!store.put(kLibraryArchive, id, rec))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    ParlexAddPersonResponseMessage resp;
    resp.id = id;
    return RecordJson::reply(resp);
}

// Deletes persons, all or none; each needs the delete right on its library.
int deletePersons(PlatformServer &server, const ServerCall &call, const std::vector<int> &ids)
{
    if (ids.empty())
        return ZRP_ERR_INVALID_PARAM;
    ServerStore &store = server.store();
    // All persons are checked before the batch is made, so one unknown id or one missing right
    // refuses the whole list with nothing removed. The ids may belong to different libraries, and
    // the mask is looked up for each.
    for (int id : ids) {
        QJsonObject stored;
        if (!store.get(kLibraryArchive, id, stored))
            return ZRP_ERR_NO_DATA;
        if (!(maskOf(server, call, intOf(stored, "archive_group_id")) & kDeleteBit))
            return ZRP_ERR_NO_PRIVILEGE;
    }
    StoreBatch batch(store);
    batch.removeAll(kLibraryArchive, ids);
    return batch.commit() ? int(ZRP_OK) : int(PARLEX_RESULT_REQUEST_FAILED);
}

ServerReply deleteArchives(PlatformServer &server, const ServerHandler &previous,
                           const ServerCall &call)
{
    ParlexDelArchiveRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (isDeviceVariant(req))
        return passOn(call, previous);
    if (const int rc = deletePersons(server, call, req.id_list))
        return ServerReply::error(rc);
    return RecordJson::reply(ParlexDelArchiveResponseMessage());
}

ServerReply deletePersonList(PlatformServer &server, const ServerCall &call,
                             const ParlexDelPersonRequestMessage &req)
{
    if (const int rc = deletePersons(server, call, req.id_list))
        return ServerReply::error(rc);
    return RecordJson::reply(ParlexDelPersonResponseMessage());
}

// ---- types: person and archive types are one table ----

template<class Response>
ServerReply typeTable(PlatformServer &server)
{
    QVector<QJsonObject> all = server.store().all(kPersonType);
    std::sort(all.begin(), all.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return intOf(a, "id") < intOf(b, "id");
    });
    Response resp;
    for (const QJsonObject &t : qAsConst(all))
        resp.type_list.emplace_back(intOf(t, "id"), textOf(t, "type_name").toStdString());
    return RecordJson::reply(resp);
}

// Names are trimmed and then compared with case, so " Staff " is refused when "Staff" exists,
// while "staff" is a type of its own. newId is set only once the type is stored.
int addType(PlatformServer &server, const std::string &typed, int *newId)
{
    const QString name = QString::fromStdString(typed).trimmed();
    if (name.isEmpty())
        return ZRP_ERR_INVALID_PARAM;
    ServerStore &store = server.store();
    for (const QJsonObject &t : store.all(kPersonType))
        if (textOf(t, "type_name") == name)
            return ZRP_ERR_INVALID_PARAM;
    const int id = store.nextId(kPersonType);
    if (!store.put(kPersonType, id,
                   {{QStringLiteral("id"), id}, {QStringLiteral("type_name"), name}}))
        return PARLEX_RESULT_REQUEST_FAILED;
    *newId = id;
    return ZRP_OK;
}

int deleteType(PlatformServer &server, int id)
{
    ServerStore &store = server.store();
    if (!store.contains(kPersonType, id))
        return ZRP_ERR_NO_DATA;
    // Goes through the archives of all libraries, whether or not the caller can see them, because
    // removing a type in use would leave persons with a code that has no name.
    for (const QJsonObject &a : store.all(kLibraryArchive))
        if (intOf(a, "archive_type_code") == id)
            return FaceLibraryHandlers::TypeInUse;
    return store.remove(kPersonType, id) ? int(ZRP_OK) : int(PARLEX_RESULT_REQUEST_FAILED);
}

ServerReply addPersonType(PlatformServer &server, const ParlexAddPersonTypeRequestMessage &req)
{
    int id = 0;
    if (const int rc = addType(server, req.type_name, &id))
        return ServerReply::error(rc);
    ParlexAddPersonTypeResponseMessage resp;
    resp.id = id;
    resp.code_field = id;
    // Returns the name as addType stored it, without the blanks the client may have sent around
    // it.
    resp.type_name = QString::fromStdString(req.type_name).trimmed().toStdString();
    return RecordJson::reply(resp);
}

ServerReply addArchiveType(PlatformServer &server, const ParlexAddArchiveTypeRequestMessage &req)
{
    int id = 0;
    if (const int rc = addType(server, req.type_name, &id))
        return ServerReply::error(rc);
    ParlexAddArchiveTypeResponseMessage resp;
    resp.id = id;
    resp.type_name = QString::fromStdString(req.type_name).trimmed().toStdString();
    return RecordJson::reply(resp);
}

template<class Request, class Response>
ServerReply deleteTypeRequest(PlatformServer &server, const Request &req)
{
    if (const int rc = deleteType(server, req.id))
        return ServerReply::error(rc);
    return RecordJson::reply(Response());
}

// ---- refresh settings of a library ----

ST_MSGArchiveGroupConfig configOf(ServerStore &store, int libraryId)
{
    ST_MSGArchiveGroupConfig c;
    QJsonObject stored;
    if (!store.get(kConfig, libraryId, stored) || !RecordJson::read(stored, c)) {
        // A record that fails to read may have filled some of the members, so the struct is reset
        // before the defaults are set. The result is either the whole stored setting or the
        // defaults, never a mix.
        c = ST_MSGArchiveGroupConfig();
        c.apply_to = 1;
        c.refresh_time = 1;
        c.automatic_refresh = 0;
    }
    // Set last in both cases, so the reply names the library asked for whatever the stored record
    // says.
    c.archive_group_id = libraryId;
    return c;
}

ServerReply getConfig(PlatformServer &server, const ServerCall &call,
                      const ParlexGetArchiveGroupConfigRequestMessage &req)
{
    QJsonObject library;
    if (!server.store().get(kLibrary, req.archive_group_id, library))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    const int mask = maskOf(server, call, req.archive_group_id);
    // A library the caller may not see gets the same answer as one that does not exist, so the
    // reply does not give away that the id is in use.
    if (mask < 1 || mask > 15)
        return ServerReply::error(ZRP_ERR_NO_DATA);
    ParlexGetArchiveGroupConfigResponseMessage resp;
    resp.setConfig(configOf(server.store(), req.archive_group_id));
    return RecordJson::reply(resp);
}

ServerReply setConfig(PlatformServer &server, const ParlexSetArchiveGroupConfigRequestMessage &req)
{
    const ST_MSGArchiveGroupConfig c = req.getConfig();
    if (!server.store().contains(kLibrary, c.archive_group_id))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    // Checks every value before the write, so configOf does not later hand out a setting outside
    // these ranges: 1 or 2 for apply_to and refresh_time, 0 or 1 for automatic_refresh.
    if ((c.apply_to != 1 && c.apply_to != 2) || (c.refresh_time != 1 && c.refresh_time != 2) ||
        (c.automatic_refresh != 0 && c.automatic_refresh != 1))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!server.store().put(kConfig, c.archive_group_id, c.toJson()))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexSetArchiveGroupConfigResponseMessage());
}

} // namespace face_library_handlers

void FaceLibraryHandlers::install(PlatformServer &server)
{
    using namespace face_library_handlers;
    RequestRouter &r = server.router();
    PlatformServer *s = &server;
    // One index for both person queries, so the persons are decoded once for the two. The two
    // handlers hold it through the shared pointer, which keeps it alive after install returns.
    auto index = std::make_shared<PersonIndex>();
    const auto add = [&r, s](const QString &cls,
                             ServerReply (*fn)(PlatformServer &, const ServerCall &)) {
        r.add(cls, [s, fn](const ServerCall &c) { return fn(*s, c); });
    };
    // The earlier handler is fetched and captured by value before the new one is added under the
    // same name. Done the other way round, previous would be the new handler, and passOn would
    // call it without end.
    auto wrap = [&r, s](const QString &cls,
                        ServerReply (*fn)(PlatformServer &, const ServerHandler &,
                                          const ServerCall &)) {
        const ServerHandler previous = r.handlerFor(cls);
        r.add(cls, [s, previous, fn](const ServerCall &c) { return fn(*s, previous, c); });
    };
    r.add(QStringLiteral("ParlexGetPersonGroupRequestMessage"),
          [s](const ServerCall &c) { return getPersonGroups(*s, c); });
    // RecordJson::serve turns a function that takes a typed request into one that takes the call,
    // which is the form add expects. Functions given to wrap read the body themselves, because
    // they may have to pass the untouched call on.
    add(QStringLiteral("ParlexAddPersonGroupRequestMessage"), &RecordJson::serve<addPersonGroup>);
    add(QStringLiteral("ParlexModifyPersonGroupRequestMessage"),
        &RecordJson::serve<modifyPersonGroup>);
    add(QStringLiteral("ParlexDelPersonGroupRequestMessage"),
        &RecordJson::serve<deletePersonGroups>);
    wrap(QStringLiteral("ParlexAddArchiveGroupRequestMessage"), &addArchiveGroup);
    wrap(QStringLiteral("ParlexModifyArchiveGroupRequestMessage"), &modifyArchiveGroup);
    wrap(QStringLiteral("ParlexDelArchiveGroupRequestMessage"), &deleteArchiveGroups);
    {
        // Done by hand and not through wrap, because getArchives also needs the index.
        const QString cls = QStringLiteral("ParlexGetArchiveRequestMessage");
        const ServerHandler previous = r.handlerFor(cls);
        r.add(cls, [s, index, previous](const ServerCall &c) {
            return getArchives(*s, *index, previous, c);
        });
    }
    r.add(QStringLiteral("ParlexGetPersonRequestMessage"),
          [s, index](const ServerCall &c) { return getPersons(*s, *index, c); });
    wrap(QStringLiteral("ParlexAddArchiveRequestMessage"), &addArchive);
    wrap(QStringLiteral("ParlexModifyArchiveRequestMessage"), &modifyArchive);
    wrap(QStringLiteral("ParlexDelArchiveRequestMessage"), &deleteArchives);
    wrap(QStringLiteral("ParlexAddArchivesRequestMessage"), &addArchives);
    add(QStringLiteral("ParlexAddPersonRequestMessage"), &RecordJson::serve<addPerson>);
    add(QStringLiteral("ParlexModifyPersonRequestMessage"), &RecordJson::serve<modifyPerson>);
    add(QStringLiteral("ParlexDelPersonRequestMessage"), &RecordJson::serve<deletePersonList>);
    r.add(QStringLiteral("ParlexGetPersonTypeRequestMessage"),
          [s](const ServerCall &) { return typeTable<ParlexGetPersonTypeResponseMessage>(*s); });
    r.add(QStringLiteral("ParlexGetArchiveTypeRequestMessage"),
          [s](const ServerCall &) { return typeTable<ParlexGetArchiveTypeResponseMessage>(*s); });
    add(QStringLiteral("ParlexAddPersonTypeRequestMessage"), &RecordJson::serve<addPersonType>);
    add(QStringLiteral("ParlexAddArchiveTypeRequestMessage"), &RecordJson::serve<addArchiveType>);
    add(QStringLiteral("ParlexDeletePersonTypeRequestMessage"),
        &RecordJson::serve<deleteTypeRequest<ParlexDeletePersonTypeRequestMessage,
                                             ParlexDeletePersonTypeResponseMessage>>);
    add(QStringLiteral("ParlexDeleteArchiveTypeRequestMessage"),
        &RecordJson::serve<deleteTypeRequest<ParlexDeleteArchiveTypeRequestMessage,
                                             ParlexDeleteArchiveTypeResponseMessage>>);
    add(QStringLiteral("ParlexGetArchiveGroupConfigRequestMessage"), &RecordJson::serve<getConfig>);
    add(QStringLiteral("ParlexSetArchiveGroupConfigRequestMessage"), &RecordJson::serve<setConfig>);
    // Tests give a person picture names the platform would not accept from a client (a
    // damaged or hostile record): {"cmd": "personPictures", "id": n, "pictures": [names]}.
    QTimer::singleShot(0, &server, [s] {
        auto *control = s->findChild<ControlServer *>();
        if (!control)
            return;
        control->setCommand(QStringLiteral("personPictures"), [s](const QJsonObject &c) {
            ServerStore &store = s->store();
            const int id = c.value(QStringLiteral("id")).toInt();
            QJsonObject rec;
            if (!store.get(kLibraryArchive, id, rec))
                return QJsonObject {{QStringLiteral("ok"), false}};
            // Replaces the picture list alone and leaves the rest of the record. The put goes to
            // the same kind that PersonIndex watches, so the next person query can pick the change
            // up from the store's revision.
            rec.insert(kPictures, c.value(QStringLiteral("pictures")).toArray());
            return QJsonObject {{QStringLiteral("ok"), store.put(kLibraryArchive, id, rec)}};
        });
    });
}
