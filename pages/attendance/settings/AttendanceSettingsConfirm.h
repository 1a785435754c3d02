#pragma once

#include <functional>
#include <QString>

class KtMessageDialog;

// The delete questions of the attendance settings pages: 1 confirmed, 0 cancelled. A page
// answers through its injected confirmation when it has one (tests), else through its
// question dialog in a local event loop.
namespace AttendanceSettingsConfirm {
using Confirmation = std::function<int(const QString &title, const QString &text)>;

int ask(KtMessageDialog *dialog, const Confirmation &injected, const QString &title,
        const QString &text);
} // namespace AttendanceSettingsConfirm
