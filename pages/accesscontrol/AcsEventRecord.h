#pragma once

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "widgets/table/KtTableData.h"

#include <QDateTime>
#include <QString>

// Punches of the access-control terminals as both event tabs show them: the punch type texts,
// the rows of the live and the history table, the identity of a live event (card "#" time)
// and the history's time range rule.
class AcsEventRecord
{
public:
    static constexpr int kMaxLiveEvents = 50;
    static constexpr int kMaxRangeDays = 28;

    // The translated text of a punch type (0 all, 1-4); empty for other codes.
    static QString punchTypeText(int code);
    static QString punchTypeKey(int code);

    // Parts of a live event: the matched person (an empty one when none), the snapshot side.
    static ComparePersonInfo matchedPerson(const ParlexCompareNotifyMessage &event);
    static const ParlexSnapTargetSource &source(const ParlexCompareNotifyMessage &event);
    static QString cardOf(const ParlexCompareNotifyMessage &event);
    static QString timeOf(const ParlexCompareNotifyMessage &event);
    // Data id of a live row: card "#" time.
    static QString liveDataId(const ParlexCompareNotifyMessage &event);
    static KtTableDataList liveRow(const ParlexCompareNotifyMessage &event, int arrival);
    static KtTableDataList historyRow(const ST_MSGHistoryAlarmInfo &record, int position);

    // The history range after one edit changed (start when `startChanged`): a range longer than
    // 28 days or reversed moves the other end to one calendar month from the changed one; no
    // end goes past `now` plus one day.
    static void adjustRange(QDateTime &start, QDateTime &end, bool startChanged,
                            const QDateTime &now);
};
