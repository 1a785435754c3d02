#pragma once

#include "widgets/dialog/KtDialog.h"

#include "platform/parlex/generated/ParlexDevparams.h"

#include <QVector>

class KtSwitchControl;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The day/night schemes of the image page: for each of four schemes a daily time segment
// (start, end) and a switch. Every change is handed over at once through
// signal_TimeSegmentChanged; Cancel puts back the rows that differ from what the page gave.
// Outside debug mode (switch mode other than 0) the rows can only be looked at.
class SensorSchemeWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit SensorSchemeWidget(QWidget *parent = nullptr);

    void setSchemeSwitchMode(int mode);
    int schemeSwitchMode() const { return m_nSwitchMode; }
    void setScheme1Param(const ParlexTimeSegmentParam &segment) { setSchemeParam(1, segment); }
    void setScheme2Param(const ParlexTimeSegmentParam &segment) { setSchemeParam(2, segment); }
    void setScheme3Param(const ParlexTimeSegmentParam &segment) { setSchemeParam(3, segment); }
    void setScheme4Param(const ParlexTimeSegmentParam &segment) { setSchemeParam(4, segment); }
    // Writes the five fields of scheme 1 .. 4 from its row into `out`; nothing for another
    // number.
    void getSchemeParam(ParlexTimeSegmentParam &out, int scheme) const;

    static int minuteToIndex(int minute);
    static QString minuteText(int minute);

    // The controls of a row (scheme 1 .. 4), for tests.
    QComboBox *startHour(int scheme) const { return m_vecRows.value(scheme - 1).startHour; }
    QComboBox *startMinute(int scheme) const { return m_vecRows.value(scheme - 1).startMinute; }
    QComboBox *endHour(int scheme) const { return m_vecRows.value(scheme - 1).endHour; }
    QComboBox *endMinute(int scheme) const { return m_vecRows.value(scheme - 1).endMinute; }
    KtSwitchControl *switchOf(int scheme) const { return m_vecRows.value(scheme - 1).toggle; }
    QPushButton *okButton() const { return m_pOKButton; }
    QPushButton *cancelButton() const { return m_pClearButton; }
    QPushButton *closeButton() const { return m_pCloseButton; }

    void initForm() override;
    void retranslateTexts() override;

signals:
    void signal_TimeSegmentChanged(int schemeId, ParlexTimeSegmentParam time);

public slots:
    void slot_close(bool checked = false);
    void slot_ok(bool checked = false);
    void slot_clear(bool checked = false);
    void slot_Scheme1TimeChanged(int index);
    void slot_Scheme2TimeChanged(int index);
    void slot_Scheme3TimeChanged(int index);
    void slot_Scheme4TimeChanged(int index);
    void slot_Switch1Changed(bool on);
    void slot_Switch2Changed(bool on);
    void slot_Switch3Changed(bool on);
    void slot_Switch4Changed(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Row
    {
        QLabel *name = nullptr;
        QWidget *startCell = nullptr;
        QWidget *endCell = nullptr;
        QComboBox *startHour = nullptr;
        QComboBox *startMinute = nullptr;
        QComboBox *endHour = nullptr;
        QComboBox *endMinute = nullptr;
        KtSwitchControl *toggle = nullptr;
    };

    void buildForm();
    void buildTable();
    QWidget *timeCell(QComboBox *&hour, QComboBox *&minute);
    void connectTimeControls();
    void disconnectTimeControls();
    void setSchemeParam(int scheme, const ParlexTimeSegmentParam &segment);
    ParlexTimeSegmentParam rowSegment(int scheme) const;
    void emitRow(int scheme);
    bool rowDiffers(int scheme) const;

    QLabel *m_pShemeText = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QTableWidget *m_pTableWidget = nullptr;
    QLabel *m_pPromptText = nullptr;
    QPushButton *m_pOKButton = nullptr;
    QPushButton *m_pClearButton = nullptr;
    QVector<Row> m_vecRows;
    ParlexTimeSegmentParam m_objKept[4];
    int m_nSwitchMode = 0;
};
