// Page factory, tab widget, function cards, clock and the open-pages file.
#include "ShellTestMain.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/shell/cards/CardWidget.h"
#include "pages/shell/cards/FunctionCardWidget.h"
#include "pages/shell/cards/TimeWidget.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/tabs/FunctionPageFactory.h"
#include "pages/shell/tabs/PlaceholderPage.h"
#include "pages/shell/tabs/ShellLastSaveFile.h"
#include "pages/shell/tabs/TabBar.h"
#include "pages/shell/tabs/TabWidget.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>

// A page that records what the tab widget hands it.
class FakePage : public BaseWidget
{
    Q_OBJECT
public:
    // Counting the calls lets a test tell a map that was never handed over from an empty one,
    // since lastParams looks the same in both cases.
    void processSpecialParam(const ParamMap &params) override
    {
        ++specialCalls;
        lastParams = params;
    }
    void restoreSaveInfo(const LastSaveInfo &info) override
    {
        ++restoreCalls;
        restored = info;
    }
    // The fixed layout 5, split mode 4 and two channels are what collectFollowsLoginSettings
    // expects to find again in the saved records, so a change here has to be made there too.
    int getLayoutId() override { return 5; }
    int getSplitMode() override { return 4; }
    QVector<QPair<int, int>> getWindowChannels() override { return {{101, 1}, {102, 2}}; }
    void doBeforeClose() override { ++closeCalls; }

    int specialCalls = 0;
    int restoreCalls = 0;
    int closeCalls = 0;
    ParamMap lastParams;
    LastSaveInfo restored;

public slots:
    // liveViewConnectionsMadeOnce emits the tab widget's fullScreen and reads this count; a
    // connection made twice would add two for one emit.
    void slot_fullScreen() { ++fullScreenCalls; }

signals:
    // Emitted by a test on the page itself, to see the tab widget pass it on through its own
    // signal of the same name.
    void lockscreen();

public:
    int fullScreenCalls = 0;
};

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table for the slot of the same name, which then runs once for each row, with init and cleanup
// around every row.
class TestShellPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void titleTable_data();
    void titleTable();
    void idsWithoutPageOpenTheHomePage_data();
    void idsWithoutPageOpenTheHomePage();
    void unregisteredIdGivesPlaceholder();
    void registeredCreatorBuildsThePage();
    void paramMapReachesPageOnlyWhenNotEmpty();
    void closingPreviewFreesItsNumber();
    void liveViewConnectionsMadeOnce();
    void showFunctionPageFindsPreviewOne();
    void replaceHomePageKeepsPlaceAndCounter();
    void homeCardsFollowMenuPrivileges();

    void thaiBlanks_data();
    void thaiBlanks();
    void chosenMarkOnlyInCardManagement();
    void clockStartsEmptyAndKeepsMinimumSize();
    void sevenTabsFitTheirBar();

    void openPagesRoundTrip();
    void openPagesRefusesForeignFiles_data();
    void openPagesRefusesForeignFiles();
    void blankIdEndsItsContainer();
    void replaceAllLeavesNoDuplicates();
    void collectFollowsLoginSettings();

private:
    QString dataFile(const QString &name) const { return m_dir.filePath(name); }
    // One directory serves the whole run and goes away with the test object. Files outlive the
    // test that wrote them, so each test uses a file name of its own.
    QTemporaryDir m_dir;
};

// The page creators and the server link are shared by the whole process, so every test function
// and every data row has to begin with both of them reset.
void TestShellPages::init()
{
    FunctionPageFactory::reset();
    ShellServerLink::instance()->reset();
}

// Several tests register creators that capture their local variables by reference. Those
// references dangle once the test returns, so the creators must be dropped before anything can
// call them.
void TestShellPages::cleanup()
{
    FunctionPageFactory::reset();
    ShellServerLink::instance()->reset();
}

