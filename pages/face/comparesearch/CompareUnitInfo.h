#pragma once

#include <QMetaType>
#include <QString>

// What one comparison card shows: the grid cell, the similarity ring, the library face with its
// texts and the snapshot with its camera and temperature.
struct CompareUnitInfo
{
    int nRow = 0;
    int nColumn = 0;
    int nSimilarity = 0;
    int nTemperatureState = 0;
    QString strTime;
    QString strPersonPic;
    QString strName;
    QString strLibrary;
    QString strLibraryFullName;
    int nFlag1 = 1;
    QString strSnapPic;
    QString strChannelName;
    QString strTemperature;
    int nFlag2 = 1;
};
Q_DECLARE_METATYPE(CompareUnitInfo)
