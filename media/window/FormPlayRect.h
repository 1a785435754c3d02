#pragma once

#include "app/ui/BaseWidget.h"

class QVBoxLayout;
class TransparentRectWidget;

// The play rectangle of a video window: its native window is handed to the player library,
// which draws the pictures straight into it. Without video the style sheet shows the logo by
// the property "stated" ("unSelected", "selected"); "playing" shows nothing of its own.
class FormPlayRect : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormPlayRect(QWidget *parent = nullptr);
    ~FormPlayRect() override;

    /// Switches Qt's painting of the rectangle only when the value changes.
    void setPlayUpdatesEnabled(bool enabled);
    bool playUpdatesEnabled() const { return m_bUpdatesEnabled; }
    /// Shows the zoom rectangle (play-rectangle coordinates) when it lies inside.
    void showZoomRect(const QRect &rect);
    void setZoomRectVisible(bool visible);
    TransparentRectWidget *zoomRectWidget() const { return m_pZoomRect; }
    QString stated() const;

public slots:
    void slot_showNoVideoWidget(const QString &name);

private:
    TransparentRectWidget *m_pZoomRect = nullptr;
    bool m_bUpdatesEnabled = true;
    QVBoxLayout *m_pLayout = nullptr;
};
