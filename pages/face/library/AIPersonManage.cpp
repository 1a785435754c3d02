// The person-library page: form, library selection and privileges, the paged person query,
// the table rows and the picture cards.
#include "pages/face/library/AIPersonManage.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/NestedEventLoop.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/face/library/AddLibWidget.h"
#include "pages/face/library/ExportPersons.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/library/FormAddPersonInfo.h"
#include "pages/face/library/FormLibSet.h"
#include "pages/face/library/ImportWidget.h"
#include "pages/face/library/LibTreeView.h"
#include "pages/face/library/PersonLibraryRules.h"
#include "pages/face/library/PersonSearchDlg.h"
#include "pages/face/library/templib/TempLibMainWidget.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/dialog/PromptWidget.h"
#include "widgets/layout/KtFlowView.h"
#include "widgets/picture/Piclab.h"
#include "widgets/settings/ArchiveGroupMask.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kUnloadedFace[] = ":/images/default/ai/image_unload_face.png";

struct ToolButton
{
    const char *name;
    const char *key; // text, or tool tip for the icon-only buttons
    const char *icon;
    bool iconOnly;
};

const ToolButton kTitleButtons[] = {
        {"pushButtonAddLib", "TK_AddLib", ":/images/default/devmanage/add_16.png", false},
        {"pushButtonDeleteLib", "TK_DeleteLib", ":/images/default/devmanage/delete_16.png", false},
        {"pushButtonEditLib", "TK_EditLib", ":/images/default/devmanage/edit_16.png", false}};

const ToolButton kToolButtons[] = {
        {"enterPushButton", "TK_Add", ":/images/default/devmanage/add_16.png", false},
        {"deletePushButton", "TK_Delete", nullptr, false},
        {"importPushButton", "TK_Import", ":/images/default/ai/import_16.png", false},
        {"exportPushButton", "TK_Export", ":/images/default/ai/export_16.png", false},
        {"copyPushButton", "TK_Copy", nullptr, false},
        {"pushButtonSetLib", "TK_Set", ":/images/default/alarm/set_16.png", false},
        {"pushButtonManualUpdate", "TK_ManualUpdate", ":/images/default/ai/syn_16.png", false},
        // Last before the free space: the filter's tips line up to its right.
        {"pushButtonSearch", "TK_Filter", ":/images/default/devmanage/sheet_filter.png", false},
        {"marginPushButton", "TK_CardMode", ":/images/default/ai/card_mode.png", true},
        {"listPushButton", "TK_ListMode", ":/images/default/ai/list_mode.png", true}};

const LibraryPageBase::Texts kLibraryTexts = {1,
                                              "TK_PersonLibDeleteConfirm",
                                              "TK_PersonGroupDeleteConfirm",
                                              "TK_Notleaf",
                                              "TK_GroupBusy",
                                              "TK_PersonBusy"};

} // namespace

AIPersonManage::AIPersonManage(QWidget *parent)
    : LibraryPageBase(kLibraryTexts, parent)
{
    buildForm();
    initForm();
    setTitle(faceTr("TK_PersonManage"));
}

AIPersonManage::~AIPersonManage()
{
    // The cards are the page's children; the map only names them.
    m_mapCards.clear();
}

