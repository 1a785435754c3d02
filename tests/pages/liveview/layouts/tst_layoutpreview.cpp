// The layout preview: drop order and the entries collected from it, a sixth channel refused,
// row deletion, reordering by dragging a row onto another, a same split mode emptying the
// windows, a stored layout shown up to a missing window, and the wheel reaching the end.
#include "media/MediaInstall.h"
#include "pages/liveview/layouts/LayoutSubWin.h"
#include "pages/liveview/layouts/LayoutWindow.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

using Moves = QVector<QPair<int, int>>;
using ChannelInWindow = QPair<int, int>;

class TestLayoutPreview : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LayoutWindow> m_grid;

    static QStringList texts(const LayoutSubWin *win)
    {
        QStringList out;
        for (int i = 0; i < win->rowCount(); ++i)
            out << win->rowText(i);
        return out;
    }

    // Window 2 holding the rows 1:A, 2:B, 3:C (channels 1, 2, 3).
    LayoutSubWin *abc()
    {
        for (int c = 1; c <= 3; ++c)
            m_grid->addChannel(2, c);
        return m_grid->window(2);
    }

private slots:
    void initTestCase()
    {
        ktInitResources();
        MediaInstall::install();
        ParlexDevice device;
        device.set_id(700);
        device.set_device_uid("PREVIEW");
        device.set_device_type_id(1);
        device.set_device_name("Preview");
        std::vector<ParlexChannel> channels;
        const char *names[] = {"A", "B", "C", "D", "E", "F"};
        for (int n = 1; n <= 6; ++n) {
            ParlexChannel channel;
            channel.set_id(n);
            channel.set_device_id(700);
            channel.set_channel_uid("PREVIEW_" + std::to_string(n));
            channel.set_channel_name(names[n - 1]);
            channels.push_back(channel);
        }
        ZrpClient::instance()->addDeviceToCurUser(device, channels);
    }

    void init()
    {
        m_grid = std::make_unique<LayoutWindow>();
        m_grid->resize(800, 600);
        QVERIFY(m_grid->setLayoutMode(1));
        QCOMPARE(m_grid->windows().size(), 4);
    }

    void cleanup() { m_grid.reset(); }

    void dropOrderIsTourOrder()
    {
        LayoutSubWin *win = abc();
        QCOMPARE(texts(win), (QStringList {"1:A", "2:B", "3:C"}));
        QVector<LayoutinfoStruct> out;
        QVERIFY(m_grid->collectWindows(out));
        QCOMPARE(out.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(out[i].channelId, i + 1);
            QCOMPARE(out[i].windowIndex, 2);
            QVERIFY(out[i].channelUid.isEmpty());
        }
    }

    void nothingToCollect()
    {
        QVector<LayoutinfoStruct> out;
        QVERIFY(!m_grid->collectWindows(out));
        QVERIFY(out.isEmpty());
    }

    void sixthChannelRefused()
    {
        for (int c = 1; c <= 5; ++c)
            QVERIFY(m_grid->addChannel(3, c));
        QVERIFY(!m_grid->addChannel(3, 6));
        QCOMPARE(m_grid->window(3)->rowCount(), 5);
        // Unknown channels and windows add nothing.
        QVERIFY(!m_grid->addChannel(1, 999));
        QVERIFY(!m_grid->addChannel(9, 1));
        QCOMPARE(m_grid->window(1)->rowCount(), 0);
    }

    void deletingARowRenumbers()
    {
        LayoutSubWin *win = abc();
        QSignalSpy removed(win, &LayoutSubWin::removeChannel);
        win->setHoveredRow(1);
        win->DeleteButtonClicked();
        QCOMPARE(texts(win), (QStringList {"1:A", "2:C"}));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).value<ChannelInWindow>(), qMakePair(2, 2));
        QCOMPARE(win->hoveredRow(), -1);
    }

    void reorder_data()
    {
        QTest::addColumn<Moves>("moves");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first onto last") << Moves {{0, 2}} << QStringList {"1:B", "2:C", "3:A"};
        QTest::newRow("then last onto first")
                << Moves {{0, 2}, {2, 0}} << QStringList {"1:B", "2:A", "3:C"};
        QTest::newRow("onto the row just below")
                << Moves {{0, 1}} << QStringList {"1:A", "2:B", "3:C"};
        QTest::newRow("onto itself") << Moves {{1, 1}} << QStringList {"1:A", "2:B", "3:C"};
        QTest::newRow("last onto first") << Moves {{2, 0}} << QStringList {"1:A", "2:C", "3:B"};
    }

    void reorder()
    {
        QFETCH(Moves, moves);
        QFETCH(QStringList, expected);
        LayoutSubWin *win = abc();
        for (const auto &m : moves)
            win->dropRowOn(m.first, m.second);
        QCOMPARE(texts(win), expected);
        // The data moves with its row.
        for (int i = 0; i < win->rowCount(); ++i) {
            const int channel = win->rowData(i).value<QPair<int, int>>().first;
            QCOMPARE(win->rowText(i).mid(2), QString(QChar('A' + channel - 1)));
        }
    }

    void sameModeEmptiesTheWindows()
    {
        abc();
        m_grid->setEditable(false);
        QVERIFY(!m_grid->setLayoutMode(1));
        QCOMPARE(m_grid->window(2)->rowCount(), 0);
        QVERIFY(m_grid->window(2)->isEditable());
        QVERIFY(m_grid->setLayoutMode(5));
        QCOMPARE(m_grid->windows().size(), 9);
        m_grid->clearWindows();
        QCOMPARE(m_grid->getLayoutMode(), -1);
        QVERIFY(m_grid->windows().isEmpty());
    }

    void storedLayoutUpToAMissingWindow()
    {
        const QVector<LayoutinfoStruct> entries {
                {1, 1, {}}, {2, 1, {}}, {3, 4, {}}, {4, 7, {}}, {5, 2, {}}};
        m_grid->slot_sendSelectedLayout(entries, 1, false);
        QCOMPARE(texts(m_grid->window(1)), (QStringList {"1:A", "2:B"}));
        QCOMPARE(texts(m_grid->window(4)), (QStringList {"1:C"}));
        QCOMPARE(m_grid->window(2)->rowCount(), 0);
        QVERIFY(!m_grid->window(1)->isEditable());
    }

    void wheelReachesTheEnd()
    {
        LayoutSubWin *win = m_grid->window(1);
        for (int c = 1; c <= 5; ++c)
            m_grid->addChannel(1, c);
        win->resize(200, 60);
        win->relayoutRows();
        QScrollBar *bar = win->verticalBar();
        QVERIFY(!bar->isHidden());
        const int max = bar->maximum();
        QVERIFY(max > 31);
        for (int i = 0; i < 100; ++i) {
            QWheelEvent down(QPointF(10, 10), win->mapToGlobal(QPoint(10, 10)), QPoint(),
                             QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                             false);
            QCoreApplication::sendEvent(win, &down);
        }
        QCOMPARE(bar->value(), max);
        QWheelEvent up(QPointF(10, 10), win->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, 240),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(win, &up);
        QCOMPARE(bar->value(), max - 6);
    }
};

QTEST_MAIN(TestLayoutPreview)
#include "tst_layoutpreview.moc"
