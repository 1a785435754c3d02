// The chart page's data lists, built from the records of the answers.

#include "app/i18n/AppTranslationHelper.h"
#include "pages/dashboard/charts/BasicChart.h"
#include "serverlink/ZrpClient.h"

#include <algorithm>
#include <QDebug>
#include <QMutexLocker>

namespace {

// The lists searched here hold pairs of shown name and key, where the key is a uid or a number as
// text. This looks at the name, entryWithKey at the key.
bool hasName(const QList<QPair<QString, QString>> &list, const QString &name)
{
    for (const auto &e : list)
        if (e.first == name)
            return true;
    return false;
}

// The result points into the list, so it is valid until the list changes; copy what is needed
// before appending. Null means that no entry has the key.
const QPair<QString, QString> *entryWithKey(const QList<QPair<QString, QString>> &list,
                                            const QString &key)
{
    for (const auto &e : list)
        if (e.second == key)
            return &e;
    return nullptr;
}

// Adds up the counts by image type, 4 for vehicles and 2 for pedestrians, and ignores other types.
// Items (4, 3), (2, 5) and (4, 1) give (4, 5). It is a template because the answers carry
// different item structs with the same two fields.
template<class Items>
QPair<int, int> trafficSums(const Items &items)
{
    QPair<int, int> sums(0, 0); // vehicles, pedestrians
    for (const auto &i : items) {
        if (i.image_type == 4)
            sums.first += i.count;
        else if (i.image_type == 2)
            sums.second += i.count;
    }
    return sums;
}

} // namespace

// Adds n to the entry with this text or appends a new one, so the order of first appearance is
// kept. Merging ("A", 3) into a list holding ("A", 2) gives ("A", 5). An n of 0 still creates a
// missing entry, which the line builders use to keep a point for an empty period.
void BasicChart::mergeInto(PairList &list, const QString &text, int n)
{
    for (auto &e : list)
        if (e.first == text) {
            e.second += n;
            return;
        }
    list.append({text, n});
}

// An id the client does not know is shown as its number, so the bar still appears.
QString BasicChart::orgaName(int orgaId) const
{
    const ParlexGroup *orga = ZrpClient::instance()->getOrgaById(orgaId);
    if (!orga)
        return QString::number(orgaId);
    return AppTranslationHelper::translate(orga->get_group_name().c_str());
}

// Returns false for an uid that is no known channel and then leaves name and type as they were;
// addDeviceBarItem goes on to try the uid as a device.
bool BasicChart::channelShowName(const QString &uid, QString &name, int &type) const
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelByUid(uid.toStdString());
    if (!channel)
        return false;
    name = client->getChannelShowName(uid.toStdString());
    // Bars are told apart by their shown name, so a name already in use gives way to the channel's
    // IP, or to its channel name when the IP is empty. The result depends on m_devDataList as
    // filled so far: the first of two equal names keeps it.
    if (hasName(m_devDataList, name)) {
        name = QString::fromStdString(channel->get_channel_ip());
        if (name.isEmpty())
            name = QString::fromStdString(channel->get_channel_name());
    }
    // A recorder's channel counts as the recorder's (the bar takes the recorders' colour).
    type = channel->get_channel_type_id();
    if (const ParlexDevice *device = client->getDevicesById(channel->get_device_id()))
        if (ZrpClient::isRecorderDeviceType(device->get_device_type_id()))
            type = device->get_device_type_id();
    return true;
}

// Appends without merging, so it expects one record per organization. The key is the id as decimal
// text, which the drill-down turns back into a number.
void BasicChart::addOrgaBarItem(int orgaId, int count)
{
    const QString name = orgaName(orgaId);
    m_barDataList.append({name, count});
    m_devDataList.append({name, QString::number(orgaId)});
}

// An uid may name a channel or a device; the channel lookup comes first. The bar, its key and its
// type are appended together, so the three lists stay in the same order.
void BasicChart::addDeviceBarItem(const QString &uid, int count)
{
    QString name;
    int type = 0;
    if (channelShowName(uid, name, type)) {
        m_barDataList.append({name, count});
        m_devDataList.append({name, uid});
        m_devTypeList.append({name, type});
        return;
    }
    if (const ParlexDevice *device = ZrpClient::instance()->getDevicesByUid(uid.toStdString())) {
        name = QString::fromStdString(device->get_device_name());
        // The same clash rule as for channels: a second device with a taken name is shown by its
        // IP.
        if (hasName(m_devDataList, name))
            name = QString::fromStdString(device->get_device_ip());
        m_barDataList.append({name, count});
        m_devDataList.append({name, uid});
        m_devTypeList.append({name, device->get_device_type_id()});
        return;
    }
    // An uid that is neither channel nor device gets no bar; the rest of the records still do.
    qDebug() << "uid  is invalid" << uid;
}

