// The video encoding page: the lists and ranges derived from the device's ability, the
// re-selection after a codec or resolution change (with the kept bit rate clamped into the new
// range), the bit-rate edit clamp, and that filling never counts as a change.
#include "app/ui/BaseWidget.h"
#include "pages/devconfig/encoding/VideoCodeInfoWidget.h"

#include "resources/KtResources.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>

namespace {
// The arguments are the limits that differ between resolutions. The rest is the same for every
// item: an I-frame interval from 1, bit rate types 1 and 2, and quality 1 to 6. A test that needs
// another lower interval or quality limit has to set it on the returned item.
ParlexVideoEncoderParamItems item(const char *name, int width, int height, int minFps, int maxFps,
                                  int maxInterval, int minRate, int maxRate)
{
    ParlexVideoEncoderParamItems i;
    i.set_resolution_name(name);
    i.set_width(width);
    i.set_height(height);
    i.set_minimum_frame_rate(minFps);
    i.set_maximum_frame_rate(maxFps);
    i.set_minimum_i_frame_interval(1);
    i.set_maximum_i_frame_interval(maxInterval);
    i.set_bit_rate_types({1, 2});
    i.set_minimum_bit_rate(minRate);
    i.set_maximum_bit_rate(maxRate);
    i.set_minimum_quality(1);
    i.set_maximum_quality(6);
    return i;
}

// Gives every codec the levels 1, 2 and 3, so index 2 in the level box stands for level 3. The
// items keep the order of the list, which is the order the resolution box is expected to show.
ParlexVideoEncoderParam codec(int number, const char *name,
                              std::vector<ParlexVideoEncoderParamItems> items)
{
    ParlexVideoEncoderParam c;
    c.set_codec_number(number);
    c.set_codec_name(name);
    c.set_level_numbers({1, 2, 3});
    c.set_resolution_items(items);
    return c;
}

// Stream 1: H264 at 1080p (to 50 fps, I-frame to 100, 512..8192) and 720p (to 25 fps, to 50,
// 256..4096); MJPEG at 720p only (to 15 fps, to 25, 1024..6144).
std::vector<ParlexBaseStream> ability()
{
    ParlexBaseStream stream;
    stream.set_stream_id(1);
    stream.set_encoder_list({codec(1, "H264",
                                   {item("1080P", 1920, 1080, 1, 50, 100, 512, 8192),
                                    item("720P", 1280, 720, 1, 25, 50, 256, 4096)}),
                             codec(2, "MJPEG", {item("720P", 1280, 720, 1, 15, 25, 1024, 6144)})});
    // The second stream has a resolution and a bit rate range that stream 1 lacks. A page that
    // read the wrong stream would show D1, and the exact list comparison in
    // fillShowsTheRecordUnchanged would fail.
    ParlexBaseStream other;
    other.set_stream_id(2);
    other.set_encoder_list({codec(1, "H264", {item("D1", 704, 576, 1, 25, 50, 64, 1024)})});
    return {stream, other};
}

// The fixed values are chosen to fit the ability: level 2, audio codec 102, quality 4 and bit rate
// type 2 are offered for every item. The I-frame interval 40 fits both H264 resolutions (maximum
// 100 and 50) but not MJPEG (maximum 25), so a codec change has to pick another one.
ParlexVideoEncodeChannel record(int codecNumber, int width, int height, unsigned fps,
                                unsigned bitRate)
{
    ParlexVideoEncodeChannel r;
    r.set_stream_id(1);
    r.set_video_codec(codecNumber);
    r.set_level(2);
    r.set_audio_codec(102);
    r.set_width(width);
    r.set_height(height);
    r.set_frame_rate(fps);
    r.set_i_frame_interval(40);
    r.set_bit_rate_type(2);
    r.set_bit_rate(bitRate);
    r.set_quality(4);
    return r;
}

// Fills the page as the dialog does.
void fill(VideoCodeInfoWidget &page, const ParlexVideoEncodeChannel &r)
{
    // The order matters. The stream, codec, size, record and ability go in first,
    // updateEncodeChoices() then builds the lists from them, and showVideoEncodeChannel() comes
    // last because it can select only entries that already exist.
    page.setStreamId(r.get_stream_id());
    page.setVideoEncodeType(r.get_video_codec());
    page.setResolutionWidth(r.get_width());
    page.setResolutionHeight(r.get_height());
    page.setVideoEncodeChannel(r);
    page.setStreamAbility(ability());
    // 102 is the codec that record() uses, so G711A is the entry shown after a fill. G711U at
    // index 1 is the one a test can change to.
    ParlexAudioEncodeType g711a;
    g711a.set_audio_codec_number(102);
    g711a.set_audio_codec_name("G711A");
    ParlexAudioEncodeType g711u;
    g711u.set_audio_codec_number(103);
    g711u.set_audio_codec_name("G711U");
    page.setAudioEncodeTypes({g711a, g711u});
    page.updateEncodeChoices();
    page.showVideoEncodeChannel(r);
}

template<typename T>
T *child(QWidget &page, const char *name)
{
    // The name has to match the widget's objectName and T its class. findChild gives null
    // otherwise, and the callers use the result without a check.
    return page.findChild<T *>(QString::fromLatin1(name));
}

QStringList itemsOf(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

void typeInto(QLineEdit *edit, const QString &text)
{
    // Key events pass through the edit's validator and length limit, which setText() would bypass,
    // so the test sees what a user could really enter. Return then ends the edit, which is when
    // the page can clamp the value.
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}
} // namespace

// The widget tests each build and fill their own page, so nothing carries over between them and
// they can run alone or in any order.
class TestVideoCodeInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ktInitResources(); }

    void frameRateChoices_data();
    void frameRateChoices();
    void bitRateAfterCodecChange_data();
    void bitRateAfterCodecChange();

    void fillShowsTheRecordUnchanged();
    void codecChangeReselects();
    void codecChangeClampsTheKeptBitRate();
    void resolutionChangeKeepsTheChoice();
    void bitRateEditIsClamped_data();
    void bitRateEditIsClamped();
    void audioChangeIsAChange();
    void readBackAndClear();
};

