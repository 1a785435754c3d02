// The organization page and its editor over a client cache filled by the test: the field
// rules, the editor's record, the depth limit, the sibling-name check, the tree following the
// cache's changes and the root's protection. Nothing here reaches a platform.
#include "OrgsTestMain.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/ui/BaseWidget.h"
#include "pages/system/orgs/DeviceInOrgaWidget.h"
#include "pages/system/orgs/OrgaFieldRules.h"
#include "pages/system/orgs/OrganizationAddWidget.h"
#include "pages/system/orgs/OrganizationWidget.h"
#include "pages/system/orgs/UserInOrgaWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Builds a cache record without contact data. The code carries the position in the tree, three
// digits per level, and has to agree with parentId, as nothing here derives one from the other.
ParlexGroup orga(int id, const QString &code, int parentId, const QString &name)
{
    ParlexGroup g;
    g.set_id(id);
    g.set_group_code(code.toStdString());
    g.set_group_parent_id(parentId);
    g.set_group_name(name.toStdString());
    return g;
}

// The message box is shared by all pages, so this returns whatever was shown last. No message
// gives an empty string, which lets tests compare it without a null check.
QString toast()
{
    KtMessageBoxFlowDownWidget *w = KtMessageBoxFlowDownWidget::current();
    return w ? w->text() : QString();
}

QString orgPageTk(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// A chain root 1 <- 2 <- ... <- depth+1, codes three digits per level.
void fillChain(int depth)
{
    // The reference is to the client's own cache, so pages see the change at once. fillChain(2)
    // gives the ids 1, 2 and 3 with the codes 001, 001001 and 001001001, and id 3 then has two
    // ancestors. The root names itself as its parent.
    QList<ParlexGroup> &cache = ZrpClient::instance()->getOrgas();
    cache.clear();
    QString code = QStringLiteral("001");
    cache << orga(1, code, 1, QStringLiteral("Root"));
    for (int id = 2; id <= depth + 1; ++id) {
        code += QStringLiteral("001");
        cache << orga(id, code, id - 1, QStringLiteral("Level %1").arg(id));
    }
}

} // namespace

