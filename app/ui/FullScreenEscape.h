#pragma once

#include <functional>

class QWidget;

// Escape leaves a full-screen view, as it does every full-screen view of the client. A view
// that makes a part of itself a window over the whole screen calls follow() each time it
// enters or leaves full screen, with that window and its own way back: while it is full
// screen, an Escape pressed anywhere in that window runs `leave` (whatever part of it holds
// the focus), and the window is raised and made active so that it takes the keys. Back in
// its page the shortcut is off.
namespace FullScreenEscape {

void follow(QWidget *window, bool fullScreen, const std::function<void()> &leave);

// Whether Escape leaves `window` now (tests).
bool isArmed(const QWidget *window);

} // namespace FullScreenEscape
