// Function-card home page, card selection dialog and alarm ticker, over a stand-in link.
#include "ShellTestMain.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "pages/shell/cards/CardManageScrollAreaWidget.h"
#include "pages/shell/cards/CardMmanagementWidget.h"
#include "pages/shell/cards/CardWidget.h"
#include "pages/shell/cards/FunctionCardTable.h"
#include "pages/shell/cards/FunctionCardWidget.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/ticker/HorseRaceLampWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/layout/KtFlowView.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

#include <numeric>

namespace {
// "id:order:type" entries separated by blanks.
std::vector<ParlexMenuPrivilege> privilegesOf(const QString &text)
{
    // The text must hold three numbers per entry, because at(1) and at(2) need those parts to
    // exist. An empty string skips the loop and gives an empty list, a user without privileges.
    // Name and note are the same for all entries, so cards can be told apart by id only.
    std::vector<ParlexMenuPrivilege> list;
    for (const QString &entry : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        ParlexMenuPrivilege p;
        p.set_id(parts.at(0).toInt());
        p.set_menu_privilege_order(parts.at(1).toInt());
        p.set_menu_privilege_type(parts.at(2).toInt());
        p.set_menu_privilege_name("TK_Preview");
        p.set_menu_privilege_note("TK_PreviewRemark");
        list.push_back(p);
    }
    return list;
}

// "group:id,id;group:id" of a grouping.
QString groupsText(const QMap<int, QVector<FunctionCardInfo>> &groups)
{
    // QMap iterates by ascending key, so groups come out sorted by number, while ids keep the
    // sequence stored inside their group. Two groups {0: 1} and {1: 9} give "0:1;1:9", and an
    // empty map gives "".
    QStringList out;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        QStringList ids;
        for (const FunctionCardInfo &info : it.value())
            ids << QString::number(info.cardId);
        out << QStringLiteral("%1:%2").arg(it.key()).arg(ids.join(QLatin1Char(',')));
    }
    return out.join(QLatin1Char(';'));
}

// Writes the flag to the ini file that the application's configuration is read from. The sync puts
// it on disk before the function returns, so a page built right afterwards already finds the new
// value.
void setHideAllCard(bool hide)
{
    QSettings cu(AppConfigHelper::instance()->getCUFilePath(), QSettings::IniFormat);
    cu.setValue(QStringLiteral("OEM/HideAllCard"), hide);
    cu.sync();
}

// Gives the centre in page coordinates, which is what sendMouse needs when the page itself is the
// target. The card must be a descendant of the page, as mapTo requires.
QPoint centreOn(QWidget *page, QWidget *card)
{
    return card->mapTo(page, card->rect().center());
}

// Delivers the event straight to the target and returns once it is handled, without looking for a
// child under the position. The last parameter is the set of buttons held after the event:
// LeftButton for a press or a drag move, NoButton for a release.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
} // namespace

// The pages are driven through the ShellServerLink singleton, whose callbacks useLink replaces
// with lambdas over the members below. One object serves the whole run, so init puts the shared
// state back before a test function or data row, and cleanup removes the lambdas, which hold this
// object's pointer.
class TestShellCards : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void groupingAndOrder_data();
    void groupingAndOrder();
    void hideAllCardDropsTheAddCardAndAllFeatures();
    void clickOpensTheFunctionOrTheDialog();
    void dragReorderSavesOnce_data();
    void dragReorderSavesOnce();
    void failedOrderSaveRestoresModelAndScreen();
    void allFeaturesIgnoresDragsAndTheButtonStrip();
    void dialogMarksAndSelectAll();
    void dialogCancelForgets();
    void dialogOkSendsEverythingAndRefreshes();
    void dialogFailedOkWarnsAndKeepsTheHomePage();

    void tickerBadge_data();
    void tickerBadge();
    void tickerFullQueueDropsOnlyTheOldest();
    void tickerEmptyTextUpdatesTheBadgeOnly();
    void tickerTicksAndStopStart();

private:
    // Has to run before a CardWidget is constructed, since the constructor already fetches the
    // privileges and builds the cards from them.
    void useLink(const QString &privileges);
    // Plays the part of the server's table: fetches copy it and accepted saves modify it.
    std::vector<ParlexMenuPrivilege> m_vecPrivileges;
    // Holds the requests in the order they were sent, refused ones included, so its size counts
    // attempts and not successes.
    QList<ParlexSetUserMenuOrderRequestMessage> m_listSaved;
    bool m_bSaveOk = true;
};

