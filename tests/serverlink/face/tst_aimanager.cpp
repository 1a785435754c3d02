// The face request manager against platformd: analysis-server logins and lost links, person
// groups and plate libraries as trees, paged archive loads, persons and types, strategies,
// over-temperature alarms and the searches of the analysis servers.

#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "platform/parlex/generated/ParlexThermalMeta.h"
#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpTypes.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QSignalSpy>
#include <QtTest>

// Runs the one ZRPClientAIManager against a platformd started once for the whole class, and checks
// results, last error, caches, signals and log entries after real requests. initTestCase() seeds,
// logs in and fetches the manager; cleanup() resets faults and log after each test, but neither
// the platform's data nor the manager's caches. Qt Test runs the slots in the order they are
// declared, so what one test creates or deletes is still there for the next. Fixed counts such as
// 650 archives or 20 alarms rest on the seed.
class TestAIManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    // Not owned: instance() hands out the one manager, and this class never deletes it.
    ZRPClientAIManager *m_ai = nullptr;
    // Filled by the log sink with option and detail of the logged operations; the tests expect 30
    // after a create and 31 after a delete.
    QList<QPair<int, QString>> m_log;

    // Logs the operator in as "localhost": analysis servers listed as 127.0.0.1 are then
    // reached under that name.
    bool login()
    {
        return ZrpClient::instance()->login(QStringLiteral("localhost"), m_pd.centralPort(),
                                            QString::fromStdString(m_pd.adminUser()),
                                            QString::fromStdString(m_pd.adminPassword()));
    }

    // Scans the cached groups and returns a copy of the first one with that name. Without a match
    // the result is a default-constructed group, so the caller checks get_id() > 0 before using
    // it.
    ParlexPersonGroup cachedGroupNamed(const QString &name)
    {
        for (const ParlexPersonGroup &g : m_ai->getPersonGroupList())
            if (QString::fromStdString(g.get_group_name()) == name)
                return g;
        return ParlexPersonGroup();
    }

