/*
 * Builds a form for one video stream's encoding settings and keeps two copies of the channel
 * record: m_objKept as it was handed in and m_objEdited as the operator changes it. The choices
 * come from the stream abilities: m_nStreamId and m_nCodec pick the codec entries, and m_nWidth
 * and m_nHeight pick the item whose ranges limit frame rate, I-frame interval, bit rate and
 * quality. The abilities and those four members must therefore be set before the boxes are
 * refilled, and the refill must come before a channel is shown, since selecting works only on
 * entries already present. Code that fills the controls drops the value signals first, so that
 * only the operator's changes reach the slots and m_objEdited. A new codec or resolution refills
 * the choices and then fits the shown values to them.
 */
#include "pages/devconfig/encoding/VideoCodeInfoWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/DevConfigUi.h"
#include "widgets/helpers/NumberEdit.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// Selects the entry with that text; a text the box does not hold leaves the selection.
void selectText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
}

// The box is not editable, so its current text is one of its entries or empty. The getters that
// turn a text back into a number rely on this.
QComboBox *makeBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    return box;
}

QLineEdit *makeValueEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedSize(40, 30);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}
} // namespace

// The order matters: initForm styles, labels and connects the controls that buildForm creates.
VideoCodeInfoWidget::VideoCodeInfoWidget(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

void VideoCodeInfoWidget::buildForm()
{
    setObjectName(QStringLiteral("VideoCodeInfoWidget"));
    resize(498, 495);
    auto *vertical = new QVBoxLayout(this);
    // Created without a parent: addLayout hands this row, and later the grid, to the outer layout,
    // which then owns them.
    auto *title = new QHBoxLayout;
    m_pLine = new QFrame(this);
    m_pLine->setObjectName(QStringLiteral("line"));
    m_pLine->setFrameShape(QFrame::VLine);
    m_pLine->setFrameShadow(QFrame::Sunken);
    m_pLine->setFixedHeight(40);
    title->addWidget(m_pLine);
    m_pTitleNameText = devConfigNamed<QLabel>(this, "TitleNameText");
    title->addWidget(m_pTitleNameText);
    title->addStretch();
    vertical->addLayout(title);

    m_pGridLayout = new QGridLayout;
    m_pGridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_pGridLayout->setHorizontalSpacing(10);
    m_pGridLayout->setVerticalSpacing(20);
    m_pGridLayout->setContentsMargins(40, 0, 0, 0);
    // Adds one form row. With a value edit, the control takes column 1 and the edit column 2;
    // without one, the control spans both columns, so boxes and slider rows end at the same edge.
    auto addRow = [this](int row, QLabel *label, QWidget *control, QWidget *value = nullptr) {
        m_pGridLayout->addWidget(label, row, 0);
        if (value) {
            m_pGridLayout->addWidget(control, row, 1);
            m_pGridLayout->addWidget(value, row, 2);
        } else {
            m_pGridLayout->addWidget(control, row, 1, 1, 2);
        }
    };
    m_pVideoEncodeTypeLabel = devConfigNamed<QLabel>(this, "VideoEncodeTypeLabel");
    m_pVideoEncodeTypeBox = makeBox(this, "VideoEncodeTypeBox");
    addRow(0, m_pVideoEncodeTypeLabel, m_pVideoEncodeTypeBox);
    m_pVideoEncodeLevelLabel = devConfigNamed<QLabel>(this, "VideoEncodeLevelLabel");
    m_pVideoEncodeLevelBox = makeBox(this, "VideoEncodeLevelBox");
    addRow(1, m_pVideoEncodeLevelLabel, m_pVideoEncodeLevelBox);
    m_pAudioEncodeTypeLabel = devConfigNamed<QLabel>(this, "AudioEncodeTypeLabel");
    m_pAudioEncodeTypeBox = makeBox(this, "AudioEncodeTypeBox");
    addRow(2, m_pAudioEncodeTypeLabel, m_pAudioEncodeTypeBox);
    m_pResolutionLabel = devConfigNamed<QLabel>(this, "ResolutionLabel");
    m_pResolutionBox = makeBox(this, "ResolutionBox");
    addRow(3, m_pResolutionLabel, m_pResolutionBox);
    m_pFpsLabel = devConfigNamed<QLabel>(this, "FpsLabel");
    m_pFpsComboBox = makeBox(this, "FpsComboBox");
    addRow(4, m_pFpsLabel, m_pFpsComboBox);
    m_pFrameIntervalLabel = devConfigNamed<QLabel>(this, "FrameIntervalLabel");
    m_pFrameIntervalSlider = new QSlider(Qt::Horizontal, this);
    m_pFrameIntervalSlider->setObjectName(QStringLiteral("FrameIntervalSlider"));
    m_pFrameIntervalValue = makeValueEdit(this, "FrameIntervalValue");
    addRow(5, m_pFrameIntervalLabel, m_pFrameIntervalSlider, m_pFrameIntervalValue);
    m_pBitRateTypeLabel = devConfigNamed<QLabel>(this, "BitRateTypeLabel");
    m_pBitRateTypeBox = makeBox(this, "BitRateTypeBox");
    addRow(6, m_pBitRateTypeLabel, m_pBitRateTypeBox);
    m_pMaxBitRateLabel = devConfigNamed<QLabel>(this, "MaxBitRateLabel");
    m_pMaxBitRateEdit = new QLineEdit(this);
    m_pMaxBitRateEdit->setObjectName(QStringLiteral("MaxBitRateEdit"));
    addRow(7, m_pMaxBitRateLabel, m_pMaxBitRateEdit);
    m_pQualityLabel = devConfigNamed<QLabel>(this, "QualityLabel");
    m_pQualitySlider = new QSlider(Qt::Horizontal, this);
    m_pQualitySlider->setObjectName(QStringLiteral("QualitySlider"));
    m_pQualityValue = makeValueEdit(this, "QualityValue");
    addRow(8, m_pQualityLabel, m_pQualitySlider, m_pQualityValue);
    // The expanding spacer in column 3 takes up spare width to the right of the three columns in
    // use.
    m_pGridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0,
                           3);
    vertical->addLayout(m_pGridLayout);
    vertical->addStretch();
}

void VideoCodeInfoWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pTitleNameText, BaseHelper::StyleTitleLevel2);
    retranslateTexts();
    connectValueSignals();
}

void VideoCodeInfoWidget::retranslateTexts()
{
    m_pVideoEncodeTypeLabel->setText(devConfigTr("TK_VideoEncodeType"));
    m_pVideoEncodeLevelLabel->setText(devConfigTr("TK_VideoEncodeLevel"));
    m_pAudioEncodeTypeLabel->setText(devConfigTr("TK_AudioEncodeType"));
    m_pResolutionLabel->setText(devConfigTr("TK_Resolution"));
    m_pFpsLabel->setText(devConfigTr("TK_FrameRate"));
    m_pFrameIntervalLabel->setText(devConfigTr("TK_IFrameInterval"));
    m_pBitRateTypeLabel->setText(devConfigTr("TK_BitRateType"));
    m_pMaxBitRateLabel->setText(devConfigTr("TK_BitRate"));
    m_pQualityLabel->setText(devConfigTr("TK_Quality"));
}

// Connects the controls to their slots once. Qt would accept the same connection again and run the
// slot twice per change, so m_bConnected turns a repeated call into a no-op.
void VideoCodeInfoWidget::connectValueSignals()
{
    if (m_bConnected)
        return;
    m_bConnected = true;
    connect(m_pVideoEncodeTypeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &VideoCodeInfoWidget::videoEncodeTypeChangedSlot);
    connect(m_pVideoEncodeLevelBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &VideoCodeInfoWidget::videoEncodeLevelChangedSlot);
    // The slot wants the entry's text, while the signal gives an index. Passing this as the
    // context object ties the lambda to the widget, so disconnectValueSignals removes it as well.
    connect(m_pAudioEncodeTypeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                audioEncodeTypeChangedSlot(m_pAudioEncodeTypeBox->itemText(index));
            });
    connect(m_pFpsComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &VideoCodeInfoWidget::frameRateChangedSlot);
    connect(m_pBitRateTypeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &VideoCodeInfoWidget::bitRateTypeChangedSlot);
    // editingFinished rather than textChanged: the bit rate is put into range once the number is
    // complete, not while its first digits are being typed.
    connect(m_pMaxBitRateEdit, &QLineEdit::editingFinished, this,
            &VideoCodeInfoWidget::bitChangedSlot);
    connect(m_pFrameIntervalSlider, &QSlider::valueChanged, this,
            &VideoCodeInfoWidget::frameIntervalValueChangedSlot);
    connect(m_pFrameIntervalValue, &QLineEdit::editingFinished, this,
            &VideoCodeInfoWidget::frameIntervalEditChangedSlot);
    connect(m_pQualitySlider, &QSlider::valueChanged, this,
            &VideoCodeInfoWidget::qualityValueChangedSlot);
    connect(m_pQualityValue, &QLineEdit::editingFinished, this,
            &VideoCodeInfoWidget::qualityEditChangedSlot);
    connect(m_pResolutionBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &VideoCodeInfoWidget::resolutionValueChangedSlot);
}

