#include "pages/face/library/EnterPerson.h"

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/face/library/FaceFileDialogs.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/library/KtTabsComboWidget.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/tree/KtTreeView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const char kPackage[] = "defaultPackage";

QLabel *newLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

EnterPerson::EnterPerson(QWidget *parent)
    : KtDialog(parent)
{
    m_pBusy = new KtLoaddingWidget(this, false);
    buildForm();
    initForm();
    QLocale locale(QLocale::Language(AppTranslationHelper::instance()->currentLanguageId()),
                   QLocale::AnyCountry);
    m_pBirthday->setLocale(locale);
}

EnterPerson::~EnterPerson()
{
    delete m_pLibTree;
}

void EnterPerson::buildForm()
{
    setObjectName(QStringLiteral("EnterPerson"));
    resize(464, 678);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    auto *title = new QHBoxLayout();
    title->setObjectName(QStringLiteral("horizontalLayout"));
    m_pLogo = newLabel(this, "logoLabel");
    m_pTitle = newLabel(this, "titleLabel");
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(m_pLogo);
    title->addWidget(m_pTitle);
    title->addStretch();
    title->addWidget(m_pClose);
    outer->addLayout(title);

    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(15);
    grid->setContentsMargins(40, 15, 25, 15);
    m_pNameLabel = newLabel(this, "nameLabel");
    m_pName = new QLineEdit(this);
    m_pName->setObjectName(QStringLiteral("nameLineEdit"));
    m_pName->setFixedHeight(30);
    grid->addWidget(m_pNameLabel, 0, 0);
    grid->addWidget(m_pName, 0, 1, 1, 2);
    m_pGenderLabel = newLabel(this, "genderLabel");
    m_pGender = new QComboBox(this);
    m_pGender->setObjectName(QStringLiteral("genderComboBox"));
    grid->addWidget(m_pGenderLabel, 1, 0);
    grid->addWidget(m_pGender, 1, 1, 1, 2);
    m_pBirthdayLabel = newLabel(this, "birthdayLabel");
    m_pBirthday = new QDateEdit(this);
    m_pBirthday->setObjectName(QStringLiteral("dateEdit"));
    grid->addWidget(m_pBirthdayLabel, 2, 0);
    grid->addWidget(m_pBirthday, 2, 1, 1, 2);
    m_pIdCardLabel = newLabel(this, "CardIdlabel");
    m_pIdCard = new QLineEdit(this);
    m_pIdCard->setObjectName(QStringLiteral("idcardLineEdit"));
    grid->addWidget(m_pIdCardLabel, 3, 0);
    grid->addWidget(m_pIdCard, 3, 1, 1, 2);
    m_pCardTypeLabel = newLabel(this, "idcardLabel");
    m_pCardType = new QComboBox(this);
    m_pCardType->setObjectName(QStringLiteral("cardComboBox"));
    grid->addWidget(m_pCardTypeLabel, 4, 0);
    grid->addWidget(m_pCardType, 4, 1, 1, 2);
    m_pTypeLabel = newLabel(this, "labelType");
    m_pType = new QComboBox(this);
    m_pType->setObjectName(QStringLiteral("comboBoxType"));
    m_pTypeButton = new QPushButton(this);
    m_pTypeButton->setObjectName(QStringLiteral("pushButtonType"));
    m_pTypeButton->setFixedSize(30, 30);
    m_pTypeButton->setIcon(QIcon(QStringLiteral(":/images/default/ai/tag_16.png")));
    grid->addWidget(m_pTypeLabel, 5, 0);
    grid->addWidget(m_pType, 5, 1, 1, 2);
    grid->addWidget(m_pTypeButton, 5, 3);
    m_pLibLabel = newLabel(this, "libLabel");
    m_pLib = new KtComboBoxWithTree(this);
    m_pLib->setObjectName(QStringLiteral("libComboBox"));
    grid->addWidget(m_pLibLabel, 6, 0);
    grid->addWidget(m_pLib, 6, 1, 1, 2);
    m_pCensusLabel = newLabel(this, "censusLabel");
    m_pRemark = new QLineEdit(this);
    m_pRemark->setObjectName(QStringLiteral("censusLineEdit"));
    grid->addWidget(m_pCensusLabel, 7, 0);
    grid->addWidget(m_pRemark, 7, 1, 1, 2);
    m_pPicLabel = newLabel(this, "picLabel");
    m_pPicture = newLabel(this, "picshowLabel");
    m_pChoice = new QPushButton(this);
    m_pChoice->setObjectName(QStringLiteral("choicePushButton"));
    m_pChoice->setMinimumSize(30, 30);
    m_pChoice->setMaximumSize(30, 48);
    m_pChoice->setIcon(QIcon(QStringLiteral(":/images/default/sys/file_16.png")));
    grid->addWidget(m_pPicLabel, 8, 0);
    grid->addWidget(m_pPicture, 8, 1, 2, 2);
    grid->addWidget(m_pChoice, 8, 3);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 9, 3);
    m_pSaveNew = new QPushButton(this);
    m_pSaveNew->setObjectName(QStringLiteral("saveNewPushButton"));
    m_pSaveNew->setMinimumSize(100, 28);
    m_pSaveNew->setMaximumSize(120, 28);
    m_pSave = new QPushButton(this);
    m_pSave->setObjectName(QStringLiteral("savePushButton"));
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("cancelPushButton"));
    for (QPushButton *b : {m_pSave, m_pCancel}) {
        b->setMinimumSize(80, 28);
        b->setMaximumSize(100, 28);
    }
    grid->addWidget(m_pSaveNew, 10, 1);
    grid->addWidget(m_pSave, 10, 2);
    grid->addWidget(m_pCancel, 10, 3);
    outer->addLayout(grid, 1);

    connect(m_pChoice, &QPushButton::clicked, this, &EnterPerson::on_choicePushButton_clicked);
    connect(m_pSaveNew, &QPushButton::clicked, this, &EnterPerson::on_saveNewPushButton_clicked);
    connect(m_pSave, &QPushButton::clicked, this, &EnterPerson::on_savePushButton_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &EnterPerson::on_cancelPushButton_clicked);
}

