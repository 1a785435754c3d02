// The PTZ panel against a fake request sender: enabling from the abilities and the PTZ
// privilege, failed and stale replies, held buttons, light per channel, speed, presets and
// cruises (Apply by id, a changed cruise replaced in order and restored on failure).

#include "tests/pages/liveview/ptz/FakePTZSender.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "media/ptz/FormPTZBallWidget.h"
#include "pages/liveview/ptz/PTZControlWidget.h"
#include "platform/parlex/generated/ParlexPtzMeta.h"
#include "resources/KtResources.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

namespace {

using R = KtPTZRequestSender;
// Play state given to setSelectedWindow(). failedAbilityDisablesAtOnce() passes 5 where it needs a
// different one.
constexpr int kPlaying = 3;

// Ability reply of a camera that can do everything the panel offers; a test overrides just what it
// is about. With the defaults the speed slider runs from 2 to 64 and stands at 32. Lowest and
// highest cruise id are both 0, in which case the ids come from cruiseLimit: 4 gives ids 0 to 3.
ParlexPTZAbilityResponseMessage *dome(int lowSpeed = 1, int highSpeed = 64, int lowCruise = 0,
                                      int highCruise = 0, int cruiseLimit = 4)
{
    auto *m = new ParlexPTZAbilityResponseMessage();
    m->ptz = 1;
    m->positioning_3d = 1;
    m->light = 1;
    m->wiper = 1;
    m->presets = 1;
    m->preset_limit = 16;
    m->cruises = 1;
    m->lowest_cruise_id = lowCruise;
    m->highest_cruise_id = highCruise;
    m->cruise_limit = cruiseLimit;
    m->lowest_speed = lowSpeed;
    m->highest_speed = highSpeed;
    return m;
}

// The same arguments give the same content, which unchangedCruiseSendsNothing() relies on. Step i
// uses preset i + 1 and dwell time 5 + i, so two steps need presets 1 and 2.
ParlexTour cruise(int id, const char *name, int steps)
{
    ParlexTour t;
    t.set_id(id);
    t.set_name(name);
    std::vector<ST_TourPoint> points;
    for (int i = 0; i < steps; ++i) {
        ST_TourPoint p;
        p.preset_number = i + 1;
        p.preset_name = "P" + std::to_string(i + 1);
        p.dwell_time = 5 + i;
        points.push_back(p);
    }
    t.set_point_list(points);
    return t;
}

// An unnamed preset shows as the translated "preset" followed by its number.
QString presetText(int number)
{
    // Looking the word up, rather than writing it out, keeps the expected text right in whichever
    // language is loaded.
    return AppLanguageTr::text(QStringLiteral("TK_Preset")) + QString::number(number);
}

} // namespace

class TestPtzPanel : public QObject
{
    Q_OBJECT

    FakePTZSender *m_sender = nullptr;
    // Built anew for each test run, so no selection, list or light state carries over.
    PTZControlWidget *m_panel = nullptr;

    // The name must be the object name set in the panel's form; findChild() returns null for an
    // unknown one.
    template<class T>
    T *child(const char *name)
    {
        return m_panel->findChild<T *>(QString::fromLatin1(name));
    }
    QPushButton *button(const char *name) { return child<QPushButton>(name); }