void TestShellPages::titleTable_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("preview");
    QTest::addColumn<QString>("key");
    QTest::newRow("playback") << 2 << 0 << "TK_PlayBack";
    QTest::newRow("devices") << 3 << 0 << "TK_DevManager";
    QTest::newRow("statistics 12") << 12 << 0 << "TK_DataStatistic";
    QTest::newRow("statistics 34") << 34 << 0 << "TK_PersonalAndLicensePlateDataStatistic";
    QTest::newRow("servers 17") << 17 << 0 << "TK_ServerManage";
    QTest::newRow("screening") << 46 << 0 << "TK_RealtimeTempScreening";
    // Ids 0, 13 and 47 share the title of the new page, which matches
    // idsWithoutPageOpenTheHomePage, where the same ids open the home page.
    QTest::newRow("home 0") << 0 << 0 << "TK_NewPage";
    QTest::newRow("home 13") << 13 << 0 << "TK_NewPage";
    QTest::newRow("home 47") << 47 << 0 << "TK_NewPage";
}

void TestShellPages::titleTable()
{
    QFETCH(int, id);
    QFETCH(int, preview);
    QFETCH(QString, key);
    QCOMPARE(FunctionPageFactory::titleKey(id), key);
    QCOMPARE(TabWidget::functionPageTitle(id, preview), AppLanguageTr::text(key));
    // Only the live view's title carries the preview number: id 1 with preview 2 gives the
    // translated text followed by "-2". This check does not depend on the row.
    QCOMPARE(TabWidget::functionPageTitle(1, 2),
             AppLanguageTr::text(QStringLiteral("TK_Preview")) + QStringLiteral("-2"));
}

void TestShellPages::idsWithoutPageOpenTheHomePage_data()
{
    QTest::addColumn<int>("id");
    for (int id : {0, 13, 15, 20, 21, 22, 47, 120})
        QTest::newRow(qPrintable(QString::number(id))) << id;
}

void TestShellPages::idsWithoutPageOpenTheHomePage()
{
    QFETCH(int, id);
    TabWidget tabs;
    tabs.addFunctionPage(id, 0);
    QCOMPARE(tabs.count(), 1);
    auto *page = qobject_cast<CardWidget *>(tabs.widget(0));
    QVERIFY(page);
    // The page does not keep the id that was asked for: a request for 120 ends up as a home page
    // with function id 0.
    QCOMPARE(page->getFunctionId(), 0);
    QCOMPARE(tabs.tabText(0), AppLanguageTr::text(QStringLiteral("TK_NewPage")));
    // A home page counts in getPageCount but is not listed in registeredPages, so the two numbers
    // may differ.
    QVERIFY(tabs.registeredPages().isEmpty());
    QCOMPARE(tabs.getPageCount(), 1);
    int index = -1;
    QVERIFY(tabs.findHomePage(index));
    QCOMPARE(index, 0);
}

void TestShellPages::unregisteredIdGivesPlaceholder()
{
    TabWidget tabs;
    tabs.addFunctionPage(3, 0);
    auto *page = qobject_cast<PlaceholderPage *>(tabs.widget(0));
    QVERIFY(page);
    QCOMPARE(page->getFunctionId(), 3);
    QCOMPARE(page->titleText(), AppLanguageTr::text(QStringLiteral("TK_DevManager")));
    QCOMPARE(page->messageText(), AppLanguageTr::text(QStringLiteral("TK_PageNotInThisBuild")));
    QCOMPARE(tabs.registeredPages().size(), 1);
}

void TestShellPages::registeredCreatorBuildsThePage()
{
    QList<int> seen;
    FunctionPageFactory::registerCreator(
            12, [&seen](int id, int, const PreviewConfigParam &, const ParamMap &) {
                seen.append(id);
                return new FakePage();
            });
    // An id without a page of its own never reaches a page creator.
    FunctionPageFactory::registerCreator(
            13,
            [](int, int, const PreviewConfigParam &, const ParamMap &) { return new FakePage(); });
    // The registration for 13 is dropped when it is made, not merely ignored when a page is
    // opened.
    QVERIFY(!FunctionPageFactory::hasCreator(13));
    TabWidget tabs;
    tabs.addFunctionPage(12, 0);
    tabs.addFunctionPage(13, 0);
    QCOMPARE(seen, QList<int> {12});
    QVERIFY(qobject_cast<FakePage *>(tabs.widget(0)));
    // The creator returns a bare FakePage and never sets an id, so the 12 must have been given to
    // the page by the code that called the creator.
    QCOMPARE(qobject_cast<BaseWidget *>(tabs.widget(0))->getFunctionId(), 12);
    QVERIFY(qobject_cast<CardWidget *>(tabs.widget(1)));
    QVERIFY(tabs.tabsClosable());

    // A creator that fails opens nothing.
    FunctionPageFactory::registerCreator(
            3, [](int, int, const PreviewConfigParam &, const ParamMap &) {
                return static_cast<BaseWidget *>(nullptr);
            });
    tabs.addFunctionPage(3, 0);
    // The null page from the creator adds neither a tab nor a count: both stay at the two pages
    // opened before.
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.getPageCount(), 2);
}