void EnterPerson::initForm()
{
    BaseHelper::setWidgetStyle(m_pTitle, BaseHelper::StyleTitleLevel1);
    for (QPushButton *b : {m_pSaveNew, m_pSave, m_pCancel})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    m_pPicture->setMinimumSize(96, 96);
    m_pPicture->setScaledContents(true);
    m_pTitle->setText(faceTr("TK_addperson"));
    m_pBirthday->setCalendarPopup(true);
    m_pBirthday->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_pBirthday->setMaximumDate(QDate::currentDate());
    m_pPicture->installEventFilter(this);
    connect(m_pClose, &QPushButton::clicked, this, &EnterPerson::on_cancelPushButton_clicked);
    connect(m_pTypeButton, &QPushButton::clicked, this, &EnterPerson::slotPersonType);
    connect(ZrpClient::instance(), &ZrpClient::signalPersonTypeChanged, this,
            &EnterPerson::getPersonType);
    fillLists();
    setTabOrder(m_pName, m_pGender);
    setTabOrder(m_pGender, m_pIdCard);
    setTabOrder(m_pIdCard, m_pBirthday);
    setTabOrder(m_pBirthday, m_pRemark);
    setTabOrder(m_pRemark, m_pLib);
    setTabOrder(m_pLib, m_pChoice);
    setTabOrder(m_pChoice, m_pSave);
    setTabOrder(m_pSave, m_pCancel);
    setTabOrder(m_pCancel, m_pName);
    m_pName->installEventFilter(this);
    m_pIdCard->installEventFilter(this);
    m_pRemark->installEventFilter(this);
    retranslateTexts();
}

void EnterPerson::fillLists()
{
    m_pGender->clear();
    m_pGender->addItem(faceTr("TK_Male"), 1);
    m_pGender->addItem(faceTr("TK_female"), 2);
    m_pCardType->clear();
    m_pCardType->addItem(faceTr("TK_IdCard"), 1);
    m_pCardType->addItem(faceTr("TK_passport"), 2);
    m_pCardType->addItem(faceTr("TK_military"), 3);
    m_pCardType->addItem(faceTr("TK_Other"), 4);
    m_pCardTypeLabel->hide();
    m_pCardType->hide();
}

void EnterPerson::retranslateTexts()
{
    QLocale locale(QLocale::Language(AppTranslationHelper::instance()->currentLanguageId()),
                   QLocale::AnyCountry);
    m_pBirthday->setLocale(locale);
    m_pNameLabel->setText(faceTr("TK_Name"));
    m_pGenderLabel->setText(faceTr("TK_Gender"));
    m_pBirthdayLabel->setText(faceTr("TK_Birthday"));
    m_pIdCardLabel->setText(faceTr("TK_IDcard"));
    m_pCardTypeLabel->setText(faceTr("TK_cardtype"));
    m_pTypeLabel->setText(faceTr("TK_Type"));
    m_pLibLabel->setText(faceTr("TK_FaceLib"));
    m_pCensusLabel->setText(faceTr("TK_Remark"));
    m_pPicLabel->setText(faceTr("TK_pic"));
    m_pSaveNew->setText(faceTr("TK_SaveAndNew"));
    m_pSave->setText(faceTr("TK_Save"));
    m_pCancel->setText(faceTr("TK_Cancel"));
    m_pTitle->setText(m_nPersonId < 1 ? faceTr("TK_addperson") : faceTr("TK_personEdit"));
    fillLists();
}

