// Tool tips of texts from the platform: whatever a name holds, the tip shows it as it is.
#include "widgets/helpers/PlainText.h"
#include "widgets/tree/KtStandardItemModel.h"

#include <QStandardItem>
#include <QTextDocument>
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
};

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
