// Saved-layout list: lookups, updates, removals and the channel strip of a deleted device.
#include "widgets/layout/KtListWidget.h"

#include <QSignalSpy>
#include <QtTest>

// Exercises the list of saved layouts and the KtLayoutInfo values it stores under LayoutRole.
// Before each test init builds the same three rows: Lobby with id 1, Gate with id 2 and a row that
// carries no layout. The tests then look up, update or remove rows by id, by name or by channel
// and read the stored values back through rowLayout, while cleanup deletes the list so that no
// change leaks into the next test.
class TestKitLayoutList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void findAndUpdateById();
    void removeChannelsStripsEveryWindowOfThatChannel();
    void removeByNameRemovesAllMatches();
    void clicksReportTheRowLayout();
    void removeByIdKeepsSameNamedRows();
    void layoutEqualityAndClear();

private:
    static KtLayoutInfo layout(int id, const char *name, const QVector<int> &channels);
    static KtLayoutInfo rowLayout(const KtListWidget &list, int row);
    KtListWidget *m_pList = nullptr;
};

// Window i gets the i-th channel and index i, so a channel listed twice gives two windows with the
// same uid, for instance 001#1#7, that differ only in their index.
KtLayoutInfo TestKitLayoutList::layout(int id, const char *name, const QVector<int> &channels)
{
    KtLayoutInfo info(id, QByteArray(name));
    QVector<LayoutinfoStruct> windows;
    for (int i = 0; i < channels.size(); ++i)
        windows.append(LayoutinfoStruct {channels.at(i), i,
                                         QStringLiteral("001#1#%1").arg(channels.at(i))});
    info.setWindows(windows);
    return info;
}

// Returns a copy, so changing it does not touch the row. For a row without a layout value() would
// give a default KtLayoutInfo, which is why such a row is tested with isValid() on the raw data.
KtLayoutInfo TestKitLayoutList::rowLayout(const KtListWidget &list, int row)
{
    return list.item(row)->data(KtListWidget::LayoutRole).value<KtLayoutInfo>();
}

void TestKitLayoutList::init()
{
    m_pList = new KtListWidget;
    m_pList->addLayoutItem(QVariant::fromValue(layout(1, "Lobby", {7, 8, 7, 9, 7})), "Lobby",
                           QIcon(), false);
    m_pList->addLayoutItem(QVariant::fromValue(layout(2, "Gate", {8, 9})), "Gate", QIcon(), false);
    m_pList->addLayoutItem(QVariant(), "Empty", QIcon(), false);
}

void TestKitLayoutList::cleanup()
{
    delete m_pList;
    m_pList = nullptr;
}

void TestKitLayoutList::findAndUpdateById()
{
    // Starts out valid so that the failed lookup can be seen to reset it.
    QVariant out = QVariant(5);
    QVERIFY(!m_pList->findLayoutData(KtLayoutInfo(42, "x"), out));
    QVERIFY(!out.isValid());
    // The lookup goes by id alone; the name passed in differs from the stored one and does not
    // matter.
    QVERIFY(m_pList->findLayoutData(KtLayoutInfo(2, "whatever"), out));
    QCOMPARE(out.value<KtLayoutInfo>().getName(), QByteArray("Gate"));

    m_pList->updateLayoutInfo(layout(2, "Gate", {1}));
    QCOMPARE(m_pList->item(1)->text(), QString("Gate"));
    QCOMPARE(rowLayout(*m_pList, 1).getWindows().size(), 1);
    m_pList->updateLayoutInfo(layout(2, "Back gate", {1}));
    QCOMPARE(m_pList->item(1)->text(), QString("Back gate"));
    // An unknown id neither adds a row nor changes an existing one.
    m_pList->updateLayoutInfo(layout(99, "Nobody", {}));
    QCOMPARE(m_pList->count(), 3);
    QCOMPARE(m_pList->item(0)->text(), QString("Lobby"));
}

