#pragma once

#include "app/ui/BaseWidget.h"

#include <QList>
#include <QMap>

class QCheckBox;
class QLabel;
class QPushButton;

// Pop-up of the history curve in which the operator picks the measuring areas whose lines are
// offered, at most eight at a time. Confirming reports the checked area ids and asks the owner
// to discard the pop-up; Escape closes it, choosing nothing, and asks the same.
class ChoiceShowLineWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int MaxLines = 8;

    explicit ChoiceShowLineWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;

    // Area names by area id, and the areas the curve offers now (an entry holding a button).
    void setLineData(const QMap<int, QString> &names, const QMap<int, QPushButton *> &shown);

    QCheckBox *checkBoxAll() const { return m_pCheckBoxAll; }
    QLabel *tipLabel() const { return m_pLabelTip; }
    QPushButton *confirmButton() const { return m_pButton; }
    QMap<int, QCheckBox *> checkBoxes() const { return m_mapCheckBoxes; }

signals:
    void signal_refreshCurve(QList<int> areaIdList);
    void signal_closeWidget();

private slots:
    void slot_clickedChange(bool b);
    void slot_selectAll(bool b);
    void slot_confirm(bool b);

private:
    int checkedCount() const;

    QWidget *m_pBoxes = nullptr;
    QCheckBox *m_pCheckBoxAll = nullptr;
    QLabel *m_pLabelTip = nullptr;
    QPushButton *m_pButton = nullptr;
    QMap<int, QString> m_mapNames;
    QMap<int, QPushButton *> m_mapShown;
    QMap<int, QCheckBox *> m_mapCheckBoxes;
};
