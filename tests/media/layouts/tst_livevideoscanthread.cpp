// The channel tour on a clock of the test's own: switch order, steps back and again, touring
// switched off and on, a map changed while a switch is built, and the tour plan.
#include "media/layouts/LayoutScanPlan.h"
#include "media/layouts/LiveVideoScanThread.h"

#include <QSignalSpy>
#include <QtTest>

using Pairs = QVector<QPair<int, int>>;

// A tour whose map is replaced once while its next switch is being built.
class ChangingTour : public LiveVideoScanThread
{
public:
    QMap<int, QVector<int>> changeTo;
    bool armed = false;

protected:
    void switchBuilt() override
    {
        if (armed) {
            armed = false;
            setChannelMap(changeTo);
        }
    }
};

class TestLiveVideoScanThread : public QObject
{
    Q_OBJECT

private:
    qint64 m_now = 0;
    std::unique_ptr<ChangingTour> m_tour;
    std::unique_ptr<QSignalSpy> m_spy;

    // Runs passes until the next switch is sent; false when none comes within `maxMs`.
    bool nextSwitch(Pairs &out, qint64 maxMs = 120000)
    {
        const int before = m_spy->count();
        const qint64 end = m_now + maxMs;
        while (m_now <= end) {
            if (!m_tour->runOnce())
                return false;
            if (m_spy->count() > before) {
                out = m_spy->last().at(0).value<Pairs>();
                return true;
            }
        }
        return false;
    }

    // Runs passes for about `ms` of test time.
    void idle(qint64 ms)
    {
        const qint64 end = m_now + ms;
        while (m_now < end)
            m_tour->runOnce();
    }

    int channelOf(const Pairs &pairs, int window)
    {
        for (const auto &p : pairs)
            if (p.second == window)
                return p.first;
        return -1;
    }

private slots:
    void init()
    {
        m_now = 1000000;
        m_tour = std::make_unique<ChangingTour>();
        m_tour->setClock([this] { return m_now; });
        m_tour->setSleeper([this](int ms) { m_now += ms; });
        m_spy = std::make_unique<QSignalSpy>(m_tour.get(),
                                             &LiveVideoScanThread::sendSelectedLayout);
        m_tour->reset();
        m_tour->setScanInfo(10, {{1, {7, 8, 9}}, {2, {5}}, {3, {}}});
        m_tour->setScanning(true);
    }

    void cleanup()
    {
        m_spy.reset();
        m_tour.reset();
    }

    void switchesInLayoutOrderEveryDwell()
    {
        const qint64 start = m_now;
        const QVector<int> expected {7, 8, 9, 7, 8};
        for (int i = 0; i < expected.size(); ++i) {
            Pairs pairs;
            QVERIFY(nextSwitch(pairs));
            QCOMPARE(m_now - start, qint64(i) * 10000);
            QCOMPARE(channelOf(pairs, 1), expected.at(i));
            // The single channel is sent again; the empty window never.
            QCOMPARE(channelOf(pairs, 2), 5);
            QCOMPARE(channelOf(pairs, 3), -1);
            QCOMPARE(pairs.size(), 2);
            QCOMPARE(m_spy->last().at(1).toBool(), false);
        }
    }

    void steps_data()
    {
        QTest::addColumn<int>("switchesBefore");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("expected");
        QTest::newRow("back after 8") << 2 << -1 << 7;
        QTest::newRow("again after 8") << 2 << 0 << 8;
        QTest::newRow("back at the start stays at 1") << 0 << -1 << 7;
        QTest::newRow("back after 7 stays at 1") << 1 << -1 << 7;
        QTest::newRow("positive step changes nothing") << 2 << 1 << 9;
    }

    void steps()
    {
        QFETCH(int, switchesBefore);
        QFETCH(int, step);
        QFETCH(int, expected);
        Pairs pairs;
        for (int i = 0; i < switchesBefore; ++i)
            QVERIFY(nextSwitch(pairs));
        m_tour->moveIndex(step);
        QVERIFY(m_tour->index() >= 1);
        QVERIFY(nextSwitch(pairs));
        QCOMPARE(channelOf(pairs, 1), expected);
    }

