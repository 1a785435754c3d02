// The picture tile: what each tile type builds and shows on hover, with and without a
// picture; the scaling box; pictures that do not load; the type-7 delete toggle, the type-3
// selection box, the type-4 and type-12 buttons; the scan band; the corner and count texts;
// save-as over an existing file; icons of other widgets still drawing with the small pixmap
// cache; texts following a language change.
#include "widgets/picture/Piclab.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "resources/KtResources.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/helpers/FileDialogFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Drives the picture tile Piclab from outside: child widgets are found by object name, mouse and
// hover events are sent straight to the tile, and signals are counted with spies. The helpers
// below turn the state of the children into lists of names, which the table-driven tests compare
// with the expected lists. Sample pictures live in a temporary folder shared by all tests. Two
// pieces of state outlive a tile, the last save path and the save file chooser, so init and
// cleanup reset them around every test.
const QString kPlaceholder = QStringLiteral(":/images/default/ai/addPhoto.png");

// QImage::save picks the format from the suffix of the name, and an existing file of that name is
// overwritten. An empty return means the picture could not be written, so callers that need the
// file check for it.
QString writePicture(const QString &dir, const QString &name, const QSize &size,
                     const QColor &colour = QColor(200, 120, 40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(dir).filePath(name);
    return image.save(path) ? path : QString();
}

// Names of the tile's children that are shown (explicitly, whether or not the tile is).
QStringList shownOf(const Piclab &tile, const QStringList &names)
{
    QStringList shown;
    for (const QString &name : names) {
        const QList<QWidget *> found = tile.findChildren<QWidget *>(name);
        for (QWidget *w : found)
            if (!w->isHidden()) {
                shown << name;
                // Several children may bear the same name; one shown child is enough, and the name
                // is listed once.
                break;
            }
    }
    return shown;
}

// Tells which parts were created at all, hidden ones included, where shownOf tells which are
// shown.
QStringList existingOf(const Piclab &tile, const QStringList &names)
{
    QStringList out;
    for (const QString &name : names)
        if (tile.findChild<QWidget *>(name))
            out << name;
    return out;
}

// sendEvent delivers at once, so the tile has reacted by the time this returns and the real mouse
// pointer plays no part.
void hover(Piclab &tile, bool enter)
{
    QEvent event(enter ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(&tile, &event);
}

// Sends a press without a release, so the tests that use it cover what the tile does on the press
// itself.
void press(Piclab &tile, Qt::MouseButton button)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(10, 10), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(&tile, &event);
}

// Returns null when the tile has no such button, for instance because its type does not build it.
QPushButton *button(const Piclab &tile, const QString &name)
{
    return tile.findChild<QPushButton *>(name);
}

// Skipping empty parts turns an empty text into an empty list; otherwise it would become a list
// holding one empty name and match nothing.
QStringList split(const QString &text)
{
    return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The rows of typeBuildsItsParts_data name their lines in this order, because shownOf returns them
// so and the lists are compared unsorted.
const QStringList kLines = {QStringLiteral("firstLabel"), QStringLiteral("secondLabel"),
                            QStringLiteral("thirdLabel"), QStringLiteral("tagLabel"),
                            QStringLiteral("checkBox")};
const QStringList kOverlays = {QStringLiteral("m_addBtn"),         QStringLiteral("m_delBtn"),
                               QStringLiteral("m_temperatureBtn"), QStringLiteral("m_topCheckBox"),
                               QStringLiteral("m_picBrowserBtn"),  QStringLiteral("m_searchBtn")};
// Buttons that must be hidden again once the mouse leaves. The two ending in PushButton appear on
// hover for type 5 only. m_topCheckBox is left out because it stays shown without hovering.
const QStringList kHoverable = {
        QStringLiteral("m_addBtn"),         QStringLiteral("m_delBtn"),
        QStringLiteral("m_temperatureBtn"), QStringLiteral("m_picBrowserBtn"),
        QStringLiteral("m_searchBtn"),      QStringLiteral("editPushButton"),
        QStringLiteral("delPushButton")};

} // namespace

class TestPiclab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typeBuildsItsParts_data();
    void typeBuildsItsParts();
    void typeOutsideTheRangeKeepsTheType();
    void scalingBox_data();
    void scalingBox();
    void pictureIsScaledIntoTheTile_data();
    void pictureIsScaledIntoTheTile();
    void pictureThatDoesNotLoadChangesNothing_data();
    void pictureThatDoesNotLoadChangesNothing();
    void typeSevenPressTogglesTheDeleteButton();
    void clickTypesAnswerTheLeftButtonOnly_data();
    void clickTypesAnswerTheLeftButtonOnly();
    void topCheckBoxReportsOnlyWithAPicture();
    void hoverButtonsGiveOneSignalPerClick_data();
    void hoverButtonsGiveOneSignalPerClick();
    void typeThirteenActsAsTypeFour();
    void browserButtonAndDoubleClickEnlarge();
    void scanBandSlidesAndStops();
    void cornerAndCountTextsArePainted();
    void tagBadgeFollowsTheTagText();
    void saveAsProposesTheLastFolder();
    void saveAsReplacesOnlyAfterConfirmation_data();
    void saveAsReplacesOnlyAfterConfirmation();
    void otherIconsStillDrawAfterATile();
    void labelTextsFollowTheLanguage();

private:
    QTemporaryDir m_dir;
    QString m_landscape;
    QString m_portrait;
};

