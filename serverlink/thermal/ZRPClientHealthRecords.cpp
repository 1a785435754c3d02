#include "serverlink/thermal/ZRPClientHealthRecords.h"

#include "app/i18n/AppTranslationHelper.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"

ZRPClientHealthRecords *ZRPClientHealthRecords::instance()
{
    static ZRPClientHealthRecords *const s_instance = new ZRPClientHealthRecords();
    return s_instance;
}

ZRPClientHealthRecords::ZRPClientHealthRecords(QObject *parent)
    : CuZRPClientManager(parent)
{
}

bool ZRPClientHealthRecords::sendPagedQuery(ParlexRequestMessage &request,
                                            ParlexResponseMessage &response)
{
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0)
        return false;
    if (auto *archives = dynamic_cast<ParlexGetHealthArchiveResponseMessage *>(&response)) {
        m_pageInfo.pageNumber = qMax(0, archives->page_number);
        m_pageInfo.pageCount = qMax(0, archives->page_count);
        m_pageInfo.pageSize = qMax(0, archives->page_size);
        m_pageInfo.totalCount = qMax(0, archives->total_count);
    }
    return true;
}

bool ZRPClientHealthRecords::sendRequest(ParlexRequestMessage &request,
                                         ParlexResponseMessage &response)
{
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    return m_nLastErrorCode == 0;
}

QString ZRPClientHealthRecords::getClassName(int groupId,
                                             const std::vector<ParlexPersonGroup> &groups,
                                             QString &groupName, QString &parentName)
{
    const QString unknown = AppTranslationHelper::translate("TK_Unknown");
    groupName = unknown;
    parentName = unknown;
    auto nameOf = [](const ParlexPersonGroup &g) {
        const QString stored = QString::fromStdString(g.get_group_name());
        // The root's name is a text key; so are the names of the platform's built-in groups.
        return g.get_id() == kRootGroupId || stored.startsWith(QLatin1String("TK_"))
                ? AppTranslationHelper::translate(stored.toUtf8().constData())
                : stored;
    };
    for (const ParlexPersonGroup &group : groups) {
        if (group.get_id() != groupId)
            continue;
        groupName = nameOf(group);
        if (groupId == kRootGroupId) {
            parentName.clear();
            return groupName;
        }
        for (const ParlexPersonGroup &parent : groups)
            if (parent.get_id() == group.get_parent_id()) {
                parentName = nameOf(parent);
                break;
            }
        return parentName + QLatin1Char('/') + groupName;
    }
    return unknown;
}

#include "moc_ZRPClientHealthRecords.cpp"
