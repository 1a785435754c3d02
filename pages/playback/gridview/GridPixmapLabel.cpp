#include "pages/playback/gridview/GridPixmapLabel.h"

#include "media/playback/PlaybackTime.h"
#include "serverlink/ZrpClient.h"

#include "app/events/GridLocateSuccessEvent.h"

#include <QDebug>
#include <QMouseEvent>

GridPixmapLabel::GridPixmapLabel(QWidget *parent)
    : PlayBackVideoSubWin(parent)
{
    setObjectName(QStringLiteral("GridPixmapLabel"));
    m_bGridRefresh = false;
    emit showNoVideoWidget(QStringLiteral("unPlayed"));
    setMouseTracking(true);
    setAcceptDrops(true);
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &GridPixmapLabel::slot_signalDeviceInfoChanged, Qt::UniqueConnection);
}

GridPixmapLabel::~GridPixmapLabel() = default;

void GridPixmapLabel::initForm()
{
    PlayBackVideoSubWin::initForm();
    emit showNoVideoWidget(QStringLiteral("unPlayed"));
    setMouseTracking(true);
    setAcceptDrops(true);
}

void GridPixmapLabel::retranslateTexts() { }

void GridPixmapLabel::setSelected(bool selected)
{
    if (selected == isSelected())
        return;
    PlayBackVideoSubWin::setSelected(selected);
    update();
}

bool GridPixmapLabel::isPlayable(const QString &)
{
    return true;
}

QMenu *GridPixmapLabel::getMenu()
{
    return nullptr;
}

void GridPixmapLabel::playSegment(ulong playTime, ulong segBegin, ulong segEnd, bool writeLog)
{
    PlayCtrlParam param;
    param.flags[0] = writeLog;
    param.flags[4] = isGridPlay();
    param.flags[5] = false;
    param.winId = 1;
    param.channelId = getChannelId();
    param.streamId = streamId();
    param.text1 = PlaybackTime::format(quint32(playTime));
    param.text2 = PlaybackTime::format(quint32(segBegin));
    param.text3 = PlaybackTime::format(quint32(segEnd));
    emit play(param);
}

bool GridPixmapLabel::refreshGridStatus(const int &state, const int &error)
{
    m_bGridRefresh = true;
    return refreshPlayStatus(state, error);
}

bool GridPixmapLabel::refreshPlayStatus(const int &state, const int &error)
{
    if (state < 0) {
        m_bGridRefresh = false;
        return false;
    }
    setPlayState(state);
    switch (state) {
    case 0:
    case 4:
        if (m_bGridRefresh) {
            setPlayRectUpdatesEnabled(true);
            emit showNoVideoWidget(QStringLiteral("playing"));
            showErrorCode(error);
        } else {
            setNeedReopen(true);
            emit happenError(error);
        }
        break;
    case 1:
    case 2:
        if (m_bGridRefresh) {
            setPlayRectUpdatesEnabled(true);
            hideErrorLabel();
            emit showNoVideoWidget(QStringLiteral("unPlayed"));
        }
        break;
    case 3:
        if (m_bGridRefresh) {
            hideErrorLabel();
            emit showNoVideoWidget(QStringLiteral("playing"));
            // The located picture stays as the thumbnail.
            setPlayRectUpdatesEnabled(false);
        }
        setNeedReopen(false);
        if (!m_bGridRefresh && getWinId() == 1)
            emit connectSuccess(); // the grid stream is open
        break;
    default:
        break;
    }
    m_bGridRefresh = false;
    return true;
}

void GridPixmapLabel::managerGridLocateSuccess(QEvent *event)
{
    auto *located = dynamic_cast<GridLocateSuccessEvent *>(event);
    if (!located) {
        qWarning() << "GridPixmapLabel::managerGridLocateSuccess event is NULL!";
        return;
    }
    if (located->isSuccess()) {
        m_bGridRefresh = true;
        refreshPlayStatus(3, 0);
        emit connectSuccess();
    } else {
        emit happenError(0);
    }
}

void GridPixmapLabel::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit selectItem();
}

void GridPixmapLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClick();
}

void GridPixmapLabel::resizeEvent(QResizeEvent *event)
{
    VideoSubWin::resizeEvent(event);
    if (getPlayState() == 3)
        emit playerRefresh(true, getWinId());
}

void GridPixmapLabel::showEvent(QShowEvent *event)
{
    // The base's handling keeps the first-show protocol (the window builds itself after it).
    VideoSubWin::showEvent(event);
    if (getPlayState() == 3)
        emit playerRefresh(true, getWinId());
}

#include "moc_GridPixmapLabel.cpp"
