// The PTZ editors: the preset editor's combo texts and saved lists, the editor host's Save
// guard and single connections, and the cruise editor's steps (times, moves, the step limit,
// the blank row and an unnamed cruise).

#include "pages/liveview/ptz/CuriseActionListWidget.h"
#include "pages/liveview/ptz/PTZActionListWidget.h"
#include "pages/liveview/ptz/PresetActionListWidget.h"
#include "platform/parlex/generated/ParlexPtzMeta.h"
#include "resources/KtResources.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

// Numbers 1 and 3 leave 2 free, so place and number differ: "Door  east" is at list position 1 but
// has number 3. Its two spaces matter too: the combo shows them as they are, while a save with the
// name untouched gives one space.
presetList twoPresets()
{
    return {PTZPresetInfo(1, 1, QStringLiteral("Gate")),
            PTZPresetInfo(1, 3, QStringLiteral("Door  east"))};
}

// Gives each step values that tell where it started: with steps = 3 the second one has preset 2,
// "P2", dwell time 11 and fourth value 101. After a move a test can therefore see which fields
// travelled and which stayed.
ParlexTour editorCruise(int id, const char *name, int steps)
{
    ParlexTour t;
    t.set_id(id);
    t.set_name(name);
    std::vector<ST_TourPoint> points;
    for (int i = 0; i < steps; ++i) {
        ST_TourPoint p;
        p.preset_number = i + 1;
        p.preset_name = "P" + std::to_string(i + 1);
        p.dwell_time = 10 + i;
        p.fourth_integer = 100 + i;
        points.push_back(p);
    }
    t.set_point_list(points);
    return t;
}

// The names match the ones editorCruise() writes for presets 1 to 3, so steps and preset choices
// agree.
presetList presetsP()
{
    return {PTZPresetInfo(1, 1, QStringLiteral("P1")), PTZPresetInfo(1, 2, QStringLiteral("P2")),
            PTZPresetInfo(1, 3, QStringLiteral("P3"))};
}

} // namespace

class TestPtzEditors : public QObject
{
    Q_OBJECT

    QStringList items(QComboBox *c)
    {
        // Texts are kept in row order, so one comparison checks the number of entries, their order
        // and their wording.
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

private slots:
    // Qt Test runs this once before the first test function, so the resources are set up before a
    // widget is built.
    void initTestCase() { ktInitResources(); }

    void presetComboTexts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("name");
        // Number 2 has no preset and shows without a name. The first row is current, so the name
        // field holds "Gate".
        QTest::newRow("key 0") << 0 << QStringList {"1 Gate", "2", "3 Door  east"} << "Gate";
        QTest::newRow("key 5: bare numbers") << 5 << QStringList {"1", "2", "3"} << "";
    }

    void presetComboTexts()
    {
        QFETCH(int, key);
        QFETCH(QStringList, texts);
        QFETCH(QString, name);
        PresetActionListWidget editor;
        // With a limit of 3 the combo is expected to offer three numbers, although only two of
        // them have a preset.
        editor.setMaxCount(3);
        editor.setData(key, QVariant::fromValue(twoPresets()));
        auto *combo = editor.findChild<QComboBox *>(QStringLiteral("comboBoxPreset"));
        QCOMPARE(items(combo), texts);
        QCOMPARE(combo->currentIndex(), 0);
        // Found by type alone: a second QLineEdit inside the editor could make this pick the wrong
        // field.
        QCOMPARE(editor.findChild<QLineEdit *>()->text(), name);
    }

