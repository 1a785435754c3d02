// A search page's default range ends now, and keeps ending now until the operator sets a
// range: on every search page the end moves to the clock when the page is shown again (back
// from another tab) and when a search starts; a range the operator set stays as set, shown
// again and searched again.

#include "pages/accesscontrol/HistoricalRecord.h"
#include "pages/dashboard/charts/BasicChart.h"
#include "pages/face/FaceInstall.h"
#include "pages/face/attrsearch/FormPersonFielded.h"
#include "pages/face/comparesearch/AICompareSearchWidget.h"
#include "pages/face/library/templib/TempLibFilterDlg.h"
#include "pages/face/personcar/PersonCarSearchWidget.h"
#include "pages/face/search/PlatformFaceSearchLeftWidget.h"
#include "pages/plates/search/AiSearchWidget.h"
#include "pages/system/oplog/LogWidget.h"
#include "pages/thermal/ThermalInstall.h"
#include "pages/thermal/health/HealthSearchWidget.h"
#include "pages/thermal/history/ThermalHistoryTemperatureWidget.h"
#include "pages/thermal/retrieval/FormSnapshotRetrieval.h"
#include "resources/KtResources.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/calendar/SearchSpanClock.h"

#include <functional>
#include <memory>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QtTest>

namespace {

// One search page: how it is made and how its search starts.
struct SearchRangePage
{
    std::function<QWidget *()> make;
    std::function<void(QWidget *page)> search;
    bool hourly = false; // a chart of hours: its end moves with the hour
};

template<class Page>
std::function<void(QWidget *)> searchRangeBy(void (Page::*search)())
{
    return [search](QWidget *w) { (static_cast<Page *>(w)->*search)(); };
}

// The text of a span "begin~end" as the operator's choice, each part as long as the editor's.
QString searchRangeChosenText(const QString &shown)
{
    const QString begin = shown.section(QLatin1Char('~'), 0, 0);
    const QString end = shown.section(QLatin1Char('~'), 1, 1);
    return QStringLiteral("2026-01-01 00:00:00").left(begin.size()) + QLatin1Char('~') +
            QStringLiteral("2026-01-20 23:59:59").left(end.size());
}

} // namespace

class TestSweepSearchRanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endFollowsTheClockUntilSet_data();
    void endFollowsTheClockUntilSet();

private:
    QMap<QString, SearchRangePage> m_pages;
    qint64 m_nShift = 0; // seconds the charts' clock runs ahead
};

void TestSweepSearchRanges::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    Node::registerMetaTypes();
    FaceInstall::install();
    ThermalInstall::install();
    m_pages.insert(QStringLiteral("temperature history"),
                   {[] { return new ThermalHistoryTemperatureWidget; },
                    searchRangeBy(&ThermalHistoryTemperatureWidget::on_pushButtonSearch_clicked)});
    m_pages.insert(QStringLiteral("plate search"),
                   {[] { return new AiSearchWidget; },
                    searchRangeBy(&AiSearchWidget::on_pushButtonFind_clicked)});
    m_pages.insert(QStringLiteral("person and vehicle search"),
                   {[] { return new PersonCarSearchWidget; },
                    searchRangeBy(&PersonCarSearchWidget::on_pushButtonsearch_clicked)});
    m_pages.insert(QStringLiteral("face search"),
                   {[] { return new PlatformFaceSearchLeftWidget; },
                    [](QWidget *w) {
                        static_cast<PlatformFaceSearchLeftWidget *>(w)->startSearch(1, 50);
                    }});
    m_pages.insert(QStringLiteral("face attribute search"),
                   {[] { return new FormPersonFielded; },
                    searchRangeBy(&FormPersonFielded::on_pushButtonQuery_clicked)});
    m_pages.insert(QStringLiteral("comparison search"),
                   {[] { return new AICompareSearchWidget; },
                    searchRangeBy(&AICompareSearchWidget::on_pushButtonSearch_clicked)});
    m_pages.insert(QStringLiteral("temperature snapshot search"),
                   {[] { return new FormSnapshotRetrieval; },
                    searchRangeBy(&FormSnapshotRetrieval::slot_pushButtonFind_clicked)});
    m_pages.insert(QStringLiteral("health search"),
                   {[] { return new HealthSearchWidget; },
                    searchRangeBy(&HealthSearchWidget::on_pushButtonSearch_clicked)});
    m_pages.insert(QStringLiteral("access records"),
                   {[] { return new HistoricalRecord; },
                    [](QWidget *w) { static_cast<HistoricalRecord *>(w)->selectDevice(1); }});
    m_pages.insert(
            QStringLiteral("operation log"),
            {[] { return new LogWidget; }, searchRangeBy(&LogWidget::on_pushButtonSearch_clicked)});
    m_pages.insert(QStringLiteral("temporary library filter"),
                   {[] {
                        auto *filter = new TempLibFilterDlg;
                        filter->initFilterItems();
                        filter->setTimeTypeIndex(1); // a range of its own
                        return filter;
                    },
                    [](QWidget *w) {
                        static_cast<TempLibFilterDlg *>(w)->on_pushButtonOk_clicked();
                        w->show(); // OK hides the filter
                    }});
    m_pages.insert(QStringLiteral("statistics chart"),
                   {[this] {
                        auto *chart = new BasicChart(nullptr, 8);
                        chart->setClock(
                                [this] { return QDateTime::currentDateTime().addSecs(m_nShift); });
                        return chart;
                    },
                    searchRangeBy(&BasicChart::slotSearch), true});
}

