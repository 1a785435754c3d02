#include <QtTest>

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/XmlFileReadWrite.h"
#include "app/style/QssFormatHelper.h"
#include "app/ui/BaseWidget.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

// A page that counts its re-translations.
class TstAppuiLanguagePage : public BaseWidget
{
public:
    explicit TstAppuiLanguagePage(QWidget *parent = nullptr)
        : BaseWidget(parent)
        , label(new QLabel(this))
    {
        initForm();
    }
    void initForm() override { retranslateTexts(); }
    void retranslateTexts() override
    {
        ++count;
        label->setText(AppLanguageTr::text(QStringLiteral("TK_Quit")));
    }
    QLabel *label;
    int count = 0;
};

class TstAppuiLanguage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void builtInTables();
    void everyAppKeyHasTexts();
    void switchRetranslatesOpenWidget();
    void keyValueFile();
    void languageList();
    void systemLanguage_data();
    void systemLanguage();
    void helpFile();
    void enumerationTables_data();
    void enumerationTables();
    void temperatureColour();
    void withReason_data();
    void withReason();
    void cleanupTestCase();

private:
    static void writeFile(const QString &path, const QByteArray &data)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    QTemporaryDir m_dir;
    QString m_oldCwd;
};

void TstAppuiLanguage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_oldCwd = QDir::currentPath();
}

void TstAppuiLanguage::cleanupTestCase()
{
    QDir::setCurrent(m_oldCwd);
}

void TstAppuiLanguage::builtInTables()
{
    AppTranslationHelper *helper = AppTranslationHelper::instance();
    const LanguageInfoList list = helper->getLanguageList();
    QVERIFY(list.size() >= 2);
    QCOMPARE(list.at(0).languageId, int(QLocale::English));
    helper->changeAppTranslation(QLocale::English);
    QCOMPARE(helper->currentLanguageId(), int(QLocale::English));
    QCOMPARE(AppLanguageTr::text(QStringLiteral("TK_Quit")), QStringLiteral("Quit"));
    QCOMPARE(AppLanguageTr::text(QStringLiteral("TK_NoSuchKeyAnywhere")),
             QStringLiteral("TK_NoSuchKeyAnywhere"));
    helper->changeAppTranslation(QLocale::Chinese);
    QCOMPARE(AppLanguageTr::text(QStringLiteral("TK_Quit")), QString::fromUtf8("退出"));
    // Both built-in tables hold the same keys.
    QCOMPARE(AppLanguageTr::instance()->table(QLocale::English).keys(),
             AppLanguageTr::instance()->table(QLocale::Chinese).keys());
    // An unknown id installs the first language of the list.
    helper->changeAppTranslation(9999);
    QCOMPARE(helper->currentLanguageId(), int(QLocale::English));
}