void TestShellPages::paramMapReachesPageOnlyWhenNotEmpty()
{
    FakePage *made = nullptr;
    FunctionPageFactory::registerCreator(
            16, [&made](int, int, const PreviewConfigParam &, const ParamMap &) {
                made = new FakePage();
                return made;
            });
    TabWidget tabs;
    tabs.addFunctionPage(16, 0, PreviewConfigParam(), ParamMap());
    QVERIFY(made);
    // With an empty map processSpecialParam is not called at all, and no property is set on the
    // page.
    QCOMPARE(made->specialCalls, 0);
    QVERIFY(!made->property("deviceUid").isValid());

    ParamMap params;
    params.insert(QStringLiteral("deviceUid"), QStringLiteral("dev-7"));
    // The page is already open, so it is found rather than built again, and the result is 1. The
    // parameters arrive in two ways: through processSpecialParam and as a dynamic property named
    // after the key.
    QCOMPARE(tabs.showFunctionPage(16, params), 1);
    QCOMPARE(made->specialCalls, 1);
    QCOMPARE(made->lastParams, params);
    QCOMPARE(made->property("deviceUid").toString(), QStringLiteral("dev-7"));

    // An empty map leaves the page alone when it is shown again.
    QCOMPARE(tabs.showFunctionPage(16, ParamMap()), 1);
    QCOMPARE(made->specialCalls, 1);
}

void TestShellPages::closingPreviewFreesItsNumber()
{
    // Pages are listed in the order they were built, so index 0 is the page for id 2 and index 1
    // is the live view.
    QList<FakePage *> pages;
    auto creator = [&pages](int, int, const PreviewConfigParam &, const ParamMap &) {
        pages.append(new FakePage());
        return pages.last();
    };
    FunctionPageFactory::registerCreator(1, creator);
    FunctionPageFactory::registerCreator(2, creator);
    TabWidget tabs;
    tabs.addFunctionPage(2, 0);
    tabs.addFunctionPage(1, 2);
    QCOMPARE(tabs.tabText(1),
             AppLanguageTr::text(QStringLiteral("TK_Preview")) + QStringLiteral("-2"));
    // The property name is spelled "priviewWinId" and is looked up by that string; correcting the
    // spelling on one side only would make toInt return 0.
    QCOMPARE(pages.at(1)->property("priviewWinId").toInt(), 2);
    // A live view gets restoreSaveInfo once on opening, even though no saved layout was passed to
    // addFunctionPage.
    QCOMPARE(pages.at(1)->restoreCalls, 1);
    QList<int> ids;
    // The result is how many previews are open, while the list holds their numbers. Here one
    // preview is open and its number is 2.
    QCOMPARE(tabs.getPreviewWinIds(ids), 1);
    QCOMPARE(ids, QList<int> {2});

    QSignalSpy closed(&tabs, &TabWidget::closePreviewWindow);
    tabs.slot_closeTab(1);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toInt(), 2);
    QCOMPARE(pages.at(1)->closeCalls, 1);
    // The page is still read after its tab was closed, so this relies on slot_closeTab not
    // deleting the page on the spot.
    QVERIFY(pages.at(1)->isClosing());

    // Closing an ordinary page sends no closePreviewWindow, so the count stays at one. With the
    // last page gone the tabs also stop being closable.
    tabs.slot_closeTab(0);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(tabs.getPageCount(), 0);
    QVERIFY(!tabs.tabsClosable());
    // Indexes outside the tabs are ignored, and the page counter must not drop below zero because
    // of them.
    tabs.slot_closeTab(-1);
    tabs.slot_closeTab(5);
    QCOMPARE(tabs.getPageCount(), 0);
}

