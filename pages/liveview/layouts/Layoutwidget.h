#pragma once

#include "media/toolbox/ToolBoxLayoutPage.h"
#include "widgets/layout/KtLayoutInfo.h"

#include "platform/parlex/generated/ParlexDevicemgmt.h"

#include <QVariant>
#include <QVector>

class KtListWidget;
class QHBoxLayout;

// The tool box's list of the operator's saved layouts. A double click applies a layout to the
// live grid (sendSelectedLayout with its windows, split mode and dwell); layouts added,
// changed or deleted anywhere in the client, and devices removed from the platform, are
// followed at once. Rows are matched by layout id, so same-named layouts stay apart.
class Layoutwidget : public ToolBoxLayoutPage
{
    Q_OBJECT
public:
    explicit Layoutwidget(QWidget *parent = nullptr);
    ~Layoutwidget() override;

    void initForm() override;
    void retranslateTexts() override { }
    void doAfterWidgetShow() override;
    int getLayoutId() override { return m_nLayoutId; }
    void setLayoutId(int layoutId) override { m_nLayoutId = layoutId; }
    void disconnectSignals() override;

    /// Lists the layouts (through KtLayoutManager) and follows its change signals.
    void loadLayouts(QVector<KtLayoutInfo> &out);

    KtListWidget *listWidget() const { return m_pListWidget; }
    KtLayoutInfo selectedLayout() const { return m_objSelected; }

public slots:
    void slot_selectedLayout(QVariant p_data);
    void slot_addLayoutInfo(KtLayoutInfo &p_info, const int &p_nFunctionId);
    void slot_updateLayoutInfo(KtLayoutInfo p_layoutInfo);
    void slot_deleteLayoutInfo(QVector<KtLayoutInfo> p_vecLayoutId);
    void slot_signalDeviceInfoChanged(ParlexDevice device, ParlexOperatorType kind);
    void slot_clearSelectLayout() override;

private:
    void appendItem(const KtLayoutInfo &layout, bool selected);

    QHBoxLayout *m_pHorizontalLayout = nullptr;
    KtListWidget *m_pListWidget = nullptr;
    KtLayoutInfo m_objSelected;
};
