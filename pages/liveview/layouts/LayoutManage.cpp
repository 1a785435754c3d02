#include "pages/liveview/layouts/LayoutManage.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/liveview/layouts/LayoutIconPath.h"
#include "pages/liveview/layouts/LayoutWindow.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/layouts/KtLayoutManager.h"
#include "serverlink/layouts/ZRPClientLayoutManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/layout/KtListWidget.h"
#include "widgets/tree/KtTreeView.h"
#include "widgets/tree/Node.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QVBoxLayout>

namespace {

// Channel privilege a layout's channels need (live view).
constexpr int kLivePrivilege = 1;
// Device filter of the layout tree: leaves out the device kinds that show no live video.
constexpr int kLayoutTreeFilter = 14;

struct SplitButton
{
    const char *objectName;
    const char *toolTip;
    int mode;
};

const SplitButton kSplitButtons[] = {
        {"pushButtonLayout1", "TK_OneLayout", 0},
        {"pushButton_twoLayout", "TK_TwoLayout", 12},
        {"pushButtonLayout2", "TK_FourLayout", 1},
        {"pushButtonLayout3", "TK_SixLayout", 2},
        {"pushButtonLayout4", "TK_OneAndFiveLayout", 3},
        {"pushButtonLayout5", "TK_EightLayout", 4},
        {"pushButtonLayout6", "TK_NineLayout", 5},
        {"pushButtonLayout7", "TK_SixteenLayout", 6},
        {"pushButtonLayout8", "TK_ThirtytwoLayout", 7},
        {"pushButtonLayout9", "TK_SixtyfourLayout", 8},
};

QString trKey(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

LayoutManage::LayoutManage(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    m_pDeleteConfirm = new KtMessageDialog(this);
    m_pSaveBeforeAdd = new KtMessageDialog(this);
    m_nOperation = OperationNone;
    m_objCurrent.clear();
    initForm();
}

LayoutManage::~LayoutManage() = default;

const QVector<int> &LayoutManage::splitModes()
{
    static const QVector<int> modes = [] {
        QVector<int> out;
        for (const SplitButton &b : kSplitButtons)
            out.append(b.mode);
        return out;
    }();
    return modes;
}

QPushButton *LayoutManage::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

void LayoutManage::buildForm()
{
    setObjectName(QStringLiteral("LayoutManage"));
    setAttribute(Qt::WA_StyledBackground);
    resize(1198, 610);
    auto *page = new QHBoxLayout(this);
    page->setSpacing(5);
    page->setContentsMargins(4, 4, 0, 0);

    // List column.
    m_pListColumn = new QWidget(this);
    m_pListColumn->setObjectName(QStringLiteral("layoutlistWidget"));
    auto *listLayout = new QVBoxLayout(m_pListColumn);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto *titleBar = new QWidget(m_pListColumn);
    titleBar->setObjectName(QStringLiteral("widgetTitle"));
    titleBar->setMinimumHeight(36);
    auto *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(8, 0, 0, 0);
    m_pListTitle = new QLabel(titleBar);
    m_pListTitle->setObjectName(QStringLiteral("labelLayoutList"));
    m_pAddItem = makeButton(titleBar, "pushButtonAddItem");
    m_pAddItem->setFixedHeight(30);
    titleLayout->addWidget(m_pListTitle);
    titleLayout->addStretch(1);
    titleLayout->addWidget(m_pAddItem);
    m_pList = new KtListWidget(m_pListColumn);
    m_pList->setObjectName(QStringLiteral("listWidgetLayout"));
    listLayout->addWidget(titleBar);
    listLayout->addWidget(m_pList, 1);
    page->addWidget(m_pListColumn);

    // Placeholder while no layout is open.
    m_pPlaceholder = new QWidget(this);
    m_pPlaceholder->setObjectName(QStringLiteral("widget_6"));
    auto *placeLayout = new QHBoxLayout(m_pPlaceholder);
    m_pAddLayout = makeButton(m_pPlaceholder, "pushButtonAddLayout");
    m_pAddLayout->setFixedSize(166, 166);
    placeLayout->addWidget(m_pAddLayout, 0, Qt::AlignCenter);
    page->addWidget(m_pPlaceholder, 1);

    // Editor.
    m_pEditor = new QWidget(this);
    m_pEditor->setObjectName(QStringLiteral("widget_2"));
    auto *editor = new QVBoxLayout(m_pEditor);
    editor->setContentsMargins(20, 20, 20, 0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(15, 0, 0, 0);
    m_pTitle = new QLabel(m_pEditor);
    m_pTitle->setObjectName(QStringLiteral("labelTitleText"));
    m_pEdit = makeButton(m_pEditor, "pushButtonEdit");
    m_pDelete = makeButton(m_pEditor, "pushButtonDelete");
    m_pSave = makeButton(m_pEditor, "pushButtonSave");
    m_pCancel = makeButton(m_pEditor, "pushButtonCancel");
    titleRow->addWidget(m_pTitle, 1);
    for (QPushButton *b : {m_pEdit, m_pDelete, m_pSave, m_pCancel})
        titleRow->addWidget(b);
    editor->addLayout(titleRow);
    m_pLine = new QFrame(m_pEditor);
    m_pLine->setObjectName(QStringLiteral("line"));
    m_pLine->setFrameShape(QFrame::HLine);
    m_pLine->setFrameShadow(QFrame::Sunken);
    m_pLine->setLineWidth(1);
    editor->addWidget(m_pLine);

    auto *body = new QHBoxLayout;
    body->setSpacing(20);
    m_pDeviceColumn = new QWidget(m_pEditor);
    m_pDeviceColumn->setObjectName(QStringLiteral("widget_3"));
    auto *deviceLayout = new QVBoxLayout(m_pDeviceColumn);
    deviceLayout->setContentsMargins(0, 10, 0, 25);
    m_pDeviceTitle = new QLabel(m_pDeviceColumn);
    m_pDeviceTitle->setObjectName(QStringLiteral("labelDevice"));
    m_pDeviceTitle->setFixedHeight(40);
    m_pTree = new KtTreeView(m_pDeviceColumn);
    m_pTree->setObjectName(QStringLiteral("treeViewOrganization"));
    deviceLayout->addWidget(m_pDeviceTitle);
    deviceLayout->addWidget(m_pTree, 1);
    body->addWidget(m_pDeviceColumn);

    auto *layoutColumn = new QWidget(m_pEditor);
    layoutColumn->setObjectName(QStringLiteral("widget_4"));
    auto *columnLayout = new QVBoxLayout(layoutColumn);
    columnLayout->setContentsMargins(15, 0, 0, 15);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(15);
    m_pNameCaption = new QLabel(layoutColumn);
    m_pNameCaption->setObjectName(QStringLiteral("labelLayoutName"));
    m_pNameLabel = new QLabel(layoutColumn);
    m_pNameLabel->setObjectName(QStringLiteral("labelName"));
    m_pNameEdit = new QLineEdit(layoutColumn);
    m_pNameEdit->setObjectName(QStringLiteral("lineEditName"));
    m_pNameEdit->setMinimumWidth(80);
    m_pIntervalCaption = new QLabel(layoutColumn);
    m_pIntervalCaption->setObjectName(QStringLiteral("labelInterval"));
    m_pTimeLabel = new QLabel(layoutColumn);
    m_pTimeLabel->setObjectName(QStringLiteral("labelTime"));
    m_pTimeCombo = new QComboBox(layoutColumn);
    m_pTimeCombo->setObjectName(QStringLiteral("comboBoxTime"));
    m_pTimeCombo->setMinimumWidth(100);
    for (QWidget *w : {static_cast<QWidget *>(m_pNameCaption), static_cast<QWidget *>(m_pNameLabel),
                       static_cast<QWidget *>(m_pNameEdit)}) {
        w->setFixedHeight(30);
        nameRow->addWidget(w);
    }
    nameRow->addSpacing(30);
    for (QWidget *w :
         {static_cast<QWidget *>(m_pIntervalCaption), static_cast<QWidget *>(m_pTimeLabel),
          static_cast<QWidget *>(m_pTimeCombo)}) {
        w->setFixedHeight(30);
        nameRow->addWidget(w);
    }
    nameRow->addStretch(1);
    columnLayout->addLayout(nameRow);
    m_pLayoutWindow = new LayoutWindow(layoutColumn);
    m_pLayoutWindow->setObjectName(QStringLiteral("widgetLayout"));
    columnLayout->addWidget(m_pLayoutWindow, 1);
    m_pSplitButtons = new QWidget(layoutColumn);
    m_pSplitButtons->setObjectName(QStringLiteral("widget_5"));
    auto *splitLayout = new QHBoxLayout(m_pSplitButtons);
    splitLayout->setSpacing(0);
    splitLayout->setContentsMargins(0, 0, 0, 0);
    for (const SplitButton &b : kSplitButtons) {
        QPushButton *button = makeButton(m_pSplitButtons, b.objectName);
        button->setFixedSize(40, 40);
        splitLayout->addWidget(button);
        m_vecSplitButtons.append(button);
    }
    splitLayout->addStretch(1);
    columnLayout->addWidget(m_pSplitButtons);
    body->addWidget(layoutColumn, 1);
    editor->addLayout(body, 1);
    page->addWidget(m_pEditor, 1);
}

void LayoutManage::initForm()
{
    BaseHelper::setWidgetStyle(m_pTitle, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(m_pDeviceTitle, BaseHelper::StyleTitleLevel2);
    BaseHelper::setWidgetStyle(m_pListTitle, BaseHelper::StyleToolBoxTitle);
    for (QPushButton *b : {m_pEdit, m_pDelete, m_pSave, m_pCancel})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleLightButton);
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    retranslateTexts();
    setEmptyState();

    loadList();
    connect(m_pList, &KtListWidget::clickedLayout, this, &LayoutManage::slot_selectedLayout,
            Qt::UniqueConnection);
    fillDeviceTree();

    // Letters, digits and marks other than these.
    m_pNameEdit->setValidator(
            new QRegExpValidator(QRegExp(QStringLiteral("^[^\\\\/\"'%<>&|=+*?:,()$@#^!;]+$"),
                                         Qt::CaseSensitive, QRegExp::RegExp),
                                 m_pNameEdit));
    fillPollingTimes(true);
    m_pList->setDragEnabled(false);
    m_pCancel->setIcon(QIcon(QStringLiteral(":images/default/organization/cancel.svg")));
    m_pSave->setIcon(QIcon(QStringLiteral(":images/default/organization/saved.svg")));
    m_pEdit->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/edit_16.png")));
    m_pDelete->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));

    connect(ZRPClientLayoutManager::instance(), &CuZRPClientManager::addLayoutInfo, this,
            &LayoutManage::slot_addLayoutInfo, Qt::UniqueConnection);
    connect(m_pAddItem, &QPushButton::clicked, this, &LayoutManage::slot_add, Qt::UniqueConnection);
    connect(m_pAddLayout, &QPushButton::clicked, this, &LayoutManage::slot_add,
            Qt::UniqueConnection);
    connect(this, &LayoutManage::sendLayoutType, m_pLayoutWindow,
            &LayoutWindow::slot_setLayoutModel, Qt::UniqueConnection);
    connect(this, &LayoutManage::sendSelectedLayout, m_pLayoutWindow,
            &LayoutWindow::slot_sendSelectedLayout, Qt::UniqueConnection);
    for (int i = 0; i < m_vecSplitButtons.size(); ++i)
        connect(m_vecSplitButtons.at(i), &QPushButton::clicked, this,
                [this, i] { slot_splitMode(i); });
    connect(m_pSave, &QPushButton::clicked, this, &LayoutManage::slot_save, Qt::UniqueConnection);
    m_pSubmit = new SubmitWait(this, {m_pSave, m_pCancel, m_pEdit, m_pDelete});
    connect(m_pCancel, &QPushButton::clicked, this, &LayoutManage::slot_cancel,
            Qt::UniqueConnection);
    connect(m_pEdit, &QPushButton::clicked, this, &LayoutManage::slot_edit, Qt::UniqueConnection);
    connect(m_pDelete, &QPushButton::clicked, this, &LayoutManage::slot_delete,
            Qt::UniqueConnection);
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &LayoutManage::slot_signalDeviceInfoChanged, Qt::UniqueConnection);
}

