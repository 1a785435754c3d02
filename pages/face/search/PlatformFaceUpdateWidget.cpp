#include "pages/face/search/PlatformFaceUpdateWidget.h"

#include "pages/face/library/FaceLibTr.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/style/BaseHelper.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kNormalBorder = QStringLiteral("QLabel{border:1px solid rgb(120, 120, 120);}");
const QString kSelectedBorder = QStringLiteral("QLabel{border:1.5px solid rgb(65, 160, 255);}");
} // namespace

PlatformFaceUpdateWidget::Backend PlatformFaceUpdateWidget::defaultBackend()
{
    Backend b;
    b.getPerson = [](ParlexGetPersonRequestMessage &req, ParlexGetPersonResponseMessage &resp) {
        return ZRPClientAIManager::instance()->getPerson(req, resp);
    };
    b.modifyPerson = [](ParlexModifyPersonRequestMessage &req) {
        ParlexModifyPersonResponseMessage resp;
        return ZRPClientAIManager::instance()->modifyPerson(req, resp);
    };
    b.addTask = [](const FileTransTask &task) {
        return FileTransThread::instance()->addTransTask(task);
    };
    b.errorText = [] { return ZRPClientAIManager::instance()->getErrorString(); };
    b.copyForUpload = [](const QString &source, QString &local, QString &remote) {
        if (source.isEmpty() ||
            !ZRPClientAIManager::copyToLocalRegistDir(source, QStringLiteral("defaultPackage"),
                                                      local, remote))
            return false;
        ZRPClientAIManager::adjustedPicture(local, local);
        return true;
    };
    b.cachePath = [](const QString &name) { return PictureCachePath::forPlatform(name); };
    b.loginHandle = [] { return ZrpClient::instance()->getLoginHandle(); };
    return b;
}

PlatformFaceUpdateWidget::PlatformFaceUpdateWidget(QWidget *parent)
    : KtDialog(parent)
    , m_backend(defaultBackend())
{
    setObjectName(QStringLiteral("PlatformFaceUpdateWidget"));
    buildForm();
    initForm();
}

void PlatformFaceUpdateWidget::buildForm()
{
    resize(466, 324);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 9, 15, 9);
    auto *titleRow = new QHBoxLayout();
    const TitleRow title =
            addTitleRow(titleRow, QStringLiteral(":/images/default/alarm/set_16.png"));
    labelTitle = title.title;
    connect(title.close, &QPushButton::clicked, this,
            &PlatformFaceUpdateWidget::on_pushButtonClose_clicked);
    column->addLayout(titleRow);
    auto row = [&](QLabel *&caption, QLabel *&value, const char *name) {
        auto *r = new QHBoxLayout();
        caption = new QLabel(this);
        caption->setObjectName(QLatin1String(name));
        value = new QLabel(this);
        value->setObjectName(QLatin1String(name) + QStringLiteral("Value"));
        // The library's and the person's names come from the platform: shown as they are.
        value->setTextFormat(Qt::PlainText);
        r->addWidget(caption);
        r->addWidget(value, 1);
        column->addLayout(r);
    };
    row(labelGroup, labelGroupValue, "labelGroup");
    row(labelName, labelNameValue, "labelName");
    auto *modeRow = new QHBoxLayout();
    modeRow->setSpacing(15);
    labelUpdateMode = new QLabel(this);
    labelUpdateMode->setObjectName(QStringLiteral("labelUpdateMode"));
    radioButtonUpdate = new QRadioButton(this);
    radioButtonUpdate->setObjectName(QStringLiteral("radioButtonUpdate"));
    radioButtonAdd = new QRadioButton(this);
    radioButtonAdd->setObjectName(QStringLiteral("radioButtonAdd"));
    modeRow->addWidget(labelUpdateMode);
    modeRow->addWidget(radioButtonUpdate);
    modeRow->addWidget(radioButtonAdd);
    modeRow->addStretch();
    column->addLayout(modeRow);
    labelSelectPic = new QLabel(this);
    labelSelectPic->setObjectName(QStringLiteral("labelSelectPic"));
    column->addWidget(labelSelectPic);
    auto *pictures = new QHBoxLayout();
    for (int n = 1; n <= kMaxFaces; ++n) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("labelPic%1").arg(n));
        label->setFrameShape(QFrame::Box);
        label->setMinimumSize(80, 85);
        pictures->addWidget(label);
        m_picLabels.insert(n, label);
    }
    column->addLayout(pictures, 1);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    BaseHelper::setWidgetStyle(line, 12);
    column->addWidget(line);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    pushButtonOk = new QPushButton(this);
    pushButtonOk->setObjectName(QStringLiteral("pushButtonOk"));
    pushButtonCancel = new QPushButton(this);
    pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {pushButtonOk, pushButtonCancel}) {
        b->setMinimumWidth(80);
        BaseHelper::setWidgetStyle(b, 0);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    connect(pushButtonOk, &QPushButton::clicked, this,
            &PlatformFaceUpdateWidget::on_pushButtonOk_clicked);
    connect(pushButtonCancel, &QPushButton::clicked, this,
            &PlatformFaceUpdateWidget::on_pushButtonCancel_clicked);
}

