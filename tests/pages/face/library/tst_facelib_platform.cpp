// The person-library page against platformd: the seeded libraries and persons as table and
// cards (with a placeholder for a failed picture), privileges on the controls both ways,
// adding, editing, moving and deleting a person with pictures, a refused move that keeps the
// person, libraries that stay while a strategy or a filtered-out person uses them, a type kept
// when its use cannot be checked, the refresh settings, the library dialog's rules, the filter
// tips, and an operator that sees its libraries and adds only to the visitor library. Also: the
// guardian account or the remark as the platform's customization decides, an edit that keeps
// a sub-library's person where it is, a picture in any slot, an add dialog that starts empty,
// strategies of every library that follow a new one, the library dialog across a reload, and
// the root on show once the library on show and its parent are gone. The reused dialogs show
// only the record they opened for (nothing of the one before, an empty field saved empty);
// two libraries of one parent never share a name, whoever asks.
#include "pages/face/library/AIPersonManage.h"
#include "pages/face/library/AddLibWidget.h"
#include "pages/face/library/FormAddPersonInfo.h"
#include "pages/face/library/FormLibSet.h"
#include "pages/face/library/KtTabsComboWidget.h"
#include "pages/face/library/LibTreeView.h"
#include "pages/face/library/PersonFormFields.h"
#include "pages/face/library/PersonPixmapLabel.h"
#include "pages/face/library/PersonSearchDlg.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpTypes.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/CompareStrategyRequests.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/calendar/CalendarWidget.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/controls/FilterTipsLab.h"
#include "widgets/controls/KtTabsWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/layout/KtFlowView.h"
#include "widgets/picture/Piclab.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// Seeded libraries: 1 the root, 2 staff, 3 visitors, 4 blacklist. The operator sees 1 to 3
// and may add to 3 only.
constexpr int kRoot = 1;
// The codes that name libraries in the tree go with these ids: the tests select staff as 001001
// and visitors as 001002, and pass 001003 for the blacklist. A change of the seed therefore
// touches both the ids here and the code literals further down.
constexpr int kStaff = 2;
constexpr int kVisitors = 3;
constexpr int kBlacklist = 4;

// The platform's refusals of a library or type in use.
constexpr int kLibraryInStrategy = -3290;
// Expected for the blacklist, which has seeded persons; the empty library made in
// librariesInUseStay gets the strategy refusal instead, so the two codes are told apart by what
// holds the library.
constexpr int kLibraryHasPersons = -3291;
constexpr int kTypeInUse = -3292;

// Expected texts are looked up under the same key as on the screen, so the comparisons hold in
// whatever language the run has.
QString facelibTk(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Gives an empty text while no toast is up, so that callers can poll it with QTRY_COMPARE until
// the expected message appears instead of dereferencing a null toast.
QString toastText()
{
    KtMessageBoxFlowDownWidget *toast = KtMessageBoxFlowDownWidget::current();
    return toast ? toast->text() : QString();
}

// Asks the platform directly, past the page, so that a test can compare what the page shows with
// what is stored. An empty name sets no name filter. A failed query gives an empty vector, as a
// library without persons does. Persons of sub-libraries are not expected in the answer:
// editKeepsThePersonInItsLibrary counts on the root giving none for a visitor.
std::vector<ParlexArchive> archivesOf(int library, const QString &name = QString())
{
    ParlexGetArchiveRequestMessage request;
    request.setListGroupID({library});
    // One request has to bring the whole library, since no second page is asked for; a library of
    // more than 1000 persons would make the counts compared with the page come out short.
    request.page_size = 1000;
    if (!name.isEmpty())
        request.setArchiveName(name.toStdString());
    ParlexGetArchiveResponseMessage response;
    if (!ZRPClientAIManager::instance()->getArchive(request, response))
        return {};
    return response.archives;
}

// The same query, but keyed by person id, each entry holding the remote picture names with the
// first picture at the front. Callers read it with at(), which throws for a person that has no
// entry, so look up ids that are known to be in the library.
std::map<int, std::vector<std::string>> picturesOf(int library)
{
    ParlexGetArchiveRequestMessage request;
    request.setListGroupID({library});
    request.page_size = 1000;
    ParlexGetArchiveResponseMessage response;
    ZRPClientAIManager::instance()->getArchive(request, response);
    return response.face_picture_map;
}

// The tree finds its items by library code, so the id is first turned into a code through the
// loaded list. A library created behind the page's back is not in that list yet and gives false
// until slotRefreshList() has run.
bool selectLibrary(AIPersonManage &page, int id)
{
    for (const ParlexPersonGroup &g : page.libTree()->libraryList())
        if (g.get_id() == id)
            return page.libTree()->getTreeView()->setCurrentItemByUid(
                    QString::fromStdString(g.get_code()));
    return false;
}

} // namespace

// One platformd and one temporary directory serve the whole run, and Qt Test calls the private
// slots in the order declared here. What a test adds, moves or deletes on the platform stays for
// the tests after it; cleanup() resets just faults, the guardian mode and the transfer limit.
// Tests that need a record of their own therefore create it under a name and certificate number
// not used elsewhere.
class TestFaceLibPlatform : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test knows these three by name: initTestCase runs once before everything, init and
    // cleanup run around each test function, and for a test with a _data partner around each of
    // its rows.
    void initTestCase();
    void init();
    void cleanup();

    // Has to stay ahead of the tests that create libraries: it expects exactly the four seeded
    // ones, and librariesInUseStay, libraryDialogRules and others leave theirs behind.
    void librariesAndPersonsAsTable();
    void privilegesShowAndHideControls();
    void cardsOnePerPersonWithPlaceholders();
    void transferEventsOfOtherTasksMakeNoCard();
    void personAddedEditedAndDeleted();
    void refusedMoveKeepsThePerson();
    void librariesInUseStay();
    void typeKeptWhenItsUseIsUnknown();
    void typeAddedAndDeletedAfterTheQuestion();
    void refreshSettingsRoundTrip();
    void libraryDialogRules();
    void filterTipsComeAndGo();
    void operatorSeesItsLibrariesAndAddsOnlyToVisitors();
    // A _data slot fills the table for the test whose name it carries; the pair is matched by
    // name, so both have to be renamed together, or the test runs without rows and its QFETCH
    // fails.
    void privilegeMasks_data();
    void privilegeMasks();
    void pictureSlots_data();
    void pictureSlots();
    void loadedPicturesKeepTheirSlots();
    void refreshRecord_data();
    void refreshRecord();
    void hostilePicturePathsStayInTheCache();
    void modifyOrMove_data();
    void modifyOrMove();
    void nothingGoesToAnUnchosenLibrary();
    void personDialogSavesNothingWhileItsChoicesLoad();
    void guardianAccountOrRemark_data();
    void guardianAccountOrRemark();
    void editKeepsThePersonInItsLibrary();
    void aPictureInAnySlotIsEnough();
    void addOpensEmptyAfterAnEdit();
    void newLibraryJoinsStrategiesOfEveryLibrary();
    void libraryDialogOutlivesATreeReload();
    void reloadWithoutTheLibraryAndItsParentShowsTheRoot();
    void calendarOpensUnderTheCustomPeriod();
    void storedNameBeyondTheRuleIsKept();
    void reusedDialogsShowOnlyTheirRecord_data();
    void reusedDialogsShowOnlyTheirRecord();
    void siblingLibrariesNeverShareAName();

private:
    bool loginAs(const std::string &user, const std::string &password);
    QString picture(const QString &name, const QColor &colour);
    bool waitForTree(AIPersonManage &page);
    // The page shown on `library`, its add (or edit) dialog asked for: the dialog, or null when
    // the tree or the library is not there.
    AddLibWidget *openLibraryDialog(AIPersonManage &page, int library, bool edit);
    // The page shown on `library`, the person's edit dialog opened with its libraries and
    // pictures loaded: the dialog, or null when the tree or the library is not there.
    FormAddPersonInfo *openPersonDialog(AIPersonManage &page, int library, int person);
    bool setGuardianMode(bool on);
    int addPerson(int library, const QString &name, const QString &number,
                  const QString &guardian = QString());

    // Holds the running server together with the means to disturb it: fault() makes one kind of
    // request fail, hold() keeps it waiting, and control() changes settings or stored data.
    PlatformdFixture m_pd;
    // Home of the generated pictures; it is deleted with the test object, and a picture made again
    // under the same name replaces the earlier file.
    QTemporaryDir m_dir;
};

// Replaces the session of the shared client. As the pages and helpers go through that same client,
// the account logged in here decides what all of them may see and change.
bool TestFaceLibPlatform::loginAs(const std::string &user, const std::string &password)
{
    return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                        QString::fromStdString(user),
                                        QString::fromStdString(password));
}

// Writes a plain 640 by 480 picture whose format follows the suffix of the name. The size matters:
// the shorter side is above 300, so the scaling before an upload has something to do (640 x 480
// becomes 400 x 300). pictureSlots also reads the base name back to tell which picture a slot
// holds.
QString TestFaceLibPlatform::picture(const QString &name, const QColor &colour)
{
    const QString path = m_dir.filePath(name);
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

// Loads the tree itself and looks at the list straight afterwards, with no waiting in between. An
// empty list means the load failed, because both accounts used here see at least the root.
bool TestFaceLibPlatform::waitForTree(AIPersonManage &page)
{
    page.libTree()->initLibTree();
    return !page.libTree()->libraryList().empty();
}

// The button slots act on the library selected on the page, so the selection has to come first.
// The dialog returned is the page's own and is the same one on the next opening; the caller uses
// it while the page lives and does not delete it.
AddLibWidget *TestFaceLibPlatform::openLibraryDialog(AIPersonManage &page, int library, bool edit)
{
    page.show();
    if (!waitForTree(page) || !selectLibrary(page, library))
        return nullptr;
    if (edit)
        page.on_pushButtonEditLib_clicked();
    else
        page.on_pushButtonAddLib_clicked();
    return page.libraryDialog();
}

// Opens the editor through the same slot as the button in a table row, where 2 is the edit action
// and the person id travels as text. The person has to be listed on the page for the library
// chosen here.
FormAddPersonInfo *TestFaceLibPlatform::openPersonDialog(AIPersonManage &page, int library,
                                                         int person)
{
    page.show();
    if (!waitForTree(page) || !selectLibrary(page, library))
        return nullptr;
    page.slotOperatorButtonClicked(2, QString::number(person));
    FormAddPersonInfo *dialog = page.personDialog();
    if (!dialog)
        return nullptr;
    // Called directly so that the type box and the library tree are filled on return; the tests
    // read both right after this.
    dialog->loadLibraries();
    // The caller checks that nothing is pending any more.
    if (!QTest::qWaitFor([dialog] { return dialog->pendingDownloads().isEmpty(); }, 20000))
        qWarning() << "openPersonDialog: pictures still pending";
    return dialog;
}

// Switches the platform's customization, not the widgets, so it has to come before the page that
// should follow it is built. An answer without "ok" reads as false and so counts as a failure.
bool TestFaceLibPlatform::setGuardianMode(bool on)
{
    return m_pd
            .control({{QStringLiteral("cmd"), QStringLiteral("customization")},
                      {QStringLiteral("name"), QStringLiteral("Func_GuardianSync")},
                      {QStringLiteral("value"), on ? 1 : 0}})
            .value(QStringLiteral("ok"))
            .toBool();
}

// Adds a person past the dialog and its input rules, which is how a test gets a record the dialog
// itself would refuse. The picture named is one the server already holds, so nothing is uploaded.
// The remark is fixed because the guardian tests compare with it. Returns the new id, or -1 when
// the platform refuses.
int TestFaceLibPlatform::addPerson(int library, const QString &name, const QString &number,
                                   const QString &guardian)
{
    ParlexArchive a;
    a.set_name(name.toStdString());
    a.set_archive_group_id(library);
    a.set_certificate_no(number.toStdString());
    a.set_address("a remark");
    a.set_OutGuardian(guardian.toStdString());
    ParlexAddArchiveRequestMessage add;
    add.setArchive(a);
    add.addArchiveImage("faces/person0001.png");
    ParlexAddArchiveResponseMessage added;
    return ZRPClientAIManager::instance()->addArchive(add, added) ? added.id : -1;
}

// The resources and the widget kit come before the first widget is built, and the server before
// the first login in init(). If a check fails here, Qt Test skips the test functions, so none of
// them runs without a server.
void TestFaceLibPlatform::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    QVERIFY(m_dir.isValid());
    PlatformdFixture::Options options;
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    // With an empty handler, a restart asked for by the client does nothing to the test process.
    ZrpClient::setRestartHandler([] {});
}