// Counterpart of connectValueSignals. It is called before controls are filled by code, because
// clear, addItem, setRange and setValue can all emit the change signals.
void VideoCodeInfoWidget::disconnectValueSignals()
{
    if (!m_bConnected)
        return;
    m_bConnected = false;
    // The null signal and null slot act as wildcards: whatever goes from each sender to this
    // widget is dropped. A control added to connectValueSignals must be added here too, otherwise
    // its slot would run during refills and be connected twice afterwards.
    for (QObject *sender : std::initializer_list<QObject *> {
                 m_pVideoEncodeTypeBox, m_pVideoEncodeLevelBox, m_pAudioEncodeTypeBox,
                 m_pFpsComboBox, m_pBitRateTypeBox, m_pMaxBitRateEdit, m_pFrameIntervalSlider,
                 m_pFrameIntervalValue, m_pQualitySlider, m_pQualityValue, m_pResolutionBox})
        disconnect(sender, nullptr, this, nullptr);
}

// ---- filling ----

void VideoCodeInfoWidget::setTitleText(const QString &text)
{
    m_pTitleNameText->setText(text);
}

// Both copies start out equal, so isVideoEncodeChanged returns false right after this call. The
// controls, m_nCodec, m_nWidth and m_nHeight are not touched.
void VideoCodeInfoWidget::setVideoEncodeChannel(const ParlexVideoEncodeChannel &channel)
{
    m_objKept = channel;
    m_objEdited = channel;
}

// Only stores the abilities; the boxes follow at the next updateEncodeChoices.
void VideoCodeInfoWidget::setStreamAbility(const std::vector<ParlexBaseStream> &streams)
{
    m_vecStreamAbility = streams;
}

// Fills the audio box and the number-to-name table that getAudioEncodeType searches backwards. The
// first entry added to an empty box becomes the current one, which would write that codec into
// m_objEdited if the signals were still connected.
void VideoCodeInfoWidget::setAudioEncodeTypes(const std::vector<ParlexAudioEncodeType> &types)
{
    const bool wasConnected = m_bConnected;
    disconnectValueSignals();
    m_pAudioEncodeTypeBox->clear();
    m_mapAudioCodecNames.clear();
    for (const ParlexAudioEncodeType &type : types) {
        const QString name = QString::fromStdString(type.get_audio_codec_name());
        m_pAudioEncodeTypeBox->addItem(name);
        m_mapAudioCodecNames.insert(type.get_audio_codec_number(), name);
    }
    // Restores the state found on entry, so a caller that had already disconnected the signals
    // does not get them back early.
    if (wasConnected)
        connectValueSignals();
}

// Collects copies of the entries for the current stream and codec. There can be more than one, as
// neither loop stops at the first match; the result is empty when the stream or codec is not in
// the abilities.
std::vector<ParlexVideoEncoderParam> VideoCodeInfoWidget::currentCodecEntries() const
{
    std::vector<ParlexVideoEncoderParam> entries;
    for (const ParlexBaseStream &stream : m_vecStreamAbility) {
        if (stream.get_stream_id() != m_nStreamId)
            continue;
        for (const ParlexVideoEncoderParam &codec : stream.get_encoder_list())
            if (codec.get_codec_number() == m_nCodec)
                entries.push_back(codec);
    }
    return entries;
}

