#include "media/library/LibraryPageBase.h"

#include "app/i18n/AppLanguageTr.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "serverlink/face/CompareStrategyRequests.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/FilterTipsLab.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/tree/LibraryTreeBase.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString libraryText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

} // namespace

LibraryPageBase::LibraryPageBase(const Texts &texts, QWidget *parent)
    : BaseWidget(parent)
    , m_texts(texts)
{
    m_pConfirmDlg = new KtMessageDialog(this);
    m_pConfirmDlg->hide();
    m_pDeleteWait = new SubmitWait(this);
}

LibraryPageBase::~LibraryPageBase() = default;

// ---- form ----

void LibraryPageBase::connectButtonsByName(const QList<QPushButton *> &buttons)
{
    for (QPushButton *button : buttons) {
        const QByteArray slot = "on_" + button->objectName().toLatin1() + "_clicked()";
        if (metaObject()->indexOfSlot(slot.constData()) >= 0)
            connect(button, SIGNAL(clicked()), this, QByteArray("1" + slot).constData());
    }
}

void LibraryPageBase::connectLibrarySignals()
{
    connect(this, &LibraryPageBase::signalAddLib, this, &LibraryPageBase::slotShowAddLib);
    connect(this, &LibraryPageBase::signalModifyLib, this, &LibraryPageBase::slotModifyLib);
    connect(this, &LibraryPageBase::signalDeleteLib, this, &LibraryPageBase::slotShowDeleteLib);
    LibraryTreeBase *tree = libraryTree();
    connect(tree, &LibraryTreeBase::signalLibSelected, this, &LibraryPageBase::slotTreeSelect);
    connect(tree, &LibraryTreeBase::signalAddLib, this, &LibraryPageBase::slotAddLib);
    connect(tree, &LibraryTreeBase::signalDelLib, this, &LibraryPageBase::slotConfirmDelLib);
    connect(tree, &LibraryTreeBase::signalDelRoot, this, &LibraryPageBase::slotShowDeleteRootLib);
    connect(tree, &LibraryTreeBase::signalDelDefaultRoot, this,
            &LibraryPageBase::slotDelDefaultRoot);
}

void LibraryPageBase::setPageInfo()
{
    disconnect(m_pPageTool, nullptr, this, nullptr);
    const ZrpPageInfo &info = ZRPClientAIManager::instance()->getPageInfo();
    m_pPageTool->setPageInfo(info.pageCount, info.pageNumber, info.pageSize, info.totalCount);
    connect(m_pPageTool, &KtPageToolView::signalGoToPage, this, &LibraryPageBase::slotGoToPage);
}

QPushButton *LibraryPageBase::addLibraryHeader(QWidget *column, QVBoxLayout *columnLayout,
                                               QHBoxLayout **header)
{
    auto *row = new QHBoxLayout();
    m_pFaceLabel = new QLabel(column);
    m_pFaceLabel->setObjectName(QStringLiteral("faceLabel"));
    auto *add = new QPushButton(column);
    add->setObjectName(QStringLiteral("addlibPushButton"));
    add->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/add_16.png")));
    add->setFixedSize(24, 24);
    row->addWidget(m_pFaceLabel);
    row->addStretch();
    row->addWidget(add);
    columnLayout->addLayout(row);
    if (header)
        *header = row;
    return add;
}

void LibraryPageBase::prepareFilterPopup(QWidget *popup)
{
    popup->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    popup->setWindowModality(Qt::WindowModal);
    popup->hide();
}

void LibraryPageBase::clearFilterTips()
{
    for (FilterTipsLab *tip : qAsConst(m_listFilterTips)) {
        tip->hide();
        tip->deleteLater();
    }
    m_listFilterTips.clear();
}

void LibraryPageBase::toggleFilterPopup(QWidget *popup, QWidget *button)
{
    const QPoint at = button->mapToGlobal(QPoint(0, 0));
    popup->move(at.x(), at.y() + button->height() + 1);
    popup->setVisible(popup->isHidden());
}

void LibraryPageBase::clampPage(int &pageNumber, int &pageSize)
{
    if (pageNumber < 1) {
        pageNumber = 1;
        pageSize = 50;
    }
    if (pageSize < 10)
        pageSize = 50;
}

