#pragma once

#include <QComboBox>

// Combo box whose drop-down is a KtTreeView: a fixed popup height, and a popup that
// stays open when the press hit the branch indicator of the current item.
class KtComboBoxWithTree : public QComboBox
{
    Q_OBJECT
public:
    explicit KtComboBoxWithTree(QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

    static const int PopupHeight = 200;
};