// Logging in before each test and row undoes a change of account:
// operatorSeesItsLibrariesAndAddsOnlyToVisitors leaves the operator logged in, and the next test
// expects the administrator again.
void TestFaceLibPlatform::init()
{
    QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
}

// Qt Test calls this after a failed test too, so a fault or limit set just before a failing check
// does not spill into the next test. Put the reset of any new server setting here rather than at
// the end of the test that changes it.
void TestFaceLibPlatform::cleanup()
{
    m_pd.clearFaults();
    setGuardianMode(true);
    // Ends the refusal of transfers that cardsOnePerPersonWithPlaceholders brings about with a
    // limit of 0.
    m_pd.control(
            {{QStringLiteral("cmd"), QStringLiteral("set")}, {QStringLiteral("maxTransfers"), 32}});
}

// Compares the table with a direct query row by row, so it relies on the page and archivesOf()
// getting the persons in the same order. The columns read are 0 the row number, 1 the name, 6 the
// library path and 7 the validity.
void TestFaceLibPlatform::librariesAndPersonsAsTable()
{
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    // The administrator sees the four libraries and the temporary library.
    QCOMPARE(int(page.libTree()->libraryList().size()), 4);
    // The temporary library is asked about separately because it is not part of libraryList(): the
    // count above stays at four with it on show.
    QVERIFY(page.libTree()->isTempLibVisible());
    QVERIFY(selectLibrary(page, kStaff));
    QCOMPARE(page.libraryId(), kStaff);
    const std::vector<ParlexArchive> staff = archivesOf(kStaff);
    QVERIFY(!staff.empty());
    QCOMPARE(page.table()->rowCount(), int(staff.size()));
    const ParlexArchive &first = staff.front();
    QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("1"));
    QCOMPARE(page.table()->getCellText(0, 1), QString::fromStdString(first.get_name()));
    QCOMPARE(page.table()->getCellText(0, 7), facelibTk("TK_PermanentValidity"));
    QCOMPARE(page.table()->getCellText(0, 6), page.libTree()->getLibPath(kStaff, kRoot));
    // A separator shows that the path starts at the root and does not consist of the library's own
    // name alone.
    QVERIFY(page.table()->getCellText(0, 6).contains(QLatin1Char('/')));
    // The sub-libraries' persons come with the check box: the root shows everybody.
    QVERIFY(selectLibrary(page, kRoot));
    // No person belongs to the root itself, so the rows that appear once the box is checked can
    // come from sub-libraries only.
    QCOMPARE(page.table()->rowCount(), 0);
    // Setting the property runs setChecked(), which emits toggled but not clicked. The page has to
    // reload on the change of state for the next check to hold, whoever changed it.
    page.toolButton(QStringLiteral("checkBoxShowSubOrg"))->setProperty("checked", true);
    // Staff is one of the libraries below the root, so more rows than staff has means that other
    // libraries were gathered as well.
    QVERIFY(page.table()->rowCount() > int(staff.size()));
    // The temporary library shows its own page and sends no person query.
    page.slotTreeSelect(LibTreeView::kTempLibId);
    QCOMPARE(page.libraryId(), LibTreeView::kTempLibId);
}

// Runs the administrator's rights through three states: a library chosen, none chosen, and another
// one chosen. The last step shows that hiding the controls can be undone and is not tied to the
// first library.
void TestFaceLibPlatform::privilegesShowAndHideControls()
{
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    QVERIFY(selectLibrary(page, kStaff));
    const QStringList listControls {QStringLiteral("exportPushButton"),
                                    QStringLiteral("importPushButton"),
                                    QStringLiteral("pushButtonSearch"),
                                    QStringLiteral("marginPushButton"),
                                    QStringLiteral("listPushButton"),
                                    QStringLiteral("pushButtonSetLib"),
                                    QStringLiteral("line_2")};
    // isHidden() tells whether a control itself was hidden, whatever the state of the window
    // around it, which is what the privilege code decides; isVisible() would also depend on the
    // parents.
    for (const QString &name : listControls +
                 QStringList {QStringLiteral("enterPushButton"), QStringLiteral("deletePushButton"),
                              QStringLiteral("pushButtonEditLib")})
        QVERIFY2(!page.toolButton(name)->isHidden(), qPrintable(name));
    // The row buttons are a sum: 2 for edit plus 4 for delete gives 6 for the administrator. The 0
    // after slotNoGroup() means rows without buttons.
    QCOMPARE(page.operatorType(), 6);
    // No library: everything of the privilege goes, then comes back with a library.
    page.slotNoGroup();
    for (const QString &name : listControls)
        QVERIFY2(page.toolButton(name)->isHidden(), qPrintable(name));
    QVERIFY(page.toolButton(QStringLiteral("enterPushButton"))->isHidden());
    QCOMPARE(page.operatorType(), 0);
    QVERIFY(selectLibrary(page, kVisitors));
    for (const QString &name : listControls)
        QVERIFY2(!page.toolButton(name)->isHidden(), qPrintable(name));
    QVERIFY(!page.toolButton(QStringLiteral("enterPushButton"))->isHidden());
}

