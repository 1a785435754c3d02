// The attendance request manager over a fake sender: what each operation sends, what it does
// to the caches, the signals (also when nothing matched) and the operation-log entries; the
// default names translated only in the copies handed out; the member read page by page and
// its failure when a page fails; the guardian-sync offer; each operation keeping its own
// result when another ran while it waited.

#include "app/i18n/AppTranslationHelper.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "platform/parlex/generated/ParlexCoreMeta.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexSystemMeta.h"
#include "platform/zrp/ZrpTypes.h"
#include "resources/KtResources.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"

#include <functional>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Manager = ZRPClientAttendanceManager;

// Answers requests by class name; records every class sent.
struct FakePlatform
{
    // Class names in the order of arrival, nested requests included. Tests compare it with the
    // exact list they expect, so a superfluous request fails as well as a missing one.
    QStringList sent;
    QHash<QString, int> codes; ///< class -> result code (0 when missing)
    // Optional hook that may inspect the request and write into the answer. It is independent of
    // the result code, so an answer can be filled and still be refused.
    std::function<void(ParlexRequestMessage &, ParlexResponseMessage &)> fill;

    // Stands in for the manager's sender. The request is recorded first, then the hook runs, then
    // the code is looked up; a hook may therefore send another request through the manager and
    // re-enter this operator, with the outer request still listed first.
    int operator()(ParlexRequestMessage &request, ParlexResponseMessage &response)
    {
        const QString name = QString::fromStdString(request.getClassName());
        sent << name;
        if (fill)
            fill(request, response);
        // A class without an entry succeeds, so a test registers only the refusals it needs.
        return codes.value(name, 0);
    }
};

ParlexAttendanceGroup group(int id, const char *name)
{
    ParlexAttendanceGroup g;
    g.set_id(id);
    g.set_attendance_group_name(name);
    return g;
}

// Every rule gets the same two clock times; the tests tell rules apart by id and name only.
ParlexAttendanceTime timeRule(int id, const char *name)
{
    ParlexAttendanceTime t;
    t.set_id(id);
    t.set_time_name(name);
    t.set_clock_in_time(540);
    t.set_clock_out_time(1080);
    return t;
}

// Builds the smallest shift that refers to a time rule: one day entry, number 1, holding the
// single rule id passed in.
ST_MSGAttendanceShift shift(int id, const char *name, int ruleId)
{
    ST_MSGAttendanceShift s;
    s.shift_record.set_id(id);
    s.shift_record.set_attendance_class_name(name);
    ST_MSGAttendanceShiftDay d;
    d.day_number = 1;
    d.time_rule_ids = {ruleId};
    s.day_entries.push_back(d);
    return s;
}

// Flattens groups to "id=name" lines so that one comparison covers both fields and a failure
// prints readable text.
QStringList groupNames(const std::vector<ParlexAttendanceGroup> &groups)
{
    QStringList out;
    for (const ParlexAttendanceGroup &g : groups)
        out << QString::number(g.get_id()) + QLatin1Char('=') +
                        QString::fromStdString(g.get_attendance_group_name());
    // Sorted as text, so "12=" comes before "3=". Expected lists must be sorted in the same way
    // before they are compared, and the order inside the cache is not checked.
    out.sort();
    return out;
}

QStringList ruleNames(const std::vector<ParlexAttendanceTime> &rules)
{
    QStringList out;
    for (const ParlexAttendanceTime &t : rules)
        out << QString::number(t.get_id()) + QLatin1Char('=') +
                        QString::fromStdString(t.get_time_name());
    out.sort();
    return out;
}

// Unlike the group and rule helpers this one keeps the order of the list. Two shifts share id 3,
// and only their position shows which of them an operation touched.
QStringList shiftIds(const std::vector<ST_MSGAttendanceShift> &shifts)
{
    QStringList out;
    for (const ST_MSGAttendanceShift &s : shifts)
        out << QString::number(s.shift_record.get_id()) + QLatin1Char('=') +
                        QString::fromStdString(s.shift_record.get_attendance_class_name());
    return out;
}

// One operation of the table: what it does, and what must follow.
struct Operation
{
    const char *name;
    // Builds the request, calls the manager and returns its result, which must be true exactly
    // when the fake's code is 0.
    std::function<bool(Manager *)> run;
    // The one request class the operation may send; it is also the key under which the code is
    // registered with the fake.
    const char *sentClass;
    int code; ///< the fake platform's answer
    // The three signal counts are exact, so a 0 states that the signal must stay silent.
    int groupSignals;
    int timeRuleSignals;
    int personSignals;
    QStringList log; ///< "option:note"
    QStringList groups; ///< cache afterwards
    QStringList rules;
    // Compared in cache order, whereas the groups and rules above are compared sorted.
    QStringList shifts;
};

