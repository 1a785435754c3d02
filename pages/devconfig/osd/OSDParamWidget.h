#pragma once

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexDevparams.h"

#include <QMap>
#include <QPointer>
#include <QSize>
#include <QVector>

#include <vector>

class KtMessageDialog;
class OsdMoveWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpacerItem;

// The OSD settings of a camera: which items the camera writes into its picture (the time,
// the device name, custom texts), the custom texts, where each item stands (a label per item
// dragged over the preview) and the font size, transparency, colour, time format and bright
// background they share. The dialog gives the device's ability and item list and takes the
// records to send; positions cross in percent of the picture.
class OSDParamWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int TimeId = 1;
    static constexpr int FirstCustomId = 2;
    static constexpr int NameId = 3;
    static constexpr int TypeName = 1;
    static constexpr int TypeTime = 4;
    static constexpr int TypeCustom = 5;
    // The preview begins this many pixels right of and below the labels' parent origin.
    static constexpr int PreviewOffset = 10;

    explicit OSDParamWidget(QWidget *parent = nullptr);

    void setVideoWidget(QWidget *preview);
    void setMoveWidgetParent(QWidget *parent) { m_pMoveWidgetParent = parent; }
    void setOSDAbility(const ParlexGetOSDAbilityResponseMessage &ability);
    void setOSDParam(const ParlexGetOSDResponseMessage &reply);
    void getOSDParam(std::vector<ParlexOSD> &out);
    // Removes the texts of the channel shown last (another channel is chosen).
    void clearOSDItems();

    // ---- conversions between the device's percent and the labels' pixels ----
    // In the picture's box (the labels' parent's coordinates).
    static QPoint toPixels(int x, int y, const QRect &box);
    static QPoint toPercent(const QPoint &topLeft, const QRect &box);
    // In a box of width x height at (PreviewOffset, PreviewOffset).
    static QPoint toPixels(int x, int y, int width, int height);
    static QPoint toPercent(const QPoint &topLeft, int width, int height);
    // The part of the preview the picture covers, in the labels' parent's coordinates: the
    // labels' frame (a configuration preview's video box, else the whole preview).
    QRect pictureBox() const;

    // ---- state ----
    int maximumItems() const { return m_nMaxItems; }
    OsdMoveWidget *label(int id) const { return m_mapLabels.value(id); }
    QList<int> labelIds() const { return m_mapLabels.keys(); }
    QList<int> customRowIds() const { return m_mapCheckBoxes.keys(); }
    QCheckBox *customCheckBox(int id) const { return m_mapCheckBoxes.value(id); }
    QLineEdit *customEdit(int id) const { return m_mapEdits.value(id); }
    QPushButton *customButton(int id) const { return m_mapButtons.value(id); }
    QCheckBox *timeCheckBox() const { return m_pTime; }
    QCheckBox *nameCheckBox() const { return m_pName; }
    QCheckBox *baseCustomCheckBox() const { return m_pCustom; }
    QLineEdit *baselineEdit() const { return m_pBaselineEdit; }
    QPushButton *addButton() const { return m_pAddButton; }
    QComboBox *timeFormatBox() const { return m_pTimeFormat; }
    QComboBox *fontSizeBox() const { return m_pCharactersFont; }
    QComboBox *transparencyBox() const { return m_pFontTransparent; }
    QComboBox *colourBox() const { return m_pFontColor; }
    QCheckBox *brightBackground() const { return m_pBrigthBackCharacters; }
    KtMessageDialog *messageDialog() const { return m_pMessageDialog; }
    const ParlexGetOSDResponseMessage &keptReply() const { return m_objKeptReply; }

    void initForm() override;
    void retranslateTexts() override;

signals:
    void deviceNameUpdateByOsdSignal();

public slots:
    void slot_addOsdItem(bool checked = false);
    void slot_subOsdItem(bool checked = false);
    void slot_time(bool checked);
    void slot_name(bool checked);
    void slot_customBase(bool checked);
    void slot_timeFormatChanged(int index);
    void slot_fontSizeChanged(int index);
    void slot_fontAplhaChanged(int index);
    void slot_lineEditChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void applyAbility();
    void applyOSDItem(const ParlexOSD &record);
    void addCustomRow(int id, const QString &text);
    void createCustomMoveWidget(int id, const QString &text);
    OsdMoveWidget *createLabel(int id, const QString &text, int fontCode);
    void showEmptyTextMessage();
    void placeLabel(OsdMoveWidget *label, const ParlexOSD &record);
    QPoint labelPercent(const OsdMoveWidget *label) const;
    QSize previewSize() const;
    int currentFontCode(int fallback) const;
    int idOfCheckBox(const QObject *box) const;
    int idOfEdit(const QObject *edit) const;
    int idOfButton(const QObject *button) const;
    QString rowText(int id) const;
    void replaceLabels(const QRect &oldBox, const QRect &newBox);

    static QString alphaText(int value);
    static QString colorText(int index);
    static void colorToRgb(int index, int &red, int &green, int &blue);
    static int colorIndex(int red, int green, int blue);

    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pScrollContents = nullptr;
    QGridLayout *m_pItemGrid = nullptr;
    QCheckBox *m_pTime = nullptr;
    QCheckBox *m_pName = nullptr;
    QCheckBox *m_pCustom = nullptr;
    QLineEdit *m_pBaselineEdit = nullptr;
    QPushButton *m_pAddButton = nullptr;
    QFrame *m_pLine4 = nullptr;
    QGridLayout *m_pSettingsGrid = nullptr;
    QLabel *m_pAlignmentText = nullptr;
    QComboBox *m_pAlignmentScheme = nullptr;
    QSpacerItem *m_pAlignmentSpacer = nullptr;
    QLabel *m_pTimeFormatText = nullptr;
    QComboBox *m_pTimeFormat = nullptr;
    QLabel *m_pCharactersText = nullptr;
    QComboBox *m_pCharactersFont = nullptr;
    QComboBox *m_pFontTransparent = nullptr;
    QComboBox *m_pFontColor = nullptr;
    QCheckBox *m_pBrigthBackCharacters = nullptr;

    ParlexGetOSDAbilityResponseMessage m_objAbility;
    int m_nMaxItems = 0;
    ParlexGetOSDResponseMessage m_objKeptReply;
    QPointer<QWidget> m_pVideoWidget;
    QPointer<QWidget> m_pMoveWidgetParent;
    QMap<int, OsdMoveWidget *> m_mapLabels;
    QMap<int, QCheckBox *> m_mapCheckBoxes;
    QMap<int, QLineEdit *> m_mapEdits;
    QMap<int, QPushButton *> m_mapButtons;
    QVector<ParlexOSD> m_vecPending;
    KtMessageDialog *m_pMessageDialog = nullptr;
    QRect m_objLastBox;
};
