#pragma once

#include "widgets/dialog/KtDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class SubmitWait;

// The name of a new attendance group, or the new name of the current one. The name is
// checked on confirm (not empty, no special character, at most 20 characters) and handed out
// with the mode; the dialog sends no request. While the page sends it the dialog waits (Save
// takes nothing, a spinner after a moment); the page tells the end with changeEnded(): done,
// the dialog closes; refused, it stays with the name as typed.
class AttendanceGroupSetWidget : public KtDialog
{
    Q_OBJECT
public:
    enum Mode { Add = 0, Rename = 1 };
    static constexpr int kMaxNameLength = 20;

    explicit AttendanceGroupSetWidget(QWidget *parent = nullptr);
    ~AttendanceGroupSetWidget() override;

    void openDialog(int mode);
    void setGroupName(const QString &name);
    // The change handed out has been made (the dialog closes) or refused (it stays as it was).
    void changeEnded(bool done);
    bool isSending() const;
    SubmitWait *submitWait() const { return m_pSubmit; }
    int mode() const { return m_nMode; }
    QLineEdit *nameEdit() const { return lineEditName; }
    /// The name check: true when the name may be used; otherwise the translated error.
    static bool checkName(const QString &name, QString &error);

signals:
    void sendSetAttendanceGroup(int mode, QString name);

public slots:
    void on_savePushButton_clicked();
    void on_cancelPushButton_clicked();
    void on_pushButtonClose_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doConfirm() override;
    void doCancel() override;

private:
    QLabel *logoLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *NameLabel = nullptr;
    QLineEdit *lineEditName = nullptr;
    QPushButton *savePushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;
    int m_nMode = Add;
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};
