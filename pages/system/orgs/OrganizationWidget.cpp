#include "pages/system/orgs/OrganizationWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "pages/system/orgs/DeviceInOrgaWidget.h"
#include "pages/system/orgs/OrgaFieldRules.h"
#include "pages/system/orgs/OrganizationAddWidget.h"
#include "pages/system/orgs/UserInOrgaWidget.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "serverlink/orgs/OrgaCodeRule.h"
#include "serverlink/orgs/ZrpClientOrgaManager.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDebug>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Log options of the organization changes.
constexpr int kLogOrgaDeleted = 3;
constexpr int kLogOrgaAdded = 4;
constexpr int kLogOrgaModified = 5;

QString orgaText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QString orgaNameOf(const ParlexGroup &orga)
{
    return QString::fromStdString(orga.get_group_name());
}

} // namespace

OrganizationWidget::OrganizationWidget(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

QString OrganizationWidget::createSubOrgaCode(int parentId)
{
    return OrgaCodeRule::createSubOrgaCode(parentId);
}

int OrganizationWidget::ancestorCount(int orgaId)
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexGroup *orga = client->getOrgaById(orgaId);
    int steps = 0;
    QSet<int> seen;
    while (orga && orga->get_group_parent_id() != orga->get_id()) {
        seen.insert(orga->get_id());
        ++steps;
        const int parentId = orga->get_group_parent_id();
        if (seen.contains(parentId))
            break;
        orga = client->getOrgaById(parentId);
    }
    return steps;
}

