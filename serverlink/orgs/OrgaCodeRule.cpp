/*
 * Derives the next child code from the codes already in use; the overload taking an id looks up
 * the parent and the list in the client's cache and passes them on.
 */
#include "serverlink/orgs/OrgaCodeRule.h"

#include "serverlink/ZrpClient.h"
#include "serverlink/orgs/ZrpClientOrgaManager.h"

#include <QSet>

QString OrgaCodeRule::createSubOrgaCode(int parentId)
{
    const ParlexGroup *parent = ZrpClient::instance()->getOrgaById(parentId);
    if (!parent)
        return QString();
    return createSubOrgaCode(QString::fromStdString(parent->get_group_code()),
                             ZrpClient::instance()->getOrgas());
}

QString OrgaCodeRule::createSubOrgaCode(const QString &parentCode, const QList<ParlexGroup> &orgas)
{
    bool haveDescendants = false;
    QSet<int> taken;
    for (const ParlexGroup &orga : orgas) {
        const QString code = QString::fromStdString(orga.get_group_code());
        if (code == parentCode || !code.startsWith(parentCode))
            continue;
        haveDescendants = true;
        bool ok = false;
        const int n = code.rightRef(3).toInt(&ok);
        if (ok)
            taken.insert(n);
    }
    // Below "001", the codes "001003" and "001003002" take 3 and 2, so the result is "001004". A
    // lone "001001" leads to "001002", and no descendants to "001001".
    int n = 1;
    if (haveDescendants) {
        n = 2;
        while (n <= MaxNumber && taken.contains(n))
            ++n;
    }
    if (n > MaxNumber)
        return QString();
    return QStringLiteral("%1%2").arg(parentCode).arg(n, 3, 10, QLatin1Char('0'));
}

void OrgaCodeRule::install()
{
    ZrpClientOrgaManager::setGroupCodeMaker(
            [](int parentId) { return OrgaCodeRule::createSubOrgaCode(parentId); });
}