void TestPiclab::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    QVERIFY(m_dir.isValid());
    m_landscape = writePicture(m_dir.path(), QStringLiteral("landscape.jpg"), QSize(400, 300));
    m_portrait = writePicture(m_dir.path(), QStringLiteral("portrait.png"), QSize(300, 400));
    // writePicture returns an empty path on failure, so a broken setup stops here and not in some
    // later test.
    QVERIFY(!m_landscape.isEmpty() && !m_portrait.isEmpty());
}

void TestPiclab::init()
{
    // AppContext is one shared instance; a folder saved by one test would otherwise become the
    // proposal in the next.
    AppContext::instance()->setLastSavePath(QString());
}

void TestPiclab::cleanup()
{
    // The choosers set by the save tests capture local variables by reference, so they must not
    // stay installed after the test function has returned.
    Piclab::setSaveFileChooser({});
}

void TestPiclab::typeBuildsItsParts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("lines"); // shown text lines and check box
    QTest::addColumn<QString>("overlays"); // overlay buttons that exist
    QTest::addColumn<QString>("shown"); // overlays shown before hovering
    QTest::addColumn<QSize>("fixed"); // fixed tile size, or an invalid size
    QTest::addColumn<QString>("hovered"); // buttons shown while hovered
    QTest::addColumn<bool>("refresh"); // signalStopRefresh on enter, signalRefresh on leave

    struct Row
    {
        int type;
        int stored;
        const char *lines;
        const char *overlays;
        const char *shown;
        QSize fixed;
        const char *hovered;
        bool refresh;
    };
    // A default QSize is invalid, and typeBuildsItsParts takes that to mean the tile has no fixed
    // size.
    const QSize none;
    const QSize card(144, 200);
    const QList<Row> rows = {
            {1, 1, "secondLabel,thirdLabel", "m_searchBtn", "", none, "m_searchBtn", false},
            {2, 2, "secondLabel,tagLabel", "m_searchBtn", "", none, "m_searchBtn", false},
            {3, 3, "secondLabel,thirdLabel,tagLabel", "m_topCheckBox,m_searchBtn", "m_topCheckBox",
             card, "m_searchBtn", false},
            {4, 4, "secondLabel,thirdLabel,tagLabel", "m_addBtn,m_searchBtn", "", card,
             "m_addBtn,m_searchBtn", false},
            {5, 5, "firstLabel,checkBox", "m_searchBtn", "", card,
             "m_searchBtn,editPushButton,delPushButton", false},
            {6, 6, "", "m_addBtn,m_searchBtn", "", none, "m_addBtn,m_searchBtn", true},
            {7, 7, "", "m_delBtn,m_searchBtn", "", none, "m_delBtn,m_searchBtn", false},
            {8, 8, "", "m_addBtn,m_temperatureBtn,m_searchBtn", "", none,
             "m_addBtn,m_temperatureBtn,m_searchBtn", true},
            {9, 9, "secondLabel,thirdLabel", "m_searchBtn", "", none, "m_searchBtn", false},
            {10, 10, "", "m_searchBtn", "", none, "m_searchBtn", false},
            {11, 11, "secondLabel,thirdLabel", "m_addBtn,m_searchBtn", "", none,
             "m_addBtn,m_searchBtn", true},
            {12, 12, "secondLabel,thirdLabel", "m_picBrowserBtn,m_searchBtn", "", none,
             "m_picBrowserBtn,m_searchBtn", false},
            {13, 4, "firstLabel,checkBox", "m_addBtn,m_searchBtn", "", card, "m_addBtn,m_searchBtn",
             false},
    };
    for (const Row &r : rows)
        for (bool picture : {true, false})
            QTest::addRow("type %d %s", r.type, picture ? "with picture" : "without picture")
                    << r.type << picture << r.stored << QString::fromLatin1(r.lines)
                    << QString::fromLatin1(r.overlays) << QString::fromLatin1(r.shown) << r.fixed
                    << QString::fromLatin1(picture ? r.hovered : "") << (picture && r.refresh);
}

