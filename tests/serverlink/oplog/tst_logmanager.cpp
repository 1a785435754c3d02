// The operation log: the note of each option, entries sent by the log task in the order they
// were queued, the logout signal after the entries before it, and the log search platformd
// answers by time range, user, keyword and options.

#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

QMap<QString, QString> translationTable(const QString &path)
{
    QMap<QString, QString> table;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return table;
    QDomDocument doc;
    if (!doc.setContent(&f))
        return table;
    const QDomNodeList items = doc.documentElement().elementsByTagName(QStringLiteral("Item"));
    for (int i = 0; i < items.size(); ++i) {
        const QDomElement e = items.at(i).toElement();
        table.insert(e.attribute(QStringLiteral("Key")), e.attribute(QStringLiteral("Value")));
    }
    return table;
}

// The entries whose note holds the marker, oldest first.
QStringList notesWith(const QString &marker)
{
    std::vector<ParlexLog> logs;
    if (!CuZRPClientLogManager::instance()->getUserLog(1, 1000, QString(), marker, QString(),
                                                       QString(), {}, logs))
        return {QStringLiteral("<search failed>")};
    QStringList notes;
    for (auto it = logs.rbegin(); it != logs.rend(); ++it)
        notes << QString::fromStdString(it->get_log_note());
    return notes;
}

} // namespace

class TestLogManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

    bool loginAs(const std::string &user, const std::string &password)
    {
        return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                            QString::fromStdString(user),
                                            QString::fromStdString(password));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
    }

    void cleanup() { m_pd.clearFaults(); }

    // Without a language loaded a key stands for its text.
    void noteText_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("note");
        QTest::newRow("login") << 1 << ""
                               << "TK_Login";
        QTest::newRow("logout") << 2 << ""
                                << "TK_Logout";
        QTest::newRow("with detail, no space") << 16 << "Camera 1"
                                               << "TK_StartPreview[Camera 1]";
        QTest::newRow("last of the table") << 33 << "x"
                                           << "TK_OtherInfo[x]";
        QTest::newRow("gap 18: only the detail") << 18 << "Camera 2"
                                                 << "[Camera 2]";
        QTest::newRow("gap 19") << 19 << ""
                                << "";
        QTest::newRow("gap 24") << 24 << "d"
                                << "[d]";
        QTest::newRow("outside the table") << 99 << ""
                                           << "";
        QTest::newRow("negative") << -1 << ""
                                  << "";
    }

    void noteText()
    {
        QFETCH(int, option);
        QFETCH(QString, detail);
        QFETCH(QString, note);
        QCOMPARE(CuZRPClientLogManager::makeLogNote(option, detail), note);
    }

    // Every option of the table has its text in English and Chinese.
    void everyOptionIsTranslated()
    {
        ktInitResources();
        QMap<QString, QString> en, zh;
        for (const QString &area : {QStringLiteral("oplog"), QStringLiteral("shell")}) {
            const auto e =
                    translationTable(QStringLiteral(":/translations/en_us/%1.xml").arg(area));
            const auto z =
                    translationTable(QStringLiteral(":/translations/zh_cn/%1.xml").arg(area));
            for (auto it = e.begin(); it != e.end(); ++it)
                en.insert(it.key(), it.value());
            for (auto it = z.begin(); it != z.end(); ++it)
                zh.insert(it.key(), it.value());
        }
        int keys = 0;
        for (int option = -1; option < 40; ++option) {
            const QString key = CuZRPClientLogManager::getLogOptionKey(option);
            if (key.isEmpty())
                continue;
            ++keys;
            QVERIFY2(!en.value(key).isEmpty(), qPrintable(key));
            QVERIFY2(!zh.value(key).isEmpty(), qPrintable(key));
        }
        QCOMPARE(keys, 33);
    }

    // Entries queued quickly reach platformd in the order queued, with the logged-in user as
    // author and the note built from option and detail.
    void entriesReachThePlatformInOrder()
    {
        CuZRPClientLogManager *m = CuZRPClientLogManager::instance();
        QStringList expected;
        for (int i = 0; i < 12; ++i) {
            const QString detail = QStringLiteral("order-%1").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY(m->addUserLog(16 + (i % 2), detail));
            expected << CuZRPClientLogManager::makeLogNote(16 + (i % 2), detail);
        }
        QTRY_COMPARE(notesWith(QStringLiteral("order-")), expected);
        std::vector<ParlexLog> logs;
        QVERIFY(m->getUserLog(1, 1, QString(), QStringLiteral("order-11"), QString(), QString(), {},
                              logs));
        QCOMPARE(int(logs.size()), 1);
        QCOMPARE(logs[0].get_user_name(), m_pd.adminUser());
        QCOMPARE(logs[0].get_type_option_id(), 17);
        QVERIFY(QDateTime::fromString(QString::fromStdString(logs[0].get_create_time()),
                                      QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                        .isValid());
    }

    // The logout entry: loginoutfinished once, after the entries queued before it were sent.
    void logoutSignalsAfterEarlierEntries()
    {
        CuZRPClientLogManager *m = CuZRPClientLogManager::instance();
        QSignalSpy finished(m, &CuZRPClientLogManager::loginoutfinished);
        int pendingAtSignal = -1;
        connect(m, &CuZRPClientLogManager::loginoutfinished, this,
                [&] { pendingAtSignal = m->pendingLogCount(); });
        QStringList expected;
        for (int i = 0; i < 5; ++i) {
            const QString detail = QStringLiteral("before-out-%1").arg(i);
            m->addUserLog(31, detail);
            expected << CuZRPClientLogManager::makeLogNote(31, detail);
        }
        m->addUserLog(2, QStringLiteral("before-out-logout"));
        expected << CuZRPClientLogManager::makeLogNote(2, QStringLiteral("before-out-logout"));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(pendingAtSignal, 0);
        QTRY_COMPARE(notesWith(QStringLiteral("before-out-")), expected);
        QTest::qWait(300);
        QCOMPARE(finished.count(), 1);
        disconnect(m, &CuZRPClientLogManager::loginoutfinished, this, nullptr);
    }

    void searchFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("range in 2030") << "future";
        QTest::newRow("the last four days") << "recent";
        QTest::newRow("a user name does not narrow an administrator's search") << "user";
        QTest::newRow("keyword") << "keyword";
        QTest::newRow("options 20 and 21") << "options";
    }

    // Each filter over the seeded entries gives exactly those that match it, newest first.
    void searchFilters()
    {
        QFETCH(QString, filter);
        CuZRPClientLogManager *m = CuZRPClientLogManager::instance();
        std::vector<ParlexLog> all;
        QVERIFY(m->getUserLog(1, 1000, QString(), QString(), QString(), QString(), {}, all));
        QVERIFY(all.size() >= 14);
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        const QString from = QDateTime::currentDateTime().addDays(-4).toString(format);
        const QString to = QDateTime::currentDateTime().addSecs(3600).toString(format);
        QString user, keyword, begin, end;
        std::vector<int> options;
        std::function<bool(const ParlexLog &)> expected;
        if (filter == "future") {
            begin = QStringLiteral("2030-01-01 00:00:00");
            end = QStringLiteral("2030-12-31 23:59:59");
            expected = [](const ParlexLog &) { return false; };
        } else if (filter == "recent") {
            begin = from;
            end = to;
            expected = [&](const ParlexLog &l) {
                const QString t = QString::fromStdString(l.get_create_time());
                return t >= from && t <= to;
            };
        } else if (filter == "user") {
            // Administrators see every entry, whatever user name the search carries.
            user = QString::fromStdString(m_pd.operatorUser());
            expected = [](const ParlexLog &) { return true; };
        } else if (filter == "keyword") {
            keyword = QStringLiteral("camera 003");
            expected = [](const ParlexLog &l) {
                return QString::fromStdString(l.get_log_note())
                        .contains(QStringLiteral("Camera 003"), Qt::CaseInsensitive);
            };
        } else {
            options = {20, 21};
            expected = [](const ParlexLog &l) {
                return l.get_type_option_id() == 20 || l.get_type_option_id() == 21;
            };
        }
        int want = 0;
        for (const ParlexLog &l : all)
            want += expected(l) ? 1 : 0;
        std::vector<ParlexLog> found;
        QVERIFY(m->getUserLog(1, 1000, user, keyword, begin, end, options, found));
        QCOMPARE(int(found.size()), want);
        QCOMPARE(m->getPageInfo().totalCount, want);
        for (size_t i = 0; i < found.size(); ++i) {
            QVERIFY(expected(found[i]));
            if (i > 0)
                QVERIFY(found[i - 1].get_create_time() >= found[i].get_create_time());
        }
        if (filter != "future")
            QVERIFY(want > 0);
    }

    void searchPagingAndFailure()
    {
        CuZRPClientLogManager *m = CuZRPClientLogManager::instance();
        std::vector<ParlexLog> page;
        QVERIFY(m->getUserLog(2, 5, QString(), QString(), QString(), QString(), {}, page));
        const ZrpPageInfo info = m->getPageInfo();
        QCOMPARE(info.pageNumber, 2);
        QCOMPARE(info.pageSize, 5);
        QCOMPARE(info.pageCount, (info.totalCount + 4) / 5);
        QCOMPARE(int(page.size()), 5);

        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetUserLogRequestMessage"), -6161, 0, false, 1));
        const std::vector<ParlexLog> before = page;
        QVERIFY(!m->getUserLog(1, 50, QString(), QString(), QString(), QString(), {}, page));
        QCOMPARE(m->getLastErrorCode(), -6161);
        QCOMPARE(page.size(), before.size());
        QCOMPARE(m->getPageInfo().pageNumber, 2);
        QCOMPARE(m->getPageInfo().totalCount, info.totalCount);

        QVERIFY(!m->getUserLog(1, 50, QString(), QString(), QStringLiteral("last week"), QString(),
                               {}, page));
        QCOMPARE(m->getLastErrorCode(), int(ZRP_ERR_INVALID_PARAM));
    }

    // An operator reads only their own entries; an entry names who was logged in, whatever it
    // claims.
    void operatorReadsOwnEntries()
    {
        QVERIFY(loginAs(m_pd.operatorUser(), m_pd.operatorPassword()));
        CuZRPClientLogManager *m = CuZRPClientLogManager::instance();
        m->addUserLog(16, QStringLiteral("operator-entry"));
        QTRY_COMPARE(notesWith(QStringLiteral("operator-entry")).size(), 1);
        std::vector<ParlexLog> mine;
        QVERIFY(m->getUserLog(1, 1000, QString(), QString(), QString(), QString(), {}, mine));
        QVERIFY(!mine.empty());
        for (const ParlexLog &l : mine)
            QCOMPARE(l.get_user_name(), m_pd.operatorUser());
        std::vector<ParlexLog> admins;
        QVERIFY(m->getUserLog(1, 1000, QString::fromStdString(m_pd.adminUser()), QString(),
                              QString(), QString(), {}, admins));
        // Another user's name in the search shows none of that user's entries.
        for (const ParlexLog &l : admins)
            QCOMPARE(l.get_user_name(), m_pd.operatorUser());
        QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
    }
};

QTEST_MAIN(TestLogManager)
#include "tst_logmanager.moc"
