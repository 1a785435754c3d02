// Rights of a face or plate library from its privilege value.
#include "widgets/settings/ArchiveGroupMask.h"

#include <QtTest>

#include <limits>

class TestArchiveGroupMask : public QObject
{
    Q_OBJECT

private slots:
    void split_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("exp_add");
        QTest::addColumn<bool>("exp_remove");
        QTest::addColumn<bool>("exp_edit");
        QTest::addColumn<bool>("exp_view");
        QTest::newRow("0") << 0 << false << false << false << false;
        QTest::newRow("1 add") << 1 << true << false << false << false;
        QTest::newRow("2 delete") << 2 << false << true << false << false;
        QTest::newRow("4 edit") << 4 << false << false << true << false;
        QTest::newRow("7 no view") << 7 << true << true << true << false;
        QTest::newRow("8 view") << 8 << false << false << false << true;
        QTest::newRow("15 all") << 15 << true << true << true << true;
        QTest::newRow("16") << 16 << false << false << false << false;
        QTest::newRow("17 low bit ignored") << 17 << false << false << false << false;
        QTest::newRow("24 view bit ignored") << 24 << false << false << false << false;
        QTest::newRow("-1 every bit") << -1 << false << false << false << false;
        QTest::newRow("-8") << -8 << false << false << false << false;
        QTest::newRow("-99999 no library") << -99999 << false << false << false << false;
        QTest::newRow("int min") << std::numeric_limits<int>::min() << false << false << false
                                 << false;
        QTest::newRow("int max") << std::numeric_limits<int>::max() << false << false << false
                                 << false;
    }

    // Every flag is written on every call (stale true values come back false), and the view
    // helper agrees with the split.
    void split()
    {
        QFETCH(int, mask);
        bool add = true;
        bool remove = true;
        bool edit = true;
        bool view = true;
        QFETCH(bool, exp_add);
        QFETCH(bool, exp_remove);
        QFETCH(bool, exp_edit);
        QFETCH(bool, exp_view);
        splitMaskBits(mask, add, remove, edit, view);
        QCOMPARE(add, exp_add);
        QCOMPARE(remove, exp_remove);
        QCOMPARE(edit, exp_edit);
        QCOMPARE(view, exp_view);
        QCOMPARE(isMaskBit3Set(mask), view);
    }

    void viewFlagRange()
    {
        for (int mask = -20; mask <= 40; ++mask)
            QCOMPARE(isMaskBit3Set(mask), mask >= 8 && mask <= 15);
    }
};

QTEST_APPLESS_MAIN(TestArchiveGroupMask)
#include "tst_archivegroupmask.moc"
