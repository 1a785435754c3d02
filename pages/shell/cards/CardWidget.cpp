/*
 * Shows the home page as two views in one column, the user's common cards and all functions by
 * group, with two buttons switching between them. Both are filled from m_vecMenuPrivileges, which
 * initAllFeatures loads, so it runs before initCommonFunctions. The page handles the mouse and
 * finds the card itself: a short click opens the function or the selection dialog, while a longer
 * move drags a common card. During a drag a timer moves the card in m_mapCommonOrder, in the
 * privileges and on screen; the release saves the new order or restores the backup.
 */
#include "pages/shell/cards/CardWidget.h"

#include "pages/shell/cards/CardGroupNav.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"
#include "pages/shell/cards/CardManageScrollAreaWidget.h"
#include "pages/shell/cards/CardMmanagementWidget.h"
#include "pages/shell/cards/FunctionCardTable.h"
#include "pages/shell/cards/FunctionCardWidget.h"
#include "pages/shell/core/ShellServerLink.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/layout/KtFlowLayout.h"
#include "widgets/layout/KtFlowView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Height in pixels of the empty strip above both views, where the two buttons stand. The layout,
// cardAt and placeNavigation share it, so they stay in step.
const int kButtonStrip = 100;
// Milliseconds the mouse must rest on another place before the dragged card moves there.
const int kMoveInterval = 200;
const char *const kTransparent = "background-color: transparent;";
const char *const kLeftBorder = "image/logo/CardpagLeftBorder.png";
const char *const kRightBorder = "image/logo/CardpageRightBorder.png";
const char *const kBackground = "image/logo/CardpageBackground.png";

} // namespace

CardWidget::CardWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("CardWidget"));
    initForm();
}

CardWidget::~CardWidget()
{
    closePreview();
}

QString CardWidget::cardStyleSheet() const
{
    QssFormatHelper *qss = QssFormatHelper::instance();
    return QStringLiteral("FunctionCardWidget{background-color: %1;border: 1px solid %2;}")
            .arg(qss->getValue(QStringLiteral("$background_functioncard")),
                 qss->getValue(QStringLiteral("$border_functioncard")));
}

void CardWidget::initForm()
{
    auto *mainLayout = new QVBoxLayout();
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(15, 0, 15, 0);
    m_pLabelLeftBorder = new QLabel(this);
    m_pLabelLeftBorder->setObjectName(QStringLiteral("labelLeftBorder"));
    m_pLabelRightBorder = new QLabel(this);
    m_pLabelRightBorder->setObjectName(QStringLiteral("labelRightBorder"));
    auto *column = new QVBoxLayout();
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addItem(new QSpacerItem(20, kButtonStrip, QSizePolicy::Minimum, QSizePolicy::Fixed));
    row->addWidget(m_pLabelLeftBorder);
    row->addLayout(column, 1);
    row->addWidget(m_pLabelRightBorder);
    mainLayout->addLayout(row);

    // With height 0 the borders keep their own size; resizeEvent stretches them to the real page
    // height later.
    loadBorders(0);
    m_bHideAllCard = AppConfigHelper::instance()->getOEMConfig().HideAllCard;
    initAllFeatures(column);
    initCommonFunctions(column);
    setLayout(mainLayout);

    m_pButtonCommon =
            new QPushButton(AppLanguageTr::text(QStringLiteral("TK_commonFunctions")), this);
    m_pButtonCommon->setObjectName(QStringLiteral("m_commonFunctions"));
    m_pButtonAll = new QPushButton(AppLanguageTr::text(QStringLiteral("TK_allFeatures")), this);
    m_pButtonAll->setObjectName(QStringLiteral("m_allFeatures"));
    m_pButtonGroup = new QButtonGroup(this);
    for (QPushButton *button : {m_pButtonCommon, m_pButtonAll}) {
        button->setStyleSheet(QLatin1String(kTransparent));
        button->setIconSize(QSize(22, 22));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        m_pButtonGroup->addButton(button);
        BaseHelper::setWidgetStyle(button, BaseHelper::StyleRadio2);
    }
    m_pButtonGroup->setExclusive(true);
    // Comes before the moves: it ends with adjustSize, and the second button is placed by the
    // width of the first. With a first button of 120 pixels the second starts at 250, a gap of 30.
    setButtonIcons();
    m_pButtonCommon->move(100, 50);
    m_pButtonCommon->setChecked(true);
    m_pButtonAll->move(m_pButtonCommon->width() + 130, 50);
    connect(m_pButtonCommon, &QPushButton::clicked, this, &CardWidget::CommonFunctionsClicked);
    connect(m_pButtonAll, &QPushButton::clicked, this, &CardWidget::AllFeaturesClicked);

    // The list has to exist before CommonFunctionsClicked, which hides it.
    initNavigationList();
    CommonFunctionsClicked(true);

    // The dialog finds this page again through its parent and calls refreshCommonFunctions on it
    // after a save.
    m_pCardManagement = new CardMmanagementWidget(this);

    m_pMoveTimer = new QTimer(this);
    m_pMoveTimer->setInterval(kMoveInterval);
    m_pMoveTimer->setSingleShot(false);
    connect(m_pMoveTimer, &QTimer::timeout, this, &CardWidget::slot_moveTimeout);

    // With HideAllCard set the user stays on the common page; the card that opens the selection
    // dialog is left out as well, in buildCommonCards.
    m_pButtonAll->setVisible(!m_bHideAllCard);
    // Read once: the page repaints often, the picture never changes.
    m_objBackground = FunctionCardTable::loadPicture(QLatin1String(kBackground));
}

