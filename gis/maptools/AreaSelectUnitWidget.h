#pragma once

#include "app/ui/BaseWidget.h"

#include <QMetaType>
#include <QString>

class QCheckBox;
class QLabel;

// One row of the area-selection result list: a check box with the row number, the channel's
// icon, name and recording state.
class AreaSelectUnitWidget : public BaseWidget
{
    Q_OBJECT
public:
    struct Param
    {
        int typeId = 0;
        QString name;
        QString recordState;
        int number = 1;
        int channelId = 0;
    };

    explicit AreaSelectUnitWidget(QWidget *parent = nullptr);

    void setParam(const Param &param);
    Param getParam() const { return m_objParam; }
    bool isChecked() const;
    void setChecked(bool checked);
    QCheckBox *checkBox() const { return m_pCheckBoxNum; }

    void initForm() override;
    void retranslateTexts() override { }

signals:
    void stateChanged(int state);

private:
    Param m_objParam;
    QCheckBox *m_pCheckBoxNum = nullptr;
    QLabel *m_pLabelPic = nullptr;
    QLabel *m_pLabelDevName = nullptr;
    QLabel *m_pLabelDevRecorderStatus = nullptr;
};

Q_DECLARE_METATYPE(AreaSelectUnitWidget::Param)