void LayoutManage::retranslateTexts()
{
    m_pListTitle->setText(trKey("TK_LayoutList"));
    m_pEdit->setText(trKey("TK_Edit"));
    m_pDelete->setText(trKey("TK_Delete"));
    m_pDeviceTitle->setText(trKey("TK_Device"));
    m_pNameCaption->setText(trKey("TK_LayoutName"));
    m_pIntervalCaption->setText(trKey("TK_Interval"));
    m_pSave->setText(trKey("TK_Save"));
    m_pCancel->setText(trKey("TK_Cancel"));
    m_pAddItem->setToolTip(trKey("TK_Add"));
    m_pAddLayout->setToolTip(trKey("TK_Add"));
    for (int i = 0; i < m_vecSplitButtons.size(); ++i)
        m_vecSplitButtons.at(i)->setToolTip(trKey(kSplitButtons[i].toolTip));
    m_pTitle->setText(trKey("TK_NewLayout") + QStringLiteral("*"));
    m_pNameEdit->setText(trKey("TK_NewLayout"));
    fillPollingTimes(offersFiveSeconds(m_objCurrent.getDivisionModel()));
    if (m_pTimeCombo->currentIndex() == 0)
        m_pTimeLabel->setText(trKey("TK_NoUse"));
    if (m_pTree->model()) {
        ZrpClient::instance()->fillOrgaCheckTree(m_pTree);
        ZrpClient::instance()->fillDeviceTree(m_pTree);
    }
}