void TestShellPages::liveViewConnectionsMadeOnce()
{
    FakePage *made = nullptr;
    FunctionPageFactory::registerCreator(
            1, [&made](int, int, const PreviewConfigParam &, const ParamMap &) {
                made = new FakePage();
                return made;
            });
    TabWidget tabs;
    TabWidget other;
    QSignalSpy locked(&tabs, &TabWidget::lockscreen);
    tabs.addFunctionPage(1, 1);
    tabs.addFunctionPage(0, 0);
    // A home page has been opened since the live view, so a connection repeated with each new page
    // would show here as a count of two.
    emit tabs.fullScreen();
    QCOMPARE(made->fullScreenCalls, 1);
    emit made->lockscreen();
    QCOMPARE(locked.count(), 1);

    // Moved to another window it listens to that window's tab widget.
    other.addFunctionPage(0, 0);
    // The drop index must be set before the page is taken. Index 1 puts the page behind the other
    // window's home page.
    other.setDropIndex(1);
    other.takePageFrom(0, &tabs);
    QCOMPARE(other.count(), 2);
    QCOMPARE(tabs.count(), 1);
    // Both counters move with the page: the target goes from one to two and the source from two to
    // one.
    QCOMPARE(other.getPageCount(), 2);
    QCOMPARE(tabs.getPageCount(), 1);
    emit other.fullScreen();
    // The count rises from 1 to 2, so moving the page made exactly one connection to its new tab
    // widget.
    QCOMPARE(made->fullScreenCalls, 2);
}

void TestShellPages::showFunctionPageFindsPreviewOne()
{
    FunctionPageFactory::registerCreator(
            1,
            [](int, int, const PreviewConfigParam &, const ParamMap &) { return new FakePage(); });
    TabWidget tabs;
    tabs.addFunctionPage(1, 2);
    // Id 1 without a request means preview 1, so an open preview 2 does not match. The call
    // returns -1 and opens nothing, which is why preview 1 lands at index 1 below.
    QCOMPARE(tabs.showFunctionPage(1, ParamMap()), -1);
    tabs.addFunctionPage(1, 1);
    tabs.addFunctionPage(2, 0);
    PreviewConfigParam request;
    ShellPreview::setPreviewRequest(request, 1);
    request.LayoutMode = QStringLiteral("2");
    // With a preview request the result for a page that was found is 0, not 1 as for other pages.
    // The current index shows that the page did come to the front.
    QCOMPARE(tabs.showFunctionPage(1, ParamMap(), request), 0);
    QCOMPARE(tabs.currentIndex(), 1);
    auto *preview1 = qobject_cast<FakePage *>(tabs.widget(1));
    // An open preview takes over the layout from the request through restoreSaveInfo instead of
    // being built anew.
    QCOMPARE(preview1->restored.LayoutMode, QStringLiteral("2"));
    QCOMPARE(tabs.showFunctionPage(2, ParamMap()), 1);
    QCOMPARE(tabs.currentIndex(), 2);
    QCOMPARE(tabs.showFunctionPage(9, ParamMap()), -1);
}

void TestShellPages::replaceHomePageKeepsPlaceAndCounter()
{
    TabWidget tabs;
    tabs.addFunctionPage(2, 0);
    tabs.addFunctionPage(0, 0);
    // Moving the selection away from the home page shows that replaceHomePage itself brings the
    // new page to the front.
    tabs.setCurrentIndex(0);
    tabs.replaceHomePage(3, 0);
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(qobject_cast<BaseWidget *>(tabs.widget(1))->getFunctionId(), 3);
    QCOMPARE(tabs.currentIndex(), 1);
    // The home page leaves the counter and its replacement enters it, so two pages remain two.
    QCOMPARE(tabs.getPageCount(), 2);
    int index = -1;
    QVERIFY(!tabs.findHomePage(index));
    // With no home page left to replace, the call must not add a page.
    tabs.replaceHomePage(4, 0);
    QCOMPARE(tabs.count(), 2);
}

