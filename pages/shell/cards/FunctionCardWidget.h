#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/shell/cards/FunctionCardInfo.h"

class QLabel;

// One card of the function-card home page and of the card management dialog: picture,
// title and remark of one client function; the chosen mark shows only inside the card
// management dialog. The owner handles clicks and sets the card's style sheet.
class FunctionCardWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit FunctionCardWidget(QWidget *parent = nullptr);

    void setCardInfo(const FunctionCardInfo &info);
    FunctionCardInfo getCardInfo() const { return m_objInfo; }
    void setInfo(const FunctionCardInfo &info) { setCardInfo(info); }
    FunctionCardInfo info() const { return m_objInfo; }
    int cardId() const { return m_nCardId; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_bChosen; }
    void setRemark(const QString &remarkKey);
    void retranslateTexts() override;

    // Thai has no blanks of its own: one blank at every 26th position of the growing text
    // lets the word-wrapped label break it.
    static QString insertWrapBlanks(const QString &text);

    QLabel *titleLabel() const { return m_pLabelTitle; }
    QLabel *remarkLabel() const { return m_pLabelRemark; }
    QLabel *chosenMark() const { return m_pLabelChosen; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    FunctionCardInfo m_objInfo;
    int m_nCardId = 0;
    bool m_bChosen = false;
    QLabel *m_pLabelPixmap = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QLabel *m_pLabelRemark = nullptr;
    QLabel *m_pLabelChosen = nullptr;
};