// Called once per channel and sample, so the same uid comes back for later periods and its counts
// are added to the bar it already has.
void BasicChart::addChannelTrafficBarItem(
        const QString &uid, const std::vector<ST_SnapSamplesSamplesChannelsItems> &items)
{
    if (!ZrpClient::instance()->getChannelByUid(uid.toStdString()))
        return;
    // The known entry must be looked up before a name is made. channelShowName would find the
    // channel's own name in m_devDataList, take it for a clash and switch to the IP, which would
    // split one channel into two bars.
    const QPair<QString, QString> *entry = entryWithKey(m_devDataList, uid);
    QString name;
    if (entry) {
        name = entry->first;
    } else {
        int type = 0;
        channelShowName(uid, name, type);
        m_devDataList.append({name, uid});
        m_devTypeList.append({name, type});
    }
    // Both series get an entry under the same name, even with a sum of 0, so vehicles and
    // pedestrians line up bar by bar.
    const QPair<int, int> sums = trafficSums(items);
    mergeInto(m_barDataList, name, sums.first);
    mergeInto(m_secondBarDataList, name, sums.second);
}

// The id decides whether a key entry is added, while the counts are merged by name, so a repeated
// organization adds to its bar instead of getting another.
void BasicChart::addTrafficBarItem(
        int orgaId, const std::vector<ST_SnapDetailSamplesOfOrgasRecordsSamples> &samples)
{
    const QString name = orgaName(orgaId);
    if (!entryWithKey(m_devDataList, QString::number(orgaId)))
        m_devDataList.append({name, QString::number(orgaId)});
    const QPair<int, int> sums = trafficSums(samples);
    mergeInto(m_barDataList, name, sums.first);
    mergeInto(m_secondBarDataList, name, sums.second);
}

// Folds the records into one bar with two values. State 2 counts as accepted and state 0 as
// unaccepted; other states are left out. States and counts (2, 5), (0, 3) and (1, 4) give 5 and 3.
void BasicChart::addHandleBarItem(
        int orgaId, const std::vector<ST_TempAlarmHandleStatisticsOfOrgaRecords> &records)
{
    const QString name = orgaName(orgaId);
    if (!entryWithKey(m_devDataList, QString::number(orgaId)))
        m_devDataList.append({name, QString::number(orgaId)});
    int accepted = 0;
    int unaccepted = 0;
    for (const auto &r : records) {
        if (r.state == 2)
            accepted += r.count;
        else if (r.state == 0)
            unaccepted += r.count;
    }
    mergeInto(m_barDataList, name, accepted);
    mergeInto(m_secondBarDataList, name, unaccepted);
}

namespace {

// After a bar builder: the first bar's details, when there is a bar.
void firstBarDetails(BasicChart *page, const char *name)
{
    // The first entry of m_devDataList holds the key of the first bar. The details are fetched
    // within this call, so the bar lists must be complete before it.
    if (!page->barDataList().isEmpty() && !page->devDataList().isEmpty())
        page->getChartDataByBarId(page->devDataList().first().second);
    else
        qDebug() << name << "bar list is empty";
}

} // namespace

void BasicChart::setOnlineBarList(const std::vector<ST_OnlineStatisticsOfOrgasRecords> &records)
{
    clearBarChartData();
    // Slots can run while a request waits, so the page may have another service type by now. Its
    // records are then not turned into bars and the list stays empty.
    if (m_serviceType == OnlineStatisticsOfOrgas)
        for (const auto &r : records)
            addOrgaBarItem(r.organization_id, r.count);
    firstBarDetails(this, "BasicChart::setOnlineBarList");
}

// Same steps as for organizations, but the key is an uid, which addDeviceBarItem resolves to a
// channel or a device.
void BasicChart::setOnlineBarList(const std::vector<ST_OnlineStatisticsOfDevicesRecords> &records)
{
    clearBarChartData();
    if (m_serviceType == OnlineStatisticsOfDevices)
        for (const auto &r : records)
            addDeviceBarItem(QString::fromStdString(r.uid), r.count);
    firstBarDetails(this, "BasicChart::setOnlineBarList");
}

// The key is the person group's id as text, which getTemperatureOfGroup and the distribution query
// read back as a number.
void BasicChart::setGroupsBarList(
        const std::vector<ST_TemperatureStatisticsOfGroupsRecords> &records)
{
    clearBarChartData();
    for (const auto &r : records) {
        const QString name = AppTranslationHelper::translate(r.group_name.c_str());
        m_barDataList.append({name, r.count});
        m_devDataList.append({name, QString::number(r.person_group_id)});
    }
    firstBarDetails(this, "BasicChart::setGroupsBarList");
}

