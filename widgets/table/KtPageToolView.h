#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// Pager bar under a paged list: first / previous / next / last, the page and page-size
// drop-downs, the total and optionally the online and offline counts. Every navigation
// by the operator is reported once as signalGoToPage (1-based page, page size).
class KtPageToolView : public QWidget
{
    Q_OBJECT
public:
    explicit KtPageToolView(QWidget *parent = nullptr);

    void updateTexts();
    // Rebuilds the bar from a page answer without reporting any navigation.
    void setPageInfo(int pageCount, int currentPage, int pageSize, int total);
    int getCurrentPageIndex() const;
    int getPageSize() const;
    int getTotalCount() const;
    void setTotalCount(int total);
    // A new list is awaited: no total shows until its answer sets one. A list whose new page
    // failed and keeps its rows takes its total back (restoreTotal).
    void clearTotal();
    void restoreTotal();
    void setButtonsEnabled(bool enabled);
    void hideNavigation(bool hide);
    void hideTotal(bool hide);
    void setOnlineInfoVisible(bool visible);
    void setOnlineCount(int online, int offline);

    static int pageSizeForIndex(int index);
    static int indexForPageSize(int size);

signals:
    void signalGoToPage(int pageIndex, int pageSize);

private slots:
    void on_pushButtonFistPage_clicked();
    void on_pushButtonPrePage_clicked();
    void on_pushButtonNextPage_clicked();
    void on_pushButtonLast_clicked();
    void on_comboBoxPageSize_currentIndexChanged(int index);
    void on_comboBoxCurPage_currentIndexChanged(int index);

private:
    void setFrontEnabled(bool enabled);
    void setBackEnabled(bool enabled);

    QPushButton *m_pFirst = nullptr;
    QPushButton *m_pPrevious = nullptr;
    QComboBox *m_pCurPage = nullptr;
    QPushButton *m_pNext = nullptr;
    QPushButton *m_pLast = nullptr;
    QComboBox *m_pPageSize = nullptr;
    QLabel *m_pItemSum = nullptr;
    QLabel *m_pItemSumValue = nullptr;
    QLabel *m_pOnline = nullptr;
    QLabel *m_pOnlineValue = nullptr;
    QLabel *m_pOffline = nullptr;
    QLabel *m_pOfflineValue = nullptr;
    QString m_strClearedTotal;
};
