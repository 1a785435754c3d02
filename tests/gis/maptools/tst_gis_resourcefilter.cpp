// The resource filter and its "mapconfig.ini": the default (every type but 2 and 5, flags on),
// the read rules, the order and values written, no box for 2, 5, 21 and 121, a file beside the
// program taken over once, a garbled file read as the default, and a folder that cannot be
// written (missing, or a path under a regular file) reported without losing the choice.

#include "gis/maptools/ResourcesSettingDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "resources/KtResources.h"
#include "tests/gis/GisTestCache.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads the raw text, since QSettings hands out its keys sorted and would hide the order in the
// file. The section header has no "=" and is skipped, so the keys come without the "config/"
// prefix. A file that can't be opened gives an empty list, which then fails the comparison.
QStringList keysInOrder(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList keys;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            keys << QString::fromLatin1(line.left(eq));
    }
    return keys;
}

// A missing key gives an empty string, which differs from the values expected by the callers.
QString value(const QString &path, const char *key)
{
    return QSettings(path, QSettings::IniFormat).value(QLatin1String(key)).toString();
}

// Gives null when no check box has that object name; the callers use the result unchecked, so a
// renamed box has to be renamed here as well.
QCheckBox *box(ResourcesSettingDialog &dialog, const char *name)
{
    return dialog.findChild<QCheckBox *>(QLatin1String(name));
}

} // namespace

class TestGisResourceFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstStartWritesTheDefault();
    void readRules();
    void changeRewritesInOrder();
    void typesOfOneNameShareABox();
    void noTypeCheckedSurvivesARestart();
    void emitFilterWritesNothing();
    void olderFileBesideTheProgramIsTakenOver();
    void garbledFileReadsAsDefault();
    void unwritableFolderIsReported_data();
    void unwritableFolderIsReported();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestGisResourceFilter::initTestCase()
{
    ktInitResources();
    gis_test::resetClient();
    // The table belongs to the shared client and is filled once for the whole run. It holds
    // ordinary types, the two left out of the default (2 and 5) and the two that are on by default
    // but get no box (21 and 121). The exact lists expected below depend on these entries and
    // their order.
    const QList<QPair<int, const char *>> types {{1, "TK_IPC"},
                                                 {2, "TK_NVR"},
                                                 {4, "TK_SpeedDome"},
                                                 {5, "TK_DVR"},
                                                 {14, "TK_TemperatureDetector"},
                                                 {15, "TK_FaceCaptureCamera"},
                                                 {16, "TK_PlateCamera"},
                                                 {21, "TK_FaceBox"},
                                                 {121, "TK_MultiSensorCamera"}};
    for (const auto &type : types)
        gis_test::addDeviceType(type.first, type.second);
}

void TestGisResourceFilter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestGisResourceFilter::firstStartWritesTheDefault()
{
    // The program folder "prog" doesn't exist, so there is no older file to take over and the
    // default applies.
    ResourcesSettingDialog dialog(nullptr, m_dir->path(), m_dir->filePath(QStringLiteral("prog")));
    const ResourcesSettingDialog::ResourcesFilter f = dialog.filter();
    QVERIFY(f.mapAlarm && f.showArea && f.online && f.offline);
    QCOMPARE(f.typeList, QList<int>({1, 4, 14, 15, 16, 21, 121}));
    const QString file = m_dir->filePath(QStringLiteral("mapconfig.ini"));
    QCOMPARE(dialog.configFilePath(), file);
    // In the file a flag that is on is written as 0 and one that is off as -1, so "0" here matches
    // the mapAlarm that is true above.
    QCOMPARE(value(file, "config/mapAlarm"), QStringLiteral("0"));
    QCOMPARE(value(file, "config/typeList"), QStringLiteral("1|4|14|15|16|21|121"));
    // Boxes for every type but 2, 5, 21 and 121, two to a row.
    QStringList ids;
    // The accessible name of a box carries the type number it stands for, which makes the boxes
    // comparable without their translated labels.
    for (QCheckBox *b : dialog.typeBoxes())
        ids << b->accessibleName();
    QCOMPARE(ids, QStringList({"1", "4", "14", "15", "16"}));
}

void TestGisResourceFilter::readRules()
{
    const QString file = m_dir->filePath(QStringLiteral("mapconfig.ini"));
    {
        // The inner block ends the QSettings object, which writes its changes at the latest on
        // destruction, so the file is complete before the dialog reads it.
        QSettings s(file, QSettings::IniFormat);
        s.setValue(QStringLiteral("config/mapAlarm"), 0);
        s.setValue(QStringLiteral("config/showArea"), -1);
        s.setValue(QStringLiteral("config/online"), 1); // any other value: off
        // Splitting at "|" gives "4", an empty part and "16". The empty part is not dropped but
        // read as number 0, hence the {4, 0, 16} below.
        s.setValue(QStringLiteral("config/typeList"), QStringLiteral("4||16"));
    }
    // Both folders are the same here, so the file just written is the sole source.
    ResourcesSettingDialog dialog(nullptr, m_dir->path(), m_dir->path());
    const ResourcesSettingDialog::ResourcesFilter f = dialog.filter();
    QVERIFY(f.mapAlarm);
    QVERIFY(!f.showArea);
    QVERIFY(!f.online);
    QVERIFY(f.offline); // missing: on
    QCOMPARE(f.typeList, QList<int>({4, 0, 16}));
    QVERIFY(box(dialog, "checkBoxAlarm")->isChecked());
    QVERIFY(!box(dialog, "checkBoxOnline")->isChecked());
}

