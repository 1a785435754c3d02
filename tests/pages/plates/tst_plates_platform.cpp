// The plate library page against platformd: the seeded libraries and plates paged with
// their validity states, sub-libraries and the filter; adding, editing, moving (and two
// refused moves that keep the plate where it was) and deleting plates; adding, editing and
// deleting libraries, a library with a plate the filter hides or a strategy kept; the
// library dialog's rules; an operator refused where its role lacks the right; the server's
// own plate checks; the import of a committed workbook and the export by pages, also one
// whose second page fails.
#include "pages/plates/AddLicensePlateInfo.h"
#include "pages/plates/AddLicensePlateLib.h"
#include "pages/plates/ExportLicensePlateInfo.h"
#include "pages/plates/LicensePlateLib.h"
#include "pages/plates/LicensePlateLibTrreView.h"
#include "pages/plates/LicensePlateSearchDlg.h"
#include "pages/plates/PlateExportRun.h"
#include "pages/plates/PlateImportRun.h"
#include "pages/plates/PlateRules.h"
#include "pages/plates/bigimage/CarBigImageWidget.h"
#include "pages/plates/recognition/LicensePlateRecognition.h"

#include "app/i18n/AppLanguageTr.h"
#include "media/liveview/DeviceWidget.h"
#include "platform/zrp/ZrpTypes.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/MessageLog.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/widgets/sheet/XlsTestWriter.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/ImportResult.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Seeded plate libraries: 5 the root "Plate libraries", 6 "Allowed plates" (a plate strategy
// compares with it; the operator may view it), 7 "Blocked plates".
constexpr int kRoot = 5;
constexpr int kAllowed = 6;
constexpr int kBlocked = 7;
const QString kPermanent = QStringLiteral("1970-01-01 00:00:00");

QString tk(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QString toastText()
{
    KtMessageBoxFlowDownWidget *toast = KtMessageBoxFlowDownWidget::current();
    return toast ? toast->text() : QString();
}

ParlexGetArchiveResponseMessage platesOf(int library, bool sub = false, int pageSize = 1000,
                                         const QString &name = QString())
{
    ParlexGetArchiveRequestMessage request;
    request.setListGroupID({library});
    request.page_size = pageSize;
    request.include_sub_groups_flag = sub;
    if (!name.isEmpty())
        request.setArchiveName(name.toStdString());
    ParlexGetArchiveResponseMessage response;
    ZRPClientAIManager::instance()->getArchive(request, response);
    return response;
}

std::vector<ParlexArchive> platesNamed(const QString &name)
{
    std::vector<ParlexArchive> out;
    for (const ParlexArchive &a : platesOf(kRoot, true, 1000, name).archives)
        if (QString::fromStdString(a.get_name()) == name)
            out.push_back(a);
    return out;
}

int addPlate(const QString &name, int library, const QString &begin = kPermanent,
             const QString &end = kPermanent)
{
    ParlexAddArchiveRequestMessage request;
    request.setArchive(PlateRules::plateRecord(name, library, QString(), begin, end));
    ParlexAddArchiveResponseMessage response;
    return ZRPClientAIManager::instance()->addArchive(request, response) ? response.id : -1;
}

int addLibrary(const QString &name, int parent)
{
    int id = -1;
    return ZRPClientAIManager::instance()->createLicensePlateGroup(parent, name, QString(), &id)
            ? id
            : -1;
}

bool libraryExists(int id)
{
    ZRPClientAIManager::instance()->initLicensePlateGroup();
    for (const ParlexArchiveGroup &g : ZRPClientAIManager::instance()->getLicensePlateGroupList())
        if (g.get_id() == id)
            return true;
    return false;
}

int libraryNamed(const QString &name)
{
    ZRPClientAIManager::instance()->initLicensePlateGroup();
    for (const ParlexArchiveGroup &g : ZRPClientAIManager::instance()->getLicensePlateGroupList())
        if (QString::fromStdString(g.get_group_name()) == name)
            return g.get_id();
    return -1;
}

void showPage(LicensePlateLib &page)
{
    page.show();
    page.libTree()->initLibTree();
}

std::vector<ParlexArchiveCompareParam> plateStrategies()
{
    ParlexGetFaceCompareParamRequestMessage request;
    request.setCmd("get_face_compare_param");
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.strategy_type = 3;
    ParlexGetFaceCompareParamResponseMessage response;
    ZRPClientDeviceParamManager::instance()->getFaceCompareParam(request, response);
    return response.strategy_list;
}

} // namespace

class TestPlatesPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void seededLibrariesAndPlates();
    void subLibrariesAndFilter();
    void plateAddedEditedMovedAndDeleted();
    void refusedMovesKeepThePlate();
    void plateDialogModes();
    void librariesAddedEditedAndDeleted();
    void librariesInUseStay();
    void newLibraryJoinsStrategiesOfEveryLibrary();
    void libraryDialogRules();
    void libraryDialogForgetsRemark();
    void serverChecksPlatesAndRights();
    void importCommittedWorkbook();
    void importBadFiles();
    void importDamagedWorkbook();
    void exportByPagesWithPaths();
    void exportStopsOnFailedPage();
    void exportImportRoundTrip();
    void refusedWorkbooksAreReported();
    void recognitionsReachTheLivePage();

private:
    bool loginAs(const std::string &user, const std::string &password);

    PlatformdFixture m_pd;
    QTemporaryDir m_dir;
};

bool TestPlatesPlatform::loginAs(const std::string &user, const std::string &password)
{
    return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                        QString::fromStdString(user),
                                        QString::fromStdString(password));
}

void TestPlatesPlatform::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    ZrpClient::setRestartHandler([] {});
}

void TestPlatesPlatform::init()
{
    QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
}

void TestPlatesPlatform::cleanup()
{
    m_pd.clearFaults();
}

