/*
 * Builds the widgets of a chart page: a bar area on top, with a line area and a pie area side by
 * side below it. setupUi works container by container: it creates a container, then the named
 * widgets inside it, then the layout that arranges them. The small helpers above it cover the
 * repeated parts, such as a named child, a dotted label, a sized button and a title row over a
 * chart. The connection of slots by name comes last, because it searches for objects that must
 * already exist and carry their names.
 */
#include "pages/dashboard/charts/BasicChartForm.h"

#include "widgets/combo/KtComboBoxWithTree.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QSizePolicy>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The parent owns the widget from construction on, so the raw pointer needs no delete.
QWidget *child(QWidget *parent, const char *name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel *label(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLabel *navDot(QWidget *parent, const char *name)
{
    QLabel *l = label(parent, name);
    l->setPixmap(QPixmap(QStringLiteral(":/images/default/charts/nav_dot.png")));
    return l;
}

// A button at least `width` wide that grows with its text, so a longer translation or a
// wider font never cuts it; `width` 0 leaves the size to the layout.
QPushButton *button(QWidget *parent, const char *name, int width, int height)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    // The height counts only together with a width: 45 and 30 fix the height at 30, while 0 and 0
    // set neither.
    if (width > 0) {
        b->setMinimumWidth(width);
        b->setFixedHeight(height);
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    return b;
}

// A title row over a chart area, sharing the height 1 : 6.
QVBoxLayout *area(QWidget *widget, QWidget *title, QWidget *chart)
{
    // Passing the widget to the constructor installs the layout on it. A widget holds one layout,
    // so it must not pass through here twice.
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title, 1);
    layout->addWidget(chart, 6);
    return layout;
}

} // namespace

