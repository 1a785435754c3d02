#pragma once
// Escape in the client's dialogs and full-screen views, for the table test of each area: a
// row opens one dialog class as its owner does, inside a shown owner window, presses Escape
// where the operator's key lands (the dialog's focus widget, else the dialog) and expects the
// dialog closed, or still shown for the few that Escape leaves open.

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace EscapeChecks {

struct Case
{
    const char *name;
    // Makes the dialog (the owner is its parent) and shows it as its owner does.
    std::function<QWidget *(QWidget *owner)> open;
    bool closes = true;
};

// The most dialogs: made with their owner and shown centred on it.
template<class Dialog>
QWidget *centred(QWidget *owner)
{
    auto *dialog = new Dialog(owner);
    dialog->showInCenter();
    return dialog;
}

// A dialog or pop-up its owner shows with a plain show().
template<class Dialog>
QWidget *shown(QWidget *owner)
{
    auto *dialog = new Dialog(owner);
    dialog->show();
    return dialog;
}

inline void addRows(const QVector<Case> &cases)
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

// Makes `window` the active window and presses Escape in the widget that holds its focus.
inline void pressEscapeIn(QWidget *window)
{
    QApplication::setActiveWindow(window);
    QWidget *target = window->focusWidget();
    if (!target || target->window() != window || !target->isVisible())
        target = window;
    QTest::keyClick(target, Qt::Key_Escape);
}

// Runs the row of the current test data (column "row").
inline void check(const QVector<Case> &cases)
{
    QFETCH(int, row);
    const Case &c = cases.at(row);
    QWidget owner;
    owner.resize(1200, 800);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QPointer<QWidget> dialog = c.open(&owner);
    QVERIFY(dialog);
    QVERIFY2(dialog->isWindow() && dialog->isVisible(), "the dialog did not open");
    pressEscapeIn(dialog);
    if (c.closes) {
        QTRY_VERIFY2_WITH_TIMEOUT(!dialog || !dialog->isVisible(), "Escape left it open", 5000);
    } else {
        QCoreApplication::processEvents();
        QVERIFY2(dialog && dialog->isVisible(), "Escape closed it");
    }
    delete dialog;
}

// A full-screen view: `enter` makes the part holding `inside` a window over the screen,
// `isFullScreen` is the view's own state. Escape pressed in `inside` (which takes the focus
// there) leaves the full screen and puts the part back into its window; twice, as an operator
// goes in and out.
inline void checkEscapeLeavesFullScreen(QWidget *inside, const std::function<void()> &enter,
                                        const std::function<bool()> &isFullScreen)
{
    QWidget *normal = inside->window();
    for (int round = 0; round < 2; ++round) {
        enter();
        QVERIFY(isFullScreen());
        QWidget *window = inside->window();
        QVERIFY2(window != normal, "the view did not become a window of its own");
        inside->setFocus();
        pressEscapeIn(window);
        QTRY_VERIFY_WITH_TIMEOUT(!isFullScreen(), 5000);
        QCOMPARE(inside->window(), normal);
    }
    // Back in its window, Escape is not the full screen's any more.
    QTest::keyClick(inside, Qt::Key_Escape);
    QVERIFY(!isFullScreen());
}

// A page whose video grid goes full screen from its control bar's button: Escape brings the
// grid back, and the page's main part stays in the page.
template<class Page>
void checkGridPageLeavesFullScreen()
{
    Page page;
    page.resize(1200, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *grid = page.videoPlayer();
    auto *full = grid->ctrlBar()->button(QStringLiteral("pushButton_fullscreen"));
    checkEscapeLeavesFullScreen(
            grid->player(), [full] { full->click(); },
            [grid] { return grid->player()->isFullScreen(); });
    QCOMPARE(page.mainWidget()->parentWidget(), static_cast<QWidget *>(&page));
}

} // namespace EscapeChecks
