// The sources for local files and RTSP accept every call and deliver nothing.
#include "media/source/ParseFile.h"
#include "media/source/ParseMp4File.h"

#include <QtTest>

class TestEmptySources : public QObject
{
    Q_OBJECT

private slots:
    void results_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("play");
        QTest::addColumn<int>("close");
        QTest::newRow("ts") << int(ParseFile::KindTS) << 1 << 0 << 1;
        QTest::newRow("ps") << int(ParseFile::KindPS) << 0 << 0 << 0;
        QTest::newRow("mp4") << int(ParseFile::KindMp4) << 0 << 0 << 1;
        QTest::newRow("rtsp") << int(ParseFile::KindRTSP) << 1 << 0 << 1;
    }

    void results()
    {
        QFETCH(int, kind);
        QFETCH(int, open);
        QFETCH(int, play);
        QFETCH(int, close);
        std::unique_ptr<ParseFile> source = ParseFile::create(kind);
        QVERIFY(source);
        source->setFilePath("rtsp://user:secret@10.0.0.1/live.rtsp");
        QCOMPARE(source->open(), open);
        QCOMPARE(source->play(), play);
        QCOMPARE(source->close(), close);
        const int value = 3;
        const bool flag = true;
        QCOMPARE(source->pause(), 0);
        QCOMPARE(source->setSpeed(&value), 0);
        QCOMPARE(source->locate(&value), 0);
        QCOMPARE(source->stepFrame(&flag), 0);
        QCOMPARE(source->openTalk(&value), 0);
        QCOMPARE(source->sendMediaData(nullptr), 0);
        QCOMPARE(source->getPlayType(), 0);
        QCOMPARE(source->getStreamId(), 0);
        if (kind == ParseFile::KindMp4)
            QCOMPARE(static_cast<ParseMp4File *>(source.get())->seekFile(), 0);
    }

    void unknownKind()
    {
        QVERIFY(!ParseFile::create(0));
        QVERIFY(!ParseFile::create(5));
        QVERIFY(ParseFile::create(6));
    }
};

QTEST_GUILESS_MAIN(TestEmptySources)
#include "tst_emptysources.moc"