void OrganizationWidget::buildForm()
{
    setObjectName(QStringLiteral("OrganizationWidget"));
    resize(905, 240);
    setWindowTitle(QStringLiteral("Form"));
    auto *mainLayout = new QHBoxLayout(this);
    mainLayout->setObjectName(QStringLiteral("horizontalLayout"));
    mainLayout->setContentsMargins(2, 5, mainLayout->contentsMargins().right(),
                                   mainLayout->contentsMargins().bottom());

    auto *treePane = new QWidget(this);
    treePane->setObjectName(QStringLiteral("widgetOrgaTree"));
    auto *treeColumn = new QVBoxLayout(treePane);
    treeColumn->setObjectName(QStringLiteral("verticalLayout_3"));
    treeColumn->setSpacing(0);
    treeColumn->setContentsMargins(0, 0, 0, 0);
    auto *treeHeader = new QWidget(treePane);
    treeHeader->setObjectName(QStringLiteral("widget_2"));
    treeHeader->setFixedHeight(36);
    auto *treeHeaderRow = new QHBoxLayout(treeHeader);
    treeHeaderRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    treeHeaderRow->setContentsMargins(8, 0, 0, 0);
    m_pLabelOrga = new QLabel(treeHeader);
    m_pLabelOrga->setObjectName(QStringLiteral("labelOrga"));
    m_pButtonAdd = new QPushButton(treeHeader);
    m_pButtonAdd->setObjectName(QStringLiteral("pushButtonAdd"));
    m_pButtonAdd->setFocusPolicy(Qt::NoFocus);
    treeHeaderRow->addWidget(m_pLabelOrga);
    treeHeaderRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    treeHeaderRow->addWidget(m_pButtonAdd);
    m_pTreeViewOrga = new KtTreeView(treePane);
    m_pTreeViewOrga->setObjectName(QStringLiteral("treeViewOrga"));
    treeColumn->addWidget(treeHeader);
    treeColumn->addWidget(m_pTreeViewOrga);

    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout"));
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("widgetOrgaContent"));
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setObjectName(QStringLiteral("verticalLayout_2"));
    contentColumn->setContentsMargins(0, 0, 0, 0);
    auto *header = new QWidget(content);
    header->setObjectName(QStringLiteral("widget"));
    header->setMaximumHeight(40);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_pLabelOrgaInfo = new QLabel(header);
    m_pLabelOrgaInfo->setObjectName(QStringLiteral("labelOrgaInfo"));
    m_pLabelOrgaInfo->setMaximumHeight(40);
    headerRow->addWidget(m_pLabelOrgaInfo);
    headerRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto button = [header, headerRow](const char *name) {
        auto *b = new QPushButton(header);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        headerRow->addWidget(b);
        return b;
    };
    m_pButtonEdit = button("pushButtonEdit");
    m_pButtonSave = button("pushButtonSave");
    m_pButtonCancel = button("pushButtonCancel");
    m_pButtonDelete = button("pushButtonDelete");
    auto *line = new QFrame(content);
    line->setObjectName(QStringLiteral("line_2"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumHeight(1);
    line->setMaximumHeight(2);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);

    auto *forms = new QHBoxLayout;
    forms->setObjectName(QStringLiteral("horizontalLayout_3"));
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    auto *form2 = new QFormLayout;
    form2->setObjectName(QStringLiteral("formLayout_2"));
    auto label = [content](const char *name) {
        auto *l = new QLabel(content);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [content](const char *name) {
        auto *e = new QLineEdit(content);
        e->setObjectName(QLatin1String(name));
        e->setMaximumWidth(200);
        BaseHelper::setWidgetStyle(e, BaseHelper::StyleLineEditDisable);
        return e;
    };
    m_pLabelName = label("labelName");
    m_pLabelContact = label("labelContact");
    m_pLabelAddress = label("labelAddress");
    m_pLabelParentOrg = label("labelParentOrg");
    m_pLabelPhone = label("labelPhone");
    m_pLineEditName = edit("lineEditName");
    m_pLineEditContact = edit("lineEditContact");
    m_pLineEditContact->setMinimumWidth(150);
    m_pLineEditAddress = edit("lineEditAddress");
    m_pLineEditPhone = edit("lineEditPhone");
    m_pLineEditPhone->setFixedWidth(200);
    m_pComboBoxOrag = new QComboBox(content);
    m_pComboBoxOrag->setObjectName(QStringLiteral("comboBoxOrag"));
    m_pComboBoxOrag->setMaximumWidth(200);
    m_pComboBoxOrag->setFocusPolicy(Qt::NoFocus);
    form->addRow(m_pLabelName, m_pLineEditName);
    form->addRow(m_pLabelContact, m_pLineEditContact);
    form->addRow(m_pLabelAddress, m_pLineEditAddress);
    form2->addRow(m_pLabelParentOrg, m_pComboBoxOrag);
    form2->addRow(m_pLabelPhone, m_pLineEditPhone);
    forms->addLayout(form);
    forms->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    forms->addLayout(form2);
    forms->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    contentColumn->addWidget(header);
    contentColumn->addWidget(line);
    contentColumn->addLayout(forms);

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_pUserTab = new UserInOrgaWidget(m_pTabWidget);
    m_pUserTab->setObjectName(QStringLiteral("tabUser"));
    m_pDeviceTab = new DeviceInOrgaWidget(m_pTabWidget);
    m_pDeviceTab->setObjectName(QStringLiteral("tabDevice"));
    m_pTabWidget->addTab(m_pUserTab, QString());
    m_pTabWidget->addTab(m_pDeviceTab, QString());
    right->addWidget(content);
    right->addWidget(m_pTabWidget);

    mainLayout->addWidget(treePane, 1);
    mainLayout->addLayout(right, 5);
    QMetaObject::connectSlotsByName(this);
}

void OrganizationWidget::initForm()
{
    // A refused value stays as typed, its reason shown beside it, for the operator to correct.
    setKeepRefusedInput(true);
    for (QPushButton *b :
         {m_pButtonAdd, m_pButtonEdit, m_pButtonSave, m_pButtonCancel, m_pButtonDelete})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleLightButton);
    BaseHelper::setWidgetStyle(m_pLabelOrga, BaseHelper::StyleToolBoxTitle);
    BaseHelper::setWidgetStyle(m_pLabelOrgaInfo, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(m_pComboBoxOrag, BaseHelper::StyleComboBoxDisable);
    m_pComboBoxOrag->setEnabled(false);
    m_pChangeWait = new SubmitWait(
            this, {m_pButtonAdd, m_pButtonEdit, m_pButtonSave, m_pButtonCancel, m_pButtonDelete});
    setTitle(orgaText("TK_Organization"));

    m_pButtonAdd->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/add_16.png")));
    m_pButtonCancel->setIcon(QIcon(QStringLiteral(":images/default/organization/cancel.svg")));
    m_pButtonDelete->setIcon(QIcon(QStringLiteral(":images/default/organization/delete.svg")));
    m_pButtonSave->setIcon(QIcon(QStringLiteral(":images/default/organization/saved.svg")));
    m_pButtonEdit->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/edit_16.png")));
    m_pButtonDelete->hide();
    m_pButtonCancel->hide();
    m_pButtonSave->hide();
    // Nothing to edit until an organization is shown.
    m_pButtonEdit->setEnabled(false);

    m_pCheckBoxShowSubOrg = new QCheckBox(this);
    m_pCheckBoxShowSubOrg->setObjectName(QStringLiteral("checkBoxShowSubOrg"));
    m_pCheckBoxShowSubOrg->hide();
    connect(m_pCheckBoxShowSubOrg, &QCheckBox::stateChanged, this,
            &OrganizationWidget::slotCheckBoxShowSubOrgChanged);
    m_pTabWidget->setCurrentIndex(0);
    connect(m_pTabWidget, &QTabWidget::currentChanged, this,
            &OrganizationWidget::slotTabWidgetChanged);
    connect(m_pTreeViewOrga, &KtTreeView::treeItemClicked, this,
            &OrganizationWidget::slotOrgaTreeItemClicked);
    connect(m_pTreeViewOrga, &KtTreeView::treeItemRightClicked, this,
            &OrganizationWidget::slotOrgaTreeItemClicked);
    connect(ZrpClient::instance(), &ZrpClient::signalOrgaInfoChanged, this,
            &OrganizationWidget::slotOrgaInfoChanged);
    connect(this, &OrganizationWidget::signalCurOrgaChanged, m_pUserTab,
            &UserInOrgaWidget::slotCurOrgaChanged);
    connect(this, &OrganizationWidget::signalCurOrgaChanged, m_pDeviceTab,
            &DeviceInOrgaWidget::slotCurOrgaChanged);

    for (QLineEdit *e : {m_pLineEditName, m_pLineEditContact, m_pLineEditAddress, m_pLineEditPhone})
        e->setEnabled(false);

    m_pTreeViewOrga->setDragEnabled(false);
    m_pTreeViewOrga->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_pTreeViewOrga->setMultiSelection(false);

    m_pOrgaAddWidget = new OrganizationAddWidget(this);
    m_pOrgaAddWidget->hide();
    connect(m_pOrgaAddWidget, &OrganizationAddWidget::orgEditFinished, this,
            &OrganizationWidget::slotAddOrUpdateOrg);
    m_pConfirmDialog = new KtMessageDialog(this);
    m_pConfirmDialog->hide();
    connect(m_pConfirmDialog, &KtMessageDialog::signalConfirmed, this,
            &OrganizationWidget::slotConfirmDeleteOrg);
    m_pActionAdd = new QAction(this);
    m_pActionDelete = new QAction(this);
    m_pActionEdit = new QAction(this);
    connect(m_pActionAdd, &QAction::triggered, this, &OrganizationWidget::on_pushButtonAdd_clicked);
    connect(m_pActionDelete, &QAction::triggered, this,
            &OrganizationWidget::on_pushButtonDelete_clicked);
    connect(m_pActionEdit, &QAction::triggered, this,
            &OrganizationWidget::on_pushButtonEdit_clicked);

    retranslateTexts();
}

void OrganizationWidget::retranslateTexts()
{
    const QString colon = orgaText("TK_SpaceColon");
    setTitle(orgaText("TK_Organization"));
    m_pLabelOrga->setText(orgaText("TK_Organization"));
    m_pLabelOrgaInfo->setText(orgaText("TK_OrgaInfo"));
    m_pTabWidget->setTabText(0, orgaText("TK_User"));
    m_pTabWidget->setTabText(1, orgaText("TK_Device"));
    m_pButtonEdit->setText(orgaText("TK_Edit"));
    m_pButtonSave->setText(orgaText("TK_Save"));
    m_pButtonCancel->setText(orgaText("TK_Cancel"));
    m_pButtonDelete->setText(orgaText("TK_Delete"));
    m_pButtonAdd->setToolTip(orgaText("TK_Add"));
    m_pLabelName->setText(orgaText("TK_OrgaName") + colon);
    m_pLabelContact->setText(orgaText("TK_Contact") + colon);
    m_pLabelAddress->setText(orgaText("TK_Address") + colon);
    m_pLabelParentOrg->setText(orgaText("TK_ParaentOrga") + colon);
    m_pLabelPhone->setText(orgaText("TK_Phone") + colon);
    m_pActionAdd->setText(orgaText("TK_Add"));
    m_pActionDelete->setText(orgaText("TK_Delete"));
    m_pActionEdit->setText(orgaText("TK_Edit"));
    m_pCheckBoxShowSubOrg->setText(orgaText("TK_ShowSubOrg"));
    m_pCheckBoxShowSubOrg->adjustSize();
    m_pLineEditName->setText(AppLanguageTr::text(orgaNameOf(m_objEditOrga)));
    fillParentCombo();
    ZrpClient::instance()->fillOrgaCheckTree(m_pTreeViewOrga);
    checkInputs();
}

bool OrganizationWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    return OrgaFieldRules::checkEdit(
            edit, {m_pLineEditName, m_pLineEditContact, m_pLineEditPhone, m_pLineEditAddress},
            error);
}