    void offAndOnRestartsTheDwell()
    {
        Pairs pairs;
        QVERIFY(nextSwitch(pairs));
        idle(8000);
        m_tour->setScanning(false);
        QVERIFY(!m_tour->isScanning());
        idle(6000);
        QCOMPARE(m_spy->count(), 1);
        m_tour->setScanning(true);
        const qint64 on = m_now;
        QVERIFY(nextSwitch(pairs));
        QCOMPARE(m_now - on, qint64(10000));
        QCOMPARE(channelOf(pairs, 1), 8);
    }

    void mapChangedWhileBuildingDropsTheSwitch()
    {
        Pairs pairs;
        QVERIFY(nextSwitch(pairs));
        m_tour->changeTo = {{1, {7, 9}}, {2, {5}}};
        m_tour->armed = true;
        // The switch built on the old map is never sent; the next comes one dwell later on the
        // new map.
        QVERIFY(nextSwitch(pairs, 25000));
        QCOMPARE(m_spy->count(), 2);
        QCOMPARE(channelOf(pairs, 1), 7);
        QCOMPARE(m_tour->channelMap(), m_tour->changeTo);
    }

    void resetStopsTouring()
    {
        Pairs pairs;
        QVERIFY(nextSwitch(pairs));
        m_tour->reset();
        QVERIFY(!m_tour->isScanning());
        QCOMPARE(m_tour->index(), qint64(1));
        QVERIFY(m_tour->channelMap().isEmpty());
        idle(30000);
        QCOMPARE(m_spy->count(), 1);
    }

    void stopWakesTheSleepingThread()
    {
        LiveVideoScanThread real;
        real.setScanInfo(60, {{1, {1, 2}}});
        real.start();
        QVERIFY(real.isRunning());
        real.stop();
        QVERIFY(real.isFinished());
        QVERIFY(!real.isScanning());
    }

    void plan_data()
    {
        QTest::addColumn<QVector<LayoutinfoStruct>>("windows");
        QTest::addColumn<Pairs>("first");
        QTest::addColumn<QVector<int>>("touring");
        QTest::newRow("empty") << QVector<LayoutinfoStruct>() << Pairs() << QVector<int>();
        QTest::newRow("one per window") << QVector<LayoutinfoStruct> {{4, 2, {}}, {3, 1, {}}}
                                        << Pairs {{3, 1}, {4, 2}} << QVector<int>();
        QTest::newRow("tour in window 1")
                << QVector<LayoutinfoStruct> {{7, 1, {}}, {5, 2, {}}, {8, 1, {}}, {9, 1, {}}}
                << Pairs {{7, 1}, {5, 2}} << QVector<int> {1};
        QTest::newRow("two tours")
                << QVector<LayoutinfoStruct> {{1, 9, {}}, {2, 9, {}}, {3, 4, {}}, {4, 4, {}}}
                << Pairs {{3, 4}, {1, 9}} << QVector<int> {4, 9};
        QTest::newRow("no window or no channel skipped")
                << QVector<LayoutinfoStruct> {{-1, 1, {}}, {3, 0, {}}, {5, 2, {}}, {6, 2, {}}}
                << Pairs {{5, 2}} << QVector<int> {2};
    }

    void plan()
    {
        QFETCH(QVector<LayoutinfoStruct>, windows);
        QFETCH(Pairs, first);
        QFETCH(QVector<int>, touring);
        LayoutScanPlan p;
        p.fill(10, windows);
        QCOMPARE(p.dwell(), 10);
        QCOMPARE(p.firstChannels(), first);
        QVector<int> tours {99};
        QCOMPARE(p.tourWindows(tours), !touring.isEmpty());
        QCOMPARE(tours.mid(1), touring);
        p.setWindowChannels(1, {});
        QVERIFY(!p.channelsByWindow().contains(1));
        p.setWindowChannels(6, {2, 3});
        QCOMPARE(p.channelsByWindow().value(6), (QVector<int> {2, 3}));
        p.clear();
        QCOMPARE(p.dwell(), 0);
        QVERIFY(p.channelsByWindow().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLiveVideoScanThread)
#include "tst_livevideoscanthread.moc"
