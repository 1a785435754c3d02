// The bar query of each service type and the drill-down queries of one bar.

#include "app/i18n/AppLanguageTr.h"
#include "pages/dashboard/charts/BasicChart.h"
#include "pages/dashboard/charts/ChartStatisticsSource.h"
#include "platform/parlex/generated/ParlexStatisticsMeta.h"
#include "serverlink/WaitingState.h"
#include "widgets/tree/KtTreeView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// The one way out for the page's requests. On failure it returns false, leaves response untouched
// and keeps the reason in m_strDetailError, where getChartDataByBarId looks for it after its
// queries.
template<class Request, class Response>
bool BasicChart::sendRequest(Request &request, Response &response)
{
    // The answer goes into a response of our own and is copied once it came: slots that run
    // while the request waits see the lists as they were.
    Busy busy(this);
    // Busy lasts until the function returns, on success and on failure alike.
    Response answer;
    if (!m_source->send(request, answer)) {
        m_strDetailError = m_source->errorString();
        return false;
    }
    response = answer;
    return true;
}

namespace {

// The range text of the line edit split at "~", empty parts kept.
QStringList splitRange(const QLineEdit *edit)
{
    // A text without "~" gives one part. The helpers below read the parts with value(), which
    // yields an empty string for a missing one, so they need no size check.
    return edit->text().split(QLatin1Char('~'));
}

std::string part(const QStringList &parts, int i)
{
    return parts.value(i).toStdString();
}

// A month "yyyy-MM" as the first day of that month.
std::string withDay(const QString &text)
{
    // "2024-03" has 7 characters and becomes "2024-03-01"; "2024-03-05" has 10 and passes
    // unchanged.
    return (text.size() == 7 ? text + QStringLiteral("-01") : text).toStdString();
}

// The query of the over-temperature handling figures: the user, the grain, the months or
// days of the range (a month as its first day) and the organisations.
StatisticsQueryOfOrga orgaQuery(int userId, int grain, const QStringList &range,
                                const std::vector<int> &orgaIds)
{
    // Built the same way for the handling figures and for the temperature classes, so both
    // requests cover the same range and organizations.
    StatisticsQueryOfOrga query;
    query.set_user_id(userId);
    query.set_time_grain(grain);
    query.set_start(withDay(range.value(0)));
    query.set_end(withDay(range.value(1)));
    query.set_organization_ids(orgaIds);
    return query;
}

// The range and time grain every bar and detail request carries.
template<class Request>
void setRangeAndGrain(Request &req, const QStringList &range, int grain)
{
    // Takes the text before "~" as the start and the text after it as the end, with no change to
    // either.
    req.setStartTime(part(range, 0));
    req.setEndTime(part(range, 1));
    req.time_grain = grain;
}

// The common end of the bar queries: 2 when the request failed, 3 when it answered no records,
// 4 once the records went to the chart.
template<class Records, class Build>
int barAnswer(bool ok, const Records &records, const char *name, const QString &error, Build build)
{
    // The request's result is tested first, because after a failure the records are empty too and
    // would be reported as 3 instead of 2.
    if (!ok) {
        qDebug() << "BasicChart::" << name << "fail" << error;
        return 2;
    }
    if (records.empty()) {
        qDebug() << "BasicChart::" << name << "records is empty";
        return 3;
    }
    // The builder also loads the details of the first bar, so by the time 4 is returned the
    // drill-down requests have been made as well.
    build(records);
    return 4;
}

} // namespace

// Bar query for lists of organizations or groups. The request type is deduced from the member
// pointer, which also says which field takes the ids, since that field is named differently from
// request to request; the response type has to be given.
template<class Response, class Request, class Build>
int BasicChart::listBarQuery(const char *name, std::vector<int> Request::*ids, Build build)
{
    qDebug().nospace() << "BasicChart::" << name;
    const QStringList range = splitRange(ui->lineEdit);
    Request req;
    setRangeAndGrain(req, range, m_timeGrain);
    // getOrgaIDList gives the selected tree node or nothing. With nothing selected, the function
    // returns 1 below and sends no request.
    req.*ids = getOrgaIDList();
    req.user_id = m_currentUser.get_id();
    // The sort order is 1 for descending and 2 for ascending, here and in the other bar queries
    // that set it.
    req.sort_order = m_descending ? 1 : 2;
    req.organization_scope = scopeValue();
    if ((req.*ids).empty()) {
        qDebug().nospace() << "BasicChart::" << name << " No Suborganization";
        return 1;
    }
    Response resp;
    const bool ok = sendRequest(req, resp);
    return barAnswer(ok, resp.records, name, m_source->errorString(), build);
}

