/*
 * Drives BaseWidget with hand-made events and real timers, and checks which hooks run, how often
 * and when. A probe subclass counts the hook calls, so most tests send or trigger something and
 * then compare counters. Key, focus and language events go straight to a widget through sendEvent,
 * which returns after delivery, while first-show hooks and tips arrive later and are waited for
 * with the event loop running. The language, the tips presenter and the vendor provider are
 * process-wide, so tests that install a callback take it out again before they end.
 */
#include <QtTest>

#include "app/core/AppConfigHooks.h"
#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/ui/BaseWidget.h"

#include <QLineEdit>
#include <QTextEdit>

// Counts hook calls in place of acting on them. doConfirm and doCancel do not forward to the base,
// so a probe that gets Escape records a cancel and does nothing more; tests that need the real
// closing use a plain BaseWidget.
class TstAppuiProbeWidget : public BaseWidget
{
public:
    explicit TstAppuiProbeWidget(QWidget *parent = nullptr)
        : BaseWidget(parent)
    {
    }
    void doConfirm() override { ++confirms; }
    void doCancel() override { ++cancels; }
    void doAfterWidgetShow() override { ++afterShows; }
    void doAfterWidgetHide() override
    {
        ++afterHides;
        // Putting the flag back during the hide makes the next show count as a first one again, so
        // doAfterWidgetShow runs once more.
        if (rearm)
            m_bFirstShow = true;
    }
    void retranslateTexts() override { ++retranslations; }
    int confirms = 0, cancels = 0, afterShows = 0, afterHides = 0, retranslations = 0;
    int ownKeys = 0, paints = 0;
    bool rearm = false;

protected:
    // Sees only the keys that the base has not already taken as confirm or cancel: keys() expects
    // 0 here for Return and Escape, but 1 for a letter.
    void keyPressEvent(QKeyEvent *event) override
    {
        ++ownKeys;
        BaseWidget::keyPressEvent(event);
    }
    // Counted before forwarding, so a paint that is held back while the widget is closing shows up
    // as an unchanged count.
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        BaseWidget::paintEvent(event);
    }
};

class TstAppuiBaseWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keys_data();
    void keys();
    void escapeClosesDialogWindows_data();
    void escapeClosesDialogWindows();
    void escapeInAPartIsItsWindows();
    void afterShowRunsOnce();
    void afterShowRearmed();
    void afterShowWhenHiddenAgain();
    void closingFlagIgnoresEvents();
    void activationOnShow_data();
    void activationOnShow();
    void partShownBehindAModalDialogLeavesItTheKeyboard();
    void tips();
    void focusOutCheck();
    void refusedTextStays_data();
    void refusedTextStays();
    void languageChangeOnce();
    void defaults();
};

// Qt Test runs this once before the other slots. Texts such as "must not empty" are compared
// literally further down, so the language has to be fixed first.
void TstAppuiBaseWidget::initTestCase()
{
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
}

// The last three columns are the expected counter values after one press. Keypad Enter and
// Ctrl+Return carry a modifier and still have to confirm.
void TstAppuiBaseWidget::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("confirms");
    QTest::addColumn<int>("cancels");
    QTest::addColumn<int>("ownKeys");
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << 1 << 0 << 0;
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << 1 << 0 << 0;
    QTest::newRow("enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1 << 0 << 0;
    QTest::newRow("ctrl+return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 1 << 0 << 0;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << 0 << 1 << 0;
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << 0 << 0 << 1;
}

void TstAppuiBaseWidget::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, confirms);
    QFETCH(int, cancels);
    QFETCH(int, ownKeys);
    TstAppuiProbeWidget w;
    // The event can live on the stack because sendEvent delivers it at once and does not take
    // ownership; the counters are final when it returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(&w, &press);
    QCOMPARE(w.confirms, confirms);
    QCOMPARE(w.cancels, cancels);
    QCOMPARE(w.ownKeys, ownKeys);
}

