#pragma once

#include <QLayout>
#include <QList>
#include <QMargins>
#include <QStyle>

// Lays its widgets out left to right and wraps into rows. A negative horizontal
// spacing spreads the columns so the cards of a row fill the width.
class KtFlowLayout : public QLayout
{
    Q_OBJECT
public:
    KtFlowLayout(QWidget *parent, const QMargins &margins, int hSpacing, int vSpacing,
                 int minColumnGap);
    ~KtFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

    bool switchItemAt(int from, int to);
    int indexAt(const QPoint &point) const;

    int horizontalSpacing() const { return m_nHSpacing; }
    int verticalSpacing() const { return m_nVSpacing; }

    // Column gap used for a widget of the given width in a row of the given width.
    static int spreadGap(int rowWidth, int widgetWidth, int minColumnGap);

public slots:
    void doClearFocus();

private:
    int doLayout(const QRect &rect, bool place) const;
    int smartSpacing(QStyle::PixelMetric pm) const;

    QList<QLayoutItem *> m_objItems;
    int m_nHSpacing;
    int m_nVSpacing;
    int m_nMinColumnGap;
    int m_nLastFrom = 0;
    int m_nLastTo = 0;
};