// Finds the item for the current size by comparing texts such as "1920x1080". If several items
// have that size, the last one wins. If none has it, a default-constructed item is returned
// without any sign of failure, and the callers take their ranges from that.
ParlexVideoEncoderParamItems VideoCodeInfoWidget::currentItem() const
{
    const QString wanted = QStringLiteral("%1x%2").arg(m_nWidth).arg(m_nHeight);
    ParlexVideoEncoderParamItems found;
    for (const ParlexVideoEncoderParam &codec : currentCodecEntries())
        for (const ParlexVideoEncoderParamItems &item : codec.get_resolution_items())
            if (QStringLiteral("%1x%2").arg(item.get_width()).arg(item.get_height()) == wanted)
                found = item;
    return found;
}

// Returns the name of the first item with that size, or an empty string if the current codec
// offers none.
QString VideoCodeInfoWidget::resolutionNameOf(int width, int height) const
{
    for (const ParlexVideoEncoderParam &codec : currentCodecEntries())
        for (const ParlexVideoEncoderParamItems &item : codec.get_resolution_items())
            if (item.get_width() == width && item.get_height() == height)
                return QString::fromStdString(item.get_resolution_name());
    return QString();
}

// The reverse of resolutionNameOf, limited to the current stream and codec. Width and height are
// written only on success, so on false a caller still holds its old values.
bool VideoCodeInfoWidget::resolutionOf(const QString &name, int &width, int &height) const
{
    for (const ParlexVideoEncoderParam &codec : currentCodecEntries()) {
        for (const ParlexVideoEncoderParamItems &item : codec.get_resolution_items()) {
            if (QString::fromStdString(item.get_resolution_name()) == name) {
                width = item.get_width();
                height = item.get_height();
                return true;
            }
        }
    }
    return false;
}

// getVideoEncodeLevel undoes this mapping by comparing texts, so the two must be changed together.
// A level outside 1 to 3 gets the "no" text and is read back as 0: level 7 would come back as 0.
QString VideoCodeInfoWidget::levelText(int level) const
{
    switch (level) {
    case 1:
        return devConfigTr("TK_Low");
    case 2:
        return devConfigTr("TK_Mid");
    case 3:
        return devConfigTr("TK_High");
    default:
        return devConfigTr("TK_No");
    }
}

// Only types 1 and 2 have a text. refillChoices skips the others, which would otherwise appear as
// blank entries.
QString VideoCodeInfoWidget::bitRateTypeText(int type)
{
    if (type == 1)
        return QStringLiteral("CBR");
    if (type == 2)
        return QStringLiteral("VBR");
    return QString();
}

// Lists each rate from minimum to maximum, except that a maximum of 50 leaves out 26 to 49. For 1
// and 30 the list is 1 to 30; for 1 and 50 it is 1 to 25 followed by 50. A minimum above a maximum
// other than 50 gives an empty list.
QVector<int> VideoCodeInfoWidget::frameRateChoices(int minimum, int maximum)
{
    QVector<int> rates;
    if (maximum == 50) {
        for (int rate = minimum; rate <= 25; ++rate)
            rates.append(rate);
        rates.append(50);
        return rates;
    }
    for (int rate = minimum; rate <= maximum; ++rate)
        rates.append(rate);
    return rates;
}

// Picks the bit rate to show for the new range. An edit value outside the range goes to the nearer
// limit; one inside it gives way to the kept rate if that is above the minimum. With a range of
// 256 to 2048: edit 100 gives 256; edit 500 with kept 4096 gives 2048; edit 500 with kept 200
// stays 500. The comparison is made in 64 bits because a large unsigned rate could turn negative
// as an int.
int VideoCodeInfoWidget::bitRateAfterCodecChange(int editValue, unsigned kept, int minimum,
                                                 int maximum)
{
    if (editValue < minimum)
        return minimum;
    if (editValue > maximum)
        return maximum;
    if (kept > unsigned(minimum))
        // The kept rate may belong to the old codec: it is shown only within the new range.
        return int(qMin<qint64>(qint64(kept), qint64(maximum)));
    return editValue;
}