void TestPiclab::typeBuildsItsParts()
{
    QFETCH(int, type);
    QFETCH(bool, picture);
    QFETCH(int, stored);
    QFETCH(QString, lines);
    QFETCH(QString, overlays);
    QFETCH(QString, shown);
    QFETCH(QSize, fixed);
    QFETCH(QString, hovered);
    QFETCH(bool, refresh);

    Piclab tile;
    tile.setType(type);
    tile.setSearchEnabled(true);
    if (picture)
        tile.setPicture(m_portrait);
    tile.show();
    QCOMPARE(tile.hasPicture(), picture);
    QCOMPARE(tile.getType(), stored);
    QCOMPARE(shownOf(tile, kLines), split(lines));
    QCOMPARE(existingOf(tile, kOverlays), split(overlays));
    QCOMPARE(shownOf(tile, kOverlays), split(shown));
    if (fixed.isValid()) {
        QCOMPARE(tile.minimumSize(), fixed);
        QCOMPARE(tile.maximumSize(), fixed);
    } else {
        // A tile without a fixed size must remain resizable, so its minimum and maximum may not
        // coincide.
        QVERIFY(tile.minimumSize() != tile.maximumSize());
    }

    QSignalSpy stop(&tile, &Piclab::signalStopRefresh);
    QSignalSpy resume(&tile, &Piclab::signalRefresh);
    hover(tile, true);
    QStringList expected = split(hovered);
    // The selection box of type 3 is shown before hovering and stays shown during it, so it is
    // added to the buttons the row lists.
    if (type == 3 && picture)
        expected.prepend(QStringLiteral("m_topCheckBox"));
    QStringList names = kHoverable;
    names.prepend(QStringLiteral("m_topCheckBox"));
    QStringList got = shownOf(tile, names);
    // The box was put in front of both lists by hand, so both are sorted to compare the names
    // without regard to order.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    // Without a picture type 3 still shows its selection box, and nothing else. With a picture the
    // expected names are m_searchBtn and m_topCheckBox.
    if (!picture && type == 3)
        expected = QStringList({QStringLiteral("m_topCheckBox")});
    QCOMPARE(got, expected);
    QCOMPARE(stop.count(), refresh ? 1 : 0);
    hover(tile, false);
    // Leaving hides every hover button, whatever the type. The selection box is not in kHoverable
    // and so is not checked here.
    QCOMPARE(shownOf(tile, kHoverable), QStringList());
    QCOMPARE(resume.count(), refresh ? 1 : 0);
}

void TestPiclab::typeOutsideTheRangeKeepsTheType()
{
    for (int type : {0, 14, -3}) {
        Piclab tile;
        // The tag text has to be set before the type, since the badge picks it up when type 6 is
        // applied.
        tile.setTagText(QStringLiteral("VIP"));
        tile.setType(6);
        QLabel *badge = tile.findChild<QLabel *>(QStringLiteral("tagBadge"));
        QVERIFY(badge && !badge->isHidden());
        tile.setType(type);
        QCOMPARE(tile.getType(), 6);
        // A type outside 1 to 13 is not ignored altogether: the stored type stays 6, yet the badge
        // that type 6 had shown is hidden.
        QVERIFY(badge->isHidden());
        QVERIFY(tile.findChild<QPushButton *>(QStringLiteral("m_searchBtn")));
    }
    // A fresh tile given a type outside the range is the plain tile.
    Piclab plain;
    plain.setType(99);
    QCOMPARE(plain.getType(), 1);
    // Only the second line is shown here, whereas an explicit type 1 also shows the third,
    // although getType gives 1 in both cases.
    QCOMPARE(shownOf(plain, kLines), QStringList({QStringLiteral("secondLabel")}));
}

void TestPiclab::scalingBox_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("tile");
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("scaled");

    const QSize card(144, 200);
    // For a picture wider than high the box is one pixel narrower than the tile, 143, and its
    // height is 143 * 300 / 400 = 107. Fitting 400 x 300 into that box is then limited by the
    // height: 107 * 400 / 300 = 142.
    QTest::newRow("landscape card")
            << QSize(400, 300) << card << 3 << QSize(143, 107) << QSize(142, 107);
    // For an upright picture the height leads: 200 - 1 = 199, and 199 * 300 / 400 = 149. The box
    // may thus be wider than the 144 of the tile.
    QTest::newRow("portrait card")
            << QSize(300, 400) << card << 3 << QSize(149, 199) << QSize(149, 199);
    // The same picture and tile give a smaller box for type 9, still in the ratio 3 to 4.
    QTest::newRow("portrait search tile")
            << QSize(300, 400) << card << 9 << QSize(120, 160) << QSize(120, 160);
    // A picture that already has the size of its box keeps it, so scaling it once more costs no
    // pixels.
    QTest::newRow("143x107 into a card")
            << QSize(143, 107) << card << 4 << QSize(143, 107) << QSize(143, 107);
    QTest::newRow("149x199 into a card")
            << QSize(149, 199) << card << 4 << QSize(149, 199) << QSize(149, 199);
    // The width gives 120 - 1 = 119 and the height 119 * 107 / 143 = 89. Rounding down once more
    // makes the scaled width 89 * 143 / 107 = 118.
    QTest::newRow("143x107 into an alarm tile")
            << QSize(143, 107) << QSize(120, 170) << 1 << QSize(119, 89) << QSize(118, 89);
    QTest::newRow("149x199 into an alarm tile")
            << QSize(149, 199) << QSize(120, 170) << 1 << QSize(126, 169) << QSize(126, 169);
    // Equal sides take the upright rule, which gives 199 from the tile height; the rule for wide
    // pictures would have given 143.
    QTest::newRow("square counts as upright")
            << QSize(200, 200) << card << 5 << QSize(199, 199) << QSize(199, 199);
    QTest::newRow("zero-size tile") << QSize(400, 300) << QSize(0, 0) << 1 << QSize() << QSize();
    // One pixel less than the tile leaves a box of zero, which is reported as an invalid size just
    // like a tile or picture without any extent.
    QTest::newRow("one-pixel tile") << QSize(300, 400) << QSize(1, 1) << 1 << QSize() << QSize();
    QTest::newRow("empty picture") << QSize(0, 0) << card << 1 << QSize() << QSize();
}

