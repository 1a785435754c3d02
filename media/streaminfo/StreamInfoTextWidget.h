#pragma once

#include <QWidget>

#include <functional>

class CustomFontStyles;
class QHBoxLayout;

// The stream-information overlay of a video window: on the left the resolution and frame
// rate, on the right the bit rate, drawn as outlined captions whose size shrinks as the
// windows of the grid get smaller. A frameless translucent tool window the video window
// moves over itself.
class StreamInfoTextWidget : public QWidget
{
    Q_OBJECT
public:
    using Factory = std::function<StreamInfoTextWidget *(QWidget *parent)>;

    /// Where and how large a text was last drawn.
    struct Placement
    {
        int x = 0;
        int y = 0;
        int pointSize = 0;
    };

    explicit StreamInfoTextWidget(QWidget *parent = nullptr);
    ~StreamInfoTextWidget() override;

    static StreamInfoTextWidget *create(QWidget *parent);
    static void setFactory(Factory factory);

    /// Shows or hides the stream caption.
    void setStreamInfoVisible(bool visible);
    void setInfoText(const QString &text);
    void setKbpsText(const QString &text);
    QString infoText() const { return m_strInfoText; }
    QString kbpsText() const { return m_strKbpsText; }
    /// Draws both texts again when the mode changes; modes above 12 draw nothing.
    void setSplitMode(int splitMode);
    int splitMode() const { return m_nSplitMode; }

    // The video window's names for the same operations.
    virtual void setSecondLabelVisible(bool visible);
    virtual bool isSecondLabelVisible() const;
    virtual QString firstText() const { return infoText(); }
    virtual QString secondText() const { return kbpsText(); }
    virtual void setFirstText(const QString &text) { setInfoText(text); }
    virtual void setSecondText(const QString &text) { setKbpsText(text); }
    /// Kept for the callers; the captions choose their size from the split mode.
    virtual void setTextFont(const QFont &font);

    Placement infoPlacement() const { return m_objInfoPlacement; }
    Placement kbpsPlacement() const { return m_objKbpsPlacement; }
    /// Times a text was handed to a caption.
    int drawCount() const { return m_nDrawCount; }

private:
    void drawInfoText();
    void drawKbpsText();

    QHBoxLayout *m_pLayout = nullptr;
    CustomFontStyles *m_pStreamInfo = nullptr;
    CustomFontStyles *m_pKbs = nullptr;
    QString m_strInfoText;
    QString m_strKbpsText;
    int m_nSplitMode = -1;
    Placement m_objInfoPlacement;
    Placement m_objKbpsPlacement;
    int m_nDrawCount = 0;
};
