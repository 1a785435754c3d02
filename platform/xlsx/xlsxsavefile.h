#pragma once

#include <QString>

#include <cstdio>

struct lxw_workbook;

namespace QXlsx {

// A workbook file written under a temporary name beside its target and renamed over the
// target once it is complete, so a failed or abandoned write never leaves a half-written
// file behind nor touches the file that was there before. A target that is a symbolic
// link is written through: the file it points to is replaced and the link stays.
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
    // Completes a workbook written to tempPath() (libxlsxwriter's workbook_close); false,
    // with errorString(), when that fails (the temporary file is then removed). rows: the
    // file where a worksheet written row by row keeps its rows until then, whose writes the
    // library does not check.
    bool closeWorkbook(lxw_workbook *workbook, std::FILE *rows = nullptr);

    QString errorString() const { return m_strError; }
    // The write failed for want of room on the device (or of the user's quota).
    bool isDiskFull() const { return m_bDiskFull; }

    // The file a save at path replaces: path, or the file a symbolic link there points to
    // (through every link, as far as it leads).
    static QString resolveTarget(const QString &path);

private:
    // The failure of a write that set error (errno): rc, the library's code, when it gave one.
    void writeFailed(int error, int rc);

    QString m_strTarget;
    QString m_strTemp;
    QString m_strError;
    bool m_bDiskFull = false;
};

} // namespace QXlsx
