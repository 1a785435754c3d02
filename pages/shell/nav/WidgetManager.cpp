#include "pages/shell/nav/WidgetManager.h"

#include "app/core/AppContext.h"
#include "pages/shell/nav/NavigationWidget.h"
#include "pages/shell/tabs/ShellLastSaveFile.h"
#include "pages/shell/tabs/TabWidget.h"
#include "pages/shell/tabs/TransparentWidget.h"
#include "widgets/dialog/KtDialog.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

WidgetManager::WidgetManager(QObject *parent)
    : IWidgetManager(parent)
    , m_pOverlay(new TransparentWidget())
{
    setObjectName(QStringLiteral("WidgetManager"));
    for (int id = 1; id <= MaxPreviews; ++id)
        m_mapPreviewIds.insert(id, false);
}

WidgetManager::~WidgetManager()
{
    for (const QPointer<NavigationWidget> &window : qAsConst(m_listWindows))
        delete window.data();
    m_listWindows.clear();
    publishWindows();
}

QList<NavigationWidget *> WidgetManager::windows() const
{
    QList<NavigationWidget *> list;
    for (const QPointer<NavigationWidget> &window : m_listWindows)
        if (window)
            list.append(window.data());
    return list;
}

void WidgetManager::publishWindows()
{
    QVector<QWidget *> list;
    for (NavigationWidget *window : windows())
        list.append(window);
    AppContext::instance()->setNavigationWindows(list);
}

void WidgetManager::connectWindow(NavigationWidget *window, bool withSave)
{
    connect(window, &NavigationWidget::starDrag, this, &WidgetManager::slot_starDrag);
    connect(window, &NavigationWidget::endDrag, this, &WidgetManager::slot_endDrag);
    connect(window, &NavigationWidget::closeWnd, this, &WidgetManager::slot_closeWnd);
    connect(window, &NavigationWidget::clickedItem, this, &WidgetManager::slot_clickedItem);
    connect(window, &NavigationWidget::newTab, this,
            QOverload<NavigationWidget *>::of(&WidgetManager::slot_newTab), Qt::QueuedConnection);
    connect(window, &NavigationWidget::closePreviewWindow, this,
            &WidgetManager::slot_closePreviewWindow);
    if (withSave)
        connect(window, &NavigationWidget::saveAllConfigParam, this,
                &WidgetManager::slot_saveConfigParam);
    connect(window->getTabWidget(), &TabWidget::openPagesChanged, this,
            &WidgetManager::scheduleSave);
}

void WidgetManager::onLoginSuccess()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    QRect desktop;
    for (QScreen *screen : QGuiApplication::screens())
        desktop = desktop.united(screen->geometry());
    m_pOverlay->setGeometry(0, 0, desktop.width(), desktop.height());
    m_pOverlay->hide();
    connect(m_pOverlay.get(), &TransparentWidget::drop, this, &WidgetManager::slot_drop,
            Qt::UniqueConnection);

    auto *window = new NavigationWidget();
    m_pMainWindow = window;
    window->setMainFlag(true);
    window->initForm();
    const QRect available = primary->availableGeometry();
    window->setGeometry(0, 0, available.width(), available.height());
    // The home page is built before the window maps, so that the window paints it at once
    // instead of staying black while pages are made.
    window->addFunctionPage(0, 0, PreviewConfigParam(), ParamMap());
    connectWindow(window, true);
    m_listWindows.append(window);
    publishWindows();
    window->show();
    // The pages of the last session open once the window has painted itself.
    QPointer<NavigationWidget> guard(window);
    QTimer::singleShot(RestoreDelayMs, this, [this, guard] {
        if (!guard)
            return;
        guard->restoreSavedPages();
        m_bAutoSave = true;
        scheduleSave();
    });
}

void WidgetManager::showMainWindow()
{
    if (m_pMainWindow)
        m_pMainWindow->slot_showWindow();
}

void WidgetManager::openDevConfigPage(int functionId, const ParamMap &params)
{
    slot_clickedItem(functionId, m_pMainWindow, PreviewConfigParam(), params);
}

int WidgetManager::takeFreePreviewId()
{
    for (int id = 1; id <= MaxPreviews; ++id) {
        if (!m_mapPreviewIds.value(id)) {
            m_mapPreviewIds[id] = true;
            return id;
        }
    }
    return 0;
}