// Rebuilds the entries and ranges from the abilities and leaves each filled box on its first
// entry. It must run with the signals disconnected, which updateEncodeChoices takes care of.
void VideoCodeInfoWidget::refillChoices()
{
    // Takes the codecs of the whole stream, not just the current one, so that the operator can
    // still switch to another.
    m_mapCodecNames.clear();
    for (const ParlexBaseStream &stream : m_vecStreamAbility) {
        if (stream.get_stream_id() != m_nStreamId)
            continue;
        for (const ParlexVideoEncoderParam &codec : stream.get_encoder_list())
            m_mapCodecNames.insert(codec.get_codec_number(),
                                   QString::fromStdString(codec.get_codec_name()));
    }
    m_pVideoEncodeTypeBox->clear();
    for (const QString &name : qAsConst(m_mapCodecNames))
        m_pVideoEncodeTypeBox->addItem(name);

    // Levels and resolutions depend on stream and codec only, whereas the frame rates, intervals,
    // bit rates and qualities below also depend on the current size.
    const std::vector<ParlexVideoEncoderParam> entries = currentCodecEntries();
    m_pVideoEncodeLevelBox->clear();
    m_pResolutionBox->clear();
    for (const ParlexVideoEncoderParam &codec : entries) {
        for (int level : codec.get_level_numbers())
            m_pVideoEncodeLevelBox->addItem(levelText(level));
        for (const ParlexVideoEncoderParamItems &item : codec.get_resolution_items())
            m_pResolutionBox->addItem(QString::fromStdString(item.get_resolution_name()));
    }

    const ParlexVideoEncoderParamItems item = currentItem();
    m_pFpsComboBox->clear();
    for (int rate : frameRateChoices(item.get_minimum_frame_rate(), item.get_maximum_frame_rate()))
        m_pFpsComboBox->addItem(QString::number(rate));
    // QLineEdit does not take ownership of a validator, so the edit is given as its parent. With a
    // validator set, editingFinished is emitted only for an acceptable number.
    m_pFrameIntervalValue->setValidator(new QIntValidator(item.get_minimum_i_frame_interval(),
                                                          item.get_maximum_i_frame_interval(),
                                                          m_pFrameIntervalValue));
    // Narrowing the range moves a slider that lies outside it. The edit beside it is not updated
    // here, because the slot that copies the value is disconnected.
    m_pFrameIntervalSlider->setRange(item.get_minimum_i_frame_interval(),
                                     item.get_maximum_i_frame_interval());
    m_pBitRateTypeBox->clear();
    for (int type : item.get_bit_rate_types())
        if (type == 1 || type == 2)
            m_pBitRateTypeBox->addItem(bitRateTypeText(type));
    m_pQualityValue->setValidator(new QIntValidator(item.get_minimum_quality(),
                                                    item.get_maximum_quality(), m_pQualityValue));
    m_pQualitySlider->setRange(item.get_minimum_quality(), item.get_maximum_quality());
    // The bit rate takes digits only; its tip gives the stream's range.
    NumberEdit::setRange(m_pMaxBitRateEdit, item.get_minimum_bit_rate(),
                         item.get_maximum_bit_rate());
}

// Refills with the signals off and always leaves them connected. The boxes then stand on their
// first entries, so the callers in this class go on to adjustToEncodeType to select fitting
// values.
void VideoCodeInfoWidget::updateEncodeChoices()
{
    disconnectValueSignals();
    refillChoices();
    connectValueSignals();
}

