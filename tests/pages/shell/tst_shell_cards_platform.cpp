// Function-card home page and card selection against platformd: the seeded menu
// privileges, the saved order and common functions per user, a refused save.
#include "ShellTestMain.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "pages/shell/cards/CardMmanagementWidget.h"
#include "pages/shell/cards/CardWidget.h"
#include "pages/shell/cards/FunctionCardWidget.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/core/ShellServerLinkBinding.h"
#include "pages/shell/ticker/HorseRaceLampWidget.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

namespace {
// The keys of one language's tables over every area.
QSet<QString> keysOf(const QString &table)
{
    QSet<QString> keys;
    // The capture group takes the text between the quotes and needs at least one character, so an
    // entry with an empty key is never collected.
    const QRegularExpression key(QStringLiteral("Key=\"([^\"]+)\""));
    const QDir resources(QStringLiteral(KT_SOURCE_DIR "/resources"));
    // Only the direct subfolders of resources are visited. One without this table is skipped, so a
    // wrong table name gives an empty set, not an error; the caller has to check for that.
    for (const QString &area : resources.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(resources.filePath(area + QStringLiteral("/tr/") + table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        auto it = key.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext())
            keys.insert(it.next().captured(1));
    }
    return keys;
}

// The result is in page coordinates because the drag events go to the page itself and not to the
// card under the pointer.
QPoint cardCentreOn(QWidget *page, QWidget *card)
{
    return card->mapTo(page, card->rect().center());
}

// sendEvent delivers synchronously, so the page has handled the event when this returns. `buttons`
// is the state after the event, which is why a release passes NoButton.
void sendCardMouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Drags the common card at `from` onto the card at `to`, with one move step.
void dragCard(CardWidget &home, int from, int to)
{
    // `from` and `to` are positions in the on-screen list, not card ids, and must lie inside it.
    // Both centres are taken before the press, so cards moving during the drag cannot shift the
    // target.
    const QList<int> ids = home.commonCardIdsOnScreen();
    const QPoint start = cardCentreOn(&home, home.commonCards().value(ids.at(from)));
    const QPoint end = cardCentreOn(&home, home.commonCards().value(ids.at(to)));
    sendCardMouse(&home, QEvent::MouseButtonPress, start, Qt::LeftButton);
    sendCardMouse(&home, QEvent::MouseMove, end, Qt::LeftButton);
    // The timeout slot is called directly between move and release, so the drag does not depend on
    // how long a timer takes.
    home.slot_moveTimeout();
    sendCardMouse(&home, QEvent::MouseButtonRelease, end, Qt::NoButton);
}
} // namespace

// Qt Test runs the slots in the order they are declared, and that order matters here. The seeded
// lists must be checked before later tests store new ones, and the failed save needs at least four
// common cards, while the common choice test leaves the admin with two.
class TestShellCardsPlatform : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void seededUsersSeeTheirCards();
    void newOrderSurvivesAFreshLogin();
    void failedSaveKeepsTheServerOrder();
    void commonChoiceIsStoredForTheCallerOnly();
    void anotherUsersOrderIsRefused();

private:
    bool login(const std::string &user, const std::string &password);
    // One platform serves the whole run. Nothing restarts it between tests, so orders and choices
    // saved by one test are still there in the next.
    std::unique_ptr<PlatformdFixture> m_pPlatform;
};

void TestShellCardsPlatform::initTestCase()
{
    m_pPlatform = std::make_unique<PlatformdFixture>();
    QVERIFY2(m_pPlatform->start(), qPrintable(m_pPlatform->errorString()));
}

void TestShellCardsPlatform::init()
{
    ShellServerLink::instance()->reset();
    ShellServerLinkBinding::install();
}

void TestShellCardsPlatform::cleanup()
{
    // This also runs after a failed check has left a test early, so an injected fault cannot reach
    // the next test.
    m_pPlatform->clearFaults();
    KtMessageBoxFlowDownWidget::hideMessage();
}

void TestShellCardsPlatform::cleanupTestCase()
{
    m_pPlatform.reset();
}

bool TestShellCardsPlatform::login(const std::string &user, const std::string &password)
{
    return ShellServerLink::instance()->login(
            QString::fromStdString(m_pPlatform->host()), m_pPlatform->centralPort(),
            QString::fromStdString(user), QString::fromStdString(password));
}