void TestPiclab::scalingBox()
{
    QFETCH(QSize, image);
    QFETCH(QSize, tile);
    QFETCH(int, type);
    QFETCH(QSize, box);
    QFETCH(QSize, scaled);
    const QSize got = Piclab::targetSize(image, tile, type);
    QCOMPARE(got, box);
    // Only a valid box can be scaled into. image is a plain QSize here, so this checks the
    // arithmetic without loading a picture.
    if (box.isValid())
        QCOMPARE(image.scaled(got, Qt::KeepAspectRatio), scaled);
}

void TestPiclab::pictureIsScaledIntoTheTile_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("landscape card") << 4 << QSize(400, 300) << QSize(142, 107);
    QTest::newRow("portrait card") << 3 << QSize(300, 400) << QSize(149, 199);
    QTest::newRow("143x107 card") << 5 << QSize(143, 107) << QSize(143, 107);
    QTest::newRow("149x199 card") << 13 << QSize(149, 199) << QSize(149, 199);
}

void TestPiclab::pictureIsScaledIntoTheTile()
{
    QFETCH(int, type);
    QFETCH(QSize, image);
    QFETCH(QSize, shown);
    const QString path = writePicture(m_dir.path(), QStringLiteral("scaled.png"), image);
    Piclab tile;
    tile.setType(type);
    tile.setPicture(path);
    QVERIFY(tile.hasPicture());
    // The tile reports the path of the original file although the label holds a scaled copy.
    QCOMPARE(tile.getPicPath(), path);
    const QLabel *picBase = tile.findChild<QLabel *>(QStringLiteral("picBase"));
    QCOMPARE(picBase->pixmap(Qt::ReturnByValue).size(), shown);

    // A zero-size tile shows the picture unscaled.
    Piclab empty;
    // targetSize gives no valid box for such a tile, and the picture must then be kept as it is,
    // not dropped.
    empty.setFixedSize(0, 0);
    empty.setPicture(path);
    QVERIFY(empty.hasPicture());
    QCOMPARE(empty.findChild<QLabel *>(QStringLiteral("picBase"))->pixmap(Qt::ReturnByValue).size(),
             image);
}

void TestPiclab::pictureThatDoesNotLoadChangesNothing_data()
{
    QTest::addColumn<QString>("bad");
    QTest::newRow("missing") << QStringLiteral("/nonexistent/face.jpg");
    QTest::newRow("empty path") << QString();
    QTest::newRow("not a picture") << QStringLiteral("garbage.jpg");
    QTest::newRow("empty file") << QStringLiteral("empty.png");
}

void TestPiclab::pictureThatDoesNotLoadChangesNothing()
{
    QFETCH(QString, bad);
    // Two of the rows give only a file name, and the file is written here. The other two, a
    // missing file and an empty path, are used as they stand.
    if (bad == QLatin1String("garbage.jpg") || bad == QLatin1String("empty.png")) {
        QFile file(m_dir.filePath(bad));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text starts with the bytes that open a JPEG file, so the content looks like a
        // picture at its start but cannot be decoded. The other file is left with no content at
        // all.
        if (bad.startsWith(QLatin1String("garbage")))
            file.write("\xff\xd8\xff this is no JPEG at all");
        // From here on bad is the full path. The file closes at the end of this block, so its
        // bytes are on disk before a tile tries to load them.
        bad = file.fileName();
    }
    // A tile without a picture keeps the placeholder.
    Piclab fresh;
    fresh.setType(7);
    fresh.setPicture(bad);
    QVERIFY(!fresh.hasPicture());
    QCOMPARE(fresh.getPicPath(), kPlaceholder);
    QVERIFY(!fresh.findChild<QLabel *>(QStringLiteral("picBase"))
                     ->pixmap(Qt::ReturnByValue)
                     .isNull());

    // A tile with a picture keeps that picture, its path and its hover buttons.
    Piclab tile;
    tile.setType(7);
    tile.setPicture(m_landscape);
    // Compared pixel by pixel after the failed load, since the path alone would not show that the
    // label had been cleared or replaced.
    const QImage before = tile.findChild<QLabel *>(QStringLiteral("picBase"))
                                  ->pixmap(Qt::ReturnByValue)
                                  .toImage();
    tile.setPicture(bad);
    QVERIFY(tile.hasPicture());
    QCOMPARE(tile.getPicPath(), m_landscape);
    QCOMPARE(tile.findChild<QLabel *>(QStringLiteral("picBase"))
                     ->pixmap(Qt::ReturnByValue)
                     .toImage(),
             before);
    hover(tile, true);
    // The delete button of type 7 appears on hover only while there is a picture, so this also
    // shows that the tile still counts itself as filled.
    QVERIFY(!button(tile, QStringLiteral("m_delBtn"))->isHidden());
}

