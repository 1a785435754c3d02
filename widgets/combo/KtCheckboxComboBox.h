#pragma once

#include "widgets/tree/Node.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QStandardItemModel>

class KtComboBoxLineEdit;

// Combo box whose list is a column of check boxes, one per node, headed by a
// select-all row. The closed combo shows the checked names joined by ",".
class KtCheckboxComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit KtCheckboxComboBox(QWidget *parent = nullptr);

    void setItems(const QVector<Node> &nodes);
    void getCheckedNodes(QVector<Node> &out) const;
    void setCheckedNodes(const QVector<Node> &nodes);
    void AllCheckBoxState(bool check);

    QStandardItemModel *checkModel() { return &m_objModel; }
    QString text() const;

    void hidePopup() override;
    void showPopup() override;

public slots:
    void itemChanged(QStandardItem *item);
    void updateText();
    void clearItems();
    void slotLineEditPress();
    void slotLineEditRelease();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void connectModel(bool on);
    void scheduleUpdateText();
    static bool recent(const QElapsedTimer &timer, qint64 limitMs);

    QStandardItemModel m_objModel;
    bool m_bSkipNextChange = false;
    KtComboBoxLineEdit *m_pLineEdit = nullptr;
    bool m_bPopupShown = false;
    QElapsedTimer m_objLastHide;
    QElapsedTimer m_objLastShow;
};