void PlatformFaceUpdateWidget::initForm()
{
    m_pSubmit = new SubmitWait(this);
    hide();
    for (QLabel *label : qAsConst(m_picLabels))
        label->installEventFilter(this);
    retranslateTexts();
}

void PlatformFaceUpdateWidget::retranslateTexts()
{
    setWindowTitle(QStringLiteral("Form"));
    const QString colon = QStringLiteral(" : ");
    labelTitle->setText(faceTr("TK_UpdateFacePic"));
    labelGroup->setText(faceTr("TK_FaceLib") + colon);
    labelName->setText(faceTr("TK_Name") + colon);
    labelUpdateMode->setText(faceTr("TK_UpdateMode") + colon);
    radioButtonUpdate->setText(faceTr("TK_Save"));
    radioButtonAdd->setText(faceTr("TK_Add"));
    labelSelectPic->setText(faceTr("TK_SelectPic") + colon);
    pushButtonOk->setText(faceTr("TK_OK"));
    pushButtonCancel->setText(faceTr("TK_Cancel"));
}

void PlatformFaceUpdateWidget::showPictureTip(const char *key)
{
    setTips(faceTr(key), 2);
}

void PlatformFaceUpdateWidget::setFaceInfo(bool show, int personId, int groupId,
                                           const QString &name, const QString &picPath)
{
    if (!show) {
        closeDialog();
        return;
    }
    if (personId == -99999 || groupId == -99999 || picPath.isEmpty())
        return;
    for (QLabel *label : qAsConst(m_picLabels)) {
        label->clear();
        label->setStyleSheet(kNormalBorder);
    }
    m_faces.clear();
    m_downloadLabel.clear();
    m_shownPictures.clear();
    m_nUploadTask = -1;
    m_strPicPath = picPath;
    m_pSelectedLabel = nullptr;
    m_strUploadName.clear();
    m_person = ParlexPerson();
    m_person.set_id(-99999);
    m_person.set_person_group_id(-99999);
    radioButtonUpdate->setChecked(true);
    pushButtonOk->setEnabled(false);
    labelGroupValue->setText(ZRPClientAIManager::instance()->getPersonGroupFullName(groupId));
    labelNameValue->setText(name);
    showInCenter();
    loadPictures(personId, groupId);
}

void PlatformFaceUpdateWidget::loadPictures(int personId, int groupId)
{
    m_nDownloadCount = 0;
    std::map<int, std::vector<std::string>> faces;
    int total = 0;
    int arrived = 0;
    for (int page = 1;; ++page) {
        ParlexGetPersonRequestMessage req;
        req.setListGroupID({groupId});
        req.page_number = page;
        req.page_size = 100;
        req.boolean_option = false;
        ParlexGetPersonResponseMessage resp;
        if (!m_backend.getPerson(req, resp))
            break;
        if (page == 1)
            total = resp.total_count;
        arrived += int(resp.persons.size());
        bool found = false;
        for (const ParlexPerson &p : resp.persons) {
            if (p.get_id() == personId) {
                m_person = p;
                faces = resp.face_picture_map;
                found = true;
                break;
            }
        }
        if (found || arrived >= total || page >= (total + 99) / 100 || resp.persons.empty())
            break;
    }
    const std::vector<std::string> names = faces[personId];
    if (names.empty()) {
        showPictureTip("TK_PersonDeletedTip");
        return;
    }
    for (size_t i = 0; i < names.size() && int(i) < kMaxFaces; ++i)
        downloadPicture(int(i) + 1, QString::fromStdString(names[i]));
    pushButtonOk->setEnabled(true);
    radioButtonAdd->setEnabled(int(names.size()) < kMaxFaces);
}

void PlatformFaceUpdateWidget::downloadPicture(int number, const QString &url)
{
    if (url.isEmpty()) {
        showPictureTip("TK_DownloadFailed");
        return;
    }
    const QString local = m_backend.cachePath(url);
    if (local.isEmpty()) {
        // A name the picture cache refuses is not fetched.
        showPictureTip("TK_DownloadFailed");
        return;
    }
    FileTransTask task;
    task.init(int(m_backend.loginHandle()), {qMakePair(local, url)}, 0, this, nullptr, 0);
    const int id = m_backend.addTask(task);
    m_faces.insert(number, {url, local});
    if (id == FileTransThread::kRefused) {
        showPictureTip("TK_DownloadFailed");
        return;
    }
    m_downloadLabel.insert(id, number);
}