void TstAppuiLanguage::everyAppKeyHasTexts()
{
    // Every TK_ key the application core's sources use has a text in both built-in tables
    // (resources/app/tr/).
    QDir dir(QStringLiteral(KT_SOURCE_DIR "/app"));
    QStringList sources;
    for (QDirIterator it(dir.path(), QStringList() << QStringLiteral("*.cpp"), QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        sources.append(dir.relativeFilePath(it.next()));
    QVERIFY(!sources.isEmpty());
    const QRegularExpression keyRx(QStringLiteral("\"(TK_[A-Za-z0-9_]+)\""));
    const QMap<QString, QString> en = AppLanguageTr::instance()->table(QLocale::English);
    const QMap<QString, QString> zh = AppLanguageTr::instance()->table(QLocale::Chinese);
    QStringList missing;
    for (const QString &name : sources) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = keyRx.globalMatch(text); it.hasNext();) {
            const QString key = it.next().captured(1);
            if (!en.contains(key) || !zh.contains(key))
                missing.append(name + QLatin1Char(':') + key);
        }
    }
    missing.removeDuplicates();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

void TstAppuiLanguage::switchRetranslatesOpenWidget()
{
    AppTranslationHelper *helper = AppTranslationHelper::instance();
    helper->changeAppTranslation(QLocale::English);
    TstAppuiLanguagePage page;
    page.show();
    QCoreApplication::processEvents();
    QCOMPARE(page.label->text(), QStringLiteral("Quit"));
    const int before = page.count;
    helper->changeAppTranslation(QLocale::Chinese);
    QTRY_COMPARE(page.label->text(), QString::fromUtf8("退出"));
    QCoreApplication::processEvents();
    QCOMPARE(page.count, before + 1);
    helper->changeAppTranslation(QLocale::English);
    QTRY_COMPARE(page.label->text(), QStringLiteral("Quit"));
}

void TstAppuiLanguage::keyValueFile()
{
    const QString path = m_dir.filePath(QStringLiteral("kv.xml"));
    writeFile(path,
              "<?xml version=\"1.0\"?>\n<AnyRoot>\n  <!-- comment -->\n  <a Key=\"TK_A\" "
              "Value=\"one\"/>\n"
              "  text between\n  <b Key=\"TK_NoValue\"/>\n  <c Key=\"TK_A\" "
              "Value=\"two\"/>\n</AnyRoot>\n");
    QMap<QString, QString> table;
    table.insert(QStringLiteral("TK_Kept"), QStringLiteral("kept"));
    QVERIFY(XmlFileReadWrite::readXmlFileKeyValue(path, table));
    QCOMPARE(table.value(QStringLiteral("TK_A")), QStringLiteral("two"));
    QVERIFY(table.contains(QStringLiteral("TK_NoValue")));
    QCOMPARE(table.value(QStringLiteral("TK_NoValue")), QString());
    QCOMPARE(table.value(QStringLiteral("TK_Kept")), QStringLiteral("kept"));

    const QString bad = m_dir.filePath(QStringLiteral("bad.xml"));
    writeFile(bad, "<root><item Key=\"x\"");
    QMap<QString, QString> other;
    QVERIFY(!XmlFileReadWrite::readXmlFileKeyValue(bad, other));
    QVERIFY(!XmlFileReadWrite::readXmlFileKeyValue(QString(), other));
    QVERIFY(!XmlFileReadWrite::readXmlFileKeyValue(m_dir.filePath(QStringLiteral("missing.xml")),
                                                   other));
}

void TstAppuiLanguage::languageList()
{
    // A list of its own: tables read relative to the working folder; a malformed table
    // leaves only that language without keys.
    QDir::setCurrent(m_dir.path());
    QDir().mkpath(QStringLiteral("tt"));
    writeFile(m_dir.filePath(QStringLiteral("tt/first.xml")),
              "<r><i Key=\"TK_Quit\" Value=\"Leave\"/><i Key=\"TK_Empty\" Value=\"\"/></r>");
    writeFile(m_dir.filePath(QStringLiteral("tt/broken.xml")), "<r><i Key=");
    writeFile(m_dir.filePath(QStringLiteral("list.ini")),
              "[languages]\nsize=2\n1\\languageId=31\n1\\languageName=Mine\n1\\qmFilePath=tt/"
              "first.xml\n"
              "2\\languageId=345\n2\\languageName=Other\n2\\qmFilePath=tt/broken.xml\n");
    AppTranslationHelper *helper = AppTranslationHelper::instance();
    helper->reloadLanguageList(m_dir.filePath(QStringLiteral("list.ini")));
    QCOMPARE(helper->getLanguageList().size(), 2);
    QCOMPARE(helper->getLanguageList().at(1).languageName, QStringLiteral("Other"));
    helper->changeAppTranslation(31);
    QCOMPARE(AppLanguageTr::text(QStringLiteral("TK_Quit")), QStringLiteral("Leave"));
    QCOMPARE(AppLanguageTr::text(QStringLiteral("TK_Empty")), QString());
    helper->changeAppTranslation(345);
    QCOMPARE(helper->currentLanguageId(), 345);
    QCOMPARE(AppLanguageTr::text(QStringLiteral("TK_Quit")), QStringLiteral("TK_Quit"));

    // A missing list: nothing installed, the current language stays.
    helper->reloadLanguageList(m_dir.filePath(QStringLiteral("none.ini")));
    QVERIFY(helper->getLanguageList().isEmpty());
    helper->changeAppTranslation(31);
    QCOMPARE(helper->currentLanguageId(), 345);

    QDir::setCurrent(m_oldCwd);
    helper->reloadLanguageList(AppTranslationHelper::languageListFile());
    helper->changeAppTranslation(QLocale::English);
}

void TstAppuiLanguage::systemLanguage_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("country");
    QTest::addColumn<int>("expected");
    const QByteArray withoutChinese = "[languages]\nsize=2\n1\\languageId=31\n1\\qmFilePath=a.xml\n"
                                      "2\\languageId=345\n2\\qmFilePath=b.xml\n";
    const QByteArray withChinese = "[languages]\nsize=2\n1\\languageId=31\n1\\qmFilePath=a.xml\n"
                                   "2\\languageId=25\n2\\qmFilePath=b.xml\n";
    QTest::newRow("taiwan, no chinese entry")
            << withoutChinese << int(QLocale::Chinese) << int(QLocale::Taiwan) << 345;
    QTest::newRow("china, no chinese entry")
            << withoutChinese << int(QLocale::Chinese) << int(QLocale::China) << 31;
    QTest::newRow("taiwan, chinese entry")
            << withChinese << int(QLocale::Chinese) << int(QLocale::Taiwan) << 25;
    QTest::newRow("german falls back to first")
            << withChinese << int(QLocale::German) << int(QLocale::Germany) << 31;
    QTest::newRow("english") << withChinese << int(QLocale::English) << int(QLocale::UnitedStates)
                             << 31;
}

