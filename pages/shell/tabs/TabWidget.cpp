/*
 * Holds the function pages as tabs and runs their life: making, showing, replacing, closing,
 * dragging to another widget, and saving as records. New pages come from createFunctionPage, which
 * wires them up, and are then inserted by addFunctionPage or replaceHomePage. Pages with a
 * function id other than 0 are also kept in m_vecPages, from which releasePages tells them to
 * finish. A drag passes through slot_starDrag and slot_endDrag, which note the indexes that
 * takePageFrom and restoreCurrentAfterDrag use and reset. Changes of the tabs' number or width
 * should end in resetTabBar, which divides the row between tabs and clock.
 */
#include "pages/shell/tabs/TabWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/ui/BaseWidget.h"
#include "pages/shell/cards/TimeWidget.h"
#include "pages/shell/core/ShellMeta.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/tabs/FunctionPageFactory.h"
#include "pages/shell/tabs/ShellLastSaveFile.h"
#include "pages/shell/tabs/TabBar.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/settings/ReadWriteLastSaveXML.h"

#include <QAction>
#include <QCloseEvent>
#include <QDebug>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>

namespace {
// Old-style connection by signature, made once, only when both ends have the member.
void connectOnce(QObject *sender, const char *signal, QObject *receiver, const char *member,
                 bool memberIsSignal)
{
    // SIGNAL and SLOT put one marker character before the signature, and the + 1 steps over it to
    // get the plain signature for the lookup.
    if (!ShellMeta::hasSignal(sender, signal + 1))
        return;
    if (memberIsSignal ? !ShellMeta::hasSignal(receiver, member + 1)
                       : !ShellMeta::hasMethod(receiver, member + 1))
        return;
    // An earlier link of the same four parts is taken off first, so a repeated call leaves exactly
    // one.
    QObject::disconnect(sender, signal, receiver, member);
    QObject::connect(sender, signal, receiver, member, Qt::UniqueConnection);
}

void logNullItem(int index)
{
    qDebug() << "item of nIndex: " << index << "is null!";
}
} // namespace

TabWidget::TabWidget(QWidget *parent)
    : QTabWidget(parent)
    , m_pLastSaveFile(new ReadWriteLastSaveXML(QStringLiteral("LastSaveConfig")))
{
    setObjectName(QStringLiteral("tableWidget"));
    setMovable(true);
    setTabShape(QTabWidget::Triangular);
    setAcceptDrops(true);
    setMouseTracking(true);

    m_pTabBar = new TabBar(this);
    // The own bar goes in while there are no tabs yet, as QTabWidget requires.
    setTabBar(m_pTabBar);
    connect(m_pTabBar, &TabBar::starDragTab, this, &TabWidget::slot_starDrag);
    connect(m_pTabBar, &TabBar::endDragTab, this, &TabWidget::slot_endDrag);
    connect(m_pTabBar, &QTabBar::tabMoved, this, &TabWidget::openPagesChanged);

    m_pToolBar = new QToolBar(this);
    m_pToolBar->setObjectName(QStringLiteral("toolBarCorner"));
    m_pToolBar->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    setCornerWidget(m_pToolBar, Qt::TopRightCorner);
    initTabControl();
    // Needs the actions and the clock from initTabControl, because it measures them.
    resetTabBar();
    connect(this, &QTabWidget::tabCloseRequested, this, &TabWidget::slot_closeTab);
}

TabWidget::~TabWidget()
{
    releasePages();
    delete m_pListMenu.data();
}

