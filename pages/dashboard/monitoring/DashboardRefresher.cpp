#include "pages/dashboard/monitoring/DashboardRefresher.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/dashboard/monitoring/DashboardSource.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "platform/parlex/generated/ParlexStatisticsMeta.h"
#include "serverlink/WaitingState.h"

#include <QDebug>
#include <QTimer>

namespace {

const char *const kDay = "yyyy-MM-dd";

// The seven days ending today, each 0.
QMap<QString, double> sevenDays(const QDate &today)
{
    QMap<QString, double> out;
    for (int d = 0; d > -7; --d)
        out.insert(today.addDays(d).toString(QLatin1String(kDay)), 0);
    return out;
}

// The organization, range and grain of the statistics requests; the organization and its
// sub-organizations together (scope 2).
template<class Request>
void fillOrgaRequest(Request &req, const QString &start, const QString &end, int userId, int orgaId,
                     int grain)
{
    req.setStartTime(start.toStdString());
    req.setEndTime(end.toStdString());
    req.user_id = userId;
    req.organization_id = orgaId;
    req.time_grain = grain;
    req.organization_scope = 2;
}

template<class Samples>
void addTraffic(const Samples &samples, const QString &key, QMap<QString, double> &persons,
                QMap<QString, double> &vehicles)
{
    for (const auto &s : samples) {
        if (s.image_type == 2 && persons.contains(key))
            persons[key] += s.count;
        else if (s.image_type == 4 && vehicles.contains(key))
            vehicles[key] += s.count;
    }
}

} // namespace

DashboardRefresher::DashboardRefresher(DashboardSource *source, QObject *parent)
    : QObject(parent)
    , m_source(source ? source : DashboardSource::platform())
    , m_refresh(new QTimer(this))
    , m_notify(new QTimer(this))
{
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
    qRegisterMetaType<QMap<QString, double>>("QMap<QString,double>");
    qRegisterMetaType<QVector<int>>("QVector<int>");
    qRegisterMetaType<ST_AttendanceInfoStatisticsOfAttendanceGroupRecords>(
            "ST_AttendanceInfoStatisticsOfAttendanceGroupRecords");
    m_notify->setSingleShot(true);
    connect(m_refresh, &QTimer::timeout, this, &DashboardRefresher::slotrefreshTimeOut);
    connect(m_notify, &QTimer::timeout, this, &DashboardRefresher::slotNotifyTimeOut);
}

QDateTime DashboardRefresher::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QString DashboardRefresher::tk(const char *key) const
{
    return AppLanguageTr::text(QLatin1String(key));
}

void DashboardRefresher::noteFailure(Part part, const QString &reason)
{
    if (!m_failures.contains(part))
        m_failures.insert(part, AppLanguageTr::withReason(tk("TK_GetFailed"), reason));
}

bool DashboardRefresher::answered(bool ok, bool empty, const char *name, const QString &error,
                                  Part part)
{
    if (!ok) {
        noteFailure(part, error);
        emit toast(tk("TK_GetFailed"), 3);
        qDebug() << "DashboardRefresher::" << name << "fail" << error;
        return false;
    }
    if (empty) {
        emit toast(tk("TK_NoRecords"), 2);
        qDebug() << "DashboardRefresher::" << name << "records is empty";
        return false;
    }
    return true;
}

void DashboardRefresher::setChoice(int orgaId, const std::vector<int> &groups)
{
    m_orgaId = orgaId;
    m_groups = groups;
}

void DashboardRefresher::refreshData()
{
    if (m_stopped)
        return;
    if (m_busy) {
        // Asked again while a request of this refresh is on the wire (a new choice, a tick):
        // the refresh runs once more as soon as the running one ends.
        m_rerun = true;
        return;
    }
    m_busy = true;
    do {
        m_rerun = false;
        refreshOnce();
    } while (m_rerun && !m_stopped);
    m_busy = false;
    if (!m_stopped)
        m_refresh->start(kTickMs);
}

