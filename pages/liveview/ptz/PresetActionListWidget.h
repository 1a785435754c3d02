#pragma once

#include "pages/liveview/ptz/PTZActionWidget.h"
#include "pages/liveview/ptz/PTZPresetInfo.h"

class QComboBox;
class QLineEdit;

// The preset editor: a preset-number combo box (1 up to the limit, each with the name of the
// preset of that number) and the name field. Save hands the whole list back with the chosen
// preset renamed or appended.
class PresetActionListWidget : public PTZActionWidget
{
    Q_OBJECT
public:
    explicit PresetActionListWidget(QWidget *parent = nullptr);
    ~PresetActionListWidget() override;

    void initForm() override;
    void retranslateTexts() override;
    void setData(const int &key, const QVariant &value) override;
    QVariant getData(int *index) override;
    void clearData() override;
    void setMaxCount(int count) override;
    int currentIndex() override;

    // The name part of an item text: the words after the number, joined by single spaces.
    static QString namePart(const QString &itemText);

public slots:
    void slot_presetIndexChanged(int index);

private:
    QComboBox *m_pComboPreset = nullptr;
    QLineEdit *m_pLineName = nullptr;
    int m_nMaxCount = -1;
    presetList m_listPresets;
    int m_nCurrentIndex = 0;
};
