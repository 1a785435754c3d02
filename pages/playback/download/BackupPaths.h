#pragma once

#include <QString>

// Folder and file names of recording downloads. A channel's display name is chosen by
// whoever names the channel, so it becomes one plain folder name before it is used in a
// path: nothing is ever written outside the recording folder.
class BackupPaths
{
public:
    // Separators, control characters, characters that are reserved in file names and a
    // leading dot are replaced by "_"; ".", ".." and an empty name become "_".
    static QString safeFolderName(const QString &name);
    // "<root>/<safe channel name>/<start><end>_..." as the download list builds it: the
    // root with "/" added when missing, the safe name, then start and end time joined by
    // "_" with every blank, "-" and ":" removed.
    static QString taskDir(const QString &root, const QString &channelName,
                           const QString &startTime, const QString &endTime);
};