void CardWidget::loadBorders(int height)
{
    const QPixmap left = FunctionCardTable::loadPicture(QLatin1String(kLeftBorder));
    const QPixmap right = FunctionCardTable::loadPicture(QLatin1String(kRightBorder));
    // The borders come as a pair: if either picture is missing, both labels shrink to width 0 and
    // the cards get the room.
    if (left.isNull() || right.isNull()) {
        m_pLabelLeftBorder->setMaximumWidth(0);
        m_pLabelRightBorder->setMaximumWidth(0);
        return;
    }
    const QList<QPair<QLabel *, QPixmap>> borders = {{m_pLabelLeftBorder, left},
                                                     {m_pLabelRightBorder, right}};
    for (const auto &border : borders) {
        // Scaled from the loaded picture each time and not from the label's last pixmap, so
        // repeated resizing does not blur it. Only the height is stretched; the width stays that
        // of the picture.
        border.first->setMaximumWidth(border.second.width());
        border.first->setPixmap(height > 0 ? border.second.scaled(border.second.width(), height,
                                                                  Qt::IgnoreAspectRatio,
                                                                  Qt::SmoothTransformation)
                                           : border.second.scaledToWidth(border.second.width(),
                                                                         Qt::SmoothTransformation));
    }
}

void CardWidget::initAllFeatures(QVBoxLayout *column)
{
    ShellServerLink::instance()->getMenuPrivileges(m_vecMenuPrivileges, -99999);
    m_mapGroups = FunctionCardTable::groupPrivileges(m_vecMenuPrivileges);
    m_listGroupTitles = FunctionCardTable::groupTitles();

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setObjectName(QStringLiteral("scrollAreaAllFeatures"));
    m_pScrollArea->setStyleSheet(QLatin1String(kTransparent));
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollContent = new CardManageScrollAreaWidget(m_pScrollArea);
    m_pScrollContent->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_pScrollContent->setStyleSheet(QLatin1String(kTransparent));
    auto *content = new QVBoxLayout(m_pScrollContent);
    content->setContentsMargins(0, 0, 0, 40);
    column->addWidget(m_pScrollArea);

    m_listGroupLabels.clear();
    for (auto it = m_mapGroups.cbegin(); it != m_mapGroups.cend(); ++it) {
        m_listGroupLabels.append(CardGroupNav::addGroupTitle(
                m_pScrollContent, content, m_listGroupTitles.value(it.key()), 100, 260,
                QStringLiteral("color: rgb(166,166,166); font-size: 14px; background-color: "
                               "transparent;")));

        // The wide right margin of 250 keeps the cards clear of the navigation list, which lies
        // over the scroll area as a child of the page.
        auto *view = new KtFlowView(m_pScrollContent, QMargins(100, 0, 250, 20), -1, 20, 20);
        view->setStyleSheet(QLatin1String(kTransparent));
        view->setHeightMode(1);
        content->addWidget(view);
        m_listGroupViews.append(view);
        for (const FunctionCardInfo &info : it.value())
            addFunctionCard(info, AllFeatureCard, view);
    }
    content->addStretch(1);
    m_pScrollArea->setWidget(m_pScrollContent);
    connect(m_pScrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CardWidget::slot_valueChanged);
}

