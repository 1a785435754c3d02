/*
 * Collects a new organization in a dialog and offers it to the page through a signal whose return
 * value says whether it was saved. openForAdd() stores the prepared record, clears the fields and
 * rebuilds the parent tree. A parent chosen in the tree is written to m_objRecord at once, while
 * the typed fields are copied in only when emitRecord() has found them valid. Save then closes the
 * dialog and Save and New empties it for another entry; a refusal leaves it as it is.
 */
#include "pages/system/orgs/OrganizationAddWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "pages/system/orgs/OrgaFieldRules.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/tree/KtTreeView.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OrganizationAddWidget::OrganizationAddWidget(QWidget *parent)
    : KtDialog(parent)
{
    initForm();
}

// Creates the widgets without their texts, which retranslateTexts() sets. The object names of the
// three bottom buttons and the close button are part of the logic: the on_..._clicked slots are
// connected by them, so renaming one silently cuts off its slot.
void OrganizationAddWidget::buildForm()
{
    setObjectName(QStringLiteral("OrganizationAddWidget"));
    resize(417, 365);
    setWindowTitle(QStringLiteral("Dialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    outer->addLayout(column);

    auto *titleBar = new QHBoxLayout;
    titleBar->setObjectName(QStringLiteral("horizontalLayout"));
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_6"));
    icon->setPixmap(QPixmap(QStringLiteral(":/images/default/devmanage/add_16.png")));
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pButtonClose = new QPushButton(this);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    m_pButtonClose->setFocusPolicy(Qt::NoFocus);
    titleBar->addWidget(icon);
    titleBar->addWidget(m_pLabelTitle);
    titleBar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    titleBar->addWidget(m_pButtonClose);
    column->addLayout(titleBar);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *formRow = new QHBoxLayout;
    formRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    form->setHorizontalSpacing(40);
    form->setVerticalSpacing(10);
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setFixedWidth(200);
        return e;
    };
    m_pLabelName = label("labelName");
    m_pLabelParentOrg = label("labelParentOrg");
    m_pLabelPhone = label("labelPhone");
    m_pLabelContact = label("labelContact");
    m_pLabelAddress = label("labelAddress");
    m_pLineEditName = edit("lineEditName");
    m_pComboBoxOrag = new KtComboBoxWithTree(this);
    m_pComboBoxOrag->setObjectName(QStringLiteral("comboBoxOrag"));
    m_pComboBoxOrag->setFixedWidth(200);
    m_pLineEditPhone = edit("lineEditPhone");
    m_pLineEditContact = edit("lineEditContact");
    m_pLineEditAddress = edit("lineEditAddress");
    form->addRow(m_pLabelName, m_pLineEditName);
    form->addRow(m_pLabelParentOrg, m_pComboBoxOrag);
    form->addRow(m_pLabelPhone, m_pLineEditPhone);
    form->addRow(m_pLabelContact, m_pLineEditContact);
    form->addRow(m_pLabelAddress, m_pLineEditAddress);
    formRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    formRow->addLayout(form);
    formRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(formRow, 1);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    column->addWidget(line);

    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(9);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto button = [this, buttons](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumSize(80, 28);
        // Without a focus policy, a click on a button leaves the keyboard focus in the field being
        // edited.
        b->setFocusPolicy(Qt::NoFocus);
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
        buttons->addWidget(b);
        return b;
    };
    m_pButtonSaveAndNew = button("pushButtonSaveAndNew");
    m_pButtonSave = button("pushButtonSave");
    m_pButtonCancel = button("pushButtonCancel");
    column->addLayout(buttons);
    BaseHelper::setWidgetStyle(m_pLabelTitle, BaseHelper::StyleTitleLevel1);
}

void OrganizationAddWidget::initForm()
{
    // A refused value stays as typed, its reason shown beside it, for the operator to correct.
    setKeepRefusedInput(true);
    buildForm();
    // Must follow buildForm(), as it matches slots to the names of children that already exist.
    // The SubmitWait below likewise needs the finished buttons.
    QMetaObject::connectSlotsByName(this);
    m_pSubmit = new SubmitWait(
            this, {m_pButtonSave, m_pButtonSaveAndNew, m_pButtonCancel, m_pButtonClose});
    retranslateTexts();
}

void OrganizationAddWidget::retranslateTexts()
{
    auto t = [](const char *key) { return AppLanguageTr::text(QLatin1String(key)); };
    m_pLabelTitle->setText(t("TK_AddOrganization"));
    m_pButtonCancel->setText(t("TK_Cancel"));
    m_pButtonSave->setText(t("TK_Save"));
    m_pButtonSaveAndNew->setText(t("TK_SaveAndNew"));
    m_pLabelName->setText(t("TK_OrgaName"));
    m_pLabelAddress->setText(t("TK_Address"));
    m_pLabelContact->setText(t("TK_Contact"));
    m_pLabelParentOrg->setText(t("TK_ParaentOrga"));
    m_pLabelPhone->setText(t("TK_Phone"));
}

// The record is copied first because fillParentTree() selects the parent by its id. The slot is
// connected after the tree is filled, and disconnected before that so that opening the dialog
// again does not connect it twice.
void OrganizationAddWidget::openForAdd(const ParlexGroup &record)
{
    m_objRecord = record;
    clearFields();
    showInCenter();
    fillParentTree();
    disconnect(m_pComboBoxOrag, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &OrganizationAddWidget::slotParentChanged);
    connect(m_pComboBoxOrag, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OrganizationAddWidget::slotParentChanged);
}

// Also takes away the refusal marks. The parent choice is not touched, so after Save and New the
// next organization starts under the same parent.
void OrganizationAddWidget::clearFields()
{
    for (QLineEdit *edit :
         {m_pLineEditAddress, m_pLineEditContact, m_pLineEditPhone, m_pLineEditName}) {
        edit->clear();
        edit->setPlaceholderText(QString());
        markRefusedInput(edit, QString());
    }
}

void OrganizationAddWidget::fillParentTree()
{
    // Choices made while the tree is rebuilt are not the operator's.
    const bool blocked = m_pComboBoxOrag->blockSignals(true);
    m_pComboBoxOrag->clear();
    const QVector<Node> nodes = ZrpClient::instance()->getOrgaItemList();
    // The combo box owns its view: giving it a new one deletes the previous tree.
    auto *tree = new KtTreeView;
    tree->clear();
    tree->appendItemData(nodes, true);
    tree->expandFirstLevel();
    // The model has to be set before the view, because setView() gives the view the model the
    // combo box has at that moment.
    m_pComboBoxOrag->setModel(tree->model());
    m_pComboBoxOrag->setView(tree);
    // The previous pointer is stale once setView() has replaced the old tree, so it is renewed
    // while signals are still blocked.
    m_pParentTree = tree;
    // Selects the node whose id is the record's parent. If there is none, the stored parent id
    // stays as prepared.
    for (const Node &node : nodes) {
        if (node.id != m_objRecord.get_group_parent_id())
            continue;
        QModelIndex index;
        if (tree->getIndexByUid(node.uid, index)) {
            tree->setCurrentIndex(index);
            // A combo box selects by row below its root index, so the root is moved to the node's
            // parent for a moment. For the third child of a top-level node, the root becomes that
            // node and row 2 is selected; resetting the root then brings the full tree back.
            m_pComboBoxOrag->setRootModelIndex(index.parent());
            m_pComboBoxOrag->setModelColumn(index.column());
            m_pComboBoxOrag->setCurrentIndex(index.row());
            m_pComboBoxOrag->setRootModelIndex(QModelIndex());
            // Set again after the root has moved, because slotParentChanged() reads the choice
            // from the tree and not from the combo box.
            tree->setCurrentIndex(index);
        }
        break;
    }
    // Restores the earlier state instead of plainly unblocking, in case the caller had blocked the
    // signals itself.
    m_pComboBoxOrag->blockSignals(blocked);
}

// The row number is not enough to identify a node, as each branch of the tree has its own row 0,
// so the tree's current item is read instead. If that item is refused, the record keeps the parent
// it had.
void OrganizationAddWidget::slotParentChanged(int index)
{
    Q_UNUSED(index)
    if (!m_pParentTree)
        return;
    Node node;
    if (!m_pParentTree->getCurrentItemData(node))
        return;
    // Only organizations that are still cached can become the parent.
    if (node.type == Node::KindOrganization && ZrpClient::instance()->getOrgaById(node.id))
        m_objRecord.set_group_parent_id(node.id);
}

// Checks each field even after one has failed, so that the operator sees the reasons together. The
// call must stay left of `&& ok`: the other way round, an empty name would stop the phone from
// being checked.
bool OrganizationAddWidget::checkInputs()
{
    bool ok = true;
    for (QLineEdit *edit :
         {m_pLineEditName, m_pLineEditContact, m_pLineEditPhone, m_pLineEditAddress})
        ok = checkLineEdit(edit) && ok;
    return ok;
}

// The four edits are matched to the rules by position: name, contact, phone, address. They share
// one type, so a swapped pair would compile and apply the wrong rule.
bool OrganizationAddWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    return OrgaFieldRules::checkEdit(
            edit, {m_pLineEditName, m_pLineEditContact, m_pLineEditPhone, m_pLineEditAddress},
            error);
}

