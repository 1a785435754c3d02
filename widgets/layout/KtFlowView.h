/*
 * Declares the card view, which hands ordering and hit tests to its flow layout and keeps the
 * scroll area and root sized around it.
 */
#pragma once

#include "app/ui/BaseWidget.h"

#include <QMargins>

class QScrollArea;
class KtFlowLayout;

// Any number of cards in a vertically scrolling area laid out by a KtFlowLayout.
class KtFlowView : public BaseWidget
{
    Q_OBJECT
public:
    KtFlowView(QWidget *parent, QMargins margins, int hSpacing, int vSpacing, int minColumnGap);

    void addWidget(QWidget *card);
    void clear();
    int count() const;
    int indexAt(const QPoint &point) const;
    QWidget *widgetAt(const QPoint &point) const;
    void removeItemAt(int index);
    bool switchItemAt(int from, int to);
    // Repeats the layout at the current size, for changes that bring no resize event, such as a
    // new height mode.
    void relayout();
    void relayout(QSize size);
    // Stored only; the next relayout() applies it. 1 lets the view grow to its content, other
    // values scroll.
    void setHeightMode(int mode) { m_nHeightMode = mode; }
    QPoint mapToRoot(const QPoint &point) const;

    KtFlowLayout *flowLayout() const { return m_pLayout; }
    QWidget *rootWidget() const { return m_pRoot; }
    QScrollArea *scrollArea() const { return m_pScrollArea; }

protected:
    void initForm() override;
    void doAfterWidgetHide() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QMargins m_objMargins;
    int m_nHSpacing;
    int m_nVSpacing;
    int m_nMinColumnGap;
    // This and the two pointers below are null until initForm() has run.
    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pRoot = nullptr;
    KtFlowLayout *m_pLayout = nullptr;
    int m_nHeightMode = 0;
};