int WidgetManager::countUsedPreviewIds() const
{
    int used = 0;
    for (bool inUse : m_mapPreviewIds)
        used += inUse ? 1 : 0;
    return used;
}

NavigationWidget *WidgetManager::findWindowWithHomePage(NavigationWidget *window) const
{
    int index = -1;
    if (window && window->findHomePage(index))
        return window;
    for (NavigationWidget *candidate : windows())
        if (candidate->findHomePage(index))
            return candidate;
    return nullptr;
}

int WidgetManager::totalPageCount() const
{
    int sum = 0;
    for (NavigationWidget *window : windows())
        sum += window->getPageCount();
    return sum;
}

void WidgetManager::slot_clickedItem(int functionId, NavigationWidget *window,
                                     const PreviewConfigParam &record, const ParamMap &params)
{
    if (!window)
        return;
    const int used = countUsedPreviewIds();
    const int request = ShellPreview::previewRequest(record);
    const bool search = !(functionId == 1 && used < MaxPreviews && request != 1);
    if (search) {
        for (NavigationWidget *candidate : windows()) {
            const int result = candidate->showFunctionPage(functionId, params, record);
            if (result < 0)
                continue;
            candidate->raise();
            KtDialog::raiseDialogsOf(candidate);
            if (result > 0) {
                AppContext::instance()->setCardClickEnabled(true);
                return;
            }
            if (request == 1)
                return;
        }
        if (request == 1 && !ShellPreview::openIfAbsent(record))
            return;
    }
    const int previewId = functionId == 1 ? takeFreePreviewId() : 0;
    NavigationWidget *host = findWindowWithHomePage(window);
    if (!host) {
        if (functionId != 1 || used < MaxPreviews) {
            if (!slot_newTab(window, functionId, previewId, record, params) && previewId > 0)
                slot_closePreviewWindow(previewId);
            AppContext::instance()->setCardClickEnabled(true);
            return;
        }
    } else if (functionId != 1 || (previewId > 0 && used < MaxPreviews)) {
        host->replaceHomePage(functionId, previewId, record, params);
    }
    AppContext::instance()->setCardClickEnabled(true);
}

bool WidgetManager::slot_newTab(NavigationWidget *window, int functionId, int previewId,
                                const PreviewConfigParam &record, const ParamMap &params)
{
    if (!window)
        return false;
    if (totalPageCount() >= MaxPages)
        return false;
    window->addFunctionPage(functionId, previewId, record, params);
    return true;
}

bool WidgetManager::slot_newTab(NavigationWidget *window)
{
    return slot_newTab(window, 0, 0, PreviewConfigParam(), ParamMap());
}

void WidgetManager::slot_closePreviewWindow(int previewId)
{
    if (previewId > 0 && m_mapPreviewIds.contains(previewId))
        m_mapPreviewIds[previewId] = false;
}

void WidgetManager::slot_closeWnd(NavigationWidget *window)
{
    if (!window)
        return;
    QList<int> ids;
    window->getPreviewWinIds(ids);
    for (int id : qAsConst(ids))
        slot_closePreviewWindow(id);
    m_listWindows.removeAll(window);
    window->hide();
    window->deleteLater();
    publishWindows();
    scheduleSave();
}

void WidgetManager::slot_starDrag(int index, NavigationWidget *source)
{
    m_nDragIndex = index;
    m_pDragSource = source;
    m_pOverlay->show();
}

void WidgetManager::slot_drop(QEvent *event)
{
    auto *drop = static_cast<QDropEvent *>(event);
    if (!drop)
        return;
    for (NavigationWidget *window : windows())
        if (window->dropPage(drop))
            return;
    slot_endDrag(-1, m_pOverlay->mapToGlobal(drop->pos()), nullptr);
}

void WidgetManager::dropAt(const QPoint &globalPos)
{
    for (NavigationWidget *window : windows())
        if (window->getTabWidget()->dropAt(globalPos))
            return;
    slot_endDrag(-1, globalPos, nullptr);
}

