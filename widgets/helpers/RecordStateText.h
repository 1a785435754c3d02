#pragma once

#include <QString>

// The recording state of a channel (0 not recording, 1 recording) as text; with html, a
// state dot and the text in the list's grey. Device lists and recorder pages share it.
QString recordStateText(int state, bool html);
