/*
 * Tests the style helper on real widgets, with the built-in style list, a palette file from
 * outside and picture files whose names mislead. loadStyleText() looks for a palette beside the
 * program and in the data folder, so the fixture points the data folder to a temporary one and
 * removes the file beside the test program before and after the run. The application's style sheet
 * is shared by all the tests and stays set until one of them clears or replaces it.
 */
#include <QtTest>

#include "app/core/AppConfigHooks.h"
#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

class TstAppuiStyle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void styleKinds_data();
    void styleKinds();
    void unknownKindLeavesWidget();
    void textButtonKindGetsItsRule();
    void disabledButtonLooksDisabled_data();
    void disabledButtonLooksDisabled();
    void defaultStyleDimsHints();
    void builtInStyleParses();
    void defaultListLoads();
    void paletteOverride();
    void itemSizeSheet();
    void pictureWithWrongSuffix();

private:
    QTemporaryDir m_dataDir;
    // Path of the palette file beside the test program. It exists only while paletteOverride()
    // runs.
    QString m_supplied;
};

void TstAppuiStyle::initTestCase()
{
    QVERIFY(m_dataDir.isValid());
    const QString data = m_dataDir.path();
    // The path is captured by value, so the provider does not refer to the fixture.
    AppConfigHooks::setAppDataPathProvider([data] { return data; });
    m_supplied = QCoreApplication::applicationDirPath() + QStringLiteral("/ProgramMainSytle.ini");
    // A file left by a run that was broken off would replace the built-in palette in every test.
    QFile::remove(m_supplied);
}

void TstAppuiStyle::cleanupTestCase()
{
    QFile::remove(m_supplied);
    AppConfigHooks::setAppDataPathProvider(nullptr);
}

// Each kind stands for one dynamic property and its value, on which the rules of the sheet select.
void TstAppuiStyle::styleKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::newRow("0") << 0 << "buttonType"
                       << "default";
    QTest::newRow("3") << 3 << "buttonType"
                       << "Light";
    QTest::newRow("4") << 4 << "buttonType"
                       << "textBtn";
    QTest::newRow("5") << 5 << "labelType"
                       << "TitleLevel1";
    QTest::newRow("11") << 11 << "comboBox"
                        << "comboBoxDisable";
    QTest::newRow("17") << 17 << "ListWidget"
                        << "ListWidget_Group_Style";
    QTest::newRow("22") << 22 << "backgroundType"
                        << "background3";
    QTest::newRow("27") << 27 << "buttonType"
                        << "mutex_1";
}

void TstAppuiStyle::styleKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, property);
    QFETCH(QString, value);
    QString p, v;
    QVERIFY(BaseHelper::getStyleInfo(kind, p, v));
    QCOMPARE(p, property);
    QCOMPARE(v, value);
    QWidget w;
    // Checks that the widget really receives the pair that getStyleInfo() only reports.
    BaseHelper::setWidgetStyle(&w, kind);
    QCOMPARE(w.property(property.toLatin1().constData()).toString(), value);
}

void TstAppuiStyle::unknownKindLeavesWidget()
{
    // The nearest numbers outside the range: 27 in the table above is still a kind. An unknown one
    // must leave no property behind, not even an empty one.
    for (int kind : {-1, 28}) {
        QString p, v;
        QVERIFY(!BaseHelper::getStyleInfo(kind, p, v));
        QWidget w;
        BaseHelper::setWidgetStyle(&w, kind);
        QVERIFY(w.dynamicPropertyNames().isEmpty());
    }
    // A null widget has to be accepted without effect.
    BaseHelper::setWidgetStyle(nullptr, 0);
}

void TstAppuiStyle::textButtonKindGetsItsRule()
{
    BaseHelper::applyDefaultStyle();
    QVERIFY(!qApp->styleSheet().isEmpty());
    QPushButton plain(QStringLiteral("a"));
    QPushButton text(QStringLiteral("b"));
    plain.ensurePolished();
    // Set before polishing, because Qt evaluates property selectors when it polishes a widget. A
    // property changed later would need another polish to take effect.
    BaseHelper::setWidgetStyle(&text, BaseHelper::StyleTextButton);
    text.ensurePolished();
    const QColor expected = QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_4"));
    QVERIFY(expected.isValid());
    // The colour of the matching rule ends up in the palette of the polished button, so it can be
    // checked without comparing pixels.
    QCOMPARE(text.palette().color(QPalette::ButtonText), expected);
    // Shows that the colour comes from the kind and not from a rule for all buttons.
    QVERIFY(plain.palette().color(QPalette::ButtonText) != expected);
    qApp->setStyleSheet(QString());
}