void TestShellCards::init()
{
    // The ini file and the click switch outlive a single test function. A test that hid the add
    // card or opened a function would otherwise change the outcome of the next one.
    setHideAllCard(false);
    AppContext::instance()->setCardClickEnabled(true);
    m_listSaved.clear();
    m_bSaveOk = true;
}

void TestShellCards::cleanup()
{
    ShellServerLink::instance()->reset();
    KtMessageBoxFlowDownWidget::hideMessage();
}

void TestShellCards::useLink(const QString &privileges)
{
    m_vecPrivileges = privilegesOf(privileges);
    ShellServerLink *link = ShellServerLink::instance();
    link->setMenuPrivilegeRecords([this](std::vector<ParlexMenuPrivilege> &list, int userId) {
        // A failing QCOMPARE returns from the lambda only. The test is marked as failed, but it
        // runs on with the list left unfilled.
        QCOMPARE(userId, -99999);
        list = m_vecPrivileges;
    });
    link->setCurrentUserId([] { return 7; });
    // A save the stand-in accepts changes what the next fetch returns, like the server.
    link->setUserMenuOrderSaver([this](ParlexSetUserMenuOrderRequestMessage &request,
                                       ParlexSetUserMenuOrderResponseMessage &) {
        // Recorded before the result is decided, which lets the failure tests check that exactly
        // one save was attempted.
        m_listSaved.append(request);
        if (!m_bSaveOk)
            return false;
        // Only order and type are taken over, matched by id. Entries that the request doesn't name
        // keep their values, and an id unknown to the table is ignored.
        for (const ParlexUserMenuPrivilege &entry : request.getUserMenuList())
            for (ParlexMenuPrivilege &p : m_vecPrivileges)
                if (p.get_id() == entry.get_menu_privilege_id()) {
                    p.set_menu_privilege_order(entry.get_menu_privilege_order());
                    p.set_menu_privilege_type(entry.get_menu_privilege_type());
                }
        return true;
    });
}

void TestShellCards::groupingAndOrder_data()
{
    QTest::addColumn<QString>("privileges");
    QTest::addColumn<QList<int>>("common");
    QTest::addColumn<QString>("groups");
    // The common cards are sorted by order value (3, 7, 12 gives 1, 4, 2), whereas the group keeps
    // the sequence of the records (2, 1, 4).
    QTest::newRow("orders 3 7 12")
            << "2:12:1 1:3:1 4:7:1" << QList<int> {1, 4, 2, 999} << "0:2,1,4";
    // Common cards are keyed by their order value, so 2 takes the place of 1 at order 5. Card 1 is
    // missing from the common cards only and still appears in its group.
    QTest::newRow("later common with a used order")
            << "1:5:1 2:5:1 4:6:1" << QList<int> {2, 4, 999} << "0:1,2,4";
    // Type 1 alone makes a card common, even when its id belongs to no known group. Here 13 is on
    // the first page but absent from the groups, and 1, being type 2, is the reverse.
    QTest::newRow("unknown type-1 id") << "13:1:1 1:2:2" << QList<int> {13, 999} << "0:1";
    QTest::newRow("type 3 nowhere") << "17:1:3 1:2:1 9:3:2" << QList<int> {1, 999} << "0:1;1:9";
    // Card 46 goes ahead of 18 and 19 although its record comes later and its order value is
    // higher. The others in group 6 keep their sequence. With no type 1 record, only the add card
    // is left on the first page.
    QTest::newRow("46 first in its group")
            << "18:1:2 19:2:2 8:3:2 46:4:2 24:5:2" << QList<int> {999} << "0:8;6:46,18,19,24";
    QTest::newRow("no privileges") << "" << QList<int> {999} << "";
}

