#pragma once

#include "platform/parlex/generated/ParlexFace.h"

#include <QWidget>

// The form of one mail strategy inside the mail strategy list. The strategy module supplies the
// real editor (through FormEmailStrategy::setEditorCreator); this base only holds the strategy.
class MailStrategyEditor : public QWidget
{
    Q_OBJECT
public:
    explicit MailStrategyEditor(QWidget *parent = nullptr);

    virtual void setStrategy(const MailStrategyInfo &strategy);
    const MailStrategyInfo &strategy() const { return m_strategy; }

signals:
    void signal_deleteStrategy();
    void signal_updateItemText(const QString &text);

protected:
    MailStrategyInfo m_strategy;
};
