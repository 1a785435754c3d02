#pragma once

#include <QObject>
#include <QString>

class QProcess;

// Opens an address in the desktop's browser and says how that went. The desktop's opener
// (xdg-open) is started and its end awaited: the opener missing or failing to start, ending
// with an error (no browser to take the address), or giving no answer within AnswerMs counts
// as not opened, so that the page can show the address to open by hand. Without xdg-open the
// desktop services are asked, and their answer counts. One address at a time: a new one
// replaces the one still waiting.
class BrowserLauncher : public QObject
{
    Q_OBJECT
public:
    static constexpr int AnswerMs = 5000;

    explicit BrowserLauncher(QObject *parent = nullptr);
    ~BrowserLauncher() override;

    void open(const QString &url);
    /// The opener program (tests name a stand-in; empty: xdg-open from the path).
    void setOpener(const QString &program) { m_strProgram = program; }
    void setAnswerMs(int ms) { m_nAnswerMs = ms; }

signals:
    void opened(const QString &url);
    void failed(const QString &url);

private:
    void finish(QProcess *process, bool ok);

    QString m_strProgram;
    QProcess *m_pProcess = nullptr;
    QString m_strUrl;
    int m_nSerial = 0; ///< of the address asked last, for its time limit
    int m_nAnswerMs = AnswerMs;
};