QRect WidgetManager::droppedWindowGeometry(const QPoint &dropPos, const QRect &available,
                                           const QSize &minimum)
{
    QRect wanted(dropPos + QPoint(5, 5), QSize(1440, 900));
    if (available.isEmpty())
        return wanted;
    wanted.setSize(wanted.size().boundedTo(available.size()).expandedTo(minimum));
    wanted.moveLeft(
            qMax(available.left(), qMin(wanted.left(), available.right() - wanted.width() + 1)));
    wanted.moveTop(
            qMax(available.top(), qMin(wanted.top(), available.bottom() - wanted.height() + 1)));
    return wanted;
}

namespace {

// The available area of the screen the drop point is on (else the primary screen's).
QRect availableAreaAt(const QPoint &pos)
{
    QScreen *screen = QGuiApplication::screenAt(pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect placeDroppedWindow(const QPoint &pos, const QWidget *window)
{
    return WidgetManager::droppedWindowGeometry(pos, availableAreaAt(pos),
                                                window ? window->minimumSize() : QSize());
}

} // namespace

void WidgetManager::moveTabToWindow(int dragIndex, const QPoint &pos, NavigationWidget *source,
                                    NavigationWidget *target)
{
    target->setGeometry(placeDroppedWindow(pos, target));
    target->show();
    target->takePageFrom(dragIndex, source);
}

void WidgetManager::closeWindowIfEmpty(NavigationWidget *source)
{
    if (!source)
        return;
    if (!source->restoreCurrentAfterDrag()) {
        m_listWindows.removeAll(source);
        if (source == m_pMainWindow)
            m_pMainWindow.clear();
        source->hide();
        source->deleteLater();
    }
    publishWindows();
}

NavigationWidget *WidgetManager::createWindow(const QRect &geometry)
{
    auto *window = new NavigationWidget();
    window->setMainFlag(false);
    window->initForm();
    window->setGeometry(geometry);
    window->show();
    connectWindow(window, false);
    connect(window, &NavigationWidget::moveNavigatiomWidget, window->getTabWidget(),
            &TabWidget::slot_moveNavigatiomWidget, Qt::UniqueConnection);
    m_listWindows.append(window);
    publishWindows();
    return window;
}

void WidgetManager::slot_endDrag(int index, const QPoint &pos, NavigationWidget *target)
{
    if (m_nDragIndex < 0 || !m_pDragSource) {
        m_pOverlay->hide();
        return;
    }
    NavigationWidget *source = m_pDragSource;
    if (index >= 0 && target) {
        if (target == source && index == m_nDragIndex) {
            m_pOverlay->hide();
            m_nDragIndex = -1;
            m_pDragSource.clear();
            source->getTabWidget()->restoreCurrentAfterDrag();
            return;
        }
        if (target == source) {
            TabWidget *tabs = source->getTabWidget();
            const int to = qMin(index, tabs->count() - 1);
            tabs->tabBar()->moveTab(m_nDragIndex, to);
            tabs->setDropIndex(to);
            source->setGeometry(placeDroppedWindow(pos, source));
            source->show();
        } else {
            target->getTabWidget()->setDropIndex(index);
            moveTabToWindow(m_nDragIndex, pos, source, target);
        }
    } else {
        NavigationWidget *window = createWindow(placeDroppedWindow(pos, nullptr));
        // Placed again with its own minimum size, known once it is built.
        window->setGeometry(placeDroppedWindow(pos, window));
        window->takePageFrom(m_nDragIndex, source);
    }
    closeWindowIfEmpty(source);
    m_nDragIndex = -1;
    m_pDragSource.clear();
    m_pOverlay->hide();
}

void WidgetManager::scheduleSave()
{
    if (!m_bAutoSave || m_bSavePending)
        return;
    m_bSavePending = true;
    QTimer::singleShot(0, this, &WidgetManager::slot_saveConfigParam);
}

void WidgetManager::slot_saveConfigParam()
{
    m_bSavePending = false;
    QVector<PreviewConfigParam> records;
    for (NavigationWidget *window : windows())
        records += window->getTabWidget()->collectOpenPages();
    ShellLastSaveFile file;
    file.setFilePath(ShellLastSaveFile::defaultFilePath());
    file.replaceAll(records);
}

#include "moc_WidgetManager.cpp"