void DashboardRefresher::refreshOnce()
{
    // Every request of one refresh asks for the same choice, taken as the refresh starts.
    const int serial = m_choiceSerial;
    const bool changed = m_choiceChanged;
    m_askOrgaId = m_orgaId;
    m_askGroups = m_groups;
    m_failures.clear();
    if (changed) {
        // What was shown belongs to the previous choice.
        const QDate today = now().date();
        m_alarmsPerDay = sevenDays(today);
        m_personsPerDay = sevenDays(today);
        m_vehiclesPerDay = sevenDays(today);
        parsePersonCarStatisticsByHour({}, m_personsPerHour, m_vehiclesPerHour);
        m_attendance.clear();
    }
    queryDevStatusAndSnapStatistics();
    if (m_dayTicks == 0 || m_dayTicks >= kTicksPerDay || changed) {
        queryAlarmOfOrga();
        queryPersonCarInfoByOrga();
        if (!changed)
            m_dayTicks = 0;
    }
    if (m_hourTicks == 0 || m_hourTicks >= kTicksPerHour || changed) {
        queryPersonCarInfoByHour();
        if (!changed)
            m_hourTicks = 0;
    }
    queryAttendanceInfo();
    if (serial != m_choiceSerial) {
        // The choice changed while this refresh waited: its figures are not shown, the next
        // round asks for the new choice.
        m_rerun = true;
        return;
    }
    for (auto it = m_failures.cbegin(); it != m_failures.cend(); ++it)
        emit partFailed(it.key(), it.value());
    updateDayStatisticChart(changed);
    emit refreshDone();
}

void DashboardRefresher::stop()
{
    m_stopped = true;
    m_refresh->stop();
    m_notify->stop();
}

void DashboardRefresher::slotrefreshTimeOut()
{
    ++m_hourTicks;
    ++m_dayTicks;
    refreshData();
}

void DashboardRefresher::slotCurChoosedOrgaChanged(int orgaId)
{
    m_orgaId = orgaId;
    m_choiceChanged = true;
    ++m_choiceSerial;
    refreshData();
}

void DashboardRefresher::slotCurChoosedAttendanceChanged(std::vector<int> groups)
{
    m_groups = groups;
    m_choiceChanged = true;
    ++m_choiceSerial;
    refreshData();
}

void DashboardRefresher::queryDevStatusAndSnapStatistics()
{
    ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage req;
    req.user_id = m_source->userId();
    req.organization_id = m_askOrgaId;
    // The figures come later as a notification; only those of this organization are shown.
    // Taken from the request itself: the choice may change while it is on the wire.
    const int asked = req.organization_id;
    ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage resp;
    if (!m_source->getIntegratedMonitoringDataOfOrga(req, resp)) {
        noteFailure(FiguresPart, m_source->statisticsError());
        emit toast(tk("TK_GetFailed"), 3);
        return;
    }
    m_askedOrgaId = asked;
    m_notify->start(kNotifyTimeoutMs);
}

void DashboardRefresher::queryAlarmOfOrga()
{
    const QDate today = now().date();
    ParlexGetAlarmStatisticsOfOrgaRequestMessage req;
    fillOrgaRequest(req, today.addDays(-6).toString(QLatin1String(kDay)),
                    today.toString(QLatin1String(kDay)), m_source->userId(), m_askOrgaId, 2);
    ParlexGetAlarmStatisticsOfOrgaResponseMessage resp;
    const bool ok = m_source->getAlarmStatisticsOfOrga(req, resp);
    if (!answered(ok, resp.records.empty(), "queryAlarmOfOrga", m_source->statisticsError(),
                  DaysPart))
        return;
    parseAlarmStatistics(resp.records, today, m_alarmsPerDay);
}

void DashboardRefresher::parseAlarmStatistics(
        const std::vector<ST_AlarmStatisticsOfOrgaRecords> &records, const QDate &today,
        QMap<QString, double> &alarms)
{
    alarms = sevenDays(today);
    for (const auto &r : records) {
        const QString day = QString::fromStdString(r.time_label);
        if (alarms.contains(day))
            alarms[day] += r.count;
    }
}

void DashboardRefresher::queryPersonCarInfoByOrga()
{
    const QDate today = now().date();
    ParlexGetSnapDetailSamplesOfOrgaRequestMessage req;
    fillOrgaRequest(req, today.addDays(-6).toString(QLatin1String(kDay)),
                    today.toString(QLatin1String(kDay)), m_source->userId(), m_askOrgaId, 2);
    ParlexGetSnapDetailSamplesOfOrgaResponseMessage resp;
    const bool ok = m_source->getTrafficsStatisticsOfOrga(req, resp);
    if (!answered(ok, resp.records.empty(), "queryPersonCarInfoByOrga", m_source->statisticsError(),
                  DaysPart))
        return;
    parsePersonCarStatistics(resp.records, today, m_personsPerDay, m_vehiclesPerDay);
}

