#pragma once

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <functional>

// The form of one alarm mail strategy inside the mail strategy list. The list creates each
// form through create(), which builds the editor the strategy pages registered (setCreator)
// or, while none is, a form that only holds the strategy.
class MailStrategyEditor : public BaseWidget
{
    Q_OBJECT
public:
    using Creator = std::function<MailStrategyEditor *(QWidget *parent)>;
    static void setCreator(Creator creator);
    static bool hasCreator();
    static MailStrategyEditor *create(QWidget *parent);

    explicit MailStrategyEditor(QWidget *parent = nullptr);

    virtual void setStrategy(const MailStrategyInfo &strategy);
    // The strategy as last shown or saved (its id -1 while it exists only in the client).
    const MailStrategyInfo &strategy() const { return m_strategy; }
    int strategyId() const { return m_strategy.get_strategy().get_id(); }

signals:
    void signal_deleteStrategy();
    void signal_updateItemText(const QString &text);

protected:
    MailStrategyInfo m_strategy;
};
