#pragma once

#include "app/core/AppTypes.h"
#include "app/settings/LastSaveInfo.h"

#include <QPair>
#include <QVector>
#include <QWidget>

class QLineEdit;
class QTextEdit;

// Base of nearly every window, page, panel and dialog.
//
// Protocol:
//  - the subclass constructor builds its interface and calls initForm() (the base never does);
//  - retranslateTexts() re-reads every visible text (TK_ keys) on QEvent::LanguageChange;
//  - doAfterWidgetShow() runs 500 ms after the first show (re-arm with m_bFirstShow = true,
//    typically in doAfterWidgetHide(), to get it after every show); doAfterWidgetHide() on every
//    hide; the base's activates the widget's window when mayActivateOnShow allows it;
//  - Space/Return/Enter call doConfirm(), Escape calls doCancel() (the keys are consumed);
//    doCancel() of the base gives Escape to the widget's window: a part inside a window passes
//    it on to the nearest BaseWidget around it in its window, and a dialog window (a pop-up,
//    a dialog or a modal window) closes, unless setClosesOnEscape(false) keeps it open; a
//    subclass's own doCancel says what Escape does in it;
//  - installEventFilter(this) on QLineEdit/QTextEdit children makes focus-out run
//    checkLineEditInput()/checkTextEditInput() (a refused field keeps its text and says why);
//  - setTips() shows a slide-in toast (through WidgetKitHooks::showTips) 100 ms later, unless
//    another message was asked for meanwhile;
//  - processSpecialParam() receives the parameter map a page is opened with;
//  - restoreSaveInfo()/getLayoutId()/getWindowChannels()/getSplitMode()/doAfterSaveInfo()
//    let the shell save and restore a video page;
//  - once m_bClosing is set (setClosing) the widget ignores every event.
class BaseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BaseWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~BaseWidget() override;

    void setTitle(const QString &title) { m_strTitle = title; }
    QString getTitle() const { return m_strTitle; }
    void setFunctionId(const FunctionWidget &id) { m_nFunctionId = id; }
    FunctionWidget getFunctionId() const { return m_nFunctionId; }

    bool checkLineEdit(QLineEdit *edit);
    bool checkTextEdit(QTextEdit *edit);

    // A refused field keeps the text as typed, is marked (property "inputError", a red frame
    // in the style), has the reason as its tool tip and shows it next to the field (an empty
    // field also as its placeholder); the next check that passes clears the mark. A widget
    // that does not keep refused input (setKeepRefusedInput(false)) empties a refused field
    // and shows the reason as its placeholder.
    void setKeepRefusedInput(bool keep) { m_bKeepRefusedInput = keep; }
    bool keepsRefusedInput() const { return m_bKeepRefusedInput; }
    // Marks a field refused with a reason, or clears the mark (an empty reason).
    static void markRefusedInput(QWidget *field, const QString &reason);
    // A typed field refused by a rule of its own: the text stays as typed, the field is marked
    // with the reason, and an empty field also shows it as its placeholder.
    static void refuseInput(QLineEdit *edit, const QString &reason);
    static bool isRefusedInput(const QWidget *field);
    // Marks a field whose value the page changed (a number put back into its range), with a
    // note saying so (property "inputAdjusted", an amber frame in the style, the note as its
    // tool tip and shown next to it), or clears the mark (an empty note): the operator sees
    // what will be saved before it is.
    static void markAdjustedInput(QWidget *field, const QString &note);
    static bool isAdjustedInput(const QWidget *field);
    // Every refusal and adjustment mark of the fields under `root` goes (the placeholder a
    // refusal gave an empty field too): what a closed dialog said of its last input is not
    // said of the next one.
    static void clearInputMarks(QWidget *root);

    // Escape closes a dialog window (see doCancel); false keeps it open.
    void setClosesOnEscape(bool closes) { m_bClosesOnEscape = closes; }
    bool closesOnEscape() const { return m_bClosesOnEscape; }
    // A window that is a dialog: a pop-up, a dialog or a modal window (not a tool window over
    // the video, not a main window).
    bool isDialogWindow() const;
    // Whether a widget may take the activation (and so the keyboard) when it shows by itself:
    // only a window does (a part of a window leaves its window as it is), not one shown
    // without activating (Qt::WA_ShowWithoutActivating: windows that alarms raise), and not
    // while a modal window is open that it does not belong to (the operator types there).
    static bool mayActivateOnShow(const QWidget *widget);
    // The nearest BaseWidget around this one in its window (across other widgets), or null.
    BaseWidget *enclosingBaseWidget() const;

    void setClosing(bool closing) { m_bClosing = closing; }
    bool isClosing() const { return m_bClosing; }
    void setFirstShow(bool firstShow) { m_bFirstShow = firstShow; }
    bool isFirstShow() const { return m_bFirstShow; }

    virtual void processSpecialParam(const ParamMap &params);
    virtual void initForm();
    virtual void retranslateTexts();
    virtual bool lineEditFocusIn(QLineEdit *edit);
    virtual bool textEditFocusIn(QTextEdit *edit);
    virtual bool checkLineEditInput(QLineEdit *edit, QString &error);
    virtual bool checkTextEditInput(QTextEdit *edit, QString &error);
    virtual void doAfterWidgetShow();
    virtual void doAfterWidgetHide();
    virtual void doConfirm();
    virtual void doCancel();
    virtual void restoreSaveInfo(const LastSaveInfo &info);
    virtual int getLayoutId();
    virtual QVector<QPair<int, int>> getWindowChannels();
    virtual int getSplitMode();
    virtual void doBeforeClose();
    virtual void doAfterSaveInfo();

public slots:
    virtual void setTips(const QString &str, int type);
    void setTips(const QString &str);
    virtual void showTips();

signals:
    void wndChanged();
    void gotoFunctionCard(FunctionWidget functionId, ParamMap params);

protected:
    // For a subclass whose event() does not pass key presses to the base: true when the event
    // is an Escape press, which has gone to doCancel.
    bool takeEscape(QEvent *event);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

    bool m_bClosing = false;
    FunctionWidget m_nFunctionId = 0;
    QString m_strTitle;
    bool m_bFirstShow = true;
    bool m_bKeepRefusedInput = true;
    bool m_bClosesOnEscape = true;
    QString m_strTips;
    int m_eTipsType = 1; // 1 success, 2 warning, 3 error
    quint64 m_nTipsStamp = 0; // the tip's place among the messages asked for

private slots:
    void slotTimeout();
};
