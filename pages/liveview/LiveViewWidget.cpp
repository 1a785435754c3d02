#include "pages/liveview/LiveViewWidget.h"

#include "app/settings/AppConfigHelper.h"
#include "media/grid/FormPlayer.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/liveview/DeviceWidget.h"
#include "media/liveview/LiveWindowMath.h"
#include "media/liveview/TemperatureCurveBase.h"
#include "media/toolbox/KtToolBox.h"
#include "media/toolbox/ToolBoxLayoutPage.h"

#include <QDebug>
#include <QHBoxLayout>

LiveViewWidget::LiveViewWidget(QWidget *parent)
    : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LiveViewWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(912, 541);
    setFocusPolicy(Qt::StrongFocus);
    setFunctionId(kFunctionId);
    m_ui.horizontalLayout_2 = new QHBoxLayout(this);
    m_ui.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    QMargins margins = m_ui.horizontalLayout_2->contentsMargins();
    margins.setLeft(0);
    margins.setTop(5);
    m_ui.horizontalLayout_2->setContentsMargins(margins);
    m_ui.widget = new KtToolBox(this);
    m_ui.widget->setObjectName(QStringLiteral("widget"));
    m_ui.VideoPlayWidget = new FormVideoPlayer(this);
    m_ui.VideoPlayWidget->setObjectName(QStringLiteral("VideoPlayWidget"));
    m_ui.horizontalLayout_2->addWidget(m_ui.widget, 1);
    m_ui.horizontalLayout_2->addWidget(m_ui.VideoPlayWidget, 5);

    m_ui.VideoPlayWidget->setFunctionWidget(kFunctionId);
    m_ui.widget->initPages(false, true, true, true, true, KtToolBox::DevicePage);
    makeConnections();
}

LiveViewWidget::~LiveViewWidget()
{
    if (m_pTemperatureCurve) {
        disconnect(m_pTemperatureCurve, nullptr, this, nullptr);
        delete m_pTemperatureCurve;
        m_pTemperatureCurve = nullptr;
    }
}

void LiveViewWidget::makeConnections()
{
    FormVideoPlayer *grid = m_ui.VideoPlayWidget;
    if (DeviceWidget *tree = m_ui.widget->getDeviceWidget()) {
        connect(tree, &DeviceWidget::changeStream, this, &LiveViewWidget::slot_changeStream);
        connect(grid, &FormVideoPlayer::winSelected, tree, &DeviceWidget::slot_winSelected);
        connect(tree, &DeviceWidget::startPlay, this, &LiveViewWidget::slot_startPlay);
        connect(tree, &DeviceWidget::stopPlay, grid, &FormVideoPlayer::stopPlay);
        connect(tree, &DeviceWidget::doubleClickedPlay, this,
                &LiveViewWidget::slot_doubleClickedPlay);
    }
    connect(this, &LiveViewWidget::changeStream, grid, &FormVideoPlayer::changeStream);
    connect(this, &LiveViewWidget::startPlay, grid, &FormVideoPlayer::startPlay);
    connect(this, &LiveViewWidget::doubleClickedPlay, grid, &FormVideoPlayer::doubleClickedPlay);
    if (ToolBoxLayoutPage *layouts = m_ui.widget->getLayoutWidget()) {
        connect(layouts, &ToolBoxLayoutPage::sendSelectedLayout, grid,
                &FormVideoPlayer::sendSelectedLayout);
        connect(layouts, &ToolBoxLayoutPage::stopAllPlayer, grid, &FormVideoPlayer::stopAllPlayer);
        connect(grid, &FormVideoPlayer::closeAll, layouts,
                &ToolBoxLayoutPage::slot_clearSelectLayout);
    }
    if (BaseWidget *operation = m_ui.widget->getOperatorWidget()) {
        // The operation page lives in this library but reaches the tool box through a
        // creator; its two signals are connected by name.
        connect(operation, SIGNAL(sendServer(liveviewOperatorWinWidget *)), grid,
                SIGNAL(sendServer(liveviewOperatorWinWidget *)));
        connect(operation, SIGNAL(signal_3dPtzEnable(int, bool)), grid,
                SIGNAL(signal_3dPtzEnable(int, bool)));
    }
    connect(this, &LiveViewWidget::fullScreen, grid, &FormVideoPlayer::slot_fullScreen);
    connect(this, &LiveViewWidget::snapshoot, grid, &FormVideoPlayer::snapshoot);
    connect(this, &LiveViewWidget::ctrlRecord, grid, &FormVideoPlayer::ctrlRecord);
    connect(grid, &FormVideoPlayer::lockscreen, this, &LiveViewWidget::lockscreen);
    disconnect(this, &LiveViewWidget::moveNavigatiomWidget, grid,
               &FormVideoPlayer::slot_moveNavigatiomWidget);
    connect(this, &LiveViewWidget::moveNavigatiomWidget, grid,
            &FormVideoPlayer::slot_moveNavigatiomWidget);
    connect(grid, &FormVideoPlayer::openTemperatureCurve, this,
            &LiveViewWidget::openTemperatureCurve);
    connect(this, &LiveViewWidget::closeTemperatureCurve, grid,
            &FormVideoPlayer::closeTemperatureCurve);
    connect(grid, &FormVideoPlayer::sendUserNotifyEnd, this,
            &LiveViewWidget::slot_sendUserNotifyEnd);
}