// The tests work on the client's shared cache, which init refills and cleanup empties. No test
// logs in, so a request for the platform fails; a test can still tell an early refusal from that
// failure by the message shown.
class TestOrgaPage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A message left by an earlier test would otherwise be read by toast() as the answer to
        // this one. The cache then holds Root with North and South below it, and Depot below
        // North.
        KtMessageBoxFlowDownWidget::hideMessage();
        ZrpClient::instance()->getOrgas() = {
                orga(1, "001", 1, "Root"), orga(2, "001001", 1, "North"),
                orga(3, "001002", 1, "South"), orga(4, "001001001", 2, "Depot")};
    }

    void cleanup() { ZrpClient::instance()->getOrgas().clear(); }

    void fieldRules_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        // The two texts sit exactly on the limits, 20 for names and 50 for addresses, and one more
        // letter crosses them. Only the name must be filled in; an empty contact or address
        // passes.
        const QString a20(20, QLatin1Char('a'));
        const QString a50(50, QLatin1Char('a'));
        QTest::newRow("empty name") << int(OrgaFieldRules::Name) << QString() << false;
        QTest::newRow("name of 20") << int(OrgaFieldRules::Name) << a20 << true;
        QTest::newRow("name of 21") << int(OrgaFieldRules::Name) << a20 + "a" << false;
        QTest::newRow("name with @") << int(OrgaFieldRules::Name) << "a@b" << false;
        QTest::newRow("empty contact") << int(OrgaFieldRules::Contact) << QString() << true;
        QTest::newRow("contact of 21") << int(OrgaFieldRules::Contact) << a20 + "a" << false;
        QTest::newRow("phone +86-10") << int(OrgaFieldRules::Phone) << "+86-10" << true;
        QTest::newRow("phone 1 2") << int(OrgaFieldRules::Phone) << "1 2" << false;
        QTest::newRow("phone of 21") << int(OrgaFieldRules::Phone) << QString(21, '1') << false;
        QTest::newRow("empty address") << int(OrgaFieldRules::Address) << QString() << true;
        QTest::newRow("address of 50") << int(OrgaFieldRules::Address) << a50 << true;
        QTest::newRow("address of 51") << int(OrgaFieldRules::Address) << a50 + "a" << false;
    }

    void fieldRules()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(bool, passes);
        QString error;
        QCOMPARE(OrgaFieldRules::check(OrgaFieldRules::Field(field), text, error), passes);
        // The error text must be empty exactly when the value passes, so callers can rely on a
        // reason for each refusal.
        QCOMPARE(error.isEmpty(), passes);
    }

    void editorEmitsNewRecordsUnderTheChosenParent()
    {
        OrganizationWidget page;
        OrganizationAddWidget *editor = page.editor();
        QList<ParlexGroup> emitted;
        // The page's own handler would send the record: the test takes it instead.
        disconnect(editor, &OrganizationAddWidget::orgEditFinished, nullptr, nullptr);
        // The signal returns a value, and the editor takes the slot's answer as its verdict on the
        // record. True lets it clear or close; the last part of this test connects a slot that
        // returns false.
        connect(editor, &OrganizationAddWidget::orgEditFinished, this, [&](ParlexOrga &r) {
            emitted << r;
            return true;
        });
        ParlexGroup prepared;
        prepared.set_group_parent_id(2);
        editor->openForAdd(prepared);
        QVERIFY(editor->isVisible());
        // The fields are found by object name. Renaming one in the form makes findChild return
        // null, and the test would then crash instead of failing a check.
        auto *name = editor->findChild<QLineEdit *>(QStringLiteral("lineEditName"));
        auto *phone = editor->findChild<QLineEdit *>(QStringLiteral("lineEditPhone"));
        auto *contact = editor->findChild<QLineEdit *>(QStringLiteral("lineEditContact"));
        auto *address = editor->findChild<QLineEdit *>(QStringLiteral("lineEditAddress"));

        // An empty name is refused where it is typed; nothing leaves the dialog.
        editor->findChild<QPushButton *>(QStringLiteral("pushButtonSave"))->click();
        QVERIFY(emitted.isEmpty());
        QCOMPARE(name->placeholderText(), orgPageTk("TK_NameEmpty"));
        QVERIFY(editor->isVisible());

        // A refused value stays as typed, the field marked with its reason; once corrected
        // the mark goes.
        name->setText(QStringLiteral("a@b"));
        phone->setText(QStringLiteral("1 2"));
        editor->findChild<QPushButton *>(QStringLiteral("pushButtonSave"))->click();
        QVERIFY(emitted.isEmpty());
        // Both fields are wrong in the same attempt and both must be marked, so checking does not
        // stop at the first refusal.
        for (QLineEdit *refused : {name, phone}) {
            QVERIFY(BaseWidget::isRefusedInput(refused));
            QVERIFY(!refused->toolTip().isEmpty());
        }
        QCOMPARE(name->text(), QStringLiteral("a@b"));
        QCOMPARE(phone->text(), QStringLiteral("1 2"));

        // Save and New: the record goes, the fields empty, the parent stays.
        name->setText(QStringLiteral("Dock"));
        phone->setText(QStringLiteral("+86-10"));
        contact->setText(QStringLiteral("Lee"));
        address->setText(QStringLiteral("Pier 4"));
        editor->findChild<QPushButton *>(QStringLiteral("pushButtonSaveAndNew"))->click();
        QCOMPARE(emitted.size(), 1);
        // A new record carries the editor's placeholder id rather than 0 or the id of its parent,
        // so whoever receives it can tell an addition from a change.
        QCOMPARE(emitted[0].get_id(), OrganizationAddWidget::NewRecordId);
        QCOMPARE(emitted[0].get_group_parent_id(), 2);
        QCOMPARE(emitted[0].get_group_name(), std::string("Dock"));
        QCOMPARE(emitted[0].get_group_contact_phone(), std::string("+86-10"));
        QCOMPARE(emitted[0].get_group_contact_name(), std::string("Lee"));
        QCOMPARE(emitted[0].get_group_address(), std::string("Pier 4"));
        QVERIFY(name->text().isEmpty() && phone->text().isEmpty());
        QVERIFY(editor->isVisible());
        QVERIFY(!BaseWidget::isRefusedInput(name) && !BaseWidget::isRefusedInput(phone));

        // Only the name is typed this time. The parent of the second record must still be 2, which
        // shows that Save and New kept it while clearing the fields, and plain Save then closes
        // the dialog.
        name->setText(QStringLiteral("Yard"));
        editor->findChild<QPushButton *>(QStringLiteral("pushButtonSave"))->click();
        QCOMPARE(emitted.size(), 2);
        QCOMPARE(emitted[1].get_group_parent_id(), 2);
        QCOMPARE(emitted[1].get_id(), OrganizationAddWidget::NewRecordId);
        QVERIFY(!editor->isVisible());

        // Opening again clears an error placeholder; Cancel emits nothing.
        editor->openForAdd(prepared);
        editor->findChild<QPushButton *>(QStringLiteral("pushButtonSave"))->click();
        QCOMPARE(name->placeholderText(), orgPageTk("TK_NameEmpty"));
        editor->openForAdd(prepared);
        QVERIFY(name->placeholderText().isEmpty());
        name->setText(QStringLiteral("Dropped"));
        editor->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
        QVERIFY(!editor->isVisible());
        QCOMPARE(emitted.size(), 2);

        // A record the page refuses (a taken name) keeps the dialog open with the input.
        disconnect(editor, &OrganizationAddWidget::orgEditFinished, nullptr, nullptr);
        connect(editor, &OrganizationAddWidget::orgEditFinished, this,
                [](ParlexOrga &) { return false; });
        editor->openForAdd(prepared);
        name->setText(QStringLiteral("Dock"));
        editor->findChild<QPushButton *>(QStringLiteral("pushButtonSave"))->click();
        QVERIFY(editor->isVisible());
        QCOMPARE(name->text(), QStringLiteral("Dock"));
        // Save and New normally empties the fields. After a refusal it must not, or the user would
        // have to type the record again.
        editor->findChild<QPushButton *>(QStringLiteral("pushButtonSaveAndNew"))->click();
        QCOMPARE(name->text(), QStringLiteral("Dock"));
    }

    // The two rows lie on either side of the limit: an organization with 5 ancestors still takes a
    // child, one with 6 does not.
    void depthLimit_data()
    {
        QTest::addColumn<int>("ancestors");
        QTest::addColumn<bool>("opens");
        QTest::newRow("5 ancestors") << 5 << true;
        QTest::newRow("6 ancestors") << 6 << false;
    }

    // The current organization's ancestors decide whether a child may be added; the parent an
    // editor chose is held to the same limit.
    void depthLimit()
    {
        QFETCH(int, ancestors);
        QFETCH(bool, opens);
        // Replaces the four organizations from init. fillChain(5) creates the ids 1 to 6, so the
        // deepest is 6 and has the ancestors 1 to 5.
        fillChain(ancestors);
        const int deepest = ancestors + 1;
        QCOMPARE(OrganizationWidget::ancestorCount(deepest), ancestors);
        OrganizationWidget page;
        Node node;
        node.id = deepest;
        page.slotOrgaTreeItemClicked(node);
        QCOMPARE(page.currentOrgaId(), deepest);
        page.on_pushButtonAdd_clicked();
        QCOMPARE(page.editor()->isVisible(), opens);
        // Comparing two truth values checks both directions: the message must appear when the
        // editor stays closed and must not appear when it opens.
        QCOMPARE(toast() == orgPageTk("TK_TooMuchSubOrg"), !opens);
        page.editor()->hide();

        // The message of the first half is removed so that it cannot satisfy the check of the
        // second, which goes past the Add button and hands the page a finished record.
        KtMessageBoxFlowDownWidget::hideMessage();
        ParlexGroup chosen;
        chosen.set_id(OrganizationAddWidget::NewRecordId);
        chosen.set_group_parent_id(deepest);
        chosen.set_group_name("Child");
        const int before = ZrpClient::instance()->getOrgas().size();
        const bool added = page.slotAddOrUpdateOrg(chosen);
        QVERIFY(!added); // refused here, or by the missing platform
        if (!opens)
            QCOMPARE(toast(), orgPageTk("TK_TooMuchSubOrg"));
        // A refused or failed record must not stay in the cache, which would show an organization
        // the platform does not have.
        QCOMPARE(ZrpClient::instance()->getOrgas().size(), before);
    }

    // The rows run against the cache from init, where North (2) and South (3) share parent 1. The
    // record's own entry is left out, so 2 may stay "North"; "South" is free below parent 2, and
    // "south" differs by its case.
    void siblingNames_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("parent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("repeated");
        QTest::newRow("sibling's name") << -9999 << 1 << "South" << true;
        QTest::newRow("own unchanged name") << 2 << 1 << "North" << false;
        QTest::newRow("renamed to a sibling's") << 2 << 1 << "South" << true;
        QTest::newRow("same name elsewhere") << -9999 << 2 << "South" << false;
        QTest::newRow("other case") << -9999 << 1 << "south" << false;
    }

    void siblingNames()
    {
        QFETCH(int, id);
        QFETCH(int, parent);
        QFETCH(QString, name);
        QFETCH(bool, repeated);
        OrganizationWidget page;
        ParlexGroup org;
        org.set_id(id);
        org.set_group_parent_id(parent);
        org.set_group_name(name.toStdString());
        // Without a platform every request fails; only the name check may answer first.
        QVERIFY(!page.slotAddOrUpdateOrg(org));
        // The request fails in each row, so the return value cannot tell the cases apart. The
        // message does: the repeated-name text must appear exactly in the rows that expect it.
        QCOMPARE(toast() == orgPageTk("TK_RepeatName"), repeated);
        QCOMPARE(ZrpClient::instance()->getOrgas().size(), 4);
    }

    void treeFollowsTheCache()
    {
        OrganizationWidget page;
        // The tree is filled once from the cache. After that the test changes only the client, so
        // each later difference in the tree must have come from the page following the cache.
        ZrpClient::instance()->fillOrgaTree(page.tree());
        QModelIndex index;
        // Items are looked up by organization code, not by id, so the code is what ties a cache
        // record to its place in the tree.
        QVERIFY(page.tree()->getIndexByUid(QStringLiteral("001001001"), index));

        ZrpClient::instance()->addOrga(orga(5, "001001002", 2, "Gate"));
        QVERIFY(page.tree()->getIndexByUid(QStringLiteral("001001002"), index));
        QCOMPARE(index.parent().data(Node::DataRole).value<Node>().id, 2);

        ZrpClient::instance()->modifyOrga(orga(5, "001001002", 2, "East gate"));
        // The index is fetched again after each change, since a model index is not meant to be
        // kept once the model has changed.
        QVERIFY(page.tree()->getIndexByUid(QStringLiteral("001001002"), index));
        QCOMPARE(index.data(Node::DataRole).value<Node>().name, QStringLiteral("East gate"));

        ZrpClient::instance()->deleteOrga(5);
        QVERIFY(!page.tree()->getIndexByUid(QStringLiteral("001001002"), index));
        // Depot is a sibling of the deleted item, so finding it shows that only the one item went
        // and not the whole branch.
        QVERIFY(page.tree()->getIndexByUid(QStringLiteral("001001001"), index));

        // A change of an organization the cache no longer holds leaves the tree alone.
        page.slotOrgaInfoChanged(orga(77, "001009", 1, "Ghost"), PARLEX_OPERATOR_ADD);
        QVERIFY(!page.tree()->getIndexByUid(QStringLiteral("001009"), index));
    }

    void rootIsNeverOfferedForDeletion()
    {
        OrganizationWidget page;
        auto *edit = page.findChild<QPushButton *>(QStringLiteral("pushButtonEdit"));
        auto *del = page.findChild<QPushButton *>(QStringLiteral("pushButtonDelete"));
        // Nothing to edit before an organization is shown.
        QVERIFY(!edit->isEnabled());
        // Calling the slot directly goes past the disabled button, so the slot itself must also do
        // nothing when no organization is selected.
        page.on_pushButtonEdit_clicked();
        QVERIFY(!page.findChild<QLineEdit *>(QStringLiteral("lineEditName"))->isEnabled());

        Node root;
        root.id = 1;
        page.slotOrgaTreeItemClicked(root);
        QVERIFY(edit->isEnabled());
        // isHidden is used because the page is not shown here: isVisible would be false for each
        // child, while isHidden tells whether the button itself was hidden.
        QVERIFY(del->isHidden());
        auto texts = [](const QList<QAction *> &actions) {
            QStringList out;
            for (const QAction *a : actions)
                out << a->text();
            return out;
        };
        // The context menu is built separately from the buttons, so it needs its own check: the
        // root gets Add and Edit, and organization 2 also gets Delete.
        QCOMPARE(texts(page.contextActionsFor(1)),
                 (QStringList {orgPageTk("TK_Add"), orgPageTk("TK_Edit")}));
        QCOMPARE(texts(page.contextActionsFor(2)),
                 (QStringList {orgPageTk("TK_Add"), orgPageTk("TK_Edit"), orgPageTk("TK_Delete")}));

        Node north;
        north.id = 2;
        page.slotOrgaTreeItemClicked(north);
        QVERIFY(!del->isHidden());
        // Editing and Cancel restore the shown values.
        page.on_pushButtonEdit_clicked();
        auto *name = page.findChild<QLineEdit *>(QStringLiteral("lineEditName"));
        QVERIFY(name->isEnabled());
        name->setText(QStringLiteral("Changed"));
        page.on_pushButtonCancel_clicked();
        // The typed "Changed" is dropped for the name of the selected organization, and the field
        // is locked again as before editing.
        QCOMPARE(name->text(), QStringLiteral("North"));
        QVERIFY(!name->isEnabled());
    }

    void rowsOfUnknownTypesAndRoles()
    {
        ParlexDevice device;
        device.set_id(7);
        device.set_device_name("Gate camera");
        device.set_device_type_id(4242);
        device.set_access_protocol(4242);
        device.set_group_id(2);
        device.set_input_number(4);
        // Device type and protocol 4242 are unknown, and the two columns show placeholders that
        // differ in case. Group 2 is found in the cache as North. The first cell shows the row
        // number 41 but carries the device id 7 as its data.
        const KtTableDataList row = DeviceInOrgaWidget::makeRow(device, 41);
        QCOMPARE(row.size(), 8);
        QCOMPARE(row[0].m_strText, QStringLiteral("41"));
        QCOMPARE(row[0].m_strDataId, QStringLiteral("7"));
        QCOMPARE(row[3].m_strText, QStringLiteral("unknow"));
        QCOMPARE(row[4].m_strText, QStringLiteral("North"));
        QCOMPARE(row[5].m_strText, QStringLiteral("4"));
        QCOMPARE(row[6].m_strText, QStringLiteral("UNKNOW"));

        ParlexUser user;
        user.set_id(9);
        user.set_role_id(3);
        user.set_group_id(99);
        ParlexRole role;
        role.set_id(2);
        role.set_role_name("Guards");
        // The user has role 3, but the list offers only role 2, and group 99 is not in the cache,
        // so both columns fall back to the placeholder. Once the same role has id 3, its name
        // appears.
        const KtTableDataList userRow = UserInOrgaWidget::makeRow(user, 1, {role});
        QCOMPARE(userRow[2].m_strText, QStringLiteral("unknow"));
        QCOMPARE(userRow[3].m_strText, QStringLiteral("unknow"));
        role.set_id(3);
        QCOMPARE(UserInOrgaWidget::makeRow(user, 1, {role})[2].m_strText, QStringLiteral("Guards"));
    }
};

ORGS_TEST_MAIN(TestOrgaPage)
#include "tst_orgapage.moc"