    // "choice" is a combo row counted from 0, "index" the preset number handed back, and "at" the
    // place of that preset in the returned list. Row 1 is number 2, which is not in the list yet:
    // it goes to the end, giving 1, 3, 2 with size 3 and at 2. Row 2 is number 3, already at
    // position 1, so the size stays 2.
    void presetSaveLists_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("at");
        QTest::newRow("new number appended") << 1 << "Lobby" << 2 << 3 << 2;
        QTest::newRow("renamed in place") << 2 << "Door west" << 3 << 2 << 1;
        // QString() is null, not just empty, and tells the test to leave the name field alone.
        QTest::newRow("untouched name: single spaces") << 2 << QString() << 3 << 2 << 1;
    }

    void presetSaveLists()
    {
        QFETCH(int, choice);
        QFETCH(QString, typed);
        QFETCH(int, index);
        QFETCH(int, size);
        QFETCH(int, at);
        PresetActionListWidget editor;
        editor.setMaxCount(3);
        editor.setData(0, QVariant::fromValue(twoPresets()));
        editor.findChild<QComboBox *>()->setCurrentIndex(choice);
        auto *name = editor.findChild<QLineEdit *>();
        if (!typed.isNull())
            name->setText(typed);
        // -1 is no preset number, so a getData() that leaves it unwritten fails the next check.
        int out = -1;
        const presetList list = editor.getData(&out).value<presetList>();
        QCOMPARE(out, index);
        QCOMPARE(list.size(), size);
        QCOMPARE(list.at(at).number, index);
        // With nothing typed the expected name has one space, although twoPresets() holds two.
        QCOMPARE(list.at(at).name, typed.isNull() ? QStringLiteral("Door east") : typed);
    }

    void hostButtonsFitThePanel_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 390;
        QTest::newRow("panel") << 280;
        QTest::newRow("narrow") << 220;
    }

    // Return, Save and Clear stay inside the host, side by side and wide enough for their texts,
    // however narrow the panel.
    void hostButtonsFitThePanel()
    {
        QFETCH(int, width);
        QWidget panel;
        auto *host = new PTZActionListWidget(&panel);
        host->initForm();
        host->openEditor(PTZActionListWidget::PresetEditor);
        host->setEditorMaxCount(3);
        host->setEditorData(0, QVariant::fromValue(twoPresets()));
        host->setGeometry(0, 0, width, 300);
        panel.resize(width, 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The English texts (the test loads no translation tables).
        const QPair<const char *, const char *> buttons[] = {
                {"buttonReturn", "Return"}, {"buttonSave", "Save"}, {"buttonClear", "Clear"}};
        for (const auto &b : buttons)
            host->findChild<QPushButton *>(QLatin1String(b.first))->setText(b.second);
        // New button texts change the size hints, and the layout reacts through posted events.
        // Without this call the geometry read below could still belong to the old texts.
        QApplication::processEvents();
        // -1 lets the first button start at column 0.
        int right = -1;
        for (const auto &entry : buttons) {
            const char *name = entry.first;
            auto *b = host->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY(b);
            // QRect::right() is the last column inside the button: one at 0 with width 70 ends at
            // 69, and its neighbour may start at 70. For the same reason the right edge must stay
            // below the host's width, not equal it.
            const QRect r = b->geometry();
            QVERIFY2(r.left() > right, name);
            QVERIFY2(r.right() < host->width(), name);
            // Strictly wider than the text, so some room is left around it. The name passed along
            // tells which button failed.
            QVERIFY2(r.width() > b->fontMetrics().horizontalAdvance(b->text()), name);
            right = r.right();
        }
    }

    void hostSaveDisabledWhileHandled()
    {
        PTZActionListWidget host;
        host.initForm();
        host.initForm(); // a second opening keeps one connection
        host.openEditor(PTZActionListWidget::PresetEditor);
        host.setEditorMaxCount(3);
        host.setEditorData(0, QVariant::fromValue(twoPresets()));
        auto *save = host.findChild<QPushButton *>(QStringLiteral("buttonSave"));
        int calls = 0;
        bool enabledInside = true;
        // The lambda runs inside click(), as sender and receiver live in the same thread, so it
        // sees the state of Save while the data is being handled. A QCOMPARE failing here leaves
        // only the lambda, but the failure is still recorded.
        connect(&host, &PTZActionListWidget::saveData, this, [&](const int &index, QVariant) {
            ++calls;
            enabledInside = save->isEnabled();
            QCOMPARE(index, 1);
        });
        save->click();
        // Had the second initForm() connected Save again, this would be 2.
        QCOMPARE(calls, 1);
        QVERIFY(!enabledInside);
        QVERIFY(save->isEnabled());
        // Opening again replaces the editor.
        host.openEditor(PTZActionListWidget::CruiseEditor);
        // No event loop runs between the opening and this count, so an old editor that was only
        // marked for deferred deletion and still belonged to the host would be counted too.
        QCOMPARE(host.findChildren<PTZActionWidget *>().size(), 1);
        QSignalSpy quit(&host, &PTZActionListWidget::quitUi);
        host.findChild<QPushButton *>(QStringLiteral("buttonReturn"))->click();
        QCOMPARE(quit.count(), 1);
    }

    // Refused input falls back to "5". 300 is above the range, whose ends 0 and 255 are both kept;
    // "+7" would fit as a number but is refused for its sign.
    void cruiseTimes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("300") << "300"
                             << "5";
        QTest::newRow("+7") << "+7"
                            << "5";
        QTest::newRow("-1") << "-1"
                            << "5";
        QTest::newRow("0") << "0"
                           << "0";
        QTest::newRow("255") << "255"
                             << "255";
    }

    void cruiseTimes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // checkedTime() is static, so the rule is tested without an editor or a table.
        QCOMPARE(CuriseActionListWidget::checkedTime(typed), kept);
    }

    void cruiseSteps()
    {
        CuriseActionListWidget editor;
        editor.initForm();
        editor.setMaxCount(4);
        // setData() takes two kinds of data: key -100 comes with the presets to choose from, while
        // a cruise list comes with the cruise to edit, here 0.
        editor.setData(-100, QVariant::fromValue(presetsP()));
        editor.setData(0, QVariant::fromValue<ParlexTourList>({editorCruise(0, "Round", 3)}));
        auto *table = editor.findChild<QTableWidget *>();
        auto *add = editor.findChild<QPushButton *>(QStringLiteral("PtzButtonAddItem"));
        auto *sub = editor.findChild<QPushButton *>(QStringLiteral("PtzButtonSubItem"));
        QCOMPARE(table->rowCount(), 3);
        // Up on the second step swaps it with the first; the fourth value stays in place.
        table->setCurrentCell(1, 0);
        editor.slot_upPos();
        ParlexTour t = editor.workingCruises().at(0);
        QCOMPARE(t.get_point_list().at(0).preset_name, std::string("P2"));
        QCOMPARE(t.get_point_list().at(0).dwell_time, 11);
        // P2 started with 101. The 100 belongs to the first place, so a move carries preset and
        // dwell time along but not this value.
        QCOMPARE(t.get_point_list().at(0).fourth_integer, 100);
        // The table and the working cruise are separate copies of the steps, so both are checked.
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("P2"));
        // No cell is selected again, so this also shows that the selection followed P2 to row 0.
        // Had it stayed on row 1, P1 would move down and P3 would end up at position 1.
        editor.slot_downPos();
        QCOMPARE(editor.workingCruises().at(0).get_point_list().at(1).preset_name,
                 std::string("P2"));
        // The step limit: a fourth row disables Add, a delete enables it again.
        editor.slot_addItem();
        QCOMPARE(table->rowCount(), 4);
        QVERIFY(!add->isEnabled());
        QCOMPARE(int(editor.workingCruises().at(0).get_point_list().size()), 4);
        table->setCurrentCell(3, 0);
        editor.slot_subtractItem();
        QVERIFY(add->isEnabled());
        QCOMPARE(int(editor.workingCruises().at(0).get_point_list().size()), 3);
        QVERIFY(sub->isEnabled() || table->rowCount() > 1);
        // Saving hands over the edited cruise.
        int index = -1;
        // getData() returns the one edited cruise, not the list that setData() was given.
        const QVariant v = editor.getData(&index);
        QVERIFY(v.isValid());
        QCOMPARE(index, 0);
        QCOMPARE(int(v.value<ParlexTour>().get_point_list().size()), 3);
    }

    void blankAndUnnamedCruises()
    {
        CuriseActionListWidget editor;
        editor.initForm();
        editor.setMaxCount(4);
        editor.setData(-100, QVariant::fromValue(presetsP()));
        ParlexTour empty;
        empty.set_id(1);
        editor.setData(1,
                       QVariant::fromValue<ParlexTourList>({editorCruise(0, "Round", 2), empty}));
        auto *table = editor.findChild<QTableWidget *>();
        // One row does not mean one step: a cruise without steps still shows a blank row.
        QCOMPARE(table->rowCount(), 1);
        QVERIFY(table->item(0, 0)->text().isEmpty());
        // 5 is neither a cruise here nor the expected -1, so the check proves that getData()
        // resets the index when there is nothing to save.
        int index = 5;
        QVERIFY(!editor.getData(&index).isValid());
        QCOMPARE(index, -1);
        // Add on the blank row makes one step from the first preset.
        editor.slot_addItem();
        QCOMPARE(int(editor.workingCruises().at(1).get_point_list().size()), 1);
        QCOMPARE(editor.workingCruises().at(1).get_point_list().at(0).preset_number, 1);
        // A new step starts with the same 5 that checkedTime() falls back to.
        QCOMPARE(editor.workingCruises().at(1).get_point_list().at(0).dwell_time, 5);
        // An unnamed cruise is named after its position.
        const ParlexTour saved = editor.getData(&index).value<ParlexTour>();
        QCOMPARE(index, 1);
        // Position 1 counts as 2 for the user. The text before the number is left open; the next
        // check only asks that there is some.
        QVERIFY(QString::fromStdString(saved.get_name()).endsWith(QLatin1Char('2')));
        QVERIFY(saved.get_name().size() > 1);
    }
};

// Defines main() with a QApplication, which the widgets need. The .moc include follows because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPtzEditors)
#include "tst_ptzeditors.moc"
