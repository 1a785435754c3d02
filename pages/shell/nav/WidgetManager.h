#pragma once

#include "app/startup/IWidgetManager.h"
#include "pages/shell/core/ShellTypes.h"
#include "pages/shell/nav/NavigationWidget.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <memory>

class TransparentWidget;

// Owns the navigation windows of the logged-in operator: builds the first one after login,
// decides where a function page opens, hands out the live-view preview numbers 1 to 4,
// limits the open pages to 23, moves pages between windows when a tab is dragged out,
// closes windows that lose their last page and keeps the open-pages file current.
class WidgetManager : public IWidgetManager
{
    Q_OBJECT

public:
    static const int MaxPages = 23;
    static const int MaxPreviews = 4;
    // After login, the last session's pages open this long after the window maps.
    static const int RestoreDelayMs = 100;

    explicit WidgetManager(QObject *parent = nullptr);
    ~WidgetManager() override;

    QList<NavigationWidget *> windows() const;
    NavigationWidget *mainWindow() const { return m_pMainWindow; }
    int takeFreePreviewId();
    int countUsedPreviewIds() const;
    bool isPreviewIdUsed(int id) const { return m_mapPreviewIds.value(id, false); }
    NavigationWidget *findWindowWithHomePage(NavigationWidget *window) const;
    int totalPageCount() const;
    TransparentWidget *overlay() const { return m_pOverlay.get(); }
    int dragIndex() const { return m_nDragIndex; }
    // Builds a window that is not the main one (what a drop outside every tab bar does).
    NavigationWidget *createWindow(const QRect &geometry);
    // Where a window a page is dropped into goes: 1440 x 900 with its top-left corner 5 pixels
    // right of and below the drop point, moved (and shrunk where the area is smaller) so that
    // it lies whole within `available` (never smaller than `minimum`; a window larger than the
    // area starts at its top-left corner); an empty area keeps the plain placement.
    static QRect droppedWindowGeometry(const QPoint &dropPos, const QRect &available,
                                       const QSize &minimum = QSize());

public slots:
    void onLoginSuccess();
    void showMainWindow();
    void openDevConfigPage(int functionId, const ParamMap &params);
    void slot_starDrag(int index, NavigationWidget *source);
    void slot_endDrag(int index, const QPoint &pos, NavigationWidget *target);
    void slot_closeWnd(NavigationWidget *window);
    void slot_drop(QEvent *event);
    void slot_clickedItem(int functionId, NavigationWidget *window,
                          const PreviewConfigParam &record, const ParamMap &params);
    bool slot_newTab(NavigationWidget *window, int functionId, int previewId,
                     const PreviewConfigParam &record, const ParamMap &params);
    bool slot_newTab(NavigationWidget *window);
    void slot_closePreviewWindow(int previewId);
    // Writes the open preview pages of every window into the open-pages file, replacing
    // what it held.
    void slot_saveConfigParam();
    // The drop of a dragged page at a global point (what slot_drop does with its event).
    void dropAt(const QPoint &globalPos);

private slots:
    void scheduleSave();

private:
    void connectWindow(NavigationWidget *window, bool withSave);
    void moveTabToWindow(int dragIndex, const QPoint &pos, NavigationWidget *source,
                         NavigationWidget *target);
    void closeWindowIfEmpty(NavigationWidget *source);
    void publishWindows();

    QList<QPointer<NavigationWidget>> m_listWindows;
    QPointer<NavigationWidget> m_pMainWindow;
    int m_nDragIndex = -1;
    QPointer<NavigationWidget> m_pDragSource;
    std::unique_ptr<TransparentWidget> m_pOverlay;
    QMap<int, bool> m_mapPreviewIds;
    bool m_bAutoSave = false;
    bool m_bSavePending = false;
};
