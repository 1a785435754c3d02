#pragma once

#include "app/ui/BaseWidget.h"

#include <QList>

class FunctionCardWidget;
class QGridLayout;

// The function-card home page: one card per menu privilege of the logged-in user that
// names a page. A click emits clickedItem with the card's function id while the context's
// card-click flag is set; the flag is cleared until the window manager has opened the page.
class CardWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit CardWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    QList<FunctionCardWidget *> cards() const { return m_listCards; }
    // The function ids the home page shows for the given menu privileges, in their order.
    static QList<int> cardIdsFor(const QList<int> &menuPrivileges);
    static QPixmap cardPicture(int functionId);
    // Remark key of a card: the title key followed by "Remark".
    static QString remarkKey(int functionId);

signals:
    void clickedItem(int functionId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addCards();

    QGridLayout *m_pGrid = nullptr;
    QList<FunctionCardWidget *> m_listCards;
};