void TestShellCards::groupingAndOrder()
{
    QFETCH(QString, privileges);
    QFETCH(QList<int>, common);
    QFETCH(QString, groups);
    useLink(privileges);
    CardWidget home;
    home.resize(1400, 900);
    home.show();
    QCOMPARE(home.commonCardIdsOnScreen(), common);
    QCOMPARE(groupsText(home.groups()), groups);
    QCOMPARE(home.currentPage(), 0);
    // One flow view, title and side-list entry per group.
    QCOMPARE(home.groupViews().size(), home.groups().size());
    QCOMPARE(home.groupLabels().size(), home.groups().size());
    QCOMPARE(home.navigationList()->count(), home.groups().size());
    // Sums the group sizes: a card in the groups must have exactly one widget on the all-features
    // page, with none dropped or built twice.
    QCOMPARE(home.allFeatureCards().size(),
             std::accumulate(
                     home.groups().cbegin(), home.groups().cend(), 0,
                     [](int n, const QVector<FunctionCardInfo> &g) { return n + g.size(); }));
    // Switching pages first matters, because isVisible is also false for a child of a hidden page.
    // After the switch, only a lack of groups can account for a hidden list.
    home.AllFeaturesClicked(true);
    QCOMPARE(home.navigationList()->isVisible(), !home.groups().isEmpty());
    // The cards show the record's keys translated; a missing picture leaves a blank card.
    for (FunctionCardWidget *card : home.commonCards())
        if (card->cardId() != FunctionCardTable::kAddCardId)
            QCOMPARE(card->titleLabel()->text(), AppLanguageTr::text(QStringLiteral("TK_Preview")));
    // The picture and the group are looked up independently: id 13 has a picture path and yet no
    // group, which is why it can be a common card without being listed under all features.
    QCOMPARE(FunctionCardTable::iconPathOf(13),
             QStringLiteral("image/functioncars/card_Basic_liveVideo.png"));
    QCOMPARE(FunctionCardTable::groupOf(13), FunctionCardTable::kUnknownGroup);
}

void TestShellCards::hideAllCardDropsTheAddCardAndAllFeatures()
{
    useLink(QStringLiteral("1:1:1 2:2:1"));
    // Set before the page is constructed, because the constructor decides whether to add the card
    // with id 999.
    setHideAllCard(true);
    QVERIFY(AppConfigHelper::instance()->getOEMConfig().HideAllCard);
    CardWidget home;
    home.show();
    QCOMPARE(home.commonCardIdsOnScreen(), (QList<int> {1, 2}));
    QVERIFY(home.allFeaturesButton()->isHidden());
    // A refresh rebuilds the common cards, so it has to respect the setting as well and must not
    // bring the add card back.
    home.refreshCommonFunctions();
    QCOMPARE(home.commonCardIdsOnScreen(), (QList<int> {1, 2}));

    // Nothing at all without privileges.
    useLink(QString());
    // This page is never shown, so its card list reflects what the constructor did. The hide
    // setting is still on, hence not even 999 is left.
    CardWidget empty;
    QVERIFY(empty.commonCardIdsOnScreen().isEmpty());
}

void TestShellCards::clickOpensTheFunctionOrTheDialog()
{
    useLink(QStringLiteral("1:1:1 2:2:1"));
    CardWidget home;
    home.resize(1400, 900);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    QSignalSpy clicked(&home, &CardWidget::clickedItem);
    // The map is keyed by card id, not by position, so value(2) is the card whose id is 2.
    QWidget *second = home.commonCards().value(2);
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 2);
    // Until the window manager opened the page, further clicks are swallowed.
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(clicked.count(), 1);
    // Stands in for the window manager's part. Without it the click on the add card could be
    // swallowed too, and the dialog check below would fail.
    AppContext::instance()->setCardClickEnabled(true);

    // The add card opens the dialog and emits nothing.
    QTest::mouseClick(home.commonCards().value(999), Qt::LeftButton, Qt::NoModifier,
                      QPoint(20, 20));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(home.cardManagement()->isVisible());
    home.cardManagement()->on_pushButtonCancel_clicked();

    // A release over no card does nothing.
    sendMouse(&home, QEvent::MouseButtonPress, QPoint(5, 890), Qt::LeftButton);
    sendMouse(&home, QEvent::MouseButtonRelease, QPoint(5, 890), Qt::NoButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(m_listSaved.isEmpty());
}

void TestShellCards::dragReorderSavesOnce_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("targets");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QList<int>>("screen");
    // The dragged card is taken out and put in at the target's index, and those between move up by
    // one: 1, 2, 4, 8 with index 0 dragged to 2 becomes 2, 4, 1, 8. It is not a swap of two cards.
    QTest::newRow("forward") << 0 << QList<int> {2} << true << QList<int> {2, 4, 1, 8, 999};
    QTest::newRow("backward") << 3 << QList<int> {0} << true << QList<int> {8, 1, 2, 4, 999};
    // The second step works on the result of the first: 1, 2, 4, 8 becomes 2, 1, 4, 8 and then 2,
    // 4, 8, 1.
    QTest::newRow("two steps") << 0 << QList<int> {1, 3} << true << QList<int> {2, 4, 8, 1, 999};
    // The cards move in the timer's slot, not on the mouse move or the release. A drag let go
    // before the timer fires changes nothing.
    QTest::newRow("no timer step") << 0 << QList<int> {2} << false << QList<int> {1, 2, 4, 8, 999};
    // The add card's place is never a target.
    QTest::newRow("over the add card")
            << 0 << QList<int> {4} << true << QList<int> {1, 2, 4, 8, 999};
}

