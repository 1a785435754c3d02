/*
 * Turns search records into picture tiles, keeps every tile with its record in one map, and lays
 * only one page of them into the flow at a time. Records enter through addWidget, loadPicWidget
 * picks the starting order, sortAndShow rebuilds the shown order from the map and showPage cuts a
 * page out of it. The search kind has to be set before tiles are added, because it decides both
 * how a tile looks and how pages are cut. The view owns the tiles: slotPicWidgetClear and the
 * destructor delete them, so pointers handed out by signals or getters last only until then.
 */
#include "pages/face/search/FaceSearchResultView.h"

#include "pages/face/library/FaceLibTr.h"

#include "app/files/PictureCachePath.h"
#include "app/style/BaseHelper.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/PromptWidget.h"
#include "widgets/layout/KtFlowLayout.h"
#include "widgets/layout/KtFlowView.h"
#include "widgets/picture/Piclab.h"
#include "widgets/table/KtPageToolView.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {
// The number before the first "%" of a tile's tag; 0 without one.
float resultTileSimilarity(Piclab *tile)
{
    // The tag was written by similarityText, so the fraction is already gone: 87.9 and 87.2 both
    // read back as 87 and count as equal when sorting. Text that is no number also gives 0.
    return tile->getTagLabelText().split(QLatin1Char('%')).value(0).toFloat();
}
} // namespace

FaceSearchResultView::FaceSearchResultView(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FaceSearchResultView"));
    // The controls have to exist before retranslateTexts puts texts on them.
    buildForm();
    retranslateTexts();
}

FaceSearchResultView::~FaceSearchResultView()
{
    clearFlowLayout();
    // The map holds each tile once. The shown and checked lists hold the same pointers, so
    // deleting through them as well would free a tile twice.
    qDeleteAll(m_mapPiclabInfo.keys());
}

void FaceSearchResultView::buildForm()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout();
    sequencePushButton = new QPushButton(this);
    sequencePushButton->setObjectName(QStringLiteral("sequencePushButton"));
    sequencePushButton->setIcon(QIcon(QStringLiteral(":/images/default/ai/sort_down.svg")));
    similarityPushButton = new QPushButton(this);
    similarityPushButton->setObjectName(QStringLiteral("similarityPushButton"));
    similarityPushButton->setIcon(QIcon(QStringLiteral(":/images/default/ai/sort_up.svg")));
    selectPushButton = new QPushButton(this);
    selectPushButton->setObjectName(QStringLiteral("selectPushButton"));
    selectPushButton->setIcon(QIcon(QStringLiteral(":/images/default/ai/select_results.svg")));
    trackPushButton = new QPushButton(this);
    trackPushButton->setObjectName(QStringLiteral("trackPushButton"));
    trackPushButton->setIcon(QIcon(QStringLiteral(":/images/default/ai/track.svg")));
    exportPushButton = new QPushButton(this);
    exportPushButton->setObjectName(QStringLiteral("exportPushButton"));
    exportPushButton->setIcon(QIcon(QStringLiteral(":/images/default/ai/export.svg")));
    for (QPushButton *b : {sequencePushButton, similarityPushButton, selectPushButton,
                           trackPushButton, exportPushButton}) {
        b->setMinimumSize(90, 30);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    column->addLayout(buttons);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);

    stackedWidgetTable = new QStackedWidget(this);
    stackedWidgetTable->setObjectName(QStringLiteral("stackedWidgetTable"));
    pageSearchResultWidget =
            new KtFlowView(stackedWidgetTable, QMargins(60, 30, 60, 10), -1, 20, 20);
    pageSearchResultWidget->setObjectName(QStringLiteral("pageSearchResultWidget"));
    pageTipWidget = new PromptWidget(stackedWidgetTable);
    pageTipWidget->setObjectName(QStringLiteral("pageTipWidget"));
    stackedWidgetTable->addWidget(pageSearchResultWidget);
    stackedWidgetTable->addWidget(pageTipWidget);
    column->addWidget(stackedWidgetTable, 1);
    widgetPageTool = new KtPageToolView(this);
    widgetPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    column->addWidget(widgetPageTool);

    exportPushButton->hide();
    // The page tool stays hidden until resetPageTool has numbers to show.
    widgetPageTool->hide();
    for (QPushButton *b : {sequencePushButton, similarityPushButton})
        BaseHelper::setWidgetStyle(b, 0);
    for (QPushButton *b : {selectPushButton, trackPushButton, exportPushButton})
        BaseHelper::setWidgetStyle(b, 3);
    BaseHelper::setWidgetStyle(line, 12);
    // Selection becomes possible with the first tile addWidget makes, tracking with the second
    // checked tile.
    selectPushButton->setEnabled(false);
    trackPushButton->setEnabled(false);
    stackedWidgetTable->setCurrentWidget(pageTipWidget);
    m_pLoaddingWidget = new KtLoaddingWidget(pageSearchResultWidget, false);
    m_pSearchWait = new WaitingState(stackedWidgetTable);
    m_pSearchWait->setVeilsContent(true);

    connect(sequencePushButton, &QPushButton::clicked, this,
            &FaceSearchResultView::on_sequencePushButton_clicked);
    connect(similarityPushButton, &QPushButton::clicked, this,
            &FaceSearchResultView::on_similarityPushButton_clicked);
    connect(selectPushButton, &QPushButton::clicked, this,
            &FaceSearchResultView::on_selectPushButton_clicked);
    connect(trackPushButton, &QPushButton::clicked, this,
            &FaceSearchResultView::on_trackPushButton_clicked);
    connect(widgetPageTool, &KtPageToolView::signalGoToPage, this,
            &FaceSearchResultView::slotGoToPage);
}

