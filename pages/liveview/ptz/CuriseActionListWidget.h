#pragma once

#include "pages/liveview/ptz/PTZActionWidget.h"
#include "pages/liveview/ptz/PTZPresetInfo.h"
#include "platform/parlex/generated/ParlexPtz.h"

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The cruise editor: pick one of the channel's cruises, rename it and edit its steps (preset,
// dwell time) in a two-column table with Up, Down, Add and Delete. Save hands the edited
// cruise back; picking another cruise drops unsaved changes.
class CuriseActionListWidget : public PTZActionWidget
{
    Q_OBJECT
public:
    explicit CuriseActionListWidget(QWidget *parent = nullptr);
    ~CuriseActionListWidget() override;

    void initForm() override;
    void retranslateTexts() override;
    void setData(const int &key, const QVariant &value) override;
    QVariant getData(int *index) override;
    void clearData() override;
    void setMaxCount(int count) override;
    int currentIndex() override;

    void refreshCruiseCombo(int sel);
    void refreshStepTable();
    void openCellEditors(int row);
    void moveStep(int direction);

    // The dwell time a typed text stands for: the text when it is a number from 0 to 255
    // without "+", else "5".
    static QString checkedTime(const QString &text);
    std::vector<ParlexTour> workingCruises() const { return m_vecWorking; }

public slots:
    void slot_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void slot_addItem();
    void slot_subtractItem();
    void slot_upPos();
    void slot_downPos();
    void slot_presetComboboxChanged(const QString &text);
    void slot_timeComboboxChanged(const QString &text);
    void slot_lineEditCruiseChanged();
    void slot_presetIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ParlexTour *selectedCruise();
    void removeCellEditors(int row);
    void setTableHeight(int rows);

    QComboBox *m_pComboCruise = nullptr;
    QLineEdit *m_pLineCruise = nullptr;
    QPushButton *m_pButtonUp = nullptr;
    QPushButton *m_pButtonDown = nullptr;
    QPushButton *m_pButtonAdd = nullptr;
    QPushButton *m_pButtonSub = nullptr;
    QTableWidget *m_pTable = nullptr;
    int m_nStepLimit = -1;
    int m_nStepCount = -1;
    presetList m_listPresets;
    std::vector<ParlexTour> m_vecWorking;
    std::vector<ParlexTour> m_vecSaved;
};
