/*
 * Adds, changes and deletes organizations on the platform and mirrors each accepted change in
 * ZrpClient's cache, from which the lookups here read. Paths are slash-separated names starting at
 * the root, the organization that is its own parent; getOrgaPath builds one and getOrgaIdByPath
 * resolves one, creating what is absent. Those automatic adds take their code from makeGroupCode,
 * so a replacement rule must be set before an import starts.
 */
#include "serverlink/orgs/ZrpClientOrgaManager.h"

#include "app/i18n/AppLanguageTr.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>
#include <QSet>
#include <QStringList>

const char *const ZrpClientOrgaManager::kImportNote = "import auto add";

namespace {

// A local static exists from its first use, so the rule can be set at any point of program start,
// whatever the order of static initialization.
ZrpClientOrgaManager::GroupCodeMaker &groupCodeMaker()
{
    static ZrpClientOrgaManager::GroupCodeMaker maker;
    return maker;
}

// Organization names may be translation keys; any other name comes back as it is.
QString translatedName(const ParlexGroup &group)
{
    return AppLanguageTr::instance()->translate(QString::fromStdString(group.get_group_name()));
}

} // namespace

ZrpClientOrgaManager *ZrpClientOrgaManager::instance()
{
    static ZrpClientOrgaManager *const s_instance = new ZrpClientOrgaManager();
    return s_instance;
}

ZrpClientOrgaManager::ZrpClientOrgaManager(QObject *parent)
    : CuZRPClientManager(parent)
{
}

void ZrpClientOrgaManager::setGroupCodeMaker(GroupCodeMaker maker)
{
    groupCodeMaker() = std::move(maker);
}

// An empty maker selects the built-in rule, so passing an empty function to setGroupCodeMaker
// restores it.
QString ZrpClientOrgaManager::makeGroupCode(int parentId)
{
    const GroupCodeMaker &maker = groupCodeMaker();
    return maker ? maker(parentId) : defaultGroupCode(parentId);
}

// Picks the lowest free number among codes exactly three characters longer than the parent's;
// deeper descendants do not count. With "001001" and "001003" below "001" the result is "001002",
// so a number that has become free is used again.
QString ZrpClientOrgaManager::defaultGroupCode(int parentId)
{
    const ParlexGroup *parent = ZrpClient::instance()->getOrgaById(parentId);
    if (!parent)
        return QString();
    const QString prefix = QString::fromStdString(parent->get_group_code());
    QSet<int> taken;
    for (const ParlexGroup &orga : ZrpClient::instance()->getOrgas()) {
        const QString code = QString::fromStdString(orga.get_group_code());
        if (code.size() == prefix.size() + 3 && code.startsWith(prefix))
            taken.insert(code.rightRef(3).toInt());
    }
    for (int n = 1; n <= 999; ++n)
        if (!taken.contains(n))
            return prefix + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    return QString(); // a thousandth child has no code
}

bool ZrpClientOrgaManager::addOrga(ParlexGroup &group)
{
    ParlexAddOrgaRequestMessage request;
    request.setOrga(group);
    ParlexAddOrgaResponseMessage response;
    m_nLastErrorCode = ZRP_AddOrga(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qWarning() << "addOrga error " << m_nLastErrorCode;
        return false;
    }
    // The call itself can succeed while the platform refuses the add with a negative id; that id
    // then replaces the 0 in the last result code.
    if (response.getID() < 0) {
        qWarning() << "addOrga failed " << response.getID();
        m_nLastErrorCode = response.getID();
        return false;
    }
    qDebug() << "addOrga ok " << response.getID();
    // Id and code are taken from the reply before caching, so the cache and the caller hold what
    // the platform assigned, even where the code differs from the one requested.
    group.set_id(response.getID());
    group.set_group_code(response.getGroupCode());
    ZrpClient::instance()->addOrga(group);
    return true;
}

bool ZrpClientOrgaManager::updateOrga(ParlexGroup &group)
{
    ParlexModifyOrgaRequestMessage request;
    request.setOrga(group);
    ParlexModifyOrgaResponseMessage response;
    m_nLastErrorCode = ZRP_ModifyOrga(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qWarning() << "updateOrga error " << m_nLastErrorCode;
        return false;
    }
    qDebug() << "updateOrga ok " << m_nLastErrorCode;
    // Reached only after the platform accepted the change, so a failure leaves the cached
    // organization as it was.
    ZrpClient::instance()->modifyOrga(group);
    return true;
}

bool ZrpClientOrgaManager::deleteOrga(int id)
{
    ParlexDelOrgaRequestMessage request;
    request.setListID(std::vector<int> {id});
    ParlexDelOrgaResponseMessage response;
    m_nLastErrorCode =
            ZRP_DeleteOrgas(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qWarning() << "deleteOrga error " << m_nLastErrorCode;
        return false;
    }
    qDebug() << "deleteOrga ok " << m_nLastErrorCode;
    ZrpClient::instance()->deleteOrga(id);
    return true;
}

