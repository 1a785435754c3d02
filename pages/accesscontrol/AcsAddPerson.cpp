#include "pages/accesscontrol/AcsAddPerson.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/accesscontrol/AcsPersonRecord.h"
#include "pages/accesscontrol/AcsPictureStore.h"
#include "pages/accesscontrol/AcsTr.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/calendar/CalendarWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/helpers/FileDialogFolder.h"

#include <QAction>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QLabel *editorLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit *editorLineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMinimumHeight(30);
    return e;
}

QPushButton *editorButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

AcsAddPerson::AcsAddPerson(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    buildForm();
    hide();
    // Upload and add on their way: a spinner after a moment, no second save meanwhile.
    m_pSubmit = new SubmitWait(this, {m_pSave, m_pSaveNew, m_pChoose});
    initForm();
}

void AcsAddPerson::buildForm()
{
    setObjectName(QStringLiteral("AcsAddPerson"));
    resize(496, 503);
    auto *column = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    m_pLogo = editorLabel(this, "logoLabel");
    m_pLogo->setFixedSize(36, 36);
    m_pTitle = editorLabel(this, "titleLabel");
    m_pClose = editorButton(this, "pushButtonClose");
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    titleRow->addWidget(m_pLogo);
    titleRow->addWidget(m_pTitle);
    titleRow->addStretch();
    titleRow->addWidget(m_pClose);
    column->addLayout(titleRow);

    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(15);
    grid->setContentsMargins(40, 15, 25, 15);
    m_pNameLabel = editorLabel(this, "nameLabel");
    m_pCardLabel = editorLabel(this, "CardIdlabel");
    m_pWorkLabel = editorLabel(this, "labelWorkNumber");
    m_pValidityLabel = editorLabel(this, "labelValidTime");
    m_pPicLabel = editorLabel(this, "picLabel");
    m_pNameEdit = editorLineEdit(this, "nameLineEdit");
    m_pCardEdit = editorLineEdit(this, "idcardLineEdit");
    m_pWorkEdit = editorLineEdit(this, "lineEditWorkNumber");
    m_pValidityEdit = editorLineEdit(this, "lineEditValidTime");
    m_pValidityEdit->setMinimumWidth(300);
    m_pPicShow = editorLabel(this, "picshowLabel");
    m_pPicShow->setMinimumSize(96, 96);
    m_pPicShow->setMaximumWidth(200);
    m_pPicShow->setScaledContents(true);
    m_pChoose = editorButton(this, "choicePushButton");
    m_pChoose->setMinimumSize(30, 30);
    m_pChoose->setMaximumSize(30, 48);
    m_pChoose->setText(QStringLiteral("..."));
    m_pSaveNew = editorButton(this, "saveNewPushButton");
    m_pSaveNew->setMinimumSize(100, 28);
    m_pSaveNew->setMaximumWidth(120);
    m_pSave = editorButton(this, "savePushButton");
    m_pSave->setMinimumSize(80, 28);
    m_pSave->setMaximumWidth(100);
    m_pCancel = editorButton(this, "cancelPushButton");
    m_pCancel->setMinimumSize(80, 28);
    m_pCancel->setMaximumWidth(100);
    grid->addWidget(m_pNameLabel, 0, 0);
    grid->addWidget(m_pNameEdit, 0, 1, 1, 3);
    grid->addWidget(m_pCardLabel, 1, 0);
    grid->addWidget(m_pCardEdit, 1, 1, 1, 3);
    grid->addWidget(m_pWorkLabel, 2, 0);
    grid->addWidget(m_pWorkEdit, 2, 1, 1, 3);
    grid->addWidget(m_pValidityLabel, 3, 0);
    grid->addWidget(m_pValidityEdit, 3, 1, 1, 3);
    grid->addWidget(m_pPicLabel, 5, 0);
    grid->addWidget(m_pPicShow, 5, 1, 2, 2);
    grid->addWidget(m_pChoose, 5, 3);
    grid->addWidget(m_pSaveNew, 7, 1);
    grid->addWidget(m_pSave, 7, 2);
    grid->addWidget(m_pCancel, 7, 3);
    column->addLayout(grid);
    setTabOrder(m_pChoose, m_pSave);
    setTabOrder(m_pSave, m_pCancel);
    setTabOrder(m_pCancel, m_pNameEdit);
    QMetaObject::connectSlotsByName(this);
}

