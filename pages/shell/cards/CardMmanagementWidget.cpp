/*
 * Lets the user tick function cards and saves the ticks as menu privilege types. The constructor
 * builds the frame and then the cards from the privileges read from the server; from then on
 * m_vecChosenIds is the working choice, while m_vecMenuPrivileges keeps the last state read or
 * saved. Card clicks and the select-all box change only the choice and the marks. OK turns the
 * choice into types and sends it, and Cancel rebuilds the choice from the stored privileges. The
 * side list and the scroll area steer each other through CardGroupNav, with m_bListClicked telling
 * which of them began.
 */
#include "pages/shell/cards/CardMmanagementWidget.h"

#include "pages/shell/cards/CardGroupNav.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"
#include "pages/shell/cards/CardManageScrollAreaWidget.h"
#include "pages/shell/cards/CardWidget.h"
#include "pages/shell/cards/FunctionCardTable.h"
#include "pages/shell/cards/FunctionCardWidget.h"
#include "pages/shell/core/ShellServerLink.h"
#include "serverlink/SubmitWait.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/layout/KtFlowView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

CardMmanagementWidget::CardMmanagementWidget(QWidget *parent)
    : KtDialog(parent)
{
    buildForm();
    initForm();
}

void CardMmanagementWidget::buildForm()
{
    setObjectName(QStringLiteral("CardMmanagementWidget"));
    resize(1200, 650);
    setWindowTitle(QCoreApplication::translate("CardMmanagementWidget", "Form"));

    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));

    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pLabelIcon = new QLabel(this);
    m_pLabelIcon->setObjectName(QStringLiteral("labelIcon"));
    m_pLabelIcon->setPixmap(QPixmap(QStringLiteral(":/images/default/main/set.png")));
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pPushButtonClose = new QPushButton(this);
    m_pPushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pPushButtonClose->setFocusPolicy(Qt::NoFocus);
    m_pPushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    horizontalLayout->addWidget(m_pLabelIcon);
    horizontalLayout->addWidget(m_pLabelTitle);
    horizontalLayout->addItem(
            new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(m_pPushButtonClose);
    verticalLayout_2->addLayout(horizontalLayout);

    auto *horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    auto *verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_pListWidget = new QListWidget(this);
    m_pListWidget->setObjectName(QStringLiteral("listWidget"));
    // Right to left puts each dot icon at the right of its title, on the side of the cards.
    m_pListWidget->setLayoutDirection(Qt::RightToLeft);
    verticalLayout->addWidget(m_pListWidget);
    auto *horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    QMargins margins = horizontalLayout_4->contentsMargins();
    margins.setRight(22);
    horizontalLayout_4->setContentsMargins(margins);
    horizontalLayout_4->addItem(
            new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pCheckBoxSelectAll = new QCheckBox(this);
    m_pCheckBoxSelectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
    m_pCheckBoxSelectAll->setTristate(false);
    horizontalLayout_4->addWidget(m_pCheckBoxSelectAll);
    verticalLayout->addLayout(horizontalLayout_4);
    horizontalLayout_3->addLayout(verticalLayout, 1);
    m_pLabelRoot = new QLabel(this);
    m_pLabelRoot->setObjectName(QStringLiteral("labelRoot"));
    horizontalLayout_3->addWidget(m_pLabelRoot, 5);
    verticalLayout_2->addLayout(horizontalLayout_3, 1);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    verticalLayout_2->addWidget(line);

    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(10);
    margins = horizontalLayout_2->contentsMargins();
    margins.setRight(40);
    horizontalLayout_2->setContentsMargins(margins);
    horizontalLayout_2->addItem(
            new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pPushButtonOk = new QPushButton(this);
    m_pPushButtonOk->setObjectName(QStringLiteral("pushButtonOk"));
    m_pPushButtonOk->setMinimumSize(80, 30);
    m_pPushButtonCancel = new QPushButton(this);
    m_pPushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_pPushButtonCancel->setMinimumSize(80, 30);
    horizontalLayout_2->addWidget(m_pPushButtonOk);
    horizontalLayout_2->addWidget(m_pPushButtonCancel);
    verticalLayout_2->addLayout(horizontalLayout_2);

    BaseHelper::setWidgetStyle(m_pLabelIcon, BaseHelper::StyleTitleLevel2);
    BaseHelper::setWidgetStyle(m_pLabelTitle, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(m_pPushButtonCancel, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pPushButtonClose, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pPushButtonOk, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    // Slots such as on_pushButtonOk_clicked are connected through the object names, so this has to
    // run after the children are named. Renaming a button without its slot breaks the connection.
    QMetaObject::connectSlotsByName(this);
    m_pSubmit = new SubmitWait(this, {m_pPushButtonOk});
}

// The card area comes first: the side list needs its groups and titles, and retranslateTexts needs
// the cards, labels and list items.
void CardMmanagementWidget::initForm()
{
    m_vecChosenIds.clear();
    initCardArea();
    initSideList();
    retranslateTexts();
}

// Type 1 marks a chosen privilege; on_pushButtonOk_clicked writes the same 1, or 2 for a card that
// is not chosen.
void CardMmanagementWidget::resetChosenIds()
{
    m_vecChosenIds.clear();
    for (const ParlexMenuPrivilege &privilege : m_vecMenuPrivileges)
        if (privilege.get_menu_privilege_type() == 1)
            m_vecChosenIds.append(privilege.get_id());
}

void CardMmanagementWidget::updateSelectAll()
{
    // setChecked does not emit clicked, so setting the box from code does not run
    // on_checkBoxSelectAll_clicked and the card marks stay as they are.
    m_pCheckBoxSelectAll->setChecked(m_vecChosenIds.size() == int(m_vecMenuPrivileges.size()));
}

void CardMmanagementWidget::initCardArea()
{
    ShellServerLink::instance()->getMenuPrivileges(m_vecMenuPrivileges, -99999);
    // The choice has to be ready before the cards are made, since addCard reads it to mark each
    // new card.
    resetChosenIds();
    if (m_vecChosenIds.size() == int(m_vecMenuPrivileges.size()))
        m_pCheckBoxSelectAll->setChecked(true);
    m_mapGroups = FunctionCardTable::groupPrivileges(m_vecMenuPrivileges);
    m_listGroupTitles = FunctionCardTable::groupTitles();

    auto *rootLayout = new QVBoxLayout(m_pLabelRoot);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    m_pScrollArea = new QScrollArea(m_pLabelRoot);
    m_pScrollArea->setObjectName(QStringLiteral("scrollAreaCards"));
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollContent = new CardManageScrollAreaWidget(m_pScrollArea);
    m_pScrollContent->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *content = new QVBoxLayout(m_pScrollContent);
    content->setContentsMargins(0, 0, 0, 0);
    rootLayout->addWidget(m_pScrollArea);
    m_listGroupLabels.clear();
    m_pLabelRoot->setStyleSheet(QStringLiteral("background-color: transparent;"));

    // One title row and one flow view per group, in the key order of the map. The label and view
    // lists are filled in step with it, so that an index into them is also a row of the side list.
    for (auto it = m_mapGroups.cbegin(); it != m_mapGroups.cend(); ++it) {
        m_listGroupLabels.append(CardGroupNav::addGroupTitle(
                m_pScrollContent, content, m_listGroupTitles.value(it.key()), 0, 0,
                QStringLiteral("color: rgb(166,166,166); font-size: 14px;")));

        auto *view = new KtFlowView(m_pScrollContent, QMargins(10, 0, 10, 20), -1, 20, 20);
        view->setHeightMode(1);
        content->addWidget(view);
        m_listGroupViews.append(view);
        for (const FunctionCardInfo &info : it.value())
            addCard(info, view);
    }
    content->addStretch(1);
    // The scroll area takes ownership of the content here, once all groups are in it. The scroll
    // signal is connected last, so filling the content does not reach slot_valueChanged.
    m_pScrollArea->setWidget(m_pScrollContent);
    connect(m_pScrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CardMmanagementWidget::slot_valueChanged);
}

void CardMmanagementWidget::addCard(const FunctionCardInfo &info, KtFlowView *view)
{
    QssFormatHelper *qss = QssFormatHelper::instance();
    // Parent at construction: the dialog, whose object name shows the chosen mark.
    auto *card = new FunctionCardWidget(this);
    card->setStyleSheet(
            QStringLiteral("FunctionCardWidget{background-color: %1;border: 1px solid %2;}")
                    .arg(qss->getValue(QStringLiteral("$background_functioncard")),
                         qss->getValue(QStringLiteral("$border_functioncard"))));
    card->setInfo(info);
    card->setMinimumSize(300, 120);
    card->resize(330, 130);
    card->setChosen(m_vecChosenIds.contains(info.cardId));
    m_mapCards.insert(info.cardId, card);
    view->addWidget(card);
}

void CardMmanagementWidget::initSideList()
{
    m_pListWidget->setStyleSheet(QStringLiteral(
            "CardMmanagementWidget QListWidget::item:hover{background-color: transparent;}"));
    CardGroupNav::fillGroupList(m_pListWidget, m_mapGroups, m_listGroupTitles);
    // Removing the connection first keeps it single if the list is set up again; a second one
    // would run the slot twice per click.
    disconnect(m_pListWidget, &QListWidget::itemClicked, this,
               &CardMmanagementWidget::slot_itemClicked);
    connect(m_pListWidget, &QListWidget::itemClicked, this,
            &CardMmanagementWidget::slot_itemClicked);
}

void CardMmanagementWidget::retranslateTexts()
{
    m_pLabelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_CardMmanagement")));
    m_pPushButtonCancel->setText(AppLanguageTr::text(QStringLiteral("TK_Cancel")));
    m_pPushButtonOk->setText(AppLanguageTr::text(QStringLiteral("TK_OK")));
    m_pCheckBoxSelectAll->setText(AppLanguageTr::text(QStringLiteral("TK_SelectAll")));
    for (const ParlexMenuPrivilege &privilege : m_vecMenuPrivileges) {
        // The card data is built anew for each privilege and put into the card that has its id. An
        // id without a card gives a null pointer from value() and is skipped.
        const FunctionCardInfo info = FunctionCardTable::infoOf(privilege);
        if (FunctionCardWidget *card = m_mapCards.value(info.cardId))
            card->setInfo(info);
    }
    for (KtFlowView *view : qAsConst(m_listGroupViews))
        if (!view->isVisible())
            view->relayout();
    m_listGroupTitles = FunctionCardTable::groupTitles();
    int i = 0;
    // i follows the map order that also numbered the list rows and labels; the title itself is
    // chosen by the group's key.
    for (auto it = m_mapGroups.cbegin(); it != m_mapGroups.cend(); ++it, ++i) {
        const QString title = m_listGroupTitles.value(it.key());
        if (QListWidgetItem *item = m_pListWidget->item(i))
            item->setText(title);
        if (i < m_listGroupLabels.size())
            m_listGroupLabels.at(i)->setText(title);
    }
}

// Uses the position the scroll content stored, not the event's, because the dialog's coordinates
// know nothing of the scroll offset: with the area scrolled by 500, a card at content y 700 is
// seen at 200 in the area.
FunctionCardWidget *CardMmanagementWidget::cardUnderPress(int *index) const
{
    if (index)
        *index = -1;
    const QPoint press = m_pScrollContent->pressPos();
    return CardGroupNav::cardAt(m_listGroupViews, press, index);
}

void CardMmanagementWidget::mousePressEvent(QMouseEvent *event)
{
    // No dragging of the dialog: the press only picks the card under it.
    if (!m_bPressed && event->button() == Qt::LeftButton) {
        m_bPressed = true;
        m_objPressPos = event->pos();
        int index = -1;
        m_pPressedCard = cardUnderPress(&index);
        m_nPressIndex = m_pPressedCard ? index : -1;
    }
    event->accept();
}

void CardMmanagementWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_bPressed) {
        // Always the card under the press, wherever the mouse is released.
        if (FunctionCardWidget *card = cardUnderPress(nullptr)) {
            const int id = card->info().cardId;
            // A click flips the card: an id not yet in the choice is added, one already there is
            // removed. Adding the last missing id also ticks the select-all box, and removing one
            // clears it; with 12 privileges the tick appears with the 12th id.
            if (!m_vecChosenIds.contains(id)) {
                m_vecChosenIds.append(id);
                card->setChosen(true);
                if (m_vecChosenIds.size() == int(m_vecMenuPrivileges.size()))
                    m_pCheckBoxSelectAll->setChecked(true);
            } else {
                m_vecChosenIds.removeOne(id);
                card->setChosen(false);
                m_pCheckBoxSelectAll->setChecked(false);
            }
        }
        m_bPressed = false;
        m_pPressedCard = nullptr;
        m_nPressIndex = -1;
    }
    setCursor(Qt::ArrowCursor);
    unsetCursor();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    event->accept();
}

void CardMmanagementWidget::on_checkBoxSelectAll_clicked(bool checked)
{
    // Only missing ids are appended: the choice must stay free of duplicates, because its size is
    // compared with the number of privileges and removeOne takes out a single entry.
    for (auto it = m_mapCards.cbegin(); it != m_mapCards.cend(); ++it) {
        if (checked) {
            if (!m_vecChosenIds.contains(it.key()))
                m_vecChosenIds.append(it.key());
        } else {
            m_vecChosenIds.removeOne(it.key());
        }
        it.value()->setChosen(checked);
    }
}

void CardMmanagementWidget::on_pushButtonCancel_clicked()
{
    closeDialog();
    // The clicks have not touched m_vecMenuPrivileges, so the choice can be rebuilt from it
    // without asking the server. All marks are cleared first and then set again for the restored
    // ids, ready for the next opening.
    resetChosenIds();
    updateSelectAll();
    for (FunctionCardWidget *card : qAsConst(m_mapCards))
        card->setChosen(false);
    for (int id : qAsConst(m_vecChosenIds))
        if (FunctionCardWidget *card = m_mapCards.value(id))
            card->setChosen(true);
}

void CardMmanagementWidget::on_pushButtonClose_clicked()
{
    on_pushButtonCancel_clicked();
}

void CardMmanagementWidget::doCancel()
{
    on_pushButtonCancel_clicked();
}

void CardMmanagementWidget::doConfirm()
{
    on_pushButtonOk_clicked();
}

void CardMmanagementWidget::on_pushButtonOk_clicked()
{
    // The scope lasts until the method returns. While an earlier submit is still running it does
    // not start, and this call ends before anything is read or sent.
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    ShellServerLink *link = ShellServerLink::instance();
    // Fresh orders: the home page may have reordered the cards since the dialog was built.
    link->getMenuPrivileges(m_vecMenuPrivileges, -99999);
    // Copied after the fetch and before the types change: this is the state that a failed save
    // returns to.
    const std::vector<ParlexMenuPrivilege> kept = m_vecMenuPrivileges;
    ParlexSetUserMenuOrderRequestMessage request;
    const int userId = link->currentUserId();
    for (ParlexMenuPrivilege &privilege : m_vecMenuPrivileges) {
        // Each privilege is sent, chosen or not, with the order just fetched. With ids 3, 5 and 8
        // and the choice 3 and 8, the types become 1, 2 and 1.
        privilege.set_menu_privilege_type(m_vecChosenIds.contains(privilege.get_id()) ? 1 : 2);
        ParlexUserMenuPrivilege entry;
        entry.set_menu_privilege_id(privilege.get_id());
        entry.set_menu_privilege_order(privilege.get_menu_privilege_order());
        entry.set_menu_privilege_type(privilege.get_menu_privilege_type());
        entry.set_user_id(userId);
        request.addUserMenu(entry);
    }
    ParlexSetUserMenuOrderResponseMessage response;
    if (link->SetUserMenuOrder(request, response)) {
        // The new types stay in m_vecMenuPrivileges, so a later cancel returns to this saved
        // choice. The home page then reads the privileges again and rebuilds its common cards.
        closeDialog();
        if (auto *home = qobject_cast<CardWidget *>(parentWidget()))
            home->refreshCommonFunctions();
        return;
    }
    // The old types must be back before the cancel below, which rebuilds the choice from this list
    // and would otherwise keep marks that were not saved. The message goes to the parent widget,
    // since the dialog itself closes.
    m_vecMenuPrivileges = kept;
    KtMessageBoxFlowDownWidget::showMessage(AppLanguageTr::text(QStringLiteral("TK_SaveFailed")),
                                            parentWidget(),
                                            KtMessageBoxFlowDownWidget::MessageWarning);
    on_pushButtonCancel_clicked();
}

void CardMmanagementWidget::slot_itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    // Set before scrolling, because the scroll bar calls slot_valueChanged from within setValue;
    // there the flag keeps followScroll from picking another row, such as the last visible group
    // instead of the clicked one.
    m_bListClicked = true;
    CardGroupNav::scrollToGroup(m_pListWidget, m_pScrollArea, m_listGroupViews, item);
}

void CardMmanagementWidget::slot_valueChanged(int value)
{
    // The old row is cleared on every scroll. After a click, scrollToGroup selects the clicked
    // item itself once this slot has returned.
    m_pListWidget->clearSelection();
    if (!m_bListClicked)
        CardGroupNav::followScroll(m_pListWidget, m_pScrollArea, m_listGroupViews, value);
    m_bListClicked = false;
}

#include "moc_CardMmanagementWidget.cpp"
