#include "pages/face/library/templib/TempLibMainWidget.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/NestedEventLoop.h"
#include "app/files/PictureCachePath.h"
#include "app/style/BaseHelper.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/library/FormAddPersonInfo.h"
#include "pages/face/library/templib/TempLibBatchAdd.h"
#include "pages/face/library/templib/TempLibFilterDlg.h"
#include "pages/face/library/templib/TempLibSetDialog.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/controls/FilterTipsLab.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/layout/KtFlowView.h"
#include "widgets/picture/Piclab.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kTempLibraryType = 3;
constexpr int kSetBit = 4;

} // namespace

TempLibMainWidget::TempLibMainWidget(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

void TempLibMainWidget::buildForm()
{
    setObjectName(QStringLiteral("TempLibMainWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(888, 481);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *inner = new QVBoxLayout();
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(10);
    auto *title = new QHBoxLayout();
    title->setObjectName(QStringLiteral("horizontalLayout"));
    title->setSpacing(10);
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pEnableLabel = new QLabel(this);
    m_pEnableLabel->setObjectName(QStringLiteral("labelEnableAutoAdd"));
    m_pEnableLabel->setMinimumSize(0, 0);
    m_pSwitch = new KtSwitchControl(this);
    m_pSwitch->setObjectName(QStringLiteral("widgetSwitchAutoAdd"));
    m_pSwitch->setMinimumSize(45, 0);
    m_pSwitch->setMaximumSize(45, 25);
    title->addWidget(m_pTitle);
    title->addStretch();
    title->addWidget(m_pEnableLabel);
    title->addWidget(m_pSwitch);
    inner->addLayout(title);
    m_pLine = new QFrame(this);
    m_pLine->setObjectName(QStringLiteral("line"));
    m_pLine->setFrameShape(QFrame::HLine);
    m_pLine->setFrameShadow(QFrame::Sunken);
    m_pLine->setFixedHeight(1);
    inner->addWidget(m_pLine);
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(10);
    auto textButton = [this](const char *name, const char *icon, bool bigIcon) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon(QLatin1String(icon)));
        if (bigIcon)
            b->setIconSize(QSize(20, 20));
        b->setMinimumSize(80, 30);
        return b;
    };
    m_pBatchEnroll = textButton("pushButtonBatchEnroll", ":/images/default/ai/move_16.png", false);
    m_pSet = textButton("pushButtonTempLibSet", ":/images/default/alarm/set_16.png", false);
    m_pFilter = textButton("pushButtonFilter", ":/images/default/devmanage/sheet_filter.png", true);
    m_pList = new QPushButton(this);
    m_pList->setObjectName(QStringLiteral("listPushButton"));
    m_pList->setIcon(QIcon(QStringLiteral(":/images/default/ai/list_mode.png")));
    m_pList->setMinimumSize(30, 30);
    m_pMargin = new QPushButton(this);
    m_pMargin->setObjectName(QStringLiteral("marginPushButton"));
    m_pMargin->setIcon(QIcon(QStringLiteral(":/images/default/ai/card_mode.png")));
    m_pMargin->setMinimumSize(30, 30);
    buttons->addWidget(m_pBatchEnroll);
    buttons->addWidget(m_pSet);
    buttons->addWidget(m_pFilter);
    buttons->addStretch();
    buttons->addWidget(m_pList);
    buttons->addWidget(m_pMargin);
    inner->addLayout(buttons);
    m_pStacked = new QStackedWidget(this);
    m_pStacked->setObjectName(QStringLiteral("stackedWidget"));
    m_pTable = new KtTableView(m_pStacked);
    m_pTable->setObjectName(QStringLiteral("widgetTable"));
    m_pFlow = new KtFlowView(m_pStacked, QMargins(60, 30, 60, 10), -1, 20, 20);
    m_pFlow->setObjectName(QStringLiteral("widgetPicMode"));
    m_pStacked->addWidget(m_pTable);
    m_pStacked->addWidget(m_pFlow);
    inner->addWidget(m_pStacked, 1);
    m_pPageTool = new KtPageToolView(this);
    m_pPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    inner->addWidget(m_pPageTool);
    outer->addLayout(inner);

    connect(m_pBatchEnroll, &QPushButton::clicked, this,
            &TempLibMainWidget::on_pushButtonBatchEnroll_clicked);
    connect(m_pSet, &QPushButton::clicked, this,
            &TempLibMainWidget::on_pushButtonTempLibSet_clicked);
    connect(m_pFilter, &QPushButton::clicked, this,
            &TempLibMainWidget::on_pushButtonFilter_clicked);
    connect(m_pList, &QPushButton::clicked, this, &TempLibMainWidget::on_listPushButton_clicked);
    connect(m_pMargin, &QPushButton::clicked, this,
            &TempLibMainWidget::on_marginPushButton_clicked);
    connect(m_pPageTool, &KtPageToolView::signalGoToPage, this, &TempLibMainWidget::slotGoToPage);
}

void TempLibMainWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    for (QPushButton *b : {m_pBatchEnroll, m_pSet, m_pFilter})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleLightButton);
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &TempLibMainWidget::slotOperatorButtonClicked);
    m_pAddPersonDlg = new FormAddPersonInfo(this);
    m_pAddPersonDlg->hide();
    watchDialog(m_pAddPersonDlg);
    connect(m_pAddPersonDlg, &FormAddPersonInfo::signalAddPerson, this,
            &TempLibMainWidget::slotAddPersonFinished);
    clearAutoAddState();
    m_pFilterDlg = new TempLibFilterDlg(this);
    connect(m_pFilterDlg, &TempLibFilterDlg::startFilterSearch, this,
            &TempLibMainWidget::slotStartFilterSearch);
    m_pStacked->setCurrentWidget(m_pFlow);
    m_pRefreshTimer = new QTimer(this);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &TempLibMainWidget::slot_refreshUI);
    retranslateTexts();
}

