/*
 * Turns mouse presses and releases into signals; neither handler calls QLineEdit, so a click moves
 * no cursor and starts no selection.
 */
#include "widgets/combo/KtComboBoxLineEdit.h"

#include <QMouseEvent>

KtComboBoxLineEdit::KtComboBoxLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void KtComboBoxLineEdit::mousePressEvent(QMouseEvent *event)
{
    emit sigLineEditPress();
    event->accept();
}

void KtComboBoxLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    emit sigLineEditRelease();
    event->accept();
}

#include "moc_KtComboBoxLineEdit.cpp"
