#pragma once

#include "app/ui/BaseWidget.h"

#include <QMap>
#include <QRect>
#include <QVariant>

class QListWidget;
class QPushButton;
class QScrollBar;

// One window of the layout preview: the channels given to it as numbered rows ("1:Gate"),
// in tour order. While editable a hovered row shows a close button, and a row's text can be
// dragged onto another row to change the order. Row data: QPair<int,int> (channel id,
// window number).
class LayoutSubWin : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 25;
    static constexpr int BarSize = 17;
    static constexpr int DataRole = Qt::UserRole + 1;

    explicit LayoutSubWin(QWidget *parent = nullptr);
    ~LayoutSubWin() override;

    void initForm() override;
    void createChildren();
    int insertRow(int row, const QString &text);
    void setRowData(int row, const QVariant &data);
    QVariant rowData(int row) const;
    QString rowText(int row) const;
    int rowCount() const;
    void takeRow(int row);
    void clearRows();
    QList<QVariant> allRowData() const;
    void setEditable(bool editable);
    bool isEditable() const { return m_bEditable; }
    void renumberRows();
    /// Moves row `from` as a release at `to` would (see mouseReleaseEvent); true when moved.
    bool dropRowOn(int from, int to);
    /// Lays the rows out now (painting does it when needed).
    void relayoutRows();

    QScrollBar *verticalBar() const { return m_pVBar; }
    QScrollBar *horizontalBar() const { return m_pHBar; }
    QPushButton *closeButton() const { return m_pCloseButton; }
    int hoveredRow() const { return m_nHoverRow; }
    void setHoveredRow(int row);
    QRect textRect(int row) const { return m_mapTextRects.value(row); }

signals:
    void removeChannel(QVariant data);

public slots:
    void DeleteButtonClicked();
    void VScrollValueChanged(int pos);
    void HScrollValueChanged(int pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeCloseButton(int row);
    int rowAt(const QPoint &pos) const;
    int textRowAt(const QPoint &pos) const;
    void moveRow(int from, int to);
    void changed();

    QPushButton *m_pCloseButton = nullptr;
    QListWidget *m_pRows = nullptr;
    QScrollBar *m_pHBar = nullptr;
    QScrollBar *m_pVBar = nullptr;
    QMap<int, QRect> m_mapTextRects;
    QMap<int, QRect> m_mapRowRects;
    QRect m_rectContent;
    bool m_bDirty = false;
    int m_nRowHeight = RowHeight;
    int m_nHoverRow = -1;
    int m_nHOffset = 0;
    int m_nVOffset = 0;
    int m_nCenterOffset = 0;
    bool m_bHBar = false;
    bool m_bVBar = false;
    bool m_bDragging = false;
    bool m_bEditable = true;
};
