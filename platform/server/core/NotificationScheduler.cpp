/*
 * Feeds demo traffic to the logged-in clients: each tick makes up one event from the demo data,
 * stores what must outlast it and hands a notification body to the server for sending. Three
 * interval timers drive alarms, device state changes and comparisons, while a fourth pushes alarms
 * in batches to hold a rate per second. The push methods pick cameras, codes and people by the
 * remainders of running counters, so the output follows a repeatable pattern rather than chance.
 * Alarms and comparisons advance the same counter; state changes have their own. The bodies come
 * from buildBody, which fits one flat set of values into whatever records the notification class
 * declares.
 */
#include "platform/server/core/NotificationScheduler.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/AccessControlHandlers.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/ServerActivity.h"
#include "platform/server/handlers/TempLibraryHandlers.h"
#include "platform/server/handlers/attendance/AttendanceComparePush.h"
#include "platform/server/handlers/facepreview/FacePreviewPush.h"
#include "platform/server/handlers/facepreview/IntelligentSnapPush.h"
#include "platform/server/handlers/monitoring/MonitoringComparePush.h"
#include "platform/server/handlers/plates/PlateRecognitionPush.h"
#include "platform/server/handlers/thermal/ThermalComparePush.h"
#include "platform/server/store/DemoSeeder.h"
#include "platform/server/store/StatisticsRecords.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSettings>

// Only connects the timers. Nothing ticks until startFromSettings, setIntervals or setAlarmRate
// starts them, so a scheduler can exist without pushing anything.
NotificationScheduler::NotificationScheduler(PlatformServer *server, QObject *parent)
    : QObject(parent)
    , m_server(server)
{
    connect(&m_alarm, &QTimer::timeout, this, &NotificationScheduler::pushAlarm);
    connect(&m_deviceState, &QTimer::timeout, this, &NotificationScheduler::pushDeviceState);
    connect(&m_compare, &QTimer::timeout, this, &NotificationScheduler::pushCompare);
    m_alarmRate.setTimerType(Qt::PreciseTimer);
    connect(&m_alarmRate, &QTimer::timeout, this, [this] {
        // The alarms due are counted from the start of the clock, not from the last tick, so that
        // rounding down never adds up. At 250 a second the tick at 10 ms finds 2 due and the one
        // at 20 ms finds 5, which pushes 3 more.
        const qint64 due = m_alarmRateClock.elapsed() * m_alarmsPerSecond / 1000;
        // After a stall, catch up by at most one second's worth.
        if (due - m_alarmRatePushed > m_alarmsPerSecond)
            m_alarmRatePushed = due - m_alarmsPerSecond;
        // At low rates most ticks have nothing due: at 5 a second the first alarm falls due after
        // 200 ms. Returning here keeps those ticks from opening a transaction.
        if (m_alarmRatePushed >= due)
            return;
        // One transaction for the batch: the alarms are stored as they are pushed.
        const bool batch = m_server->store().transaction();
        for (; m_alarmRatePushed < due; ++m_alarmRatePushed)
            pushAlarm();
        // Commits only a transaction this tick began itself.
        if (batch)
            m_server->store().commit();
    });
}

// Negative rates count as 0. The clock and the count of pushed alarms start over together, because
// the tick compares one with the other: resetting the clock alone would leave the count ahead of
// what is due and hold back alarms until the clock caught up.
void NotificationScheduler::setAlarmRate(int alarmsPerSecond)
{
    m_alarmsPerSecond = qMax(0, alarmsPerSecond);
    m_alarmRatePushed = 0;
    if (m_alarmsPerSecond == 0) {
        m_alarmRate.stop();
        return;
    }
    m_alarmRateClock.start();
    m_alarmRate.start(10);
}

void NotificationScheduler::startFromSettings()
{
    // A missing setting takes the default given here. The rate's default is 0, so the batch timer
    // stays off unless it is asked for and the three intervals alone drive the pushes.
    QSettings &s = m_server->settings();
    setIntervals(s.value(QStringLiteral("Scheduler/AlarmMs"), 5000).toInt(),
                 s.value(QStringLiteral("Scheduler/DeviceStateMs"), 7000).toInt(),
                 s.value(QStringLiteral("Scheduler/CompareMs"), 6000).toInt());
    setAlarmRate(s.value(QStringLiteral("Scheduler/AlarmsPerSecond"), 0).toInt());
}

void NotificationScheduler::setIntervals(int alarmMs, int deviceStateMs, int compareMs)
{
    // Intervals from 1 to 9 ms are raised to 10; zero and negative ones stop the timer. Starting a
    // timer that already runs restarts it with the new interval.
    auto apply = [](QTimer &t, int ms) {
        if (ms > 0)
            t.start(qMax(10, ms));
        else
            t.stop();
    };
    apply(m_alarm, alarmMs);
    apply(m_deviceState, deviceStateMs);
    apply(m_compare, compareMs);
}