// Fills in the typed fields only; the id comes from emitRecord() and the parent from openForAdd()
// or slotParentChanged(). toStdString() yields UTF-8.
void OrganizationAddWidget::readFields(ParlexGroup &record) const
{
    record.set_group_address(m_pLineEditAddress->text().toStdString());
    record.set_group_contact_name(m_pLineEditContact->text().toStdString());
    record.set_group_contact_phone(m_pLineEditPhone->text().toStdString());
    record.set_group_name(m_pLineEditName->text().toStdString());
}

// Returns true only if the page accepted the record. False covers a save already running, a
// refused field and a refusal by the page, and in each case the callers leave the dialog and its
// texts alone.
bool OrganizationAddWidget::emitRecord()
{
    // The page saves while the dialog waits: no second save, nor Return, meanwhile.
    if (m_pSubmit->isBusy() || !checkInputs())
        return false;
    // Lasts until this function returns, so the wait covers the whole signal call and is over
    // before the dialog is closed or cleared.
    const SubmitWait::Scope waiting(m_pSubmit);
    // Set on each save, because the receiver gets the record by non-const reference and may have
    // changed the id during an earlier Save and New.
    m_objRecord.set_id(NewRecordId);
    readFields(m_objRecord);
    // The page answers whether it saved: a refused record (a taken name, a refusal of the
    // platform) keeps the dialog open with what was typed.
    const bool saved = emit orgEditFinished(m_objRecord);
    // The value is the slot's answer, which arrives only over a direct connection. With no slot
    // connected the signal returns false and the dialog stays open.
    return saved;
}

// The fields are not cleared here; openForAdd() does that at the next opening.
void OrganizationAddWidget::doConfirm()
{
    if (emitRecord())
        closeDialog();
}

void OrganizationAddWidget::on_pushButtonSave_clicked()
{
    doConfirm();
}

void OrganizationAddWidget::on_pushButtonSaveAndNew_clicked()
{
    if (emitRecord())
        clearFields();
}

// Drops the typed texts and refusal marks before closing. m_objRecord is left alone, as
// openForAdd() replaces it.
void OrganizationAddWidget::doCancel()
{
    clearFields();
    closeDialog();
}

void OrganizationAddWidget::on_pushButtonCancel_clicked()
{
    doCancel();
}

void OrganizationAddWidget::on_pushButtonClose_clicked()
{
    doCancel();
}

#include "moc_OrganizationAddWidget.cpp"
