#pragma once
// A video window for the tests: counts what the base calls of its subclass hooks.

#include "media/window/VideoSubWin.h"

#include <QMenu>

class TestVideoWindow : public VideoSubWin
{
    Q_OBJECT
public:
    explicit TestVideoWindow(QWidget *parent = nullptr)
        : VideoSubWin(parent)
        , m_menu(this)
    {
    }

    int closes = 0;
    QVector<bool> snapshotStates;

    void setContinuousSnapshotState(const bool &on) override { snapshotStates.append(on); }
    /// As if a stream-information request with this handle were in flight.
    void awaitStreamInfo(long handle) { m_nStreamInfoRequest = handle; }

public slots:
    void slot_close() override
    {
        ++closes;
        VideoSubWin::slot_close();
    }

protected:
    QMenu *getMenu() override { return &m_menu; }

private:
    QMenu m_menu;
};
