/*
 * Declares a control bar that talks to the video grid by signals and slots alone and holds no
 * pointer to it in its own fields. FormVideoPlayer makes the links: mode choices, tour steps and
 * save requests go out as signals, while the save result, the tour button state and the number of
 * ready windows come back into slots. As a liveviewOperatorWinWidget it can also announce itself
 * to the grid through sendServer.
 */
#pragma once

#include "media/layoutbar/liveviewOperatorWinWidget.h"
#include "media/layouts/FormSaveLayout.h"

#include <QMenu>
#include <QPointer>

class QHBoxLayout;
class QPushButton;

// The layout bar under a video grid: split mode buttons (one to 64 windows), the channel tour
// button with its steps, the save-layout menu and the full-screen button.
class FormCtrlPlay : public liveviewOperatorWinWidget
{
    Q_OBJECT
public:
    explicit FormCtrlPlay(QWidget *parent = nullptr);
    ~FormCtrlPlay() override;

    // Must stand repeated calls: FormVideoPlayer runs it once from its constructor and again from
    // its own initForm().
    void initForm() override;
    void retranslateTexts() override;
    void setFullScreenTip(bool full);
    void hideLoopAndSaveButtons();

    bool isTouring() const { return m_bTour; }
    int initedWindowCount() const { return m_nInitedWndCount; }
    QPushButton *button(const QString &objectName) const;
    // Null before the menu exists and again after it is destroyed, so callers must check the
    // result; the same holds for saveForm().
    QMenu *saveMenu() const { return m_pSaveMenu; }
    FormSaveLayout *saveForm() const { return m_pSaveForm; }
    /// The split mode of each layout button, by object name.
    static QList<QPair<QString, int>> layoutButtons();

signals:
    void selectedLayoutMode(int mode);
    void fullScreen();
    void startScan(bool on);
    void upLoop();
    void downLoop();
    // The grid answers this request through slot_saveLayoutResult(), where 0 means success.
    void saveCurrentLayout(QString name);
    void saveLayoutResult(int error);
    void layoutNameIsNull();

public slots:
    // The base declares this and start3D() pure virtual. The empty bodies make the bar a concrete
    // class that ignores window selection and 3D positioning.
    void setSelectedWindow(const int &, const int &, const bool &) override { }
    void start3D(const int &, const int &, QVector<int>) override { }
    void slot_showLoopButton(bool p_bShow, int p_nPollingTime);
    void slot_saveLayoutResult(int p_nError);
    // The default for p_bEnabled lets the grid's initSuccess signal, which carries just a count,
    // drive this slot through a lambda.
    void slot_setLayoutButtonEnabled(int p_nInitedWndCount, bool p_bEnabled = true);
    void slot_clickSaveButton();
    void slot_loop();
    void slot_upLoop();
    void slot_downLoop();
    void slot_expand();
    void slot_layout1();
    void slot_layout2();
    void slot_layout4();
    void slot_layout6();
    void slot_layout8();
    void slot_layout9();
    void slot_layout16();
    void slot_layout25();
    void slot_layout32();
    void slot_layout36();
    void slot_layout64();
    void slot_fullScreen();

private:
    QPushButton *makeButton(const QString &objectName, QWidget *parent);
    void chooseLayout(int mode);
    static void setStated(QPushButton *button, const QString &stated);

    struct Ui
    {
        QHBoxLayout *horizontalLayout_2 = nullptr;
        QPushButton *pushButton_loop = nullptr;
        QPushButton *pushButton_saveLayout = nullptr;
        QPushButton *pushButton_upLoop = nullptr;
        QPushButton *pushButton_downLoop = nullptr;
        QPushButton *pushButton_oneLayout = nullptr;
        QPushButton *pushButton_twoLayout = nullptr;
        QPushButton *pushButton_fourLayout = nullptr;
        QPushButton *pushButton_expand = nullptr;
        QWidget *widget = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QPushButton *pushButton_sixLayout = nullptr;
        QPushButton *pushButton_nineLayout = nullptr;
        QPushButton *pushButton_eightLayout = nullptr;
        QPushButton *pushButton_sixteenLayout = nullptr;
        QPushButton *pushButton_twentyfiveLayout = nullptr;
        QPushButton *pushButton_thirtytwoLayout = nullptr;
        QPushButton *pushButton_thirtysixLayout = nullptr;
        QPushButton *pushButton_sixtyfourLayout = nullptr;
        QPushButton *pushButton_fullscreen = nullptr;
    };
    Ui m_ui;
    bool m_bTour = false;
    // QPointer turns null by itself when Qt deletes the object, for instance along with its
    // parent, so no dangling pointer stays here.
    QPointer<QMenu> m_pSaveMenu;
    QPointer<FormSaveLayout> m_pSaveForm;
    int m_nInitedWndCount = 0;
    bool m_bFullScreenTip = false;
    bool m_bConnected = false;
};