void TempLibMainWidget::retranslateTexts()
{
    m_pTable->setTableHeader(buildTableHeader(), true, KtOperatorAdd, true);
    m_pTitle->setText(faceTr("TK_TempLib"));
    m_pSet->setText(faceTr("TK_Set"));
    m_pBatchEnroll->setText(faceTr("TK_BatchEnroll"));
    m_pFilter->setText(faceTr("TK_Filter"));
    m_pEnableLabel->setText(autoAddText());
    m_pPageTool->updateTexts();
    setWindowTitle(QStringLiteral("Form"));
    m_pList->setText(QString());
    m_pMargin->setText(QString());
}

QPushButton *TempLibMainWidget::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

void TempLibMainWidget::doAfterWidgetShow()
{
    if (!m_pRefreshTimer->isActive())
        m_pRefreshTimer->start(kRefreshMs);
}

void TempLibMainWidget::doAfterWidgetHide()
{
    if (m_pRefreshTimer->isActive())
        m_pRefreshTimer->stop();
    setFirstShow(true);
}

void TempLibMainWidget::refreshFirstPage()
{
    m_pRefreshTimer->start(kRefreshMs);
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void TempLibMainWidget::slot_refreshUI()
{
    // A dialog of the page works on the cards it was opened with (the ticked ones, the one to
    // enrol): the page holds still under it and refreshes once it closes.
    if (isDialogOpen()) {
        m_bRefreshHeld = true;
        return;
    }
    slotGoToPage(m_pPageTool->getCurrentPageIndex() + 1, m_pPageTool->getPageSize());
}

bool TempLibMainWidget::isDialogOpen() const
{
    for (const QWidget *dialog : {static_cast<const QWidget *>(m_pTempLibBatchAdd),
                                  static_cast<const QWidget *>(m_pAddPersonDlg),
                                  static_cast<const QWidget *>(m_pTempLibSetDialog)})
        if (dialog && dialog->isVisible())
            return true;
    return false;
}

void TempLibMainWidget::watchDialog(QWidget *dialog)
{
    dialog->installEventFilter(this);
}

bool TempLibMainWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && m_bRefreshHeld && watched->isWidgetType()) {
        // After the dialog's own ending (a save reloads the page itself, which clears this).
        QTimer::singleShot(0, this, [this] {
            if (m_bRefreshHeld && !isDialogOpen())
                slot_refreshUI();
        });
    }
    return BaseWidget::eventFilter(watched, event);
}

