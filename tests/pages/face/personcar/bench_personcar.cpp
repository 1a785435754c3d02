// A result page of 100 person and vehicle snapshots, every picture already in the cache and
// each transfer answered at once: how long from the start of the search to its end with 100
// cards (target: 3 s).
#include "pages/face/attrsearch/AttrSearchBackend.h"
#include "pages/face/personcar/PersonCarSearchWidget.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "resources/KtResources.h"
#include "serverlink/transfer/FileTransTask.h"
#include "widgets/KtWidgetKit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

// Times how fast the search page turns an answered query into cards with pictures, without a
// server. Pictures are first written to the local cache path that belongs to each record's server
// and URL. Then the transfer backend, the grouping of channels and the snapshot query are replaced
// by functions that answer from memory. A first search runs outside the clock, and the measured
// part is the pager's request for 100 results. The backend is shared by the whole process, so it
// must be set before the search and put back at the end.
class BenchPersonCar : public QObject
{
    Q_OBJECT

private slots:
    void pageOf100WithPictures();
};

void BenchPersonCar::pageOf100WithPictures()
{
    ktInitResources();
    KtWidgetKit::install();
    constexpr int kRecords = 100;
    std::vector<ParlexSnapRetrieval> records;
    QImage picture(220, 150, QImage::Format_RGB32);
    for (int i = 0; i < kRecords; ++i) {
        ParlexSnapRetrieval r;
        r.set_id(i + 1);
        r.set_iau_server_uid("IAU0001");
        r.set_channel_uid("KT0000000013_001");
        // The times fall by one second per record, newest first: i = 0 gives 10:59:59, i = 60
        // gives 10:58:59 and i = 99 gives 10:58:20.
        r.set_snapshot_time(QStringLiteral("2026-01-01 10:%1:%2")
                                    .arg(59 - i / 60, 2, 10, QLatin1Char('0'))
                                    .arg(59 - i % 60, 2, 10, QLatin1Char('0'))
                                    .toStdString());
        const QString url = QStringLiteral("/benchpersoncar/target_%1.jpg").arg(i);
        r.set_picture_url(url.toStdString());
        r.set_colours({i % 12});
        // The path is built from the same server uid and URL that the record carries; with others
        // the page would look for its pictures elsewhere.
        const QString local = PictureCachePath::forServer(QStringLiteral("IAU0001"), url);
        // QImage::save does not create folders, so the folder has to exist first.
        QDir().mkpath(QFileInfo(local).absolutePath());
        // 37 and 360 share no factor, so the 100 pictures all get different hues.
        picture.fill(QColor::fromHsv((i * 37) % 360, 150, 200));
        QVERIFY(picture.save(local, "JPG"));
        records.push_back(r);
    }
    AttrSearchBackend backend = AttrSearchBackend::platform();
    int nextId = 1;
    backend.addTask = [&nextId](const FileTransTask &t) {
        const int id = nextId++;
        // Posted, not sent: the event arrives after the id has been returned, so the caller can
        // note the id before the answer comes. Qt deletes the event after delivery.
        QCoreApplication::postEvent(t.receiver.data(),
                                    new FileTransStateEvent(0, id, 1, 1, true, 100, 0, nullptr));
        return id;
    };
    backend.handleOfServer = [](const QString &) { return 7L; };
    AttrSearchBackend::setCurrent(backend);

    PersonCarSearchWidget page;
    page.resize(1500, 900);
    page.show();
    page.setChannelGrouper([](const QVector<Node> &, IAUChannelMap &out) {
        // The key 7 is the handle that handleOfServer returns above.
        out.insert(7, {"KT0000000013_001"});
        return 0;
    });
    page.setSnapQuery(
            [&](ParlexGetSnapInfoRequestMessage &, ParlexGeSnapInfoResponseMessage &resp, long) {
                // The request is not looked at: each query gets the full 100 records, the first
                // search included.
                resp.total_count = kRecords;
                resp.records = records;
                return true;
            });
    // A search (its first page holds 50), then the pager asks for a page of 100.
    QSignalSpy ended(&page, &PersonCarSearchWidget::searchEnded);
    page.slot_FuzzyQuery();
    QVERIFY(QTest::qWaitFor([&] { return !ended.isEmpty(); }, 30000));
    QElapsedTimer t;
    t.start();
    // The spy already holds the end of the first search, so the wait below goes by the number of
    // finished downloads instead.
    page.slot_GoToPage(1, kRecords);
    QVERIFY(QTest::qWaitFor([&] { return page.downloads().succeeded() == kRecords; }, 30000));
    // Handles what is still queued, so that this work counts towards the measured time.
    QCoreApplication::processEvents();
    const qint64 ms = t.elapsed();
    qInfo("a page of %d results with pictures: %lld ms", kRecords, ms);
    QCOMPARE(page.cards().size(), kRecords);
    // Checked after the time has been printed, so the figure can also be read when the limit is
    // missed.
    QVERIFY2(ms < 3000, qPrintable(QString::number(ms)));
    AttrSearchBackend::setCurrent(AttrSearchBackend::platform());
}

QTEST_MAIN(BenchPersonCar)
#include "bench_personcar.moc"
