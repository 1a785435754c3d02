// The comparison and snapshot cards of the live previews without a server: the texts and
// values a card derives from a comparison, the card list's cap, order, sizes and greeting
// request, and the over-temperature strip's cap, processed alarms and adding flag.

#include "app/core/PersonEntryHooks.h"
#include "app/settings/AppConfigHelper.h"
#include "media/facecards/CompareCardText.h"
#include "media/facecards/CompareWidget.h"
#include "media/facecards/CompareWidgetItem.h"
#include "media/facecards/PreviewSlideFlow.h"
#include "media/facecards/SnapWidget.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "resources/KtResources.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/controls/CircleWidget.h"
#include "widgets/picture/Piclab.h"
#include "widgets/pictureflow/PictureFlow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
ParlexSnapTargetSource cardSource(int alarmId = -99999, int present = 0, double temperature = 0,
                                  int state = 0)
{
    ParlexSnapTargetSource s;
    s.set_alarm_id(alarmId);
    s.set_temperature_present(present);
    s.set_temperature(temperature);
    s.set_temperature_state(state);
    s.set_device_type(15);
    s.set_notification_kind(0);
    s.set_recognition_flag(1);
    s.set_analysis_server_uid("IAU0001");
    s.set_channel_uid("KT0000000015_001");
    s.set_capture_time("2026-12-15 08:09:10");
    return s;
}

SnapComparesMessage cardResult(int personId, float score, int flag = 1)
{
    SnapComparesMessage r;
    r.source = cardSource();
    r.source.set_recognition_flag(flag);
    r.person.set_person_id(personId);
    r.person.set_person_group_id(personId > 0 ? 2 : -99999);
    r.person.set_score(score);
    ParlexArchive a;
    a.set_name(personId > 0 ? "Ada Lind" : "");
    r.person.set_archive(a);
    return r;
}
} // namespace

class TestFaceCards : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ringValue_data();
    void ringValue();
    void ageAroundTheBirthday_data();
    void ageAroundTheBirthday();
    void descriptionLines();
    void listKeepsThirtyNewestOnTop();
    void greetingOnceAfterACard_data();
    void greetingOnceAfterACard();
    void cardSizes_data();
    void cardSizes();
    void foreignCardsFollowTheSize();
    void stripKeepsThirtyNewestLeft();
    void processedAlarmsRemoveCards_data();
    void processedAlarmsRemoveCards();
    void stripPausesWhileThePointerRests();
    void slideSizes_data();
    void slideSizes();
    void newestSlideComesFirst();

private:
    QString picture(const QString &name);
    QTemporaryDir m_dir;
};

void TestFaceCards::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    QVERIFY(m_dir.isValid());
}

QString TestFaceCards::picture(const QString &name)
{
    const QString path = m_dir.filePath(name);
    QImage image(120, 140, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path);
    return path;
}

void TestFaceCards::ringValue_data()
{
    QTest::addColumn<int>("personId");
    QTest::addColumn<float>("score");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("value");
    QTest::newRow("match 0.873") << 5 << 0.873f << 1 << 87;
    // Fractions single precision holds just below their percent: the ring shows 82 and 94.
    QTest::newRow("match 0.82") << 5 << 0.82f << 1 << 82;
    QTest::newRow("match 0.94") << 5 << 0.94f << 1 << 94;
    QTest::newRow("match 0.995") << 5 << 0.995f << 1 << 99;
    QTest::newRow("match 1.0") << 5 << 1.0f << 1 << 100;
    QTest::newRow("stranger") << -99999 << 0.6f << 1 << 0;
    QTest::newRow("not recognised") << 5 << 0.9f << 0 << -100;
    QTest::newRow("not recognised stranger") << -99999 << 0.0f << -99999 << -100;
}

void TestFaceCards::ringValue()
{
    QFETCH(int, personId);
    QFETCH(float, score);
    QFETCH(int, flag);
    QFETCH(int, value);
    const SnapComparesMessage r = cardResult(personId, score, flag);
    QCOMPARE(CompareCardText::ringValue(r), value);
    CompareWidgetItem card(r, 11);
    QCOMPARE(card.ring()->value(), value);
    QCOMPARE(card.ring()->bottomText(), QStringLiteral("08:09:10"));
}