void TestPlatesPlatform::seededLibrariesAndPlates()
{
    LicensePlateLib page;
    showPage(page);
    QSet<int> ids;
    for (const ParlexArchiveGroup &g : page.libTree()->libraryList())
        ids.insert(g.get_id());
    QVERIFY(ids.contains(kRoot) && ids.contains(kAllowed) && ids.contains(kBlocked));
    QVERIFY(page.libTree()->selectLibrary(kAllowed));
    QCOMPARE(page.libraryId(), kAllowed);
    page.slotGoToPage(2, 100);
    const int total = platesOf(kAllowed).total_count;
    QVERIFY2(total > 150, qPrintable(QString::number(total)));
    QCOMPARE(page.table()->rowCount(), 100);
    QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("101"));
    QCOMPARE(page.pageTool()->getTotalCount(), total);
    // Every validity state of the seed shows on the first pages.
    QSet<QString> states;
    for (int p = 1; p <= 2; ++p) {
        page.slotGoToPage(p, 100);
        for (int r = 0; r < page.table()->rowCount(); ++r)
            states.insert(page.table()->getCellText(r, 2));
    }
    QVERIFY(states.contains(tk("TK_PermanentValidity")));
    QVERIFY(states.contains(tk("TK_HaveExpired")));
    QVERIFY(states.contains(tk("TK_NotYetValid")));
    bool period = false;
    for (const QString &s : qAsConst(states))
        period = period || s.contains(QLatin1Char('~'));
    QVERIFY(period);
    // All six buttons for the administrator.
    for (const char *name : {"addlibPushButton", "pushButtonAddLib", "enterPushButton",
                             "deletePushButton", "pushButtonDeleteLib", "pushButtonEditLib"})
        QVERIFY2(!page.control(QLatin1String(name))->isHidden(), name);
}

void TestPlatesPlatform::subLibrariesAndFilter()
{
    LicensePlateLib page;
    showPage(page);
    QVERIFY(page.libTree()->selectLibrary(kRoot));
    page.slotGoToPage(1, 100);
    const int own = page.pageTool()->getTotalCount();
    QVERIFY(own > 0);
    qobject_cast<QCheckBox *>(page.control(QStringLiteral("checkBoxShowSubOrg")))->setChecked(true);
    const int withSub = page.pageTool()->getTotalCount();
    QCOMPARE(withSub, platesOf(kRoot, true).total_count);
    QVERIFY(withSub > own + 200);
    page.searchDialog()->plateEdit()->setText(QStringLiteral("KA"));
    page.searchDialog()->remarkEdit()->setText(QStringLiteral("Taxi"));
    page.searchDialog()->on_pushButtonOk_2_clicked();
    QCOMPARE(page.filterTips().size(), 2);
    QVERIFY(!page.plates().empty());
    for (const ParlexArchive &a : page.plates()) {
        QVERIFY(QString::fromStdString(a.get_name()).contains(QStringLiteral("KA")));
        QCOMPARE(QString::fromStdString(a.get_address()), QStringLiteral("Taxi"));
    }
    const int filtered = page.pageTool()->getTotalCount();
    // Closing the plate chip leaves the remark filter alone.
    page.FilterTipsclose(QStringLiteral(" ") + tk("TK_LicensePlate") + QStringLiteral(":KA"));
    QCOMPARE(page.filterTips().size(), 1);
    QVERIFY(page.pageTool()->getTotalCount() > filtered);
    for (const ParlexArchive &a : page.plates())
        QCOMPARE(QString::fromStdString(a.get_address()), QStringLiteral("Taxi"));
}

void TestPlatesPlatform::plateAddedEditedMovedAndDeleted()
{
    LicensePlateLib page;
    showPage(page);
    QVERIFY(page.libTree()->selectLibrary(kAllowed));
    page.on_enterPushButton_clicked();
    AddLicensePlateInfo *dialog = page.plateDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->getSelectedGroupId(), kAllowed);
    dialog->plateEdit()->setText(QStringLiteral("KT9001"));
    dialog->remarkEdit()->setText(QStringLiteral("Night guard"));
    dialog->validityBox()->setCurrentIndex(1);
    dialog->slot_CalendarChanged(QDateTime(QDate(2026, 1, 1), QTime(8, 0)),
                                 QDateTime(QDate(2030, 1, 1), QTime(18, 0)));
    QSignalSpy added(dialog, &AddLicensePlateInfo::signalAddLicensePlateInfo);
    dialog->saveButton()->click();
    QCOMPARE(added.count(), 1);
    std::vector<ParlexArchive> found = platesNamed(QStringLiteral("KT9001"));
    QCOMPARE(int(found.size()), 1);
    const ParlexArchive plate = found.front();
    QCOMPARE(plate.get_archive_group_id(), kAllowed);
    QCOMPARE(plate.get_valid_time_begin(), std::string("2026-01-01 08:00:00"));
    QCOMPARE(plate.get_valid_time_end(), std::string("2030-01-01 18:00:00"));
    QCOMPARE(plate.get_certificate_type(), 4);

    // Edited from the root with its sub-libraries shown: the dialog keeps the plate's own
    // library, so a save without a new choice leaves it there.
    QVERIFY(page.libTree()->selectLibrary(kRoot));
    qobject_cast<QCheckBox *>(page.control(QStringLiteral("checkBoxShowSubOrg")))->setChecked(true);
    QTRY_VERIFY(page.plateDialog() == nullptr);
    LicensePlateLibFilterParam filter;
    filter.strPlate = QStringLiteral("KT9001");
    page.slotStartFilterSearch(filter);
    QCOMPARE(int(page.plates().size()), 1);
    page.slotOperatorButtonClicked(KtOperatorEdit, QString::number(plate.get_id()));
    dialog = page.plateDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->getSelectedGroupId(), kAllowed);
    QCOMPARE(dialog->validityBox()->currentIndex(), 1);
    QCOMPARE(dialog->customTimeEdit()->text(),
             QStringLiteral("2026-01-01 08:00:00~2030-01-01 18:00:00"));
    dialog->remarkEdit()->setText(QStringLiteral("Day guard"));
    dialog->saveButton()->click();
    found = platesNamed(QStringLiteral("KT9001"));
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found.front().get_archive_group_id(), kAllowed);
    QCOMPARE(found.front().get_address(), std::string("Day guard"));

    // Moved: the same record in the other library, never two.
    QTRY_VERIFY(page.plateDialog() == nullptr);
    page.slotOperatorButtonClicked(KtOperatorEdit, QString::number(plate.get_id()));
    dialog = page.plateDialog();
    QVERIFY(dialog->selectLibrary(kBlocked));
    QSignalSpy modified(dialog, &AddLicensePlateInfo::signalModifyLicensePlateInfo);
    MessageLog log;
    dialog->saveButton()->click();
    QCOMPARE(modified.count(), 1);
    found = platesNamed(QStringLiteral("KT9001"));
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found.front().get_id(), plate.get_id());
    QCOMPARE(found.front().get_archive_group_id(), kBlocked);

    // The move's own message comes a moment after the save (a page shows its tip a tenth of a
    // second after asking for it), so a slow run would show it during the deletion below.
    QTRY_COMPARE(log.last(), tk("TK_ModifySuccess"));
    log.clear();

    // Deleted after the question, in one message: the page read again says nothing more.
    page.slotConfirmToDeletePerson({plate.get_id()});
    page.slotConfirmToDeletePersons();
    QVERIFY(platesNamed(QStringLiteral("KT9001")).empty());
    QCOMPARE(page.tipText(), tk("TK_DeleteSuccess"));
    QTest::qWait(200);
    QVERIFY2(log.texts() == QStringList({tk("TK_DeleteSuccess")}), qPrintable(log.joined()));
    // Delete without a ticked row asks nothing.
    page.on_deletePushButton_clicked();
    QCOMPARE(page.tipText(), tk("TK_SeletePersonfaceToDelete"));
}

