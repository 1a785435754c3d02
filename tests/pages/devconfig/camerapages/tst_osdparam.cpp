// The OSD page: percent and pixel positions, a reply shown as labels and rows (at most M - 2
// custom texts, no device name below M = 4), the records built for saving (with the choices a
// device does not support), custom row ids, the label drag bounds, a resize that keeps the
// operator's unsaved edits, and labels that stand on the picture of a letterboxed preview
// (not in the bands beside it).
#include "pages/devconfig/osd/OSDParamWidget.h"
#include "pages/devconfig/osd/OsdMoveWidget.h"

#include "media/MediaInstall.h"
#include "media/configpreview/ConfigVideoWin.h"
#include "media/configpreview/OSDVideoWin.h"
#include "media/factory/VideoSubWinFactory.h"
#include "media/window/FormPlayRect.h"
#include "media/window/VideoSubWin.h"
#include "resources/KtResources.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// The lists fix the combo box indexes used in the tests: format code 3 is at index 2, transparency
// 32 at index 2 and 48 at index 3, size 32 at index 1. Either flag swaps its list for a lone -2,
// upon which the page disables that choice.
ParlexGetOSDAbilityResponseMessage ability(int maximum, bool transparencyUnsupported = false,
                                           bool sizesUnsupported = false)
{
    ParlexGetOSDAbilityResponseMessage a;
    a.maximum_number_of_osd_items = maximum;
    ParlexOSDTimeFormatAbility formats;
    std::vector<ParlexTimeFormatType> list;
    for (int code = 1; code <= 3; ++code) {
        ParlexTimeFormatType t;
        t.set_code(code);
        t.set_name(QStringLiteral("format %1").arg(code).toStdString());
        list.push_back(t);
    }
    formats.set_time_formats(list);
    a.time_format_ability = formats;
    ParlexOSDFontAbility fonts;
    fonts.set_transparency_values(transparencyUnsupported ? std::vector<int> {-2}
                                                          : std::vector<int> {0, 16, 32, 48});
    fonts.set_font_sizes(sizesUnsupported ? std::vector<int> {-2} : std::vector<int> {16, 32, 64});
    ParlexFontColor colour;
    colour.set_int_1(1);
    fonts.set_font_colours({colour});
    a.font_ability = fonts;
    return a;
}

// x and y are percent of the picture. The style values are the same for every record, so a test
// can tell a changed choice from a kept one; the 32 for both font sizes and for transparency is
// offered by ability().
ParlexOSD osd(int id, int type, bool enable, const char *text = "", int x = 10, int y = 10)
{
    ParlexOSD o;
    o.set_id(id);
    o.set_type(type);
    o.set_enable(enable);
    o.setPlainText(text);
    o.set_x(x);
    o.set_y(y);
    o.set_time_format(3);
    o.set_font_size(32);
    o.set_second_font_size(32);
    o.set_transparency(32);
    o.set_red(255);
    o.set_green(0);
    o.set_blue(0);
    o.set_bright_background(true);
    return o;
}

ParlexGetOSDResponseMessage replyOf(std::vector<ParlexOSD> records)
{
    ParlexGetOSDResponseMessage r;
    r.osd_list = records;
    return r;
}

// The tab page of the dialog: a preview at (10, 10) sized 800 x 450 and the page beside it.
struct OsdTab
{
    // tab is the parent of both preview and page and deletes them. The labels become its children
    // too, so their positions are in tab coordinates.
    QWidget tab;
    QWidget *preview = nullptr;
    OSDParamWidget *page = nullptr;

    explicit OsdTab(int maximum = 6, bool transparencyUnsupported = false,
                    bool sizesUnsupported = false)
    {
        tab.resize(1200, 700);
        preview = new QWidget(&tab);
        // The offset of 10, 10 is part of each pixel position expected below.
        preview->setGeometry(10, 10, 800, 450);
        page = new OSDParamWidget(&tab);
        page->setGeometry(820, 0, 380, 700);
        // The preview, the labels' parent and the ability all come before the first reply: the
        // reply creates labels, places them over the preview and fills rows up to the device's
        // limit.
        page->setVideoWidget(preview);
        page->setMoveWidgetParent(&tab);
        page->setOSDAbility(ability(maximum, transparencyUnsupported, sizesUnsupported));
    }
};

