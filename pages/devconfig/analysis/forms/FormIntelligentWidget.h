#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/devconfig/analysis/IntelligentRecords.h"

#include <QString>
#include <QVector>

#include <memory>

class FormIntelligentWidgetUi;
class QLineEdit;

// The parameter form of one intelligent-analysis rule type: the use switch, the optional rows
// of the rule's first area (target type and its limit, size limit and sizes, people limit and
// counts, a stay time, path judgment, upload of alarm information, crossing time) and the
// control bar (line direction, clear, defence time). The page gives the camera's ability and
// rules (setParam) and takes the edited rule back (getParam); the form sends nothing itself.
// Subclasses hide the rows their rule type lacks in their initForm, which the page calls once
// after construction.
//
// The target type is kept as its code (the item data of the target-type box), whatever code
// the camera's range starts with.
class FormIntelligentWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormIntelligentWidget(QWidget *parent = nullptr);
    ~FormIntelligentWidget() override;

    void initForm() override;
    void retranslateTexts() override;

    void setParam(const IntelligentAnalysisAbility &ability,
                  const QVector<IntelligentAnalysisParam> &rules);
    // Writes the form into `param` and appends one area; false when a value is missing or
    // invalid (then nothing is appended; `error` is set only for min above max).
    bool getParam(IntelligentAnalysisParam &param, QString &error);

    void setDirections(const bool &show, const bool &bidirectional);
    void setDirectionEnabled(const bool &enabled);
    void selectDirection(const int &index);
    void setClearButtonText(const QString &text);
    void setLinesVisible(const bool &visible);

    void setLimitTypeVisible(const bool &visible);
    void setSizeVisible(const bool &visible);
    void setSizeRangeVisible(const bool &visible);
    void setPeoplesVisible(const bool &visible);
    void setTimeVisible(const bool &visible);
    void setPathVisible(const bool &visible);
    void setUploadInfoVisible(const bool &visible);
    void setCrossingTimeVisible(const bool &visible);
    void setClearButtonVisible(const bool &visible);
    void setParamAreaVisible(const bool &visible);
    void setTimeLabel(const QString &text);

    // The interface (tests, the page's look).
    FormIntelligentWidgetUi *ui() const { return m_pUi.get(); }

signals:
    void currentIndexChanged(int index);
    void clearRegion();
    void deployed();

public slots:
    void slot_switchLimitType();
    void slot_switchLimitSize();
    void slot_switchLimitPeoples();
    void slot_activated(int index);

protected:
    // Texts of the rows and buttons; the target-type box refilled with its codes.
    void retranslateBaseTexts();

private:
    // The target-type box filled with the codes m_nTargetMin to m_nTargetMax.
    void fillTargetTypes();
    void selectTargetType(int code);
    // The number rule of one edit against [min, max].
    bool takeNumber(QLineEdit *edit, int min, int max, int &value);

    std::unique_ptr<FormIntelligentWidgetUi> m_pUi;
    bool m_bLimitSize = true;
    int m_nMinSizeMin = 0;
    int m_nMinSizeMax = 0;
    int m_nMaxSizeMin = 0;
    int m_nMaxSizeMax = 0;
    int m_nMinPeoplesMin = 0;
    int m_nMinPeoplesMax = 0;
    int m_nMaxPeoplesMin = 0;
    int m_nMaxPeoplesMax = 0;
    int m_nStayTimeMin = 0;
    int m_nStayTimeMax = 0;
    int m_nCrossingTimeMin = 0;
    int m_nCrossingTimeMax = 0;
    bool m_bTargetType = false;
    int m_nTargetMin = 0;
    int m_nTargetMax = 0;
};
