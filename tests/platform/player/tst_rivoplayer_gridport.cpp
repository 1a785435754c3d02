// A port of the time-slice grid (grid flag set, playback pacing on) draws each located picture
// it is handed into its window at once: the grid's thumbnails are such ports.
#include "tests/platform/player/RivoPlayerTestApi.h"
#include "tests/platform/player/RivoTestXServer.h"

#include "platform/mediasynth/MediaSynthLibrary.h"
#include "platform/mediasynth/MediaSynthStream.h"

#include <QtTest>

class TestRivoPlayerGridPort : public QObject
{
    Q_OBJECT

private:
    RivoPlayerTestApi api;
    RivoFn_Player_GetPlayStatistics statistics = nullptr;
    RivoFn_Player_SetGridTypeFlag setGridTypeFlag = nullptr;
    std::shared_ptr<const MediaSynthClip> clip;
    std::unique_ptr<RivoTestXServer> server;

    int64_t drawn(int32_t port)
    {
        int64_t value = -1;
        statistics(port, nullptr, &value, nullptr);
        return value;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(api.load());
        statistics = RivoPlayerLoader::resolve<RivoFn_Player_GetPlayStatistics>(
                "Player_GetPlayStatistics");
        setGridTypeFlag =
                RivoPlayerLoader::resolve<RivoFn_Player_SetGridTypeFlag>("Player_SetGridTypeFlag");
        QVERIFY(statistics && setGridTypeFlag);
        clip = MediaSynthLibrary::instance().clip(QStringLiteral("Lobby"), 3);
        QVERIFY(clip);
        server = std::make_unique<RivoTestXServer>();
        if (!server->start())
            QSKIP("needs Xvfb");
        qputenv("DISPLAY", server->display().toLatin1());
    }

    void locatedPicturesAreDrawn_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("grid port") << true;
        QTest::newRow("ordinary port") << false;
    }

    // As the grid hands them over: one key frame at a time, each given twice, seconds apart in
    // stream time (one per cell).
    void locatedPicturesAreDrawn()
    {
        QFETCH(bool, grid);
        const uint32_t wid = server->createWindow(0, 0, 352, 288, 0); // black
        int32_t port = 0;
        QCOMPARE(api.openStream(&port, 0, 0, RIVO_OPEN_NORMAL), RIVO_OK);
        QCOMPARE(setGridTypeFlag(port, &grid), RIVO_OK);
        api.setUseTimeStamp(port, 1);
        api.setLivePlayFlag(port, 0);
        QCOMPARE(api.play(port, wid, 0), RIVO_OK);
        const int64_t cellSeconds[] = {7200, 14400, 21600};
        int64_t expected = 0;
        MediaSynthStream stream(clip, 0);
        const MediaSynthStream::Packet key = stream.next();
        QVERIFY(key.key);
        for (const int64_t seconds : cellSeconds) {
            ST_AVFrameData frame = RivoPlayerTestApi::frameOf(key);
            frame.nTimeStamp = seconds * 1000000;
            QCOMPARE(api.inputAVFrame(port, &frame), RIVO_OK);
            QCOMPARE(api.inputAVFrame(port, &frame), RIVO_OK);
            ++expected;
            QTRY_VERIFY_WITH_TIMEOUT(drawn(port) >= expected, 20000);
        }
        const QImage shot = server->grab(wid, 352, 288);
        // The synthetic scene is never black across its middle row.
        int lit = 0;
        for (int x = 0; x < shot.width(); ++x)
            lit += qGray(shot.pixel(x, shot.height() / 2)) > 16 ? 1 : 0;
        QVERIFY(lit > shot.width() / 2);
        QCOMPARE(api.closeStream(port), RIVO_OK);
        server->destroyWindow(wid);
    }
};

QTEST_GUILESS_MAIN(TestRivoPlayerGridPort)
#include "tst_rivoplayer_gridport.moc"
