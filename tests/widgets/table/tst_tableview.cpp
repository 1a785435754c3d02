// Paged table: rows and records, live rows, clicks and check boxes, the rolling insert,
// the batch insert on top (order, trimming, one model change per batch), and the row operator
// buttons.
#include "widgets/table/KtTableColumnOperator.h"
#include "widgets/table/KtTableView.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

class TestKitTableView : public QObject
{
    Q_OBJECT
private slots:
    void operatorButtonsPerMask_data();
    void operatorButtonsPerMask();
    void operatorButtonReportsRowAndId();

    void columnsFollowTheViewWidth();
    void liveRowsGetBoxesButtonsAndClicks();
    void headerBoxFollowsRowsAndChecksAll();
    void doubleClickActsAsEdit();
    void markedStringRows();
    void rowByDataIdStopsAtRowWithoutRecord();
    void emptyRowsAreRefused();

    void rollingInsertKeepsTheLimit();
    void rollingInsertMovesRecordAndCheckState();
    void stringRowsTrimToTheLimit();
    void batchGoesOnTopInOneChange_data();
    void batchGoesOnTopInOneChange();
    void buttonsBuiltForRowsInView();
    void hoverHighlightsTheRowUnderThePointer();
    void actedRowKeepsTheHighlight();

private:
    static QList<KtTableColumn> columns(int n);
    static KtTableDataList liveRow(const QString &id, bool live = true, int type = KtOperatorNone);
    static KtTableView *makeTable(bool index, int type);
};

QList<KtTableColumn> TestKitTableView::columns(int n)
{
    QList<KtTableColumn> list;
    for (int i = 0; i < n; ++i)
        list << KtTableColumn(QStringLiteral("c%1").arg(i), 1.0 / n);
    return list;
}

KtTableDataList TestKitTableView::liveRow(const QString &id, bool live, int type)
{
    KtTableData first;
    first.m_bEnabled = live;
    first.m_strText = QStringLiteral("idx-") + id;
    first.m_strDataId = id;
    first.m_nOperatorType = type;
    KtTableData name;
    name.m_strText = QStringLiteral("name-") + id;
    name.m_strToolTip = QStringLiteral("tip-") + id;
    KtTableData op;
    return {first, name, op};
}

KtTableView *TestKitTableView::makeTable(bool index, int type)
{
    auto *table = new KtTableView;
    table->resize(1000, 400);
    table->setTableHeader(columns(3), index, type, false);
    return table;
}

void TestKitTableView::operatorButtonsPerMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("visible");
    QTest::newRow("edit delete") << int(KtOperatorEdit | KtOperatorDelete)
                                 << QStringList {"pushButtonEdit", "pushButtonDelete"};
    QTest::newRow("progress") << int(KtOperatorProgress) << QStringList {};
    QTest::newRow("none bits") << 0 << QStringList {};
    QTest::newRow("play and add") << int(KtOperatorPlayback | KtOperatorPlayreal | KtOperatorAdd)
                                  << QStringList {"pushButtonPlayBack", "pushButtonPlayReal",
                                                  "pushButtonAdd"};
    QTest::newRow("plates") << int(KtOperatorReviewImages | KtOperatorAddLicensePlateLib |
                                   KtOperatorReviewLicensePlateLib)
                            << QStringList {"pushButtonReviewImages",
                                            "pushButtonAddLicensePlateLib",
                                            "pushButtonReviewLicensePlateLib"};
}

void TestKitTableView::operatorButtonsPerMask()
{
    QFETCH(int, mask);
    QFETCH(QStringList, visible);
    KtTableColumnOperator op(nullptr, mask);
    QStringList shown;
    for (QPushButton *b : op.buttons()) {
        if (!b->isHidden())
            shown << b->objectName();
    }
    QCOMPARE(shown, visible);
    QCOMPARE(op.buttons().size(), 11);
    op.setOperatorType(KtOperatorView);
    QCOMPARE(op.operatorType(), int(KtOperatorView));
    QVERIFY(!op.buttons().first()->isHidden());
}

void TestKitTableView::operatorButtonReportsRowAndId()
{
    KtTableColumnOperator op(nullptr, KtOperatorDelete | KtOperatorDownload);
    op.setRowNum(4);
    op.setDataId(QStringLiteral("dev-9"));
    QSignalSpy spy(&op, &KtTableColumnOperator::operatorButtonClicked);
    op.findChild<QPushButton *>(QStringLiteral("pushButtonDownload"))->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<KtOperatorType>(), KtOperatorDownload);
    QCOMPARE(spy.at(0).at(1).toInt(), 4);
    QCOMPARE(spy.at(0).at(2).toString(), QStringLiteral("dev-9"));
}