// Checks the pairing of person and picture, not just the number of cards. The expected path is
// worked out per person from the platform's own picture list, so two cards with their pictures
// swapped fail here although the count is right.
void TestFaceLibPlatform::cardsOnePerPersonWithPlaceholders()
{
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    QVERIFY(selectLibrary(page, kVisitors));
    const std::vector<ParlexArchive> persons = archivesOf(kVisitors);
    const std::map<int, std::vector<std::string>> pictures = picturesOf(kVisitors);
    page.on_marginPushButton_clicked();
    // Cards appear as the downloads end, so the count is polled; 20 seconds leave room for
    // transfers that the server lets through one at a time.
    QTRY_COMPARE_WITH_TIMEOUT(page.cards().size(), int(persons.size()), 20000);
    for (Piclab *card : page.cards()) {
        const ParlexPersonFaceInfo info = page.cardInfo(card);
        // The cache path is derived from the remote name with the same function the application
        // uses, which makes the comparison independent of where the cache lies.
        const QString local = PictureCachePath::forPlatform(
                QString::fromStdString(pictures.at(info.get_person_id()).front()));
        // Each card shows its own person's picture, from inside the cache.
        QCOMPARE(card->getPicPath(), local);
        QVERIFY(card->hasPicture());
        QCOMPARE(card->getType(), 5);
    }
    // Transfers refused by the server (it lets a session open one file at a time, so the
    // others are refused as busy): still one card each, showing either its own person's
    // picture or the placeholder, never another person's.
    QVERIFY(m_pd.control({{QStringLiteral("cmd"), QStringLiteral("set")},
                          {QStringLiteral("maxTransfers"), 0}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    // The first pass left these pictures in the cache. Without clearing it the second pass could
    // show them from disk, and no transfer would be there for the server to refuse.
    QDir(ZRPClientAIManager::getPicCacheDir()).removeRecursively();
    page.on_marginPushButton_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(page.cards().size(), int(persons.size()), 20000);
    for (Piclab *card : page.cards()) {
        const ParlexPersonFaceInfo info = page.cardInfo(card);
        const QString own = PictureCachePath::forPlatform(
                QString::fromStdString(pictures.at(info.get_person_id()).front()));
        const QString shown = card->getPicPath();
        // Either outcome is accepted, because which transfers are refused depends on timing; what
        // is ruled out is a third path, that of somebody else's picture.
        QVERIFY2(shown == own ||
                         shown == QStringLiteral(":/images/default/ai/image_unload_face.png"),
                 qPrintable(shown));
    }
    // Back to the list: a reload there touches no card.
    page.on_listPushButton_clicked();
    QCOMPARE(page.table()->rowCount(), int(persons.size()));
}

// Sends the page download events it did not ask for and checks that it matches them against its
// own tasks. The wait for the page's own cards comes first: a card still on its way would change
// the count and look like the work of a foreign event.
void TestFaceLibPlatform::transferEventsOfOtherTasksMakeNoCard()
{
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    QVERIFY(selectLibrary(page, kBlacklist));
    page.on_marginPushButton_clicked();
    const int persons = int(page.archives().size());
    QTRY_COMPARE_WITH_TIMEOUT(page.cards().size(), persons, 20000);
    // Finished downloads of no task of this page, or of a person not on it, add nothing.
    QCoreApplication::postEvent(&page,
                                new FileTransStateEvent(0, 987654, 1, 1, true, 100,
                                                        page.archives().front().get_id(), nullptr));
    // The person id here is not one of the blacklist's, whereas the event before names a person
    // who is on the page. Events are allocated on the heap because postEvent() takes ownership of
    // them.
    QCoreApplication::postEvent(&page,
                                new FileTransStateEvent(1, 987655, 1, 1, true, 100, 1, nullptr));
    // Posted events wait in the queue; without this the count below would be compared before the
    // page had seen either of them.
    QCoreApplication::processEvents();
    QCOMPARE(page.cards().size(), persons);
    QVERIFY(page.pendingDownloads().isEmpty());
    // A new load drops the cards first.
    QVERIFY(selectLibrary(page, kVisitors));
    // The number alone could fit by chance with cards left from the blacklist, so the loop that
    // follows checks the library of each card as well.
    QTRY_COMPARE_WITH_TIMEOUT(page.cards().size(), int(page.archives().size()), 20000);
    for (Piclab *card : page.cards())
        QCOMPARE(page.cardInfo(card).get_person_group_id(), kVisitors);
}

// Follows one person through the whole life of a record in a single dialog object, which the page
// reuses for adding and editing. The picture names on the platform show which way a save took:
// unchanged names mean a plain modify, a changed set means an upload first.
void TestFaceLibPlatform::personAddedEditedAndDeleted()
{
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    QVERIFY(selectLibrary(page, kVisitors));
    page.on_enterPushButton_clicked();
    FormAddPersonInfo *dialog = page.personDialog();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(dialog->isAddMode());
    dialog->loadLibraries();
    QVERIFY(dialog->typeBox()->count() > 0);
    Node node;
    // The dialog proposes the library selected on the page, so the person goes to the visitors
    // without a choice being made in the dialog.
    QVERIFY(dialog->libraryTree()->getCurrentItemData(node));
    QCOMPARE(node.id, kVisitors);

    // Two pictures; an unreadable one leaves its slot empty.
    QVERIFY(dialog->addPersonPicture(picture(QStringLiteral("front.jpg"), Qt::darkCyan)));
    // The suffix says picture but the content is text, so the file exists and is refused only when
    // it is decoded. The next free slot stays 2 after the refusal and becomes 3 with the following
    // picture.
    QFile broken(m_dir.filePath(QStringLiteral("broken.jpg")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    QVERIFY(!dialog->addPersonPicture(broken.fileName()));
    QCOMPARE(dialog->addSlotIndex(), 2);
    QVERIFY(dialog->addPersonPicture(picture(QStringLiteral("side.png"), Qt::darkMagenta)));
    QCOMPARE(dialog->addSlotIndex(), 3);

    dialog->nameEdit()->setText(QStringLiteral("Ines Vale"));
    dialog->numberEdit()->setText(QStringLiteral("V900001"));
    QSignalSpy added(dialog, &FormAddPersonInfo::signalAddPerson);
    dialog->on_savePushButton_clicked();
    // Polled because the pictures are uploaded before the person is added; the signal comes at the
    // end of both.
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 20000);
    QVERIFY(dialog->isHidden());
    std::vector<ParlexArchive> found = archivesOf(kVisitors, QStringLiteral("Ines Vale"));
    QCOMPARE(int(found.size()), 1);
    const int id = found.front().get_id();
    const std::vector<std::string> uploaded = picturesOf(kVisitors).at(id);
    QCOMPARE(int(uploaded.size()), 2);
    // Looks at the files the server received, in its own directory, so that the scaling is checked
    // on what was sent and not on what the dialog shows.
    for (const std::string &name : uploaded) {
        QVERIFY(QString::fromStdString(name).startsWith(QLatin1String("register/defaultPackage/")));
        // Scaled before the upload: the shorter side is at most 300 pixels.
        const QImage onServer(QDir(m_pd.filesDir()).filePath(QString::fromStdString(name)));
        QCOMPARE(qMin(onServer.width(), onServer.height()), 300);
    }
    // The page reloaded and shows the new person.
    bool listed = false;
    for (const ParlexArchive &a : page.archives())
        listed = listed || a.get_id() == id;
    QVERIFY(listed);

    // Edit without touching the pictures: one modify naming the same pictures.
    page.slotOperatorButtonClicked(2, QString::number(id));
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isAddMode());
    dialog->loadLibraries();
    // The slots are filled by downloads. Until these end, the pictures and the question whether
    // they were changed are not settled.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->pendingDownloads().isEmpty(), 20000);
    QVERIFY(!dialog->pictureSlot(1)->pixmap(Qt::ReturnByValue).isNull());
    // Filling the slots with the stored pictures must not count as a change; otherwise each edit
    // of a name would upload the pictures again.
    QVERIFY(!dialog->isPersonFaceChanged());
    dialog->nameEdit()->setText(QStringLiteral("Ines Vale Moreau"));
    QSignalSpy modified(dialog, &FormAddPersonInfo::signalModifyPerson);
    dialog->on_savePushButton_clicked();
    QTRY_COMPARE(modified.count(), 1);
    found = archivesOf(kVisitors, QStringLiteral("Ines Vale Moreau"));
    QCOMPARE(int(found.size()), 1);
    // Equal names, in the same order, show that the save referred to the stored pictures and
    // uploaded nothing.
    QCOMPARE(picturesOf(kVisitors).at(id), uploaded);

    // Removing a picture uploads what is left and names only that.
    page.slotOperatorButtonClicked(2, QString::number(id));
    dialog->loadLibraries();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->pendingDownloads().isEmpty(), 20000);
    dialog->slot_delPixmap(2);
    QVERIFY(dialog->isPersonFaceChanged());
    dialog->on_savePushButton_clicked();
    // The spy is still the one from the first edit, so its total goes from 1 to 2.
    QTRY_COMPARE_WITH_TIMEOUT(modified.count(), 2, 20000);
    QCOMPARE(int(picturesOf(kVisitors).at(id).size()), 1);

    // Deleted after the question.
    page.slotConfirmToDeletePerson({id});
    QVERIFY(page.confirmDialog()->isVisible());
    // Emitted by hand in place of a click on the confirming button. The page deletes within this
    // call, which is why the platform can be asked on the next line without waiting.
    emit page.confirmDialog()->signalConfirmed(1);
    QVERIFY(archivesOf(kVisitors, QStringLiteral("Ines Vale Moreau")).empty());
    QTRY_COMPARE(toastText(), facelibTk("TK_DeleteSuccess"));
}

// A move is one modify request, so a refusal must leave the person in the old library and not in
// both or neither. The platform is asked about both libraries after the refusal, and the same
// dialog is then saved again to show that it kept the choice of library.
void TestFaceLibPlatform::refusedMoveKeepsThePerson()
{
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    QVERIFY(selectLibrary(page, kStaff));
    // A copy, because the page reloads its list after a save and the person is still needed for
    // the checks after that.
    const ParlexArchive person = page.archives().front();
    page.slotOperatorButtonClicked(2, QString::number(person.get_id()));
    FormAddPersonInfo *dialog = page.personDialog();
    dialog->loadLibraries();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->pendingDownloads().isEmpty(), 20000);
    // Move it to the visitor library; the platform refuses the change.
    for (const ParlexPersonGroup &g : page.libTree()->libraryList())
        if (g.get_id() == kVisitors)
            dialog->libraryTree()->setCurrentItemByUid(QString::fromStdString(g.get_code()));
    // From here on requests of this type are answered with -7018 until clearFaults(); other
    // requests go on working, so the checks below can still read the libraries.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexModifyArchiveRequestMessage"), -7018));
    QSignalSpy modified(dialog, &FormAddPersonInfo::signalModifyPerson);
    dialog->on_savePushButton_clicked();
    QCOMPARE(modified.count(), 0);
    QVERIFY(dialog->isVisible());
    QTRY_VERIFY(toastText().startsWith(facelibTk("TK_ModifyFailed")));
    // Still where it was, once.
    const std::vector<ParlexArchive> inStaff =
            archivesOf(kStaff, QString::fromStdString(person.get_name()));
    // The name filter may bring several persons, so the id decides whether this one is among them.
    bool kept = false;
    for (const ParlexArchive &a : inStaff)
        kept = kept || a.get_id() == person.get_id();
    QVERIFY(kept);
    for (const ParlexArchive &a : archivesOf(kVisitors))
        QVERIFY(a.get_id() != person.get_id());
    // Without the fault the move goes through in one request.
    m_pd.clearFaults();
    dialog->on_savePushButton_clicked();
    // The spy was set up before the refused attempt, so 1 in total means that the refusal gave no
    // signal and the second save gave one.
    QTRY_COMPARE(modified.count(), 1);
    bool moved = false;
    for (const ParlexArchive &a : archivesOf(kVisitors))
        moved = moved || a.get_id() == person.get_id();
    QVERIFY(moved);
}

// Goes through the reasons that keep a library: sub-libraries, persons, and a comparison strategy.
// The page's message and the platform's error code are both checked, since the page asks
// beforehand and the platform has to hold even when nobody asked.
void TestFaceLibPlatform::librariesInUseStay()
{
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    // A new empty library under the staff library.
    int free = 0;
    // Created through the client, so the page learns of it from slotRefreshList() and
    // selectLibrary() would fail before that. It also gives the staff library the child that makes
    // its deletion fail below.
    QVERIFY(ZRPClientAIManager::instance()->createPersonGroup(kStaff, QStringLiteral("Nights"),
                                                              QString(), &free));
    page.slotRefreshList();
    QVERIFY(selectLibrary(page, free));
    QCOMPARE(page.table()->rowCount(), 0);
    // A library with sub-libraries is refused before any question.
    QVERIFY(selectLibrary(page, kStaff));
    // The library "Nights" made above is still under staff, so the page answers at once that staff
    // is not a leaf.
    page.on_pushButtonDeleteLib_clicked();
    QTRY_COMPARE(toastText(), facelibTk("TK_Notleaf"));

    // Persons hidden by the filter still keep their library.
    QVERIFY(selectLibrary(page, kBlacklist));
    // A filter that matches nobody empties the table while the library keeps its persons. A page
    // that judged by its rows would take the library for an empty one.
    ParlexGetArchiveRequestMessage filter;
    filter.setArchiveName("nobody is called like this");
    page.slotStartFilterSearch(filter);
    QCOMPARE(page.table()->rowCount(), 0);
    page.slotDeleteLib(kBlacklist, kRoot, QStringLiteral("001003"));
    // Refused for its persons, or first for the seeded comparison strategy that uses it.
    QTRY_VERIFY(toastText() == facelibTk("TK_PersonBusy") ||
                toastText() == facelibTk("TK_GroupBusy"));
    QVERIFY(!archivesOf(kBlacklist).empty());
    // The platform refuses it too.
    ParlexDelPersonGroupRequestMessage del;
    del.id_list = {kBlacklist};
    ParlexDelPersonGroupResponseMessage delResp;
    QVERIFY(!ZRPClientAIManager::instance()->delPersonGroup(del, delResp));
    QCOMPARE(ZRPClientAIManager::instance()->getLastErrorCode(), kLibraryHasPersons);

    // A strategy comparing with the empty library keeps it too.
    ParlexAiCompareStrategy s;
    s.set_strategy_type(1);
    s.set_recognition_type(1);
    s.set_enable_strategy(1);
    s.set_similarity(80.0f);
    ParlexArchiveCompareParam param;
    param.set_strategy(s);
    // The map goes from a camera to the libraries it is compared with. A single camera naming the
    // library is enough for it to count as in use.
    param.set_library_map({{"KT0000000001_001", {free}}});
    ParlexAddFaceCompareParamRequestMessage add;
    add.setFaceCompareParam(param);
    ParlexAddFaceCompareParamResponseMessage addResp;
    // Sent over the raw interface with the handle of the current login; 0 means success there,
    // unlike the manager's calls, which return true.
    QCOMPARE(ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &add, &addResp), 0);
    del.id_list = {free};
    QVERIFY(!ZRPClientAIManager::instance()->delPersonGroup(del, delResp));
    // This library has no persons, so the strategy is the one reason left for refusing it, and the
    // code must be the strategy's.
    QCOMPARE(ZRPClientAIManager::instance()->getLastErrorCode(), kLibraryInStrategy);
    page.slotDeleteLib(free, kStaff, QString());
    QTRY_COMPARE(toastText(), facelibTk("TK_GroupBusy"));
    page.slotRefreshList();
    bool stays = false;
    for (const ParlexPersonGroup &g : page.libTree()->libraryList())
        stays = stays || g.get_id() == free;
    QVERIFY(stays);
}

// Deleting a type starts with a query whether a person has it. When that query fails the answer is
// unknown, which has to be treated as "in use": no question is asked and nothing is deleted.
void TestFaceLibPlatform::typeKeptWhenItsUseIsUnknown()
{
    AIPersonManage page;
    page.on_enterPushButton_clicked();
    FormAddPersonInfo *dialog = page.personDialog();
    dialog->slotPersonType();
    // The popup is created by the dialog when the type list is asked for, so it is found as a
    // child after slotPersonType() and not before.
    auto *popup = dialog->findChild<KtTabsComboWidget *>();
    QVERIFY(popup);
    const int chips = popup->chips().size();
    // The last chip is the one for typing a new type, so more than one chip means that at least
    // one real type was loaded.
    QVERIFY(chips > 1);
    ParlexAddPersonTypeRequestMessage add;
    add.setTypeName("Courier");
    ParlexAddPersonTypeResponseMessage addResp;
    QVERIFY(ZRPClientAIManager::instance()->addPersonType(add, addResp));
    // The in-use query fails: no question, the type stays.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetPersonRequestMessage"), -7018));
    popup->slotDeleteType(addResp.id);
    // The question dialog may not have been created yet, so both no dialog and a hidden one count
    // as no question asked.
    QVERIFY(!popup->confirmDialog() || popup->confirmDialog()->isHidden());
    m_pd.clearFaults();
    // Read again from the platform, because the chips on show were loaded before the type was
    // added and would tell nothing about it.
    popup->loadTypes();
    bool kept = false;
    for (KtTabsWidget *chip : popup->chips())
        kept = kept || chip->tabId() == addResp.id;
    QVERIFY(kept);
    // A type a person has is refused with its tip; the platform refuses it too.
    popup->slotDeleteType(1);
    QVERIFY(!popup->confirmDialog() || popup->confirmDialog()->isHidden());
    ParlexDeletePersonTypeRequestMessage del;
    del.id = 1;
    ParlexDeletePersonTypeResponseMessage delResp;
    QVERIFY(!ZRPClientAIManager::instance()->deletePersonType(del, delResp));
    QCOMPARE(ZRPClientAIManager::instance()->getLastErrorCode(), kTypeInUse);
}

