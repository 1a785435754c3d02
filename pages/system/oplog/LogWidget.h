#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"
#include "widgets/tree/Node.h"

#include <vector>
#include <QDateTime>
#include <QHash>

class CalendarWidget;
class KtCheckboxComboBox;
class KtPageToolView;
class KtTableView;
class PagedListWait;
class QLabel;
class QLineEdit;
class QPushButton;

// The operation log page (function id 6): one page of the platform's log at a time, searched
// by a time range, the log types and their options, and a keyword on the remark.
class LogWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit LogWidget(QWidget *parent = nullptr);

    // Option items of the checked types, in type order; every option when no type is checked.
    QVector<Node> getLogOptions() const;
    // The option ids a search sends: the checked options, else those of getLogOptions().
    std::vector<int> searchOptionIds() const;
    // The cells of one entry, numbered `rowNumber`.
    static KtTableDataList makeRow(const ParlexLog &log, int rowNumber);

    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pager() const { return m_pPager; }
    PagedListWait *listWait() const { return m_pListWait; }
    KtCheckboxComboBox *typeList() const { return m_pComboBoxLogType; }
    KtCheckboxComboBox *optionList() const { return m_pComboBoxLogTypeOption; }
    QLineEdit *keyEdit() const { return m_pLineEditKey; }
    QLineEdit *timeEdit() const { return m_pLineEditTime; }
    CalendarWidget *calendar() const { return m_pCalendar; }
    // Searches the page sent (tests count them).
    int searchCount() const { return m_nSearchCount; }

    static const QString kTimeFormat;

public slots:
    void on_pushButtonSearch_clicked();
    void slotGoToPage(int pageNum, int pageSize);
    void slotDataTimeChanged(QDateTime begin, QDateTime end);
    void showKtCalendarWidget(bool checked);
    void slotChangeComboxitems();
    void slotUserLogProcessFinised();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

private:
    void buildForm();
    void setLabelTexts();
    void refillLists();
    QList<KtTableColumn> columns() const;

    QLabel *m_pLabelTime = nullptr;
    QLineEdit *m_pLineEditTime = nullptr;
    QLabel *m_pLabelLogType = nullptr;
    KtCheckboxComboBox *m_pComboBoxLogType = nullptr;
    QLabel *m_pLabelLogOrigin = nullptr;
    KtCheckboxComboBox *m_pComboBoxLogTypeOption = nullptr;
    QLabel *m_pLabelLogKey = nullptr;
    QLineEdit *m_pLineEditKey = nullptr;
    QPushButton *m_pButtonSearch = nullptr;
    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPager = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the table waiting for its page
    CalendarWidget *m_pCalendar = nullptr;

    std::vector<ParlexLog> m_vecLogs;
    ParlexUser m_objCurrentUser;
    QVector<Node> m_vecOptionItems;
    QHash<int, int> m_hashOptionType; // option id -> its type id
    int m_nSearchCount = 0;
};
