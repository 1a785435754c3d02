#include "pages/face/library/templib/TempLibBatchAdd.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/face/library/FaceDialogParts.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/library/KtTabsComboWidget.h"
#include "pages/face/library/templib/TempLibMainWidget.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/combo/LibraryTreeCombo.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/tree/KtTreeView.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

const char kPackageTempLibBatchAdd[] = "defaultPackage";

} // namespace

TempLibBatchAdd::TempLibBatchAdd(QWidget *parent)
    : KtDialog(parent)
{
    buildForm();
    initForm();
}

TempLibBatchAdd::~TempLibBatchAdd()
{
    delete m_pLibTree;
}

void TempLibBatchAdd::buildForm()
{
    setObjectName(QStringLiteral("FormTempLibBatchAdd"));
    setWindowTitle(QStringLiteral("FormTempLibBatchAdd"));
    resize(401, 208);
    QVBoxLayout *outer = FaceDialogParts::settingLayout(this);
    const FaceDialogParts::TitleRow title = FaceDialogParts::addTitleRow(
            this, outer, QStringLiteral(":/images/default/liveview/ptz_reply_16.png"));
    m_pIcon = title.icon;
    m_pTitle = title.title;
    m_pClose = title.close;
    auto *grid = new QGridLayout();
    m_pStartNumLabel = FaceDialogParts::label(this, "labelStartNum");
    m_pStartNum = new QLineEdit(this);
    m_pStartNum->setObjectName(QStringLiteral("lineEditStartNum"));
    m_pTypeLabel = FaceDialogParts::label(this, "labelType");
    m_pType = new QComboBox(this);
    m_pType->setObjectName(QStringLiteral("comboBoxPersonType"));
    m_pAddType = new QPushButton(this);
    m_pAddType->setObjectName(QStringLiteral("pushButtonAddType"));
    m_pAddType->setIcon(QIcon(QStringLiteral(":/images/default/ai/tag_16.png")));
    m_pGroupLabel = FaceDialogParts::label(this, "labelPersonGroup");
    m_pGroup = new KtComboBoxWithTree(this);
    m_pGroup->setObjectName(QStringLiteral("comboBoxPersonGroup"));
    FaceDialogParts::addRows(
            grid,
            {{m_pStartNumLabel, m_pStartNum}, {m_pTypeLabel, m_pType}, {m_pGroupLabel, m_pGroup}});
    grid->addWidget(m_pAddType, 1, 2);
    outer->addLayout(grid);
    m_pLine = FaceDialogParts::cutLine(this, false);
    outer->addWidget(m_pLine);
    auto *buttons = new QHBoxLayout();
    m_pSelectNumber = FaceDialogParts::label(this, "labelSelectNumber");
    m_pOk = new QPushButton(this);
    m_pOk->setObjectName(QStringLiteral("pushButtonOk"));
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_pOk->setMinimumWidth(80);
    m_pCancel->setMinimumWidth(80);
    buttons->addWidget(m_pSelectNumber);
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    outer->addLayout(buttons);
    connect(m_pOk, &QPushButton::clicked, this, &TempLibBatchAdd::on_pushButtonOk_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &TempLibBatchAdd::on_pushButtonCancel_clicked);
    connect(m_pClose, &QPushButton::clicked, this, &TempLibBatchAdd::on_pushButtonClose_clicked);
    connect(m_pAddType, &QPushButton::clicked, this,
            &TempLibBatchAdd::on_pushButtonAddType_clicked);
}