void TstAppuiLanguage::systemLanguage()
{
    QFETCH(QByteArray, list);
    QFETCH(int, language);
    QFETCH(int, country);
    QFETCH(int, expected);
    const QString path = m_dir.filePath(QStringLiteral("sys.ini"));
    writeFile(path, list);
    AppTranslationHelper *helper = AppTranslationHelper::instance();
    helper->reloadLanguageList(path);
    QCOMPARE(helper->languageIdForLocale(
                     QLocale(QLocale::Language(language), QLocale::Country(country))),
             expected);
    helper->reloadLanguageList(AppTranslationHelper::languageListFile());
}

void TstAppuiLanguage::helpFile()
{
    AppTranslationHelper *helper = AppTranslationHelper::instance();
    const QString dir = QCoreApplication::applicationDirPath();
    helper->changeAppTranslation(QLocale::Chinese);
    QCOMPARE(helper->getHelpFilePath(), dir + QStringLiteral("/help/help_en_us.pdf"));
    LanguageInfo other;
    other.languageId = 345;
    helper->installTranslator(other);
    QCOMPARE(helper->getHelpFilePath(), dir + QStringLiteral("/help/help_zh_cn.pdf"));
    helper->changeAppTranslation(QLocale::English);
}

void TstAppuiLanguage::enumerationTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("device 1") << "device" << 0 << 1 << "IPC";
    QTest::newRow("device 8 empty") << "device" << 0 << 8 << "";
    QTest::newRow("device 100 untranslated") << "device" << 0 << 100 << "Partner DVR 1";
    QTest::newRow("device 120") << "device" << 0 << 120 << "SERVER";
    QTest::newRow("device 999") << "device" << 0 << 999 << "Other";
    QTest::newRow("codec 7") << "codec" << 0 << 7 << "H265";
    QTest::newRow("codec 8") << "codec" << 0 << 8 << "H265";
    QTest::newRow("codec 50") << "codec" << 0 << 50 << "UNKNOWN";
    QTest::newRow("codec 120") << "codec" << 0 << 120 << "Audio Hardware";
    QTest::newRow("stream 2") << "stream" << 0 << 2 << "stream2";
    QTest::newRow("stream 0") << "stream" << 0 << 0 << "stream Undefined ";
    QTest::newRow("alarm -1") << "alarm" << 0 << -1 << "Unprocessed";
    QTest::newRow("alarm 2") << "alarm" << 0 << 2 << "Processed";
    QTest::newRow("gender 2") << "gender" << 0 << 2 << "Female";
    QTest::newRow("gender 3") << "gender" << 0 << 3 << "";
    QTest::newRow("age 0") << "age" << 0 << 0 << "";
    QTest::newRow("age 4") << "age" << 0 << 4 << "Elderly";
    QTest::newRow("direction 3") << "direction" << 0 << 3 << "Right";
    QTest::newRow("orientation 2") << "orientation" << 0 << 2 << "Side";
    QTest::newRow("car colour 11") << "carcolour" << 0 << 11 << "Multicoloured";
    QTest::newRow("car colour 12") << "carcolour" << 0 << 12 << "";
    QTest::newRow("car type 6") << "cartype" << 0 << 6 << "Truck";
    QTest::newRow("non-motor 0") << "nonmotor" << 0 << 0 << "";
    QTest::newRow("non-motor 3") << "nonmotor" << 0 << 3 << "Motorcycle";
    QTest::newRow("brand 1") << "brand" << 0 << 1 << "Subaru";
    QTest::newRow("brand 64") << "brand" << 0 << 64 << "Porsche";
    QTest::newRow("brand 65") << "brand" << 0 << 65 << "";
    QTest::newRow("brand 0") << "brand" << 0 << 0 << "";
    QTest::newRow("attribute kind 4") << "attrtype" << 0 << 4 << "Age";
    QTest::newRow("attribute value 2/5") << "attrvalue" << 2 << 5 << "Nissan";
    QTest::newRow("attribute value 5/1") << "attrvalue" << 5 << 1 << "Male";
    QTest::newRow("attribute value 6/1") << "attrvalue" << 6 << 1 << "";
}

