#pragma once

#include "widgets/table/KtOperatorType.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One cell of a paged-table row. The first cell of a row carries the row's live flag,
// data id and operator type; a cell with a data id is stored whole in its item
// (role Qt::UserRole + 1).
struct KtTableData
{
    bool m_bEnabled = false;
    QString m_strIcon;
    QString m_strText;
    QString m_strDataId;
    QString m_strPicture;
    QString m_strLabelText;
    QString m_strToolTip;
    int m_nOperatorType = KtOperatorNone;
};

// One row: one cell per column, left to right.
using KtTableDataList = QList<KtTableData>;

Q_DECLARE_METATYPE(KtTableData)