private slots:
    void initTestCase()
    {
        PlatformdFixture::Options o;
        // Has to be set before start(). Libraries 2, 3 and 4 then hold 217, 217 and 216 archives,
        // and a load of all three needs a third, partly filled page.
        o.settings.insert(QStringLiteral("Seed/Persons"), QStringLiteral("650"));
        QVERIFY2(m_pd.start(o), qPrintable(m_pd.errorString()));
        // With an empty handler a restart asked for by the client does nothing, and the test
        // process goes on.
        ZrpClient::setRestartHandler([] {});
        // Has to come before instance(): creating the manager already sends requests over this
        // login.
        QVERIFY(login());
        // Set before the manager is created, so that no logged operation is missed.
        ZRPClientAIManager::setUserLogSink([this](int option, const QString &detail) {
            m_log.append({option, detail});
        });
        m_ai = ZRPClientAIManager::instance();
        QVERIFY(m_ai);
        // A second call gives the same object, not another manager.
        QCOMPARE(ZRPClientAIManager::instance(), m_ai);
    }

    // Runs after each test, also a failed one. A fault left over would otherwise hit a later test
    // that sends the same request, and the checks of m_log.size() would count old entries.
    void cleanup()
    {
        m_pd.clearFaults();
        m_log.clear();
    }

    void analysisServersLoggedIn()
    {
        const long h1 = m_ai->getIAUServerHandle(QStringLiteral("IAU0001"));
        const long h2 = m_ai->getIAUServerHandle(QStringLiteral("IAU0002"));
        QVERIFY(h1 > 0);
        QVERIFY(h2 > 0);
        QVERIFY(h1 != h2);
        // In the platform's list 3 is the id of IAU0001 and 4 that of IAU0002; asking by id or by
        // uid must lead to the same login.
        QCOMPARE(m_ai->getIAUServerHandleById(3), h1);
        QCOMPARE(m_ai->getIAUServerHandleById(4), h2);
        QCOMPARE(m_ai->getIAUServerUid(h2), QStringLiteral("IAU0002"));
        // An unknown handle gives an empty uid and an empty entry, while an unknown uid gives the
        // handle -1.
        QCOMPARE(m_ai->getIAUServerUid(123456), QString());
        // Listed as 127.0.0.1, reached at the address the operator logged in with.
        QCOMPARE(m_ai->getIAUServerEntry(h1).address, std::string("localhost"));
        QCOMPARE(m_ai->getIAUServerEntry(h2).uid, std::string("IAU0002"));
        QCOMPARE(m_ai->getIAUServerEntry(123456).uid, std::string());
        QCOMPARE(m_ai->getIAUServerHandle(QStringLiteral("IAU9999")), -1L);
        // A request on an analysis server works with the handle (the login used "localhost").
        ParlexGetDetailImageInfoRequestMessage request;
        request.setRawImageURL("faces/person0001.png");
        ParlexGetDetailImageInfoResponseMessage response;
        // The result of the request itself is not checked, only that its last error is not a
        // broken connection.
        m_ai->sendIAUMessage(request, response, h1);
        QVERIFY(m_ai->getLastErrorCode() != ZRP_ERR_CONNECTION_BROKEN);
    }

    void droppedAnalysisLinkLogsInAgain()
    {
        // Both handles are kept, to tell the lost login from the one that must survive.
        const long h1 = m_ai->getIAUServerHandle(QStringLiteral("IAU0001"));
        const long h2 = m_ai->getIAUServerHandle(QStringLiteral("IAU0002"));
        const QJsonObject answer =
                m_pd.control({{QStringLiteral("cmd"), QStringLiteral("dropAnalysis")},
                              {QStringLiteral("server"), 3}});
        // Exactly one link was cut. Server 3 is IAU0001, so h1 is lost and h2 stays.
        QCOMPARE(answer.value(QStringLiteral("dropped")).toInt(), 1);
        // The server link hands the lost handle over on the GUI thread.
        QTRY_COMPARE(m_ai->getIAUServerUid(h1), QString());
        QCOMPARE(m_ai->getIAUServerUid(h2), QStringLiteral("IAU0002"));
        // Asked for only after h1 has lost its uid; earlier, the old handle could still be the
        // answer. The server is now reached under a new handle, and the old one is not given out
        // again.
        const long again = m_ai->getIAUServerHandle(QStringLiteral("IAU0001"));
        QVERIFY(again > 0);
        QVERIFY(again != h1);
        QCOMPARE(m_ai->getIAUServerHandle(QStringLiteral("IAU0002")), h2);
        // A handle that is no analysis server's changes nothing.
        m_ai->slotIAUConnectFail(987654);
        QCOMPARE(m_ai->getIAUServerHandle(QStringLiteral("IAU0001")), again);
    }

    void personGroupTree()
    {
        QVERIFY(!m_ai->getPersonGroupTreeNodes().isEmpty());
        const ParlexPersonGroup staff = cachedGroupNamed(QStringLiteral("TK_StaffLibrary"));
        QVERIFY(staff.get_id() > 0);
        int id = 0;
        QVERIFY(m_ai->createPersonGroup(staff.get_id(), QStringLiteral("Night shift"), QString(),
                                        &id));
        // The new group is already known to the manager here, before any reload.
        const ParlexPersonGroup created = m_ai->getPersonGroupById(id);
        QCOMPARE(created.get_parent_id(), staff.get_id());
        // A child's code is its parent's code plus three digits counted from 001: under 001001 the
        // first child gets 001001001.
        QCOMPARE(QString::fromStdString(created.get_code()),
                 QString::fromStdString(staff.get_code()) + QStringLiteral("001"));
        QCOMPARE(m_log.last(), (QPair<int, QString>(30, QStringLiteral("Night shift"))));
        // The cache and the platform agree after a reload.
        m_ai->initPersonGroup();
        QCOMPARE(m_ai->getPersonGroupById(id).get_code(), created.get_code());

        // The path walk and the import: only the missing tail is created.
        int leaf = 0;
        QCOMPARE(m_ai->ensurePersonGroupPath(QStringLiteral("Nowhere/Gate"), QStringLiteral("/"),
                                             &leaf),
                 -3);
        // Group 1 is the root. A path has to start with its name, which is why "Nowhere/Gate" gave
        // -3 and the next call gives 0.
        const QString root = m_ai->getPersonGroupFullName(1);
        QCOMPARE(m_ai->ensurePersonGroupPath(root + QStringLiteral("/Tmp/Gate"),
                                             QStringLiteral("/"), &leaf),
                 0);
        // leaf receives the id of the last part of the path, here Gate and not Tmp.
        const ParlexPersonGroup gate = m_ai->getPersonGroupById(leaf);
        QCOMPARE(QString::fromStdString(gate.get_group_name()), QStringLiteral("Gate"));
        QCOMPARE(m_ai->getPersonGroupPath(leaf, 1), root + QStringLiteral("/Tmp/Gate"));
        // Existing groups are descended into: only Door is new, under Night shift.
        const QString staffName =
                ZRPClientAIManager::getPersonGroupName(m_ai->getPersonGroupList(), staff.get_id());
        // Taken before the call, to show that three of the four parts are found and one group is
        // added.
        const int groupsBefore = int(m_ai->getPersonGroupList().size());
        // The separator is a parameter: here the parts are joined with | instead of /.
        QCOMPARE(m_ai->ensurePersonGroupPath(QStringList {root, staffName,
                                                          QStringLiteral("Night shift"),
                                                          QStringLiteral("Door")}
                                                     .join(QLatin1Char('|')),
                                             QStringLiteral("|"), &leaf),
                 0);
        QCOMPARE(int(m_ai->getPersonGroupList().size()), groupsBefore + 1);
        // id still holds the Night shift created at the start of the test. Had the walk made a
        // second group of that name, Door would have another parent.
        QCOMPARE(m_ai->getPersonGroupById(leaf).get_parent_id(), id);
    }

    void fullNameDepth()
    {
        // A chain of 21 groups under the root: with 19 groups between it and the root a group
        // still has a full name, with 20 it has none.
        int parent = 1;
        // chain.at(i) is the id of group L(i + 1), each one the child of the one before.
        QList<int> chain;
        for (int i = 0; i < 21; ++i) {
            int id = 0;
            QVERIFY(m_ai->createPersonGroup(parent, QStringLiteral("L%1").arg(i + 1), QString(),
                                            &id));
            chain << id;
            parent = id;
        }
        // chain.at(19) is L20, with L1 to L19 between it and the root. Its full name has 21 parts,
        // the root and 20 groups, hence 20 slashes.
        const QString at20 = m_ai->getPersonGroupFullName(chain.at(19));
        QVERIFY2(at20.endsWith(QLatin1String("/L19/L20")), qPrintable(at20));
        QCOMPARE(at20.count(QLatin1Char('/')), 20);
        // One level deeper, L21 has 20 groups in between, and the result is empty rather than a
        // shortened path. Id 0 gives the same empty string, so the result alone does not tell the
        // two cases apart.
        QCOMPARE(m_ai->getPersonGroupFullName(chain.at(20)), QString());
        QCOMPARE(m_ai->getPersonGroupFullName(0), QString());
    }

    void thousandthChildRefused()
    {
        int parent = 0;
        QVERIFY(m_ai->createPersonGroup(1, QStringLiteral("Crowded"), QString(), &parent));
        // 999 children use up the codes 001 to 999 under this parent; one more would need four
        // digits.
        for (int i = 0; i < 999; ++i) {
            int id = 0;
            QVERIFY(m_ai->createPersonGroup(parent, QStringLiteral("C%1").arg(i), QString(), &id));
        }
        // The client finds no three-digit code left and sends nothing ...
        m_ai->setLastErrorCode(4242);
        int id = 0;
        QVERIFY(!m_ai->createPersonGroup(parent, QStringLiteral("one too many"), QString(), &id));
        QCOMPARE(m_ai->getLastErrorCode(), 4242);
        // ... and the platform refuses it whatever code a client sends.
        ParlexAddPersonGroupRequestMessage add;
        ParlexPersonGroup g;
        g.set_parent_id(parent);
        g.set_group_name("one too many");
        g.set_code("0011000");
        add.setPersonGroup(g);
        ParlexAddPersonGroupResponseMessage resp;
        QVERIFY(!m_ai->addPersonGroup(add, resp));
        QCOMPARE(m_ai->getLastErrorCode(), int(ZRP_ERR_INVALID_PARAM));
        // A parent the platform does not know is refused too.
        g.set_parent_id(424242);
        add.setPersonGroup(g);
        QVERIFY(!m_ai->addPersonGroup(add, resp));
        // A missing parent is reported as no data, while the full one above gave an invalid
        // parameter.
        QCOMPARE(m_ai->getLastErrorCode(), int(ZRP_ERR_NO_DATA));
    }

    void plateLibraries()
    {
        QVERIFY(!m_ai->getLicensePlateGroupTreeNodes().isEmpty());
        // A copy, so it still shows the state before the new library when the sizes are compared
        // below.
        const std::vector<ParlexArchiveGroup> libs = m_ai->getLicensePlateGroupList();
        QString rootName;
        int rootId = -1;
        // Returns name and id of the root through its last two arguments; the id is needed below
        // as the end point of the path.
        ZRPClientAIManager::getRootLicensePlateGroup(libs, rootName, rootId);
        QCOMPARE(rootName, QStringLiteral("Plate libraries"));
        for (const ParlexArchiveGroup &l : libs)
            QCOMPARE(l.get_archive_group_type(), 2);
        int id = 0;
        // Two of the three parts exist already, so only "Staff cars" is created and the list grows
        // by one.
        QCOMPARE(m_ai->ensureLicensePlateGroupPath(
                         QStringLiteral("Plate libraries/Allowed plates/Staff cars"),
                         QStringLiteral("/"), &id),
                 0);
        QCOMPARE(m_ai->getLicensePlateGroupPath(id, rootId),
                 QStringLiteral("Plate libraries/Allowed plates/Staff cars"));
        const std::vector<ParlexArchiveGroup> after = m_ai->getLicensePlateGroupList();
        QCOMPARE(after.size(), libs.size() + 1);
        // The new library sits under "Allowed plates" with its code and the code it was sent.
        std::string allowedCode, createdCode;
        // One pass picks the parent by its name and the new library by the id just returned, so
        // nothing here relies on the order of the list.
        for (const ParlexArchiveGroup &l : after) {
            if (l.get_group_name() == "Allowed plates")
                allowedCode = l.get_code();
            if (l.get_id() == id)
                createdCode = l.get_code();
        }
        QCOMPARE(createdCode, allowedCode + "001");
        // The first part must name the root library itself.
        QCOMPARE(m_ai->ensureLicensePlateGroupPath(QStringLiteral("Allowed plates/X"),
                                                   QStringLiteral("/"), &id),
                 -3);
        // Face libraries are not plate libraries.
        for (const ParlexArchiveGroup &l : after)
            QVERIFY(l.get_group_name() != "TK_StaffLibrary");
    }

    void archivesInPages()
    {
        // 650 archives in the three face libraries: 300, 300, 50.
        std::vector<ParlexArchive> all;
        QVERIFY(m_ai->getAllPersonInfoByPersonGroupID({2, 3, 4}, &all));
        QCOMPARE(int(all.size()), 650);
        // The library filter holds: one library alone.
        std::vector<ParlexArchive> staff;
        QVERIFY(m_ai->getAllPersonInfoByPersonGroupID({2}, &staff));
        QCOMPARE(int(staff.size()), 217);
        for (const ParlexArchive &a : staff)
            QCOMPARE(a.get_archive_group_id(), 2);

        QVector<Node> nodes;
        m_ai->buildArchiveTreeNodes(nodes, staff);
        QCOMPARE(nodes.size(), 217);
        // Strictly smaller: the nodes are sorted by uid and no uid occurs twice.
        for (int i = 1; i < nodes.size(); ++i)
            QVERIFY(nodes.at(i - 1).uid < nodes.at(i).uid);
        // A uid starts with the code of the group, then #, so the nodes of one library share a
        // prefix. Group 2 has the code 001001.
        QVERIFY(nodes.first().uid.startsWith(QLatin1String("001001#")));
    }

    void failedArchivePageStopsTheLoad()
    {
        // The second page fails: the load stops there and says so.
        m_pd.control({{QStringLiteral("cmd"), QStringLiteral("fault")},
                      {QStringLiteral("class"), QStringLiteral("ParlexGetArchiveRequestMessage")},
                      {QStringLiteral("code"), -7018},
                      {QStringLiteral("count"), 1},
                      {QStringLiteral("after"), 1}});
        // The fault lets one request through and then fails one with -7018, so page 1 arrives and
        // page 2 does not.
        std::vector<ParlexArchive> all;
        QVERIFY(!m_ai->getAllPersonInfoByPersonGroupID({2, 3, 4}, &all));
        // The first page stays in the vector although the call returned false. A caller has to
        // look at the result, not at whether the list is empty.
        QCOMPARE(int(all.size()), 300);
        QCOMPARE(m_ai->getLastErrorCode(), -7018);
    }

    void personNodesOrderedByUid()
    {
        ParlexPerson two, twelve;
        two.set_id(2);
        two.set_person_group_id(2);
        twelve.set_id(12);
        twelve.set_person_group_id(2);
        QVector<Node> nodes;
        // Handed over as 2, 12, so the order below must come from sorting. The persons carry just
        // the group id 2; the code 001001 in their uids is found through that id.
        m_ai->buildPersonTreeNodes(nodes, {two, twelve});
        QCOMPARE(nodes.size(), 2);
        // Compared as text: person 12 of group 001001 comes before person 2.
        QCOMPARE(nodes.at(0).uid, QStringLiteral("001001#12"));
        QCOMPARE(nodes.at(1).uid, QStringLiteral("001001#2"));
        QCOMPARE(nodes.at(0).type, int(Node::KindMember));
    }

    void alarmLists()
    {
        ParlexGetCompareAlarmRequestMessage compare;
        // Fewer than the alarms there are, so the list holds one page while getPageInfo() gives
        // the total.
        compare.page_size = 5;
        ParlexGetCompareAlarmResponseMessage compareResp;
        QVERIFY(m_ai->getGetCompareResult(compare, compareResp));
        QCOMPARE(int(compareResp.alarm_list.size()), 5);
        // 8 of the face seed and 12 of the alarm-search seed.
        QCOMPARE(m_ai->getPageInfo().totalCount, 20);
        ParlexGetOverTemperatureAlarmRequestMessage overTemp;
        ParlexGetOverTemperatureAlarmResponseMessage overTempResp;
        QVERIFY(m_ai->getOverTemperatureAlarmMessage(overTemp, overTempResp));
        // The page info follows the latest successful list request: the 20 of the comparison
        // alarms has given way to 17.
        QCOMPARE(m_ai->getPageInfo().totalCount, 17);
    }

    void archiveCacheAndPaging()
    {
        ParlexGetArchiveRequestMessage req;
        req.setListGroupID({3});
        // 217 archives make pages of 100, 100 and 17. Page 2 is a full one, and its number differs
        // from the page 1 asked for later.
        req.page_number = 2;
        req.page_size = 100;
        ParlexGetArchiveResponseMessage resp;
        QVERIFY(m_ai->getArchive(req, resp));
        QCOMPARE(m_ai->getPageInfo().totalCount, 217);
        QCOMPARE(m_ai->getPageInfo().pageNumber, 2);
        QCOMPARE(m_ai->archiveCache().size(), 100);
        // A failed request keeps the paging of the previous list.
        m_pd.fault(QStringLiteral("ParlexGetArchiveRequestMessage"), -7018, 0, false, 1);
        req.page_number = 1;
        QVERIFY(!m_ai->getArchive(req, resp));
        // Page 1 was asked for and failed, so the 2 is that of the last good answer, and paging
        // and cached rows still belong together.
        QCOMPARE(m_ai->getPageInfo().pageNumber, 2);
        QCOMPARE(m_ai->archiveCache().size(), 100);
    }

    void personsAndTypes()
    {
        ParlexGetPersonRequestMessage req;
        req.setListGroupID({4});
        req.page_size = 50;
        ParlexGetPersonResponseMessage resp;
        QVERIFY(m_ai->getPerson(req, resp));
        QCOMPARE(int(resp.persons.size()), 50);
        QCOMPARE(m_ai->personCache().size(), 50);

        QSignalSpy deleted(m_ai, &ZRPClientAIManager::personDeleted);
        ParlexDelPersonRequestMessage del;
        // Two ids in one request: personDeleted comes once for the request, the log gets one entry
        // per person, and the cache goes from 50 to 48.
        del.id_list = {resp.persons.at(0).get_id(), resp.persons.at(1).get_id()};
        ParlexDelPersonResponseMessage delResp;
        QVERIFY(m_ai->delPerson(del, delResp));
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(m_log.size(), 2);
        QCOMPARE(m_log.at(0).first, 31);
        QCOMPARE(m_ai->personCache().size(), 48);
        // Deleting them again is refused and changes nothing.
        QVERIFY(!m_ai->delPerson(del, delResp));
        QCOMPARE(deleted.count(), 1);

        ParlexGetPersonTypeRequestMessage typesReq;
        ParlexGetPersonTypeResponseMessage typesResp;
        QVERIFY(m_ai->getPersonType(typesReq, typesResp));
        // Taken after the load, as the size to return to once the added type is deleted again.
        const int before = m_ai->personTypeCache().size();
        QVERIFY(before > 0);
        ParlexAddPersonTypeRequestMessage addType;
        addType.setTypeName("Contractor");
        ParlexAddPersonTypeResponseMessage addResp;
        QVERIFY(m_ai->addPersonType(addType, addResp));
        // The request holds just the name; id and code come with the answer, and the cached type
        // has to join the two. For an absent id value() would give a default type, which the name
        // check below would catch.
        const ParlexArchiveType added = m_ai->personTypeCache().value(addResp.id);
        QCOMPARE(added.get_type_name(), std::string("Contractor"));
        QCOMPARE(added.get_type_code(), addResp.code_field);
        ParlexDeletePersonTypeRequestMessage delType;
        delType.id = addResp.id;
        ParlexDeletePersonTypeResponseMessage delTypeResp;
        QVERIFY(m_ai->deletePersonType(delType, delTypeResp));
        QCOMPARE(m_ai->personTypeCache().size(), before);
    }

    void strategyLoadReplacesTheCache()
    {
        ParlexAddAiCompareVoiceBroadcastStrategyRequestMessage add;
        ST_MSGVoiceBroadcastStrategy s;
        s.strategy.set_speech_content("TK_Hello");
        s.person_group_ids = {2};
        add.setVoiceBroadcastStrategy(s);
        ParlexAddAiCompareVoiceBroadcastStrategyResponseMessage addResp;
        QVERIFY(m_ai->addAiCompareVoiceBroadcastStrategy(add, addResp));
        // The same message sent again is accepted as a second strategy, and addResp then holds the
        // id of that second one.
        QVERIFY(m_ai->addAiCompareVoiceBroadcastStrategy(add, addResp));
        QVERIFY(m_ai->initAiCompareVoiceBroadcastStrategy());
        QCOMPARE(m_ai->getAiCompareVoiceBroadcastStrategies().size(), 2);
        const int gone = addResp.strategy_id;

        // Another client deletes one: the next load forgets it too.
        long other = 0, userId = 0;
        std::string cmu;
        // A login of its own through the SDK, so the delete below does not go through the manager.
        QCOMPARE(ZRP_Login(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword(),
                           &other, &userId, &cmu),
                 0);
        ParlexDelAiCompareVoiceBroadcastStrategyRequestMessage del;
        del.id_list = {gone};
        ParlexDelAiCompareVoiceBroadcastStrategyResponseMessage delResp;
        QCOMPARE(ZRP_SendReqAndRecvResp(other, &del, &delResp), 0);
        ZRP_Logout(m_pd.adminUser(), other);
        QVERIFY(m_ai->initAiCompareVoiceBroadcastStrategy());
        const QList<ST_MSGVoiceBroadcastStrategy> left =
                m_ai->getAiCompareVoiceBroadcastStrategies();
        // A load that only merged the answer into the cache would still show 2.
        QCOMPARE(left.size(), 1);
        QVERIFY(left.first().strategy.get_id() != gone);

        // A modify of a strategy that is not cached succeeds and adds nothing.
        ParlexSetAiCompareVoiceBroadcastStrategyRequestMessage set;
        // left.first() is the strategy that is still cached, so the change has to reach the cached
        // entry: its show name reads 2 afterwards.
        ST_MSGVoiceBroadcastStrategy changed = left.first();
        changed.strategy.set_show_name(2);
        set.setVoiceBroadcastStrategy(changed);
        ParlexSetAiCompareVoiceBroadcastStrategyResponseMessage setResp;
        QVERIFY(m_ai->setAiCompareVoiceBroadcastStrategy(set, setResp));
        QCOMPARE(m_ai->getAiCompareVoiceBroadcastStrategies().first().strategy.get_show_name(), 2);
    }

    void overTemperatureAlarmsOnlyOnSuccess()
    {
        QSignalSpy processed(ZrpClient::instance(), &ZrpClient::signalProcessOverTemperatureAlarm);
        int removed = 0;
        // The lambda refers to the local counter and is of no use after this function; the last
        // line sets the remover back to nullptr.
        ZRPClientAIManager::setOverTemperatureAlarmRemover(
                [&removed](const std::vector<ParlexProcessOverTemperatureAlarm> &a) {
                    removed += int(a.size());
                });
        ParlexProcessOverTemperatureAlarm known, unknown;
        known.set_alarm_id(1);
        known.set_confirmation(2);
        unknown.set_alarm_id(777);
        // One alarm the platform does not know: nothing is marked, signalled or removed.
        QVERIFY(!m_ai->setOverTemperatureAlarm({known, unknown}));
        QCOMPARE(processed.count(), 0);
        QCOMPARE(removed, 0);
        QVERIFY(m_ai->setOverTemperatureAlarm({known}));
        QCOMPARE(processed.count(), 1);
        // The signal's first argument carries the ids of the processed alarms, here just 1.
        QCOMPARE(processed.first().first().value<QList<int>>(), QList<int> {1});
        QCOMPARE(removed, 1);
        ZRPClientAIManager::setOverTemperatureAlarmRemover(nullptr);
    }

    void overTemperatureReasons()
    {
        ParlexGetOverTemperatureReasonRequestMessage get;
        ParlexGetOverTemperatureReasonResponseMessage getResp;
        QVERIFY(m_ai->getOverTempReason(get, getResp));
        ParlexAddOverTemperatureReasonRequestMessage add;
        add.setReasonTypeName("Hot drink");
        ParlexAddOverTemperatureReasonResponseMessage addResp;
        QVERIFY(m_ai->addOverTempReason(add, addResp));
        // The id comes with the answer, and the reason is found under it with the text from the
        // request.
        QCOMPARE(m_ai->getOverTempReasonById(addResp.id).text, std::string("Hot drink"));
        ParlexDeleteOverTemperatureReasonRequestMessage del;
        del.id = addResp.id;
        ParlexDeleteOverTemperatureReasonResponseMessage delResp;
        QVERIFY(m_ai->deleteOverTempReason(del, delResp));
        // The delete request holds only an id, yet the log entry shows the text of the reason.
        QCOMPARE(m_log.last(), (QPair<int, QString>(31, QStringLiteral("Hot drink"))));
        // -99999 is the id of the reason returned when none is found.
        QCOMPARE(m_ai->getOverTempReasonById(addResp.id).id, -99999);
        QVERIFY(!m_ai->deleteOverTempReason(del, delResp));
    }

    void searchWithoutChannelsIsNotSent()
    {
        const long h = m_ai->getIAUServerHandle(QStringLiteral("IAU0002"));
        // Still 4242 after both calls means that the manager turned the requests down itself,
        // without asking the server behind h.
        m_ai->setLastErrorCode(4242);
        ParlexSearchSnapFaceRequestMessage req;
        ParlexSearchSnapFaceResponseMessage resp;
        QVERIFY(!m_ai->searchSnapFace(req, resp, h));
        QCOMPARE(m_ai->getLastErrorCode(), 4242);
        ParlexQueryCategoricalPropertyFaceRequestMessage q;
        ParlexQueryCategoricalPropertyFaceResponseMessage qResp;
        QVERIFY(!m_ai->queryCategoricalPropertyFace(q, qResp, h));
        QCOMPARE(m_ai->getLastErrorCode(), 4242);
    }

    void searchPagesArriveUntilTheEnd()
    {
        const long h = m_ai->getIAUServerHandle(QStringLiteral("IAU0002"));
        QVERIFY(h > 0);
        // Watches from before the search, so that no page is missed. The arguments are the list of
        // results, the number of hits and the end flag.
        QSignalSpy pages(ZrpClient::instance(), &ZrpClient::signalSearchSnapFaceNotifyReceived);
        ParlexSearchSnapFaceRequestMessage req;
        // The channels of the access terminals, whose pictures the second analysis server holds.
        for (const ParlexDevice &d : ZrpClient::instance()->getDevices())
            if (d.get_device_type_id() == 18)
                for (const ParlexChannel &c : ZrpClient::instance()->getChannelList()[d.get_id()])
                    req.addChannelUID(c.get_channel_uid());
        // Without channels the search would not be sent, and the test would fail further down for
        // another reason.
        QVERIFY(!req.getListChannelUID().empty());
        ParlexSearchSnapFaceResponseMessage resp;
        QVERIFY(m_ai->searchSnapFace(req, resp, h));
        // The answer gives the number of hits; the hits themselves follow as signals.
        QVERIFY(resp.hit_count > 0);
        // Handles events for up to 10 seconds, until the latest page has the end flag set.
        QTRY_VERIFY_WITH_TIMEOUT(!pages.isEmpty() && pages.last().at(2).toBool(), 10000);
        // The results come before the end; the end names the server with one record of its own.
        int received = 0;
        for (const QList<QVariant> &page : qAsConst(pages)) {
            const auto list = page.at(0).value<ParlexSearchSnapFaceInfoList>();
            QCOMPARE(page.at(1).toInt(), resp.hit_count);
            if (page.at(2).toBool()) {
                // This record is not a hit: counted in, received would be hit_count + 1.
                QCOMPARE(int(list.size()), 1);
                QCOMPARE(list.front().get_server_uid(), std::string("IAU0002"));
            } else {
                received += int(list.size());
            }
        }
        QCOMPARE(received, resp.hit_count);

        // A channel the platform does not know is refused.
        req.setListChannelUID({"nosuchdevice_001"});
        // Unlike a request without channels, this one does go out, and the refusal shows in the
        // last error.
        QVERIFY(!m_ai->searchSnapFace(req, resp, h));
        QCOMPARE(m_ai->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
    }
};

// Provides main() with an application object, which the waits above need for events to be
// delivered.
QTEST_MAIN(TestAIManager)
#include "tst_aimanager.moc"
