// The plate library page: form, library selection and privileges, the paged plate query and
// the filter.
#include "pages/plates/LicensePlateLib.h"

#include "app/style/BaseHelper.h"
#include "pages/plates/AddLicensePlateInfo.h"
#include "pages/plates/AddLicensePlateLib.h"
#include "pages/plates/ExportLicensePlateInfo.h"
#include "pages/plates/LicensePlateLibTrreView.h"
#include "pages/plates/LicensePlateSearchDlg.h"
#include "pages/plates/PlateExportRun.h"
#include "pages/plates/PlateImportRun.h"
#include "pages/plates/PlateRules.h"
#include "pages/plates/PlatesTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/FilterTipsLab.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/settings/ArchiveGroupMask.h"
#include "widgets/sheet/ExcelSaveResult.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableView.h"

#include <QCheckBox>
#include <QDebug>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

struct PlatePageButton
{
    const char *name;
    const char *key;
    const char *icon;
    const char *disabledIcon;
};

const PlatePageButton kPlateLibButtons[] = {{"pushButtonAddLib", "TK_AddLicensePlateLib",
                                             ":/images/default/devmanage/add_16.png", nullptr},
                                            {"pushButtonDeleteLib", "TK_DeleteLicensePlateLib",
                                             ":/images/default/devmanage/delete_16.png", nullptr},
                                            {"pushButtonEditLib", "TK_EditLicensePlateLib",
                                             ":/images/default/devmanage/edit_16.png", nullptr}};

const PlatePageButton kPlateToolButtons[] = {
        {"enterPushButton", "TK_Add", ":/images/default/devmanage/add_16.png", nullptr},
        {"deletePushButton", "TK_Delete", ":/images/default/devmanage/delete_16.png", nullptr},
        {"importPushButton", "TK_Import", ":/images/default/ai/import_16.png", nullptr},
        {"exportPushButton", "TK_Export", ":/images/default/ai/export_16.png", nullptr},
        {"pushButtonSearch", "TK_Filter", ":/images/default/devmanage/sheet_filter.png", nullptr}};

QIcon platePageIcon(const char *icon, const char *disabled)
{
    QIcon i {QString(QLatin1String(icon))};
    if (disabled)
        i.addFile(QLatin1String(disabled), QSize(), QIcon::Disabled);
    return i;
}

const LibraryPageBase::Texts kPlateLibraryTexts = {3,
                                                   "TK_LicensePlateDeleteConfim",
                                                   "TK_LicensePlateGroupDeleteConfirm",
                                                   "TK_LicensePlateNotleaf",
                                                   "TK_LicensePlateLibBusy",
                                                   "TK_LicensePlateBusy"};

} // namespace

LicensePlateLib::LicensePlateLib(QWidget *parent)
    : LibraryPageBase(kPlateLibraryTexts, parent)
{
    buildForm();
    initForm();
    setTitle(plateTr("TK_LicensePlateLibManage"));
}

LicensePlateLib::~LicensePlateLib() = default;

