#pragma once

#include "app/ui/BaseWidget.h"

class QLabel;
class QPushButton;

// Filter chip: a framed label with one active filter and a small close button that
// reports the chip's text.
class FilterTipsLab : public BaseWidget
{
    Q_OBJECT
public:
    explicit FilterTipsLab(const QString &text, QWidget *parent = nullptr);

    QLabel *label() const { return m_pLabel; }
    QPushButton *closeButton() const { return m_pButton; }

    static const char *const NormalStyle;
    static const char *const HoverStyle;

signals:
    void delbuttonclicked(QString strtent);

public slots:
    void Delbuttonclicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QLabel *m_pLabel = nullptr;
    QPushButton *m_pButton = nullptr;
};
