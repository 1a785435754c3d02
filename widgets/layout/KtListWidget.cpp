/*
 * Keeps saved layouts as list rows, each with a KtLayoutInfo copy in its LayoutRole data, and
 * reports clicks by sending that data on as a QVariant. Lookups go either by layout id or by the
 * visible text, which several rows may share. Since the stored value is a copy, a change to a
 * layout has to be written back with setData().
 */
#include "widgets/layout/KtListWidget.h"

#include <algorithm>

KtListWidget::KtListWidget(QWidget *parent)
    : QListWidget(parent)
{
    KtLayoutInfo::registerMetaType();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    setAutoScroll(true);
    connect(this, &QListWidget::itemClicked, this, &KtListWidget::slot_itemClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &KtListWidget::slot_chgItemDoubleClicked);
}

void KtListWidget::addLayoutItem(const QVariant &layout, const QString &text, const QIcon &icon,
                                 bool selected)
{
    auto *item = new QListWidgetItem(icon, text);
    item->setSizeHint(QSize(0, 50));
    // The data goes in before the row joins the list, so the list never holds a row without its
    // layout.
    item->setData(LayoutRole, layout);
    addItem(item);
    item->setSelected(selected);
}

void KtListWidget::clearItems()
{
    clear();
}

// Compares ids alone, so the copy handed out may differ from the given layout in its other fields.
// On a miss, out is reset to an invalid QVariant.
bool KtListWidget::findLayoutData(const KtLayoutInfo &layout, QVariant &out) const
{
    for (int i = 0; i < count(); ++i) {
        const QVariant value = item(i)->data(LayoutRole);
        // Data of another type would convert to a default KtLayoutInfo with id -1 and wrongly
        // match a search for a layout not stored yet.
        if (value.canConvert<KtLayoutInfo>() &&
            value.value<KtLayoutInfo>().getId() == layout.getId()) {
            out = value;
            return true;
        }
    }
    out = QVariant();
    return false;
}

// Replaces the data of the first row with this id and stops; an unknown id changes nothing. The
// row text is rewritten just when the name changed.
void KtListWidget::updateLayoutInfo(const KtLayoutInfo &layout)
{
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *row = item(i);
        const QVariant value = row->data(LayoutRole);
        if (!value.canConvert<KtLayoutInfo>() ||
            value.value<KtLayoutInfo>().getId() != layout.getId())
            continue;
        const QByteArray oldName = value.value<KtLayoutInfo>().getName();
        row->setData(LayoutRole, QVariant::fromValue(layout));
        if (layout.getName() != oldName)
            row->setText(QString::fromUtf8(layout.getName()));
        return;
    }
}

// Finds rows by visible text and does not stop at the first, so all rows of that name get the new
// data and text.
void KtListWidget::updateLayoutItem(const QVariant &layout, const QString &name,
                                    const QString &newName)
{
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *row = item(i);
        if (row->text() != name)
            continue;
        row->setData(LayoutRole, layout);
        row->setText(newName);
        row->setSelected(true);
    }
}

void KtListWidget::removeLayoutItem(const QString &name)
{
    // Runs backwards because taking a row moves the later ones up; going forwards would skip the
    // row after each removed one.
    for (int i = count() - 1; i >= 0; --i) {
        if (item(i)->text() == name)
            delete takeItem(i);
    }
}

bool KtListWidget::removeLayoutItemById(int layoutId)
{
    const int row = rowOfLayout(layoutId);
    if (row < 0)
        return false;
    // takeItem() hands the item over to the caller, so it must be deleted here.
    delete takeItem(row);
    return true;
}

int KtListWidget::rowOfLayout(int layoutId) const
{
    for (int i = 0; i < count(); ++i) {
        const QVariant value = item(i)->data(LayoutRole);
        if (value.canConvert<KtLayoutInfo>() && value.value<KtLayoutInfo>().getId() == layoutId)
            return i;
    }
    return -1;
}

// Strips the given channels from every stored layout. A layout that loses all its windows keeps
// its row.
void KtListWidget::removeChannels(const QVector<int> &channelIds)
{
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *row = item(i);
        const QVariant value = row->data(LayoutRole);
        if (!value.canConvert<KtLayoutInfo>())
            continue;
        KtLayoutInfo layout = value.value<KtLayoutInfo>();
        QVector<LayoutinfoStruct> windows = layout.getWindows();
        const int before = windows.size();
        // Entries for channels 3, 7, 3 with channel 3 removed leave the single entry for 7; the
        // order of the rest, and so the tour order, is kept.
        windows.erase(std::remove_if(windows.begin(), windows.end(),
                                     [&](const LayoutinfoStruct &w) {
                                         return channelIds.contains(w.channelId);
                                     }),
                      windows.end());
        if (windows.size() == before)
            continue;
        layout.setWindows(windows);
        row->setData(LayoutRole, QVariant::fromValue(layout));
    }
}

void KtListWidget::clearItemSelection()
{
    for (int i = 0; i < count(); ++i)
        item(i)->setSelected(false);
}

void KtListWidget::setCurrentItemSelected(bool selected)
{
    if (QListWidgetItem *row = currentItem())
        row->setSelected(selected);
}

// Hides the base class function of the same name. It records the flag and opens the list for
// drops, but does not switch on Qt's own item dragging.
void KtListWidget::setDragEnabled(bool enabled)
{
    m_bDropEnabled = enabled;
    if (enabled)
        setAcceptDrops(true);
}

void KtListWidget::slot_itemClicked(QListWidgetItem *p_currentItem)
{
    if (!p_currentItem)
        return;
    const QVariant value = p_currentItem->data(LayoutRole);
    if (value.isValid())
        emit clickedLayout(value);
}

// By the time this runs, the first click of the pair has already sent clickedLayout().
void KtListWidget::slot_chgItemDoubleClicked(QListWidgetItem *p_currentItem)
{
    if (!p_currentItem)
        return;
    const QVariant value = p_currentItem->data(LayoutRole);
    if (value.isValid())
        emit selectedLayout(value);
}

#include "moc_KtListWidget.cpp"