void TestShellCards::dragReorderSavesOnce()
{
    QFETCH(int, from);
    QFETCH(QList<int>, targets);
    QFETCH(bool, tick);
    QFETCH(QList<int>, screen);
    // Order values 10, 20, 30, 40 stay the set of values; only the cards move between them.
    useLink(QStringLiteral("1:10:1 2:20:1 4:30:1 8:40:1 3:50:2"));
    CardWidget home;
    home.resize(1600, 900);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    const QList<int> before = home.commonCardIdsOnScreen();
    // The centres are taken before the drag because cards change places during it. An index in
    // this list therefore means a position on the screen, whichever card is there at the time.
    QList<QPoint> places;
    for (int id : before)
        places << centreOn(&home, home.commonCards().value(id));

    sendMouse(&home, QEvent::MouseButtonPress, places.at(from), Qt::LeftButton);
    QCOMPARE(home.pressIndex(), from);
    for (int target : targets) {
        sendMouse(&home, QEvent::MouseMove, places.at(target), Qt::LeftButton);
        QVERIFY(home.dragPreview());
        // The index under the mouse is reported even for the add card's place, index 4. Refusing
        // that place is left to the timer step, which then moves nothing.
        QCOMPARE(home.targetIndex(), target);
        QVERIFY(home.moveTimer()->isActive());
        if (tick)
            home.slot_moveTimeout();
    }
    // A release that ends a drag must not count as a click, or reordering a card would also open
    // its function.
    QSignalSpy clicked(&home, &CardWidget::clickedItem);
    sendMouse(&home, QEvent::MouseButtonRelease, places.at(targets.last()), Qt::NoButton);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!home.dragPreview());
    QVERIFY(!home.moveTimer()->isActive());
    QCOMPARE(home.commonCardIdsOnScreen(), screen);
    for (FunctionCardWidget *card : home.commonCards())
        QVERIFY(card->isVisibleTo(&home));

    const bool moved = screen != before;
    QCOMPARE(m_listSaved.size(), moved ? 1 : 0);
    if (!moved)
        return;
    // Every privilege is sent, for the logged-in user; the common cards take the order
    // values in their new sequence.
    const std::vector<ParlexUserMenuPrivilege> sent = m_listSaved.first().getUserMenuList();
    // Four common cards and card 3, which is of type 2. In the forward row the request gives 2, 4,
    // 1, 8 the orders 10, 20, 30, 40, and card 3 keeps its 50.
    QCOMPARE(int(sent.size()), 5);
    QMap<int, int> orderOf;
    for (const ParlexUserMenuPrivilege &entry : sent) {
        QCOMPARE(entry.get_user_id(), 7);
        orderOf.insert(entry.get_menu_privilege_id(), entry.get_menu_privilege_order());
    }
    for (int i = 0; i < 4; ++i)
        QCOMPARE(orderOf.value(screen.at(i)), (i + 1) * 10);
    QCOMPARE(orderOf.value(3), 50);
    QCOMPARE(home.commonOrder().keys(), (QList<int> {10, 20, 30, 40}));

    // The page follows the saved order the next time it is built.
    CardWidget again;
    QCOMPARE(again.commonCardIdsOnScreen(), screen);
}