void LiveViewWidget::processSpecialParam(const ParamMap &params)
{
    const int mode = LiveWindowMath::splitModeForCount(params.size());
    m_ui.VideoPlayWidget->player()->slot_setLayout(mode);
    m_vecPendingChannels.clear();
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        bool ok = false;
        const int id = it.value().toInt(&ok);
        m_vecPendingChannels.append(ok ? id : 0);
    }
    if (!m_bFirstShowPending)
        playPendingChannels();
}

void LiveViewWidget::playPendingChannels()
{
    if (m_vecPendingChannels.isEmpty())
        return;
    const QVector<int> channels = m_vecPendingChannels;
    m_vecPendingChannels.clear();
    emit startPlay(channels, true);
}

void LiveViewWidget::doAfterWidgetShow()
{
    initForm();
    playPendingChannels();
    m_bFirstShowPending = false;
}

void LiveViewWidget::initForm()
{
    applySaveInfo();
    if (ToolBoxLayoutPage *layouts = m_ui.widget->getLayoutWidget())
        layouts->initForm();
    if (BaseWidget *operation = m_ui.widget->getOperatorWidget())
        operation->initForm();
}

void LiveViewWidget::applySaveInfo()
{
    if (m_objSaveInfo.UUID.isEmpty()) {
        m_ui.widget->setCurrentPage(KtToolBox::DevicePage);
        return;
    }
    bool ok = false;
    int layoutId = m_objSaveInfo.LayoutId.toInt(&ok);
    if (m_objSaveInfo.LayoutId.isEmpty() || !ok)
        layoutId = -1;
    const bool restoreLayout = AppConfigHelper::instance()->getLoginConfig().RestoreLayout;
    m_ui.widget->setCurrentPage(restoreLayout && layoutId > 0 ? KtToolBox::LayoutPage
                                                              : KtToolBox::DevicePage);
    if (m_objSaveInfo.LayoutId.isEmpty() || layoutId > 0)
        return;
    bool modeOk = false;
    const int mode = m_objSaveInfo.LayoutMode.toInt(&modeOk);
    if (!modeOk || mode < 0 || m_objSaveInfo.LayoutInfo.isEmpty())
        return;
    if (m_objSaveInfo.userNotify != 0)
        m_ui.VideoPlayWidget->setLayoutWithChannelsChecked(mode, m_objSaveInfo.LayoutInfo,
                                                           m_objSaveInfo.notifyStart,
                                                           m_objSaveInfo.notifyDuration);
    else
        m_ui.VideoPlayWidget->setLayoutWithChannels(mode, m_objSaveInfo.LayoutInfo);
}

void LiveViewWidget::setLayoutIdAndMode(const LastSaveInfo &info)
{
    if (info.LayoutId.isEmpty())
        return;
    const int layoutId = info.LayoutId.toInt();
    m_nLayoutId = layoutId;
    if (ToolBoxLayoutPage *layouts = m_ui.widget->getLayoutWidget())
        layouts->setLayoutId(layoutId);
    bool ok = false;
    const int mode = info.LayoutMode.toInt(&ok);
    if (ok && mode >= 0)
        m_ui.VideoPlayWidget->setSplitModeValue(mode);
}