void TestPlatesPlatform::refusedMovesKeepThePlate()
{
    const int id = addPlate(QStringLiteral("KT9002"), kAllowed);
    QVERIFY(id > 0);
    const int doomed = addLibrary(QStringLiteral("Gone soon"), kRoot);
    QVERIFY(doomed > 0);
    LicensePlateLib page;
    showPage(page);
    QVERIFY(page.libTree()->selectLibrary(kAllowed));
    page.slotGoToPage(1, 1000);

    // The platform refuses the modification: the plate stays, once, in its library.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexModifyArchiveRequestMessage"), ZRP_ERR_NO_PRIVILEGE));
    page.slotOperatorButtonClicked(KtOperatorEdit, QString::number(id));
    AddLicensePlateInfo *dialog = page.plateDialog();
    QVERIFY(dialog->selectLibrary(kBlocked));
    dialog->saveButton()->click();
    QVERIFY(dialog->isVisible());
    std::vector<ParlexArchive> found = platesNamed(QStringLiteral("KT9002"));
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found.front().get_archive_group_id(), kAllowed);
    QVERIFY(m_pd.clearFaults());

    // The chosen library is gone by the time of the save.
    QVERIFY(dialog->selectLibrary(doomed));
    ParlexDelArchiveGroupRequestMessage del;
    del.id_list = {doomed};
    QVERIFY(ZRPClientAIManager::instance()->deleteLicensePlateLibrary(del));
    dialog->saveButton()->click();
    QVERIFY(dialog->isVisible());
    found = platesNamed(QStringLiteral("KT9002"));
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found.front().get_archive_group_id(), kAllowed);
    dialog->doCancel();
}

void TestPlatesPlatform::plateDialogModes()
{
    // View mode (2 | 4 | 8): no save, no cancel, nothing editable, the library as text.
    AddLicensePlateInfo view(nullptr, 14, false);
    QVERIFY(view.saveButton()->isHidden());
    QVERIFY(view.saveNewButton()->isHidden());
    QVERIFY(!view.plateEdit()->isEnabled());
    QVERIFY(view.libraryBox()->isHidden());
    ParlexArchive plate = PlateRules::plateRecord(QStringLiteral("KT1"), kAllowed, QString(),
                                                  QString(), QString(), 9);
    view.setLicensePlateInfo(plate);
    QCOMPARE(view.validityBox()->currentIndex(), 0);
    view.plateEdit()->setText(QStringLiteral("KT2"));
    view.doConfirm();
    QVERIFY(platesNamed(QStringLiteral("KT2")).empty());

    // Add mode: the "0000" markers read as permanent; an unknown library leaves save off.
    AddLicensePlateInfo add(nullptr, 0, false);
    add.setLibraryId(987654);
    QCOMPARE(add.getSelectedGroupId(), -1);
    QVERIFY(!add.saveButton()->isEnabled());
    add.plateEdit()->setText(QStringLiteral("KT9003"));
    add.doConfirm();
    QVERIFY(platesNamed(QStringLiteral("KT9003")).empty());
    add.setLibraryId(0);
    QVERIFY(add.getSelectedGroupId() > 0);
    QVERIFY(add.saveButton()->isEnabled());
    plate.set_valid_time_begin("0000-01-01 00:00:00");
    plate.set_valid_time_end("0000-01-01 00:00:00");
    add.setLicensePlateInfo(plate);
    QCOMPARE(add.validityBox()->currentIndex(), 0);
    // A refused plate text sends nothing, stays as typed and shows why.
    add.plateEdit()->setText(QStringLiteral("KT#9"));
    add.saveButton()->click();
    QCOMPARE(add.plateEdit()->text(), QStringLiteral("KT#9"));
    QVERIFY(BaseWidget::isRefusedInput(add.plateEdit()));
    QVERIFY(!add.plateEdit()->toolTip().isEmpty());
}

