#pragma once

#include <QString>

namespace QXlsx {

// A workbook file written under a temporary name beside its target and renamed over the
// target once it is complete, so a failed or abandoned write never leaves a half-written
// file behind nor touches the file that was there before.
class SaveFile
{
public:
    explicit SaveFile(const QString &target);
    // Removes the temporary file unless it was committed.
    ~SaveFile();
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    // Makes the temporary file beside the target; false, with errorString(), when the
    // target's folder does not exist or no file can be made there.
    bool create();
    // The temporary file's name, encoded for the C library.
    QByteArray tempPath() const;
    // The folder the temporary file lies in, encoded for the C library.
    QByteArray folderPath() const;
    // Replaces the target by the temporary file, keeping the permissions of the file it
    // replaces; false, with errorString(), when the rename fails (the temporary file is
    // then removed).
    bool commit();
    // Removes the temporary file.
    void discard();

    QString errorString() const { return m_strError; }

private:
    QString m_strTarget;
    QString m_strTemp;
    QString m_strError;
};

} // namespace QXlsx