void TestKitTableView::columnsFollowTheViewWidth()
{
    QScopedPointer<KtTableView> table(new KtTableView);
    table->resize(1000, 300);
    QList<KtTableColumn> cols {KtTableColumn("i", 0), KtTableColumn("a", 0.5),
                               KtTableColumn("b", 0.5), KtTableColumn("op", 0)};
    table->setTableHeader(cols, true, KtOperatorEdit | KtOperatorDelete, false);
    QTableWidget *w = table->tableWidget();
    QCOMPARE(w->columnWidth(0), 85);
    QCOMPARE(w->columnWidth(1), 337);
    QCOMPARE(w->columnWidth(2), 336);
    QCOMPARE(w->columnWidth(3), 240);
    table->show();
    table->resize(1200, 300);
    QTRY_COMPARE(w->columnWidth(1), 437);
}

void TestKitTableView::liveRowsGetBoxesButtonsAndClicks()
{
    QScopedPointer<KtTableView> table(makeTable(true, KtOperatorEdit | KtOperatorDelete));
    table->setTableData(QList<KtTableDataList> {liveRow("a"), liveRow("b", false), liveRow("c")});
    QTableWidget *w = table->tableWidget();
    QCOMPARE(table->rowCount(), 3);
    QVERIFY(w->item(0, 0)->data(Qt::CheckStateRole).isValid());
    QVERIFY(!w->item(1, 0)->data(Qt::CheckStateRole).isValid());
    QVERIFY(table->operatorWidget(0));
    QVERIFY(!table->operatorWidget(1));
    QCOMPARE(table->operatorWidget(2)->dataId(), QStringLiteral("c"));
    QCOMPARE(w->item(0, 1)->toolTip(), QStringLiteral("tip-a"));

    QSignalSpy clicked(table.data(), &KtTableView::signalItemClicked);
    emit w->itemClicked(w->item(2, 1));
    emit w->itemClicked(w->item(1, 1));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("c"));

    KtTableData record;
    QVERIFY(table->getRowData(w->item(0, 0), record));
    QCOMPARE(record.m_strDataId, QStringLiteral("a"));
    QVERIFY(!table->getRowData(w->item(0, 1), record));

    // Without an index column, no row gets buttons unless asked for.
    QScopedPointer<KtTableView> plain(makeTable(false, KtOperatorEdit));
    plain->appendTableData(QList<KtTableDataList> {liveRow("x")});
    QVERIFY(!plain->operatorWidget(0));
    plain->m_bAlwaysShowOperator = true;
    plain->appendTableData(QList<KtTableDataList> {liveRow("y", false)});
    QVERIFY(plain->operatorWidget(1));
}

void TestKitTableView::headerBoxFollowsRowsAndChecksAll()
{
    QScopedPointer<KtTableView> table(makeTable(true, KtOperatorNone));
    table->setTableData(QList<KtTableDataList> {liveRow("a"), liveRow("b", false), liveRow("c")});
    QTableWidget *w = table->tableWidget();
    QCheckBox *header = table->headerCheckBox();
    QVERIFY(header);
    QSignalSpy changed(table.data(), &KtTableView::signalItemSelectStateChanged);
    w->item(0, 0)->setCheckState(Qt::Checked);
    emit w->itemClicked(w->item(0, 0));
    QVERIFY(!header->isChecked());
    w->item(2, 0)->setCheckState(Qt::Checked);
    emit w->itemClicked(w->item(2, 0));
    QVERIFY(header->isChecked());
    QCOMPARE(table->getCheckedDataIds(), QStringList({"a", "c"}));
    w->item(2, 0)->setCheckState(Qt::Unchecked);
    emit w->itemClicked(w->item(2, 0));
    QVERIFY(!header->isChecked());

    header->click();
    QCOMPARE(table->getCheckedDataIds(), QStringList({"a", "c"}));
    QCOMPARE(w->item(1, 0)->checkState(), Qt::Unchecked);
    header->click();
    QVERIFY(table->getCheckedDataIds().isEmpty());
    QCOMPARE(changed.count(), 5);
}

