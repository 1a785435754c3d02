// The aspect-ratio box: its content keeps 16:9 (or the ratio given), as large as the box
// allows and centred, in a wide box, a tall box and a box of its own shape.

#include "widgets/layout/AspectRatioBox.h"

#include <QtTest>

class TestAspectRatioBox : public QObject
{
    Q_OBJECT

private slots:
    void fitted_data()
    {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QSize>("ratio");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("near-square room")
                << QRect(0, 0, 552, 570) << QSize(16, 9) << QRect(0, 130, 552, 310);
        QTest::newRow("wide room")
                << QRect(0, 0, 1000, 300) << QSize(16, 9) << QRect(233, 0, 533, 300);
        QTest::newRow("own shape")
                << QRect(10, 20, 640, 360) << QSize(16, 9) << QRect(10, 20, 640, 360);
        QTest::newRow("four by three")
                << QRect(0, 0, 800, 800) << QSize(4, 3) << QRect(0, 100, 800, 600);
        QTest::newRow("empty") << QRect(0, 0, 0, 0) << QSize(16, 9) << QRect(0, 0, 0, 0);
    }

    void fitted()
    {
        QFETCH(QRect, room);
        QFETCH(QSize, ratio);
        QFETCH(QRect, expected);
        QCOMPARE(AspectRatioBox::fitted(room, ratio), expected);
    }

    void contentFollowsTheBox()
    {
        AspectRatioBox box;
        auto *content = new QWidget;
        box.setContent(content);
        QCOMPARE(content->parentWidget(), &box);
        box.resize(552, 570);
        box.show();
        QTRY_COMPARE(content->geometry(), QRect(0, 130, 552, 310));
        box.resize(1000, 300);
        QTRY_COMPARE(content->geometry(), QRect(233, 0, 533, 300));
    }
};

QTEST_MAIN(TestAspectRatioBox)
#include "tst_aspectratiobox.moc"
