#pragma once

#include <QWidget>

class KtLoaddingWidget;
class QLabel;
class QPushButton;

// What covers a part of a page while it waits for the server: the busy spinner in its middle
// with a busy pointer (the part takes no clicks meanwhile), or, once the wait failed, the
// failure's text with a Retry button. A child of the part it covers, always as large as the
// part; hidden when nothing is awaited.
class KtWaitingOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit KtWaitingOverlay(QWidget *part);
    ~KtWaitingOverlay() override;

    void showBusy();
    // The failure's text; Retry only when the part can ask again.
    void showMessage(const QString &text, bool retry);
    void hideOverlay();

    bool isBusyShown() const;
    bool isMessageShown() const;
    QString messageText() const;
    QPushButton *retryButton() const { return m_pRetry; }
    KtLoaddingWidget *spinner() const { return m_pSpinner; }

signals:
    void retryClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void cover();
    void fitBox();
    void retranslateTexts();

    QWidget *m_pBox = nullptr;
    QLabel *m_pText = nullptr;
    QPushButton *m_pRetry = nullptr;
    KtLoaddingWidget *m_pSpinner = nullptr;
    bool m_bBusy = false;
};