// Type 4 is the time, type 1 the device name and type 5 a custom text. Two records are special: 4
// is disabled but has a text, so it gets a row and a hidden label; 5 is enabled but empty, so it
// gets neither.
std::vector<ParlexOSD> sixRecords()
{
    return {osd(1, 4, true, "", 0, 0),   osd(2, 5, true, "Gate", 50, 20),
            osd(3, 1, true, "", 60, 80), osd(4, 5, false, "Lobby", 10, 40),
            osd(5, 5, true, ""),         osd(6, 5, true, "Exit", 70, 90)};
}
} // namespace

class TestOsdParam : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any test creates a page or a preview.
    void initTestCase()
    {
        ktInitResources();
        MediaInstall::install();
    }

    void conversions_data();
    void conversions();
    void replyBecomesLabelsAndRows();
    void customTextLimit_data();
    void customTextLimit();
    void emptyReplyChangesNothing();
    void recordsForSaving();
    void unsupportedChoicesKeepTheirValues();
    void customRowIds();
    void emptyCustomTextIsRefused();
    void dragBounds_data();
    void dragBounds();
    void labelFontSizes();
    void resizeKeepsUnsavedEdits();
    void labelsStandOnThePicture_data();
    void labelsStandOnThePicture();
};

// A pixel is percent * size / 100, rounded, plus the preview's offset of 10: 50 % of 800 is 400,
// and 410 with the offset.
void TestOsdParam::conversions_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pixel");
    QTest::newRow("half of 800") << 50 << 800 << 410;
    QTest::newRow("origin") << 0 << 800 << 10;
    QTest::newRow("whole") << 100 << 450 << 460;
    QTest::newRow("rounded") << 33 << 450 << 159; // 148.5 + 0.5 + 10
}

void TestOsdParam::conversions()
{
    QFETCH(int, percent);
    QFETCH(int, size);
    QFETCH(int, pixel);
    QCOMPARE(OSDParamWidget::toPixels(percent, percent, size, size), QPoint(pixel, pixel));
    // The way back must give the same percent in spite of the rounding: 159 - 10 is 149, and 149
    // of 450 is 33.1, read as 33.
    QCOMPARE(OSDParamWidget::toPercent(QPoint(pixel, pixel), size, size), QPoint(percent, percent));
    QCOMPARE(OSDParamWidget::toPercent(QPoint(10, 10), 800, 450), QPoint(0, 0));
}

// The tab is shown first, since isVisible() on a label would otherwise be false whatever the
// record says.
void TestOsdParam::replyBecomesLabelsAndRows()
{
    OsdTab t;
    t.tab.show();
    t.page->setOSDParam(replyOf(sixRecords()));
    OSDParamWidget &page = *t.page;
    QCOMPARE(page.customRowIds(), (QList<int> {2, 4, 6}));
    // The first custom record uses the row the page has from the start; the further ones get rows
    // of their own.
    QCOMPARE(page.customCheckBox(2), page.baseCustomCheckBox());
    QCOMPARE(page.baselineEdit()->text(), QStringLiteral("Gate"));
    QCOMPARE(page.customEdit(4)->text(), QStringLiteral("Lobby"));
    // Label 4 exists although its record is disabled: it is hidden, not left out. Record 5 has no
    // text and so no label.
    QCOMPARE(page.labelIds(), (QList<int> {1, 2, 3, 4, 6}));
    QVERIFY(page.label(2)->isVisible());
    QVERIFY(!page.label(4)->isVisible());
    QVERIFY(page.label(6)->isVisible());
    QVERIFY(page.customCheckBox(2)->isChecked());
    QVERIFY(!page.customCheckBox(4)->isChecked());
    QVERIFY(page.timeCheckBox()->isChecked());
    QVERIFY(page.nameCheckBox()->isChecked());
    QCOMPARE(page.label(2)->pos(), QPoint(410, 100)); // 50 % of 800, 20 % of 450
    // 60 % of 800 is 480 and 80 % of 450 is 360, each plus 10.
    QCOMPARE(page.label(3)->pos(), QPoint(490, 370));
    QCOMPARE(page.label(2)->parentWidget(), &t.tab);
    QCOMPARE(page.timeFormatBox()->currentIndex(), 2);
    QCOMPARE(page.fontSizeBox()->currentIndex(), 1);
    QCOMPARE(page.transparencyBox()->currentIndex(), 2);
    QCOMPARE(page.colourBox()->currentIndex(), 1);
    QVERIFY(page.brightBackground()->isChecked());
    QVERIFY(page.addButton()->isEnabled()); // 3 of 4 custom rows
}