void TestKitLayoutList::removeChannelsStripsEveryWindowOfThatChannel()
{
    m_pList->removeChannels({7});
    const QVector<LayoutinfoStruct> lobby = rowLayout(*m_pList, 0).getWindows();
    // Channel 7 held windows 0, 2 and 4 of the five; 8 and 9 remain in their old order.
    QCOMPARE(lobby.size(), 2);
    QCOMPARE(lobby.at(0).channelId, 8);
    QCOMPARE(lobby.at(1).channelId, 9);
    QCOMPARE(rowLayout(*m_pList, 1).getWindows().size(), 2);
    // The row without a layout must stay that way and not be given an empty one.
    QVERIFY(!m_pList->item(2)->data(KtListWidget::LayoutRole).isValid());
}

void TestKitLayoutList::removeByNameRemovesAllMatches()
{
    m_pList->addLayoutItem(QVariant::fromValue(layout(3, "Gate", {})), "Gate", QIcon(), false);
    // Gate now stands in rows 1 and 3. Both go, and Lobby and Empty close up to rows 0 and 1.
    m_pList->removeLayoutItem("Gate");
    QCOMPARE(m_pList->count(), 2);
    QCOMPARE(m_pList->item(0)->text(), QString("Lobby"));
    QCOMPARE(m_pList->item(1)->text(), QString("Empty"));
}

void TestKitLayoutList::clicksReportTheRowLayout()
{
    QSignalSpy clicked(m_pList, &KtListWidget::clickedLayout);
    QSignalSpy selected(m_pList, &KtListWidget::selectedLayout);
    // The slots are called directly, so no mouse events are needed. A row without a layout must
    // report nothing on either kind of click.
    m_pList->slot_itemClicked(m_pList->item(2));
    m_pList->slot_chgItemDoubleClicked(m_pList->item(2));
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(selected.count(), 0);
    m_pList->slot_itemClicked(m_pList->item(1));
    m_pList->slot_chgItemDoubleClicked(m_pList->item(0));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).value<QVariant>().value<KtLayoutInfo>().getId(), 2);
    QCOMPARE(selected.at(0).at(0).value<QVariant>().value<KtLayoutInfo>().getId(), 1);
}

QTEST_MAIN(TestKitLayoutList)
#include "tst_layoutlist.moc"

void TestKitLayoutList::removeByIdKeepsSameNamedRows()
{
    m_pList->addLayoutItem(QVariant::fromValue(layout(5, "Lobby", {3})), "Lobby", QIcon(), false);
    QCOMPARE(m_pList->rowOfLayout(5), 3);
    // Only the row with id 1 goes although row 3 bears the same name. The second call finds
    // nothing and returns false, and id 5 moves up from row 3 to row 2.
    QVERIFY(m_pList->removeLayoutItemById(1));
    QVERIFY(!m_pList->removeLayoutItemById(1));
    QCOMPARE(m_pList->count(), 3);
    QCOMPARE(m_pList->rowOfLayout(5), 2);
    QCOMPARE(m_pList->item(2)->text(), QStringLiteral("Lobby"));
    QCOMPARE(m_pList->rowOfLayout(1), -1);
}

void TestKitLayoutList::layoutEqualityAndClear()
{
    const KtLayoutInfo base = layout(3, "Hall", {4, 5});
    KtLayoutInfo other = base;
    QVERIFY(!(other != base));
    other.setNote("n");
    QVERIFY(other != base);
    other = base;
    QVector<LayoutinfoStruct> w = other.getWindows();
    // w is a copy, so other changes only through setWindows. One differing uid in one window is
    // enough to make the layouts unequal.
    w[1].channelUid = QStringLiteral("changed");
    other.setWindows(w);
    QVERIFY(other != base);
    other.setWindows(base.getWindows());
    QVERIFY(!(other != base));
    other.clear();
    QCOMPARE(other.getId(), -1);
    QVERIFY(other.getName().isEmpty());
    QVERIFY(other.getWindows().isEmpty());
    QCOMPARE(LayoutinfoStruct().channelId, -1);
    QCOMPARE(LayoutinfoStruct().windowIndex, -1);
}