// ---- pure helpers ----

QPair<QString, std::vector<std::string>> TempLibMainWidget::getFirstServerPics(
        const TempGroupRecord &record)
{
    const auto &pictures = record.get_pictures();
    if (pictures.empty())
        return {QString(), {}};
    const auto first = pictures.begin();
    return {QString::fromStdString(first->first), first->second};
}

ST_TempGroupRetrievalParam TempLibMainWidget::retrievalParamFor(const TempLibFilterParam &filter)
{
    ST_TempGroupRetrievalParam p;
    p.occurs = filter.occurs < 0 ? 0 : filter.occurs;
    const bool range = !filter.startTime.isEmpty();
    p.retrieval_type = range ? 2 : 1;
    p.start_time = range ? filter.startTime.toStdString() : std::string();
    p.end_time = range ? filter.endTime.toStdString() : std::string();
    p.channel_uids = filter.channelUids;
    return p;
}

QList<KtTableColumn> TempLibMainWidget::buildTableHeader()
{
    return {KtTableColumn(faceTr("TK_Id"), 0.0, 1),
            KtTableColumn(faceTr("TK_Name"), 0.25, 4),
            KtTableColumn(faceTr("TK_Device"), 0.25, 4),
            KtTableColumn(faceTr("TK_Occurs"), 0.25, 1),
            KtTableColumn(faceTr("TK_LastOccurTime"), 0.25, 5),
            KtTableColumn(faceTr("TK_Operation"), 0.25, 4)};
}

QList<KtTableDataList> TempLibMainWidget::buildTableRows(
        const std::vector<TempGroupRecord> &records, int first)
{
    auto cell = [](const QString &text) {
        KtTableData d;
        d.m_strText = text;
        d.m_nOperatorType = KtOperatorNone;
        return d;
    };
    QList<KtTableDataList> rows;
    int number = first;
    ZrpClient *client = ZrpClient::instance();
    for (const TempGroupRecord &r : records) {
        KtTableDataList row;
        KtTableData index = cell(QString::number(number++));
        index.m_strDataId = QString::number(r.get_id());
        index.m_bEnabled = true;
        row << index << cell(QString::fromStdString(r.get_name()));
        QStringList names;
        for (const std::string &uid : r.get_channel_uids()) {
            const ParlexChannel *channel = client->getChannelByUid(uid);
            names << (channel ? QString::fromStdString(channel->get_channel_name())
                              : QString::fromStdString(uid));
        }
        row << cell(names.join(QLatin1Char(','))) << cell(QString::number(r.get_occurs()))
            << cell(QString::fromStdString(r.get_last_occur_time())) << cell(QString());
        rows << row;
    }
    return rows;
}

QStringList TempLibMainWidget::filterTipTexts(const TempLibFilterParam &filter)
{
    QStringList tips;
    const QString all = faceTr("TK_SelectAll");
    const QString none = faceTr("TK_UNSelectAll");
    if (filter.devText != all) {
        tips << QStringLiteral(" ") + faceTr("TK_DevName") + QLatin1Char(':') +
                        (filter.devText == none ? none : faceTr("TK_HaveSelected"));
    }
    if (filter.occurs != 0)
        tips << QStringLiteral(" ") + faceTr("TK_Occurs") +
                        QStringLiteral("(%1)").arg(faceTr("TK_MoreThan")) + QLatin1Char(':') +
                        QString::number(filter.occurs);
    if (!filter.startTime.isEmpty())
        tips << QStringLiteral(" ") + faceTr("TK_SnapTime") + QLatin1Char(':') + filter.startTime +
                        QLatin1Char('~') + filter.endTime;
    return tips;
}

// ---- the load ----

void TempLibMainWidget::checkSetPrivilege()
{
    ParlexGetArchiveGroupRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.archive_group_type = kTempLibraryType;
    ParlexGetArchiveGroupResponseMessage response;
    m_bCanSet = false;
    if (ZRPClientAIManager::instance()->getPersonGroupNew(request, response) &&
        !response.archive_groups.empty()) {
        const int privilege = response.archive_groups.front().get_archive_group_privilege();
        m_bCanSet = privilege >= 1 && privilege <= 15 && (privilege & kSetBit);
    }
    m_pSet->setVisible(m_bCanSet);
}