// Built on the first call and kept, because the data function and the test function both come here
// and address a row by its index. The order of the rows must not change in between.
std::vector<Operation> &operationTable()
{
    static std::vector<Operation> ops;
    if (!ops.empty())
        return ops;
    // The caches as the loaders leave them, seen through the getters: the default records are
    // loaded under their keys but read back as English text, so these lists hold only while the
    // language is English.
    const QStringList groups0 {"1=Default group", "2=Office"};
    const QStringList rules0 {"1=Default time rule", "5=Night"};
    // Id 3 occurs twice on purpose, first and last, so that the modify and delete rows can show
    // that only the first match is touched.
    const QStringList shifts0 {"3=Default shift", "4=Rota", "3=Copy"};
    // The new id is put into the response beforehand, because no hook is set during these rows and
    // the fake leaves the answer as it is. The manager must cache the group under that 9, with the
    // name taken from the request.
    ops.push_back({"add group",
                   [](Manager *m) {
                       ParlexAddAttendanceGroupRequestMessage req;
                       req.setName("Yard");
                       ParlexAddAttendanceGroupResponseMessage resp;
                       resp.id = 9;
                       return m->addAttendanceGroup(req, resp);
                   },
                   "ParlexAddAttendanceGroupRequestMessage",
                   0,
                   1,
                   0,
                   0,
                   {"30:Yard"},
                   groups0 + QStringList {"9=Yard"},
                   rules0,
                   shifts0});
    // The same request with a refusal: no signal, no log entry and no new group may follow.
    ops.push_back({"add group refused",
                   [](Manager *m) {
                       ParlexAddAttendanceGroupRequestMessage req;
                       req.setName("Yard");
                       ParlexAddAttendanceGroupResponseMessage resp;
                       return m->addAttendanceGroup(req, resp);
                   },
                   "ParlexAddAttendanceGroupRequestMessage",
                   ZRP_ERR_INVALID_PARAM,
                   0,
                   0,
                   0,
                   {},
                   groups0,
                   rules0,
                   shifts0});
    // The renamed record replaces the cached one with the same id. A rename raises the group
    // signal but, unlike an add or a delete, writes no log entry.
    ops.push_back({"rename group",
                   [](Manager *m) {
                       ParlexSetAttendanceGroupRequestMessage req;
                       req.setAttendanceGroup(group(2, "Front office"));
                       ParlexSetAttendanceGroupResponseMessage resp;
                       return m->setAttendanceGroup(req, resp);
                   },
                   "ParlexSetAttendanceGroupRequestMessage",
                   0,
                   1,
                   0,
                   0,
                   {},
                   {"1=Default group", "2=Front office"},
                   rules0,
                   shifts0});
    // Id 77 is not in the cache. The platform accepted the change, so the signal still goes out,
    // but no record is created for it.
    ops.push_back({"rename an uncached group",
                   [](Manager *m) {
                       ParlexSetAttendanceGroupRequestMessage req;
                       req.setAttendanceGroup(group(77, "Ghost"));
                       ParlexSetAttendanceGroupResponseMessage resp;
                       return m->setAttendanceGroup(req, resp);
                   },
                   "ParlexSetAttendanceGroupRequestMessage",
                   0,
                   1,
                   0,
                   0,
                   {},
                   groups0,
                   rules0,
                   shifts0});
    // One known and one unknown id in the same request give one signal but two log entries. The
    // entry for group 1 carries the translated name, not its key, and the one for 77 has an empty
    // note because there is no cached name to take.
    ops.push_back({"delete groups",
                   [](Manager *m) {
                       ParlexDelAttendanceGroupRequestMessage req;
                       req.setListID({1, 77});
                       ParlexDelAttendanceGroupResponseMessage resp;
                       return m->delAttendanceGroup(req, resp);
                   },
                   "ParlexDelAttendanceGroupRequestMessage",
                   0,
                   1,
                   0,
                   0,
                   {"31:Default group", "31:"},
                   {"2=Office"},
                   rules0,
                   shifts0});
    // An empty id list is still sent and still raises the signal; with nothing to name, the log
    // stays empty.
    ops.push_back({"delete no group",
                   [](Manager *m) {
                       ParlexDelAttendanceGroupRequestMessage req;
                       ParlexDelAttendanceGroupResponseMessage resp;
                       return m->delAttendanceGroup(req, resp);
                   },
                   "ParlexDelAttendanceGroupRequestMessage",
                   0,
                   1,
                   0,
                   0,
                   {},
                   groups0,
                   rules0,
                   shifts0});
    // The request carries -99999 as the rule's id, while the answer says 8. The cached copy must
    // take the id from the answer, otherwise the new rule could not be found later.
    ops.push_back({"add time rule",
                   [](Manager *m) {
                       ParlexAddAttendanceTimeRuleRequestMessage req;
                       req.setAttendanceTimeInfo(timeRule(-99999, "Late"));
                       ParlexAddAttendanceTimeRuleResponseMessage resp;
                       resp.id = 8;
                       return m->addAttendanceTimeRule(req, resp);
                   },
                   "ParlexAddAttendanceTimeRuleRequestMessage",
                   0,
                   0,
                   1,
                   0,
                   {"30:Late"},
                   groups0,
                   rules0 + QStringList {"8=Late"},
                   shifts0});
    // The same rule as for groups: an accepted change to an unknown id raises the signal without
    // adding a record.
    ops.push_back({"modify an uncached time rule",
                   [](Manager *m) {
                       ParlexSetAttendanceTimeRuleRequestMessage req;
                       req.setAttendanceTimeInfo(timeRule(66, "Ghost"));
                       ParlexSetAttendanceTimeRuleResponseMessage resp;
                       return m->setAttendanceTimeRule(req, resp);
                   },
                   "ParlexSetAttendanceTimeRuleRequestMessage",
                   0,
                   0,
                   1,
                   0,
                   {},
                   groups0,
                   rules0,
                   shifts0});
    // Rule 5 is cached, so a premature update would show up as "5=Night 2". The old name must
    // survive because the platform refused.
    ops.push_back({"modify time rule in conflict",
                   [](Manager *m) {
                       ParlexSetAttendanceTimeRuleRequestMessage req;
                       req.setAttendanceTimeInfo(timeRule(5, "Night 2"));
                       ParlexSetAttendanceTimeRuleResponseMessage resp;
                       return m->setAttendanceTimeRule(req, resp);
                   },
                   "ParlexSetAttendanceTimeRuleRequestMessage",
                   -6216,
                   0,
                   0,
                   0,
                   {},
                   groups0,
                   rules0,
                   shifts0});
    // The first loaded shift refers to rule 1, yet the delete goes through: the manager does not
    // stop it on its own account, it follows the code the platform returns. The log note again
    // holds the translated name.
    ops.push_back({"delete time rule",
                   [](Manager *m) {
                       ParlexDelAttendanceTimeRuleRequestMessage req;
                       req.addID(1);
                       ParlexDelAttendanceTimeRuleResponseMessage resp;
                       return m->delAttendanceTimeRule(req, resp);
                   },
                   "ParlexDelAttendanceTimeRuleRequestMessage",
                   0,
                   0,
                   1,
                   0,
                   {"31:Default time rule"},
                   groups0,
                   {"5=Night"},
                   shifts0});
    // The same delete answered with -3981. The cached rule stays, and neither the signal nor the
    // log entry is produced.
    ops.push_back({"delete time rule in use",
                   [](Manager *m) {
                       ParlexDelAttendanceTimeRuleRequestMessage req;
                       req.addID(1);
                       ParlexDelAttendanceTimeRuleResponseMessage resp;
                       return m->delAttendanceTimeRule(req, resp);
                   },
                   "ParlexDelAttendanceTimeRuleRequestMessage",
                   -3981,
                   0,
                   0,
                   0,
                   {},
                   groups0,
                   rules0,
                   shifts0});
    // Shifts differ from groups and time rules here: an add raises none of the three watched
    // signals and writes no log entry. The new shift goes to the end of the list under the id from
    // the answer.
    ops.push_back({"add shift",
                   [](Manager *m) {
                       ParlexAddAttendanceShiftRequestMessage req;
                       req.setAttendanceShift(shift(-99999, "Weekend", 5));
                       ParlexAddAttendanceShiftResponseMessage resp;
                       resp.id = 12;
                       return m->addAttendanceShift(req, resp);
                   },
                   "ParlexAddAttendanceShiftRequestMessage",
                   0,
                   0,
                   0,
                   0,
                   {},
                   groups0,
                   rules0,
                   shifts0 + QStringList {"12=Weekend"}});
    // Two shifts in one request. The first replaces the leading entry of id 3 and leaves "3=Copy"
    // alone; the second has an id that is not cached and is dropped without an error.
    ops.push_back({"modify shifts: the first of an id only",
                   [](Manager *m) {
                       ParlexSetAttendanceShiftRequestMessage req;
                       req.addAttendanceShift(shift(3, "Day", 1));
                       req.addAttendanceShift(shift(40, "Unlisted", 1));
                       ParlexSetAttendanceShiftResponseMessage resp;
                       return m->setAttendanceShift(req, resp);
                   },
                   "ParlexSetAttendanceShiftRequestMessage",
                   0,
                   0,
                   0,
                   0,
                   {},
                   groups0,
                   rules0,
                   {"3=Day", "4=Rota", "3=Copy"}});
    // Removes the leading entry of id 3 only, so a second shift of that id is still listed after a
    // successful delete.
    ops.push_back({"delete shift: the first of an id only",
                   [](Manager *m) {
                       ParlexDelAttendanceShiftRequestMessage req;
                       req.addID(3);
                       ParlexDelAttendanceShiftResponseMessage resp;
                       return m->delAttendanceShift(req, resp);
                   },
                   "ParlexDelAttendanceShiftRequestMessage",
                   0,
                   0,
                   0,
                   0,
                   {},
                   groups0,
                   rules0,
                   {"4=Rota", "3=Copy"}});
    // Membership is not held in any of the three caches compared here, so the person signal is the
    // only visible effect.
    ops.push_back({"set members",
                   [](Manager *m) {
                       ParlexSetAttendanceArchiveRequestMessage req;
                       req.group_id = 2;
                       req.setArchiveList({4, 5});
                       ParlexSetAttendanceArchiveResponseMessage resp;
                       return m->setAttendanceArchive(req, resp);
                   },
                   "ParlexSetAttendanceArchiveRequestMessage",
                   0,
                   0,
                   0,
                   1,
                   {},
                   groups0,
                   rules0,
                   shifts0});
    // A refused member write must not raise the person signal.
    ops.push_back({"set members refused",
                   [](Manager *m) {
                       ParlexSetAttendanceArchiveRequestMessage req;
                       req.group_id = 2;
                       ParlexSetAttendanceArchiveResponseMessage resp;
                       return m->setAttendanceArchive(req, resp);
                   },
                   "ParlexSetAttendanceArchiveRequestMessage",
                   -3982,
                   0,
                   0,
                   0,
                   {},
                   groups0,
                   rules0,
                   shifts0});
    // The size check is part of the returned result, so the row fails if the accepted add changes
    // the cached list, which holds the single holiday from the loader.
    ops.push_back({"holiday changes leave the holiday list",
                   [](Manager *m) {
                       ParlexAddAttendanceHolidaysRequestMessage req;
                       ParlexAddAttendanceHolidaysResponseMessage resp;
                       return m->addAttendanceHolidays(req, resp) &&
                               m->getAllAttendanceHolidays().size() == 1;
                   },
                   "ParlexAddAttendanceHolidaysRequestMessage",
                   0,
                   0,
                   0,
                   0,
                   {},
                   groups0,
                   rules0,
                   shifts0});
    // The fake writes nothing into the answer, so the schedule still has the id -99999 after a
    // successful call. The caches and signals are not involved.
    ops.push_back({"group schedule through the common bases",
                   [](Manager *m) {
                       ParlexGetAttendanceGroupScheduleRequestMessage req;
                       req.group_id = 2;
                       ParlexGetAttendanceGroupScheduleResponseMessage resp;
                       return m->attendanceGroupScheduleRequest(req, resp) &&
                               resp.schedule.get_id() == -99999;
                   },
                   "ParlexGetAttendanceGroupScheduleRequestMessage",
                   0,
                   0,
                   0,
                   0,
                   {},
                   groups0,
                   rules0,
                   shifts0});
    return ops;
}

} // namespace