void TestShellPages::homeCardsFollowMenuPrivileges()
{
    // The common cards are the user's common menu privileges in their order, then the
    // add card.
    ShellServerLink::instance()->setMenuPrivilegeRecords(
            [](std::vector<ParlexMenuPrivilege> &list, int) {
                // The ids come unsorted and each uses its own value as its order, so the cards
                // appear as 1, 2, 13. Id 3 gets type 2 and is left out of the common cards, and
                // 999 is the add card at the end. Id 13 gets a card although it has no page of its
                // own.
                for (int id : {2, 1, 13, 3}) {
                    ParlexMenuPrivilege p;
                    p.set_id(id);
                    p.set_menu_privilege_order(id);
                    p.set_menu_privilege_type(id == 3 ? 2 : 1);
                    p.set_menu_privilege_name(FunctionPageFactory::titleKey(id).toStdString());
                    list.push_back(p);
                }
            });
    CardWidget home;
    home.resize(1400, 900);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    QCOMPARE(home.commonCardIdsOnScreen(), (QList<int> {1, 2, 13, 999}));
    for (FunctionCardWidget *card : home.commonCards())
        QVERIFY(!card->chosenMark()->isVisibleTo(&home));
    QSignalSpy clicked(&home, &CardWidget::clickedItem);
    FunctionCardWidget *card = home.commonCards().value(2);
    // The click flag belongs to the application, not to the card, so it is set here rather than
    // taken as some earlier click left it.
    AppContext::instance()->setCardClickEnabled(true);
    QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 2);
    // Until the page opened, further clicks are swallowed.
    QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
    // The accepted click left the flag off; turning it on again keeps later tests from losing
    // their clicks.
    AppContext::instance()->setCardClickEnabled(true);
}

void TestShellPages::thaiBlanks_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("blanks");
    // The expected positions are indexes into the result and so count blanks already inserted. For
    // 60 letters the first blank is at 26 and the next at 52, after only 25 more letters, and the
    // result is 62 long. At exactly 26 letters the blank ends the text.
    QTest::newRow("25") << 25 << QList<int>();
    QTest::newRow("26") << 26 << QList<int> {26};
    QTest::newRow("60") << 60 << QList<int> {26, 52};
    QTest::newRow("78") << 78 << QList<int> {26, 52, 78};
}

void TestShellPages::thaiBlanks()
{
    QFETCH(int, length);
    QFETCH(QList<int>, blanks);
    // The text is one Thai letter repeated and holds no blanks of its own, so every blank found in
    // the result was inserted.
    const QString text(length, QChar(0x0E01));
    const QString result = FunctionCardWidget::insertWrapBlanks(text);
    QCOMPARE(result.length(), length + blanks.size());
    QList<int> at;
    for (int i = 0; i < result.length(); ++i)
        if (result.at(i) == QLatin1Char(' '))
            at.append(i);
    QCOMPARE(at, blanks);

    // Only Thai gets them.
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.LanguageID = 120;
    AppConfigHelper::instance()->setLoginConfig(login);
    FunctionCardWidget card;
    card.setRemark(text);
    QCOMPARE(card.remarkLabel()->text(), result);
    login.LanguageID = 31;
    AppConfigHelper::instance()->setLoginConfig(login);
    // The language is read when the remark is set: the same card shows the plain text once the
    // setting has changed.
    card.setRemark(text);
    QCOMPARE(card.remarkLabel()->text(), text);
}

void TestShellPages::chosenMarkOnlyInCardManagement()
{
    QWidget management;
    // The card decides by the object name of its parent, so the doubled "m" has to stay as it is,
    // and the name must be set before the card is created.
    management.setObjectName(QStringLiteral("CardMmanagementWidget"));
    QWidget home;
    auto *inManagement = new FunctionCardWidget(&management);
    auto *onHome = new FunctionCardWidget(&home);
    // isVisibleTo answers for the case that the parent were shown, so neither window has to be
    // opened.
    QVERIFY(inManagement->chosenMark()->isVisibleTo(&management));
    QVERIFY(!onHome->chosenMark()->isVisibleTo(&home));
    inManagement->setChosen(true);
    QVERIFY(inManagement->isChosen());
    QVERIFY(!inManagement->chosenMark()->pixmap(Qt::ReturnByValue).isNull());
    inManagement->setChosen(false);
    QVERIFY(!inManagement->isChosen());
}

