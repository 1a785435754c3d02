#pragma once

#include "app/ui/BaseWidget.h"

#include <QPointF>

class QPushButton;

// The empty-state button in the middle of a map page without maps: a click asks the page to
// add the first map.
class GisAddFirstMapWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit GisAddFirstMapWidget(QWidget *parent = nullptr);

    void setButtonImage(const QString &path);
    void setShow(bool show) { setVisible(show); }
    QPushButton *addButton() const { return m_pButtonAdd; }

    void initForm() override;
    void retranslateTexts() override { }

signals:
    void signalAddButtonClicked(QPointF pos);
    void sig_mouseEnter();
    void sig_mouseLeave();

public slots:
    void on_pushButtonAdd_clicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPushButton *m_pButtonAdd = nullptr;
};