void TestShellCards::failedOrderSaveRestoresModelAndScreen()
{
    useLink(QStringLiteral("1:1:1 2:2:1 4:3:1 8:4:1"));
    m_bSaveOk = false;
    CardWidget home;
    home.resize(1600, 900);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    const QList<int> before = home.commonCardIdsOnScreen();
    // Taken from the order model and not from the screen, so that the two can be checked
    // separately after the failed save. The add card isn't part of this model.
    const QList<int> orderIds = [&home] {
        QList<int> ids;
        for (const FunctionCardInfo &info : home.commonOrder())
            ids << info.cardId;
        return ids;
    }();
    QList<QPoint> places;
    for (int id : before)
        places << centreOn(&home, home.commonCards().value(id));

    // Two steps: the restore goes back to the drag's start, not to the last step.
    sendMouse(&home, QEvent::MouseButtonPress, places.at(0), Qt::LeftButton);
    for (int target : {1, 3}) {
        sendMouse(&home, QEvent::MouseMove, places.at(target), Qt::LeftButton);
        home.slot_moveTimeout();
    }
    QCOMPARE(home.commonCardIdsOnScreen(), (QList<int> {2, 4, 8, 1, 999}));
    sendMouse(&home, QEvent::MouseButtonRelease, places.at(3), Qt::NoButton);

    QCOMPARE(m_listSaved.size(), 1);
    QCOMPARE(home.commonCardIdsOnScreen(), before);
    QList<int> restored;
    for (const FunctionCardInfo &info : home.commonOrder())
        restored << info.cardId;
    QCOMPARE(restored, orderIds);
    // Orders started as 1 to 4 in screen sequence, so a privilege's order is its index plus one.
    // Had the record list kept the drag's result, card 1 would still carry order 4 here.
    for (const ParlexMenuPrivilege &p : home.menuPrivileges())
        QCOMPARE(p.get_menu_privilege_order(), before.indexOf(p.get_id()) + 1);
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
             AppLanguageTr::text(QStringLiteral("TK_SaveFailed")));

    // The next drag starts afresh and saves again.
    m_bSaveOk = true;
    // The saved centres can be used again because the failed drag put the cards back where they
    // were measured.
    sendMouse(&home, QEvent::MouseButtonPress, places.at(0), Qt::LeftButton);
    sendMouse(&home, QEvent::MouseMove, places.at(1), Qt::LeftButton);
    home.slot_moveTimeout();
    sendMouse(&home, QEvent::MouseButtonRelease, places.at(1), Qt::NoButton);
    QCOMPARE(m_listSaved.size(), 2);
    QCOMPARE(home.commonCardIdsOnScreen(), (QList<int> {2, 1, 4, 8, 999}));
}