void TabWidget::initTabControl()
{
    if (!m_pNewTabAction) {
        m_pNewTabAction =
                new QAction(QIcon(QStringLiteral(":images/default/devmanage/add_16_pressed.png")),
                            QString(), this);
        m_pNewTabAction->setObjectName(QStringLiteral("NewTab"));
        m_pNewTabAction->setToolTip(AppLanguageTr::text(QStringLiteral("TK_NewFunctionPage")));
    }
    if (!m_pListTabAction) {
        m_pListTabAction = new QAction(
                QIcon(QStringLiteral(":images/default/liveview/ptz_down.png")), QString(), this);
        m_pListTabAction->setObjectName(QStringLiteral("ListTab"));
        m_pListTabAction->setToolTip(AppLanguageTr::text(QStringLiteral("TK_FunctionList")));
        m_pListTabAction->setVisible(false);
    }
    if (!m_pTimeWidget)
        m_pTimeWidget = new TimeWidget(m_pToolBar);
    m_pToolBar->addAction(m_pNewTabAction);
    m_pToolBar->addAction(m_pListTabAction);
    m_pToolBar->addWidget(m_pTimeWidget);
    // The unique connections keep a repeated run from making a click count twice.
    connect(m_pNewTabAction, &QAction::triggered, this, &TabWidget::slot_newTab,
            Qt::UniqueConnection);
    connect(m_pListTabAction, &QAction::triggered, this, &TabWidget::slot_expandMenu,
            Qt::UniqueConnection);
    connect(m_pTimeWidget, &TimeWidget::signalEnterUserWidget, this,
            &TabWidget::signalEnterUserWidget, Qt::UniqueConnection);
    connect(m_pTimeWidget, &TimeWidget::signalLeaveUserWidget, this,
            &TabWidget::signalLeaveUserWidget, Qt::UniqueConnection);
    connect(m_pTimeWidget, &TimeWidget::signalEnterSystemWidget, this,
            &TabWidget::signalEnterSystemWidget, Qt::UniqueConnection);
    connect(m_pTimeWidget, &TimeWidget::signalLeaveSystemWidget, this,
            &TabWidget::signalLeaveSystemWidget, Qt::UniqueConnection);
}

QString TabWidget::functionPageTitle(int functionId, int previewId)
{
    return FunctionPageFactory::functionPageTitle(functionId, previewId);
}

BaseWidget *TabWidget::pageAt(int index) const
{
    // Gives null both for an index out of range and for a tab that is no BaseWidget, which is why
    // callers test the result.
    return qobject_cast<BaseWidget *>(widget(index));
}

void TabWidget::registerPage(BaseWidget *page)
{
    // A home page, with function id 0, is left out, so releasePages does not reach it. A page
    // already listed is not added again.
    if (page && page->getFunctionId() != 0 && !m_vecPages.contains(page))
        m_vecPages.append(page);
}

void TabWidget::unregisterPage(BaseWidget *page)
{
    if (page && page->getFunctionId() != 0)
        m_vecPages.removeAll(page);
}

QVector<BaseWidget *> TabWidget::registeredPages() const
{
    QVector<BaseWidget *> pages;
    // The list holds guarded pointers, so pages destroyed in the meantime read as null and are
    // skipped.
    for (const QPointer<BaseWidget> &page : m_vecPages)
        if (page)
            pages.append(page.data());
    return pages;
}

void TabWidget::connectLiveViewSlots(BaseWidget *page)
{
    // Commands run from this widget down to the page. A page moved here by a drag needs this
    // again, since its earlier links start at the other widget.
    connectOnce(this, SIGNAL(fullScreen()), page, SLOT(slot_fullScreen()), false);
    connectOnce(this, SIGNAL(snapshoot()), page, SLOT(slot_snapshoot()), false);
    connectOnce(this, SIGNAL(ctrlRecord()), page, SLOT(slot_ctrlRecord()), false);
}

void TabWidget::connectPage(BaseWidget *page, int functionId)
{
    // Links are made by signature, so this class needs no page's type. A page that lacks one of
    // the members simply gets no link for it.
    switch (functionId) {
    case 1:
        connectLiveViewSlots(page);
        connectOnce(page, SIGNAL(lockscreen()), this, SIGNAL(lockscreen()), true);
        break;
    case 2:
        connectOnce(this, SIGNAL(fullScreen()), page, SLOT(slot_fullScreen()), false);
        connectOnce(page, SIGNAL(lockscreen()), this, SIGNAL(lockscreen()), true);
        break;
    case 7:
    case 45:
        connectOnce(page, SIGNAL(download(QString, QString, QString, int)), this,
                    SIGNAL(download(QString, QString, QString, int)), true);
        break;
    case 8:
    case 11:
        connectOnce(page, SIGNAL(download(QString, QString, QString, int)), this,
                    SIGNAL(download(QString, QString, QString, int)), true);
        connectOnce(page, SIGNAL(lockscreen()), this, SIGNAL(lockscreen()), true);
        break;
    case 14:
    case 46:
        connectOnce(this, SIGNAL(fullScreen()), page, SLOT(slot_fullScreen()), false);
        break;
    default:
        break;
    }
    if (page->getFunctionId() == 0)
        connectOnce(page, SIGNAL(clickedItem(int)), this, SIGNAL(clickedItem(int)), true);
}

