// The writes of one request go in together or not at all.

#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreBatch.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kKind = QStringLiteral("Thing");

// The id is repeated inside the record because the tests read it back from there to learn which
// records are stored.
QJsonObject thing(int id)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), QStringLiteral("t%1").arg(id)}};
}

} // namespace

// Each test starts from a store holding record 1 alone, so both a write that wrongly lands and a
// removal that wrongly lands show up in the ids left.
class TestStoreBatch : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row. The serial number
    // gives every run a new database file in the shared directory, so no row sees the records of
    // another.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_store = std::make_unique<ServerStore>();
        QString error;
        QVERIFY2(m_store->open(m_dir.filePath(QStringLiteral("store-%1.db").arg(++m_serial)),
                               &error),
                 qPrintable(error));
        QVERIFY(m_store->put(kKind, 1, thing(1)));
    }
    void cleanup() { m_store.reset(); }

    // "stored" lists the ids expected afterwards in rising order. Besides the steps explained
    // below, a<n>,<m> removes a list of ids in one call.
    void batchIsAllOrNothing_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("committed");
        QTest::addColumn<QList<int>>("stored");
        // p<n>: put n, r<n>: remove n, i<n>: remove n when stored.
        QTest::newRow("every write goes through") << "p2 r1" << true << QList<int> {2};
        QTest::newRow("a missing record fails the whole batch")
                << "p2 r7" << false << QList<int> {1};
        // The failure comes first here: the puts after it must not go in, and commit must still
        // report false.
        QTest::newRow("a failed write early still fails the batch")
                << "r7 p2 p3" << false << QList<int> {1};
        // 7 is not stored, which this kind of removal does not count as a failure. Record 1 goes,
        // 2 arrives, and the batch commits.
        QTest::newRow("removing only what is stored") << "i7 i1 p2" << true << QList<int> {2};
        // Record 1 could be removed but 7 could not, so 1 has to stay and the earlier put of 2 is
        // dropped as well.
        QTest::newRow("a list of removals with one missing")
                << "p2 a1,7" << false << QList<int> {1};
    }
    void batchIsAllOrNothing()
    {
        QFETCH(QString, steps);
        QFETCH(bool, committed);
        QFETCH(QList<int>, stored);
        {
            // The inner scope ends the batch before the store is read, so the ids below are those
            // left once the batch is gone.
            StoreBatch batch(*m_store);
            QVERIFY(batch.isOpen());
            for (const QString &step : steps.split(QLatin1Char(' '))) {
                const QString arg = step.mid(1);
                // The first character picks the operation and the rest is its argument. Results of
                // the single writes are ignored on purpose: commit alone has to remember that one
                // of them failed.
                switch (step.at(0).toLatin1()) {
                case 'p':
                    batch.put(kKind, arg.toInt(), thing(arg.toInt()));
                    break;
                case 'r':
                    batch.remove(kKind, arg.toInt());
                    break;
                case 'i':
                    batch.removeIfStored(kKind, arg.toInt());
                    break;
                case 'a': {
                    std::vector<int> ids;
                    for (const QString &id : arg.split(QLatin1Char(',')))
                        ids.push_back(id.toInt());
                    batch.removeAll(kKind, ids);
                    break;
                }
                }
            }
            QCOMPARE(batch.commit(), committed);
        }
        QList<int> ids;
        for (const QJsonObject &o : m_store->all(kKind))
            ids << o.value(QStringLiteral("id")).toInt();
        // Sorted so that the comparison does not depend on the order in which the store returns
        // its records.
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, stored);
    }

    // Both writes report success inside the batch, yet leaving the scope without a commit must
    // undo them.
    void batchLeftWithoutCommitWritesNothing()
    {
        {
            StoreBatch batch(*m_store);
            QVERIFY(batch.put(kKind, 2, thing(2)));
            QVERIFY(batch.remove(kKind, 1));
        }
        QVERIFY(m_store->contains(kKind, 1));
        QVERIFY(!m_store->contains(kKind, 2));
    }

    void batchThatCannotOpenWritesNothing()
    {
        // A transaction is already open: the second batch refuses its writes instead of
        // letting them land in a transaction it does not own.
        QVERIFY(m_store->transaction());
        {
            StoreBatch batch(*m_store);
            QVERIFY(!batch.isOpen());
            QVERIFY(!batch.put(kKind, 2, thing(2)));
            QVERIFY(!batch.remove(kKind, 1));
            QVERIFY(!batch.commit());
        }
        // The outer transaction must still be open and able to commit, so the refused batch may
        // not have ended it on its way out.
        QVERIFY(m_store->commit());
        QVERIFY(m_store->contains(kKind, 1));
        QVERIFY(!m_store->contains(kKind, 2));
    }

private:
    // Declared before the store, so it is destroyed after it and the directory outlives the open
    // database.
    QTemporaryDir m_dir;
    int m_serial = 0;
    std::unique_ptr<ServerStore> m_store;
};

QTEST_GUILESS_MAIN(TestStoreBatch)
#include "tst_storebatch.moc"
