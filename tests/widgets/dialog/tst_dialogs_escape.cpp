// Escape in the kit's dialogs: the dialog base rejects (closes as its close button does), a
// part of a dialog passes Escape on to it, a disabled close button takes none, and the dialogs
// that Escape leaves open say so; then every dialog class of the kit, as a table.
#include "tests/common/EscapeChecks.h"
#include "widgets/calendar/CalendarWidget.h"
#include "widgets/calendar/KtCalendarWidget.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/schedule/ScheduleTimeWidget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A dialog with nothing of its own about Escape: a field, a part built on the widget base
// (which takes the keys when it has the focus) and a close button.
class EscapeProbeDialog : public KtDialog
{
public:
    // The close button is only wired to closeDialog here. It is not made the reject button, so a
    // test that wants Escape to press it has to call setRejectButton itself.
    explicit EscapeProbeDialog(QWidget *parent = nullptr)
        : KtDialog(parent)
    {
        auto *layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        part = new EscapeProbePart(this);
        // A plain widget takes no focus by default; the strong policy lets the part get it by Tab
        // and by click.
        part->setFocusPolicy(Qt::StrongFocus);
        close = new QPushButton(this);
        layout->addWidget(field);
        layout->addWidget(part);
        layout->addWidget(close);
        // The click is counted before the dialog closes. closeDialog is used because the name
        // "close" means the button inside this class.
        connect(close, &QPushButton::clicked, this, [this] {
            ++closeClicks;
            closeDialog();
        });
    }
    QLineEdit *field = nullptr;
    // Held by its base type because the nested class is declared further down; the constructor may
    // still create it, as member function bodies see the whole class.
    BaseWidget *part = nullptr;
    // The member hides QWidget::close(), so "dialog->close" in the tests is the button and not a
    // call that closes the dialog.
    QPushButton *close = nullptr;
    // Tells the two ways of closing apart: Escape that pressed the button leaves 1 here, Escape
    // that closed the dialog directly leaves 0.
    int closeClicks = 0;
    using KtDialog::setRejectButton;

protected:
    void initForm() override { }
    void retranslateTexts() override { }

private:
    class EscapeProbePart : public BaseWidget
    {
    public:
        using BaseWidget::BaseWidget;
    };
};

// Each case is a name, a function that makes the dialog under a given owner, and a flag given as
// false where Escape must leave the dialog open. A new dialog class is covered by adding an entry.
const QVector<EscapeChecks::Case> &kitCases()
{
    // Built once, on the first call; later calls return the same list, so the rows and the check
    // work from the same cases.
    static const QVector<EscapeChecks::Case> cases = {
            {"KtMessageDialog",
             [](QWidget *owner) -> QWidget * {
                 auto *d = new KtMessageDialog(owner);
                 d->showMessage(QStringLiteral("Delete"), QStringLiteral("Delete it?"),
                                KtMessageDialog::Question);
                 return d;
             }},
            {"DevProgressDialog (a job that cannot stop)",
             [](QWidget *owner) -> QWidget * {
                 auto *page = new BaseWidget(owner);
                 // Without setCancellable the job counts as one that cannot stop, hence the false
                 // at the end of this entry.
                 auto *d = new DevProgressDialog(page);
                 d->showProgress(0, 10);
                 return d;
             },
             false},
            {"DevProgressDialog (a job that can stop: its owner closes it)",
             [](QWidget *owner) -> QWidget * {
                 auto *page = new BaseWidget(owner);
                 auto *d = new DevProgressDialog(page);
                 d->setCancellable(true);
                 // The dialog only asks for the cancellation. Closing it is its owner's part,
                 // played here by the connection; without it the dialog would stay open after
                 // Escape.
                 QObject::connect(d, &DevProgressDialog::cancelRequested, d, &QWidget::close);
                 d->showProgress(0, 10);
                 return d;
             }},
            {"ScheduleTimeWidget",
             [](QWidget *owner) -> QWidget * {
                 auto *d = new ScheduleTimeWidget(new BaseWidget(owner));
                 d->showInCenter();
                 return d;
             }},
            {"CalendarWidget",
             [](QWidget *owner) -> QWidget * {
                 auto *d = new CalendarWidget(owner);
                 // Fixed dates, exactly one day apart, keep the case independent of the day it is
                 // run on.
                 d->setDateTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
                                QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
                 d->show();
                 return d;
             }},
            {"KtCalendarWidget",
             [](QWidget *owner) -> QWidget * {
                 auto *d = new KtCalendarWidget(owner);
                 d->setDateTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
                                QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
                 return d;
             }},
    };
    return cases;
}

} // namespace

