#pragma once

#include "platform/parlex/generated/ParlexUsers.h"

#include <QList>
#include <QString>

// The code of a new organization: its parent's code followed by a three-digit number. Read
// from the client's organization cache only, so the organization page and the automatic adds
// of an import use the same rule. GUI thread (the cache lives there).
class OrgaCodeRule
{
public:
    // Code for a new child of the cached organization parentId; empty when the parent is not
    // cached or when every number from 2 to 999 is taken below it (a fourth digit would break
    // the code hierarchy, so the add is refused instead).
    static QString createSubOrgaCode(int parentId);

    // The same rule over a given list of organizations: with no descendant of the parent the
    // number is 1; otherwise the smallest number from 2 up that is not the last three digits
    // of any descendant's code (grandchildren included).
    static QString createSubOrgaCode(const QString &parentCode, const QList<ParlexGroup> &orgas);

    // Makes createSubOrgaCode the organization manager's group-code rule (idempotent).
    static void install();

    static constexpr int MaxNumber = 999;
};
