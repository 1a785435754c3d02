/*
 * Builds one child window for each rectangle of a split mode and fills these windows with
 * channels, either from a stored layout or from drops. The map from window number to child is the
 * central state: a mode change rebuilds it, a resize only repositions its entries, and collecting
 * reads the rows back through it. The rows themselves live in the children. Both ways of filling
 * end in appendRow, but only addChannel, which drops go through, enforces the limit per window.
 */
#include "pages/liveview/layouts/LayoutWindow.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "pages/liveview/layouts/LayoutSubWin.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/Node.h"

#include <QDragEnterEvent>
#include <QMimeData>

LayoutWindow::LayoutWindow(QWidget *parent)
    : BaseWidget(parent)
{
    Node::registerMetaTypes();
    initForm();
}

LayoutWindow::~LayoutWindow() = default;

void LayoutWindow::initForm()
{
    setObjectName(QStringLiteral("LayoutWindow"));
    setAttribute(Qt::WA_StyledBackground);
    setAcceptDrops(true);
}

void LayoutWindow::slot_setLayoutModel(int p_nLayoutType)
{
    setLayoutMode(p_nLayoutType);
}

// New windows start out editable, and the same mode again makes the existing ones editable too, so
// a read-only view must be set after this call. A negative mode just removes the windows.
bool LayoutWindow::setLayoutMode(int mode)
{
    if (mode == m_nLayoutMode) {
        clearAllRows(true);
        return false;
    }
    clearWindows();
    m_nLayoutMode = mode;
    if (mode < 0)
        return true;
    QVector<QRect> rects;
    // Only the number of rectangles matters here; applyRects computes them again to place the
    // windows.
    AppContext::getSplitRects(mode, QRect(0, 0, width(), height()), rects);
    for (int i = 1; i <= rects.size(); ++i) {
        auto *win = new LayoutSubWin(this);
        win->createChildren();
        win->setEditable(true);
        m_mapWindows.insert(i, win);
        win->show();
    }
    applyRects();
    return true;
}

// Rows survive a resize: each child gets a new geometry and lays itself out again at its next
// paint.
void LayoutWindow::applyRects()
{
    if (m_nLayoutMode < 0)
        return;
    QVector<QRect> rects;
    AppContext::getSplitRects(m_nLayoutMode, QRect(0, 0, width(), height()), rects);
    // With differing counts the rectangles can't be paired with the windows, so the old geometry
    // stays.
    if (rects.size() != m_mapWindows.size())
        return;
    for (int i = 0; i < rects.size(); ++i) {
        LayoutSubWin *win = m_mapWindows.value(i + 1);
        win->setGeometry(rects.at(i));
        win->setVisible(true);
    }
}

void LayoutWindow::setEditable(bool editable)
{
    for (LayoutSubWin *win : qAsConst(m_mapWindows))
        win->setEditable(editable);
}

void LayoutWindow::clearAllRows(bool editable)
{
    for (LayoutSubWin *win : qAsConst(m_mapWindows)) {
        win->clearRows();
        win->setEditable(editable);
    }
}

// Detaching takes a window out of the child list at once, so childAt can't find it any more, while
// the delayed deletion lets an event or signal still running in it finish.
void LayoutWindow::clearWindows()
{
    for (LayoutSubWin *win : qAsConst(m_mapWindows)) {
        win->hide();
        win->setParent(nullptr);
        win->deleteLater();
    }
    m_mapWindows.clear();
    m_nLayoutMode = -1;
}

// The third row for Gate reads "3:Gate". The name is filled in after the number, so a percent sign
// in it isn't taken for a placeholder.
void LayoutWindow::appendRow(LayoutSubWin *win, const QString &text, int channelId, int number)
{
    const int n = win->rowCount();
    const int row = win->insertRow(n, QStringLiteral("%1:%2").arg(n + 1).arg(text));
    win->setRowData(row, QVariant::fromValue(qMakePair(channelId, number)));
}

