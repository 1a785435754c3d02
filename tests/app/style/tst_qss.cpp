/*
 * Fixes by exact strings how a style with $name definitions becomes a plain Qt style sheet.
 * formatStyleSheet() fills the variable table of one shared helper, so a test formats its style
 * first and then asks for colours or values. The static colour functions need no such step and are
 * tested from tables of their own. The last test sends the built-in style down the same path and
 * looks for anything left unresolved.
 */
#include <QtTest>

#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"

class TstAppuiQss : public QObject
{
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void opacityUse();
    void references_data();
    void references();
    void twoVariablesInOneValue();
    void stringToColor_data();
    void stringToColor();
    void addAlpha_data();
    void addAlpha();
    void builtInStyleResolvesEveryVariable();
};

void TstAppuiQss::format_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("expected");
    // The definition disappears together with its line end. Its value keeps the blank after '=',
    // so the rule shows two blanks, one of its own and one from " #eff0f1".
    QTest::newRow("literal") << "$word_color_2 = #eff0f1;\nQLabel { color: $word_color_2; }"
                             << "QLabel { color:  #eff0f1; }";
    // An undefined variable is replaced by nothing, and the declaration stays with an empty value.
    QTest::newRow("unknown variable") << "QLabel { color: $nothing_here; }"
                                      << "QLabel { color: ; }";
    // The line end closes a value that has no semicolon.
    QTest::newRow("definition without semicolon")
            << "$integrated_monitoring_bar = #1AAB96\nQWidget { background: "
               "$integrated_monitoring_bar; }"
            << "QWidget { background:  #1AAB96; }";
    // $c is also the start of $c_2. Replacing it first would turn $c_2 into " #112233_2".
    QTest::newRow("longest name first")
            << "$c = #112233;\n$c_2 = #445566;\nQLabel { color: $c_2; border-color: $c; }"
            << "QLabel { color:  #445566; border-color:  #112233; }";
    QTest::newRow("comments stay") << "/* palette */\n$a = #010203;\nQLabel { color: $a; }"
                                   << "/* palette */\nQLabel { color:  #010203; }";
}

void TstAppuiQss::format()
{
    QFETCH(QString, style);
    QFETCH(QString, expected);
    QCOMPARE(QssFormatHelper::instance()->formatStyleSheet(style), expected);
}

void TstAppuiQss::opacityUse()
{
    QssFormatHelper *helper = QssFormatHelper::instance();
    const QString out = helper->formatStyleSheet(
            QStringLiteral("$word_color_2 = #eff0f1;\nQLabel { color: $word_color_2[0.5]; }"));
    // 0.5 * 255 = 127.5 is cut to 127, which is 7f, and goes in front of the six colour digits.
    QCOMPARE(out, QStringLiteral("QLabel { color:  #7feff0f1; }"));
    const QColor colour = helper->getColor(QStringLiteral("$word_color_2[0.5]"));
    QVERIFY(colour.isValid());
    QCOMPARE(colour.alpha(), 127);
    // rgb() fills the alpha byte with ff, so the mask leaves just the colour to compare.
    QCOMPARE(colour.rgb() & 0xffffff, 0xeff0f1u);
    // An opacity that no rule uses is not in the table.
    QVERIFY(!helper->getColor(QStringLiteral("$word_color_2[0.3]")).isValid());
    QCOMPARE(helper->getColor(QStringLiteral("$word_color_2")), QColor(0xef, 0xf0, 0xf1));
    QVERIFY(!helper->getColor(QStringLiteral("$missing")).isValid());
    // Computed on request, so no rule has to use this opacity: 0.25 * 255 = 63.75 is cut to 63,
    // which is 3f. The blank of the stored value is not carried over.
    QCOMPARE(helper->getColorWithAlpha(QStringLiteral("$word_color_2"), 0.25f),
             QStringLiteral("#3feff0f1"));
    QCOMPARE(helper->getColorWithAlpha(QStringLiteral("$missing"), 0.25f), QString());
    QCOMPARE(helper->getValue(QStringLiteral("$missing")), QString());
}

void TstAppuiQss::references_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // 0.85 * 255 = 216.75 is cut to 216, which is d8; the value keeps its leading blank.
    QTest::newRow("opacity reference")
            << "$background_color_1 = #0E0F13;\n$background_IntegratedMonitoring_1 = "
               "$background_color_1[0.85];\n"
            << "$background_IntegratedMonitoring_1"
            << " #d80E0F13";
    // The alpha ff of the base is replaced, not multiplied: 0.75 * 255 = 191.25 gives 191, which
    // is bf. An eight-digit base also loses the leading blank.
    QTest::newRow("base with alpha") << "$base = #ff102030;\n$over = $base[0.75];\n"
                                     << "$over"
                                     << "#bf102030";
    QTest::newRow("plain reference")
            << "$word_color_4 = #2cacce;\n$word_login_btn = $word_color_4;\n"
            << "$word_login_btn"
            << " #2cacce";
    // The use in the rule brings the name with its opacity into the table, where it can be looked
    // up like a defined one.
    QTest::newRow("use of a reference with opacity")
            << "$word_color_4 = #2cacce;\n$word_default_btn = $word_color_4;\nQPushButton { color: "
               "$word_default_btn[0.5]; }"
            << "$word_default_btn[0.5]"
            << " #7f2cacce";
    // A reference to a later literal is followed, as the next row shows. Here $z is itself a
    // reference to something later, and $x ends up empty.
    QTest::newRow("reference to a later reference")
            << "$x = $z;\n$z = $y;\n$y = #112233;\nQLabel { color: $x; }"
            << "$x"
            << "";
    QTest::newRow("reference to a later literal") << "$x = $y;\n$y = #112233;\n"
                                                  << "$x"
                                                  << " #112233";
    QTest::newRow("size literal keeps its value") << "$size = 12px;\n"
                                                  << "$size"
                                                  << " 12px";
}