void TestFaceCards::ageAroundTheBirthday_data()
{
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("age");
    QTest::newRow("born December, now November")
            << "1990-12-03 00:00:00" << QDate(2026, 11, 20) << 35;
    QTest::newRow("day before the birthday") << "1990-11-21 00:00:00" << QDate(2026, 11, 20) << 35;
    QTest::newRow("on the birthday") << "1990-11-20 00:00:00" << QDate(2026, 11, 20) << 36;
    QTest::newRow("day after") << "1990-11-19 00:00:00" << QDate(2026, 11, 20) << 36;
    QTest::newRow("no date") << "unknown" << QDate(2026, 11, 20) << -1;
}

void TestFaceCards::ageAroundTheBirthday()
{
    QFETCH(QString, birthday);
    QFETCH(QDate, today);
    QFETCH(int, age);
    QCOMPARE(CompareCardText::ageOn(birthday, today), age);
}

void TestFaceCards::descriptionLines()
{
    // A stranger without a known gender: "/" and the age with up to six digits.
    QCOMPARE(CompareCardText::strangerLine(0, 34.5f), QStringLiteral("/34.5"));
    QCOMPARE(CompareCardText::strangerLine(0, 0.0f), QString());
    QCOMPARE(CompareCardText::strangerLine(0, 101.0f), QString());
    QVERIFY(CompareCardText::strangerLine(1, 30.0f).endsWith(QStringLiteral("/30")));
    ParlexArchive a;
    a.set_name("Ada Lind");
    a.set_gender(3);
    a.set_birthday("2026-01-01 00:00:00");
    // Age 0 is not shown.
    QCOMPARE(CompareCardText::personLine(a, QDate(2026, 6, 1)), QStringLiteral("Ada Lind"));
    a.set_birthday("1990-06-02 00:00:00");
    QCOMPARE(CompareCardText::personLine(a, QDate(2026, 6, 1)), QStringLiteral("Ada Lind/35"));
    QVERIFY(CompareCardText::isNegative(QStringLiteral("-1.0")));
    QVERIFY(!CompareCardText::isNegative(QString()));
    QVERIFY(!CompareCardText::isNegative(QStringLiteral("36.5")));
    // Operator text in a colour is escaped, never taken as markup.
    QVERIFY(!CompareCardText::colorText(QStringLiteral("<b>"), Qt::red).contains("<b>"));
}

void TestFaceCards::listKeepsThirtyNewestOnTop()
{
    CompareWidget list;
    for (int i = 1; i <= 31; ++i) {
        SnapComparesMessage r = cardResult(i, 0.9f);
        r.source.set_alarm_id(i);
        list.addCompareCard(r);
    }
    QCOMPARE(list.count(), CompareWidget::kMaxCount);
    auto alarmAt = [&list](int row) {
        return qobject_cast<CompareWidgetItem *>(list.cardAt(row))->record().source.get_alarm_id();
    };
    QCOMPARE(alarmAt(0), 31);
    QCOMPARE(alarmAt(29), 2); // the first one went
    QCOMPARE(list.listWidget()->item(0)->sizeHint(), QSize(310, 160));
}

void TestFaceCards::greetingOnceAfterACard_data()
{
    QTest::addColumn<int>("present");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("greetings");
    QTest::addColumn<QString>("temp");
    QTest::newRow("no temperature") << 0 << 0.0 << 0 << 1 << QString();
    QTest::newRow("over temperature") << 1 << 38.2 << 1 << 1 << QStringLiteral("38.2");
    QTest::newRow("below zero") << 1 << -1.0 << 0 << 0 << QStringLiteral("-1.0");
}

void TestFaceCards::greetingOnceAfterACard()
{
    QFETCH(int, present);
    QFETCH(double, temperature);
    QFETCH(int, state);
    QFETCH(int, greetings);
    QFETCH(QString, temp);
    CompareWidget list;
    QSignalSpy greeted(&list, &CompareWidget::faceRecognitionSuccess);
    SnapComparesMessage r = cardResult(5, 0.9f);
    r.source = cardSource(-99999, present, temperature, state);
    list.addCompareCard(r);
    auto *card = qobject_cast<CompareWidgetItem *>(list.cardAt(0));
    QVERIFY(card);
    QCOMPARE(card->temp(), temp);
    if (temp.startsWith(QLatin1Char('-')))
        QCOMPARE(card->temperatureLabel()->text(), QStringLiteral("..."));
    QCOMPARE(card->temperatureLabel()->isVisibleTo(card), present == 1);
    // Nothing at once; the request follows 100 ms later, once.
    QCOMPARE(greeted.count(), 0);
    QTest::qWait(400);
    QCOMPARE(greeted.count(), greetings);
    if (greetings) {
        const QList<QVariant> args = greeted.first();
        QCOMPARE(args.at(0).toString(), QStringLiteral("Ada Lind"));
        QCOMPARE(args.at(1).toString(), temp);
        QCOMPARE(args.at(2).toInt(), present ? state : 0);
        QCOMPARE(args.at(3).toString(), QStringLiteral("08:09:10"));
        QCOMPARE(args.at(4).toInt(), 2);
    }
}

