#include "pages/plates/AddLicensePlateLib.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/plates/PlateRules.h"
#include "pages/plates/PlatesTr.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/combo/LibraryTreeCombo.h"
#include "widgets/tree/KtTreeView.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

AddLicensePlateLib::AddLicensePlateLib(QWidget *parent)
    : PlateDialog(parent)
{
    buildForm();
    initForm();
}

AddLicensePlateLib::~AddLicensePlateLib()
{
    delete m_pLibTreeView;
}

void AddLicensePlateLib::buildForm()
{
    setObjectName(QStringLiteral("AddLicensePlateLib"));
    resize(457, 205);
    auto *outer = new QVBoxLayout(this);
    buildTitleRow(outer);
    auto *grid = new QGridLayout();
    m_pNameLabel = new QLabel(this);
    m_pNameLabel->setObjectName(QStringLiteral("libNameLabel"));
    m_pName = new QLineEdit(this);
    m_pName->setObjectName(QStringLiteral("lineEditLibName"));
    m_pName->setMinimumHeight(30);
    m_pTagLabel = new QLabel(this);
    m_pTagLabel->setObjectName(QStringLiteral("tagLabel"));
    m_pCombo = new KtComboBoxWithTree(this);
    m_pCombo->setObjectName(QStringLiteral("comboBox"));
    m_pCombo->setMinimumHeight(30);
    m_pDisplay = new QLabel(this);
    m_pDisplay->setObjectName(QStringLiteral("displayLabel"));
    m_pNoteLabel = new QLabel(this);
    m_pNoteLabel->setObjectName(QStringLiteral("labelNote"));
    m_pNoteLabel->setMaximumHeight(20);
    m_pNote = new QLineEdit(this);
    m_pNote->setObjectName(QStringLiteral("lineEditNote"));
    m_pNote->setMinimumHeight(30);
    grid->addWidget(m_pNameLabel, 0, 0);
    grid->addWidget(m_pName, 0, 1, 1, 3);
    grid->addWidget(m_pTagLabel, 1, 0);
    grid->addWidget(m_pCombo, 1, 1, 1, 3);
    grid->addWidget(m_pDisplay, 1, 4);
    grid->addWidget(m_pNoteLabel, 2, 0, Qt::AlignVCenter);
    grid->addWidget(m_pNote, 2, 1, 1, 3);
    buildButtons();
    int column = 1;
    for (QPushButton *b : {m_pSaveNew, m_pSave, m_pCancel})
        grid->addWidget(b, 4, column++);
    outer->addLayout(grid);
    connect(m_pSave, &QPushButton::clicked, this, &AddLicensePlateLib::on_savePushButton_clicked);
    connect(m_pSaveNew, &QPushButton::clicked, this,
            &AddLicensePlateLib::on_saveNewPushButton_clicked);
    connect(m_pCancel, &QPushButton::clicked, this,
            &AddLicensePlateLib::on_cancelPushButton_clicked);
    connect(m_pCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { updateSaveEnabled(); });
}

void AddLicensePlateLib::initForm()
{
    m_nGroupId = -1;
    m_pDisplay->hide();
    retranslateTexts();
    updateSaveEnabled();
}

void AddLicensePlateLib::retranslateTexts()
{
    m_pTitle->setText(plateTr("TK_AddLicensePlateLib"));
    m_pNameLabel->setText(plateTr("TK_libName"));
    m_pTagLabel->setText(plateTr("TK_LicensePlateLib"));
    m_pNoteLabel->setText(plateTr("TK_remark"));
    m_pSaveNew->setText(plateTr("TK_SaveAndNew"));
    m_pSave->setText(plateTr("TK_Save"));
    m_pCancel->setText(plateTr("TK_Cancel"));
}

void AddLicensePlateLib::setData(ParlexArchiveGroup *group)
{
    if (!group) {
        qDebug() << "AddLicensePlateLib::setData fail personGroup is null";
        return;
    }
    m_pName->setText(AppTranslationHelper::recordText(group->get_group_name()));
    m_pNote->setText(QString::fromStdString(group->get_note()));
    m_nGroupId = group->get_id();
    m_nParentId = group->get_parent_id();
    m_objEditGroup = *group;
}

void AddLicensePlateLib::setLibId(int libId, int parentId, QString)
{
    m_nGroupId = libId;
    m_nParentId = parentId;
    const bool add = libId < 1;
    showTitle(add, "TK_AddLicensePlateLib", "TK_EditLicensePlateLib");
    m_pSaveNew->setVisible(add);
    m_pCombo->setVisible(add);
    m_pTagLabel->setVisible(add);
    // The parent list of an earlier showing is no choice for this one.
    if (add)
        m_pCombo->setCurrentIndex(-1);
    // Nor is the reason a name or remark was refused then.
    markRefusedInput(m_pName, QString());
    markRefusedInput(m_pNote, QString());
    updateSaveEnabled();
    showInCenter();
    // The parent list follows at once: a quick save never meets the previous choice.
    refreshParentComboBox();
}

void AddLicensePlateLib::doAfterWidgetShow()
{
    refreshParentComboBox();
}