// Bar query for lists that the server pages. The owner is a single id instead of a list, and the
// answer brings back the page count and page number.
template<class Response, class Request, class Build>
int BasicChart::pagedBarQuery(const char *name, int Request::*owner, Build build)
{
    qDebug().nospace() << "BasicChart::" << name;
    const QStringList range = splitRange(ui->lineEdit);
    // Has to run before m_currentPage is read for the request, because a changed range or grain
    // goes back to the first page.
    compareCondition();
    Request req;
    setRangeAndGrain(req, range, m_timeGrain);
    req.user_id = m_currentUser.get_id();
    // Without a selected node the id is 0 and the request is still sent, whereas listBarQuery
    // stops in that case.
    req.*owner = getOrgaID();
    req.page_number = m_currentPage;
    req.page_size = m_pageSize;
    req.sort_order = m_descending ? 1 : 2;
    Response resp;
    const bool ok = sendRequest(req, resp);
    return barAnswer(ok, resp.records, name, m_source->errorString(),
                     [this, &resp, &build](const auto &r) {
                         // The page figures are stored before the bars are built, since building
                         // goes on to the first bar's details and may wait there. Capturing resp
                         // by reference works because barAnswer calls this before it returns.
                         setPageInfo(resp.page_count, resp.page_number);
                         build(r);
                     });
}

int BasicChart::scopeValue() const
{
    return ui->comboBoxOrgType->currentData(Qt::UserRole).toInt();
}

// Returns 0 when there is no tree or no selected node.
int BasicChart::getOrgaID()
{
    Node node;
    const int id = m_orgaTreeView && m_orgaTreeView->getCurrentItemData(node) ? node.id : 0;
    qDebug() << "BasicChart::getOrgaID " << id;
    return id;
}

// Holds one id at most, the selected node's. The list is rebuilt on each call and also stays in
// m_orgaIdList.
std::vector<int> BasicChart::getOrgaIDList()
{
    m_orgaIdList.clear();
    Node node;
    if (m_orgaTreeView && m_orgaTreeView->getCurrentItemData(node))
        m_orgaIdList.push_back(node.id);
    qDebug() << "BasicChart::getOrgaIDList"
             << "idlist" << QVector<int>(m_orgaIdList.begin(), m_orgaIdList.end());
    return m_orgaIdList;
}

// Runs the bar query of the current service type and returns its outcome: 0 for no usable range, 1
// for no organization selected, 2 for a failed request, 3 for nothing to show and 4 for bars
// built.
int BasicChart::getChartData()
{
    qDebug() << "BasicChart::getChartData";
    int outcome = 0;
    if (rangeParts().at(0).isEmpty()) {
        // A range that is not one start and one end is never sent.
        qDebug() << "BasicChart::getChartData no time range" << ui->lineEdit->text();
    } else {
        switch (m_serviceType) {
        case AlarmStatisticsOfDevices:
            outcome = getAlarmOfDevices();
            break;
        case OnlineStatisticsOfOrgas:
            outcome = getOnlineOfOrgas();
            break;
        case OnlineStatisticsOfDevices:
            outcome = getOnlineOfDevices();
            break;
        case TemperatureStatisticsOfGroups:
            outcome = getTemperatureOfGroups();
            break;
        case TemperatureStatisticsOfPersons:
            outcome = getTemperatureOfPersons();
            break;
        case TrafficsStatisticsOfOrgas:
            outcome = getTrafficsStatisticsOfOrgas();
            break;
        case TrafficsStatisticsOfDevices:
            outcome = getTrafficsStatisticsOfDevice();
            break;
        case TemperatureStatisticsOfDevGroups:
            outcome = getTemperatureStatisticsOfDevGroups();
            break;
        // The alarms of organizations have no case of their own and are served here, as is any
        // type without a case.
        default:
            outcome = getAlarmOfOrgas();
            break;
        }
    }
    // Bars and details of an earlier query must not stay on the page next to a new range that
    // brought nothing.
    if (outcome != 4)
        clearAllChartData();
    return outcome;
}

// The lambda takes its records as auto, so the record type of the response picks the matching
// setBarList overload.
int BasicChart::getAlarmOfOrgas()
{
    return listBarQuery<ParlexGetAlarmStatisticsOfOrgasResponseMessage>(
            "getAlarmOfOrgas", &ParlexGetAlarmStatisticsOfOrgasRequestMessage::list_org,
            [this](const auto &r) { setBarList(r); });
}

