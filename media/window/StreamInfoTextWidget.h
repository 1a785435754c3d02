#pragma once

#include <QWidget>

#include <functional>

class QLabel;

// The stream-information overlay of a video window: codec, size and frame rate in white, the
// bit rate in orange. A frameless translucent tool window the video window moves over itself.
// The live view may install a richer overlay with setFactory; create() makes this plain one
// until then.
class StreamInfoTextWidget : public QWidget
{
    Q_OBJECT
public:
    using Factory = std::function<StreamInfoTextWidget *(QWidget *parent)>;

    explicit StreamInfoTextWidget(QWidget *parent = nullptr);
    ~StreamInfoTextWidget() override;

    static StreamInfoTextWidget *create(QWidget *parent);
    static void setFactory(Factory factory);

    virtual void setSecondLabelVisible(bool visible);
    virtual bool isSecondLabelVisible() const;
    virtual QString firstText() const;
    virtual QString secondText() const;
    virtual void setFirstText(const QString &text);
    virtual void setSecondText(const QString &text);
    virtual void setSplitMode(int splitMode);
    /// Kept for the callers; the overlay keeps its own font.
    virtual void setTextFont(const QFont &font);

protected:
    virtual void relayout();

    QLabel *m_pInfoLabel = nullptr;
    QLabel *m_pKbsLabel = nullptr;
    int m_nSplitMode = 0;
    bool m_bKbsVisible = true;
};
