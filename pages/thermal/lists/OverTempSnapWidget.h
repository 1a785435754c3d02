#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexFace.h"

#include <QDateTime>
#include <QPointer>
#include <QVector>

#include <functional>

class OverTempSnapItem;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QVBoxLayout;

// The strip of over-temperature snapshots under the screening page's video: the newest card
// at the left, at most 30 cards. A card opens the over-temperature processing dialog, the
// person editor or a search by its picture; processed alarms remove their cards; a clear
// button over the strip's top right corner removes them all.
class OverTempSnapWidget : public BaseWidget
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit OverTempSnapWidget(QWidget *parent = nullptr);
    ~OverTempSnapWidget() override;

    void retranslateTexts() override;

    void appendPersonInfo(QString picturePath, const ParlexSnapTargetSource &record);

    int count() const;
    OverTempSnapItem *itemAt(int row) const;
    QListWidget *listWidget() const { return m_ui.listWidget; }
    QPushButton *clearButton() const { return m_pClearPushButton; }
    QTimer *badgeTimer() const { return m_pTimer; }
    QWidget *processDialog() const { return m_pProcessDialog; }
    QWidget *personEditor() const { return m_pEnterPerson; }
    // The time cards are created and aged by (tests replace it).
    void setClock(Clock clock) { m_fnClock = std::move(clock); }

    static constexpr int kMaxCount = 30;

signals:
    void signalSearch(QString url);
    void signalStopSnapRefresh();

public slots:
    void slotOverTempAlarmProcessFinished(QVector<ParlexSnapTargetSource> snapSourceVec);
    void slot_clearOverTempSnapPicture();
    void slot_handleOverTimeSnap();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotPicLabClicked();
    void slotOverTemp();
    void slotSearch();

private:
    void removeRow(int row);
    OverTempSnapItem *cardOf(QObject *object) const;
    void openPersonEditor(const QString &picturePath);
    void openProcessDialog(const ParlexSnapTargetSource &record);
    QDateTime now() const;

    struct Ui
    {
        QVBoxLayout *verticalLayout_2 = nullptr;
        QVBoxLayout *verticalLayout = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QLabel *infoLabel = nullptr;
        QWidget *widget = nullptr;
        QVBoxLayout *verticalLayout_3 = nullptr;
        QListWidget *listWidget = nullptr;
    };
    Ui m_ui;
    QTimer *m_pTimer = nullptr;
    QPushButton *m_pClearPushButton = nullptr;
    QWidget *m_pProcessDialog = nullptr;
    QPointer<QWidget> m_pEnterPerson;
    Clock m_fnClock;
};