void TempLibBatchAdd::initForm()
{
    BaseHelper::setWidgetStyle(m_pOk, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pCancel, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    connect(ZrpClient::instance(), &ZrpClient::signalPersonTypeChanged, this,
            &TempLibBatchAdd::loadPersonTypes);
    m_pProgressDlg = new DevProgressDialog(this);
    // The run can stop: uploads still on their way are not waited for, their records stay
    // in the temporary library and count as failed.
    m_pProgressDlg->setCancellable(true);
    connect(m_pProgressDlg, &DevProgressDialog::cancelRequested, this, [this] {
        if (!m_bRunning)
            return;
        m_mapTasks.clear();
        m_nFailCount = m_nTotalCount - m_nSuccessCount;
        showCounts();
        checkFinished();
    });
    m_pProgressDlg->hide();
    retranslateTexts();
}

void TempLibBatchAdd::retranslateTexts()
{
    setTexts();
}

void TempLibBatchAdd::setTexts()
{
    m_pTitle->setText(faceTr("TK_BatchEnroll"));
    m_pStartNumLabel->setText(faceTr("TK_StartNum"));
    m_pTypeLabel->setText(faceTr("TK_Type"));
    m_pGroupLabel->setText(faceTr("TK_FaceLib"));
    m_pOk->setText(faceTr("TK_Save"));
    m_pCancel->setText(faceTr("TK_Cancel"));
    m_pSelectNumber->setText(faceTr("TK_SelectedNum") + QStringLiteral(" : ") +
                             QString::number(m_vecRecords.size()));
}

// ---- opening ----

void TempLibBatchAdd::showForRecords(const std::vector<TempGroupRecord> &records)
{
    m_pStartNum->setText(QStringLiteral("0"));
    m_pStartNum->setPlaceholderText(QString());
    markRefusedInput(m_pStartNum, QString());
    showInCenter();
    // The running run keeps its own copies: only the next run enrols these.
    m_vecRecords = records;
    loadPersonTypes();
    loadPersonGroups();
    m_pSelectNumber->setText(faceTr("TK_SelectedNum") + QStringLiteral(" : ") +
                             QString::number(m_vecRecords.size()));
}

void TempLibBatchAdd::loadPersonTypes()
{
    ParlexGetPersonTypeRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetPersonTypeResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    m_pType->clear();
    if (!ai->getPersonType(request, response)) {
        qDebug() << "getPersonType fail " << ai->getErrorString();
        return;
    }
    for (const auto &t : response.type_list)
        m_pType->addItem(AppTranslationHelper::recordText(t.second), t.first);
}

void TempLibBatchAdd::loadPersonGroups()
{
    // The library shown is the library chosen: the one chosen before when it is still there,
    // else the first the user may add persons to; none, and the box stays empty with its
    // prompt (Save then asks for one).
    const int chosen = LibraryTreeCombo::selectedId(m_pGroup, m_pLibTree);
    m_pGroup->setMaxVisibleItems(25);
    const QVector<Node> nodes = ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
    m_pLibTree = LibraryTreeCombo::rebuild(m_pGroup, m_pLibTree, nodes);
    m_pGroup->setPlaceholderText(faceTr("TK_SelectLibrary"));
    if (!m_pLibTree)
        return;
    m_pLibTree->expandAllNodes();
    if (chosen > 0 && LibraryTreeCombo::select(m_pGroup, m_pLibTree, chosen))
        return;
    for (const Node &node : nodes)
        if (node.id > 0 && (node.privilege & 1) &&
            LibraryTreeCombo::select(m_pGroup, m_pLibTree, node.id))
            return;
}

void TempLibBatchAdd::on_pushButtonAddType_clicked()
{
    if (!m_pTypesWidget)
        m_pTypesWidget = new KtTabsComboWidget(this);
    m_pTypesWidget->move(m_pAddType->mapToGlobal(QPoint(0, m_pAddType->height())));
    m_pTypesWidget->openTypes();
}

// ---- the run ----

bool TempLibBatchAdd::parseStartNumber(const QString &text, int *number, QString *errorKey)
{
    if (text.isEmpty()) {
        *errorKey = QStringLiteral("TK_StrCanNotEmpty");
        return false;
    }
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,9}\\z"));
    if (!digits.match(text).hasMatch()) {
        *errorKey = QStringLiteral("TK_OnlyInputNumber");
        return false;
    }
    *number = text.toInt();
    return true;
}

void TempLibBatchAdd::on_pushButtonOk_clicked()
{
    if (m_bRunning)
        return; // one run at a time
    QString errorKey;
    int start = 0;
    if (!parseStartNumber(m_pStartNum->text(), &start, &errorKey)) {
        // The refused number stays for the operator to correct, with why.
        const QString reason = faceTr(errorKey.toLatin1().constData());
        if (m_pStartNum->text().isEmpty())
            m_pStartNum->setPlaceholderText(reason);
        markRefusedInput(m_pStartNum, reason);
        return;
    }
    markRefusedInput(m_pStartNum, QString());
    // The persons go to the library the operator chose (the one the box shows), never to a
    // library of its own.
    const int library = LibraryTreeCombo::selectedId(m_pGroup, m_pLibTree);
    if (library < 1) {
        setTips(faceTr("TK_SelectLibrary"), 2);
        return;
    }
    if (m_vecRecords.empty()) {
        setTips(faceTr("TK_NoSelectItem"), 2);
        return;
    }
    m_nCertNo = start;
    m_nGroupId = library;
    m_nPersonType = m_pType->currentIndex() >= 0 ? m_pType->currentData().toInt() : 0;
    m_nSuccessCount = 0;
    m_nFailCount = 0;
    m_nTotalCount = int(m_vecRecords.size());
    m_mapTasks.clear();
    m_strLastError.clear();
    m_bRunning = true;
    m_pProgressDlg->showProgress(0, m_nTotalCount);
    showCounts();
    const std::vector<TempGroupRecord> run = m_vecRecords;
    for (const TempGroupRecord &record : run) {
        const auto pics = TempLibMainWidget::getFirstServerPics(record);
        const QString local = pics.second.empty()
                ? QString()
                : PictureCachePath::forServer(pics.first,
                                              QString::fromStdString(pics.second.front()));
        if (local.isEmpty() || !uploadPic(local, record)) {
            // Without a picture the record cannot be enrolled: it counts as failed.
            qDebug() << "TempLibBatchAdd::uploadPic() fail " << record.get_id();
            countFailure();
        }
    }
}

