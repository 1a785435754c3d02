#pragma once

#include <QWidget>

// A nearly invisible pop-up over the whole desktop, shown while a page is dragged, so
// that every drop lands on it.
class TransparentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TransparentWidget(QWidget *parent = nullptr);

signals:
    void drop(QEvent *event);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