void TestPlatesPlatform::librariesAddedEditedAndDeleted()
{
    LicensePlateLib page;
    showPage(page);
    QVERIFY(page.libTree()->selectLibrary(kRoot));
    page.on_pushButtonAddLib_clicked();
    AddLicensePlateLib *dialog = page.libraryDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->getSelectedGroupId(), kRoot);
    const QString code = dialog->newLibraryCode();
    QCOMPARE(code,
             ZRPClientAIManager::makeLicensePlateGroupCode(
                     kRoot, ZRPClientAIManager::instance()->getLicensePlateGroupList()));
    QVERIFY(code.startsWith(QStringLiteral("001")) && code.size() == 6);
    dialog->nameEdit()->setText(QStringLiteral("Trucks"));
    dialog->remarkEdit()->setText(QStringLiteral("Heavy"));
    dialog->saveButton()->click();
    const int trucks = libraryNamed(QStringLiteral("Trucks"));
    QVERIFY(trucks > 0);
    QCOMPARE(page.tipText(), tk("TK_AddSuccess"));
    QVERIFY(page.libTree()->selectLibrary(trucks));

    page.on_pushButtonEditLib_clicked();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->nameEdit()->text(), QStringLiteral("Trucks"));
    QVERIFY(dialog->parentBox()->isHidden());
    dialog->nameEdit()->setText(QStringLiteral("Lorries"));
    dialog->saveButton()->click();
    QCOMPARE(libraryNamed(QStringLiteral("Lorries")), trucks);

    QVERIFY(page.libTree()->selectLibrary(trucks));
    page.slotDeletePersonGroup();
    QVERIFY(!libraryExists(trucks));
    QCOMPARE(page.tipText(), tk("TK_DeleteSuccess"));
    // The root and a library with sub-libraries are refused before any request.
    QVERIFY(page.libTree()->selectLibrary(kRoot));
    page.on_pushButtonDeleteLib_clicked();
    QCOMPARE(page.tipText(), tk("TK_DeleteRootFail"));
    const int parent = addLibrary(QStringLiteral("Parent"), kRoot);
    QVERIFY(addLibrary(QStringLiteral("Child"), parent) > 0);
    page.slotRefreshList();
    QVERIFY(page.libTree()->selectLibrary(parent));
    page.on_pushButtonDeleteLib_clicked();
    QCOMPARE(page.tipText(), tk("TK_LicensePlateNotleaf"));
    QVERIFY(libraryExists(parent));
}

void TestPlatesPlatform::librariesInUseStay()
{
    const int hidden = addLibrary(QStringLiteral("Hidden"), kRoot);
    QVERIFY(hidden > 0);
    QVERIFY(addPlate(QStringLiteral("KT9004"), hidden) > 0);
    LicensePlateLib page;
    showPage(page);
    QVERIFY(page.libTree()->selectLibrary(hidden));
    // The filter hides the library's one plate: the platform's count still keeps it.
    LicensePlateLibFilterParam filter;
    filter.strPlate = QStringLiteral("NOSUCH");
    page.slotStartFilterSearch(filter);
    QVERIFY(page.plates().empty());
    page.slotDeleteLib(hidden, kRoot, QString());
    QCOMPARE(page.tipText(), tk("TK_LicensePlateBusy"));
    QVERIFY(libraryExists(hidden));
    // The platform itself refuses it as well.
    ParlexDelArchiveGroupRequestMessage del;
    del.id_list = {hidden};
    QVERIFY(!ZRPClientAIManager::instance()->deleteLicensePlateLibrary(del));
    QVERIFY(libraryExists(hidden));
    // A library a plate strategy compares with stays.
    page.slotDeleteLib(kAllowed, kRoot, QString());
    QCOMPARE(page.tipText(), tk("TK_LicensePlateLibBusy"));
    QVERIFY(libraryExists(kAllowed));
}

void TestPlatesPlatform::newLibraryJoinsStrategiesOfEveryLibrary()
{
    // The seeded plate strategy's channel is made to compare with every library.
    std::vector<ParlexArchiveCompareParam> before = plateStrategies();
    QVERIFY(!before.empty());
    ParlexArchiveCompareParam strategy = before.front();
    QVERIFY(!strategy.get_library_map().empty());
    const std::string channel = strategy.get_library_map().begin()->first;
    std::vector<int> every;
    ZRPClientAIManager::instance()->initLicensePlateGroup();
    for (const ParlexArchiveGroup &g : ZRPClientAIManager::instance()->getLicensePlateGroupList())
        every.push_back(g.get_id());
    strategy.set_library_map({{channel, every}});
    ParlexSetFaceCompareParamRequestMessage set;
    set.setCmd("set_face_compare_param");
    set.setFaceCompareParam(strategy);
    QVERIFY(ZRPClientDeviceParamManager::instance()->setFaceCompareParam(set));

    LicensePlateLib page;
    showPage(page);
    QTRY_COMPARE_WITH_TIMEOUT(page.libraryNodeCount(), int(every.size()), 10000);
    QVERIFY(page.libTree()->selectLibrary(kBlocked));
    page.on_pushButtonAddLib_clicked();
    page.libraryDialog()->nameEdit()->setText(QStringLiteral("Joined"));
    page.libraryDialog()->saveButton()->click();
    const int joined = libraryNamed(QStringLiteral("Joined"));
    QVERIFY(joined > 0);
    bool found = false;
    for (const ParlexArchiveCompareParam &s : plateStrategies()) {
        const auto it = s.get_library_map().find(channel);
        if (it == s.get_library_map().end())
            continue;
        found = true;
        QCOMPARE(int(it->second.size()), int(every.size()) + 1);
        QVERIFY(std::find(it->second.begin(), it->second.end(), joined) != it->second.end());
    }
    QVERIFY(found);
}

void TestPlatesPlatform::libraryDialogRules()
{
    AddLicensePlateLib dialog;
    // No parent chosen (an id the platform does not have): no save, no built-in parent.
    dialog.setLibId(-1, 987654, QString());
    QCOMPARE(dialog.getSelectedGroupId(), -1);
    QVERIFY(!dialog.saveButton()->isEnabled());
    dialog.nameEdit()->setText(QStringLiteral("Orphans"));
    dialog.doConfirm();
    QCOMPARE(libraryNamed(QStringLiteral("Orphans")), -1);
    dialog.setLibId(-1, kBlocked, QString());
    QCOMPARE(dialog.getSelectedGroupId(), kBlocked);
    QVERIFY(dialog.saveButton()->isEnabled());
    for (const QString &name :
         {QString(), QString(21, QLatin1Char('n')), QStringLiteral("Bad/name")}) {
        dialog.nameEdit()->setText(name);
        dialog.saveButton()->click();
        // Refused names stay as typed (24 and 70 characters were wiped before), with why.
        QCOMPARE(dialog.nameEdit()->text(), name);
        QVERIFY(BaseWidget::isRefusedInput(dialog.nameEdit()));
        QVERIFY(!dialog.nameEdit()->toolTip().isEmpty());
    }
    QCOMPARE(libraryNamed(QString(21, QLatin1Char('n'))), -1);
    dialog.doCancel();
}

