// The alarm chart page against platformd's demo data: one bar per organization with the
// alarms the server stored.

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/dashboard/charts/BasicChart.h"
#include "pages/dashboard/charts/BasicChartForm.h"
#include "pages/dashboard/charts/DataStaticsWidget.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexCommon.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexUsersMeta.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/StoredRecords.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

namespace {

// QJsonObject::value() gives an undefined value for a missing key and toInt() turns that into 0,
// so an absent field and a stored 0 read alike. Where the two must differ, as with reason_id
// below, the code calls toInt() with its own default instead.
int intOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toInt();
}

// The temperature statistics page shown, and its chart page of that service type (null when
// it has none).
BasicChart *showTemperaturePage(DataStaticsWidget &statistics, int type)
{
    statistics.setStatisticsGroup(1);
    statistics.resize(1400, 900);
    statistics.show();
    BasicChart *shown = nullptr;
    // The loop runs to the end, so the last page of the type would win if two had it. The pointer
    // is one of the pages `statistics` hands out, and the callers use it only while that local
    // widget is in scope.
    for (BasicChart *chart : statistics.chartPages())
        if (chart->serviceType() == type)
            shown = chart;
    return shown;
}

} // namespace

// Compares what the chart pages show with figures worked out again from the server's stored
// records. initTestCase() starts the server and logs the ZrpClient singleton in; the test
// functions after it rely on that one session and read the records through m_pd.dataDir(). The
// pages fill asynchronously, so a test first waits for the page's data with
// QTRY_VERIFY_WITH_TIMEOUT, which keeps the event loop running, and only then compares.
class TestBasicChartPlatform : public QObject
{
    Q_OBJECT

private:
    // A member and not a local of initTestCase(), because the tests need the server and its data
    // directory after that function has returned.
    PlatformdFixture m_pd;

private slots:
    void initTestCase()
    {
        // Replaces the client's restart handler with one that does nothing, before the login can
        // give the client any cause to call it.
        ZrpClient::setRestartHandler([] {});
        // A week of stored events, as the bundled settings ask for more.
        PlatformdFixture::Options options;
        options.settings.insert(QStringLiteral("Seed/StatisticsDays"), QStringLiteral("7"));
        // A failed check in initTestCase() makes Qt Test skip the remaining test functions, so
        // none of them runs without a server or a login.
        QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
    }

    void alarmsPerOrganization()
    {
        BasicChart page(nullptr, 1);
        page.setServiceType(1);
        page.resize(1400, 900);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.chartViews().isEmpty(), 10000);
        page.on_pushButtonDay_clicked();
        page.form()->comboBoxOrgType->setCurrentIndex(0); // the organization and those below
        // Waits for at least two bars, the root and one region: a single bar could not show that
        // the alarms are split by organization.
        QTRY_VERIFY_WITH_TIMEOUT(page.barDataList().size() > 1, 10000);

