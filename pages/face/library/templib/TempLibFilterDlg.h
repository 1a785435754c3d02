#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/face/library/templib/TempLibFilterParam.h"
#include "widgets/tree/Node.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class KtCheckboxComboBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The drop-down filter of the temporary library: capture devices (recorders, thermometers,
// face and multi-object cameras of the user's cache), a minimum number of occurrences and the
// snap time (any, or a range of at most 28 days). Confirm hides it and emits the filter;
// Cancel puts back what the last confirm chose.
class TempLibFilterDlg : public BaseWidget
{
    Q_OBJECT
public:
    explicit TempLibFilterDlg(QWidget *parent = nullptr);

    QVector<Node> getAllDevNodes() const { return m_vecAllDevNodes; }
    void setCheckedDevNodes(const QVector<Node> &nodes);
    void setSavedDevNodes(const QVector<Node> &nodes) { m_vecSavedDevNodes = nodes; }
    void setOccurs(int occurs);
    void setSavedOccurs(int occurs) { m_strSavedOccurs = QString::number(occurs); }
    void setTimeTypeIndex(int index);
    void setSavedTimeType(int index) { m_nSavedTimeType = index; }

    // The device entries of the user's cache: one per capture device of the five kinds.
    static QVector<Node> buildDeviceEntries();
    // The channel uids an entry stands for: every cached channel of its device.
    static std::vector<std::string> channelUidsOf(const Node &entry);
    // The text telling all, none and some checked entries apart (some: the first uid, or the
    // translated "TK_HaveSelected" when none of them has a cached channel).
    static QString devTextFor(int checked, int total, const std::vector<std::string> &uids);
    // The occurrence count of the text, or the key of its refusal ("TK_StrCanNotEmpty",
    // "TK_FormatError").
    static bool parseOccurs(const QString &text, int *occurs, QString *errorKey);
    // The key of the refusal of a snap-time range ("TK_InvalidTime" inverted,
    // "TK_TempRangeTooLong" beyond one month), empty when it is accepted.
    static QString rangeRefusal(const QDateTime &start, const QDateTime &end);

    // State, for tests.
    int devCount() const { return m_nDevCount; }
    KtCheckboxComboBox *devList() const { return m_pDevList; }
    QLineEdit *occursEdit() const { return m_pOccurs; }
    QComboBox *timeBox() const { return m_pTime; }
    QDateTimeEdit *startEdit() const { return m_pStart; }
    QDateTimeEdit *endEdit() const { return m_pEnd; }
    QVector<Node> savedDevNodes() const { return m_vecSavedDevNodes; }
    QString savedOccurs() const { return m_strSavedOccurs; }
    int savedTimeType() const { return m_nSavedTimeType; }

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doConfirm() override;
    void doCancel() override;

signals:
    void startFilterSearch(TempLibFilterParam param);

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonReset_clicked();
    void slotTimeTypeChanged(int index);
    void slotAdjustDatetime(QDateTime dateTime);
    void initFilterItems();

private:
    void buildForm();
    void applyTexts();

    int m_nDevCount = 0;
    QVector<Node> m_vecAllDevNodes;
    QVector<Node> m_vecSavedDevNodes;
    QString m_strSavedOccurs;
    int m_nSavedTimeType = -99999;
    bool m_bDateConnected = false;

    QLabel *m_pDevLabel = nullptr;
    KtCheckboxComboBox *m_pDevList = nullptr;
    QLabel *m_pOccursLabel = nullptr;
    QLineEdit *m_pOccurs = nullptr;
    QLabel *m_pTimeLabel = nullptr;
    QComboBox *m_pTime = nullptr;
    QLabel *m_pStartLabel = nullptr;
    QDateTimeEdit *m_pStart = nullptr;
    QLabel *m_pEndLabel = nullptr;
    QDateTimeEdit *m_pEnd = nullptr;
    QFrame *m_pLine = nullptr;
    QPushButton *m_pReset = nullptr;
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
};