// Works on the last chip, which serves as the input for a new type, and follows the change from
// the popup over the client's signal to the type box of the dialog.
void TestFaceLibPlatform::typeAddedAndDeletedAfterTheQuestion()
{
    FormAddPersonInfo dialog;
    dialog.slotPersonType();
    auto *popup = dialog.findChild<KtTabsComboWidget *>();
    QVERIFY(popup);
    // Includes the input chip, so one added type makes it exactly before + 1.
    const int before = popup->chips().size();
    // Blanks only are not sent.
    popup->chips().last()->lineEdit()->setEnabled(true);
    popup->chips().last()->lineEdit()->setText(QStringLiteral("   "));
    popup->chips().last()->slotAddTab();
    QCOMPARE(popup->chips().size(), before);
    // The spy listens on the shared client, whose signal is how a change of the types is made
    // known. It counts one for the addition and a second one for the deletion; the blank attempt
    // lies before the spy and is judged by the number of chips.
    QSignalSpy changed(ZrpClient::instance(), &ZrpClient::signalPersonTypeChanged);
    popup->chips().last()->lineEdit()->setEnabled(true);
    popup->chips().last()->lineEdit()->setText(QStringLiteral("Inspector"));
    popup->chips().last()->slotAddTab();
    QCOMPARE(popup->chips().size(), before + 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(dialog.typeBox()->findText(QStringLiteral("Inspector")) >= 0);
    int id = -1;
    // Nothing hands back the id given by the platform, so it is found through the text of the new
    // chip.
    for (KtTabsWidget *chip : popup->chips())
        if (chip->tabText() == QLatin1String("Inspector"))
            id = chip->tabId();
    QVERIFY(id > 0);
    popup->slotDeleteType(id);
    QVERIFY(popup->confirmDialog() && popup->confirmDialog()->isVisible());
    emit popup->confirmDialog()->signalConfirmed(1);
    QCOMPARE(changed.count(), 2);
    // findText() gives -1 for a text that is not in the box: the box has followed the deletion
    // without being reopened.
    QCOMPARE(dialog.typeBox()->findText(QStringLiteral("Inspector")), -1);
}

// Takes the settings through a failed read, a good read, a save and another read. The page keeps
// one settings form for all libraries, so a form whose read failed could otherwise hold values
// that belong to another one.
void TestFaceLibPlatform::refreshSettingsRoundTrip()
{
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    QVERIFY(selectLibrary(page, kVisitors));
    FormLibSet *set = page.librarySettings();
    // A failed read leaves OK off: nothing of another library is written here.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetArchiveGroupConfigRequestMessage"), -7018));
    page.on_pushButtonSetLib_clicked();
    QVERIFY(!set->okButton()->isEnabled());
    m_pd.clearFaults();
    // The same button again, now with the fault gone: the form reads anew on each opening, and OK
    // comes back with a good answer.
    page.on_pushButtonSetLib_clicked();
    QVERIFY(set->okButton()->isEnabled());
    QVERIFY(set->noRefreshButton()->isChecked());
    QVERIFY(!set->refreshTimeBox()->isEnabled());
    set->autoRefreshButton()->click();
    QVERIFY(set->refreshTimeBox()->isEnabled());
    // The index in the box is one less than the stored value: index 1 is sent as refresh_time 2,
    // which the direct query below confirms.
    set->refreshTimeBox()->setCurrentIndex(1);
    set->lowerOrganizationButton()->setChecked(true);
    set->slot_ok();
    QVERIFY(set->isHidden());
    ParlexGetArchiveGroupConfigRequestMessage request;
    request.archive_group_id = kVisitors;
    ParlexGetArchiveGroupConfigResponseMessage response;
    QVERIFY(ZRPClientAIManager::instance()->getArchiveGroupConfig(request, response));
    const ST_MSGArchiveGroupConfig &c = response.getConfig();
    QCOMPARE(c.archive_group_id, kVisitors);
    QCOMPARE(c.automatic_refresh, 1);
    QCOMPARE(c.refresh_time, 2);
    QCOMPARE(c.apply_to, 2);
    // Read back into the controls on the next opening.
    set->noRefreshButton()->setChecked(true);
    // The radio button was turned the wrong way just before, so the automatic setting seen after
    // this can come from the platform alone and not from what was left in the form.
    page.on_pushButtonSetLib_clicked();
    QVERIFY(set->autoRefreshButton()->isChecked());
    QCOMPARE(set->refreshTimeBox()->currentIndex(), 1);
    QVERIFY(set->lowerOrganizationButton()->isChecked());
}

// Goes from refused names to an accepted one and then to an edit without a change. It has to run
// before other tests put a library under the visitors, because the code expected for the new one
// is that of the first child.
void TestFaceLibPlatform::libraryDialogRules()
{
    AIPersonManage page;
    AddLibWidget *dialog = openLibraryDialog(page, kVisitors, false);
    QVERIFY(dialog && dialog->isVisible());
    dialog->loadParents();
    // Blanks only: refused, nothing sent.
    const size_t before = page.libTree()->libraryList().size();
    dialog->nameEdit()->setText(QStringLiteral("   "));
    dialog->on_savePushButton_clicked();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->nameEdit()->toolTip(), facelibTk("TK_LibNameEmpty"));
    // A name beyond the rule stays as typed, with its reason.
    const QString longName(320, QLatin1Char('n'));
    // 320 characters are far beyond the limit. The text must stay whole in the field, since
    // cutting it silently would let a different name be saved than the one typed.
    dialog->nameEdit()->setText(longName);
    dialog->on_savePushButton_clicked();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->nameEdit()->text(), longName);
    QVERIFY(BaseWidget::isRefusedInput(dialog->nameEdit()));
    QVERIFY(dialog->nameEdit()->toolTip().startsWith(facelibTk("TK_StrCanNotMoreThen")));
    // Trimmed and added under the chosen library.
    QSignalSpy added(dialog, &AddLibWidget::signalAddLib);
    dialog->nameEdit()->setText(QStringLiteral("  Contractors  "));
    dialog->remarkEdit()->setText(QStringLiteral(" day passes "));
    dialog->on_savePushButton_clicked();
    QCOMPARE(added.count(), 1);
    QCOMPARE(page.libTree()->libraryList().size(), before + 1);
    // Points into the tree's own list and is good only until the next reload; the edit further
    // down therefore works on a copy.
    const ParlexPersonGroup *made = nullptr;
    for (const ParlexPersonGroup &g : page.libTree()->libraryList())
        if (g.get_group_name() == "Contractors")
            made = &g;
    QVERIFY(made);
    QCOMPARE(made->get_parent_id(), kVisitors);
    QCOMPARE(made->get_note(), std::string("day passes"));
    // A code is the parent's code with three more digits: 001002 of the visitors and 001 for the
    // first child make 001002001.
    QCOMPARE(made->get_code(), std::string("001002001"));
    // An edit without a change sends nothing.
    ParlexPersonGroup copy = *made;
    QSignalSpy modified(dialog, &AddLibWidget::signalModifyLib);
    page.slotEditLib(copy.get_id(), copy.get_parent_id(), QString::fromStdString(copy.get_code()),
                     &copy);
    dialog->on_savePushButton_clicked();
    QCOMPARE(modified.count(), 0);
    // The dialog closes as after a successful save although no request went out and no signal
    // came.
    QVERIFY(dialog->isHidden());
}

// Follows filter conditions from the dialog into the request and the tips, and back again when a
// tip is closed. One tip stands for one condition, so closing it has to clear that condition in
// three places: the tips, the request and the dialog's field.
void TestFaceLibPlatform::filterTipsComeAndGo()
{
    AIPersonManage page;
    // The tips live in the space the tool bar leaves free, so the window is made wide enough for
    // at least the first one to fit whole.
    page.resize(1600, 842);
    page.show();
    QVERIFY(waitForTree(page));
    QVERIFY(selectLibrary(page, kStaff));
    const int all = page.table()->rowCount();
    PersonSearchDlg *dlg = page.searchDialog();
    dlg->initFilterItems();
    dlg->nameEdit()->setText(QStringLiteral("Ada"));
    dlg->genderBox()->setCurrentIndex(1);
    dlg->on_pushButtonOk_clicked();
    QCOMPARE(page.filterTips().size(), 2);
    QVERIFY(page.filterTips().at(0)->label()->text().contains(facelibTk("TK_Name")));
    // The tips stand in the free space right of the filter button, the first one whole; the
    // space covers no control of the tool bar.
    const QWidget *filterButton = page.toolButton(QStringLiteral("pushButtonSearch"));
    const QWidget *row = page.filterTips().at(0)->parentWidget();
    QVERIFY(row->isVisible());
    QVERIFY(row->geometry().left() > filterButton->geometry().right());
    for (const char *name :
         {"enterPushButton", "deletePushButton", "importPushButton", "exportPushButton",
          "pushButtonSearch", "pushButtonSetLib", "pushButtonManualUpdate", "checkBoxShowSubOrg",
          "marginPushButton", "listPushButton"}) {
        // A hidden control is left out because its geometry is no longer kept up to date and may
        // overlap the row without being seen.
        const QWidget *w = page.toolButton(QLatin1String(name));
        QVERIFY2(w->isHidden() || !w->geometry().intersects(row->geometry()), name);
    }
    const FilterTipsLab *first = page.filterTips().at(0);
    QVERIFY(first->isVisible() && !first->size().isEmpty());
    QVERIFY(row->rect().contains(first->geometry()));
    // Fewer rows than before shows that the filter left somebody out; the loop after it shows that
    // whoever remains fits both conditions.
    QVERIFY(page.table()->rowCount() < all);
    for (const ParlexArchive &a : page.archives()) {
        QVERIFY(QString::fromStdString(a.get_name()).contains(QLatin1String("Ada")));
        QCOMPARE(a.get_gender(), 1);
    }
    // Closing the gender tip keeps the name and resets the dialog's gender.
    page.FilterTipsclose(page.filterTips().at(1)->label()->text());
    QCOMPARE(page.filterTips().size(), 1);
    QCOMPARE(dlg->genderBox()->currentIndex(), 0);
    // -99999 marks a field of the request as not set. Any other number, 0 included, would be a
    // gender to look for.
    QCOMPARE(page.archiveRequest().gender, -99999);
    QCOMPARE(page.archiveRequest().archive_name, std::string("Ada"));
    // The name tip is found at index 0, where it already stood; with the gender gone it is the
    // last one, and closing it brings back all rows.
    page.FilterTipsclose(page.filterTips().at(0)->label()->text());
    QCOMPARE(page.filterTips().size(), 0);
    QCOMPARE(page.table()->rowCount(), all);
}