void FaceSearchResultView::retranslateTexts()
{
    sequencePushButton->setText(faceTr("TK_Time"));
    similarityPushButton->setText(faceTr("TK_Similarity"));
    selectPushButton->setText(faceTr("TK_select"));
    trackPushButton->setText(faceTr("TK_track"));
    exportPushButton->setText(faceTr("TK_Export"));
    // Only an empty prompt gets the default text; one set by showPrompt stays as it is when the
    // language changes.
    if (pageTipWidget->text().isEmpty())
        pageTipWidget->setText(faceTr("TK_FaceSearch"));
    widgetPageTool->updateTexts();
}

QString FaceSearchResultView::similarityText(float similarity)
{
    // The cast cuts the fraction off and does not round, so 87.9 gives "87%".
    return QString::number(int(similarity)).left(5) + QLatin1Char('%');
}

// Returns null and creates nothing when the record is refused, so the result has to be checked. A
// new tile is hidden and outside the flow; it appears once loadPicWidget or a sort lays out the
// page it falls on.
Piclab *FaceSearchResultView::addWidget(const ParlexSearchSnapFaceInfo &record, bool localPic)
{
    const QString url = QString::fromStdString(record.get_face_picture_url());
    // A local picture is read from the url as it stands. Any other is read from its cache path,
    // built from server uid and url, so the file has to be there before this call.
    const QString path = localPic
            ? url
            : PictureCachePath::forServer(QString::fromStdString(record.get_server_uid()), url);
    // The image is loaded only to learn whether the file can be read; the tile is given the path,
    // not this image.
    QImage probe;
    if (path.isEmpty() || !probe.load(path)) {
        qDebug() << "PlatformFaceSearchWidget::addWidget() pixmap is null url" << path;
        return nullptr;
    }
    // Several records may carry this one built-in picture, so it is exempt from the duplicate test
    // and each of them gets a tile. For other urls the scan covers all tiles so far: adding 1000
    // different ones takes 499,500 comparisons.
    if (url != QLatin1String(":/images/default/ai/image_unload_face.png")) {
        for (auto it = m_mapPiclabInfo.cbegin(); it != m_mapPiclabInfo.cend(); ++it) {
            if (it.value().get_face_picture_url() == record.get_face_picture_url()) {
                qDebug() << "PlatformFaceSearchWidget::addWidget() url compare   " << url << "new"
                         << url;
                return nullptr;
            }
        }
    }
    auto *tile = new Piclab(this);
    tile->hide();
    // Type 4 is the tile outside selection mode, type 3 the one inside it (see
    // on_selectPushButton_clicked).
    tile->setType(4);
    // The text is set even when the tag is hidden after a platform search, because sorting reads
    // the similarity back from it.
    tile->setTagLabelText(similarityText(record.get_similarity()));
    tile->setTagLabelVisible(!m_bPlatformSearch);
    tile->setSecondLabelText(QString::fromStdString(record.get_snapshot_time_text()));
    tile->setThirdLabelText(ZrpClient::instance()->getChannelShowName(record.get_channel_uid()));
    tile->setPicture(path);
    // A temperature of 0 or less leaves the corner without text.
    if (record.get_temperature() > 0)
        tile->setCornerText(
                ZRPClientAIManager::temperatureToText(float(record.get_temperature()), true));
    connect(tile, &Piclab::signalTopCheck, this, &FaceSearchResultView::slotSelectPicChanged);
    connect(tile, &Piclab::signalTopAdd, this,
            [this, tile] { emit addPersonRequested(tile->getPicPath()); });
    m_mapPiclabInfo.insert(tile, record);
    // Sends the tile's mouse presses through eventFilter, which turns them into tileClicked.
    tile->installEventFilter(this);
    selectPushButton->setEnabled(true);
    return tile;
}

