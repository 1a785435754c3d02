// The mail strategy list with a stub editor: default names and their numbering, unsaved
// strategies removed without a request, and deletes against platformd: a strategy in use
// (-6173) or a failed request keeps its item, a deleted one leaves the list.

#include "pages/alarms/search/FormEmailStrategy.h"
#include "widgets/strategy/MailStrategyEditor.h"

#include "app/i18n/AppLanguageTr.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QListWidget>
#include <QtTest>

namespace {

QString mailText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Stands in for the real editor so that a test can raise the delete signal directly, with no
// button to click. The inherited constructors let the page's creator function build it with a
// parent.
class StubEditor : public MailStrategyEditor
{
public:
    using MailStrategyEditor::MailStrategyEditor;
    void askDelete() { emit signal_deleteStrategy(); }
};

// The cast is unchecked: it holds because initTestCase installs a creator that returns StubEditor
// objects. With an empty list there is no current editor, so select or add a strategy before
// calling through the result.
StubEditor *current(const FormEmailStrategy &page)
{
    return static_cast<StubEditor *>(page.currentEditor());
}

QStringList itemTexts(const FormEmailStrategy &page)
{
    QStringList out;
    for (int i = 0; i < page.listWidget()->count(); ++i)
        out << page.listWidget()->item(i)->text();
    return out;
}

} // namespace

class TestMailStrategy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after each data row too, so the fault set for "failed request" is gone before "deleted"
    // sends the same request.
    void cleanup() { m_pd.clearFaults(); }

    void defaultNamesAndNumbering();
    void rowShowsOnlyItsForm();
    void deletes_data();
    void deletes();

private:
    PlatformdFixture m_pd;
};

void TestMailStrategy::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    // The creator is static and must be set before the first page is built, because current()
    // relies on the editors being stubs.
    FormEmailStrategy::setEditorCreator([](QWidget *parent) { return new StubEditor(parent); });
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
}

void TestMailStrategy::defaultNamesAndNumbering()
{
    FormEmailStrategy page;
    const QString name = mailText("TK_FaceStrategy");
    page.slot_addStrategy();
    page.slot_addStrategy();
    QCOMPARE(itemTexts(page), QStringList({name + "1", name + "2"}));
    QCOMPARE(QString::fromStdString(page.strategies().at(1).get_strategy().get_strategy_name()),
             name + "2");
    // The default port is there before anything is edited or saved.
    QCOMPARE(page.strategies().at(0).get_strategy().get_host_port(), 25);
    // Deleting the first (never saved: no question, no request) keeps the numbering.
    page.listWidget()->setCurrentRow(0);
    current(page)->askDelete();
    QVERIFY(!page.confirmDialog());
    QCOMPARE(itemTexts(page), QStringList({name + "2"}));
    // The row that is left becomes current and its editor is shown. isVisibleTo(&page) is used
    // below because the page itself is never shown, which would make isVisible() false.
    QCOMPARE(page.listWidget()->currentRow(), 0);
    QVERIFY(page.currentEditor()->isVisibleTo(&page));
    // One item is left, yet the new one is number 3: numbering by count would give 1 + 1 = 2 and
    // repeat a name already in the list.
    page.slot_addStrategy();
    QCOMPARE(itemTexts(page), QStringList({name + "2", name + "3"}));
    // Deleting every one starts the numbering again.
    while (page.listWidget()->count() > 0)
        current(page)->askDelete();
    QVERIFY(!page.currentEditor());
    page.slot_addStrategy();
    QCOMPARE(itemTexts(page), QStringList({name + "1"}));
}

void TestMailStrategy::rowShowsOnlyItsForm()
{
    FormEmailStrategy page;
    for (int i = 0; i < 3; ++i)
        page.slot_addStrategy();
    page.listWidget()->setCurrentRow(1);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(page.editorOf(page.listWidget()->item(i))->isVisibleTo(&page), i == 1);
    page.slot_updateItemText(QStringLiteral("Renamed"));
    QCOMPARE(page.listWidget()->item(1)->text(), QStringLiteral("Renamed"));
}

// A fault of 0 injects nothing, so "in use" is refused by the platform itself. An empty toast
// means that the wording is not fixed and the test just asks for some text.
void TestMailStrategy::deletes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("toastType");
    QTest::newRow("in use") << "Mail strategy 1" << 0 << true << mailText("TK_NoDeleteMail") << 3;
    QTest::newRow("failed request") << "Mail strategy 2" << -7018 << true << QString() << 3;
    QTest::newRow("deleted") << "Night shift" << 0 << false << mailText("TK_DeleteSuccess") << 1;
}

void TestMailStrategy::deletes()
{
    QFETCH(QString, name);
    QFETCH(int, fault);
    QFETCH(bool, kept);
    QFETCH(QString, toast);
    QFETCH(int, toastType);
    FormEmailStrategy page;
    // Loads the platform's strategies before it returns: the names are read on the next line
    // without waiting.
    page.doAfterWidgetShow();
    const QStringList before = itemTexts(page);
    const int row = before.indexOf(name);
    QVERIFY2(row >= 0, qPrintable(before.join(QLatin1Char(','))));
    page.listWidget()->setCurrentRow(row);
    if (fault)
        QVERIFY(m_pd.fault(QStringLiteral("ParlexDelMailStrategyRequestMessage"), fault));
    current(page)->askDelete();
    // Unlike an unsaved strategy, one that came from the platform is confirmed first. The slot is
    // then called directly in place of a click in the dialog.
    QVERIFY(page.confirmDialog());
    page.slot_confirmedDeleteStrategy();
    KtMessageBoxFlowDownWidget *shown = KtMessageBoxFlowDownWidget::current();
    QVERIFY(shown);
    if (!toast.isEmpty())
        QCOMPARE(shown->text(), toast);
    else
        QVERIFY(!shown->text().isEmpty());
    QCOMPARE(page.lastToastType(), toastType);
    QCOMPARE(itemTexts(page).contains(name), kept);
    // The strategies and the list items must shrink together, since a row is used to find both.
    QCOMPARE(page.strategies().size(), page.listWidget()->count());
    if (!kept)
        QCOMPARE(page.listWidget()->currentRow(), 0);
    // What the platform holds afterwards.
    FormEmailStrategy again;
    // A second page asks the platform again, which tells a real deletion from an item that merely
    // left the first page's list.
    again.doAfterWidgetShow();
    QCOMPARE(itemTexts(again).contains(name), kept);
}

QTEST_MAIN(TestMailStrategy)
#include "tst_mail_strategy.moc"