void TestSweepSearchRanges::endFollowsTheClockUntilSet_data()
{
    QTest::addColumn<QString>("page");
    for (const QString &name : m_pages.keys())
        QTest::newRow(qPrintable(name)) << name;
}

void TestSweepSearchRanges::endFollowsTheClockUntilSet()
{
    QFETCH(QString, page);
    const SearchRangePage &kind = m_pages.value(page);
    std::unique_ptr<QWidget> shown(kind.make());
    shown->resize(1400, 900);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // What the page does once it first showed is done.
    if (auto *base = qobject_cast<BaseWidget *>(shown.get()))
        QTRY_VERIFY(!base->isFirstShow());
    const QList<SearchSpanClock *> clocks = shown->findChildren<SearchSpanClock *>();
    QCOMPARE(clocks.size(), 1);
    SearchSpanClock *clock = clocks.first();
    const QDateTime opened = clock->end();
    QVERIFY(opened.isValid());
    const auto later = [this, &kind](const QDateTime &than) {
        if (kind.hourly)
            m_nShift += 3600;
        const qint64 ahead = kind.hourly ? m_nShift : 0;
        QTRY_VERIFY(QDateTime::currentDateTime().addSecs(ahead) >= than.addSecs(2));
    };

    // Shown again after a while (back from another tab): the end is now.
    later(opened);
    shown->hide();
    shown->show();
    const QDateTime again = clock->end();
    QVERIFY2(again > opened, qPrintable(again.toString(Qt::ISODate)));
    // A search a while later reaches up to then.
    later(again);
    kind.search(shown.get());
    QVERIFY2(clock->end() > again, qPrintable(clock->end().toString(Qt::ISODate)));
    QVERIFY(clock->isFollowing());

    // The operator sets a range: it stays, shown again and searched again.
    auto *edit = qobject_cast<QDateTimeEdit *>(clock->editor());
    auto *span = qobject_cast<QLineEdit *>(clock->editor());
    QVERIFY(edit || span);
    if (edit)
        edit->setDateTime(QDateTime::currentDateTime().addSecs(-600));
    else
        span->setText(searchRangeChosenText(span->text()));
    const QDateTime chosen = clock->end();
    later(chosen);
    shown->hide();
    shown->show();
    kind.search(shown.get());
    QCOMPARE(clock->end(), chosen);
    QVERIFY(!clock->isFollowing());
}

QTEST_MAIN(TestSweepSearchRanges)
#include "tst_sweep_search_ranges.moc"
