#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// Saved state of one open video page (written to and read from the open-tabs file).
struct LastSaveInfo
{
    QString UUID; // positive preview-window id for live view, -1 to -6 for other video pages
    QString LayoutId; // decimal text, "-1" when none
    QString LayoutMode;
    QVector<QPair<int, int>> LayoutInfo; // channel id, window id
    // A user-notify preview: 1 marks a preview state; the seconds it lasts (0: no end
    // timer); true starts the preview, false stops it.
    int userNotify = 0;
    int notifyDuration = 0;
    bool notifyStart = true;
};
