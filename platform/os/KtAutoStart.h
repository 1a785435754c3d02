// KtAutoStart: starting the program when the user logs in, as an XDG autostart
// entry "<config home>/autostart/<entryName>.desktop" ($XDG_CONFIG_HOME or
// ~/.config).
//
//   KtAutoStart::setEnabled("wirtepad", true, program)  writes the entry that
//       starts program (quoted as the desktop entry format asks);
//   KtAutoStart::setEnabled("wirtepad", false)           keeps the entry but
//       marks it Hidden, so it starts nothing;
//   KtAutoStart::isEnabled("wirtepad")                   whether it would start.
// Entry names are reduced to letters, digits, '-', '_' and '.'.
#pragma once

#include <QString>

class KtAutoStart
{
public:
    static bool setEnabled(const QString &entryName, bool enabled,
                           const QString &program = QString());
    static bool isEnabled(const QString &entryName);
    static QString entryPath(const QString &entryName);
    // One argument of an Exec line, quoted and escaped for a desktop entry.
    static QString quoteExecArgument(const QString &argument);
};