void AddLicensePlateLib::refreshParentComboBox()
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    const QVector<Node> nodes = ai->getLicensePlateGroupTreeNodes();
    m_pLibTreeView = LibraryTreeCombo::rebuild(m_pCombo, m_pLibTreeView, nodes);
    if (!m_pLibTreeView) {
        m_pCombo->hide();
        m_pTagLabel->hide();
        updateSaveEnabled();
        return;
    }
    m_vecLibGroups = ai->getLicensePlateGroupList();
    LibraryTreeCombo::select(m_pCombo, m_pLibTreeView, m_nGroupId >= 1 ? m_nGroupId : m_nParentId);
    m_pCombo->setEnabled(m_nGroupId < 1);
    updateSaveEnabled();
}

int AddLicensePlateLib::getSelectedGroupId() const
{
    return LibraryTreeCombo::selectedId(m_pCombo, m_pLibTreeView);
}

QString AddLicensePlateLib::newLibraryCode() const
{
    const int parent = getSelectedGroupId();
    if (parent < 1)
        return QString();
    return ZRPClientAIManager::makeLicensePlateGroupCode(parent, m_vecLibGroups);
}

void AddLicensePlateLib::updateSaveEnabled()
{
    const bool ready = m_nGroupId >= 1 || getSelectedGroupId() > 0;
    m_pSave->setEnabled(ready);
    m_pSaveNew->setEnabled(ready);
    m_pSave->setToolTip(ready ? QString() : plateTr("TK_ChooseLicensePlateLib"));
}

bool AddLicensePlateLib::checkLineEditInput(QLineEdit *edit, QString &error)
{
    if (edit == m_pName) {
        error = PlateRules::libraryNameError(edit->text());
        return error.isEmpty();
    }
    error = PlateRules::remarkError(edit->text());
    return error.isEmpty();
}

void AddLicensePlateLib::on_savePushButton_clicked()
{
    if (!checkLineEdit(m_pName))
        return;
    m_bCloseAfterSave = true;
    saveLibrary();
}

void AddLicensePlateLib::on_saveNewPushButton_clicked()
{
    if (!checkLineEdit(m_pName))
        return;
    m_bCloseAfterSave = false;
    saveLibrary();
    refreshParentComboBox();
}

void AddLicensePlateLib::doConfirm()
{
    on_savePushButton_clicked();
}

void AddLicensePlateLib::doCancel()
{
    on_cancelPushButton_clicked();
}

void AddLicensePlateLib::on_cancelPushButton_clicked()
{
    m_pName->clear();
    m_pNote->clear();
    m_pDisplay->clear();
    closeDialog();
}

void AddLicensePlateLib::saveLibrary()
{
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return; // the library is on its way
    const QString remarkProblem = PlateRules::remarkError(m_pNote->text());
    if (!remarkProblem.isEmpty()) {
        setTips(remarkProblem, 2);
        return;
    }
    // Two libraries of one parent never share a name.
    const int parentOfName = m_nGroupId < 1 ? getSelectedGroupId() : m_objEditGroup.get_parent_id();
    const QString typed = m_pName->text().trimmed();
    for (const ParlexArchiveGroup &g : m_vecLibGroups)
        if (g.get_parent_id() == parentOfName && g.get_id() != parentOfName &&
            g.get_id() != m_nGroupId && QString::fromStdString(g.get_group_name()) == typed) {
            markRefusedInput(m_pName, plateTr("TK_PlateLibNameTaken"));
            setTips(plateTr("TK_PlateLibNameTaken"), 2);
            return;
        }
    setButtonEnable(false);
    ParlexArchiveGroup group;
    group.set_group_name(m_pName->text().trimmed().toStdString());
    group.set_note(m_pNote->text().toStdString());
    group.set_archive_group_type(2);
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (m_nGroupId < 1) {
        const int parent = getSelectedGroupId();
        if (parent < 1) {
            setTips(plateTr("TK_ChooseLicensePlateLib"), 2);
            setButtonEnable(true);
            return;
        }
        const QString code = ZRPClientAIManager::makeLicensePlateGroupCode(parent, m_vecLibGroups);
        if (code.isEmpty()) {
            setTips(plateTr("TK_TooMuchSubOrg"), 2);
            setButtonEnable(true);
            return;
        }
        group.set_parent_id(parent);
        group.set_code(code.toStdString());
        ParlexAddArchiveGroupRequestMessage request;
        request.setArchiveGroup(group);
        ParlexAddArchiveGroupResponseMessage response;
        if (ai->addLicensePlateLibrary(request, response)) {
            emit signalAddLib();
            resetAfterSave();
        } else {
            setTips(AppLanguageTr::withReason(plateTr("TK_AddFailed"), ai->getErrorString()), 3);
        }
    } else {
        group.set_id(m_nGroupId);
        group.set_parent_id(m_objEditGroup.get_parent_id());
        group.set_code(m_objEditGroup.get_code());
        ParlexModifyArchiveGroupRequestMessage request;
        request.setArchiveGroup(group);
        if (ai->modifyLicensePlateLibrary(request)) {
            emit signalModifyLib();
            resetAfterSave();
        } else {
            setTips(AppLanguageTr::withReason(plateTr("TK_ModifyFailed"), ai->getErrorString()), 3);
        }
    }
    setButtonEnable(true);
}

void AddLicensePlateLib::resetAfterSave()
{
    setButtonEnable(true);
    // The next library starts empty: no remark of this one carries over to it.
    m_pName->clear();
    m_pNote->clear();
    m_pDisplay->clear();
    if (m_bCloseAfterSave)
        closeDialog();
}