void TestShellPages::clockStartsEmptyAndKeepsMinimumSize()
{
    TimeWidget clock;
    // The label stays empty until slot_updateSystemTime has run for the first time.
    QVERIFY(clock.timeLabel()->text().isEmpty());
    QVERIFY(clock.timeLabel()->width() >= 120);
    QFont tiny;
    tiny.setPixelSize(2);
    // A font of 2 pixels needs less room than the lower limit, so 120 by 18 wins; the 40 pixel
    // font below has to push the width past it.
    QCOMPARE(TimeWidget::timeLabelSize(tiny), QSize(120, 18));
    QFont large;
    large.setPixelSize(40);
    QVERIFY(TimeWidget::timeLabelSize(large).width() > 120);
    clock.slot_updateSystemTime();
    // Nineteen characters fit a date of ten, a blank and a time of eight, so the test depends on
    // the length but not on the current time.
    QCOMPARE(clock.timeLabel()->text().length(), 19);
}

void TestShellPages::sevenTabsFitTheirBar()
{
    // The client's sheets, which make a tab 240 pixels wide.
    BaseHelper::applyStyleWithItemSize(QStringLiteral(":qss/itemsize/en.css"));
    {
        // The inner block destroys the tab widget before the style sheet is cleared at the end.
        TabWidget tabs;
        // Seven tabs of 240 pixels need 1680, more than the 1600 of the window, so they cannot all
        // fit at their styled width.
        tabs.resize(1600, 600);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        for (int id = 3; id < 10; ++id)
            tabs.addFunctionPage(id, 0);
        QCOMPARE(tabs.count(), 7);
        QTabBar *bar = tabs.tabBar();
        // The last one opened is current, and the first is still there to see: the tabs
        // narrowed to share the bar instead of scrolling it.
        QCOMPARE(bar->currentIndex(), 6);
        // The bar may settle only after further events, hence the retry. A left edge below zero
        // would mean that the first tab was scrolled out of view.
        QTRY_VERIFY(bar->tabRect(0).left() >= 0);
        QVERIFY(bar->tabRect(6).right() < bar->width());
        QVERIFY(bar->tabRect(0).width() >= TabBar::kMinTabWidth);
        QVERIFY(bar->tabRect(0).width() < 240);
    }
    // The sheet applies to the whole application and would otherwise change sizes in the tests
    // that follow.
    qApp->setStyleSheet(QString());
}