QString LayoutManage::pollingTimeText(int code)
{
    switch (code) {
    case 1:
        return trKey("TK_FiveSec");
    case 2:
        return trKey("TK_TenSec");
    case 3:
        return trKey("TK_ThirtySec");
    case 4:
        return trKey("TK_sixtySec");
    default:
        return trKey("TK_NoUse");
    }
}

void LayoutManage::fillPollingTimes(bool offerFiveSeconds)
{
    const int index = m_pTimeCombo->currentIndex();
    const QVariant data = m_pTimeCombo->currentData();
    const int code = data.isValid() ? data.toInt() : 0;
    m_pTimeCombo->clear();
    m_pTimeCombo->addItem(trKey("TK_NoUse"), 0);
    if (offerFiveSeconds)
        m_pTimeCombo->addItem(trKey("TK_FiveSec"), 1);
    m_pTimeCombo->addItem(trKey("TK_TenSec"), 2);
    m_pTimeCombo->addItem(trKey("TK_ThirtySec"), 3);
    m_pTimeCombo->addItem(trKey("TK_sixtySec"), 4);
    const int same = m_pTimeCombo->findData(code);
    m_pTimeCombo->setCurrentIndex(same >= 0 ? same : qBound(0, index, m_pTimeCombo->count() - 1));
}

