// Frameless dialog base, message dialog results, and the flow view.
#include "widgets/controls/CustomFontStyles.h"
#include "widgets/controls/FilterTipsLab.h"
#include "widgets/controls/KtChartView.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtDialog.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/dialog/KtWaitingOverlay.h"
#include "widgets/dialog/PromptWidget.h"
#include "widgets/layout/KtFlowLayout.h"
#include "widgets/layout/KtFlowView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QWindow>
#include <QtCharts/QChart>
#include <QtTest>

namespace {

// A dialog of a fixed size, larger than the window it opens over.
class OversizeKitDialog : public KtDialog
{
public:
    // The parent goes straight to the base, so the dialog opens over that parent's window as any
    // other kit dialog does.
    explicit OversizeKitDialog(QWidget *parent)
        : KtDialog(parent)
    {
        // 400 x 300 exceeds the 200 x 100 window used below in both directions, and a fixed size
        // keeps the dialog from being shrunk to fit.
        setFixedSize(400, 300);
    }
    void initForm() override { }
    void retranslateTexts() override { }
};

} // namespace

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data is
// not a test of its own: it fills the table that the slot of the same name is then run over, once
// per row.
class TestKitDialogs : public QObject
{
    Q_OBJECT
private slots:
    void centredPosition_data();
    void centredPosition();
    void dialogIsFramelessToolWindow();
    void keysAndButtonsGiveResults_data();
    void keysAndButtonsGiveResults();
    void unknownKindLeavesDialogHidden();
    void closedDialogForgetsItsRefusals();
    void yesNoEmptiesTheTexts();
    void messageDialogIsNotDragged();
    void dialogsOpenCentredOnTheirParentsWindow();
    void windowRaisedOverItsOwnDialogs();
    void dialogTakingInputIsRaisedLast();
    void progressDialogCancelsOnlyWhereTheJobCanStop();

    void flowViewAddsClearsAndGrows();
    void filterChipReportsItsText();
    void promptRetranslatesToDefault();
    void chartViewReportsWheelAndPress();
    void captionWithEmptyTextPaintsNothing();
    void waitingFailureShowsWholeInSmallParts_data();
    void waitingFailureShowsWholeInSmallParts();
};

void TestKitDialogs::centredPosition_data()
{
    // The column names and types have to match the QFETCH calls in centredPosition exactly; a
    // mismatch is found only when the test runs.
    QTest::addColumn<QSize>("ref");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<QPoint>("expected");
    // Half the difference is added to the window's corner at (100, 50): (1000 - 456) / 2 = 272 and
    // (800 - 208) / 2 = 296, so the dialog goes to (372, 346).
    QTest::newRow("smaller") << QSize(1000, 800) << QSize(456, 208) << QPoint(100 + 272, 50 + 296);
    // The difference is negative here: (300 - 500) / 2 = -100 and (100 - 300) / 2 = -100, which
    // gives (0, -50). The calculation does not clamp at zero; a negative coordinate is a proper
    // result of it.
    QTest::newRow("larger is centred too")
            << QSize(300, 100) << QSize(500, 300) << QPoint(100 - 100, 50 - 100);
}

void TestKitDialogs::centredPosition()
{
    QFETCH(QSize, ref);
    QFETCH(QSize, dialog);
    QFETCH(QPoint, expected);
    // The corner is not the origin and its x and y differ, so leaving the offset out or swapping
    // the axes shows up in the result.
    QCOMPARE(KtDialog::centredPosition(QPoint(100, 50), ref, dialog), expected);
}

void TestKitDialogs::dialogIsFramelessToolWindow()
{
    KtMessageDialog dialog;
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // The window type is a value of several bits, not one flag. Qt::Tool shares bits with
    // Qt::Window and Qt::Dialog, so a plain "&" would pass for those as well; the mask cuts out
    // the type to compare it whole.
    QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    // Window modality blocks the windows the dialog belongs to and leaves the other windows of the
    // application usable.
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    // Constructing the dialog must not show it; that is left to showMessage.
    QVERIFY(dialog.isHidden());
    QCOMPARE(dialog.frameColor(), QColor(50, 52, 60));
}

