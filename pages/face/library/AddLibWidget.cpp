#include "pages/face/library/AddLibWidget.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/library/PersonLibraryRules.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/combo/LibraryTreeCombo.h"
#include "widgets/tree/KtTreeView.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

AddLibWidget::AddLibWidget(QWidget *parent)
    : KtDialog(parent)
{
    buildForm();
    initForm();
}

AddLibWidget::~AddLibWidget()
{
    delete m_pTree;
}

void AddLibWidget::buildForm()
{
    setObjectName(QStringLiteral("AddLibWidget"));
    resize(452, 289);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(6);
    outer->setContentsMargins(9, 4, 9, 5);
    auto *title = new QHBoxLayout();
    title->setObjectName(QStringLiteral("horizontalLayout"));
    title->setSpacing(1);
    title->setContentsMargins(0, 5, 0, 1);
    m_pLogo = new QLabel(this);
    m_pLogo->setObjectName(QStringLiteral("logoLabel"));
    m_pLogo->setMinimumSize(30, 30);
    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_pTitleLabel->setMaximumHeight(40);
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(m_pLogo);
    title->addWidget(m_pTitleLabel);
    title->addStretch();
    title->addWidget(m_pClose);
    outer->addLayout(title, 1);
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(15);
    grid->setContentsMargins(30, 20, 30, 10);
    m_pNameLabel = new QLabel(this);
    m_pNameLabel->setObjectName(QStringLiteral("libNameLabel"));
    m_pName = new QLineEdit(this);
    m_pName->setObjectName(QStringLiteral("lineEditLibName"));
    m_pName->setMinimumSize(100, 30);
    m_pTagLabel = new QLabel(this);
    m_pTagLabel->setObjectName(QStringLiteral("tagLabel"));
    m_pCombo = new KtComboBoxWithTree(this);
    m_pCombo->setObjectName(QStringLiteral("comboBox"));
    m_pCombo->setMinimumHeight(30);
    m_pRemarkLabel = new QLabel(this);
    m_pRemarkLabel->setObjectName(QStringLiteral("remarkLabel"));
    m_pRemark = new QLineEdit(this);
    m_pRemark->setObjectName(QStringLiteral("lineEditRemark"));
    m_pRemark->setMinimumHeight(30);
    m_pIdLabel = new QLabel(this);
    m_pIdLabel->setObjectName(QStringLiteral("labelLibId"));
    m_pId = new QLineEdit(this);
    m_pId->setObjectName(QStringLiteral("lineEditLibId"));
    m_pId->setReadOnly(true);
    m_pId->setMinimumHeight(30);
    grid->addWidget(m_pNameLabel, 1, 0);
    grid->addWidget(m_pName, 1, 1, 1, 3);
    grid->addWidget(m_pTagLabel, 2, 0);
    grid->addWidget(m_pCombo, 2, 1, 1, 3);
    grid->addWidget(m_pRemarkLabel, 3, 0);
    grid->addWidget(m_pRemark, 3, 1, 1, 3);
    grid->addWidget(m_pIdLabel, 4, 0);
    grid->addWidget(m_pId, 4, 1, 1, 3);
    m_pSaveNew = new QPushButton(this);
    m_pSaveNew->setObjectName(QStringLiteral("saveNewPushButton"));
    m_pSaveNew->setMinimumSize(100, 28);
    m_pSave = new QPushButton(this);
    m_pSave->setObjectName(QStringLiteral("savePushButton"));
    m_pSave->setMinimumSize(80, 28);
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("cancelPushButton"));
    m_pCancel->setMinimumSize(80, 28);
    grid->addWidget(m_pSaveNew, 5, 1);
    grid->addWidget(m_pSave, 5, 2);
    grid->addWidget(m_pCancel, 5, 3);
    outer->addLayout(grid, 8);
    connect(m_pSave, &QPushButton::clicked, this, &AddLibWidget::on_savePushButton_clicked);
    connect(m_pSaveNew, &QPushButton::clicked, this, &AddLibWidget::on_saveNewPushButton_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &AddLibWidget::on_cancelPushButton_clicked);
}

