// The side-panel tool box offscreen: pages inserted on the first show only after initPages,
// header clicks cycling through the pages, the search button of the device page, pages that
// were not selected, and the titles after a language change.

#include "media/liveview/DeviceWidget.h"
#include "media/toolbox/KtToolBox.h"
#include "media/toolbox/ToolBoxLayoutPage.h"

#include "app/i18n/AppLanguageTr.h"
#include "resources/KtResources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Finds the header buttons by the object name QToolBox gives them. They come in creation order,
// which matches the page index as long as pages are appended. Searching direct children keeps
// buttons inside the pages out of the list.
QList<QAbstractButton *> headers(KtToolBox &box)
{
    return box.findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"),
                                               Qt::FindDirectChildrenOnly);
}
} // namespace

class TestToolBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shownBeforeInitPagesInsertsNothing();
    void headerClicksCycle();
    void searchButtonOnlyOnDevicePage_data();
    void searchButtonOnlyOnDevicePage();
    void missingPagesAreIgnored();
    void languageChangeKeepsPagesFound();
};

void TestToolBox::initTestCase()
{
    ktInitResources();
    // The creators are static, so setting them once serves each box made later. No creator is set
    // for the map tree, which missingPagesAreIgnored depends on.
    KtToolBox::setLayoutPageCreator([](QWidget *parent) { return new ToolBoxLayoutPage(parent); });
    KtToolBox::setOperatorPageCreator([](QWidget *parent) { return new BaseWidget(parent); });
}

void TestToolBox::shownBeforeInitPagesInsertsNothing()
{
    KtToolBox box;
    box.show();
    QCOMPARE(box.count(), 0);
    // Pages chosen after the first show are never inserted.
    box.initPages(false, true, true, true, true, KtToolBox::DevicePage);
    // Hiding and showing again produces a second show, which proves that insertion is tied to the
    // first one.
    box.hide();
    box.show();
    QCOMPARE(box.count(), 0);
}

void TestToolBox::headerClicksCycle()
{
    KtToolBox box;
    // The flags ask for the map tree, layout, device and operation pages and the search button, in
    // that order; the last argument is the page to open.
    box.initPages(false, true, true, true, true, KtToolBox::DevicePage);
    // The page widgets exist as soon as initPages returns, but they become tool box items at the
    // show below.
    QVERIFY(box.getLayoutWidget() && box.getDeviceWidget() && box.getOperatorWidget());
    box.show();
    // Without a map tree the indexes are layout 0, device 1 and operation 2; the header clicks
    // below rely on this.
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.currentWidget(), box.getDeviceWidget());
    QVERIFY(box.isPageOpen(KtToolBox::DevicePage));
    QVERIFY(!box.isPageOpen(KtToolBox::LayoutPage));
    const QList<QAbstractButton *> h = headers(box);
    QCOMPARE(h.size(), 3);

    // The open page's header moves on to the next page.
    h.at(1)->click();
    QCOMPARE(box.currentIndex(), 2);
    QVERIFY(box.isPageOpen(KtToolBox::OperationPage));
    QVERIFY(!box.isPageOpen(KtToolBox::DevicePage));
    // The open last page only closes its icon.
    h.at(2)->click();
    QCOMPARE(box.currentIndex(), 2);
    // Being open is kept apart from being current: the operation page stays at index 2 while it
    // counts as closed.
    QVERIFY(!box.isPageOpen(KtToolBox::OperationPage));
    // A closed page's header opens it and closes the others.
    h.at(0)->click();
    QCOMPARE(box.currentWidget(), box.getLayoutWidget());
    QVERIFY(box.isPageOpen(KtToolBox::LayoutPage));
    QVERIFY(!box.isPageOpen(KtToolBox::DevicePage));
    QVERIFY(!box.isPageOpen(KtToolBox::OperationPage));
    box.setCurrentPage(KtToolBox::DevicePage);
    QCOMPARE(box.currentWidget(), box.getDeviceWidget());
}

void TestToolBox::searchButtonOnlyOnDevicePage_data()
{
    QTest::addColumn<bool>("flag");
    QTest::newRow("with search button") << true;
    QTest::newRow("without") << false;
}

void TestToolBox::searchButtonOnlyOnDevicePage()
{
    QFETCH(bool, flag);
    KtToolBox box;
    box.initPages(false, true, true, false, flag, KtToolBox::LayoutPage);
    box.show();
    QCOMPARE(box.currentWidget(), box.getLayoutWidget());
    const QList<QAbstractButton *> h = headers(box);
    // Layout and device are the two pages here, so header 1 belongs to the device page.
    QCOMPARE(h.size(), 2);
    QCOMPARE(h.at(0)->findChildren<QPushButton *>().size(), 0);
    // The button is looked for inside the header itself, so one placed elsewhere in the box would
    // not count.
    QCOMPARE(h.at(1)->findChildren<QPushButton *>().size(), flag ? 1 : 0);
    if (!flag)
        return;
    QVERIFY(box.searchButton());
    // The search starts hidden, and each click on the button toggles it.
    QVERIFY(!box.getDeviceWidget()->isSearchShown());
    box.searchButton()->click();
    QVERIFY(box.getDeviceWidget()->isSearchShown());
    box.searchButton()->click();
    QVERIFY(!box.getDeviceWidget()->isSearchShown());
}

void TestToolBox::missingPagesAreIgnored()
{
    KtToolBox box;
    // A map tree without a registered creator stays absent.
    box.initPages(true, false, true, false, false, KtToolBox::MapTreePage);
    // The page was asked for and also named as the start page, yet its getter gives null and the
    // box falls back to the device page.
    QVERIFY(!box.getMapTreeWidget());
    box.show();
    QCOMPARE(box.count(), 1);
    box.setCurrentPage(KtToolBox::MapTreePage);
    box.setCurrentPage(KtToolBox::OperationPage);
    // Neither an absent page nor a number outside the known pages may move the selection.
    box.setCurrentPage(7);
    QCOMPARE(box.currentWidget(), box.getDeviceWidget());
}

void TestToolBox::languageChangeKeepsPagesFound()
{
    KtToolBox box;
    box.initPages(false, true, true, true, false, KtToolBox::DevicePage);
    box.show();
    // A wrong title is planted first; otherwise the comparison would pass even if the event
    // changed nothing.
    box.setItemText(0, QStringLiteral("stale"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the titles can be checked right after it.
    QApplication::sendEvent(&box, &change);
    QCOMPARE(box.itemText(0), AppLanguageTr::text(QStringLiteral("TK_Layout")));
    QCOMPARE(box.itemText(1), AppLanguageTr::text(QStringLiteral("TK_Device")));
    // The click shows that the header still leads to its page after the titles were rewritten.
    headers(box).at(0)->click();
    QVERIFY(box.isPageOpen(KtToolBox::LayoutPage));
}

QTEST_MAIN(TestToolBox)
#include "tst_toolbox.moc"