// Makes and wires a page but does not insert or register it; that is left to the caller. Returns
// null when another page is being made or the factory gives none.
BaseWidget *TabWidget::createFunctionPage(int functionId, int previewId,
                                          const PreviewConfigParam &record, const ParamMap &params)
{
    if (m_bMakingPage) {
        // Asked from the event loop of a page that is being made and waits for the platform.
        qDebug() << "TabWidget: page" << functionId << "not opened while another is made";
        return nullptr;
    }
    KtLoaddingWidget spinner(this, true);
    KtLoaddingWidget waiting(this, false);
    // Declared after the two spinners, so it is destroyed before them, and its callback cannot run
    // on spinners that are gone.
    QTimer serverWait;
    serverWait.setSingleShot(true);
    const bool spin = FunctionPageFactory::usesSpinner(functionId);
    if (spin) {
        spinner.startLoadding();
        // The timer fires only when the event loop runs while the page is made: the page
        // waits for the platform. The window then takes input again, with the spinner shown
        // over it, so that a slow server does not lock the window for each request in turn.
        connect(&serverWait, &QTimer::timeout, this, [&spinner, &waiting] {
            spinner.stopLoadding();
            waiting.startLoadding();
        });
        serverWait.start(0);
    }
    // Raised just around the factory call, where a waiting page may let events in and with them a
    // request for another page.
    m_bMakingPage = true;
    BaseWidget *page = FunctionPageFactory::create(functionId, previewId, record, params);
    m_bMakingPage = false;
    serverWait.stop();
    if (spin) {
        // Either of the two may be on screen, depending on whether the timer fired, so both are
        // stopped.
        spinner.stopLoadding();
        waiting.stopLoadding();
    }
    if (!page)
        return nullptr;
    if (functionId == 1) {
        page->restoreSaveInfo(record);
        // Kept on the page so that retranslateTabs and collectOpenPages can read the preview
        // number back later.
        page->setProperty("priviewWinId", previewId);
    } else if (functionId == 46) {
        page->setProperty("priviewWinId", previewId);
    }
    connectPage(page, page->getFunctionId());
    connect(page, &BaseWidget::gotoFunctionCard, this, &TabWidget::gotoFunctionCard);
    // Comes after the connections, so signals the page sends while it takes its parameters already
    // reach this widget.
    applyParamMap(page, params);
    return page;
}

void TabWidget::applyParamMap(BaseWidget *page, const ParamMap &params)
{
    if (!page || params.isEmpty())
        return;
    // Keys are property names. One the page does not declare becomes a dynamic property, and the
    // whole map then goes to processSpecialParam.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        page->setProperty(it.key().toUtf8().constData(), it.value());
    page->processSpecialParam(params);
    page->activateWindow();
}

void TabWidget::addFunctionPage(int functionId, int previewId, const PreviewConfigParam &record,
                                const ParamMap &params)
{
    BaseWidget *page = createFunctionPage(functionId, previewId, record, params);
    if (!page)
        return;
    registerPage(page);
    const QString title = functionPageTitle(page->getFunctionId(), previewId);
    const int index = insertTab(count(), page, title);
    setTabToolTip(index, title);
    // Close buttons appear from the second tab on, so a lone page offers none.
    setTabsClosable(count() > 1);
    resetTabBar();
    setCurrentIndex(index);
    ++m_nPageCount;
    page->activateWindow();
    emit openPagesChanged();
}

