#pragma once

#include <QMenu>

// Context menu of the tray icon: show window, separator, quit (texts re-read on a
// language switch).
class TrayMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TrayMenu(QWidget *parent = nullptr);

    QAction *showAction() const { return m_pShowAction; }
    QAction *quitAction() const { return m_pQuitAction; }

signals:
    void showWindow();
    void quitApp();

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildActions();

    QAction *m_pShowAction = nullptr;
    QAction *m_pQuitAction = nullptr;
};
