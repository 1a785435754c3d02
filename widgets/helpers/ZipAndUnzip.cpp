/*
 * Checks the paths of a zip or unzip job, brings them into the form handed to the library and runs
 * the job in the thread that calls the slot, blocking it until the end. setPath has to come first.
 * Both slots end in finish, on failure as on success, so each call emits signalFinished once, with
 * the value it returns.
 */
#include "widgets/helpers/ZipAndUnzip.h"

#include "platform/utility/ParlexFileZipPath.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

ZipAndUnzip::ZipAndUnzip(QObject *parent)
    : QObject(nullptr)
{
    Q_UNUSED(parent)
}

void ZipAndUnzip::setPath(const QString &source, const QString &target)
{
    m_strSource = source;
    m_strTarget = target;
}

bool ZipAndUnzip::finish(bool ret)
{
    emit signalFinished(ret);
    return ret;
}

bool ZipAndUnzip::unzipFileToDirectory()
{
    if (m_strSource.isEmpty() || m_strTarget.isEmpty())
        return finish(false);
    // The check uses a copy with forward slashes, while the stored path is turned to backslashes
    // for the library: C:/a/b.zip is tested in that form and handed on as C:\a\b.zip, which
    // sourcePath() then returns as well.
    if (!QFileInfo(QString(m_strSource).replace(QLatin1Char('\\'), QLatin1Char('/'))).isFile())
        return finish(false);
    m_strSource.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QByteArray source = m_strSource.toUtf8();
    if (!QDir(QString(m_strTarget).replace(QLatin1Char('\\'), QLatin1Char('/'))).exists())
        return finish(false);
    return runJob(false, source);
}

bool ZipAndUnzip::zipFileToDirectory()
{
    if (m_strSource.isEmpty() || m_strTarget.isEmpty())
        return finish(false);
    // The target is not looked up here as it is for unzipping: the archive need not exist yet.
    const QFileInfo info(QString(m_strSource).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!info.isFile() && !info.isDir())
        return finish(false);
    m_strSource.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QByteArray source = m_strSource.toUtf8();
    return runJob(true, source);
}

bool ZipAndUnzip::runJob(bool zip, const QByteArray &source)
{
    m_strTarget.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The library takes a writable, zero-terminated text; the array owns one of the
    // target's own length.
    QByteArray target = m_strTarget.toUtf8();
    ParlexFileZipPath library;
    const int ret = zip ? library.zipFileToDirectory(source.constData(), target.data())
                        : library.unzipFileToDirectory(source.constData(), target.data());
    if (ret != 0) {
        if (zip)
            qDebug() << "ZipAndUnzip::zipFileToDirectory() zip error,ret:" << ret;
        else
            qDebug() << "ZipAndUnzip::unzipFileToDirectory() unzip error,ret:" << ret;
        return finish(false);
    }
    return finish(true);
}

#include "moc_ZipAndUnzip.cpp"