void LayoutManage::appendItem(const KtLayoutInfo &layout, bool selected)
{
    m_pList->addLayoutItem(QVariant::fromValue(layout), QString::fromUtf8(layout.getName()),
                           QIcon(layoutIconPath(layout.getDivisionModel(), false)), selected);
}

void LayoutManage::loadList()
{
    QVector<KtLayoutInfo> layouts;
    KtLayoutManager::instance()->listLayouts(layouts);
    for (const KtLayoutInfo &layout : qAsConst(layouts))
        appendItem(layout, false);
}

void LayoutManage::fillDeviceTree()
{
    ZrpClient *client = ZrpClient::instance();
    client->fillOrgaTree(m_pTree);
    // The tree's own copy is filtered: the client's device cache stays as it is.
    std::vector<ParlexDevice> devices = client->getDevices();
    client->filterDevices(devices, kLayoutTreeFilter);
    QVector<Node> nodes;
    client->initDeviceTree(devices, client->getChannelList(), kLivePrivilege, nodes);
    m_pTree->appendItemData(nodes, true);
    m_pTree->expandAllNodes();
    m_pTree->setDragEnabled(true);
    m_pTree->setMultiSelection(false);
    connect(client, &ZrpClient::signalDeviceInfoChanged, this, &LayoutManage::slotDeviceInfoChanged,
            Qt::UniqueConnection);
}