// Meant to run once per page: a second call would find a layout already installed and would point
// the members at a second set of widgets.
void BasicChartForm::setupUi(QWidget *page)
{
    page->setObjectName(QStringLiteral("BasicChart"));
    page->resize(1136, 648);
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    widgetBar = child(page, "widgetBar");
    widgetBarTitle = child(widgetBar, "widgetBarTitle");
    label_7 = navDot(widgetBarTitle, "label_7");
    labelBarChartTitle = label(widgetBarTitle, "labelBarChartTitle");
    comboBox = new KtComboBoxWithTree(widgetBarTitle);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    // The minimum and maximum height are both 30, which fixes the height, while the width may
    // still grow beyond 200.
    comboBox->setMinimumSize(200, 30);
    comboBox->setMaximumHeight(30);
    comboBoxOrgType = new QComboBox(widgetBarTitle);
    comboBoxOrgType->setObjectName(QStringLiteral("comboBoxOrgType"));
    comboBoxOrgType->setMinimumSize(150, 30);
    comboBoxOrgType->setMaximumHeight(30);
    // Qt's default tab order follows the order of creation, so creating the controls from left to
    // right keeps the keyboard focus moving along the row.
    pushButtonMonth = button(widgetBarTitle, "pushButtonMonth", 50, 30);
    pushButtonDay = button(widgetBarTitle, "pushButtonDay", 45, 30);
    pushButtonHour = button(widgetBarTitle, "pushButtonHour", 45, 30);
    lineEdit = new QLineEdit(widgetBarTitle);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setMinimumSize(240, 30);
    labelSort = label(widgetBarTitle, "labelSort");
    pushButtonAsc = button(widgetBarTitle, "pushButtonAsc", 30, 30);
    pushButtonAsc->setIcon(QIcon(QStringLiteral(":/images/default/charts/sort_asc.svg")));
    pushButtonAsc->setIconSize(QSize(16, 16));
    pushButtonDesc = button(widgetBarTitle, "pushButtonDesc", 30, 30);
    pushButtonDesc->setIcon(QIcon(QStringLiteral(":/images/default/charts/sort_desc.svg")));
    pushButtonDesc->setIconSize(QSize(16, 16));
    pushButtonExport = button(widgetBarTitle, "pushButtonExport", 0, 0);
    pushButtonExport->setIcon(QIcon(QStringLiteral(":/images/default/ai/export_16.png")));

    auto *titleRow = new QHBoxLayout(widgetBarTitle);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(label_7);
    titleRow->addWidget(labelBarChartTitle);
    // The stretch takes the spare width, which keeps the title at the left and pushes the controls
    // to the right end.
    titleRow->addStretch(1);
    titleRow->addWidget(comboBox);
    titleRow->addSpacing(20);
    titleRow->addWidget(comboBoxOrgType);
    titleRow->addSpacing(20);
    // The three grain buttons get a layout of their own with no spacing, so that they touch and
    // read as one control; addLayout hands its ownership to the row.
    auto *grains = new QHBoxLayout;
    grains->setSpacing(0);
    grains->addWidget(pushButtonMonth);
    grains->addWidget(pushButtonDay);
    grains->addWidget(pushButtonHour);
    titleRow->addLayout(grains);
    titleRow->addSpacing(10);
    titleRow->addWidget(lineEdit);
    titleRow->addSpacing(10);
    titleRow->addWidget(labelSort);
    titleRow->addSpacing(20);
    auto *sorts = new QHBoxLayout;
    sorts->setSpacing(0);
    sorts->addWidget(pushButtonAsc);
    sorts->addWidget(pushButtonDesc);
    titleRow->addLayout(sorts);
    titleRow->addSpacing(10);
    titleRow->addWidget(pushButtonExport);
    widgetBarChart = child(widgetBar, "widgetBarChart");
    area(widgetBar, widgetBarTitle, widgetBarChart);

    // Created without a parent; it gets one when verticalLayout takes it in at the end. Until then
    // its widgets already belong to the page.
    auto *lower = new QHBoxLayout;
    lower->setSpacing(10);
    widgetLine = child(page, "widgetLine");
    widgetLineTitle = child(widgetLine, "widgetLineTitle");
    label_5 = navDot(widgetLineTitle, "label_5");
    labelLineChartTitle = label(widgetLineTitle, "labelLineChartTitle");
    auto *lineTitle = new QHBoxLayout(widgetLineTitle);
    lineTitle->setContentsMargins(0, 0, 0, 0);
    lineTitle->addWidget(label_5);
    lineTitle->addWidget(labelLineChartTitle, 1);
    widgetLineChart = child(widgetLine, "widgetLineChart");
    area(widgetLine, widgetLineTitle, widgetLineChart);

    widgetPie = child(page, "widgetPie");
    widgetPieTitle = child(widgetPie, "widgetPieTitle");
    label_6 = navDot(widgetPieTitle, "label_6");
    labelPieChartTitle = label(widgetPieTitle, "labelPieChartTitle");
    carRadio = button(widgetPieTitle, "carRadio", 0, 0);
    personRadio = button(widgetPieTitle, "personRadio", 0, 0);
    auto *pieTitle = new QHBoxLayout(widgetPieTitle);
    pieTitle->setContentsMargins(0, 0, 0, 0);
    pieTitle->addWidget(label_6);
    // The stretch on the title label keeps the two buttons at the right end of the row.
    pieTitle->addWidget(labelPieChartTitle, 1);
    pieTitle->addWidget(carRadio);
    pieTitle->addWidget(personRadio);
    widgetPieChart = child(widgetPie, "widgetPieChart");
    area(widgetPie, widgetPieTitle, widgetPieChart);

    // The line area gets two shares of the width and the pie area one; the bar area and this lower
    // row then share the height equally.
    lower->addWidget(widgetLine, 2);
    lower->addWidget(widgetPie, 1);
    verticalLayout->addWidget(widgetBar, 1);
    verticalLayout->addLayout(lower, 1);

    // Looks through the page's children for names that match its on_<name>_<signal> slots, so a
    // widget created or named after this call would stay unconnected.
    QMetaObject::connectSlotsByName(page);
}
