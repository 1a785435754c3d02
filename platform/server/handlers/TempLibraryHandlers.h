#pragma once
// The temporary library: faces that matched no registered person, kept as records with their
// occurrences, channels and the pictures each analysis server holds of them.
//
// The list is paged by occurrences above N, an optional time range and channels (none named:
// all), always only of channels the caller's role covers. Reading needs the temporary
// library's view right (bit 3), changing the auto-add flag or the configuration its edit
// right (bit 2). A person delete naming only temporary records removes those records (the
// enrolment of strangers), with the edit right. The scheduler's stranger comparisons feed the
// group while auto-adding is on.

#include <QDateTime>
#include <QString>

class PlatformServer;

class TempLibraryHandlers
{
public:
    static void install(PlatformServer &server);
    /// One stranger seen by the scheduler: a new record or one more occurrence (fresh: always
    /// a new record; a picture path given: the one its new record names).
    static void recordStranger(PlatformServer &server, bool fresh = false,
                               const QString &picturePath = QString());

    /// The name a new record gets by the naming rule (1 "Stranger_MMdd_n", 2 "Stranger_n",
    /// 3 "n").
    static QString strangerName(int rule, const QDateTime &firstSeen, int number);

    /// Temporary records take ids from here on, apart from the persons' ids.
    static constexpr int kFirstRecordId = 1000001;
};