void DashboardRefresher::parsePersonCarStatistics(
        const std::vector<ST_SnapDetailSamplesOfOrgaRecords> &records, const QDate &today,
        QMap<QString, double> &persons, QMap<QString, double> &vehicles)
{
    persons = sevenDays(today);
    vehicles = sevenDays(today);
    for (const auto &r : records)
        addTraffic(r.samples, QString::fromStdString(r.time_label), persons, vehicles);
}

void DashboardRefresher::queryPersonCarInfoByHour()
{
    const QDateTime at = now();
    ParlexGetSnapDetailSamplesOfOrgaRequestMessage req;
    fillOrgaRequest(req, at.date().toString(QLatin1String(kDay)) + QStringLiteral(" 00:00:00"),
                    at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), m_source->userId(),
                    m_askOrgaId, 3);
    ParlexGetSnapDetailSamplesOfOrgaResponseMessage resp;
    const bool ok = m_source->getTrafficsStatisticsOfOrga(req, resp);
    if (!answered(ok, resp.records.empty(), "queryPersonCarInfoByHour", m_source->statisticsError(),
                  HoursPart))
        return;
    parsePersonCarStatisticsByHour(resp.records, m_personsPerHour, m_vehiclesPerHour);
}

void DashboardRefresher::parsePersonCarStatisticsByHour(
        const std::vector<ST_SnapDetailSamplesOfOrgaRecords> &records,
        QMap<QString, double> &persons, QMap<QString, double> &vehicles)
{
    persons.clear();
    vehicles.clear();
    for (int h = 0; h < 24; ++h) {
        const QString key = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        persons.insert(key, 0);
        vehicles.insert(key, 0);
    }
    for (const auto &r : records)
        addTraffic(r.samples, QString::fromStdString(r.time_label).mid(11), persons, vehicles);
}

void DashboardRefresher::queryAttendanceInfo()
{
    const QString at = now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage req;
    req.user_id = m_source->userId();
    req.setDetailGroupIDList(m_askGroups);
    req.setBeginTime(at.toStdString());
    req.setEndTime(at.toStdString());
    ParlexGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage resp;
    if (!m_source->getAttendanceInfoStatisticsOfAttendanceGroup(req, resp)) {
        noteFailure(AttendancePart, m_source->attendanceError());
        emit toast(tk("TK_GetFailed"), 3);
        qDebug() << "IntegratedMonitoringMapWidget::queryAttendanceInfo fail"
                 << m_source->attendanceError();
        return;
    }
    m_attendance = resp.records;
}

void DashboardRefresher::updateDayStatisticChart(bool changed)
{
    if (m_dayTicks > kTicksPerDay - 1 || m_dayTicks == 0 || changed)
        emit dayDataReady(m_alarmsPerDay, m_personsPerDay, m_vehiclesPerDay);
    if (m_hourTicks > kTicksPerHour - 1 || m_hourTicks == 0 || changed)
        emit hourDataReady(m_personsPerHour, m_vehiclesPerHour);
    m_choiceChanged = false;
    emit strangersDue();
    if (!m_attendance.empty())
        emit attendanceReady(m_attendance.front());
}

void DashboardRefresher::slotNotifyTimeOut()
{
    emit toast(tk("TK_TimeOut"), 2);
    m_notify->stop();
    emit partFailed(FiguresPart, WaitingState::failureText(0));
}

void DashboardRefresher::
        slotProcessParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(
                ST_MSGCenterDetectionDevAndSnapStatistics figures)
{
    // Figures of another organization (asked for before the choice changed) are not shown.
    if (figures.organization_id != m_askedOrgaId) {
        qDebug() << "DashboardRefresher: figures of organization" << figures.organization_id
                 << "dropped; asked for" << m_askedOrgaId;
        return;
    }
    m_notify->stop();
    emit figuresReady({figures.devices_online, figures.devices_offline, figures.warnings_today,
                       figures.snapshots_today, figures.person_snapshots,
                       figures.licence_plate_snapshots, figures.vehicle_snapshots,
                       figures.person_and_vehicle_snapshots});
}