void TestKitDialogs::keysAndButtonsGiveResults_data()
{
    // A row uses either a key or a button. Key 0 means that the button named in the second column
    // is clicked instead.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("confirmed");
    // Return and Space both confirm when the dialog itself gets the key, with no button having to
    // hold the focus.
    QTest::newRow("return") << int(Qt::Key_Return) << QString() << true;
    QTest::newRow("space") << int(Qt::Key_Space) << QString() << true;
    QTest::newRow("escape") << int(Qt::Key_Escape) << QString() << false;
    // QtTest stores a string literal streamed into a row as a QString, which is why it fits the
    // QString column.
    QTest::newRow("ok button") << 0 << "pushButtonConfirm" << true;
    QTest::newRow("cancel button") << 0 << "pushButtonCancel" << false;
}

void TestKitDialogs::keysAndButtonsGiveResults()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(bool, confirmed);
    KtMessageDialog dialog;
    // Both spies are attached before the dialog is shown, so a signal sent too early would be
    // counted too.
    QSignalSpy ok(&dialog, &KtMessageDialog::signalConfirmed);
    QSignalSpy cancel(&dialog, &KtMessageDialog::signalCanceled);
    dialog.showMessage(QStringLiteral("Delete"), QStringLiteral("Delete the selected devices?"),
                       KtMessageDialog::Question);
    QVERIFY(dialog.isVisible());
    // A question offers a way to refuse, so its cancel button is there; a notice hides it, as
    // unknownKindLeavesDialogHidden checks.
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->isHidden());
    if (key)
        QTest::keyClick(&dialog, Qt::Key(key));
    else
        dialog.findChild<QPushButton *>(button)->click();
    // Any of the answers closes the dialog, with no help from the caller.
    QVERIFY(!dialog.isVisible());
    // Exactly one of the two signals is sent, and once. A caller connected to both gets one answer
    // for each showing.
    QCOMPARE(ok.count(), confirmed ? 1 : 0);
    QCOMPARE(cancel.count(), confirmed ? 0 : 1);
    // The signals carry the result as well: 1 with the confirmation, 0 with the cancellation, so
    // one slot can serve both.
    if (confirmed)
        QCOMPARE(ok.at(0).at(0).toInt(), 1);
    else
        QCOMPARE(cancel.at(0).at(0).toInt(), 0);
}

void TestKitDialogs::unknownKindLeavesDialogHidden()
{
    KtMessageDialog dialog;
    // Kind 3 is not known to the dialog. The call is dropped as a whole: nothing is shown and the
    // title stays empty, so no half-filled dialog is left behind.
    dialog.showMessage(QStringLiteral("T"), QStringLiteral("M"), 3);
    QVERIFY(dialog.isHidden());
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("labelTitle"))->text().isEmpty());
    // A refused call does no lasting harm: the same object takes the next valid message. A notice
    // has nothing to decide, so the cancel button is hidden.
    dialog.showMessage(QStringLiteral("T"), QStringLiteral("M"), KtMessageDialog::Notice);
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->isHidden());
    dialog.close();
}

