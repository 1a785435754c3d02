#pragma once

#include "pages/shell/core/ShellTypes.h"

#include <QPointer>
#include <QTabWidget>
#include <QVector>

#include <memory>

class BaseWidget;
class QAction;
class QDropEvent;
class QMenu;
class QToolBar;
class ReadWriteLastSaveXML;
class TabBar;
class TimeWidget;

// The tab area of a navigation window: builds pages by function id, names their tabs,
// reuses open pages, closes tabs, shows the corner tool bar (new page, tab list, clock)
// and offers the operations with which the window manager moves pages between windows.
class TabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit TabWidget(QWidget *parent = nullptr);
    ~TabWidget() override;

    BaseWidget *createFunctionPage(int functionId, int previewId, const PreviewConfigParam &record,
                                   const ParamMap &params);
    static QString functionPageTitle(int functionId, int previewId);
    void addFunctionPage(int functionId, int previewId,
                         const PreviewConfigParam &record = PreviewConfigParam(),
                         const ParamMap &params = ParamMap());
    void replaceHomePage(int functionId, int previewId,
                         const PreviewConfigParam &record = PreviewConfigParam(),
                         const ParamMap &params = ParamMap());
    // 1: a page of the id was shown; 0: live-view preview 1 was shown; -1: none open.
    int showFunctionPage(int functionId, const ParamMap &params,
                         const PreviewConfigParam &record = PreviewConfigParam());
    bool findHomePage(int &index) const;
    int getPreviewWinIds(QList<int> &ids) const;

    void takePageFrom(int index, TabWidget *source);
    void detachPage(int index);
    bool restoreCurrentAfterDrag();
    bool dropPage(QDropEvent *event);
    // The drop test for a point in global coordinates (what dropPage does with the event).
    bool dropAt(const QPoint &globalPos);

    void retranslateTabs();
    void setMainFlag(bool mainFlag) { m_bMainFlag = mainFlag; }
    bool isMainFlag() const { return m_bMainFlag; }
    int getPageCount() const { return m_nPageCount; }
    QVector<BaseWidget *> registeredPages() const;
    int dragIndex() const { return m_nDragIndex; }
    int dropIndex() const { return m_nDropIndex; }
    void setDropIndex(int index) { m_nDropIndex = index; }

    // The saved state of this widget's preview-type pages.
    QVector<PreviewConfigParam> collectOpenPages() const;
    // Adds the state of this widget's pages to the open-pages file.
    void saveOpenPages();
    // Takes the saved records out of the open-pages file.
    QVector<PreviewConfigParam> readSavedPages();
    void releasePages();

    QAction *newTabAction() const { return m_pNewTabAction; }
    QAction *listTabAction() const { return m_pListTabAction; }
    TimeWidget *timeWidget() const { return m_pTimeWidget; }
    TabBar *customTabBar() const { return m_pTabBar; }

    // Applies a parameter map to a page: dynamic properties, processSpecialParam and
    // activation; an empty map does nothing.
    static void applyParamMap(BaseWidget *page, const ParamMap &params);

signals:
    void starDrag(int index);
    void endDrag(int index, const QPoint &pos);
    void clickedItem(int functionId);
    void gotoFunctionCard(FunctionWidget functionId, ParamMap params);
    void newTab();
    void wndChanged();
    void closePreviewWindow(int previewId);
    void moveNavigatiomWidget();
    void download(const QString &channelUid, const QString &beginTime, const QString &endTime,
                  int streamId);
    void signalEnterUserWidget();
    void signalLeaveUserWidget();
    void signalEnterSystemWidget();
    void signalLeaveSystemWidget();
    void fullScreen();
    void snapshoot();
    void ctrlRecord();
    void lockscreen();
    // A page opened, closed or moved (the open pages are saved on it).
    void openPagesChanged();

public slots:
    void slot_newTab();
    void slot_moveNavigatiomWidget();
    void slot_starDrag(int index);
    void slot_endDrag(int index, const QPoint &pos);
    void slot_closeTab(int index);
    void slot_showTab(QAction *action);
    void slot_expandMenu();
    void initTabControl();
    void resetTabBar();
    void setListTabs();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    BaseWidget *pageAt(int index) const;
    void registerPage(BaseWidget *page);
    void unregisterPage(BaseWidget *page);
    void connectPage(BaseWidget *page, int functionId);
    void connectLiveViewSlots(BaseWidget *page);
    static int previewIdOfTitle(const QString &title);

    QToolBar *m_pToolBar = nullptr;
    QAction *m_pNewTabAction = nullptr;
    QAction *m_pListTabAction = nullptr;
    QPointer<QMenu> m_pListMenu;
    TimeWidget *m_pTimeWidget = nullptr;
    TabBar *m_pTabBar = nullptr;
    bool m_bMainFlag = false;
    bool m_bListMenuBuilt = false;
    int m_nDragIndex = -1;
    int m_nDropIndex = -1;
    int m_nPageCount = 0;
    // A page is being made (its construction may wait for the platform).
    bool m_bMakingPage = false;
    QVector<QPointer<BaseWidget>> m_vecPages;
    std::unique_ptr<ReadWriteLastSaveXML> m_pLastSaveFile;
};