void BasicChart::setPersonsBarList(
        const std::vector<ST_TemperatureStatisticsOfPersonsRecords> &records)
{
    clearBarChartData();
    for (const auto &r : records) {
        const QString name = QString::fromStdString(r.person_name);
        m_barDataList.append({name, r.count});
        m_devDataList.append({name, QString::number(r.person_id)});
    }
    firstBarDetails(this, "BasicChart::setPersonsBarList");
}

// The records are merged by organization, so several records of one organization end in a single
// pair of bars.
void BasicChart::setOrgasTrafficBarList(
        const std::vector<ST_SnapDetailSamplesOfOrgasRecords> &records)
{
    clearBarChartData();
    for (const auto &r : records)
        addTrafficBarItem(r.organization_id, r.samples);
    firstBarDetails(this, "BasicChart::setOrgasTrafficBarList");
}

void BasicChart::setHandleBarList(
        const std::vector<ST_TempAlarmHandleStatisticsOfOrgaRecords> &records)
{
    clearBarChartData();
    const std::vector<int> ids = getOrgaIDList();
    // Without a chosen organization the platform answered for the user's own.
    addHandleBarItem(ids.empty() ? m_currentUser.get_group_id() : ids.front(), records);
    firstBarDetails(this, "BasicChart::setHandleBarList");
}

// Feeds one record to the line and the pie. The line is keyed by the time label, the pie by the
// alarm type, or by the time label too when type is -1. Records ("Mon", 2, type 5) and ("Mon", 3,
// type 6) give one line point of 5 and two slices of 2 and 3.
void BasicChart::addStatisticPoint(const QString &label, int count, int type)
{
    QMutexLocker lock(&m_dataMutex);
    mergeInto(m_lineDataList, label, count);
    // A zero count keeps its point on the line but would only add an empty slice to the pie.
    if (count == 0)
        return;
    QString slice = label;
    if (type != -1) {
        const ParlexAlarmType *alarmType = ZrpClient::instance()->getAlarmTypeByCode(type);
        // A type code the client does not know is shown as its number, so its figures are not
        // lost.
        slice = alarmType
                ? AppTranslationHelper::translate(alarmType->get_alarm_type_name().c_str())
                : QString::number(type);
    }
    mergeInto(m_pieDataList, slice, count);
}

void BasicChart::setAlarmLineList(const std::vector<ST_AlarmStatisticsOfOrgaRecords> &records)
{
    clearPieAndLineChartData();
    for (const auto &r : records)
        addStatisticPoint(QString::fromStdString(r.time_label), r.count, r.alarm_type);
}

void BasicChart::setAlarmLineList(const std::vector<ST_AlarmStatisticsOfDeviceRecords> &records)
{
    clearPieAndLineChartData();
    for (const auto &r : records)
        addStatisticPoint(QString::fromStdString(r.time_label), r.count, r.alarm_type);
}

// Online records have no alarm type; -1 makes the pie show the share of the time labels instead.
void BasicChart::setOnlineLineList(const std::vector<ST_OnlineStatisticsOfOrgaRecords> &records)
{
    clearPieAndLineChartData();
    for (const auto &r : records)
        addStatisticPoint(QString::fromStdString(r.time_label), r.count, -1);
}

void BasicChart::setOnlineLineList(const std::vector<ST_OnlineStatisticsOfDeviceRecords> &records)
{
    clearPieAndLineChartData();
    for (const auto &r : records)
        addStatisticPoint(QString::fromStdString(r.time_label), r.count, -1);
}

// Clears the pie but fills only the line. The pie of a group comes from setReasonPieList, which
// therefore has to run after this.
void BasicChart::setGroupTempLineList(
        const std::vector<ST_TemperatureStatisticsOfGroupRecords> &records)
{
    clearPieAndLineChartData();
    for (const auto &r : records)
        mergeInto(m_lineDataList, QString::fromStdString(r.time_label), r.count);
}

void BasicChart::setPersonTempLineList(
        const std::vector<ST_TemperatureStatisticsOfPersonRecords> &records)
{
    clearPieAndLineChartData();
    for (const auto &r : records) {
        const QString label = QString::fromStdString(r.time_label);
        mergeInto(m_lineDataList, label, r.count);
        if (r.count == 0)
            continue;
        // The pie is by reason: figures without one are a slice of their own, not a day.
        mergeInto(m_pieDataList, overTempReasonName(r.over_temperature_reason_id), r.count);
    }
}

