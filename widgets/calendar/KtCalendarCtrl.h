#pragma once

#include <QColor>
#include <QDate>
#include <QFrame>
#include <QVector>

class KtDayButton;
class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;

// Compact month calendar: previous/next month buttons, a month button with a menu of
// the twelve months, a year button that turns into a spin box, weekday names and 42
// day cells starting on the Sunday on or before the first of the month. Days can
// carry a record mark (setRecordDays); every month change clears the marks and sets
// isMonthChanged() until the owner marks the days of the new month again.
// Years are kept within 1999..2035. Call initCalendar() once after construction.
class KtCalendarCtrl : public QFrame
{
    Q_OBJECT
public:
    static const int MinYear = 1999;
    static const int MaxYear = 2035;

    explicit KtCalendarCtrl(QWidget *parent = nullptr);

    bool initCalendar();
    QDate selectedDate() const { return m_currentDate; }
    QDate highlightedDate() const { return m_highlightedDate; }
    void setDate(const QDate &date);
    void setSelectedDate(const QDate &date);
    void setRecordDays(const QVector<QDate> &days);
    void clearRecordDays();
    bool isMonthChanged() const { return m_bMonthChanged; }
    QVector<KtDayButton *> dayButtons() const { return m_vecDayButtons; }

signals:
    void yearChanged(QDate date);
    void monthChanged(QDate date);
    void dayChanged(QDate date);
    void selectDayChanged(QDate date);

public slots:
    void selectDayClicked(QDate p_objDate);
    void minusMonthClicked();
    void addMonthClicked();
    void initYMCtrl();
    void createDayButtons();
    bool initForm();
    void on_pushButtonYear_clicked();
    void on_spinBoxYear_editingFinished();
    void onMonthActionTriggered(QAction *p_pAction);
    void enableMouse();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    KtDayButton *createDayButton(const QString &name);
    void layoutDayButtons();
    KtDayButton *dayButtonOf(const QDate &date) const;
    bool refreshDays();
    bool updateYearMonthText();
    void showDate(const QDate &date);
    void retranslate();
    // (year, month, day), the day stepped down towards 28 until the date exists.
    static QDate clampedDate(int year, int month, int day);

    QDate m_currentDate;
    QDate m_highlightedDate;
    QColor m_dayColor;
    QVector<KtDayButton *> m_vecDayButtons;
    bool m_bMonthChanged = false;
    bool m_bInitialised = false;

    QPushButton *m_pPreMonthButton = nullptr;
    QPushButton *m_pNextMonthButton = nullptr;
    QHBoxLayout *m_pDateLayout = nullptr;
    QPushButton *m_pButtonMonth = nullptr;
    QLabel *m_pLabelSeperator = nullptr;
    QPushButton *m_pButtonYear = nullptr;
    QSpinBox *m_pSpinBoxYear = nullptr;
    QVector<QLabel *> m_vecWeekLabels;
    QGridLayout *m_pGridLayout = nullptr;
    QMenu *m_pMonthMenu = nullptr;
};