void LiveViewWidget::restoreSaveInfo(const LastSaveInfo &info)
{
    if (info.userNotify == 1 && m_objStashInfo.userNotify != 1) {
        m_objStashInfo = LastSaveInfo();
        m_objStashInfo.UUID = QStringLiteral("1");
        m_objStashInfo.LayoutId = QString::number(getLayoutId());
        m_objStashInfo.LayoutMode = QString::number(getSplitMode());
        m_objStashInfo.LayoutInfo = getWindowChannels();
        m_objStashInfo.userNotify = 1;
    }
    m_objSaveInfo = info;
    setLayoutIdAndMode(info);
    if (!m_bFirstShowPending && info.userNotify == 1) {
        applySaveInfo();
        if (info.notifyStart)
            emit m_ui.VideoPlayWidget->wndChanged();
    }
}

void LiveViewWidget::slot_sendUserNotifyEnd()
{
    m_objStashInfo.userNotify = 0;
    m_objSaveInfo = m_objStashInfo;
    setLayoutIdAndMode(m_objStashInfo);
    applySaveInfo();
    emit m_ui.VideoPlayWidget->wndChanged();
}

int LiveViewWidget::getLayoutId()
{
    if (ToolBoxLayoutPage *layouts = m_ui.widget->getLayoutWidget())
        return layouts->getLayoutId();
    return m_nLayoutId;
}

QVector<QPair<int, int>> LiveViewWidget::getWindowChannels()
{
    return m_ui.VideoPlayWidget->getWindowChannels();
}

int LiveViewWidget::getSplitMode()
{
    return m_ui.VideoPlayWidget->getSplitMode();
}

void LiveViewWidget::doBeforeClose()
{
    m_ui.VideoPlayWidget->doBeforeClose();
    if (m_pTemperatureCurve)
        m_pTemperatureCurve->hide();
    if (ToolBoxLayoutPage *layouts = m_ui.widget->getLayoutWidget())
        layouts->disconnectSignals();
}

bool LiveViewWidget::isShortcutTarget() const
{
    const QWidget *top = window();
    return top && top->isActiveWindow() && isVisible();
}

void LiveViewWidget::slot_fullScreen()
{
    if (isShortcutTarget())
        emit fullScreen();
}

void LiveViewWidget::slot_snapshoot()
{
    if (isShortcutTarget())
        emit snapshoot();
}

void LiveViewWidget::slot_ctrlRecord()
{
    if (isShortcutTarget())
        emit ctrlRecord();
}

void LiveViewWidget::slot_startPlay(const QVector<int> &channels)
{
    emit startPlay(channels, true);
}

void LiveViewWidget::slot_doubleClickedPlay(const int &channelId)
{
    emit doubleClickedPlay(channelId, true);
}

void LiveViewWidget::slot_changeStream(const int &streamId, const int &channelId)
{
    emit changeStream(streamId, channelId, true);
}

void LiveViewWidget::openTemperatureCurve(int channelId)
{
    qDebug() << "LiveViewWidget::openTemperatureCurve " << channelId;
    if (!m_pTemperatureCurve) {
        m_pTemperatureCurve = TemperatureCurveBase::create(this);
        if (!m_pTemperatureCurve) {
            qInfo() << "LiveViewWidget::openTemperatureCurve, no temperature curve is installed";
            return;
        }
    }
    disconnect(m_pTemperatureCurve, &TemperatureCurveBase::closeWiget, this,
               &LiveViewWidget::closeTemperatureCurve);
    connect(m_pTemperatureCurve, &TemperatureCurveBase::closeWiget, this,
            &LiveViewWidget::closeTemperatureCurve);
    m_pTemperatureCurve->setChannelUid(channelId);
    if (m_pTemperatureCurve->isHidden())
        m_pTemperatureCurve->show();
    else
        m_pTemperatureCurve->doAfterWidgetShow();
}

#include "moc_LiveViewWidget.cpp"