void TestGisResourceFilter::changeRewritesInOrder()
{
    const QString file = m_dir->filePath(QStringLiteral("mapconfig.ini"));
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue(QStringLiteral("config/online"), 1);
        s.setValue(QStringLiteral("config/typeList"), QStringLiteral("1|4|21|121"));
    }
    ResourcesSettingDialog dialog(nullptr, m_dir->path(), m_dir->path());
    QSignalSpy changed(&dialog, &ResourcesSettingDialog::checkStateChanged);
    // The key is missing from the file, so the box starts checked and this is a real change; a
    // check box sends no toggle signal when its state stays the same.
    box(dialog, "checkBoxShowArea")->setChecked(false);
    QCOMPARE(changed.count(), 1);
    const auto f = changed.first().at(0).value<ResourcesSettingDialog::ResourcesFilter>();
    QVERIFY(!f.showArea);
    // 21 and 121 have no box: the operator cannot change them, and they stay as they were.
    QCOMPARE(f.typeList, QList<int>({1, 4, 21, 121}));
    // All five keys are written at every change (the INI writer lays them out sorted).
    QCOMPARE(keysInOrder(file),
             QStringList({"mapAlarm", "offline", "online", "showArea", "typeList"}));
    // The file said 1, which reads as off. Rewriting puts the regular -1 in its place, although
    // the operator touched a different box.
    QCOMPARE(value(file, "config/online"), QStringLiteral("-1"));
    QCOMPARE(value(file, "config/showArea"), QStringLiteral("-1"));
    QCOMPARE(value(file, "config/typeList"), QStringLiteral("1|4|21|121"));
    // Unchecking and checking a box again leaves them too.
    dialog.typeBoxes().first()->setChecked(false);
    dialog.typeBoxes().first()->setChecked(true);
    // The list is built anew at each change, so the two types without a box have to be added again
    // every time; otherwise the first click would drop them from the file.
    QCOMPARE(dialog.filter().typeList, QList<int>({1, 4, 21, 121}));
}

void TestGisResourceFilter::typesOfOneNameShareABox()
{
    // Two types the platform names alike: one box, which stands for both.
    gis_test::addDeviceType(18, "TK_AccessTerminal");
    gis_test::addDeviceType(104, "TK_AccessTerminal");
    {
        ResourcesSettingDialog dialog(nullptr, m_dir->path(), m_dir->path());
        QStringList ids;
        for (QCheckBox *b : dialog.typeBoxes())
            ids << b->accessibleName();
        // The shared box lists both numbers, joined with the same "|" as in the file.
        QCOMPARE(ids, QStringList({"1", "4", "14", "15", "16", "18|104"}));
        QVERIFY(dialog.typeBoxes().last()->isChecked());
        dialog.typeBoxes().last()->setChecked(false);
        // One click takes out 18 and 104 together.
        QCOMPARE(dialog.filter().typeList, QList<int>({1, 4, 14, 15, 16, 21, 121}));
        dialog.typeBoxes().last()->setChecked(true);
        // After a change the types with a box come first, in the order of the boxes, and those
        // without a box follow. That is why 18 and 104 stand before 21 and 121, although they were
        // added to the table last.
        QCOMPARE(dialog.filter().typeList, QList<int>({1, 4, 14, 15, 16, 18, 104, 21, 121}));
    }
    // Takes back the two types added at the top, after the dialog that used them is gone. The
    // table is shared, and the tests that follow expect lists without 18 and 104.
    ZrpClient::instance()->typeTables().device_types.pop_back();
    ZrpClient::instance()->typeTables().device_types.pop_back();
}

void TestGisResourceFilter::noTypeCheckedSurvivesARestart()
{
    {
        // The block stands for the first run of the program: the dialog is destroyed before a
        // second one reads the same folder.
        ResourcesSettingDialog dialog(nullptr, m_dir->path(), m_dir->path());
        for (QCheckBox *b : dialog.typeBoxes())
            b->setChecked(false);
        // Only the types without a box are left.
        QCOMPARE(dialog.filter().typeList, QList<int>({21, 121}));
    }
    QCOMPARE(value(m_dir->filePath(QStringLiteral("mapconfig.ini")), "config/typeList"),
             QStringLiteral("21|121"));
    // A list without any type that has a box is a choice of its own and must not be taken for a
    // missing one, which would bring the default back with every box checked.
    ResourcesSettingDialog again(nullptr, m_dir->path(), m_dir->path());
    QCOMPARE(again.filter().typeList, QList<int>({21, 121}));
    for (QCheckBox *b : again.typeBoxes())
        QVERIFY(!b->isChecked());
}