void TestPiclab::typeSevenPressTogglesTheDeleteButton()
{
    Piclab tile;
    tile.setType(7);
    tile.show();
    // Without a picture a press shows nothing.
    press(tile, Qt::LeftButton);
    QPushButton *del = button(tile, QStringLiteral("m_delBtn"));
    QVERIFY(del && del->isHidden());

    tile.setPicture(m_landscape);
    // With a picture each left press flips the button: the first shows it and the second hides it.
    // The right button changes nothing.
    press(tile, Qt::LeftButton);
    QVERIFY(!del->isHidden());
    press(tile, Qt::LeftButton);
    QVERIFY(del->isHidden());
    press(tile, Qt::RightButton);
    QVERIFY(del->isHidden());

    QSignalSpy deleted(&tile, &Piclab::signalDelete);
    // The second check after the right press left the button hidden, so one more left press is
    // needed to bring it up before it is clicked.
    press(tile, Qt::LeftButton);
    del->click();
    QCOMPARE(deleted.count(), 1);
    // The click does more than send the signal: the tile drops its picture, goes back to the
    // placeholder path and hides the button.
    QVERIFY(!tile.hasPicture());
    QCOMPARE(tile.getPicPath(), kPlaceholder);
    QVERIFY(del->isHidden());
    // Hovering the emptied tile shows nothing.
    hover(tile, true);
    QVERIFY(del->isHidden());
}

void TestPiclab::clickTypesAnswerTheLeftButtonOnly_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("clicks");
    QTest::newRow("type 9") << 9 << 1;
    QTest::newRow("type 10") << 10 << 1;
    // Type 1 stands for the types that do not answer a press; it must stay silent for the left
    // button too.
    QTest::newRow("type 1") << 1 << 0;
}

void TestPiclab::clickTypesAnswerTheLeftButtonOnly()
{
    QFETCH(int, type);
    QFETCH(int, clicks);
    Piclab tile;
    tile.setType(type);
    QSignalSpy clicked(&tile, &Piclab::singalClieck);
    press(tile, Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
    press(tile, Qt::LeftButton);
    QCOMPARE(clicked.count(), clicks);
}

void TestPiclab::topCheckBoxReportsOnlyWithAPicture()
{
    Piclab tile;
    tile.setType(3);
    QSignalSpy checked(&tile, &Piclab::signalTopCheck);
    auto *box = tile.findChild<QCheckBox *>(QStringLiteral("m_topCheckBox"));
    QVERIFY(box);
    // Checking the box on an empty tile changes its state but sends nothing.
    box->setChecked(true);
    QCOMPARE(checked.count(), 0);
    tile.setPicture(m_portrait);
    // The box is already checked and setChecked sends nothing when the state stays the same, so it
    // is cleared first. That gives two reports, false and then true.
    box->setChecked(false);
    box->setChecked(true);
    QCOMPARE(checked.count(), 2);
    QCOMPARE(checked.at(0).at(0).toBool(), false);
    QCOMPARE(checked.at(1).at(0).toBool(), true);
    // Switched to type 4 the box is hidden and reports nothing; back to 3 it reports once.
    tile.setType(4);
    QVERIFY(box->isHidden());
    box->setChecked(false);
    QCOMPARE(checked.count(), 2);
    tile.setType(3);
    // Setting type 3 twice in a row must not connect the box twice; otherwise the next change
    // would raise the count to 4 and not to 3.
    tile.setType(3);
    box->setChecked(true);
    QCOMPARE(checked.count(), 3);
}

void TestPiclab::hoverButtonsGiveOneSignalPerClick_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QByteArray>("signal");
    // The signals are kept as text so that one test can spy on a different signal for each row.
    // The add button of type 4 sends signalTopAdd, while the same button on types 6, 8 and 11
    // sends signalAdd.
    QTest::newRow("type 4 add") << 4 << QStringLiteral("m_addBtn")
                                << QByteArray(SIGNAL(signalTopAdd()));
    QTest::newRow("type 6 add") << 6 << QStringLiteral("m_addBtn")
                                << QByteArray(SIGNAL(signalAdd()));
    QTest::newRow("type 8 add") << 8 << QStringLiteral("m_addBtn")
                                << QByteArray(SIGNAL(signalAdd()));
    QTest::newRow("type 8 temperature")
            << 8 << QStringLiteral("m_temperatureBtn") << QByteArray(SIGNAL(signalTemperature()));
    QTest::newRow("type 11 add") << 11 << QStringLiteral("m_addBtn")
                                 << QByteArray(SIGNAL(signalAdd()));
    QTest::newRow("type 5 edit") << 5 << QStringLiteral("editPushButton")
                                 << QByteArray(SIGNAL(signalEdit()));
    QTest::newRow("type 5 delete")
            << 5 << QStringLiteral("delPushButton") << QByteArray(SIGNAL(signalDelete()));
    QTest::newRow("search") << 2 << QStringLiteral("m_searchBtn")
                            << QByteArray(SIGNAL(signalSearch()));
}

void TestPiclab::hoverButtonsGiveOneSignalPerClick()
{
    QFETCH(int, type);
    QFETCH(QString, buttonName);
    QFETCH(QByteArray, signal);
    Piclab tile;
    tile.setType(type);
    tile.setSearchEnabled(true);
    tile.setPicture(m_landscape);
    QSignalSpy spy(&tile, signal.constData());
    QPushButton *b = button(tile, buttonName);
    QVERIFY(b);
    // Entered twice without leaving: still one signal per click.
    hover(tile, true);
    // A second enter without a leave must not add a second connection, or one click would send two
    // signals.
    hover(tile, true);
    b->click();
    QCOMPARE(spy.count(), 1);
    hover(tile, false);
    // While not hovered the (hidden) overlay buttons are not wired.
    b->click();
    // click() works on a hidden button as well. The edit and delete buttons of type 5 stay
    // connected after the leave and count a second time; the overlay buttons are disconnected and
    // stay at one.
    QCOMPARE(spy.count(), buttonName.endsWith(QLatin1String("PushButton")) ? 2 : 1);
}