// Puts a new page where a home page is: the current tab if it is one, else the first found from
// the left. m_nPageCount stays as it is, because one tab goes for the one that comes.
void TabWidget::replaceHomePage(int functionId, int previewId, const PreviewConfigParam &record,
                                const ParamMap &params)
{
    BaseWidget *page = createFunctionPage(functionId, previewId, record, params);
    if (!page)
        return;
    int place = currentIndex();
    BaseWidget *current = pageAt(place);
    if (!current || current->getFunctionId() != 0) {
        if (!findHomePage(place)) {
            qDebug() << "it has not new page!";
            // The new page has no tab and is not registered yet, so discarding it here is all the
            // cleanup needed.
            page->deleteLater();
            return;
        }
    }
    BaseWidget *home = pageAt(place);
    const QString title = functionPageTitle(page->getFunctionId(), previewId);
    // Inserting first moves the home page to place + 1, where it is then removed, so the widget is
    // not without tabs in between.
    insertTab(place, page, title);
    removeTab(place + 1);
    if (home) {
        home->setClosing(true);
        // removeTab only takes the page out of the tabs without deleting it, so it is handed over
        // for release.
        ShellServerLink::instance()->registerObjectToRelease(home);
    }
    setCurrentIndex(place);
    setTabToolTip(place, title);
    registerPage(page);
    page->activateWindow();
    connect(this, &TabWidget::wndChanged, page, &BaseWidget::wndChanged, Qt::UniqueConnection);
    resetTabBar();
    emit openPagesChanged();
}

// Brings an open page of the function to the front instead of making another. Returns 1 for an
// ordinary page, 0 for a page of function 1, and -1 when none fits and the caller has to open one.
int TabWidget::showFunctionPage(int functionId, const ParamMap &params,
                                const PreviewConfigParam &record)
{
    for (int i = 0; i < count(); ++i) {
        BaseWidget *page = pageAt(i);
        if (!page || page->getFunctionId() != functionId)
            continue;
        applyParamMap(page, params);
        if (functionId != 1) {
            setCurrentIndex(i);
            return 1;
        }
        // For function 1 only a tab whose title ends in "1" will do; the others are passed over.
        if (!tabText(i).endsWith(QLatin1Char('1')))
            continue;
        if (ShellPreview::previewRequest(record) == 1)
            page->restoreSaveInfo(record);
        setCurrentIndex(i);
        return 0;
    }
    return -1;
}

// Leaves index unchanged when it returns false, which replaceHomePage relies on. A tab that is no
// BaseWidget ends the search.
bool TabWidget::findHomePage(int &index) const
{
    for (int i = 0; i < count(); ++i) {
        BaseWidget *page = pageAt(i);
        if (!page) {
            logNullItem(i);
            return false;
        }
        if (page->getFunctionId() == 0) {
            index = i;
            return true;
        }
    }
    return false;
}

int TabWidget::previewIdOfTitle(const QString &title)
{
    // Reads just the last character: a title ending in "3" gives 3, one ending in a letter gives
    // 0. The result therefore lies between 0 and 9, with 0 for no number.
    return title.isEmpty() ? 0 : title.right(1).toInt();
}

int TabWidget::getPreviewWinIds(QList<int> &ids) const
{
    int pages = 0;
    for (int i = 0; i < count(); ++i) {
        BaseWidget *page = pageAt(i);
        if (!page) {
            logNullItem(i);
            break;
        }
        if (page->getFunctionId() != 1)
            continue;
        // Counted before the title is read, so the returned number can be larger than the number
        // of ids added. The ids are appended to what the list already holds.
        ++pages;
        const int id = previewIdOfTitle(tabText(i));
        if (id > 0)
            ids.append(id);
    }
    return pages;
}

void TabWidget::slot_closeTab(int index)
{
    if (index < 0)
        return;
    BaseWidget *page = pageAt(index);
    if (!page)
        return;
    // Read before the tab is removed, since afterwards the index belongs to the next tab or to
    // none.
    const QString title = tabText(index);
    removeTab(index);
    unregisterPage(page);
    page->setClosing(true);
    // The page is still used below, so the release must not destroy it before this method has
    // returned.
    ShellServerLink::instance()->registerObjectToRelease(page);
    page->doBeforeClose();
    m_nPageCount = qMax(0, m_nPageCount - 1);
    resetTabBar();
    const int previewId = previewIdOfTitle(title);
    if (page->getFunctionId() == 1 && previewId > 0)
        emit closePreviewWindow(previewId);
    if (count() <= 1) {
        setTabsClosable(false);
        // Taking the close buttons away changes the tab widths, so the row is measured once more.
        resetTabBar();
    }
    emit openPagesChanged();
}

