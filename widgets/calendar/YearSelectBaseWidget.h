#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/calendar/SelectItemInfo.h"

#include <QList>

class QLabel;
class QPushButton;

// Chooser panel: a title and twelve buttons ("pushButton1".."pushButton12") in four
// rows of three. Subclasses build the thirteen items in initItems(); a click on a
// button emits selectFinished with its item's data.
class YearSelectBaseWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit YearSelectBaseWidget(QWidget *parent = nullptr);

    virtual void initItems(int a, int b) = 0;
    // Stores the items; shows them only when there are exactly thirteen.
    void setItems(const QList<SelectItemInfo> &items);
    QList<SelectItemInfo> items() const { return m_listItems; }
    QList<QPushButton *> buttons() const { return m_listButtons; }

signals:
    void selectFinished(int data);

private slots:
    void slot_BtnClicked();

private:
    QLabel *m_pLabelShowInfo = nullptr;
    QList<SelectItemInfo> m_listItems;
    QList<QPushButton *> m_listButtons;
};