// Shows a channel in choices that are already filled; a value without a matching entry leaves that
// box as it is. Nothing is stored in m_objEdited, since the signals are off throughout.
void VideoCodeInfoWidget::showVideoEncodeChannel(const ParlexVideoEncodeChannel &channel)
{
    disconnectValueSignals();
    selectText(m_pVideoEncodeTypeBox,
               AppTranslationHelper::getCodecText(channel.get_video_codec()));
    selectText(m_pVideoEncodeLevelBox, levelText(channel.get_level()));
    if (!m_mapAudioCodecNames.isEmpty())
        selectText(m_pAudioEncodeTypeBox, m_mapAudioCodecNames.value(channel.get_audio_codec()));
    selectText(m_pFpsComboBox, QString::number(channel.get_frame_rate()));
    // With the signals off the slider does not update its edit, so both are set. The slider holds
    // the value within its range, while setText ignores the validator and shows the number as
    // given.
    m_pFrameIntervalSlider->setValue(int(channel.get_i_frame_interval()));
    m_pFrameIntervalValue->setText(QString::number(channel.get_i_frame_interval()));
    selectText(m_pBitRateTypeBox, bitRateTypeText(channel.get_bit_rate_type()));
    m_pMaxBitRateEdit->setText(QString::number(channel.get_bit_rate()));
    {
        // The device's value, without the hint of an earlier edit.
        const ParlexVideoEncoderParamItems item = currentItem();
        NumberEdit::setRange(m_pMaxBitRateEdit, item.get_minimum_bit_rate(),
                             item.get_maximum_bit_rate());
    }
    m_pQualitySlider->setValue(int(channel.get_quality()));
    m_pQualityValue->setText(QString::number(channel.get_quality()));
    // The size comes from m_nWidth and m_nHeight, not from the channel, so these must already
    // describe the stream being shown.
    selectText(m_pResolutionBox, resolutionNameOf(m_nWidth, m_nHeight));
    connectValueSignals();
}

// Empties the controls without running the slots, which would otherwise write zeros into
// m_objEdited. Both records, the abilities and the name tables stay as they are.
void VideoCodeInfoWidget::clearVideoEncodeInfo()
{
    disconnectValueSignals();
    m_pVideoEncodeTypeBox->clear();
    m_pVideoEncodeLevelBox->clear();
    m_pAudioEncodeTypeBox->clear();
    m_pResolutionBox->clear();
    m_pFpsComboBox->clear();
    m_pFrameIntervalSlider->setValue(0);
    m_pQualitySlider->setValue(0);
    m_pFrameIntervalValue->clear();
    m_pBitRateTypeBox->clear();
    m_pMaxBitRateEdit->clear();
    m_pQualityValue->clear();
    connectValueSignals();
}

// Compares the fields that this form can edit. Another field of the channel that differs does not
// count as a change, so a new control needs its field added here.
bool VideoCodeInfoWidget::isVideoEncodeChanged() const
{
    const ParlexVideoEncodeChannel &a = m_objEdited;
    const ParlexVideoEncodeChannel &b = m_objKept;
    return a.get_video_codec() != b.get_video_codec() || a.get_level() != b.get_level() ||
            a.get_audio_codec() != b.get_audio_codec() || a.get_height() != b.get_height() ||
            a.get_width() != b.get_width() || a.get_frame_rate() != b.get_frame_rate() ||
            a.get_i_frame_interval() != b.get_i_frame_interval() ||
            a.get_bit_rate_type() != b.get_bit_rate_type() ||
            a.get_bit_rate() != b.get_bit_rate() || a.get_quality() != b.get_quality();
}

// ---- reading ----

int VideoCodeInfoWidget::editNumber(const QLineEdit *edit)
{
    return devConfigEditNumber(edit);
}

// Looks the shown name up in the table filled by refillChoices; 0 means that the box is empty or
// the name unknown.
int VideoCodeInfoWidget::getVideoEncodeType() const
{
    const QString text = m_pVideoEncodeTypeBox->currentText();
    for (auto it = m_mapCodecNames.cbegin(); it != m_mapCodecNames.cend(); ++it)
        if (it.value() == text)
            return it.key();
    return 0;
}

int VideoCodeInfoWidget::getVideoEncodeLevel() const
{
    const QString text = m_pVideoEncodeLevelBox->currentText();
    if (text == devConfigTr("TK_Low"))
        return 1;
    if (text == devConfigTr("TK_Mid"))
        return 2;
    if (text == devConfigTr("TK_High"))
        return 3;
    return 0;
}