    // Plays the part of the network. sendEvent() delivers at once and returns after the panel has
    // handled the reply, so a test can check the result on the next line. The handle ties the
    // reply to a request; a null response stands for no message, and a code other than 0 for a
    // failure.
    void reply(long handle, ParlexMessage *response, int code = 0)
    {
        ZRPAsyncMessageRecvEvent event(response, code, int(handle));
        QCoreApplication::sendEvent(m_panel, &event);
    }
    // Selects a channel and answers its ability query.
    void select(int channelId, ParlexPTZAbilityResponseMessage *ability)
    {
        m_panel->setSelectedWindow(channelId, kPlaying, false);
        // last() gives the handle of the newest request of that kind, here the query the selection
        // has just caused. A successful answer makes the panel ask for presets and cruises.
        reply(m_sender->last(R::RequestAbility), ability);
    }
    // Needs a select() first, since the preset request being answered is sent only after an
    // ability reply.
    void answerPresets(const QList<QPair<int, QString>> &presets)
    {
        auto *m = new ParlexGetPTZPresetResponseMessage();
        for (const auto &p : presets) {
            ST_PTZPreset s;
            s.flag = 1;
            s.preset_number = p.first;
            // A null QString becomes an empty name, which is how tests make an unnamed preset.
            s.name = p.second.toStdString();
            m->addPreset(s);
        }
        reply(m_sender->last(R::RequestPresets), m);
    }
    // Like answerPresets(), this needs the request that follows an ability reply.
    void answerTours(const std::vector<ParlexTour> &tours)
    {
        auto *m = new ParlexGetPTZTourResponseMessage();
        m->cruises = tours;
        reply(m_sender->last(R::RequestTours), m);
    }
    // The same combo holds presets or cruises, depending on the function chosen, so call
    // chooseFunction() first when cruises are wanted.
    QStringList entries()
    {
        QStringList out;
        QComboBox *c = child<QComboBox>("comboBoxSubFunction");
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    void chooseFunction(int function)
    {
        QComboBox *c = child<QComboBox>("comboBoxFunction");
        // Searches the entries by their data, not by row, so their order may change. Value 1
        // brings up the cruises. An unknown value gives -1, which clears the selection.
        c->setCurrentIndex(c->findData(function));
    }

private slots:
    void initTestCase() { ktInitResources(); }

    // Qt Test calls this before each test function and again for each data row, so the list of
    // sent requests starts empty every time.
    void init()
    {
        m_sender = new FakePTZSender();
        // Channels 1 and 2 hold the PTZ privilege; a test that needs a channel without it takes
        // another number, such as 7.
        m_sender->privileged = {1, 2};
        m_panel = new PTZControlWidget();
        // Set before initForm() and show(), so requests made from there on reach the fake.
        m_panel->setRequestSender(m_sender);
        m_panel->initForm();
        m_panel->show();
    }

    void cleanup()
    {
        // The panel goes first, so the sender it was given still exists while the panel is being
        // destroyed. The test owns both.
        delete m_panel;
        delete m_sender;
    }

    void startsDisabled()
    {
        QVERIFY(!child<FormPTZBallWidget>("ptzBallWidget")->isPadEnabled());
        QVERIFY(!button("pushButtonAmplifier")->isEnabled());
        QCOMPARE(child<QLineEdit>("lineEdit")->text(), QStringLiteral("1"));
        // Building and showing the panel must not send anything; requests begin with a selected
        // window.
        QVERIFY(m_sender->sent.empty());
    }

    // Ability and privilege are both needed, and each of the last two rows takes away one: channel
    // 7 has a steerable camera but no privilege, channel 2 has the privilege but ptz 0.
    void enabling_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("ptz");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("dome, privilege") << 1 << 1 << true;
        QTest::newRow("dome without privilege 3: light and wiper too") << 7 << 1 << false;
        QTest::newRow("not steerable") << 2 << 0 << false;
    }