// Sorts a keyed copy and leaves the given list as it is. The result is ascending for all four
// types; sortAndShow reverses it for the descending ones.
QList<Piclab *> FaceSearchResultView::sortByType(int type, const QList<Piclab *> &list)
{
    // Each tile's keys are read once. Hits of equal similarity go by their snapshot time, and
    // of an equal time by their similarity; the picture decides the rest, so that the same
    // hits always come in the same order (the tiles themselves come in no fixed order).
    const bool bySimilarity = type == SimilarityAscending || type == SimilarityDescending;
    struct Keyed
    {
        float similarity;
        QString time;
        QString picture;
        Piclab *tile;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(list.size()));
    for (Piclab *tile : list)
        keyed.push_back(
                {resultTileSimilarity(tile), tile->getSecondLabelText(), tile->getPicPath(), tile});
    // With tiles 90% at 10:00, 90% at 09:00 and 85% at 11:00, similarity order is 85%, then 90% at
    // 09:00, then 90% at 10:00, while time order is 09:00, 10:00, 11:00. Equal keys must compare
    // as false both ways, as std::stable_sort requires a strict ordering.
    std::stable_sort(keyed.begin(), keyed.end(), [bySimilarity](const Keyed &a, const Keyed &b) {
        if (bySimilarity && a.similarity != b.similarity)
            return a.similarity < b.similarity;
        // Times are compared as text, so this is time order only for a format with the largest
        // unit first and zero-padded numbers.
        if (a.time != b.time)
            return a.time < b.time;
        if (!bySimilarity && a.similarity != b.similarity)
            return a.similarity < b.similarity;
        return a.picture < b.picture;
    });
    QList<Piclab *> out;
    out.reserve(int(keyed.size()));
    for (const Keyed &k : keyed)
        out << k.tile;
    return out;
}