void AcsAddPerson::initForm()
{
    BaseHelper::setWidgetStyle(m_pTitle, 5);
    for (QPushButton *b : {m_pSaveNew, m_pSave, m_pCancel})
        BaseHelper::setWidgetStyle(b, 0);
    m_pPicShow->installEventFilter(this);
    connect(m_pClose, &QPushButton::clicked, this, &AcsAddPerson::on_cancelPushButton_clicked);
    m_pCardEdit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]+$")), m_pCardEdit));
    m_pValidityEdit->setReadOnly(true);
    QAction *calendar = m_pValidityEdit->addAction(
            QIcon(QStringLiteral(":/images/default/charts/calendar.svg")),
            QLineEdit::TrailingPosition);
    connect(calendar, &QAction::triggered, this, &AcsAddPerson::slot_ShowKtCalendarWidget);
    m_pCalendar = new CalendarWidget(this);
    m_pCalendar->hide();
    connect(m_pCalendar, &CalendarWidget::signalDataTimeChanged, this,
            &AcsAddPerson::slot_CalendarChanged);
    resetValidity();
    retranslateTexts();
}

void AcsAddPerson::resetValidity()
{
    slot_CalendarChanged(QDateTime::fromString(QStringLiteral("2000-01-01 00:00:00"),
                                               AcsPersonRecord::kTimeFormat),
                         QDateTime::fromString(QStringLiteral("2037-01-01 23:59:59"),
                                               AcsPersonRecord::kTimeFormat));
}

void AcsAddPerson::retranslateTexts()
{
    static const char *const titles[] = {"TK_addperson", "TK_personEdit", "TK_personView"};
    m_pTitle->setText(acsTr(titles[qBound(0, m_nMode, 2)]));
    m_pNameLabel->setText(acsTr("TK_Name"));
    m_pCardLabel->setText(acsTr("TK_CardNumber"));
    m_pWorkLabel->setText(acsTr("TK_WorkNumber"));
    m_pValidityLabel->setText(acsTr("TK_ValidTime"));
    m_pPicLabel->setText(acsTr("TK_pic"));
    m_pSaveNew->setText(acsTr("TK_SaveAndNew"));
    m_pSave->setText(acsTr("TK_Save"));
    m_pCancel->setText(acsTr("TK_Cancel"));
}

void AcsAddPerson::showMode(int mode)
{
    m_pLogo->setFixedSize(36, 36);
    m_nMode = mode;
    const bool editable = mode != ModeView;
    if (mode == ModeAdd) {
        // A new person: nothing of the one shown before (picture and validity included).
        clearFields();
        resetValidity();
    }
    if (mode == ModeAdd || mode == ModeView) {
        for (QWidget *w : {static_cast<QWidget *>(m_pNameEdit), static_cast<QWidget *>(m_pCardEdit),
                           static_cast<QWidget *>(m_pValidityEdit),
                           static_cast<QWidget *>(m_pChoose), static_cast<QWidget *>(m_pWorkEdit)})
            w->setEnabled(editable);
        for (QWidget *w : {m_pSaveNew, m_pSave, m_pCancel})
            w->setVisible(editable);
    }
    static const char *const logos[] = {":/images/default/devmanage/add_16.png",
                                        ":/images/default/devmanage/edit_16.png",
                                        ":/images/default/devmanage/autoSearch_16.png"};
    if (mode >= ModeAdd && mode <= ModeView) {
        m_pLogo->setPixmap(QPixmap(QLatin1String(logos[mode])));
        retranslateTexts();
    }
    showInCenter();
}

void AcsAddPerson::setPersonInfo(const ST_MSGNvrPersonIndex &person, const QString &picturePath)
{
    m_pPicShow->clear();
    m_pNameEdit->setText(QString::fromStdString(person.name));
    m_pCardEdit->setText(QString::fromStdString(person.card_number));
    m_pWorkEdit->setText(QString::number(person.work_number));
    m_pValidityEdit->setText(QString::fromStdString(person.validity_begin) + QStringLiteral("~") +
                             QString::fromStdString(person.validity_end));
    if (!picturePath.isEmpty())
        showPicture(picturePath);
}

