#include "platform/server/handlers/devparam/analysis/AnalysisAbilityTable.h"

#include "platform/parlex/generated/ParlexConstants.h"

#include <QRegularExpression>

namespace analysis_ability_table {

ST_MSGAbilityRange abilityRange(int min, int max)
{
    ST_MSGAbilityRange r;
    r.support = true;
    r.min = min;
    r.max = max;
    return r;
}

ST_MSGAbilityRange flagRange()
{
    return abilityRange(0, 1);
}

ST_MSGAbilityRangeText textRange(int min, int max, const char *unit)
{
    ST_MSGAbilityRangeText r;
    r.support = true;
    r.min = min;
    r.max = max;
    r.text = unit;
    return r;
}

ST_MSGAbilityRange noRange()
{
    ST_MSGAbilityRange r;
    r.support = false;
    r.min = 0;
    r.max = 0;
    return r;
}

ST_MSGAbilityRangeText noTextRange()
{
    ST_MSGAbilityRangeText r;
    r.support = false;
    r.min = 0;
    r.max = 0;
    return r;
}

// Which kinds a device type offers, one bit per kind; the lowest target-type code it tells.
struct TypeOffer
{
    int deviceType;
    unsigned kinds;
    int lowestTarget;
};

constexpr unsigned kAllKinds = 0xFFu;

const TypeOffer kTypeOffers[] = {
        // Face cameras analyse everything, persons and cars (codes 0 to 2).
        {PARLEX_DEVICE_FACE_CAPTURE_CAMERA, kAllKinds, 0},
        // Plate cameras watch their lane: perimeter, trip wire and a broken picture.
        {PARLEX_DEVICE_PLATE_CAMERA,
         (1u << AnalysisAbilityTable::Perimeter) | (1u << AnalysisAbilityTable::TripWire) |
                 (1u << AnalysisAbilityTable::SignalBad),
         0},
        // Bullet cameras tell persons and cars apart only (codes 1 and 2), no crowds.
        {PARLEX_DEVICE_BULLET_CAMERA, kAllKinds & ~(1u << AnalysisAbilityTable::MultiLoiter), 1},
};

const TypeOffer *offerOf(int deviceType)
{
    for (const TypeOffer &o : kTypeOffers)
        if (o.deviceType == deviceType)
            return &o;
    return nullptr;
}

bool hhmmValid(const std::string &text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = re.match(QString::fromStdString(text));
    if (!m.hasMatch())
        return false;
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    return h >= 0 && min >= 0 && min <= 59 && (h < 24 || (h == 24 && min == 0));
}

int hhmmMinutes(const std::string &text)
{
    const QString t = QString::fromStdString(text);
    return t.section(QLatin1Char('-'), 0, 0).toInt() * 60 +
            t.section(QLatin1Char('-'), 1, 1).toInt();
}

// A value of an offered range lies in it; 0 and the unset marker mean "not given".
bool valueFits(bool support, int min, int max, int value)
{
    if (!support || value == 0 || value == -99999)
        return true;
    return value >= min && value <= max;
}

bool percentFits(double v)
{
    return v >= 0.0 && v <= 100.0;
}

bool lineFits(const std::array<int, 4> &line)
{
    for (int v : line)
        if (v < 0 || v > 100)
            return false;
    return true;
}

double cross(const ST_MSGPointXY &o, const ST_MSGPointXY &a, const ST_MSGPointXY &b)
{
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

bool onSegment(const ST_MSGPointXY &p, const ST_MSGPointXY &a, const ST_MSGPointXY &b)
{
    return qMin(a.x, b.x) <= p.x && p.x <= qMax(a.x, b.x) && qMin(a.y, b.y) <= p.y &&
            p.y <= qMax(a.y, b.y);
}

bool segmentsMeet(const ST_MSGPointXY &a, const ST_MSGPointXY &b, const ST_MSGPointXY &c,
                  const ST_MSGPointXY &d)
{
    const double d1 = cross(c, d, a);
    const double d2 = cross(c, d, b);
    const double d3 = cross(a, b, c);
    const double d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return (d1 == 0 && onSegment(a, c, d)) || (d2 == 0 && onSegment(b, c, d)) ||
            (d3 == 0 && onSegment(c, a, b)) || (d4 == 0 && onSegment(d, a, b));
}

bool refuse(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

bool areaFits(const AnalysisAbilityTable::Ability &a, const std::vector<ST_MSGPointXY> &points,
              QString *reason)
{
    if (points.empty())
        return true; // a rule switched off keeps an empty area
    if (points.size() < 3)
        return refuse(reason, QStringLiteral("an area needs at least 3 points"));
    if (points.size() > size_t(AnalysisAbilityTable::MaxPoints))
        return refuse(reason, QStringLiteral("too many points in an area"));
    for (const ST_MSGPointXY &p : points)
        if (!percentFits(p.x) || !percentFits(p.y))
            return refuse(reason, QStringLiteral("a point lies outside the picture"));
    if (AnalysisAbilityTable::selfCrossing(points))
        return refuse(reason, QStringLiteral("the area crosses itself"));
    Q_UNUSED(a)
    return true;
}

bool targetFits(const AnalysisAbilityTable::Ability &a, int target, QString *reason)
{
    if (!a.targetType.support)
        return true;
    if (target < a.targetType.min || target > a.targetType.max)
        return refuse(reason, QStringLiteral("unknown target type %1").arg(target));
    return true;
}

bool sizesFit(const AnalysisAbilityTable::Ability &a, int minSize, int maxSize, QString *reason)
{
    if (!valueFits(a.minSize.support, a.minSize.min, a.minSize.max, minSize) ||
        !valueFits(a.maxSize.support, a.maxSize.min, a.maxSize.max, maxSize))
        return refuse(reason, QStringLiteral("a size lies outside its range"));
    return true;
}

ST_MSGAnalysisRuleCommon defaultCommon()
{
    ST_MSGAnalysisRuleCommon c;
    c.value1 = 0;
    c.value2 = 0;
    c.value3 = 0;
    c.enable = false;
    c.option = false;
    for (int day = 0; day < 7; ++day) {
        DefenceTimeSection s;
        s.set_day(day);
        s.set_begin("00-00");
        s.set_end("24-00");
        c.defence_time.push_back(s);
    }
    return c;
}

std::vector<ST_MSGPointXY> middleSquare()
{
    std::vector<ST_MSGPointXY> points;
    for (const auto &xy :
         {std::pair<float, float>(25.f, 25.f), {75.f, 25.f}, {75.f, 75.f}, {25.f, 75.f}}) {
        ST_MSGPointXY p;
        p.x = xy.first;
        p.y = xy.second;
        points.push_back(p);
    }
    return points;
}

} // namespace analysis_ability_table

bool AnalysisAbilityTable::abilityOf(int deviceType, int kind, Ability &out)
{
    namespace t = analysis_ability_table;
    const t::TypeOffer *offer = t::offerOf(deviceType);
    if (!offer || kind < 0 || kind >= KindCount || !(offer->kinds & (1u << kind)))
        return false;
    out = Ability();
    out.shapeCount = t::noRange();
    out.limitType = t::noRange();
    out.targetType = t::noRange();
    out.minPeoples = t::noRange();
    out.maxPeoples = t::noRange();
    out.minSize = t::noTextRange();
    out.maxSize = t::noTextRange();
    out.stayTime = t::noTextRange();
    out.crossingTime = t::noTextRange();
    const auto targets = [&] {
        out.limitType = t::flagRange();
        out.targetType = t::abilityRange(offer->lowestTarget, 2);
        out.limitSize = true;
        out.minSize = t::textRange(1, 500, "px");
        out.maxSize = t::textRange(1, 500, "px");
    };
    switch (kind) {
    case Perimeter:
        out.shapeCount = t::abilityRange(1, 4);
        targets();
        break;
    case TripWire:
        out.shapeCount = t::abilityRange(1, 4);
        out.direction = true;
        out.bidirectional = true;
        targets();
        break;
    case MultiTripWire:
        out.shapeCount = t::abilityRange(1, 2);
        out.direction = true;
        out.crossingTime = t::textRange(1, 60, "s");
        targets();
        break;
    case Loiter:
        out.shapeCount = t::abilityRange(1, 4);
        out.pathJudgment = true;
        out.stayTime = t::textRange(1, 600, "s");
        targets();
        break;
    case MultiLoiter:
        out.shapeCount = t::abilityRange(1, 2);
        out.pathJudgment = true;
        out.limitPeoples = true;
        out.limitSize = true;
        out.minSize = t::textRange(1, 500, "px");
        out.maxSize = t::textRange(1, 500, "px");
        out.stayTime = t::textRange(1, 600, "s");
        out.minPeoples = t::abilityRange(1, 50);
        out.maxPeoples = t::abilityRange(1, 50);
        break;
    case ObjectLeft:
    case ObjectRemoved:
        out.shapeCount = t::abilityRange(1, 4);
        out.minSize = t::textRange(1, 500, "px");
        out.maxSize = t::textRange(1, 500, "px");
        out.stayTime = t::textRange(1, 600, "s");
        break;
    default: // signal abnormality: the use switch only
        break;
    }
    return true;
}

bool AnalysisAbilityTable::hasAnalysis(int deviceType)
{
    return analysis_ability_table::offerOf(deviceType) != nullptr;
}

const char *AnalysisAbilityTable::kindName(int kind)
{
    static const char *const names[KindCount] = {
            "perimeter",    "tripwire",    "multi-tripwire", "loiter",
            "multi-loiter", "object-left", "object-removed", "signal-abnormality"};
    return kind >= 0 && kind < KindCount ? names[kind] : "";
}

std::vector<ST_MSGAnalysisRule> AnalysisAbilityTable::defaultRules(int kind)
{
    namespace t = analysis_ability_table;
    ST_MSGAnalysisRule rule;
    rule.upload_info = false;
    rule.common = t::defaultCommon();
    switch (kind) {
    case Perimeter: {
        ST_MSGPerimeterArea a;
        a.area_value1 = 0;
        a.limit_type = false;
        a.target_type = 1;
        a.area_value2 = 0;
        a.area_value3 = 0;
        a.area_value4 = 0;
        a.limit_size = false;
        a.min_size = 10;
        a.max_size = 300;
        a.points = t::middleSquare();
        rule.perimeter_areas.push_back(a);
        break;
    }
    case TripWire:
    case MultiTripWire: {
        ST_MSGTripWireLine l;
        l.limit_type = false;
        l.target_type = 1;
        l.limit_size = false;
        l.min_size = 10;
        l.max_size = 300;
        l.bidirectional = false;
        l.crossing_time = kind == MultiTripWire ? 10 : 0;
        l.direction1 = 1;
        l.direction2 = 1;
        l.line1 = {20, 40, 80, 40};
        l.line2 = kind == MultiTripWire ? std::array<int, 4> {20, 60, 80, 60}
                                        : std::array<int, 4> {0, 0, 0, 0};
        rule.lines.push_back(l);
        break;
    }
    case Loiter:
    case MultiLoiter: {
        ST_MSGLoiterArea a;
        a.limit_type = false;
        a.target_type = 1;
        a.limit_size = false;
        a.min_size = 10;
        a.max_size = 300;
        a.stay_time = 30;
        a.path_judgment = false;
        a.limit_peoples = false;
        a.min_peoples = kind == MultiLoiter ? 2 : 0;
        a.max_peoples = kind == MultiLoiter ? 10 : 0;
        a.points = t::middleSquare();
        rule.loiter_areas.push_back(a);
        break;
    }
    case ObjectLeft:
    case ObjectRemoved: {
        ST_MSGObjLeftArea a;
        a.min_size = 10;
        a.max_size = 300;
        a.stay_time = 60;
        a.points = t::middleSquare();
        rule.obj_areas.push_back(a);
        break;
    }
    default:
        break;
    }
    return {rule};
}

bool AnalysisAbilityTable::selfCrossing(const std::vector<ST_MSGPointXY> &points)
{
    const size_t n = points.size();
    if (n < 4)
        return false;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner; that is no crossing.
            if (j == i + 1 || (i == 0 && j == n - 1))
                continue;
            if (analysis_ability_table::segmentsMeet(points[i], points[(i + 1) % n], points[j],
                                                     points[(j + 1) % n]))
                return true;
        }
    }
    return false;
}