void TstAppuiLanguage::enumerationTables()
{
    QFETCH(QString, table);
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(QString, expected);
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    using H = AppTranslationHelper;
    const QMap<QString, std::function<QString()>> calls = {
            {"device", [&] { return H::getDeviceTypeText(value); }},
            {"codec", [&] { return H::getCodecText(value); }},
            {"stream", [&] { return H::getStreamText(value); }},
            {"alarm", [&] { return H::getAlarmStateText(value); }},
            {"gender", [&] { return H::getGenderText(value); }},
            {"age", [&] { return H::getAgeText(value); }},
            {"direction", [&] { return H::getDirectionText(value); }},
            {"orientation", [&] { return H::getOrientationText(value); }},
            {"carcolour", [&] { return H::getCarColorText(value); }},
            {"cartype", [&] { return H::getCarTypeText(value); }},
            {"nonmotor", [&] { return H::getNonMotorTypeText(value); }},
            {"brand", [&] { return H::getCarBrandText(value); }},
            {"attrtype", [&] { return H::getAttributeTypeText(value); }},
            {"attrvalue", [&] { return H::getAttributeValueText(kind, value); }},
    };
    QVERIFY(calls.contains(table));
    QCOMPARE(calls.value(table)(), expected);
}

void TstAppuiLanguage::temperatureColour()
{
    QssFormatHelper::instance()->formatStyleSheet(
            QStringLiteral("$word_normaltemp = #38e740;\n$word_anormaltemp = "
                           "#f5a623;\n$word_overtemp = #e52e2e;\n"));
    QCOMPARE(AppTranslationHelper::getTempStateColor(0), QColor(0x38, 0xe7, 0x40));
    QCOMPARE(AppTranslationHelper::getTempStateColor(4), QColor(0x38, 0xe7, 0x40));
    QCOMPARE(AppTranslationHelper::getTempStateColor(1), QColor(0xe5, 0x2e, 0x2e));
    QCOMPARE(AppTranslationHelper::getTempStateColor(3), QColor(0xf5, 0xa6, 0x23));
    QssFormatHelper::instance()->formatStyleSheet(QString());
    QVERIFY(!AppTranslationHelper::getTempStateColor(0).isValid());
}

void TstAppuiLanguage::withReason_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("joined");
    const QString why = QStringLiteral("the default group is kept");
    // A message without a separator once ran into its reason ("Delete failedThe ...").
    QTest::newRow("no separator") << "Delete failed" << why
                                  << "Delete failed: the default group is kept";
    QTest::newRow("own colon") << "Get failed :" << why << "Get failed :the default group is kept";
    QTest::newRow("full-width colon") << QString::fromUtf8("删除失败：") << why
                                      << QString::fromUtf8("删除失败：the default group is kept");
    QTest::newRow("CJK message") << QString::fromUtf8("删除失败") << QStringLiteral("x")
                                 << QString::fromUtf8("删除失败：x");
    QTest::newRow("no reason") << "Get failed :"
                               << ""
                               << "Get failed";
    QTest::newRow("blank reason") << "Delete failed"
                                  << "  "
                                  << "Delete failed";
}

void TstAppuiLanguage::withReason()
{
    QFETCH(QString, message);
    QFETCH(QString, reason);
    QTEST(AppLanguageTr::withReason(message, reason), "joined");
}

QTEST_MAIN(TstAppuiLanguage)
#include "tst_language.moc"