void TstAppuiBaseWidget::escapeClosesDialogWindows_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<bool>("closes");
    QTest::newRow("pop-up") << int(Qt::Popup) << false << true;
    QTest::newRow("dialog") << int(Qt::Dialog | Qt::FramelessWindowHint) << false << true;
    // This row and the next have the same flags and differ in modality alone: a modal tool window
    // closes on Escape, a non-modal one stays.
    QTest::newRow("modal tool window") << int(Qt::Tool | Qt::FramelessWindowHint) << true << true;
    QTest::newRow("tool window over the video")
            << int(Qt::Tool | Qt::FramelessWindowHint) << false << false;
    QTest::newRow("main window") << int(Qt::Window) << false << false;
}

void TstAppuiBaseWidget::escapeClosesDialogWindows()
{
    QFETCH(int, flags);
    QFETCH(bool, modal);
    QFETCH(bool, closes);
    QWidget owner;
    owner.show();
    // Declared after its owner, so it is destroyed first and leaves the owner's child list; in the
    // other order the owner would delete a stack object.
    BaseWidget window(&owner, Qt::WindowFlags(flags));
    // Modality has to be set before show(), as Qt does not apply a change to a window that is
    // already visible.
    if (modal)
        window.setWindowModality(Qt::WindowModal);
    window.show();
    QCOMPARE(window.isDialogWindow(), closes);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    // Closing may only hide the window here: it lives on the stack and is shown again right below.
    QCOMPARE(window.isVisible(), !closes);
    // Kept open on request.
    window.show();
    // Switches Escape off for every row, including those that closed a moment ago, so the same
    // press must now leave the window visible.
    window.setClosesOnEscape(false);
    QCoreApplication::sendEvent(&window, &press);
    QVERIFY(window.isVisible());
}

void TstAppuiBaseWidget::escapeInAPartIsItsWindows()
{
    // A part built on the base takes the keys when it has the focus; its Escape is the one of
    // the nearest BaseWidget around it in its window, never of another window.
    TstAppuiProbeWidget window;
    // A plain QWidget in the middle makes the search for the enclosing BaseWidget climb past a
    // parent of another type.
    auto *between = new QWidget(&window);
    auto *part = new BaseWidget(between);
    window.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(part, &press);
    QCOMPARE(window.cancels, 1);
    QCOMPARE(part->enclosingBaseWidget(), static_cast<BaseWidget *>(&window));

    // A child of the probe but a window of its own, so the search has to stop here. The part
    // inside finds nothing, and its Escape leaves the probe's count at 1.
    QWidget plainWindow(&window, Qt::Dialog);
    auto *lonely = new BaseWidget(&plainWindow);
    QCOMPARE(lonely->enclosingBaseWidget(), nullptr);
    QCoreApplication::sendEvent(lonely, &press);
    QCOMPARE(window.cancels, 1);
}

void TstAppuiBaseWidget::afterShowRunsOnce()
{
    TstAppuiProbeWidget w;
    w.show();
    // Still 0 straight after show(): the hook is deferred and needs the event loop, whereas the
    // hide hook below has run by the time hide() returns.
    QCOMPARE(w.afterShows, 0);
    QTRY_COMPARE_WITH_TIMEOUT(w.afterShows, 1, 5000);
    w.hide();
    QCOMPARE(w.afterHides, 1);
    w.show();
    // Longer than the 500 ms delay of the first-show hook, so a wrongly repeated call would have
    // arrived before the count is compared.
    QTest::qWait(800);
    QCOMPARE(w.afterShows, 1);
}

void TstAppuiBaseWidget::afterShowRearmed()
{
    TstAppuiProbeWidget w;
    // Must be set before hide(), since the hide hook is what reads it.
    w.rearm = true;
    w.show();
    QTRY_COMPARE_WITH_TIMEOUT(w.afterShows, 1, 5000);
    w.hide();
    w.show();
    QTRY_COMPARE_WITH_TIMEOUT(w.afterShows, 2, 5000);
}

