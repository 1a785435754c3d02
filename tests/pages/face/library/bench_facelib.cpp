// The person-library page over 10,000 persons: a page of 100 as table rows, and as cards
// with their pictures downloaded from platformd (a cold picture cache each round).
#include "pages/face/library/AIPersonManage.h"
#include "pages/face/library/LibTreeView.h"

#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

// Times the library page's two views against a seeded server. Each of three rounds loads a page of
// 100 as table rows, then clears the picture cache and switches to cards. The fastest round of
// each view is held to its limit, which keeps a single slow round from failing the benchmark.
class BenchFaceLib : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ktInitResources();
        KtWidgetKit::install();
        PlatformdFixture::Options options;
        // The seed size has to be in the options before start(), which is given up to two minutes
        // here.
        options.settings.insert(QStringLiteral("Seed/Persons"), QStringLiteral("10000"));
        options.startTimeoutMs = 120000;
        QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
    }

    void pageOfHundredAsTableAndCards()
    {
        AIPersonManage page;
        page.resize(1336, 842);
        page.show();
        // Runs before the loop that looks up the group with id 2 and selects it by its code.
        // Without a match the loop selects nothing.
        page.libTree()->initLibTree();
        // The staff library holds a third of the persons.
        for (const ParlexPersonGroup &g : page.libTree()->libraryList())
            if (g.get_id() == 2)
                page.libTree()->getTreeView()->setCurrentItemByUid(
                        QString::fromStdString(g.get_code()));
        // Starts at the maximum so that the first round's time replaces it.
        qint64 bestTable = std::numeric_limits<qint64>::max();
        qint64 bestCards = std::numeric_limits<qint64>::max();
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer t;
            t.start();
            page.slotGoToPage(2, 100);
            // Handles pending events inside the timed span, so their cost counts towards the table
            // figure.
            QCoreApplication::processEvents();
            bestTable = qMin(bestTable, t.elapsed());
            QCOMPARE(page.table()->rowCount(), 100);

            // Cleared before the timer restarts, so deleting files is not part of the card time.
            QDir(ZRPClientAIManager::getPicCacheDir()).removeRecursively();
            t.restart();
            // Card mode loads page 1 with the pager's size of 100.
            page.on_marginPushButton_clicked();
            // Runs the event loop while polling, so the time includes the wait until the poll that
            // finds 100 cards.
            QTRY_COMPARE_WITH_TIMEOUT(page.cards().size(), 100, 30000);
            bestCards = qMin(bestCards, t.elapsed());
            // Returns to the table view for the next round, after both times have been taken.
            page.on_listPushButton_clicked();
        }
        qInfo("10000 persons: a page of 100 as table %lld ms, as cards with downloads %lld ms "
              "(best of 3)",
              bestTable, bestCards);
        QVERIFY2(bestTable < 500, qPrintable(QString::number(bestTable)));
        QVERIFY2(bestCards < 3000, qPrintable(QString::number(bestCards)));
    }

private:
    // A member, so the server started in initTestCase is still running when the timed slot
    // executes.
    PlatformdFixture m_pd;
};

QTEST_MAIN(BenchFaceLib)
#include "bench_facelib.moc"