void TestPlatesPlatform::libraryDialogForgetsRemark()
{
    // After a saved add and after a cancelled edit, the next new library starts with no name
    // and no remark: nothing of the library before goes to it unseen.
    AddLicensePlateLib dialog;
    dialog.setLibId(-1, kRoot, QString());
    dialog.nameEdit()->setText(QStringLiteral("Remarked"));
    dialog.remarkEdit()->setText(QStringLiteral("Kept"));
    dialog.saveButton()->click();
    const int remarked = libraryNamed(QStringLiteral("Remarked"));
    QVERIFY(remarked > 0);
    dialog.setLibId(-1, kRoot, QString());
    QVERIFY(dialog.nameEdit()->text().isEmpty());
    QVERIFY(dialog.remarkEdit()->text().isEmpty());

    ParlexArchiveGroup group;
    for (const ParlexArchiveGroup &g : ZRPClientAIManager::instance()->getLicensePlateGroupList())
        if (g.get_id() == remarked)
            group = g;
    QCOMPARE(group.get_note(), std::string("Kept"));
    dialog.setData(&group);
    dialog.setLibId(remarked, kRoot, QString::fromStdString(group.get_code()));
    QCOMPARE(dialog.remarkEdit()->text(), QStringLiteral("Kept"));
    dialog.doCancel();
    dialog.setLibId(-1, kRoot, QString());
    QVERIFY(dialog.nameEdit()->text().isEmpty());
    QVERIFY(dialog.remarkEdit()->text().isEmpty());
    dialog.doCancel();
}

void TestPlatesPlatform::serverChecksPlatesAndRights()
{
    // The platform checks what it is sent, whatever the client did.
    QCOMPARE(addPlate(QStringLiteral("KT#10"), kAllowed), -1);
    QCOMPARE(ZRPClientAIManager::instance()->getLastErrorCode(), int(ZRP_ERR_INVALID_PARAM));
    QCOMPARE(addPlate(QString(), kAllowed), -1);
    QCOMPARE(addPlate(QString(21, QLatin1Char('A')), kAllowed), -1);
    QCOMPARE(addPlate(QStringLiteral("KT9010"), kAllowed, QStringLiteral("2026-01-01"),
                      QStringLiteral("2027-01-01 00:00:00")),
             -1);
    QCOMPARE(addPlate(QStringLiteral("KT9010"), kAllowed, QStringLiteral("2027-01-01 00:00:00"),
                      QStringLiteral("2026-01-01 00:00:00")),
             -1);
    const int served =
            addPlate(QStringLiteral("KT9010"), kAllowed, QStringLiteral("2026-01-01 00:00:00"),
                     QStringLiteral("2027-01-01 00:00:00"));
    QVERIFY(served > 0);

    // The operator views the allowed plates only: its edit is refused, the buttons hidden.
    QVERIFY(loginAs(m_pd.operatorUser(), m_pd.operatorPassword()));
    LicensePlateLib page;
    showPage(page);
    QVERIFY(page.libTree()->selectLibrary(kAllowed));
    for (const char *name : {"addlibPushButton", "pushButtonAddLib", "enterPushButton",
                             "deletePushButton", "pushButtonDeleteLib", "pushButtonEditLib"})
        QVERIFY2(page.control(QLatin1String(name))->isHidden(), name);
    QVERIFY(!page.control(QStringLiteral("importPushButton"))->isEnabled());
    ParlexModifyArchiveRequestMessage modify;
    modify.setArchive(PlateRules::plateRecord(QStringLiteral("KT9011"), kAllowed, QString(),
                                              kPermanent, kPermanent, served));
    QVERIFY(!ZRPClientAIManager::instance()->modifyArchive(modify));
    QCOMPARE(ZRPClientAIManager::instance()->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
    QCOMPARE(addPlate(QStringLiteral("KT9012"), kAllowed), -1);
    QCOMPARE(ZRPClientAIManager::instance()->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
    // The administrator's edit of the same plate is served.
    QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(ZRPClientAIManager::instance()->modifyArchive(modify));
    QCOMPARE(int(platesNamed(QStringLiteral("KT9011")).size()), 1);
}

void TestPlatesPlatform::importCommittedWorkbook()
{
    const QString source = m_dir.filePath(QStringLiteral("plates.xlsx"));
    QVERIFY(QFile::copy(QStringLiteral(KT_TEST_DATA_DIR "/plate_import.xlsx"), source));
    const QString result = m_dir.filePath(QStringLiteral("result.xlsx"));
    LicensePlateLib page;
    showPage(page);
    QVERIFY(page.libTree()->selectLibrary(kRoot));
    QString proposed;
    page.importRun()->fileChooser().setSave(
            [&](const QString &, const QString &p, const QString &) {
                proposed = p;
                return result;
            });
    page.slotImportFileSelected(source);
    QVERIFY(proposed.endsWith(QStringLiteral("/Import_Result_plates.xlsx")));
    PlateImportRun *run = page.importRun();
    QCOMPARE(run->plateCount(), 4);
    QCOMPARE(run->succeededCount(), 4);
    QCOMPARE(run->rejectedCount(), 6);
    // The missing path was made once, and both of its rows went there.
    const int night = libraryNamed(QStringLiteral("Night shift"));
    QVERIFY(night > 0);
    QCOMPARE(platesOf(night).total_count, 2);
    QCOMPARE(int(platesNamed(QStringLiteral("KT1002")).size()), 1);
    QCOMPARE(platesNamed(QStringLiteral("KT1002")).front().get_archive_group_id(), kAllowed);
    QVERIFY(platesNamed(QStringLiteral("KT1007")).empty());

    // The result: the source's header with a result column, the plates sent in source order,
    // then the rejected rows, each as the source wrote it.
    QVariantList sourceHeader;
    ExcelHelper::instance()->getExcelList(source, sourceHeader);
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(result, header);
    QCOMPARE(header.mid(0, 4), sourceHeader.mid(0, 4));
    QCOMPARE(header.value(4).toString(), ImportResult::columnCaption());
    QCOMPARE(rows.size(), 10);
    const QStringList sent {"KT1001", "KT1002", "KT1003", "KT1004"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(rows.at(i).value(0).toString(), sent.at(i));
        QCOMPARE(rows.at(i).value(4).toString(), tk("TK_Success"));
    }
    QCOMPARE(rows.at(2).value(2).toString(),
             QStringLiteral("Plate libraries/Imported/Night shift"));
    auto fail = [](const char *key) {
        return tk("TK_Fail") + QLatin1Char('(') + tk(key) + QLatin1Char(')');
    };
    const QList<QPair<QString, QString>> rejected {
            {"KT#1006", fail("TK_InvalidPlateText")},
            {"KT1007", fail("TK_InvalidValidityText")},
            {"", fail("TK_InvalidPlateText")},
            {"KT1008", fail("TK_InvalidPlateLibParam")},
            {"ABCDEFGHIJKLMNOPQRSTU", fail("TK_InvalidPlateText")},
            {"KT1009", fail("TK_InvalidValidityText")}};
    for (int i = 0; i < rejected.size(); ++i) {
        QCOMPARE(rows.at(4 + i).value(0).toString(), rejected.at(i).first);
        QCOMPARE(rows.at(4 + i).value(4).toString(), rejected.at(i).second);
    }
    // Some refused: a warning with the result's counts and where the result went.
    QCOMPARE(run->result().kind(), ImportResult::SomeRefused);
    QCOMPARE(run->result().refusedCount(), 6);
    QTRY_VERIFY_WITH_TIMEOUT(
            toastText().startsWith(run->result().summary()) && toastText().contains(result), 10000);

    // A row of the wrong size, checked alone, sends and creates nothing.
    std::vector<ParlexArchive> plates;
    QString error;
    QVERIFY(!run->processLine({"KT1", kPermanent + "~" + kPermanent, "Plate libraries/New"}, plates,
                              error));
    QCOMPARE(error, tk("TK_PlateRowTooShort"));
    QVERIFY(plates.empty());
    QCOMPARE(libraryNamed(QStringLiteral("New")), -1);
}

void TestPlatesPlatform::importDamagedWorkbook()
{
    // An XLS workbook damaged in its last row: the plates before it are added, and the
    // import's end says the workbook was read only in part.
    const QString source = m_dir.filePath(QStringLiteral("damaged.xls"));
    const QString permanent = kPermanent + QLatin1Char('~') + kPermanent;
    const QString warning = XlsTestWriter::writeDamagedInLastRow(
            source,
            {{"plate", "validity", "library", "remark"},
             {"KT3001", permanent, "Plate libraries", "first"},
             {"KT3002", permanent, "Plate libraries", "second"}});
    QVERIFY(!warning.isEmpty());
    LicensePlateLib page;
    showPage(page);
    QVERIFY(page.libTree()->selectLibrary(kRoot));
    page.importRun()->fileChooser().setSave(
            [](const QString &, const QString &, const QString &) { return QString(); });
    page.slotImportFileSelected(source);
    QCOMPARE(page.importRun()->plateCount(), 1);
    QCOMPARE(int(platesNamed(QStringLiteral("KT3001")).size()), 1);
    QVERIFY(platesNamed(QStringLiteral("KT3002")).empty());
    // The one plate read is imported; then the warning, and the ending is a warning.
    const ImportResult &result = page.importRun()->result();
    QCOMPARE(result.total(), 1);
    QCOMPARE(result.doneCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), result.report(warning, page.importRun()->saveResult()),
                              10000);
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->property("msgtype").toInt(),
             int(ImportResult::Warning));
}

