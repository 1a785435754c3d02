// The temporary library over 5,000 strangers: a page of 100 as cards, every picture downloaded
// from the analysis server holding it (a cold picture cache each round).
#include "pages/face/library/templib/TempLibMainWidget.h"

#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/table/KtPageToolView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

#include <limits>

class BenchTempLib : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ktInitResources();
        KtWidgetKit::install();
        PlatformdFixture::Options options;
        options.startTimeoutMs = 120000;
        QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
        ZrpClient::setRestartHandler([] {});
        QVERIFY(m_pd.control({{QStringLiteral("cmd"), QStringLiteral("strangers")},
                              {QStringLiteral("count"), 5000 - 12},
                              {QStringLiteral("fresh"), true}})
                        .value(QStringLiteral("ok"))
                        .toBool());
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
    }

    void pageOfHundredCards()
    {
        TempLibMainWidget page;
        page.resize(1336, 842);
        page.show();
        qint64 best = std::numeric_limits<qint64>::max();
        for (int round = 0; round < 3; ++round) {
            QDir(ZRPClientAIManager::getPicCacheDir()).removeRecursively();
            QElapsedTimer t;
            t.start();
            page.slotGoToPage(3, 100);
            QTRY_COMPARE_WITH_TIMEOUT(page.cards().size(), 100, 30000);
            QTRY_VERIFY_WITH_TIMEOUT(page.pendingTasks().isEmpty(), 30000);
            best = qMin(best, t.elapsed());
        }
        QCOMPARE(page.pageTool()->getTotalCount(), 5000);
        qInfo("5000 strangers: a page of 100 cards with downloads %lld ms (best of 3)", best);
        QVERIFY2(best < 3000, qPrintable(QString::number(best)));
    }

private:
    PlatformdFixture m_pd;
};

QTEST_MAIN(BenchTempLib)
#include "bench_templib.moc"