void TestKitTableView::doubleClickActsAsEdit()
{
    QScopedPointer<KtTableView> table(makeTable(true, KtOperatorNone));
    table->setTableData(QList<KtTableDataList> {liveRow("a"), liveRow("b", false)});
    QSignalSpy spy(table.data(), &KtTableView::signalOperatorButtonClicked);
    QTableWidget *w = table->tableWidget();
    emit w->doubleClicked(w->model()->index(0, 1));
    emit w->doubleClicked(w->model()->index(1, 1));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<KtOperatorType>(), KtOperatorEdit);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("a"));
}

void TestKitTableView::markedStringRows()
{
    QScopedPointer<KtTableView> table(makeTable(false, KtOperatorNone));
    table->appendTableData(QList<QStringList> {{"|6", "id-1", "Lobby"}, {"|"}, {}});
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->getCellText(0, 0), QStringLiteral("id-1"));
    KtTableColumnOperator *op = table->operatorWidget(0);
    QVERIFY(op);
    QCOMPARE(op->operatorType(), int(KtOperatorEdit | KtOperatorDelete));
    QCOMPARE(op->dataId(), QStringLiteral("id-1"));
    QSignalSpy spy(table.data(), &KtTableView::signalOperatorButtonClicked);
    op->findChild<QPushButton *>(QStringLiteral("pushButtonDelete"))->click();
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("id-1"));
}

void TestKitTableView::rowByDataIdStopsAtRowWithoutRecord()
{
    QScopedPointer<KtTableView> table(makeTable(true, KtOperatorNone));
    KtTableDataList noRecord = liveRow("");
    table->setTableData(QList<KtTableDataList> {liveRow("a"), noRecord, liveRow("c")});
    QCOMPARE(table->getRowByDataId("a"), 0);
    QCOMPARE(table->getRowByDataId("c"), -1);
}

void TestKitTableView::emptyRowsAreRefused()
{
    QScopedPointer<KtTableView> table(makeTable(true, KtOperatorNone));
    table->insertNewRow(0, KtTableDataList());
    table->insertNewRow(0, QStringList());
    QCOMPARE(table->rowCount(), 0);
}

void TestKitTableView::rollingInsertKeepsTheLimit()
{
    QScopedPointer<KtTableView> table(makeTable(true, KtOperatorEdit));
    QList<KtTableDataList> five;
    for (int i = 1; i <= 5; ++i)
        five << liveRow(QString::number(i));
    table->insertTopRows(five, 3);
    QCOMPARE(table->rowCount(), 3);
    // Newest on top: the last of the list.
    QCOMPARE(table->getCellText(0, 1), QStringLiteral("name-5"));
    QCOMPARE(table->getCellText(2, 1), QStringLiteral("name-3"));
    table->insertTopRows(QList<KtTableDataList> {liveRow("6")}, 3);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->getCellText(0, 1), QStringLiteral("name-6"));
    QCOMPARE(table->getCellText(1, 1), QStringLiteral("name-5"));
    QCOMPARE(table->getCellText(2, 1), QStringLiteral("name-4"));
}

void TestKitTableView::rollingInsertMovesRecordAndCheckState()
{
    QScopedPointer<KtTableView> table(makeTable(true, KtOperatorEdit));
    table->insertTopRows(QList<KtTableDataList> {liveRow("1"), liveRow("2", false), liveRow("3")},
                         3);
    QTableWidget *w = table->tableWidget();
    // Rows now: 3, 2, 1. Tick the event "3".
    w->item(0, 0)->setCheckState(Qt::Checked);
    table->insertTopRows(QList<KtTableDataList> {liveRow("4")}, 3);
    // Rows now: 4, 3, 2.
    QSignalSpy clicked(table.data(), &KtTableView::signalItemClicked);
    emit w->itemClicked(w->item(1, 1));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("3"));
    QCOMPARE(table->getCheckedDataIds(), QStringList({"3"}));
    QCOMPARE(w->item(1, 1)->toolTip(), QStringLiteral("tip-3"));
    QCOMPARE(w->item(0, 0)->checkState(), Qt::Unchecked);

    // The non-live event "2" moved without its buttons, and a click on it reports nothing.
    QVERIFY(!w->item(2, 0)->data(Qt::CheckStateRole).isValid());
    emit w->itemClicked(w->item(2, 1));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(table->operatorWidget(1)->dataId(), QStringLiteral("3"));
    QCOMPARE(table->operatorWidget(0)->dataId(), QStringLiteral("4"));
    QSignalSpy buttons(table.data(), &KtTableView::signalOperatorButtonClicked);
    table->operatorWidget(1)->findChild<QPushButton *>(QStringLiteral("pushButtonEdit"))->click();
    QCOMPARE(buttons.at(0).at(1).toString(), QStringLiteral("3"));
    QCOMPARE(table->getRowByDataId("2"), 2);
}