void TestGisResourceFilter::emitFilterWritesNothing()
{
    ResourcesSettingDialog dialog(nullptr, m_dir->path(), m_dir->path());
    // Changed before the spy exists, so the single signal counted below comes from emitFilter()
    // alone.
    box(dialog, "checkBoxOffline")->setChecked(false);
    const QString file = m_dir->filePath(QStringLiteral("mapconfig.ini"));
    // With the file gone, any write by emitFilter() would create it again and be noticed. The
    // filter it sends must therefore come from memory, where offline is still off.
    QFile::remove(file);
    QSignalSpy changed(&dialog, &ResourcesSettingDialog::checkStateChanged);
    dialog.emitFilter();
    QCOMPARE(changed.count(), 1);
    QVERIFY(!changed.first().at(0).value<ResourcesSettingDialog::ResourcesFilter>().offline);
    QVERIFY(!QFile::exists(file));
}

void TestGisResourceFilter::olderFileBesideTheProgramIsTakenOver()
{
    // A folder of its own for the program, while the per-user folder is still empty: this is the
    // situation in which the older file counts.
    QTemporaryDir program;
    {
        QSettings s(program.filePath(QStringLiteral("mapconfig.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("config/mapAlarm"), -1);
        s.setValue(QStringLiteral("config/typeList"), QStringLiteral("16"));
    }
    // Both values differ from the default (mapAlarm off, one type instead of seven), so a default
    // written by mistake would show.
    ResourcesSettingDialog dialog(nullptr, m_dir->path(), program.path());
    QVERIFY(!dialog.filter().mapAlarm);
    QCOMPARE(dialog.filter().typeList, QList<int>({16}));
    // Written to the per-user folder; the old file is not needed any more.
    QCOMPARE(value(m_dir->filePath(QStringLiteral("mapconfig.ini")), "config/mapAlarm"),
             QStringLiteral("-1"));
}

void TestGisResourceFilter::garbledFileReadsAsDefault()
{
    QFile file(m_dir->filePath(QStringLiteral("mapconfig.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\x01\x02[[[ not an ini ]]]\n=====\n\xff\xfe");
    file.close();
    ResourcesSettingDialog dialog(nullptr, m_dir->path(), m_dir->path());
    // The file exists and can be opened, but yields none of the expected keys, so the result must
    // equal that of a first start.
    QCOMPARE(dialog.filter().typeList, QList<int>({1, 4, 14, 15, 16, 21, 121}));
    QVERIFY(dialog.filter().mapAlarm);
}

void TestGisResourceFilter::unwritableFolderIsReported_data()
{
    // The column holds a path relative to the temporary folder, which init() makes new for each
    // row; the test function joins the two.
    QTest::addColumn<QString>("folder");
    QTest::newRow("folder that cannot be made") << QStringLiteral("plain-file/missing/deeper");
    QTest::newRow("under a regular file") << QStringLiteral("plain-file/sub");
    // Here the folder itself exists and can be written to; what fails is the file, because a
    // folder already has its name.
    QTest::newRow("the file's name taken by a folder") << QStringLiteral("taken");
}

void TestGisResourceFilter::unwritableFolderIsReported()
{
    QFETCH(QString, folder);
    // A regular file can't have anything below it, so creating a folder under it fails whatever
    // rights the user has. Taking away write permission instead would not stop a test run as root.
    QFile plain(m_dir->filePath(QStringLiteral("plain-file")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("taken/mapconfig.ini"))));
    QWidget page;
    auto *dialog =
            new ResourcesSettingDialog(&page, m_dir->filePath(folder), m_dir->filePath("none"));
    // The constructor already tries to write the default, so the failure shows before the operator
    // has changed anything.
    QVERIFY(!dialog->lastWriteOk());
    QSignalSpy changed(dialog, &ResourcesSettingDialog::checkStateChanged);
    box(*dialog, "checkBoxAlarm")->setChecked(false);
    QCOMPARE(changed.count(), 1); // the map still follows the choice
    QVERIFY(!dialog->lastWriteOk());
    // The choice lives on in memory: a failed write must not turn the flag back to its stored or
    // default value.
    QVERIFY(!dialog->filter().mapAlarm);
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    // Compared with the translated text of the same key, so the check holds in any language.
    QVERIFY(KtMessageBoxFlowDownWidget::current()->text().contains(
            AppLanguageTr::text(QStringLiteral("TK_MapFilterSaveFailed"))));
}

QTEST_MAIN(TestGisResourceFilter)
#include "tst_gis_resourcefilter.moc"