bool OrganizationWidget::checkInputs()
{
    bool ok = true;
    for (QLineEdit *e : {m_pLineEditName, m_pLineEditContact, m_pLineEditPhone, m_pLineEditAddress})
        ok = checkLineEdit(e) && ok;
    return ok;
}

void OrganizationWidget::doAfterWidgetShow()
{
    ZrpClient::instance()->fillOrgaTree(m_pTreeViewOrga);
    m_pTreeViewOrga->expandAllNodes();
    selectRootOrga();
}

void OrganizationWidget::selectRootOrga()
{
    Node root;
    if (!m_pTreeViewOrga->getRootItemData(root)) {
        qCritical() << "get current orga failed!";
        return;
    }
    // The tree reports the root as clicked, which shows it.
    m_pTreeViewOrga->setRootAsCurrentItem();
}

void OrganizationWidget::fillParentCombo()
{
    m_pComboBoxOrag->clear();
    const QVector<Node> nodes = ZrpClient::instance()->getOrgaItemList();
    int current = -1;
    for (const Node &node : nodes) {
        Node plain = node;
        plain.record = nullptr; // the cache may change; the id is what counts
        m_pComboBoxOrag->addItem(node.name, QVariant::fromValue(plain));
        if (current < 0 && node.id == m_objEditOrga.get_group_parent_id())
            current = m_pComboBoxOrag->count() - 1;
    }
    if (current >= 0)
        m_pComboBoxOrag->setCurrentIndex(current);
}

