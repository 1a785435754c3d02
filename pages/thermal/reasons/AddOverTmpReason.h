#pragma once

#include "widgets/dialog/KtDialog.h"

#include <string>
#include <utility>
#include <vector>
#include <QList>

class KtFlowView;
class KtTabsWidget;
class QPushButton;
class WaitingState;

class SubmitWait;

// The editor of the over-temperature reason types the alarm processing dialogs offer: one tab
// per reason with its delete button and a last tab that takes a new name. Every change goes to
// the platform and into the client's reason table, whose change signal the dialogs follow.
class AddOverTmpReason : public KtDialog
{
    Q_OBJECT
public:
    explicit AddOverTmpReason(QWidget *parent = nullptr);

    void initForm() override;
    // The texts are the reasons' own; nothing follows a language change.
    void retranslateTexts() override { }
    void doAfterWidgetShow() override;
    void doCancel() override;

    void showWindow();
    void getOverTmpReasonType();
    void loadType();

    const std::vector<std::pair<int, std::string>> &reasons() const { return m_reasons; }
    const QList<KtTabsWidget *> &tabs() const { return m_tabs; }
    QString lastTip() const { return m_strTips; }
    WaitingState *reasonsWait() const { return m_pWait; }

    // The refusal the platform gives for a reason a processed alarm still names.
    static constexpr int kReasonInUse = -3293;
    // What a refused delete tells: "TK_OverReasonTypeUsing" for a reason in use, otherwise
    // the platform's error text.
    static QString deleteFailureText(int code, const QString &errorText);

public slots:
    void slotAddType(QString name);
    void slotDeleteType(int id);
    void on_pushButtonClose_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearTabs();

    std::vector<std::pair<int, std::string>> m_reasons;
    QList<KtTabsWidget *> m_tabs;
    KtFlowView *m_pFlow = nullptr;
    WaitingState *m_pWait = nullptr; ///< the reasons waiting for their answer
    QPushButton *m_pClose = nullptr;
    SubmitWait *m_pSubmit = nullptr; // an add or a delete on its way
};
