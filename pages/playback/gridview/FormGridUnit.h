/*
 * Holds a cell's time slice and its load flag and gives the owner access to the picture window,
 * while the id, selection and channel calls are handed on to that window. The owner sets times,
 * text and flag; the cell does not check them against each other.
 */
#pragma once

#include "app/ui/BaseWidget.h"

#include <QDateTime>

class GridPixmapLabel;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One cell of the time-grid view: the thumbnail window of a time slice [begin, end), the
// slice's start under it and a button that returns to normal playback at that start.
class FormGridUnit : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormGridUnit(QWidget *parent = nullptr);
    ~FormGridUnit() override;

    void initForm() override;
    void retranslateTexts() override;

    void setWinId(int id);
    int getWinId() const;
    // Stored as given. The visible text is separate, so a caller that moves the slice has to call
    // setTimeText as well.
    void setBeginTime(const QDateTime &time) { m_beginTime = time; }
    QDateTime getBeginTime() const { return m_beginTime; }
    void setEndTime(const QDateTime &time) { m_endTime = time; }
    QDateTime getEndTime() const { return m_endTime; }
    void setNeedLoad(bool need) { m_bNeedLoad = need; }
    bool isNeedLoad() const { return m_bNeedLoad; }
    GridPixmapLabel *getSubWin() const { return m_pLabelSnapshot; }
    void setTimeText(const QString &text);
    QString getTimeText() const;
    void setSelected(bool selected);
    bool isSelected() const;
    void setChannelId(int id);
    QPushButton *locateButton() const { return m_pButtonLocate; }

signals:
    void doubleClickItem(int winId);
    void selectItem(int winId);
    void connectSuccess();
    void locate(int winId);

public slots:
    void slot_selectItem();
    void slot_doubleClickItem();
    void slot_locate();

private:
    // True while the cell still needs its picture. The owner raises and clears it; the cell only
    // stores it.
    bool m_bNeedLoad = false;
    QDateTime m_beginTime;
    QDateTime m_endTime;
    QVBoxLayout *m_pVerticalLayout = nullptr;
    QHBoxLayout *m_pHorizontalLayout = nullptr;
    GridPixmapLabel *m_pLabelSnapshot = nullptr;
    QLabel *m_pLabelTime = nullptr;
    QPushButton *m_pButtonLocate = nullptr;
};
