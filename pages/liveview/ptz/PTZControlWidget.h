#pragma once

#include "media/layoutbar/liveviewOperatorWinWidget.h"
#include "pages/liveview/ptz/PTZPresetInfo.h"
#include "platform/parlex/generated/ParlexPtz.h"
#include "serverlink/devparam/KtPTZCtrlManager.h"
#include "serverlink/devparam/KtPTZRequestSender.h"

#include <array>
#include <optional>
#include <vector>
#include <QHash>
#include <QPointer>

class FormPTZBallWidget;
class KeyboardWidget;
class PTZActionListWidget;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;

// The PTZ page of the live view's operator panel. It follows the selected live window: asks
// the platform for the channel's PTZ abilities, enables what the camera supports and the
// operator may use (channel privilege 3), and turns the pad, the held buttons, light, wiper,
// speed, presets and cruises into PTZ requests. Replies come back as events 1003 and are
// taken only when they answer a request of the current channel.
class PTZControlWidget : public liveviewOperatorWinWidget
{
    Q_OBJECT
public:
    // Ability members the panel reads (0-based positions in the reply).
    enum AbilityMember {
        AbilityPTZ = 0,
        Ability3D = 1,
        AbilityLight = 2,
        AbilityWiper = 3,
        AbilityPresets = 6,
        AbilityPresetLimit = 9,
        AbilityCruises = 14,
        AbilityLowestCruise = 15,
        AbilityHighestCruise = 16,
        AbilityCruiseLimit = 17,
        AbilityLowestSpeed = 23,
        AbilityHighestSpeed = 24,
        AbilityCount = 25,
    };

    explicit PTZControlWidget(QWidget *parent = nullptr);
    ~PTZControlWidget() override;

    void initForm() override;
    void retranslateTexts() override;

    // Tests give the panel their own way to the platform; null restores the default.
    void setRequestSender(KtPTZRequestSender *sender);

    void getPTZAbilityData(const ParlexPTZAbilityResponseMessage *message);
    void updateControlsEnabled();
    void fillFunctionCombo();
    void setPresetList(const ParlexGetPTZPresetResponseMessage &message);
    void refreshPresetEditor();

    // ---- state read by tests ----
    int channelId() const { return m_nChannelId; }
    bool isOperable() const { return m_bOperable; }
    int function() const { return m_nFunction; }
    presetList presets() const { return m_vecPresets; }
    std::vector<ParlexTour> cruises() const { return m_vecCruises; }
    bool lightOn(int channelId) const { return m_hashLightOn.value(channelId); }
    bool wiperOn(int channelId) const { return m_hashWiperOn.value(channelId); }
    KtPTZCtrlManager *requestHolder() { return &m_objPTZManager; }
    bool hasPendingRequests() const { return !m_hashPending.isEmpty(); }
    PTZActionListWidget *actionList() const { return m_ui.widgetPTZActionList; }

public slots:
    void setSelectedWindow(const int &channelId, const int &playState, const bool &marked) override;
    void start3D(const int &channelId, const int &playState, QVector<int> params) override;

signals:
    void signal_3dPtzEnable(int channelId, bool enabled);
    void signal_stopHorizontalRotation();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void slot_controlDirection(const int &code);
    void slot_amplifier();
    void slot_shrink();
    void slot_ringPlus();
    void slot_ringReduce();
    void slot_perifocus();
    void slot_afocal();
    void slot_focus();
    void slot_north();
    void slot_allEndCommand();
    void slot_brush(bool checked);
    void slot_light(bool checked);
    void slot_changeSlider(int value);
    void slot_changeLineEdit();
    void slot_keyboard();
    void slot_reply();
    void slot_Edit();
    void slot_Delete();
    void slot_StopCruise();
    void slot_functionIndexChanged(int function);
    void slot_subFunctionIndexChanged(int index);
    void slot_saveData(const int &index, QVariant data);
    void slot_delData(QVariant data);
    void slot_quitUi(int id);

private:
    struct Ui
    {
        QVBoxLayout *verticalLayout = nullptr;
        FormPTZBallWidget *ptzBallWidget = nullptr;
        QSlider *horizontalSlider = nullptr;
        QLineEdit *lineEdit = nullptr;
        QLabel *label = nullptr;
        QPushButton *pushButtonAmplifier = nullptr;
        QPushButton *pushButtonShrink = nullptr;
        QPushButton *pushButtonRingPlus = nullptr;
        QPushButton *pushButtonRingReduce = nullptr;
        QPushButton *pushButtonPerifocus = nullptr;
        QPushButton *pushButtonAfocal = nullptr;
        QPushButton *pushButtonFocus = nullptr;
        QPushButton *pushButtonNorth = nullptr;
        QPushButton *pushButtonBrush = nullptr;
        QPushButton *pushButtonLight = nullptr;
        QComboBox *comboBoxFunction = nullptr;
        QPushButton *pushButtonKeyboard = nullptr;
        QWidget *widgetPtzEdit = nullptr;
        QComboBox *comboBoxSubFunction = nullptr;
        QPushButton *pushButtonReply = nullptr;
        QPushButton *pushButtonStopCruise = nullptr;
        QPushButton *pushButtonEdited = nullptr;
        QPushButton *pushButtonDel = nullptr;
        PTZActionListWidget *widgetPTZActionList = nullptr;
    };

    // What an unanswered request was, so its reply can be handled (and a changed cruise is
    // added only after the old one was deleted, and put back when the add fails).
    struct PendingRequest
    {
        KtPTZRequestSender::Request kind = KtPTZRequestSender::RequestControl;
        std::optional<ParlexTour> addAfter;
        std::optional<ParlexTour> restoreOnFailure;
    };

    void buildUi();
    QPushButton *makeButton(QWidget *parent, QHBoxLayout *layout, const char *name, int size);
    bool fillHolder();
    long sendRequest(KtPTZRequestSender::Request kind);
    long sendRequest(KtPTZRequestSender::Request kind, PendingRequest pending);
    void sendControl(int action, int stopCode);
    bool mayControl() const;
    void setControlsEnabled(bool enabled);
    void showPresetFunction();
    void showCruiseFunction();
    void sendAddTour(const ParlexTour &tour, std::optional<ParlexTour> restore);
    void showToast(const char *key, int type);
    void handleReply(const PendingRequest &pending, ParlexMessage *response, int code);
    int highestCruiseId() const;

    int m_nFunction = 0;
    int m_nSelectedEntry = -1;
    int m_nPendingStopCode = -1;
    bool m_bAbilityFailed = false;
    int m_nEditorPreset = 0;
    bool m_bJustSaved = false;
    int m_nPresetToRestore = 0;
    bool m_bRestorePreset = false;
    bool m_bControlsEnabled = false;

    Ui m_ui;
    QPointer<KeyboardWidget> m_pKeyboard;
    KtPTZCtrlManager m_objPTZManager;
    KtPTZRequestSender *m_pSender = nullptr;
    std::array<int, AbilityCount> m_arrAbility {};
    presetList m_vecPresets;
    std::vector<ParlexTour> m_vecCruises;
    // Light and wiper as last commanded, per channel.
    QHash<int, bool> m_hashLightOn;
    QHash<int, bool> m_hashWiperOn;
    QHash<long, PendingRequest> m_hashPending;
};
