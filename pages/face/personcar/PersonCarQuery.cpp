#include "pages/face/personcar/PersonCarQuery.h"

#include <algorithm>

const QList<int> &PersonCarQuery::colourButtonCodes()
{
    static const QList<int> codes {2, 6, 3, 5, 8, 9, 1, 4, 10, 0, 7, 11};
    return codes;
}

const QList<int> &PersonCarQuery::cyclingCodes()
{
    static const QList<int> codes {2, 3, 1};
    return codes;
}

QString PersonCarQuery::colorIconPath(int code)
{
    static const int numbers[] = {10, 7, 1, 3, 8, 4, 2, 11, 5, 6, 9, 12};
    if (code < 0 || code > 11)
        return QString();
    return QStringLiteral(":/images/default/ai/color_%1.png").arg(numbers[code]);
}

std::vector<int> PersonCarQuery::colourCodes(bool allColours, const QList<int> &checked)
{
    if (allColours || checked.isEmpty())
        return {kAny};
    return std::vector<int>(checked.begin(), checked.end());
}

std::vector<int> PersonCarQuery::nonMotorCodes(const QList<int> &checked)
{
    if (checked.isEmpty() || checked.size() >= cyclingCodes().size())
        return {kAny};
    return std::vector<int>(checked.begin(), checked.end());
}

ParlexGetSnapInfoRequestMessage PersonCarQuery::build(const PersonCarFilters &f,
                                                      const std::vector<std::string> &channels,
                                                      int pageNumber, int pageSize)
{
    ParlexGetSnapInfoRequestMessage request;
    request.page_number = 1;
    request.page_size = qMax(1, pageNumber) * qMax(1, pageSize);
    request.setBeginTime(f.beginTime.toStdString());
    request.setEndTime(f.endTime.toStdString());
    if (f.vehicle) {
        request.setImageTypeList({4});
        ParlexRetrievalVehicle vehicle;
        vehicle.set_attributes_1_4({kAny, kAny, kAny, kAny});
        vehicle.set_fifth_int(kAny);
        vehicle.set_vehicle_type_code(f.carType);
        vehicle.set_direction_code(f.direction);
        vehicle.set_orientation_code(f.orientation);
        if (!f.plate.isEmpty())
            vehicle.set_licence_plate(f.plate.toStdString());
        vehicle.set_colour_codes(colourCodes(f.allColours, f.checkedColours));
        vehicle.set_brand_code(f.brand);
        request.setVehicle(vehicle);
    } else {
        request.setImageTypeList({2});
        ParlexRetrievalPerson person;
        person.set_age_group_code(f.ageGroup);
        person.set_gender_code(f.gender);
        person.set_non_motor_vehicle_codes(nonMotorCodes(f.checkedNonMotor));
        request.setPerson(person);
    }
    request.setChnUIDList(channels);
    return request;
}

void PersonCarQuery::normalisePage(int &pageNumber, int &pageSize)
{
    if (pageNumber < 1) {
        pageNumber = 1;
        pageSize = kDefaultPageSize;
    }
    if (pageSize < 10)
        pageSize = kDefaultPageSize;
}

PersonCarPage PersonCarQuery::mergePage(const QVector<ParlexGeSnapInfoResponseMessage> &answers,
                                        int pageNumber, int pageSize)
{
    PersonCarPage page;
    page.pageNumber = qMax(1, pageNumber);
    page.pageSize = qMax(1, pageSize);
    std::vector<ParlexSnapRetrieval> all;
    for (const ParlexGeSnapInfoResponseMessage &a : answers) {
        page.total += qMax(0, a.total_count);
        all.insert(all.end(), a.records.begin(), a.records.end());
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const ParlexSnapRetrieval &a, const ParlexSnapRetrieval &b) {
                         if (a.get_snapshot_time() != b.get_snapshot_time())
                             return a.get_snapshot_time() > b.get_snapshot_time();
                         return a.get_id() > b.get_id();
                     });
    const size_t first = size_t(page.pageNumber - 1) * size_t(page.pageSize);
    for (size_t i = first; i < all.size() && page.records.size() < size_t(page.pageSize); ++i)
        page.records.push_back(all[i]);
    page.pageCount = (page.total + page.pageSize - 1) / page.pageSize;
    return page;
}