void CardWidget::initCommonFunctions(QVBoxLayout *column)
{
    m_pCommonView = new KtFlowView(this, QMargins(100, 0, 100, 40), -1, 20, 20);
    m_pCommonView->setObjectName(QStringLiteral("commonView"));
    m_pCommonView->setStyleSheet(QLatin1String(kTransparent));
    column->addWidget(m_pCommonView, 1);
    buildCommonCards();
}

void CardWidget::buildCommonCards()
{
    m_mapCommonOrder = FunctionCardTable::commonOrder(m_vecMenuPrivileges);
    for (const FunctionCardInfo &info : qAsConst(m_mapCommonOrder))
        addFunctionCard(info, CommonCard);
    // The add card goes in last and is kept out of m_mapCommonOrder, so its index equals the size
    // of that map: with 5 common cards it has index 5, which the drag code refuses as a target.
    if (!m_bHideAllCard)
        addFunctionCard(FunctionCardTable::addCardInfo(), CommonCard);
}

void CardWidget::clearCommonCards()
{
    // The view drops its items first, then the map its pointers, and only then are the cards
    // deleted, so that neither is left pointing at a deleted card.
    m_pCommonView->clear();
    const QList<FunctionCardWidget *> cards = m_mapCommonCards.values();
    m_mapCommonCards.clear();
    qDeleteAll(cards);
}

// Common cards go to m_pCommonView whatever view is passed; an all-features card needs its group's
// view. The same function can have a card of each kind, which is why there are two maps.
void CardWidget::addFunctionCard(const FunctionCardInfo &info, int kind, KtFlowView *view)
{
    if (kind != CommonCard && kind != AllFeatureCard)
        return;
    auto *card = new FunctionCardWidget(this);
    card->setStyleSheet(cardStyleSheet());
    card->setInfo(info);
    card->setMinimumSize(300, 120);
    card->resize(330, 130);
    if (kind == CommonCard) {
        m_mapCommonCards.insert(info.cardId, card);
        m_pCommonView->addWidget(card);
    } else if (view) {
        m_mapAllFeatureCards.insert(info.cardId, card);
        view->addWidget(card);
    }
}

void CardWidget::initNavigationList()
{
    m_pNavList = new QListWidget(this);
    m_pNavList->setObjectName(QStringLiteral("listWidgetNavigation"));
    const int count = m_mapGroups.size();
    // 30 pixels per group, the same as the item height set in fillGroupList, so that the rows fit
    // without scrolling.
    m_pNavList->resize(200, 30 * count);
    m_pNavList->setStyleSheet(
            QStringLiteral("CardWidget QListWidget{background-color:transparent; border: 0px;}"
                           "CardWidget QListWidget::item:hover{background-color: transparent;}"));
    CardGroupNav::fillGroupList(m_pNavList, m_mapGroups, m_listGroupTitles);
    fitNavigationWidth();
    disconnect(m_pNavList, &QListWidget::itemClicked, this, &CardWidget::slot_itemClicked);
    connect(m_pNavList, &QListWidget::itemClicked, this, &CardWidget::slot_itemClicked);
}

