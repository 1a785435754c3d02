/*
 * Finds out whether translucent windows blend by asking, over a short-lived X connection of its
 * own, who owns the compositing selection of the default screen. A failure on the way counts as no
 * blending.
 */
#include "media/configpreview/OverlayCompositing.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdlib>

#include <xcb/xcb.h>

bool OverlayCompositing::windowsBlend()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screen);
    if (!connection || xcb_connection_has_error(connection)) {
        // xcb hands back a connection object even when connecting failed, and that object still
        // has to be released.
        if (connection)
            xcb_disconnect(connection);
        return false;
    }
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    bool owned = false;
    // The 1 means "only if it exists": a name nobody has interned yields XCB_ATOM_NONE, and no
    // owner is asked for.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()),
            nullptr);
    if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
                connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
        owned = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
    }
    std::free(atom);
    xcb_disconnect(connection);
    return owned;
}