void TabWidget::resetTabBar()
{
    if (!m_pTabBar || !m_pListTabAction || !m_pTimeWidget)
        return;
    // The tabs share what the corner leaves them (the new-page and list buttons and the clock
    // at its own width): they narrow before the bar scrolls and hides the first of them.
    int corner = m_pTimeWidget->sizeHint().width() + 50;
    for (QAction *action : {m_pNewTabAction, m_pListTabAction})
        if (QWidget *button = action ? m_pToolBar->widgetForAction(action) : nullptr)
            corner += button->sizeHint().width();
    // Has to come before the sum below, because it may narrow the tabs that are measured there.
    m_pTabBar->setFitWidth(width() - corner);
    int sum = 0;
    for (int i = 0; i < m_pTabBar->count(); ++i)
        sum += m_pTabBar->tabRect(i).width();
    if (sum < width()) {
        m_pListTabAction->setVisible(false);
    } else {
        m_pListTabAction->setVisible(true);
        // Built here once so that the button has a menu as soon as it shows; slot_expandMenu
        // builds a fresh one each time it runs.
        if (!m_bListMenuBuilt) {
            m_bListMenuBuilt = true;
            setListTabs();
        }
    }
    // The clock gets what the tabs leave: 1000 wide with 600 of tabs gives 350. It is not set
    // below 30, however full the row is.
    m_pTimeWidget->setMinimumWidth(qMax(30, width() - sum - 50));
    m_pTimeWidget->setMinimumHeight(m_pTabBar->height());
    m_pToolBar->setMinimumHeight(m_pTabBar->height());
}

void TabWidget::setListTabs()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuListTabs"));
    for (int i = 0; i < count(); ++i) {
        QAction *action = menu->addAction(tabText(i));
        // The index is that of the moment the menu is built. Tabs that are moved or closed later
        // make it stale, so the menu is rebuilt before it pops up.
        action->setProperty("index", i);
    }
    connect(menu, &QMenu::triggered, this, &TabWidget::slot_showTab);
    if (m_pListMenu)
        m_pListMenu->deleteLater();
    m_pListMenu = menu;
    m_pListTabAction->setMenu(menu);
}

void TabWidget::slot_showTab(QAction *action)
{
    if (!action)
        return;
    const int index = action->property("index").toInt();
    if (index >= 0)
        setCurrentIndex(index);
}

void TabWidget::slot_expandMenu()
{
    setListTabs();
    const QPoint point(m_pTabBar->x() + m_pTabBar->width() - 5,
                       m_pTabBar->y() + m_pTabBar->height() + 5);
    if (point.x() >= 0 && point.y() >= 0 && m_pListMenu)
        m_pListMenu->popup(m_pTabBar->mapToGlobal(point));
}

void TabWidget::slot_newTab()
{
    emit newTab();
}

void TabWidget::retranslateTabs()
{
    for (int i = 0; i < count(); ++i) {
        BaseWidget *page = pageAt(i);
        if (!page) {
            logNullItem(i);
            continue;
        }
        // Pages without the property give preview id 0. The titles of function 1 have to go on
        // ending in their number, because previewIdOfTitle and showFunctionPage read it from
        // there.
        const QString title =
                functionPageTitle(page->getFunctionId(), page->property("priviewWinId").toInt());
        setTabText(i, title);
        setTabToolTip(i, title);
    }
    m_pNewTabAction->setToolTip(AppLanguageTr::text(QStringLiteral("TK_NewFunctionPage")));
    m_pListTabAction->setToolTip(AppLanguageTr::text(QStringLiteral("TK_FunctionList")));
    // Titles of another length can change the tab widths, so the row is divided anew.
    resetTabBar();
}

void TabWidget::slot_moveNavigatiomWidget()
{
    // Walks a copy of the list, so a page that registers or unregisters during these calls does
    // not disturb the loop.
    for (BaseWidget *page : registeredPages()) {
        if (page->getFunctionId() == 1 && ShellMeta::hasSignal(page, "moveNavigatiomWidget()"))
            QMetaObject::invokeMethod(page, "moveNavigatiomWidget");
        else if (page->getFunctionId() == 16 &&
                 ShellMeta::hasMethod(page, "refreshVideoOverlays()"))
            QMetaObject::invokeMethod(page, "refreshVideoOverlays");
    }
}