bool ZrpClientOrgaManager::importAutoAddOrga(const QString &name, int parentId, int *id)
{
    const QString code = makeGroupCode(parentId);
    // Without a code no request is sent, and the last result code keeps its earlier value.
    if (code.isEmpty()) {
        qWarning() << "importAutoAddOrga: no free group code under " << parentId;
        return false;
    }
    ParlexGroup group;
    group.set_group_parent_id(parentId);
    group.set_group_name(name.toStdString());
    group.set_note(kImportNote);
    group.set_group_code(code.toStdString());
    if (!addOrga(group))
        return false;
    if (id)
        *id = group.get_id();
    return true;
}

void ZrpClientOrgaManager::getChildOrgas(const ParlexGroup &group, QMap<int, QString> &children)
{
    children.clear();
    std::vector<ParlexGroup> subs;
    ZrpClient::instance()->getSubOrgas(QString::fromStdString(group.get_group_code()), subs);
    // The list is selected by group code, so the parent id decides which entries are direct
    // children. `children` is emptied first and stays empty when there are none.
    for (const ParlexGroup &sub : subs)
        if (sub.get_group_parent_id() == group.get_id())
            children.insert(sub.get_id(), QString::fromStdString(sub.get_group_name()));
}

// The first organization that is its own parent wins. Without one the outputs are not written,
// which is why callers check for a root beforehand.
void ZrpClientOrgaManager::getRootOrga(QString *name, int *id)
{
    for (const ParlexGroup &orga : ZrpClient::instance()->getOrgas()) {
        if (orga.get_id() == orga.get_group_parent_id()) {
            if (name)
                *name = translatedName(orga);
            if (id)
                *id = orga.get_id();
            return;
        }
    }
}

QString ZrpClientOrgaManager::getOrgaPath(int orgaId)
{
    QString rootName;
    int rootId = 0;
    bool haveRoot = false;
    for (const ParlexGroup &orga : ZrpClient::instance()->getOrgas())
        haveRoot = haveRoot || orga.get_id() == orga.get_group_parent_id();
    if (!haveRoot)
        return QString();
    getRootOrga(&rootName, &rootId);
    if (orgaId == rootId)
        return rootName;
    const ParlexGroup *orga = ZrpClient::instance()->getOrgaById(orgaId);
    if (!orga)
        return QString();
    QStringList names {translatedName(*orga)};
    // Guards against a loop: if 5 has parent 6 and 6 has parent 5, the walk reaches 5 again, finds
    // it here and returns an empty path instead of running forever.
    QSet<int> seen {orgaId};
    int parentId = orga->get_group_parent_id();
    while (parentId != rootId) {
        const ParlexGroup *parent = ZrpClient::instance()->getOrgaById(parentId);
        // A missing parent, or a loop in the parent chain, gives no path.
        if (!parent || seen.contains(parentId))
            return QString();
        seen.insert(parentId);
        names.append(translatedName(*parent));
        parentId = parent->get_group_parent_id();
    }
    names.append(rootName);
    // Names were gathered from the leaf upwards: Gate, East, Root becomes "Root/East/Gate".
    std::reverse(names.begin(), names.end());
    return names.join(QLatin1Char('/'));
}

int ZrpClientOrgaManager::getOrgaIdByPath(const QString &path, int *id)
{
    // split keeps empty parts, so "Root//Gate", a leading or trailing slash and an empty path all
    // end in PathEmptyPart before anything is created.
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString &part : parts)
        if (part.isEmpty())
            return PathEmptyPart;
    if (ZrpClient::instance()->getOrgas().isEmpty())
        return PathNoOrganizations;
    QString rootName;
    int current = 0;
    bool haveRoot = false;
    for (const ParlexGroup &orga : ZrpClient::instance()->getOrgas())
        haveRoot = haveRoot || orga.get_id() == orga.get_group_parent_id();
    if (haveRoot)
        getRootOrga(&rootName, &current);
    if (!haveRoot || parts.first() != rootName)
        return PathNotUnderRoot;
    bool created = false;
    // Part 0 is the root, already matched; a path of the root alone skips the loop and yields the
    // root's id.
    for (int i = 1; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // Once an organization has been added, the rest of the path lies below a new, childless
        // one, so the lookup is skipped and the remaining parts are added directly.
        if (!created) {
            const ParlexGroup *orga = ZrpClient::instance()->getOrgaById(current);
            QMap<int, QString> children;
            if (orga)
                getChildOrgas(*orga, children);
            // 0 stands for not found. If several children share the name, the smallest id wins,
            // since QMap is ordered by key.
            const int found = children.key(part, 0);
            if (found != 0) {
                current = found;
                continue;
            }
        }
        int added = 0;
        // Organizations added for earlier parts of the path remain when a later one fails, and
        // `id` is not written.
        if (!importAutoAddOrga(part, current, &added))
            return PathAddFailed;
        current = added;
        created = true;
    }
    if (id)
        *id = current;
    return PathOk;
}

#include "moc_ZrpClientOrgaManager.cpp"