// A reused dialog opens without what it said of its last input: a refusal's mark, reason and
// placeholder, an adjustment's note.
void TestKitDialogs::closedDialogForgetsItsRefusals()
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    // A local dialog with nothing of its own, so that what is forgotten on closing is the work of
    // the base class. The inherited constructor lets it take the window as its parent.
    struct Plain : KtDialog
    {
        using KtDialog::KtDialog;
        void initForm() override { }
        void retranslateTexts() override { }
    } dialog(&window);
    // Three fields cover three cases: one refused with text in it, one refused while empty, and
    // one whose value was adjusted and not refused.
    auto *name = new QLineEdit(&dialog);
    name->setPlaceholderText(QStringLiteral("Name"));
    auto *empty = new QLineEdit(&dialog);
    empty->setPlaceholderText(QStringLiteral("Remark"));
    auto *number = new QLineEdit(&dialog);
    dialog.showInCenter();
    // Both texts are set before the refusals, since a refusal is shown differently on a filled
    // field and on an empty one.
    name->setText(QStringLiteral("bad!"));
    BaseWidget::refuseInput(name, QStringLiteral("No special characters"));
    empty->clear();
    BaseWidget::refuseInput(empty, QStringLiteral("Not empty"));
    BaseWidget::markAdjustedInput(number, QStringLiteral("Put back into 1..10"));
    // The marks are checked before closing as well; otherwise the checks after it would pass even
    // if nothing had ever been marked.
    QVERIFY(BaseWidget::isRefusedInput(name));
    // An empty field has room to show the reason itself, in place of its placeholder.
    QCOMPARE(empty->placeholderText(), QStringLiteral("Not empty"));
    // The forgetting hangs on closeDialog, the dialog's own way of closing, and needs no call for
    // each field.
    dialog.closeDialog();
    QVERIFY(!BaseWidget::isRefusedInput(name));
    QVERIFY(!BaseWidget::isRefusedInput(empty));
    QVERIFY(!BaseWidget::isAdjustedInput(number));
    QVERIFY(name->toolTip().isEmpty());
    // The field that had text kept its own placeholder throughout, so closing must not wipe it
    // along with the mark.
    QCOMPARE(name->placeholderText(), QStringLiteral("Name"));
    QVERIFY(empty->placeholderText().isEmpty());
    // The text itself is the page's to keep or clear.
    QCOMPARE(name->text(), QStringLiteral("bad!"));
}

void TestKitDialogs::yesNoEmptiesTheTexts()
{
    KtMessageDialog dialog;
    dialog.showMessage(QStringLiteral("Title"), QStringLiteral("Message"),
                       KtMessageDialog::Warning);
    // The order of calls matters: switching to yes and no drops the title and message set before
    // it, even while the dialog is showing.
    dialog.useYesNoButtons();
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("labelTitle"))->text().isEmpty());
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("labelMessage"))->text().isEmpty());
    // The captions equal the bare keys because this test installs no translation.
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"))->text(),
             QStringLiteral("TK_DevYes"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->text(),
             QStringLiteral("TK_DevNo"));
    dialog.close();
}

void TestKitDialogs::messageDialogIsNotDragged()
{
    KtMessageDialog dialog;
    // The dialog starts from a known place other than the screen's corner.
    dialog.move(100, 100);
    dialog.showMessage(QStringLiteral("T"), QStringLiteral("M"), KtMessageDialog::Notice);
    // Read after showMessage, because showing the dialog places it; a position taken earlier would
    // differ without any drag.
    const QPoint before = dialog.pos();
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Built by hand to say what a drag says: no button changed with this event, but the left one
    // is held. From (10, 10) to (60, 60), a dialog that followed the pointer would end up 50
    // pixels off both ways.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 60),
                     QPointF(dialog.mapToGlobal(QPoint(60, 60))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &move);
    QCOMPARE(dialog.pos(), before);
    dialog.close();
}