void LayoutManage::setViewState()
{
    for (QWidget *w : {static_cast<QWidget *>(m_pNameLabel), static_cast<QWidget *>(m_pTimeLabel),
                       static_cast<QWidget *>(m_pEdit), static_cast<QWidget *>(m_pDelete)})
        w->show();
    for (QWidget *w : {m_pPlaceholder, m_pSplitButtons, static_cast<QWidget *>(m_pCancel),
                       static_cast<QWidget *>(m_pSave), m_pDeviceColumn,
                       static_cast<QWidget *>(m_pNameEdit), static_cast<QWidget *>(m_pTimeCombo)})
        w->hide();
}

void LayoutManage::setEditState()
{
    for (QWidget *w : {m_pSplitButtons, static_cast<QWidget *>(m_pCancel),
                       static_cast<QWidget *>(m_pSave), m_pDeviceColumn,
                       static_cast<QWidget *>(m_pNameEdit), static_cast<QWidget *>(m_pTimeCombo)})
        w->show();
    for (QWidget *w :
         {static_cast<QWidget *>(m_pNameLabel), static_cast<QWidget *>(m_pTimeLabel),
          m_pPlaceholder, static_cast<QWidget *>(m_pEdit), static_cast<QWidget *>(m_pDelete)})
        w->hide();
}

void LayoutManage::setEmptyState()
{
    m_pPlaceholder->show();
    m_pEditor->hide();
}

void LayoutManage::startNewLayout()
{
    m_nOperation = OperationAdd;
    setEditState();
    m_pEditor->show();
    m_pTitle->setText(trKey("TK_NewLayout") + QStringLiteral("*"));
    m_pNameEdit->setText(trKey("TK_NewLayout"));
    m_pTimeCombo->setCurrentIndex(0);
    m_pLayoutWindow->setLayoutMode(1);
}

void LayoutManage::showLayoutDetails(const KtLayoutInfo &layout, bool editable)
{
    const QString name = QString::fromUtf8(layout.getName());
    m_pTitle->setText(name);
    m_pNameLabel->setText(name);
    m_pTimeLabel->setText(pollingTimeText(layout.getPollingTime()));
    emit sendSelectedLayout(layout.getWindows(), layout.getDivisionModel(), editable);
}

void LayoutManage::slot_add()
{
    if (m_pSave->isVisible()) {
        m_pSaveBeforeAdd->disconnect();
        connect(m_pSaveBeforeAdd, &KtMessageDialog::signalConfirmed, this,
                &LayoutManage::slot_confirmToSave);
        connect(m_pSaveBeforeAdd, &KtMessageDialog::signalCanceled, this,
                &LayoutManage::slot_signalCanceled);
        m_pSaveBeforeAdd->showMessage(getTitle(), trKey("TK_SaveLayoutBeforeAdd"), 1);
        return;
    }
    startNewLayout();
}

void LayoutManage::slot_confirmToSave()
{
    if (!slot_save())
        return;
    m_pList->setCurrentItemSelected(false);
    m_objCurrent.clear();
    startNewLayout();
}

void LayoutManage::slot_signalCanceled()
{
    slot_cancel();
    m_pList->setCurrentItemSelected(false);
    m_objCurrent.clear();
    startNewLayout();
}

void LayoutManage::slot_selectedLayout(QVariant p_data)
{
    if (!p_data.canConvert<KtLayoutInfo>())
        return;
    m_pEditor->show();
    setViewState();
    const KtLayoutInfo layout = p_data.value<KtLayoutInfo>();
    if (layout.getId() == m_objCurrent.getId()) {
        const QString name = QString::fromUtf8(layout.getName());
        if (m_pTitle->text() != name)
            m_pTitle->setText(name);
        return;
    }
    m_objCurrent = layout;
    fillPollingTimes(offersFiveSeconds(layout.getDivisionModel()));
    showLayoutDetails(layout, false);
}

