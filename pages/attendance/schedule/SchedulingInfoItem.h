#pragma once

#include "app/ui/BaseWidget.h"

class ElidedLabel;
class QFrame;
class QListWidgetItem;
class QPushButton;

// A row of the person schedule view's lists: a name, a period, a delete button and a line.
class SchedulingInfoItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit SchedulingInfoItem(QWidget *parent = nullptr);

    void setName(const QString &name);
    QString name() const;
    void setTime(const QString &time);
    QString time() const;
    void setListItem(QListWidgetItem *item) { m_pListItem = item; }
    void setDeleteVisible(bool visible);
    void setLineVisible(bool visible);
    bool isDeleteVisible() const;

signals:
    void sendDelete(QListWidgetItem *item);

public slots:
    /// Marks an unsaved row with one trailing "*" (any other "*" of the name goes).
    void slot_editItemStatus(bool edited);
    void on_deletePushButton_clicked();

protected:
    void initForm() override;

private:
    ElidedLabel *nameLabel = nullptr;
    ElidedLabel *timeLabel = nullptr;
    QPushButton *deletePushButton = nullptr;
    QFrame *line = nullptr;
    QListWidgetItem *m_pListItem = nullptr;
};
