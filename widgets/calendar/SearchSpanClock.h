#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QDateTimeEdit;
class QEvent;
class QLineEdit;
class QWidget;

// A search's default time span ends now, and its end keeps following the clock until the
// operator sets the span: it is moved to now whenever its editor is shown again and when the
// page calls follow() before a search. The clock watches one editor, a QDateTimeEdit holding
// the end or a text field holding "begin~end", as a child of it; once the editor holds
// anything else than what the clock put there (the operator's choice, or what the page made
// of it), the span stays as it is until the page shows its default again (rearm()).
class SearchSpanClock : public QObject
{
    Q_OBJECT
public:
    /// The end editor of a span; what it holds now is the default end.
    explicit SearchSpanClock(QDateTimeEdit *end);
    /// A text field of "begin~end" in `format`; what it holds now is the default span.
    SearchSpanClock(QLineEdit *span, const QString &format);

    /// The editor holds the default span again (a reset): its end follows the clock again.
    void rearm();
    /// The text field's format from now on (a chart's grain changed).
    void setFormat(const QString &format) { m_strFormat = format; }
    /// Where "now" comes from (tests set their own clock).
    void setClock(std::function<QDateTime()> clock) { m_fnNow = std::move(clock); }
    /// Moves the end to now unless the span was set meanwhile; whether the end moved.
    bool follow();
    bool isFollowing() const { return m_bFollowing; }
    /// The end the editor holds (invalid when it holds no span).
    QDateTime end() const;
    /// The editor watched.
    QWidget *editor() const;

    /// The clock of an editor; null when it has none.
    static SearchSpanClock *of(const QObject *editor);
    /// follow() of the editor's clock, when it has one.
    static bool followClock(const QObject *editor);
    /// rearm() of the editor's clock, when it has one.
    static void rearmClock(const QObject *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// What the editor holds, as the clock compares it.
    QString held() const;
    void putEnd(const QDateTime &end);

    QPointer<QDateTimeEdit> m_pEnd;
    QPointer<QLineEdit> m_pSpan;
    QString m_strFormat;
    QString m_strPut; ///< what the clock put last
    bool m_bFollowing = true;
    bool m_bPutting = false;
    std::function<QDateTime()> m_fnNow;
};