// ---- opening ----

void EnterPerson::setPersonPicture(QString path)
{
    QImage image;
    if (path.isEmpty() || !BaseHelper::tryLoadImage(image, path) || image.isNull()) {
        // The picture could not be read: an error, and the earlier picture stays.
        setTips(faceTr("TK_LoadFailed"), 3);
        return;
    }
    m_pPicture->setPixmap(QPixmap::fromImage(
            image.scaled(m_pPicture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_strPicPath = path;
}

void EnterPerson::setPersonId(int id, QString libraryCode)
{
    m_nPersonId = id < 0 ? -99999 : id;
    m_strLibCode = libraryCode;
    m_pLogo->setFixedSize(36, 36);
    if (m_nPersonId < 1) {
        setTitle(faceTr("TK_addperson"));
        m_pSaveNew->show();
        m_pLogo->setPixmap(QPixmap(QStringLiteral(":/images/default/devmanage/add_16.png")));
    } else {
        setTitle(faceTr("TK_personEdit"));
        m_pSaveNew->hide();
        m_pLogo->setPixmap(QPixmap(QStringLiteral(":/images/default/devmanage/edit_16.png")));
    }
    m_pTitle->setText(getTitle());
    showInCenter();
}

// ---- libraries and types ----

void EnterPerson::doAfterWidgetShow()
{
    // A reload (the one after the dialog is shown comes late) keeps what the operator chose.
    Node chosen;
    const QString chosenLibrary =
            m_pLibTree && m_pLibTree->getCurrentItemData(chosen) ? chosen.uid : QString();
    const QVariant chosenType = m_pType->currentData();
    m_pLib->clear();
    m_pType->clear();
    m_pBusy->startLoadding();
    const QVector<Node> nodes = ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
    if (!nodes.isEmpty()) {
        delete m_pLibTree;
        m_pLibTree = new KtTreeView(nullptr);
        m_pLib->setModel(m_pLibTree->model());
        m_pLib->setView(m_pLibTree);
        m_pLibTree->clear();
        m_pLibTree->appendItemData(nodes, true);
        m_pLibTree->expandFirstLevel();
        const QString library = chosenLibrary.isEmpty() ? m_strLibCode : chosenLibrary;
        if (!library.isEmpty()) {
            qDebug() << "EnterPerson library" << library;
            QModelIndex index;
            if (m_pLibTree->getIndexByUid(library, index)) {
                m_pLibTree->setCurrentIndex(index);
                m_pLib->setRootModelIndex(index.parent());
                m_pLib->setCurrentIndex(index.row());
                m_pLib->setRootModelIndex(QModelIndex());
            }
        }
    }
    getPersonType();
    const int type = chosenType.isValid() ? m_pType->findData(chosenType) : -1;
    if (type >= 0)
        m_pType->setCurrentIndex(type);
    m_pBusy->stopLoadding();
}

void EnterPerson::getPersonType()
{
    ParlexGetPersonTypeRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetPersonTypeResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    const bool ok = ai->getPersonType(request, response);
    if (!ok)
        qDebug() << "getPersonType fail " << ai->getErrorString();
    const QVariant kept = m_pType->currentData();
    m_pType->clear();
    if (!ok)
        return;
    for (const auto &t : response.type_list)
        m_pType->addItem(AppTranslationHelper::translate(t.second.c_str()), t.first);
    const int again = kept.isValid() ? m_pType->findData(kept) : -1;
    if (again >= 0)
        m_pType->setCurrentIndex(again);
}

void EnterPerson::slotPersonType()
{
    if (!m_pTypePopup)
        m_pTypePopup = new KtTabsComboWidget(this);
    m_pTypePopup->move(m_pTypeButton->mapToGlobal(QPoint(0, m_pTypeButton->height())));
    m_pTypePopup->openTypes();
}

int EnterPerson::selectedLibraryId() const
{
    Node node;
    if (!m_pLibTree || !m_pLibTree->getCurrentItemData(node))
        return -1;
    return node.id;
}

// ---- picture ----

void EnterPerson::on_choicePushButton_clicked()
{
    QString path = FaceFileDialogs::openFile(this, faceTr("TK_OpenFile"),
                                             QStringLiteral("*.png *.jpg *.bmp"));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty())
        setPersonPicture(path);
}

bool EnterPerson::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pPicture && event->type() == QEvent::MouseButtonPress) {
        on_choicePushButton_clicked();
        return true;
    }
    return KtDialog::eventFilter(watched, event);
}

