#pragma once

#include "gis/maptools/AreaSelectUnitWidget.h"
#include "widgets/dialog/KtDialog.h"

#include <QList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// The channels an area selection found, newest row on top: the operator checks some and plays
// them live, plays back their recordings or searches their alarms. Closing it (button or
// Escape) hands the map back to dragging.
class AreaSelectDialog : public KtDialog
{
    Q_OBJECT
public:
    explicit AreaSelectDialog(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;

    QListWidget *listWidget() const { return m_pListWidget; }
    QCheckBox *selectAllBox() const { return m_pCheckBoxSelectAll; }
    QLabel *titleLabel() const { return m_pLabelTitle; }
    /// The row widgets from top to bottom.
    QList<AreaSelectUnitWidget *> units() const;

signals:
    void startLiveview(QList<int> channelList);
    void startPlayBack(QList<int> channelList);
    void startAlarmSearch(QList<int> channelList);
    void recoveryDrag();

public slots:
    void slotOpenDialog(QList<AreaSelectUnitWidget::Param> list);
    void slotStateChanged(int state);
    void slotAllCheckedChanged(int state);
    void on_pushButtonPreview_clicked();
    void on_pushButtonPlayBack_clicked();
    void on_pushButtonAlarmSearch_clicked();
    void on_pushButtonClose_clicked();

private:
    void addUnit(AreaSelectUnitWidget::Param param);
    QList<int> checkedChannels() const;

    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QCheckBox *m_pCheckBoxSelectAll = nullptr;
    QListWidget *m_pListWidget = nullptr;
    QPushButton *m_pButtonAlarmSearch = nullptr;
    QPushButton *m_pButtonPreview = nullptr;
    QPushButton *m_pButtonPlayBack = nullptr;
};
