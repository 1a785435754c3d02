/*
 * Fills the health archive with examinations, temperature readings and diagnoses for the first
 * persons of the face libraries. Figures come from arithmetic on the person's position in the
 * id-ordered list and on the loop counters, so the same persons get the same figures, while times
 * are set relative to the current moment. Groups and persons must be stored first; without them
 * seed writes nothing and returns true. A failed write is kept in the result and the loops go on.
 */
#include "platform/server/store/seed/HealthSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/health/HealthArchiveHandlers.h"
#include "platform/server/store/ServerStore.h"
#include "platform/zrp/ZrpSdk.h"

#include <algorithm>
#include <QDateTime>
#include <QJsonArray>
#include <QSet>

namespace health_seed {

const QString kSeedTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The persons of the face libraries, in id order.
QVector<QJsonObject> facePersons(ServerStore &store)
{
    QSet<int> libraries;
    // A group whose type is missing or 0 is raised to 1 and so counts as a face library; type 2 is
    // left out.
    for (const QJsonObject &l : store.all(QStringLiteral("ParlexArchiveGroup")))
        if (qMax(1, l.value(QStringLiteral("archive_group_type")).toInt()) == 1)
            libraries.insert(l.value(QStringLiteral("id")).toInt());
    QVector<QJsonObject> out;
    for (const QJsonObject &p : store.all(QStringLiteral("ParlexArchive")))
        if (libraries.contains(p.value(QStringLiteral("archive_group_id")).toInt()))
            out << p;
    // The position in this list drives all seeded figures, so the order must not depend on the
    // store.
    std::sort(out.begin(), out.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("id")).toInt() < b.value(QStringLiteral("id")).toInt();
    });
    return out;
}

} // namespace health_seed

bool HealthSeed::seed(PlatformServer &server)
{
    using namespace health_seed;
    ServerStore &store = server.store();
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime today(now.date(), QTime(0, 0));
    static const char *illnesses[] = {"", "Asthma", "Hypertension", "", "Pollen allergy"};
    static const char *family[] = {"", "Diabetes", "", "Heart disease"};
    const std::string handler = ZRP_TransEncrypt("admin");
    bool ok = true;
    // Each record kind counts its own ids from 1 without asking the store for a free one.
    int examId = 1;
    int readingId = 1;
    int diagnosisId = 1;
    const QVector<QJsonObject> persons = facePersons(store);
    // Readings for the first 120 persons keep large seeds small.
    const int withData = qMin(persons.size(), 120);
    for (int i = 0; i < withData; ++i) {
        const QJsonObject &p = persons.at(i);
        const int person = p.value(QStringLiteral("id")).toInt();
        // Positions 4, 9, 14 and so on get no examination, the others one to three: i = 5 gives 1
        // + 5 % 3 = 3.
        const int exams = i % 5 == 4 ? 0 : 1 + i % 3;
        // Counting down gives the oldest examination the lowest id: for i = 0, e = 2 would lie 200
        // days back and e = 0 lies 20 days back.
        for (int e = exams - 1; e >= 0; --e) {
            const QDateTime when = now.addDays(-(90 * e + 20 + i % 9)).addSecs(-3600 * (i % 7));
            ok = store.put(HealthArchiveHandlers::kExam, examId,
                           {{QStringLiteral("id"), examId},
                            {QStringLiteral("person_id"), person},
                            {QStringLiteral("examination_time"), when.toString(kSeedTimeFormat)},
                            {QStringLiteral("height"), 158.0 + (i * 7 % 30) + e * 0.5},
                            {QStringLiteral("weight"), 50.0 + (i * 11 % 35) - e},
                            {QStringLiteral("left_eyesight"), 4.6 + (i + e) % 5 * 0.1},
                            {QStringLiteral("right_eyesight"), 4.7 + (i + 2 * e) % 4 * 0.1},
                            {QStringLiteral("important_illnesses"),
                             QLatin1String(illnesses[(i + e) % 5])},
                            {QStringLiteral("family_illnesses"), QLatin1String(family[i % 4])}}) &&
                    ok;
            ++examId;
        }
        // These positions are odd, so leaving the body here costs no diagnosis, which needs i % 4
        // == 0.
        if (i % 6 == 5)
            continue; // never measured
        for (int day = 6; day >= 0; --day) {
            // For i divisible by 4 this drops day 3 only, never day 2, which the raised reading
            // below needs.
            if ((i + day) % 4 == 3)
                continue; // a day without a visit
            for (int k = 0; k < 3; ++k) {
                // Readings fall at 8, 12 and 16 o'clock plus i minutes. As i stays below 120, the
                // shift is under two hours and the three keep their order.
                const QDateTime when = today.addDays(-day).addSecs(3600 * (8 + 4 * k) + 60 * i);
                // Times grow with k, so once one lies in the future the rest of the day does too.
                if (when > now)
                    break;
                // The remainder 0 to 7 keeps ordinary readings between 36.2 and 36.9.
                double t = 36.2 + ((i * 3 + day * 5 + k * 7) % 8) * 0.1;
                if (i % 4 == 0 && day == 2 && k == 1)
                    t = 37.9; // an over-temperature visit
                ok = store.put(HealthArchiveHandlers::kTemperature, readingId,
                               {{QStringLiteral("id"), readingId},
                                {QStringLiteral("person_id"), person},
                                {QStringLiteral("time"), when.toString(kSeedTimeFormat)},
                                {QStringLiteral("temperature"), t}}) &&
                        ok;
                ++readingId;
            }
        }
        if (i % 4 != 0)
            continue;
        const QJsonArray pictures = p.value(QStringLiteral("face_pictures")).toArray();
        for (int d = 0; d < 1 + i % 3; ++d) {
            // The diagnosis for d = 0 matches the 37.9 reading above in day, minute and value, so
            // change both together. Later ones go back 9 days and drop 0.3 each: d = 2 is 20 days
            // back at 37.3.
            const QDateTime when = today.addDays(-2 - 9 * d).addSecs(3600 * 12 + 60 * i);
            ok = store.put(HealthArchiveHandlers::kDiagnosis, diagnosisId,
                           {{QStringLiteral("id"), diagnosisId},
                            {QStringLiteral("person_id"), person},
                            {QStringLiteral("picture_server_uid"), QStringLiteral("IAU0001")},
                            {QStringLiteral("picture_url"),
                             pictures.isEmpty() ? QString() : pictures.first().toString()},
                            {QStringLiteral("handler"), QString::fromStdString(handler)},
                            {QStringLiteral("illness_reason"), d % 2},
                            {QStringLiteral("body_temperature"), 37.9 - d * 0.3},
                            {QStringLiteral("time"), when.toString(kSeedTimeFormat)}}) &&
                    ok;
            ++diagnosisId;
        }
    }
    return ok;
}