bool EnterPerson::isPersonFaceChanged(QString path)
{
    Q_UNUSED(path)
    return true; // the dialog never holds earlier faces of the person
}

bool EnterPerson::isPersonGroupChanged(ParlexPerson *person)
{
    Q_UNUSED(person)
    return true; // nor an earlier record
}

// ---- checks ----

bool EnterPerson::checkLineEditInput(QLineEdit *edit, QString &error)
{
    const QString text = edit->text();
    if (text.isEmpty()) {
        if (edit == m_pName) {
            error += faceTr("TK_NameEmpty");
            return false;
        }
        if (edit == m_pIdCard) {
            error += faceTr("TK_NumberEmpty");
            return false;
        }
        return true;
    }
    QString reason;
    if (edit == m_pName) {
        if (checkSpecialChar(text, reason)) {
            error += reason;
            return false;
        }
        if (!checkStringLength(text, reason, 1, 20)) {
            error += reason;
            return false;
        }
        return true;
    }
    if (edit == m_pIdCard) {
        bool ok = true;
        if (!checkNormalString(text, reason)) {
            error += reason;
            ok = false;
        }
        reason.clear();
        if (!checkStringLength(text, reason, 1, 20)) {
            error += reason;
            ok = false;
        }
        return ok;
    }
    if (!checkStringLength(text, reason, 1, 50)) {
        error += reason;
        return false;
    }
    return true;
}

bool EnterPerson::checkRequired(const QString &name, const QString &number)
{
    if (name.isEmpty()) {
        setTips(faceTr("TK_NameEmpty"), 2);
        return false;
    }
    if (number.isEmpty()) {
        setTips(faceTr("TK_NumberEmpty"), 2);
        return false;
    }
    if (!isNormalString(number)) {
        setTips(faceTr("TK_FormatError"), 2);
        return false;
    }
    return true;
}

// ---- saving ----

void EnterPerson::on_savePushButton_clicked()
{
    const bool number = checkLineEdit(m_pIdCard);
    const bool name = checkLineEdit(m_pName);
    const bool remark = checkLineEdit(m_pRemark);
    if (!number || !name || !remark)
        return;
    m_bCloseAfterSave = true;
    savePerson();
}

void EnterPerson::on_saveNewPushButton_clicked()
{
    const bool number = checkLineEdit(m_pIdCard);
    const bool name = checkLineEdit(m_pName);
    const bool remark = checkLineEdit(m_pRemark);
    if (!number || !name || !remark)
        return;
    m_bCloseAfterSave = false;
    savePerson();
}

void EnterPerson::doConfirm()
{
    on_savePushButton_clicked();
}

void EnterPerson::setButtonEnable(bool enabled)
{
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(enabled);
}

void EnterPerson::finishSave()
{
    m_pBusy->stopLoadding();
    setButtonEnable(true);
}

void EnterPerson::savePerson()
{
    setButtonEnable(false);
    const QString name = m_pName->text().trimmed();
    const QString birthday = m_pBirthday->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString remark = m_pRemark->text().trimmed();
    const QString number = m_pIdCard->text().trimmed();
    const int library = selectedLibraryId();
    if (m_pType->currentIndex() < 0) {
        setTips(faceTr("TK_TypeEmpty"), 2);
        setButtonEnable(true);
        return;
    }
    // The person goes to the library the operator chose, never to a library of its own.
    if (library < 1) {
        setTips(faceTr("TK_SelectLibrary"), 2);
        setButtonEnable(true);
        return;
    }
    if (!checkRequired(name, number)) {
        setButtonEnable(true);
        return;
    }
    m_objWorking.set_name(name.toStdString());
    m_objWorking.set_birthday(birthday.toStdString());
    m_objWorking.set_certificate_no(number.toStdString());
    m_objWorking.set_certificate_type(m_pCardType->currentData().toInt());
    m_objWorking.set_gender(m_pGender->currentData().toInt());
    m_objWorking.set_address(remark.toStdString());
    m_objWorking.set_person_group_id(library);
    m_objWorking.set_person_type_code(m_pType->currentData().toInt());
    m_objWorking.set_id(m_nPersonId);
    if (m_nPersonId < 1 && m_strPicPath.isEmpty()) {
        setTips(faceTr("TK_PictrueEmpty"), 2);
        setButtonEnable(true);
        return;
    }
    m_pBusy->startLoadding();
    uploadPicture();
}