void OrganizationWidget::showOrgaInfo(const ParlexGroup &orga)
{
    m_objEditOrga = orga;
    m_pLineEditName->setText(AppLanguageTr::text(orgaNameOf(orga)));
    m_pLineEditContact->setText(QString::fromStdString(orga.get_group_contact_name()));
    m_pLineEditPhone->setText(QString::fromStdString(orga.get_group_contact_phone()));
    m_pLineEditAddress->setText(QString::fromStdString(orga.get_group_address()));
    for (QLineEdit *e :
         {m_pLineEditName, m_pLineEditContact, m_pLineEditPhone, m_pLineEditAddress}) {
        e->setPlaceholderText(QString());
        markRefusedInput(e, QString());
    }
    fillParentCombo();
    const int id = orga.get_id();
    if (id == 1) {
        m_pButtonCancel->hide();
        m_pButtonDelete->hide();
        m_pButtonSave->hide();
        m_pButtonEdit->show();
    } else if (id >= 2) {
        m_pButtonDelete->show();
        m_pButtonEdit->show();
        m_pButtonSave->hide();
        m_pButtonCancel->hide();
    } else {
        m_pButtonSave->show();
        m_pButtonCancel->show();
        m_pButtonDelete->hide();
        m_pButtonEdit->hide();
    }
    m_pButtonEdit->setEnabled(id > 0);
    emit signalCurOrgaChanged(id);
}

