#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/layout/KtLayoutInfo.h"

#include <QMap>
#include <QVector>

class LayoutSubWin;

// The layout page's preview of the live grid: one LayoutSubWin per window of a split mode,
// numbered from 1 and placed as the live grid places them. Channels dragged from a device
// tree are dropped on a window (at most MaxChannels each); collectWindows hands the page the
// window entries in window and row order.
class LayoutWindow : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int MaxChannels = 5;

    explicit LayoutWindow(QWidget *parent = nullptr);
    ~LayoutWindow() override;

    void initForm() override;
    /// Builds the windows of a mode; the mode already set only empties them (false).
    bool setLayoutMode(int mode);
    int getLayoutMode() const { return m_nLayoutMode; }
    void setEditable(bool editable);
    void clearAllRows(bool editable);
    void clearWindows();
    /// Appends the entries of every window; false (with the error toast) when there are none.
    bool collectWindows(QVector<LayoutinfoStruct> &out);
    /// Adds a channel to a window as a drop does; false when refused.
    bool addChannel(int windowNumber, int channelId);
    const QMap<int, LayoutSubWin *> &windows() const { return m_mapWindows; }
    LayoutSubWin *window(int number) const { return m_mapWindows.value(number); }

public slots:
    void slot_setLayoutModel(int p_nLayoutType);
    void slot_sendSelectedLayout(QVector<LayoutinfoStruct> p_vecChannelList, int nLayoutMode,
                                 bool p_bEnabled);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyRects();
    int windowNumberOf(QWidget *widget) const;
    static void appendRow(LayoutSubWin *win, const QString &text, int channelId, int number);

    QMap<int, LayoutSubWin *> m_mapWindows;
    int m_nLayoutMode = -1;
};