        // What the server stored: the alarms of the range per root and region, each with its
        // sub-organizations.
        const QStringList range = page.form()->lineEdit->text().split(QLatin1Char('~'));
        // The page's range reads "from~to" in whole days. With the times added, both bounds
        // compare as plain text with the stored timestamps, both ends included; this works because
        // year, month, day and time stand in that order at fixed width.
        const QString from = range.at(0) + QStringLiteral(" 00:00:00");
        const QString to = range.at(1) + QStringLiteral(" 23:59:59");
        QHash<int, int> parent;
        QHash<int, QString> names;
        for (const QJsonObject &g :
             test_store::storedRecords(m_pd.dataDir(), QStringLiteral("ParlexGroup"))) {
            parent.insert(intOf(g, "id"), intOf(g, "group_parent_id"));
            names.insert(intOf(g, "id"), g.value(QStringLiteral("group_name")).toString());
        }
        QHash<int, int> orgOfDevice;
        for (const QJsonObject &d :
             test_store::storedRecords(m_pd.dataDir(), QStringLiteral("ParlexDevice")))
            orgOfDevice.insert(intOf(d, "id"), intOf(d, "group_id"));
        // Joins channel to device to organization, so that an alarm, which carries just the
        // channel's uid, can be placed. value() gives organization 0 for a channel whose device is
        // not in the hash.
        QHash<QString, int> orgOfChannel;
        for (const QJsonObject &c :
             test_store::storedRecords(m_pd.dataDir(), QStringLiteral("ParlexChannel")))
            orgOfChannel.insert(c.value(QStringLiteral("channel_uid")).toString(),
                                orgOfDevice.value(intOf(c, "device_id")));
        // The root and its direct children start at 0, so a region without alarms must still have
        // its bar. Deeper organizations get no entry; their alarms count for the region above
        // them.
        QHash<int, int> expected {{1, 0}};
        for (auto it = parent.begin(); it != parent.end(); ++it)
            if (it.value() == 1 && it.key() != 1)
                expected.insert(it.key(), 0);
        for (const QJsonObject &a :
             test_store::storedRecords(m_pd.dataDir(), QStringLiteral("ParlexAlarmMessage"))) {
            const QString time = a.value(QStringLiteral("alarm_time")).toString();
            const QString uid = a.value(QStringLiteral("uid")).toString();
            if (time < from || time > to || !orgOfChannel.contains(uid))
                continue;
            // Climbs from the alarm's organization to the root and counts the alarm at each
            // expected organization on the way. For organization 7 under region 3 under root 1, 7
            // has no entry, then 3 and 1 each gain one. The break at 1 comes before the step to
            // the parent, as a root that is its own parent would otherwise be counted on every
            // hop; the limit of ten hops ends a loop in the stored parents.
            for (int org = orgOfChannel.value(uid), hops = 0; hops < 10; ++hops) {
                if (expected.contains(org))
                    ++expected[org];
                if (org == 1 || !parent.contains(org))
                    break;
                org = parent.value(org);
            }
        }
        // Keyed by name, so two bars of the same name would fall into one entry and the size
        // comparison below would fail.
        QHash<QString, int> shown;
        for (const auto &bar : page.barDataList())
            shown.insert(bar.first, bar.second);
        QCOMPARE(shown.size(), expected.size());
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // Names as the page shows them (keys translate to themselves here).
            QVERIFY2(shown.contains(names.value(it.key())), qPrintable(names.value(it.key())));
            QCOMPARE(shown.value(names.value(it.key())), it.value());
        }
        // Without stored alarms the comparisons above would pass on zeros alone, and the order of
        // the bars would prove nothing.
        QVERIFY(expected.value(1) > 0);
        // The root's bar comes first (descending) and its details are shown.
        QCOMPARE(page.barDataList().first().second, expected.value(1));
        QVERIFY(!page.lineDataList().isEmpty());
    }

    // The demo's measurements of today are linked to person groups and persons: both
    // temperature tabs draw their bars, with titles.
    void temperatureOfGroupsAndPersons_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("person groups") << 5;
        QTest::newRow("persons") << 6;
    }

    void temperatureOfGroupsAndPersons()
    {
        QFETCH(int, type);
        // As the temperature statistics page shows them: tabs shown after the first.
        DataStaticsWidget statistics;
        BasicChart *shown = showTemperaturePage(statistics, type);
        QVERIFY(shown);
        // Lets the event loop run for a second while the first tab is still the current one, so
        // the page is tested after having waited hidden.
        QTest::qWait(1000);
        statistics.tabWidget()->setCurrentWidget(shown);
        BasicChart &page = *shown;
        QTRY_VERIFY_WITH_TIMEOUT(page.form()->comboBox->count() > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page.barDataList().isEmpty(), 10000);
        // Bars may exist with a count of 0, so their presence is not enough: the sum must be
        // positive. On failure the message lists the names of the bars.
        int total = 0;
        for (const auto &bar : page.barDataList())
            total += bar.second;
        QVERIFY2(total > 0, qPrintable(BasicChart::getNameList(page.barDataList()).join(',')));
        QVERIFY(!page.chartViews().isEmpty());
        // isVisible() is true only when all the parents are shown too, which is why the tab had to
        // be made current first.
        QVERIFY(page.form()->labelBarChartTitle->isVisible());
        QVERIFY(!page.form()->labelBarChartTitle->text().isEmpty());
    }

    // The person temperature page's pie is titled by reason: its slices are the reasons of the
    // first person's over-temperature measurements as platformd stored them, those without a
    // reason in one slice, never a day.
    void personPieIsByReason()
    {
        DataStaticsWidget statistics;
        BasicChart *shown = showTemperaturePage(statistics, 6);
        QVERIFY(shown);
        statistics.tabWidget()->setCurrentWidget(shown);
        BasicChart &page = *shown;
        QTRY_VERIFY_WITH_TIMEOUT(!page.devDataList().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page.lineDataList().isEmpty(), 10000);
        // The second part of an entry is the person's id as text, and it is matched with person_id
        // in the stored records below.
        const int person = page.devDataList().first().second.toInt();
        const QStringList range = page.form()->lineEdit->text().split(QLatin1Char('~'));
        QCOMPARE(range.size(), 2);
        const QString from = range.at(0) + QStringLiteral(" 00:00:00");
        const QString to = range.at(1) + QStringLiteral(" 23:59:59");
        QMap<QString, int> expected;
        for (const QJsonObject &t :
             test_store::storedRecords(m_pd.dataDir(), QStringLiteral("TemperatureRecord"))) {
            const QString time = t.value(QStringLiteral("time")).toString();
            if (intOf(t, "person_id") != person || intOf(t, "temperature_class") == 0 ||
                time < from || time > to)
                continue;
            // A default of -1 keeps "no reason stored" apart from a reason with id 0.
            const int reason = t.value(QStringLiteral("reason_id")).toInt(-1);
            QString name = AppLanguageTr::text(QStringLiteral("TK_WithoutReason"));
            if (reason >= 0) {
                // A reason the client does not know is expected under its bare number. Counting
                // goes by the final name, so two reasons that translate alike share one entry.
                const ParlexOverTemperatureReason *known =
                        ZrpClient::instance()->getOverTempReasonById(reason);
                name = known
                        ? AppTranslationHelper::translate(known->get_reason_type_name().c_str())
                        : QString::number(reason);
            }
            ++expected[name];
        }
        // Guards the comparison below, which would also hold between two empty maps.
        QVERIFY2(!expected.isEmpty(), "the demo's first person has no over-temperature figures");
        QMap<QString, int> slices;
        // Slices of the same name are added up, as the expected counts are.
        for (const auto &slice : page.pieDataList())
            slices[slice.first] += slice.second;
        QCOMPARE(slices, expected);
        // The line chart's points carry the days, so none of their names may turn up as a slice.
        for (const auto &point : page.lineDataList())
            QVERIFY2(!slices.contains(point.first), qPrintable(point.first));
        const QString title = page.form()->labelPieChartTitle->text();
        QVERIFY2(title.contains(
                         AppLanguageTr::text(QStringLiteral("TK_TemperatureStatisticsOfType"))),
                 qPrintable(title));
    }
};

QTEST_MAIN(TestBasicChartPlatform)
#include "tst_basicchartplatform.moc"