void TestPlatesPlatform::importBadFiles()
{
    LicensePlateLib page;
    showPage(page);
    QVERIFY(page.libTree()->selectLibrary(kRoot));
    page.importRun()->fileChooser().setSave(
            [](const QString &, const QString &, const QString &) { return QString(); });
    page.slotImportFileSelected(m_dir.filePath(QStringLiteral("missing.xlsx")));
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), tk("TK_SeleteFileNotFound"), 10000);
    // A truncated workbook is no workbook.
    QFile full(QStringLiteral(KT_TEST_DATA_DIR "/plate_import.xlsx"));
    QVERIFY(full.open(QIODevice::ReadOnly));
    const QByteArray bytes = full.readAll();
    QFile cut(m_dir.filePath(QStringLiteral("cut.xlsx")));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    QCOMPARE(page.importRun()->run(cut.fileName()), PlateImportRun::FileUnreadable);
    QCOMPARE(page.importRun()->plateCount(), 0);
}

void TestPlatesPlatform::exportByPagesWithPaths()
{
    const int exportLib = addLibrary(QStringLiteral("Export"), kRoot);
    const int cars = addLibrary(QStringLiteral("Cars"), exportLib);
    QVERIFY(exportLib > 0 && cars > 0);
    for (int i = 0; i < 250; ++i)
        QVERIFY(addPlate(QStringLiteral("EX%1").arg(i, 4, 10, QLatin1Char('0')),
                         i < 200 ? exportLib : cars) > 0);
    LicensePlateLib page;
    showPage(page);
    QVERIFY(page.libTree()->selectLibrary(exportLib));
    qobject_cast<QCheckBox *>(page.control(QStringLiteral("checkBoxShowSubOrg")))->setChecked(true);
    // A page filter does not narrow the export.
    LicensePlateLibFilterParam filter;
    filter.strPlate = QStringLiteral("EX0001");
    page.slotStartFilterSearch(filter);
    const QString target = m_dir.filePath(QStringLiteral("export.xlsx"));
    page.slot_StartExportLicensePlate(target);
    QCOMPARE(page.exportRun()->progressSteps(), QList<int>({100, 200, 250}));
    QVERIFY(!page.exportRun()->progressDialog());
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(target, header);
    QCOMPARE(header, PlateRules::sheetHeader());
    QCOMPARE(rows.size(), 250);
    QSet<QString> paths;
    for (const QVariantList &row : rows)
        paths.insert(row.value(2).toString());
    QCOMPARE(paths,
             QSet<QString>({QStringLiteral("Plate libraries/Export"),
                            QStringLiteral("Plate libraries/Export/Cars")}));
    // The toast names the workbook written.
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), tk("TK_ExportSuccess") + QStringLiteral(": ") + target,
                              10000);
    // A plate of the root library names the root alone.
    QList<QVariantList> rootRows;
    PlateExportRun::appendExportRows(platesOf(kRoot, false, 1).archives, rootRows);
    QCOMPARE(rootRows.value(1).value(2).toString(), QStringLiteral("Plate libraries"));
}