void TestShellCardsPlatform::seededUsersSeeTheirCards()
{
    QVERIFY(login(m_pPlatform->adminUser(), m_pPlatform->adminPassword()));
    CardWidget admin;
    // QCOMPARE checks the sequence as well as the members. Card 999 closes the common list for
    // both users.
    QCOMPARE(admin.commonCardIdsOnScreen(), (QList<int> {1, 2, 3, 4, 8, 11, 999}));
    // Every seeded function but the one kept off the all-features page.
    QCOMPARE(admin.allFeatureCards().size(), 40);
    QVERIFY(!admin.allFeatureCards().contains(17));
    QCOMPARE(admin.groups().size(), 8);
    QCOMPARE(admin.groups().value(6).first().cardId, 46);
    // Names and notes are keys of the English and the Chinese tables.
    const QSet<QString> english = keysOf(QStringLiteral("en_us.xml"));
    const QSet<QString> chinese = keysOf(QStringLiteral("zh_cn.xml"));
    // An empty table is caught here, so a wrong resource path is not reported as some card's
    // missing key.
    QVERIFY(!english.isEmpty() && !chinese.isEmpty());
    for (FunctionCardWidget *card : admin.allFeatureCards()) {
        const FunctionCardInfo info = card->info();
        for (const QString &key : {info.titleKey, info.remarkKey})
            QVERIFY2(english.contains(key) && chinese.contains(key), qPrintable(key));
    }

    // KT_SHELL_SHOTS=<folder> keeps pictures of the page, the dialog and the ticker.
    const QString shots = qEnvironmentVariable("KT_SHELL_SHOTS");
    // The pictures are taken only when the variable is set, so a normal run skips these waits and
    // the styling.
    if (!shots.isEmpty()) {
        BaseHelper::applyDefaultStyle();
        admin.resize(1600, 900);
        admin.show();
        QTest::qWait(200);
        admin.grab().save(shots + QStringLiteral("/cards-common.png"));
        admin.AllFeaturesClicked(true);
        QTest::qWait(200);
        admin.grab().save(shots + QStringLiteral("/cards-all.png"));
        admin.cardManagement()->show();
        QTest::qWait(200);
        admin.cardManagement()->grab().save(shots + QStringLiteral("/cards-dialog.png"));
        admin.cardManagement()->on_pushButtonCancel_clicked();
        QWidget bar;
        bar.setObjectName(QStringLiteral("FormTitleWidget"));
        bar.resize(520, 40);
        auto *ticker = new HorseRaceLampWidget(&bar);
        ticker->move(10, 4);
        bar.show();
        ticker->startLamp();
        ticker->slotRealMessageReceived(QStringLiteral("Gate camera 1(Motion detection)"), 7);
        // Thirteen ticks are made by hand to advance the ticker without waiting for its timer.
        for (int i = 0; i < 13; ++i)
            ticker->slotLampTimeout();
        QTest::qWait(100);
        bar.grab().save(shots + QStringLiteral("/ticker.png"));
    }

    // The admin page stays alive across this second login, so the two users' card counts can be
    // compared below.
    QVERIFY(login(m_pPlatform->operatorUser(), m_pPlatform->operatorPassword()));
    CardWidget operatorHome;
    QCOMPARE(operatorHome.commonCardIdsOnScreen(), (QList<int> {1, 2, 4, 8, 11, 999}));
    QVERIFY(operatorHome.allFeatureCards().size() < admin.allFeatureCards().size());
    QVERIFY(!operatorHome.allFeatureCards().contains(10));
}

void TestShellCardsPlatform::newOrderSurvivesAFreshLogin()
{
    QVERIFY(login(m_pPlatform->operatorUser(), m_pPlatform->operatorPassword()));
    // Kept outside the block so that it outlives the first page, which is destroyed before the
    // second login.
    QList<int> moved;
    {
        CardWidget home;
        home.resize(1600, 900);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        const QList<int> before = home.commonCardIdsOnScreen();
        dragCard(home, 0, 2);
        moved = home.commonCardIdsOnScreen();
        // With the seeded list 1, 2, 4, 8, 11, 999, dragging position 0 to position 2 gives 2, 4,
        // 1, 8, 11, 999: the card is inserted there and the ones between move up, rather than the
        // two being swapped.
        QCOMPARE(moved,
                 (QList<int> {before.at(1), before.at(2), before.at(0), before.at(3), before.at(4),
                              999}));
        QVERIFY(!KtMessageBoxFlowDownWidget::current() ||
                KtMessageBoxFlowDownWidget::current()->isHidden());
    }
    QVERIFY(login(m_pPlatform->operatorUser(), m_pPlatform->operatorPassword()));
    CardWidget fresh;
    QCOMPARE(fresh.commonCardIdsOnScreen(), moved);
}