void TestShellPages::openPagesRoundTrip()
{
    const QString path = dataFile(QStringLiteral("roundtrip.xml"));
    ShellLastSaveFile file;
    file.setFilePath(path);
    PreviewConfigParam live;
    live.UUID = QStringLiteral("2");
    live.LayoutId = QStringLiteral("5");
    live.LayoutMode = QStringLiteral("4");
    live.LayoutInfo = {{101, 1}, {102, 2}};
    PreviewConfigParam face;
    face.UUID = QStringLiteral("-1");
    face.LayoutId = QStringLiteral("-1");
    face.LayoutMode = QStringLiteral("0");
    PreviewConfigParam map;
    map.UUID = QStringLiteral("-2");
    PreviewConfigParam screening;
    screening.UUID = QStringLiteral("-3");
    // The records are passed in a different order from the one expected in the file, so the order
    // found below comes from the sections and not from the caller.
    QVERIFY(file.addDataNode({map, face, live, screening}));

    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray text = raw.readAll();
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(text.contains("<LastSaveConfig version=\"1.0\">"));
    QVERIFY(text.contains("    <Preview>"));
    QVERIFY(text.indexOf("<Preview>") < text.indexOf("<AiPreview>"));
    QVERIFY(text.indexOf("<AiPreview>") < text.indexOf("<Map>"));

    QVector<PreviewConfigParam> read;
    QVERIFY(file.readXML(read));
    QCOMPARE(read.size(), 4);
    // Reading order: Preview, then AiPreview, then Map.
    QCOMPARE(read.at(0).UUID, QStringLiteral("2"));
    QCOMPARE(read.at(0).LayoutId, QStringLiteral("5"));
    QCOMPARE(read.at(0).LayoutMode, QStringLiteral("4"));
    // Each pair is the channel first and the window second: channel 101 in window 1, channel 102
    // in window 2.
    QCOMPARE(read.at(0).LayoutInfo, (QVector<QPair<int, int>> {{101, 1}, {102, 2}}));
    QCOMPARE(read.at(0).userNotify, 0);
    QCOMPARE(read.at(0).notifyStart, true);
    // Id -3 is kept in the Preview section behind the live view, which is why it is read before -1
    // from AiPreview.
    QCOMPARE(read.at(1).UUID, QStringLiteral("-3"));
    QCOMPARE(read.at(2).UUID, QStringLiteral("-1"));
    QCOMPARE(read.at(3).UUID, QStringLiteral("-2"));

    // Removing the only record of a section removes the section's element too, as the raw text
    // shows further down.
    QVERIFY(file.deleteXML({QStringLiteral("-1"), QStringLiteral("-2")}));
    // The vector still holds four records at this point; getting two shows that readXML replaces
    // its contents instead of appending.
    QVERIFY(file.readXML(read));
    QCOMPARE(read.size(), 2);
    // An open QFile cannot be opened again, and its read position is at the end; closing and
    // reopening reads the rewritten file from the start.
    raw.close();
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray after = raw.readAll();
    QVERIFY(!after.contains("AiPreview"));
    QVERIFY(!after.contains("<Map"));
}

void TestShellPages::openPagesRefusesForeignFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("version 2.0") << QByteArray(
            "<?xml version=\"1.0\"?><LastSaveConfig version=\"2.0\">"
            "<Preview><UUID id=\"1\" LayoutId=\"\" LayoutMode=\"\"/>"
            "</Preview></LastSaveConfig>");
    QTest::newRow("other root") << QByteArray(
            "<?xml version=\"1.0\"?><Other><Preview><UUID id=\"1\"/>"
            "</Preview></Other>");
    QTest::newRow("malformed") << QByteArray(
            "<LastSaveConfig version=\"1.0\"><Preview><UUID id=\"1\"");
}

void TestShellPages::openPagesRefusesForeignFiles()
{
    QFETCH(QByteArray, content);
    const QString path = dataFile(QStringLiteral("foreign.xml"));
    {
        // The block closes the file, so the content is flushed to disk before ShellLastSaveFile
        // reads it. All rows share this file name, and Truncate removes what the previous row
        // wrote.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    }
    ShellLastSaveFile file;
    file.setFilePath(path);
    QVector<PreviewConfigParam> read;
    QVERIFY(!file.readXML(read));
    QVERIFY(read.isEmpty());
    PreviewConfigParam record;
    record.UUID = QStringLiteral("3");
    // Writing is refused as well as reading: each of the three calls returns false, and the byte
    // comparison at the end shows that none of them touched the file.
    QVERIFY(!file.replaceAll({record}));
    QVERIFY(!file.addDataNode({record}));
    QVERIFY(!file.deleteXML({QStringLiteral("1")}));
    QFile in(path);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), content);
}

void TestShellPages::blankIdEndsItsContainer()
{
    const QString path = dataFile(QStringLiteral("blank.xml"));
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("<?xml version=\"1.0\"?><LastSaveConfig version=\"1.0\"><Preview>"
                  "<UUID id=\"1\" LayoutId=\"\" LayoutMode=\"\"><LayoutInfo winId=\"x\" "
                  "channelId=\"9\"/></UUID>"
                  "<UUID id=\"  \" LayoutId=\"\" LayoutMode=\"\"/><UUID id=\"3\"/></Preview>"
                  "<Map><UUID id=\"-2\"/></Map></LastSaveConfig>");
    }
    ShellLastSaveFile file;
    file.setFilePath(path);
    QVector<PreviewConfigParam> read;
    QVERIFY(file.readXML(read));
    // Id 1 is read, then the id made of blanks ends the Preview section, so id 3 behind it is
    // skipped. Reading goes on with Map and finds -2, which makes two records.
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(0).UUID, QStringLiteral("1"));
    // The window number "x" is not a number and becomes 0, while the entry itself is kept with
    // channel 9.
    QCOMPARE(read.at(0).LayoutInfo, (QVector<QPair<int, int>> {{9, 0}}));
    QCOMPARE(read.at(1).UUID, QStringLiteral("-2"));
}

