// The one table of device-type names against platformd: every code the demo's devices carry is
// named as the platform's type table names it (what Device Management shows), a code the
// platform does not list by the client's own name of it, an unknown code by nothing.

#include "app/i18n/AppTranslationHelper.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/DeviceTypeNames.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"

#include <QLocale>
#include <QSet>
#include <QtTest>

class TestDeviceTypeNames : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

private slots:
    void initTestCase()
    {
        ktInitResources();
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
    }

    void names_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("camera") << 1 << QStringLiteral("IPC");
        QTest::newRow("network recorder") << 2 << QStringLiteral("NVR");
        QTest::newRow("speed dome") << 4 << QStringLiteral("Speed dome");
        QTest::newRow("digital recorder") << 5 << QStringLiteral("DVR");
        QTest::newRow("box camera") << 6 << QStringLiteral("Box camera");
        QTest::newRow("bullet camera") << 9 << QStringLiteral("Bullet camera");
        QTest::newRow("hybrid recorder") << 10 << QStringLiteral("Hybrid recorder");
        QTest::newRow("fisheye") << 11 << QStringLiteral("Fisheye camera");
        QTest::newRow("thermal camera") << 13 << QStringLiteral("Thermal camera");
        QTest::newRow("temperature detector") << 14 << QStringLiteral("Temperature detector");
        QTest::newRow("face capture") << 15 << QStringLiteral("Face capture camera");
        QTest::newRow("plate camera") << 16 << QStringLiteral("Plate camera");
        QTest::newRow("face box") << 21 << QStringLiteral("Face analysis box");
        QTest::newRow("other") << 999 << QStringLiteral("Other device");
        // Codes the platform does not list keep the client's own names.
        QTest::newRow("video server") << 3 << QStringLiteral("DVS");
        QTest::newRow("decoder") << 7 << QStringLiteral("Decoder");
        QTest::newRow("partner recorder") << 100 << QStringLiteral("Partner DVR 1");
        QTest::newRow("unknown") << 4242 << QString();
    }

    void names()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(DeviceTypeNames::name(code), name);
    }

    // Every demo device's type is one the table names, as the platform does.
    void everyDemoDeviceNamed()
    {
        QSet<int> codes;
        for (const ParlexDevice &d : ZrpClient::instance()->getDevices())
            codes.insert(d.get_device_type_id());
        QVERIFY(codes.size() > 5);
        for (int code : qAsConst(codes)) {
            const ParlexDeviceType *type = ZrpClient::instance()->getDeviceTypeByCode(code);
            QVERIFY2(type, qPrintable(QString::number(code)));
            QCOMPARE(DeviceTypeNames::name(code),
                     AppTranslationHelper::recordText(type->get_device_type_name()));
        }
    }
};

QTEST_MAIN(TestDeviceTypeNames)
#include "tst_devicetypenames.moc"