void TestFaceCards::cardSizes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("0") << 0 << QSize(336, 156);
    QTest::newRow("1") << 1 << QSize(280, 130);
    QTest::newRow("2") << 2 << QSize(448, 208);
    QTest::newRow("3 keeps") << 3 << QSize(448, 208);
}

void TestFaceCards::cardSizes()
{
    QFETCH(int, kind);
    QFETCH(QSize, size);
    CompareWidget list;
    list.setCardSize(2);
    list.addCompareCard(cardResult(5, 0.9f));
    list.addCompareCard(cardResult(-99999, 0.0f));
    list.setCardSize(kind);
    QCOMPARE(list.cardSize(), size);
    for (int row = 0; row < list.count(); ++row) {
        QCOMPARE(list.listWidget()->item(row)->sizeHint(), size);
        QCOMPARE(list.cardAt(row)->minimumSize(), size);
    }
    // At its narrowest, with the vertical scroll bar showing, the list shows whole cards.
    for (int i = 0; i < CompareWidget::kMaxCount; ++i)
        list.addCard(new QLabel(QString::number(i)));
    list.resize(list.minimumSizeHint().width(), 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_VERIFY(list.listWidget()->verticalScrollBar()->isVisible());
    QVERIFY2(list.listWidget()->viewport()->width() >= size.width(),
             qPrintable(QString::number(list.listWidget()->viewport()->width())));
}

void TestFaceCards::foreignCardsFollowTheSize()
{
    CompareWidget list;
    list.setCardSize(1);
    for (int i = 0; i < 32; ++i)
        list.addCard(new QLabel(QString::number(i)));
    QCOMPARE(list.count(), CompareWidget::kMaxCount);
    QCOMPARE(qobject_cast<QLabel *>(list.cardAt(0))->text(), QStringLiteral("31"));
    QCOMPARE(list.cardAt(0)->size(), QSize(280, 130));
}

void TestFaceCards::stripKeepsThirtyNewestLeft()
{
    SnapWidget strip;
    const QString path = picture(QStringLiteral("s.png"));
    for (int i = 1; i <= 31; ++i)
        strip.appendPersonInfo(path, cardSource(i, 1, 38.5, 1));
    QCOMPARE(strip.count(), SnapWidget::kMaxCount);
    QCOMPARE(SnapWidget::sourceOf(strip.cardAt(0)).get_alarm_id(), 31);
    QCOMPARE(SnapWidget::sourceOf(strip.cardAt(29)).get_alarm_id(), 2);
    QCOMPARE(strip.cardAt(0)->getType(), 8);
    QCOMPARE(strip.listWidget()->item(0)->sizeHint(), QSize(100, 110));
    // A picture that does not load adds nothing.
    strip.appendPersonInfo(m_dir.filePath(QStringLiteral("none.png")), cardSource(99, 1, 38, 1));
    QCOMPARE(SnapWidget::sourceOf(strip.cardAt(0)).get_alarm_id(), 31);
    // Without a temperature the card is a plain snapshot card.
    strip.appendPersonInfo(path, cardSource(100));
    QCOMPARE(strip.cardAt(0)->getType(), 6);
}

void TestFaceCards::processedAlarmsRemoveCards_data()
{
    QTest::addColumn<QList<int>>("processed");
    QTest::addColumn<QList<int>>("left");
    // Cards hold alarms 5 4 3 2 1 (newest first).
    QTest::newRow("one") << QList<int> {3} << QList<int> {5, 4, 2, 1};
    QTest::newRow("adjacent") << QList<int> {4, 3} << QList<int> {5, 2, 1};
    QTest::newRow("first and last") << QList<int> {5, 1} << QList<int> {4, 3, 2};
    QTest::newRow("unknown") << QList<int> {9} << QList<int> {5, 4, 3, 2, 1};
    QTest::newRow("all") << QList<int> {1, 2, 3, 4, 5} << QList<int> {};
}

void TestFaceCards::processedAlarmsRemoveCards()
{
    QFETCH(QList<int>, processed);
    QFETCH(QList<int>, left);
    SnapWidget strip;
    const QString path = picture(QStringLiteral("p.png"));
    for (int i = 1; i <= 5; ++i)
        strip.appendPersonInfo(path, cardSource(i, 1, 38.5, 1));
    QVector<ParlexSnapTargetSource> sources;
    for (int id : processed)
        sources << cardSource(id);
    strip.slotOverTempAlarmProcessFinished(sources);
    QList<int> got;
    for (int row = 0; row < strip.count(); ++row)
        got << SnapWidget::sourceOf(strip.cardAt(row)).get_alarm_id();
    QCOMPARE(got, left);
}

void TestFaceCards::stripPausesWhileThePointerRests()
{
    SnapWidget strip;
    const QString path = picture(QStringLiteral("r.png"));
    strip.appendPersonInfo(path, cardSource(1, 1, 38.5, 1));
    Piclab *card = strip.cardAt(0);
    emit card->signalStopRefresh();
    QVERIFY(!strip.isAdding());
    // Lost, not queued.
    strip.appendPersonInfo(path, cardSource(2, 1, 38.5, 1));
    QCOMPARE(strip.count(), 1);
    emit card->signalRefresh();
    QVERIFY(strip.isAdding());
    strip.appendPersonInfo(path, cardSource(3, 1, 38.5, 1));
    QCOMPARE(strip.count(), 2);

    // The add button opens the entry dialog with the card's picture and pauses the strip
    // until the dialog closes.
    QString opened;
    QWidget *made = nullptr;
    PersonEntryHooks::setEntry(
            [&made](QWidget *parent) {
                made = new QWidget(parent);
                return made;
            },
            [&opened](QWidget *, const QString &path) { opened = path; });
    QSignalSpy paused(&strip, &SnapWidget::signalStopSnapRefresh);
    emit strip.cardAt(0)->signalAdd();
    QCOMPARE(paused.count(), 1);
    QVERIFY(!strip.isAdding());
    QCOMPARE(opened, path);
    QCOMPARE(strip.personDialog(), made);
    strip.slotCloseAdd();
    QVERIFY(strip.isAdding());
    PersonEntryHooks::setEntry(nullptr, nullptr);
}

void TestFaceCards::slideSizes_data()
{
    QTest::addColumn<int>("cardSize");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("big") << 1 << QSize(472, 603);
    QTest::newRow("middle") << 2 << QSize(378, 483);
    QTest::newRow("small") << 3 << QSize(330, 422);
    QTest::newRow("unknown") << 0 << QSize();
    QTest::newRow("unset") << -99999 << QSize();
}

void TestFaceCards::slideSizes()
{
    QFETCH(int, cardSize);
    QFETCH(QSize, expected);
    QCOMPARE(PreviewSlideFlow::slideSize(cardSize), expected);
}

void TestFaceCards::newestSlideComesFirst()
{
    // Slides told apart by their colour: until the strip is full they are added at the end;
    // then each new one takes the first place and the oldest drops out.
    auto slide = [](int n) {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(QColor(n * 20, 0, 0));
        return image;
    };
    auto red = [](const QImage &image) { return qRed(image.pixel(0, 0)); };
    PictureFlow flow;
    PreviewSlideFlow::pushSlide(nullptr, slide(1), 3);
    for (int n = 1; n <= 3; ++n)
        PreviewSlideFlow::pushSlide(&flow, slide(n), 3);
    QCOMPARE(flow.slideCount(), 3);
    QCOMPARE(red(flow.slideAt(0).convertToFormat(QImage::Format_ARGB32)), 20);
    QCOMPARE(red(flow.slideAt(2).convertToFormat(QImage::Format_ARGB32)), 60);
    PreviewSlideFlow::pushSlide(&flow, slide(4), 3);
    PreviewSlideFlow::pushSlide(&flow, slide(5), 3);
    QCOMPARE(flow.slideCount(), 3);
    QCOMPARE(red(flow.slideAt(0).convertToFormat(QImage::Format_ARGB32)), 100);
    QCOMPARE(red(flow.slideAt(1).convertToFormat(QImage::Format_ARGB32)), 80);
    QCOMPARE(red(flow.slideAt(2).convertToFormat(QImage::Format_ARGB32)), 20);
}

QTEST_MAIN(TestFaceCards)
#include "tst_facecards.moc"