void TestPiclab::typeThirteenActsAsTypeFour()
{
    Piclab tile;
    tile.setType(13);
    tile.setId(QStringLiteral("7"));
    tile.setPicture(m_landscape);
    tile.show();
    // setType(13) stores 4, so code that asks for the type cannot tell the two apart. The badge
    // and count label checked below are still there for 13.
    QCOMPARE(tile.getType(), 4);
    QLabel *badge = tile.findChild<QLabel *>(QStringLiteral("tagBadge"));
    QLabel *count = tile.findChild<QLabel *>(QStringLiteral("countLabel"));
    QVERIFY(!badge->isHidden() && !count->isHidden());
    QCOMPARE(badge->geometry(), QRect(5, 1, 25, 25));
    // The badge covers x 5 to 29, so the count label at 26 starts on its right edge.
    QCOMPARE(count->pos(), QPoint(26, 1));
    QVERIFY(!badge->pixmap(Qt::ReturnByValue).isNull());

    QSignalSpy add(&tile, &Piclab::signalTopAdd);
    hover(tile, true);
    button(tile, QStringLiteral("m_addBtn"))->click();
    QCOMPARE(add.count(), 1);

    QVERIFY(!tile.isChecked());
    tile.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    QVERIFY(tile.isChecked());
    // Only card types report their check box.
    Piclab other;
    other.setType(1);
    // The check box exists and can be checked on a type 1 tile even though it is not shown there,
    // so isChecked must look at the type as well as at the box.
    other.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    QVERIFY(!other.isChecked());
}

void TestPiclab::browserButtonAndDoubleClickEnlarge()
{
    Piclab tile;
    tile.setType(12);
    tile.setPicture(m_portrait);
    tile.show();
    QSignalSpy enlarge(&tile, &Piclab::singalEnlargePicture);
    hover(tile, true);
    QPushButton *browser = button(tile, QStringLiteral("m_picBrowserBtn"));
    QVERIFY(!browser->isHidden());
    QCOMPARE(browser->size(), QSize(35, 35));
    // The button is placed by the size of the picture label, 25 in from its width and 32 from its
    // height. The expected value is taken from the label so that it holds for whatever size the
    // layout gives it.
    QCOMPARE(browser->pos(),
             QPoint(tile.findChild<QLabel *>(QStringLiteral("picBase"))->width() - 25,
                    tile.findChild<QLabel *>(QStringLiteral("picBase"))->height() - 32));
    browser->click();
    QCOMPARE(enlarge.count(), 1);
    // The signal carries the path of the original file, so the receiver can load the picture in
    // full size.
    QCOMPARE(enlarge.at(0).at(0).toString(), m_portrait);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(&tile, &dbl);
    QCOMPARE(enlarge.count(), 2);
    hover(tile, false);
    QVERIFY(browser->isHidden());
}

void TestPiclab::scanBandSlidesAndStops()
{
    Piclab tile;
    tile.setType(7);
    tile.resize(200, 260);
    tile.show();
    // The layout is only settled once the window is shown; the heights read below depend on it.
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    tile.setPicture(m_portrait);
    QLabel *band = tile.findChild<QLabel *>(QStringLiteral("animationLabel"));
    QLabel *picBase = tile.findChild<QLabel *>(QStringLiteral("picBase"));
    QVERIFY(band && band->parent() == picBase);
    const int height = picBase->height();

    tile.setAnimationActive(true);
    // Called directly, this moves the band down by 10. No events are processed between these
    // lines, so the timer cannot add steps of its own and the positions can be stated exactly.
    tile.startAnimation();
    QVERIFY(!band->isHidden());
    QCOMPARE(band->size(), QSize(picBase->width(), height / 2));
    QCOMPARE(band->y(), 10);
    tile.startAnimation();
    QCOMPARE(band->y(), 20);
    // Past the bottom edge it starts again half above the top.
    int guard = 0;
    // The guard ends the loop after 1000 steps should the band ever stop moving.
    while (band->y() <= height && ++guard < 1000)
        tile.startAnimation();
    tile.startAnimation();
    // The band is half as high as the label, so it restarts one full band height above it. With a
    // label 200 high that is 100 above its top.
    QCOMPARE(band->y(), picBase->y() - height / 2);
    QCOMPARE(band->x(), picBase->x());

    // The timer drives it.
    const int y = band->y();
    // Here the event loop runs, so any change of position comes from the timer and not from a call
    // in the test.
    QTRY_VERIFY_WITH_TIMEOUT(band->y() != y, 2000);

    // Off: the timer stops, the band stays where it is.
    tile.setAnimationActive(false);
    const int stopped = band->y();
    QTest::qWait(250);
    QCOMPARE(band->y(), stopped);
    // Switching the animation off only freezes the band; hiding it takes stopAnimation.
    QVERIFY(!band->isHidden());
    tile.stopAnimation();
    QVERIFY(band->isHidden());

    // Once the picture is gone the next tick hides the band and stops.
    tile.setAnimationActive(true);
    tile.startAnimation();
    QVERIFY(!band->isHidden());
    tile.slotDeletePic();
    // The tick itself notices that the picture is gone. setAnimationActive(false) was not called,
    // so the unchanged position after the wait shows that the tick stopped the timer too.
    tile.startAnimation();
    QVERIFY(band->isHidden());
    const int afterStop = band->y();
    QTest::qWait(250);
    QCOMPARE(band->y(), afterStop);
}