void CardWidget::fitNavigationWidth()
{
    // As wide as its longest group title (icon and margins besides), never narrower than
    // before: a title is not cut off.
    const QFontMetrics metrics(m_pNavList->font());
    int widest = 0;
    for (int i = 0; i < m_pNavList->count(); ++i) {
        QListWidgetItem *item = m_pNavList->item(i);
        widest = qMax(widest, metrics.horizontalAdvance(item->text()));
        item->setToolTip(item->text());
    }
    m_nNavWidth = qMax(kNavMinWidth, widest + 30 + 40);
    placeNavigation();
}

void CardWidget::placeNavigation()
{
    if (m_listGroupViews.isEmpty())
        return;
    // The list starts where a list of the least width would, right of the cards, and grows to
    // the right as far as the page leaves room.
    const QRect first = m_listGroupViews.first()->geometry();
    const int left = first.x() + first.width() - kNavMinWidth - 30;
    const int room = qMax(kNavMinWidth, width() - left - 40);
    m_pNavList->resize(qMin(m_nNavWidth, room), m_pNavList->height());
    // The view's position is counted inside the scroll content, so the strip above the area is
    // added to reach page coordinates. It does not change while scrolling, and so the list stays
    // where it is.
    m_pNavList->move(left, first.y() + kButtonStrip);
}

void CardWidget::setButtonIcons()
{
    // Callers set m_nCurrentPage first, as the highlighted picture goes to the button of that
    // page.
    const bool common = m_nCurrentPage == 0;
    m_pButtonCommon->setIcon(
            QIcon(common ? QStringLiteral(":/images/default/main/nav_favCardS.png")
                         : QStringLiteral(":/images/default/main/nav_favCard.png")));
    m_pButtonAll->setIcon(QIcon(common ? QStringLiteral(":/images/default/main/nav_allCard.png")
                                       : QStringLiteral(":/images/default/main/nav_allCardS.png")));
    m_pButtonCommon->setIconSize(QSize(22, 22));
    m_pButtonAll->setIconSize(QSize(22, 22));
    m_pButtonCommon->adjustSize();
    m_pButtonAll->adjustSize();
}

void CardWidget::CommonFunctionsClicked(bool)
{
    m_nCurrentPage = 0;
    m_pNavList->hide();
    m_pScrollArea->hide();
    setButtonIcons();
    m_pCommonView->show();
}

void CardWidget::AllFeaturesClicked(bool)
{
    m_nCurrentPage = 1;
    m_pCommonView->hide();
    m_pScrollArea->show();
    m_pNavList->show();
    setButtonIcons();
    // Showing the area does not resize the page, so the handler is called directly with the
    // unchanged size to place the list beside the groups. It also hides the list again if there
    // are no groups.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
}

void CardWidget::slot_itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    // Raised before the scroll, since setValue runs slot_valueChanged before it returns; that slot
    // then leaves the row to scrollToGroup and lowers the flag again.
    m_bListClicked = true;
    CardGroupNav::scrollToGroup(m_pNavList, m_pScrollArea, m_listGroupViews, item);
}

void CardWidget::slot_valueChanged(int value)
{
    m_pNavList->clearSelection();
    if (!m_bListClicked)
        CardGroupNav::followScroll(m_pNavList, m_pScrollArea, m_listGroupViews, value);
    m_bListClicked = false;
}

QList<int> CardWidget::commonCardIdsOnScreen() const
{
    // Follows the layout and not the order map, so it tells what is really on screen, the add card
    // included when it is there.
    QList<int> ids;
    for (int i = 0; i < m_pCommonView->count(); ++i) {
        QLayoutItem *item = m_pCommonView->flowLayout()->itemAt(i);
        if (auto *card = qobject_cast<FunctionCardWidget *>(item ? item->widget() : nullptr))
            ids.append(card->cardId());
    }
    return ids;
}