    void enabling()
    {
        QFETCH(int, channel);
        QFETCH(int, ptz);
        QFETCH(bool, enabled);
        QSignalSpy threeD(m_panel, &PTZControlWidget::signal_3dPtzEnable);
        auto *ability = dome();
        // Only this flag changes. Light and wiper stay 1, so in the row with ptz 0 their buttons
        // must be off in spite of their own flags.
        ability->ptz = ptz;
        select(channel, ability);
        // Expected once in the disabled rows too, so listeners also hear about a window that
        // cannot be steered.
        QCOMPARE(threeD.count(), 1);
        QCOMPARE(child<FormPTZBallWidget>("ptzBallWidget")->isPadEnabled(), enabled);
        for (const char *name :
             {"pushButtonAmplifier", "pushButtonShrink", "pushButtonRingPlus", "pushButtonFocus",
              "pushButtonNorth", "pushButtonLight", "pushButtonBrush"})
            QVERIFY2(button(name)->isEnabled() == enabled, name);
        QCOMPARE(child<QSlider>("horizontalSlider")->isEnabled(), enabled);
        // Presets and cruises are fetched after every ability reply.
        QCOMPARE(int(m_sender->of(R::RequestPresets).size()), 1);
        QCOMPARE(int(m_sender->of(R::RequestTours).size()), 1);
        // A control sent anyway (the buttons are disabled) does not go out without privilege.
        const int before = int(m_sender->of(R::RequestControl).size());
        // Calls the slot by name, because a click on a disabled button does nothing and would
        // never reach the check inside the panel. The count is compared with the one taken just
        // before: one more when enabled, unchanged otherwise.
        QMetaObject::invokeMethod(m_panel, "slot_light", Q_ARG(bool, true));
        QCOMPARE(int(m_sender->of(R::RequestControl).size()), before + (enabled ? 1 : 0));
    }

    void failedAbilityDisablesAtOnce_data()
    {
        QTest::addColumn<bool>("withMessage");
        QTest::newRow("failure code") << true;
        QTest::newRow("no message (time-out)") << false;
    }

    void failedAbilityDisablesAtOnce()
    {
        QFETCH(bool, withMessage);
        // A good reply comes first, so that the buttons have something to lose; they start
        // disabled anyway.
        select(1, dome());
        QVERIFY(button("pushButtonAmplifier")->isEnabled());
        // Same channel in another play state: asks again; the answer fails.
        m_panel->setSelectedWindow(1, 5, false);
        reply(m_sender->last(R::RequestAbility),
              withMessage ? new ParlexPTZAbilityResponseMessage() : nullptr, -7011);
        QVERIFY(!button("pushButtonAmplifier")->isEnabled());
        QVERIFY(!button("pushButtonLight")->isEnabled());
        QVERIFY(!child<FormPTZBallWidget>("ptzBallWidget")->isPadEnabled());
        // A reply of another class under the ability's handle is no ability either.
        m_panel->setSelectedWindow(1, 3, false);
        // Code 0 alone must not count as success: the class of the message has to match the
        // request as well. The buttons are off at this point, so the check shows that the reply
        // does not turn them on.
        reply(m_sender->last(R::RequestAbility), new ParlexPTZCtrlResponseMessage(), 0);
        QVERIFY(!button("pushButtonAmplifier")->isEnabled());
    }

    void staleReplyIsDropped()
    {
        // select() would answer the first query at once. Here it has to stay open while the second
        // window is chosen.
        m_panel->setSelectedWindow(1, kPlaying, false);
        const long first = m_sender->last(R::RequestAbility);
        m_panel->setSelectedWindow(2, kPlaying, false);
        const long second = m_sender->last(R::RequestAbility);
        QVERIFY(first != second);
        QSignalSpy threeD(m_panel, &PTZControlWidget::signal_3dPtzEnable);
        // The late answer belongs to channel 1, but channel 2 is selected now. Accepting it would
        // enable the buttons on the strength of the wrong camera's abilities.
        reply(first, dome());
        QCOMPARE(threeD.count(), 0);
        QVERIFY(!button("pushButtonAmplifier")->isEnabled());
        QVERIFY(m_sender->of(R::RequestPresets).empty());
        reply(second, dome());
        QCOMPARE(threeD.count(), 1);
        // The first argument of the signal is the channel, here the second one chosen.
        QCOMPARE(threeD.at(0).at(0).toInt(), 2);
        QVERIFY(button("pushButtonAmplifier")->isEnabled());
        // Answered once: the same handle again is dropped.
        reply(second, nullptr, -4010);
        QVERIFY(button("pushButtonAmplifier")->isEnabled());
    }

