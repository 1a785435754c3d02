// Labels and tool tips of texts from the platform: whatever a name holds, the label and its tip
// show it as it is.
#include "widgets/controls/ElidedLabel.h"
#include "widgets/helpers/PlainText.h"
#include "widgets/tree/KtStandardItemModel.h"

#include <QHelpEvent>
#include <QStandardItem>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

namespace {

// What a tool tip shows: Qt takes a tip that looks like markup as markup.
QString shownTip(const QString &tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

} // namespace

class TestPlainText : public QObject
{
    Q_OBJECT

private slots:
    void toolTips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Gate 1";
        QTest::newRow("picture tag") << "<img src=\"/etc/x.png\">Ann";
        QTest::newRow("bold") << "<b>Staff</b>";
        QTest::newRow("entity") << "Tom &amp; Jerry";
        QTest::newRow("ampersand") << "R&D";
        QTest::newRow("lines") << "Type:IPC\nName:<i>Gate</i>";
    }
    void toolTips()
    {
        QFETCH(QString, text);
        QCOMPARE(shownTip(PlainText::toolTip(text)), text);
        // A tree item of the shared device tree shows its name the same way.
        KtStandardItemModel model;
        model.setShowToolTip(true);
        Node node;
        node.type = Node::KindOrganization;
        node.uid = QStringLiteral("001");
        node.topLevel = true;
        node.name = text;
        QVERIFY(model.appendItemData({node}, false));
        QStandardItem *item = model.findItemByUid(node.uid);
        QVERIFY(item);
        QCOMPARE(shownTip(item->toolTip()), text);
    }

    void emptyTextNoTip() { QVERIFY(PlainText::toolTip(QString()).isEmpty()); }

    // The label of a name on a picture tile or card, too narrow for it: the label draws the
    // markup as text and its tip, the whole name, shows it as it is too.
    void elidedLabelShowsMarkupLiterally()
    {
        const QString name = QStringLiteral("<img src=\"/etc/x.png\"><b>Ann</b> of the long name");
        ElidedLabel label;
        label.setText(name);
        label.resize(120, 20);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QVERIFY(label.isElided());
        QVERIFY2(label.shownText().startsWith(QLatin1String("<img")),
                 qPrintable(label.shownText()));
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(&label, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(shownTip(QToolTip::text()), name);
        QToolTip::hideText();
    }
};

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