void LibraryPageBase::watchRecords(QWidget *part)
{
    if (m_pRecordsWait)
        return;
    m_pRecordsWait = new WaitingState(part);
    m_pRecordsWait->setVeilsContent(true);
}

bool LibraryPageBase::isCurrentQuery(quint64 query) const
{
    return !m_pRecordsWait || m_pRecordsWait->isCurrent(query);
}

void LibraryPageBase::slotGoToPage(int pageNum, int pageSize)
{
    if (!m_pRecordsWait && m_bLoading)
        return;
    if (!prepareQuery()) {
        if (m_pRecordsWait)
            m_pRecordsWait->cancel();
        m_bLoading = false;
        return;
    }
    int page = pageNum;
    int size = pageSize;
    clampPage(page, size);
    m_bLoading = true;
    m_pPageTool->clearTotal();
    if (m_pRecordsWait)
        m_nQueryTicket = m_pRecordsWait->begin([this, page, size] { slotGoToPage(page, size); });
    const quint64 query = m_nQueryTicket;
    QPointer<LibraryPageBase> self(this);
    const bool ok = queryPage(page, size);
    if (!self || !isCurrentQuery(query))
        return; // a later query took over; it shows its own page
    m_bLoading = false;
    if (!ok) {
        if (m_pRecordsWait)
            m_pRecordsWait->fail(query, ZRPClientAIManager::instance()->getErrorString());
        return;
    }
    if (m_pRecordsWait)
        m_pRecordsWait->finish(query);
    setPageInfo();
}

void LibraryPageBase::slotRefreshList()
{
    QElapsedTimer timer;
    timer.start();
    libraryTree()->ClearNotes();
    libraryTree()->initLibTree();
    m_vecLibNodes = libraryNodes();
    qDebug() << metaObject()->className() << "slotRefreshList load time " << timer.elapsed();
}

void LibraryPageBase::slotCheckBoxShowSubOrgChanged(int state)
{
    m_bShowSubLibraries = state != 0;
    slotGoToPage(1, m_pPageTool->getPageSize());
}

// ---- records ----

void LibraryPageBase::slotAddPerson()
{
    reloadQuietly();
    setTips(libraryText("TK_AddSuccess"), 1);
}

void LibraryPageBase::slotModifyPerson()
{
    reloadQuietly();
    setTips(libraryText("TK_ModifySuccess"), 1);
}

void LibraryPageBase::reloadQuietly()
{
    m_bQuietReload = true;
    slotGoToPage(1, m_pPageTool->getPageSize());
    m_bQuietReload = false;
}

void LibraryPageBase::slotConfirmToDeletePerson(const std::vector<int> &Idlist)
{
    m_vecDeleteIds = Idlist;
    disconnect(m_pConfirmDlg, nullptr, nullptr, nullptr);
    connect(m_pConfirmDlg, &KtMessageDialog::signalConfirmed, this,
            &LibraryPageBase::slotConfirmToDeletePersons);
    m_pConfirmDlg->showMessage(getTitle(), libraryText(m_texts.recordsDeleteConfirm), 1);
}

void LibraryPageBase::slotConfirmToDeletePersons()
{
    if (m_vecDeleteIds.empty()) {
        setTips(libraryText("TK_SeletePersonfaceToDelete"), 2);
        qDebug() << "slotConfirmToDeletePersons m_idlist is empty";
        return;
    }
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return; // a deletion is on its way
    slotDeletePersonAndFace(m_vecDeleteIds);
}

// ---- libraries ----

void LibraryPageBase::on_addlibPushButton_clicked()
{
    libraryTree()->slotAddLib();
}

void LibraryPageBase::on_pushButtonDeleteLib_clicked()
{
    libraryTree()->slotDelteLib();
}

void LibraryPageBase::slotShowAddLib()
{
    extendStrategiesToNewLibraries();
    setTips(libraryText("TK_AddSuccess"), 1);
}