void AIPersonManage::buildForm()
{
    setObjectName(QStringLiteral("AIPersonManage"));
    resize(1336, 842);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Left: the library tree under its header.
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widgetLeft"));
    left->setFixedWidth(260);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(10, 10, 10, 10);
    m_pAddLibIcon = addLibraryHeader(left, leftLayout);
    m_mapButtons.insert(m_pAddLibIcon->objectName(), m_pAddLibIcon);
    m_pLibTree = new LibTreeView(left);
    m_pLibTree->setObjectName(QStringLiteral("libTreeWidget"));
    leftLayout->addWidget(m_pLibTree, 1);
    outer->addWidget(left);

    // Right: the temporary library or the persons of a library.
    m_pStackedLib = new QStackedWidget(this);
    m_pStackedLib->setObjectName(QStringLiteral("stackedWidgetLib"));
    m_pTempLibPage = new TempLibMainWidget(m_pStackedLib);
    m_pStackedLib->addWidget(m_pTempLibPage);
    // The search by a stranger's picture opens the face search page.
    connect(m_pTempLibPage, &BaseWidget::gotoFunctionCard, this, &BaseWidget::gotoFunctionCard);

    m_pPersonPage = new QWidget(m_pStackedLib);
    m_pPersonPage->setObjectName(QStringLiteral("pagePersonLib"));
    auto *page = new QVBoxLayout(m_pPersonPage);
    page->setContentsMargins(10, 10, 10, 10);
    auto *title = new QHBoxLayout();
    m_pLibName = new QLabel(m_pPersonPage);
    m_pLibName->setObjectName(QStringLiteral("libName"));
    m_pLibName->setStyleSheet(QStringLiteral("border:none;"));
    m_pLibName->setTextFormat(Qt::PlainText);
    title->addWidget(m_pLibName);
    title->addStretch();
    for (const ToolButton &b : kTitleButtons) {
        auto *button = new QPushButton(m_pPersonPage);
        button->setObjectName(QLatin1String(b.name));
        if (b.icon)
            button->setIcon(QIcon(QLatin1String(b.icon)));
        m_mapButtons.insert(button->objectName(), button);
        title->addWidget(button);
    }
    page->addLayout(title);

    auto *tools = new QGridLayout();
    tools->setObjectName(QStringLiteral("gridLayout"));
    int column = 0;
    for (const ToolButton &b : kToolButtons) {
        auto *button = new QPushButton(m_pPersonPage);
        button->setObjectName(QLatin1String(b.name));
        if (b.icon)
            button->setIcon(QIcon(QLatin1String(b.icon)));
        if (b.iconOnly)
            button->setFixedSize(28, 28);
        m_mapButtons.insert(button->objectName(), button);
        if (QLatin1String(b.name) == QLatin1String("pushButtonSearch")) {
            m_pShowSubOrg = new QCheckBox(m_pPersonPage);
            m_pShowSubOrg->setObjectName(QStringLiteral("checkBoxShowSubOrg"));
            tools->addWidget(m_pShowSubOrg, 0, column++);
        }
        if (QLatin1String(b.name) == QLatin1String("marginPushButton")) {
            m_pTipRow = new QWidget(m_pPersonPage);
            m_pTipRow->setObjectName(QStringLiteral("filterTipRow"));
            // Takes the room there is: more tips than fit are cut off at its end.
            m_pTipRow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            auto *row = new QHBoxLayout(m_pTipRow);
            row->setContentsMargins(qMax(0, 25 - qMax(0, tools->horizontalSpacing())), 0, 0, 0);
            row->setSpacing(8);
            row->addStretch();
            tools->addWidget(m_pTipRow, 0, column);
            tools->setColumnStretch(column++, 1);
        }
        tools->addWidget(button, 0, column++);
    }
    page->addLayout(tools);
    m_pLine = new QFrame(m_pPersonPage);
    m_pLine->setObjectName(QStringLiteral("line_2"));
    m_pLine->setFrameShape(QFrame::HLine);
    page->addWidget(m_pLine);

    m_pStacked = new QStackedWidget(m_pPersonPage);
    m_pStacked->setObjectName(QStringLiteral("stackedWidget"));
    m_pFlow = new KtFlowView(m_pStacked, QMargins(60, 30, 60, 10), -1, 20, 20);
    m_pFlow->setObjectName(QStringLiteral("marginWidget"));
    m_pTable = new KtTableView(m_pStacked);
    m_pTable->setObjectName(QStringLiteral("listWidgetMode"));
    m_pTable->setStyleSheet(QStringLiteral("border:none;"));
    m_pTip = new PromptWidget(m_pStacked);
    m_pTip->setObjectName(QStringLiteral("tipWidget"));
    m_pStacked->addWidget(m_pFlow);
    m_pStacked->addWidget(m_pTable);
    m_pStacked->addWidget(m_pTip);
    watchRecords(m_pStacked);
    page->addWidget(m_pStacked, 1);
    m_pPageTool = new KtPageToolView(m_pPersonPage);
    m_pPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    page->addWidget(m_pPageTool);
    m_pStackedLib->addWidget(m_pPersonPage);
    outer->addWidget(m_pStackedLib, 1);

    connectButtonsByName(m_mapButtons.values());
}

