#pragma once

#include "widgets/dialog/KtDialog.h"

#include <QVector>

class QLabel;
class QPushButton;

// The numeric preset keyboard of the PTZ panel: sixteen number buttons and a page left and
// right; only the close button acts.
class KeyboardWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit KeyboardWidget(QWidget *parent = nullptr);
    ~KeyboardWidget() override;

    void initForm() override;
    void retranslateTexts() override;

private:
    QLabel *m_pPixmapLabel = nullptr;
    QLabel *m_pTextLabel = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QVector<QPushButton *> m_vecNumberButtons;
    QPushButton *m_pLeftButton = nullptr;
    QPushButton *m_pRightButton = nullptr;
};