int VideoCodeInfoWidget::getAudioEncodeType() const
{
    const QString text = m_pAudioEncodeTypeBox->currentText();
    for (auto it = m_mapAudioCodecNames.cbegin(); it != m_mapAudioCodecNames.cend(); ++it)
        if (it.value() == text)
            return it.key();
    return 0;
}

// Adds the chosen size as a width-to-height pair, for example 1920 to 1080. The map is left as it
// was if the text names no resolution of the current codec.
void VideoCodeInfoWidget::getResolution(QMap<int, int> &resolution) const
{
    int width = 0;
    int height = 0;
    if (resolutionOf(m_pResolutionBox->currentText(), width, height))
        resolution.insert(width, height);
}

int VideoCodeInfoWidget::getFrameRate() const
{
    bool ok = false;
    const int rate = m_pFpsComboBox->currentText().toInt(&ok, 10);
    return ok ? rate : 0;
}

int VideoCodeInfoWidget::getFrameInterval() const
{
    return editNumber(m_pFrameIntervalValue);
}

// Returns -1 when nothing is selected, unlike the codec, level and frame rate getters, which
// return 0.
int VideoCodeInfoWidget::getBitRateType() const
{
    const QString text = m_pBitRateTypeBox->currentText();
    if (text == QLatin1String("CBR"))
        return 1;
    if (text == QLatin1String("VBR"))
        return 2;
    return -1;
}

int VideoCodeInfoWidget::getBitRate() const
{
    return editNumber(m_pMaxBitRateEdit);
}

int VideoCodeInfoWidget::getQuality() const
{
    return editNumber(m_pQualityValue);
}

// ---- the operator's changes ----

void VideoCodeInfoWidget::adjustToEncodeType()
{
    // Runs after a refill, when the boxes stand on their first entries, and selects the kept
    // values again where the new codec or size offers them. The signals are off so that these
    // settings do not run the change slots, two of which would start another refill.
    disconnectValueSignals();
    const ParlexVideoEncoderParamItems item = currentItem();
    selectText(m_pVideoEncodeTypeBox, AppTranslationHelper::getCodecText(m_nCodec));
    if (m_pVideoEncodeLevelBox->count() > 0)
        selectText(m_pVideoEncodeLevelBox, levelText(m_objKept.get_level()));
    if (!m_mapAudioCodecNames.isEmpty())
        selectText(m_pAudioEncodeTypeBox, m_mapAudioCodecNames.value(m_objKept.get_audio_codec()));
    // MJPEG gets the highest rate the item allows instead of the kept one. A maximum of 50 can be
    // selected too, because frameRateChoices adds it to the list.
    if (m_nCodec == CodecMjpeg)
        selectText(m_pFpsComboBox, QString::number(item.get_maximum_frame_rate()));
    else
        selectText(m_pFpsComboBox, QString::number(m_objKept.get_frame_rate()));
    // The interval is worked out anew from the item's maximum; the kept interval is not used.
    const int interval = defaultFrameInterval(item.get_maximum_i_frame_interval());
    m_pFrameIntervalSlider->setValue(interval);
    m_pFrameIntervalValue->setText(QString::number(interval));
    if (!item.get_bit_rate_types().empty())
        selectText(m_pBitRateTypeBox, bitRateTypeText(m_objKept.get_bit_rate_type()));
    m_pMaxBitRateEdit->setText(QString::number(
            bitRateAfterCodecChange(editNumber(m_pMaxBitRateEdit), m_objKept.get_bit_rate(),
                                    item.get_minimum_bit_rate(), item.get_maximum_bit_rate())));
    // A quality that still fits is left alone. Otherwise slider and edit both go to the nearer
    // limit: 90 in a range of 10 to 80 becomes 80.
    const int quality = editNumber(m_pQualityValue);
    if (quality < item.get_minimum_quality()) {
        m_pQualitySlider->setValue(item.get_minimum_quality());
        m_pQualityValue->setText(QString::number(item.get_minimum_quality()));
    } else if (quality > item.get_maximum_quality()) {
        m_pQualitySlider->setValue(item.get_maximum_quality());
        m_pQualityValue->setText(QString::number(item.get_maximum_quality()));
    }
    if (m_pResolutionBox->count() > 0)
        selectText(m_pResolutionBox,
                   resolutionNameOf(m_objKept.get_width(), m_objKept.get_height()));
    connectValueSignals();
}