void TestVideoCodeInfo::frameRateChoices_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QVector<int>>("rates");
    QVector<int> to25;
    for (int r = 1; r <= 25; ++r)
        to25 << r;
    QVector<int> to30;
    for (int r = 1; r <= 30; ++r)
        to30 << r;
    // With a maximum of 50 the rates 26 to 49 are left out: 1 to 25 are followed directly by 50,
    // which makes 26 entries. The next row shows that a maximum of 30 has no such gap.
    QTest::newRow("max 50") << 1 << 50 << (to25 + QVector<int> {50});
    QTest::newRow("max 30") << 1 << 30 << to30;
    // The run 1 to 25 lies wholly below the minimum of 30, so 50 is the one rate left.
    QTest::newRow("max 50 min 30") << 30 << 50 << QVector<int> {50};
    // An inverted range gives an empty list rather than swapped limits.
    QTest::newRow("min above max") << 10 << 5 << QVector<int> {};
    QTest::newRow("max 60") << 58 << 60 << QVector<int> {58, 59, 60};
}

void TestVideoCodeInfo::frameRateChoices()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QVector<int>, rates);
    QCOMPARE(VideoCodeInfoWidget::frameRateChoices(minimum, maximum), rates);
    // Two thirds of the maximum, with the integer division done first: 50 / 3 = 16, doubled is 32.
    // Multiplying first would give 100 / 3 = 33, so this value pins the order of the steps. For
    // 100 it is 33 * 2 = 66, and for 25 it is 8 * 2 = 16.
    QCOMPARE(VideoCodeInfoWidget::defaultFrameInterval(50), 32);
    QCOMPARE(VideoCodeInfoWidget::defaultFrameInterval(100), 66);
    QCOMPARE(VideoCodeInfoWidget::defaultFrameInterval(25), 16);
}

// The rows fix the order of the decisions. An edit outside the new range takes the nearer limit
// and the kept rate is not looked at. With the edit inside the range, a kept rate above the
// minimum wins, cut to the maximum, and otherwise the edit stays.
void TestVideoCodeInfo::bitRateAfterCodecChange_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("expected");
    // Range 1024 .. 6144.
    QTest::newRow("edit below the range") << 500 << 2000 << 1024;
    // The kept 2000 would fit the range, yet the result is the maximum: the edit's own limit check
    // comes first.
    QTest::newRow("edit above the range") << 9000 << 2000 << 6144;
    QTest::newRow("kept shown within") << 2000 << 3000 << 3000;
    QTest::newRow("kept above the maximum is clamped") << 2000 << 8192 << 6144;
    // The comparison with the minimum is strict. A kept rate of exactly 1024 does not replace the
    // edit, so 2000 stays, just as it does for a kept 500.
    QTest::newRow("kept at the minimum") << 2000 << 1024 << 2000;
    QTest::newRow("kept below the minimum") << 2000 << 500 << 2000;
}

void TestVideoCodeInfo::bitRateAfterCodecChange()
{
    QFETCH(int, edit);
    QFETCH(int, kept);
    QFETCH(int, expected);
    QCOMPARE(VideoCodeInfoWidget::bitRateAfterCodecChange(edit, unsigned(kept), 1024, 6144),
             expected);
}