void TempLibMainWidget::clearRecords()
{
    m_pFlow->clear();
    for (Piclab *card : m_mapCardRecords.keys())
        delete card;
    m_mapCardRecords.clear();
    m_mapShownRecords.clear();
    m_vecTempRecords.clear();
    m_mapTaskRecords.clear();
    m_objTasks.clear();
    m_pTable->clearTable();
}

void TempLibMainWidget::slotGoToPage(int pageNum, int pageSize)
{
    // One load at a time: the load lets events through, and a tick or a click arriving then
    // must not empty what this load is filling.
    if (m_bLoading)
        return;
    m_bLoading = true;
    m_bRefreshHeld = false;
    ++m_nLoads;
    KtLoaddingWidget spinner(this, false);
    spinner.startLoadding();
    // The switch says what the platform answers: while the load waits it has no state, neither
    // the last load's nor a default, and after a failed load it still has none.
    clearAutoAddState();
    checkSetPrivilege();
    const int page = pageNum < 1 ? 1 : pageNum;
    const int size = pageSize < 10 ? 50 : pageSize;
    clearRecords();
    // Nor does its pager keep the last load's total meanwhile.
    m_pPageTool->clearTotal();
    ParlexGetTemporaryGroupInfoRequestMessage request;
    request.setRetrievalParam(retrievalParamFor(m_filterParam));
    request.page_number = page;
    request.page_size = size;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetTemporaryGroupInfoResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->sendPagedQuery(request, response)) {
        setTips(faceTr("TK_GetPersonFailed :") + ai->getErrorString(), 2);
        if (m_pStacked->currentWidget() == m_pTable)
            m_pTable->setTableData(QList<KtTableDataList>());
        // The page shows nobody now: its pager counts nobody rather than the last load's total.
        m_pPageTool->setPageInfo(0, 1, size, 0);
        spinner.stopLoadding();
        m_bLoading = false;
        return;
    }
    const bool on = response.auto_add_flag == 1;
    disconnect(m_pPageTool, &KtPageToolView::signalGoToPage, this,
               &TempLibMainWidget::slotGoToPage);
    // Switched off, the library lists nobody: its pager counts nobody either.
    const ZrpPageInfo &info = ai->getPageInfo();
    if (on)
        m_pPageTool->setPageInfo(info.pageCount, info.pageNumber, info.pageSize, info.totalCount);
    else
        m_pPageTool->setPageInfo(0, 1, size, 0);
    connect(m_pPageTool, &KtPageToolView::signalGoToPage, this, &TempLibMainWidget::slotGoToPage);
    setAutoAddState(on);
    for (QPushButton *b : {m_pBatchEnroll, m_pSet, m_pList, m_pMargin, m_pFilter})
        b->setEnabled(on);
    if (!on) {
        spinner.stopLoadding();
        m_bLoading = false;
        return;
    }
    m_vecTempRecords = response.records;
    const QList<KtTableDataList> rows = buildTableRows(m_vecTempRecords, (page - 1) * size + 1);
    m_pPageTool->setButtonsEnabled(false);
    m_bLastPicQueued = false;
    const std::vector<TempGroupRecord> records = m_vecTempRecords;
    for (const TempGroupRecord &record : records) {
        const auto pics = getFirstServerPics(record);
        if (pics.second.empty()) {
            qDebug() << "TempLibMainWidget::slotGoToPage" << record.get_id() << " without face!";
            addPicCard(record, false); // a placeholder: the stranger is still shown
        } else {
            downloadPic(QString::fromStdString(pics.second.front()), record);
        }
        NestedEventLoop::processEvents();
    }
    m_bLastPicQueued = true;
    if (m_objTasks.isEmpty())
        m_pPageTool->setButtonsEnabled(true);
    if (m_pStacked->currentWidget() == m_pTable)
        m_pTable->setTableData(rows);
    spinner.stopLoadding();
    m_bLoading = false;
}

