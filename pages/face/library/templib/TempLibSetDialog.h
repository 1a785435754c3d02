#pragma once

#include "widgets/dialog/KtDialog.h"

#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// The settings of the temporary library: how long the platform keeps a stranger, which
// snapshot is its photo, and the rule that names new strangers (with an example).
class TempLibSetDialog : public KtDialog
{
    Q_OBJECT
public:
    explicit TempLibSetDialog(QWidget *parent = nullptr);

    void showConfig();

    // The example name of a naming rule (1 to 3), empty for any other value.
    static QString exampleFor(int rule);

    // State, for tests.
    QComboBox *saveTimeBox() const { return m_pSaveTime; }
    QComboBox *photoBox() const { return m_pPhoto; }
    QComboBox *nameRuleBox() const { return m_pNameRule; }
    QLabel *exampleLabel() const { return m_pExample; }
    QPushButton *okButton() const { return m_pOk; }

    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

signals:
    void tempSetFinished();

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();
    void slotNameRuleChanged(int index);

private:
    void buildForm();
    void initComboBoxes();
    void setTexts();
    static void selectData(QComboBox *box, int value);

    QLabel *m_pIcon = nullptr;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QLabel *m_pSaveTimeLabel = nullptr;
    QComboBox *m_pSaveTime = nullptr;
    QLabel *m_pPhotoLabel = nullptr;
    QComboBox *m_pPhoto = nullptr;
    QLabel *m_pNameRuleLabel = nullptr;
    QComboBox *m_pNameRule = nullptr;
    QLabel *m_pExample = nullptr;
    QFrame *m_pLine = nullptr;
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
};