void TestShellPages::replaceAllLeavesNoDuplicates()
{
    const QString path = dataFile(QStringLiteral("replace.xml"));
    ShellLastSaveFile file;
    file.setFilePath(path);
    // Saving no pages when there is no file counts as success and does not create one.
    QVERIFY(file.replaceAll({}));
    QVERIFY(!QFile::exists(path));
    PreviewConfigParam one;
    one.UUID = QStringLiteral("1");
    PreviewConfigParam map;
    map.UUID = QStringLiteral("-2");
    QVERIFY(file.replaceAll({one, map}));
    // Saving the same two records again must leave two in the file, not four.
    QVERIFY(file.replaceAll({one, map}));
    QVector<PreviewConfigParam> read;
    QVERIFY(file.readXML(read));
    QCOMPARE(read.size(), 2);
    QVERIFY(file.replaceAll({map}));
    QVERIFY(file.readXML(read));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.at(0).UUID, QStringLiteral("-2"));
    QVERIFY(file.replaceAll({}));
    // A saved but empty list still reads as success, unlike a refused file, where readXML returns
    // false.
    QVERIFY(file.readXML(read));
    QVERIFY(read.isEmpty());
}

void TestShellPages::collectFollowsLoginSettings()
{
    FunctionPageFactory::registerCreator(
            1,
            [](int, int, const PreviewConfigParam &, const ParamMap &) { return new FakePage(); });
    FunctionPageFactory::registerCreator(
            14,
            [](int, int, const PreviewConfigParam &, const ParamMap &) { return new FakePage(); });
    TabWidget tabs;
    // The page for id 2 is open throughout but never shows up in the collected records.
    tabs.addFunctionPage(2, 0);
    tabs.addFunctionPage(1, 2);
    tabs.addFunctionPage(14, 0);
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    // With an initial page of 0 the live view is left out, and only the page for id 14 is saved,
    // under UUID -1. Its layout id is a fixed -1 rather than the page's 5, but its mode is the
    // page's split mode 4.
    login.InitialPageID = 0;
    AppConfigHelper::instance()->setLoginConfig(login);
    QVector<PreviewConfigParam> records = tabs.collectOpenPages();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).UUID, QStringLiteral("-1"));
    QCOMPARE(records.at(0).LayoutId, QStringLiteral("-1"));
    QCOMPARE(records.at(0).LayoutMode, QStringLiteral("4"));

    // With an initial page of 1 the live view joins the list ahead of the other record, under its
    // preview number 2.
    login.InitialPageID = 1;
    login.RestoreLayout = true;
    AppConfigHelper::instance()->setLoginConfig(login);
    records = tabs.collectOpenPages();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).UUID, QStringLiteral("2"));
    QCOMPARE(records.at(0).LayoutId, QStringLiteral("5"));
    QCOMPARE(records.at(0).LayoutInfo.size(), 2);

    // Without layout restoring the live view is still saved, so that it can be opened again, but
    // its layout id and channels stay empty.
    login.RestoreLayout = false;
    AppConfigHelper::instance()->setLoginConfig(login);
    records = tabs.collectOpenPages();
    QCOMPARE(records.at(0).UUID, QStringLiteral("2"));
    QVERIFY(records.at(0).LayoutId.isEmpty());
    QVERIFY(records.at(0).LayoutInfo.isEmpty());
}

// The moc include that follows is needed because classes with Q_OBJECT are declared in this source
// file and not in a header.
SHELL_TEST_MAIN(TestShellPages)

#include "tst_shell_pages.moc"