void TestPiclab::cornerAndCountTextsArePainted()
{
    Piclab tile;
    tile.setType(4);
    tile.setPicture(m_landscape);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    tile.setCornerText(QStringLiteral("36.5"));
    tile.setCornerText(QStringLiteral("38.9"));
    const QList<QLabel *> corners = tile.findChildren<QLabel *>(QStringLiteral("cornerLabel"));
    // The second text must go into the existing label; a new label for each reading would leave
    // the old one painted beneath it.
    QCOMPARE(corners.size(), 1);
    QLabel *corner = corners.first();
    QCOMPARE(corner->geometry(), QRect(5, 1, 60, 20));
    // A longer reading widens the label rather than losing its end.
    tile.setCornerText(QStringLiteral("102.2\u00b0F with a note"));
    QVERIFY(corner->width() > 60);
    tile.setCornerText(QStringLiteral("38.9"));
    // Paints the widget onto a transparent image and counts the pixels that are clearly opaque.
    // This shows whether the text is really drawn, which a look at the text property would not.
    // Alpha of 100 and below is left out so that faint edges do not count.
    auto inked = [](QWidget *w) {
        QImage image(w->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        w->render(&image);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 100)
                    ++n;
        return n;
    };
    QVERIFY(inked(corner) > 20);

    Piclab stranger;
    stranger.setType(13);
    QLabel *count = stranger.findChild<QLabel *>(QStringLiteral("countLabel"));
    stranger.show();
    // Without an id the count label paints nothing; setId alone makes the number appear, with no
    // further setType.
    QCOMPARE(inked(count), 0);
    stranger.setId(QStringLiteral("12"));
    QVERIFY(inked(count) > 10);
}

void TestPiclab::tagBadgeFollowsTheTagText()
{
    Piclab tile;
    tile.setType(6);
    QLabel *badge = tile.findChild<QLabel *>(QStringLiteral("tagBadge"));
    // Without a tag text there is no badge; the text takes effect at the next type 6 or 8.
    QVERIFY(badge->isHidden());
    tile.setTagText(QStringLiteral("VIP"));
    // Setting the text changes nothing yet; the badge is only filled and shown by the next
    // setType.
    QVERIFY(badge->isHidden());
    tile.setType(8);
    QVERIFY(!badge->isHidden());
    QCOMPARE(badge->text(), QStringLiteral("VIP"));
    QCOMPARE(badge->pos(), QPoint(5, 2));

    // The tag line ignores an empty text; both getters trim.
    tile.setTagLabelText(QStringLiteral("  staff "));
    // An empty text is ignored and does not clear the line, so the earlier one is still there,
    // trimmed by the getter.
    tile.setTagLabelText(QString());
    QCOMPARE(tile.getTagLabelText(), QStringLiteral("staff"));
    tile.setSecondLabelText(QStringLiteral(" 92% "));
    QCOMPARE(tile.getSecondLabelText(), QStringLiteral("92%"));
}

void TestPiclab::saveAsProposesTheLastFolder()
{
    Piclab tile;
    tile.setPicture(m_landscape);
    QStringList proposals;
    QString answer;
    Piclab::setSaveFileChooser(
            [&](QWidget *, const QString &title, const QString &proposed, const QString &filter) {
                proposals << proposed;
                // On failure QCOMPARE leaves the function with a plain return, which a lambda
                // returning QString does not allow. The inner lambda returns nothing, so the
                // checks can live there.
                [&] {
                    QCOMPARE(title, AppLanguageTr::text(QStringLiteral("TK_SaveFile")));
                    QCOMPARE(filter, QStringLiteral("*.jpg *.bmp *.png"));
                }();
                return answer;
            });
    // The slot is called by name through the meta-object. Tile and test share a thread, so it has
    // run to its end when this returns.
    QMetaObject::invokeMethod(&tile, "slot_savePic");
    // Nothing saved yet: the documents folder (or the last picture folder), not the program's.
    QCOMPARE(
            proposals.last(),
            FileDialogFolder::proposal(FileDialogFolder::Picture, QStringLiteral("landscape.jpg")));
    QVERIFY(!proposals.last().startsWith(QLatin1String("./")));
    // A cancelled save must not record a folder.
    QCOMPARE(AppContext::instance()->getLastSavePath(), QString());

    const QString folder = m_dir.filePath(QStringLiteral("saved"));
    QVERIFY(QDir().mkpath(folder));
    answer = folder + QStringLiteral("/copy.jpg");
    QMetaObject::invokeMethod(&tile, "slot_savePic");
    QVERIFY(QFile::exists(answer));
    // The stored folder ends in a slash.
    QCOMPARE(AppContext::instance()->getLastSavePath(), folder + QLatin1Char('/'));
    answer.clear();
    QMetaObject::invokeMethod(&tile, "slot_savePic");
    // The next proposal joins the last folder with the name of the picture itself, not with the
    // name chosen for the earlier copy.
    QCOMPARE(proposals.last(), folder + QStringLiteral("/landscape.jpg"));
}

