#pragma once
// A stand-in of the SDK's downloads for page tests of pictures named by a server: it serves
// whatever name a page asks for, as a hostile or simply different analysis server would
// (platformd itself refuses names outside its store), and writes a picture at the local path
// the page gave, creating its folders as the SDK does. The picture's colour comes from the
// remote name, so a test can tell which remote picture a page shows. Every download asked
// for is recorded.
//
//   serving_sdk::install();          // on FileTransThread::instance()
//   ... the page fetches its pictures ...
//   QVERIFY(serving_sdk::localsOutside(cacheRoot).isEmpty());
//   serving_sdk::uninstall();

#include "serverlink/transfer/FileTransThread.h"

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

} // namespace serving_sdk
