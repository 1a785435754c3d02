#pragma once

#include "app/ui/BaseWidget.h"

#include <QVector>

// Base of the operator panels that follow the selected video window of a grid (PTZ and
// picture panels of the live view, the layout bar). A panel announces itself with sendServer;
// the grid registers it with its window factory, which then tells it about every selection.
class liveviewOperatorWinWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit liveviewOperatorWinWidget(QWidget *parent = nullptr);
    ~liveviewOperatorWinWidget() override;

    int selectedChannelId() const { return m_nChannelId; }
    int selectedPlayState() const { return m_nPlayState; }

public slots:
    virtual void setSelectedWindow(const int &channelId, const int &playState,
                                   const bool &touring) = 0;
    virtual void start3D(const int &channelId, const int &playState, QVector<int> area) = 0;

signals:
    void sendServer(liveviewOperatorWinWidget *panel);

protected:
    int m_nChannelId = -1;
    int m_nPlayState = -1;
    bool m_bOperable = false;
    bool m_bRefreshOnShow = true;
};