void LayoutManage::slot_edit()
{
    m_nOperation = OperationUpdate;
    setEditState();
    const QString name = QString::fromUtf8(m_objCurrent.getName());
    m_pTitle->setText(name + QStringLiteral(">") + trKey("TK_Edit"));
    m_pNameEdit->setText(name);
    const int index = m_pTimeCombo->findData(m_objCurrent.getPollingTime());
    m_pTimeCombo->setCurrentIndex(index >= 0 ? index : 0);
    m_pLayoutWindow->setEditable(true);
}

void LayoutManage::slot_splitMode(int index)
{
    if (index < 0 || index >= splitModes().size())
        return;
    const int mode = splitModes().at(index);
    fillPollingTimes(offersFiveSeconds(mode));
    emit sendLayoutType(mode);
}

bool LayoutManage::checkName(const QString &name)
{
    QString error;
    if (name.isEmpty()) {
        refuseInput(m_pNameEdit, trKey("TK_NameEmpty"));
        return false;
    }
    if (checkSpecialChar(name, error)) {
        refuseInput(m_pNameEdit, error.isEmpty() ? trKey("TK_WithSpecialChar") : error);
        return false;
    }
    if (!checkStringLength(name, error, 0, MaxNameLength)) {
        refuseInput(m_pNameEdit, trKey("TK_StrCanNotMoreThen") + QString::number(MaxNameLength));
        return false;
    }
    return true;
}

bool LayoutManage::slot_save()
{
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return false;
    KtLayoutInfo record;
    const QString name = m_pNameEdit->text();
    if (!checkName(name))
        return false;
    record.setId(m_objCurrent.getId());
    record.setName(name.toUtf8());
    record.setDivisionModel(m_pLayoutWindow->getLayoutMode());
    const QVariant code = m_pTimeCombo->currentData();
    record.setPollingTime(code.isValid() ? code.toInt() : 0);
    // A change keeps the note the layout has.
    record.setNote(m_nOperation == OperationUpdate ? m_objCurrent.getNote() : QByteArray());
    QVector<LayoutinfoStruct> windows;
    if (!m_pLayoutWindow->collectWindows(windows))
        return false;
    record.setWindows(windows);
    int result = -1;
    if (m_nOperation == OperationAdd)
        result = addNewLayout(record);
    else if (m_nOperation == OperationUpdate)
        result = updateCurrentLayout(record);
    if (result != 0) {
        qDebug() << "save layout failed, nRet = " << result;
        return false;
    }
    m_pLayoutWindow->setEditable(false);
    m_objCurrent = record;
    return true;
}

void LayoutManage::showError(const QString &text)
{
    KtMessageBoxFlowDownWidget::showMessage(text, this, KtMessageBoxFlowDownWidget::MessageError);
}

int LayoutManage::addNewLayout(KtLayoutInfo &record)
{
    const int result = KtLayoutManager::instance()->addLayout(record, kFunctionId);
    if (result != 0)
        showError(ZRPErrorCodeTranslator::instance()->translate(result));
    return result;
}

void LayoutManage::slot_addLayoutInfo(KtLayoutInfo &p_info, const int &p_nFunctionId)
{
    setViewState();
    KtLayoutInfo layout = p_info;
    reloadLayout(layout);
    const QString name = QString::fromUtf8(layout.getName());
    m_pTitle->setText(name);
    m_pNameLabel->setText(name);
    m_pTimeLabel->setText(pollingTimeText(layout.getPollingTime()));
    if (p_nFunctionId == kFunctionId)
        m_pList->clearItemSelection();
    appendItem(layout, p_nFunctionId == kFunctionId);
}

void LayoutManage::reloadLayout(KtLayoutInfo &layout)
{
    QVector<KtLayoutInfo> layouts;
    KtLayoutManager::instance()->listLayouts(layouts);
    for (const KtLayoutInfo &l : qAsConst(layouts))
        if (l.getId() == layout.getId()) {
            layout = l;
            return;
        }
}