void TempLibBatchAdd::doConfirm()
{
    on_pushButtonOk_clicked();
}

bool TempLibBatchAdd::uploadPic(const QString &file, TempGroupRecord record)
{
    if (file.isEmpty()) {
        setTips(faceTr("TK_UploadFailed"), 2);
        return false;
    }
    QString local;
    QString remote;
    if (!ZRPClientAIManager::copyToLocalRegistDir(file, QLatin1String(kPackageTempLibBatchAdd),
                                                  local, remote)) {
        qDebug() << "TempLibBatchAdd::uploadPic() fail " << file;
        return false;
    }
    qDebug() << "TempLibBatchAdd::uploadPic() adjustedPicture:"
             << ZRPClientAIManager::adjustedPicture(local, local) << local;
    const QString server = TempLibMainWidget::getFirstServerPics(record).first;
    std::map<std::string, std::vector<std::string>> pictures;
    pictures[server.toStdString()] = {remote.toStdString()};
    record.set_pictures(pictures);
    FileTransTask task;
    task.init(int(ZrpClient::instance()->getLoginHandle()), {{local, remote}}, 1, this, nullptr,
              record.get_id());
    const int id = FileTransThread::instance()->addTransTask(task);
    if (id == FileTransThread::kRefused)
        return false;
    m_mapTasks.insert(id, record);
    return true;
}

bool TempLibBatchAdd::event(QEvent *event)
{
    if (int(event->type()) == 1004) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event)) {
            upload(trans);
            trans->accept();
            return true;
        }
    }
    return KtDialog::event(event);
}

void TempLibBatchAdd::upload(FileTransStateEvent *event)
{
    // Only the uploads of the running run count; others (and progress) change nothing.
    if (event->m_nTransType != 1 || !m_mapTasks.contains(event->m_nTaskId))
        return;
    if (event->m_nProgress == -1) {
        qDebug() << "TempLibBatchAdd::upload fail" << event->m_nTaskId;
        m_mapTasks.remove(event->m_nTaskId);
        countFailure();
        return;
    }
    if (!event->m_bSuccess)
        return;
    const TempGroupRecord record = m_mapTasks.take(event->m_nTaskId);
    addPerson(record);
}

void TempLibBatchAdd::addPerson(const TempGroupRecord &record)
{
    const auto pics = TempLibMainWidget::getFirstServerPics(record);
    if (pics.second.empty()) {
        countFailure();
        return;
    }
    ParlexPerson person;
    // No birthday: the platform knows none of a stranger.
    person.set_certificate_no(std::to_string(m_nCertNo));
    ++m_nCertNo;
    person.set_name(record.get_name());
    person.set_person_type_code(m_nPersonType);
    person.set_person_group_id(m_nGroupId);
    ParlexAddPersonRequestMessage request;
    request.setPerson(person);
    request.addPersonFace(pics.second.front());
    ParlexAddPersonResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->addPerson(request, response)) {
        qDebug() << "TempLibBatchAdd::addPerson slotModifyPerson add fail" << ai->getErrorString();
        // The record stays in the temporary library; the run's end names the refusal.
        m_strLastError = faceTr("TK_AddFailed") + ai->getErrorString();
        countFailure();
        return;
    }
    ++m_nSuccessCount;
    // The person exists: now the stranger leaves the temporary library.
    ParlexDelPersonRequestMessage del;
    del.id_list = {record.get_id()};
    ParlexDelPersonResponseMessage delResponse;
    if (!ai->delPerson(del, delResponse)) {
        qDebug() << "TempLibBatchAdd::addPerson del fail" << ai->getErrorString();
        m_strLastError = faceTr("TK_DeleteFailed") + ai->getErrorString();
    }
    showCounts();
    checkFinished();
}

void TempLibBatchAdd::countFailure()
{
    ++m_nFailCount;
    showCounts();
    checkFinished();
}

void TempLibBatchAdd::showCounts()
{
    m_pProgressDlg->setProgress(m_nTotalCount, m_nFailCount, m_nSuccessCount);
}

void TempLibBatchAdd::checkFinished()
{
    if (!m_bRunning || m_nFailCount + m_nSuccessCount < m_nTotalCount)
        return;
    m_bRunning = false;
    m_mapTasks.clear();
    m_pProgressDlg->closeDialog();
    if (m_nFailCount == 0) {
        closeDialog();
        emit batchAddFinished();
        // Every person was added; a stranger the platform kept is still worth a word.
        if (!m_strLastError.isEmpty())
            setTips(m_strLastError, 2);
        return;
    }
    QString tip = faceTr("TK_PartAddFailed");
    if (!m_strLastError.isEmpty())
        tip += QStringLiteral(" ") + m_strLastError;
    setTips(tip, 2);
}

void TempLibBatchAdd::on_pushButtonClose_clicked()
{
    closeDialog();
}

void TempLibBatchAdd::on_pushButtonCancel_clicked()
{
    closeDialog();
}

void TempLibBatchAdd::doCancel()
{
    closeDialog();
}
