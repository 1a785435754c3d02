// Lists answered by platformd's generic handler: a paged list walked page by page gives the
// whole list in order with the right counts, and a list read again after a write shows the
// write (what the handler keeps between requests never outlives a change).
#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpTypes.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"

#include <memory>
#include <QJsonArray>
#include <QtTest>

namespace {

const QString kAdd = QStringLiteral("ParlexAddAttendancePushRulesRequestMessage");
const QString kSet = QStringLiteral("ParlexSetAttendancePushRulesRequestMessage");
const QString kDelete = QStringLiteral("ParlexDelAttendancePushRulesRequestMessage");
const QString kGet = QStringLiteral("ParlexGetAttendancePushRulesRequestMessage");
// Not a multiple of 3, so the page size of 3 leaves a short last page: 3, 3 and 1.
constexpr int kRules = 7;

// A rule for a seeded user over two of the seeded attendance groups.
QJsonObject rule(int status, int late)
{
    // No id is set here. The tests take the ids from the list the server returns.
    return {{QStringLiteral("user_id"), 2},
            {QStringLiteral("association_type"), 1},
            {QStringLiteral("linked_ids"), QJsonArray {2, 3}},
            {QStringLiteral("push_status"), status},
            {QStringLiteral("push_late"), late}};
}

} // namespace

