#pragma once

#include <QLineEdit>

// Read-only text of a check-box combo: presses and releases become signals and are
// not handled by the line edit itself.
class KtComboBoxLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit KtComboBoxLineEdit(QWidget *parent = nullptr);

signals:
    void sigLineEditPress();
    void sigLineEditRelease();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
