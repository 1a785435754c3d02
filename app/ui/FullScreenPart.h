#pragma once

#include <functional>

class QWidget;

// A part of a page (a video grid, a page's main part, a map) that goes full screen as a window
// of its own over the whole screen, and comes back into its page. The view calls follow() each
// time it enters or leaves full screen, with that part and its own way back:
//  - while it is full screen, Escape pressed anywhere in it runs `leave` (whatever part of it
//    holds the focus), as it does in every full-screen view of the client, and the part is
//    raised and made active so that it takes the keys;
//  - back in its page, the window system's late word on where the window was (a window
//    manager configures a window it managed after the part left it) does not move the part:
//    its page's layout places it again, or it keeps the place it was given.
namespace FullScreenPart {

void follow(QWidget *part, bool fullScreen, const std::function<void()> &leave);

// Whether Escape leaves `part` now (tests).
bool isEscapeArmed(const QWidget *part);

} // namespace FullScreenPart
