#pragma once

#include "platform/parlex/generated/ParlexThermal.h"
#include "widgets/dialog/KtDialog.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

class KtCheckboxComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class SubmitWait;
struct Node;

// Copies the strategy being edited to other thermal cameras: every other camera the user may
// configure is listed by its first channel, all checked; OK writes the strategy to each checked
// one (changing the stored strategy, else adding one) and lists the channels the platform
// refused, with the reason.
class FormStrategyCopyWidget : public KtDialog
{
    Q_OBJECT
public:
    static constexpr int kConfigPrivilege = 2;

    explicit FormStrategyCopyWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;

    // Keeps the strategy and lists the cameras it can go to, without the source channel.
    void showCopyTargets(int sourceChannelId, const ST_MSGThermalStrategyParamsInfo &info);

    const ST_MSGThermalStrategyParamsInfo &strategy() const { return m_objStrategy; }
    KtCheckboxComboBox *targetCombo() const { return m_pComboBoxCopyToDevList; }
    QListWidget *errorList() const { return m_pListWidgetError; }
    QPushButton *okButton() const { return m_pPushButtonOk; }

public slots:
    void slot_ok();
    void slot_cancel();

private:
    void setupUi();
    // Writes the strategy to every channel checked (failures in m_mapFailures); false when
    // the stored strategies could not be read (nothing written).
    bool sendCopies(const QVector<Node> &checked);

    ST_MSGThermalStrategyParamsInfo m_objStrategy;
    // (channel name, channel uid) -> error text: two channels of one name are both listed.
    QMap<QPair<QString, QString>, QString> m_mapFailures;

    QLabel *m_pLabelTitle = nullptr;
    QLabel *m_pLabelDev = nullptr;
    KtCheckboxComboBox *m_pComboBoxCopyToDevList = nullptr;
    QListWidget *m_pListWidgetError = nullptr;
    QPushButton *m_pPushButtonOk = nullptr;
    QPushButton *m_pPushButtonCancel = nullptr;
    SubmitWait *m_pSubmit = nullptr; // the copies on their way
};
