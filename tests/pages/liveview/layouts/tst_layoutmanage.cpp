// The layout management page against platformd: editor states, the name checks, save before
// add, a change keeping the layout's note, the client's device cache left alone, deleting an
// empty layout and one of two same-named layouts, layouts saved elsewhere, server refusals.
#include "app/i18n/AppLanguageTr.h"
#include "media/MediaInstall.h"
#include "pages/liveview/layouts/LayoutManage.h"
#include "pages/liveview/layouts/LayoutSubWin.h"
#include "pages/liveview/layouts/LayoutWindow.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/layouts/KtLayoutManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/layout/KtListWidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Drives the page through its slots and its dialogs' signals, then asks the layout manager for the
// stored layouts to see what a step really changed. One platformd and one login serve the whole
// run, while each test gets a new page from init and loses it in cleanup. Layouts saved by one
// test remain for the next, so tests compare counts before and after and use names of their own. A
// test that needs a certain stored layout usually adds it first and then builds a new page to list
// it.
const KtLayoutInfo *findByName(const QVector<KtLayoutInfo> &layouts, const QByteArray &name)
{
    for (const KtLayoutInfo &l : layouts)
        if (l.getName() == name)
            return &l;
    return nullptr;
}

// Goes past the page's own rows, so a row that was added or removed only on screen cannot pass for
// a stored change.
QVector<KtLayoutInfo> serverLayouts()
{
    QVector<KtLayoutInfo> out;
    KtLayoutManager::instance()->listLayouts(out);
    return out;
}

} // namespace

class TestLayoutManage : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    // Four channel ids taken once in initTestCase; the tests put them into windows by index.
    QList<int> m_channels;
    // Some tests replace it after storing a layout. The new page is built before the old one is
    // destroyed, so for a moment both exist.
    std::unique_ptr<LayoutManage> m_page;

    // Asks isHidden and not isVisible, so the answer is about this part alone and does not depend
    // on the page being on screen.
    bool editorShown() const { return !m_page->findChild<QWidget *>("widget_2")->isHidden(); }
    bool placeholderShown() const { return !m_page->findChild<QWidget *>("widget_6")->isHidden(); }

    // Only fills a layout in memory; it reaches the server when the test passes it to addLayout.
    // Without windows it is a layout that the editor itself would not save.
    KtLayoutInfo stored(const QByteArray &name, const QByteArray &note, bool withWindow)
    {
        KtLayoutInfo l;
        l.setName(name);
        l.setNote(note);
        l.setDivisionModel(1);
        l.setPollingTime(2);
        if (withWindow)
            l.setWindows({{m_channels[0], 1, {}}, {m_channels[1], 1, {}}});
        return l;
    }

    // Adds 1 for each row whose whole text equals the name, so 2 means two rows that look the
    // same.
    int rowCountNamed(const QString &name) const
    {
        int n = 0;
        for (int i = 0; i < m_page->listWidget()->count(); ++i)
            n += m_page->listWidget()->item(i)->text() == name;
        return n;
    }

    // Leaves a new, unsaved layout in the editor. The channel in window 2 matters: with all
    // windows empty the save is refused anyway, and a test of names would prove nothing.
    void newLayoutWithChannel(const QString &name)
    {
        m_page->slot_add();
        m_page->nameEdit()->setText(name);
        QVERIFY(m_page->layoutWindow()->addChannel(2, m_channels[2]));
    }

