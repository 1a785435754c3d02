#pragma once

#include "widgets/dialog/KtDialog.h"

#include <QList>

class QVBoxLayout;
class ShiftColorItemWidget;

// The pop-up part of a time-rule legend: the rules beyond the first three, one coloured item
// each, stacked at the top. It closes when it loses the focus or its window is deactivated.
class ShitfColorListWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit ShitfColorListWidget(QWidget *parent = nullptr);

    void addItem(unsigned int colorIndex, const QString &name);
    void clearItems();
    const QList<ShiftColorItemWidget *> &items() const { return m_items; }

    /// Places the pop-up under an owner's button (30 px below its top-left corner, centred on
    /// it), shows and activates it, and gives it the focus 100 ms later.
    void openUnder(QWidget *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;

private:
    QVBoxLayout *m_pItemLayout = nullptr;
    QList<ShiftColorItemWidget *> m_items;
};