// Two items are set aside for the time and the name, so M = 6 allows four custom texts and M = 4
// allows two, which drops record 6. At M = 3 the name is disabled and the rows are not cut.
void TestOsdParam::customTextLimit_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("nameEnabled");
    QTest::newRow("M 6") << 6 << QList<int> {2, 4, 6} << true;
    QTest::newRow("M 4 takes two") << 4 << QList<int> {2, 4} << true;
    QTest::newRow("M 3 has no name, no limit") << 3 << QList<int> {2, 4, 6} << false;
}

void TestOsdParam::customTextLimit()
{
    QFETCH(int, maximum);
    QFETCH(QList<int>, rows);
    QFETCH(bool, nameEnabled);
    OsdTab t(maximum);
    t.page->setOSDParam(replyOf(sixRecords()));
    QCOMPARE(t.page->customRowIds(), rows);
    QCOMPARE(t.page->nameCheckBox()->isEnabled(), nameEnabled);
}

// The edited text makes the difference visible: if the empty reply were taken as a new state, the
// edit or the rows would be reset.
void TestOsdParam::emptyReplyChangesNothing()
{
    OsdTab t;
    t.page->setOSDParam(replyOf(sixRecords()));
    t.page->baselineEdit()->setText(QStringLiteral("Gate 2"));
    t.page->setOSDParam(replyOf({}));
    QCOMPARE(t.page->baselineEdit()->text(), QStringLiteral("Gate 2"));
    QCOMPARE(t.page->customRowIds(), (QList<int> {2, 4, 6}));
}

// The records come back in the order of the reply, with the page's rows, label positions and style
// choices written into them.
void TestOsdParam::recordsForSaving()
{
    OsdTab t;
    t.page->setOSDParam(replyOf(sixRecords()));
    OSDParamWidget &page = *t.page;
    page.transparencyBox()->setCurrentIndex(3);
    page.colourBox()->setCurrentIndex(2);
    // 80 of 800 and 45 of 450 pixels are 10 % each, so label 2 goes from 50 %, 20 % to 60 %, 30 %.
    page.label(2)->move(page.label(2)->pos() + QPoint(80, 45)); // +10 %, +10 %
    std::vector<ParlexOSD> out;
    page.getOSDParam(out);
    QCOMPARE(out.size(), size_t(6));
    QCOMPARE(out[0].get_type(), 4);
    QVERIFY(out[0].get_enable());
    QCOMPARE(out[2].get_type(), 1);
    QVERIFY(out[2].get_enable());
    QCOMPARE(QString::fromStdString(out[1].get_text()), QStringLiteral("Gate"));
    QCOMPARE(out[1].get_x(), 60);
    QCOMPARE(out[1].get_y(), 30);
    QVERIFY(!out[3].get_enable());
    QCOMPARE(QString::fromStdString(out[3].get_text()), QStringLiteral("Lobby"));
    QCOMPARE(out[4].get_type(), 5);
    // The reply had this record enabled, but without a text it has no label and is written as
    // disabled. It still keeps its place, so the later records do not shift.
    QVERIFY(!out[4].get_enable());
    QCOMPARE(QString::fromStdString(out[5].get_text()), QStringLiteral("Exit"));
    // The style choices are common to the page: every record gets them, also the disabled ones.
    // Index 3 is transparency 48, and the colour at index 2 is 255, 100, 0.
    for (const ParlexOSD &record : out) {
        QCOMPARE(record.get_time_format(), 3);
        QCOMPARE(record.get_transparency(), 48);
        QCOMPARE(record.get_font_size(), 32);
        QCOMPARE(record.get_second_font_size(), 32);
        QCOMPARE(record.get_red(), 255);
        QCOMPARE(record.get_green(), 100);
        QCOMPARE(record.get_blue(), 0);
    }
    // The kept reply is the saved one now.
    QCOMPARE(page.keptReply().osd_list.at(1).get_x(), 60);
}

void TestOsdParam::unsupportedChoicesKeepTheirValues()
{
    OsdTab t(6, true, true);
    QVERIFY(!t.page->transparencyBox()->isEnabled());
    QVERIFY(!t.page->fontSizeBox()->isEnabled());
    QVERIFY(!t.page->brightBackground()->isEnabled());
    std::vector<ParlexOSD> records = sixRecords();
    // One record differs from the rest, so the test shows that each keeps its own transparency and
    // not a common one.
    records[0].set_transparency(16);
    t.page->setOSDParam(replyOf(records));
    std::vector<ParlexOSD> out;
    t.page->getOSDParam(out);
    // Transparency is not written while the device does not offer it; the size is.
    QCOMPARE(out[0].get_transparency(), 16);
    QCOMPARE(out[1].get_transparency(), 32);
    QCOMPARE(out[1].get_font_size(), 32);
}

