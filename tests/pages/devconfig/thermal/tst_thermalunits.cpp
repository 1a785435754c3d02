// Temperature units of the thermal pages: the Celsius/Fahrenheit table both ways, the unit of
// a measuring range (nothing converted while the stored unit is unknown), and typed values
// read as reals.

#include "pages/devconfig/thermal/ThermalUnits.h"

#include <QtTest>

class TestThermalUnits : public QObject
{
    Q_OBJECT

private slots:
    void celsiusAndFahrenheit_data()
    {
        QTest::addColumn<float>("celsius");
        QTest::addColumn<QString>("fahrenheit");
        QTest::newRow("ambient 25") << 25.0f << "77.00";
        QTest::newRow("freezing") << 0.0f << "32.00";
        QTest::newRow("range low -20") << -20.0f << "-4.00";
        QTest::newRow("range high 150") << 150.0f << "302.00";
        QTest::newRow("body 36.6") << 36.6f << "97.88";
        QTest::newRow("minus 40") << -40.0f << "-40.00";
    }
    void celsiusAndFahrenheit()
    {
        QFETCH(float, celsius);
        QFETCH(QString, fahrenheit);
        const float f = thermal_units::celsiusToFahrenheit(celsius);
        QCOMPARE(thermal_units::twoDecimals(f), fahrenheit);
        // And back again to the shown Celsius value.
        QCOMPARE(thermal_units::twoDecimals(thermal_units::fahrenheitToCelsius(f)),
                 thermal_units::twoDecimals(celsius));
        QCOMPARE(thermal_units::toUnit(celsius, thermal_units::Fahrenheit), f);
        QCOMPARE(thermal_units::toUnit(f, thermal_units::Celsius),
                 thermal_units::fahrenheitToCelsius(f));
    }

    void rangeUnit_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("range");
        QTest::newRow("Celsius shown as Fahrenheit") << 0 << 1 << "-4.0..302.0";
        QTest::newRow("Fahrenheit shown as Celsius") << 1 << 0 << "-28.9..65.6";
        QTest::newRow("same unit") << 0 << 0 << "-20.0..150.0";
        // No base parameters yet: the stored unit is unset, nothing is converted.
        QTest::newRow("unknown stored unit") << -99999 << 0 << "-20.0..150.0";
        QTest::newRow("unknown chosen unit") << 0 << 7 << "-20.0..150.0";
    }
    void rangeUnit()
    {
        QFETCH(int, stored);
        QFETCH(int, chosen);
        QFETCH(QString, range);
        float low = -20.0f;
        float high = 150.0f;
        thermal_units::rangeInUnit(stored, chosen, low, high);
        QCOMPARE(thermal_units::oneDecimal(low) + QStringLiteral("..") +
                         thermal_units::oneDecimal(high),
                 range);
    }

    void typedTemperature_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "25" << true << 25.0;
        QTest::newRow("decimal") << "36.5" << true << 36.5;
        QTest::newRow("negative decimal") << "-12.25" << true << -12.25;
        QTest::newRow("spaces") << " 40.0 " << true << 40.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("not finite") << "inf" << false << 0.0;
    }
    void typedTemperature()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        double read = 0.0;
        QCOMPARE(thermal_units::readTemperature(text, read), ok);
        if (ok)
            QCOMPARE(read, value);
    }
};

QTEST_MAIN(TestThermalUnits)
#include "tst_thermalunits.moc"