// Checks the operator's rights twice: by what the page offers and by what the platform answers to
// requests the page would not send. The second half does without the page, since hidden buttons
// alone do not keep a request out.
void TestFaceLibPlatform::operatorSeesItsLibrariesAndAddsOnlyToVisitors()
{
    QVERIFY(loginAs(m_pd.operatorUser(), m_pd.operatorPassword()));
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    QSet<int> seen;
    // Gathered into a set because the order in the tree does not matter. Libraries that earlier
    // tests added below staff and visitors must not turn up either.
    for (const ParlexPersonGroup &g : page.libTree()->libraryList())
        seen.insert(g.get_id());
    QCOMPARE(seen, QSet<int>({kRoot, kStaff, kVisitors}));
    // View only: no add, delete or edit controls, rows without buttons.
    QVERIFY(selectLibrary(page, kStaff));
    QVERIFY(page.toolButton(QStringLiteral("enterPushButton"))->isHidden());
    QVERIFY(page.toolButton(QStringLiteral("deletePushButton"))->isHidden());
    QVERIFY(!page.toolButton(QStringLiteral("pushButtonSearch"))->isHidden());
    QCOMPARE(page.operatorType(), 0);
    QVERIFY(selectLibrary(page, kVisitors));
    QVERIFY(!page.toolButton(QStringLiteral("enterPushButton"))->isHidden());
    // Nothing of the blacklist is listed, even when asked for.
    QVERIFY(archivesOf(kBlacklist).empty());

    // The platform adds to the visitor library only.
    const QString remote = QStringLiteral("faces/person0001.png");
    // The certificate number is made from the name, so that a refusal cannot be put down to a
    // number already in use by another test.
    auto addTo = [&](int library, const char *name) {
        ParlexArchive a;
        a.set_name(name);
        a.set_archive_group_id(library);
        a.set_certificate_no(std::string("OP") + name);
        ParlexAddArchiveRequestMessage request;
        request.setArchive(a);
        request.addArchiveImage(remote.toStdString());
        ParlexAddArchiveResponseMessage response;
        return ZRPClientAIManager::instance()->addArchive(request, response);
    };
    QVERIFY(addTo(kVisitors, "Guest"));
    QVERIFY(!addTo(kStaff, "Intruder"));
    // The last error belongs to the most recent call, so it is read before the next request is
    // sent.
    QCOMPARE(ZRPClientAIManager::instance()->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
    QVERIFY(!addTo(kBlacklist, "Intruder"));
    // A person of the staff library may not be deleted by the operator.
    ParlexDelPersonRequestMessage del;
    // The operator may view the staff library, so the query gives a person to name in the request;
    // what is refused is the deletion, not the reading.
    del.id_list = {archivesOf(kStaff).front().get_id()};
    ParlexDelPersonResponseMessage delResp;
    QVERIFY(!ZRPClientAIManager::instance()->delPerson(del, delResp));
    QCOMPARE(ZRPClientAIManager::instance()->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
}

// The mask is a sum of 1 for add, 2 for delete, 4 for edit and 8 for view. Any of the bits brings
// the list controls, as a right to change implies seeing the list. The operator type is counted
// differently: 2 for edit plus 4 for delete, so mask 6 gives 6, but mask 2 gives 4 and mask 4
// gives 2.
void TestFaceLibPlatform::privilegeMasks_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("list");
    QTest::addColumn<int>("operatorType");
    QTest::newRow("nothing") << 0 << false << false << false << false << 0;
    QTest::newRow("add") << 1 << true << false << false << true << 0;
    QTest::newRow("delete") << 2 << false << true << false << true << 4;
    QTest::newRow("edit") << 4 << false << false << true << true << 2;
    QTest::newRow("view") << 8 << false << false << false << true << 0;
    QTest::newRow("add, delete, edit") << 7 << true << true << true << true << 6;
    QTest::newRow("delete and edit") << 6 << false << true << true << true << 6;
    QTest::newRow("everything") << 15 << true << true << true << true << 6;
}

// Needs no library: applyPrivilege() is called directly with the mask, so combinations that no
// seeded account has can be tried as well.
void TestFaceLibPlatform::privilegeMasks()
{
    QFETCH(int, mask);
    QFETCH(bool, add);
    QFETCH(bool, remove);
    QFETCH(bool, edit);
    QFETCH(bool, list);
    QFETCH(int, operatorType);
    AIPersonManage page;
    page.show();
    const QStringList addControls {QStringLiteral("pushButtonAddLib"),
                                   QStringLiteral("enterPushButton")};
    const QStringList removeControls {QStringLiteral("deletePushButton"),
                                      QStringLiteral("pushButtonDeleteLib")};
    const QStringList listControls {
            QStringLiteral("exportPushButton"), QStringLiteral("pushButtonSearch"),
            QStringLiteral("marginPushButton"), QStringLiteral("pushButtonSetLib")};
    // Both ways: from the opposite mask, and from every and from no right.
    for (const int before : {mask ^ 15, 15, 0}) {
        // Sets the starting state to be left behind. With mask 4, for example, 11 comes first and
        // shows add and delete, which the second call has to hide again; a control that is shown
        // but never hidden fails in this order.
        page.applyPrivilege(before);
        page.applyPrivilege(mask);
        const QString row = QStringLiteral("after %1").arg(before);
        // Comparing isHidden() with the expected right by != covers both directions: the check
        // holds when the control is shown with the right or hidden without it.
        for (const QString &name : addControls)
            QVERIFY2(page.toolButton(name)->isHidden() != add, qPrintable(row + name));
        for (const QString &name : removeControls)
            QVERIFY2(page.toolButton(name)->isHidden() != remove, qPrintable(row + name));
        QVERIFY2(page.toolButton(QStringLiteral("pushButtonEditLib"))->isHidden() != edit,
                 qPrintable(row));
        for (const QString &name : listControls)
            QVERIFY2(page.toolButton(name)->isHidden() != list, qPrintable(row + name));
        QCOMPARE(page.operatorType(), operatorType);
    }
}

// The rows fix how pictures are given places: the first empty slot is filled first, and only when
// too few are empty do full slots give way, beginning from the back. With four pictures and three
// shots, slot 5 is free and slots 4 and 3 are given up, so slots 3 to 5 hold s1, s2 and s3.
void TestFaceLibPlatform::pictureSlots_data()
{
    // Pictures chosen first, a slot deleted (0: none), screenshots from the camera dialog
    // (empty texts for cameras without one), then what each of the five slots holds.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("shots");
    QTest::addColumn<QStringList>("held");
    const QString e;
    QTest::newRow("two chosen") << 2 << 0 << QStringList() << QStringList {"p1", "p2", e, e, e};
    QTest::newRow("a sixth picture is not taken")
            << 6 << 0 << QStringList() << QStringList {"p1", "p2", "p3", "p4", "p5"};
    QTest::newRow("deleted slot taken first")
            << 3 << 2 << QStringList {e, "s1", e} << QStringList {"p1", "s1", "p3", e, e};
    QTest::newRow("three shots into four full: slots 4 and 3 give way")
            << 4 << 0 << QStringList {"s1", "s2", "s3"}
            << QStringList {"p1", "p2", "s1", "s2", "s3"};
    QTest::newRow("one shot into five full")
            << 5 << 0 << QStringList {e, e, "s1"} << QStringList {"p1", "p2", "p3", "p4", "s1"};
    QTest::newRow("shots into none")
            << 0 << 0 << QStringList {"s1", e, "s2"} << QStringList {"s1", "s2", e, e, e};
    QTest::newRow("no shot changes nothing")
            << 5 << 0 << QStringList {e, e, e} << QStringList {"p1", "p2", "p3", "p4", "p5"};
}

// Plays the three steps of a row in order: choosing, deleting, taking screenshots. The base name
// of the file in a slot tells which picture it is, so "p2" stands for the second one chosen and an
// empty text for a slot without a picture.
void TestFaceLibPlatform::pictureSlots()
{
    QFETCH(int, chosen);
    QFETCH(int, deleted);
    QFETCH(QStringList, shots);
    QFETCH(QStringList, held);
    FormAddPersonInfo dialog;
    // The result is not checked because the row with six pictures expects the last one to be
    // refused; what counts is the content of the slots afterwards.
    for (int i = 1; i <= chosen; ++i)
        dialog.addPersonPicture(picture(QStringLiteral("p%1.png").arg(i), Qt::darkGreen));
    if (deleted > 0)
        dialog.slot_delPixmap(deleted);
    // The rows without screenshots have an empty list and skip the camera dialog's slot
    // altogether, which is not the same as reporting three empty texts.
    if (shots.size() == 3) {
        QStringList files;
        for (const QString &s : shots)
            files << (s.isEmpty() ? QString() : picture(s + QStringLiteral(".png"), Qt::darkRed));
        dialog.slotScreenShotFinish(files.at(0), files.at(1), files.at(2));
    }
    // Stays at -1 when all five slots are full, which is also what addSlotIndex() is expected to
    // give then.
    int firstEmpty = -1;
    for (int i = 1; i <= FormAddPersonInfo::kSlots; ++i) {
        PersonPixmapLabel *slot = dialog.pictureSlot(i);
        QCOMPARE(QFileInfo(slot->picturePath()).completeBaseName(), held.at(i - 1));
        QCOMPARE(slot->pixmap(Qt::ReturnByValue).isNull(), held.at(i - 1).isEmpty());
        if (firstEmpty < 0 && held.at(i - 1).isEmpty())
            firstEmpty = i;
    }
    // The next picture goes to the first empty slot.
    QCOMPARE(dialog.addSlotIndex(), firstEmpty);
}

// The slot of a picture is fixed when its download starts, not when it ends, so a failed one
// leaves a gap and does not pull the next picture forward.
void TestFaceLibPlatform::loadedPicturesKeepTheirSlots()
{
    // A person's first picture cannot be downloaded: the second still shows in slot 2, and
    // slot 1 keeps its name, so saving does not drop it.
    const std::map<int, std::vector<std::string>> pictures = picturesOf(kStaff);
    QVERIFY(!pictures.empty());
    const std::string existing = pictures.begin()->second.front();
    const std::vector<std::string> faces {"faces/no-such-picture.png", existing};
    ParlexArchive person = archivesOf(kStaff).front();
    FormAddPersonInfo dialog;
    dialog.show();
    dialog.setPersonInfo(person, faces, false, false);
    // Both names are waiting right after the call, the missing file among them: that it cannot be
    // had shows only when the server answers.
    QCOMPARE(dialog.pendingDownloads().size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.pendingDownloads().isEmpty(), 20000);
    QTRY_VERIFY(toastText().startsWith(facelibTk("TK_DownloadFailed")));
    QVERIFY(dialog.pictureSlot(1)->pixmap(Qt::ReturnByValue).isNull());
    // The name is kept without a picture to show. Together with the set counting as unchanged, a
    // save would still name both pictures.
    QCOMPARE(dialog.pictureSlot(1)->remoteName(), QStringLiteral("faces/no-such-picture.png"));
    QVERIFY(!dialog.pictureSlot(2)->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(dialog.pictureSlot(2)->picturePath(),
             PictureCachePath::forPlatform(QString::fromStdString(existing)));
    QVERIFY(!dialog.isPersonFaceChanged());
}

// Only 1 counts as automatic, only 1 as the first time and only 1 as this organization; anything
// else falls to the other choice. That is why 7, 0 and 5 give the same controls as the unset
// marker.
void TestFaceLibPlatform::refreshRecord_data()
{
    QTest::addColumn<int>("automatic");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("applyTo");
    QTest::addColumn<bool>("autoChecked");
    QTest::addColumn<int>("timeIndex");
    QTest::addColumn<bool>("lowerChecked");
    QTest::newRow("automatic, January, this organization") << 1 << 1 << 1 << true << 0 << false;
    QTest::newRow("none, January or June, below") << 0 << 2 << 2 << false << 1 << true;
    QTest::newRow("unknown values") << 7 << 0 << 5 << false << 1 << true;
    QTest::newRow("unset values") << -99999 << -99999 << -99999 << false << 1 << true;
}

// Feeds a record into the form and reads it out again without a server. What comes out is the
// state of the controls and not the input: the row with 7, 0 and 5 goes out as 0, 2 and 2.
void TestFaceLibPlatform::refreshRecord()
{
    QFETCH(int, automatic);
    QFETCH(int, time);
    QFETCH(int, applyTo);
    QFETCH(bool, autoChecked);
    QFETCH(int, timeIndex);
    QFETCH(bool, lowerChecked);
    FormLibSet set;
    set.setArchiveGroupId(kVisitors);
    ST_MSGArchiveGroupConfig in;
    in.archive_group_id = kVisitors;
    in.automatic_refresh = automatic;
    in.refresh_time = time;
    in.apply_to = applyTo;
    set.applyConfig(in);
    QCOMPARE(set.autoRefreshButton()->isChecked(), autoChecked);
    QCOMPARE(set.noRefreshButton()->isChecked(), !autoChecked);
    QCOMPARE(set.refreshTimeBox()->currentIndex(), timeIndex);
    QCOMPARE(set.lowerOrganizationButton()->isChecked(), lowerChecked);
    // The time can be chosen only while the automatic refresh is on, also when the state comes
    // from a record and not from a click.
    QCOMPARE(set.refreshTimeBox()->isEnabled(), autoChecked);
    // Written back as the six-int record, whatever came in.
    const ST_MSGArchiveGroupConfig out = set.currentConfig();
    QCOMPARE(out.archive_group_id, kVisitors);
    QCOMPARE(out.automatic_refresh, autoChecked ? 1 : 0);
    QCOMPARE(out.refresh_time, timeIndex + 1);
    QCOMPARE(out.apply_to, lowerChecked ? 2 : 1);
    // These two are not set on the way in, so the form itself supplies 2 and 1 whatever it was
    // given.
    QCOMPARE(out.fifth_field, 2);
    QCOMPARE(out.sixth_field, 1);
}

// A picture name from the platform becomes part of a local path, so a name that would lead out of
// the cache has to be dropped before a transfer starts. The test plants such names on stored
// persons and then looks at the cards, the person dialog and the disk.
void TestFaceLibPlatform::hostilePicturePathsStayInTheCache()
{
    const QDir cache(ZRPClientAIManager::getPicCacheDir());
    // A network path ("//host/...") to a file of this machine.
    const QString absolute = QLatin1Char('/') + m_dir.filePath(QStringLiteral("abs-lib.png"));
    // Two names climb with "..", one directly and one behind a harmless first folder; the third is
    // absolute. For a cache at /a/b/c the first would end up as /a/escaped-lib.png and the last as
    // /a/b/up-lib.png.
    const QStringList hostile {QStringLiteral("../../escaped-lib.png"), absolute,
                               QStringLiteral("faces/../../up-lib.png")};
    const std::vector<ParlexArchive> persons = archivesOf(kVisitors);
    // Each name needs a person of its own among the visitors, so the library has to hold at least
    // three.
    QVERIFY(persons.size() >= size_t(hostile.size()));
    QSet<int> victims;
    for (int i = 0; i < hostile.size(); ++i) {
        const int id = persons.at(size_t(i)).get_id();
        victims.insert(id);
        // Changes the picture list on the server, and cleanup() does not put it back: these
        // visitors keep the names for the rest of the run.
        QVERIFY(m_pd.control({{QStringLiteral("cmd"), QStringLiteral("personPictures")},
                              {QStringLiteral("id"), id},
                              {QStringLiteral("pictures"), QJsonArray {hostile.at(i)}}})
                        .value(QStringLiteral("ok"))
                        .toBool());
    }
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    QVERIFY(selectLibrary(page, kVisitors));
    page.on_marginPushButton_clicked();
    // No transfer is started for them: they show at once with the placeholder.
    for (const ParlexPersonFaceInfo &info : page.pendingDownloads())
        QVERIFY(!victims.contains(info.get_person_id()));
    QTRY_COMPARE_WITH_TIMEOUT(page.cards().size(), int(persons.size()), 20000);
    int placeholders = 0;
    for (Piclab *card : page.cards())
        if (victims.contains(page.cardInfo(card).get_person_id())) {
            QCOMPARE(card->getPicPath(),
                     QStringLiteral(":/images/default/ai/image_unload_face.png"));
            ++placeholders;
        }
    // Counting the placeholders makes sure that each of the persons has a card; the check inside
    // the loop would also pass if they had none.
    QCOMPARE(placeholders, hostile.size());
    // The person dialog refuses them too.
    page.on_listPushButton_clicked();
    // The first person in the list is the one given the first of the names.
    page.slotOperatorButtonClicked(2, QString::number(persons.front().get_id()));
    FormAddPersonInfo *dialog = page.personDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->pendingDownloads().isEmpty());
    QTRY_VERIFY(toastText().startsWith(facelibTk("TK_DownloadFailed")));
    // The files are looked for where each name would have led. cleanPath() resolves the ".." parts
    // first, as the check concerns the final place.
    QVERIFY(!QFileInfo::exists(absolute));
    QVERIFY(!QFileInfo::exists(QDir::cleanPath(cache.filePath(hostile.at(0)))));
    QVERIFY(!QFileInfo::exists(QDir::cleanPath(cache.filePath(hostile.at(2)))));
}

// The four combinations of a move and a changed picture set, since the two take different ways: a
// new picture needs an upload before the modify, a move alone does not.
void TestFaceLibPlatform::modifyOrMove_data()
{
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("newPicture");
    QTest::newRow("fields only") << false << false;
    QTest::newRow("new picture") << false << true;
    QTest::newRow("moved") << true << false;
    QTest::newRow("moved with a new picture") << true << true;
}

// Checks that each combination ends as a modify of the same person. The id has to survive the
// move, and no add may be signalled, which rules out a move made of an add and a deletion.
void TestFaceLibPlatform::modifyOrMove()
{
    QFETCH(bool, move);
    QFETCH(bool, newPicture);
    // A person of the staff library with one picture the platform holds.
    const std::string remote = "faces/person0001.png";
    // The two flags make the name and the certificate number differ per row, for example "Moved
    // 10" for a plain move; the persons of earlier rows are still on the platform.
    const QString name = QStringLiteral("Moved %1%2").arg(int(move)).arg(int(newPicture));
    ParlexArchive a;
    a.set_name(name.toStdString());
    a.set_archive_group_id(kStaff);
    a.set_archive_type_code(1);
    a.set_certificate_no(
            QStringLiteral("MV%1%2").arg(int(move)).arg(int(newPicture)).toStdString());
    ParlexAddArchiveRequestMessage add;
    add.setArchive(a);
    add.addArchiveImage(remote);
    ParlexAddArchiveResponseMessage added;
    QVERIFY(ZRPClientAIManager::instance()->addArchive(add, added));
    // The record is handed to the dialog as if it came from the platform, so it needs the id that
    // was given on adding.
    a.set_id(added.id);

    FormAddPersonInfo dialog;
    // The tree is loaded before setPersonId(), so that the code 001001 finds its item.
    dialog.loadLibraries();
    dialog.setPersonId(added.id, QStringLiteral("001001"));
    dialog.setPersonInfo(a, {remote}, false, false);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.pendingDownloads().isEmpty(), 20000);
    if (move)
        QVERIFY(dialog.libraryTree()->setCurrentItemByUid(QStringLiteral("001002")));
    if (newPicture)
        QVERIFY(dialog.addPersonPicture(picture(QStringLiteral("moved.png"), Qt::darkBlue)));
    dialog.nameEdit()->setText(name + QStringLiteral(" B"));
    QSignalSpy modified(&dialog, &FormAddPersonInfo::signalModifyPerson);
    QSignalSpy addedSpy(&dialog, &FormAddPersonInfo::signalAddPerson);
    dialog.on_savePushButton_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(modified.count(), 1, 20000);
    QCOMPARE(addedSpy.count(), 0);
    // The same person, once, in the library chosen, with its pictures.
    const int to = move ? kVisitors : kStaff;
    const int from = move ? kStaff : kVisitors;
    const std::vector<ParlexArchive> there = archivesOf(to, name + QStringLiteral(" B"));
    QCOMPARE(int(there.size()), 1);
    QCOMPARE(there.front().get_id(), added.id);
    QVERIFY(archivesOf(from, name).empty());
    const std::vector<std::string> pictures = picturesOf(to).at(added.id);
    // Two pictures in the rows with a new one: the stored picture has to be sent along with it and
    // is not replaced by it.
    QCOMPARE(int(pictures.size()), newPicture ? 2 : 1);
    // Unchanged pictures keep their names; a changed set is uploaded again as a whole.
    if (!newPicture)
        QCOMPARE(pictures.front(), remote);
}