void EnterPerson::uploadPicture()
{
    if (m_strPicPath.isEmpty()) {
        setTips(faceTr("TK_UploadFailed"), 2);
        finishSave();
        return;
    }
    QString local;
    QString remote;
    if (!ZRPClientAIManager::copyToLocalRegistDir(m_strPicPath, QLatin1String(kPackage), local,
                                                  remote)) {
        qDebug() << "uploadPic fail " << m_strPicPath;
        setTips(faceTr("TK_UploadFailed"), 2);
        finishSave();
        return;
    }
    qDebug() << "adjustedPicture" << ZRPClientAIManager::adjustedPicture(local, local) << local;
    FileTransTask task;
    task.init(int(ZrpClient::instance()->getLoginHandle()), {{local, remote}}, 1, this, nullptr, 0);
    const int id = FileTransThread::instance()->addTransTask(task);
    if (id == FileTransThread::kRefused) {
        setTips(faceTr("TK_UploadFailed"), 2);
        finishSave();
        return;
    }
    m_nUploadTaskId = id;
    m_strPendingRemote = remote;
}

bool EnterPerson::event(QEvent *event)
{
    if (int(event->type()) == 1004) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event)) {
            processTransEvent(trans);
            return true;
        }
    }
    return KtDialog::event(event);
}

void EnterPerson::processTransEvent(FileTransStateEvent *event)
{
    // Only the running upload counts: a report of an earlier task changes nothing.
    if (event->m_nTransType != 1 || event->m_nTaskId != m_nUploadTaskId)
        return;
    if (event->m_nProgress == -1) {
        qDebug() << "EnterPerson::processTransEvent upload  fail ";
        m_nUploadTaskId = -1;
        setTips(faceTr("TK_UploadFailed"), 2);
        finishSave();
        return;
    }
    if (!event->m_bSuccess)
        return; // progress
    m_nUploadTaskId = -1;
    m_strFaceName = m_strPendingRemote;
    m_strPendingRemote.clear();
    if (m_nPersonId < 1)
        slotAddPerson(&m_objWorking);
    else
        slotModifyPerson(&m_objWorking);
}

bool EnterPerson::addRecord(const ParlexPerson &person)
{
    ParlexAddPersonRequestMessage request;
    ParlexPerson added = person;
    added.set_id(-99999);
    request.setPerson(added);
    request.addPersonFace(m_strFaceName.toUtf8().toStdString());
    ParlexAddPersonResponseMessage response;
    return ZRPClientAIManager::instance()->addPerson(request, response);
}

void EnterPerson::slotAddPerson(ParlexPerson *person)
{
    if (!person)
        return;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!addRecord(*person)) {
        setTips(faceTr("TK_AddFailed") + ai->getErrorString(), 3);
        finishSave();
        return;
    }
    finishSave();
    emit signalAddPerson();
    resetForm();
}

void EnterPerson::slotModifyPerson(ParlexPerson *person)
{
    if (!person)
        return;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    // Without an earlier record a change is a new person in place of the old one: the new one
    // first, the old one goes only once the new one exists, so a refusal loses nobody.
    if (!addRecord(*person)) {
        setTips(faceTr("TK_ModifyFailed") + QStringLiteral(": ") + ai->getErrorString(), 3);
        finishSave();
        return;
    }
    ParlexDelPersonRequestMessage del;
    del.id_list = {person->get_id()};
    ParlexDelPersonResponseMessage delResponse;
    if (!ai->delPerson(del, delResponse)) {
        qDebug() << "slotModifyPerson  del fail" << ai->getErrorString();
        setTips(faceTr("TK_DeleteFailed") + ai->getErrorString(), 2);
    }
    finishSave();
    emit signalModifyPerson();
    resetForm();
}

void EnterPerson::resetForm()
{
    m_strFaceName.clear();
    m_strPicPath.clear();
    m_pName->clear();
    m_pRemark->clear();
    m_pIdCard->clear();
    m_pPicture->clear();
    setButtonEnable(true);
    if (m_bCloseAfterSave)
        closeDialog();
}

void EnterPerson::on_cancelPushButton_clicked()
{
    m_strFaceName.clear();
    m_strPicPath.clear();
    m_pName->clear();
    m_pRemark->clear();
    m_pIdCard->clear();
    m_pPicture->clear();
    closeDialog();
}

void EnterPerson::doCancel()
{
    on_cancelPushButton_clicked();
}

void EnterPerson::doAfterWidgetHide()
{
    emit signalClose();
}
