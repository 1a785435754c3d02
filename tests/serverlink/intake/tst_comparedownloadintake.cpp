// The download intake the live comparison pages share: two downloads never write one person
// picture at once, a completion counts only for the task that carries its copy, and closing
// withdraws the waiting tasks and frees every copy.

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "serverlink/intake/CompareDownloadIntake.h"

#include <algorithm>
#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
SnapComparesMessage comparison(int personId, const std::string &personUrl)
{
    SnapComparesMessage r;
    r.source.set_analysis_server_uid("IAU0001");
    r.source.set_snap_detail_image_url("snap/a.png");
    r.source.set_snapshot_type(0);
    r.person.set_person_id(personId);
    r.person.set_person_picture_url(personUrl);
    r.person.set_score(0.8f);
    return r;
}

// An intake on a fake queue that records what is queued and hands out ids from 1.
struct FakeQueue
{
    QList<CompareDownloadIntake::FileList> files;
    QList<void *> copies;
    QList<int> cancelled;

    void install(CompareDownloadIntake &intake)
    {
        intake.setHandleLookup([](const QString &) { return 9L; });
        intake.setTaskQueue(
                [this](long, const CompareDownloadIntake::FileList &list, QObject *, void *data) {
                    files << list;
                    copies << data;
                    return int(files.size());
                });
        intake.setTaskCancel([this](const QList<int> &ids) { cancelled << ids; });
    }
};

void post(CompareDownloadIntake &intake, void *copy, int taskId, bool success, int progress)
{
    QCoreApplication::postEvent(
            &intake, new FileTransStateEvent(0, taskId, 2, 2, success, progress, 0, copy));
    QCoreApplication::processEvents();
}
} // namespace

class TestCompareDownloadIntake : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<SnapComparesMessage>(); }
    void personPictureNeverWrittenTwiceAtOnce();
    void completionsOfTheCarryingTaskOnly();
    void closeWithdrawsAndFrees();
};

void TestCompareDownloadIntake::personPictureNeverWrittenTwiceAtOnce()
{
    CompareDownloadIntake intake;
    FakeQueue queue;
    queue.install(intake);
    const QString shared = PictureCachePath::forServer(QStringLiteral("IAU0001"),
                                                       QStringLiteral("faces/person0005.png"));
    QVERIFY(!shared.isEmpty());
    // Three comparisons of one person while the first download runs: each its own file.
    for (int i = 0; i < 3; ++i)
        QVERIFY(intake.queueDownloads(comparison(5, "faces/person0005.png")));
    QCOMPARE(queue.files.at(0).at(1).first, shared);
    QVERIFY(queue.files.at(1).at(1).first != shared);
    QVERIFY(queue.files.at(2).at(1).first != shared);
    QVERIFY(queue.files.at(1).at(1).first != queue.files.at(2).at(1).first);
    for (const auto &files : qAsConst(queue.files))
        QCOMPARE(files.at(1).second, QStringLiteral("faces/person0005.png"));
    // Strangers take the built-in picture and are no download of a person.
    QVERIFY(intake.queueDownloads(comparison(SnapComparesMessage::kNoPerson, "")));
    QCOMPARE(queue.files.at(3).at(1).first, CompareDownloadIntake::noPersonPicture());

    // Once the first download failed, the shared file is free again.
    post(intake, queue.copies.at(0), 1, false, -1);
    QCOMPARE(intake.pendingCount(), 3);
    post(intake, queue.copies.at(1), 2, false, -1);
    post(intake, queue.copies.at(2), 3, false, -1);
    QVERIFY(intake.queueDownloads(comparison(5, "faces/person0005.png")));
    QCOMPARE(queue.files.at(4).at(1).first, shared);
    intake.close();
}

void TestCompareDownloadIntake::completionsOfTheCarryingTaskOnly()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CompareDownloadIntake intake;
    FakeQueue queue;
    queue.install(intake);
    QSignalSpy shown(&intake, &CompareDownloadIntake::resultReady);
    QVERIFY(intake.queueDownloads(comparison(5, "faces/person0005.png")));
    QVERIFY(intake.queueDownloads(comparison(6, "faces/person0006.png")));
    auto *first = static_cast<SnapComparesMessage *>(queue.copies.at(0));
    QImage picture(20, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // The copy is freed once its task completes: what the end needs of it is taken now.
    const QString snapPicture = QString::fromStdString(first->source.get_snap_detail_image_url());
    QVERIFY(picture.save(snapPicture, "PNG"));
    QVERIFY(picture.save(QString::fromStdString(first->person.get_person_picture_url()), "PNG"));

    // A report naming the first copy but another task (the second's) is not the first's.
    post(intake, queue.copies.at(0), 2, true, 100);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(intake.pendingCount(), 2);
    // Its own task: shown once, with the local pictures.
    post(intake, queue.copies.at(0), 1, true, 100);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(intake.pendingCount(), 1);
    const auto result = shown.first().first().value<SnapComparesMessage>();
    QCOMPARE(result.person.get_person_id(), 5);
    // The second one's pictures never arrived: dropped, its copy freed.
    post(intake, queue.copies.at(1), 2, true, 100);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(intake.pendingCount(), 0);
    QFile::remove(snapPicture);
}

void TestCompareDownloadIntake::closeWithdrawsAndFrees()
{
    const int before = CompareDownloadIntake::liveCopies();
    FakeQueue queue;
    {
        CompareDownloadIntake intake;
        queue.install(intake);
        QSignalSpy shown(&intake, &CompareDownloadIntake::resultReady);
        for (int i = 0; i < 3; ++i)
            QVERIFY(intake.queueDownloads(comparison(5 + i, "faces/p.png")));
        QCOMPARE(CompareDownloadIntake::liveCopies(), before + 3);
        intake.close();
        std::sort(queue.cancelled.begin(), queue.cancelled.end());
        QCOMPARE(queue.cancelled, (QList<int> {1, 2, 3}));
        QCOMPARE(intake.pendingCount(), 0);
        QCOMPARE(CompareDownloadIntake::liveCopies(), before);
        // A late report of a freed copy and any new comparison are ignored.
        post(intake, queue.copies.at(0), 1, true, 100);
        QVERIFY(!intake.queueDownloads(comparison(9, "faces/p.png")));
        QCOMPARE(queue.files.size(), 3);
        QCOMPARE(shown.count(), 0);
    }
    QCOMPARE(CompareDownloadIntake::liveCopies(), before);
}

QTEST_MAIN(TestCompareDownloadIntake)
#include "tst_comparedownloadintake.moc"
