#include "app/events/DownloadProcessChangeEvent.h"
#include "app/events/DownloadProcessFailedEvent.h"
#include "app/events/FileTransStateChangedEvent.h"
#include "app/events/FileTransStateEvent.h"
#include "app/events/GridLocateSuccessEvent.h"
#include "app/events/PlayStateChangeEvent.h"
#include "app/events/PlayTimeChangeEvent.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "platform/parlex/ParlexMessage.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QtTest>

// Receives posted events on the GUI thread and keeps what a receiver would read.
class TstAppEventsReceiver : public QObject
{
public:
    QList<int> types;
    QList<QDateTime> createTimes;
    QString currentTime;
    int value = -1;
    bool transferChangedSeen = false;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() < QEvent::User)
            return QObject::event(e);
        types << int(e->type());
        if (auto *v = dynamic_cast<VarnokEvent *>(e))
            createTimes << v->m_createTime;
        if (auto *d = dynamic_cast<DownloadProcessChangeEvent *>(e)) {
            QString uid, start, end;
            d->getValues(uid, start, end, currentTime, value);
        }
        if (dynamic_cast<FileTransStateChangedEvent *>(e))
            transferChangedSeen = true;
        return true;
    }
};

class TstAppEvents : public QObject
{
    Q_OBJECT

private slots:
    void typeNumbers()
    {
        QCOMPARE(int(PlayStateChangeEvent(1, 2).type()), 1001);
        QCOMPARE(int(PlayTimeChangeEvent().type()), 1002);
        QCOMPARE(int(FileTransStateEvent(0, 1, 1, 1, true, 100, 0, nullptr).type()), 1004);
        QCOMPARE(int(FileTransStateChangedEvent(0, nullptr, 1, 1, 1, 100).type()), 1004);
        QCOMPARE(int(DownloadProcessChangeEvent("c", "s", "e", "n", 5).type()), 1005);
        QCOMPARE(int(DownloadProcessFailedEvent("k", 3, true).type()), 1006);
        GridLocateSuccessEvent grid;
        QCOMPARE(grid.type(), VarnokEvent::registeredGridLocateType());
        QCOMPARE(int(grid.type()), 1008);
        QVERIFY(!grid.isSuccess());
        grid.setSuccess(true);
        QVERIFY(grid.isSuccess());
        // The other two registrations took free numbers next to their hints.
        QVERIFY(VarnokEvent::registeredPlayStateType() != VarnokEvent::registeredPlayTimeType());
        PlayTimeChangeEvent t;
        QCOMPARE(t.m_nStartTime, qint64(0));
        QCOMPARE(t.m_nCurrentTime, qint64(0));
        QCOMPARE(t.m_nSpeed, qint64(1));
        DownloadProcessFailedEvent failed("k", 7, true);
        QString key;
        int code = 0;
        bool stop = false;
        failed.getValues(key, code, stop);
        QCOMPARE(key, QString("k"));
        QCOMPARE(code, 7);
        QVERIFY(stop);
    }

    void asyncReplyOwnsItsResponse()
    {
        // A null response is fine; a real one is deleted with the event unless taken.
        delete new ZRPAsyncMessageRecvEvent(nullptr, -1, 5);
        static int s_destroyed = 0;
        struct CountedMessage : ParlexMessage
        {
            ~CountedMessage() override { ++s_destroyed; }
        };
        {
            ZRPAsyncMessageRecvEvent e(new CountedMessage, 0, 7);
            QCOMPARE(int(e.type()), 1003);
            QCOMPARE(e.getRequestHandle(), 7);
            QCOMPARE(e.getResultCode(), 0);
            QVERIFY(e.getResponse());
        }
        QCOMPARE(s_destroyed, 1);
        std::unique_ptr<ParlexMessage> kept;
        {
            ZRPAsyncMessageRecvEvent e(new CountedMessage, 0, 8);
            kept = e.takeResponse();
            QVERIFY(!e.getResponse());
        }
        QCOMPARE(s_destroyed, 1);
        kept.reset();
        QCOMPARE(s_destroyed, 2);
    }

    void postedFromWorkerCarryCreationTime()
    {
        TstAppEventsReceiver receiver;
        QPointer<QObject> guard(&receiver);
        QDateTime posted;
        QThread *worker = QThread::create([&] {
            posted = QDateTime::currentDateTime();
            if (guard) {
                QCoreApplication::postEvent(guard.data(),
                                            new DownloadProcessChangeEvent("001#1#1", "a", "b",
                                                                           "2020-04-07 09:05:03",
                                                                           42));
                QCoreApplication::postEvent(
                        guard.data(), new FileTransStateChangedEvent(0, nullptr, 9, 2, 1, -1));
            }
        });
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;
        QThread::msleep(30);
        const QDateTime delivered = QDateTime::currentDateTime();
        QTRY_COMPARE(receiver.types.size(), 2);
        QCOMPARE(receiver.types, (QList<int> {1005, 1004}));
        QCOMPARE(receiver.currentTime, QString("2020-04-07 09:05:03"));
        QCOMPARE(receiver.value, 42);
        QVERIFY(receiver.transferChangedSeen);
        QVERIFY(receiver.createTimes.at(0) >= posted.addMSecs(-1));
        QVERIFY(receiver.createTimes.at(0) < delivered);
    }
};

QTEST_GUILESS_MAIN(TstAppEvents)
#include "tst_appevents.moc"
