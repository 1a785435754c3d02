#pragma once

#include "platform/parlex/generated/ParlexCommon.h"
#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "widgets/table/KtTableData.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

// The persons of an access-control terminal as the pages show and send them: table rows,
// the terminal's device record, card numbers (always text: "007" stays "007"), the work number
// (0 to 65535, anything else refused) and the validity "begin~end".
class AcsPersonRecord
{
public:
    static constexpr int kPageSizeOnSelect = 50;
    static constexpr int kMaxWorkNumber = 65535;
    static const QString kTimeFormat;
    static const QString kDefaultValidity;

    // The device record of a terminal: both texts empty, the device id set.
    static ST_MsgChannelUidInfo deviceInfo(int deviceId);
    // One row of the persons table: its number on the whole list (from 1), name, card, work
    // number, validity.
    static KtTableDataList personRow(const ST_MSGNvrPersonIndex &person, int number);
    // The number of the row at `position` (from 0) of page `page` (from 1) of `pageSize` rows.
    static int rowNumber(int page, int pageSize, int position);
    // The card number a data id ("#" + card) names; empty without "#".
    static QString cardOfDataId(const QString &dataId);
    // The first person holding the card (compared as text); -1 when none.
    static int indexOfCard(const std::vector<ST_MSGNvrPersonIndex> &persons, const QString &card);
    // The work number of a field or cell: empty is 0; false for anything but 0 to 65535.
    static bool parseWorkNumber(const QString &text, quint16 &out);
    // "begin~end" split in two; false unless there are exactly two parts.
    static bool splitValidity(const QString &text, QString &begin, QString &end);
    // The five header cells of the template and of the result workbook.
    static QVariantList templateHeader();
};
