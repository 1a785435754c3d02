/*
 * Compares coordinates within 1e-6 pixels; from 16 pixels up neighbouring floats lie further
 * apart, so there only equal values match.
 */
#include "media/configpreview/shapes/OverlayPoint.h"

#include <cmath>

namespace {
constexpr float kEpsilon = 1e-6f;
}

bool OverlayPoint::isEmpty() const
{
    return std::fabs(x) < kEpsilon && std::fabs(y) < kEpsilon && id == 0 && colour == DefaultColour;
}

bool OverlayPoint::samePlace(const OverlayPoint &other) const
{
    return std::fabs(x - other.x) <= kEpsilon && std::fabs(y - other.y) <= kEpsilon;
}
