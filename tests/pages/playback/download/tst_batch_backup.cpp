// The batch download dialog: what OK accepts, how the two times pull each other into a
// 7-day range, and which tree nodes count as channels.
#include "pages/playback/download/FormBatchBackup.h"

#include "serverlink/ZrpClient.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

class TestBatchBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void okChecks_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("stream");
        QTest::addColumn<qint64>("span");
        QTest::addColumn<QString>("tip");
        QTest::newRow("one channel, an hour") << 1 << 0 << qint64(3600) << QString();
        QTest::newRow("no channel") << 0 << 0 << qint64(3600) << "TK_NoSelectedChannels";
        QTest::newRow("64 channels") << 64 << 1 << qint64(3600) << QString();
        QTest::newRow("65 channels") << 65 << 1 << qint64(3600) << "TK_ChannelCountTooBig";
        QTest::newRow("no stream chosen") << 1 << -1 << qint64(3600) << "TK_InvalidStreamType";
        QTest::newRow("third stream") << 1 << 2 << qint64(3600) << "TK_InvalidStreamType";
        QTest::newRow("exactly 7 days") << 1 << 0 << qint64(604800) << QString();
        QTest::newRow("7 days and a second") << 1 << 0 << qint64(604801) << "TK_DataTimeError";
        QTest::newRow("end before begin") << 1 << 0 << qint64(-1) << "TK_DataTimeError";
        QTest::newRow("same time") << 1 << 0 << qint64(0) << QString();
    }

    void okChecks()
    {
        QFETCH(int, channels);
        QFETCH(int, stream);
        QFETCH(qint64, span);
        QFETCH(QString, tip);
        const QDateTime begin(QDate(2026, 12, 1), QTime(8, 0));
        QCOMPARE(FormBatchBackup::checkRequest(channels, stream, begin, begin.addSecs(span)), tip);
    }

    void timesStayWithinSevenDays()
    {
        FormBatchBackup dialog;
        const QDateTime begin(QDate(2026, 12, 1), QTime(8, 0));
        dialog.beginEdit()->setDateTime(begin);
        dialog.endEdit()->setDateTime(begin.addSecs(3600));
        QCOMPARE(dialog.beginEdit()->dateTime(), begin);

        // The begin moved past the end pulls the end to begin + 7 days.
        dialog.beginEdit()->setDateTime(begin.addDays(1));
        QCOMPARE(dialog.endEdit()->dateTime(), begin.addDays(8));
        // The end moved more than 7 days on pulls the begin after it.
        dialog.endEdit()->setDateTime(begin.addDays(20));
        QCOMPARE(dialog.beginEdit()->dateTime(), begin.addDays(13));
        // The end moved before the begin pulls the begin to end - 7 days.
        dialog.endEdit()->setDateTime(begin.addDays(10));
        QCOMPARE(dialog.beginEdit()->dateTime(), begin.addDays(3));
    }

    void theSubStreamIsPreselected()
    {
        FormBatchBackup dialog;
        QCOMPARE(dialog.streamCombo()->count(), 2);
        QCOMPARE(dialog.streamCombo()->currentIndex(), 1);
    }

    void nodesThatCountAsChannels()
    {
        ParlexChannel c1;
        c1.set_id(11);
        ParlexChannel c2;
        c2.set_id(12);
        ParlexChannel c3;
        c3.set_id(13);
        ParlexDevice recorder;
        auto node = [](const QString &uid, int type, int count, bool checked, const void *record) {
            Node n;
            n.uid = uid;
            n.type = type;
            n.count = count;
            n.checked = checked;
            n.record = record;
            return n;
        };
        const QVector<Node> nodes = {
                node("g1", 0, 1, true, nullptr), // organization
                node("g1#1", 1, 1, true, &c1), // single camera standing for its channel
                node("g1#2", 1, 1, false, &c2), // single camera, not ticked
                node("g1#3", 2, 4, true, &recorder), // multi-channel device: only its channels
                node("g1#3#1", 2, 1, true, &c2),     node("g1#3#2", 2, 1, true, &c3),
                node("g1#4", 1, 2, true, &recorder), // camera with two channels
                node("g1#5", 1, 1, true, nullptr), // camera without a channel record
        };
        QCOMPARE(FormBatchBackup::collectChannelIds(nodes), QVector<int>({11, 12, 13}));
    }

    void okWithoutChannelsKeepsTheDialogOpen()
    {
        FormBatchBackup dialog;
        QSignalSpy download(&dialog, &FormBatchBackup::download);
        dialog.showDialog();
        QVERIFY(dialog.isVisible());
        dialog.slot_ok();
        QCOMPARE(download.count(), 0);
        QVERIFY(dialog.isVisible());
        dialog.slot_cancel();
        QVERIFY(!dialog.isVisible());
        // Escape cancels as well, nothing sent.
        dialog.showDialog();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(download.count(), 0);
    }

    void reopeningConnectsDeviceChangesOnce()
    {
        FormBatchBackup dialog;
        dialog.showDialog();
        dialog.slot_cancel();
        dialog.showDialog();
        // A change of a device the client does not know is logged once per connection.
        static int heard = 0;
        heard = 0;
        QtMessageHandler previous = qInstallMessageHandler(
                [](QtMsgType, const QMessageLogContext &, const QString &text) {
                    if (text.contains("slot_DeviceInfoChanged failed!"))
                        ++heard;
                });
        ParlexDevice unknown;
        unknown.set_id(987654);
        emit ZrpClient::instance()->signalDeviceInfoChanged(unknown, PARLEX_OPERATOR_ADD);
        qInstallMessageHandler(previous);
        QCOMPARE(heard, 1);
    }
};

QTEST_MAIN(TestBatchBackup)
#include "tst_batch_backup.moc"