// The selected organization is the owner and the bars are its devices, one page at a time.
int BasicChart::getAlarmOfDevices()
{
    return pagedBarQuery<ParlexGetAlarmStatisticsOfDevicesResponseMessage>(
            "getAlarmOfDevices", &ParlexGetAlarmStatisticsOfDevicesRequestMessage::organization_id,
            [this](const auto &r) { setBarList(r); });
}

int BasicChart::getOnlineOfOrgas()
{
    return listBarQuery<ParlexGetOnlineStatisticsOfOrgasResponseMessage>(
            "getOnlineOfOrgas", &ParlexGetOnlineStatisticsOfOrgasRequestMessage::list_org,
            [this](const auto &r) { setOnlineBarList(r); });
}

int BasicChart::getOnlineOfDevices()
{
    return pagedBarQuery<ParlexGetOnlineStatisticsOfDevicesResponseMessage>(
            "getOnlineOfDevices",
            &ParlexGetOnlineStatisticsOfDevicesRequestMessage::organization_id,
            [this](const auto &r) { setOnlineBarList(r); });
}

// The list sent is the id of the selected tree node, here put into the field for person groups.
int BasicChart::getTemperatureOfGroups()
{
    return listBarQuery<ParlexGetTemperatureStatisticsOfGroupsResponseMessage>(
            "getTemperatureOfGroups",
            &ParlexGetTemperatureStatisticsOfGroupsRequestMessage::person_gorup_id_list,
            [this](const auto &r) { setGroupsBarList(r); });
}

// The selected node is sent as the person group; the bars are its persons.
int BasicChart::getTemperatureOfPersons()
{
    return pagedBarQuery<ParlexGetTemperatureStatisticsOfPersonsResponseMessage>(
            "getTemperatureOfPersons",
            &ParlexGetTemperatureStatisticsOfPersonsRequestMessage::person_group_id,
            [this](const auto &r) { setPersonsBarList(r); });
}

// Does not go through listBarQuery: the ids are set by a setter here, and no user id is put in the
// request.
int BasicChart::getTrafficsStatisticsOfOrgas()
{
    qDebug() << "BasicChart::getTrafficsStatisticsOfOrgas";
    const QStringList range = splitRange(ui->lineEdit);
    ParlexGetSnapDetailSamplesOfOrgasRequestMessage req;
    setRangeAndGrain(req, range, m_timeGrain);
    req.setListOrg(getOrgaIDList());
    req.sort_order = m_descending ? 1 : 2;
    req.organization_scope = scopeValue();
    ParlexGetSnapDetailSamplesOfOrgasResponseMessage resp;
    const bool ok = sendRequest(req, resp);
    return barAnswer(ok, resp.records, "getTrafficsStatisticsOfOrgas", m_source->errorString(),
                     [this](const auto &r) { setOrgasTrafficBarList(r); });
}

int BasicChart::getTrafficsStatisticsOfDevice()
{
    qDebug() << "BasicChart::getTrafficsStatisticsOfDevice";
    // Its bars are paged here: another range or grain starts at the first page again.
    compareCondition();
    const QStringList range = splitRange(ui->lineEdit);
    // The request names no organization and no device; the channels come with the answer.
    ParlexGetSnapSamplesRequestMessage req;
    req.setCmd("get_snap_samples");
    setRangeAndGrain(req, range, m_timeGrain);
    ParlexGetSnapSamplesResponseMessage resp;
    if (!sendRequest(req, resp)) {
        qDebug() << "BasicChart::getTrafficsStatisticsOfDevice fail" << m_source->errorString();
        return 2;
    }
    // Kept in a member because the line chart of a channel is drawn from these samples later,
    // without another request.
    m_snapSamples = resp.samples;
    if (m_snapSamples.empty()) {
        qDebug() << "BasicChart::getTrafficsStatisticsOfDevice records is empty";
        return 3;
    }
    // One channel with items is enough to build the bars from the whole answer. Samples whose
    // channels have no items count as an empty answer and give 3.
    for (const ST_SnapSamplesSamples &sample : m_snapSamples)
        for (const ST_SnapSamplesSamplesChannels &channel : sample.channels)
            if (!channel.items.empty()) {
                setSnapSamplesBarList(m_snapSamples);
                return 4;
            }
    return 3;
}

