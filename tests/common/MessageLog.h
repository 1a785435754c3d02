#pragma once
// Every message the client shows while a log lives (the toast, whether a page asked for it
// through its tips or showed it at once), with its type: a test tells what an action said and
// how often.
//
//   MessageLog log;
//   page.save();
//   QTRY_COMPARE(log.count(), 1);
//   QCOMPARE(log.types().last(), 1);        // a success

#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QList>
#include <QString>
#include <QStringList>

class MessageLog
{
public:
    MessageLog()
    {
        KtMessageBoxFlowDownWidget::setShownObserver([this](const QString &text, int type) {
            m_texts << text;
            m_types << type;
        });
    }
    ~MessageLog() { KtMessageBoxFlowDownWidget::setShownObserver({}); }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    int count() const { return m_texts.size(); }
    const QStringList &texts() const { return m_texts; }
    const QList<int> &types() const { return m_types; }
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    int lastType() const { return m_types.isEmpty() ? 0 : m_types.last(); }
    // The messages so far joined, for a failure's text.
    QString joined() const { return m_texts.join(QStringLiteral(" | ")); }
    void clear()
    {
        m_texts.clear();
        m_types.clear();
    }

private:
    QStringList m_texts;
    QList<int> m_types;
};
