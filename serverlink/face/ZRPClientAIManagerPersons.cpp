// Persons, person types and archives of ZRPClientAIManager.
#include "app/events/NestedEventLoop.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QMutexLocker>

namespace {

constexpr int kArchivePageSize = 300;
constexpr qint64 kArchiveLoadLimitMs = 60000;

Node memberNode(int id, const std::string &groupCode, const QString &name)
{
    Node node;
    node.id = id;
    node.uid = QString::fromStdString(groupCode) + QLatin1Char('#') + QString::number(id);
    node.name = name;
    node.type = Node::KindMember;
    node.topLevel = false;
    node.record = nullptr;
    node.privilege = 0;
    node.count = 1;
    return node;
}

} // namespace

// ---- persons ----

bool ZRPClientAIManager::getPerson(ParlexGetPersonRequestMessage &request,
                                   ParlexGetPersonResponseMessage &response)
{
    if (!sendLogged(request, response, "getPerson failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    keepPaging(response);
    QMutexLocker lock(&m_mutex);
    m_hashPersons.clear();
    for (const ParlexPerson &p : response.persons)
        m_hashPersons.insert(p.get_id(), p);
    return true;
}

bool ZRPClientAIManager::addPerson(ParlexAddPersonRequestMessage &request,
                                   ParlexAddPersonResponseMessage &response)
{
    if (!sendLogged(request, response, "addPerson failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    userLog(30, recordName(request.person.get_name()));
    return true;
}

bool ZRPClientAIManager::addPersons(ParlexAddPersonsRequestMessage &request,
                                    ParlexAddPersonsResponseMessage &response)
{
    if (!sendLogged(request, response, "addPersons failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    for (const ST_MSGPersonInfo &info : request.person_info_list)
        userLog(30, recordName(info.person.get_name()));
    return true;
}

bool ZRPClientAIManager::modifyPerson(ParlexModifyPersonRequestMessage &request,
                                      ParlexModifyPersonResponseMessage &response)
{
    if (!sendLogged(request, response, "modifyPerson failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    userLog(32, recordName(request.person.get_name()));
    QMutexLocker lock(&m_mutex);
    m_hashPersons.insert(request.person.get_id(), request.person);
    return true;
}

bool ZRPClientAIManager::delPerson(ParlexDelPersonRequestMessage &request,
                                   ParlexDelPersonResponseMessage &response)
{
    const std::vector<int> ids = deleteIds(request, request.id_list);
    if (!sendLogged(request, response, "delPerson failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    for (int id : ids) {
        ParlexPerson person;
        {
            QMutexLocker lock(&m_mutex);
            person = m_hashPersons.take(id);
        }
        userLog(31, recordName(person.get_name()));
    }
    emit personDeleted();
    return true;
}

bool ZRPClientAIManager::getPersonType(ParlexGetPersonTypeRequestMessage &request,
                                       ParlexGetPersonTypeResponseMessage &response)
{
    if (!sendLogged(request, response, "getPersonType failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    QMutexLocker lock(&m_mutex);
    m_hashPersonTypes.clear();
    for (const auto &entry : response.type_list) {
        ParlexArchiveType type;
        type.set_id(entry.first);
        type.set_type_name(entry.second);
        m_hashPersonTypes.insert(entry.first, type);
    }
    return true;
}

bool ZRPClientAIManager::addPersonType(ParlexAddPersonTypeRequestMessage &request,
                                       ParlexAddPersonTypeResponseMessage &response)
{
    if (!sendLogged(request, response, "addPersonType failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    if (response.id < 0) {
        qDebug() << "addPersonType failed! " << response.id;
        return false;
    }
    userLog(30, recordName(request.type_name));
    ParlexArchiveType type;
    type.set_id(response.id);
    type.set_type_name(response.type_name);
    type.set_type_code(response.code_field);
    QMutexLocker lock(&m_mutex);
    m_hashPersonTypes.insert(response.id, type);
    return true;
}

bool ZRPClientAIManager::deletePersonType(ParlexDeletePersonTypeRequestMessage &request,
                                          ParlexDeletePersonTypeResponseMessage &response)
{
    if (!sendLogged(request, response, "deletePersonType failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    ParlexArchiveType type;
    {
        QMutexLocker lock(&m_mutex);
        type = m_hashPersonTypes.take(request.id);
    }
    userLog(31, recordName(type.get_type_name()));
    return true;
}

bool ZRPClientAIManager::addNvrArchiveType(ParlexAddArchiveTypeRequestMessage &request,
                                           ParlexAddArchiveTypeResponseMessage &response)
{
    return sendLogged(request, response, "addNvrArchiveType failed! ",
                      ZrpClient::instance()->getLoginHandle());
}

bool ZRPClientAIManager::getNvrArchiveType(ParlexGetArchiveTypeRequestMessage &request,
                                           ParlexGetArchiveTypeResponseMessage &response)
{
    return sendLogged(request, response, "getNvrArchiveType failed! ",
                      ZrpClient::instance()->getLoginHandle());
}

bool ZRPClientAIManager::delNvrArchiveType(ParlexDeleteArchiveTypeRequestMessage &request,
                                           ParlexDeleteArchiveTypeResponseMessage &response)
{
    request.source_field = 2;
    return sendLogged(request, response, "delNvrArchiveType failed! ",
                      ZrpClient::instance()->getLoginHandle());
}

void ZRPClientAIManager::buildPersonTreeNodes(QVector<Node> &out,
                                              const std::vector<ParlexPerson> &persons) const
{
    QMap<QString, Node> nodes;
    for (const ParlexPerson &person : persons) {
        const ParlexPersonGroup group = getPersonGroupById(person.get_person_group_id());
        Node node = memberNode(person.get_id(), group.get_code(), recordName(person.get_name()));
        nodes.insert(node.uid, node);
        NestedEventLoop::processEvents();
    }
    for (const Node &node : qAsConst(nodes))
        out.append(node);
}

QHash<int, ParlexPerson> ZRPClientAIManager::personCache() const
{
    QMutexLocker lock(&m_mutex);
    return m_hashPersons;
}

QHash<int, ParlexArchiveType> ZRPClientAIManager::personTypeCache() const
{
    QMutexLocker lock(&m_mutex);
    return m_hashPersonTypes;
}

// ---- archives ----

bool ZRPClientAIManager::getArchive(ParlexGetArchiveRequestMessage &request,
                                    ParlexGetArchiveResponseMessage &response)
{
    if (!sendLogged(request, response, "getArchive failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    keepPaging(response);
    QMutexLocker lock(&m_mutex);
    m_hashArchives.clear();
    for (const ParlexArchive &a : response.archives)
        m_hashArchives.insert(a.get_id(), a);
    return true;
}

bool ZRPClientAIManager::addArchive(ParlexAddArchiveRequestMessage &request,
                                    ParlexAddArchiveResponseMessage &response)
{
    if (!sendLogged(request, response, "addArchive failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    userLog(30, recordName(request.archive.get_name()));
    return true;
}

bool ZRPClientAIManager::addArchiveList(ParlexAddArchivesRequestMessage &request,
                                        ParlexAddArchivesResponseMessage &response)
{
    return sendLogged(request, response, "addArchiveList failed! ",
                      ZrpClient::instance()->getLoginHandle());
}

bool ZRPClientAIManager::modifyArchive(ParlexModifyArchiveRequestMessage &request)
{
    ParlexModifyArchiveResponseMessage response;
    if (!sendLogged(request, response, "modifyPerson failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    userLog(32, recordName(request.archive.get_name()));
    QMutexLocker lock(&m_mutex);
    m_hashArchives.insert(request.archive.get_id(), request.archive);
    return true;
}

bool ZRPClientAIManager::deleteArchive(ParlexDelArchiveRequestMessage &request)
{
    ParlexDelArchiveResponseMessage response;
    const std::vector<int> ids = deleteIds(request, request.id_list);
    if (!sendLogged(request, response, "deleteArchive failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    for (int id : ids) {
        ParlexArchive archive;
        {
            QMutexLocker lock(&m_mutex);
            archive = m_hashArchives.take(id);
        }
        userLog(31, recordName(archive.get_name()));
    }
    return true;
}

bool ZRPClientAIManager::getArchiveListByIdList(ParlexGetBatchArchivesRequestMessage &request,
                                                ParlexGetBatchArchivesResponseMessage &response)
{
    return sendLogged(request, response, "getArchiveListByIdList failed! ",
                      ZrpClient::instance()->getLoginHandle());
}

bool ZRPClientAIManager::getArchiveGroupConfig(ParlexGetArchiveGroupConfigRequestMessage &request,
                                               ParlexGetArchiveGroupConfigResponseMessage &response)
{
    return sendUnkept(request, response, "getArchiveGroupConfig failed! ");
}

bool ZRPClientAIManager::setArchiveGroupConfig(ParlexSetArchiveGroupConfigRequestMessage &request,
                                               ParlexSetArchiveGroupConfigResponseMessage &response)
{
    return sendUnkept(request, response, "setArchiveGroupConfig failed! ");
}

bool ZRPClientAIManager::ArchiveGroupManualUpdate(
        ParlexManualUpdateArchiveGroupRequestMessage &request,
        ParlexManualUpdateArchiveGroupResponseMessage &response)
{
    return sendUnkept(request, response, "ArchiveGroupManualUpdate failed! ");
}

bool ZRPClientAIManager::getAllPersonInfoByPersonGroupID(const std::vector<int> &groupIds,
                                                         std::vector<ParlexArchive> *out)
{
    if (!out)
        return false;
    QElapsedTimer clock;
    clock.start();
    const long handle = ZrpClient::instance()->getLoginHandle();
    const int userId = int(ZrpClient::instance()->getUserId());
    for (int page = 1;; ++page) {
        ParlexGetArchiveRequestMessage request;
        request.user_id = userId;
        request.setListGroupID(groupIds);
        request.page_number = page;
        request.page_size = kArchivePageSize;
        request.source_field = 1;
        request.flag_field = 1;
        ParlexGetArchiveResponseMessage response;
        m_nLastErrorCode = sendOnHandle(handle, request, response);
        if (m_nLastErrorCode != 0) {
            // A gap in the middle of the list would go unnoticed: stop and report.
            qDebug() << "getAllPersonInfoByPersonGroupID" << page << getErrorString();
            return false;
        }
        const int total = qMax(0, response.total_count);
        const int received = int(response.archives.size());
        out->insert(out->end(), response.archives.begin(), response.archives.end());
        if (clock.elapsed() > kArchiveLoadLimitMs) {
            qDebug() << "getAllPersonInfoByPersonGroupID time limit after page" << page;
            return false;
        }
        NestedEventLoop::processEvents();
        if (total == 0 || received + (page - 1) * kArchivePageSize >= total)
            return true;
        if (received == 0) {
            // The platform announced more than it sends: report the short list.
            qDebug() << "getAllPersonInfoByPersonGroupID empty page" << page << "of" << total;
            return false;
        }
    }
}

void ZRPClientAIManager::buildArchiveTreeNodes(QVector<Node> &out,
                                               const std::vector<ParlexArchive> &archives) const
{
    // One look-up table of the group codes instead of a locked cache read per archive.
    QHash<int, std::string> codes;
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_hashPersonGroups.cbegin(); it != m_hashPersonGroups.cend(); ++it)
            codes.insert(it.key(), it.value().get_code());
    }
    QMap<QString, Node> nodes;
    for (const ParlexArchive &archive : archives) {
        Node node = memberNode(archive.get_id(), codes.value(archive.get_archive_group_id()),
                               recordName(archive.get_name()));
        nodes.insert(node.uid, node);
        NestedEventLoop::processEvents();
    }
    out.reserve(out.size() + nodes.size());
    for (const Node &node : qAsConst(nodes))
        out.append(node);
}

QHash<int, ParlexArchive> ZRPClientAIManager::archiveCache() const
{
    QMutexLocker lock(&m_mutex);
    return m_hashArchives;
}