FunctionCardWidget *CardWidget::cardAt(const QPoint &pos, int *index) const
{
    if (index)
        *index = -1;
    // The common view is asked with page coordinates. For the groups the content's own record of
    // the last press is used, because it already includes the scrolling; pos then only serves to
    // rule out the button strip, where a press does not reach the content and the record would be
    // an older one.
    if (m_nCurrentPage == 0) {
        if (index)
            *index = m_pCommonView->indexAt(pos);
        return qobject_cast<FunctionCardWidget *>(m_pCommonView->widgetAt(pos));
    }
    if (pos.y() < kButtonStrip)
        return nullptr;
    const QPoint press = m_pScrollContent->pressPos();
    return CardGroupNav::cardAt(m_listGroupViews, press, index);
}

void CardWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_bPressed && event->button() == Qt::LeftButton) {
        m_bPressed = true;
        m_objPressPos = event->pos();
        int index = -1;
        m_pPressedCard = cardAt(event->pos(), &index);
        // An index is kept only together with a card, so a press beside the cards leaves -1 and
        // cannot start a move.
        m_nPressIndex = m_pPressedCard ? index : -1;
        event->accept();
        return;
    }
    BaseWidget::mousePressEvent(event);
}

void CardWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The 5 is added in favour of dragging: with a start distance of 10, a move of 5 pixels is
    // enough. From here on the release no longer counts as a click, even on the all-features page
    // or beside a card, where dragStep itself does nothing.
    if (m_bPressed &&
        (event->pos() - m_objPressPos).manhattanLength() + 5 >= QApplication::startDragDistance()) {
        m_bDragging = true;
        dragStep(event->pos());
    }
    BaseWidget::mouseMoveEvent(event);
}

void CardWidget::dragStep(const QPoint &pos)
{
    // Only a common card can be dragged; on the other page, off the cards and on the add card the
    // step ends before anything changes.
    if (!m_pPressedCard || m_nCurrentPage != 0 ||
        m_pPressedCard->cardId() == FunctionCardTable::kAddCardId)
        return;
    if (!m_pDragPreview) {
        // The preview has no parent and is a window of its own, so it can leave the page;
        // closePreview frees it. It lets mouse events through, and its picture is taken before the
        // real card is hidden.
        m_pDragPreview = std::make_unique<QLabel>();
        m_pDragPreview->setWindowOpacity(0.8);
        m_pDragPreview->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint |
                                       Qt::WindowStaysOnTopHint);
        m_pDragPreview->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pDragPreview->setPixmap(m_pPressedCard->grab());
        m_pDragPreview->resize(m_pPressedCard->size());
        m_pDragPreview->show();
    }
    m_pPressedCard->hide();
    const int scroll = m_pCommonView->scrollArea()->verticalScrollBar()->value();
    m_pDragPreview->move(mapToGlobal(QPoint(pos.x(), pos.y() - scroll)));

    m_nTargetIndex = m_pCommonView->indexAt(pos);
    // The arrow over a place the card can go to; elsewhere (no card, the add card) the
    // forbidden cursor.
    const bool validTarget = m_nTargetIndex >= 0 && m_nTargetIndex < m_mapCommonOrder.size();
    setCursor(validTarget ? Qt::ArrowCursor : Qt::ForbiddenCursor);
    if (m_pDragPreview->isHidden())
        m_pDragPreview->show();
    // start() restarts a running timer, so each move puts the change off until the mouse has
    // rested for the whole interval. A negative index, off the cards, stops the timer. Over the
    // card's own place it may go on running, and slot_moveTimeout then does nothing.
    if (m_nTargetIndex >= 0 && m_nPressIndex >= 0 && m_nTargetIndex != m_nPressIndex)
        m_pMoveTimer->start();
    else if (m_nTargetIndex < 0)
        m_pMoveTimer->stop();
}

