#include "pages/accesscontrol/AcsEventRecord.h"

#include "pages/accesscontrol/AcsTr.h"

namespace {

KtTableData eventCell(const QString &text)
{
    KtTableData data;
    data.m_strText = text;
    data.m_nOperatorType = KtOperatorNone;
    return data;
}

} // namespace

QString AcsEventRecord::punchTypeKey(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("TK_ALL");
    case 1:
        return QStringLiteral("TK_FingerprintSuccess");
    case 2:
        return QStringLiteral("TK_FingerprintFailure");
    case 3:
        return QStringLiteral("TK_FaceSuccessfully");
    case 4:
        return QStringLiteral("TK_FaceFailure");
    default:
        return QString();
    }
}

QString AcsEventRecord::punchTypeText(int code)
{
    const QString key = punchTypeKey(code);
    return key.isEmpty() ? QString() : AppLanguageTr::text(key);
}

ComparePersonInfo AcsEventRecord::matchedPerson(const ParlexCompareNotifyMessage &event)
{
    return event.compare_info_vec.empty() ? ComparePersonInfo() : event.compare_info_vec.front();
}

const ParlexSnapTargetSource &AcsEventRecord::source(const ParlexCompareNotifyMessage &event)
{
    return event.snapshot_side.get_source();
}

QString AcsEventRecord::cardOf(const ParlexCompareNotifyMessage &event)
{
    return QString::fromStdString(matchedPerson(event).get_archive().get_certificate_no());
}

QString AcsEventRecord::timeOf(const ParlexCompareNotifyMessage &event)
{
    return QString::fromStdString(source(event).get_capture_time());
}

QString AcsEventRecord::liveDataId(const ParlexCompareNotifyMessage &event)
{
    return cardOf(event) + QStringLiteral("#") + timeOf(event);
}

KtTableDataList AcsEventRecord::liveRow(const ParlexCompareNotifyMessage &event, int arrival)
{
    const ParlexSnapTargetSource &src = source(event);
    KtTableData first = eventCell(QString::number(arrival));
    first.m_bEnabled = true;
    first.m_strDataId = liveDataId(event);
    return {first,
            eventCell(QString::fromStdString(matchedPerson(event).get_archive().get_name())),
            eventCell(cardOf(event)),
            eventCell(timeOf(event)),
            eventCell(QString::fromStdString(src.get_device_text())),
            eventCell(punchTypeText(src.get_punch_type_code()))};
}

KtTableDataList AcsEventRecord::historyRow(const ST_MSGHistoryAlarmInfo &record, int position)
{
    const QString card = QString::fromStdString(record.card_number);
    KtTableData first = eventCell(QString::number(position));
    first.m_bEnabled = true;
    first.m_strDataId = QStringLiteral("#") + card;
    return {first, eventCell(card), eventCell(QString::fromStdString(record.time)),
            eventCell(punchTypeText(record.punch_type))};
}

void AcsEventRecord::adjustRange(QDateTime &start, QDateTime &end, bool startChanged,
                                 const QDateTime &now)
{
    const QDateTime maximum = now.addDays(1);
    // A correction changes the other edit, which runs the rule once more for that edit; the
    // chain ends when a correction changes nothing.
    for (int guard = 0; guard < 4; ++guard) {
        start = qMin(start, maximum);
        end = qMin(end, maximum);
        const qint64 days = start.daysTo(end);
        if (days >= 0 && days <= kMaxRangeDays)
            return;
        if (startChanged) {
            const QDateTime corrected = qMin(start.addMonths(1), maximum);
            if (corrected == end)
                return;
            end = corrected;
        } else {
            const QDateTime corrected = qMin(end.addMonths(-1), maximum);
            if (corrected == start)
                return;
            start = corrected;
        }
        startChanged = !startChanged;
    }
}