// Asks once for the handling records, which give the single bar here and the lines of its details
// later.
int BasicChart::getTemperatureStatisticsOfDevGroups()
{
    qDebug() << "BasicChart::getTemperatureStatisticsOfDevGroups";
    const StatisticsQueryOfOrga query = orgaQuery(m_currentUser.get_id(), m_timeGrain,
                                                  splitRange(ui->lineEdit), getOrgaIDList());
    ParlexGetTempAlarmHandleStatisticsOfOrgaRequestMessage req;
    req.setQueryStatisticsOfOrga(query);
    ParlexGetTempAlarmHandleStatisticsOfOrgaResponseMessage resp;
    if (!sendRequest(req, resp)) {
        qDebug() << "BasicChart::getTemperatureStatisticsOfDevGroups fail"
                 << m_source->errorString();
        return 2;
    }
    // Must be stored before setHandleBarList runs, since that call leads to
    // getTempDistributionOfOrgas, which reads this member.
    m_tempAlarmHandleList = resp.records;
    if (m_tempAlarmHandleList.empty()) {
        qDebug() << "BasicChart::getTemperatureStatisticsOfDevGroups records is empty";
        return 3;
    }
    setHandleBarList(m_tempAlarmHandleList);
    return 4;
}

void BasicChart::setBarList(const std::vector<ST_AlarmStatisticsOfOrgasRecords> &records)
{
    qDebug() << "BasicChart::setBarList";
    clearBarChartData();
    // Records that arrive after the page has moved to another service type are not shown as bars.
    if (m_serviceType == AlarmStatisticsOfOrgas)
        for (const auto &r : records)
            addOrgaBarItem(r.organization_id, r.alarm_count);
    qDebug() << m_barDataList << m_devDataList;
    // The first bar's details are loaded with the bars, so the line and pie areas have content
    // before any bar is picked.
    if (!m_barDataList.isEmpty() && !m_devDataList.isEmpty())
        getChartDataByBarId(m_devDataList.first().second);
}

// The key here is the device uid. An uid the client does not know gets no bar, so there can be
// fewer bars than records.
void BasicChart::setBarList(const std::vector<ST_AlarmStatisticsOfDevicesRecords> &records)
{
    qDebug() << "BasicChart::setBarList";
    clearBarChartData();
    if (m_serviceType == AlarmStatisticsOfDevices)
        for (const auto &r : records)
            addDeviceBarItem(QString::fromStdString(r.device_uid), r.alarm_count);
    qDebug() << m_barDataList << m_devDataList;
    if (!m_barDataList.isEmpty() && !m_devDataList.isEmpty())
        getChartDataByBarId(m_devDataList.first().second);
}

void BasicChart::setSnapSamplesBarList(const std::vector<ST_SnapSamplesSamples> &samples)
{
    clearBarChartData();
    // Samples are periods and each holds its channels, so a channel with counts in three periods
    // passes here three times and still ends as one bar.
    for (const ST_SnapSamplesSamples &sample : samples)
        for (const ST_SnapSamplesSamplesChannels &channel : sample.channels)
            addChannelTrafficBarItem(QString::fromStdString(channel.channel_uid), channel.items);
    // This answer is not paged by the server, so the pages are set up here, once the bars are
    // complete.
    setLocalPages();
    if (!m_barDataList.isEmpty() && !m_devDataList.isEmpty())
        getChartDataByBarId(m_devDataList.first().second);
}

// ---- drill-down ----

quint64 BasicChart::awaitDetails(const QString &key)
{
    // The lists are emptied and drawn empty first, so the figures of the previous bar are not seen
    // while the new ones are awaited.
    clearPieAndLineChartData();
    refreshDetailCharts();
    // The key is captured by value because the retry runs long after this call has returned.
    const auto retry = [this, key] {
        // A retry during a running request does nothing; it can be used again once the request has
        // ended.
        if (isBusy())
            return;
        getChartDataByBarId(key);
        // getChartDataByBarId fills the lists but does not draw them afterwards, so whoever calls
        // it has to refresh the charts.
        refreshDetailCharts();
    };
    m_pPieWait->begin(retry);
    // Only the line's ticket is returned; the caller reads the pie's ticket from its waiting
    // state.
    return m_pLineWait->begin(retry);
}