void FaceSearchResultView::sortAndShow(int type)
{
    // Kept so that the next click on the same sort button can flip the direction.
    m_nSortType = type;
    QList<Piclab *> order = sortByType(type, m_mapPiclabInfo.keys());
    // Reversing the whole list turns the tie-breaks round too: under descending similarity, hits
    // of equal similarity come latest first.
    if (type == TimeDescending || type == SimilarityDescending)
        std::reverse(order.begin(), order.end());
    m_listShownOrder = order;
    const QString downHover = QStringLiteral(":/images/default/ai/sort_down_hover.svg");
    const QString upHover = QStringLiteral(":/images/default/ai/sort_up_hover.svg");
    const QIcon plain(QStringLiteral(":/images/default/ai/sort_up.svg"));
    const bool descending = type == TimeDescending || type == SimilarityDescending;
    // The button of the active key shows the highlighted arrow of its direction, and the other one
    // goes back to the plain arrow.
    if (type == TimeAscending || type == TimeDescending) {
        sequencePushButton->setIcon(QIcon(descending ? downHover : upHover));
        similarityPushButton->setIcon(plain);
    } else {
        similarityPushButton->setIcon(QIcon(descending ? downHover : upHover));
        sequencePushButton->setIcon(plain);
    }
    // Sorting starts again at the first page; a platform search shows its one page.
    showPage(1, widgetPageTool->getPageSize());
    if (!m_bPlatformSearch && m_nTotal > 0) {
        // Rounds up to whole pages: 45 hits at 20 a page give (45 + 19) / 20 = 3. After a platform
        // search the page tool keeps the numbers last given to resetPageTool, since the tiles here
        // are not the whole result.
        const int size = qMax(1, widgetPageTool->getPageSize());
        resetPageTool((m_nTotal + size - 1) / size, 1, size, m_nTotal);
    }
}

// Puts one page of m_listShownOrder into the flow. Page 3 at 20 a page takes indexes 40 to 59, or
// fewer at the end of the list; a page past the end leaves the flow empty. Page numbers and sizes
// below 1 count as 1.
void FaceSearchResultView::showPage(int pageNum, int pageSize)
{
    setButtonEnable(false);
    m_pLoaddingWidget->startLoadding(0);
    // The old page has to leave first, or its tiles would stay in the flow beside the new ones.
    clearFlowLayout();
    const int size = qMax(1, pageSize);
    // After a platform search the list holds just the page that was fetched, so it is shown from
    // index 0 whatever the page number.
    const int first = m_bPlatformSearch ? 0 : (qMax(1, pageNum) - 1) * size;
    // The page's cards go in at once and the flow is laid out once. Each goes on top of its
    // hidden siblings first: showing or moving a card walks the siblings above it, thousands
    // of hidden cards otherwise.
    KtFlowLayout *layout = pageSearchResultWidget->flowLayout();
    for (int i = first; i < m_listShownOrder.size() && i < first + size; ++i) {
        Piclab *tile = m_listShownOrder.at(i);
        layout->addWidget(tile);
        tile->raise();
        tile->show();
    }
    pageSearchResultWidget->relayout();
    setButtonEnable(true);
    m_pLoaddingWidget->stopLoadding();
}

void FaceSearchResultView::on_sequencePushButton_clicked()
{
    qDebug() << "PlatformFaceSearchWidget::on_sequencePushButton_clicked() begin ";
    if (m_mapPiclabInfo.isEmpty())
        return;
    // Only a second click in a row turns the order to descending; coming from a similarity sort,
    // the first click gives ascending time.
    sortAndShow(m_nSortType == TimeAscending ? TimeDescending : TimeAscending);
}

void FaceSearchResultView::on_similarityPushButton_clicked()
{
    qDebug() << "PlatformFaceSearchWidget::on_similarityPushButton_clicked() begin";
    if (m_mapPiclabInfo.isEmpty())
        return;
    sortAndShow(m_nSortType == SimilarityAscending ? SimilarityDescending : SimilarityAscending);
    qDebug() << "PlatformFaceSearchWidget::on_similarityPushButton_clicked() end";
}