void TestVideoCodeInfo::fillShowsTheRecordUnchanged()
{
    VideoCodeInfoWidget page;
    fill(page, record(1, 1920, 1080, 25, 4096));
    QVERIFY(!page.isVideoEncodeChanged());
    // Compares the whole records, so a field that the fill altered shows up even if no getter
    // below reads it.
    QCOMPARE(page.editedChannel(), page.keptChannel());
    QCOMPARE(itemsOf(child<QComboBox>(page, "VideoEncodeTypeBox")),
             (QStringList {"H264", "MJPEG"}));
    QCOMPARE(itemsOf(child<QComboBox>(page, "ResolutionBox")), (QStringList {"1080P", "720P"}));
    // 1080P allows up to 50 frames, which gives the rates 1 to 25 and 50.
    QCOMPARE(child<QComboBox>(page, "FpsComboBox")->count(), 26);
    QCOMPARE(child<QComboBox>(page, "ResolutionBox")->currentText(), QStringLiteral("1080P"));
    QCOMPARE(child<QComboBox>(page, "BitRateTypeBox")->currentText(), QStringLiteral("VBR"));
    QCOMPARE(child<QComboBox>(page, "AudioEncodeTypeBox")->currentText(), QStringLiteral("G711A"));
    QCOMPARE(child<QSlider>(page, "FrameIntervalSlider")->maximum(), 100);
    QCOMPARE(page.getVideoEncodeType(), 1);
    QCOMPARE(page.getVideoEncodeLevel(), 2);
    QCOMPARE(page.getAudioEncodeType(), 102);
    QCOMPARE(page.getFrameRate(), 25);
    QCOMPARE(page.getFrameInterval(), 40);
    QCOMPARE(page.getBitRateType(), 2);
    QCOMPARE(page.getBitRate(), 4096);
    QCOMPARE(page.getQuality(), 4);
    // The resolution comes back as a map from width to height, so the height is looked up by the
    // width 1920.
    QMap<int, int> resolution;
    page.getResolution(resolution);
    QCOMPARE(resolution.value(1920), 1080);

    // Filling again (as a cancel does) is no change either.
    fill(page, record(1, 1920, 1080, 25, 4096));
    QVERIFY(!page.isVideoEncodeChanged());
}

void TestVideoCodeInfo::codecChangeReselects()
{
    VideoCodeInfoWidget page;
    // The frame rate 20 is above MJPEG's maximum of 15 but within H264's 25. That lets the test
    // tell a rate that was replaced from one that was restored.
    fill(page, record(1, 1280, 720, 20, 2000));
    auto *codecBox = child<QComboBox>(page, "VideoEncodeTypeBox");
    codecBox->setCurrentIndex(codecBox->findText(QStringLiteral("MJPEG")));
    QCOMPARE(page.currentCodec(), 2);
    // MJPEG: its item's highest frame rate; the I-frame two thirds of its maximum.
    QCOMPARE(page.getFrameRate(), 15);
    // MJPEG allows an interval up to 25, and 25 / 3 * 2 = 16 in integers. The record's 40 would
    // not fit.
    QCOMPARE(page.getFrameInterval(), 16);
    QCOMPARE(child<QSlider>(page, "FrameIntervalSlider")->value(), 16);
    // Both the edit and the kept record hold 2000, which lies inside MJPEG's 1024 to 6144, so
    // nothing is clamped.
    QCOMPARE(page.getBitRate(), 2000);
    QCOMPARE(page.editedChannel().get_video_codec(), 2);
    QVERIFY(page.isVideoEncodeChanged());
    QCOMPARE(child<QComboBox>(page, "ResolutionBox")->currentText(), QStringLiteral("720P"));

    // Back to H264: the kept frame rate.
    codecBox->setCurrentIndex(codecBox->findText(QStringLiteral("H264")));
    QCOMPARE(page.getFrameRate(), 20);
    // The interval is not restored as the frame rate is. It becomes the default for the 720P
    // maximum of 50, which is 32, although the record's 40 would fit.
    QCOMPARE(page.getFrameInterval(), 32);
}

void TestVideoCodeInfo::codecChangeClampsTheKeptBitRate()
{
    // The 720P H264 record keeps 8000, above MJPEG's 6144 (the edit shows the same 8000
    // until the change, above H264 720P's own maximum as the device sent it).
    VideoCodeInfoWidget page;
    fill(page, record(1, 1280, 720, 20, 3000));
    // Replaces the kept record without rebuilding the lists or showing it, so the kept rate can
    // differ from what the fill displayed.
    page.setVideoEncodeChannel(record(1, 1280, 720, 20, 8000));
    auto *codecBox = child<QComboBox>(page, "VideoEncodeTypeBox");
    codecBox->setCurrentIndex(codecBox->findText(QStringLiteral("MJPEG")));
    // Whichever rule applies, the result is 6144: an edit above the range takes the maximum, and
    // with the edit inside the range a kept 8000 is cut to it.
    QCOMPARE(page.getBitRate(), 6144);
}

