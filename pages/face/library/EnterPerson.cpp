#include "pages/face/library/EnterPerson.h"

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/face/library/FaceDialogParts.h"
#include "pages/face/library/FaceFileDialogs.h"
#include "pages/face/library/FaceLibTr.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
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

EnterPerson::EnterPerson(QWidget *parent)
    : PersonDialogBase(parent)
{
    buildForm();
    initForm();
    const QLocale locale = AppTranslationHelper::instance()->currentLocale();
    m_form.birthday->setLocale(locale);
}

EnterPerson::~EnterPerson() = default;

void EnterPerson::buildForm()
{
    setObjectName(QStringLiteral("EnterPerson"));
    resize(464, 678);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    m_form.buildTitle(this, outer)->setObjectName(QStringLiteral("horizontalLayout"));

    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(15);
    grid->setContentsMargins(40, 15, 25, 15);
    m_form.buildFields(this, grid, 2, QStringLiteral(":/images/default/ai/tag_16.png"));
    m_form.name->setFixedHeight(30);
    m_form.buildRemark(this);
    grid->addWidget(m_form.censusLabel, 7, 0);
    grid->addWidget(m_form.remark, 7, 1, 1, 2);
    m_form.picLabel = FaceDialogParts::label(this, "picLabel");
    m_pPicture = FaceDialogParts::label(this, "picshowLabel");
    m_pChoice = new QPushButton(this);
    m_pChoice->setObjectName(QStringLiteral("choicePushButton"));
    m_pChoice->setMinimumSize(30, 30);
    m_pChoice->setMaximumSize(30, 48);
    m_pChoice->setIcon(QIcon(QStringLiteral(":/images/default/sys/file_16.png")));
    grid->addWidget(m_form.picLabel, 8, 0);
    grid->addWidget(m_pPicture, 8, 1, 2, 2);
    grid->addWidget(m_pChoice, 8, 3);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 9, 3);
    m_form.buildButtons(this);
    grid->addWidget(m_form.saveNew, 10, 1);
    grid->addWidget(m_form.save, 10, 2);
    grid->addWidget(m_form.cancel, 10, 3);
    outer->addLayout(grid, 1);

    connect(m_pChoice, &QPushButton::clicked, this, &EnterPerson::on_choicePushButton_clicked);
    connect(m_form.saveNew, &QPushButton::clicked, this,
            &EnterPerson::on_saveNewPushButton_clicked);
    connect(m_form.save, &QPushButton::clicked, this, &EnterPerson::on_savePushButton_clicked);
    connect(m_form.cancel, &QPushButton::clicked, this, &EnterPerson::on_cancelPushButton_clicked);
}

void EnterPerson::initForm()
{
    // A refused field keeps what it holds and says why.
    setKeepRefusedInput(true);
    m_form.styleForm();
    m_pPicture->setMinimumSize(96, 96);
    m_pPicture->setScaledContents(true);
    m_pPicture->installEventFilter(this);
    connect(m_form.close, &QPushButton::clicked, this, &EnterPerson::on_cancelPushButton_clicked);
    connect(m_form.typeButton, &QPushButton::clicked, this, &EnterPerson::slotPersonType);
    connect(ZrpClient::instance(), &ZrpClient::signalPersonTypeChanged, this,
            &EnterPerson::getPersonType);
    m_form.fillChoices(false);
    setTabOrder(m_form.name, m_form.gender);
    setTabOrder(m_form.gender, m_form.idCard);
    setTabOrder(m_form.idCard, m_form.birthday);
    setTabOrder(m_form.birthday, m_form.remark);
    setTabOrder(m_form.remark, m_form.lib);
    setTabOrder(m_form.lib, m_pChoice);
    setTabOrder(m_pChoice, m_form.save);
    setTabOrder(m_form.save, m_form.cancel);
    setTabOrder(m_form.cancel, m_form.name);
    m_form.name->installEventFilter(this);
    m_form.idCard->installEventFilter(this);
    m_form.remark->installEventFilter(this);
    retranslateTexts();
}

void EnterPerson::retranslateTexts()
{
    m_form.retranslate("TK_Remark");
    m_form.title->setText(m_nPersonId < 1 ? faceTr("TK_addperson") : faceTr("TK_personEdit"));
    m_form.fillChoices(false);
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
    m_form.showMode(this, m_nPersonId < 1);
    showInCenter();
}

// ---- libraries and types ----

void EnterPerson::doAfterWidgetShow()
{
    reloadChoices(m_strLibCode, "EnterPerson");
    m_pBusy->stopLoadding();
}

void EnterPerson::getPersonType()
{
    m_form.loadTypes(true);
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
    return PersonDialogBase::eventFilter(watched, event);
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
    return m_form.checkInput(edit, error);
}

// ---- saving ----

bool EnterPerson::checkInputs()
{
    const bool number = checkLineEdit(m_form.idCard);
    const bool name = checkLineEdit(m_form.name);
    const bool remark = checkLineEdit(m_form.remark);
    return number && name && remark;
}

void EnterPerson::savePerson()
{
    int library = -1;
    if (!beginSave(library))
        return;
    PersonFormFields::apply(m_objWorking, m_form.values());
    m_objWorking.set_person_group_id(library);
    m_objWorking.set_person_type_code(m_form.type->currentData().toInt());
    m_objWorking.set_id(m_nPersonId);
    if (m_nPersonId < 1 && m_strPicPath.isEmpty()) {
        setTips(faceTr("TK_PictrueEmpty"), 2);
        finishSave();
        return;
    }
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
    if (!PersonFormFields::stagePicture(m_strPicPath, local, remote)) {
        setTips(faceTr("TK_UploadFailed"), 2);
        finishSave();
        return;
    }
    const int id = PersonFormFields::startUpload({{local, remote}}, this);
    if (id == FileTransThread::kRefused) {
        setTips(faceTr("TK_UploadFailed"), 2);
        finishSave();
        return;
    }
    m_nUploadTaskId = id;
    m_strPendingRemote = remote;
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

void EnterPerson::clearInputs()
{
    m_strFaceName.clear();
    m_strPicPath.clear();
    m_form.clearTexts();
    m_pPicture->clear();
}

void EnterPerson::resetForm()
{
    clearInputs();
    setButtonEnable(true);
    if (m_bCloseAfterSave)
        closeDialog();
}