void OrganizationWidget::slotOrgaTreeItemClicked(const Node node)
{
    const ParlexGroup *orga = ZrpClient::instance()->getOrgaById(node.id);
    if (!orga)
        return;
    m_nCurOrgaId = orga->get_id();
    showOrgaInfo(*orga);
    if (!m_pButtonEdit->isHidden())
        setEditing(false);
}

QList<QAction *> OrganizationWidget::contextActionsFor(int orgaId) const
{
    QList<QAction *> actions {m_pActionAdd, m_pActionEdit};
    if (orgaId != 1)
        actions << m_pActionDelete;
    return actions;
}

void OrganizationWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QWidget *viewport = m_pTreeViewOrga->viewport();
    const QPoint pos = viewport->mapFromGlobal(event->globalPos());
    if (!viewport->rect().contains(pos))
        return;
    Node node;
    if (!m_pTreeViewOrga->getNodeAt(pos, node))
        return;
    QMenu menu(this);
    menu.addActions(contextActionsFor(node.id));
    menu.exec(event->globalPos());
}

void OrganizationWidget::setEditing(bool editing)
{
    m_pButtonSave->setVisible(editing);
    m_pButtonCancel->setVisible(editing);
    m_pButtonEdit->setVisible(!editing);
    for (QLineEdit *e : {m_pLineEditName, m_pLineEditContact, m_pLineEditAddress, m_pLineEditPhone})
        e->setEnabled(editing);
}

void OrganizationWidget::on_pushButtonEdit_clicked()
{
    if (m_nCurOrgaId <= 0 || !ZrpClient::instance()->getOrgaById(m_nCurOrgaId))
        return;
    setEditing(true);
}

void OrganizationWidget::on_pushButtonCancel_clicked()
{
    const ParlexGroup *orga = ZrpClient::instance()->getOrgaById(m_nCurOrgaId);
    setEditing(false);
    if (orga)
        showOrgaInfo(*orga);
}

void OrganizationWidget::on_pushButtonSave_clicked()
{
    if (m_nCurOrgaId <= 0 || !checkInputs())
        return;
    m_objEditOrga.set_group_address(m_pLineEditAddress->text().toStdString());
    m_objEditOrga.set_group_contact_name(m_pLineEditContact->text().toStdString());
    m_objEditOrga.set_group_contact_phone(m_pLineEditPhone->text().toStdString());
    // A translated built-in name saved unchanged keeps its key.
    const ParlexGroup *stored = ZrpClient::instance()->getOrgaById(m_nCurOrgaId);
    const QString name = m_pLineEditName->text();
    if (!stored || AppLanguageTr::text(orgaNameOf(*stored)) != name)
        m_objEditOrga.set_group_name(name.toStdString());
    if (slotAddOrUpdateOrg(m_objEditOrga))
        setEditing(false);
}

void OrganizationWidget::showTip(const QString &key, int type, const QString &detail)
{
    QString text = key.isEmpty() ? QString() : AppLanguageTr::text(key);
    if (!detail.isEmpty())
        text = text.isEmpty() ? detail : text + QLatin1Char(' ') + detail;
    // Over the add dialog while it is open: the page lies behind it.
    QWidget *over = m_pOrgaAddWidget && m_pOrgaAddWidget->isVisible()
            ? static_cast<QWidget *>(m_pOrgaAddWidget)
            : this;
    KtMessageBoxFlowDownWidget::showMessage(text, over,
                                            KtMessageBoxFlowDownWidget::MessageType(type));
}