void TestOsdParam::customRowIds()
{
    OsdTab t;
    std::vector<ParlexOSD> records = sixRecords();
    // With a text, record 5 gets a row as well. That makes four custom rows, the limit for M = 6,
    // so no more can be added.
    records[4].setPlainText("Yard");
    t.page->setOSDParam(replyOf(records));
    OSDParamWidget &page = *t.page;
    QCOMPARE(page.customRowIds(), (QList<int> {2, 4, 5, 6}));
    QVERIFY(!page.addButton()->isEnabled());
    QTest::mouseClick(page.customButton(4), Qt::LeftButton);
    // An object given to deleteLater() goes when its DeferredDelete event is handled, and the test
    // runs no event loop of its own. Sending the event here completes any such deletion before the
    // rows and the label are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(page.customRowIds(), (QList<int> {2, 5, 6}));
    QVERIFY(!page.label(4));
    QVERIFY(page.addButton()->isEnabled());
    QTest::mouseClick(page.addButton(), Qt::LeftButton);
    // The new id follows the highest one in use; the freed 4 is not taken again.
    QCOMPARE(page.customRowIds(), (QList<int> {2, 5, 6, 7}));
    QVERIFY(!page.addButton()->isEnabled());
    // The records are built from the six of the kept reply. Row 7 has none there, so its text is
    // not among them and the count stays six.
    page.customEdit(7)->setText(QStringLiteral("Late"));
    std::vector<ParlexOSD> out;
    page.getOSDParam(out);
    QCOMPARE(out.size(), size_t(6));
    for (const ParlexOSD &record : out)
        QVERIFY(record.get_text() != "Late");

    // After the own row only, the next id skips the device name's 3.
    OsdTab fresh;
    // With the time alone, the page still has its own row 2. The plain next id would be 3, which
    // belongs to the device name.
    fresh.page->setOSDParam(replyOf({osd(1, 4, true)}));
    QCOMPARE(fresh.page->customRowIds(), QList<int> {2});
    QTest::mouseClick(fresh.page->addButton(), Qt::LeftButton);
    QCOMPARE(fresh.page->customRowIds(), (QList<int> {2, 4}));
}

void TestOsdParam::emptyCustomTextIsRefused()
{
    OsdTab t;
    t.page->setOSDParam(replyOf({osd(1, 4, true)}));
    OSDParamWidget &page = *t.page;
    // The click returns with the message still on screen, so the dialog must not block; one run by
    // exec() would hold the test here.
    page.baseCustomCheckBox()->click();
    QVERIFY(!page.baseCustomCheckBox()->isChecked());
    QVERIFY(page.messageDialog());
    QVERIFY(page.messageDialog()->isVisible());
    QVERIFY(!page.label(2));
    page.baselineEdit()->setText(QStringLiteral("Dock"));
    page.baseCustomCheckBox()->click();
    // Ticking a row that has a text creates the label, which did not exist before.
    QVERIFY(page.label(2));
    QCOMPARE(page.label(2)->text(), QStringLiteral("Dock"));
    // Emptying the text takes the label away and unticks the row.
    page.baselineEdit()->clear();
    QVERIFY(!page.label(2));
    QVERIFY(!page.baseCustomCheckBox()->isChecked());
}

// The preview covers 10 to 809 across and 10 to 459 down. The right-hand limit is 809 less the
// label's width, so 749 for 60 pixels; the lower one is 459 less its height, so 439 for 20.
void TestOsdParam::dragBounds_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("placed");
    const QSize label(60, 20);
    QTest::newRow("left of the preview") << QPoint(5, 300) << label << QPoint(10, 300);
    QTest::newRow("past the right edge") << QPoint(760, 300) << label << QPoint(749, 300);
    QTest::newRow("past the bottom") << QPoint(400, 440) << label << QPoint(400, 439);
    QTest::newRow("inside") << QPoint(300, 200) << label << QPoint(300, 200);
    QTest::newRow("above") << QPoint(300, 0) << label << QPoint(300, 10);
    // A label wider than the preview cannot keep both sides. The right limit wins: 809 - 900 =
    // -91, left of the preview.
    QTest::newRow("wider than the preview")
            << QPoint(50, 100) << QSize(900, 20) << QPoint(-91, 100);
}