void LicensePlateLib::buildForm()
{
    setObjectName(QStringLiteral("LicensePlateLib"));
    resize(958, 506);
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(10);

    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget"));
    left->setFixedWidth(240);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    QHBoxLayout *header = nullptr;
    QPushButton *addIcon = addLibraryHeader(left, leftLayout, &header);
    header->setContentsMargins(8, 0, 0, 0);
    m_pFaceLabel->setFixedHeight(36);
    m_mapButtons.insert(addIcon->objectName(), addIcon);
    m_pLibTree = new LicensePlateLibTrreView(left);
    m_pLibTree->setObjectName(QStringLiteral("libTreeWidget"));
    leftLayout->addWidget(m_pLibTree, 12);
    outer->addWidget(left);

    auto *right = new QVBoxLayout();
    right->setSpacing(6);
    auto *title = new QHBoxLayout();
    title->setSpacing(12);
    title->setContentsMargins(10, 0, 10, 0);
    m_pLibName = new QLabel(this);
    m_pLibName->setObjectName(QStringLiteral("libName"));
    m_pLibName->setMinimumSize(100, 35);
    m_pLibName->setIndent(20);
    m_pLibName->setTextFormat(Qt::PlainText);
    title->addWidget(m_pLibName);
    title->addStretch();
    for (const PlatePageButton &b : kPlateLibButtons) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(b.name));
        button->setIcon(platePageIcon(b.icon, b.disabledIcon));
        button->setMinimumSize(80, 30);
        m_mapButtons.insert(button->objectName(), button);
        title->addWidget(button);
    }
    right->addLayout(title);
    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);
    grid->setContentsMargins(0, 5, 10, 5);
    m_pLine = new QFrame(this);
    m_pLine->setObjectName(QStringLiteral("line_2"));
    m_pLine->setFrameShape(QFrame::HLine);
    m_pLine->setFrameShadow(QFrame::Sunken);
    int column = 0;
    for (const PlatePageButton &b : kPlateToolButtons) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(b.name));
        button->setIcon(platePageIcon(b.icon, b.disabledIcon));
        button->setMinimumSize(80, 30);
        m_mapButtons.insert(button->objectName(), button);
        grid->addWidget(button, 1, column++);
    }
    m_mapButtons.value(QStringLiteral("pushButtonSearch"))->setIconSize(QSize(20, 20));
    grid->setColumnStretch(column++, 1);
    m_pShowSubOrg = new QCheckBox(this);
    m_pShowSubOrg->setObjectName(QStringLiteral("checkBoxShowSubOrg"));
    grid->addWidget(m_pShowSubOrg, 1, column++);
    grid->addWidget(m_pLine, 0, 0, 1, column);
    right->addLayout(grid);
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("listWidgetMode"));
    watchRecords(m_pTable);
    m_pTable->setStyleSheet(QStringLiteral("border:none;"));
    right->addWidget(m_pTable, 1);
    m_pPageTool = new KtPageToolView(this);
    m_pPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    right->addWidget(m_pPageTool);
    outer->addLayout(right, 1);

    connectButtonsByName(m_mapButtons.values());
}

QWidget *LicensePlateLib::control(const QString &objectName) const
{
    if (objectName == QLatin1String("checkBoxShowSubOrg"))
        return m_pShowSubOrg;
    if (objectName == QLatin1String("line_2"))
        return m_pLine;
    return m_mapButtons.value(objectName);
}

void LicensePlateLib::initForm()
{
    qDebug() << "LicensePlateLib::initForm ";
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(m_pLibName, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(m_pFaceLabel, BaseHelper::StyleToolBoxTitle);
    // The light tool buttons, on which the accent-coloured icons show.
    for (const char *name : {"addlibPushButton", "pushButtonAddLib", "pushButtonEditLib",
                             "pushButtonDeleteLib", "pushButtonSearch", "enterPushButton",
                             "deletePushButton", "importPushButton", "exportPushButton"})
        BaseHelper::setWidgetStyle(m_mapButtons.value(QLatin1String(name)),
                                   BaseHelper::StyleLightButton);

    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &LicensePlateLib::slotOperatorButtonClicked);
    m_pTable->setTableHeader({{plateTr("TK_Id"), 0.1, 1},
                              {plateTr("TK_LicensePlate"), 0.25, 4},
                              {plateTr("TK_ValidTime"), 0.25, 4},
                              {plateTr("TK_Remark"), 0.2, 6},
                              {plateTr("TK_Operation"), 0.2, 4}},
                             true, KtOperatorEdit | KtOperatorDelete, true);

    connectLibrarySignals();
    connect(m_pLibTree, &LicensePlateLibTrreView::signalEditLib, this,
            &LicensePlateLib::slotEditLib);

    m_pExportDlg = new ExportLicensePlateInfo(this);
    m_pExportDlg->hide();
    connect(m_pExportDlg, &ExportLicensePlateInfo::signalStartExportLicensePlate, this,
            &LicensePlateLib::slot_StartExportLicensePlate);
    connect(m_pExportDlg, &ExportLicensePlateInfo::exportSuccess, this,
            [this](const QString &filePath) {
                KtMessageBoxFlowDownWidget::showMessage(
                        ExcelSaveResult::saved(filePath).report(plateTr("TK_ExportSuccess"),
                                                                QString()),
                        this, KtMessageBoxFlowDownWidget::MessageSuccess);
            });
    m_pImportRun = new PlateImportRun(this);
    m_pExportRun = new PlateExportRun(this);

    m_pSearchDlg = new LicensePlateSearchDlg(this);
    prepareFilterPopup(m_pSearchDlg);
    connect(m_pSearchDlg, &LicensePlateSearchDlg::startFilterSearch, this,
            &LicensePlateLib::slotStartFilterSearch);
    connect(m_pShowSubOrg, &QCheckBox::stateChanged, this,
            &LicensePlateLib::slotCheckBoxShowSubOrgChanged);
    updateUI();
    // Nothing is offered before a library is selected.
    applyPrivilege(0);
}