void TestPlatesPlatform::exportStopsOnFailedPage()
{
    LicensePlateLib page;
    showPage(page);
    const int exportLib = libraryNamed(QStringLiteral("Export"));
    QVERIFY(exportLib > 0);
    QVERIFY(page.libTree()->selectLibrary(exportLib));
    qobject_cast<QCheckBox *>(page.control(QStringLiteral("checkBoxShowSubOrg")))->setChecked(true);
    page.exportRun()->setQuery(
            [](ParlexGetArchiveRequestMessage &request, ParlexGetArchiveResponseMessage &response) {
                if (request.page_number == 2)
                    return false;
                return ZRPClientAIManager::instance()->getArchive(request, response);
            });
    const QString target = m_dir.filePath(QStringLiteral("broken.xlsx"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("earlier content");
    old.close();
    QCOMPARE(page.exportRun()->run(target, exportLib, true), PlateExportRun::PageFailed);
    QCOMPARE(page.exportRun()->missingCount(), 150);
    QVERIFY(page.tipText().contains(QStringLiteral("150")));
    QCOMPARE(page.tipType(), 2);
    // The workbook that was there is left as it was.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier content"));
}

void TestPlatesPlatform::refusedWorkbooksAreReported()
{
    // A folder under a regular file cannot hold a workbook: every write says so and
    // nothing passes for written.
    QFile plain(m_dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString nowhere = plain.fileName() + QStringLiteral("/out.xlsx");
    LicensePlateLib page;
    showPage(page);
    QVERIFY(page.libTree()->selectLibrary(kRoot));

    // The template.
    ExportLicensePlateInfo *dialog = page.exportDialog();
    dialog->fileChooser().setSave(
            [&nowhere](const QString &, const QString &, const QString &) { return nowhere; });
    QSignalSpy written(dialog, &ExportLicensePlateInfo::exportSuccess);
    dialog->on_pushButtonExportLicensePlateInfoTemplet_clicked();
    QVERIFY(written.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(toastText().startsWith(tk("TK_ExportFailed")), 10000);

    // The export: refused before any plate is read.
    QCOMPARE(page.exportRun()->run(nowhere, kRoot, false), PlateExportRun::FileRefused);
    QVERIFY(!page.exportRun()->saveResult());
    QTRY_VERIFY_WITH_TIMEOUT(toastText().startsWith(tk("TK_ExportFailed")), 10000);

    // The result sheet of an import.
    const QString source = m_dir.filePath(QStringLiteral("refused.xlsx"));
    QVERIFY(ExcelHelper::instance()->setExcel(
            source,
            {PlateRules::sheetHeader(),
             {QStringLiteral("KT7001"), kPermanent + QLatin1Char('~') + kPermanent,
              QStringLiteral("Plate libraries"), QString()}}));
    page.importRun()->fileChooser().setSave(
            [&nowhere](const QString &, const QString &, const QString &) { return nowhere; });
    QCOMPARE(page.importRun()->run(source), PlateImportRun::ResultNotWritten);
    QVERIFY(page.importRun()->resultPath().isEmpty());
    QVERIFY(!page.importRun()->progressDialog());
    QVERIFY(!page.importRun()->saveResult());
    // Through the page: the ending says the result could not be written, and why.
    page.slotImportFileSelected(source);
    QTRY_VERIFY_WITH_TIMEOUT(toastText().contains(tk("TK_ImportWriteRsFaile")), 10000);
    QVERIFY(toastText().contains(page.importRun()->saveResult().reasonText()));
}

// An exported library imports back whole: every validity the page shows, permanent plates in
// any form the platform keeps them in included. A plate already in its library, or twice in
// one workbook, is refused on its row: nothing is doubled.
void TestPlatesPlatform::exportImportRoundTrip()
{
    const int lib = addLibrary(QStringLiteral("Round trip"), kRoot);
    QVERIFY(lib > 0);
    const QString zero = QStringLiteral("0000-01-01 00:00:00");
    const QString later = QDateTime::currentDateTime().addDays(20).toString(
            QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString latest = QDateTime::currentDateTime().addDays(90).toString(
            QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QList<QStringList> kept {{"RT0001", kPermanent, kPermanent},
                                   {"RT0002", QString(), QString()},
                                   {"RT0003", zero, zero},
                                   {"RT0004", "2020-01-01 00:00:00", "2021-01-01 00:00:00"},
                                   {"RT0005", later, latest}};
    for (const QStringList &p : kept)
        QVERIFY2(addPlate(p.at(0), lib, p.at(1), p.at(2)) > 0, qPrintable(p.at(0)));
    LicensePlateLib page;
    showPage(page);
    QVERIFY(page.libTree()->selectLibrary(lib));
    const QString target = m_dir.filePath(QStringLiteral("roundtrip.xlsx"));
    QCOMPARE(page.exportRun()->run(target, lib, false), PlateExportRun::Written);
    const auto validities = [lib] {
        QMap<QString, QString> out;
        for (const ParlexArchive &a : platesOf(lib).archives) {
            const QString b = QString::fromStdString(a.get_valid_time_begin());
            const QString e = QString::fromStdString(a.get_valid_time_end());
            out.insert(QString::fromStdString(a.get_name()),
                       PlateRules::isPermanent(b, e) ? QStringLiteral("permanent")
                                                     : b + QLatin1Char('~') + e);
        }
        return out;
    };
    const QMap<QString, QString> before = validities();
    QCOMPARE(before.size(), kept.size());

    // Emptied, then imported from the export: every row comes back as it was.
    std::vector<int> ids;
    for (const ParlexArchive &a : platesOf(lib).archives)
        ids.push_back(a.get_id());
    ParlexDelArchiveRequestMessage del;
    del.setListID(ids);
    QVERIFY(ZRPClientAIManager::instance()->deleteArchive(del));
    page.importRun()->fileChooser().setSave(
            [](const QString &, const QString &, const QString &) { return QString(); });
    page.slotImportFileSelected(target);
    QCOMPARE(page.importRun()->rejectedCount(), 0);
    QCOMPARE(page.importRun()->succeededCount(), kept.size());
    QCOMPARE(validities(), before);

    // Imported again: each row is refused as already there, nothing is doubled.
    page.slotImportFileSelected(target);
    QCOMPARE(page.importRun()->succeededCount(), 0);
    QCOMPARE(page.importRun()->rejectedCount(), kept.size());
    const QString taken =
            tk("TK_Fail") + QLatin1Char('(') + tk("TK_PlateAlreadyInLib") + QLatin1Char(')');
    for (const QVariantList &row : page.importRun()->resultRows().mid(1))
        QCOMPARE(row.value(4).toString(), taken);
    // Every row refused ends as a failure, never in green.
    QCOMPARE(page.importRun()->result().kind(), ImportResult::NoneDone);
    QCOMPARE(page.importRun()->result().messageType(), ImportResult::Failure);
    QCOMPARE(platesOf(lib).total_count, kept.size());
    QCOMPARE(validities(), before);

    // The same plate twice in one workbook: the second row is refused.
    const QString twice = m_dir.filePath(QStringLiteral("twice.xlsx"));
    const QString cell = kPermanent + QLatin1Char('~') + kPermanent;
    const QString path = QStringLiteral("Plate libraries/Round trip");
    QVERIFY(ExcelHelper::instance()->setExcel(
            twice,
            {PlateRules::sheetHeader(),
             {QStringLiteral("RT0100"), cell, path, QString()},
             {QStringLiteral("RT0100"), cell, path, QStringLiteral("again")}}));
    page.slotImportFileSelected(twice);
    QCOMPARE(page.importRun()->succeededCount(), 1);
    QCOMPARE(page.importRun()->rejectedCount(), 1);
    int copies = 0;
    for (const ParlexArchive &a : platesOf(lib).archives)
        copies += a.get_name() == "RT0100" ? 1 : 0;
    QCOMPARE(copies, 1);
    // The platform itself keeps a plate once per library, as the seeded KT4100 in its own.
    QCOMPARE(addPlate(QStringLiteral("RT0100"), lib), -1);
    QCOMPARE(addPlate(QStringLiteral("KT4100"), kAllowed), -1);
    QCOMPARE(ZRPClientAIManager::instance()->getLastErrorCode(), -3285);
}

void TestPlatesPlatform::recognitionsReachTheLivePage()
{
    LicensePlateRecognition page;
    page.resize(1400, 800);
    page.show();
    // The device tree fills a while after the page shows; rows that come before name their
    // cameras all the same (here the tree is never shown, so never filled).
    LicensePlateRecognition unfilled;
    unfilled.deviceWidget()->hide();
    unfilled.resize(1400, 800);
    unfilled.show();
    QVERIFY(m_pd.schedule(200));
    QTRY_VERIFY_WITH_TIMEOUT(
            page.tableView()->rowCount() >= 6 && unfilled.tableView()->rowCount() >= 6, 60000);
    QVERIFY(m_pd.schedule(0));
    bool inLibrary = false;
    bool inNone = false;
    bool named = false;
    for (int n = 1; n <= page.tableView()->rowCount(); ++n) {
        const LicensePlateRecognition::RowValues row =
                page.rowValues(QStringLiteral("plate-%1").arg(n));
        QVERIFY(!row.plate.isEmpty());
        // Both pictures came from the analysis server into the picture cache.
        const QString scene = QString::fromStdString(row.record.source.get_snap_detail_image_url());
        const QString plate = QString::fromStdString(row.record.source.get_second_picture_name());
        QVERIFY2(scene.startsWith(ZRPClientAIManager::getPicCacheDir()), qPrintable(scene));
        QVERIFY2(!QImage(scene).isNull(), qPrintable(scene));
        QVERIFY2(!QImage(plate).isNull(), qPrintable(plate));
        // Each recognition has pictures of its own, as the snapshot the search finds.
        QVERIFY(row.rawScene.startsWith(QLatin1String("plates/search/scene_")));
        inNone = inNone || row.record.isStranger();
        inLibrary = inLibrary || !row.record.isStranger();
        named = named || !row.library.isEmpty();
        QVERIFY(!row.camera.isEmpty());
    }
    QVector<Node> nodes;
    unfilled.deviceWidget()->getAllItemData(nodes);
    QVERIFY(nodes.isEmpty());
    for (int n = 1; n <= unfilled.tableView()->rowCount(); ++n) {
        const LicensePlateRecognition::RowValues early =
                unfilled.rowValues(QStringLiteral("plate-%1").arg(n));
        for (int m = 1; m <= page.tableView()->rowCount(); ++m) {
            const LicensePlateRecognition::RowValues shown =
                    page.rowValues(QStringLiteral("plate-%1").arg(m));
            if (shown.record.source.get_record_number() == early.record.source.get_record_number())
                QCOMPARE(early.camera, shown.camera);
        }
        QVERIFY(!early.camera.isEmpty());
    }
    QVERIFY(inLibrary);
    QVERIFY(named);
    QVERIFY(inNone);
    // The big picture frames the plate where the analysis server says it is.
    page.showBigPicture(page.latestRowId());
    QVERIFY(page.bigImage());
    const QRect frame = page.bigImage()->plateRect();
    QCOMPARE(frame.size(), QSize(203, 53));
    page.bigImage()->close();
    // When the analysis server cannot say where the plate is, the next snapshot shows without
    // a frame rather than with the last one's.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetDetailImageInfoRequestMessage"),
                       int(ZRP_ERR_NO_DATA)));
    page.showBigPicture(QStringLiteral("plate-1"));
    QCOMPARE(page.bigImage()->plateRect(), QRect());
    page.bigImage()->close();
}

QTEST_MAIN(TestPlatesPlatform)
#include "tst_plates_platform.moc"