void AddLibWidget::initForm()
{
    // A refused field keeps what it holds and says why.
    setKeepRefusedInput(true);
    BaseHelper::setWidgetStyle(m_pTitleLabel, BaseHelper::StyleTitleLevel1);
    for (QPushButton *b : {m_pSave, m_pCancel, m_pSaveNew})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    m_nLibId = -1;
    // A save on its way takes no second one (nor Return), and shows that it waits.
    m_pSubmit = new SubmitWait(this, {m_pSave, m_pSaveNew, m_pCancel, m_pClose});
    connect(m_pClose, &QPushButton::clicked, this, &AddLibWidget::on_cancelPushButton_clicked);
    m_pName->installEventFilter(this);
    retranslateTexts();
}

void AddLibWidget::retranslateTexts()
{
    m_pTitleLabel->setText(faceTr("TK_AddLib"));
    m_pNameLabel->setText(faceTr("TK_libName"));
    m_pTagLabel->setText(faceTr("TK_FaceLib"));
    m_pRemarkLabel->setText(faceTr("TK_remark"));
    m_pIdLabel->setText(faceTr("TK_FaceLibId"));
    m_pSaveNew->setText(faceTr("TK_SaveAndNew"));
    m_pSave->setText(faceTr("TK_Save"));
    m_pCancel->setText(faceTr("TK_Cancel"));
}

void AddLibWidget::showLib(int id, int parentId, QString code)
{
    m_nLibId = id;
    m_nParentId = parentId;
    m_strCode = code;
    const bool add = id < 1;
    setTitle(faceTr(add ? "TK_AddLib" : "TK_EditLib"));
    m_pLogo->setPixmap(QPixmap(add ? QStringLiteral(":/images/default/devmanage/add_16.png")
                                   : QStringLiteral(":/images/default/devmanage/edit_16.png")));
    m_pTitleLabel->setText(getTitle());
    m_pSaveNew->setVisible(add);
    m_pCombo->setVisible(add);
    m_pTagLabel->setVisible(add);
    m_pIdLabel->setVisible(!add);
    m_pId->setVisible(!add);
    m_pId->setEnabled(add);
    if (add) {
        // A new library starts empty, whatever an earlier edit left.
        m_bHasGroup = false;
        m_pId->clear();
        m_pName->clear();
        m_pRemark->clear();
    }
    // No refusal of an earlier showing stays on the fields.
    for (QLineEdit *edit : {m_pName, m_pRemark}) {
        edit->setPlaceholderText(QString());
        markRefusedInput(edit, QString());
    }
    showInCenter();
}

void AddLibWidget::setData(ParlexPersonGroup *group)
{
    if (!group) {
        qDebug() << "AddLibWidget::setData fail personGroup is null";
        return;
    }
    m_pName->setText(AppTranslationHelper::recordText(group->get_group_name()));
    m_nLibId = group->get_id();
    m_nParentId = group->get_parent_id();
    m_strCode = QString::fromStdString(group->get_code());
    m_pRemark->setText(QString::fromStdString(group->get_note()));
    m_objGroup = *group;
    m_bHasGroup = true;
    m_pId->setText(QString::number(group->get_id()));
}

void AddLibWidget::doAfterWidgetShow()
{
    loadParents();
}

void AddLibWidget::loadParents()
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    m_pTree = LibraryTreeCombo::rebuild(m_pCombo, m_pTree, ai->getPersonGroupTreeNodes());
    if (!m_pTree) {
        m_pCombo->hide();
        m_pTagLabel->hide();
        return;
    }
    m_vecGroups = ai->getPersonGroupList();
    LibraryTreeCombo::select(m_pCombo, m_pTree, m_nLibId > 0 ? m_nLibId : m_nParentId);
    m_pCombo->setEnabled(m_nLibId <= 0);
}

int AddLibWidget::selectedParentId() const
{
    return LibraryTreeCombo::selectedId(m_pCombo, m_pTree);
}

bool AddLibWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    if (edit != m_pName) {
        if (edit->text().isEmpty())
            return true;
        return checkStringLength(edit->text(), error, 1, 50);
    }
    error = PersonLibraryRules::libraryNameError(edit->text());
    return error.isEmpty();
}

void AddLibWidget::on_savePushButton_clicked()
{
    if (m_pSubmit->isBusy())
        return;
    if (!checkLineEdit(m_pName)) {
        setTips(m_pName->toolTip(), 2);
        return;
    }
    m_bCloseAfterSave = true;
    save();
}