void TestKitTableView::stringRowsTrimToTheLimit()
{
    QScopedPointer<KtTableView> table(makeTable(false, KtOperatorNone));
    table->insertTopRows(QList<QStringList> {{"a", "1"}, {"b", "2"}, {"c", "3"}}, 2);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->getCellText(0, 0), QStringLiteral("c"));
    QCOMPARE(table->getCellText(1, 0), QStringLiteral("b"));
}

void TestKitTableView::batchGoesOnTopInOneChange_data()
{
    QTest::addColumn<bool>("strings");
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("batch");
    QTest::addColumn<int>("maxRows");
    QTest::addColumn<QStringList>("expected"); // first column, top down
    for (bool strings : {false, true}) {
        const char *kind = strings ? "text rows: " : "record rows: ";
        auto row = [kind](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(kind + QByteArray(name)));
        };
        row("empty table, batch under the limit")
                << strings << 0 << 3 << 5 << QStringList {"n3", "n2", "n1"};
        row("old rows pushed down, tail trimmed")
                << strings << 2 << 2 << 3 << QStringList {"n2", "n1", "o2"};
        row("batch larger than the page")
                << strings << 3 << 5 << 3 << QStringList {"n5", "n4", "n3"};
        row("no limit") << strings << 3 << 1 << 0 << QStringList {"n1", "o3", "o2", "o1"};
        row("full page, small batch")
                << strings << 4 << 2 << 4 << QStringList {"n2", "n1", "o4", "o3"};
    }
}

void TestKitTableView::batchGoesOnTopInOneChange()
{
    QFETCH(bool, strings);
    QFETCH(int, existing);
    QFETCH(int, batch);
    QFETCH(int, maxRows);
    QFETCH(QStringList, expected);
    QScopedPointer<KtTableView> table(makeTable(true, KtOperatorEdit));
    auto insert = [&](const QString &prefix, int n) {
        QList<KtTableDataList> records;
        QList<QStringList> texts;
        for (int i = 1; i <= n; ++i) {
            const QString id = prefix + QString::number(i);
            records << liveRow(id);
            texts << QStringList {id, QStringLiteral("name-") + id, QString()};
        }
        if (strings)
            table->insertTopRows(texts, maxRows);
        else
            table->insertTopRows(records, maxRows);
    };
    insert(QStringLiteral("o"), existing);
    QAbstractItemModel *model = table->tableWidget()->model();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    insert(QStringLiteral("n"), batch);
    QCOMPARE(inserted.count(), 1);
    QVERIFY(removed.count() <= 1);

    QStringList shown;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QString id =
                strings ? table->getCellText(r, 0) : table->getCellText(r, 0).mid(4); // "idx-" + id
        shown << id;
        QCOMPARE(table->getCellText(r, 1), QStringLiteral("name-") + id);
        // Every row keeps its own buttons, and they report the row they stand in.
        KtTableColumnOperator *op = table->operatorWidget(r);
        QVERIFY(op);
        QCOMPARE(op->dataId(), id);
        QCOMPARE(op->rowNum(), r);
    }
    QCOMPARE(shown, expected);
    QSignalSpy buttons(table.data(), &KtTableView::signalOperatorButtonClicked);
    const int last = table->rowCount() - 1;
    table->operatorWidget(last)
            ->findChild<QPushButton *>(QStringLiteral("pushButtonEdit"))
            ->click();
    QCOMPARE(buttons.count(), 1);
    QCOMPARE(buttons.at(0).at(1).toString(), expected.last());
}