void TestVideoCodeInfo::resolutionChangeKeepsTheChoice()
{
    VideoCodeInfoWidget page;
    fill(page, record(1, 1920, 1080, 25, 4096));
    auto *resolutionBox = child<QComboBox>(page, "ResolutionBox");
    resolutionBox->setCurrentIndex(1);
    QCOMPARE(resolutionBox->currentText(), QStringLiteral("720P"));
    QCOMPARE(page.currentWidth(), 1280);
    QCOMPARE(page.editedChannel().get_width(), 1280);
    QCOMPARE(page.editedChannel().get_height(), 720);
    // 720P offers 1 to 25 frames and I-frames up to 50.
    QCOMPARE(child<QComboBox>(page, "FpsComboBox")->count(), 25);
    // 50 / 3 * 2 = 32. The interval is set anew on a resolution change too, even though the
    // earlier 40 is still allowed.
    QCOMPARE(page.getFrameInterval(), 32);
    // 4096 is exactly the maximum for 720P, so this also checks that the upper limit itself is
    // accepted.
    QCOMPARE(page.getBitRate(), 4096);
    QVERIFY(page.isVideoEncodeChanged());
}

void TestVideoCodeInfo::bitRateEditIsClamped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("hinted");
    QTest::newRow("within") << "3000" << 3000 << false;
    QTest::newRow("above the maximum") << "9999" << 8192 << true;
    QTest::newRow("far above the maximum") << "99999999" << 8192 << true;
    QTest::newRow("below the minimum") << "100" << 512 << true;
    // None of the letters gets in, so the edit is empty when Return is pressed. An empty edit ends
    // at the minimum of 512 and is hinted like any other adjusted value.
    QTest::newRow("letters") << "abc" << 512 << true;
}

void TestVideoCodeInfo::bitRateEditIsClamped()
{
    QFETCH(QString, typed);
    QFETCH(int, shown);
    VideoCodeInfoWidget page;
    page.show();
    fill(page, record(1, 1920, 1080, 25, 4096));
    QFETCH(bool, hinted);
    auto *edit = child<QLineEdit>(page, "MaxBitRateEdit");
    // Its tip gives the stream's range before anything is typed.
    QVERIFY2(edit->toolTip().contains(QLatin1String("512")) &&
                     edit->toolTip().contains(QLatin1String("8192")),
             qPrintable(edit->toolTip()));
    typeInto(edit, typed);
    // Letters never reach the edit; what it holds is what will be saved, and a value the
    // page changed says so before Apply.
    for (const QChar c : edit->text())
        QVERIFY(c.isDigit());
    QCOMPARE(edit->text(), QString::number(shown));
    QCOMPARE(page.getBitRate(), shown);
    // The edit, the getter and the edited record have to agree after the clamp, or the page would
    // save another rate than the one it shows.
    QCOMPARE(page.editedChannel().get_bit_rate(), unsigned(shown));
    QCOMPARE(BaseWidget::isAdjustedInput(edit), hinted);
    if (hinted)
        QVERIFY2(edit->toolTip().contains(QString::number(shown)), qPrintable(edit->toolTip()));
    // The record shown again is the device's: no hint is left over.
    fill(page, record(1, 1920, 1080, 25, 4096));
    QVERIFY(!BaseWidget::isAdjustedInput(edit));
}

void TestVideoCodeInfo::audioChangeIsAChange()
{
    VideoCodeInfoWidget page;
    fill(page, record(1, 1920, 1080, 25, 4096));
    // Index 1 is G711U with number 103. The box has to map the index to the codec number, since
    // the record stores the number.
    child<QComboBox>(page, "AudioEncodeTypeBox")->setCurrentIndex(1);
    QCOMPARE(page.editedChannel().get_audio_codec(), 103);
    QVERIFY(page.isVideoEncodeChanged());
}

void TestVideoCodeInfo::readBackAndClear()
{
    VideoCodeInfoWidget page;
    fill(page, record(1, 1920, 1080, 25, 4096));
    child<QComboBox>(page, "VideoEncodeLevelBox")->setCurrentIndex(2);
    QCOMPARE(page.getVideoEncodeLevel(), 3);
    QCOMPARE(page.editedChannel().get_level(), 3);
    child<QSlider>(page, "QualitySlider")->setValue(6);
    QCOMPARE(page.getQuality(), 6);
    page.clearVideoEncodeInfo();
    // The cleared values differ: the bit rate type reads -1, while the codec and the bit rate read
    // 0. Code that tests for an empty page cannot use one value for them all.
    QCOMPARE(page.getBitRateType(), -1);
    QCOMPARE(page.getVideoEncodeType(), 0);
    QCOMPARE(page.getBitRate(), 0);
    QCOMPARE(page.editedChannel().get_quality(), 6u); // a clear is no edit
}

QTEST_MAIN(TestVideoCodeInfo)
#include "tst_videocodeinfo.moc"