class TestDialogsEscape : public QObject
{
    Q_OBJECT
private slots:
    void escapeRejectsTheDialog_data();
    void escapeRejectsTheDialog();
    void rejectButtonIsPressedUnlessDisabled();
    void dialogThatStaysOpen();
    void embeddedDialogPassesEscapeOn();
    // The same list goes to both halves of the test, one to name the rows and the other to carry
    // them out.
    void everyKitDialog_data() { EscapeChecks::addRows(kitCases()); }
    void everyKitDialog() { EscapeChecks::check(kitCases()); }
};

void TestDialogsEscape::escapeRejectsTheDialog_data()
{
    // Names the widget that gets the key, because the widgets exist only once the test itself has
    // run.
    QTest::addColumn<QString>("where");
    QTest::newRow("dialog") << QStringLiteral("dialog");
    QTest::newRow("field") << QStringLiteral("field");
    QTest::newRow("a part on the widget base") << QStringLiteral("part");
}

void TestDialogsEscape::escapeRejectsTheDialog()
{
    QFETCH(QString, where);
    QWidget owner;
    owner.show();
    // Made on the heap and owned by the window, which deletes it at the end of the test.
    auto *dialog = new EscapeProbeDialog(&owner);
    dialog->showInCenter();
    QVERIFY(dialog->isVisible());
    // Put to false by hand so that the last check means something: only closing can have turned it
    // back to true.
    dialog->setFirstShow(false);
    QApplication::setActiveWindow(dialog);
    // The casts give the branches one common type, which the conditional operator needs. Any name
    // other than "field" and "part" falls through to the dialog itself.
    QWidget *target = where == QLatin1String("field") ? static_cast<QWidget *>(dialog->field)
            : where == QLatin1String("part")          ? static_cast<QWidget *>(dialog->part)
                                                      : dialog;
    // The key is sent to the target directly. When that is a child, the event has to travel up to
    // the dialog before anything closes.
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    // Closed as closeDialog closes: the next showing runs the after-show work again.
    QVERIFY(dialog->isFirstShow());
}

void TestDialogsEscape::rejectButtonIsPressedUnlessDisabled()
{
    QWidget owner;
    owner.show();
    auto *dialog = new EscapeProbeDialog(&owner);
    // From here on Escape presses this button instead of closing the dialog on its own, so the
    // button's state and its slot decide what happens.
    dialog->setRejectButton(dialog->close);
    dialog->showInCenter();
    dialog->close->setEnabled(false);
    // The button is disabled, so Escape neither presses it nor falls back to closing the dialog
    // directly.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->closeClicks, 0);
    dialog->close->setEnabled(true);
    // Sent to the part this time, so the way up to the dialog is covered together with the button.
    // One key gives one click.
    QTest::keyClick(dialog->part, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->closeClicks, 1);
}

void TestDialogsEscape::dialogThatStaysOpen()
{
    QWidget owner;
    owner.show();
    auto *dialog = new EscapeProbeDialog(&owner);
    // Set before showing; it holds for keys sent to the dialog and for those passed up from its
    // parts, and both are tried below.
    dialog->setClosesOnEscape(false);
    dialog->showInCenter();
    QTest::keyClick(dialog->part, Qt::Key_Escape);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
}

void TestDialogsEscape::embeddedDialogPassesEscapeOn()
{
    // A dialog class shown inside another window is a part of it: Escape is that window's.
    QWidget owner;
    auto *host = new EscapeProbeDialog(&owner);
    auto *inner = new EscapeProbeDialog(host);
    // Takes the window type away and makes the inner dialog an ordinary child. It is done before
    // anything is shown, because changing the flags hides a widget.
    inner->setWindowFlags(Qt::Widget);
    host->layout()->addWidget(inner);
    owner.show();
    host->showInCenter();
    // Makes sure the inner dialog really is embedded; as a window of its own it would take the
    // Escape itself.
    QVERIFY(inner->isVisible() && !inner->isWindow());
    // The key passes from the field through the inner dialog, which does not act on it, to the
    // host, and the host closes.
    QTest::keyClick(inner->field, Qt::Key_Escape);
    QVERIFY(!host->isVisible());
}

// Supplies main() with a QApplication, which the widgets above need before the first of them is
// made.
QTEST_MAIN(TestDialogsEscape)
#include "tst_dialogs_escape.moc"
