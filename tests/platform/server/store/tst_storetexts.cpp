// The records holding a text, found through the store's index, are those a reading of every
// record finds: after writes, replacements, removals, batches committed or rolled back, and a
// store opened again.

#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreBatch.h"

#include <algorithm>
#include <memory>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kTextsKind = QStringLiteral("Plate");
const QStringList kTextsMembers {QStringLiteral("name"), QStringLiteral("code")};
const QStringList kTexts {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                          QStringLiteral("7"), QString()};

// "a/b": name a, code b; "#": both numbers (7), which hold no text; "-": no such members.
QJsonObject textsRecord(int id, const QString &values)
{
    QJsonObject o {{QStringLiteral("id"), id}};
    if (values == QLatin1String("#")) {
        o.insert(kTextsMembers.at(0), 7);
        o.insert(kTextsMembers.at(1), 7);
    } else if (values != QLatin1String("-")) {
        const QStringList parts = values.split(QLatin1Char('/'));
        for (int i = 0; i < kTextsMembers.size() && i < parts.size(); ++i)
            o.insert(kTextsMembers.at(i), parts.at(i));
    }
    return o;
}

} // namespace

class TestStoreTexts : public QObject
{
    Q_OBJECT

private slots:
    void textsFollowTheRecords_data()
    {
        QTest::addColumn<QString>("steps");
        // p<id>=<values>: put; r<id>: remove; B: batch; C: its commit; R: its rollback;
        // O: the store closed and opened again. Every step is followed by a comparison.
        QTest::newRow("writes") << "p1=a/b p2=a/c p3=b/a";
        QTest::newRow("a replaced record leaves its old texts") << "p1=a/b p2=a/a p1=c/b p1=#";
        QTest::newRow("removals") << "p1=a/b p2=a/b r1 r2 p2=b/a";
        QTest::newRow("members that hold no text") << "p1=- p2=# p3=7/7 p2=/";
        QTest::newRow("a committed batch") << "p1=a/b B p2=a/c r1 p3=c/c C";
        QTest::newRow("a rolled back batch") << "p1=a/b B p2=a/c r1 p1=b/b R p4=c/a";
        QTest::newRow("the store opened again") << "p1=a/b p2=b/a O r1 p3=a/a O";
    }
    void textsFollowTheRecords()
    {
        QFETCH(QString, steps);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("store.db"));
        auto store = std::make_unique<ServerStore>();
        QString error;
        QVERIFY2(store->open(file, &error), qPrintable(error));
        // Another kind with the same texts is not found.
        QVERIFY(store->put(QStringLiteral("Other"), 1, textsRecord(1, QStringLiteral("a/a"))));
        std::unique_ptr<StoreBatch> batch;
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            const QString arg = step.mid(1);
            switch (step.at(0).toLatin1()) {
            case 'p': {
                const int id = arg.section(QLatin1Char('='), 0, 0).toInt();
                const QJsonObject record = textsRecord(id, arg.section(QLatin1Char('='), 1));
                QVERIFY(batch ? batch->put(kTextsKind, id, record)
                              : store->put(kTextsKind, id, record));
                break;
            }
            case 'r':
                QVERIFY(batch ? batch->remove(kTextsKind, arg.toInt())
                              : store->remove(kTextsKind, arg.toInt()));
                break;
            case 'B':
                batch = std::make_unique<StoreBatch>(*store);
                QVERIFY(batch->isOpen());
                break;
            case 'C':
                QVERIFY(batch->commit());
                batch.reset();
                break;
            case 'R':
                batch.reset(); // left without a commit: rolled back
                break;
            case 'O':
                store = std::make_unique<ServerStore>();
                QVERIFY2(store->open(file, &error), qPrintable(error));
                break;
            }
            for (const QString &member : kTextsMembers) {
                for (const QString &text : kTexts) {
                    QList<int> read;
                    for (const QJsonObject &o : store->all(kTextsKind)) {
                        const QJsonValue v = o.value(member);
                        if (v.isString() && v.toString() == text)
                            read << o.value(QStringLiteral("id")).toInt();
                    }
                    QVector<int> found;
                    QVERIFY(store->idsHolding(kTextsKind, member, text, &found));
                    QList<int> indexed(found.begin(), found.end());
                    std::sort(indexed.begin(), indexed.end());
                    QVERIFY2(
                            indexed == read,
                            qPrintable(
                                    QStringLiteral("after %1, %2 \"%3\"").arg(step, member, text)));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestStoreTexts)
#include "tst_storetexts.moc"
