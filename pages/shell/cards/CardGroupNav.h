#pragma once

#include "pages/shell/cards/FunctionCardInfo.h"

#include <QIcon>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

class FunctionCardWidget;
class KtFlowView;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The card groups of the home page and of the card selection dialog: a titled row per group
// in a scroll area, and a dotted list beside it that scrolls to a group and follows the
// scrolling.
class CardGroupNav
{
public:
    // Dot icon of the list item at `row` of `count`: first, middle or last.
    static QIcon navigationIcon(int row, int count);
    // A group's title row (title, rule) added to `content`; leading and trailing spaces in
    // pixels. Returns the title label.
    static QLabel *addGroupTitle(QWidget *owner, QVBoxLayout *content, const QString &text,
                                 int leading, int trailing, const QString &titleStyle);
    // The dotted list: one item per group (in the order of `groups`, titled by its entry in
    // `titles`), the first one selected.
    static void fillGroupList(QListWidget *list, const QMap<int, QVector<FunctionCardInfo>> &groups,
                              const QStringList &titles);
    // Scrolls the area to the group of the clicked list item and selects the item.
    static void scrollToGroup(QListWidget *list, QScrollArea *area,
                              const QList<KtFlowView *> &groups, QListWidgetItem *item);
    // The card at `press` (scroll-content coordinates) in the group it falls in, with its
    // index in that group; null (index untouched) when none.
    static FunctionCardWidget *cardAt(const QList<KtFlowView *> &groups, const QPoint &press,
                                      int *index);
    // Selects the list item of the group in view after the area scrolled to `value`.
    static void followScroll(QListWidget *list, QScrollArea *area,
                             const QList<KtFlowView *> &groups, int value);
};
