// A download against platformd through the real player library: a 20 s stretch of a seeded
// channel ends in the finished list as MP4 files of the expected names and duration.
#include "DownloadTestSite.h"

#include "pages/playback/download/FormBackupWidget.h"
#include "pages/playback/download/FormBackupedWidget.h"
#include "pages/playback/download/FormBackupingWidget.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

extern "C" {
#include <libavformat/avformat.h>
}

class TestBackupPlatform : public QObject
{
    Q_OBJECT

    DownloadTestSite m_site;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_site.start(&error), qPrintable(error));
    }

    void twentySecondsBecomeMp4Files()
    {
        const QString uid = DownloadTestSite::onlineChannelUid();
        QVERIFY(!uid.isEmpty());
        const QDateTime begin(QDate::currentDate().addDays(-1), QTime(10, 0));
        const QString from = begin.toString("yyyy-MM-dd HH:mm:ss");
        const QString to = begin.addSecs(20).toString("yyyy-MM-dd HH:mm:ss");

        FormBackupWidget window;
        window.slot_download(uid, from, to, 1);
        FormBackupingWidget *list = window.backupingWidget();
        QCOMPARE(list->runningTaskCount(), 1);
        const QString key = uid + "_" + from + "_" + to;
        const QString dir = list->findTask(key).dir;
        QTRY_COMPARE_WITH_TIMEOUT(window.backupedWidget()->finishedTasks().size(), 1, 60000);
        QVERIFY(list->tasks().isEmpty());
        QCOMPARE(window.backupedWidget()->finishedTasks().first().id, key);

        // The job closes its file when its loop ends: the file then takes the time of its
        // last frame as the second time of its name.
        const QRegularExpression closedName("_(\\d{14})_(\\d{14})\\.mp4$");
        auto allClosed = [&closedName](const QStringList &names) {
            for (const QString &name : names) {
                const QRegularExpressionMatch m = closedName.match(name);
                if (!m.hasMatch() || m.captured(1) == m.captured(2))
                    return false;
            }
            return !names.isEmpty();
        };
        QStringList names;
        QTRY_VERIFY_WITH_TIMEOUT(
                allClosed(names = QDir(dir).entryList({"*.mp4"}, QDir::Files, QDir::Name)), 10000);
        const QDateTime first = QDateTime::fromString(closedName.match(names.first()).captured(1),
                                                      "yyyyMMddHHmmss");
        QVERIFY2(begin.secsTo(first) >= 0 && begin.secsTo(first) <= 2, qPrintable(names.first()));
        const QString prefix = dir.section('/', -2, -2) + "_";
        double seconds = 0;
        for (const QString &name : names) {
            QVERIFY2(name.startsWith(prefix), qPrintable(name));
            const QByteArray path = QDir(dir).filePath(name).toLocal8Bit();
            AVFormatContext *format = nullptr;
            // Opened once: a QTRY macro would open it again to report, and lose the first one.
            QVERIFY(QTest::qWaitFor(
                    [&] {
                        return avformat_open_input(&format, path.constData(), nullptr, nullptr) ==
                                0;
                    },
                    10000));
            QVERIFY(avformat_find_stream_info(format, nullptr) >= 0);
            seconds += double(format->duration) / AV_TIME_BASE;
            avformat_close_input(&format);
        }
        QVERIFY2(seconds > 17 && seconds < 22, qPrintable(QString::number(seconds)));
    }

    void anUnknownChannelNeverStarts()
    {
        FormBackupWidget window;
        window.slot_download("NO_SUCH_CHANNEL", "2026-01-01 00:00:00", "2026-01-01 00:00:10", 1);
        QVERIFY(window.backupingWidget()->tasks().isEmpty());
    }
};

QTEST_MAIN(TestBackupPlatform)
#include "tst_backup_platform.moc"