// The tests share one server and one set of rules, and Qt Test runs them in the order declared.
// The paging test expects exactly kRules rules, so it has to come before listFollowsWrites, which
// deletes one.
class TestGenericLists : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, in a fixed order: the server must be up before the client can log in, and the
    // seeded rules must be gone before the test's own are added, or the counts below would be off.
    void initTestCase()
    {
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        PlatformClient::initSdk();
        m_admin = std::make_unique<PlatformClient>(m_pd.host(), m_pd.centralPort(),
                                                   QString::fromStdString(m_pd.adminUser()),
                                                   QString::fromStdString(m_pd.adminPassword()));
        QCOMPARE(m_admin->code, 0);
        // The list starts with the rules of this test only.
        QJsonArray seeded;
        for (const QJsonValue &r : page(1, 1000).value(QStringLiteral("rules")).toArray())
            seeded.append(r.toObject().value(QStringLiteral("id")));
        // With nothing seeded the delete is skipped, so no request with an empty id list is sent.
        if (!seeded.isEmpty())
            QCOMPARE(call(kDelete, {{QStringLiteral("ids"), seeded}}), 0);
        // push_late runs from 1 to 7, so the rules differ in content and a swapped or repeated one
        // can be noticed.
        for (int i = 0; i < kRules; ++i)
            QCOMPARE(call(kAdd, {{QStringLiteral("attendance_app_push_rules"), rule(2, i + 1)}}),
                     0);
    }

    void cleanupTestCase() { m_admin.reset(); }

    void pagesMakeTheWholeList_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::newRow("one a page") << 1;
        QTest::newRow("uneven pages") << 3;
        // The list ends exactly at the page boundary: there must be one page, not a second empty
        // one in the count.
        QTest::newRow("one full page") << kRules;
        QTest::newRow("larger than the list") << kRules + 5;
    }

    void pagesMakeTheWholeList()
    {
        QFETCH(int, pageSize);
        const QJsonArray whole = page(1, 1000).value(QStringLiteral("rules")).toArray();
        QCOMPARE(whole.size(), kRules);
        QJsonArray walked;
        // Division rounded up: for a page size of 3, (7 + 2) / 3 = 3 pages; for 12, 18 / 12 = 1.
        const int pages = (kRules + pageSize - 1) / pageSize;
        // Goes one page beyond the last. That page has to succeed too, with its own number and the
        // same totals but no rules.
        for (int n = 1; n <= pages + 1; ++n) {
            const QJsonObject body = page(n, pageSize);
            // The size expected of it is what remains, held between 0 and a full page. For a page
            // size of 3, page 3 has 7 - 6 = 1 rule, and page 4 has 7 - 9 = -2, raised to 0.
            const QJsonArray rules = body.value(QStringLiteral("rules")).toArray();
            QCOMPARE(body.value(QStringLiteral("page_number")).toInt(), n);
            QCOMPARE(body.value(QStringLiteral("page_size")).toInt(), pageSize);
            QCOMPARE(body.value(QStringLiteral("page_count")).toInt(), pages);
            QCOMPARE(body.value(QStringLiteral("total_count")).toInt(), kRules);
            // Full pages, then the rest, then nothing past the end.
            QCOMPARE(rules.size(), qBound(0, kRules - (n - 1) * pageSize, pageSize));
            for (const QJsonValue &r : rules)
                walked.append(r);
        }
        // Comparing the arrays in order catches a rule skipped or repeated at a page boundary,
        // which the counts alone could miss.
        QCOMPARE(walked, whole);
        // Starting from 0 also requires the first id to be positive. The strict comparison below
        // rules out duplicates.
        int lastId = 0;
        for (const QJsonValue &r : whole) {
            const int id = r.toObject().value(QStringLiteral("id")).toInt();
            QVERIFY2(id > lastId, "rules come in id order");
            lastId = id;
        }
    }

    void listFollowsWrites()
    {
        // Reading the list before writing matters: it gives the handler the chance to keep an
        // answer, which the same request further down must not get back.
        const QJsonArray before = page(1, 1000).value(QStringLiteral("rules")).toArray();
        QVERIFY(before.size() >= 2);
        // The full record is copied and one field changed, so the id goes along and the other
        // fields are sent back as they were.
        QJsonObject changed = before.at(0).toObject();
        const int changedId = changed.value(QStringLiteral("id")).toInt();
        changed.insert(QStringLiteral("push_late"), 42);
        QCOMPARE(call(kSet, {{QStringLiteral("attendance_app_push_rules"), changed}}), 0);
        const int removedId = before.at(1).toObject().value(QStringLiteral("id")).toInt();
        QCOMPARE(call(kDelete, {{QStringLiteral("ids"), QJsonArray {removedId}}}), 0);

        const QJsonArray after = page(1, 1000).value(QStringLiteral("rules")).toArray();
        QCOMPARE(after.size(), before.size() - 1);
        QJsonObject seen;
        for (const QJsonValue &r : after) {
            const int id = r.toObject().value(QStringLiteral("id")).toInt();
            QVERIFY2(id != removedId, "a deleted rule is gone from the list");
            if (id == changedId)
                seen = r.toObject();
        }
        // Equality of the whole object shows that 42 arrived and also that the update left the
        // other fields alone.
        QCOMPARE(seen, changed);
        // Every record carries every field of its class, set or not.
        QCOMPARE(seen.keys(), before.at(1).toObject().keys());
        // rule() does not send this field, so finding it shows that unset fields are listed as
        // well.
        QVERIFY(seen.contains(QStringLiteral("twelfth_field_unnamed")));

        // A refused write changes nothing.
        QCOMPARE(call(kDelete, {{QStringLiteral("ids"), QJsonArray {changedId, 99999}}}),
                 int(ZRP_ERR_NO_DATA));
        // changedId exists and only 99999 does not, so an unchanged list proves that the valid
        // half of the request was not carried out.
        QCOMPARE(page(1, 1000).value(QStringLiteral("rules")).toArray(), after);
    }

private:
    int call(const QString &className, const QJsonObject &request, QJsonObject *body = nullptr)
    {
        return m_admin->call(className, request, body);
    }

    // QCOMPARE returns without a value on failure and cannot be used in a function that returns
    // one. A failed request is therefore only logged, and callers notice it through the contents
    // of the body they get.
    QJsonObject page(int number, int size)
    {
        QJsonObject body;
        const int rc =
                call(kGet,
                     {{QStringLiteral("page_number"), number}, {QStringLiteral("page_size"), size}},
                     &body);
        if (rc != 0)
            qWarning("list request failed: %d", rc);
        return body;
    }

    // Declared before the client, so the server fixture is destroyed after it.
    PlatformdFixture m_pd;
    std::unique_ptr<PlatformClient> m_admin;
};

QTEST_GUILESS_MAIN(TestGenericLists)
#include "tst_genericlists.moc"