void TstAppuiBaseWidget::afterShowWhenHiddenAgain()
{
    TstAppuiProbeWidget w;
    w.show();
    // No events are processed between show() and hide(), so the hook is still pending when the
    // widget disappears. It is expected to run all the same, once.
    w.hide();
    QVERIFY(!w.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(w.afterShows, 1, 5000);
}

void TstAppuiBaseWidget::activationOnShow_data()
{
    // Names a key of the hash in activationOnShow(). The two must match, as an unknown name would
    // look up a null widget.
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("modalOpen");
    QTest::addColumn<bool>("mayActivate");
    QTest::newRow("a window, nothing modal") << "window" << false << true;
    QTest::newRow("a part of a window") << "part" << false << false;
    QTest::newRow("a window raised by an alarm") << "noActivation" << false << false;
    QTest::newRow("another window while a modal one is open") << "window" << true << false;
    QTest::newRow("the modal window itself") << "modal" << true << true;
    QTest::newRow("a window opened from the modal one") << "fromModal" << true << true;
}

void TstAppuiBaseWidget::activationOnShow()
{
    QFETCH(QString, which);
    QFETCH(bool, modalOpen);
    QFETCH(bool, mayActivate);
    TstAppuiProbeWidget main;
    auto *part = new TstAppuiProbeWidget(&main);
    auto *window = new TstAppuiProbeWidget(&main);
    // Window flags turn a child into a window of its own. The part gets none and so stays inside
    // the main window.
    window->setWindowFlags(Qt::Tool);
    auto *noActivation = new TstAppuiProbeWidget(&main);
    noActivation->setWindowFlags(Qt::Tool);
    noActivation->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *modal = new TstAppuiProbeWidget(&main);
    modal->setWindowFlags(Qt::Dialog);
    modal->setWindowModality(Qt::ApplicationModal);
    // Its parent is the modal dialog and not the main window, which is why it may activate while
    // the dialog is open.
    auto *fromModal = new TstAppuiProbeWidget(modal);
    fromModal->setWindowFlags(Qt::Dialog);
    main.show();
    if (modalOpen) {
        // The precondition is checked at once: if Qt did not regard the dialog as the active modal
        // widget, the rows with modalOpen would prove nothing.
        modal->show();
        QCOMPARE(QApplication::activeModalWidget(), modal);
    }
    const QHash<QString, QWidget *> widgets {{"window", window},
                                             {"part", part},
                                             {"noActivation", noActivation},
                                             {"modal", modal},
                                             {"fromModal", fromModal}};
    // Most of these widgets have not been shown at this point, so the answer must come from flags,
    // attributes, parents and the open modal window, not from visibility.
    QCOMPARE(BaseWidget::mayActivateOnShow(widgets.value(which)), mayActivate);
}

// An alarm row or video pop-up that appears in the main window while the operator types in a
// modal dialog: its first-show hook used to activate the main window, and the keys went there.
void TstAppuiBaseWidget::partShownBehindAModalDialogLeavesItTheKeyboard()
{
    BaseWidget main;
    main.resize(400, 300);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    auto *dialog = new BaseWidget(&main, Qt::Dialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    auto *edit = new QLineEdit(dialog);
    dialog->show();
    dialog->activateWindow();
    edit->setFocus();
    // Activation and focus pass through the window system and arrive later. Both must be settled
    // before the row appears, or a late change could be blamed on it.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), dialog, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), 5000);

    auto *row = new BaseWidget(&main);
    row->show();
    // Well past the row's 500 ms first-show hook.
    QTRY_VERIFY_WITH_TIMEOUT(!row->isFirstShow(), 5000);
    // Lets an activation requested by the hook take effect before the active window is compared.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), dialog);
    QVERIFY(edit->hasFocus());
    // Typed into whatever has the focus rather than into the edit itself, so keys that went astray
    // would be seen as lost text.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QCOMPARE(edit->text(), QStringLiteral("abc"));
}

void TstAppuiBaseWidget::closingFlagIgnoresEvents()
{
    TstAppuiProbeWidget w;
    w.show();
    // Lets the first-show hook finish before the closing flag goes up, so what follows starts from
    // a settled widget.
    QTRY_COMPARE_WITH_TIMEOUT(w.afterShows, 1, 5000);
    w.setClosing(true);
    QVERIFY(w.isClosing());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
    QCOMPARE(w.confirms, 0);
    // Showing the widget may already have painted it any number of times, so the comparison is
    // with this count and not with 0.
    const int paints = w.paints;
    w.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(w.paints, paints);
    w.hide();
    QCOMPARE(w.afterHides, 0);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&w, &change);
    QCOMPARE(w.retranslations, 0);

    // The delayed release of a closed page still deletes it.
    QPointer<TstAppuiProbeWidget> released = new TstAppuiProbeWidget;
    released->setClosing(true);
    // Arrives as a DeferredDelete event, so an event block that dropped everything while closing
    // would keep the page alive. QPointer turns null once the object is gone.
    released->deleteLater();
    QTRY_VERIFY(released.isNull());
}

void TstAppuiBaseWidget::tips()
{
    QList<QPair<QString, int>> shown;
    QWidget *shownOn = nullptr;
    int hides = 0;
    // The callbacks write to locals by reference, so they must be removed before this function
    // returns. The hide callback compares addresses only and counts just the widget that showed
    // the last tip.
    WidgetKitHooks::setTipsPresenter(
            [&](QWidget *parent, const QString &text, int type) {
                shownOn = parent;
                shown.append(qMakePair(text, type));
            },
            [&](QWidget *owner) {
                if (owner == shownOn)
                    ++hides;
            });
    {
        TstAppuiProbeWidget w;
        w.setTips(QStringLiteral("first"), 3);
        w.setTips(QStringLiteral("second"));
        QCOMPARE(shown.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, 5000);
        // Both requests come due, but each shows the latest text: "first" with type 3 is replaced
        // before its turn, and "second" appears twice with the default type 1.
        QCOMPARE(shown.at(0), qMakePair(QStringLiteral("second"), 1));
        QCOMPARE(shown.at(1), qMakePair(QStringLiteral("second"), 1));
        QCOMPARE(shownOn, static_cast<QWidget *>(&w));
    }
    // The end of the block destroyed the widget, and that alone must have taken its tip away.
    QCOMPARE(hides, 1);
    // A message asked for while a tip waits is newer: the tip does not cover it, and a tip
    // set before another window's tip gives way to it even when its moment comes first.
    shown.clear();
    {
        TstAppuiProbeWidget w;
        TstAppuiProbeWidget other;
        w.setTips(QStringLiteral("search finished"), 1);
        // Marks a newer message while the tip is pending. The tip then has 300 ms to come due and
        // must not appear.
        WidgetKitHooks::stampMessage();
        QTest::qWait(300);
        QVERIFY(shown.isEmpty());
        w.setTips(QStringLiteral("no item selected"), 2);
        // Puts the first widget's tip 50 ms ahead, so it comes due earlier and still has to yield
        // to the later one.
        QTest::qWait(50);
        other.setTips(QStringLiteral("part failed"), 3);
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 5000);
        // Gives a superseded tip time to turn up late; the list must still hold one entry.
        QTest::qWait(300);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0), qMakePair(QStringLiteral("part failed"), 3));
        QCOMPARE(shownOn, static_cast<QWidget *>(&other));
    }
    WidgetKitHooks::setTipsPresenter(nullptr, nullptr);
}

