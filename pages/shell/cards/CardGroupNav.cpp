/*
 * Builds and drives the side list that goes with a scroll area of card groups. The functions hold
 * no state: the caller passes the list, the area and the flow views. They rely on one shared
 * order, that of the group map, so list row n and view n belong to the same group. A click goes
 * from the list to the scroll bar, and a scroll goes back from the bar to the list.
 */
#include "pages/shell/cards/CardGroupNav.h"

#include "pages/shell/cards/FunctionCardWidget.h"

#include "app/style/BaseHelper.h"
#include "widgets/layout/KtFlowView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

QIcon CardGroupNav::navigationIcon(int row, int count)
{
    QString normal = QStringLiteral(":/images/default/main/nav_card_dot_line.png");
    QString selected = QStringLiteral(":/images/default/main/nav_card_dot_middle.png");
    // The last row is tested before the first, so a single group (row 0 of 1) gets the bottom
    // icons.
    if (row == count - 1) {
        normal = QStringLiteral(":/images/default/main/nav_card_dot_bottom_line.png");
        selected = QStringLiteral(":/images/default/main/nav_card_dot_bottom.png");
    } else if (row == 0) {
        normal = QStringLiteral(":/images/default/main/nav_card_dot_top_line.png");
        selected = QStringLiteral(":/images/default/main/nav_card_dot_top.png");
    }
    QIcon icon;
    icon.addFile(normal, QSize(), QIcon::Normal);
    icon.addFile(selected, QSize(), QIcon::Selected);
    return icon;
}

void CardGroupNav::fillGroupList(QListWidget *list,
                                 const QMap<int, QVector<FunctionCardInfo>> &groups,
                                 const QStringList &titles)
{
    list->setFocusPolicy(Qt::NoFocus);
    list->setMovement(QListView::Static);
    list->setSpacing(0);
    const int count = groups.size();
    int row = 0;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it, ++row) {
        // The row counts groups while the key picks the title: keys 0, 2 and 5 fill rows 0, 1 and
        // 2 with titles 0, 2 and 5. A key past the end of the titles gives an empty text.
        auto *item = new QListWidgetItem(titles.value(it.key()), list);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setSizeHint(QSize(30, 30));
        item->setIcon(navigationIcon(row, count));
    }
    list->clearSelection();
    if (count > 0)
        list->item(0)->setSelected(true);
    list->setIconSize(QSize(30, 30));
}

QLabel *CardGroupNav::addGroupTitle(QWidget *owner, QVBoxLayout *content, const QString &text,
                                    int leading, int trailing, const QString &titleStyle)
{
    auto *titleRow = new QHBoxLayout();
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addItem(new QSpacerItem(leading, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto *title = new QLabel(text, owner);
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    title->setStyleSheet(titleStyle);
    titleRow->addWidget(title);
    auto *line = new QFrame(owner);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMaximumHeight(1);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    titleRow->addWidget(line);
    titleRow->addItem(new QSpacerItem(trailing, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    content->addLayout(titleRow);
    return title;
}

void CardGroupNav::scrollToGroup(QListWidget *list, QScrollArea *area,
                                 const QList<KtFlowView *> &groups, QListWidgetItem *item)
{
    list->clearSelection();
    const int row = list->row(item);
    if (row >= 0 && row < groups.size()) {
        // The 30 pixels leave the group's title row in view above its cards: a view at y 400
        // scrolls to 370. The bar limits values below its minimum. The item is selected
        // afterwards, because the callers' valueChanged handlers clear the selection.
        area->verticalScrollBar()->setValue(groups.at(row)->y() - 30);
        item->setSelected(true);
    }
}

void CardGroupNav::followScroll(QListWidget *list, QScrollArea *area,
                                const QList<KtFlowView *> &groups, int value)
{
    if (groups.isEmpty())
        return;
    const QScrollBar *bar = area->verticalScrollBar();
    int row = -1;
    if (value == bar->minimum()) {
        row = 0;
    } else if (value == bar->maximum()) {
        row = groups.size() - 1;
    } else {
        // Between the ends the lowest group with a visible part wins: with groups 1 and 2 in view,
        // row 2 is selected. If none is visible the row stays -1, for which the list has no item.
        for (int i = groups.size() - 1; i >= 0; --i) {
            if (!groups.at(i)->visibleRegion().isEmpty()) {
                row = i;
                break;
            }
        }
    }
    if (QListWidgetItem *item = list->item(row))
        item->setSelected(true);
}

FunctionCardWidget *CardGroupNav::cardAt(const QList<KtFlowView *> &groups, const QPoint &press,
                                         int *index)
{
    for (KtFlowView *view : groups) {
        const int dy = press.y() - view->y();
        if (dy > 0 && dy < view->height()) {
            if (index)
                *index = view->indexAt(press);
            return qobject_cast<FunctionCardWidget *>(view->widgetAt(press));
        }
    }
    return nullptr;
}