// Checks the rule twice: as the plain calculation, and through a real label that gets a mouse
// event and must end at the same place.
void TestOsdParam::dragBounds()
{
    QFETCH(QPoint, to);
    QFETCH(QSize, size);
    QFETCH(QPoint, placed);
    const QRect preview(10, 10, 800, 450);
    QCOMPARE(OsdMoveWidget::dragTarget(to, preview, size), placed);

    // The same through a mouse drag over a preview.
    QWidget tab;
    tab.resize(900, 600);
    QWidget previewWidget(&tab);
    previewWidget.setGeometry(preview);
    OsdMoveWidget label(&tab);
    label.setFixedSize(size);
    label.setVideoWidget(&previewWidget);
    tab.show();
    QTest::mouseMove(&label, label.mapFromParent(to));
    // QTest::mouseMove() takes no button, so the drag is an event built by hand with the left
    // button held. Its position is relative to the label, hence mapFromParent().
    QMouseEvent move(QEvent::MouseMove, label.mapFromParent(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &move);
    QCOMPARE(label.pos(), placed);
    // Without a preview the label does not move.
    OsdMoveWidget loose(&tab);
    QMouseEvent away(QEvent::MouseMove, QPoint(300, 300), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&loose, &away);
    QCOMPARE(loose.pos(), QPoint(0, 0));
}

void TestOsdParam::labelFontSizes()
{
    // Sizes the label knows map to pixel heights, 32 to 17 and 64 to 20. An unknown one, such as
    // 99, leaves the last style in place.
    OsdMoveWidget label;
    label.setText(QStringLiteral("Gate"));
    QVERIFY(label.label()->styleSheet().contains(QLatin1String("color")));
    label.setFontSize(32);
    // The comparison is for the whole text: setting a size replaces the first style sheet with its
    // colour and does not add to it.
    QCOMPARE(label.label()->styleSheet(), QStringLiteral("font: 17px"));
    label.setFontSize(99);
    QCOMPARE(label.label()->styleSheet(), QStringLiteral("font: 17px"));
    label.setFontSize(64);
    QCOMPARE(label.label()->styleSheet(), QStringLiteral("font: 20px"));
}

// After a resize the labels must be placed from their current percent. Placing them from the kept
// reply would put label 2 back at 50 %, 20 % and undo the other edits.
void TestOsdParam::resizeKeepsUnsavedEdits()
{
    OsdTab t;
    t.tab.show();
    t.page->setOSDParam(replyOf(sixRecords()));
    OSDParamWidget &page = *t.page;
    // Unsaved: label 2 dragged to 30 %, 40 %; the time unticked; a text edited.
    page.label(2)->move(OSDParamWidget::toPixels(30, 40, 800, 450));
    page.timeCheckBox()->click();
    page.baselineEdit()->setText(QStringLiteral("Gate North"));
    t.preview->resize(400, 225);
    // The page is resized as well, so that its own resize is covered and not just the preview's.
    page.resize(page.width() - 20, page.height());
    // 30 % of 400 and 40 % of 225 are 120 and 90, so the label belongs at 130, 100.
    QCOMPARE(page.label(2)->pos(), OSDParamWidget::toPixels(30, 40, 400, 225));
    QCOMPARE(page.label(3)->pos(), OSDParamWidget::toPixels(60, 80, 400, 225));
    QVERIFY(!page.timeCheckBox()->isChecked());
    QVERIFY(!page.label(1)->isVisible());
    QCOMPARE(page.baselineEdit()->text(), QStringLiteral("Gate North"));
    std::vector<ParlexOSD> out;
    page.getOSDParam(out);
    // The percentages survive the smaller preview, so saving after a resize does not move the
    // texts on the device.
    QCOMPARE(out[1].get_x(), 30);
    QCOMPARE(out[1].get_y(), 40);
    QCOMPARE(QString::fromStdString(out[1].get_text()), QStringLiteral("Gate North"));
    QVERIFY(!out[0].get_enable());
}

void TestOsdParam::labelsStandOnThePicture_data()
{
    QTest::addColumn<QSize>("preview");
    QTest::addColumn<QSize>("stream");
    QTest::addColumn<QRect>("box"); // the picture's box in a drawing area of the preview's size
    // A 16:9 picture in a 4:3 preview: bands above and below (the Time sat in the upper one).
    QTest::newRow("16:9 in 800 x 600")
            << QSize(800, 600) << QSize(1920, 1080) << QRect(0, 75, 800, 450);
    // Here the height is the limit: 450 * 640 / 480 = 600 wide, with (800 - 600) / 2 = 100 on each
    // side.
    QTest::newRow("4:3 in 800 x 450")
            << QSize(800, 450) << QSize(640, 480) << QRect(100, 0, 600, 450);
    // A default QSize is -1 by -1. With no usable size the box is the whole area.
    QTest::newRow("size not known yet") << QSize(800, 600) << QSize() << QRect(0, 0, 800, 600);
}

void TestOsdParam::labelsStandOnThePicture()
{
    QFETCH(QSize, preview);
    QFETCH(QSize, stream);
    QFETCH(QRect, box);
    QWidget tab;
    tab.resize(1300, 700);
    // The other tests use a plain QWidget as the preview. Here it is a real video window, which
    // can tell the page where its picture lies.
    auto *video = new OSDVideoWin(&tab);
    video->setGeometry(QRect(QPoint(10, 10), preview));
    auto *page = new OSDParamWidget(&tab);
    page->setGeometry(900, 0, 380, 700);
    page->setVideoWidget(video);
    page->setMoveWidgetParent(&tab);
    page->setOSDAbility(ability(6));
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    // The box column is checked against the preview's full size. The real drawing area may be
    // smaller, so the positions below are worked out from that area and not from the column.
    QCOMPARE(ConfigVideoWin::fitBox(QRect(QPoint(0, 0), preview), stream.width(), stream.height(),
                                    false),
             box);
    VideoSubWin *win = video->factory()->getSubWin(ConfigVideoWin::WindowId);
    QVERIFY(win);
    // Gives the window the stream's size, from which the picture's box follows; it has to be known
    // before the reply places the labels.
    win->setStreamValues(4096, stream.width(), stream.height(), 25, 1);
    // Where the player draws: the window's play area (inside its frame).
    QWidget *drawn = win->getPlayRect();
    QVERIFY(drawn);
    // The play area is nested inside the preview, so its corner is taken to global coordinates and
    // back into the preview's.
    const QRect area(video->mapFromGlobal(drawn->mapToGlobal(QPoint(0, 0))), drawn->size());
    QCOMPARE(video->videoBox(),
             ConfigVideoWin::fitBox(area, stream.width(), stream.height(), false));
    // The box is relative to the preview, the labels to the tab; the preview stands at 10, 10 in
    // it.
    const QRect inTab = video->videoBox().translated(10, 10);
    QCOMPARE(page->pictureBox(), inTab);
    page->setOSDParam(replyOf(sixRecords()));
    // The time at 0 %, 0 % is the picture's corner; every label stands inside the picture.
    QCOMPARE(page->label(OSDParamWidget::TimeId)->pos(), inTab.topLeft());
    // Given a rectangle, toPixels() counts from its corner, so bands beside the picture are part
    // of the offset.
    QCOMPARE(page->label(2)->pos(), OSDParamWidget::toPixels(50, 20, inTab));
    for (int id : page->labelIds())
        QVERIFY2(inTab.contains(page->label(id)->pos()), qPrintable(QString::number(id)));
    // A drag far above the picture stops on its top edge.
    OsdMoveWidget *time = page->label(OSDParamWidget::TimeId);
    // The target is 40 pixels right of the picture's left edge and at the top of the tab, above
    // the picture in every row.
    QMouseEvent up(QEvent::MouseMove, time->mapFromParent(QPoint(inTab.x() + 40, 0)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(time, &up);
    QCOMPARE(time->y(), inTab.top());
    // Read back, the positions are percent of the picture.
    std::vector<ParlexOSD> out;
    page->getOSDParam(out);
    // Label 2 was not dragged, so it must give back the reply's 50 and 20 exactly.
    QCOMPARE(out[1].get_x(), 50);
    QCOMPARE(out[1].get_y(), 20);
    // Without a stream size the picture already fills the whole area, and stretching would change
    // nothing.
    if (stream.isEmpty())
        return;
    // The picture stretched over the whole preview: the labels follow it.
    win->setStretched(true);
    const QRect stretched = area.translated(10, 10);
    // The new box may reach the page through later events, so both checks wait for it and do not
    // compare once.
    QTRY_COMPARE(page->pictureBox(), stretched);
    QTRY_COMPARE(page->label(2)->pos(), OSDParamWidget::toPixels(50, 20, stretched));
}

QTEST_MAIN(TestOsdParam)
#include "tst_osdparam.moc"
