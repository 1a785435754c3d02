// The attribute export of more than 100,000 results with their face pictures from platformd:
// how long from OK to the written workbooks (target: 60 s, two workbook files) and the longest
// time the event loop was held up meanwhile (target: 100 ms).
#include "pages/face/attrsearch/FormExportSet.h"
#include "pages/face/library/FaceFileDialogs.h"
#include "pages/face/search/FaceSearchRules.h"

#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/tree/KtTreeView.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// A single slot does the whole measurement in one pass: it starts a seeded server, logs in, builds
// the query, then runs the export dialog while a short timer ticks in the same event loop.
class BenchAttrExport : public QObject
{
    Q_OBJECT

private slots:
    void exportOf100001ResultsWithPictures();
};

void BenchAttrExport::exportOf100001ResultsWithPictures()
{
    ktInitResources();
    KtWidgetKit::install();
    // Declared before the tree and the dialog, so it is destroyed after them and the server
    // outlives its users.
    PlatformdFixture pd;
    PlatformdFixture::Options options;
    // The 150000 leaves a margin over the 100,000 results that the check at the end demands.
    options.settings.insert(QStringLiteral("Seed/ExtraAttributeSnapshots"),
                            QStringLiteral("150000"));
    options.startTimeoutMs = 300000;
    QVERIFY2(pd.start(options), qPrintable(pd.errorString()));
    ZrpClient::setRestartHandler([] {});
    QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                         QString::fromStdString(pd.adminUser()),
                                         QString::fromStdString(pd.adminPassword())));
    ZRPClientAIManager::instance()->initIAUServerHandles();
    KtTreeView tree;
    FaceSearchRules::fillFaceDeviceTree(&tree);
    tree.setRootCheckState(Qt::Checked);
    QVector<Node> nodes;
    tree.getCheckedItemData(nodes, false);
    IAUChannelMap channels;
    QCOMPARE(FaceSearchRules::groupChannelsByServer(nodes, channels), 0);
    QMap<int, std::vector<std::string>> byServer;
    ST_MSGQueryCategoricalPropertyFaceReq query;
    // The dialog takes its channels keyed by plain int, so each server's key is converted here.
    for (auto it = channels.cbegin(); it != channels.cend(); ++it)
        byServer.insert(int(it.key()), it.value());
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // The range reaches a day past now: run on 10 March at noon, it covers 5 March noon to 11
    // March noon.
    query.begin_time = QDateTime::currentDateTime().addDays(-5).toString(format).toStdString();
    query.end_time = QDateTime::currentDateTime().addDays(1).toString(format).toStdString();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.xlsx"));
    // Answers the save question with the fixed path, so no file dialog waits for a user.
    FaceFileDialogs::setSaveChooser([path](const QString &, const QString &) { return path; });
    QWidget parent;
    FormExportSet dialog(&parent);
    dialog.setQueryInfo(query);
    dialog.setIAUChannels(byServer);
    dialog.slotGroupButtonClicked(1);
    // Must exist before the click, or an early signal would be missed.
    QSignalSpy finished(&dialog, &FormExportSet::exportFinished);

    QElapsedTimer beat;
    qint64 longest = 0;
    QTimer heart;
    heart.setInterval(10);
    QObject::connect(&heart, &QTimer::timeout, [&] {
        // A gap includes the wait for the tick, up to 10 ms: a block of 95 ms that begins 9 ms
        // after a tick reads as about 104.
        const qint64 gap = beat.restart();
        longest = qMax(longest, gap);
        if (gap > 100)
            qInfo().noquote() << QStringLiteral("stall %1 ms: queued %2, done %3, handed over %4")
                                         .arg(gap)
                                         .arg(dialog.queuedCount())
                                         .arg(dialog.downloadsSucceeded() +
                                              dialog.downloadsFailed())
                                         .arg(dialog.isHandedOver());
    });
    QElapsedTimer clock;
    clock.start();
    // Runs before the click, so time spent inside the click's own handler shows in the first gap.
    beat.start();
    heart.start();
    dialog.okButton()->click();
    // The wait spins the event loop that both export and heartbeat need. Its limit is three times
    // the target, so a slow run still reports its time.
    QVERIFY(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 180000));
    const qint64 ms = clock.elapsed();
    heart.stop();
    qInfo().noquote() << QStringLiteral("export of %1 results: %2 ms, longest stall %3 ms")
                                 .arg(dialog.allTotal())
                                 .arg(ms)
                                 .arg(longest);
    QVERIFY(finished.first().first().toBool());
    QVERIFY(QFile::exists(path));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("big_1.xlsx"))));
    // With fewer results the timings would prove nothing.
    QVERIFY(dialog.allTotal() > 100000);
    QVERIFY2(ms < 60000, qPrintable(QString::number(ms)));
    QVERIFY2(longest < 100, qPrintable(QString::number(longest)));
}

QTEST_MAIN(BenchAttrExport)
#include "bench_attrexport.moc"