void TempLibMainWidget::downloadPic(const QString &path, const TempGroupRecord &record)
{
    if (path.isEmpty()) {
        qDebug() << "TempLibMainWidget::downloadPic() picPath empty";
        setTips(faceTr("TK_DownloadFailed"), 2);
        return;
    }
    const auto pics = getFirstServerPics(record);
    if (pics.second.empty() || pics.first.isEmpty())
        return;
    // A name the picture cache refuses is not fetched: the stranger shows without a face.
    const QString local = PictureCachePath::forServer(pics.first, path);
    if (local.isEmpty()) {
        addPicCard(record, false);
        return;
    }
    const long handle = ZRPClientAIManager::instance()->getIAUServerHandle(pics.first);
    if (handle <= 0) {
        qDebug() << "TempLibMainWidget::downloadPic() getIAUServerHandle Error";
        setTips(faceTr("TK_ConnectIAUFaile!") + pics.first, 2);
        addPicCard(record, false);
        return;
    }
    FileTransTask task;
    task.init(int(handle), {{local, path}}, 0, this, nullptr, record.get_id());
    const int id = FileTransThread::instance()->addTransTask(task);
    if (id == FileTransThread::kRefused) {
        addPicCard(record, false);
        return;
    }
    m_objTasks.append(id);
    m_mapTaskRecords.insert(id, record);
}

bool TempLibMainWidget::event(QEvent *event)
{
    if (event && int(event->type()) == 1004) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event)) {
            download(trans);
            trans->accept();
        }
    }
    return BaseWidget::event(event);
}

void TempLibMainWidget::download(FileTransStateEvent *event)
{
    // Only the downloads of the current load build cards.
    if (event->m_nTransType != 0 || !m_mapTaskRecords.contains(event->m_nTaskId))
        return;
    if (event->m_nProgress == -1) {
        qDebug() << " TempLibMainWidget::download fail" << event->m_nTaskId;
        addPicCard(m_mapTaskRecords.value(event->m_nTaskId), false);
        removeTaskFromTaskid(event->m_nTaskId);
        return;
    }
    if (!event->m_bSuccess)
        return;
    addPicCard(m_mapTaskRecords.value(event->m_nTaskId), true);
    removeTaskFromTaskid(event->m_nTaskId);
}

void TempLibMainWidget::addPicCard(const TempGroupRecord &record, bool withPicture)
{
    if (m_mapShownRecords.contains(record.get_id()))
        return;
    const auto pics = getFirstServerPics(record);
    const QString path =
            pics.second.empty() ? QString() : QString::fromStdString(pics.second.front());
    m_mapShownRecords.insert(record.get_id(), path);
    // Made inside its view: a card is never a loose child of the page, where it could show
    // over the table.
    auto *card = new Piclab(m_pFlow);
    card->hide();
    card->setType(13);
    card->setSearchEnabled(withPicture);
    card->setFirstLabelText(QString::fromStdString(record.get_name()));
    if (withPicture)
        card->setPicture(PictureCachePath::forServer(pics.first, path));
    card->setId(QString::number(record.get_occurs()));
    connect(card, &Piclab::signalTopAdd, this, &TempLibMainWidget::slot_picLabAdd);
    connect(card, &Piclab::signalSearch, this, &TempLibMainWidget::slot_picLabSearch);
    m_pFlow->addWidget(card);
    m_mapCardRecords.insert(card, record);
}

void TempLibMainWidget::removeTaskFromTaskid(int taskId)
{
    m_objTasks.removeAll(taskId);
    m_mapTaskRecords.remove(taskId);
    qDebug() << "TempLibMainWidget::removeTaskFromTaskid() m_objTasks Size=" << m_objTasks.size();
    if (m_objTasks.isEmpty() && m_bLastPicQueued) {
        m_pPageTool->setButtonsEnabled(true);
        qDebug() << "TempLibMainWidget::removeTaskFromTaskid() Already Empty";
    }
}

bool TempLibMainWidget::findRecord(int id, TempGroupRecord &out) const
{
    for (const TempGroupRecord &r : m_vecTempRecords) {
        if (r.get_id() == id) {
            out = r;
            return true;
        }
    }
    return false;
}

// ---- switch, settings, filter ----