void TstAppuiBaseWidget::focusOutCheck()
{
    TstAppuiProbeWidget w;
    auto *line = new QLineEdit(&w);
    auto *text = new QTextEdit(&w);
    // The check runs in the probe's event filter, so a field is watched only after the filter is
    // installed. The FocusOut is sent by hand and needs no real focus.
    line->installEventFilter(&w);
    text->installEventFilter(&w);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(line, &out);
    QCOMPARE(line->placeholderText(), QStringLiteral("must not empty"));
    QCoreApplication::sendEvent(text, &out);
    QCOMPARE(text->placeholderText(), QStringLiteral("must not empty"));

    auto *filled = new QLineEdit(QStringLiteral("value"), &w);
    filled->installEventFilter(&w);
    QCoreApplication::sendEvent(filled, &out);
    QCOMPARE(filled->text(), QStringLiteral("value"));
    QVERIFY(filled->placeholderText().isEmpty());
    QVERIFY(w.checkLineEdit(filled));
    filled->clear();
    QVERIFY(!w.checkLineEdit(filled));
    // Refused, a field is marked with why; passing again takes the mark off.
    QVERIFY(BaseWidget::isRefusedInput(filled));
    QCOMPARE(filled->toolTip(), QStringLiteral("must not empty"));
    filled->setText(QStringLiteral("again"));
    QVERIFY(w.checkLineEdit(filled));
    QVERIFY(!BaseWidget::isRefusedInput(filled));
}