// The second load is held by the server while the dialog waits for the answer, so the state in
// between is looked at from inside that wait.
void TestFaceLibPlatform::personDialogSavesNothingWhileItsChoicesLoad()
{
    // The person types are late: a person saved meanwhile would go without its type.
    FormAddPersonInfo dialog;
    dialog.show();
    dialog.loadLibraries();
    auto *save = dialog.findChild<QPushButton *>(QStringLiteral("savePushButton"));
    QVERIFY(save && save->isEnabled());
    const QString types = QStringLiteral("ParlexGetPersonTypeRequestMessage");
    // The server keeps back the next request of this type until release() is called; heldCount()
    // tells when it has arrived.
    QVERIFY(m_pd.hold(types, 1));
    NestedSteps steps;
    // The step runs once the request is held, that is, in the middle of loadLibraries(). It also
    // releases the request; without that the load below would be left waiting for its answer.
    steps.when([&] { return m_pd.heldCount(types) == 1; },
               [&] {
                   steps.check(!save->isEnabled(), "Save while the types are awaited");
                   steps.check(m_pd.release(types) == 1, "released");
               });
    // Has to come before loadLibraries(), which does not return while the request is held.
    steps.start();
    dialog.loadLibraries();
    // Checks that the step really ran: a load that sent no request for the types would otherwise
    // pass without Save having been looked at.
    QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
    QVERIFY(save->isEnabled());
    QVERIFY(dialog.typeBox()->count() > 0);
}

// The missing choice has to be noticed before the upload, not when the person is sent, or pictures
// of nobody would be left on the server.
void TestFaceLibPlatform::nothingGoesToAnUnchosenLibrary()
{
    // A person without a chosen library is refused with a tip; nothing is sent.
    FormAddPersonInfo dialog;
    dialog.show();
    dialog.loadLibraries();
    QVERIFY(dialog.typeBox()->count() > 0);
    // Loading may leave a library selected, so the selection is cleared afterwards. All other
    // fields are filled, which leaves the library as the one reason for the refusal.
    dialog.libraryTree()->setCurrentIndex(QModelIndex());
    QVERIFY(dialog.addPersonPicture(picture(QStringLiteral("unplaced.png"), Qt::darkYellow)));
    dialog.nameEdit()->setText(QStringLiteral("Una Placed"));
    dialog.numberEdit()->setText(QStringLiteral("UP000001"));
    QSignalSpy added(&dialog, &FormAddPersonInfo::signalAddPerson);
    dialog.on_savePushButton_clicked();
    QTRY_COMPARE(toastText(), facelibTk("TK_SelectLibrary"));
    QCOMPARE(added.count(), 0);
    // No task id was given, so not even the picture has left the dialog.
    QCOMPARE(dialog.uploadTaskId(), -1);
    QVERIFY(dialog.isVisible());
    for (const int library : {kRoot, kStaff, kVisitors, kBlacklist})
        QVERIFY(archivesOf(library, QStringLiteral("Una Placed")).empty());

    // A library without a chosen parent is refused the same way.
    const size_t before = ZRPClientAIManager::instance()->getPersonGroupList().size();
    AddLibWidget libraryDialog;
    // Neither a library nor a parent: -1 stands for none in both places.
    libraryDialog.showLib(-1, -1, QString());
    libraryDialog.nameEdit()->setText(QStringLiteral("Orphans"));
    QSignalSpy libraryAdded(&libraryDialog, &AddLibWidget::signalAddLib);
    libraryDialog.on_savePushButton_clicked();
    QTRY_COMPARE(toastText(), facelibTk("TK_ParentGroupEmpty"));
    QCOMPARE(libraryAdded.count(), 0);
    // Called for its effect on the list held by the client, as its result is dropped; the count
    // compared next should not be that of the list from before the attempt.
    ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
    QCOMPARE(ZRPClientAIManager::instance()->getPersonGroupList().size(), before);
}

void TestFaceLibPlatform::guardianAccountOrRemark_data()
{
    QTest::addColumn<bool>("guardian");
    QTest::newRow("guardian mode") << true;
    QTest::newRow("remark") << false;
}

// One field of the record shares its place with another: the customization decides whether the
// account or the remark is shown in column 9 and in the dialog. The field not on show has to
// survive a save untouched.
void TestFaceLibPlatform::guardianAccountOrRemark()
{
    QFETCH(bool, guardian);
    // Comes before the page is built, which takes up the mode by the time it is shown.
    QVERIFY(setGuardianMode(guardian));
    const QString suffix = guardian ? QStringLiteral("G") : QStringLiteral("R");
    // Both persons have the same remark, and one has an account as well, so the wrong field in the
    // table or the dialog shows up as a different text.
    const int watched = addPerson(kVisitors, QStringLiteral("Watched ") + suffix,
                                  QStringLiteral("GD01") + suffix, QStringLiteral("gd_anna"));
    const int alone = addPerson(kVisitors, QStringLiteral("Alone ") + suffix,
                                QStringLiteral("GD02") + suffix);
    QVERIFY(watched > 0 && alone > 0);

    AIPersonManage page;
    page.show();
    QCOMPARE(page.isGuardianMode(), guardian);
    QVERIFY(waitForTree(page));
    QVERIFY(selectLibrary(page, kVisitors));
    // Column 9: its title, and the decoded account or the remark.
    auto *grid = page.table()->findChild<QTableWidget *>();
    QVERIFY(grid);
    const QString title = facelibTk(guardian ? "TK_GuardianAccount" : "TK_Remark");
    bool titled = false;
    // The title is looked for in all columns, with columns that have no header item skipped, while
    // the cell is read by its index 8, the ninth column.
    for (int c = 0; c < grid->columnCount(); ++c)
        titled = titled ||
                (grid->horizontalHeaderItem(c) && grid->horizontalHeaderItem(c)->text() == title);
    QVERIFY(titled);
    const int row = page.table()->getRowByDataId(QString::number(watched));
    QVERIFY(row >= 0);
    QCOMPARE(page.table()->getCellText(row, 8),
             guardian ? QStringLiteral("gd_anna") : QStringLiteral("a remark"));

    // The dialog edits the account in place of the remark.
    page.slotOperatorButtonClicked(2, QString::number(watched));
    FormAddPersonInfo *dialog = page.personDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->isGuardianMode(), guardian);
    // isVisibleTo() asks whether the field would show with its dialog, so the answer does not
    // depend on the dialog being on the screen at this moment.
    QCOMPARE(dialog->guardianBox()->isVisibleTo(dialog), guardian);
    QCOMPARE(dialog->remarkEdit()->isVisibleTo(dialog), !guardian);
    dialog->loadLibraries();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->pendingDownloads().isEmpty(), 20000);
    if (guardian) {
        QCOMPARE(dialog->guardianBox()->currentText(), QStringLiteral("gd_anna"));
        dialog->guardianBox()->setEditText(QStringLiteral("gd_bert"));
    } else {
        QCOMPARE(dialog->remarkEdit()->text(), QStringLiteral("a remark"));
        dialog->remarkEdit()->setText(QStringLiteral("another remark"));
    }
    QSignalSpy modified(dialog, &FormAddPersonInfo::signalModifyPerson);
    dialog->on_savePushButton_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(modified.count(), 1, 20000);
    const ParlexArchive saved = archivesOf(kVisitors, QStringLiteral("Watched ") + suffix).front();
    if (guardian) {
        // Sent in plain text, kept and answered in the transformed form.
        QCOMPARE(QString::fromStdString(ZRP_TransDecrypt(saved.get_OutGuardian())),
                 QStringLiteral("gd_bert"));
        QVERIFY(saved.get_OutGuardian() != "gd_bert");
        // The remark was not on show and must still be the one given on adding; a save that took
        // it from a hidden empty field would erase it.
        QCOMPARE(saved.get_address(), std::string("a remark"));
    } else {
        QCOMPARE(saved.get_address(), std::string("another remark"));
    }

    // The next person edited shows its own account: none.
    page.slotOperatorButtonClicked(2, QString::number(alone));
    // In guardian mode the box last held "gd_bert". An account left standing would be saved for
    // this person, who has none.
    QCOMPARE(dialog->guardianBox()->currentText(), QString());
    dialog->on_cancelPushButton_clicked();
}

