#pragma once

#include <QString>

// Dotted IPv4 text as a number, first octet highest: the order the tables sort addresses by.
// -1 for text that is not four parts of 0 to 255.
qint64 ipToNumber(const QString &text);
