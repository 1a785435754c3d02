#pragma once

#include <QString>
#include <QWidget>

class QEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// One chip of a flowing strip of names (person types): a name with a small delete button
// (mode 1), or, in mode 2, the trailing add chip whose field takes a new name. The field stays
// disabled until it is clicked and is cleared and disabled again after each commit (Return or
// leaving it). The chip asks nothing of the platform: it reports deleteTab and addTab.
class KtTabsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KtTabsWidget(QWidget *parent = nullptr);

    void setTabInfo(const QString &text, int id);
    void setTabMode(int mode);

    int tabMode() const { return m_nMode; }
    int tabId() const { return m_nId; }
    QString tabText() const { return m_strText; }
    QLineEdit *lineEdit() const { return m_pLineEdit; }
    QPushButton *deleteButton() const { return m_pButtonDelete; }

signals:
    void deleteTab(int tabid);
    void addTab(QString tabName);

public slots:
    void on_pushButtonDelete_clicked();
    void slotAddTab();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_nMode = 1;
    QString m_strText;
    int m_nId = -99999;
    QLabel *m_pLabel = nullptr;
    QPushButton *m_pButtonDelete = nullptr;
    QLineEdit *m_pLineEdit = nullptr;
    QLabel *m_pLabelAdd = nullptr;
};
