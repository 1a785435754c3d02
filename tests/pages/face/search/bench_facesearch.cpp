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

    auto timed = [](const std::function<void()> &step) {
        QElapsedTimer t;
        t.start();
        step();
        QCoreApplication::processEvents();
        return t.elapsed();
    };
    qint64 worstSort = 0;
    qint64 worstPage = 0;
    for (int round = 0; round < 3; ++round) {
        worstSort = qMax(worstSort, timed([&] { view.on_sequencePushButton_clicked(); }));
        worstSort = qMax(worstSort, timed([&] { view.on_similarityPushButton_clicked(); }));
        for (int page : {2, 17, 50})
            worstPage = qMax(worstPage, timed([&] { view.slotGoToPage(page, 100); }));
    }
    qInfo("5000 results: worst sort change %lld ms, worst page turn %lld ms", worstSort, worstPage);
    QCOMPARE(view.shownTiles().size(), 100);
    QVERIFY2(worstSort < 200, qPrintable(QString::number(worstSort)));
    QVERIFY2(worstPage < 200, qPrintable(QString::number(worstPage)));
}

QTEST_MAIN(BenchFaceSearch)
#include "bench_facesearch.moc"
