// Person groups and licence-plate libraries of ZRPClientAIManager: caches, requests and walks.
#include "serverlink/ZrpClient.h"
#include "serverlink/face/LibraryTreeWalk.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <QDebug>
#include <QMutexLocker>

using PersonGroupWalk = LibraryTreeWalk<ParlexPersonGroup>;
using PlateGroupWalk = LibraryTreeWalk<ParlexArchiveGroup>;

// ---- person groups ----

void ZRPClientAIManager::initPersonGroup()
{
    ParlexGetPersonGroupRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetPersonGroupResponseMessage response;
    if (!getPersonGroup(request, response)) {
        qWarning() << "initPersonGroup  fail" << getErrorString();
        return;
    }
    QMutexLocker lock(&m_mutex);
    m_hashPersonGroups.clear();
    for (const ParlexPersonGroup &g : response.group_list)
        m_hashPersonGroups.insert(g.get_id(), g);
}

std::vector<ParlexPersonGroup> ZRPClientAIManager::getPersonGroupList() const
{
    QMutexLocker lock(&m_mutex);
    return std::vector<ParlexPersonGroup>(m_hashPersonGroups.cbegin(), m_hashPersonGroups.cend());
}

ParlexPersonGroup ZRPClientAIManager::getPersonGroupById(int id) const
{
    QMutexLocker lock(&m_mutex);
    return m_hashPersonGroups.value(id);
}

QVector<Node> ZRPClientAIManager::getPersonGroupTreeNodes()
{
    initPersonGroup();
    const std::vector<ParlexPersonGroup> list = getPersonGroupList();
    return ZrpClient::instance()->buildPersonGroupTreeNodes(
            QList<ParlexPersonGroup>(list.begin(), list.end()));
}