void TestKitDialogs::dialogsOpenCentredOnTheirParentsWindow()
{
    // The dialog belongs to a page inside a window; another window stands in front.
    // (Inside the test screen, which may be as small as 800 x 600: a dialog is kept on it.)
    QWidget window;
    // The window ends at x = 760 and y = 570, inside an 800 x 600 screen, so keeping the dialog on
    // the screen does not shift it from the centre.
    window.setGeometry(40, 30, 720, 540);
    auto *page = new QWidget(&window);
    // The page sits off the window's centre on purpose: its middle is at (500, 300) in the window,
    // the window's at (360, 270). A dialog centred on the page would fail the checks below.
    page->setGeometry(300, 100, 400, 400);
    window.show();
    QWidget other;
    other.setGeometry(20, 20, 300, 200);
    other.show();
    // The other window is made the active one, so that a dialog which simply took the window in
    // front would land over the wrong one.
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The page owns the dialog, and the window owns the page, so it goes with them and needs no
    // delete here.
    auto *question = new KtMessageDialog(page);
    question->showMessage(QStringLiteral("Delete"), QStringLiteral("Delete the task?"),
                          KtMessageDialog::Question);
    // The window's inner area in screen coordinates, since a dialog is a window of its own and its
    // geometry is in those too.
    const QRect ref(window.mapToGlobal(QPoint(0, 0)), window.size());
    QVERIFY(question->isVisible());
    // Integer halving drops the lowest bit, so centres of 358 and 359 both compare as 179. That
    // lets some differences of one pixel from odd sizes through, though not all: 359 and 360 still
    // differ.
    QCOMPARE(question->geometry().center().x() / 2, ref.center().x() / 2);
    QCOMPARE(question->geometry().center().y() / 2, ref.center().y() / 2);

    // A dialog larger than its window is centred on it all the same, not hung from its corner.
    QWidget small;
    // Placed well away from the screen's corner: a 400 x 300 dialog centred here starts at 200 +
    // (200 - 400) / 2 = 100 across and 200 + (100 - 300) / 2 = 100 down, still on the screen.
    small.setGeometry(200, 200, 200, 100);
    small.show();
    QVERIFY(QTest::qWaitForWindowExposed(&small));
    OversizeKitDialog large(&small);
    large.showInCenter();
    const QRect smallRect(small.mapToGlobal(QPoint(0, 0)), small.size());
    // Dividing a QPoint rounds instead of cutting off, so 299 and 300 both give 150.
    QCOMPARE(large.geometry().center() / 2, smallRect.center() / 2);
    large.close();

    // A dialog without a parent goes over the window in front, never to the screen's corner.
    KtMessageDialog lone;
    lone.showMessage(QStringLiteral("T"), QStringLiteral("M"), KtMessageDialog::Notice);
    QVERIFY(lone.pos() != QPoint(0, 0));
    lone.close();
}

