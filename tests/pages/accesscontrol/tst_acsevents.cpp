// The events tab fed with synthetic punches: at most 50 rows, newest on top, numbered by
// arrival; stop refresh drops punches; View finds its punch by card and time; a face punch
// whose picture names would leave the cache fetches nothing.
#include "tests/pages/accesscontrol/AcsTestMain.h"

#include "pages/accesscontrol/AcsEventRecord.h"
#include "pages/accesscontrol/PersonInfoDlg.h"
#include "pages/accesscontrol/RealTimeEvent.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/table/KtTableView.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>

namespace {

// Builds the message for one punch: one matched person plus one snapshot source. The card goes
// into the certificate number, which the page uses as its card text, and into the name. Both
// picture addresses are empty unless given, so a test that is not about pictures has none to
// fetch.
ParlexCompareNotifyMessage punch(const QString &card, const QString &time, int type,
                                 const QString &personUrl = QString(),
                                 const QString &snapUrl = QString())
{
    ParlexCompareNotifyMessage m;
    ComparePersonInfo person;
    ParlexArchive archive;
    archive.set_name("Name " + card.toStdString());
    archive.set_certificate_no(card.toStdString());
    person.set_archive(archive);
    person.set_person_picture_url(personUrl.toStdString());
    m.compare_info_vec.push_back(person);
    ParlexSnapTargetSource source;
    source.set_capture_time(time.toStdString());
    source.set_device_text("Door 1");
    source.set_punch_type_code(type);
    source.set_snap_detail_image_url(snapUrl.toStdString());
    m.snapshot_side.set_source(source);
    return m;
}

// Reads i as seconds after 10:00, with minutes and seconds padded to two digits: 75 gives 75 / 60
// = 1 and 75 % 60 = 15, so 10:01:15. Different values of i below 3600 give different times, which
// View needs to tell punches of one card apart.
QString timeOf(int i)
{
    return QStringLiteral("2026-12-14 10:%1:%2")
            .arg(i / 60, 2, 10, QLatin1Char('0'))
            .arg(i % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

class TestAcsEvents : public QObject
{
    Q_OBJECT

private slots:
    void fiftyNewestOnTop()
    {
        RealTimeEvent page;
        ParlexCompareNotifyMessageList three;
        // Three punches in one message first, then the rest one message at a time, so both ways of
        // arriving are numbered by the same counter.
        for (int i = 0; i < 3; ++i)
            three.push_back(punch(QString::number(i), timeOf(i), 1));
        page.slot_CompareNotifyReceived(three);
        QCOMPARE(page.table()->rowCount(), 3);
        QCOMPARE(page.table()->getCellText(0, 2), QStringLiteral("2")); // the third on top
        for (int i = 3; i < 100; ++i)
            page.slot_CompareNotifyReceived({punch(QString::number(i), timeOf(i), 2)});
        QCOMPARE(page.table()->rowCount(), AcsEventRecord::kMaxLiveEvents);
        QCOMPARE(page.storedEvents().size(), AcsEventRecord::kMaxLiveEvents);
        QCOMPARE(page.arrivalCount(), 100);
        // Arrival numbers start at 0, so 100 punches carry 0 to 99. The 50 kept are 50 to 99: the
        // top row shows 99 and row 49, the last, shows 50.
        QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("99"));
        QCOMPARE(page.table()->getCellText(49, 0), QStringLiteral("50"));
        // The stored list runs the other way from the table: its first entry is the oldest punch
        // kept, card 50.
        QCOMPARE(AcsEventRecord::cardOf(page.storedEvents().first()), QStringLiteral("50"));
    }

    void stopRefreshDropsPunches()
    {
        RealTimeEvent page;
        page.slot_CompareNotifyReceived({punch("1", timeOf(1), 1)});
        page.stopRefresh()->setChecked(true);
        page.slot_CompareNotifyReceived({punch("2", timeOf(2), 1)});
        QCOMPARE(page.table()->rowCount(), 1);
        QCOMPARE(page.arrivalCount(), 1);
        page.stopRefresh()->setChecked(false);
        page.slot_CompareNotifyReceived({punch("3", timeOf(3), 1)});
        // The dropped punch used up no number: card 3 is the second to be counted and gets 1, not
        // 2.
        QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("1"));
        QCOMPARE(page.storedEvents().size(), 2);
    }

    void viewFindsThePunchByCardAndTime()
    {
        RealTimeEvent page;
        page.slot_CompareNotifyReceived(
                {punch("007", timeOf(1), 1), punch("007", timeOf(2), 4), punch("7", timeOf(1), 2)});
        // The key is the card, a '#' and the time. Two kept punches have card 007, so the time has
        // to pick the second one; its type 4 then shows in the dialog, where the first would give
        // type 1.
        page.slotOperatorButtonClicked(KtOperatorView, QStringLiteral("007#") + timeOf(2));
        QVERIFY(page.detailDialog());
        QCOMPARE(page.detailDialog()->cardLabel()->text(), QStringLiteral("007"));
        QCOMPARE(page.detailDialog()->timeLabel()->text(), timeOf(2));
        QCOMPARE(page.detailDialog()->typeLabel()->text(), AcsEventRecord::punchTypeText(4));
        // This punch was built without a picture address, so the dialog opens with an empty
        // picture instead of waiting for one.
        QVERIFY(page.detailDialog()->personPicture()->pixmap(Qt::ReturnByValue).isNull());
        // Another kind of button, or a punch no longer kept, opens nothing new.
        page.detailDialog()->hide();
        // Each of the two calls is wrong in one way only: this one names a punch that is still
        // kept but comes from the delete button, the next comes from the view button but names an
        // unknown card.
        page.slotOperatorButtonClicked(KtOperatorDelete, QStringLiteral("007#") + timeOf(1));
        page.slotOperatorButtonClicked(KtOperatorView, QStringLiteral("999#") + timeOf(1));
        QVERIFY(page.detailDialog()->isHidden());
    }

    void hostileNamesFetchNothing()
    {
        RealTimeEvent page;
        const QString cache = ZRPClientAIManager::getPicCacheDir();
        const QString outside = QFileInfo(cache).dir().absolutePath();
        page.slot_CompareNotifyReceived(
                {punch("66", timeOf(5), 3, QStringLiteral("../../owned.png"),
                       QStringLiteral("/tmp/owned_snapshot.png"))});
        page.slotOperatorButtonClicked(KtOperatorView, QStringLiteral("66#") + timeOf(5));
        QCOMPARE(page.pendingTransfers(), 0);
        QVERIFY(!QFileInfo::exists(outside + QStringLiteral("/owned.png")));
        // The dialog may never have been created or may exist hidden; both count as not opened, so
        // the pointer is tested before it is used.
        QVERIFY(!page.detailDialog() || page.detailDialog()->isHidden());
    }
};

ACS_TEST_MAIN(TestAcsEvents)
#include "tst_acsevents.moc"
