/*
 * Decodes pictures on a small thread pool and brings each result back to the thread this object
 * lives on. A job has two halves: work runs on a pool thread, then runs here afterwards. Queues,
 * counts, verdicts and waiting callbacks are touched only on this object's thread, which is why
 * they need no lock; the static functions use no members and may run anywhere. Requests pass
 * hasRoom, then enqueue, then startJobs, which runs again after each finished job to fill the
 * thread that became free.
 */
#include "platform/server/core/PictureJobs.h"

#include "platform/zrp/ZrpTypes.h"

#include <memory>
#include <sys/stat.h>
#include <QFile>
#include <QImageReader>
#include <QMetaObject>
#include <QSettings>

// Every setting falls back to the member's initial value and is forced into its range, so a zero
// or negative entry cannot leave the pool without threads or a user without a place.
PictureJobs::PictureJobs(QSettings &settings, QObject *parent)
    : QObject(parent)
{
    m_limits.pixels = qBound<qint64>(
            1,
            settings.value(QStringLiteral("Files/MaxPicturePixels"), m_limits.pixels).toLongLong(),
            qint64(1) << 40);
    m_limits.bytes = qBound<qint64>(
            1, settings.value(QStringLiteral("Files/MaxPictureBytes"), m_limits.bytes).toLongLong(),
            qint64(1) << 40);
    m_threads = qBound(1, settings.value(QStringLiteral("Files/PictureThreads"), m_threads).toInt(),
                       64);
    m_perUser =
            qBound(1, settings.value(QStringLiteral("Files/PictureJobsPerUser"), m_perUser).toInt(),
                   1000000);
    m_pool.setMaxThreadCount(m_threads);
}

PictureJobs::~PictureJobs()
{
    // Waiting jobs are dropped, but running ones must end first: they hold a bare pointer to this
    // object and post their result to it. Results already posted go with the object, so their
    // second halves are not called.
    m_queues.clear();
    m_pool.waitForDone();
}

int PictureJobs::sizeOf(const QString &path, const Limits &limits, QSize *size)
{
    // A missing file also reports size 0, so one test covers missing and empty files.
    const qint64 bytes = QFile(path).size();
    if (bytes <= 0)
        return ZRP_ERR_FILE_OPEN;
    if (bytes > limits.bytes)
        return ZRP_ERR_INVALID_PARAM;
    QImageReader reader(path);
    // The format is taken from the content, so a picture with the wrong suffix is still
    // recognised.
    reader.setDecideFormatFromContent(true);
    const QSize s = reader.size();
    if (!s.isValid() || s.isEmpty())
        return ZRP_ERR_FILE_OPEN;
    // Multiplied in 64 bits, because the product can exceed an int. With the default limit 4000 x
    // 3000 passes at 12,000,000 pixels and 5000 x 4000 is refused at 20,000,000.
    if (qint64(s.width()) * qint64(s.height()) > limits.pixels)
        return ZRP_ERR_INVALID_PARAM;
    if (size)
        *size = s;
    return 0;
}

QImage PictureJobs::read(const QString &path, const Limits &limits, int *code)
{
    QSize size;
    int rc = sizeOf(path, limits, &size);
    QImage image;
    if (rc == 0) {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        image = reader.read();
        // The header said one size, the data another: not this picture.
        if (image.isNull() || image.size() != size) {
            image = QImage();
            rc = ZRP_ERR_FILE_OPEN;
        }
    }
    if (code)
        *code = rc;
    return image;
}

bool PictureJobs::identify(const QString &path, Known *out)
{
    struct stat st
    {
    };
    // Follows symbolic links, and refuses directories and other special files.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    out->size = st.st_size;
    out->modifiedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    out->inode = st.st_ino;
    return true;
}

// Costs one stat on the calling thread and never reads the picture. An entry that no longer
// matches the file is not removed: it counts as unknown until a new check overwrites it.
PictureJobs::Verdict PictureJobs::verdict(const QString &path) const
{
    const auto it = m_known.constFind(path);
    Known now;
    if (it == m_known.cend() || !identify(path, &now) || now.size != it->size ||
        now.modifiedMs != it->modifiedMs || now.inode != it->inode)
        return Verdict::Unknown;
    return it->picture ? Verdict::Picture : Verdict::NotPicture;
}

bool PictureJobs::hasRoom(int userId, int jobs) const
{
    const auto queued = m_queues.constFind(userId);
    // Running jobs take up places as well as queued ones. With 256 allowed, 250 queued and 2
    // running, 4 more fit and 5 do not.
    const int held =
            (queued == m_queues.cend() ? 0 : int(queued->size())) + m_running.value(userId);
    return held + jobs <= m_perUser;
}

