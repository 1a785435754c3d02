#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/layout/KtLayoutInfo.h"

#include <QVector>

// What the tool box and the live-view page need of the saved-layout list. The list itself
// lives above the media layer; it derives from this class and registers its creator with
// KtToolBox::setLayoutPageCreator at start-up. Until then the tool box has no layout page.
class ToolBoxLayoutPage : public BaseWidget
{
    Q_OBJECT
public:
    explicit ToolBoxLayoutPage(QWidget *parent = nullptr);
    ~ToolBoxLayoutPage() override;

    int getLayoutId() override { return m_nLayoutId; }
    virtual void setLayoutId(int layoutId) { m_nLayoutId = layoutId; }
    virtual void disconnectSignals() { }

signals:
    void sendSelectedLayout(QVector<LayoutinfoStruct> windows, int mode, int pollingTime);
    void stopAllPlayer();

public slots:
    virtual void slot_clearSelectLayout() { }

protected:
    int m_nLayoutId = -1;
};