void LibraryPageBase::extendStrategiesToNewLibraries()
{
    // The libraries as the last reload left them, then as the platform has them now: a
    // comparison that covered every library before covers the new ones too.
    const QVector<Node> before = m_vecLibNodes;
    slotRefreshList();
    CompareStrategyRequests::extendStrategiesToNewLibraries(m_texts.strategyType, before,
                                                            m_vecLibNodes);
}

void LibraryPageBase::slotModifyLib()
{
    slotRefreshList();
    setTips(libraryText("TK_ModifySuccess"), 1);
}

void LibraryPageBase::slotShowDeleteLib()
{
    slotRefreshList();
    setTips(libraryText("TK_DeleteSuccess"), 1);
}

void LibraryPageBase::slotShowDeleteRootLib()
{
    setTips(libraryText(m_texts.libraryNotLeaf), 2);
}

void LibraryPageBase::slotDelDefaultRoot()
{
    setTips(libraryText("TK_DeleteRootFail"), 2);
}

void LibraryPageBase::slotConfirmDelLib()
{
    disconnect(m_pConfirmDlg, nullptr, nullptr, nullptr);
    m_askedLibNode = m_curLibNode;
    connect(m_pConfirmDlg, &KtMessageDialog::signalConfirmed, this,
            &LibraryPageBase::slotDeletePersonGroup);
    connect(m_pConfirmDlg, &KtMessageDialog::signalCanceled, this,
            [this] { m_askedLibNode = Node(); });
    m_pConfirmDlg->showMessage(getTitle(), libraryText(m_texts.libraryDeleteConfirm), 1);
}

void LibraryPageBase::slotDeletePersonGroup()
{
    // The library the question asked about, whichever is current by the answer; without a
    // question, the current one.
    const Node node = m_askedLibNode.id > 0 ? m_askedLibNode : m_curLibNode;
    m_askedLibNode = Node();
    if (node.id < 1)
        return;
    slotDeleteLib(node.id, libraryTree()->getParentId(node.id), node.uid);
}

bool LibraryPageBase::libraryHoldsRecords(int libraryId, bool *failed)
{
    ParlexGetArchiveRequestMessage request;
    request.setListGroupID({libraryId});
    request.page_number = 1;
    request.page_size = 1;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetArchiveResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    // The probe must not disturb the paging and cache of the page's own list.
    const ZrpPageInfo kept = ai->getPageInfo();
    const bool ok = ai->getArchive(request, response);
    ai->setPageInfo(kept);
    *failed = !ok;
    return ok && (response.total_count > 0 || !response.archives.empty());
}

void LibraryPageBase::slotDeleteLib(int LibId, int parentID, QString code)
{
    Q_UNUSED(parentID)
    Q_UNUSED(code)
    if (LibId < 1) {
        setTips(libraryText("TK_SenderInvalid"), 2);
        return;
    }
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return; // a deletion is on its way
    ParlexGetFaceCompareParamRequestMessage query;
    query.setCmd("get_face_compare_param");
    query.setServerUID(std::string());
    query.setUpdateTime(std::string());
    query.user_id = int(ZrpClient::instance()->getUserId());
    query.strategy_type = m_texts.strategyType;
    query.archive_group_id = LibId;
    ParlexGetFaceCompareParamResponseMessage strategies;
    ZRPClientDeviceParamManager *params = ZRPClientDeviceParamManager::instance();
    if (!params->getFaceCompareParam(query, strategies)) {
        tellFailure(nullptr, params->getErrorString());
        return;
    }
    if (!strategies.strategy_list.empty()) {
        setTips(libraryText(m_texts.libraryInStrategy), 2);
        return;
    }
    // The platform's own count decides, not the filtered page on show.
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    bool failed = false;
    const bool holdsRecords = libraryHoldsRecords(LibId, &failed);
    if (failed) {
        tellFailure("TK_DeleteFailed", ai->getErrorString());
        return;
    }
    if (holdsRecords) {
        setTips(libraryText(m_texts.libraryHoldsRecords), 2);
        return;
    }
    if (!removeLibrary(LibId)) {
        tellFailure("TK_DeleteFailed", ai->getErrorString());
        return;
    }
    emit signalDeleteLib();
}