void AddLibWidget::on_saveNewPushButton_clicked()
{
    if (m_pSubmit->isBusy())
        return;
    if (!checkLineEdit(m_pName)) {
        setTips(m_pName->toolTip(), 2);
        return;
    }
    m_bCloseAfterSave = false;
    save();
    loadParents();
}

void AddLibWidget::doConfirm()
{
    on_savePushButton_clicked();
}

void AddLibWidget::doCancel()
{
    on_cancelPushButton_clicked();
}

void AddLibWidget::on_cancelPushButton_clicked()
{
    m_pName->clear();
    m_pRemark->clear();
    closeDialog();
}

bool AddLibWidget::isPersonGroupChanged(ParlexPersonGroup *group)
{
    if (!m_bHasGroup || !group)
        return true;
    return group->get_group_name() != m_objGroup.get_group_name() ||
            group->get_note() != m_objGroup.get_note();
}

void AddLibWidget::setButtonEnable(bool enabled)
{
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(enabled);
}

void AddLibWidget::save()
{
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    setButtonEnable(false);
    const QString name = m_pName->text().trimmed();
    const QString remark = m_pRemark->text().trimmed();
    const QString error = PersonLibraryRules::libraryNameError(name);
    if (!error.isEmpty()) {
        setTips(error, 2);
        setButtonEnable(true);
        return;
    }
    // Two libraries of one parent never share a name (as shown, a seeded name translated).
    const int parentOfName = m_nLibId < 1 ? selectedParentId() : m_nParentId;
    for (const ParlexPersonGroup &g : m_vecGroups) {
        if (g.get_parent_id() != parentOfName || g.get_id() == parentOfName ||
            g.get_id() == m_nLibId)
            continue;
        const QString stored = QString::fromStdString(g.get_group_name()).trimmed();
        if (stored == name || AppTranslationHelper::recordText(g.get_group_name()) == name) {
            markRefusedInput(m_pName, faceTr("TK_LibraryNameTaken"));
            setTips(faceTr("TK_LibraryNameTaken"), 2);
            setButtonEnable(true);
            return;
        }
    }
    ParlexPersonGroup group;
    group.set_group_name(name.toStdString());
    group.set_note(remark.toStdString());
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (m_nLibId < 1) {
        // A new library needs a parent the operator chose: never a silent library 1.
        const int parent = selectedParentId();
        if (parent < 1) {
            setTips(faceTr("TK_ParentGroupEmpty"), 2);
            setButtonEnable(true);
            return;
        }
        const QString code = ZRPClientAIManager::makePersonGroupCode(parent, m_vecGroups);
        if (code.isEmpty()) {
            setTips(faceTr("TK_TooMuchSubOrg"), 2);
            setButtonEnable(true);
            return;
        }
        group.set_parent_id(parent);
        group.set_code(code.toStdString());
        ParlexAddPersonGroupRequestMessage request;
        request.setPersonGroup(group);
        ParlexAddPersonGroupResponseMessage response;
        if (ai->addPersonGroup(request, response)) {
            emit signalAddLib();
            reset();
        } else {
            setTips(faceTr("TK_AddFailed") + ai->getErrorString(), 3);
        }
    } else {
        group.set_id(m_nLibId);
        // Parent and code as the platform lists the library now, else as it was opened.
        const ParlexPersonGroup current = ai->getPersonGroupById(m_nLibId);
        if (current.get_id() == m_nLibId) {
            group.set_parent_id(current.get_parent_id());
            group.set_code(current.get_code());
        } else {
            group.set_parent_id(m_nParentId);
            group.set_code(m_strCode.toStdString());
        }
        if (isPersonGroupChanged(&group)) {
            ParlexModifyPersonGroupRequestMessage request;
            request.setPersonGroup(group);
            ParlexModifyPersonGroupResponseMessage response;
            if (ai->modifyPersonGroup(request, response)) {
                emit signalModifyLib();
                reset();
            } else {
                setTips(faceTr("TK_ModifyFailed") + QStringLiteral(": ") + ai->getErrorString(), 3);
            }
        } else {
            reset();
        }
    }
    setButtonEnable(true);
}

void AddLibWidget::reset()
{
    setButtonEnable(true);
    m_pName->clear();
    m_pRemark->clear();
    if (m_bCloseAfterSave)
        closeDialog();
}
