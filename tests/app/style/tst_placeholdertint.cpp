#include <QtTest>

#include "app/style/PlaceholderTextTint.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const char kSheet[] = "QLineEdit, QTextEdit, QPlainTextEdit, QComboBox { color: #eff0f1; "
                      "background-color: #1c1e22; border: none; }";

// How much light the widget's drawing adds to its dark background: the text's ink.
qint64 ink(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y)) - darkest;
    return sum;
}

// Makes a field of the given kind showing `hint` as its placeholder, or holding it as text.
QWidget *makeField(const QString &kind, const QString &hint, bool asText, QWidget *parent)
{
    if (kind == QLatin1String("line")) {
        auto *edit = new QLineEdit(parent);
        asText ? edit->setText(hint) : edit->setPlaceholderText(hint);
        return edit;
    }
    if (kind == QLatin1String("text")) {
        auto *edit = new QTextEdit(parent);
        asText ? edit->setPlainText(hint) : edit->setPlaceholderText(hint);
        return edit;
    }
    if (kind == QLatin1String("plain")) {
        auto *edit = new QPlainTextEdit(parent);
        asText ? edit->setPlainText(hint) : edit->setPlaceholderText(hint);
        return edit;
    }
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    asText ? box->setEditText(hint) : box->lineEdit()->setPlaceholderText(hint);
    return box;
}

} // namespace

class TstPlaceholderTextTint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void hintDrawnDimmerThanText_data();
    void hintDrawnDimmerThanText();
    void tintFollowsRepolishAndNewSheet();
    void ownPlaceholderColourKept();
};

void TstPlaceholderTextTint::initTestCase()
{
    PlaceholderTextTint::install();
    PlaceholderTextTint::install(); // a second call adds no second filter
    QCOMPARE(
            qApp->findChildren<PlaceholderTextTint *>(QString(), Qt::FindDirectChildrenOnly).size(),
            1);
}

void TstPlaceholderTextTint::cleanup()
{
    qApp->setStyleSheet(QString());
}

void TstPlaceholderTextTint::hintDrawnDimmerThanText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("line edit") << QStringLiteral("line");
    QTest::newRow("text edit") << QStringLiteral("text");
    QTest::newRow("plain text edit") << QStringLiteral("plain");
    QTest::newRow("editable combo box") << QStringLiteral("combo");
}

void TstPlaceholderTextTint::hintDrawnDimmerThanText()
{
    QFETCH(QString, kind);
    qApp->setStyleSheet(QLatin1String(kSheet));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QWidget *hint = makeField(kind, QStringLiteral("WWWW"), false, &window);
    QWidget *typed = makeField(kind, QStringLiteral("WWWW"), true, &window);
    layout->addWidget(hint);
    layout->addWidget(typed);
    window.resize(240, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Without the tint both are drawn in the sheet's colour, with the same ink (the field with
    // the focus draws its cursor too).
    // A combo box's own frame and arrow are the same in both: its text field is measured.
    const auto field = [](QWidget *widget) -> QWidget * {
        auto *box = qobject_cast<QComboBox *>(widget);
        return box ? box->lineEdit() : widget;
    };
    const qint64 hintInk = ink(field(hint));
    const qint64 typedInk = ink(field(typed));
    QVERIFY(typedInk > 0);
    QVERIFY2(hintInk < typedInk * 3 / 4,
             qPrintable(QStringLiteral("hint %1, text %2").arg(hintInk).arg(typedInk)));
}

void TstPlaceholderTextTint::tintFollowsRepolishAndNewSheet()
{
    qApp->setStyleSheet(QLatin1String(kSheet));
    QLineEdit edit;
    edit.setPlaceholderText(QStringLiteral("hint"));
    edit.ensurePolished();
    const auto hintOf = [&edit] { return edit.palette().color(QPalette::PlaceholderText); };
    QCOMPARE(hintOf().rgb(), QColor(0xef, 0xf0, 0xf1).rgb());
    QVERIFY(hintOf().alphaF() < 0.5);
    QVERIFY(edit.palette().color(QPalette::Text).alphaF() > 0.99);

    // A property the rules may select on: the field is polished again and its palette set anew.
    edit.setProperty("inputError", true);
    edit.style()->unpolish(&edit);
    edit.style()->polish(&edit);
    QVERIFY(hintOf().alphaF() < 0.5);

    // Another sheet (a language's item sizes, a palette of the operator's): the hint follows its
    // colour, dimmed again.
    qApp->setStyleSheet(QStringLiteral("QLineEdit { color: #ff0000; }"));
    edit.ensurePolished();
    QCOMPARE(edit.palette().color(QPalette::Text), QColor(0xff, 0, 0));
    QCOMPARE(hintOf().rgb(), QColor(0xff, 0, 0).rgb());
    QVERIFY(hintOf().alphaF() < 0.5);
}

void TstPlaceholderTextTint::ownPlaceholderColourKept()
{
    // No rule gives this field a colour: its palette's hint already differs from its text and is
    // left as it is.
    qApp->setStyleSheet(QStringLiteral("QTextEdit { color: #eff0f1; }"));
    QLineEdit edit;
    QPalette palette = edit.palette();
    palette.setColor(QPalette::PlaceholderText, QColor(10, 200, 30));
    edit.setPalette(palette);
    edit.ensurePolished();
    QCOMPARE(edit.palette().color(QPalette::PlaceholderText), QColor(10, 200, 30));
    QVERIFY(!PlaceholderTextTint::tint(&edit));
    QVERIFY(!PlaceholderTextTint::tint(nullptr));
}

QTEST_MAIN(TstPlaceholderTextTint)
#include "tst_placeholdertint.moc"