void TestShellCards::allFeaturesIgnoresDragsAndTheButtonStrip()
{
    useLink(QStringLiteral("1:1:1 2:2:1 4:3:1"));
    CardWidget home;
    home.resize(1600, 900);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    home.AllFeaturesClicked(true);
    QCOMPARE(home.currentPage(), 1);
    QTest::qWait(50); // the scroll area lays its sections out
    QSignalSpy clicked(&home, &CardWidget::clickedItem);
    FunctionCardWidget *card = home.allFeatureCards().value(2);
    QVERIFY(card);
    // A click on a card of all features opens it.
    QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 2);
    // Opening card 2 turned further clicks off. They have to be on again here, otherwise the
    // checks that nothing opens would pass merely because clicks are swallowed.
    AppContext::instance()->setCardClickEnabled(true);
    // A press and a move beyond the threshold neither reorders nor opens.
    QTest::mousePress(card, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // The move is sent to the page in page coordinates, 200 pixels to the right of the pressed
    // card's centre. On this page it must not even create a drag preview.
    sendMouse(&home, QEvent::MouseMove, centreOn(&home, card) + QPoint(200, 0), Qt::LeftButton);
    QVERIFY(!home.dragPreview());
    sendMouse(&home, QEvent::MouseButtonRelease, centreOn(&home, card) + QPoint(200, 0),
              Qt::NoButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(m_listSaved.isEmpty());
    // The button strip holds no card.
    QTest::mousePress(card, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    sendMouse(&home, QEvent::MouseButtonRelease, QPoint(centreOn(&home, card).x(), 50),
              Qt::NoButton);
    QCOMPARE(clicked.count(), 1);
}

void TestShellCards::dialogMarksAndSelectAll()
{
    // 17 is type 3: counted but without a card, so clicks never reach "all".
    useLink(QStringLiteral("1:1:1 2:2:2 4:3:1 17:4:3"));
    CardWidget home;
    // The dialog exists and carries its marks before it is first shown, so they can be checked
    // without opening it.
    CardMmanagementWidget *dialog = home.cardManagement();
    QCOMPARE(dialog->objectName(), QStringLiteral("CardMmanagementWidget"));
    QCOMPARE(dialog->chosenIds(), (QVector<int> {1, 4}));
    QVERIFY(!dialog->selectAllBox()->isChecked());
    QCOMPARE(dialog->cards().keys(), (QList<int> {1, 2, 4}));
    for (FunctionCardWidget *card : dialog->cards()) {
        QVERIFY(card->chosenMark()->isVisibleTo(dialog));
        QCOMPARE(card->isChosen(), card->cardId() != 2);
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(50);
    // Press on one card, release over another: the pressed card flips.
    FunctionCardWidget *two = dialog->cards().value(2);
    FunctionCardWidget *one = dialog->cards().value(1);
    // The release is sent to the other card directly, so the dialog has to remember the card that
    // was pressed. Card 1 must stay as it was.
    QTest::mousePress(two, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(one, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QVERIFY(two->isChosen());
    QVERIFY(one->isChosen());
    // A newly chosen id is appended, so this list follows the sequence of choosing and isn't
    // sorted. Taking 1 out below leaves 4, 2.
    QCOMPARE(dialog->chosenIds(), (QVector<int> {1, 4, 2}));
    QVERIFY(!dialog->selectAllBox()->isChecked());
    QTest::mouseClick(one, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QVERIFY(!one->isChosen());
    QCOMPARE(dialog->chosenIds(), (QVector<int> {4, 2}));

    // Select all marks every card; clearing it unmarks them and keeps ids without a card.
    dialog->on_checkBoxSelectAll_clicked(true);
    for (FunctionCardWidget *card : dialog->cards())
        QVERIFY(card->isChosen());
    // Three ids for four privileges: selecting all goes over the cards, so 17 isn't added.
    QCOMPARE(dialog->chosenIds().size(), 3);
    dialog->on_checkBoxSelectAll_clicked(false);
    QVERIFY(dialog->chosenIds().isEmpty());

    // A user whose privileges are all common opens with the box checked.
    useLink(QStringLiteral("1:1:1 2:2:1"));
    CardWidget allCommon;
    QVERIFY(allCommon.cardManagement()->selectAllBox()->isChecked());
    allCommon.cardManagement()->show();
    QVERIFY(QTest::qWaitForWindowExposed(allCommon.cardManagement()));
    // With two privileges and both chosen, unmarking card 1 clears the box by itself, and marking
    // it again makes the choice complete and checks it.
    QTest::mouseClick(allCommon.cardManagement()->cards().value(1), Qt::LeftButton, Qt::NoModifier,
                      QPoint(20, 20));
    QVERIFY(!allCommon.cardManagement()->selectAllBox()->isChecked());
    QTest::mouseClick(allCommon.cardManagement()->cards().value(1), Qt::LeftButton, Qt::NoModifier,
                      QPoint(20, 20));
    QVERIFY(allCommon.cardManagement()->selectAllBox()->isChecked());
}

void TestShellCards::dialogCancelForgets()
{
    useLink(QStringLiteral("1:1:1 2:2:2 4:3:1"));
    CardWidget home;
    CardMmanagementWidget *dialog = home.cardManagement();
    dialog->show();
    // All three cards are marked at this point. Escape must bring back the marks of the user's
    // privileges, 1 and 4, and send nothing.
    dialog->on_checkBoxSelectAll_clicked(true);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->chosenIds(), (QVector<int> {1, 4}));
    QVERIFY(!dialog->selectAllBox()->isChecked());
    QVERIFY(!dialog->cards().value(2)->isChosen());
    QVERIFY(dialog->cards().value(4)->isChosen());
    QVERIFY(m_listSaved.isEmpty());
}

void TestShellCards::dialogOkSendsEverythingAndRefreshes()
{
    useLink(QStringLiteral("1:1:1 2:2:2 4:3:1 17:4:3 13:5:2"));
    CardWidget home;
    QCOMPARE(home.commonCardIdsOnScreen(), (QList<int> {1, 4, 999}));
    CardMmanagementWidget *dialog = home.cardManagement();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The choice changes from 1, 4 to 4, 2. The home page then shows 2 before 4, because it sorts
    // by the unchanged order values 2 and 3 and not by the sequence of choosing.
    QTest::mouseClick(dialog->cards().value(2), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseClick(dialog->cards().value(1), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    dialog->on_pushButtonOk_clicked();

    QCOMPARE(m_listSaved.size(), 1);
    QMap<int, int> typeOf;
    for (const ParlexUserMenuPrivilege &entry : m_listSaved.first().getUserMenuList()) {
        QCOMPARE(entry.get_user_id(), 7);
        typeOf.insert(entry.get_menu_privilege_id(), entry.get_menu_privilege_type());
    }
    // Every privilege, type 3 and ids without a card included; 1 for the chosen, 2 else.
    QCOMPARE(typeOf, (QMap<int, int> {{1, 2}, {2, 1}, {4, 1}, {13, 2}, {17, 2}}));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(home.commonCardIdsOnScreen(), (QList<int> {2, 4, 999}));

    // OK without a change still sends the full list.
    dialog->show();
    dialog->doConfirm();
    QCOMPARE(m_listSaved.size(), 2);
    QCOMPARE(int(m_listSaved.last().getUserMenuList().size()), 5);
}

void TestShellCards::dialogFailedOkWarnsAndKeepsTheHomePage()
{
    useLink(QStringLiteral("1:1:1 2:2:2 4:3:1"));
    m_bSaveOk = false;
    CardWidget home;
    home.show();
    CardMmanagementWidget *dialog = home.cardManagement();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::mouseClick(dialog->cards().value(2), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    dialog->on_pushButtonOk_clicked();
    QCOMPARE(m_listSaved.size(), 1);
    QVERIFY(!dialog->isVisible());
    // The refused choice is dropped: card 2 loses its mark, so the dialog agrees with the home
    // page when it is opened again.
    QCOMPARE(dialog->chosenIds(), (QVector<int> {1, 4}));
    QVERIFY(!dialog->cards().value(2)->isChosen());
    QCOMPARE(home.commonCardIdsOnScreen(), (QList<int> {1, 4, 999}));
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
             AppLanguageTr::text(QStringLiteral("TK_SaveFailed")));
    // The dialog is already hidden, and a message that was its child would be hidden with it. The
    // message therefore belongs to the home page.
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->parentWidget(), &home);
}

void TestShellCards::tickerBadge_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    QTest::newRow("0") << 0 << QString() << false;
    QTest::newRow("1") << 1 << "1" << true;
    QTest::newRow("99") << 99 << "99" << true;
    QTest::newRow("100") << 100 << "99+" << true;
    QTest::newRow("1000") << 1000 << "99+" << true;
}

void TestShellCards::tickerBadge()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QFETCH(bool, visible);
    QWidget bar;
    auto *ticker = new HorseRaceLampWidget(&bar);
    bar.show();
    QVERIFY(ticker->badge()->isHidden());
    QCOMPARE(ticker->size(), QSize(500, 32));
    // The first message makes the badge visible with 5, so the row with count 0 checks that the
    // badge is hidden again and not just that it was never shown.
    ticker->slotRealMessageReceived(QStringLiteral("Gate(Motion)"), 5);
    ticker->slotRealMessageReceived(QStringLiteral("Gate(Motion)"), count);
    QCOMPARE(ticker->badge()->text(), text);
    QCOMPARE(ticker->badge()->isVisible(), visible);
    // The count shows whole, on the button's top-right corner, clear of the alarm texts.
    const QRect badge = ticker->badge()->geometry();
    QVERIFY(badge.width() >= ticker->badge()->fontMetrics().horizontalAdvance(text));
    // QRect::right() is left plus width minus one. The badge's last column is thus one pixel
    // beyond the button's last column.
    QCOMPARE(badge.right(), ticker->alarmButton()->geometry().right() + 1);
    QCOMPARE(badge.top(), 0);
    QVERIFY(badge.left() > ticker->message1()->geometry().right());
    QSignalSpy clicked(ticker, &HorseRaceLampWidget::lampClicked);
    QTest::mouseClick(ticker->alarmButton(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void TestShellCards::tickerFullQueueDropsOnlyTheOldest()
{
    HorseRaceLampWidget ticker;
    // Must come before the queue is filled, since starting empties it. No event loop runs in this
    // test, so the timer can't take texts out while they are counted.
    ticker.startLamp();
    for (int i = 0; i < HorseRaceLampWidget::kMaxQueue; ++i)
        ticker.slotRealMessageReceived(QStringLiteral("alarm %1").arg(i), i + 1);
    QCOMPARE(ticker.queue().size(), 100);
    // The queue holds "alarm 0" to "alarm 99". The text after that pushes out "alarm 0" alone,
    // leaving "alarm 1" to "alarm 100".
    ticker.slotRealMessageReceived(QStringLiteral("alarm 100"), 101);
    QCOMPARE(ticker.queue().size(), 100);
    QCOMPARE(ticker.queue().first(), QStringLiteral("alarm 1"));
    QCOMPARE(ticker.queue().last(), QStringLiteral("alarm 100"));
}

void TestShellCards::tickerEmptyTextUpdatesTheBadgeOnly()
{
    HorseRaceLampWidget ticker;
    ticker.show();
    ticker.startLamp();
    ticker.slotRealMessageReceived(QStringLiteral("Gate(Motion)"), 1);
    // The idle tick moves the text from the queue into a label and begins the scroll, so the empty
    // message below arrives while a text is on its way.
    ticker.slotLampTimeout();
    QCOMPARE(ticker.state(), HorseRaceLampWidget::Scrolling);
    ticker.slotRealMessageReceived(QString(), 2);
    QCOMPARE(ticker.badge()->text(), QStringLiteral("2"));
    QVERIFY(ticker.queue().isEmpty());
    QVERIFY(ticker.message1()->text().isEmpty());
    QVERIFY(ticker.message2()->text().isEmpty());
    // The scroll under way goes on with the empty labels.
    ticker.slotLampTimeout();
    QCOMPARE(ticker.state(), HorseRaceLampWidget::Scrolling);
}

void TestShellCards::tickerTicksAndStopStart()
{
    HorseRaceLampWidget ticker;
    ticker.show();
    QVERIFY(!ticker.timer()->isActive());
    ticker.slotRealMessageReceived(QStringLiteral("before start"), 1);
    ticker.startLamp();
    QVERIFY(ticker.queue().isEmpty()); // texts queued before the start are dropped
    QVERIFY(ticker.timer()->isActive());
    QCOMPARE(ticker.timer()->interval(), 100);
    QCOMPARE(ticker.incomingLabel(), ticker.message2());

    ticker.slotRealMessageReceived(QStringLiteral("Gate(Motion)"), 1);
    // The slot is called by hand throughout, which makes the tick counts exact and independent of
    // real time.
    ticker.slotLampTimeout(); // idle: takes the text
    QCOMPARE(ticker.state(), HorseRaceLampWidget::Scrolling);
    QCOMPARE(ticker.message2()->text(), QStringLiteral("Gate(Motion)"));
    int scrollTicks = 0;
    // The limit of 50 keeps the test from hanging should the state never change; the count below
    // then fails instead.
    while (ticker.state() == HorseRaceLampWidget::Scrolling && scrollTicks < 50) {
        ticker.slotLampTimeout();
        ++scrollTicks;
    }
    // From the waiting place at y -32 to the resting place at y 1 is 33 pixels, so 11 ticks mean 3
    // pixels a tick. The two labels then swap roles.
    QCOMPARE(scrollTicks, 11);
    QCOMPARE(ticker.message2()->y(), 1);
    QCOMPARE(ticker.message1()->y(), -32); // the next incoming label waits above
    QCOMPARE(ticker.incomingLabel(), ticker.message1());
    QCOMPARE(ticker.holdCounter(), 2000);
    int holdTicks = 0;
    while (ticker.state() == HorseRaceLampWidget::Holding && holdTicks < 50) {
        ticker.slotLampTimeout();
        ++holdTicks;
    }
    // At the interval of 100 ms, ten ticks hold a text for about one second.
    QCOMPARE(holdTicks, 10);
    QCOMPARE(ticker.state(), HorseRaceLampWidget::Idle);

    // Stop during a scroll: the labels go on moving, empty, then the timer stops.
    ticker.slotRealMessageReceived(QStringLiteral("Door(Alarm input)"), 2);
    ticker.slotLampTimeout();
    ticker.stopLamp();
    QVERIFY(ticker.badge()->isHidden());
    QVERIFY(ticker.message1()->text().isEmpty());
    // The tick above took the text, so 11 scrolling and 10 holding ticks remain until the lamp is
    // idle. The timer stops only on the idle tick after that, so a stop never leaves a label
    // halfway.
    for (int i = 0; i < 21; ++i)
        ticker.slotLampTimeout();
    QCOMPARE(ticker.state(), HorseRaceLampWidget::Idle);
    QVERIFY(ticker.timer()->isActive());
    ticker.slotLampTimeout();
    QVERIFY(!ticker.timer()->isActive());
    // A text that arrives while stopped is still queued, but the next start throws it away, so old
    // alarms aren't played late.
    ticker.slotRealMessageReceived(QStringLiteral("while stopped"), 3);
    QCOMPARE(ticker.queue().size(), 1);
    ticker.startLamp();
    QVERIFY(ticker.queue().isEmpty());
    QVERIFY(ticker.timer()->isActive());
    QVERIFY(!ticker.isStopped());
}

// The macro supplies main: the settings folders are redirected to a temporary directory before
// QApplication exists, so the ini file written by setHideAllCard isn't meant to land in the user's
// own configuration.
SHELL_TEST_MAIN(TestShellCards)
#include "tst_shell_cards.moc"
