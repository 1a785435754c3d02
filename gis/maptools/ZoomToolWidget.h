#pragma once

#include "app/ui/BaseWidget.h"

class QFrame;
class QLabel;
class QPushButton;

// The zoom control in a corner of a map: plus, the picture map's scale in percent, minus. On a
// tile map the percentage is hidden.
class ZoomToolWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZoomToolWidget(QWidget *parent = nullptr);

    void setLocalMapMode(bool local);
    QString percentText() const;
    bool isLocalMapMode() const { return m_bLocal; }

    void initForm() override;
    void retranslateTexts() override;

signals:
    void zoomIn();
    void zoomOut();

public slots:
    void slotPercentChanged(double percent);
    void on_pushButtonZoomIn_clicked();
    void on_pushButtonZoomOut_clicked();

private:
    QPushButton *m_pButtonZoomIn = nullptr;
    QPushButton *m_pButtonZoomOut = nullptr;
    QWidget *m_pWidget = nullptr;
    QFrame *m_pLine2 = nullptr;
    QLabel *m_pLabelPercent = nullptr;
    QFrame *m_pLine = nullptr;
    bool m_bLocal = true;
};