void TestKitTableView::buttonsBuiltForRowsInView()
{
    // A long table builds buttons for the rows in view only; scrolling brings the others'.
    QScopedPointer<KtTableView> table(makeTable(true, KtOperatorEdit));
    QList<KtTableDataList> rows;
    for (int i = 0; i < 500; ++i)
        rows << liveRow(QString::number(i));
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.data()));
    table->setTableData(rows);
    QTableWidget *w = table->tableWidget();
    const int last = w->columnCount() - 1;
    QVERIFY(w->cellWidget(0, last));
    QVERIFY(!w->cellWidget(499, last));
    w->scrollToBottom();
    QTRY_VERIFY(w->cellWidget(499, last));
    auto *op = qobject_cast<KtTableColumnOperator *>(w->cellWidget(499, last));
    QVERIFY(op);
    QCOMPARE(op->dataId(), QStringLiteral("499"));
    QVERIFY(!w->cellWidget(250, last));
    // Asking for a row's buttons builds them wherever the row is.
    QCOMPARE(table->operatorWidget(250)->dataId(), QStringLiteral("250"));
    QSignalSpy buttons(table.data(), &KtTableView::signalOperatorButtonClicked);
    op->findChild<QPushButton *>(QStringLiteral("pushButtonEdit"))->click();
    QCOMPARE(buttons.count(), 1);
    QCOMPARE(buttons.at(0).at(1).toString(), QStringLiteral("499"));
    table->clearTable();
    QCOMPARE(table->rowCount(), 0);
}

QTEST_MAIN(TestKitTableView)
namespace {

// A hover event of the table at `y` pixels below the top of row `row` (the table's own
// coordinates, as the window system delivers them).
void hoverTable(QTableWidget *table, QEvent::Type type, int row, int y)
{
    const QRect cell = table->visualRect(table->model()->index(row, 1));
    const QPoint pos = table->viewport()->mapTo(table, QPoint(cell.center().x(), cell.top() + y));
    QHoverEvent event(type, pos, pos);
    QCoreApplication::sendEvent(table, &event);
}

int selectedRow(const QTableWidget *table)
{
    const QList<QTableWidgetItem *> items = table->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

// Rows "0" to "7" in a table shown on screen; the rows given to it.
QList<KtTableDataList> showEightRows(KtTableView *table)
{
    QList<KtTableDataList> rows;
    for (int i = 0; i < 8; ++i) {
        KtTableData first;
        first.m_strText = QString::number(i);
        first.m_strDataId = QString::number(i);
        first.m_bEnabled = true;
        rows << KtTableDataList {first, KtTableData(), KtTableData()};
    }
    table->setTableData(rows);
    table->show();
    if (!QTest::qWaitForWindowExposed(table))
        qWarning() << "the table was not shown";
    return rows;
}

} // namespace

void TestKitTableView::hoverHighlightsTheRowUnderThePointer()
{
    QScopedPointer<KtTableView> table(makeTable(true, KtOperatorNone));
    showEightRows(table.data());
    QTableWidget *w = table->tableWidget();
    // The first and the last pixels of a row are that row, whatever the header's height.
    for (int row : {2, 5}) {
        hoverTable(w, QEvent::HoverMove, row, 1);
        QCOMPARE(selectedRow(w), row);
        hoverTable(w, QEvent::HoverMove, row, w->rowHeight(row) - 2);
        QCOMPARE(selectedRow(w), row);
    }
    // Over the header nothing changes.
    const QPoint header = w->horizontalHeader()->geometry().center();
    QHoverEvent over(QEvent::HoverMove, header, header);
    QCoreApplication::sendEvent(w, &over);
    QCOMPARE(selectedRow(w), 5);
}

void TestKitTableView::actedRowKeepsTheHighlight()
{
    QScopedPointer<KtTableView> table(makeTable(true, KtOperatorNone));
    QList<KtTableDataList> rows = showEightRows(table.data());
    QTableWidget *w = table->tableWidget();
    // Row 1 is opened (its dialog covers the table) ...
    emit w->doubleClicked(w->model()->index(1, 1));
    QCOMPARE(selectedRow(w), 1);
    // ... and is written again one place lower by the refresh that follows its dialog.
    rows.prepend(liveRow(QStringLiteral("new")));
    table->setTableData(rows);
    QCOMPARE(selectedRow(w), 2);
    // The dialog closes over row 6: the pointer back over the table leaves the highlight on the
    // row acted on until it goes on to another row.
    hoverTable(w, QEvent::HoverEnter, 6, 4);
    hoverTable(w, QEvent::HoverMove, 6, 5);
    QCOMPARE(selectedRow(w), 2);
    hoverTable(w, QEvent::HoverMove, 7, 5);
    QCOMPARE(selectedRow(w), 7);
    // Once the pointer moved on, a refresh no longer brings the old row back.
    table->setTableData(rows);
    QCOMPARE(selectedRow(w), -1);
    // Without a row acted on, the pointer coming over the table highlights its row at once.
    hoverTable(w, QEvent::HoverEnter, 4, 4);
    hoverTable(w, QEvent::HoverMove, 4, 5);
    QCOMPARE(selectedRow(w), 4);
}

#include "tst_tableview.moc"