void AcsAddPerson::showPicture(const QString &path)
{
    QPixmap pixmap;
    if (!BaseHelper::tryLoadPixmap(pixmap, path))
        return;
    m_pPicShow->setPixmap(
            pixmap.scaled(m_pPicShow->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool AcsAddPerson::checkLineEditInput(QLineEdit *edit, QString &error)
{
    const QString text = edit ? edit->text() : QString();
    if (edit == m_pNameEdit) {
        if (text.isEmpty()) {
            error = acsTr("TK_NameEmpty");
            return false;
        }
        if (checkSpecialChar(text, error)) // true when it finds a special character
            return false;
        return checkStringLength(text, error, 1, 20);
    }
    if (edit == m_pCardEdit) {
        if (text.isEmpty()) {
            error = acsTr("TK_NumberEmpty");
            return false;
        }
        QString e1;
        QString e2;
        const bool normal = checkNormalString(text, e1);
        const bool length = checkStringLength(text, e2, 1, 20);
        error = QStringList({e1, e2}).join(QLatin1Char(' ')).trimmed();
        return normal && length;
    }
    if (edit == m_pWorkEdit) {
        quint16 work = 0;
        if (!AcsPersonRecord::parseWorkNumber(text, work)) {
            error = acsTr("TK_WorkNumberInvalid");
            return false;
        }
        return true;
    }
    if (text.isEmpty())
        return true;
    return checkStringLength(text, error, 1, 50);
}

QString AcsAddPerson::saveCheckKey(const QString &name, const QString &card, const QString &work)
{
    const QString n = name.trimmed();
    const QString c = card.trimmed();
    const QString w = work.trimmed();
    if (n.isEmpty())
        return QStringLiteral("TK_NameEmpty");
    if (c.isEmpty() || !isNormalString(c))
        return w.isEmpty() ? QStringLiteral("TK_WorkIdEmpty")
                           : (c.isEmpty() ? QStringLiteral("TK_CardNumberEmpty")
                                          : QStringLiteral("TK_FormatError"));
    quint16 value = 0;
    if (!AcsPersonRecord::parseWorkNumber(w, value))
        return QStringLiteral("TK_WorkNumberInvalid");
    return QString();
}

bool AcsAddPerson::buildPerson(const QString &name, const QString &card, const QString &work,
                               const QString &validity, const QString &remoteName,
                               ST_MSGNvrPersonIndex &out, QString &error)
{
    quint16 value = 0;
    if (!AcsPersonRecord::parseWorkNumber(work, value)) {
        error = QStringLiteral("TK_WorkNumberInvalid");
        return false;
    }
    ST_MSGNvrPersonIndex person;
    person.name = name.trimmed().toUtf8().toStdString();
    person.card_number = card.trimmed().toStdString();
    person.work_number = value;
    person.face_pictures = {remoteName.toStdString()};
    const QStringList parts = validity.split(QLatin1Char('~'));
    if (parts.size() > 1) {
        person.validity_begin = parts.at(0).toStdString();
        person.validity_end = parts.at(1).toStdString();
    }
    out = person;
    return true;
}

void AcsAddPerson::tip(const QString &key, int type, const QString &extra)
{
    m_strLastTip = key;
    // The platform's reason, when there is one, follows the tip after a colon.
    const QString text = extra.isEmpty() ? AppLanguageTr::text(key)
                                         : AppLanguageTr::text(key) + QStringLiteral(": ") + extra;
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
}

void AcsAddPerson::on_savePushButton_clicked()
{
    save(true);
}

void AcsAddPerson::on_saveNewPushButton_clicked()
{
    save(false);
}

void AcsAddPerson::doConfirm()
{
    save(true);
}

void AcsAddPerson::save(bool closeAfter)
{
    if (m_nMode == ModeView || m_pSubmit->isBusy())
        return;
    const QString key = saveCheckKey(m_pNameEdit->text(), m_pCardEdit->text(), m_pWorkEdit->text());
    if (!key.isEmpty()) {
        tip(key, KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    m_bCloseAfterSave = closeAfter;
    if (m_strPicPath.isEmpty()) {
        tip(QStringLiteral("TK_PictrueEmpty"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    m_pSubmit->begin();
    uploadPic(m_strPicPath);
}

void AcsAddPerson::uploadPic(const QString &path)
{
    QString remote;
    QString local;
    if (path.isEmpty() || !AcsPictureStore::registerCopy(path, remote, local)) {
        qDebug() << "uploadPic fail " << path;
        // The wait ends on every failure.
        m_pSubmit->end();
        tip(QStringLiteral("TK_UploadFailed"), KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    const bool scaled = ZRPClientAIManager::adjustedPicture(local, local);
    qDebug() << "adjustedPicture" << scaled << local;
    FileTransTask task;
    task.init(int(ZrpClient::instance()->getLoginHandle()), {{local, remote}}, 1, this, nullptr, 0);
    m_nUploadTaskId = task.taskId;
    m_strRemoteName = remote;
    if (FileTransThread::instance()->addTransTask(task) < 0) {
        m_nUploadTaskId = -1;
        m_pSubmit->end();
        tip(QStringLiteral("TK_UploadFailed"), KtMessageBoxFlowDownWidget::MessageError);
    }
}

bool AcsAddPerson::event(QEvent *event)
{
    if (event->type() != QEvent::Type(kFileTransStateEventType))
        return KtDialog::event(event);
    auto *state = static_cast<FileTransStateEvent *>(event);
    if (state->m_nTaskId != m_nUploadTaskId)
        return true;
    if (state->m_nProgress == -1) {
        qDebug() << "AcsAddPerson::processTransEvent upload  fail ";
        m_nUploadTaskId = -1;
        m_pSubmit->end();
        tip(QStringLiteral("TK_UploadFailed"), KtMessageBoxFlowDownWidget::MessageError);
    } else if (state->m_nProgress >= 100 && state->m_bSuccess) {
        m_nUploadTaskId = -1;
        slotAddPerson();
    }
    return true;
}

void AcsAddPerson::slotAddPerson()
{
    ST_MSGNvrPersonIndex person;
    QString error;
    if (!buildPerson(m_pNameEdit->text(), m_pCardEdit->text(), m_pWorkEdit->text(),
                     m_pValidityEdit->text(), m_strRemoteName, person, error)) {
        m_pSubmit->end();
        tip(error, KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    ParlexAddArchiveRequestMessage request;
    request.setNvrArchiveInfo(person);
    request.source_field = 3;
    request.setDeviceInfo(AcsPersonRecord::deviceInfo(m_nDeviceId));
    ParlexAddArchiveResponseMessage response;
    ZRPClientAIManager *manager = ZRPClientAIManager::instance();
    const bool ok = manager->addArchive(request, response);
    m_pSubmit->end();
    if (!ok) {
        tip(QStringLiteral("TK_AddFailed"), KtMessageBoxFlowDownWidget::MessageError,
            manager->getErrorString());
        return;
    }
    emit signalAddPerson();
    clearFields();
    if (m_bCloseAfterSave)
        closeDialog();
}

void AcsAddPerson::clearFields()
{
    m_strRemoteName.clear();
    m_strPicPath.clear();
    m_pWorkEdit->clear();
    m_pNameEdit->clear();
    m_pCardEdit->clear();
    m_pPicShow->clear();
}

void AcsAddPerson::on_cancelPushButton_clicked()
{
    clearFields();
    closeDialog();
}

void AcsAddPerson::doCancel()
{
    on_cancelPushButton_clicked();
}

void AcsAddPerson::doAfterWidgetHide()
{
    emit signalClose();
}

bool AcsAddPerson::choosePicture(const QString &chosen)
{
    QString path = chosen;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return false;
    QImage image;
    if (!BaseHelper::tryLoadImage(image, path)) {
        tip(QStringLiteral("TK_LoadFailed"), KtMessageBoxFlowDownWidget::MessageError);
        return false;
    }
    m_pPicShow->setPixmap(QPixmap::fromImage(image).scaled(m_pPicShow->size(), Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation));
    m_strPicPath = path;
    return true;
}

void AcsAddPerson::on_choicePushButton_clicked()
{
    choosePicture(FileDialogFolder::openFile(this, FileDialogFolder::Picture, acsTr("TK_OpenFile"),
                                             QStringLiteral("*.png *.jpg *.bmp")));
}

bool AcsAddPerson::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pPicShow && event->type() == QEvent::MouseButtonPress && m_nMode != ModeView) {
        on_choicePushButton_clicked();
        return true;
    }
    return KtDialog::eventFilter(watched, event);
}

void AcsAddPerson::slot_ShowKtCalendarWidget(bool checked)
{
    Q_UNUSED(checked)
    QString begin;
    QString end;
    if (!AcsPersonRecord::splitValidity(m_pValidityEdit->text(), begin, end))
        return;
    const QPoint pos =
            mapToGlobal(m_pValidityEdit->pos() + QPoint(0, m_pValidityEdit->height() + 15));
    m_pCalendar->move(pos);
    m_pCalendar->setDateTime(QDateTime::fromString(begin, QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                             QDateTime::fromString(end, QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void AcsAddPerson::slot_CalendarChanged(QDateTime begin, QDateTime end)
{
    m_pValidityEdit->setText(begin.toString(AcsPersonRecord::kTimeFormat) + QStringLiteral("~") +
                             end.toString(AcsPersonRecord::kTimeFormat));
}

#include "moc_AcsAddPerson.cpp"