// Loads the line and pie of one bar. The key is what the bar builder stored in m_devDataList: an
// id as text or an uid, depending on the service type. It starts the waiting state, runs the
// queries of the type and then settles both tickets with success or with the error text.
void BasicChart::getChartDataByBarId(const QString &key)
{
    qDebug() << "BasicChart::getChartDataByBarId";
    const WaitingState::Ticket ticket = awaitDetails(key);
    // Read before the queries start: while one waits, another bar may begin its own wait and the
    // current ticket would be that one's.
    const WaitingState::Ticket pieTicket = m_pPieWait->currentTicket();
    // Cleared before the queries, because sendRequest only ever sets it; an old error would
    // otherwise mark this bar as failed.
    m_strDetailError.clear();
    // The page can be destroyed while a query waits, and the pointer then turns null. The test
    // after the switch must come before the tickets are settled.
    QPointer<BasicChart> self(this);
    switch (m_serviceType) {
    case AlarmStatisticsOfDevices:
        getAlarmOfDevice(key);
        break;
    case OnlineStatisticsOfOrgas:
        getOnlineOfOrga(key);
        break;
    case OnlineStatisticsOfDevices:
        getOnlineOfDevice(key);
        break;
    case TemperatureStatisticsOfGroups:
        getTemperatureOfGroup(key);
        // Follows getTemperatureOfGroup because building the line clears the pie as well. These
        // two calls only store their answers; the pie is filled from the stored records
        // afterwards.
        getTempStatisticsDistributionOfGroups(key, 2);
        getTempStatisticsDistributionOfGroups(key, 1);
        if (!m_tempDistributionByEtiology.empty() || !m_tempDistributionByNumber.empty())
            setReasonPieList(m_tempDistributionByEtiology);
        else
            setTips(tk("TK_NoRecords"), 2);
        break;
    case TemperatureStatisticsOfPersons:
        getTemperatureOfPerson(key);
        break;
    case TrafficsStatisticsOfOrgas:
        getTrafficsOfOrga(key);
        break;
    case TrafficsStatisticsOfDevices:
        getTrafficsOfDevice(key);
        break;
    case TemperatureStatisticsOfDevGroups:
        getTempDistributionOfOrgas(key);
        break;
    // Alarms of organizations, the same fallback as in getChartData.
    default:
        getAlarmOfOrga(key);
        break;
    }
    if (!self)
        return;
    if (!m_pLineWait->isCurrent(ticket)) {
        // Another bar was rested on while these figures were awaited: they belong to nothing.
        clearPieAndLineChartData();
        return;
    }
    // One failed request is enough to mark both charts as failed, even if another query of the
    // same bar has brought data. An empty answer is no error and ends the wait normally.
    if (m_strDetailError.isEmpty()) {
        m_pLineWait->finish(ticket);
        m_pPieWait->finish(pieTicket);
    } else {
        const QString text = AppLanguageTr::withReason(tk("TK_GetFailed"), m_strDetailError);
        m_pLineWait->fail(ticket, text);
        m_pPieWait->fail(pieTicket, text);
    }
    // Done last because the points come in the order of the records, which need not be the order
    // of time.
    sortLinePoints();
    qDebug() << " piedatalist " << m_pieDataList << "linedatalist" << m_lineDataList;
}

namespace {

// The common end of the detail queries of types 1 to 6: a failure or an empty answer is a
// warning tip; records go to the builder.
template<class Records, class Build>
void detailAnswer(BasicChart *page, bool ok, const Records &records, const char *name,
                  const QString &error, Build build)
{
    // The tip is shown in addition to the failed state that getChartDataByBarId sets from the
    // stored error.
    if (!ok) {
        page->setTips(BasicChart::tk("TK_GetFailed") + error, 2);
        qDebug() << name << "fail" << error;
        return;
    }
    if (records.empty()) {
        page->setTips(BasicChart::tk("TK_NoRecords"), 2);
        qDebug() << name << "result is empty";
        return;
    }
    build(records);
}

// The bar of a drill-down into an organisation: the user, the organisation, the scope.
auto orgaDetail(const QString &key, int userId, int scope)
{
    // The key is converted once, when the lambda is made: "12" becomes organization 12, the
    // reverse of the text stored by addOrgaBarItem. The values are captured by copy since the
    // lambda outlives this function.
    return [id = key.toInt(), userId, scope](auto &req) {
        req.user_id = userId;
        req.organization_id = id;
        req.organization_scope = scope;
    };
}

// The bar of a drill-down into a device: its uid.
auto deviceDetail(const QString &key)
{
    // The uid is held as a std::string inside the lambda, so it does not depend on the key staying
    // alive.
    return [uid = key.toStdString()](auto &req) { req.setUID(uid); };
}

} // namespace