bool PictureJobs::check(int userId, const QStringList &paths, std::function<void()> done)
{
    // Splits the paths into files this call must read and files another job is reading already.
    // Known files and repeated paths drop out. Only the first group needs room in the user's
    // queue.
    QStringList toRead;
    QStringList waiting;
    for (const QString &path : paths) {
        if (verdict(path) != Verdict::Unknown || toRead.contains(path) || waiting.contains(path))
            continue;
        (m_reading.contains(path) ? waiting : toRead) << path;
    }
    if (!hasRoom(userId, toRead.size()))
        return false;
    // One countdown shared by all the callbacks, so that done runs once, after the last file. A
    // plain int is enough because they all run on this object's thread.
    auto left = std::make_shared<int>(toRead.size() + waiting.size());
    auto one = [left, done] {
        if (--*left == 0)
            done();
    };
    if (*left == 0) {
        // Nothing to read: answered on a later turn, as if it had been.
        QMetaObject::invokeMethod(this, done, Qt::QueuedConnection);
        return true;
    }
    for (const QString &path : qAsConst(waiting))
        m_reading[path].push_back(one);
    for (const QString &path : qAsConst(toRead)) {
        m_reading[path].push_back(one);
        auto known = std::make_shared<Known>();
        auto identified = std::make_shared<bool>(false);
        const Limits limits = m_limits;
        // The job gets copies of the path and limits and writes only to its own shared results, so
        // the pool thread never touches members. The identity is taken before the file is read: if
        // the file changes during the read, the recorded identity is the old one and verdict
        // answers unknown.
        enqueue(userId,
                Job {[path, limits, known, identified] {
                         *identified = identify(path, known.get());
                         known->picture = *identified && !read(path, limits).isNull();
                     },
                     [this, path, known, identified] {
                         if (*identified) {
                             // A full table is emptied as a whole; the files are simply read again
                             // when next asked for.
                             if (m_known.size() >= kKnownFiles && !m_known.contains(path))
                                 m_known.clear();
                             m_known.insert(path, *known);
                         }
                         // The list is taken out of the table before the callbacks run, since one
                         // of them may call check again for the same file and must then start a
                         // new entry.
                         const std::vector<std::function<void()>> waiters = m_reading.take(path);
                         for (const std::function<void()> &w : waiters)
                             w();
                     }});
    }
    return true;
}

bool PictureJobs::run(int userId, std::function<void()> work, std::function<void()> then)
{
    if (!hasRoom(userId, 1))
        return false;
    enqueue(userId, Job {std::move(work), std::move(then)});
    return true;
}

void PictureJobs::enqueue(int userId, Job job)
{
    std::deque<Job> &queue = m_queues[userId];
    queue.push_back(std::move(job));
    // A user stands in the turn list at most once, however many jobs are queued; startJobs relies
    // on this for fair turns.
    if (!m_turns.contains(userId))
        m_turns << userId;
    startJobs();
}

void PictureJobs::startJobs()
{
    while (m_runningAll < m_threads && !m_turns.isEmpty()) {
        // The first user in turn with nothing running; else the first in turn.
        int at = 0;
        for (int i = 0; i < m_turns.size(); ++i)
            if (m_running.value(m_turns.at(i)) == 0) {
                at = i;
                break;
            }
        // The user leaves the list here and rejoins at its end if jobs remain. If one user already
        // has a job running and another has none, the free thread goes to the second even when the
        // first is ahead in the list.
        const int userId = m_turns.takeAt(at);
        auto queue = m_queues.find(userId);
        if (queue == m_queues.end() || queue->empty()) {
            m_queues.remove(userId);
            continue;
        }
        auto job = std::make_shared<Job>(std::move(queue->front()));
        queue->pop_front();
        if (queue->empty())
            m_queues.erase(queue);
        else
            m_turns << userId;
        ++m_running[userId];
        ++m_runningAll;
        m_pool.start([this, userId, job] {
            job->work();
            QMetaObject::invokeMethod(
                    this,
                    [this, userId, job] {
                        // The counts fall before the second half runs, so that it can queue
                        // another job into the place just freed.
                        --m_runningAll;
                        if (--m_running[userId] <= 0)
                            m_running.remove(userId);
                        job->then();
                        startJobs();
                    },
                    Qt::QueuedConnection);
        });
    }
}
