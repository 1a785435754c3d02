// Four 10-minute downloads at once from platformd. Prints each task's wall time and its
// recorded seconds per wall-clock second (1.0 is real time). Target: every task at least real
// time (1.0). Run by hand: bench_backup_download
#include "DownloadTestSite.h"

#include "pages/playback/download/FormBackupWidget.h"
#include "pages/playback/download/FormBackupedWidget.h"
#include "pages/playback/download/FormBackupingWidget.h"

#include <QElapsedTimer>
#include <QtTest>

// The site is started once for the whole run; when that fails, QtTest does not run the download.
class BenchBackupDownload : public QObject
{
    Q_OBJECT

    DownloadTestSite m_site;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_site.start(&error), qPrintable(error));
    }

    void fourTenMinuteDownloads()
    {
        const QDateTime begin(QDate::currentDate().addDays(-1), QTime(9, 0));
        QVector<RecordInfoBySegment> records;
        for (int i = 0; i < 4; ++i) {
            // Skips i online channels, so the four tasks use four different channels; with fewer
            // than four online the check below fails.
            const QString uid = DownloadTestSite::onlineChannelUid(i);
            QVERIFY(!uid.isEmpty());
            RecordInfoBySegment r;
            r.streamId = 1;
            r.channelUid = uid;
            RecordList segment;
            segment.beginTime = begin.toString("yyyy-MM-dd HH:mm:ss");
            segment.endTime = begin.addSecs(600).toString("yyyy-MM-dd HH:mm:ss");
            r.segments.append(segment);
            records.append(r);
        }
        FormBackupWidget window;
        QMap<QString, qint64> done;
        QElapsedTimer clock;
        // One clock serves all tasks and starts before they are handed over, so their setup counts
        // as wall time.
        clock.start();
        window.slot_download(records);
        QCOMPARE(window.backupingWidget()->runningTaskCount(), 4);
        // Gives up after 20 minutes, twice what a 10-minute stretch takes at real time. A finished
        // task stays in the list, so only its first sighting is noted.
        while (done.size() < 4 && clock.elapsed() < 20 * 60 * 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            for (const BackupTaskInfo &t : window.backupedWidget()->finishedTasks())
                if (!done.contains(t.id))
                    done.insert(t.id, clock.elapsed());
            // A failed task ends the run at once instead of waiting for the time limit.
            for (const BackupTaskInfo &t : window.backupingWidget()->tasks())
                QVERIFY2(t.state != BackupTaskFailed, qPrintable(t.remark));
        }
        QCOMPARE(done.size(), 4);
        // Prints without checking the target. A task seen finished after 120000 ms gives 120.0 s
        // wall and 600 / 120 = 5.00 recorded seconds per wall second.
        for (auto it = done.cbegin(); it != done.cend(); ++it)
            qInfo("%s: %.1f s wall, %.2f recorded s per wall s", qPrintable(it.key()),
                  it.value() / 1000.0, 600.0 / (it.value() / 1000.0));
    }
};

QTEST_MAIN(BenchBackupDownload)
#include "bench_backup_download.moc"
