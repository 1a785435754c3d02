#pragma once

#include <QList>
#include <QString>
#include <QVector>

// Description of one paged-table column.
struct KtTableColumn
{
    QString m_strName; // header text, already translated
    double m_dWidthRatio = 0.0; // share of the free width
    int m_nSortType = 0; // sort kind of KtTableWidgetItem

    KtTableColumn() = default;
    KtTableColumn(const QString &name, double ratio, int sortType = 0)
        : m_strName(name)
        , m_dWidthRatio(ratio)
        , m_nSortType(sortType)
    {
    }

    // Widths of every column for a view of the given width: an index column takes 85
    // pixels, an operator column (any default type but None and Progress) 240, the
    // others share the rest by their ratios; the last ratio column is widened so the
    // columns fill the view less two pixels.
    static QVector<int> computeWidths(int viewWidth, const QList<KtTableColumn> &columns,
                                      bool indexColumn, int operatorType);

    static const int IndexColumnWidth = 85;
    static const int OperatorColumnWidth = 240;
};