// One record of the given type, its default form overlaid with the values. A type the factory does
// not know as a class, such as a plain number or text, gives an empty object, which buildBody
// takes as a sign to leave the field alone.
static QJsonObject schedulerElement(const std::string &type, const QJsonObject &values)
{
    const ParlexClassInfo *info = ParlexFactory::classInfo(type);
    if (!info)
        return QJsonObject();
    return GenericHandler::merge(GenericHandler::defaultJson(QString::fromStdString(type)), values);
}

QJsonObject NotificationScheduler::buildBody(const QString &className, const QJsonObject &values)
{
    // The values go in twice: here into the body's own fields and below into each nested record. A
    // class may therefore carry its data flat or inside a record without the caller having to know
    // which.
    QJsonObject body = GenericHandler::merge(GenericHandler::defaultJson(className), values);
    for (const ParlexFieldInfo &f : ParlexFactory::allFields(className.toStdString())) {
        std::string type = f.type;
        // A list is recognised by its type text. For "vector<ParlexFace>", 18 characters long,
        // substr(7, 10) leaves "ParlexFace", and the finished record is then wrapped in an array
        // of one element.
        const bool vec = type.rfind("vector<", 0) == 0 && type.back() == '>';
        if (vec)
            type = type.substr(7, type.size() - 8);
        const QJsonObject element = schedulerElement(type, values);
        if (element.isEmpty())
            continue;
        body.insert(QLatin1String(f.name),
                    vec ? QJsonValue(QJsonArray {element}) : QJsonValue(element));
    }
    return body;
}

