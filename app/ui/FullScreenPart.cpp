#include "app/ui/FullScreenPart.h"

#include <QEvent>
#include <QKeySequence>
#include <QLayout>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace {

const char kShortcutName[] = "fullScreenEscape";
const char kKeeperName[] = "fullScreenPlaceKeeper";

QShortcut *shortcutOf(const QWidget *part)
{
    return part
            ? part->findChild<QShortcut *>(QLatin1String(kShortcutName), Qt::FindDirectChildrenOnly)
            : nullptr;
}

// Puts the part back where its page wants it when the window system moves or resizes it after
// it stopped being a window.
class PlaceKeeper : public QObject
{
public:
    explicit PlaceKeeper(QWidget *part)
        : QObject(part)
        , m_pPart(part)
    {
        setObjectName(QLatin1String(kKeeperName));
        part->installEventFilter(this);
    }

    void setBack(bool back)
    {
        m_bBack = back;
        if (back && m_pPart)
            m_objPlace = m_pPart->geometry();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_pPart && m_bBack && event->spontaneous() &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            !m_pPart->isWindow())
            placeAgain();
        return false;
    }

private:
    void placeAgain()
    {
        const QRect moved = m_pPart->geometry();
        QWidget *page = m_pPart->parentWidget();
        if (page && page->layout()) {
            page->layout()->invalidate();
            page->layout()->activate();
        }
        // A part the layout does not place keeps the place it was given when it came back.
        if (m_pPart->geometry() == moved && moved != m_objPlace)
            m_pPart->setGeometry(m_objPlace);
    }

    QPointer<QWidget> m_pPart;
    QRect m_objPlace;
    bool m_bBack = false;
};

} // namespace

namespace FullScreenPart {

void follow(QWidget *part, bool fullScreen, const std::function<void()> &leave)
{
    if (!part)
        return;
    QShortcut *shortcut = shortcutOf(part);
    if (!shortcut) {
        shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), part);
        shortcut->setObjectName(QLatin1String(kShortcutName));
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
    }
    QObject::disconnect(shortcut, &QShortcut::activated, nullptr, nullptr);
    if (leave)
        QObject::connect(shortcut, &QShortcut::activated, part, leave);
    shortcut->setEnabled(fullScreen);
    auto *keeper =
            part->findChild<PlaceKeeper *>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new PlaceKeeper(part);
    keeper->setBack(!fullScreen);
    if (fullScreen) {
        part->raise();
        part->activateWindow();
    }
}

bool isEscapeArmed(const QWidget *part)
{
    const QShortcut *shortcut = shortcutOf(part);
    return shortcut && shortcut->isEnabled();
}

} // namespace FullScreenPart
