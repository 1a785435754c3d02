#pragma once

#include "pages/face/search/FaceSearchTypes.h"
#include "serverlink/face/SnapSearchRules.h"
#include "widgets/tree/Node.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>

class KtTreeView;

// Rules the snapshot search pages share: the time range, the channel grouping by analysis
// server, the temperature unit and the channel tree of the cameras that take faces.
class FaceSearchRules
{
public:
    // Results of groupChannelsByServer.
    enum GroupResult {
        Grouped = SnapSearchRules::Grouped,
        NothingChecked = SnapSearchRules::NothingChecked,
        NoAnalysisServer = SnapSearchRules::NoAnalysisServer,
        TookTooLong = SnapSearchRules::TookTooLong
    };

    using ChannelInfo = SnapSearchRules::ChannelInfo;
    using ChannelLookup = SnapSearchRules::ChannelLookup;
    using HandleLookup = SnapSearchRules::HandleLookup;

    static constexpr int kMaxSpanDays = SnapSearchRules::kMaxSpanDays;
    static constexpr int kNodeTimeLimitMs = SnapSearchRules::kNodeTimeLimitMs;

    // The time range after one of its ends changed: when the other end lies before it or
    // more than 28 days away, it moves to one calendar month from the changed end. True when
    // the other end moved.
    static bool adjustRange(QDateTime &start, QDateTime &end, bool startChanged);

    // A temperature bound typed in the configured unit (1 Fahrenheit) in degrees Celsius.
    static float toCelsius(float value, int unit);

    // Groups the checked channel nodes by the handle of the analysis server of their device.
    // A node that is no channel, whose channel or device is unknown, or whose server has no
    // handle (-1) is left out. TookTooLong when the work on one node took more than 3 s (what
    // was grouped so far stays in `out`).
    static int groupChannelsByServer(const QVector<Node> &nodes, IAUChannelMap &out,
                                     const ChannelLookup &channelOf, const HandleLookup &handleOf);
    // The same over the client's caches and analysis-server logins.
    static int groupChannelsByServer(const QVector<Node> &nodes, IAUChannelMap &out);

    // Fills the tree with the organizations and the devices that take faces (recorders with
    // only their face channels), all checkable, the organizations expanded.
    static void fillFaceDeviceTree(KtTreeView *tree);
    // A changed device's nodes put into the tree: kind 0 appended, 1 removed, 3 updated; any
    // other kind changes nothing.
    static void applyDeviceChange(KtTreeView *tree, const QVector<Node> &nodes, int kind);
    // The nodes of one changed device for the tree; empty when the device takes no faces.
    static QVector<Node> faceDeviceNodes(int deviceId);
};
