#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <vector>
#include <QPointer>

class ConfigVideoWin;
class KtThermalTableView;
class QLabel;

// The measuring rules of a thermal channel: one table row per rule (in use, name, area type,
// alarm type, warning, alarm and upper alarm values, emissivity, distance, alarm switch) and
// the camera's measure mode above them. The area of the selected rule is drawn on the preview
// beside the page, which the host hands over with setVideoWin.
//
// The page sends nothing: its host calls setAreaInfo with the reply and, on Apply,
// getAreaInfo, which checks the rules and returns 0 or the failure (-1 to -5).
class ThermalAreaConfigureWiget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ThermalAreaConfigureWiget(QWidget *parent = nullptr);
    ~ThermalAreaConfigureWiget() override;

    void initForm() override;
    void retranslateTexts() override;

    void setVideoWin(ConfigVideoWin *preview);
    void setAreaInfo(const ParlexGetThermalAreaInfoResponseMessage &response);
    int getAreaInfo(ParlexThermalTemperatureParam &out);

    KtThermalTableView *table() const { return m_pTable; }
    int measureMode() const { return m_nMeasureMode; }
    int presetId() const { return m_nPresetId; }
    const std::vector<ThermalAreaRule> &workingRules() const { return m_vecRules; }

signals:
    void sendItemEnableStatus(int p_nRow, int p_nColumn, bool p_bEnable);

public slots:
    void slot_SelectShapeIndex(int p_nRow, int p_nColumn, int p_nIndex);
    void slot_SelectRowIndex();

private:
    void showMeasureMode();
    // Clears the preview and sets the draw mode of an area type (point, line or polygon).
    void prepareDrawing(int areaType);

    QLabel *m_pMeasureText = nullptr;
    QLabel *m_pMeasureModeText = nullptr;
    QLabel *m_pExplainText = nullptr;
    QPointer<ConfigVideoWin> m_pVideoWin;
    KtThermalTableView *m_pTable = nullptr;
    int m_nMeasureMode = -99999;
    int m_nPresetId = -99999;
    std::vector<ThermalAreaRule> m_vecRules;
};
