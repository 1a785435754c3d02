// 5,000 results of a picture search in the result view: how long a change of the order and a
// turn of the page take (target: 200 ms each).
#include "pages/face/search/FaceSearchResultView.h"

#include "resources/KtResources.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/picture/Piclab.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

class BenchFaceSearch : public QObject
{
    Q_OBJECT

private slots:
    void sortAndPageOf5000Results();
};

void BenchFaceSearch::sortAndPageOf5000Results()
{
    ktInitResources();
    KtWidgetKit::install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    constexpr int kResults = 5000;
    FaceSearchResultView view;
    view.resize(1400, 900);
    view.show();
    view.setPlatformSearch(false);
    QImage face(24, 30, QImage::Format_RGB32);
    QElapsedTimer made;
    made.start();
    for (int i = 0; i < kResults; ++i) {
        face.fill(QColor::fromHsv(i % 360, 150, 200));
        const QString path = dir.filePath(QStringLiteral("%1.png").arg(i));
        QVERIFY(face.save(path));
        ParlexSearchSnapFaceInfo r;
        r.set_face_picture_url(path.toStdString());
        r.set_similarity(float((i * 7919) % 5000) / 50.0f);
        r.set_snapshot_time_text(QStringLiteral("2026-01-%1 10:%2:%3")
                                         .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                         .arg(i % 60, 2, 10, QLatin1Char('0'))
                                         .arg((i / 60) % 60, 2, 10, QLatin1Char('0'))
                                         .toStdString());
        QVERIFY(view.addWidget(r, true));
    }
    qInfo("made %d tiles in %lld ms", kResults, made.elapsed());
    view.resetPageTool(kResults / 100, 1, 100, kResults);
    view.loadPicWidget();
    // What making 5,000 tiles left queued (layout requests, pictures of the first page) is
    // handled before the operator's first click, as the client's event loop does while the
    // results arrive; it is not part of a sort change.
    QCoreApplication::processEvents();

    // Wall time and the processor time the client spent: on a shared, loaded machine the wall
    // time also counts the waits for a core, which the processor time leaves out.
    auto cpuMs = [] {
        timespec ts {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    };
    struct Worst
    {
        qint64 wall = 0;
        qint64 cpu = 0;
    };
    auto timed = [&cpuMs](Worst &worst, const std::function<void()> &step) {
        QElapsedTimer t;
        const qint64 cpu = cpuMs();
        t.start();
        step();
        QCoreApplication::processEvents();
        worst.wall = qMax(worst.wall, t.elapsed());
        worst.cpu = qMax(worst.cpu, cpuMs() - cpu);
    };
    Worst sort;
    Worst page;
    for (int round = 0; round < 3; ++round) {
        timed(sort, [&] { view.on_sequencePushButton_clicked(); });
        timed(sort, [&] { view.on_similarityPushButton_clicked(); });
        for (int n : {2, 17, 50})
            timed(page, [&] { view.slotGoToPage(n, 100); });
    }
    qInfo("5000 results: worst sort change %lld ms (processor %lld ms), worst page turn %lld ms "
          "(processor %lld ms)",
          sort.wall, sort.cpu, page.wall, page.cpu);
    QCOMPARE(view.shownTiles().size(), 100);
    QVERIFY2(sort.wall < 200, qPrintable(QString::number(sort.wall)));
    QVERIFY2(page.wall < 200, qPrintable(QString::number(page.wall)));
}

QTEST_MAIN(BenchFaceSearch)
#include "bench_facesearch.moc"