void TabWidget::slot_starDrag(int index)
{
    // With m_bMainFlag set, the last tab cannot be dragged away; without it, even a single tab
    // can.
    if ((m_bMainFlag && count() <= 1) || index < 0)
        return;
    BaseWidget *page = pageAt(index);
    if (!page)
        return;
    // Noted before the drag begins, so restoreCurrentAfterDrag can return to this tab when nothing
    // was dropped on the bar.
    m_nDragIndex = index;
    emit starDrag(index);
    const QPixmap picture = page->grab();
    if (picture.isNull())
        return;
    auto *mime = new QMimeData();
    // The format name must match the one TabBar::dropPage tests for. The content is not looked at
    // there.
    mime->setData(QStringLiteral("application/x-fridgemagnet"), QByteArrayLiteral("drag"));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // The picture fits into 300 by 300 and keeps its shape: 1200 by 600 becomes 300 by 150.
    drag->setPixmap(picture.scaled(300, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Returns only when the drag is over, so the handling of a drop inside this program runs
    // during this call.
    drag->exec(Qt::MoveAction);
}

bool TabWidget::dropPage(QDropEvent *event)
{
    if (!event || !m_pTabBar)
        return false;
    return m_pTabBar->dropPage(event);
}

bool TabWidget::dropAt(const QPoint &globalPos)
{
    return m_pTabBar ? m_pTabBar->dropAt(globalPos) : false;
}

void TabWidget::slot_endDrag(int index, const QPoint &pos)
{
    if (index < 0 || pos.x() < 0 || pos.y() < 0)
        return;
    // takePageFrom inserts at this index, so it must be called on the widget that received the
    // drop.
    m_nDropIndex = index;
    emit endDrag(index, m_pTabBar->mapToGlobal(pos));
}

// Takes the page off this widget's books but leaves its tab. The tab goes when the other widget
// inserts the page and so becomes its parent.
void TabWidget::detachPage(int index)
{
    if (index < 0)
        return;
    BaseWidget *page = pageAt(index);
    if (!page)
        return;
    unregisterPage(page);
    m_nPageCount = qMax(0, m_nPageCount - 1);
    resetTabBar();
    if (count() <= 1) {
        setTabsClosable(false);
        resetTabBar();
    }
}

void TabWidget::takePageFrom(int index, TabWidget *source)
{
    // Without a source there is no page to move, and just the noted indexes are cleared.
    if (!source) {
        m_nDragIndex = -1;
        m_nDropIndex = -1;
        return;
    }
    if (index >= 0) {
        BaseWidget *page = source->pageAt(index);
        if (page) {
            // Fetched while the source still has the tab; it vanishes once the page changes its
            // parent.
            const QString text = source->tabText(index);
            source->detachPage(index);
            bool inserted = false;
            // A widget with tabs needs the index noted by slot_endDrag. An empty one, such as a
            // window just made for the page, takes it without.
            if (count() > 0 && m_nDropIndex >= 0) {
                const int at = insertTab(m_nDropIndex, page, text);
                setTabToolTip(at, text);
                setCurrentIndex(at);
                inserted = true;
            } else if (count() == 0) {
                const int at = addTab(page, text);
                setTabToolTip(at, text);
                setCurrentIndex(at);
                inserted = true;
            }
            if (inserted) {
                if (page->getFunctionId() == 1)
                    connectLiveViewSlots(page);
                setTabsClosable(count() > 1);
                resetTabBar();
                registerPage(page);
                ++m_nPageCount;
                emit openPagesChanged();
                // Both widgets have a different set of pages now, so both report it.
                emit source->openPagesChanged();
            }
        }
    }
    m_nDragIndex = -1;
    m_nDropIndex = -1;
    show();
}

// Selects a tab after a drag: the drop place first, else the dragged tab, else the last one. The
// index is held inside the bar: drag index 3 with three tabs left selects 2. Returns false when no
// tab is left.
bool TabWidget::restoreCurrentAfterDrag()
{
    if (count() == 0) {
        m_nDragIndex = -1;
        m_nDropIndex = -1;
        return false;
    }
    if (m_nDropIndex >= 0)
        setCurrentIndex(qMin(m_nDropIndex, count() - 1));
    else
        setCurrentIndex(m_nDragIndex < 0 ? count() - 1 : qMin(m_nDragIndex, count() - 1));
    if (count() == 1)
        setTabsClosable(false);
    resetTabBar();
    m_nDragIndex = -1;
    m_nDropIndex = -1;
    return true;
}

QVector<PreviewConfigParam> TabWidget::collectOpenPages() const
{
    QVector<PreviewConfigParam> records;
    const AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    for (int i = 0; i < count(); ++i) {
        BaseWidget *page = pageAt(i);
        if (!page) {
            logNullItem(i);
            // One tab that is no BaseWidget gives up the whole collection, and saveOpenPages then
            // writes nothing.
            return {};
        }
        PreviewConfigParam record;
        switch (page->getFunctionId()) {
        case 1: {
            const int previewId = page->property("priviewWinId").toInt();
            // Pages of function 1 are recorded only when InitialPageID is 1 and they carry a
            // positive number. The page kinds below do not depend on that setting.
            if (previewId <= 0 || login.InitialPageID != 1)
                continue;
            record.UUID = QString::number(previewId);
            // Without RestoreLayout the record holds just the id, so the page can come back but
            // not its channels.
            if (login.RestoreLayout) {
                record.LayoutId = QString::number(page->getLayoutId());
                record.LayoutMode = QString::number(page->getSplitMode());
                record.LayoutInfo = page->getWindowChannels();
            }
            records.append(record);
            // Goes on with the next tab, past the shared part after the switch that would
            // overwrite the layout id with "-1".
            continue;
        }
        case 14:
            // The fixed ids are negative so that they cannot meet a preview number, which is above
            // zero.
            record.UUID = QStringLiteral("-1");
            break;
        case 7:
            record.UUID = QStringLiteral("-2");
            break;
        case 46:
            record.UUID = QStringLiteral("-3");
            break;
        case 23:
            record.UUID = QStringLiteral("-4");
            break;
        case 25:
            record.UUID = QStringLiteral("-5");
            break;
        case 39:
            record.UUID = QStringLiteral("-6");
            break;
        default:
            continue;
        }
        record.LayoutId = QStringLiteral("-1");
        record.LayoutMode = QString::number(page->getSplitMode());
        record.LayoutInfo = page->getWindowChannels();
        records.append(record);
        if (page->getFunctionId() == 7)
            page->doAfterSaveInfo();
    }
    return records;
}

void TabWidget::saveOpenPages()
{
    const QVector<PreviewConfigParam> records = collectOpenPages();
    // With nothing to save, the file is left as it is.
    if (records.isEmpty())
        return;
    m_pLastSaveFile->setFilePath(ShellLastSaveFile::defaultFilePath());
    m_pLastSaveFile->createXML();
    m_pLastSaveFile->addDataNode(records);
}

QVector<PreviewConfigParam> TabWidget::readSavedPages()
{
    m_pLastSaveFile->setFilePath(ShellLastSaveFile::defaultFilePath());
    QVector<PreviewConfigParam> records;
    m_pLastSaveFile->readXML(records);
    if (records.isEmpty())
        return {};
    QVector<QString> ids;
    for (const PreviewConfigParam &record : qAsConst(records))
        ids.append(record.UUID);
    // The entries are taken out once they are read, so a saved set is used for one restore and
    // does not pile up with the next save.
    m_pLastSaveFile->deleteXML(ids);
    return records;
}

void TabWidget::releasePages()
{
    const QVector<BaseWidget *> pages = registeredPages();
    // Emptied before the pages are told, so when the destructor follows closeEvent it finds no
    // pages and doBeforeClose is not called a second time from here.
    m_vecPages.clear();
    for (BaseWidget *page : pages)
        page->doBeforeClose();
}

void TabWidget::closeEvent(QCloseEvent *event)
{
    releasePages();
    QTabWidget::closeEvent(event);
}

void TabWidget::resizeEvent(QResizeEvent *event)
{
    // The widget already has its new size when this event arrives, so the row is divided by the
    // new width.
    resetTabBar();
    QTabWidget::resizeEvent(event);
}

#include "moc_TabWidget.cpp"