void TstAppuiQss::references()
{
    QFETCH(QString, style);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QssFormatHelper *helper = QssFormatHelper::instance();
    const QString out = helper->formatStyleSheet(style);
    QCOMPARE(helper->getValue(name), value);
    // A remaining '=' would mean that a definition was left in the sheet, where Qt could not parse
    // it.
    QVERIFY2(!out.contains(QLatin1Char('=')), qPrintable(out));
}

void TstAppuiQss::twoVariablesInOneValue()
{
    // Only the first variable of a value is a use; the second is replaced only when defined.
    QssFormatHelper *helper = QssFormatHelper::instance();
    QCOMPARE(helper->formatStyleSheet(QStringLiteral("QLabel { border: $w $undefined_b; }")),
             QStringLiteral("QLabel { border:  $undefined_b; }"));
    // $w is undefined and vanishes, and $b brings its own blank. With the two blanks of the rule
    // that makes three before "red".
    QCOMPARE(helper->formatStyleSheet(QStringLiteral("$b = red;\nQLabel { border: $w $b; }")),
             QStringLiteral("QLabel { border:   red; }"));
}

void TstAppuiQss::stringToColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    // The alpha comes first in the text and last in QColor's constructor: 0x19 is 25.
    QTest::newRow("argb") << "#19FFFFFF" << QColor(255, 255, 255, 25);
    QTest::newRow("rgb with blank") << " #2cacce" << QColor(0x2c, 0xac, 0xce);
    // Counted with the '#', only seven or nine characters make a colour.
    QTest::newRow("eight characters") << "#1234567" << QColor();
    QTest::newRow("ten characters") << "#123456789" << QColor();
    // Colour names are refused, though QColor itself knows this one.
    QTest::newRow("no hash") << "red" << QColor();
    QTest::newRow("empty") << "" << QColor();
}

void TstAppuiQss::stringToColor()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    const QColor got = QssFormatHelper::stringToColor(text);
    // An invalid result has no colour worth comparing, so for those rows validity is the whole
    // check.
    QCOMPARE(got.isValid(), colour.isValid());
    if (colour.isValid())
        QCOMPARE(got.rgba(), colour.rgba());
}

void TstAppuiQss::addAlpha_data()
{
    QTest::addColumn<QString>("colour");
    // Qt Test checks the type of each value against its column, so the numbers below need their f
    // suffix.
    QTest::addColumn<float>("alpha");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rgb") << " #2cacce" << 0.5f << " #7f2cacce";
    QTest::newRow("argb replaces alpha") << " #ff102030" << 0.75f << "#bf102030";
    // Rounding instead of cutting would give 217, which is d9.
    QTest::newRow("truncates") << "#0E0F13" << 0.85f << "#d80E0F13";
    QTest::newRow("zero") << "#000000" << 0.0f << "#00000000";
    QTest::newRow("above one is clamped") << "#000000" << 2.0f << "#ff000000";
    // Sizes share the variable syntax, so a value that is no colour gives an empty string.
    QTest::newRow("no hash") << "12px" << 0.5f << "";
}

void TstAppuiQss::addAlpha()
{
    QFETCH(QString, colour);
    QFETCH(float, alpha);
    QFETCH(QString, expected);
    QCOMPARE(QssFormatHelper::addAlpha(colour, alpha), expected);
}

void TstAppuiQss::builtInStyleResolvesEveryVariable()
{
    const QString text = BaseHelper::loadStyleText(QStringLiteral(":qss/defaultstyle"));
    // Guards the checks below, which would all pass on an empty style.
    QVERIFY(text.contains(QStringLiteral("QPushButton")));
    QssFormatHelper *helper = QssFormatHelper::instance();
    const QString out = helper->formatStyleSheet(text);
    // The message shows the text around the first variable left over.
    QVERIFY2(!out.contains(QLatin1Char('$')),
             qPrintable(out.mid(out.indexOf(QLatin1Char('$')) - 80, 160)));
    const QMap<QString, QString> vars = helper->variables();
    // A variable with an empty value leaves no '$' in the output, so the check above cannot notice
    // it.
    for (auto it = vars.cbegin(); it != vars.cend(); ++it)
        QVERIFY2(!it.value().trimmed().isEmpty(), qPrintable(it.key()));
    // These have to parse as colours, which is more than not being empty.
    for (const char *name :
         {"$word_color_4", "$word_normaltemp", "$word_anormaltemp", "$word_overtemp",
          "$background_danger_btn", "$background_cell", "$background_cpuinfo_Circle"})
        QVERIFY2(helper->getColor(QLatin1String(name)).isValid(), name);
}

QTEST_MAIN(TstAppuiQss)
#include "tst_qss.moc"
