#pragma once

#include "app/ui/BaseWidget.h"

#include <QString>

class FormDevConfigWidget;
class FormDevTreeWidget;
class QHBoxLayout;
class QLabel;
class QResizeEvent;

// The device configuration page (function id 16): the configuration tree on the left, the
// configuration area on the right, and a message panel in the area's place while there is
// nothing to configure (no device, or the chosen one is not online). Other pages open it with a
// parameter map: "deviceUid" (and "tabIndex"), or "type" with "devId" / "channelId" and
// "codeId".
class DevConfigWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 16;

    explicit DevConfigWidget(QWidget *parent = nullptr);
    ~DevConfigWidget() override;

    void processSpecialParam(const ParamMap &params) override;
    void initForm() override;
    // Re-fits the overlays of the configuration previews (the navigation window moved).
    Q_INVOKABLE void refreshVideoOverlays();

    FormDevTreeWidget *treeWidget() const { return m_pTreeWidget; }
    FormDevConfigWidget *configWidget() const { return m_pConfigWidget; }
    BaseWidget *messageWidget() const { return m_pMsgWidget; }
    QLabel *messageLabel() const { return m_pMsgLabel; }

public slots:
    void showOrHideDevConfigAreaSlot(bool show, QString text);
    void deviceErrorInfoSlot();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void centreLabel();

    QHBoxLayout *m_pHorizontalLayout = nullptr;
    QHBoxLayout *m_pHorizontalLayout2 = nullptr;
    FormDevTreeWidget *m_pTreeWidget = nullptr;
    FormDevConfigWidget *m_pConfigWidget = nullptr;
    BaseWidget *m_pMsgWidget = nullptr;
    QLabel *m_pMsgLabel = nullptr;
};
