#pragma once

#include "app/style/QssFormatHelper.h"
#include "pages/dashboard/panels/OptionalLabel.h"
#include "widgets/tree/KtTreeView.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>

#include <functional>
#include <initializer_list>

// What the statistics panels of the dashboard are built of: the title row with the line under
// it, centred figures in two columns and the drop-down tree behind a choice label.

struct DashboardPanelTitle
{
    QLabel *title = nullptr;
    QHBoxLayout *row = nullptr;
};

// The title "labelTitle" (indented by `indent`, unless it is negative) and a stretch, in a row
// added to `layout`; the panel may add more to the row.
inline DashboardPanelTitle addDashboardPanelTitle(QWidget *panel, QBoxLayout *layout,
                                                  int indent = 15)
{
    DashboardPanelTitle t;
    t.row = new QHBoxLayout;
    t.title = new QLabel(panel);
    t.title->setObjectName(QStringLiteral("labelTitle"));
    if (indent >= 0)
        t.title->setIndent(indent);
    t.row->addWidget(t.title);
    t.row->addStretch(1);
    layout->addLayout(t.row);
    return t;
}

// The sunken line "line" under the title, one pixel high (at most, unless `fixed`).
inline QFrame *addDashboardPanelLine(QWidget *panel, QBoxLayout *layout, bool fixed = false)
{
    auto *line = new QFrame(panel);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    if (fixed)
        line->setFixedHeight(1);
    else
        line->setMaximumHeight(1);
    layout->addWidget(line);
    return line;
}

// A centred label, `fixedHeight` high when positive.
inline QLabel *dashboardCentredLabel(QWidget *parent, const char *name, int fixedHeight = 0)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    if (fixedHeight > 0)
        l->setFixedHeight(fixedHeight);
    return l;
}

// The area of a panel's figures: what waits for the figures' answer, apart from the panel's
// title and choice. Its grid is `grid`.
inline QWidget *addDashboardFiguresArea(QWidget *panel, QBoxLayout *layout, QGridLayout *&grid,
                                        int stretch)
{
    auto *area = new QWidget(panel);
    area->setObjectName(QStringLiteral("widgetFigures"));
    grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area, stretch);
    return area;
}

// The widgets in two columns, row by row, in the order given.
inline void placeDashboardFigures(QGridLayout *grid, std::initializer_list<QWidget *> widgets)
{
    int i = 0;
    for (QWidget *w : widgets) {
        grid->addWidget(w, i / 2, i % 2);
        ++i;
    }
}

// The drop-down tree of a choice label: focused by a click, watched by `filter` (which hides it
// when it loses focus), on the panels' background (its colour in `hexWidth` hex digits).
inline void prepareDashboardDropTree(KtTreeView *tree, QObject *filter, int hexWidth)
{
    tree->setFocusPolicy(Qt::ClickFocus);
    tree->installEventFilter(filter);
    const QColor background = QssFormatHelper::instance()->getColor(
            QStringLiteral("$background_IntegratedMonitoring_1"));
    tree->setStyleSheet(QStringLiteral("background-color:#%1;")
                                .arg(background.rgba(), hexWidth, 16, QLatin1Char('0')));
}

// The choice label opened (the tree shows, wide enough for its longest name where the overlay
// has the room, never narrower than it was made) or closed (the tree hides, unless it has the
// focus: then the label stays open).
inline void toggleDashboardDropTree(KtTreeView *tree, OptionalLabel *label, bool open)
{
    if (open) {
        if (!tree->property("dashboardTreeWidth").isValid())
            tree->setProperty("dashboardTreeWidth", tree->width());
        const int least = tree->property("dashboardTreeWidth").toInt();
        int widest = 0;
        const QAbstractItemModel *model = tree->model();
        std::function<void(const QModelIndex &)> measure = [&](const QModelIndex &parent) {
            for (int row = 0; model && row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, 0, parent);
                const QRect at = tree->visualRect(index);
                const int text = tree->fontMetrics().horizontalAdvance(index.data().toString());
                widest = qMax(widest, at.left() + qMax(16, tree->iconSize().width()) + text + 16);
                if (tree->isExpanded(index))
                    measure(index);
            }
        };
        measure(tree->rootIndex());
        const int names =
                widest + 2 * tree->frameWidth() + tree->verticalScrollBar()->sizeHint().width();
        const int room = tree->parentWidget() ? tree->parentWidget()->width() - tree->x() : names;
        tree->resize(qMax(least, qMin(names, room)), tree->height());
        tree->show();
        tree->raise();
        return;
    }
    if (tree->hasFocus())
        label->m_bOpen = true;
    else
        tree->hide();
}

// True (and the tree hidden) when the event is the tree losing the focus.
inline bool hideDashboardDropTree(KtTreeView *tree, QObject *watched, QEvent *event)
{
    if (watched != tree || event->type() != QEvent::FocusOut)
        return false;
    tree->hide();
    return true;
}
