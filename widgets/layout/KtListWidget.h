#pragma once

#include "widgets/layout/KtLayoutInfo.h"

#include <QListWidget>
#include <QVariant>

// List of saved live-view layouts; each row carries its KtLayoutInfo in
// Qt::UserRole + 1 and shows the layout's name.
class KtListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit KtListWidget(QWidget *parent = nullptr);

    void addLayoutItem(const QVariant &layout, const QString &text, const QIcon &icon,
                       bool selected);
    void clearItems();
    bool findLayoutData(const KtLayoutInfo &layout, QVariant &out) const;
    void updateLayoutInfo(const KtLayoutInfo &layout);
    void updateLayoutItem(const QVariant &layout, const QString &name, const QString &newName);
    void removeLayoutItem(const QString &name);
    /// Removes the row of the layout with this id; other rows of the same name stay.
    bool removeLayoutItemById(int layoutId);
    /// Row of the layout with this id, or -1.
    int rowOfLayout(int layoutId) const;
    void removeChannels(const QVector<int> &channelIds);
    void clearItemSelection();
    void setCurrentItemSelected(bool selected);
    void setDragEnabled(bool enabled);
    bool isDragEnabled() const { return m_bDropEnabled; }

    static const int LayoutRole = Qt::UserRole + 1;

signals:
    void clickedLayout(QVariant layout);
    void selectedLayout(QVariant layout);

public slots:
    void slot_itemClicked(QListWidgetItem *p_currentItem);
    void slot_chgItemDoubleClicked(QListWidgetItem *p_currentItem);

private:
    bool m_bDropEnabled = false;
};