// The library a person is edited in has to come from the person's own record. Two other candidates
// are set up on purpose: staff, left from the dialog's last use, and the root, selected on the
// page.
void TestFaceLibPlatform::editKeepsThePersonInItsLibrary()
{
    const int id = addPerson(kVisitors, QStringLiteral("Vera Stays"), QStringLiteral("VS0001"));
    QVERIFY(id > 0);
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    // The dialog was used for a person of another library first.
    QVERIFY(selectLibrary(page, kStaff));
    page.slotOperatorButtonClicked(2, QString::number(page.archives().front().get_id()));
    FormAddPersonInfo *dialog = page.personDialog();
    dialog->loadLibraries();
    dialog->on_cancelPushButton_clicked();
    // The root with its sub-libraries shown: the visitor is on the page, the tree is on the root.
    QVERIFY(selectLibrary(page, kRoot));
    page.toolButton(QStringLiteral("checkBoxShowSubOrg"))->setProperty("checked", true);
    bool listed = false;
    for (const ParlexArchive &a : page.archives())
        listed = listed || a.get_id() == id;
    QVERIFY(listed);
    page.slotOperatorButtonClicked(2, QString::number(id));
    QVERIFY(dialog->isVisible());
    Node node;
    // Checked before and after loadLibraries(), as rebuilding the tree in the dialog drops the
    // selection and has to restore the same library.
    QVERIFY(dialog->libraryTree()->getCurrentItemData(node));
    QCOMPARE(node.id, kVisitors);
    dialog->loadLibraries();
    QVERIFY(dialog->libraryTree()->getCurrentItemData(node));
    QCOMPARE(node.id, kVisitors);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->pendingDownloads().isEmpty(), 20000);
    // Only the remark changes: the person stays a visitor.
    dialog->remarkEdit()->setText(QStringLiteral("came twice"));
    QSignalSpy modified(dialog, &FormAddPersonInfo::signalModifyPerson);
    dialog->on_savePushButton_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(modified.count(), 1, 20000);
    const std::vector<ParlexArchive> there = archivesOf(kVisitors, QStringLiteral("Vera Stays"));
    QCOMPARE(int(there.size()), 1);
    QCOMPARE(there.front().get_id(), id);
    QCOMPARE(there.front().get_address(), std::string("came twice"));
    // The root was selected on the page during the save, so this is where the person would have
    // ended up if the page's choice had been used.
    QVERIFY(archivesOf(kRoot, QStringLiteral("Vera Stays")).empty());
}

// The check for at least one picture has to look at all slots. The next free slot is 1 here, just
// as in a dialog without any picture, so it cannot tell whether there is one.
void TestFaceLibPlatform::aPictureInAnySlotIsEnough()
{
    // The first slot emptied, the second holds a picture: the person is added with it.
    FormAddPersonInfo dialog;
    dialog.show();
    dialog.loadLibraries();
    QVERIFY(dialog.libraryTree()->setCurrentItemByUid(QStringLiteral("001002")));
    QVERIFY(dialog.addPersonPicture(picture(QStringLiteral("slot1.png"), Qt::darkGreen)));
    QVERIFY(dialog.addPersonPicture(picture(QStringLiteral("slot2.png"), Qt::darkBlue)));
    dialog.slot_delPixmap(1);
    QCOMPARE(dialog.addSlotIndex(), 1);
    dialog.nameEdit()->setText(QStringLiteral("Sam Second"));
    dialog.numberEdit()->setText(QStringLiteral("SS000001"));
    QSignalSpy added(&dialog, &FormAddPersonInfo::signalAddPerson);
    dialog.on_savePushButton_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 20000);
    const std::vector<ParlexArchive> found = archivesOf(kVisitors, QStringLiteral("Sam Second"));
    QCOMPARE(int(found.size()), 1);
    // One picture arrives: the empty first slot is passed over and adds no entry of its own.
    QCOMPARE(int(picturesOf(kVisitors).at(found.front().get_id()).size()), 1);
}

// Leaves as much behind in the dialog as an edit can, a changed birthday, an emptied name and the
// prompts of a refused save, and then opens it for adding. None of it may show for the new person.
void TestFaceLibPlatform::addOpensEmptyAfterAnEdit()
{
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    QVERIFY(selectLibrary(page, kStaff));
    ParlexArchive person = page.archives().front();
    // A refused save leaves its prompts, and the edited person its birthday.
    page.slotOperatorButtonClicked(2, QString::number(person.get_id()));
    FormAddPersonInfo *dialog = page.personDialog();
    dialog->loadLibraries();
    dialog->birthdayEdit()->setDate(QDate(1977, 7, 7));
    dialog->nameEdit()->clear();
    // The name was cleared, so this is refused in the dialog and leaves a prompt in the field, as
    // the next check confirms before the dialog is closed.
    dialog->on_savePushButton_clicked();
    QVERIFY(!dialog->nameEdit()->placeholderText().isEmpty());
    dialog->on_cancelPushButton_clicked();
    page.on_enterPushButton_clicked();
    QVERIFY(dialog->isAddMode());
    QCOMPARE(dialog->birthdayEdit()->date(), PersonFormFields::defaultBirthday());
    QVERIFY(dialog->nameEdit()->placeholderText().isEmpty());
    QVERIFY(dialog->numberEdit()->placeholderText().isEmpty());
    QVERIFY(dialog->nameEdit()->text().isEmpty());
    QCOMPARE(dialog->addSlotIndex(), 1);
    dialog->on_cancelPushButton_clicked();
}

// A strategy that covers all libraries has to go on covering all when one is added, whereas a
// camera with a hand-picked set keeps it. Both kinds sit in one strategy, so the decision has to
// be made per camera.
void TestFaceLibPlatform::newLibraryJoinsStrategiesOfEveryLibrary()
{
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    // A strategy comparing one camera with every library, another camera with two.
    std::vector<int> every;
    // Taken from the tree as it is now, with what earlier tests have added; a list of the four
    // seeded ids would no longer be every library.
    for (const ParlexPersonGroup &g : page.libTree()->libraryList())
        every.push_back(g.get_id());
    ParlexAiCompareStrategy s;
    s.set_strategy_type(1);
    s.set_recognition_type(1);
    s.set_enable_strategy(1);
    s.set_similarity(81.0f);
    ParlexArchiveCompareParam param;
    param.set_strategy(s);
    param.set_library_map({{"KT0000000002_001", every}, {"KT0000000003_001", {kStaff, kVisitors}}});
    int strategy = 0;
    QVERIFY(CompareStrategyRequests::addStrategy(param, &strategy));
    // A library is added (the library dialog or an import reports it the same way).
    int added = 0;
    QVERIFY(ZRPClientAIManager::instance()->createPersonGroup(kVisitors, QStringLiteral("Lobby"),
                                                              QString(), &added));
    // The page's own signal is emitted in place of adding through the dialog; the strategies are
    // updated by the time it returns.
    emit page.signalAddLib();
    std::vector<ParlexArchiveCompareParam> strategies;
    QVERIFY(CompareStrategyRequests::getStrategies(1, strategies));
    bool found = false;
    for (const ParlexArchiveCompareParam &p : strategies) {
        // Strategies of the seed and of librariesInUseStay may be in the answer too; just the one
        // made here is compared.
        if (p.get_strategy().get_id() != strategy)
            continue;
        found = true;
        std::vector<int> all = every;
        all.push_back(added);
        std::vector<int> now = p.get_library_map().at("KT0000000002_001");
        // Sorted on both sides, because it matters which libraries are in the set and not where
        // the new one was put.
        std::sort(now.begin(), now.end());
        std::sort(all.begin(), all.end());
        QCOMPARE(now, all);
        QCOMPARE(p.get_library_map().at("KT0000000003_001"), std::vector<int>({kStaff, kVisitors}));
    }
    // Without this the test would pass if the strategy were missing from the answer and the loop
    // had compared nothing.
    QVERIFY(found);
}

// The dialog has to keep the record it was opened with rather than look into the tree's list. With
// Early, Middle and Late in a row, removing Early puts Late where Middle stood; a dialog that
// compared with that place would find the name "Late" unchanged and send nothing.
void TestFaceLibPlatform::libraryDialogOutlivesATreeReload()
{
    // Three libraries; the dialog edits the second while the tree reloads without the first.
    int first = 0;
    int second = 0;
    int third = 0;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    QVERIFY(ai->createPersonGroup(kStaff, QStringLiteral("Early"), QString(), &first));
    QVERIFY(ai->createPersonGroup(kStaff, QStringLiteral("Middle"), QString(), &second));
    QVERIFY(ai->createPersonGroup(kVisitors, QStringLiteral("Late"), QString(), &third));
    AIPersonManage page;
    AddLibWidget *dialog = openLibraryDialog(page, second, true);
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->nameEdit()->text(), QStringLiteral("Middle"));
    ParlexDelPersonGroupRequestMessage del;
    del.id_list = {first};
    ParlexDelPersonGroupResponseMessage delResp;
    QVERIFY(ai->delPersonGroup(del, delResp));
    // Replaces the tree's list while the dialog is open on the second library.
    page.slotRefreshList();
    // Renamed as the library after it is called: a change all the same, and saved.
    dialog->nameEdit()->setText(QStringLiteral("Late"));
    QSignalSpy modified(dialog, &AddLibWidget::signalModifyLib);
    // The name is free for it, since the other "Late" is under the visitors and this library is
    // under staff.
    dialog->on_savePushButton_clicked();
    QCOMPARE(modified.count(), 1);
    // The client looks ids up in a list it holds, so that list is read again before the renamed
    // library is taken from it.
    ai->initPersonGroup();
    const ParlexPersonGroup renamed = ai->getPersonGroupById(second);
    QCOMPARE(renamed.get_group_name(), std::string("Late"));
    QCOMPARE(renamed.get_parent_id(), kStaff);
}

// After a reload the page would first look for the library on show and then for its parent. With
// both gone the root is what remains, and the tree and the page have to agree on it.
void TestFaceLibPlatform::reloadWithoutTheLibraryAndItsParentShowsTheRoot()
{
    // The library on show and its parent go elsewhere: the reload shows the root, not a
    // library that is no more.
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    int branch = 0;
    int twig = 0;
    QVERIFY(ai->createPersonGroup(kStaff, QStringLiteral("Branch"), QString(), &branch));
    QVERIFY(ai->createPersonGroup(branch, QStringLiteral("Twig"), QString(), &twig));
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    QVERIFY(selectLibrary(page, twig));
    QCOMPARE(page.libraryId(), twig);
    // The inner library goes first, so that neither deletion concerns a library that still has one
    // below it.
    for (int gone : {twig, branch}) {
        ParlexDelPersonGroupRequestMessage del;
        del.id_list = {gone};
        ParlexDelPersonGroupResponseMessage delResp;
        QVERIFY(ai->delPersonGroup(del, delResp));
    }
    page.slotRefreshList();
    QCOMPARE(page.libTree()->getCurrentNode().id, kRoot);
    QCOMPARE(page.libraryId(), kRoot);
}