void TempLibMainWidget::setAutoAddState(bool on)
{
    disconnect(m_pSwitch, &KtSwitchControl::toggled, this,
               &TempLibMainWidget::slot_autoAddLibEnabled);
    m_pSwitch->setToggle(on);
    m_pEnableLabel->setText(autoAddText());
    connect(m_pSwitch, &KtSwitchControl::toggled, this, &TempLibMainWidget::slot_autoAddLibEnabled);
}

void TempLibMainWidget::clearAutoAddState()
{
    m_pSwitch->clearValue();
    m_pEnableLabel->setText(autoAddText());
}

QString TempLibMainWidget::autoAddText() const
{
    if (!m_pSwitch->hasValue())
        return QString();
    return faceTr(m_pSwitch->isToggled() ? "TK_Use" : "TK_NoUse");
}

void TempLibMainWidget::slot_autoAddLibEnabled(bool enable)
{
    ParlexSetTemporaryGroupInfoRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.auto_add_flag = enable ? 1 : 0;
    ParlexSetTemporaryGroupInfoResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->sendRequest(request, response)) {
        setAutoAddState(!enable);
        setTips(ai->getErrorString(), 2);
        return;
    }
    m_pEnableLabel->setText(autoAddText());
    setTips(faceTr("TK_SaveSuccess"), 1);
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void TempLibMainWidget::slotAddPersonFinished()
{
    setTips(faceTr("TK_AddSuccess"), 1);
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void TempLibMainWidget::slotTempSetFinished()
{
    setTips(faceTr("TK_SaveSuccess"), 1);
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void TempLibMainWidget::on_pushButtonTempLibSet_clicked()
{
    if (!m_pTempLibSetDialog) {
        m_pTempLibSetDialog = new TempLibSetDialog(this);
        watchDialog(m_pTempLibSetDialog);
        connect(m_pTempLibSetDialog, &TempLibSetDialog::tempSetFinished, this,
                &TempLibMainWidget::slotTempSetFinished);
    }
    m_pTempLibSetDialog->showConfig();
}

void TempLibMainWidget::on_pushButtonFilter_clicked()
{
    if (m_pFilterDlg->isHidden()) {
        m_pFilterDlg->move(
                mapToGlobal(QPoint(m_pFilter->x(), m_pFilter->y() + m_pFilter->height() + 1)));
        m_pFilterDlg->show();
    } else {
        m_pFilterDlg->hide();
    }
}

void TempLibMainWidget::applyFilter(const TempLibFilterParam &param)
{
    m_filterParam = param;
    for (FilterTipsLab *tip : qAsConst(m_listFilterTips)) {
        tip->hide();
        tip->deleteLater();
    }
    m_listFilterTips.clear();
    int x = m_pFilter->x() + m_pFilter->width() + 25;
    int y = 0;
    for (const QString &text : filterTipTexts(param)) {
        auto *tip = new FilterTipsLab(text, this);
        tip->adjustSize();
        if (m_listFilterTips.isEmpty())
            y = m_pFilter->y() + (m_pFilter->height() - tip->height()) / 2 + 1;
        tip->move(x, y);
        x += tip->width() + 8;
        tip->show();
        connect(tip, &FilterTipsLab::delbuttonclicked, this, &TempLibMainWidget::FilterTipsclose);
        m_listFilterTips.append(tip);
    }
    slotGoToPage(1, m_pPageTool->getPageSize());
    KtMessageBoxFlowDownWidget::showMessage(faceTr("TK_FilterFinished"), this,
                                            KtMessageBoxFlowDownWidget::MessageSuccess);
}

void TempLibMainWidget::slotStartFilterSearch(TempLibFilterParam param)
{
    applyFilter(param);
}

void TempLibMainWidget::FilterTipsclose(QString strcontent)
{
    const QString head = strcontent.split(QLatin1Char(':')).value(0);
    const QString devKey = faceTr("TK_DevName");
    const QString occursKey =
            faceTr("TK_Occurs") + QLatin1Char('(') + faceTr("TK_MoreThan") + QLatin1Char(')');
    const QString timeKey = faceTr("TK_SnapTime");
    for (FilterTipsLab *tip : qAsConst(m_listFilterTips)) {
        const QString text = tip->label() ? tip->label()->text() : QString();
        if (text.contains(devKey) && head.contains(devKey)) {
            m_filterParam.devText = faceTr("TK_SelectAll");
            m_filterParam.channelUids.clear();
            const QVector<Node> all = m_pFilterDlg->getAllDevNodes();
            for (const Node &entry : all)
                for (const std::string &uid : TempLibFilterDlg::channelUidsOf(entry))
                    m_filterParam.channelUids.push_back(uid);
            m_pFilterDlg->setCheckedDevNodes(all);
            m_pFilterDlg->setSavedDevNodes(all);
        }
        if (text.contains(occursKey) && head.contains(occursKey)) {
            m_filterParam.occurs = 0;
            m_pFilterDlg->setOccurs(0);
            m_pFilterDlg->setSavedOccurs(0);
        }
        if (text.contains(timeKey) && head.contains(timeKey)) {
            m_filterParam.startTime.clear();
            m_filterParam.endTime.clear();
            m_pFilterDlg->setTimeTypeIndex(0);
            m_pFilterDlg->setSavedTimeType(0);
        }
    }
    const TempLibFilterParam copy = m_filterParam;
    applyFilter(copy);
}

// ---- views ----

void TempLibMainWidget::on_listPushButton_clicked()
{
    m_pStacked->setCurrentWidget(m_pTable);
    m_pRefreshTimer->start(kRefreshMs);
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void TempLibMainWidget::on_marginPushButton_clicked()
{
    m_pStacked->setCurrentWidget(m_pFlow);
}

// ---- enrolment ----

void TempLibMainWidget::on_pushButtonBatchEnroll_clicked()
{
    if (!m_pTempLibBatchAdd) {
        m_pTempLibBatchAdd = new TempLibBatchAdd(this);
        watchDialog(m_pTempLibBatchAdd);
        connect(m_pTempLibBatchAdd, &TempLibBatchAdd::batchAddFinished, this,
                &TempLibMainWidget::slotAddPersonFinished);
    }
    std::vector<TempGroupRecord> selected;
    if (m_pStacked->currentWidget() == m_pTable) {
        for (const QString &id : m_pTable->getCheckedDataIds()) {
            TempGroupRecord r;
            if (findRecord(id.toInt(), r))
                selected.push_back(r);
        }
    } else {
        for (auto it = m_mapCardRecords.cbegin(); it != m_mapCardRecords.cend(); ++it)
            if (it.key()->isChecked())
                selected.push_back(it.value());
    }
    if (selected.empty()) {
        setTips(faceTr("TK_NoSelectItem"), 1);
        return;
    }
    m_pTempLibBatchAdd->showForRecords(selected);
}

void TempLibMainWidget::slotOperatorButtonClicked(KtOperatorType type, QString dataId)
{
    if (type != KtOperatorAdd)
        return;
    TempGroupRecord record;
    if (!findRecord(dataId.toInt(), record))
        return;
    addRecordAsPerson(record);
}

void TempLibMainWidget::slot_picLabAdd()
{
    auto *card = qobject_cast<Piclab *>(sender());
    if (!card || !m_mapCardRecords.contains(card))
        return;
    addRecordAsPerson(m_mapCardRecords.value(card));
}

void TempLibMainWidget::addRecordAsPerson(const TempGroupRecord &record)
{
    const auto pics = getFirstServerPics(record);
    if (pics.second.empty())
        return;
    ParlexArchive archive;
    archive.set_gender(1);
    archive.set_name(record.get_name());
    archive.set_id(record.get_id());
    // Saving adds the person first and only then takes the stranger out by its id.
    m_pAddPersonDlg->setPersonInfo(archive, {}, true, true);
    m_pAddPersonDlg->addPersonPicture(
            PictureCachePath::forServer(pics.first, QString::fromStdString(pics.second.front())));
    m_pAddPersonDlg->setPersonId(-1, QString());
}

void TempLibMainWidget::slot_picLabSearch()
{
    auto *card = qobject_cast<Piclab *>(sender());
    if (!card)
        return;
    ParamMap params;
    params.insert(QStringLiteral("url"), card->getPicPath());
    emit gotoFunctionCard(kFaceSearchFunction, params);
}
