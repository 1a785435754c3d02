#pragma once
// Pictures of the file store read off the thread serving the sessions. A picture's size is
// read from its header first, and one beyond Files/MaxPicturePixels (16,777,216: a picture of
// 4096 x 4096, above the largest camera picture, 4000 x 3000) or Files/MaxPictureBytes
// (48 MiB, an uncompressed picture of that camera) is refused without being decoded. Reading
// and decoding run as jobs on Files/PictureThreads (2) threads of their own; each user's jobs
// wait in a queue of that user's, at most Files/PictureJobsPerUser (256) of them (a request
// beyond is refused as busy), and the users' queues take turns, so one user's pictures hold up
// neither another user's nor any login. Whether a file decodes is kept once a job read it (by
// its name, size, time and inode, at most kKnownFiles files).

#include <deque>
#include <functional>
#include <vector>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThreadPool>

class QSettings;

class PictureJobs : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        qint64 pixels = qint64(4096) * 4096;
        qint64 bytes = qint64(48) * 1024 * 1024;
    };
    enum class Verdict { Unknown, Picture, NotPicture };

    explicit PictureJobs(QSettings &settings, QObject *parent = nullptr);
    ~PictureJobs() override;

    const Limits &limits() const { return m_limits; }
    /// The picture's size as its header gives it, without decoding: 0, or the refusal
    /// (ZRP_ERR_FILE_OPEN: no picture that can be read; ZRP_ERR_INVALID_PARAM: beyond the
    /// limits). Any thread.
    static int sizeOf(const QString &path, const Limits &limits, QSize *size);
    /// The picture decoded when it is within the limits; else a null picture and the refusal.
    /// Any thread.
    static QImage read(const QString &path, const Limits &limits, int *code = nullptr);

    /// Whether the file as it is now decodes as a picture within the limits (Unknown until a
    /// check read it).
    Verdict verdict(const QString &path) const;
    /// Reads the files whose verdict is unknown as jobs of the user, then calls `done` here
    /// (their verdicts known then, unless a file changed meanwhile). A file already being read
    /// is not read twice. False, with nothing queued and `done` never called, when the user's
    /// queue has no room.
    bool check(int userId, const QStringList &paths, std::function<void()> done);
    /// Runs `work` as a job of the user on a picture thread, then `then` here. False, with
    /// nothing queued, when the user's queue has no room.
    bool run(int userId, std::function<void()> work, std::function<void()> then);

private:
    struct Job
    {
        std::function<void()> work;
        std::function<void()> then;
    };
    struct Known
    {
        qint64 size = -1;
        qint64 modifiedMs = 0;
        quint64 inode = 0;
        bool picture = false;
    };
    /// The file's identity now (size, time, inode); false when it is no file.
    static bool identify(const QString &path, Known *out);
    bool hasRoom(int userId, int jobs) const;
    void enqueue(int userId, Job job);
    /// Starts queued jobs while threads are free, a job of each waiting user in turn (users
    /// with none running first).
    void startJobs();

    Limits m_limits;
    int m_threads = 2;
    int m_perUser = 256;
    QHash<int, std::deque<Job>> m_queues;
    QList<int> m_turns; ///< users with queued jobs, next first
    QHash<int, int> m_running;
    int m_runningAll = 0;
    static constexpr int kKnownFiles = 20000;
    QHash<QString, Known> m_known;
    /// Files being read, with what waits for their verdict.
    QHash<QString, std::vector<std::function<void()>>> m_reading;
    QThreadPool m_pool;
};
