#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

// Function (page) id of a page: 1 live view, 2 playback, 3 device management,
// 8 real-time alarms, 45 integrated monitoring, ...; the shell's page factory
// gives the ids their meaning.
using FunctionWidget = int;

// Parameters a page is opened with (key to value).
using ParamMap = QMap<QString, QString>;

Q_DECLARE_METATYPE(ParamMap)