// Call this once all tiles of a search are added. Without tiles it empties the flow and leaves the
// visible stack page alone, so a prompt already shown stays.
void FaceSearchResultView::loadPicWidget()
{
    if (m_mapPiclabInfo.isEmpty()) {
        clearFlowLayout();
        return;
    }
    showResults();
    if (m_bPlatformSearch) {
        // The opposite type is set first because the click handler flips it: TimeDescending here
        // ends as TimeAscending, oldest first.
        m_nSortType = TimeDescending;
        on_sequencePushButton_clicked();
    } else {
        // Flipped in the same way, to SimilarityDescending, so the best match comes first.
        m_nSortType = SimilarityAscending;
        on_similarityPushButton_clicked();
    }
}

void FaceSearchResultView::slotGoToPage(int pageNum, int pageSize)
{
    // Nothing is redrawn here for a platform search; the present tiles stay until the receiver of
    // the signal replaces them.
    if (m_bPlatformSearch) {
        emit signalGoToPage(pageNum, pageSize);
        return;
    }
    if (m_mapPiclabInfo.isEmpty())
        return;
    showPage(pageNum, pageSize);
    // The page count is worked out again because the page size may have changed too: 45 hits going
    // from 20 to 10 a page make 5 pages instead of 3.
    resetPageTool((m_nTotal + pageSize - 1) / qMax(1, pageSize), pageNum, pageSize, m_nTotal);
}

void FaceSearchResultView::resetPageTool(int pageCount, int pageNumber, int pageSize, int total)
{
    // The total is kept because later sorts and page changes of a picture search compute their
    // page count from it. While it is 0, sortAndShow leaves the page tool alone.
    m_nTotal = total;
    widgetPageTool->show();
    widgetPageTool->setPageInfo(pageCount, pageNumber, pageSize, total);
}

void FaceSearchResultView::on_selectPushButton_clicked()
{
    if (m_mapPiclabInfo.isEmpty())
        return;
    // There is no flag for selection mode: the caption tells it, and "select" on the button means
    // the mode is off and this click turns it on.
    const bool select = selectPushButton->text().trimmed() == faceTr("TK_select");
    selectPushButton->setText(faceTr(select ? "TK_deselection" : "TK_select"));
    // Goes over all tiles and not just the shown page, so that the mode holds after paging or
    // sorting.
    for (Piclab *tile : m_mapPiclabInfo.keys()) {
        const int type = select ? 3 : 4;
        if (tile->getType() != type)
            tile->setType(type);
    }
}

void FaceSearchResultView::slotSelectPicChanged(bool checked)
{
    // The tile is known only as the sender of the signal, so a direct call of this slot does
    // nothing.
    auto *tile = qobject_cast<Piclab *>(sender());
    if (!tile)
        return;
    if (!m_listCheckedPiclab.contains(tile))
        m_listCheckedPiclab << tile;
    else if (!checked)
        m_listCheckedPiclab.removeOne(tile);
    // A track needs at least two tiles.
    trackPushButton->setEnabled(m_listCheckedPiclab.size() > 1);
}

void FaceSearchResultView::on_trackPushButton_clicked()
{
    // The tiles go out in the order they joined the checked list, not in the order shown.
    emit trackRequested(m_listCheckedPiclab);
}

void FaceSearchResultView::clearFlowLayout()
{
    // The tiles leave the flow but stay in this window, hidden: taking them out of the window
    // (what the flow's own clear does) costs a walk over every widget of the window per tile.
    KtFlowLayout *layout = pageSearchResultWidget->flowLayout();
    // takeAt hands the item over to the caller, so it is deleted here. Deleting a layout item does
    // not delete its widget; the tile lives on in the map and can be laid out again.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->hide();
        delete item;
    }
}

