#pragma once

#include "platform/parlex/generated/ParlexPersons.h"
#include "serverlink/CuZRPClientManager.h"

#include <vector>
#include <QString>

// Requests of the health screens: the archive query (paged; the paging counters follow each
// successful query), adding an examination, the over-temperature diagnoses and a person's
// temperature readings. All on the login handle, blocking, GUI thread.
class ZRPClientHealthRecords : public CuZRPClientManager
{
    Q_OBJECT
public:
    static ZRPClientHealthRecords *instance();

    // Sends a paged query; on result 0 the response's page number, page count, page size and
    // total count become the manager's paging counters, otherwise they keep their values.
    bool sendPagedQuery(ParlexRequestMessage &request, ParlexResponseMessage &response);
    bool sendRequest(ParlexRequestMessage &request, ParlexResponseMessage &response);

    // The class text of a person group: the root group (id 1) its translated name (as are the
    // built-in groups whose stored name is a "TK_" key); any other
    // group "parent/group" with one level of parent, the parent's name the translated
    // "TK_Unknown" when the parent is not among the groups. A group that is not among them
    // gives the translated "TK_Unknown", as both out-values.
    static QString getClassName(int groupId, const std::vector<ParlexPersonGroup> &groups,
                                QString &groupName, QString &parentName);

    static constexpr int kRootGroupId = 1;

private:
    explicit ZRPClientHealthRecords(QObject *parent = nullptr);
};
