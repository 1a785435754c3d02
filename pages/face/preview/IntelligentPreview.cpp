#include "pages/face/preview/IntelligentPreview.h"

#include "app/core/AppContext.h"
#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "media/facecards/CompareWidget.h"
#include "media/facecards/PreviewSlideFlow.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/liveview/DeviceWidget.h"
#include "pages/face/preview/FaceCompareIntake.h"
#include "pages/face/preview/IntelligentPreviewFilter.h"
#include "pages/face/preview/IntelligentSnapConfigWidget.h"
#include "pages/face/preview/IntelligentSnapWidget.h"
#include "pages/face/preview/PreviewPageParts.h"
#include "pages/face/preview/PreviewResultQueue.h"
#include "pages/face/preview/StatisticalDataWidget.h"
#include "serverlink/ZrpClient.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

IntelligentPreview::IntelligentPreview(QWidget *parent)
    : LiveVideoPage(parent)
{
    qRegisterMetaType<IntelligentSnapConfigParam>("IntelligentSnapConfigParam");
    setFunctionId(kFunctionId);
    setupForm();
    setVideoGrid(m_ui.VideoPlayWidget);
    m_ui.VideoPlayWidget->setFunctionWidget(kFunctionId);
    m_ui.VideoPlayWidget->hideLoopAndSaveButtons();
    m_ui.pageDevice->setTreeKind(7);
    m_ui.pageDevice->setDeviceFilterType(3);
    m_objSnapParam = AppConfigHelper::instance()->getIntelligentSnapConfig();
    m_pIntake = new FaceCompareIntake(this);
    m_pIntake->setReceiver(this);
    // More waiting than the strip and the cards hold: the oldest would only be pushed out.
    m_pWaiting = new PreviewResultQueue(
            IntelligentSnapWidget::kMaxPersonTiles + IntelligentSnapWidget::kMaxCarTiles,
            [this](const SnapComparesMessage &result) { showCompareResultNow(result); }, this);
    initForm();
}

IntelligentPreview::~IntelligentPreview()
{
    // Copies of downloads still running end here; their late completions find no receiver.
    m_pIntake->close();
}

