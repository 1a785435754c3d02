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
    QVector<QPair<int, int>> LayoutInfo; // window index, channel id
    int nSaved = 0;
    int nExtra = 0;
    int nNotify = 1;
};
