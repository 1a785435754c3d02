#pragma once

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexCommon.h"
#include "platform/parlex/generated/ParlexDevparams.h"

#include <QMap>
#include <QString>

#include <vector>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSlider;

// The encoding of one stream of a camera channel: video codec and level, audio codec,
// resolution, frame rate, I-frame interval, bit rate type, bit rate and quality. Every list
// and range comes from the device's encoding ability (by stream, codec and resolution);
// choosing another codec or resolution re-derives them and re-selects values. The page keeps
// the record as the device sent it and a copy the operator's edits update; programmatic
// changes never reach that copy. The hosting dialog fills and reads the page; it sends
// nothing itself.
class VideoCodeInfoWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int CodecMjpeg = 2;

    explicit VideoCodeInfoWidget(QWidget *parent = nullptr);

    // ---- filled by the dialog ----
    void setTitleText(const QString &text);
    void setStreamId(int streamId) { m_nStreamId = streamId; }
    void setVideoEncodeType(int codec) { m_nCodec = codec; }
    void setResolutionWidth(int width) { m_nWidth = width; }
    void setResolutionHeight(int height) { m_nHeight = height; }
    void setVideoEncodeChannel(const ParlexVideoEncodeChannel &channel);
    void setStreamAbility(const std::vector<ParlexBaseStream> &streams);
    void setAudioEncodeTypes(const std::vector<ParlexAudioEncodeType> &types);
    void updateEncodeChoices();
    void showVideoEncodeChannel(const ParlexVideoEncodeChannel &channel);
    void clearVideoEncodeInfo();
    bool isVideoEncodeChanged() const;

    // ---- read for a set (from the controls) ----
    int getVideoEncodeType() const;
    int getVideoEncodeLevel() const;
    int getAudioEncodeType() const;
    void getResolution(QMap<int, int> &resolution) const;
    int getFrameRate() const;
    int getFrameInterval() const;
    int getBitRateType() const;
    int getBitRate() const;
    int getQuality() const;

    // ---- state ----
    const ParlexVideoEncodeChannel &keptChannel() const { return m_objKept; }
    const ParlexVideoEncodeChannel &editedChannel() const { return m_objEdited; }
    int streamId() const { return m_nStreamId; }
    int currentCodec() const { return m_nCodec; }
    int currentWidth() const { return m_nWidth; }
    int currentHeight() const { return m_nHeight; }

    // The frame rates offered for an item's bounds: minimum .. maximum, or minimum .. 25 and
    // 50 when the maximum is 50.
    static QVector<int> frameRateChoices(int minimum, int maximum);
    // The I-frame interval chosen after a codec change: two thirds of the maximum, truncated.
    static int defaultFrameInterval(int maximum) { return maximum / 3 * 2; }
    // The bit rate shown after a codec change: the edit's value clamped into the item's range,
    // or, when it lies within, the kept bit rate when that is above the minimum, clamped too.
    static int bitRateAfterCodecChange(int editValue, unsigned kept, int minimum, int maximum);

    void initForm() override;
    void retranslateTexts() override;

public slots:
    void videoEncodeTypeChangedSlot(int index);
    void videoEncodeLevelChangedSlot(int index);
    void audioEncodeTypeChangedSlot(const QString &text);
    void frameRateChangedSlot(int index);
    void bitRateTypeChangedSlot(int index);
    void bitChangedSlot();
    void frameIntervalValueChangedSlot(int value);
    void frameIntervalEditChangedSlot();
    void qualityValueChangedSlot(int value);
    void qualityEditChangedSlot();
    void resolutionValueChangedSlot(int index);

private:
    void buildForm();
    void connectValueSignals();
    void disconnectValueSignals();
    std::vector<ParlexVideoEncoderParam> currentCodecEntries() const;
    ParlexVideoEncoderParamItems currentItem() const;
    QString resolutionNameOf(int width, int height) const;
    bool resolutionOf(const QString &name, int &width, int &height) const;
    QString levelText(int level) const;
    static QString bitRateTypeText(int type);
    void refillChoices();
    void adjustToEncodeType();
    static int editNumber(const QLineEdit *edit);

    QFrame *m_pLine = nullptr;
    QLabel *m_pTitleNameText = nullptr;
    QGridLayout *m_pGridLayout = nullptr;
    QLabel *m_pVideoEncodeTypeLabel = nullptr;
    QComboBox *m_pVideoEncodeTypeBox = nullptr;
    QLabel *m_pVideoEncodeLevelLabel = nullptr;
    QComboBox *m_pVideoEncodeLevelBox = nullptr;
    QLabel *m_pAudioEncodeTypeLabel = nullptr;
    QComboBox *m_pAudioEncodeTypeBox = nullptr;
    QLabel *m_pResolutionLabel = nullptr;
    QComboBox *m_pResolutionBox = nullptr;
    QLabel *m_pFpsLabel = nullptr;
    QComboBox *m_pFpsComboBox = nullptr;
    QLabel *m_pFrameIntervalLabel = nullptr;
    QSlider *m_pFrameIntervalSlider = nullptr;
    QLineEdit *m_pFrameIntervalValue = nullptr;
    QLabel *m_pBitRateTypeLabel = nullptr;
    QComboBox *m_pBitRateTypeBox = nullptr;
    QLabel *m_pMaxBitRateLabel = nullptr;
    QLineEdit *m_pMaxBitRateEdit = nullptr;
    QLabel *m_pQualityLabel = nullptr;
    QSlider *m_pQualitySlider = nullptr;
    QLineEdit *m_pQualityValue = nullptr;

    std::vector<ParlexBaseStream> m_vecStreamAbility;
    int m_nStreamId = 0;
    int m_nCodec = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    ParlexVideoEncodeChannel m_objKept;
    ParlexVideoEncodeChannel m_objEdited;
    QMap<int, QString> m_mapCodecNames;
    QMap<int, QString> m_mapAudioCodecNames;
    bool m_bConnected = false;
};
