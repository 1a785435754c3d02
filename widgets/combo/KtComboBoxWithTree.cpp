/*
 * Drops down a tree at a fixed height, and skips one close request each time the tree has flagged
 * a press on a branch indicator.
 */
#include "widgets/combo/KtComboBoxWithTree.h"

#include "widgets/tree/KtTreeView.h"

KtComboBoxWithTree::KtComboBoxWithTree(QWidget *parent)
    : QComboBox(parent)
{
    setMaxVisibleItems(0);
}

void KtComboBoxWithTree::showPopup()
{
    QComboBox::showPopup();
    // The base call lays the popup out itself, so the height is set after it; the width it chose
    // is kept.
    if (QWidget *container = view() ? view()->parentWidget() : nullptr)
        container->resize(container->width(), PopupHeight);
}

void KtComboBoxWithTree::hidePopup()
{
    auto *tree = qobject_cast<KtTreeView *>(view());
    if (tree && tree->pressedOnIndicator) {
        // Cleared on use, so that the next request closes the popup.
        tree->pressedOnIndicator = false;
        return;
    }
    QComboBox::hidePopup();
}

#include "moc_KtComboBoxWithTree.cpp"
