/*
 * Reads a fixed table shifted by one: index 4 gives colors[3], which is (40, 135, 19).
 */
#include "pages/attendance/rules/AttendanceShowColor.h"

QColor getAttendanceShowColor(unsigned int index)
{
    static const QColor colors[] = {{135, 44, 19},  {135, 106, 19}, {152, 161, 31}, {40, 135, 19},
                                    {31, 161, 147}, {23, 84, 163},  {161, 31, 126}};
    if (index < 1 || index > 7)
        return QColor();
    return colors[index - 1];
}