void AIPersonManage::initForm()
{
    m_bGuardianMode = PersonLibraryRules::guardianMode();
    qDebug() << "AIPersonManage::initForm ";
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(m_pFaceLabel, BaseHelper::StyleTitleLevel2);
    BaseHelper::setWidgetStyle(m_pLibName, BaseHelper::StyleTitleLevel1);
    m_mapButtons.value(QStringLiteral("copyPushButton"))->hide();

    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            [this](KtOperatorType type, QString id) { slotOperatorButtonClicked(int(type), id); });
    m_pTable->setTableHeader(buildTableHeader(), true, KtOperatorEdit | KtOperatorDelete, true);
    m_pStacked->setCurrentIndex(1);

    connectLibrarySignals();
    connect(m_pLibTree, &LibTreeView::signalEditLib, this, &AIPersonManage::slotEditLib);
    connect(m_pLibTree, &LibTreeView::signalNoGroup, this, &AIPersonManage::slotNoGroup);

    m_pExportDlg = new ExportPersons(this);
    m_pExportDlg->hide();
    connect(m_pExportDlg, &ExportPersons::exportSuccess, this, &AIPersonManage::slotShowExport);
    m_pImportDlg = new ImportWidget(this);
    m_pImportDlg->hide();
    connect(m_pImportDlg, &ImportWidget::ImportFile, this, &AIPersonManage::slotImportFile);
    // An import that made libraries: the tree follows quietly (the import's own progress and
    // end are what it says).
    connect(m_pImportDlg, &ImportWidget::refreshTree, this,
            [this] { extendStrategiesToNewLibraries(); });
    connect(m_pImportDlg, &ImportWidget::importFinished, this,
            [this] { slotGoToPage(1, m_pPageTool->getPageSize()); });
    connect(m_pImportDlg, &ImportWidget::errorInfo, this,
            [this](const QString &text, const int &kind) { slot_errorInfo(text, kind); });
    if (!m_pLibSetDlg)
        m_pLibSetDlg = new FormLibSet(this);
    m_pLibSetDlg->hide();

    for (QPushButton *b : qAsConst(m_mapButtons))
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleLightButton);
    BaseHelper::setWidgetStyle(m_pFaceLabel, BaseHelper::StyleToolBoxTitle);

    m_pPersonSearchDlg = new PersonSearchDlg(this);
    prepareFilterPopup(m_pPersonSearchDlg);
    connect(m_pPersonSearchDlg, &PersonSearchDlg::startFilterSearch, this,
            &AIPersonManage::slotStartFilterSearch);

    m_nOperatorType = KtOperatorEdit | KtOperatorDelete;
    updateUI();
    m_pStackedLib->setCurrentWidget(m_pPersonPage);
    m_vecLibNodes = libraryNodes();
    connect(m_pShowSubOrg, &QCheckBox::stateChanged, this,
            &AIPersonManage::slotCheckBoxShowSubOrgChanged);
}

QWidget *AIPersonManage::toolButton(const QString &objectName) const
{
    if (objectName == QLatin1String("line_2"))
        return m_pLine;
    if (objectName == QLatin1String("checkBoxShowSubOrg"))
        return m_pShowSubOrg;
    return m_mapButtons.value(objectName);
}

bool AIPersonManage::isCardMode() const
{
    return m_pStacked->currentIndex() == 0;
}

QList<KtTableColumn> AIPersonManage::buildTableHeader() const
{
    return {{faceTr("TK_Id"), 0.1, 1},
            {faceTr("TK_Name"), 0.1, 4},
            {faceTr("TK_Gender"), 0.05, 4},
            {faceTr("TK_Birthday"), 0.1, 6},
            {faceTr("TK_IDcard"), 0.15, 4},
            {faceTr("TK_Type"), 0.1, 4},
            {faceTr("TK_FaceLib"), 0.15, 4},
            {faceTr("TK_ValidTime"), 0.2, 4},
            {faceTr(m_bGuardianMode ? "TK_GuardianAccount" : "TK_Remark"), 0.1, 4},
            {faceTr("TK_Operation"), 0.1, 4}};
}

void AIPersonManage::updateUI()
{
    m_pTable->updateHeaderLabels(buildTableHeader());
    m_pPageTool->updateTexts();
    updateTexts();
}