void LicensePlateLib::updateUI()
{
    m_pTable->updateHeaderLabels({{plateTr("TK_Id"), 0.1, 1},
                                  {plateTr("TK_LicensePlate"), 0.25, 4},
                                  {plateTr("TK_ValidTime"), 0.25, 4},
                                  {plateTr("TK_Remark"), 0.2, 6},
                                  {plateTr("TK_Operation"), 0.2, 4}});
    m_pPageTool->updateTexts();
    setUiTexts();
}

void LicensePlateLib::setUiTexts()
{
    setTitle(plateTr("TK_LicensePlateLibManage"));
    m_pFaceLabel->setText(plateTr("TK_LicensePlateLib"));
    m_mapButtons.value(QStringLiteral("addlibPushButton"))
            ->setToolTip(plateTr("TK_AddLicensePlateLib"));
    for (const PlatePageButton &b : kPlateLibButtons)
        m_mapButtons.value(QLatin1String(b.name))->setText(plateTr(b.key));
    for (const PlatePageButton &b : kPlateToolButtons)
        m_mapButtons.value(QLatin1String(b.name))->setText(plateTr(b.key));
    m_pShowSubOrg->setText(plateTr("TK_ShowSubOrg"));
}

void LicensePlateLib::retranslateTexts()
{
    slotRefreshList();
    updateUI();
    slotGoToPage(1, m_pPageTool->getPageSize());
}

bool LicensePlateLib::event(QEvent *event)
{
    // No confirm and cancel keys on this page; a closed page still ignores its events.
    if (isClosing())
        return BaseWidget::event(event);
    return QWidget::event(event);
}

void LicensePlateLib::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QPushButton *search = m_mapButtons.value(QStringLiteral("pushButtonSearch"));
    m_objSearchBtnPos = search->mapToGlobal(QPoint(0, 0));
    layoutFilterTips();
}

void LicensePlateLib::doAfterWidgetShow()
{
    // The tree selects a library as it loads, which loads that library's first page.
    if (m_pLibTree->libraryList().empty())
        m_pLibTree->initLibTree();
    m_vecLibNodes = libraryNodes();
    if (!m_vecLibNodes.isEmpty() && m_nCurLibId < 1)
        m_nCurLibId = m_vecLibNodes.first().id;
    if (m_nCurLibId > 0 && m_curLibNode.id < 1)
        slotGoToPage(1, m_pPageTool->getPageSize());
}

// ---- library selection and privileges ----

QStringList LicensePlateLib::buttonsOfMask(int mask)
{
    bool add = false, remove = false, edit = false, view = false;
    splitMaskBits(mask, add, remove, edit, view);
    QStringList shown;
    if (add)
        shown << QStringLiteral("addlibPushButton") << QStringLiteral("pushButtonAddLib")
              << QStringLiteral("enterPushButton");
    if (remove)
        shown << QStringLiteral("deletePushButton") << QStringLiteral("pushButtonDeleteLib");
    if (edit)
        shown << QStringLiteral("pushButtonEditLib");
    return shown;
}

void LicensePlateLib::applyPrivilege(int mask)
{
    const QStringList shown = buttonsOfMask(mask);
    for (const char *name : {"addlibPushButton", "pushButtonAddLib", "enterPushButton",
                             "deletePushButton", "pushButtonDeleteLib", "pushButtonEditLib"})
        m_mapButtons.value(QLatin1String(name))->setVisible(shown.contains(QLatin1String(name)));
    bool add = false, remove = false, edit = false, view = false;
    splitMaskBits(mask, add, remove, edit, view);
    // The row buttons follow the same rights.
    const int rowButtons = (edit ? int(KtOperatorEdit) : 0) | (remove ? int(KtOperatorDelete) : 0);
    m_pTable->resetOperatorType(rowButtons == 0 ? int(KtOperatorNone) : rowButtons);
    // Import adds plates: only where plates may be added.
    m_mapButtons.value(QStringLiteral("importPushButton"))->setEnabled(add);
}

void LicensePlateLib::slotTreeSelect(int LibId)
{
    m_nCurLibId = LibId;
    m_curLibNode = m_pLibTree->getCurrentNode();
    if (m_curLibNode.id >= 1)
        m_pLibName->setText(m_curLibNode.name);
    applyPrivilege(m_curLibNode.privilege);
    slotGoToPage(1, m_pPageTool->getPageSize());
    if (m_pLicensePlateInfoDlg && m_pLicensePlateInfoDlg->plateId() < 1)
        m_pLicensePlateInfoDlg->setLibraryId(m_nCurLibId);
}