void OrganizationWidget::on_pushButtonAdd_clicked()
{
    if (m_nCurOrgaId <= 0 || !ZrpClient::instance()->getOrgaById(m_nCurOrgaId))
        return;
    if (ancestorCount(m_nCurOrgaId) > MaxAncestors) {
        showTip(QStringLiteral("TK_TooMuchSubOrg"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    ParlexGroup child;
    child.set_group_parent_id(m_nCurOrgaId);
    m_pOrgaAddWidget->openForAdd(child);
}

bool OrganizationWidget::slotAddOrUpdateOrg(ParlexOrga &org)
{
    // One change at a time; the page (and the add dialog, on its own) shows that it waits.
    const SubmitWait::Scope waiting(m_pChangeWait);
    if (!waiting.started())
        return false;
    ZrpClient *client = ZrpClient::instance();
    for (const ParlexGroup &other : client->getOrgas()) {
        if (other.get_group_parent_id() == org.get_group_parent_id() &&
            other.get_id() != org.get_id() && other.get_id() != other.get_group_parent_id() &&
            other.get_group_name() == org.get_group_name()) {
            showTip(QStringLiteral("TK_RepeatName"), KtMessageBoxFlowDownWidget::MessageWarning);
            return false;
        }
    }
    ZrpClientOrgaManager *manager = ZrpClientOrgaManager::instance();
    if (org.get_id() < 1) {
        // The editor may have chosen another parent: the depth limit holds for it too.
        const int parentId = org.get_group_parent_id();
        if (!client->getOrgaById(parentId) || ancestorCount(parentId) > MaxAncestors) {
            showTip(QStringLiteral("TK_TooMuchSubOrg"), KtMessageBoxFlowDownWidget::MessageWarning);
            return false;
        }
        const QString code = createSubOrgaCode(parentId);
        if (code.isEmpty()) {
            showTip(QStringLiteral("TK_NoFreeOrgaCode"), KtMessageBoxFlowDownWidget::MessageError);
            return false;
        }
        org.set_group_code(code.toStdString());
        if (!manager->addOrga(org)) {
            showTip(QString(), KtMessageBoxFlowDownWidget::MessageError, manager->getErrorString());
            return false;
        }
        showTip(QStringLiteral("TK_AddSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
        CuZRPClientLogManager::instance()->addUserLog(kLogOrgaAdded, orgaNameOf(org));
        return true;
    }
    if (!manager->updateOrga(org)) {
        KtMessageBoxFlowDownWidget::showMessage(manager->getErrorString(), this,
                                                KtMessageBoxFlowDownWidget::MessageError);
        return false;
    }
    showTip(QStringLiteral("TK_ModifySuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
    CuZRPClientLogManager::instance()->addUserLog(kLogOrgaModified, orgaNameOf(org));
    if (org.get_id() == 1) {
        m_pTreeViewOrga->appendItemData(client->getOrgaUserNodes(), true);
        m_pTreeViewOrga->expandAllNodes();
        selectRootOrga();
    }
    m_pUserTab->refresh();
    m_pDeviceTab->refresh();
    return true;
}

void OrganizationWidget::on_pushButtonDelete_clicked()
{
    m_pConfirmDialog->showMessage(getTitle(), orgaText("TK_OrgDeleteConfim"),
                                  KtMessageDialog::Question);
}

bool OrganizationWidget::mayDelete(const ParlexGroup &orga)
{
    // A check that cannot be made blocks the deletion as one that finds something.
    std::vector<ParlexGroup> subs;
    if (ZrpClient::instance()->getSubOrgas(QString::fromStdString(orga.get_group_code()), subs)) {
        showTip(QStringLiteral("TK_SubOrgaExist"), KtMessageBoxFlowDownWidget::MessageError);
        return false;
    }
    CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
    std::vector<ParlexUser> userList;
    if (!users->getUsersOfOrga(orga.get_id(), userList)) {
        showTip(QStringLiteral("TK_OrgaCheckFailed"), KtMessageBoxFlowDownWidget::MessageError,
                users->getErrorString());
        return false;
    }
    if (!userList.empty()) {
        showTip(QStringLiteral("TK_UserExist"), KtMessageBoxFlowDownWidget::MessageError);
        return false;
    }
    std::vector<ParlexRole> roles;
    if (!users->getRolesOfOrga(orga.get_id(), roles)) {
        showTip(QStringLiteral("TK_OrgaCheckFailed"), KtMessageBoxFlowDownWidget::MessageError,
                users->getErrorString());
        return false;
    }
    if (!roles.empty()) {
        showTip(QStringLiteral("TK_RoleExist"), KtMessageBoxFlowDownWidget::MessageError);
        return false;
    }
    CuZRPClientDeviceManager *devices = CuZRPClientDeviceManager::instance();
    std::vector<ParlexDevice> deviceList;
    if (!devices->getDevicesOfOrga(1, 10, orga.get_id(), &deviceList, false)) {
        showTip(QStringLiteral("TK_OrgaCheckFailed"), KtMessageBoxFlowDownWidget::MessageError,
                devices->getErrorString());
        return false;
    }
    if (!deviceList.empty()) {
        showTip(QStringLiteral("TK_DeviceExist"), KtMessageBoxFlowDownWidget::MessageError);
        return false;
    }
    return true;
}

void OrganizationWidget::slotConfirmDeleteOrg()
{
    const SubmitWait::Scope waiting(m_pChangeWait);
    if (!waiting.started())
        return; // another change is on its way
    const ParlexGroup *current = ZrpClient::instance()->getOrgaById(m_nCurOrgaId);
    if (!current)
        return;
    const ParlexGroup orga = *current;
    if (!mayDelete(orga))
        return;
    ZrpClientOrgaManager *manager = ZrpClientOrgaManager::instance();
    if (!manager->deleteOrga(orga.get_id())) {
        showTip(QStringLiteral("TK_DeleteFailed"), KtMessageBoxFlowDownWidget::MessageError,
                manager->getErrorString());
        return;
    }
    showTip(QStringLiteral("TK_DeleteSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
    CuZRPClientLogManager::instance()->addUserLog(kLogOrgaDeleted, orgaNameOf(orga));
    m_nCurOrgaId = 0;
    selectRootOrga();
}

void OrganizationWidget::slotOrgaInfoChanged(ParlexOrga orga, ParlexOperatorType operatorType)
{
    ZrpClient *client = ZrpClient::instance();
    QVector<Node> nodes;
    if (operatorType == PARLEX_OPERATOR_ADD || operatorType == PARLEX_OPERATOR_MODIFY) {
        const ParlexGroup *cached = client->getOrgaById(orga.get_id());
        if (!cached) {
            qDebug() << "g_ZrpClient->getOrgaInfoById " << orga.get_id() << " failed!";
            return;
        }
        client->appendOrgaUserNodes(*cached, nodes);
    } else {
        client->appendOrgaUserNodes(orga, nodes);
    }
    if (operatorType == PARLEX_OPERATOR_ADD)
        m_pTreeViewOrga->appendItemData(nodes, true);
    else if (operatorType == PARLEX_OPERATOR_DELETE)
        m_pTreeViewOrga->removeItemData(nodes);
    else if (operatorType == PARLEX_OPERATOR_MODIFY)
        m_pTreeViewOrga->updateItemData(nodes);
    m_pTreeViewOrga->expandAllNodes();
}

void OrganizationWidget::slotTabWidgetChanged(int index)
{
    if (index == 0) {
        m_pCheckBoxShowSubOrg->hide();
    } else if (index == 1) {
        m_pCheckBoxShowSubOrg->show();
        m_pCheckBoxShowSubOrg->raise();
        m_pDeviceTab->setShowSubOrgs(m_pCheckBoxShowSubOrg->isChecked());
    }
}

void OrganizationWidget::slotCheckBoxShowSubOrgChanged(int state)
{
    if (m_pTabWidget->currentIndex() == 1)
        m_pDeviceTab->setShowSubOrgs(state != 0);
}

void OrganizationWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    const QRect tabs = m_pTabWidget->geometry();
    m_pCheckBoxShowSubOrg->move(tabs.x() + tabs.width() - m_pCheckBoxShowSubOrg->width() - 10,
                                tabs.y() + 6);
}

#include "moc_OrganizationWidget.cpp"