// Common frame of the detail queries. The caller names the request and response types, fill sets
// the fields that identify the bar, and build turns the records into chart data. detailQuery
// itself adds the range and the grain.
template<class Request, class Response, class Fill, class Build>
void BasicChart::detailQuery(const char *name, Fill fill, Build build)
{
    const QStringList range = rangeParts();
    // With no usable range nothing is sent and no error is stored, so the wait ends normally with
    // empty charts.
    if (range.at(0).isEmpty()) {
        qDebug() << name << "no time range" << ui->lineEdit->text();
        return;
    }
    Request req;
    setRangeAndGrain(req, range, m_timeGrain);
    fill(req);
    Response resp;
    const bool ok = sendRequest(req, resp);
    // The builders clear the line and pie lists themselves, so they run only for an answer with
    // records.
    detailAnswer(this, ok, resp.records, name, m_source->errorString(), build);
}

// The key is an organization id. The scope chosen on the page goes along, so the details cover the
// same scope as the bars.
void BasicChart::getAlarmOfOrga(const QString &key)
{
    qDebug() << "getAlarmOfOrga by key" << key;
    detailQuery<ParlexGetAlarmStatisticsOfOrgaRequestMessage,
                ParlexGetAlarmStatisticsOfOrgaResponseMessage>(
            "getAlarmOfOrga", orgaDetail(key, m_currentUser.get_id(), scopeValue()),
            [this](const auto &r) { setAlarmLineList(r); });
}

// A device is identified by its uid alone; user and scope are not sent.
void BasicChart::getAlarmOfDevice(const QString &key)
{
    qDebug() << "getAlarmOfDevice by key" << key;
    detailQuery<ParlexGetAlarmStatisticsOfDeviceRequestMessage,
                ParlexGetAlarmStatisticsOfDeviceResponseMessage>(
            "getAlarmOfDevice", deviceDetail(key), [this](const auto &r) { setAlarmLineList(r); });
}

void BasicChart::getOnlineOfOrga(const QString &key)
{
    qDebug() << "getOnlineOfOrga by key" << key;
    detailQuery<ParlexGetOnlineStatisticsOfOrgaRequestMessage,
                ParlexGetOnlineStatisticsOfOrgaResponseMessage>(
            "getOnlineOfOrga", orgaDetail(key, m_currentUser.get_id(), scopeValue()),
            [this](const auto &r) { setOnlineLineList(r); });
}

// Shares setOnlineLineList with the organizations through its overload for device records.
void BasicChart::getOnlineOfDevice(const QString &key)
{
    qDebug() << "getOnlineOfDevice by key" << key;
    detailQuery<ParlexGetOnlineStatisticsOfDeviceRequestMessage,
                ParlexGetOnlineStatisticsOfDeviceResponseMessage>(
            "getOnlineOfDevice", deviceDetail(key),
            [this](const auto &r) { setOnlineLineList(r); });
}

void BasicChart::getTemperatureOfGroup(const QString &key)
{
    qDebug() << "getTemperatureOfGroup" << key;
    const int userId = m_currentUser.get_id();
    const int scope = scopeValue();
    detailQuery<ParlexGetTemperatureStatisticsOfGroupRequestMessage,
                ParlexGetTemperatureStatisticsOfGroupResponseMessage>(
            "getTemperatureOfGroup",
            [&key, userId, scope](auto &req) {
                // These fields are close to those of orgaDetail, but the id goes into
                // person_group_id, so the request gets its own lambda. It runs before detailQuery
                // returns, which is why the key can be captured by reference.
                req.user_id = userId;
                req.person_group_id = key.toInt();
                req.organization_scope = scope;
            },
            [this](const auto &r) { setGroupTempLineList(r); });
}

