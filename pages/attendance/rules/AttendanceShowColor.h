#pragma once

#include <QColor>

/// The colour of a time rule's colour index 1 to 7; any other index gives an invalid colour
/// (red, green and blue read 0).
QColor getAttendanceShowColor(unsigned int index);