class TestAttendanceManager : public QObject
{
    Q_OBJECT

private:
    // Reached through the installed sender, which captures this object; a change to its codes or
    // hook therefore takes effect with the next request.
    FakePlatform m_fake;
    // Filled by the log sink as "option:note" lines and emptied before each test.
    QStringList m_log;
    Manager *m = nullptr;

    // Fills the caches through the loaders: two groups (one the default), two time rules (one
    // the default), three shifts (two of id 3) and one holiday.
    void loadCaches()
    {
        // One hook serves all four loaders. The cast to the wrong answer type yields null, so each
        // answer gets only its own list. The default records are given as keys, in the form the
        // platform would send them, so that the translation in the getters can be tested.
        m_fake.fill = [](ParlexRequestMessage &, ParlexResponseMessage &response) {
            if (auto *g = dynamic_cast<ParlexGetAttendanceGroupResponseMessage *>(&response))
                g->group_list = {group(1, "TK_DefaultGroup"), group(2, "Office")};
            if (auto *t = dynamic_cast<ParlexGetAttendanceTimeRuleResponseMessage *>(&response))
                t->time_rule_list = {timeRule(1, "TK_TimeName.Default"), timeRule(5, "Night")};
            if (auto *s = dynamic_cast<ParlexGetAttendanceShiftResponseMessage *>(&response))
                s->shift_list = {shift(3, "TK_DefaultFrequency", 1), shift(4, "Rota", 5),
                                 shift(3, "Copy", 5)};
            if (auto *h = dynamic_cast<ParlexGetAttendanceHolidaysResponseMessage *>(&response)) {
                ParlexAttendanceHoliday holiday;
                holiday.set_id(1);
                holiday.set_holiday_name("TK_DefaultGroup");
                h->holidays = {holiday};
            }
        };
        m->initAttendanceGroup();
        m->initAttendanceTimeRule();
        m->initAttendanceShift();
        m->initAttendanceHolidays();
        // From here on answers are left untouched unless a test installs its own hook.
        m_fake.fill = nullptr;
        // The loaders' own requests are dropped, so that a test can compare the list with just the
        // classes it caused.
        m_fake.sent.clear();
        m_fake.codes.clear();
    }

private slots:
    // Runs once, before the first test. The sender has to be in place before the first load, since
    // init() already sends requests.
    void initTestCase()
    {
        ktInitResources();
        // The expected names, such as "Default group", are the English texts, so the language must
        // not depend on the machine.
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
        // The lambda calls the member itself. Handing over a copy of the fake would record the
        // requests in that copy, where the tests could not see them.
        Manager::setSender(
                [this](ParlexRequestMessage &q, ParlexResponseMessage &r) { return m_fake(q, r); });
        // Joins the two arguments into one line, so option 30 with the note "Yard" becomes
        // "30:Yard".
        Manager::setUserLogSink([this](int option, const QString &note) {
            m_log << QStringLiteral("%1:%2").arg(option).arg(note);
        });
        m = Manager::instance();
        // There is one manager for the whole run, so its caches, last error code and paging
        // figures carry over from one test to the next unless they are reset.
        QCOMPARE(Manager::instance(), m);
    }

