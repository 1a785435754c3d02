#pragma once

#include "widgets/tree/Node.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVector>

#include <functional>
#include <string>
#include <vector>

// Rules every snapshot search shares (faces, persons and vehicles, plates): the time range of
// the two pickers and the chosen channels grouped by the analysis server that serves them.
class SnapSearchRules
{
public:
    // The chosen channels by the connection handle of their analysis server, in tree order.
    using ChannelsByServer = QMap<long, std::vector<std::string>>;

    // Results of groupChannelsByServer.
    enum GroupResult { Grouped = 0, NothingChecked = 1, NoAnalysisServer = 2, TookTooLong = 3 };

    // A channel as the grouping needs it; found false when the client does not know it.
    struct ChannelInfo
    {
        bool found = false;
        std::string uid;
        QString name;
        int iauId = -1;
    };
    using ChannelLookup = std::function<ChannelInfo(const Node &node)>;
    using HandleLookup = std::function<long(int iauId)>;

    static constexpr int kMaxSpanDays = 28;
    static constexpr int kNodeTimeLimitMs = 3000;

    // The time range after one of its ends changed: when the other end lies before it or
    // more than 28 days away, it moves to one calendar month from the changed end. True when
    // the other end moved.
    static bool adjustRange(QDateTime &start, QDateTime &end, bool startChanged);

    // Groups the checked channel nodes by the handle of the analysis server of their device.
    // A node that is no channel, whose channel or device is unknown, or whose server has no
    // handle (-1) is left out. TookTooLong when the work on one node took more than 3 s (what
    // was grouped so far stays in `out`).
    static int groupChannelsByServer(const QVector<Node> &nodes, ChannelsByServer &out,
                                     const ChannelLookup &channelOf, const HandleLookup &handleOf);
    // The same over the client's caches and analysis-server logins.
    static int groupChannelsByServer(const QVector<Node> &nodes, ChannelsByServer &out);
};