void TestShellCardsPlatform::failedSaveKeepsTheServerOrder()
{
    QVERIFY(login(m_pPlatform->adminUser(), m_pPlatform->adminPassword()));
    CardWidget home;
    home.resize(1600, 900);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    const QList<int> before = home.commonCardIdsOnScreen();
    // The fault is set after the page has loaded and names only the save request, so login and
    // reading the order work as usual.
    QVERIFY(m_pPlatform->fault(QStringLiteral("ParlexSetUserMenuOrderRequestMessage"),
                               ZRP_ERR_INVALID_PARAM));
    dragCard(home, 1, 3);
    // Unrefused, this drag would have moved the second card to fourth place; the page must show
    // the old order again.
    QCOMPARE(home.commonCardIdsOnScreen(), before);
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
             AppLanguageTr::text(QStringLiteral("TK_SaveFailed")));
    m_pPlatform->clearFaults();
    // A second page is built to show that the refused order was not kept anywhere it loads from.
    CardWidget again;
    QCOMPARE(again.commonCardIdsOnScreen(), before);
}

void TestShellCardsPlatform::commonChoiceIsStoredForTheCallerOnly()
{
    QVERIFY(login(m_pPlatform->adminUser(), m_pPlatform->adminPassword()));
    {
        CardWidget home;
        CardMmanagementWidget *dialog = home.cardManagement();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Everything is unticked first, so the click on card 10 leaves it as the single choice.
        // Card 999 still appears in the result although it was not picked.
        dialog->on_checkBoxSelectAll_clicked(false);
        QTest::mouseClick(dialog->cards().value(10), Qt::LeftButton, Qt::NoModifier,
                          QPoint(20, 20));
        dialog->on_pushButtonOk_clicked();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(home.commonCardIdsOnScreen(), (QList<int> {10, 999}));
    }
    QVERIFY(login(m_pPlatform->adminUser(), m_pPlatform->adminPassword()));
    {
        CardWidget fresh;
        QCOMPARE(fresh.commonCardIdsOnScreen(), (QList<int> {10, 999}));
        // The function kept off the all-features page stays so after it was sent as 2.
        QVERIFY(!fresh.allFeatureCards().contains(17));
    }
    QVERIFY(login(m_pPlatform->operatorUser(), m_pPlatform->operatorPassword()));
    CardWidget other;
    // Only membership is checked, because an earlier test has already changed the operator's
    // order.
    QVERIFY(other.commonCardIdsOnScreen().contains(1));
    QVERIFY(!other.commonCardIdsOnScreen().contains(10));
}

void TestShellCardsPlatform::anotherUsersOrderIsRefused()
{
    QVERIFY(login(m_pPlatform->operatorUser(), m_pPlatform->operatorPassword()));
    ShellServerLink *link = ShellServerLink::instance();
    const int self = link->currentUserId();
    QVERIFY(self > 0);
    std::vector<ParlexMenuPrivilege> held;
    link->getMenuPrivileges(held, -99999);
    // The first case below takes the front entry, which would be undefined on an empty vector.
    QVERIFY(!held.empty());

    struct Case
    {
        const char *name;
        int userId;
        int menuId;
    };
    // Each case has one thing wrong. The first names a function the caller holds but a different
    // user: 2 if the caller is 1, otherwise 1. The second keeps the caller's own id and asks for
    // function 10, which the operator's page does not offer.
    const Case cases[] = {{"another user", self == 1 ? 2 : 1, held.front().get_id()},
                          {"a function the caller lacks", self, 10}};
    for (const Case &c : cases) {
        ParlexSetUserMenuOrderRequestMessage request;
        request.setUserID(c.userId);
        ParlexUserMenuPrivilege entry;
        entry.set_menu_privilege_id(c.menuId);
        entry.set_menu_privilege_order(1);
        entry.set_menu_privilege_type(1);
        // The entry carries the same user id as the request, so a refusal cannot come from the two
        // disagreeing.
        entry.set_user_id(c.userId);
        request.addUserMenu(entry);
        ParlexSetUserMenuOrderResponseMessage response;
        QVERIFY2(!link->SetUserMenuOrder(request, response), c.name);
    }
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
SHELL_TEST_MAIN(TestShellCardsPlatform)
#include "tst_shell_cards_platform.moc"