// Ends the life of every tile. The map and both lists share the same pointers, so all three are
// emptied together; one left filled would hand out deleted tiles. The total and the page tool are
// not touched.
void FaceSearchResultView::slotPicWidgetClear()
{
    clearFlowLayout();
    qDeleteAll(m_mapPiclabInfo.keys());
    m_mapPiclabInfo.clear();
    m_listShownOrder.clear();
    m_listCheckedPiclab.clear();
    trackPushButton->setEnabled(false);
    selectPushButton->setEnabled(false);
    qDebug() << "PlatformFaceSearchWidget::slotPicWidgetClear() end";
}

void FaceSearchResultView::setButtonEnable(bool enabled)
{
    // The view's own controls and the flow (and so the tiles on the shown page); the tiles off
    // the page, the select and track buttons and the page tool keep their state. Thousands of
    // hidden tiles are not walked.
    for (QObject *child : children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // The select and track buttons follow the number of tiles and of checked tiles. Enabling
        // them here would, for instance, offer selection with no tile present.
        if (!w || qobject_cast<Piclab *>(w) || w == selectPushButton || w == trackPushButton ||
            w == widgetPageTool)
            continue;
        w->setEnabled(enabled);
    }
}

void FaceSearchResultView::setSearchingLook(bool searching)
{
    setButtonEnable(!searching);
    if (searching) {
        // A new search starts outside selection mode, matching the type 4 that addWidget gives new
        // tiles.
        selectPushButton->setText(faceTr("TK_select"));
        sequencePushButton->setIcon(QIcon(QStringLiteral(":/images/default/ai/sort_down.svg")));
        similarityPushButton->setIcon(QIcon(QStringLiteral(":/images/default/ai/sort_down.svg")));
    }
    setAwaiting(searching);
}

void FaceSearchResultView::setAwaiting(bool awaiting)
{
    if (awaiting) {
        // The results show that they wait: nothing of the previous search, nor a "no
        // results" or total of none, shows until this one's own come.
        widgetPageTool->clearTotal();
        // The ticket ties the later finish to this begin; a second begin replaces it, so finish
        // then refers to the newest wait.
        m_nSearchTicket = m_pSearchWait->begin();
    } else {
        m_pSearchWait->finish(m_nSearchTicket);
    }
}

void FaceSearchResultView::showPrompt(const QString &text)
{
    pageTipWidget->setText(text);
    stackedWidgetTable->setCurrentWidget(pageTipWidget);
}

void FaceSearchResultView::showResults()
{
    stackedWidgetTable->setCurrentWidget(pageSearchResultWidget);
}

bool FaceSearchResultView::isShowingResults() const
{
    return stackedWidgetTable->currentWidget() == pageSearchResultWidget;
}

QList<Piclab *> FaceSearchResultView::shownTiles() const
{
    QList<Piclab *> out;
    // Read from the flow and not from m_listShownOrder, which also holds the tiles of the other
    // pages.
    KtFlowLayout *layout = pageSearchResultWidget->flowLayout();
    for (int i = 0; i < layout->count(); ++i)
        if (auto *tile = qobject_cast<Piclab *>(layout->itemAt(i)->widget()))
            out << tile;
    return out;
}

bool FaceSearchResultView::eventFilter(QObject *watched, QEvent *event)
{
    // A press of any mouse button on a known tile counts as a click. Returning true consumes the
    // event, so the tile's own press handling does not run. The tile is not used after the signal,
    // as a receiver may clear the results.
    if (event->type() == QEvent::MouseButtonPress) {
        auto *tile = qobject_cast<Piclab *>(watched);
        if (tile && m_mapPiclabInfo.contains(tile)) {
            tile->setFocus(Qt::OtherFocusReason);
            emit tileClicked(tile);
            return true;
        }
    }
    return BaseWidget::eventFilter(watched, event);
}

void FaceSearchResultView::resizeEvent(QResizeEvent *event)
{
    // The loading sign is in no layout, so it has to be centred again by hand at each resize.
    m_pLoaddingWidget->moveToParentCenter();
    BaseWidget::resizeEvent(event);
}