// The calendar is positioned in screen coordinates while the field knows only its place in the
// dialog. The dialog is moved away from the corner of the screen so that mixing up the two gives a
// visibly different position.
void TestFaceLibPlatform::calendarOpensUnderTheCustomPeriod()
{
    // The calendar is a window of its own: it opens on the screen right under the field.
    FormAddPersonInfo dialog;
    dialog.move(400, 300);
    dialog.show();
    // The position of the field on the screen is settled once the window is exposed; mapping it
    // earlier could give another point.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.validityBox()->setCurrentIndex(1);
    QLineEdit *period = dialog.customTimeEdit();
    dialog.slot_ShowKtCalendarWidget(false);
    auto *calendar = dialog.findChild<CalendarWidget *>();
    QVERIFY(calendar && calendar->isWindow());
    // The calendar starts 15 pixels below the lower edge of the field: for a field 30 pixels high
    // that is 45 below its top, at the same left edge.
    QTRY_COMPARE(calendar->pos(), period->mapToGlobal(QPoint(0, period->height() + 15)));
    calendar->hide();
}

// A person stored with a name today's rule refuses (an import of an older client, say): the
// dialog shows the name as stored with the reason, and Save keeps it for the operator to
// shorten instead of erasing it.
void TestFaceLibPlatform::storedNameBeyondTheRuleIsKept()
{
    // Added past the dialog, which would refuse such a name; the platform takes it, and that is
    // how the record comes to exist.
    const QString longName(120, QLatin1Char('L'));
    const int id = addPerson(kVisitors, longName, QStringLiteral("LONG120"));
    QVERIFY(id > 0);
    AIPersonManage page;
    FormAddPersonInfo *dialog = openPersonDialog(page, kVisitors, id);
    QVERIFY(dialog);
    QVERIFY(dialog->pendingDownloads().isEmpty());
    QCOMPARE(dialog->nameEdit()->text(), longName);
    QVERIFY(BaseWidget::isRefusedInput(dialog->nameEdit()));
    const QString reason = dialog->nameEdit()->toolTip();
    QVERIFY2(reason.startsWith(facelibTk("TK_StrCanNotMoreThen")) && reason.endsWith("20"),
             qPrintable(reason));
    // The mark belongs to the one field that breaks its rule, not to the form as a whole.
    QVERIFY(!BaseWidget::isRefusedInput(dialog->numberEdit()));
    QSignalSpy modified(dialog, &FormAddPersonInfo::signalModifyPerson);
    dialog->on_savePushButton_clicked();
    QCOMPARE(modified.count(), 0);
    QCOMPARE(dialog->nameEdit()->text(), longName);
    QVERIFY(dialog->isVisible());
    // Shortened, it saves.
    dialog->nameEdit()->setText(QStringLiteral("Short name"));
    dialog->on_savePushButton_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(modified.count(), 1, 20000);
    QCOMPARE(int(archivesOf(kVisitors, QStringLiteral("Short name")).size()), 1);
}

// The two rows share a rule but no code: the test branches on the name given here, so a new row
// needs a branch of its own.
void TestFaceLibPlatform::reusedDialogsShowOnlyTheirRecord_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("person") << QStringLiteral("person");
    QTest::newRow("library") << QStringLiteral("library");
}

// Each dialog opened first for a record with every field set, then for one whose optional
// fields are empty: it shows the second record's values or nothing, and Save sends nothing
// of the first (a stranger was saved Female, 1991-02-02, after "Mix Good2" was looked at).
void TestFaceLibPlatform::reusedDialogsShowOnlyTheirRecord()
{
    QFETCH(QString, dialog);
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (dialog == QLatin1String("person")) {
        // Takes the person by value because it sets the library on it, so both records below stay
        // as they were written. Gives the id or -1.
        const auto added = [ai](ParlexArchive a) {
            a.set_archive_group_id(kStaff);
            ParlexAddArchiveRequestMessage add;
            add.setArchive(a);
            add.addArchiveImage("faces/person0001.png");
            ParlexAddArchiveResponseMessage answer;
            return ai->addArchive(add, answer) ? answer.id : -1;
        };
        ParlexArchive full;
        // Each field the second person lacks is set here to something that differs from the
        // dialog's empty state, so that a leftover can be recognized.
        full.set_name("Mix Good2");
        full.set_gender(2);
        full.set_birthday("1991-02-02");
        full.set_certificate_no("MG0002");
        full.set_certificate_type(2);
        full.set_archive_type_code(2);
        full.set_address("met at the gate");
        ParlexArchive stranger;
        stranger.set_name("Enrolled Stranger");
        stranger.set_certificate_no("ES0001");
        stranger.set_archive_type_code(1);
        const int fullId = added(full);
        const int strangerId = added(stranger);
        QVERIFY(fullId > 0 && strangerId > 0);
        AIPersonManage page;
        FormAddPersonInfo *form = openPersonDialog(page, kStaff, fullId);
        QVERIFY(form);
        QVERIFY(form->pendingDownloads().isEmpty());
        QCOMPARE(form->genderBox()->currentData().toInt(), 2);
        QCOMPARE(form->birthdayEdit()->date(), QDate(1991, 2, 2));
        QCOMPARE(form->typeBox()->currentData().toInt(), 2);
        form->on_cancelPushButton_clicked();
        page.slotOperatorButtonClicked(2, QString::number(strangerId));
        form->loadLibraries();
        QTRY_VERIFY_WITH_TIMEOUT(form->pendingDownloads().isEmpty(), 20000);
        QCOMPARE(form->nameEdit()->text(), QStringLiteral("Enrolled Stranger"));
        // Index -1 means that nothing is chosen. The first entry of the box would be a gender the
        // record does not have, and it would be saved as such.
        QCOMPARE(form->genderBox()->currentIndex(), -1);
        QVERIFY(form->genderBox()->currentText().isEmpty());
        // Trimmed because a date field without a date may show blanks in place of a text.
        QVERIFY(form->birthdayEdit()->text().trimmed().isEmpty());
        QVERIFY(form->remarkEdit()->text().isEmpty());
        QCOMPARE(form->typeBox()->currentData().toInt(), 1);
        QSignalSpy modified(form, &FormAddPersonInfo::signalModifyPerson);
        form->on_savePushButton_clicked();
        QTRY_COMPARE_WITH_TIMEOUT(modified.count(), 1, 20000);
        const std::vector<ParlexArchive> saved = archivesOf(kStaff, "Enrolled Stranger");
        QCOMPARE(int(saved.size()), 1);
        // Nothing was touched in the form before this save, so the empty fields have to reach the
        // platform as empty: 0 for the two codes and no text for the birthday and the remark.
        QCOMPARE(saved.front().get_gender(), 0);
        QCOMPARE(saved.front().get_birthday(), std::string());
        QCOMPARE(saved.front().get_certificate_type(), 0);
        QCOMPARE(saved.front().get_address(), std::string());
        QCOMPARE(saved.front().get_archive_type_code(), 1);
        // A birthday picked for the stranger is saved.
        page.slotOperatorButtonClicked(2, QString::number(strangerId));
        form->loadLibraries();
        QTRY_VERIFY_WITH_TIMEOUT(form->pendingDownloads().isEmpty(), 20000);
        // The counterpart to the empty birthday: a date set in a field that was opened without one
        // counts and is sent as year, month and day.
        form->birthdayEdit()->setDate(QDate(1980, 5, 6));
        form->on_savePushButton_clicked();
        QTRY_COMPARE_WITH_TIMEOUT(modified.count(), 2, 20000);
        QCOMPARE(archivesOf(kStaff, "Enrolled Stranger").front().get_birthday(),
                 std::string("1980-05-06"));
        // Ends the person row here; what follows belongs to the library row.
        return;
    }
    // The library dialog: a library with a remark, then one without; a refusal left on the
    // first goes too.
    int notedId = 0;
    int plainId = 0;
    QVERIFY(ai->createPersonGroup(kStaff, QStringLiteral("Noted"), QStringLiteral("a remark"),
                                  &notedId));
    QVERIFY(ai->createPersonGroup(kStaff, QStringLiteral("Plain"), QString(), &plainId));
    AIPersonManage page;
    page.show();
    QVERIFY(waitForTree(page));
    // Returns a copy, and an empty group for an unknown id. The copies matter because
    // slotEditLib() is given a pointer, which should not lead into the list that a reload
    // replaces.
    const auto groupOf = [&page](int id) {
        for (const ParlexPersonGroup &g : page.libTree()->libraryList())
            if (g.get_id() == id)
                return g;
        return ParlexPersonGroup();
    };
    ParlexPersonGroup noted = groupOf(notedId);
    page.slotEditLib(notedId, kStaff, QString::fromStdString(noted.get_code()), &noted);
    AddLibWidget *libDialog = page.libraryDialog();
    QCOMPARE(libDialog->remarkEdit()->text(), QStringLiteral("a remark"));
    // 30 characters are refused, so the field carries the mark and the reason when the dialog is
    // cancelled, and the next opening has to remove both.
    libDialog->nameEdit()->setText(QString(30, QLatin1Char('n')));
    libDialog->on_savePushButton_clicked();
    QVERIFY(BaseWidget::isRefusedInput(libDialog->nameEdit()));
    libDialog->on_cancelPushButton_clicked();
    ParlexPersonGroup plain = groupOf(plainId);
    page.slotEditLib(plainId, kStaff, QString::fromStdString(plain.get_code()), &plain);
    QCOMPARE(libDialog->nameEdit()->text(), QStringLiteral("Plain"));
    QVERIFY(libDialog->remarkEdit()->text().isEmpty());
    QVERIFY(!BaseWidget::isRefusedInput(libDialog->nameEdit()));
    QVERIFY(libDialog->nameEdit()->toolTip().isEmpty());
    libDialog->nameEdit()->setText(QStringLiteral("Plain two"));
    QSignalSpy modified(libDialog, &AddLibWidget::signalModifyLib);
    libDialog->on_savePushButton_clicked();
    QCOMPARE(modified.count(), 1);
    // The remark of the first library must not have been saved with the second one, whose field
    // was empty.
    QCOMPARE(ai->getPersonGroupById(plainId).get_note(), std::string());
}

// "Staff library" twice under one parent: the dialog refuses the second with its reason, and
// so does platformd when asked directly (also for a rename onto a sibling's name); under
// another parent the name is free.
void TestFaceLibPlatform::siblingLibrariesNeverShareAName()
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    int first = 0;
    QVERIFY(ai->createPersonGroup(kVisitors, QStringLiteral("Twin"), QString(), &first));
    AIPersonManage page;
    AddLibWidget *dialog = openLibraryDialog(page, kVisitors, false);
    QVERIFY(dialog);
    dialog->loadParents();
    QSignalSpy added(dialog, &AddLibWidget::signalAddLib);
    // Compared without the surrounding blanks, so " Twin " collides with "Twin", while the field
    // keeps the text as it was typed.
    dialog->nameEdit()->setText(QStringLiteral(" Twin "));
    dialog->on_savePushButton_clicked();
    QCOMPARE(added.count(), 0);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->nameEdit()->text(), QStringLiteral(" Twin "));
    QCOMPARE(dialog->nameEdit()->toolTip(), facelibTk("TK_LibraryNameTaken"));
    dialog->on_cancelPushButton_clicked();
    // The platform refuses it too, whoever sends it, and a rename onto the name.
    int second = 0;
    QVERIFY(!ai->createPersonGroup(kVisitors, QStringLiteral("Twin"), QString(), &second));
    // The platform's code for a name already taken under the same parent. It is expected for an
    // addition and for a rename alike.
    QCOMPARE(ai->getLastErrorCode(), -3294);
    QVERIFY(ai->createPersonGroup(kVisitors, QStringLiteral("Other"), QString(), &second));
    // The library was just added, so the held list is read again; the id check after the lookup
    // makes sure that the rename concerns this library and not an empty group.
    ai->initPersonGroup();
    ParlexPersonGroup renamed = ai->getPersonGroupById(second);
    QCOMPARE(renamed.get_id(), second);
    renamed.set_group_name("Twin");
    ParlexModifyPersonGroupRequestMessage modify;
    modify.setPersonGroup(renamed);
    ParlexModifyPersonGroupResponseMessage modified;
    // The refused rename is the one change in the request: the rest of the record is as the
    // platform gave it.
    QVERIFY(!ai->modifyPersonGroup(modify, modified));
    QCOMPARE(ai->getLastErrorCode(), -3294);
    // Another parent may have its own "Twin".
    int elsewhere = 0;
    QVERIFY(ai->createPersonGroup(kStaff, QStringLiteral("Twin"), QString(), &elsewhere));
}

// Provides main() with the application object that widgets need and runs the slots of the class.
// The include after it brings in the meta-object code, which is needed here because the class with
// Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestFaceLibPlatform)
#include "tst_facelib_platform.moc"
