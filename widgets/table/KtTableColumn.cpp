/*
 * Gives out fixed widths first, then divides the remainder by ratio.
 */
#include "widgets/table/KtTableColumn.h"

#include "widgets/table/KtOperatorType.h"

QVector<int> KtTableColumn::computeWidths(int viewWidth, const QList<KtTableColumn> &columns,
                                          bool indexColumn, int operatorType)
{
    int n = columns.size();
    QVector<int> widths(n, 0);
    if (n == 0)
        return widths;
    int freeWidth = viewWidth;
    int used = 0;
    int first = 0;
    if (indexColumn) {
        widths[0] = IndexColumnWidth;
        freeWidth -= IndexColumnWidth;
        used += IndexColumnWidth;
        first = 1;
    }
    // The last test keeps a lone index column from being overwritten.
    if (operatorType != KtOperatorNone && operatorType != KtOperatorProgress && n - 1 >= first) {
        widths[n - 1] = OperatorColumnWidth;
        freeWidth -= OperatorColumnWidth;
        used += OperatorColumnWidth;
        // From here n - 1 is the last ratio column.
        n -= 1;
    }
    for (int i = first; i < n; ++i) {
        const int w = static_cast<int>(columns.at(i).m_dWidthRatio * freeWidth);
        widths[i] = w;
        used += w;
    }
    // Takes up the rounding loss: for 1000 pixels with both fixed columns and two ratios of 0.5,
    // the widths are 85, 337, 336 and 240.
    if (n > first && used < viewWidth)
        widths[n - 1] = viewWidth - (used - widths[n - 1]) - 2;
    return widths;
}