QVector<Node> ZRPClientAIManager::getPersonGroupTreeNodesByIdNew(int roleId, int userId,
                                                                 int libraryType)
{
    ParlexGetArchiveGroupRequestMessage request;
    if (roleId != 0) {
        request.role_id = roleId;
    } else if (userId != 0) {
        request.user_id = userId;
    } else {
        qWarning() << "getPersonGroupTreeNodesByIdNew failed! userId and roleId can not both 0!";
        return {};
    }
    request.archive_group_type = libraryType;
    ParlexGetArchiveGroupResponseMessage response;
    if (!sendLogged(request, response, "getPersonGroupTreeNodesByIdNew getPersonGroup failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return {};
    return ZrpClient::instance()->buildArchiveGroupTreeNodes(QList<ParlexArchiveGroup>(
            response.archive_groups.begin(), response.archive_groups.end()));
}

bool ZRPClientAIManager::getPersonGroup(ParlexGetPersonGroupRequestMessage &request,
                                        ParlexGetPersonGroupResponseMessage &response)
{
    return sendLogged(request, response, "getPersonGroup failed! ",
                      ZrpClient::instance()->getLoginHandle());
}

bool ZRPClientAIManager::getPersonGroupNew(ParlexGetArchiveGroupRequestMessage &request,
                                           ParlexGetArchiveGroupResponseMessage &response)
{
    return sendLogged(request, response, "getPersonGroupNew failed! ",
                      ZrpClient::instance()->getLoginHandle());
}

bool ZRPClientAIManager::addPersonGroup(ParlexAddPersonGroupRequestMessage &request,
                                        ParlexAddPersonGroupResponseMessage &response)
{
    if (!sendLogged(request, response, "addPersonGroup failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    if (response.id < 0) {
        qDebug() << "addPersonGroup failed! " << response.id;
        return false;
    }
    ParlexPersonGroup group = request.person_group;
    group.set_id(response.id);
    if (!response.group_code.empty())
        group.set_code(response.group_code);
    {
        QMutexLocker lock(&m_mutex);
        m_hashPersonGroups.insert(group.get_id(), group);
    }
    userLog(30, recordName(group.get_group_name()));
    return true;
}

bool ZRPClientAIManager::modifyPersonGroup(ParlexModifyPersonGroupRequestMessage &request,
                                           ParlexModifyPersonGroupResponseMessage &response)
{
    if (!sendLogged(request, response, "modifyPersonGroup failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    userLog(32, recordName(request.person_group.get_group_name()));
    QMutexLocker lock(&m_mutex);
    m_hashPersonGroups.insert(request.person_group.get_id(), request.person_group);
    return true;
}

bool ZRPClientAIManager::delPersonGroup(ParlexDelPersonGroupRequestMessage &request,
                                        ParlexDelPersonGroupResponseMessage &response)
{
    const std::vector<int> ids = deleteIds(request, request.id_list);
    if (!sendLogged(request, response, "delPersonGroup failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    for (int id : ids) {
        ParlexPersonGroup group;
        {
            QMutexLocker lock(&m_mutex);
            group = m_hashPersonGroups.take(id);
        }
        userLog(31, recordName(group.get_group_name()));
    }
    return true;
}

QString ZRPClientAIManager::getPersonGroupName(const std::vector<ParlexPersonGroup> &list, int id)
{
    return PersonGroupWalk::name(list, id);
}

int ZRPClientAIManager::getPersonGroupParentId(const std::vector<ParlexPersonGroup> &list, int id)
{
    return PersonGroupWalk::parentId(list, id);
}

void ZRPClientAIManager::getRootPersonGroup(const std::vector<ParlexPersonGroup> &list,
                                            QString &name, int &id)
{
    PersonGroupWalk::root(list, name, id);
}

void ZRPClientAIManager::getChildPersonGroupNames(const std::vector<ParlexPersonGroup> &list,
                                                  int parentId, QMap<int, QString> &out)
{
    PersonGroupWalk::childNames(list, parentId, out);
}

void ZRPClientAIManager::getTopPersonGroupIds(const std::vector<ParlexPersonGroup> &list,
                                              QMap<QString, int> &out)
{
    PersonGroupWalk::topIds(list, out);
}

QString ZRPClientAIManager::makePersonGroupCode(int parentId,
                                                const std::vector<ParlexPersonGroup> &list)
{
    return PersonGroupWalk::makeCode(parentId, list);
}

QString ZRPClientAIManager::getPersonGroupPath(int groupId, int stopId) const
{
    return PersonGroupWalk::path(getPersonGroupList(), groupId, stopId, false);
}

QString ZRPClientAIManager::getPersonGroupFullName(int groupId) const
{
    if (groupId <= 0)
        return QString();
    QMutexLocker lock(&m_mutex);
    const ParlexPersonGroup group = m_hashPersonGroups.value(groupId);
    QString text = recordName(group.get_group_name());
    if (group.get_id() == 1)
        return text;
    int parent = group.get_parent_id();
    int count = 0;
    while (parent != 1) {
        if (++count >= 20)
            return QString();
        const ParlexPersonGroup p = m_hashPersonGroups.value(parent);
        text.prepend(QString::fromStdString(p.get_group_name()) + QLatin1Char('/'));
        parent = p.get_parent_id();
    }
    text.prepend(recordName(m_hashPersonGroups.value(1).get_group_name()) + QLatin1Char('/'));
    return text;
}

bool ZRPClientAIManager::createPersonGroup(int parentId, const QString &name, const QString &note,
                                           int *newId)
{
    const QString code = makePersonGroupCode(parentId, getPersonGroupList());
    if (code.isEmpty()) {
        // No code fits under this parent: nothing is sent.
        qDebug() << "createPersonGroup failed! no code under" << parentId;
        return false;
    }
    ParlexPersonGroup group;
    group.set_parent_id(parentId);
    group.set_group_name(name.toStdString());
    group.set_note(note.toStdString());
    group.set_code(code.toStdString());
    ParlexAddPersonGroupRequestMessage request;
    request.setPersonGroup(group);
    ParlexAddPersonGroupResponseMessage response;
    if (!addPersonGroup(request, response))
        return false;
    if (newId)
        *newId = response.id;
    return true;
}

int ZRPClientAIManager::ensurePersonGroupPath(const QString &path, const QString &separator,
                                              int *groupId)
{
    const std::vector<ParlexPersonGroup> list = getPersonGroupList();
    QMap<QString, int> tops;
    PersonGroupWalk::topIds(list, tops);
    return PersonGroupWalk::ensurePath(
            list, path, separator, [&tops](const QString &part) { return tops.value(part, -1); },
            [this](int parent, const QString &name, int *id) {
                return createPersonGroup(parent, name, QString(), id);
            },
            groupId);
}

// ---- licence-plate libraries ----

void ZRPClientAIManager::initLicensePlateGroup()
{
    ParlexGetArchiveGroupRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.archive_group_type = 2;
    ParlexGetArchiveGroupResponseMessage response;
    if (!getLicensePlateLibrary(request, response)) {
        qWarning() << "initLicensePlateGroup  fail" << getErrorString();
        return;
    }
    QMutexLocker lock(&m_mutex);
    m_hashPlateGroups.clear();
    for (const ParlexArchiveGroup &g : response.archive_groups)
        m_hashPlateGroups.insert(g.get_id(), g);
}

std::vector<ParlexArchiveGroup> ZRPClientAIManager::getLicensePlateGroupList() const
{
    QMutexLocker lock(&m_mutex);
    return std::vector<ParlexArchiveGroup>(m_hashPlateGroups.cbegin(), m_hashPlateGroups.cend());
}

QVector<Node> ZRPClientAIManager::getLicensePlateGroupTreeNodes()
{
    initLicensePlateGroup();
    const std::vector<ParlexArchiveGroup> list = getLicensePlateGroupList();
    return ZrpClient::instance()->buildLicensePlateGroupTreeNodes(
            QList<ParlexArchiveGroup>(list.begin(), list.end()));
}

bool ZRPClientAIManager::getLicensePlateLibrary(ParlexGetArchiveGroupRequestMessage &request,
                                                ParlexGetArchiveGroupResponseMessage &response)
{
    return sendLogged(request, response, "getLicensePlateLibrary failed! ",
                      ZrpClient::instance()->getLoginHandle());
}

bool ZRPClientAIManager::addLicensePlateLibrary(ParlexAddArchiveGroupRequestMessage &request,
                                                ParlexAddArchiveGroupResponseMessage &response)
{
    if (!sendLogged(request, response, "addLicensePlateLibrary failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    if (response.id < 0) {
        qDebug() << "addLicensePlateLibrary failed! " << response.id;
        return false;
    }
    // Unlike a person group, the cached library keeps the code that was sent.
    ParlexArchiveGroup library = request.archive_group;
    library.set_id(response.id);
    {
        QMutexLocker lock(&m_mutex);
        m_hashPlateGroups.insert(library.get_id(), library);
    }
    userLog(30, recordName(library.get_group_name()));
    return true;
}

bool ZRPClientAIManager::modifyLicensePlateLibrary(ParlexModifyArchiveGroupRequestMessage &request)
{
    ParlexModifyArchiveGroupResponseMessage response;
    if (!sendLogged(request, response, "modifyLicensePlateLibrary failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    userLog(32, recordName(request.archive_group.get_group_name()));
    QMutexLocker lock(&m_mutex);
    m_hashPlateGroups.insert(request.archive_group.get_id(), request.archive_group);
    return true;
}

bool ZRPClientAIManager::deleteLicensePlateLibrary(ParlexDelArchiveGroupRequestMessage &request)
{
    ParlexDelArchiveGroupResponseMessage response;
    const std::vector<int> ids = deleteIds(request, request.id_list);
    if (!sendLogged(request, response, "deleteLicensePlateLibrary failed! ",
                    ZrpClient::instance()->getLoginHandle()))
        return false;
    for (int id : ids) {
        ParlexArchiveGroup library;
        {
            QMutexLocker lock(&m_mutex);
            library = m_hashPlateGroups.take(id);
        }
        userLog(31, recordName(library.get_group_name()));
    }
    return true;
}

QString ZRPClientAIManager::getLicensePlateGroupName(const std::vector<ParlexArchiveGroup> &list,
                                                     int id)
{
    return PlateGroupWalk::name(list, id);
}

int ZRPClientAIManager::getLicensePlateGroupParentId(const std::vector<ParlexArchiveGroup> &list,
                                                     int id)
{
    return PlateGroupWalk::parentId(list, id);
}

void ZRPClientAIManager::getRootLicensePlateGroup(const std::vector<ParlexArchiveGroup> &list,
                                                  QString &name, int &id)
{
    PlateGroupWalk::root(list, name, id);
}

void ZRPClientAIManager::getChildLicensePlateGroupNames(const std::vector<ParlexArchiveGroup> &list,
                                                        int parentId, QMap<int, QString> &out)
{
    PlateGroupWalk::childNames(list, parentId, out);
}

QString ZRPClientAIManager::makeLicensePlateGroupCode(int parentId,
                                                      const std::vector<ParlexArchiveGroup> &list)
{
    return PlateGroupWalk::makeCode(parentId, list);
}

QString ZRPClientAIManager::getLicensePlateGroupPath(int libraryId, int stopId) const
{
    return PlateGroupWalk::path(getLicensePlateGroupList(), libraryId, stopId, true);
}

bool ZRPClientAIManager::createLicensePlateGroup(int parentId, const QString &name,
                                                 const QString &note, int *newId)
{
    const QString code = makeLicensePlateGroupCode(parentId, getLicensePlateGroupList());
    if (code.isEmpty()) {
        qDebug() << "createLicensePlateGroup failed! no code under" << parentId;
        return false;
    }
    ParlexArchiveGroup library;
    library.set_parent_id(parentId);
    library.set_group_name(name.toStdString());
    library.set_note(note.toStdString());
    library.set_code(code.toStdString());
    library.set_archive_group_type(2);
    ParlexAddArchiveGroupRequestMessage request;
    request.setArchiveGroup(library);
    ParlexAddArchiveGroupResponseMessage response;
    if (!addLicensePlateLibrary(request, response))
        return false;
    if (newId)
        *newId = response.id;
    return true;
}

int ZRPClientAIManager::ensureLicensePlateGroupPath(const QString &path, const QString &separator,
                                                    int *libraryId)
{
    const std::vector<ParlexArchiveGroup> list = getLicensePlateGroupList();
    QString rootName;
    int rootId = -1;
    PlateGroupWalk::root(list, rootName, rootId);
    // Unlike person groups, the first part must name the root library itself.
    return PlateGroupWalk::ensurePath(
            list, path, separator,
            [&](const QString &part) { return part == rootName ? rootId : -1; },
            [this](int parent, const QString &name, int *id) {
                return createLicensePlateGroup(parent, name, QString(), id);
            },
            libraryId);
}