void TstAppuiStyle::disabledButtonLooksDisabled_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("default") << int(BaseHelper::StyleDefaultButton);
    QTest::newRow("import") << 1;
    QTest::newRow("danger") << 2;
    QTest::newRow("light") << 3;
    QTest::newRow("text") << int(BaseHelper::StyleTextButton);
}

void TstAppuiStyle::disabledButtonLooksDisabled()
{
    // A button of any kind, disabled, takes the dimmed word colour the plain disabled button
    // has, not its kind's own.
    QFETCH(int, kind);
    BaseHelper::applyDefaultStyle();
    QWidget top;
    auto *enabled = new QPushButton(QStringLiteral("a"), &top);
    auto *disabled = new QPushButton(QStringLiteral("b"), &top);
    BaseHelper::setWidgetStyle(enabled, kind);
    BaseHelper::setWidgetStyle(disabled, kind);
    // The kind stays set on the disabled button, so its colour rule competes with the one for the
    // disabled state.
    disabled->setEnabled(false);
    top.show();
    // Lets the window be shown and laid out before the buttons are drawn into images.
    QCoreApplication::processEvents();
    const QColor dimmed = QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_5"));
    QVERIFY(dimmed.isValid());
    const QImage on = enabled->grab().toImage();
    const QImage off = disabled->grab().toImage();
    QVERIFY(on != off);
    QCOMPARE(disabled->palette().color(QPalette::Disabled, QPalette::ButtonText).rgb(),
             dimmed.rgb());
    // If the enabled button had the dimmed colour too, the comparison above would prove nothing.
    QVERIFY(enabled->palette().color(QPalette::Active, QPalette::ButtonText).rgb() != dimmed.rgb());
    qApp->setStyleSheet(QString());
}

// A Qt message handler is a plain function and cannot capture anything, so the list of the running
// test is reached through this pointer. Null means that messages are dropped.
static QStringList *s_appuiStyleMessages = nullptr;

static void appuiStyleMessageHandler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (s_appuiStyleMessages)
        s_appuiStyleMessages->append(message);
}