    // Runs before each test function and also before each row of a data-driven one.
    void init()
    {
        loadCaches();
        // Cleared after the loading, so that nothing logged up to this point counts for the test.
        m_log.clear();
    }

    // Passes only the row number. The operation itself holds functions and lists and is fetched
    // again from the shared table in the test.
    void operations_data()
    {
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < operationTable().size(); ++i)
            QTest::newRow(operationTable()[i].name) << int(i);
    }

    // Checks one operation in full: its result, the single request, the last error code, the
    // signal counts, the log and then the caches.
    void operations()
    {
        QFETCH(int, row);
        const Operation &op = operationTable()[size_t(row)];
        // The spies must exist before the operation runs. The counts are read without running the
        // event loop, so the signals have to be emitted before the call returns.
        QSignalSpy groupSpy(m, &Manager::updateAttendanceGroup);
        QSignalSpy ruleSpy(m, &Manager::updateTimeRule);
        QSignalSpy personSpy(m, &Manager::updateAttendancePerson);
        // Registering 0 has the same effect as registering nothing, so accepted and refused rows
        // need no separate handling.
        m_fake.codes.insert(QString::fromLatin1(op.sentClass), op.code);

        QCOMPARE(op.run(m), op.code == 0);
        QCOMPARE(m_fake.sent, QStringList {QString::fromLatin1(op.sentClass)});
        QCOMPARE(m->getLastErrorCode(), op.code);
        QCOMPARE(groupSpy.count(), op.groupSignals);
        QCOMPARE(ruleSpy.count(), op.timeRuleSignals);
        QCOMPARE(personSpy.count(), op.personSignals);
        QCOMPARE(m_log, op.log);
        // The table outlives the test and is read-only here, so copies are sorted instead of the
        // originals.
        QStringList groups = op.groups;
        groups.sort();
        QStringList rules = op.rules;
        rules.sort();
        QCOMPARE(groupNames(m->getAllAttendanceGroup()), groups);
        QCOMPARE(ruleNames(m->getAllAttendanceTimeRule()), rules);
        QCOMPARE(shiftIds(m->getAllAttendanceShift()), op.shifts);
    }

    // Complements the table row for adding a time rule: the lookup by id must work with the id
    // from the answer, not with the -99999 of the request.
    void addedTimeRuleFoundUnderItsNewId()
    {
        ParlexAddAttendanceTimeRuleRequestMessage req;
        req.setAttendanceTimeInfo(timeRule(-99999, "Late"));
        ParlexAddAttendanceTimeRuleResponseMessage resp;
        resp.id = 31;
        QVERIFY(m->addAttendanceTimeRule(req, resp));
        ParlexAttendanceTime found;
        QVERIFY(m->findAttendanceTimeRule(31, found));
        QCOMPARE(found.get_id(), 31);
        // Guards against a lookup that reports success for an id nobody added.
        QVERIFY(!m->findAttendanceTimeRule(32, found));
    }

    // The caches keep the keys: another language gives another text, the copies never carry
    // the key, and the key goes to no one but the platform.
    void defaultNamesTranslatedInCopies()
    {
        QCOMPARE(groupNames(m->getAllAttendanceGroup()),
                 (QStringList {"1=Default group", "2=Office"}));
        ST_MSGAttendanceShift s;
        // Two cached shifts have id 3. Getting the default one and not "Copy" shows that the
        // lookup returns the first match.
        QVERIFY(m->findAttendanceShift(3, s));
        QCOMPARE(s.shift_record.get_attendance_class_name(), std::string("Default shift"));
        ParlexAttendanceTime t;
        QVERIFY(m->findAttendanceTimeRule(1, t));
        QCOMPARE(t.get_time_name(), std::string("Default time rule"));
        // Holidays are handed out as they are.
        QCOMPARE(m->getAllAttendanceHolidays().at(0).get_holiday_name(),
                 std::string("TK_DefaultGroup"));

        // The caches are not reloaded after the switch. The Chinese text can appear only if the
        // cache still holds the key and the translation happens at each read.
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
        QVERIFY(groupNames(m->getAllAttendanceGroup())
                        .contains(QStringLiteral("1=") + QString::fromUtf8("默认考勤组")));
        QVERIFY(m->findAttendanceTimeRule(1, t));
        QCOMPARE(QString::fromStdString(t.get_time_name()), QString::fromUtf8("默认时间段"));
        // The language is global to the process, and later tests compare with English names.
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);

        // A name equal to a key of another record kind stays as it is.
        QCOMPARE(Manager::groupDisplayName("TK_DefaultFrequency"),
                 QStringLiteral("TK_DefaultFrequency"));
        // The same key is translated when asked for as a shift name, so the difference lies in the
        // record kind and not in the key.
        QCOMPARE(Manager::shiftDisplayName("TK_DefaultFrequency"), QStringLiteral("Default shift"));
    }

    void loadersKeepOrEmpty()
    {
        // No hook is set, so the answers would carry empty lists besides the refusals. The two
        // groups and three shifts counted below can therefore only come from the earlier load.
        m_fake.codes.insert(QStringLiteral("ParlexGetAttendanceGroupRequestMessage"), -4010);
        m_fake.codes.insert(QStringLiteral("ParlexGetAttendanceHolidaysRequestMessage"), -4010);
        m_fake.codes.insert(QStringLiteral("ParlexGetAttendanceShiftRequestMessage"), -4010);
        m->initAttendanceGroup();
        m->initAttendanceHolidays();
        m->initAttendanceShift();
        // A failed group or shift load keeps what was there; a failed holiday load empties.
        QCOMPARE(m->getAllAttendanceGroup().size(), size_t(2));
        QCOMPARE(m->getAllAttendanceShift().size(), size_t(3));
        QVERIFY(m->getAllAttendanceHolidays().empty());
    }

    // Members are read 500 at a time; a page that fails makes the read fail with its code.
    void membersReadInPages_data()
    {
        QTest::addColumn<int>("members");
        // Pages count from 1, so 0 means that no page fails.
        QTest::addColumn<int>("failingPage");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("requests");
        // Members appended by the read, without the entry already in the vector. Pages read before
        // a failure stay in it.
        QTest::addColumn<int>("read");
        // 1,200 members make pages of 500, 500 and 200, hence three requests.
        QTest::newRow("1,200 members") << 1200 << 0 << true << 3 << 1200;
        // Exactly one full page: the announced total is reached, so no second, empty page is asked
        // for.
        QTest::newRow("500 members") << 500 << 0 << true << 1 << 500;
        // A total of 0 is a success after one request, unlike an empty page when members were
        // announced.
        QTest::newRow("empty group") << 0 << 0 << true << 1 << 0;
        // The failing request is counted too, so two requests, and the 500 members of the first
        // page remain in the output.
        QTest::newRow("second page fails") << 1200 << 2 << false << 2 << 500;
        QTest::newRow("first page fails") << 1200 << 1 << false << 1 << 0;
        QTest::newRow("last page fails") << 1200 << 3 << false << 3 << 1000;
    }

    // Installs a sender of its own that plays a group of the given size and can refuse one page.
    void membersReadInPages()
    {
        QFETCH(int, members);
        QFETCH(int, failingPage);
        QFETCH(bool, ok);
        QFETCH(int, requests);
        QFETCH(int, read);
        QList<int> pages;
        int currentCode = 0;
        Manager::setSender([&](ParlexRequestMessage &q, ParlexResponseMessage &r) {
            auto &req = dynamic_cast<ParlexGetAttendanceArchiveRequestMessage &>(q);
            auto &resp = dynamic_cast<ParlexGetAttendanceArchiveResponseMessage &>(r);
            pages << req.page_number;
            // A wrong group or page size is answered with an error, so a slip in the manager's
            // request surfaces as a failed read.
            if (req.group_id != 4 || req.page_size != 500)
                return int(ZRP_ERR_INVALID_PARAM);
            // The refusal is also noted in currentCode, to be compared later with the manager's
            // last error code.
            if (req.page_number == failingPage)
                return currentCode = -4010;
            // The total is repeated on every page and is independent of how many entries that page
            // holds.
            resp.total_member_count = members;
            // Zero-based positions of the page: for page 3 of 1,200 members it runs from 1000 to
            // 1199, and the ids given are 1001 to 1200.
            for (int i = (req.page_number - 1) * 500; i < qMin(members, req.page_number * 500);
                 ++i) {
                ST_MSGAttendanceArchive a;
                a.archive_id = i + 1;
                resp.member_entries.push_back(a);
            }
            return 0;
        });
        std::vector<ST_MSGAttendanceArchive> out(1); // appended to, never emptied
        const bool done = m->getAllAttendanceArchive(4, out);
        // Put back before any check, because a failing check leaves the function at once and the
        // temporary sender refers to local variables that would then be gone.
        Manager::setSender(
                [this](ParlexRequestMessage &q, ParlexResponseMessage &r) { return m_fake(q, r); });
        QCOMPARE(done, ok);
        QCOMPARE(pages.size(), requests);
        // One more than was read, for the entry the vector started with.
        QCOMPARE(int(out.size()), read + 1);
        if (!ok)
            QCOMPARE(m->getLastErrorCode(), currentCode);
        // With nothing read the last element is the initial one, which has no id to compare.
        // Otherwise the ids run from 1 without gaps, so the last id equals the number read, for
        // instance 1000 when the third page fails.
        if (read > 0)
            QCOMPARE(out.back().archive_id, read);
    }

    // A platform that announces more members than it hands out ends the read as failed
    // instead of asking again and again.
    void memberReadEndsOnAnEmptyPage()
    {
        int asked = 0;
        Manager::setSender([&](ParlexRequestMessage &, ParlexResponseMessage &r) {
            ++asked;
            // Ten members announced, none delivered, and the request itself succeeds. The manager
            // has to notice the contradiction by itself.
            dynamic_cast<ParlexGetAttendanceArchiveResponseMessage &>(r).total_member_count = 10;
            return 0;
        });
        std::vector<ST_MSGAttendanceArchive> out;
        QVERIFY(!m->getAllAttendanceArchive(1, out));
        Manager::setSender(
                [this](ParlexRequestMessage &q, ParlexResponseMessage &r) { return m_fake(q, r); });
        // One request is enough to decide; asking for the same members again would never reach the
        // total.
        QCOMPARE(asked, 1);
        // The platform returned 0, so this code is set by the manager.
        QCOMPARE(m->getLastErrorCode(), int(ZRP_ERR_NO_DATA));
    }

    void pagingFiguresKept()
    {
        // The figures agree with each other: 170 entries at 50 a page fill three pages and leave
        // 20 for a fourth. The request is sent as constructed, so the 3 can only come from the
        // answer.
        m_fake.fill = [](ParlexRequestMessage &, ParlexResponseMessage &r) {
            auto &resp = dynamic_cast<ParlexGetAttendanceArchiveDetailResponseMessage &>(r);
            resp.page_number = 3;
            resp.page_count = 4;
            resp.page_size = 50;
            resp.total_count = 170;
        };
        ParlexGetAttendanceArchiveDetailRequestMessage req;
        ParlexGetAttendanceArchiveDetailResponseMessage resp;
        QVERIFY(m->getAttendanceArchiveDetail(req, resp));
        QCOMPARE(m->getPageInfo().pageNumber, 3);
        QCOMPARE(m->getPageInfo().pageCount, 4);
        QCOMPARE(m->getPageInfo().pageSize, 50);
        QCOMPARE(m->getPageInfo().totalCount, 170);
    }

    // The offer needs three things at once: an accepted request, the key in the table and a value
    // other than 0. Each negative row breaks just one of them.
    void customizationFunc_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("offered");
        QTest::newRow("offered") << 0 << true << 1 << true;
        QTest::newRow("value 0") << 0 << true << 0 << false;
        QTest::newRow("key absent") << 0 << false << 1 << false;
        // The table still arrives with the key set to 1, so only the result code can turn the
        // offer down.
        QTest::newRow("request fails") << -4011 << true << 1 << false;
    }

    void customizationFunc()
    {
        QFETCH(int, code);
        QFETCH(bool, present);
        QFETCH(int, value);
        QFETCH(bool, offered);
        m_fake.codes.insert(QStringLiteral("ParlexGetCustomizationFuncRequestMessage"), code);
        // This hook refers to local variables and stays installed after the test; init() replaces
        // it before the next request is sent. A failed check inside it leaves only the hook, but
        // still marks the test as failed.
        m_fake.fill = [&](ParlexRequestMessage &q, ParlexResponseMessage &r) {
            auto &req = dynamic_cast<ParlexGetCustomizationFuncRequestMessage &>(q);
            QCOMPARE(req.page_number, 1);
            QCOMPARE(req.page_size, 100);
            auto &resp = dynamic_cast<ParlexGetCustomizationFuncResponseMessage &>(r);
            // Always present, so that a table with some other function in it is not taken for the
            // offer.
            resp.function_table["Func_Other"] = 1;
            if (present)
                resp.function_table["Func_GuardianSync"] = value;
        };
        QCOMPARE(m->getCustomizationFunc(), offered);
    }

    // While an operation waits, the event loop may run another one, which fails: the first
    // still reads and keeps its own result.
    void eachOperationKeepsItsOwnCode()
    {
        bool nested = false;
        m_fake.fill = [&](ParlexRequestMessage &q, ParlexResponseMessage &) {
            // The inner request passes through this same hook. The flag and the class check make
            // it return at once, so the nesting stops at one level.
            if (nested || q.getClassName() != "ParlexSetAttendanceArchiveRequestMessage")
                return;
            nested = true;
            ParlexGetAttendanceShiftRequestMessage inner;
            ParlexGetAttendanceShiftResponseMessage innerResp;
            // This failure leaves -4011 as the manager's last error code while the outer operation
            // is still under way.
            QVERIFY(!m->getAttendanceShift(inner, innerResp));
        };
        m_fake.codes.insert(QStringLiteral("ParlexGetAttendanceShiftRequestMessage"), -4011);
        ParlexSetAttendanceArchiveRequestMessage req;
        ParlexSetAttendanceArchiveResponseMessage resp;
        // The outer result has to come from its own answer. Reading the shared last error code
        // after the wait would turn this success into the inner failure.
        QVERIFY(m->setAttendanceArchive(req, resp));
        QVERIFY(nested);
        // The outer operation finishes last, so its 0 replaces the code of the inner one.
        QCOMPARE(m->getLastErrorCode(), 0);
    }

    // An answer that arrives with a refusal in it is a failure like a refused call: nothing
    // cached, no signal, no log entry, no paging figures, and the refusal kept.
    void refusalInTheAnswerFails()
    {
        m_fake.fill = [](ParlexRequestMessage &, ParlexResponseMessage &r) {
            // The send itself returns 0, since no code is registered; the refusal exists only
            // inside the answer.
            r.setCode(-4010);
            // The rest of the answer looks like a success, with an id and paging figures, so that
            // any use of it would be noticed below.
            if (auto *added = dynamic_cast<ParlexAddAttendanceGroupResponseMessage *>(&r))
                added->id = 9;
            if (auto *paged = dynamic_cast<ParlexGetAttendanceDetailResponseMessage *>(&r)) {
                paged->page_number = 2;
                paged->total_count = 40;
            }
        };
        QSignalSpy groupSpy(m, &Manager::updateAttendanceGroup);
        const QStringList groupsBefore = groupNames(m->getAllAttendanceGroup());
        // The manager is shared by all tests and may still hold the figures of an earlier one,
        // such as page 3 of 170 entries. The checks at the end rely on starting from 0.
        m->setPageInfo(ZrpPageInfo());

        ParlexAddAttendanceGroupRequestMessage add;
        add.name = "Night shift";
        ParlexAddAttendanceGroupResponseMessage added;
        QVERIFY(!m->addAttendanceGroup(add, added));
        QCOMPARE(m->getLastErrorCode(), -4010);
        ParlexGetAttendanceHolidaysRequestMessage holidays;
        ParlexGetAttendanceHolidaysResponseMessage holidaysAnswer;
        // The add has just left -4010 behind. Without the reset the next check would pass even if
        // the holiday request set no code.
        m->setLastErrorCode(0);
        QVERIFY(!m->getAttendanceHolidays(holidays, holidaysAnswer));
        QCOMPARE(m->getLastErrorCode(), -4010);
        ParlexGetAttendanceDetailRequestMessage detail;
        ParlexGetAttendanceDetailResponseMessage detailAnswer;
        QVERIFY(!m->getAttendanceDetail(detail, detailAnswer));

        QCOMPARE(groupNames(m->getAllAttendanceGroup()), groupsBefore);
        QCOMPARE(groupSpy.count(), 0);
        QVERIFY(m_log.isEmpty());
        // The refused detail answer carried page 2 and a total of 40; neither may reach the stored
        // figures.
        QCOMPARE(m->getPageInfo().pageNumber, 0);
        QCOMPARE(m->getPageInfo().totalCount, 0);
        m_fake.fill = nullptr;
    }

    // The device-parameter manager asks for attendance points through this manager.
    void attendancePointsForTheDeviceManager()
    {
        ParlexDevice device;
        device.set_id(1);
        std::vector<ParlexDevice> devices {device};
        QVERIFY(ZRPClientDeviceParamManager::instance()->filterAttendanceDevices(devices));
        // The fake is installed in the attendance manager, so finding this single class here shows
        // that the other manager's request went through it.
        QCOMPARE(
                m_fake.sent,
                QStringList {QStringLiteral("ParlexGetAttendanceMapDeviceStrategyRequestMessage")});
        // The vector is filtered in place. The answer names no attendance point, so device 1 is
        // removed, and an empty result still counts as success.
        QVERIFY(devices.empty());
    }
};

QTEST_MAIN(TestAttendanceManager)
#include "tst_attendancemanager.moc"
