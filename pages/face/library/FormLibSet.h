#pragma once

#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/dialog/KtDialog.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class SubmitWait;

// The refresh settings of one face library: whether the platform refreshes it automatically,
// when, and whether the setting covers the library's own organization or those below. OK
// stays off until this library's settings have been read, so another library's settings are
// never written to it.
class FormLibSet : public KtDialog
{
    Q_OBJECT
public:
    explicit FormLibSet(QWidget *parent = nullptr);

    void setArchiveGroupId(int id) { m_nArchiveGroupId = id; }
    int archiveGroupId() const { return m_nArchiveGroupId; }
    void showConfig();
    // The record on the controls (refresh 1 is automatic, anything else none; time 1 is
    // January, anything else January or June; apply-to 1 is this organization, anything else
    // those below) and the record the controls give.
    void applyConfig(const ST_MSGArchiveGroupConfig &config);
    ST_MSGArchiveGroupConfig currentConfig() const;

    void initForm() override;
    void retranslateTexts() override;

    // Controls, for tests.
    QRadioButton *noRefreshButton() const { return m_pNoRefresh; }
    QRadioButton *autoRefreshButton() const { return m_pAutoRefresh; }
    QComboBox *refreshTimeBox() const { return m_pRefreshTime; }
    QRadioButton *currentOrganizationButton() const { return m_pCurrOrganization; }
    QRadioButton *lowerOrganizationButton() const { return m_pLowerOrganization; }
    QPushButton *okButton() const { return m_pOk; }

public slots:
    void slot_noRefresh();
    void slot_refreshTime();
    void slot_close();
    void slot_ok();
    void slot_cancel();

protected:
    void doConfirm() override;
    void doCancel() override;

private:
    void buildForm();
    void updateEnabled();

    int m_nArchiveGroupId = 1;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QLabel *m_pLabelAuto = nullptr;
    QLabel *m_pLabelTime = nullptr;
    QLabel *m_pLabelApply = nullptr;
    QRadioButton *m_pNoRefresh = nullptr;
    QRadioButton *m_pAutoRefresh = nullptr;
    QComboBox *m_pRefreshTime = nullptr;
    QRadioButton *m_pCurrOrganization = nullptr;
    QRadioButton *m_pLowerOrganization = nullptr;
    QButtonGroup *m_pRefreshGroup = nullptr;
    QButtonGroup *m_pApplyGroup = nullptr;
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};