void TstAppuiStyle::defaultStyleDimsHints()
{
    // The client's sheet gives fields a text colour, which Qt also takes for their hints: the
    // style comes with the tint that keeps hints dimmer.
    BaseHelper::applyDefaultStyle();
    // Created after the style was applied, so that the tint is in place when the field is
    // polished.
    QLineEdit edit;
    edit.setPlaceholderText(QStringLiteral("hint"));
    edit.ensurePolished();
    const QColor text = edit.palette().color(QPalette::Text);
    const QColor hint = edit.palette().color(QPalette::PlaceholderText);
    QCOMPARE(text, QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_2")));
    // The hint keeps the text's colour and differs only in its alpha. For an opaque text the next
    // line asks for less than 0.6.
    QCOMPARE(hint.rgb(), text.rgb());
    QVERIFY(hint.alphaF() < text.alphaF() * 0.6);
}

void TstAppuiStyle::builtInStyleParses()
{
    QStringList messages;
    s_appuiStyleMessages = &messages;
    // The earlier handler is kept because Qt Test uses one of its own, which the following tests
    // need back.
    const QtMessageHandler previous = qInstallMessageHandler(appuiStyleMessageHandler);
    BaseHelper::applyStyleWithItemSize(QStringLiteral(":qss/itemsize/en.css"));
    // Polishing widgets of every styled class makes Qt parse the whole sheet.
    QWidget top;
    for (QWidget *w :
         QList<QWidget *> {new QPushButton(&top), new QLabel(&top), new QTableView(&top),
                           new QTabWidget(&top), new QComboBox(&top), new QSlider(&top)})
        w->ensurePolished();
    top.show();
    QCoreApplication::processEvents();
    // Taken out before the pointer is cleared and the local list ends, so no later message can
    // reach a list that is gone.
    qInstallMessageHandler(previous);
    s_appuiStyleMessages = nullptr;
    // Qt only warns about a sheet it cannot parse and then does without it, so the message is the
    // sign to look for.
    for (const QString &m : qAsConst(messages))
        QVERIFY2(!m.contains(QStringLiteral("parse"), Qt::CaseInsensitive), qPrintable(m));
    qApp->setStyleSheet(QString());
}

void TstAppuiStyle::defaultListLoads()
{
    const QString text = BaseHelper::loadStyleText(QStringLiteral(":qss/defaultstyle"));
    // Samples from palette lines to widget rules, so that a part missing from the joined text is
    // noticed.
    for (const char *part : {"$word_color_1 =", "$border_chart =", "QScrollBar",
                             "buttonType=\"danger\"", "QWidget#FunctionCardWidget"})
        QVERIFY2(text.contains(QLatin1String(part)), part);
    // A missing list is no error for the caller: the result is an empty text.
    QVERIFY(BaseHelper::loadStyleText(QString()).isEmpty());
    QVERIFY(BaseHelper::loadStyleText(QStringLiteral(":qss/no-such-list")).isEmpty());
}

// Follows one palette through its stages: a supplied file is copied to the data folder and used,
// the copy serves alone, a new supplied file replaces it, and with both gone the built-in palette
// returns.
void TstAppuiStyle::paletteOverride()
{
    const QString workingCopy = m_dataDir.filePath(QStringLiteral("ProgramMainSytle.ini"));
    {
        // The block closes the file, which writes its buffer out before loadStyleText() reads it.
        QFile file(m_supplied);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("$word_color_1 = #010101;\n");
    }
    QString text = BaseHelper::loadStyleText(QStringLiteral(":qss/defaultstyle"));
    QVERIFY(QFile::exists(workingCopy));
    // The palette stands at the very start of the text, ahead of the rules that use its variables.
    QVERIFY(text.startsWith(QStringLiteral("$word_color_1 = #010101;")));
    QVERIFY(!text.contains(QStringLiteral("Palette of the client"))); // built-in palette skipped
    QVERIFY(text.contains(QStringLiteral("$border_chart"))); // the other four follow
    QVERIFY(text.contains(QStringLiteral("QPushButton")));

    // Without the supplied file the working copy stays in use.
    QVERIFY(QFile::remove(m_supplied));
    // Only the copy in the data folder can still supply this colour.
    text = BaseHelper::loadStyleText(QStringLiteral(":qss/defaultstyle"));
    QVERIFY(text.startsWith(QStringLiteral("$word_color_1 = #010101;")));

    // A new supplied file replaces the working copy.
    {
        QFile file(m_supplied);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("$word_color_1 = #020202;\n");
    }
    text = BaseHelper::loadStyleText(QStringLiteral(":qss/defaultstyle"));
    QVERIFY(text.startsWith(QStringLiteral("$word_color_1 = #020202;")));
    QVERIFY(QFile::remove(m_supplied));
    // Both files have to go, or the tests that follow would run with this palette.
    QVERIFY(QFile::remove(workingCopy));
    text = BaseHelper::loadStyleText(QStringLiteral(":qss/defaultstyle"));
    QVERIFY(text.contains(QStringLiteral("Palette of the client")));
}

void TstAppuiStyle::itemSizeSheet()
{
    BaseHelper::applyStyleWithItemSize(QStringLiteral(":qss/itemsize/french.css"));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("TabWidget#tableWidget > QTabBar::tab")));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("320px")));
    // A missing sheet and an empty name must leave the current style alone, neither clearing it
    // nor applying half of one.
    const QString before = qApp->styleSheet();
    BaseHelper::applyStyleWithItemSize(QStringLiteral(":qss/itemsize/missing.css"));
    BaseHelper::applyStyleWithItemSize(QString());
    QCOMPARE(qApp->styleSheet(), before);
    // Makes sure that the names are real resources, which a comparison of strings alone would not
    // show.
    for (int id : {int(QLocale::English), int(QLocale::French), int(QLocale::Italian),
                   int(QLocale::Russian), int(QLocale::Spanish), int(QLocale::Thai)})
        QVERIFY(QFile::exists(BaseHelper::itemSizeSheetFor(id)));
    QVERIFY(BaseHelper::itemSizeSheetFor(QLocale::Chinese).isEmpty());
    qApp->setStyleSheet(QString());
}

void TstAppuiStyle::pictureWithWrongSuffix()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    QImage source(8, 6, QImage::Format_ARGB32);
    source.fill(Qt::red);
    // PNG data under a .jpg name: loading works only if the format is taken from the content. The
    // unequal sides, 8 and 6, would also show swapped dimensions.
    QVERIFY(source.save(path, "PNG"));
    QPixmap pixmap;
    QVERIFY(BaseHelper::tryLoadPixmap(pixmap, path));
    QCOMPARE(pixmap.size(), QSize(8, 6));
    QImage image;
    QVERIFY(BaseHelper::tryLoadImage(image, path));
    QCOMPARE(image.size(), QSize(8, 6));

    QVERIFY(!BaseHelper::tryLoadPixmap(pixmap, dir.filePath(QStringLiteral("none.png"))));
    const QString junk = dir.filePath(QStringLiteral("junk.png"));
    {
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The opposite case: the suffix fits but the bytes are no picture, so both loaders have to
        // report failure.
        file.write("not a picture");
    }
    QImage empty;
    QVERIFY(!BaseHelper::tryLoadImage(empty, junk));
    QPixmap emptyPixmap;
    QVERIFY(!BaseHelper::tryLoadPixmap(emptyPixmap, junk));
}

// Widgets need the full QApplication that this macro creates.
QTEST_MAIN(TstAppuiStyle)
#include "tst_style.moc"