bool AnalysisAbilityTable::validate(int kind, const Ability &a,
                                    const std::vector<ST_MSGAnalysisRule> &rules, QString *reason)
{
    namespace t = analysis_ability_table;
    if (rules.size() > size_t(MaxRules))
        return t::refuse(reason, QStringLiteral("too many rules"));
    const bool areas = kind == Perimeter || kind == Loiter || kind == MultiLoiter ||
            kind == ObjectLeft || kind == ObjectRemoved;
    const bool lines = kind == TripWire || kind == MultiTripWire;
    for (const ST_MSGAnalysisRule &rule : rules) {
        for (const DefenceTimeSection &s : rule.common.defence_time) {
            if (s.get_day() < 0 || s.get_day() > 6 || !t::hhmmValid(s.get_begin()) ||
                !t::hhmmValid(s.get_end()) ||
                t::hhmmMinutes(s.get_begin()) >= t::hhmmMinutes(s.get_end()))
                return t::refuse(reason, QStringLiteral("malformed defence time"));
        }
        // Each kind travels with its own entries only.
        const size_t perimeter = rule.perimeter_areas.size();
        const size_t loiter = rule.loiter_areas.size();
        const size_t obj = rule.obj_areas.size();
        const size_t line = rule.lines.size();
        const size_t own = kind == Perimeter                    ? perimeter
                : (kind == Loiter || kind == MultiLoiter)       ? loiter
                : (kind == ObjectLeft || kind == ObjectRemoved) ? obj
                : lines                                         ? line
                                                                : 0;
        if (perimeter + loiter + obj + line != own)
            return t::refuse(reason, QStringLiteral("entries of another rule kind"));
        if ((areas || lines) && int(own) > qMax(1, a.shapeCount.max))
            return t::refuse(reason, QStringLiteral("too many areas or lines"));
        for (const ST_MSGPerimeterArea &e : rule.perimeter_areas) {
            if (!t::areaFits(a, e.points, reason) || !t::targetFits(a, e.target_type, reason) ||
                !t::sizesFit(a, e.min_size, e.max_size, reason))
                return false;
        }
        for (const ST_MSGLoiterArea &e : rule.loiter_areas) {
            if (!t::areaFits(a, e.points, reason) ||
                (kind == Loiter && !t::targetFits(a, e.target_type, reason)) ||
                !t::sizesFit(a, e.min_size, e.max_size, reason))
                return false;
            if (!t::valueFits(a.stayTime.support, a.stayTime.min, a.stayTime.max, e.stay_time) ||
                !t::valueFits(a.minPeoples.support, a.minPeoples.min, a.minPeoples.max,
                              e.min_peoples) ||
                !t::valueFits(a.maxPeoples.support, a.maxPeoples.min, a.maxPeoples.max,
                              e.max_peoples))
                return t::refuse(reason, QStringLiteral("a value lies outside its range"));
        }
        for (const ST_MSGObjLeftArea &e : rule.obj_areas) {
            if (!t::areaFits(a, e.points, reason) ||
                !t::sizesFit(a, e.min_size, e.max_size, reason))
                return false;
            if (!t::valueFits(a.stayTime.support, a.stayTime.min, a.stayTime.max, e.stay_time))
                return t::refuse(reason, QStringLiteral("a value lies outside its range"));
        }
        for (const ST_MSGTripWireLine &e : rule.lines) {
            if (!t::lineFits(e.line1) || (kind == MultiTripWire && !t::lineFits(e.line2)))
                return t::refuse(reason, QStringLiteral("a point lies outside the picture"));
            if (e.direction1 != 1 && e.direction1 != 2)
                return t::refuse(reason, QStringLiteral("unknown direction"));
            if (kind == MultiTripWire && e.direction2 != 1 && e.direction2 != 2)
                return t::refuse(reason, QStringLiteral("unknown direction"));
            if (e.bidirectional && !a.bidirectional)
                return t::refuse(reason, QStringLiteral("both ways not offered"));
            if (!t::targetFits(a, e.target_type, reason) ||
                !t::sizesFit(a, e.min_size, e.max_size, reason))
                return false;
            if (!t::valueFits(a.crossingTime.support, a.crossingTime.min, a.crossingTime.max,
                              e.crossing_time))
                return t::refuse(reason, QStringLiteral("a value lies outside its range"));
        }
    }
    return true;
}
