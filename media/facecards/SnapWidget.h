#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexFace.h"

#include <QVector>

class Piclab;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QVBoxLayout;

// The strip of over-temperature snapshots under a live preview's video: the newest card at
// the left, at most 30. A card opens the over-temperature processing dialog, enrols the face
// as a person or searches with its picture; processed alarms remove their cards. While the
// pointer rests on a card or the enrolment dialog is open, new snapshots are not added.
class SnapWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit SnapWidget(QWidget *parent = nullptr);
    ~SnapWidget() override;

    void retranslateTexts() override;

    void appendPersonInfo(QString url, const ParlexSnapTargetSource &source);

    int count() const;
    Piclab *cardAt(int row) const;
    static ParlexSnapTargetSource sourceOf(const QWidget *card, bool *ok = nullptr);
    bool isAdding() const { return m_bAdding; }
    QListWidget *listWidget() const { return m_ui.listWidget; }
    QLabel *infoLabel() const { return m_ui.infoLabel; }
    QCheckBox *stopRefreshCheckBox() const { return m_ui.stopRefreshCheckBox; }
    QWidget *personDialog() const { return m_pEnterPerson; }
    QWidget *processDialog() const { return m_pProcessDialog; }

    static constexpr int kMaxCount = 30;

signals:
    void signalAddBtnClick();
    void signalStopSnapRefresh();
    void signalSnapRefresh();
    void signalSearch(QString url);
    void stopRefresh(bool stop);

public slots:
    void slotOverTempAlarmProcessFinished(QVector<ParlexSnapTargetSource> snapSourceVec);
    void slotPicLabClicked();
    void slotStopRefresh();
    void slotRefresh();
    void slotCloseAdd();
    void slotAddperson();
    void slotOverTemp();
    void slotSearch();
    void on_stopRefreshCheckBox_toggled(bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void removeRow(int row);
    Piclab *cardOf(QObject *object) const;
    void openEnterPerson(Piclab *card);
    void openOverTempProcess(const ParlexSnapTargetSource &source);

    struct Ui
    {
        QVBoxLayout *verticalLayout_2 = nullptr;
        QVBoxLayout *verticalLayout = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QLabel *labelSnap = nullptr;
        QLabel *infoLabel = nullptr;
        QCheckBox *stopRefreshCheckBox = nullptr;
        QListWidget *listWidget = nullptr;
    };
    Ui m_ui;
    QWidget *m_pEnterPerson = nullptr;
    QWidget *m_pProcessDialog = nullptr;
    bool m_bAdding = true;
};
