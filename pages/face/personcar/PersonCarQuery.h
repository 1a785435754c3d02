#pragma once

#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QString>
#include <QVector>

#include <string>
#include <vector>

// The filters of the person and vehicle search as the form holds them.
struct PersonCarFilters
{
    bool vehicle = true;
    QString beginTime; ///< "yyyy-MM-dd HH:mm:ss"
    QString endTime;
    // Vehicles (-99999: any).
    int carType = -99999;
    int direction = -99999;
    int orientation = -99999;
    int brand = -99999;
    QString plate;
    bool allColours = true;
    QList<int> checkedColours; ///< codes of the checked colour buttons, in button order
    // Persons.
    int gender = -99999;
    int ageGroup = -99999;
    QList<int> checkedNonMotor; ///< codes of the checked non-motor boxes, in box order
};

// One result page put together from the answers of every analysis server asked.
struct PersonCarPage
{
    std::vector<ParlexSnapRetrieval> records;
    int pageNumber = 1;
    int pageSize = 50;
    int pageCount = 0;
    int total = 0;
};

// Builds the structured snapshot query from the form's filters, and puts the answers of the
// analysis servers together into one result page.
//
// Each analysis server is asked for the snapshots of its own channels only. For page p of
// size s every server answers its newest p x s records; the page is then cut from all of them
// ordered newest first, so that it reads the same however the snapshots are spread over the
// servers.
class PersonCarQuery
{
public:
    static constexpr int kAny = -99999;
    static constexpr int kDefaultPageSize = 50;

    // Colour codes of the twelve colour buttons, in button order.
    static const QList<int> &colourButtonCodes();
    // Codes of the three non-motor boxes, in box order (bicycle, motorcycle, none).
    static const QList<int> &cyclingCodes();
    // The colour button image of a vehicle colour code; empty for an unknown code.
    static QString colorIconPath(int code);

    // {-99999} when every colour is wanted (all ticked, or none picked), else the codes.
    static std::vector<int> colourCodes(bool allColours, const QList<int> &checked);
    // {-99999} when all three or none are ticked, else the ticked codes.
    static std::vector<int> nonMotorCodes(const QList<int> &checked);

    // The request of one analysis server: its channels, the filters, page 1 of size
    // `pageNumber` x `pageSize` (so that the page can be cut from the merged answers).
    static ParlexGetSnapInfoRequestMessage build(const PersonCarFilters &filters,
                                                 const std::vector<std::string> &channels,
                                                 int pageNumber, int pageSize);
    // A pager request made sound: a page below 1 is page 1 of size 50; a size below 10 is 50.
    static void normalisePage(int &pageNumber, int &pageSize);
    // Page `pageNumber` of `pageSize` cut from the servers' answers, newest first.
    static PersonCarPage mergePage(const QVector<ParlexGeSnapInfoResponseMessage> &answers,
                                   int pageNumber, int pageSize);
};