private slots:
    void initTestCase()
    {
        ktInitResources();
        MediaInstall::install();
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
        // mid gives fewer ids if the server has fewer channels; the check below stops the run
        // here, before a test reads past the end.
        m_channels = ZrpClient::instance()->getChannelMap().keys().mid(0, 4);
        QCOMPARE(m_channels.size(), 4);
    }

    void init()
    {
        m_page = std::make_unique<LayoutManage>();
        m_page->resize(1198, 610);
        // Needed by the tests that ask isVisible, which is false for any child of a page not
        // shown.
        m_page->show();
    }

    void cleanup() { m_page.reset(); }

    // Walks one page through its states in order: placeholder, adding, cancelled back to the
    // placeholder, a stored layout read-only, and the same layout being edited.
    void editorStates()
    {
        QVERIFY(placeholderShown());
        QVERIFY(!editorShown());
        QCOMPARE(m_page->listWidget()->count(), serverLayouts().size());
        m_page->slot_add();
        QCOMPARE(m_page->operation(), int(LayoutManage::OperationAdd));
        QVERIFY(editorShown());
        QVERIFY(!placeholderShown());
        QVERIFY(m_page->nameEdit()->isVisible());
        QVERIFY(!m_page->button("pushButtonEdit")->isVisible());
        QCOMPARE(m_page->layoutWindow()->getLayoutMode(), 1);
        // A new layout starts in split mode 1, which has four windows.
        QCOMPARE(m_page->layoutWindow()->windows().size(), 4);
        m_page->slot_cancel();
        QVERIFY(placeholderShown());
        QVERIFY(!editorShown());

        // Selecting a stored layout shows it read-only.
        const QVariant first = m_page->listWidget()->item(0)->data(KtListWidget::LayoutRole);
        m_page->slot_selectedLayout(first);
        QVERIFY(editorShown());
        QVERIFY(m_page->button("pushButtonEdit")->isVisible());
        // Read-only means that the name field is gone and the windows refuse changes until
        // slot_edit.
        QVERIFY(!m_page->nameEdit()->isVisible());
        QCOMPARE(m_page->currentLayout().getId(), first.value<KtLayoutInfo>().getId());
        QVERIFY(!m_page->layoutWindow()->window(1)->isEditable());
        m_page->slot_edit();
        QCOMPARE(m_page->operation(), int(LayoutManage::OperationUpdate));
        QVERIFY(m_page->layoutWindow()->window(1)->isEditable());
        QCOMPARE(m_page->nameEdit()->text(),
                 QString::fromUtf8(first.value<KtLayoutInfo>().getName()));
    }

    void fiveSecondsNotOfferedForTheLargestSplits()
    {
        m_page->slot_add();
        QComboBox *combo = m_page->timeCombo();
        // Selects the very entry that is about to vanish, so the test also sees where the
        // selection goes: from data 1 to data 2, not to nothing.
        combo->setCurrentIndex(combo->findData(1));
        // The slot takes a position in splitModes(), not the mode itself, so mode 7 is looked up
        // first.
        m_page->slot_splitMode(LayoutManage::splitModes().indexOf(7));
        QCOMPARE(combo->findData(1), -1);
        QCOMPARE(combo->currentData().toInt(), 2);
        QCOMPARE(m_page->layoutWindow()->getLayoutMode(), 7);
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("placeholderKey");
        // 20 and 21 characters stand on both sides of the length limit. An empty key in a refused
        // row means that the wording of the message is not compared.
        QTest::newRow("20 characters") << QString(20, QChar('n')) << true << QString();
        QTest::newRow("21 characters")
                << QString(21, QChar('m')) << false << QStringLiteral("TK_StrCanNotMoreThen");
        QTest::newRow("empty") << QString() << false << QStringLiteral("TK_NameEmpty");
        QTest::newRow("special") << QStringLiteral("Gate|1") << false << QString();
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QString, placeholderKey);
        const int before = serverLayouts().size();
        newLayoutWithChannel(name);
        // The slot returns whether the layout was stored; the count below confirms it, growing by
        // 1 or not at all.
        QCOMPARE(m_page->slot_save(), accepted);
        // Holds for both outcomes: after a refusal the operator must be able to press Save again.
        QVERIFY(m_page->button("pushButtonSave")->isEnabled());
        QCOMPARE(serverLayouts().size(), before + (accepted ? 1 : 0));
        if (accepted) {
            // A stored layout has an id above 0, while a new one carries -1.
            QVERIFY(m_page->currentLayout().getId() > 0);
            QCOMPARE(rowCountNamed(name), 1);
            QVERIFY(!m_page->layoutWindow()->window(2)->isEditable());
        } else {
            // The refused name stays as typed (an empty one shows why in the field).
            QCOMPARE(m_page->nameEdit()->text(), name);
            QVERIFY(BaseWidget::isRefusedInput(m_page->nameEdit()));
            QVERIFY(!m_page->nameEdit()->toolTip().isEmpty());
            // For a name that is too long the page appends the limit to the translated text, hence
            // the added "20".
            if (placeholderKey == QLatin1String("TK_StrCanNotMoreThen"))
                QCOMPARE(m_page->nameEdit()->toolTip(),
                         AppLanguageTr::text(placeholderKey) + QStringLiteral("20"));
            else if (!placeholderKey.isEmpty())
                QCOMPARE(m_page->nameEdit()->toolTip(), AppLanguageTr::text(placeholderKey));
        }
    }

    void windowsAllEmptySendNothing()
    {
        const int before = serverLayouts().size();
        m_page->slot_add();
        m_page->nameEdit()->setText(QStringLiteral("Nothing"));
        // The name is valid here, so the empty windows alone cause the refusal.
        QVERIFY(!m_page->slot_save());
        QCOMPARE(serverLayouts().size(), before);
    }

    void saveBeforeAdd()
    {
        m_page->slot_add();
        // Makes the save behind the dialog's OK fail, which is the first case tried.
        m_page->nameEdit()->clear();
        // Adding while another new layout is open does not start at once; it asks first whether to
        // save.
        m_page->slot_add();
        QVERIFY(m_page->saveBeforeAddDialog()->isVisible());
        // OK with an empty name: the editor stays open with its message.
        emit m_page->saveBeforeAddDialog()->signalConfirmed();
        QVERIFY(m_page->nameEdit()->text().isEmpty());
        QVERIFY(m_page->nameEdit()->isVisible());

        m_page->nameEdit()->setText(QStringLiteral("BeforeAdd"));
        m_page->layoutWindow()->addChannel(1, m_channels[0]);
        // Emitting the signal runs the page's handler directly, without opening the dialog again.
        // This time name and channel are valid, so the save goes through and the add that was
        // asked for follows.
        emit m_page->saveBeforeAddDialog()->signalConfirmed();
        QVERIFY(findByName(serverLayouts(), "BeforeAdd"));
        QCOMPARE(m_page->operation(), int(LayoutManage::OperationAdd));
        // The editor now holds the next new layout: id -1, four windows, and no channel left over
        // from the one just saved.
        QCOMPARE(m_page->currentLayout().getId(), -1);
        QCOMPARE(m_page->layoutWindow()->windows().size(), 4);
        QCOMPARE(m_page->layoutWindow()->window(1)->rowCount(), 0);

        // Cancel throws the edit away and starts again.
        m_page->layoutWindow()->addChannel(1, m_channels[0]);
        m_page->slot_add();
        emit m_page->saveBeforeAddDialog()->signalCanceled();
        QCOMPARE(m_page->layoutWindow()->window(1)->rowCount(), 0);
        QVERIFY(m_page->nameEdit()->isVisible());
    }

    void changeKeepsTheNote()
    {
        KtLayoutInfo l = stored("WithNote", "night shift", true);
        // Returns 0 on success and puts the new id into l; the row is found by that id below.
        QCOMPARE(KtLayoutManager::instance()->addLayout(l, 0), 0);
        // A new page, so that its list is read with the added layout in it.
        m_page = std::make_unique<LayoutManage>();
        const int row = m_page->listWidget()->rowOfLayout(l.getId());
        QVERIFY(row >= 0);
        m_page->slot_selectedLayout(
                m_page->listWidget()->item(row)->data(KtListWidget::LayoutRole));
        m_page->slot_edit();
        m_page->nameEdit()->setText(QStringLiteral("NoteKept"));
        QVERIFY(m_page->slot_save());
        const KtLayoutInfo *back = findByName(serverLayouts(), "NoteKept");
        QVERIFY(back);
        QCOMPARE(back->getNote(), QByteArray("night shift"));
        QCOMPARE(back->getId(), l.getId());
        // Only this row was renamed.
        QCOMPARE(m_page->listWidget()->item(row)->text(), QStringLiteral("NoteKept"));
        // Saving must not lose the selection, although the row's text changed.
        QVERIFY(m_page->listWidget()->item(row)->isSelected());
    }

    void deviceCacheUntouched()
    {
        // Building a page must not load devices again or drop them; the test compares their
        // number.
        const size_t before = ZrpClient::instance()->getDevices().size();
        LayoutManage another;
        QCOMPARE(ZrpClient::instance()->getDevices().size(), before);
    }

    void emptyLayoutIsDeleted()
    {
        // Stored without windows and under a name the editor would refuse.
        KtLayoutInfo l = stored("Old:layout", "", false);
        QCOMPARE(KtLayoutManager::instance()->addLayout(l, 0), 0);
        m_page = std::make_unique<LayoutManage>();
        const int row = m_page->listWidget()->rowOfLayout(l.getId());
        QVERIFY(row >= 0);
        m_page->slot_selectedLayout(
                m_page->listWidget()->item(row)->data(KtListWidget::LayoutRole));
        // Only opens the question; the layout is deleted when the dialog confirms.
        m_page->slot_delete();
        QVERIFY(m_page->deleteDialog()->isVisible());
        emit m_page->deleteDialog()->signalConfirmed();
        QVERIFY(!findByName(serverLayouts(), "Old:layout"));
        // rowOfLayout gives -1 for an id that has no row.
        QCOMPARE(m_page->listWidget()->rowOfLayout(l.getId()), -1);
        QCOMPARE(m_page->currentLayout().getId(), -1);
        // With nothing selected any more, the window area has no split mode, shown as -1.
        QCOMPARE(m_page->layoutWindow()->getLayoutMode(), -1);
    }

    void deletingOneOfTwoSameNamed()
    {
        KtLayoutInfo a = stored("Twin", "", true);
        QCOMPARE(KtLayoutManager::instance()->addLayout(a, 0), 0);
        // The platform refuses a second "Twin" of the same owner; the list may still hold two
        // rows of one name (one renamed elsewhere), so the page matches rows by id.
        KtLayoutInfo b = stored("Twin2", "", true);
        QCOMPARE(KtLayoutManager::instance()->addLayout(b, 0), 0);
        m_page = std::make_unique<LayoutManage>();
        KtListWidget *list = m_page->listWidget();
        // Renames the row on screen only; the server still knows this layout as "Twin2".
        list->item(list->rowOfLayout(b.getId()))->setText(QStringLiteral("Twin"));
        QCOMPARE(rowCountNamed(QStringLiteral("Twin")), 2);
        m_page->slot_selectedLayout(
                list->item(list->rowOfLayout(a.getId()))->data(KtListWidget::LayoutRole));
        // Calls the confirmed step directly, without the dialog. Of two rows named "Twin" one must
        // go, and the next check finds b's row by id, so it was a's that went.
        m_page->slot_confirmToDelete();
        QCOMPARE(rowCountNamed(QStringLiteral("Twin")), 1);
        QVERIFY(list->rowOfLayout(b.getId()) >= 0);
    }

    void savedElsewhereIsAppended()
    {
        const int before = m_page->listWidget()->count();
        KtLayoutInfo l = stored("FromGrid", "", true);
        // Unlike the tests above, this keeps the page that is already open. The count is checked
        // without any wait, so the page must hear of the new layout before the call returns.
        QCOMPARE(KtLayoutManager::instance()->addLayout(l, 1), 0);
        QCOMPARE(m_page->listWidget()->count(), before + 1);
        // The old count is the index of the appended row: with 5 rows before, the new one is row
        // 5.
        QListWidgetItem *last = m_page->listWidget()->item(before);
        QCOMPARE(last->text(), QStringLiteral("FromGrid"));
        QVERIFY(!last->isSelected());
        // A layout saved elsewhere must not become the one this page works on.
        QCOMPARE(m_page->currentLayout().getId(), -1);
    }

    void refusalKeepsTheEditor()
    {
        newLayoutWithChannel(QStringLiteral("Taken"));
        QVERIFY(m_page->slot_save());
        // The same name again passes the page's own checks, so this refusal comes from the server.
        newLayoutWithChannel(QStringLiteral("Taken"));
        // Counted after the second layout was begun, so the comparison covers the save alone.
        const int rows = m_page->listWidget()->count();
        QVERIFY(!m_page->slot_save());
        QCOMPARE(m_page->listWidget()->count(), rows);
        QCOMPARE(m_page->nameEdit()->text(), QStringLiteral("Taken"));
        QVERIFY(m_page->button("pushButtonSave")->isEnabled());
        // The channel put into window 2 is still there, so nothing has to be entered again.
        QCOMPARE(m_page->layoutWindow()->window(2)->rowCount(), 1);
    }
};

QTEST_MAIN(TestLayoutManage)
#include "tst_layoutmanage.moc"