// Asks for one group's over-temperature figures in one of two groupings and stores the answer by
// mode: 1 by number, 2 by etiology. Nothing is drawn here.
void BasicChart::getTempStatisticsDistributionOfGroups(const QString &key, int mode)
{
    const QStringList range = splitRange(ui->lineEdit);
    ParlexGetTempStatisticsDistributionOfGroupsRequestMessage req;
    setRangeAndGrain(req, range, m_timeGrain);
    // The request takes a list, so the single group of the bar is sent as a list of one.
    req.setPersonGorupIDList({key.toInt()});
    req.user_id = m_currentUser.get_id();
    req.distribution_mode = mode;
    req.organization_scope = scopeValue();
    ParlexGetTempStatisticsDistributionOfGroupsResponseMessage resp;
    if (!sendRequest(req, resp)) {
        setTips(tk("TK_GetFailed") + m_source->errorString(), 2);
        qDebug() << "getTempStatisticsDistributionOfGroups fail" << m_source->errorString();
        return;
    }
    qDebug() << (resp.records.empty() ? "getTempStatisticsDistributionOfGroups records is empty"
                                      : "getTempStatisticsDistributionOfGroups success");
    // An empty answer is stored too and replaces the records of the previous bar.
    if (mode == 1)
        m_tempDistributionByNumber = resp.records;
    else if (mode == 2)
        m_tempDistributionByEtiology = resp.records;
}

// The person id is the one field that names the bar. The answer serves both charts: the line by
// time and the pie by reason.
void BasicChart::getTemperatureOfPerson(const QString &key)
{
    qDebug() << "getTemperatureOfPerson" << key;
    detailQuery<ParlexGetTemperatureStatisticsOfPersonRequestMessage,
                ParlexGetTemperatureStatisticsOfPersonResponseMessage>(
            "getTemperatureOfPerson", [&key](auto &req) { req.person_id = key.toInt(); },
            [this](const auto &r) { setPersonTempLineList(r); });
}

void BasicChart::getTrafficsOfOrga(const QString &key)
{
    // Names the two lines in the order of the lists: m_lineDataList holds vehicles and
    // m_secondLineDataList pedestrians.
    m_lineNames = QStringList {tk("TK_Vehicle"), tk("TK_Pedestrian")};
    const QStringList range = splitRange(ui->lineEdit);
    ParlexGetSnapDetailSamplesOfOrgaRequestMessage req;
    setRangeAndGrain(req, range, m_timeGrain);
    req.user_id = m_currentUser.get_id();
    req.organization_id = key.toInt();
    req.organization_scope = scopeValue();
    ParlexGetSnapDetailSamplesOfOrgaResponseMessage resp;
    if (!sendRequest(req, resp)) {
        qDebug() << "BasicChart::getTrafficsStatisticsOfOrgas fail" << m_source->errorString();
        return;
    }
    if (resp.records.empty()) {
        qDebug() << "BasicChart::getTrafficsStatisticsOfOrgas records is empty";
        return;
    }
    // Has to come before loadTrafficAttributes, because it clears the pie that the attributes then
    // fill.
    setOrgaTrafficLineList(resp.records);
    // Emptied before loading, so that an image type whose query fails has no entry instead of that
    // of the previous bar.
    m_trafficByImageType.clear();
    loadTrafficAttributes(key, 2);
}

// The line needs no request, as it is taken from the samples the bar query kept. Only the
// attributes for the pie are asked for.
void BasicChart::getTrafficsOfDevice(const QString &key)
{
    // setDeviceTrafficLineList merges into the lists without clearing them, so they have to be
    // empty before it runs, or counts would be added twice.
    clearPieAndLineChartData();
    m_trafficByImageType.clear();
    setDeviceTrafficLineList(key);
    loadTrafficAttributes(key, 1);
}

void BasicChart::getTempDistributionOfOrgas(const QString &key)
{
    Q_UNUSED(key); // every bar of the page shows the same details
    m_lineNames = QStringList {tk("TK_AlarmAccepted"), tk("TK_AlarmUnAccepted")};
    // Uses the records the bar query kept. It also clears the pie, so it has to come before the
    // temperature classes are appended.
    setOrgaHandleLineList(m_tempAlarmHandleList);
    const StatisticsQueryOfOrga query = orgaQuery(m_currentUser.get_id(), m_timeGrain,
                                                  splitRange(ui->lineEdit), getOrgaIDList());
    ParlexGetTempStatisticsDistributionOfOrgasRequestMessage req;
    req.setQueryStatisticsOfOrga(query);
    ParlexGetTempStatisticsDistributionOfOrgasResponseMessage resp;
    if (!sendRequest(req, resp)) {
        qDebug() << "BasicChart::getTemperatureStatisticsOfDevGroups fail"
                 << m_source->errorString();
        return;
    }
    if (resp.records.empty()) {
        qDebug() << "BasicChart::getTemperatureStatisticsOfDevGroups records is empty";
        return;
    }
    // Appends to the pie without clearing it and relies on the clearing done when the lines were
    // built.
    setTemperatureClassPieList(resp.records);
}