void AIPersonManage::updateTexts()
{
    setTitle(faceTr("TK_PersonManage"));
    m_pFaceLabel->setText(faceTr("TK_FaceLib"));
    m_pAddLibIcon->setToolTip(faceTr("TK_AddLib"));
    for (const ToolButton &b : kTitleButtons)
        m_mapButtons.value(QLatin1String(b.name))->setText(faceTr(b.key));
    for (const ToolButton &b : kToolButtons) {
        QPushButton *button = m_mapButtons.value(QLatin1String(b.name));
        if (b.iconOnly)
            button->setToolTip(faceTr(b.key));
        else
            button->setText(faceTr(b.key));
    }
    m_pShowSubOrg->setText(faceTr("TK_ShowSubOrg"));
}

void AIPersonManage::retranslateTexts()
{
    updateUI();
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void AIPersonManage::doAfterWidgetShow()
{
    qDebug() << "AIPersonManage::doAfterWidgetShow ";
}

void AIPersonManage::slot_refreshWidget()
{
    m_bFirstShow = true;
}

void AIPersonManage::on_copyPushButton_clicked() { }

// ---- library selection and privileges ----

void AIPersonManage::slotTreeSelect(int LibId)
{
    if (LibId == LibTreeView::kTempLibId) {
        m_pStackedLib->setCurrentWidget(m_pTempLibPage);
        m_nLibId = LibId;
        m_curLibNode = m_pLibTree->getCurrentNode();
        m_pTempLibPage->refreshFirstPage();
        return;
    }
    m_pStackedLib->setCurrentWidget(m_pPersonPage);
    m_nLibId = LibId;
    m_curLibNode = m_pLibTree->getCurrentNode();
    if (m_curLibNode.id > 0)
        m_pLibName->setText(m_curLibNode.name);
    applyPrivilege(m_curLibNode.privilege);
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void AIPersonManage::slotNoGroup()
{
    applyPrivilege(-99999);
}

void AIPersonManage::setWidgetsVisible(const QStringList &names, bool visible)
{
    for (const QString &name : names)
        if (QWidget *w = toolButton(name))
            w->setVisible(visible);
}

void AIPersonManage::applyPrivilege(int mask)
{
    m_nOperatorType = 0;
    bool add = false, remove = false, edit = false, view = false;
    splitMaskBits(mask, add, remove, edit, view);
    setWidgetsVisible({QStringLiteral("addlibPushButton"), QStringLiteral("pushButtonAddLib"),
                       QStringLiteral("enterPushButton")},
                      add);
    setWidgetsVisible({QStringLiteral("deletePushButton"), QStringLiteral("pushButtonDeleteLib")},
                      remove);
    if (remove)
        m_nOperatorType = KtOperatorDelete;
    setWidgetsVisible({QStringLiteral("pushButtonEditLib")}, edit);
    if (edit)
        m_nOperatorType += KtOperatorEdit;
    m_pTable->resetOperatorType(m_nOperatorType == 0 ? int(KtOperatorNone) : m_nOperatorType);
    // A library granting anything shows the list controls again; none hides them.
    const bool any = add || remove || edit || view;
    setWidgetsVisible({QStringLiteral("exportPushButton"), QStringLiteral("importPushButton"),
                       QStringLiteral("pushButtonSearch"), QStringLiteral("marginPushButton"),
                       QStringLiteral("listPushButton"), QStringLiteral("pushButtonSetLib"),
                       QStringLiteral("line_2")},
                      any);
}

// ---- the person query ----

bool AIPersonManage::queryPage(int pageNum, int pageSize)
{
    const std::vector<int> ids {m_nLibId};
    if (isCardMode())
        clearFlowLayout();
    return slotGetPerson(ids, pageNum, pageSize);
}

bool AIPersonManage::slotGetPerson(const std::vector<int> &Idlist, int pageNum, int pageSize)
{
    const quint64 query = currentQuery();
    QElapsedTimer timer;
    timer.start();
    m_archiveRequest.setListGroupID(Idlist);
    m_archiveRequest.page_number = pageNum;
    m_archiveRequest.page_size = pageSize;
    m_archiveRequest.include_sub_groups_flag = m_bShowSubLibraries;
    m_archiveRequest.user_id = int(ZrpClient::instance()->getUserId());
    m_archiveRequest.flag_field = 1;
    m_archiveRequest.source_field = 1;
    ParlexGetArchiveResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    ParlexGetArchiveRequestMessage request = m_archiveRequest;
    QPointer<AIPersonManage> self(this);
    const bool ok = ai->getArchive(request, response);
    // The event loop ran meanwhile: another library or page asked for since takes over.
    if (!self || !isCurrentQuery(query))
        return ok;
    if (!ok) {
        setTips(faceTr("TK_GetPersonFailed :") + ai->getErrorString(), 2);
        m_pTable->clearTable();
        qDebug() << "AIPersonManage::slotGetPerson load time " << timer.elapsed();
        return false;
    }
    m_vecArchives = response.archives;
    m_mapArchivePictures = response.face_picture_map;
    // The answer's own lists: adding a card runs the event loop, and a page asked meanwhile
    // replaces the members.
    const auto &archives = response.archives;
    const auto &pictures = response.face_picture_map;
    for (const ParlexArchive &a : archives) {
        const auto it = pictures.find(a.get_id());
        ParlexPersonFaceInfo info;
        info.set_person_id(a.get_id());
        info.set_person_group_id(a.get_archive_group_id());
        if (it == pictures.end() || it->second.empty()) {
            // A person without a face picture still gets its card, with the placeholder.
            if (isCardMode())
                slotAddWidget(info);
        } else {
            info.set_face_picture_path(it->second.front());
            if (isCardMode())
                downloadPic(QString::fromStdString(info.get_face_picture_path()), info);
        }
        // Adding a card runs the event loop: a library or page asked for meanwhile shows its
        // own cards, and this page adds no more of its own.
        if (!self || !isCurrentQuery(query))
            return true;
    }
    if (isCardMode()) {
        qDebug() << "AIPersonManage::slotGetPerson break time " << timer.elapsed();
        return true;
    }
    m_pTable->setTableData(buildTableRows((pageNum - 1) * pageSize + 1));
    qDebug() << "AIPersonManage::slotGetPerson load time " << timer.elapsed();
    return true;
}

QList<KtTableDataList> AIPersonManage::buildTableRows(int first) const
{
    auto cell = [](const QString &text) {
        KtTableData d;
        d.m_strText = text;
        d.m_nOperatorType = KtOperatorNone;
        return d;
    };
    QList<KtTableDataList> rows;
    int index = 0;
    for (const ParlexArchive &a : m_vecArchives) {
        KtTableDataList row;
        KtTableData number = cell(QString::number(first + index++));
        number.m_bEnabled = true;
        number.m_strDataId = QString::number(a.get_id());
        row << number;
        row << cell(QString::fromStdString(a.get_name()));
        const int gender = a.get_gender();
        row << cell(gender == 1           ? faceTr("TK_Male")
                            : gender == 2 ? faceTr("TK_female")
                                          : QString());
        const QString birthday = QString::fromStdString(a.get_birthday());
        row << cell(birthday.size() > 10 ? birthday.left(10) : birthday);
        row << cell(QString::fromStdString(a.get_certificate_no()));
        QString type;
        if (const ParlexPersonType *t =
                    ZrpClient::instance()->getPersonTypeById(a.get_archive_type_code()))
            type = AppTranslationHelper::recordText(t->get_type_name());
        else
            qDebug() << "invalide  type id" << a.get_archive_type_code();
        row << cell(type);
        row << cell(m_pLibTree->getLibPath(a.get_archive_group_id(), 1));
        const QString begin = QString::fromStdString(a.get_valid_time_begin());
        const QString end = QString::fromStdString(a.get_valid_time_end());
        switch (PersonLibraryRules::getValidityState(begin, end)) {
        case 0:
            row << cell(faceTr("TK_PermanentValidity"));
            break;
        case 1:
            row << cell(faceTr("TK_HaveExpired"));
            break;
        default:
            row << cell(begin + QLatin1Char('~') + end);
            break;
        }
        row << cell(m_bGuardianMode ? QString::fromStdString(ZRP_TransDecrypt(a.get_OutGuardian()))
                                    : QString::fromStdString(a.get_address()));
        rows << row;
    }
    return rows;
}

// ---- modes ----

void AIPersonManage::on_listPushButton_clicked()
{
    m_pStacked->setCurrentIndex(1);
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void AIPersonManage::on_marginPushButton_clicked()
{
    m_pStacked->setCurrentIndex(0);
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void AIPersonManage::slotRefreshTable()
{
    slotGoToPage(1, m_pPageTool->getPageSize());
}

// ---- cards ----

void AIPersonManage::downloadPic(const QString &path, const ParlexPersonFaceInfo &info)
{
    if (path.isEmpty()) {
        qDebug() << "AIPersonManage::downloadPic isEmpty";
        setTips(faceTr("TK_DownloadFailed"), 2);
        return;
    }
    // A name the picture cache refuses is not fetched.
    const QString local = PictureCachePath::forPlatform(path);
    if (local.isEmpty()) {
        slotAddWidget(info); // a placeholder card: the person is still shown
        return;
    }
    FileTransTask task;
    task.init(int(ZrpClient::instance()->getLoginHandle()), {{local, path}}, 0, this, nullptr,
              info.get_person_id());
    const int id = FileTransThread::instance()->addTransTask(task);
    if (id == FileTransThread::kRefused) {
        setTips(faceTr("TK_DownloadFailed"), 2);
        ParlexPersonFaceInfo placeholder = info;
        placeholder.set_face_picture_path(std::string());
        slotAddWidget(placeholder); // the person keeps its card
        return;
    }
    m_mapDownloads.insert(id, info);
}

bool AIPersonManage::event(QEvent *event)
{
    if (!event)
        return true;
    if (int(event->type()) == 1004) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event)) {
            onPicDownloaded(trans);
            return true;
        }
    }
    return BaseWidget::event(event);
}

void AIPersonManage::onPicDownloaded(FileTransStateEvent *event)
{
    if (event->m_nTransType != 0 || !m_mapDownloads.contains(event->m_nTaskId))
        return;
    ParlexPersonFaceInfo info = m_mapDownloads.value(event->m_nTaskId);
    if (event->m_nUserIndex != info.get_person_id())
        return;
    if (event->m_nProgress == -1) {
        m_mapDownloads.remove(event->m_nTaskId);
        info.set_face_picture_path(std::string()); // the placeholder picture
        slotAddWidget(info);
        return;
    }
    if (!event->m_bSuccess)
        return;
    m_mapDownloads.remove(event->m_nTaskId);
    slotAddWidget(info);
}

const ParlexArchive *AIPersonManage::findArchive(int id) const
{
    for (const ParlexArchive &a : m_vecArchives)
        if (a.get_id() == id)
            return &a;
    return nullptr;
}

void AIPersonManage::slotAddWidget(const ParlexPersonFaceInfo &FaceInfo)
{
    const ParlexArchive *person = findArchive(FaceInfo.get_person_id());
    if (!person)
        return;
    if (!m_mapShownFaces.contains(FaceInfo.get_person_id())) {
        m_mapShownFaces.insert(FaceInfo.get_person_id(), FaceInfo.get_face_picture_path());
        auto *card = new Piclab(this);
        card->setType(5);
        card->setFirstLabelText(QString::fromStdString(person->get_name()));
        const QString remote = QString::fromStdString(FaceInfo.get_face_picture_path());
        const QString local = remote.isEmpty() ? QString() : PictureCachePath::forPlatform(remote);
        card->setPicture(local.isEmpty() ? QString::fromLatin1(kUnloadedFace) : local);
        connect(card, &Piclab::signalDelete, this, &AIPersonManage::slotDeletePerson);
        connect(card, &Piclab::signalEdit, this, &AIPersonManage::slotEditPerson);
        m_mapCards.insert(card, FaceInfo);
        m_pFlow->addWidget(card);
    }
    while (m_pFlow->count() > m_mapCards.size()) {
        m_pFlow->removeItemAt(0);
        NestedEventLoop::processEvents();
    }
    if (m_mapCards.size() % 3 == 0)
        NestedEventLoop::processEvents();
}

void AIPersonManage::clearFlowLayout()
{
    m_pFlow->clear();
    const QList<Piclab *> cards = m_mapCards.keys();
    m_mapCards.clear();
    m_mapShownFaces.clear();
    // Downloads still running belong to the previous page.
    m_mapDownloads.clear();
    qDeleteAll(cards);
    qDebug() << "AIPersonManage::clearFlowLayout";
}