    // The first number is sent on press and the second on release, so zoom in starts with 9 and
    // ends with 10. North sends 60 once for the whole press and release.
    void heldButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("actions");
        QTest::newRow("zoom in: 9 then 10") << "pushButtonAmplifier" << QList<int> {9, 10};
        QTest::newRow("zoom out") << "pushButtonShrink" << QList<int> {11, 12};
        QTest::newRow("iris open") << "pushButtonRingPlus" << QList<int> {0, 1};
        QTest::newRow("focus near") << "pushButtonPerifocus" << QList<int> {4, 5};
        QTest::newRow("one-touch focus") << "pushButtonFocus" << QList<int> {57, 58};
        QTest::newRow("north: 60 alone") << "pushButtonNorth" << QList<int> {60};
    }

    void heldButtons()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, actions);
        select(1, dome());
        QPushButton *b = button(name.toLatin1().constData());
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
        QCOMPARE(m_sender->actions(), actions);
        for (const auto &s : m_sender->of(R::RequestControl)) {
            QCOMPARE(s.channelId, 1);
            // 32 is where the slider stands after dome()'s speed range of 1 to 64, so a command
            // takes its speed from the slider even if the user never moved it.
            QCOMPARE(s.speed, 32);
        }
    }

    void lightAndWiperPerChannel()
    {
        select(1, dome());
        button("pushButtonLight")->click(); // channel 1 on
        select(2, dome());
        button("pushButtonLight")->click(); // channel 2 starts off: on
        button("pushButtonBrush")->click();
        select(1, dome());
        button("pushButtonLight")->click(); // channel 1 was on: off
        // 53 switches the light on, 54 switches it off and 55 starts the wiper. With one state
        // shared by all channels the second click would send 54; with a state lost on a channel
        // change the last would send 53 instead of 54.
        QCOMPARE(m_sender->actions(), (QList<int> {53, 53, 55, 54}));
        QVERIFY(!m_panel->lightOn(1));
        QVERIFY(m_panel->lightOn(2));
        QVERIFY(m_panel->wiperOn(2));
    }

    // "low" and "high" are what the camera reports, the rest what the slider should show. A
    // reported 1 to 64 gives 2 to 64 with 32 set; 0 and 0 count as no range and give 1 to 64 with
    // 50 set.
    void speedRange_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::newRow("range given") << 1 << 64 << 2 << 64 << 32;
        QTest::newRow("no range") << 0 << 0 << 1 << 64 << 50;
    }

    void speedRange()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        select(1, dome(low, high));
        QSlider *slider = child<QSlider>("horizontalSlider");
        QCOMPARE(slider->minimum(), min);
        QCOMPARE(slider->maximum(), max);
        QCOMPARE(slider->value(), value);
        QCOMPARE(child<QLineEdit>("lineEdit")->text(), QString::number(value));
        // A speed change sends nothing; the next command carries it.
        slider->setValue(40);
        QVERIFY(m_sender->of(R::RequestControl).empty());
        QLineEdit *edit = child<QLineEdit>("lineEdit");
        edit->setText(QStringLiteral("200"));
        // setText() does not emit editingFinished() as a user's input would, so the slot is called
        // by hand.
        QMetaObject::invokeMethod(m_panel, "slot_changeLineEdit");
        // 200 is beyond the range and is cut to the maximum, 64 in both rows. The command sent
        // below has to carry that value, not the typed one.
        QCOMPARE(slider->value(), max);
        QVERIFY(m_sender->of(R::RequestControl).empty());
        button("pushButtonNorth")->click();
        QCOMPARE(m_sender->of(R::RequestControl).back().speed, max);
    }

    void directionNeedsASteerableWindow()
    {
        select(1, dome());
        FormPTZBallWidget *pad = child<FormPTZBallWidget>("ptzBallWidget");
        // Emitting the pad's signal directly goes round the pad's own enabled state, so the test
        // reaches the panel's check. 14 goes out for channel 1; 15 must not, because channel 0 has
        // no camera to steer.
        emit pad->controlDirection(14);
        m_panel->setSelectedWindow(0, kPlaying, false); // an empty window
        emit pad->controlDirection(15);
        QCOMPARE(m_sender->actions(), QList<int> {14});
    }

    void presetsApplyByNumber()
    {
        select(1, dome());
        answerPresets({{1, QStringLiteral("Gate")}, {3, QString()}});
        QCOMPARE(entries(), (QStringList {QStringLiteral("Gate"), presetText(3)}));
        // Row 1 holds preset number 3. The command has to carry 3, so a mix-up of row and number
        // shows at once.
        child<QComboBox>("comboBoxSubFunction")->setCurrentIndex(1);
        button("pushButtonReply")->click();
        QCOMPARE(m_sender->actions(), QList<int> {33});
        QCOMPARE(m_sender->of(R::RequestControl).back().index, 3);
        // Delete: the preset leaves the list at once; a failed reply reads the list again.
        button("pushButtonDel")->click();
        QCOMPARE(m_sender->of(R::RequestDelPreset).back().index, 3);
        // Checked before a reply to the delete arrives: the list shrinks right away, not on
        // confirmation.
        QCOMPARE(m_panel->presets().size(), 1);
        // The ability reply has already caused one read, so the test counts the difference. The
        // extra read brings back the list as the camera still has it after the refused delete.
        const int reads = int(m_sender->of(R::RequestPresets).size());
        reply(m_sender->last(R::RequestDelPreset), new ParlexDelPTZPresetResponseMessage(), -7011);
        QCOMPARE(int(m_sender->of(R::RequestPresets).size()), reads + 1);
    }

    void applyWithoutAPresetSendsNothing()
    {
        select(1, dome());
        // An answered but empty list: the combo has no entry, so Apply has no preset number to
        // send.
        answerPresets({});
        button("pushButtonReply")->click();
        QVERIFY(m_sender->of(R::RequestControl).empty());
    }

    // An entry's number is the cruise id plus 1. With low and high both 0 the limit of 4 gives ids
    // 0 to 3, shown as 1 to 4. With 2 and 4 the reported range counts instead of the limit: ids 2
    // to 4, shown as 3 to 5.
    void cruisesApplyById_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QList<int>>("actions");
        QTest::newRow("ids 0 to 3 from the limit, named entry")
                << 0 << 0 << QStringList {"1 Round", "2", "3", "4"} << 0 << QList<int> {44};
        // Entry 1 is id 1, for which the reply below holds no cruise, so Apply must stay silent.
        QTest::newRow("unnamed cruise: nothing")
                << 0 << 0 << QStringList {"1 Round", "2", "3", "4"} << 1 << QList<int> {};
        QTest::newRow("lowest id 2")
                << 2 << 4 << QStringList {"3 Round", "4", "5"} << 0 << QList<int> {44};
    }

    void cruisesApplyById()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QStringList, texts);
        QFETCH(int, entry);
        QFETCH(QList<int>, actions);
        select(1, dome(1, 64, low, high, 4));
        answerPresets({{1, QStringLiteral("P1")}});
        // The one cruise gets the lowest id, so it is the first entry in each row.
        answerTours({cruise(low, "Round", 2)});
        chooseFunction(1);
        QCOMPARE(entries(), texts);
        child<QComboBox>("comboBoxSubFunction")->setCurrentIndex(entry);
        button("pushButtonReply")->click();
        QCOMPARE(m_sender->actions(), actions);
        // The command carries the id, not the number shown: "3 Round" is sent as 2.
        if (!actions.isEmpty())
            QCOMPARE(m_sender->of(R::RequestControl).back().index, low);
        // Stop sends 45 even in the row where nothing was applied, so it does not depend on a
        // cruise started from this panel.
        button("pushButtonStopCruise")->click();
        QCOMPARE(m_sender->actions().last(), 45);
    }

    // A changed cruise: the old one is deleted first, the new one added after that reply, and
    // the old one added back when the new one is refused.
    void changedCruiseReplacedInOrder_data()
    {
        QTest::addColumn<int>("deleteCode");
        QTest::addColumn<int>("addCode");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<bool>("addAnswered");
        QTest::newRow("both succeed") << 0 << 0 << QStringList {"Round 2"} << true;
        QTest::newRow("add refused: old cruise restored")
                << 0 << -7009 << QStringList {"Round 2", "Round"} << true;
        QTest::newRow("add unanswered: old cruise restored")
                << 0 << -4010 << QStringList {"Round 2", "Round"} << false;
        // The 0 for the add is not used here: after a refused delete there is no add request to
        // answer.
        QTest::newRow("delete refused: nothing added") << -7011 << 0 << QStringList {} << true;
    }

    void changedCruiseReplacedInOrder()
    {
        QFETCH(int, deleteCode);
        QFETCH(int, addCode);
        QFETCH(QStringList, added);
        QFETCH(bool, addAnswered);
        select(1, dome());
        answerPresets({{1, QStringLiteral("P1")}, {2, QStringLiteral("P2")}});
        answerTours({cruise(0, "Round", 2)});
        chooseFunction(1);
        // Same id and same steps, only the name differs, and that alone counts as a change.
        ParlexTour edited = cruise(0, "Round 2", 2);
        // Stands in for the editor's save. The Q_ARG types must match the slot's parameters, or
        // invokeMethod() finds no slot and nothing runs.
        QMetaObject::invokeMethod(m_panel, "slot_saveData", Q_ARG(int, 0),
                                  Q_ARG(QVariant, QVariant::fromValue(edited)));
        QCOMPARE(int(m_sender->of(R::RequestDelTour).size()), 1);
        // The add has to wait for the reply to the delete, so nothing may be queued yet.
        QVERIFY(m_sender->of(R::RequestAddTour).empty());
        QCOMPARE(m_sender->of(R::RequestDelTour).back().params.at(0).cruise_id, 0);
        reply(m_sender->last(R::RequestDelTour), new ParlexDelPTZTourResponseMessage(), deleteCode);
        // When the delete is refused there is no add request whose handle could be answered.
        // Otherwise just the first add gets a reply; the restoring one stays open.
        if (!m_sender->of(R::RequestAddTour).empty())
            reply(m_sender->last(R::RequestAddTour),
                  addAnswered ? new ParlexAddPTZTourResponseMessage() : nullptr, addCode);
        QStringList names;
        // Names are collected in the order sent, so "Round 2" followed by "Round" also proves that
        // the old cruise comes back after the failed attempt.
        for (const auto &s : m_sender->of(R::RequestAddTour))
            names << s.tourName;
        QCOMPARE(names, added);
        // Two names mean the old cruise was sent again. It must bring its two steps along, not
        // just its name.
        if (names.size() == 2)
            QCOMPARE(int(m_sender->of(R::RequestAddTour).back().points.size()), 2);
    }

    void unchangedCruiseSendsNothing()
    {
        select(1, dome());
        answerPresets({{1, QStringLiteral("P1")}});
        answerTours({cruise(0, "Round", 2)});
        chooseFunction(1);
        // The variant holds a newly built cruise with equal content, so the panel has to compare
        // values rather than identity. A needless delete and add would put a good cruise at risk
        // if the add were refused.
        QMetaObject::invokeMethod(m_panel, "slot_saveData", Q_ARG(int, 0),
                                  Q_ARG(QVariant, QVariant::fromValue(cruise(0, "Round", 2))));
        QVERIFY(m_sender->of(R::RequestDelTour).empty());
        QVERIFY(m_sender->of(R::RequestAddTour).empty());
    }

    void savedPresetIsSent()
    {
        select(1, dome());
        answerPresets({{1, QStringLiteral("Gate")}});
        // The editor hands over the whole list, but one request is expected, for number 2. "Gate"
        // is unchanged and must not be sent again.
        presetList list {PTZPresetInfo(1, 1, QStringLiteral("Gate")),
                         PTZPresetInfo(1, 2, QString())};
        QMetaObject::invokeMethod(m_panel, "slot_saveData", Q_ARG(int, 2),
                                  Q_ARG(QVariant, QVariant::fromValue(list)));
        const auto adds = m_sender->of(R::RequestAddPreset);
        QCOMPARE(int(adds.size()), 1);
        QCOMPARE(adds.back().index, 2);
        // The empty name is filled in before sending, so the camera stores the same text that the
        // list shows.
        QCOMPARE(adds.back().presetName, presetText(2));
        reply(m_sender->last(R::RequestAddPreset), new ParlexAddPTZPresetResponseMessage());
        // No new preset list is answered here: the entry appears on the strength of the add reply
        // alone.
        QCOMPARE(entries(), (QStringList {QStringLiteral("Gate"), presetText(2)}));
    }

    // After a save the editor opens on the saved preset, also when its number differs from
    // its place in the list.
    void editorReopensOnTheSavedPreset()
    {
        select(1, dome());
        answerPresets({{1, QStringLiteral("Gate")}, {3, QStringLiteral("Car park")}});
        QMetaObject::invokeMethod(m_panel, "slot_Edit");
        // Number 2 is last in the list but second in the editor's combo, which goes by number: "1
        // Gate", "2 Lobby", "3 Car park". Using list position 2 as the row would open "3 Car
        // park".
        presetList list {PTZPresetInfo(1, 1, QStringLiteral("Gate")),
                         PTZPresetInfo(1, 3, QStringLiteral("Car park")),
                         PTZPresetInfo(1, 2, QStringLiteral("Lobby"))};
        QMetaObject::invokeMethod(m_panel, "slot_saveData", Q_ARG(int, 2),
                                  Q_ARG(QVariant, QVariant::fromValue(list)));
        reply(m_sender->last(R::RequestAddPreset), new ParlexAddPTZPresetResponseMessage());
        QMetaObject::invokeMethod(m_panel, "slot_Edit");
        auto *combo = m_panel->findChild<QComboBox *>(QStringLiteral("comboBoxPreset"));
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("2 Lobby"));
    }

    // An editor open on one dome closes when another window is selected: it never shows the
    // old channel's presets or cruises for the new one.
    void editorClosesOnAnotherChannel()
    {
        select(1, dome());
        answerPresets({{1, QStringLiteral("Gate")}});
        QMetaObject::invokeMethod(m_panel, "slot_Edit");
        auto *editor = m_panel->findChild<QWidget *>(QStringLiteral("widgetPTZActionList"));
        QVERIFY(editor);
        // isHidden() tells whether the editor itself was hidden, whatever its parents do. The same
        // pointer is checked after the change of channel, so the test expects the widget to be
        // hidden and kept, not deleted.
        QVERIFY(!editor->isHidden());
        select(2, dome());
        QVERIFY(editor->isHidden());
        // Closing this way discards the edit; nothing may be saved to either channel.
        QVERIFY(m_sender->of(R::RequestAddPreset).empty());
    }

    void badRepliesDoNotBreakThePanel()
    {
        // The preset and cruise requests that follow are left open on purpose, to be answered
        // badly below.
        select(1, dome());
        button("pushButtonNorth")->click();
        // Four kinds of bad reply follow: no message, a failure code, a message of the wrong class
        // with code 0, and an unknown handle. None of them is an ability reply, so the buttons
        // must stay enabled.
        reply(m_sender->last(R::RequestControl), nullptr, -4010);
        reply(m_sender->last(R::RequestPresets), new ParlexGetPTZPresetResponseMessage(), -7011);
        reply(m_sender->last(R::RequestTours), new ParlexAddPTZTourResponseMessage(), 0);
        reply(9999, nullptr, 0); // nobody asked
        QVERIFY(button("pushButtonNorth")->isEnabled());
        // The failed reply carried a message, but its content must not be taken as a preset list.
        QVERIFY(m_panel->presets().isEmpty());
    }
};

// Defines its own main(), so this test is a separate program from tst_ptzeditors.cpp.
QTEST_MAIN(TestPtzPanel)
#include "tst_ptzpanel.moc"
