// The wait of a change on its way: its controls disabled (and given back as they were), the
// confirming keys of its window refused, a second submit refused, the spinner after the
// waiting state's delay, and a part that goes during the wait.

#include "serverlink/SubmitWait.h"

#include "widgets/dialog/KtWaitingOverlay.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

namespace {

// A dialog-like window that counts the confirming keys that reach it.
class SubmitWaitWindow : public QWidget
{
public:
    int confirms = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            ++confirms;
        QWidget::keyPressEvent(event);
    }
};

} // namespace

class TestSubmitWait : public QObject
{
    Q_OBJECT

private slots:
    void controlsWaitAndComeBackAsTheyWere();
    void oneChangeAtATime_data();
    void oneChangeAtATime();
    void confirmingKeysOfItsWindowAreRefused();
    void partGoneDuringTheWait();
};

void TestSubmitWait::controlsWaitAndComeBackAsTheyWere()
{
    SubmitWaitWindow window;
    auto *save = new QPushButton(&window);
    auto *apply = new QPushButton(&window);
    auto *other = new QPushButton(&window);
    apply->setEnabled(false); // disabled for a reason of its own
    window.show();
    SubmitWait wait(&window, {save, apply});
    QVERIFY(wait.begin());
    QVERIFY(wait.isBusy());
    QVERIFY(!save->isEnabled());
    QVERIFY(!apply->isEnabled());
    QVERIFY(other->isEnabled()); // not one of its controls
    QVERIFY(!wait.waiting()->isBusyShown());
    QTRY_VERIFY_WITH_TIMEOUT(wait.waiting()->isBusyShown(), 10000);
    QCOMPARE(wait.waiting()->overlay()->parentWidget(), static_cast<QWidget *>(&window));
    wait.end();
    QVERIFY(!wait.isBusy());
    QVERIFY(save->isEnabled());
    QVERIFY(!apply->isEnabled()); // as it was before
    QVERIFY(!wait.waiting()->isBusyShown());
    // Ended twice: nothing more happens.
    wait.end();
    QVERIFY(save->isEnabled());
}

void TestSubmitWait::oneChangeAtATime_data()
{
    QTest::addColumn<bool>("sendSucceeds");
    QTest::newRow("answered") << true;
    QTest::newRow("refused") << false;
}

void TestSubmitWait::oneChangeAtATime()
{
    QFETCH(bool, sendSucceeds);
    QWidget window;
    auto *save = new QPushButton(&window);
    window.show();
    SubmitWait wait(&window, {save});
    int sent = 0;
    WaitingState::Outcome nested = WaitingState::Answered;
    const WaitingState::Outcome outcome = wait.run([&] {
        ++sent;
        // Clicked again while the first is on its way (the event loop runs in a real wait).
        nested = wait.run([&] {
            ++sent;
            return true;
        });
        SubmitWait::Scope again(&wait);
        if (again.started())
            ++sent;
        return sendSucceeds;
    });
    QCOMPARE(sent, 1);
    QCOMPARE(nested, WaitingState::Dropped);
    QCOMPARE(outcome, sendSucceeds ? WaitingState::Answered : WaitingState::Failed);
    QVERIFY(!wait.isBusy());
    QVERIFY(save->isEnabled());
    // A scope ends the change however it is left.
    {
        SubmitWait::Scope scope(&wait);
        QVERIFY(scope.started());
        QVERIFY(wait.isBusy());
    }
    QVERIFY(!wait.isBusy());
}

void TestSubmitWait::confirmingKeysOfItsWindowAreRefused()
{
    SubmitWaitWindow window;
    auto *name = new QLineEdit(&window);
    SubmitWaitWindow elsewhere;
    auto *otherName = new QLineEdit(&elsewhere);
    window.show();
    elsewhere.show();
    SubmitWait wait(&window);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(window.confirms, 1);
    QVERIFY(wait.begin());
    QTest::keyClick(name, Qt::Key_Return);
    QTest::keyClick(name, Qt::Key_Enter);
    QCOMPARE(window.confirms, 1);
    // Typing goes on; another window is not concerned.
    QTest::keyClicks(name, QStringLiteral("ab"));
    QCOMPARE(name->text(), QStringLiteral("ab"));
    QTest::keyClick(otherName, Qt::Key_Return);
    QCOMPARE(elsewhere.confirms, 1);
    wait.end();
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(window.confirms, 2);
}

void TestSubmitWait::partGoneDuringTheWait()
{
    auto *window = new QWidget;
    auto *wait = new SubmitWait(window);
    QPointer<SubmitWait> watched(wait);
    const WaitingState::Outcome outcome = wait->run([&] {
        delete window; // the dialog closed and went while the answer was awaited
        return true;
    });
    QCOMPARE(outcome, WaitingState::Dropped);
    QVERIFY(!watched);
}

QTEST_MAIN(TestSubmitWait)
#include "tst_submitwait.moc"
