#include "platform/server/handlers/health/HealthArchiveHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/TemperatureParamHandlers.h"
#include "platform/server/handlers/UserRoleHandlers.h"
#include "platform/server/store/ServerStore.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <cmath>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QSet>

const QString HealthArchiveHandlers::kExam = QStringLiteral("HealthExam");
const QString HealthArchiveHandlers::kTemperature = QStringLiteral("HealthTemperature");
const QString HealthArchiveHandlers::kDiagnosis = QStringLiteral("HealthDiagnosis");

namespace health_archive_handlers {

const QString kPersonRecord = QStringLiteral("ParlexArchive");
const QString kLibraryRecord = QStringLiteral("ParlexArchiveGroup");
constexpr int kFaceLibraryType = 1;
constexpr int kMaxPageSize = 1000;
constexpr int kUnset = -99999;
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

int idOf(const QJsonObject &o, const char *key = "id")
{
    return o.value(QLatin1String(key)).toInt();
}

QString textOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

bool byTimeThenId(const QJsonObject &a, const QJsonObject &b, const char *timeKey)
{
    const QString ta = textOf(a, timeKey);
    const QString tb = textOf(b, timeKey);
    return ta != tb ? ta > tb : idOf(a) > idOf(b);
}

// Records of a kind grouped by person, newest first.
QHash<int, QVector<QJsonObject>> byPerson(ServerStore &store, const QString &kind,
                                          const char *timeKey)
{
    QHash<int, QVector<QJsonObject>> out;
    for (const QJsonObject &o : store.all(kind))
        out[idOf(o, "person_id")].append(o);
    for (auto it = out.begin(); it != out.end(); ++it)
        std::sort(it->begin(), it->end(), [timeKey](const QJsonObject &a, const QJsonObject &b) {
            return byTimeThenId(a, b, timeKey);
        });
    return out;
}

// Face libraries by id, with their parent.
QHash<int, int> faceLibraries(ServerStore &store)
{
    QHash<int, int> parents;
    for (const QJsonObject &l : store.all(kLibraryRecord))
        if (qMax(1, idOf(l, "archive_group_type")) == kFaceLibraryType)
            parents.insert(idOf(l), idOf(l, "parent_id"));
    return parents;
}

QSet<int> withSubGroups(const QHash<int, int> &parents, const QSet<int> &ids, bool descend)
{
    QSet<int> out = ids;
    if (!descend)
        return out;
    bool grew = true;
    while (grew) {
        grew = false;
        for (auto it = parents.cbegin(); it != parents.cend(); ++it)
            if (it.key() != it.value() && out.contains(it.value()) && !out.contains(it.key())) {
                out.insert(it.key());
                grew = true;
            }
    }
    return out;
}

ParlexBodyExamInfo examOf(const QJsonObject &o)
{
    ParlexBodyExamInfo e;
    e.set_two_integers({idOf(o), idOf(o, "person_id")});
    e.set_examination_time(textOf(o, "examination_time").toStdString());
    e.set_height(float(o.value(QStringLiteral("height")).toDouble()));
    e.set_weight(float(o.value(QStringLiteral("weight")).toDouble()));
    e.set_left_eyesight(float(o.value(QStringLiteral("left_eyesight")).toDouble()));
    e.set_right_eyesight(float(o.value(QStringLiteral("right_eyesight")).toDouble()));
    e.set_important_illnesses(textOf(o, "important_illnesses").toStdString());
    e.set_family_illnesses(textOf(o, "family_illnesses").toStdString());
    return e;
}

// 1 over the upper threshold, 2 below the lower threshold, 0 normal.
int temperatureState(double celsius, const QJsonObject &param)
{
    if (celsius >= param.value(QStringLiteral("upper_threshold")).toDouble())
        return 1;
    if (celsius < param.value(QStringLiteral("lower_threshold")).toDouble())
        return 2;
    return 0;
}

ServerReply getArchives(PlatformServer &server, const ServerCall &call)
{
    ParlexGetHealthArchiveRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    const QHash<int, int> libraries = faceLibraries(store);
    const int userId = call.session ? call.session->userId() : 0;
    QSet<int> wanted;
    const bool onePerson = req.person_id != kUnset && req.person_id > 0;
    if (!onePerson) {
        QSet<int> ids;
        for (int id : req.list_pa_group_id)
            ids.insert(id);
        wanted = withSubGroups(libraries, ids, req.include_sub_groups_flag);
    }
    const QString name = QString::fromStdString(req.name).trimmed();
    const QString number = QString::fromStdString(req.certificate_no).trimmed();
    const QString from = QString::fromStdString(req.search_time);
    const QString to = QString::fromStdString(req.search_time_end);
    const bool timeFilter = !from.isEmpty() && !to.isEmpty();

    const auto exams = byPerson(store, HealthArchiveHandlers::kExam, "examination_time");
    const auto readings = byPerson(store, HealthArchiveHandlers::kTemperature, "time");
    const QJsonObject param = TemperatureParamHandlers::current(server);

    QVector<QJsonObject> persons = store.all(kPersonRecord);
    std::sort(persons.begin(), persons.end(),
              [](const QJsonObject &a, const QJsonObject &b) { return idOf(a) < idOf(b); });
    QHash<int, int> masks;
    std::vector<ParlexHealthArchiveInfo> matches;
    for (const QJsonObject &p : persons) {
        const int library = idOf(p, "archive_group_id");
        if (!libraries.contains(library))
            continue;
        if (onePerson ? idOf(p) != req.person_id : !wanted.contains(library))
            continue;
        if (!masks.contains(library))
            masks.insert(library, UserRoleHandlers::libraryMask(server, userId, library));
        if (masks.value(library) < 1)
            continue;
        if (!name.isEmpty() && !textOf(p, "name").contains(name, Qt::CaseInsensitive))
            continue;
        if (!number.isEmpty() && !textOf(p, "certificate_no").contains(number, Qt::CaseInsensitive))
            continue;
        const QVector<QJsonObject> personReadings = readings.value(idOf(p));
        const QJsonObject latest =
                personReadings.isEmpty() ? QJsonObject() : personReadings.first();
        if (timeFilter) {
            const QString t = textOf(latest, "time");
            if (t.isEmpty() || t < from || t > to)
                continue;
        }
        ParlexHealthArchiveInfo a;
        a.set_person_id(idOf(p));
        a.set_person_group_id(library);
        a.set_gender(idOf(p, "gender"));
        a.set_name(textOf(p, "name").toStdString());
        a.set_birthday(textOf(p, "birthday").toStdString());
        a.set_id_card_number(textOf(p, "certificate_no").toStdString());
        const QVector<QJsonObject> personExams = exams.value(idOf(p));
        a.set_creation_time(personExams.isEmpty()
                                    ? std::string()
                                    : textOf(personExams.last(), "examination_time").toStdString());
        if (latest.isEmpty()) {
            a.set_body_temperature(0.0f);
            a.set_temperature_state(0);
        } else {
            const double t = latest.value(QStringLiteral("temperature")).toDouble();
            a.set_body_temperature(float(t));
            a.set_temperature_state(temperatureState(t, param));
            a.set_temperature_measurement_time(textOf(latest, "time").toStdString());
        }
        std::vector<std::string> pictures;
        for (const QJsonValue &v : p.value(QStringLiteral("face_pictures")).toArray())
            pictures.push_back(v.toString().toStdString());
        a.set_face_picture_ur_ls(pictures);
        std::vector<ParlexBodyExamInfo> list;
        for (const QJsonObject &e : personExams) {
            list.push_back(examOf(e));
            if (req.exam_scope_flag == 1)
                break;
        }
        a.set_body_examinations(list);
        matches.push_back(std::move(a));
    }
    ParlexGetHealthArchiveResponseMessage resp;
    const auto range = RecordJson::page(resp, req.page_number, req.page_size, kMaxPageSize,
                                        int(matches.size()));
    for (qint64 i = range.first; i < range.second; ++i)
        resp.archive_list.push_back(matches[size_t(i)]);
    return RecordJson::reply(resp);
}

bool validMeasure(float v, float low, float high)
{
    return std::isfinite(v) && v >= low && v <= high;
}

ServerReply addExam(PlatformServer &server, const ServerCall &call)
{
    ParlexAddHealthArchiveRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const ParlexHealthArchive &h = req.health_archive_info;
    ServerStore &store = server.store();
    QJsonObject person;
    if (!store.get(kPersonRecord, h.get_obj_id(), person) ||
        !faceLibraries(store).contains(idOf(person, "archive_group_id")))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    if (!validMeasure(h.get_height(), 1.0f, 300.0f) ||
        !validMeasure(h.get_weight(), 1.0f, 300.0f) ||
        !validMeasure(h.get_left_eyesight(), 0.0f, 9.9f) ||
        !validMeasure(h.get_right_eyesight(), 0.0f, 9.9f))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const int id = store.nextId(HealthArchiveHandlers::kExam);
    const QJsonObject exam {
            {QStringLiteral("id"), id},
            {QStringLiteral("person_id"), h.get_obj_id()},
            {QStringLiteral("examination_time"),
             QDateTime::currentDateTime().toString(kTimeFormat)},
            {QStringLiteral("height"), double(h.get_height())},
            {QStringLiteral("weight"), double(h.get_weight())},
            {QStringLiteral("left_eyesight"), double(h.get_left_eyesight())},
            {QStringLiteral("right_eyesight"), double(h.get_right_eyesight())},
            {QStringLiteral("important_illnesses"), QString::fromStdString(h.get_past_medical())},
            {QStringLiteral("family_illnesses"), QString::fromStdString(h.get_family_medical())}};
    if (!store.put(HealthArchiveHandlers::kExam, id, exam))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexAddHealthArchiveResponseMessage());
}

