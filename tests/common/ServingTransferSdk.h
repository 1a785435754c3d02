#pragma once
// A stand-in of the SDK's downloads for page tests of pictures named by a server: it serves
// whatever name a page asks for, as a hostile or simply different analysis server would
// (platformd itself refuses names outside its store), and writes a picture at the local path
// the page gave, creating its folders as the SDK does. The picture's colour comes from the
// remote name, so a test can tell which remote picture a page shows. Every download asked
// for is recorded.
//
//   serving_sdk::seedNames(pd, pictures, ".jpg");   // hostile and foldered names
//   serving_sdk::install();                          // on FileTransThread::instance()
//   ... the page fetches its pictures ...
//   serving_sdk::uninstall();
//   QCOMPARE(serving_sdk::escaped(cacheRoot), QStringList());

#include "serverlink/transfer/FileTransThread.h"
#include "tests/common/PlatformdFixture.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace serving_sdk {

struct State
{
    std::mutex mutex;
    QList<QPair<QString, QString>> downloads; ///< (local, remote) as asked for
    long nextTransfer = 5000;
};

inline State &state()
{
    static State s;
    return s;
}

/// The colour of the picture served for a remote name: two names give colours far apart.
inline QColor colourOf(const QString &remote)
{
    const QByteArray d = QCryptographicHash::hash(remote.toUtf8(), QCryptographicHash::Md5);
    return QColor(quint8(d.at(0)), quint8(d.at(1)), quint8(d.at(2)));
}

inline int serveDownload(long handle, const std::string &local, const std::string &remote,
                         ZRP_FileTransCallBackFun callback, void *user, long *transfer,
                         long long *fileSize)
{
    const QString path = QString::fromStdString(local);
    const QString name = QString::fromStdString(remote);
    long id = 0;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().downloads.append(qMakePair(path, name));
        id = ++state().nextTransfer;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(48, 64, QImage::Format_RGB32);
    picture.fill(colourOf(name));
    // In the format its name says, as a server would send it.
    const QString suffix = QFileInfo(name).suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    if (!picture.save(path, jpeg ? "JPG" : "PNG", 100))
        return ZRP_ERR_FILE_OPEN;
    const long long size = QFileInfo(path).size();
    *transfer = id;
    *fileSize = size;
    // The end is reported from a thread of the SDK's, after the open has returned.
    std::thread([=] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        callback(handle, id, ZRP_FILE_TRANSFER_FINISHED, size, user);
    }).detach();
    return 0;
}

inline int refuseUpload(long, const std::string &, const std::string &, ZRP_FileTransCallBackFun,
                        void *, long *)
{
    return ZRP_ERR_FILE_OPEN;
}

inline int closeTransfer(long)
{
    return 0;
}

inline void install()
{
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().downloads.clear();
    }
    FileTransThread::instance()->setSdk(
            FileTransSdk {&serveDownload, &refuseUpload, &closeTransfer, &closeTransfer});
}

inline void uninstall()
{
    FileTransThread::instance()->setSdk(FileTransSdk::zrp());
}

inline QList<QPair<QString, QString>> downloads()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().downloads;
}

/// Local paths asked for that do not lie straight inside `folder`.
inline QStringList localsOutside(const QString &folder)
{
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList out;
    for (const auto &d : downloads())
        if (QFileInfo(QDir::cleanPath(d.first)).absolutePath() != root)
            out << d.first;
    return out;
}

/// Remote names asked for that contain `text`.
inline QStringList remotesWith(const QString &text)
{
    QStringList out;
    for (const auto &d : downloads())
        if (d.second.contains(text))
            out << d.second;
    return out;
}

/// What got out of `folder`: hostile names asked for, local paths outside it, and the folder
/// the hostile names point to beside it.
inline QStringList escaped(const QString &folder)
{
    QStringList out = remotesWith(QStringLiteral("kt-escape")) + localsOutside(folder);
    for (const char *up : {"/../kt-escape", "/../../kt-escape"})
        if (QFileInfo::exists(folder + QLatin1String(up)))
            out << folder + QLatin1String(up);
    return out;
}

/// Turns the names of a page's pictures into those of a hostile or foldered server, by the
/// server's rewrites (of members named `key`, when given): the first picture's name climbs out
/// of the cache ("../../kt-escape/…"), and two more pictures of one server get one name in two
/// folders ("day-a/1<suffix>", "day-b/1<suffix>"); `root` goes before each name ("/" for a
/// server that roots its names). `pictures` are the (server, name) pairs of the results. Answers
/// the three names changed, in that order; empty when the results hold no such pictures.
inline QStringList seedNames(PlatformdFixture &pd, const QList<QPair<QString, QString>> &pictures,
                             const QString &suffix, const QString &root = QString(),
                             const QString &key = QString())
{
    for (int i = 1; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j) {
            const QString first = pictures.at(0).second;
            const QString a = pictures.at(i).second;
            const QString b = pictures.at(j).second;
            if (pictures.at(i).first != pictures.at(j).first || a == b || first == a || first == b)
                continue;
            const bool ok =
                    pd.rewrite(first, root + QStringLiteral("../../kt-escape/face") + suffix,
                               key) &&
                    pd.rewrite(a, root + QStringLiteral("day-a/1") + suffix, key) &&
                    pd.rewrite(b, root + QStringLiteral("day-b/1") + suffix, key);
            return ok ? QStringList {first, a, b} : QStringList();
        }
    return QStringList();
}

/// Whether the picture at `local` is the one served for `remote`.
inline bool shows(const QString &local, const QString &remote)
{
    const QImage picture(local);
    if (picture.isNull())
        return false;
    // A JPEG gives the colour back within a step or two.
    const QColor shown = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    const QColor served = colourOf(remote);
    return qAbs(shown.red() - served.red()) <= 3 && qAbs(shown.green() - served.green()) <= 3 &&
            qAbs(shown.blue() - served.blue()) <= 3;
}

/// What a page shows wrongly after seedNames: `rows` are the (remote name, picture shown) of its
/// results. The climbing name must show `placeholder`, the two foldered names their own picture,
/// any other row a picture that loads. Empty when all is right.
inline QStringList wronglyShown(const QList<QPair<QString, QString>> &rows,
                                const QString &placeholder)
{
    QStringList out;
    int hostile = 0;
    int foldered = 0;
    for (const auto &row : rows) {
        const QString &remote = row.first;
        const QString &shown = row.second;
        if (remote.contains(QLatin1String("kt-escape"))) {
            ++hostile;
            if (shown != placeholder)
                out << remote + QStringLiteral(" shows ") + shown;
        } else if (remote.contains(QLatin1String("day-"))) {
            ++foldered;
            if (!shows(shown, remote))
                out << remote + QStringLiteral(" shows ") + shown;
        } else if (QImage(shown).isNull()) {
            out << remote + QStringLiteral(" shows nothing");
        }
    }
    if (hostile != 1 || foldered != 2)
        out << QStringLiteral("%1 climbing and %2 foldered names").arg(hostile).arg(foldered);
    return out;
}

} // namespace serving_sdk
