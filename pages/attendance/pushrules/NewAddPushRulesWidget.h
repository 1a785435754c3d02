#pragma once

#include "platform/parlex/generated/ParlexAttendance.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/dialog/KtDialog.h"
#include "widgets/tree/Node.h"

#include <functional>
#include <vector>
#include <QPair>

class KtCheckboxComboBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class WaitingState;

// Adds or modifies one app push rule: which platform user receives the pushes, for which
// attendance events, about which attendance groups or persons.
//
// Users, groups and persons are kept by id; namesakes are told apart in their texts, so no
// linked entry is lost on save. A modify keeps the rule's stored state; only an add sets
// "in use".
class NewAddPushRulesWidget : public KtDialog
{
    Q_OBJECT
public:
    /// One page of the platform's users; false with the error text when it failed.
    using UserSource = std::function<bool(int page, int size, std::vector<ParlexUser> &users,
                                          int *pageCount, QString *error)>;
    static constexpr int kUserPageSize = 50;

    explicit NewAddPushRulesWidget(QWidget *parent = nullptr);
    ~NewAddPushRulesWidget() override;

    static void setUserSource(UserSource source);

    void setPushRule(const ST_MSGAttendanceAppPushRules &rule);
    void setModifyMode(bool modify);
    ST_MSGAttendanceAppPushRules rule() const { return m_rule; }

    // Reads the attendance groups and all their members; false, with the reason kept, when a
    // read failed (a rule is then not saved: it would lose the entries not read).
    bool updateAttendanceData();
    bool attendanceDataRead() const { return m_strDataError.isNull(); }
    void updateUserList();

    /// Texts of entries in display order: equal names get their id in brackets.
    static QList<QPair<QString, int>> displayOrder(const QList<QPair<QString, int>> &entries);

    // What shows that OK waits for the platform's answer.
    WaitingState *saveWait() const { return m_pSaveWait; }
    QComboBox *userBox() const { return comboBoxUser; }
    QComboBox *associationBox() const { return comboBoxAssociationTypes; }
    KtCheckboxComboBox *linkedBox() const { return comboBoxLinkedList; }
    QCheckBox *eventBox(int field) const;

signals:
    void updatePushRules();

public slots:
    void on_pushButtonClose_clicked();
    void on_cancelPushButton_clicked();
    void on_surePushButton_clicked();
    void on_comboBoxAssociationTypes_currentIndexChanged(int index);
    void slotUpdateAttendanceGroup();
    void slotUpdateAttendancePerson();
    void slotUpdateUserList();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

private:
    void buildForm();
    void fillLinkedList();

    QLabel *logoLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *labelUser = nullptr;
    QComboBox *comboBoxUser = nullptr;
    QLabel *labelAssociationTypes = nullptr;
    QComboBox *comboBoxAssociationTypes = nullptr;
    QLabel *labelLinkedList = nullptr;
    KtCheckboxComboBox *comboBoxLinkedList = nullptr;
    QLabel *labelAppPush = nullptr;
    QCheckBox *checkBoxNormalCheckIn = nullptr;
    QCheckBox *checkBoxNormalCheckOut = nullptr;
    QCheckBox *checkBoxLate = nullptr;
    QCheckBox *checkBoxLeaveEarly = nullptr;
    QCheckBox *checkBoxWithoutCheckIn = nullptr;
    QCheckBox *checkBoxWithoutCheckOut = nullptr;
    QFrame *line = nullptr;
    QPushButton *surePushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;

    ST_MSGAttendanceAppPushRules m_rule;
    int m_nEditingId = -99999;
    WaitingState *m_pSaveWait = nullptr;
    std::vector<ParlexUser> m_users;
    /// Display text and id, in display order.
    QList<QPair<QString, int>> m_groups;
    QList<QPair<QString, int>> m_persons;
    // Why the last read of groups or members failed; null when it succeeded.
    QString m_strDataError;
};