bool PlatformFaceUpdateWidget::event(QEvent *event)
{
    if (event->type() != QEvent::Type(kFileTransStateEventType))
        return KtDialog::event(event);
    event->accept();
    const auto *e = dynamic_cast<const FileTransStateEvent *>(event);
    if (!e)
        return true;
    const bool failed = e->hasFailed();
    const bool done = e->m_nProgress >= 100 && e->m_nFileNumber >= e->m_nFileCount;
    if (!failed && !done)
        return true;
    if (e->m_nTransType != 0) {
        if (e->m_nTaskId != m_nUploadTask)
            return true;
        m_nUploadTask = -1;
        if (failed) {
            m_pSubmit->end();
            pushButtonOk->setEnabled(true);
            showPictureTip("TK_UploadFailed");
        } else {
            sendFaceList();
        }
        return true;
    }
    // Each label is filled by its own download.
    auto it = m_downloadLabel.find(e->m_nTaskId);
    if (it == m_downloadLabel.end())
        return true;
    const int number = it.value();
    m_downloadLabel.erase(it);
    if (failed) {
        showPictureTip("TK_DownloadFailed");
        return true;
    }
    ++m_nDownloadCount;
    QLabel *label = m_picLabels.value(number);
    const QString local = m_faces.value(number).strLocalPath;
    QPixmap pixmap;
    if (label && pixmap.load(local)) {
        label->setPixmap(
                pixmap.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_shownPictures.insert(number, local);
    }
    return true;
}

bool PlatformFaceUpdateWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (auto it = m_picLabels.cbegin(); it != m_picLabels.cend(); ++it) {
            if (it.value() == watched) {
                selectPicture(it.key());
                return true;
            }
        }
    }
    return KtDialog::eventFilter(watched, event);
}

void PlatformFaceUpdateWidget::selectPicture(int number)
{
    for (auto it = m_picLabels.cbegin(); it != m_picLabels.cend(); ++it)
        it.value()->setStyleSheet(it.key() == number ? kSelectedBorder : kNormalBorder);
    m_pSelectedLabel = m_picLabels.value(number);
}

void PlatformFaceUpdateWidget::on_pushButtonOk_clicked()
{
    // One change at a time: the picture's upload and the change that names it.
    if (m_pSubmit->isBusy())
        return;
    if (radioButtonUpdate->isChecked() && !m_pSelectedLabel) {
        showPictureTip("TK_SelectPic");
        return;
    }
    m_pSubmit->begin();
    pushButtonOk->setEnabled(false);
    QString local;
    QString remote;
    if (m_strPicPath.isEmpty() || !m_backend.copyForUpload(m_strPicPath, local, remote)) {
        m_pSubmit->end();
        pushButtonOk->setEnabled(true);
        showPictureTip("TK_UploadFailed");
        return;
    }
    m_strUploadName = remote;
    FileTransTask task;
    task.init(int(m_backend.loginHandle()), {qMakePair(local, remote)}, 1, this, nullptr, 0);
    m_nUploadTask = m_backend.addTask(task);
    if (m_nUploadTask == FileTransThread::kRefused) {
        m_nUploadTask = -1;
        m_pSubmit->end();
        pushButtonOk->setEnabled(true);
        showPictureTip("TK_UploadFailed");
    }
}

void PlatformFaceUpdateWidget::sendFaceList()
{
    const bool addMode = radioButtonAdd->isChecked();
    ParlexModifyPersonRequestMessage req;
    req.setPerson(m_person);
    for (int n = 1; n <= kMaxFaces; ++n) {
        QLabel *label = m_picLabels.value(n);
        if (!addMode && label == m_pSelectedLabel)
            req.addPersonFace(m_strUploadName.toStdString());
        else if (m_faces.contains(n))
            req.addPersonFace(m_faces.value(n).strUrl.toStdString());
    }
    if (addMode)
        req.addPersonFace(m_strUploadName.toStdString());
    const bool modified = m_backend.modifyPerson(req);
    m_pSubmit->end();
    if (modified)
        emit updateFaceFinished(true, faceTr("TK_ModifySuccess"));
    else
        emit updateFaceFinished(false, faceTr("TK_ModifyFailed") + m_backend.errorText());
    on_pushButtonClose_clicked();
}

void PlatformFaceUpdateWidget::on_pushButtonCancel_clicked()
{
    on_pushButtonClose_clicked();
}

void PlatformFaceUpdateWidget::on_pushButtonClose_clicked()
{
    closeDialog();
    m_faces.clear();
    m_downloadLabel.clear();
}

void PlatformFaceUpdateWidget::doConfirm()
{
    on_pushButtonOk_clicked();
}

void PlatformFaceUpdateWidget::doCancel()
{
    on_pushButtonCancel_clicked();
}
