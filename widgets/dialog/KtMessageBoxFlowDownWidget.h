#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QSequentialAnimationGroup;

// The one process-wide toast: slides down from the top edge of a widget, shows a short
// coloured message for at least three seconds (longer texts longer) and hides itself.
class KtMessageBoxFlowDownWidget : public QWidget
{
    Q_OBJECT
public:
    enum MessageType { MessageSuccess = 1, MessageWarning = 2, MessageError = 3 };
    Q_ENUM(MessageType)

    ~KtMessageBoxFlowDownWidget() override;

    static void showMessage(const QString &text, QWidget *parent, MessageType type);
    static void hideMessage();
    // Hides the toast when it is shown on owner or inside it (its parent going away).
    static void hideMessageOf(QWidget *owner);
    // The toast in use, or null.
    static KtMessageBoxFlowDownWidget *current();

    static constexpr int SlideMs = 400;
    static constexpr int MinPauseMs = 2600;
    static constexpr int MaxPauseMs = 8000;
    // How long a message stays after its slide.
    static int pauseMs(const QString &message);

    static QString iconPath(int type);
    QString text() const;

    // Told of every message shown, with its type (tests count what an action said).
    using ShownObserver = std::function<void(const QString &text, int type)>;
    static void setShownObserver(ShownObserver observer);

public slots:
    void startShow(MessageType msgType, const QString &message);
    void stopShow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KtMessageBoxFlowDownWidget();

    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pLabelText = nullptr;
    QPointer<QSequentialAnimationGroup> m_pAnimation;

    static QPointer<KtMessageBoxFlowDownWidget> s_pInstance;
};
