#pragma once

#include <QDateTime>
#include <QString>

// The rules of the person-library page that need no widget: validity of a person, paging,
// and names.
class PersonLibraryRules
{
public:
    // Validity of a person as the table shows it: 0 permanent, 1 outside its period (expired
    // or not begun; an unreadable time counts as the farthest future), 2 within it.
    static int getValidityState(const QString &begin, const QString &end,
                                const QDateTime &now = QDateTime::currentDateTime());
    // Begin and end both "1970-01-01 00:00:00", both "0000-01-01 00:00:00" or both empty.
    static bool isPermanent(const QString &begin, const QString &end);
    static QString permanentText() { return QStringLiteral("1970-01-01 00:00:00"); }

    // Guardian mode: the platform's customization table offers the guardian sync, and the
    // person pages show and edit a guardian account in place of the remark.
    static bool guardianMode();

    // A library name as typed: "" when it passes, else the reason (translated). Blanks only
    // count as empty.
    static QString libraryNameError(const QString &typed);
};