// Used for the slices of a person and of a group alike, so both pies name a reason the same way.
// An unknown id is shown as its number.
QString BasicChart::overTempReasonName(int reasonId)
{
    // Figures no one gave a reason for are a slice of their own, named as such.
    if (reasonId == -1)
        return tk("TK_WithoutReason");
    const ParlexOverTemperatureReason *known =
            ZrpClient::instance()->getOverTempReasonById(reasonId);
    return known ? AppTranslationHelper::translate(known->get_reason_type_name().c_str())
                 : QString::number(reasonId);
}

// Both series are merged under the same label in the same step, so they hold the same labels in
// the same order.
void BasicChart::setOrgaTrafficLineList(
        const std::vector<ST_SnapDetailSamplesOfOrgaRecords> &records)
{
    clearPieAndLineChartData();
    for (const auto &r : records) {
        const QPair<int, int> sums = trafficSums(r.samples);
        const QString label = QString::fromStdString(r.time_label);
        mergeInto(m_lineDataList, label, sums.first);
        mergeInto(m_secondLineDataList, label, sums.second);
    }
}

void BasicChart::setOrgaHandleLineList(
        const std::vector<ST_TempAlarmHandleStatisticsOfOrgaRecords> &records)
{
    clearPieAndLineChartData();
    for (const auto &r : records) {
        const QString label = QString::fromStdString(r.time_label);
        // A record belongs to one series at most, but it is merged into both, with 0 where it does
        // not count. Without the zeros a label could be present in one line and absent from the
        // other.
        mergeInto(m_lineDataList, label, r.state == 2 ? r.count : 0);
        mergeInto(m_secondLineDataList, label, r.state == 0 ? r.count : 0);
    }
}

BasicChart::PairList BasicChart::sortByValue(const PairList &list)
{
    // Ascending; equal values in the reverse of their input order.
    PairList out;
    // Reversing first and then sorting stably gives the tie order: A 3, B 1, C 3 becomes C 3, B 1,
    // A 3 and then B 1, C 3, A 3.
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        out.append(*it);
    std::stable_sort(out.begin(), out.end(),
                     [](const QPair<QString, int> &a, const QPair<QString, int> &b) {
                         return a.second < b.second;
                     });
    return out;
}

void BasicChart::sortLinePoints()
{
    // Labels are compared as text, which puts "2024-09" before "2024-10" because the digits are
    // padded. Sorting both series the same way keeps their points paired.
    auto byLabel = [](const QPair<QString, int> &a, const QPair<QString, int> &b) {
        return a.first < b.first;
    };
    std::stable_sort(m_lineDataList.begin(), m_lineDataList.end(), byLabel);
    std::stable_sort(m_secondLineDataList.begin(), m_secondLineDataList.end(), byLabel);
}

// ---- pies of types 5, 7 and 8 ----

void BasicChart::setAttributePieList(const std::vector<ST_SnapDetailSamplesDetails> &groups,
                                     int kind)
{
    m_pieDataList.clear();
    for (const auto &g : groups) {
        // The first group of the wanted kind makes the whole pie, as the return after it ends the
        // search. When no group has the kind, the pie stays empty.
        if (g.attribute_kind != kind)
            continue;
        int others = 0;
        for (const auto &v : g.values) {
            // Values without a text are added up into one slice for the rest, placed last and left
            // out when its sum is 0.
            const QString text =
                    AppTranslationHelper::getAttributeValueText(kind, v.attribute_value);
            if (text.isEmpty())
                others += v.count;
            else
                m_pieDataList.append({text, v.count});
        }
        if (others > 0)
            m_pieDataList.append({tk("TK_Other"), others});
        return;
    }
}

void BasicChart::setAbnormalPieList(
        const std::vector<ST_TempStatisticsDistributionOfGroupsRecords> &records)
{
    clearPieChartData();
    int abnormal = 0;
    int total = 0;
    for (const auto &r : records) {
        abnormal += r.abnormal_count;
        total += r.total_count;
    }
    // The counts of the records are added before the split: 2 of 10 and 1 of 5 give 3 abnormal and
    // 12 normal.
    m_pieDataList.append({tk("TK_Abnormal"), abnormal});
    m_pieDataList.append({tk("TK_Normal"), total - abnormal});
}

// Records that share a reason are added into one slice.
void BasicChart::setReasonPieList(
        const std::vector<ST_TempStatisticsDistributionOfGroupsRecords> &records)
{
    clearPieChartData();
    for (const auto &r : records)
        mergeInto(m_pieDataList, overTempReasonName(r.over_temperature_reason_id), r.count);
}