void IntelligentPreview::setupForm()
{
    setObjectName(QStringLiteral("IntelligentPreview"));
    resize(1456, 888);
    m_ui.horizontalLayout = new QHBoxLayout(this);
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.horizontalLayout->setContentsMargins(0, 0, 0, 0);
    addDeviceColumn(this, m_ui.horizontalLayout, m_ui.toolBox, m_ui.pageDevice, m_ui.widgetMain,
                    QRect(0, 0, 242, 858));

    auto *mainLayout = new QHBoxLayout(m_ui.widgetMain);
    mainLayout->setObjectName(QStringLiteral("horizontalLayout_main"));
    mainLayout->setContentsMargins(2, 5, 5, 5);
    auto *column = new QVBoxLayout();
    column->setSpacing(5);
    column->setContentsMargins(0, 0, 0, 0);
    auto *upper = new QHBoxLayout();
    upper->setSpacing(5);
    m_ui.VideoPlayWidget = new FormVideoPlayer(m_ui.widgetMain);
    m_ui.VideoPlayWidget->setObjectName(QStringLiteral("VideoPlayWidget"));
    m_ui.VideoPlayWidget->setMinimumSize(0, 0);
    upper->addWidget(m_ui.VideoPlayWidget, 1);

    auto *tabColumn = new QVBoxLayout();
    tabColumn->setSpacing(5);
    tabColumn->setContentsMargins(0, 7, 0, 0);
    auto *tabRow = new QHBoxLayout();
    tabRow->setSpacing(30);
    tabRow->setContentsMargins(10, 0, 0, 0);
    m_ui.pushButtonFace = new QPushButton(m_ui.widgetMain);
    m_ui.pushButtonFace->setObjectName(QStringLiteral("pushButtonFace"));
    m_ui.pushButtonStatisical = new QPushButton(m_ui.widgetMain);
    m_ui.pushButtonStatisical->setObjectName(QStringLiteral("pushButtonStatisical"));
    tabRow->addWidget(m_ui.pushButtonFace);
    tabRow->addWidget(m_ui.pushButtonStatisical);
    tabRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    tabColumn->addLayout(tabRow);
    m_ui.line = new QFrame(m_ui.widgetMain);
    m_ui.line->setObjectName(QStringLiteral("line"));
    m_ui.line->setFrameShape(QFrame::HLine);
    m_ui.line->setFrameShadow(QFrame::Sunken);
    m_ui.line->setFixedHeight(1);
    tabColumn->addWidget(m_ui.line);

    m_ui.stackedWidget = new QStackedWidget(m_ui.widgetMain);
    m_ui.stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_ui.stackedWidget->setMaximumWidth(320);
    auto *page1 = new QWidget();
    page1->setObjectName(QStringLiteral("page1"));
    auto *page1Layout = new QVBoxLayout(page1);
    page1Layout->setContentsMargins(0, 0, 0, 0);
    m_ui.widgetCompare = new CompareWidget(page1);
    m_ui.widgetCompare->setObjectName(QStringLiteral("widgetCompare"));
    m_ui.widgetCompare->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_ui.widgetCompare->setHScrollBarEnabled(false);
    page1Layout->addWidget(m_ui.widgetCompare);
    auto *refreshRow = new QHBoxLayout();
    refreshRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.stopRefreshCheckBox = new QCheckBox(page1);
    m_ui.stopRefreshCheckBox->setObjectName(QStringLiteral("stopRefreshCheckBox"));
    refreshRow->addWidget(m_ui.stopRefreshCheckBox);
    page1Layout->addLayout(refreshRow);
    page1Layout->addItem(new QSpacerItem(257, 45, QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_ui.stackedWidget->addWidget(page1);

    auto *page2 = new QWidget();
    page2->setObjectName(QStringLiteral("page2"));
    page2->setMinimumWidth(260);
    page2->setMaximumWidth(400);
    auto *page2Layout = new QVBoxLayout(page2);
    page2Layout->setContentsMargins(0, 0, 0, 0);
    m_ui.widgetStatisicalData = new StatisticalDataWidget(page2);
    m_ui.widgetStatisicalData->setObjectName(QStringLiteral("widgetStatisicalData"));
    m_ui.widgetStatisicalData->setMinimumWidth(320);
    page2Layout->addWidget(m_ui.widgetStatisicalData);
    page2Layout->addItem(new QSpacerItem(257, 45, QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_ui.stackedWidget->addWidget(page2);
    tabColumn->addWidget(m_ui.stackedWidget);
    upper->addLayout(tabColumn);
    column->addLayout(upper, 1);

    m_ui.widgetSnapShot = new IntelligentSnapWidget(m_ui.widgetMain);
    m_ui.widgetSnapShot->setObjectName(QStringLiteral("widgetSnapShot"));
    m_ui.widgetSnapShot->setFixedHeight(210);
    column->addWidget(m_ui.widgetSnapShot);
    mainLayout->addLayout(column);
}

void IntelligentPreview::initForm()
{
    if (!m_pTabGroup) {
        m_pTabGroup = new QButtonGroup(this);
        m_pTabGroup->setExclusive(true);
        for (QPushButton *button : {m_ui.pushButtonFace, m_ui.pushButtonStatisical}) {
            button->setCheckable(true);
            m_pTabGroup->addButton(button);
        }
        connect(m_pTabGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
                &IntelligentPreview::slot_switchTabWidget);
    }
    m_ui.pushButtonFace->setChecked(true);
    m_ui.stackedWidget->setCurrentIndex(0);
    m_ui.stopRefreshCheckBox->setChecked(false);
    initConnections();
    retranslateTexts();
    BaseHelper::setWidgetStyle(m_ui.pushButtonFace, 18);
    BaseHelper::setWidgetStyle(m_ui.pushButtonStatisical, 18);
    BaseHelper::setWidgetStyle(m_ui.line, 12);
    restoreLastSaveInfo();
}

void IntelligentPreview::initConnections()
{
    DeviceWidget *tree = m_ui.pageDevice;
    FormVideoPlayer *grid = m_ui.VideoPlayWidget;
    connectTreeAndGrid(tree);
    connect(m_ui.widgetSnapShot->getFilterButton(), &QPushButton::clicked, this,
            &IntelligentPreview::slot_OpenSnapConfigWidget, Qt::UniqueConnection);
    connect(m_ui.widgetCompare, &CompareWidget::signalSearch, this,
            &IntelligentPreview::slot_Search, Qt::UniqueConnection);
    grid->blockMousePos(true);
    disconnect(grid, &FormVideoPlayer::fullScreen, nullptr, nullptr);
    connect(grid, &FormVideoPlayer::fullScreen, this, &IntelligentPreview::slot_FullScreenHandle,
            Qt::UniqueConnection);
    connect(ZrpClient::instance(), &ZrpClient::signalCompareNotifyReceived, this,
            &IntelligentPreview::slot_CompareNotifyReceived, Qt::UniqueConnection);
    connect(m_pIntake, &FaceCompareIntake::resultReady, this,
            &IntelligentPreview::showCompareResult, Qt::UniqueConnection);
    connect(m_pIntake, &FaceCompareIntake::analysisServerUnreachable, this,
            &IntelligentPreview::tellServerUnreachable, Qt::UniqueConnection);
}

void IntelligentPreview::retranslateTexts()
{
    m_ui.toolBox->setItemText(m_ui.toolBox->currentIndex(),
                              AppLanguageTr::text(QStringLiteral("TK_Device")));
    m_ui.pushButtonStatisical->setText(
            AppLanguageTr::text(QStringLiteral("TK_StatisticsResource")));
    m_ui.pushButtonFace->setText(AppLanguageTr::text(QStringLiteral("TK_Face")));
    m_ui.stopRefreshCheckBox->setText(AppLanguageTr::text(QStringLiteral("TK_StopRefresh")));
    m_ui.widgetStatisicalData->retranslateTexts();
}

void IntelligentPreview::restoreLastSaveInfo()
{
    LastSaveInfo &saved = AppContext::instance()->getIntelligentPreviewSaveInfo();
    if (saved.LayoutId.isEmpty())
        return;
    // A saved state is used once.
    AppContext::instance()->setIntelligentPreviewSaveInfo(
            PreviewPageParts::applySavedLayout(m_ui.VideoPlayWidget, saved));
}

void IntelligentPreview::doBeforeClose()
{
    m_ui.VideoPlayWidget->doBeforeClose();
    m_ui.widgetStatisicalData->doBeforeClose();
    disconnect(ZrpClient::instance(), &ZrpClient::signalCompareNotifyReceived, this,
               &IntelligentPreview::slot_CompareNotifyReceived);
    m_pIntake->close();
    m_pWaiting->clear();
    m_listMissed.clear();
}

void IntelligentPreview::takeTransEvent(FileTransStateEvent *event)
{
    m_pIntake->processTransEvent(event);
    qDebug() << "IntelligentPreview dnowload m_objSnapComparesMap num = "
             << m_pIntake->pendingCount();
}

void IntelligentPreview::slot_CompareNotifyReceived(ParlexCompareNotifyMessageList compareNotifys)
{
    for (const ParlexCompareNotifyMessage &notify : compareNotifys)
        processCompareNotify(notify);
}

void IntelligentPreview::processCompareNotify(const ParlexCompareNotifyMessage &notify)
{
    const QVector<SnapComparesMessage> pairs = IntelligentPreviewFilter::buildPairs(
            notify, m_objSnapParam, m_ui.stopRefreshCheckBox->isChecked());
    for (const SnapComparesMessage &pair : pairs)
        processCompareResult(pair);
}

int IntelligentPreview::listOf(int snapshotType)
{
    // Faces become comparison cards; persons and vehicles tiles of their rows of the strip.
    return snapshotType == 0 ? 0 : (snapshotType == 2 ? 2 : 4);
}

int IntelligentPreview::shownAtMost(int snapshotType)
{
    switch (listOf(snapshotType)) {
    case 0:
        return CompareWidget::kMaxCount;
    case 2:
        return IntelligentSnapWidget::kMaxPersonTiles;
    default:
        return IntelligentSnapWidget::kMaxCarTiles;
    }
}

void IntelligentPreview::processCompareResult(const SnapComparesMessage &result)
{
    if (!isVisible()) {
        // Nothing is fetched for a page that is not shown (another tab is current): kept for
        // its return, no more of a list than it shows.
        const int list = listOf(result.source.get_snapshot_type());
        const auto ofList = [list](const SnapComparesMessage &r) {
            return listOf(r.source.get_snapshot_type()) == list;
        };
        m_listMissed.append(result);
        int kept = int(std::count_if(m_listMissed.cbegin(), m_listMissed.cend(), ofList));
        for (auto it = m_listMissed.begin(); kept > shownAtMost(list);) {
            if (ofList(*it)) {
                it = m_listMissed.erase(it);
                --kept;
            } else {
                ++it;
            }
        }
        return;
    }
    m_pIntake->processCompareResult(result);
}

void IntelligentPreview::showEvent(QShowEvent *event)
{
    LiveVideoPage::showEvent(event);
    // Oldest first, so that the newest ends on top of its list.
    const QList<SnapComparesMessage> missed = std::exchange(m_listMissed, {});
    for (const SnapComparesMessage &result : missed)
        m_pIntake->processCompareResult(result);
}

int IntelligentPreview::waitingResults() const
{
    return m_pWaiting->size();
}

void IntelligentPreview::showCompareResult(const SnapComparesMessage &result)
{
    m_pWaiting->add(result);
}

void IntelligentPreview::showCompareResultNow(const SnapComparesMessage &result)
{
    const int type = result.source.get_snapshot_type();
    if (type == 0)
        m_ui.widgetCompare->addCompareCard(result);
    else
        m_ui.widgetSnapShot->appendPersonInfo(
                QString::fromStdString(result.source.get_snap_detail_image_url()), type);
}

void IntelligentPreview::slot_OpenSnapConfigWidget()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    if (!m_pConfigWidget) {
        m_pConfigWidget = new IntelligentSnapConfigWidget(this);
        connect(m_pConfigWidget, &IntelligentSnapConfigWidget::sendSnapParam, this,
                &IntelligentPreview::slot_snapConfigParam);
    }
    m_pConfigWidget->setSnapParam(m_objSnapParam);
    const QPoint at = m_ui.widgetSnapShot->mapToGlobal(button->pos());
    m_pConfigWidget->show();
    m_pConfigWidget->move(at.x() - m_pConfigWidget->width(),
                          at.y() - m_pConfigWidget->height() / 3);
}

void IntelligentPreview::slot_snapConfigParam(IntelligentSnapConfigParam param)
{
    m_objSnapParam = param;
    AppConfigHelper::instance()->setIntelligentSnapConfig(param);
}

void IntelligentPreview::slot_switchTabWidget(QAbstractButton *button)
{
    if (button == m_ui.pushButtonFace)
        m_ui.stackedWidget->setCurrentIndex(0);
    else if (button == m_ui.pushButtonStatisical)
        m_ui.stackedWidget->setCurrentIndex(1);
}

void IntelligentPreview::slot_Search(QString url)
{
    ParamMap params;
    params.insert(QStringLiteral("url"), url);
    emit gotoFunctionCard(FunctionWidget(27), params);
}

void IntelligentPreview::slot_FullScreenHandle(bool fullscreen)
{
    if (fullscreen)
        m_objNormalGeometry = geometry();
    PreviewSlideFlow::setMainFullScreen(this, m_ui.widgetMain, fullscreen,
                                        m_objNormalGeometry.size());
    followFullScreen(m_ui.widgetMain, fullscreen);
}

#include "moc_IntelligentPreview.cpp"