void TstAppuiBaseWidget::refusedTextStays_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("kept (the default)") << true;
    QTest::newRow("emptied when asked to") << false;
}

void TstAppuiBaseWidget::refusedTextStays()
{
    QFETCH(bool, keep);
    // A rule that refuses more than five characters, as a length rule of a dialog does.
    struct Ruled : TstAppuiProbeWidget
    {
        // The reason is filled in even when the text passes; the return value alone decides. Five
        // characters pass, while the 19 of "far too long a name" do not.
        bool checkLineEditInput(QLineEdit *edit, QString &error) override
        {
            error = QStringLiteral("at most 5 characters");
            return edit->text().size() <= 5;
        }
    } w;
    // The setter is called for the false row only, so the true row proves the default.
    if (!keep)
        w.setKeepRefusedInput(false);
    QCOMPARE(w.keepsRefusedInput(), keep);
    auto *edit = new QLineEdit(QStringLiteral("far too long a name"), &w);
    QVERIFY(!w.checkLineEdit(edit));
    if (keep) {
        QCOMPARE(edit->text(), QStringLiteral("far too long a name"));
        QVERIFY(BaseWidget::isRefusedInput(edit));
        QCOMPARE(edit->toolTip(), QStringLiteral("at most 5 characters"));
    } else {
        QVERIFY(edit->text().isEmpty());
        // An emptied field shows its placeholder, so the reason goes there; a field that keeps its
        // text carries it in the tool tip.
        QCOMPARE(edit->placeholderText(), QStringLiteral("at most 5 characters"));
    }
}

// The event goes to the parent alone and the child hears of it through the parent. A child reached
// along two paths would count 2.
void TstAppuiBaseWidget::languageChangeOnce()
{
    TstAppuiProbeWidget parent;
    auto *child = new TstAppuiProbeWidget(&parent);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&parent, &change);
    QCOMPARE(parent.retranslations, 1);
    QCOMPARE(child->retranslations, 1);
}

void TstAppuiBaseWidget::defaults()
{
    BaseWidget w;
    QVERIFY(w.testAttribute(Qt::WA_MouseTracking));
    QCOMPARE(w.getLayoutId(), -1);
    QCOMPARE(w.getSplitMode(), -1);
    QVERIFY(w.getWindowChannels().isEmpty());
    w.setFunctionId(3);
    QCOMPARE(w.getFunctionId(), 3);
    w.setTitle(QStringLiteral("t"));
    QCOMPARE(w.getTitle(), QStringLiteral("t"));
    // Installed before show(), after which the window title must be the provider's text and not
    // the "t" given to setTitle().
    AppConfigHooks::setVenderProvider([] { return QStringLiteral("Vendor Client"); });
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Vendor Client"));
    AppConfigHooks::setVenderProvider(nullptr);
    // Nothing is assigned, so the numbers and the flag read below have to come from the type's own
    // initialisers.
    const LastSaveInfo info;
    QVERIFY(info.UUID.isEmpty() && info.LayoutId.isEmpty() && info.LayoutMode.isEmpty() &&
            info.LayoutInfo.isEmpty());
    QCOMPARE(info.userNotify, 0);
    QCOMPARE(info.notifyDuration, 0);
    QCOMPARE(info.notifyStart, true);
}

// The test class is declared in a .cpp file, so its moc output has to be included here for the
// slots to be found.
QTEST_MAIN(TstAppuiBaseWidget)
#include "tst_basewidget.moc"