// ---- the plate query ----

bool LicensePlateLib::prepareQuery()
{
    if (m_nCurLibId >= 1)
        return true;
    m_vecLicensePlates.clear();
    m_pTable->clearTable();
    return false;
}

bool LicensePlateLib::queryPage(int pageNum, int pageSize)
{
    return slotGetLicensePlate({m_nCurLibId}, pageNum, pageSize);
}

bool LicensePlateLib::slotGetLicensePlate(const std::vector<int> &Idlist, int pageNum, int pageSize)
{
    const quint64 query = currentQuery();
    QElapsedTimer timer;
    timer.start();
    ParlexGetArchiveRequestMessage request;
    request.setListGroupID(Idlist);
    request.page_number = pageNum;
    request.page_size = pageSize;
    request.include_sub_groups_flag = m_bShowSubLibraries;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.setArchiveName(m_strFilterPlate.toStdString());
    request.setNote(m_strFilterRemark.toStdString());
    ParlexGetArchiveResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    QPointer<LicensePlateLib> self(this);
    const bool ok = ai->getArchive(request, response);
    // The event loop ran meanwhile: another library or page asked for since takes over.
    if (!self || !isCurrentQuery(query))
        return ok;
    if (ok) {
        m_vecLicensePlates = response.archives;
        m_pTable->setTableData(PlateRules::tableRows(
                m_vecLicensePlates, PlateRules::firstRowNumber(pageNum, pageSize)));
        if (!isQuietReload())
            setTips(plateTr("TK_SearchFinished"), 1);
    } else {
        // Nothing of an earlier page stays to be acted on.
        m_vecLicensePlates.clear();
        m_pTable->clearTable();
        setTips(AppLanguageTr::withReason(plateTr("TK_GetPersonFailed :"), ai->getErrorString()),
                2);
    }
    qDebug() << "LicensePlateLib::slotGetLicensePlate load time " << timer.elapsed();
    return ok;
}

// ---- filter ----

void LicensePlateLib::on_pushButtonSearch_clicked()
{
    QPushButton *search = m_mapButtons.value(QStringLiteral("pushButtonSearch"));
    m_objSearchBtnPos = search->mapToGlobal(QPoint(0, 0));
    toggleFilterPopup(m_pSearchDlg, search);
}

void LicensePlateLib::slotStartFilterSearch(LicensePlateLibFilterParam filterParam)
{
    m_strFilterPlate = filterParam.strPlate;
    m_strFilterRemark = filterParam.strRemark;
    clearFilterTips();
    if (!m_strFilterPlate.isEmpty())
        m_listFilterTips << new FilterTipsLab(QStringLiteral(" ") + plateTr("TK_LicensePlate") +
                                                      QLatin1Char(':') + m_strFilterPlate,
                                              this);
    if (!m_strFilterRemark.isEmpty())
        m_listFilterTips << new FilterTipsLab(QStringLiteral(" ") + plateTr("TK_Remark") +
                                                      QLatin1Char(':') + m_strFilterRemark,
                                              this);
    for (FilterTipsLab *tip : qAsConst(m_listFilterTips))
        connect(tip, &FilterTipsLab::delbuttonclicked, this, &LicensePlateLib::FilterTipsclose);
    layoutFilterTips();
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void LicensePlateLib::layoutFilterTips()
{
    if (m_listFilterTips.isEmpty())
        return;
    QPushButton *search = m_mapButtons.value(QStringLiteral("pushButtonSearch"));
    const QPoint origin = search->mapTo(this, QPoint(0, 0));
    int x = origin.x() + search->width() + 25;
    const int y = origin.y() + 1 + (search->height() - m_listFilterTips.first()->height()) / 2;
    for (FilterTipsLab *tip : qAsConst(m_listFilterTips)) {
        tip->move(x, y);
        tip->show();
        tip->raise();
        x += tip->width() + 8;
    }
}

void LicensePlateLib::FilterTipsclose(QString strcontent)
{
    const QStringList parts = strcontent.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    if (parts.first().contains(plateTr("TK_LicensePlate")))
        m_pSearchDlg->clearFilterItem(0);
    else if (parts.first().contains(plateTr("TK_Remark")))
        m_pSearchDlg->clearFilterItem(1);
}
