/*
 * Lays out a title above a grid of twelve buttons and links them by position to a list of items. A
 * subclass builds the list in initItems and hands it to setItems, which shows it; a click then
 * looks up the item of the pressed button and emits its data. The button texts are display only
 * and are never parsed.
 */
#include "widgets/calendar/YearSelectBaseWidget.h"

#include "app/style/BaseHelper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

YearSelectBaseWidget::YearSelectBaseWidget(QWidget *parent)
    : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("YearSelectBaseWidget"));
    resize(362, 317);
    setWindowTitle(QStringLiteral("Form"));

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *inner = new QVBoxLayout();
    inner->setObjectName(QStringLiteral("verticalLayout"));
    auto *titleRow = new QHBoxLayout();
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pLabelShowInfo = new QLabel(QStringLiteral("TK_Title"), this);
    m_pLabelShowInfo->setObjectName(QStringLiteral("labelShowInfo"));
    m_pLabelShowInfo->setFixedHeight(40);
    titleRow->addWidget(m_pLabelShowInfo);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addLayout(titleRow);
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(50);
    for (int i = 0; i < 12; ++i) {
        auto *button = new QPushButton(QString::number(i + 1), this);
        button->setObjectName(QStringLiteral("pushButton%1").arg(i + 1));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Fills the grid row by row: i = 7 is "pushButton8" in row 2, column 1.
        grid->addWidget(button, i / 3, i % 3);
        m_listButtons.append(button);
    }
    inner->addLayout(grid, 1);
    outer->addLayout(inner);

    for (QPushButton *button : qAsConst(m_listButtons)) {
        connect(button, &QPushButton::clicked, this, &YearSelectBaseWidget::slot_BtnClicked);
        BaseHelper::setWidgetStyle(button, BaseHelper::StyleLightButton);
    }
}

// The list is stored even when its size is wrong; in that case the title and buttons keep their
// old texts.
void YearSelectBaseWidget::setItems(const QList<SelectItemInfo> &items)
{
    m_listItems = items;
    if (m_listItems.size() != 13)
        return;
    m_pLabelShowInfo->setText(m_listItems.at(0).text);
    for (int i = 1; i <= 12; ++i) {
        // Item i belongs to button i - 1, as item 0 is the title.
        QPushButton *button = m_listButtons.at(i - 1);
        // The selected item is marked by keyboard focus alone, so the mark moves as soon as
        // another widget takes the focus.
        if (m_listItems.at(i).selected)
            button->setFocus(Qt::OtherFocusReason);
        button->setText(m_listItems.at(i).text);
    }
}

void YearSelectBaseWidget::slot_BtnClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    for (int i = 0; i < m_listButtons.size(); ++i) {
        // The size check ignores clicks before any items are set. The + 1 skips the title item, so
        // its data is never emitted.
        if (m_listButtons.at(i) == button && i + 1 < m_listItems.size())
            emit selectFinished(m_listItems.at(i + 1).data);
    }
}

#include "moc_YearSelectBaseWidget.cpp"
