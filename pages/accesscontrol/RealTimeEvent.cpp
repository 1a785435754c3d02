#include "pages/accesscontrol/RealTimeEvent.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/style/BaseHelper.h"
#include "pages/accesscontrol/AcsEventRecord.h"
#include "pages/accesscontrol/AcsTerminalTree.h"
#include "pages/accesscontrol/AcsTr.h"
#include "pages/accesscontrol/PersonInfoDlg.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QImage>
#include <QVBoxLayout>

RealTimeEvent::RealTimeEvent(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

QList<KtTableColumn> RealTimeEvent::columns()
{
    return {KtTableColumn(acsTr("TK_Id"), 0.1, 1),
            KtTableColumn(acsTr("TK_Name"), 0.2, 4),
            KtTableColumn(acsTr("TK_CardNumber"), 0.2, 4),
            KtTableColumn(acsTr("TK_PunchTime"), 0.2, 6),
            KtTableColumn(acsTr("TK_Device"), 0.2, 6),
            KtTableColumn(acsTr("TK_PunchType"), 0.2, 6),
            KtTableColumn(acsTr("TK_Operation"), 0.1, 4)};
}

void RealTimeEvent::buildForm()
{
    setObjectName(QStringLiteral("RealTimeEvent"));
    resize(825, 545);
    auto *row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_pTree = new KtTreeView(this);
    m_pTree->setObjectName(QStringLiteral("treeView"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget_2"));
    row->addWidget(m_pTree, 1);
    row->addWidget(panel, 5);
    auto *column = new QVBoxLayout(panel);
    column->setObjectName(QStringLiteral("verticalLayout"));
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pCheckBox = new QCheckBox(panel);
    m_pCheckBox->setObjectName(QStringLiteral("checkBox"));
    top->addWidget(m_pCheckBox);
    column->addLayout(top);
    m_pTable = new KtTableView(panel);
    m_pTable->setObjectName(QStringLiteral("widgetTabView"));
    column->addWidget(m_pTable, 1);
}

void RealTimeEvent::initForm()
{
    m_listEvents.clear();
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &RealTimeEvent::slotOperatorButtonClicked);
    m_pTable->setTableHeader(columns(), true, KtOperatorView, true);
    connect(ZrpClient::instance(), &ZrpClient::signalEntranceGuardCompareNotifyReceived, this,
            &RealTimeEvent::slot_CompareNotifyReceived);
    m_pCheckBox->setText(acsTr("TK_StopRefresh"));
}

void RealTimeEvent::retranslateTexts()
{
    setTitle(acsTr("TK_Event"));
    m_pCheckBox->setText(acsTr("TK_StopRefresh"));
    doAfterWidgetShow();
    m_pTable->updateHeaderLabels(columns());
}

void RealTimeEvent::doAfterWidgetShow()
{
    AcsTerminalTree::rebuild(m_pTree);
    disconnect(m_pTree, &KtTreeView::treeItemClicked, this, &RealTimeEvent::treeItemClickedSlot);
    connect(m_pTree, &KtTreeView::treeItemClicked, this, &RealTimeEvent::treeItemClickedSlot);
}

void RealTimeEvent::doAfterWidgetHide()
{
    setFirstShow(true);
}

void RealTimeEvent::treeItemClickedSlot(Node node)
{
    Q_UNUSED(node)
}

void RealTimeEvent::slot_CompareNotifyReceived(ParlexCompareNotifyMessageList list)
{
    for (const ParlexCompareNotifyMessage &event : list) {
        if (m_pCheckBox->isChecked())
            continue;
        if (m_listEvents.size() >= AcsEventRecord::kMaxLiveEvents)
            m_listEvents.removeFirst();
        m_listEvents.append(event);
        const KtTableDataList row = AcsEventRecord::liveRow(event, m_nArrival);
        ++m_nArrival;
        m_pTable->insertTopRows({row}, AcsEventRecord::kMaxLiveEvents);
    }
}

void RealTimeEvent::slotOperatorButtonClicked(KtOperatorType type, QString dataId)
{
    if (type != KtOperatorView)
        return;
    const QStringList parts = dataId.split(QLatin1Char('#'));
    const QString card = parts.size() >= 2 ? parts.at(0) : QString();
    const QString time = parts.size() >= 2 ? parts.mid(1).join(QLatin1Char('#')) : QString();
    for (const ParlexCompareNotifyMessage &event : qAsConst(m_listEvents)) {
        if (AcsEventRecord::cardOf(event) != card || AcsEventRecord::timeOf(event) != time)
            continue;
        if (AcsEventRecord::source(event).get_punch_type_code() == 3)
            downloadPic(event);
        else
            showDetail(event, QString(), QString());
        return;
    }
}

void RealTimeEvent::showDetail(const ParlexCompareNotifyMessage &event, const QString &personPath,
                               const QString &snapshotPath)
{
    if (!m_pDialog)
        m_pDialog = new PersonInfoDlg(this);
    m_pDialog->setPersonInfo(event, personPath, snapshotPath);
    m_pDialog->showInCenter();
}

void RealTimeEvent::downloadPic(const ParlexCompareNotifyMessage &event)
{
    const QString personUrl =
            QString::fromStdString(AcsEventRecord::matchedPerson(event).get_person_picture_url());
    const QString snapshotUrl =
            QString::fromStdString(AcsEventRecord::source(event).get_snap_detail_image_url());
    if (personUrl.isEmpty() && snapshotUrl.isEmpty()) {
        qDebug() << "RealTimeEvent::downloadPic isEmpty";
        setTips(acsTr("TK_DownloadFailed"), 2);
        return;
    }
    // Names the picture cache refuses give no path and are not fetched.
    const QString personPath = PictureCachePath::forPlatform(personUrl);
    const QString snapshotPath = PictureCachePath::forPlatform(snapshotUrl);
    QImage a;
    QImage b;
    if (BaseHelper::tryLoadImage(a, personPath) && BaseHelper::tryLoadImage(b, snapshotPath)) {
        showDetail(event, personPath, snapshotPath);
        return;
    }
    if (personPath.isEmpty() || snapshotPath.isEmpty()) {
        qDebug() << "RealTimeEvent::downloadPic unusable picture name" << personUrl << snapshotUrl;
        return;
    }
    FileTransTask task;
    task.init(int(ZrpClient::instance()->getLoginHandle()),
              {{personPath, personUrl}, {snapshotPath, snapshotUrl}}, 0, this, nullptr, 0);
    m_hashTransfers.insert(task.taskId, event);
    if (FileTransThread::instance()->addTransTask(task) < 0)
        m_hashTransfers.remove(task.taskId);
}

bool RealTimeEvent::event(QEvent *event)
{
    if (event->type() != QEvent::Type(kFileTransStateEventType))
        return BaseWidget::event(event);
    auto *state = static_cast<FileTransStateEvent *>(event);
    if (state->m_nProgress == -1) {
        qDebug() << (state->m_nTransType == 1 ? " RealTimeEvent::upload  fail"
                                              : " RealTimeEvent::download  fail")
                 << state->m_nTaskId;
        m_hashTransfers.remove(state->m_nTaskId);
        return true;
    }
    if (state->m_nTransType != 0 || !state->m_bSuccess || state->m_nProgress < 100 ||
        state->m_nFileNumber < state->m_nFileCount || !m_hashTransfers.contains(state->m_nTaskId))
        return true;
    const ParlexCompareNotifyMessage carried = m_hashTransfers.take(state->m_nTaskId);
    const QString personPath = PictureCachePath::forPlatform(QString::fromStdString(
            AcsEventRecord::matchedPerson(carried).get_person_picture_url()));
    const QString snapshotPath = PictureCachePath::forPlatform(
            QString::fromStdString(AcsEventRecord::source(carried).get_snap_detail_image_url()));
    QImage a;
    QImage b;
    if (BaseHelper::tryLoadImage(a, personPath) && BaseHelper::tryLoadImage(b, snapshotPath))
        showDetail(carried, personPath, snapshotPath);
    return true;
}

#include "moc_RealTimeEvent.cpp"