void NotificationScheduler::pushAlarm()
{
    if (!ParlexFactory::isRegistered("ParlexAlarmNotifyMessage"))
        return;
    QJsonObject c;
    // Every third alarm comes from a camera placed on a map, so that the map pages have
    // alarms to show.
    if (m_counter % 3 == 2) {
        // The placed cameras take turns: counter values 2, 5 and 8 give indexes 0, 1 and 2,
        // wrapping at the number of cameras found.
        const QVector<QJsonObject> placed = m_server->store().page(
                QStringLiteral("ParlexChannel"), 1, 1000, nullptr, [](const QJsonObject &ch) {
                    return ch.value(QStringLiteral("map_id")).toInt() > 0;
                });
        if (!placed.isEmpty())
            c = placed.at((m_counter / 3) % placed.size());
    }
    // Reached on the other turns, and also on a map turn when no camera is placed on a map.
    if (c.isEmpty()) {
        const QVector<QJsonObject> channels = m_server->store().page(
                QStringLiteral("ParlexChannel"), 1 + m_counter % 40, 1, nullptr);
        if (channels.isEmpty())
            return;
        c = channels.first();
    }
    static const int codes[] = {2001, 2002, 2004, 2030};
    // Every fifth alarm is one of the device itself: those codes carry the device's uid.
    static const int deviceCodes[] = {2007, 2009, 2010, 2011, 2013, 2014, 2027};
    // Counter values 4, 9 and 14 give a device alarm, with the device codes taken in order: 2007,
    // 2009, 2010.
    const bool ofDevice = m_counter % 5 == 4;
    QString uid = c.value(QStringLiteral("channel_uid")).toString();
    int code = codes[m_counter % 4];
    if (ofDevice) {
        // Drops the part after the last underscore, which turns a channel's uid into its device's:
        // "KT0000000015_001" becomes "KT0000000015".
        uid = uid.section(QLatin1Char('_'), 0, -2);
        code = deviceCodes[(m_counter / 5) % 7];
    }
    // Advanced only once a camera was found. The rank below is computed from the new value: a
    // counter of 4 picks code and camera, then becomes 5 and gives rank 2. Ranks run from 1 to 4.
    ++m_counter;
    const int id = m_server->store().nextId(QStringLiteral("ParlexAlarmMessage"));
    QJsonObject alarm {
            {QStringLiteral("id"), id},
            {QStringLiteral("alarm_id"), id},
            {QStringLiteral("alarm_type_code"), code},
            {QStringLiteral("rank_code"), 1 + m_counter % 4},
            {QStringLiteral("uid"), uid},
            {QStringLiteral("channel_name"), c.value(QStringLiteral("channel_name"))},
            {QStringLiteral("device_name"), c.value(QStringLiteral("channel_name"))},
            {QStringLiteral("alarm_time"),
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
            {QStringLiteral("alarm_status"), 0},
            {QStringLiteral("presetid"), -99999}};
    // Stored before it is pushed, so that a client acting on the notification finds the alarm
    // under the id it was told.
    m_server->store().put(QStringLiteral("ParlexAlarmMessage"), id, alarm);
    // The notification names the rank and the preset its own way; the stored alarm's rank is
    // what the client shows and processes it with.
    QJsonObject pushed = alarm;
    pushed.insert(QStringLiteral("alarm_rank_code"), alarm.value(QStringLiteral("rank_code")));
    pushed.insert(QStringLiteral("preset_id"), alarm.value(QStringLiteral("presetid")));
    m_server->pushNotify(QStringLiteral("ParlexAlarmNotifyMessage"),
                         buildBody(QStringLiteral("ParlexAlarmNotifyMessage"), pushed));
}

void NotificationScheduler::pushDeviceState()
{
    if (!ParlexFactory::isRegistered("ParlexDeviceOnlineNotifyMessage"))
        return;
    // The next of the devices seeded offline, which come online and go offline in turn.
    const int seeded = qBound(
            0, m_server->settings().value(QStringLiteral("Seed/Devices"), 54).toInt(), 100000);
    // The list is built anew on each push from the seeded count in the settings. It holds only
    // devices the seeder marks offline, which keeps the others from ever being switched here.
    QVector<int> flickering;
    for (int id = 1; id <= seeded; ++id)
        if (DemoSeeder::isSeededOffline(id, seeded))
            flickering.append(id);
    if (flickering.isEmpty())
        return;
    // The counter moves on even if the device turns out to be gone from the store, so a deleted
    // device costs one turn and does not block the ones after it.
    const int id = flickering.at(m_stateCounter++ % flickering.size());
    QJsonObject d;
    if (!m_server->store().get(QStringLiteral("ParlexDevice"), id, d))
        return;
    // State 1 becomes 0 and anything else, a missing value included, becomes 1. The new state is
    // stored and entered in the statistics before clients hear of it.
    const int state = d.value(QStringLiteral("device_state")).toInt() == 1 ? 0 : 1;
    d.insert(QStringLiteral("device_state"), state);
    m_server->store().put(QStringLiteral("ParlexDevice"), id, d);
    StatisticsRecords::addStateChange(m_server->store(), id,
                                      d.value(QStringLiteral("device_uid")).toString(), state,
                                      QDateTime::currentDateTime());
    const QJsonObject entry {{QStringLiteral("uid"), d.value(QStringLiteral("device_uid"))},
                             {QStringLiteral("id"), id},
                             {QStringLiteral("kind"), 0},
                             {QStringLiteral("type"), 0},
                             {QStringLiteral("state"), state},
                             {QStringLiteral("channel_type"), 0}};
    m_server->pushNotify(QStringLiteral("ParlexDeviceOnlineNotifyMessage"),
                         buildBody(QStringLiteral("ParlexDeviceOnlineNotifyMessage"), entry));
}

void NotificationScheduler::pushCompare()
{
    if (!ParlexFactory::isRegistered("ParlexCompareFaceNotifyWrapperMessage"))
        return;
    // Persons run from 1 to 24 and start over. The other values derive from that number: person 7
    // gets group 2, similarity 87 and the picture faces/person0007.png, while similarity wraps
    // from 99 at person 19 to 80 at person 20.
    const int person = 1 + m_counter++ % 24;
    AccessControlHandlers::pushPunch(*m_server);
    TempLibraryHandlers::recordStranger(*m_server);
    const QJsonObject values {
            {QStringLiteral("person_id"), person},
            {QStringLiteral("group_id"), 1 + person % 3},
            {QStringLiteral("similarity"), 80 + person % 20},
            {QStringLiteral("time"),
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
            {QStringLiteral("picture_url"),
             QStringLiteral("faces/person%1.png").arg(person, 4, 10, QLatin1Char('0'))},
            {QStringLiteral("channel_uid"),
             QStringLiteral("KT%1_001").arg(15, 10, 10, QLatin1Char('0'))}};
    m_server->pushNotify(
            QStringLiteral("ParlexCompareFaceNotifyWrapperMessage"),
            buildBody(QStringLiteral("ParlexCompareFaceNotifyWrapperMessage"), values));
    // The snapshot behind the comparison, counted for the analysis server's list.
    ServerActivity::of(*m_server).countSnapshot(
            values.value(QStringLiteral("channel_uid")).toString(), true, true);

    // Every third comparison comes from a temperature device and measured a temperature.
    if (person % 3 == 0)
        ThermalComparePush::push(*m_server, m_counter / 3);
    // Every other one also from a face camera, for the live face-comparison previews.
    if (person % 2 == 1)
        FacePreviewPush::push(*m_server, m_counter / 2);
    // The intelligent cameras' person and vehicle snapshots.
    IntelligentSnapPush::push(*m_server, m_counter);
    // The attendance cameras' recognitions, each matched member punching in or out.
    AttendanceComparePush::push(*m_server, m_counter);
    // The face-capture cameras' comparisons, over-temperature ones among them.
    MonitoringComparePush::push(*m_server, m_counter);
    // And every comparison a plate camera recognised a plate.
    PlateRecognitionPush::push(*m_server, m_counter);
}

#include "moc_NotificationScheduler.cpp"