void TestPiclab::saveAsReplacesOnlyAfterConfirmation_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("targetFolderExists");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("tipped");
    QTest::newRow("replace confirmed") << true << true << true << false;
    QTest::newRow("replace declined") << false << true << false << false;
    // The target lies in a folder that does not exist, so the copy cannot be made and the user is
    // told.
    QTest::newRow("copy fails") << true << false << false << true;
}

void TestPiclab::saveAsReplacesOnlyAfterConfirmation()
{
    QFETCH(bool, confirmed);
    QFETCH(bool, targetFolderExists);
    QFETCH(bool, replaced);
    QFETCH(bool, tipped);
    // The message is shared by all tiles, so one left over from an earlier row would spoil the
    // check at the end.
    KtMessageBoxFlowDownWidget::hideMessage();

    QTemporaryDir dir;
    const QString target = targetFolderExists
            ? dir.filePath(QStringLiteral("old.jpg"))
            : dir.filePath(QStringLiteral("missing/folder/old.jpg"));
    const QByteArray oldBytes("the old file");
    if (targetFolderExists) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(oldBytes);
    }
    QWidget window;
    window.resize(400, 400);
    auto *tile = new Piclab(&window);
    tile->setPicture(m_landscape);
    window.show();
    // The system dialog asks before replacing; a declined question ends as a cancel.
    Piclab::setSaveFileChooser([&](QWidget *, const QString &, const QString &, const QString &) {
        return confirmed ? target : QString();
    });
    QMetaObject::invokeMethod(tile, "slot_savePic");

    QFile source(m_landscape);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray pictureBytes = source.readAll();
    if (targetFolderExists) {
        QFile now(target);
        QVERIFY(now.open(QIODevice::ReadOnly));
        // The copy must match the source byte for byte, so the file is copied and not encoded
        // again from the scaled picture.
        QCOMPARE(now.readAll(), replaced ? pictureBytes : oldBytes);
    } else {
        QVERIFY(!QFile::exists(target));
    }
    // No half-written file is left beside the target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), targetFolderExists ? 1 : 0);
    if (tipped) {
        // The message may turn up only after events have been processed, so this waits for it.
        QTRY_VERIFY(KtMessageBoxFlowDownWidget::current());
        QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
                 AppLanguageTr::text(QStringLiteral("TK_SaveFailed")));
    } else {
        // Gives a message time to appear before the test claims there is none.
        QTest::qWait(150);
        QVERIFY(!KtMessageBoxFlowDownWidget::current() ||
                KtMessageBoxFlowDownWidget::current()->isHidden());
    }
}

void TestPiclab::otherIconsStillDrawAfterATile()
{
    const QString iconPath = QStringLiteral(":/images/default/devmanage/dot_normal.png");
    QIcon icon(iconPath);
    // Taken before any tile exists, as the reference for the comparisons below.
    const QImage before = icon.pixmap(16, 16).toImage();
    QVERIFY(!before.isNull());
    {
        Piclab tile;
        tile.setType(3);
        tile.setPicture(m_landscape);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        // Makes the tile paint itself completely, so that whatever painting does to the pixmap
        // cache has happened before the icon is used again.
        tile.grab();
    }
    // The same icon, and a fresh one, still give their pictures from the tiny cache.
    QCOMPARE(icon.pixmap(16, 16).toImage(), before);
    // A fresh icon may deliver its picture in another pixel format, so it is converted before the
    // images are compared.
    QCOMPARE(QIcon(iconPath).pixmap(16, 16).toImage().convertToFormat(before.format()), before);
    QLabel label;
    label.setPixmap(icon.pixmap(16, 16));
    label.resize(16, 16);
    QImage drawn(16, 16, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    label.render(&drawn);
    int inked = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            inked += qAlpha(drawn.pixel(x, y)) > 0;
    // The label must show something as well; more than 10 of its 256 pixels have to be painted.
    QVERIFY(inked > 10);
}

void TestPiclab::labelTextsFollowTheLanguage()
{
    Piclab tile;
    tile.setType(1);
    // This text is a translation key and is looked up when the language changes. The camera name
    // below is no key and must come through the same event unaltered.
    tile.setSecondLabelText(QStringLiteral("TK_SaveAs"));
    tile.setThirdLabelText(QStringLiteral("Camera 7"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&tile, &change);
    QCOMPARE(tile.getSecondLabelText(), AppLanguageTr::text(QStringLiteral("TK_SaveAs")));
    QCOMPARE(tile.findChild<QLabel *>(QStringLiteral("thirdLabel"))->text(),
             QStringLiteral("Camera 7"));
}

QTEST_MAIN(TestPiclab)
#include "tst_piclab.moc"