// Turns the kept samples into one point per time label for the channel with this uid.
void BasicChart::setDeviceTrafficLineList(const QString &key)
{
    m_lineNames = QStringList {tk("TK_Vehicle"), tk("TK_Pedestrian")};
    const std::string uid = key.toStdString();
    for (const ST_SnapSamplesSamples &sample : m_snapSamples) {
        int vehicles = 0;
        int pedestrians = 0;
        for (const ST_SnapSamplesSamplesChannels &channel : sample.channels) {
            // A sample that lacks the channel still adds a point with 0 for both series, so the
            // time axis has no gaps.
            if (channel.channel_uid != uid)
                continue;
            for (const auto &item : channel.items) {
                if (item.image_type == 4)
                    vehicles += item.count;
                else if (item.image_type == 2)
                    pedestrians += item.count;
            }
            // The first entry with the uid is used and the rest of the sample is skipped.
            break;
        }
        const QString label = QString::fromStdString(sample.time_label);
        mergeInto(m_lineDataList, label, vehicles);
        mergeInto(m_secondLineDataList, label, pedestrians);
    }
}

// Fetches the attributes of vehicles (4) and pedestrians (2) together, so both are at hand in
// m_trafficByImageType, and fills the pie for the one selected. form says what the key is: 1 for a
// channel uid, otherwise an organization id.
void BasicChart::loadTrafficAttributes(const QString &key, int form)
{
    for (int imageType : {4, 2}) {
        std::vector<ST_SnapDetailSamplesDetails> details;
        if (querySnapDetailSamples(key, imageType, form, details))
            m_trafficByImageType.insert(imageType, details);
    }
    // Read after the queries, so a choice made while they waited is the one that is shown.
    const int imageType = ui->carRadio->isChecked() ? 4 : 2;
    const auto it = m_trafficByImageType.constFind(imageType);
    if (it != m_trafficByImageType.constEnd()) {
        const QList<int> kinds = getAttributeKinds(it.value());
        // Starts with the first attribute kind of the answer. An answer without kinds leaves the
        // pie as it is.
        if (!kinds.isEmpty())
            setAttributePieList(it.value(), kinds.first());
    }
}

// Loads the attribute details of one image type; details is written only on success.
bool BasicChart::querySnapDetailSamples(const QString &key, int imageType, int form,
                                        std::vector<ST_SnapDetailSamplesDetails> &details)
{
    qDebug() << "BasicChart::getTrafficsStatisticsOfDevice";
    const QStringList range = splitRange(ui->lineEdit);
    ParlexGetSnapDetailSamplesRequestMessage req;
    req.setCmd("get_snap_detail_samples");
    req.time_grain = m_timeGrain;
    // The channel uid and the organization id are alternatives: form 1 identifies the bar by uid,
    // and the other form leaves the uid unset.
    if (form == 1) {
        req.setChannelUid(key.toStdString());
        req.organization_id = -99999;
    } else {
        req.organization_id = key.toInt();
    }
    req.organization_scope = scopeValue();
    req.setBeginTime(part(range, 0));
    req.setEndTIme(part(range, 1));
    req.image_type = imageType;
    ParlexGetSnapDetailSamplesResponseMessage resp;
    if (!sendRequest(req, resp))
        return false;
    details = resp.details;
    return true;
}

void BasicChart::setTemperatureClassPieList(
        const std::vector<ST_TempStatisticsDistributionOfOrgasRecords> &records)
{
    // The position in this array is the class number, so class_ 2 is shown as "TK_LowTemp". The
    // order must stay, and a new class needs a longer array and a higher limit in the test below.
    static const char *const keys[] = {"TK_NormalTemperature",
                                       "TK_OvertemperatureOfHighTemperature", "TK_LowTemp",
                                       "TK_AbnormalTemperature"};
    // A class outside 0 to 3 has no text here and is left out; the test also keeps the index
    // inside the array.
    for (const auto &r : records)
        if (r.class_ >= 0 && r.class_ <= 3)
            m_pieDataList.append({tk(keys[r.class_]), r.count});
}

// Gives the kinds in the order of the groups, so the first one is what loadTrafficAttributes
// shows. A kind that occurs twice is listed twice.
QList<int> BasicChart::getAttributeKinds(const std::vector<ST_SnapDetailSamplesDetails> &details)
{
    QList<int> kinds;
    for (const auto &d : details)
        kinds << d.attribute_kind;
    return kinds;
}
