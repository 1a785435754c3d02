#include "pages/accesscontrol/AcsPersonRecord.h"

#include "pages/accesscontrol/AcsTr.h"

const QString AcsPersonRecord::kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString AcsPersonRecord::kDefaultValidity =
        QStringLiteral("2000-01-01 00:00:00~2037-01-01 23:59:59");

namespace {

KtTableData personCell(const QString &text)
{
    KtTableData data;
    data.m_strText = text;
    data.m_nOperatorType = KtOperatorNone;
    return data;
}

} // namespace

ST_MsgChannelUidInfo AcsPersonRecord::deviceInfo(int deviceId)
{
    ST_MsgChannelUidInfo info;
    info.cmu_id.clear();
    info.channel_uid.clear();
    info.device_id = deviceId;
    return info;
}

int AcsPersonRecord::rowNumber(int page, int pageSize, int position)
{
    return (qMax(page, 1) - 1) * qMax(pageSize, 0) + position + 1;
}

KtTableDataList AcsPersonRecord::personRow(const ST_MSGNvrPersonIndex &person, int number)
{
    const QString card = QString::fromStdString(person.card_number);
    KtTableData first = personCell(QString::number(number));
    first.m_bEnabled = true;
    first.m_strDataId = QStringLiteral("#") + card;
    return {first, personCell(QString::fromStdString(person.name)), personCell(card),
            personCell(QString::number(person.work_number)),
            personCell(QString::fromStdString(person.validity_begin) + QStringLiteral("-") +
                       QString::fromStdString(person.validity_end))};
}

QString AcsPersonRecord::cardOfDataId(const QString &dataId)
{
    const int hash = dataId.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : dataId.mid(hash + 1);
}

int AcsPersonRecord::indexOfCard(const std::vector<ST_MSGNvrPersonIndex> &persons,
                                 const QString &card)
{
    const std::string wanted = card.toStdString();
    for (size_t i = 0; i < persons.size(); ++i)
        if (persons[i].card_number == wanted)
            return int(i);
    return -1;
}

bool AcsPersonRecord::parseWorkNumber(const QString &text, quint16 &out)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    bool ok = false;
    const qlonglong value = t.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > kMaxWorkNumber)
        return false;
    out = quint16(value);
    return true;
}

bool AcsPersonRecord::splitValidity(const QString &text, QString &begin, QString &end)
{
    const QStringList parts = text.split(QLatin1Char('~'));
    if (parts.size() != 2)
        return false;
    begin = parts.at(0).trimmed();
    end = parts.at(1).trimmed();
    return true;
}

QVariantList AcsPersonRecord::templateHeader()
{
    return {acsTr("TK_Name"), acsTr("TK_CardNumber"), acsTr("TK_WorkNumber"),
            acsTr("TK_ValidTime") + QStringLiteral("(") + acsTr("TK_FormatTime") +
                    QStringLiteral(":") + kDefaultValidity + QStringLiteral(")"),
            acsTr("TK_picPath")};
}