int LayoutManage::updateCurrentLayout(KtLayoutInfo &record)
{
    const int result = KtLayoutManager::instance()->updateLayout(record);
    if (result != 0) {
        showError(trKey("TK_UpdateLayout") + QStringLiteral("(%1)").arg(result));
        return result;
    }
    setViewState();
    reloadLayout(record);
    const QString name = QString::fromUtf8(record.getName());
    m_pTitle->setText(name);
    m_pNameLabel->setText(name);
    m_pTimeLabel->setText(pollingTimeText(record.getPollingTime()));
    // The row of this layout only: others of the same name stay as they are.
    m_pList->updateLayoutInfo(record);
    const int row = m_pList->rowOfLayout(record.getId());
    if (row >= 0) {
        m_pList->clearItemSelection();
        m_pList->item(row)->setSelected(true);
    }
    return result;
}

void LayoutManage::slot_cancel()
{
    if (m_objCurrent.getId() < 0) {
        m_pPlaceholder->show();
        m_pEditor->hide();
        return;
    }
    setViewState();
    m_pLayoutWindow->setEditable(false);
    showLayoutDetails(m_objCurrent, false);
}

void LayoutManage::slot_delete()
{
    m_pDeleteConfirm->disconnect();
    connect(m_pDeleteConfirm, &KtMessageDialog::signalConfirmed, this,
            &LayoutManage::slot_confirmToDelete);
    m_pDeleteConfirm->showMessage(getTitle(), trKey("TK_LayoutDeleteConfim"), 1);
}

void LayoutManage::slot_confirmToDelete()
{
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    m_nOperation = OperationDelete;
    // Deleting needs neither a valid name nor channels: the stored layout goes as it is.
    if (m_objCurrent.getId() < 0)
        return;
    deleteCurrentLayout(m_objCurrent);
}

int LayoutManage::deleteCurrentLayout(const KtLayoutInfo &record)
{
    const int result = KtLayoutManager::instance()->deleteLayouts({record});
    if (result != 0) {
        showError(trKey("TK_DeleteLayout") + QStringLiteral("(%1)").arg(result));
        qDebug() << "save layout failed, nRet = " << result;
        return result;
    }
    setEmptyState();
    m_pList->removeLayoutItemById(record.getId());
    m_pList->clearItemSelection();
    m_objCurrent.clear();
    m_pLayoutWindow->clearWindows();
    return result;
}

void LayoutManage::slotDeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType)
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexDevice *cached = client->getDevicesById(device.get_id());
    if (!cached) {
        qInfo() << "slotDeviceInfoChanged failed! device not find!"
                << QString::fromStdString(device.get_device_name());
        return;
    }
    std::vector<ParlexDevice> one {*cached};
    client->filterDevices(one, kLayoutTreeFilter);
    QVector<Node> nodes;
    client->initDeviceTree(one, client->getChannelList(), kLivePrivilege, nodes);
    if (nodes.isEmpty())
        return;
    switch (operatorType) {
    case PARLEX_OPERATOR_ADD:
        m_pTree->appendItemData(nodes, true);
        break;
    case PARLEX_OPERATOR_DELETE:
        m_pTree->removeItemData(nodes);
        break;
    case PARLEX_OPERATOR_MODIFY:
        m_pTree->updateItemData(nodes);
        break;
    default:
        break;
    }
}

void LayoutManage::slot_signalDeviceInfoChanged(ParlexDevice device,
                                                ParlexOperatorType operatorType)
{
    if (operatorType != PARLEX_OPERATOR_DELETE)
        return;
    std::vector<ParlexChannel> channels;
    ZrpClient::instance()->getChannelsOfDevice(device.get_id(), channels);
    QVector<int> ids;
    for (const ParlexChannel &c : channels)
        ids.append(c.get_id());
    if (ids.isEmpty())
        return;
    m_pList->removeChannels(ids);
    QVariant data;
    if (m_objCurrent.getId() >= 0 && m_pList->findLayoutData(m_objCurrent, data)) {
        m_objCurrent = data.value<KtLayoutInfo>();
        showLayoutDetails(m_objCurrent, true);
    }
}

#include "moc_LayoutManage.cpp"
