// A part of a page shown full screen as a window of its own: Escape anywhere in it leaves the
// full screen (and nowhere once it is back), and back in its page the window system's late
// word on where its window was does not move it.
#include "app/ui/FullScreenPart.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

namespace {

// A page with a side column and the part, laid out side by side; the part goes full screen as
// the pages do it.
struct FullScreenPage
{
    FullScreenPage()
    {
        layout = new QHBoxLayout(&page);
        side = new QWidget(&page);
        side->setFixedWidth(200);
        part = new QWidget(&page);
        field = new QLineEdit(part);
        layout->addWidget(side);
        layout->addWidget(part);
        page.resize(900, 600);
        page.show();
    }
    void setFullScreen(bool full)
    {
        fullScreen = full;
        if (full) {
            part->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
            part->setGeometry(QGuiApplication::primaryScreen()->geometry());
        } else {
            part->setWindowFlags(Qt::Widget);
        }
        part->show();
        FullScreenPart::follow(part, full, [this] {
            ++leaves;
            setFullScreen(false);
        });
    }
    // What a window manager sends about the window the part was.
    void windowSystemMoves(const QRect &to)
    {
        part->setGeometry(to);
        QMoveEvent move(to.topLeft(), part->pos());
        QSpontaneKeyEvent::setSpontaneous(&move);
        qApp->notify(part, &move); // as the window system delivers it
        QResizeEvent resize(to.size(), part->size());
        QSpontaneKeyEvent::setSpontaneous(&resize);
        qApp->notify(part, &resize);
    }

    QWidget page;
    QHBoxLayout *layout = nullptr;
    QWidget *side = nullptr;
    QWidget *part = nullptr;
    QLineEdit *field = nullptr;
    bool fullScreen = false;
    int leaves = 0;
};

} // namespace

class TestFullScreenPart : public QObject
{
    Q_OBJECT
private slots:
    void escapeLeavesOnlyWhileFullScreen();
    void backInItsPageItKeepsItsPlace();
};

void TestFullScreenPart::escapeLeavesOnlyWhileFullScreen()
{
    FullScreenPage view;
    QVERIFY(QTest::qWaitForWindowExposed(&view.page));
    view.setFullScreen(true);
    QVERIFY(FullScreenPart::isEscapeArmed(view.part));
    QVERIFY(view.part->isWindow());
    QApplication::setActiveWindow(view.part);
    view.field->setFocus();
    // The field has the focus: Escape is still the full screen's.
    QTest::keyClick(view.field, Qt::Key_Escape);
    QCOMPARE(view.leaves, 1);
    QVERIFY(!view.fullScreen && !view.part->isWindow());
    QVERIFY(!FullScreenPart::isEscapeArmed(view.part));
    QApplication::setActiveWindow(&view.page);
    QTest::keyClick(view.field, Qt::Key_Escape);
    QCOMPARE(view.leaves, 1);
}

void TestFullScreenPart::backInItsPageItKeepsItsPlace()
{
    FullScreenPage view;
    QVERIFY(QTest::qWaitForWindowExposed(&view.page));
    const QRect placed = view.part->geometry();
    QCOMPARE(placed.left(), view.side->geometry().right() + 1 + view.layout->spacing());
    view.setFullScreen(true);
    view.setFullScreen(false);
    QTRY_COMPARE(view.part->geometry(), placed);
    // The window manager configures the window the part was, late: the layout places it again.
    view.windowSystemMoves(QRect(QPoint(0, 0), view.page.size()));
    QCOMPARE(view.part->geometry(), placed);
    // A part no layout places keeps the place it was given when it came back.
    view.layout->removeWidget(view.part);
    view.setFullScreen(true);
    const QRect given(300, 40, 400, 300);
    view.part->setWindowFlags(Qt::Widget);
    view.part->setGeometry(given);
    view.part->show();
    FullScreenPart::follow(view.part, false, {});
    view.windowSystemMoves(QRect(0, 0, 1600, 1000));
    QCOMPARE(view.part->geometry(), given);
    // While it is full screen the window system places it.
    view.setFullScreen(true);
    view.windowSystemMoves(QRect(0, 0, 1600, 1000));
    QCOMPARE(view.part->geometry(), QRect(0, 0, 1600, 1000));
}

QTEST_MAIN(TestFullScreenPart)
#include "tst_fullscreenpart.moc"