ServerReply getDiagnoses(PlatformServer &server, const ServerCall &call)
{
    ParlexGetOvertempDiagnosisRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QVector<QJsonObject> list =
            byPerson(server.store(), HealthArchiveHandlers::kDiagnosis, "time")
                    .value(req.person_id);
    ParlexGetOvertempDiagnosisResponseMessage resp;
    const int size = qBound(1, req.page_size, kMaxPageSize);
    const qint64 first = qint64(qMax(1, req.page_number) - 1) * size;
    for (qint64 i = first; i < qMin(first + size, qint64(list.size())); ++i) {
        const QJsonObject &o = list.at(int(i));
        ParlexOvertempDiagnosisInfo d;
        d.set_picture_server_uid(textOf(o, "picture_server_uid").toStdString());
        d.set_picture_url(textOf(o, "picture_url").toStdString());
        d.set_handler(textOf(o, "handler").toStdString());
        d.set_illness_reason(idOf(o, "illness_reason"));
        d.set_body_temperature(o.value(QStringLiteral("body_temperature")).toDouble());
        d.set_time(textOf(o, "time").toStdString());
        resp.diagnosis_list.push_back(d);
    }
    return RecordJson::reply(resp);
}

ServerReply getReadings(PlatformServer &server, const ServerCall &call)
{
    ParlexGetPersonTempRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QString from = QString::fromStdString(req.start_time);
    const QString to = QString::fromStdString(req.end_time);
    if (from.isEmpty() || to.isEmpty() || from > to)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QVector<QJsonObject> list =
            byPerson(server.store(), HealthArchiveHandlers::kTemperature, "time")
                    .value(req.person_id);
    std::reverse(list.begin(), list.end()); // oldest first
    ParlexGetPersonTempResponseMessage resp;
    for (const QJsonObject &o : list) {
        const QString t = textOf(o, "time");
        if (t < from || t > to)
            continue;
        PersonTempRecord r;
        r.set_time(t.toStdString());
        r.set_temperature(o.value(QStringLiteral("temperature")).toDouble());
        resp.readings_list.push_back(r);
    }
    return RecordJson::reply(resp);
}

} // namespace health_archive_handlers

void HealthArchiveHandlers::install(PlatformServer &server)
{
    using namespace health_archive_handlers;
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexGetHealthArchiveRequestMessage"),
          [s](const ServerCall &c) { return getArchives(*s, c); });
    r.add(QStringLiteral("ParlexAddHealthArchiveRequestMessage"),
          [s](const ServerCall &c) { return addExam(*s, c); });
    r.add(QStringLiteral("ParlexGetOvertempDiagnosisRequestMessage"),
          [s](const ServerCall &c) { return getDiagnoses(*s, c); });
    r.add(QStringLiteral("ParlexGetPersonTempRequestMessage"),
          [s](const ServerCall &c) { return getReadings(*s, c); });
}