void VideoCodeInfoWidget::videoEncodeTypeChangedSlot(int index)
{
    Q_UNUSED(index)
    m_nCodec = getVideoEncodeType();
    // The codec has to be read from the box before this call, because the refill clears the box
    // and leaves it on its first codec. adjustToEncodeType then selects the entry of m_nCodec
    // again.
    updateEncodeChoices();
    adjustToEncodeType();
    m_objEdited.set_video_codec(m_nCodec);
}

void VideoCodeInfoWidget::videoEncodeLevelChangedSlot(int index)
{
    Q_UNUSED(index)
    m_objEdited.set_level(getVideoEncodeLevel());
}

// The text serves only to match the signal; the codec number is looked up from the box's current
// text.
void VideoCodeInfoWidget::audioEncodeTypeChangedSlot(const QString &text)
{
    Q_UNUSED(text)
    m_objEdited.set_audio_codec(getAudioEncodeType());
}

void VideoCodeInfoWidget::frameRateChangedSlot(int index)
{
    Q_UNUSED(index)
    m_objEdited.set_frame_rate(unsigned(getFrameRate()));
}

void VideoCodeInfoWidget::bitRateTypeChangedSlot(int index)
{
    Q_UNUSED(index)
    m_objEdited.set_bit_rate_type(getBitRateType());
}

void VideoCodeInfoWidget::bitChangedSlot()
{
    // Put into the stream's range and shown so, marked when it is not what was typed.
    const ParlexVideoEncoderParamItems item = currentItem();
    m_objEdited.set_bit_rate(unsigned(NumberEdit::clampShown(
            m_pMaxBitRateEdit, item.get_minimum_bit_rate(), item.get_maximum_bit_rate())));
}

// The slider leads this pair: its value goes to the edit and into the record. setText does not
// emit editingFinished, so this does not loop back.
void VideoCodeInfoWidget::frameIntervalValueChangedSlot(int value)
{
    m_pFrameIntervalValue->setText(QString::number(value));
    m_objEdited.set_i_frame_interval(unsigned(value));
}

// Only moves the slider, which in turn stores the value: typing 75 with the slider at 50 calls
// frameIntervalValueChangedSlot(75). An unchanged number emits nothing and leaves the record
// alone.
void VideoCodeInfoWidget::frameIntervalEditChangedSlot()
{
    m_pFrameIntervalSlider->setValue(editNumber(m_pFrameIntervalValue));
}

void VideoCodeInfoWidget::qualityValueChangedSlot(int value)
{
    m_pQualityValue->setText(QString::number(value));
    m_objEdited.set_quality(unsigned(value));
}

// Works like the interval edit: the typed quality reaches m_objEdited through the slider's
// valueChanged.
void VideoCodeInfoWidget::qualityEditChangedSlot()
{
    m_pQualitySlider->setValue(editNumber(m_pQualityValue));
}

void VideoCodeInfoWidget::resolutionValueChangedSlot(int index)
{
    int width = 0;
    int height = 0;
    // The name must be resolved before the refill clears the box. If it is not found, the previous
    // size stays in force.
    if (resolutionOf(m_pResolutionBox->currentText(), width, height)) {
        m_nWidth = width;
        m_nHeight = height;
    }
    // Another size selects another item, so the rates, ranges and bit rate types have to be
    // rebuilt even though the codec is the same.
    updateEncodeChoices();
    adjustToEncodeType();
    {
        // The refill put the list back on its first entry: the operator's choice again.
        const QSignalBlocker block(m_pResolutionBox);
        // Stream and codec are unchanged, so the refilled list has the same order and the old
        // index means the same resolution. The signals are connected again by now; without the
        // blocker, setCurrentIndex would call this slot once more. The bounds check covers the -1
        // of an empty selection.
        if (index >= 0 && index < m_pResolutionBox->count())
            m_pResolutionBox->setCurrentIndex(index);
    }
    m_objEdited.set_width(m_nWidth);
    m_objEdited.set_height(m_nHeight);
}