void LayoutWindow::slot_sendSelectedLayout(QVector<LayoutinfoStruct> p_vecChannelList,
                                           int nLayoutMode, bool p_bEnabled)
{
    if (nLayoutMode != m_nLayoutMode)
        setLayoutMode(nLayoutMode);
    // Needed even after a rebuild, because setLayoutMode leaves the windows editable whatever was
    // asked for.
    clearAllRows(p_bEnabled);
    for (const LayoutinfoStruct &entry : qAsConst(p_vecChannelList)) {
        LayoutSubWin *win = m_mapWindows.value(entry.windowIndex);
        // An entry of a window this mode lacks ends the list.
        if (!win)
            break;
        // A channel the client doesn't know keeps its row and shows its uid, so the entry isn't
        // lost when the layout is collected again.
        QString text = entry.channelUid;
        if (const ParlexChannel *c = ZrpClient::instance()->getChannelById(entry.channelId))
            text = QString::fromStdString(c->get_channel_name());
        appendRow(win, text, entry.channelId, entry.windowIndex);
    }
}

// The map is sorted by key, which gives the window order, and the window number comes from that
// key rather than from the row data. The check for emptiness looks at the whole vector, so pass in
// an empty one; earlier entries would hide that no window has a row.
bool LayoutWindow::collectWindows(QVector<LayoutinfoStruct> &out)
{
    for (auto it = m_mapWindows.constBegin(); it != m_mapWindows.constEnd(); ++it) {
        for (const QVariant &data : it.value()->allRowData()) {
            const auto pair = data.value<QPair<int, int>>();
            LayoutinfoStruct entry;
            entry.channelId = pair.first;
            entry.windowIndex = it.key();
            out.append(entry);
        }
    }
    if (out.isEmpty()) {
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::text(QStringLiteral("TK_DeviceNull")), this,
                KtMessageBoxFlowDownWidget::MessageError);
        return false;
    }
    return true;
}

// A full window is refused with a message, an unknown window or channel silently. The same channel
// may be added more than once.
bool LayoutWindow::addChannel(int windowNumber, int channelId)
{
    LayoutSubWin *win = m_mapWindows.value(windowNumber);
    if (!win)
        return false;
    if (win->rowCount() >= MaxChannels) {
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::text(QStringLiteral("TK_MaxDeviceCount")), this,
                KtMessageBoxFlowDownWidget::MessageError);
        return false;
    }
    const ParlexChannel *channel = ZrpClient::instance()->getChannelById(channelId);
    if (!channel)
        return false;
    appendRow(win, QString::fromStdString(channel->get_channel_name()), channelId, windowNumber);
    return true;
}

int LayoutWindow::windowNumberOf(QWidget *widget) const
{
    for (auto it = m_mapWindows.constBegin(); it != m_mapWindows.constEnd(); ++it)
        if (it.value() == widget)
            return it.key();
    return -1;
}

// The dragged nodes travel in the colour slot of the mime data, so a drag source has to put its
// list there to be accepted.
void LayoutWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() != this && event->mimeData()->hasColor())
        event->acceptProposedAction();
}

void LayoutWindow::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() != this && event->mimeData()->hasColor())
        event->acceptProposedAction();
}

void LayoutWindow::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasColor())
        return;
    // Where there is no child under the cursor, childAt gives null, which matches no window and
    // yields -1.
    const int number = windowNumberOf(childAt(event->pos()));
    if (number < 0) {
        event->ignore();
        return;
    }
    const QVariantList list = event->mimeData()->colorData().toList();
    if (list.isEmpty() || !list.first().isValid()) {
        event->acceptProposedAction();
        return;
    }
    // Only the first of several dragged nodes is taken.
    const Node node = list.first().value<Node>();
    if (!ZrpClient::isPlayableTreeItem(node.uid, node.type, node.count))
        return;
    int channelId = -1;
    // A uid of three parts, such as "a#b#c", marks a channel whose id can be used directly. Other
    // nodes below KindMap are treated as devices and stand for their first channel; a device
    // without channels leaves -1 and adds nothing.
    if (node.uid.split(QLatin1Char('#')).size() == 3) {
        channelId = node.id;
    } else if (node.type < Node::KindMap) {
        std::vector<ParlexChannel> channels;
        ZrpClient::instance()->getChannelsOfDevice(node.id, channels);
        if (!channels.empty())
            channelId = channels.front().get_id();
    }
    // Accepted only once the row has really been added, so a full window doesn't report success to
    // the drag source.
    if (channelId > 0 && addChannel(number, channelId))
        event->acceptProposedAction();
}

void LayoutWindow::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    applyRects();
}

#include "moc_LayoutWindow.cpp"