void CardWidget::slot_moveTimeout()
{
    const int count = m_mapCommonOrder.size();
    if (m_nTargetIndex < 0 || m_nTargetIndex >= count || m_nPressIndex < 0 ||
        m_nPressIndex >= count || m_nTargetIndex == m_nPressIndex)
        return;
    // One backup per drag, taken before its first move: a failed save puts the page back
    // as it was when the drag began.
    if (!m_bOrderChanged) {
        m_mapCommonOrderBackup = m_mapCommonOrder;
        m_vecMenuPrivilegesBackup = m_vecMenuPrivileges;
        m_bOrderChanged = true;
    }
    // The order numbers stay where they are and the cards shift over them: with 10, 20, 30 holding
    // A, B, C, a move from index 0 to 2 gives B, C, A, so B gets 10, C gets 20 and A gets 30.
    const QList<int> keys = m_mapCommonOrder.keys();
    QList<FunctionCardInfo> values = m_mapCommonOrder.values();
    values.move(m_nPressIndex, m_nTargetIndex);
    for (int i = 0; i < keys.size(); ++i)
        m_mapCommonOrder[keys.at(i)] = values.at(i);
    // The privileges carry the new numbers as well, because endDrag builds its request from them.
    for (auto it = m_mapCommonOrder.cbegin(); it != m_mapCommonOrder.cend(); ++it)
        for (ParlexMenuPrivilege &privilege : m_vecMenuPrivileges)
            if (privilege.get_id() == it.value().cardId)
                privilege.set_menu_privilege_order(it.key());
    // Once the card stands at the target, the next timeout finds both indexes equal and does
    // nothing until the mouse points elsewhere.
    if (m_nCurrentPage == 0 && m_pCommonView->switchItemAt(m_nPressIndex, m_nTargetIndex))
        m_nPressIndex = m_nTargetIndex;
}

void CardWidget::endDrag()
{
    // Shown again before saving, since a failed save deletes the common cards and makes new ones.
    if (m_pPressedCard)
        m_pPressedCard->show();
    m_pMoveTimer->stop();
    if (!m_bOrderChanged)
        return;
    ParlexSetUserMenuOrderRequestMessage request;
    ShellServerLink *link = ShellServerLink::instance();
    const int userId = link->currentUserId();
    // Every privilege goes into the request with its type unchanged, not just the moved card, for
    // one move can shift the numbers of several cards.
    for (const ParlexMenuPrivilege &privilege : m_vecMenuPrivileges) {
        ParlexUserMenuPrivilege entry;
        entry.set_menu_privilege_id(privilege.get_id());
        entry.set_menu_privilege_order(privilege.get_menu_privilege_order());
        entry.set_menu_privilege_type(privilege.get_menu_privilege_type());
        entry.set_user_id(userId);
        request.addUserMenu(entry);
    }
    ParlexSetUserMenuOrderResponseMessage response;
    if (!link->SetUserMenuOrder(request, response)) {
        m_mapCommonOrder = m_mapCommonOrderBackup;
        m_vecMenuPrivileges = m_vecMenuPrivilegesBackup;
        // The cards go back to where they stood before the drag, and the user learns why.
        clearCommonCards();
        for (const FunctionCardInfo &info : qAsConst(m_mapCommonOrder))
            addFunctionCard(info, CommonCard);
        if (!m_bHideAllCard)
            addFunctionCard(FunctionCardTable::addCardInfo(), CommonCard);
        m_pCommonView->relayout();
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::text(QStringLiteral("TK_SaveFailed")), this,
                KtMessageBoxFlowDownWidget::MessageError);
    }
    m_mapCommonOrderBackup.clear();
    m_vecMenuPrivilegesBackup.clear();
    m_bOrderChanged = false;
}

void CardWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_bPressed) {
        BaseWidget::mouseReleaseEvent(event);
        return;
    }
    closePreview();
    if (m_bDragging) {
        endDrag();
        m_bDragging = false;
        m_pPressedCard = nullptr;
    } else {
        FunctionCardWidget *card = cardAt(event->pos(), nullptr);
        if (card) {
            const int id = card->info().cardId;
            if (id == FunctionCardTable::kAddCardId) {
                m_pCardManagement->showInCenter();
            } else if (AppContext::instance()->isCardClickable()) {
                // Until the window manager opened the page, further clicks are ignored.
                AppContext::instance()->setCardClickEnabled(false);
                emit clickedItem(id);
            }
        }
    }
    // A drag ends the press as well; the next press starts afresh.
    m_bPressed = false;
    m_nPressIndex = -1;
    m_pPressedCard = nullptr;
    setCursor(Qt::ArrowCursor);
    unsetCursor();
    event->accept();
}

void CardWidget::closePreview()
{
    if (m_pDragPreview) {
        m_pDragPreview->close();
        m_pDragPreview.reset();
    }
}

void CardWidget::doAfterWidgetHide()
{
    // A page that is hidden during a press may not get the release, so the press ends here and a
    // card hidden for dragging is shown again.
    m_bPressed = false;
    m_bDragging = false;
    if (m_pPressedCard)
        m_pPressedCard->show();
    m_pPressedCard = nullptr;
    closePreview();
    BaseWidget::doAfterWidgetHide();
}

void CardWidget::refreshCommonFunctions()
{
    // The old cards go before new ones are built, as both use m_mapCommonCards. The all-features
    // cards are left as they are.
    clearCommonCards();
    ShellServerLink::instance()->getMenuPrivileges(m_vecMenuPrivileges, -99999);
    buildCommonCards();
    m_pCommonView->relayout();
}

void CardWidget::retranslateTexts()
{
    for (const ParlexMenuPrivilege &privilege : m_vecMenuPrivileges) {
        // A function may have a card on both pages or only among all features; value() gives null
        // for a missing one, which is skipped.
        const FunctionCardInfo info = FunctionCardTable::infoOf(privilege);
        if (FunctionCardWidget *card = m_mapCommonCards.value(info.cardId))
            card->setInfo(info);
        if (FunctionCardWidget *card = m_mapAllFeatureCards.value(info.cardId))
            card->setInfo(info);
    }
    if (!m_bHideAllCard)
        if (FunctionCardWidget *card = m_mapCommonCards.value(FunctionCardTable::kAddCardId))
            card->setInfo(FunctionCardTable::addCardInfo());
    for (KtFlowView *view : qAsConst(m_listGroupViews))
        if (!view->isVisible())
            view->relayout();
    if (!m_pCommonView->isVisible())
        m_pCommonView->relayout();

    m_pButtonCommon->setText(AppLanguageTr::text(QStringLiteral("TK_commonFunctions")));
    m_pButtonAll->setText(AppLanguageTr::text(QStringLiteral("TK_allFeatures")));
    // New texts change the widths, so the buttons are sized first and the second is then placed 30
    // pixels behind the first again (120 + width + 30).
    m_pButtonCommon->adjustSize();
    m_pButtonAll->adjustSize();
    m_pButtonCommon->move(120, 50);
    m_pButtonAll->move(m_pButtonCommon->width() + 150, 50);

    m_listGroupTitles = FunctionCardTable::groupTitles();
    int i = 0;
    for (auto it = m_mapGroups.cbegin(); it != m_mapGroups.cend(); ++it, ++i) {
        const QString title = m_listGroupTitles.value(it.key());
        if (QListWidgetItem *item = m_pNavList->item(i))
            item->setText(title);
        if (i < m_listGroupLabels.size())
            m_listGroupLabels.at(i)->setText(title);
    }
    // Comes last, since the list width is measured from the titles just set.
    fitNavigationWidth();
}

void CardWidget::paintEvent(QPaintEvent *event)
{
    if (m_objBackground.isNull()) {
        BaseWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_objBackground);
}

void CardWidget::resizeEvent(QResizeEvent *event)
{
    // Also reached from AllFeaturesClicked, which shows the list without checking for groups.
    if (m_listGroupViews.isEmpty())
        m_pNavList->hide();
    placeNavigation();
    loadBorders(height());
    BaseWidget::resizeEvent(event);
}

#include "moc_CardWidget.cpp"