void TestKitDialogs::windowRaisedOverItsOwnDialogs()
{
    // What a window that raised itself raises back over it: its tool windows, then its
    // dialogs, the modal ones last and one opened from a dialog after that dialog; not the
    // hidden ones nor those of another window.
    QWidget window;
    window.setGeometry(40, 30, 720, 540);
    // The dialogs below belong to this page and not to the window itself, so the search has to go
    // down through the window's children.
    auto *page = new QWidget(&window);
    window.show();
    QWidget other;
    other.setGeometry(100, 100, 300, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *question = new KtMessageDialog(page);
    question->showMessage(QStringLiteral("Q"), QStringLiteral("Delete?"),
                          KtMessageDialog::Question);
    // The parent is the first dialog, which makes this one a dialog opened from a dialog. It has
    // to come after its parent, or the parent would cover it.
    auto *nested = new KtMessageDialog(question);
    nested->showMessage(QStringLiteral("N"), QStringLiteral("Sure?"), KtMessageDialog::Question);
    auto *notice = new KtMessageDialog(page);
    // Set before the dialog is shown, because a change of modality has no effect on a window
    // already visible.
    notice->setWindowModality(Qt::NonModal);
    notice->showMessage(QStringLiteral("T"), QStringLiteral("Done"), KtMessageDialog::Notice);
    // A tool window that is not a KtDialog: such windows are raised as well, but below the
    // dialogs.
    auto *overlay = new QWidget(page, Qt::Tool | Qt::FramelessWindowHint);
    overlay->resize(60, 20);
    overlay->show();
    auto *hidden = new KtMessageDialog(page);
    // Asking for the id creates the native window without showing it. The dialog then has a window
    // that could be listed, so leaving it out proves that hidden ones are passed over.
    hidden->winId();
    auto *foreign = new KtMessageDialog(&other);
    foreign->showMessage(QStringLiteral("F"), QStringLiteral("Other"), KtMessageDialog::Notice);

    // The order differs from the order of creation, which was question, nested, notice, overlay. A
    // list that merely followed the children would therefore fail.
    const QList<QWindow *> expected = {overlay->windowHandle(), notice->windowHandle(),
                                       question->windowHandle(), nested->windowHandle()};
    QCOMPARE(KtDialog::windowsToRaiseOver(&window), expected);
    // Each window gets its own dialogs only; the foreign one turns up here and not in the list
    // above.
    QCOMPARE(KtDialog::windowsToRaiseOver(&other), QList<QWindow *> {foreign->windowHandle()});
    // A null window is allowed and gives an empty list.
    QVERIFY(KtDialog::windowsToRaiseOver(nullptr).isEmpty());
}

void TestKitDialogs::dialogTakingInputIsRaisedLast()
{
    // Several modal dialogs of one page (a page's processing dialog and the title bar's):
    // whatever order the windows are listed in, the one Qt lets take input goes on top.
    QWidget window;
    window.setGeometry(40, 30, 720, 540);
    auto *page = new QWidget(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // All six are window-modal and siblings, so neither modality nor nesting decides which one
    // comes last.
    QList<KtMessageDialog *> dialogs;
    for (int i = 0; i < 6; ++i) {
        dialogs.append(new KtMessageDialog(page));
        dialogs.last()->showMessage(QString::number(i), QStringLiteral("Process?"),
                                    KtMessageDialog::Question);
    }
    // The last, the first and a middle one by creation take their turn, so no fixed place in the
    // list of children can satisfy all three rounds.
    for (KtMessageDialog *live : {dialogs.at(5), dialogs.at(0), dialogs.at(3)}) {
        // Hiding and showing again makes this the modal window shown last, and that is the one Qt
        // gives the input to.
        live->hide();
        live->show();
        // Checks the ground for the rest of the round: Qt itself must name this dialog before the
        // order is compared with it.
        QCOMPARE(QGuiApplication::modalWindow(), live->windowHandle());
        const QList<QWindow *> order = KtDialog::windowsToRaiseOver(&window);
        // The order changes but no dialog drops out of the list.
        QCOMPARE(order.size(), 6);
        QCOMPARE(order.last(), live->windowHandle());
    }
}

void TestKitDialogs::progressDialogCancelsOnlyWhereTheJobCanStop()
{
    QWidget window;
    window.setGeometry(40, 30, 720, 540);
    auto *page = new BaseWidget(&window);
    page->setGeometry(0, 0, 720, 540);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A job that cannot stop: no button, and Escape does not close the dialog.
    auto *busy = new DevProgressDialog(page, true);
    QSignalSpy busyCancelled(busy, &DevProgressDialog::cancelRequested);
    busy->showProgress(0, 10);
    QVERIFY(busy->isVisible());
    QVERIFY(busy->cancelButton()->isHidden());
    // Centred on the window of the job.
    const QRect ref(window.mapToGlobal(QPoint(0, 0)), window.size());
    QCOMPARE(busy->geometry().center().x() / 2, ref.center().x() / 2);
    QCOMPARE(busy->geometry().center().y() / 2, ref.center().y() / 2);
    // The key is swallowed without effect: the dialog stays and nobody is asked to cancel.
    QTest::keyClick(busy, Qt::Key_Escape);
    QVERIFY(busy->isVisible());
    QCOMPARE(busyCancelled.count(), 0);
    busy->close();

    // A job that can stop: the button and Escape ask once; the owner closes the dialog.
    auto *stoppable = new DevProgressDialog(page);
    // Set before showProgress, so the button is already there at the first showing.
    stoppable->setCancellable(true);
    QSignalSpy cancelled(stoppable, &DevProgressDialog::cancelRequested);
    stoppable->showProgress(0, 10);
    QVERIFY(!stoppable->cancelButton()->isHidden());
    QVERIFY(stoppable->cancelButton()->isEnabled());
    QTest::keyClick(stoppable, Qt::Key_Escape);
    QCOMPARE(cancelled.count(), 1);
    // The request is remembered, so a job that looks at the dialog between its steps can find it
    // without connecting to the signal.
    QVERIFY(stoppable->isCancelRequested());
    // Disabling the button shows that the request was taken and blocks a second one by mouse.
    QVERIFY(!stoppable->cancelButton()->isEnabled());
    // A click on a disabled button does nothing, and Escape is dropped while a request is pending,
    // so the count stays at one.
    stoppable->cancelButton()->click();
    QTest::keyClick(stoppable, Qt::Key_Escape);
    QCOMPARE(cancelled.count(), 1);
    // Asking to cancel does not close the dialog, because the job may still be finishing its
    // current step.
    QVERIFY(stoppable->isVisible());
    stoppable->hide();
    // Shown again for the next job, it can be cancelled again.
    stoppable->showProgress(0, 5);
    QVERIFY(stoppable->cancelButton()->isEnabled());
    stoppable->cancelButton()->click();
    // The spy counts over both jobs: one request from the first and one from the second.
    QCOMPARE(cancelled.count(), 2);
    stoppable->close();
}

void TestKitDialogs::flowViewAddsClearsAndGrows()
{
    QWidget page;
    auto *view = new KtFlowView(&page, QMargins(0, 0, 0, 0), 10, 10, 0);
    // At 220 wide, two cards of 100 and a gap of 10 take 210, while a third would need 320. Five
    // cards therefore make rows of two, two and one.
    view->resize(220, 100);
    QList<QWidget *> cards;
    for (int i = 0; i < 5; ++i) {
        // Created without a parent; the view takes the card in when it is added.
        auto *card = new QWidget;
        card->resize(100, 50);
        cards << card;
        view->addWidget(card);
    }
    // A null widget is ignored and takes no place, so the count stays at five.
    view->addWidget(nullptr);
    QCOMPARE(view->count(), 5);
    // Three rows of 50 and two gaps of 10 make 170, with margins of zero adding nothing.
    QCOMPARE(view->rootWidget()->height(), 50 * 3 + 10 * 2);
    // The visible part keeps the view's own 100, so the remaining 70 are reached by scrolling.
    QCOMPARE(view->scrollArea()->height(), 100);
    // Switching an item with itself changes nothing and is reported as false.
    QCOMPARE(view->switchItemAt(0, 0), false);

    // In this mode the view asks for the full height of its contents, the same 170, as its
    // minimum. The new mode is followed by a relayout before the result is read.
    view->setHeightMode(1);
    view->relayout();
    QCOMPARE(view->minimumHeight(), 170);

    // Clearing takes the cards out but does not delete them. They come back without a parent, so
    // whoever added them has to delete them.
    view->clear();
    QCOMPARE(view->count(), 0);
    for (QWidget *card : qAsConst(cards)) {
        QCOMPARE(card->parentWidget(), nullptr);
        delete card;
    }
}

void TestKitDialogs::filterChipReportsItsText()
{
    // The braces are needed: with round brackets the compiler would read the line as the
    // declaration of a function.
    FilterTipsLab empty {QString()};
    // The height does not depend on the text, so even an empty chip keeps its 24 pixels.
    QCOMPARE(empty.label()->height(), 24);
    QSignalSpy spy(&empty, &FilterTipsLab::delbuttonclicked);
    empty.closeButton()->click();
    QCOMPARE(spy.count(), 1);
    // The signal passes the chip's own text, here an empty one, so a receiver can tell which
    // filter to remove.
    QVERIFY(spy.at(0).at(0).toString().isEmpty());

    FilterTipsLab chip(QStringLiteral("Online"));
    // The button's place is reckoned from the right end of the label, 17 pixels in, so it moves
    // along as a longer text widens the chip.
    QCOMPARE(chip.closeButton()->x(), chip.label()->width() - 13 - 4);
    QCOMPARE(chip.closeButton()->y(), 6);
}

void TestKitDialogs::promptRetranslatesToDefault()
{
    PromptWidget prompt;
    // A prompt that was given no text shows the default one.
    QCOMPARE(prompt.text(), QStringLiteral("TK_FaceSearch"));
    prompt.setText(QStringLiteral("No plates"));
    QEvent change(QEvent::LanguageChange);
    // Sent straight to the widget, the event is handled before the next line runs. It puts the
    // default text back, so a page with a text of its own has to set it again after a change of
    // language.
    QCoreApplication::sendEvent(&prompt, &change);
    QCOMPARE(prompt.text(), QStringLiteral("TK_FaceSearch"));
}

void TestKitDialogs::chartViewReportsWheelAndPress()
{
    KtChartView view(new QtCharts::QChart);
    view.resize(300, 200);
    QSignalSpy wheel(&view, &KtChartView::mouseWheel);
    QSignalSpy press(&view, &KtChartView::mousePress);
    // One notch of a common mouse wheel: 120 in eighths of a degree, that is 15 degrees. The pixel
    // distance is left empty, as for a wheel without fine scrolling.
    QWheelEvent event(QPointF(50, 50), QPointF(view.mapToGlobal(QPoint(50, 50))), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // A scrolling view receives its mouse and wheel events through the viewport, so they are sent
    // there and not to the view.
    QCoreApplication::sendEvent(view.viewport(), &event);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(wheel.count(), 1);
    QCOMPARE(press.count(), 1);
}

void TestKitDialogs::captionWithEmptyTextPaintsNothing()
{
    CustomFontStyles caption;
    // Without a translucent background the widget could fill its whole area, and every pixel would
    // count as painted.
    caption.setAttribute(Qt::WA_TranslucentBackground);
    caption.resize(120, 40);
    auto opaquePixels = [&caption] {
        QImage image(caption.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined contents, so it has to be cleared before pixels are
        // counted.
        image.fill(Qt::transparent);
        // Empty flags leave out the window background and the children, which the default flags
        // would draw; what remains is the caption's own painting.
        caption.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        int n = 0;
        // Any alpha above zero counts, so the soft edges of the letters are included.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        return n;
    };
    caption.setGradientText(5, 30, 16, QString());
    QCOMPARE(opaquePixels(), 0);
    // The counterpart to the empty text: it proves that the counter does see a caption when there
    // is one.
    caption.setGradientText(5, 30, 16, QStringLiteral("CH1"));
    QVERIFY(opaquePixels() > 0);
}

// A failed wait over a small part (a panel's row of figures, its attendance figures) shows
// its whole text and its Retry inside the part, however the box has to be laid out for it.
void TestKitDialogs::waitingFailureShowsWholeInSmallParts_data()
{
    QTest::addColumn<QSize>("part");
    QTest::newRow("roomy") << QSize(400, 300);
    // Narrow and low at once: the long message has to wrap, and each further line takes height
    // away from the button.
    QTest::newRow("a row of figures") << QSize(260, 110);
    QTest::newRow("attendance figures") << QSize(250, 90);
    // The opposite shape, wide enough for long lines but with only 60 pixels for the text and the
    // button.
    QTest::newRow("a low strip") << QSize(400, 60);
}

void TestKitDialogs::waitingFailureShowsWholeInSmallParts()
{
    QFETCH(QSize, part);
    QWidget page;
    QFont font = page.font();
    // A fixed pixel size keeps the line breaks from following the desktop's font setting. It is
    // set before the overlay is made, which then inherits it from the page.
    font.setPixelSize(12); // the client's text size
    page.setFont(font);
    page.resize(part);
    page.show();
    auto *overlay = new KtWaitingOverlay(&page);
    // The flag marks the message as a failure, which brings up Retry beside the text.
    overlay->showMessage(QStringLiteral("Reading failed: The server did not answer in time(-4010)"),
                         true);
    auto *text = overlay->findChild<QLabel *>(QStringLiteral("labelWaitingMessage"));
    QVERIFY(text);
    QVERIFY(text->isVisible() && overlay->retryButton()->isVisible());
    const QRect inside = overlay->rect();
    // The label may lie inside an inner box, where its own position is relative to that box.
    // Mapping brings the text and the button into the overlay's coordinates, so they can be
    // compared with it and with each other.
    const QRect textRect(text->mapTo(overlay, QPoint(0, 0)), text->size());
    const QRect retryRect(overlay->retryButton()->mapTo(overlay, QPoint(0, 0)),
                          overlay->retryButton()->size());
    // On failure the rectangle is printed, since knowing only that the text stuck out would not
    // say on which side.
    QVERIFY2(inside.contains(textRect),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(textRect.x())
                                .arg(textRect.y())
                                .arg(textRect.width())
                                .arg(textRect.height())));
    QVERIFY(inside.contains(retryRect));
    // Every line of the text has its room.
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
    // Both can lie inside the overlay and still cover one another, so that is checked separately.
    QVERIFY(!textRect.intersects(retryRect));
}

// The test class is declared in this source file and not in a header, so the code moc makes for
// its Q_OBJECT has to be included at the end.
QTEST_MAIN(TestKitDialogs)
#include "tst_dialogs.moc"
