// platformd through the SDK: the demo dataset, the generic and special handlers, rights,
// accounts and fault injection.
#include "platform/parlex/generated/ParlexAll.h"
#include "platform/zrp/ZrpSdk.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QJsonDocument>
#include <QMutex>
#include <QSet>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Runs the platform daemon and talks to it as a client would. Most tests open a ServerLogin, fill
// a request message, send it with a ZRP call and check both the return code and the response
// object. One daemon serves all the tests through m_pd, so records added by one test can be seen
// by the next; tests that count devices therefore take their base from the store at that moment.
// The later tests also steer the daemon through the fixture's fault, hold and control calls, and
// two plain callback functions collect what arrives asynchronously.
struct ServerLogin
{
    // Zero means that no session was opened; the destructor logs out only for a handle above zero.
    long handle = 0;
    long userId = 0;
    // The constructor stores the login result here instead of failing, so that a test can also
    // expect a refusal, such as ZRP_ERR_PASSWORD.
    int code = 0;
    ServerLogin(const std::string &host, int port, const std::string &user,
                const std::string &password)
    {
        std::string cmu;
        code = ZRP_Login(host, port, user, password, &handle, &userId, &cmu);
    }
    // Ends the session with the scope. This matters because a failed QCOMPARE or QVERIFY returns
    // from the test at once, and a logout written at the end of the test would then be skipped.
    ~ServerLogin()
    {
        if (handle > 0)
            ZRP_Logout("", handle);
    }
};

// Fetches the device list in a single request. The message names user 1 whoever asks, yet the
// operator test gets fewer devices than the administrator, so it is the session behind the handle
// that limits the answer. Callers that must tell an empty list from a failed call pass code.
std::vector<ParlexDevice> allDevices(long handle, int *code = nullptr)
{
    ParlexGetDeviceRequestMessage req;
    req.setUserID(1);
    // One page of 1000 stands for the whole list, which holds while the store has no more devices
    // than that.
    req.page_number = 1;
    req.page_size = 1000;
    // With -1 the type does not narrow the answer: seededDataset finds seventeen different types
    // in one such list.
    req.device_type = -1;
    req.state = -1;
    ParlexGetDeviceResponseMessage resp;
    const int rc = ZRP_GetDevice(handle, &req, &resp);
    if (code)
        *code = rc;
    return resp.getDeviceInfo().getDevice();
}

} // namespace

// Qt Test runs the private slots in the order declared here, with initTestCase once before them
// and cleanup after each test. Moving a slot therefore changes which records the daemon holds when
// it runs.
class TestPlatformServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void seededDataset();
    void analysisServerHasItsOwnAccounts();
    void organizationsThroughGenericHandler();
    void userChannelsPageByPage();
    void channelListFollowsTheStore();
    void channelCountIsTheDevicesOwn();
    void operatorSeesLessAndChangesNothing();
    void userLifecycle();
    void addDeviceReportsTypeClash();
    void faultInjection();
    void heldAnswersWaitForTheirRelease();
    void controlNeedsToken();
    void scheduledNotifications();

private:
    // Lives as long as the test object, so the daemon is started once and not per test.
    PlatformdFixture m_pd;
};

void TestPlatformServer::initTestCase()
{
    // If the daemon does not start, this failure makes Qt Test skip all the test functions.
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    PlatformClient::initSdk();
}

void TestPlatformServer::cleanup()
{
    // Runs after a failed test as well, so a fault or hold rule left by a test that returned early
    // cannot spoil the next one.
    m_pd.clearFaults();
}

void TestPlatformServer::seededDataset()
{
    ServerLogin admin(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, 0);
    // Starts at -1 so that a code which was never filled in cannot pass for success.
    int rc = -1;
    const std::vector<ParlexDevice> devices = allDevices(admin.handle, &rc);
    QCOMPARE(rc, 0);
    QVERIFY(devices.size() >= 50);
    QSet<int> types;
    for (const ParlexDevice &d : devices)
        types.insert(d.get_device_type_id());
    // Each listed type has to be present; further types in the store do no harm.
    for (int t : {1, 2, 4, 5, 6, 9, 10, 11, 13, 14, 15, 16, 18, 21, 104, 121, 999})
        QVERIFY2(types.contains(t), qPrintable(QStringLiteral("device type %1 seeded").arg(t)));
    for (const ParlexDevice &d : devices)
        QVERIFY2(d.get_device_authpassword().empty(), "device passwords are not handed out");

    ParlexGetOrgaRequestMessage orgReq;
    ParlexGetOrgaResponseMessage orgResp;
    QCOMPARE(ZRP_GetOrgas(admin.handle, &orgReq, &orgResp), 0);
    QSet<int> depths;
    // A group code has three characters per level, so its length divided by three is the depth:
    // "001001009" has nine characters and lies on level 3. The comparison below is exact, so a
    // fourth level or an empty code (depth 0) would fail it.
    for (const ParlexGroup &g : orgResp.getOrga())
        depths.insert(int(g.get_group_code().size()) / 3);
    QCOMPARE(depths, (QSet<int> {1, 2, 3}));
}

void TestPlatformServer::analysisServerHasItsOwnAccounts()
{
    // The loop below would pass without checking anything if there were no ports, so their number
    // is settled first.
    QCOMPARE(m_pd.analysisPorts().size(), 2);
    for (int port : m_pd.analysisPorts()) {
        ServerLogin ok(m_pd.host(), port, m_pd.analysisUser(), m_pd.analysisPassword());
        QCOMPARE(ok.code, 0);
        ServerLogin central(m_pd.host(), port, m_pd.adminUser(), m_pd.adminPassword());
        QCOMPARE(central.code, int(ZRP_ERR_PASSWORD)); // one answer for an unknown user
    }
    // The opposite direction: the analysis account is refused by the central server just as the
    // administrator is by the analysis servers.
    ServerLogin wrong(m_pd.host(), m_pd.centralPort(), m_pd.analysisUser(),
                      m_pd.analysisPassword());
    QCOMPARE(wrong.code, int(ZRP_ERR_PASSWORD));
}

// Takes one group through its whole life. Each step works on the id given by the add, and the
// effect is read back by a new query instead of being taken from the response.
void TestPlatformServer::organizationsThroughGenericHandler()
{
    ServerLogin admin(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, 0);
    ParlexGroup g;
    g.set_group_name("Harbour");
    // Three times three characters make this a third-level code, in line with the depths checked
    // in seededDataset.
    g.set_group_code("001001009");
    g.set_group_parent_id(3);
    ParlexAddOrgaRequestMessage add;
    add.setOrga(g);
    ParlexAddOrgaResponseMessage added;
    QCOMPARE(ZRP_AddOrga(admin.handle, &add, &added), 0);
    const int id = added.getID();
    QVERIFY(id > 10);

    // Asks the server for the full list on each call, so it sees the stored state. It returns
    // false for a missing id and for a failed query alike, and leaves out untouched in both cases.
    auto find = [&](int wanted, ParlexGroup *out) {
        ParlexGetOrgaRequestMessage req;
        ParlexGetOrgaResponseMessage resp;
        if (ZRP_GetOrgas(admin.handle, &req, &resp) != 0)
            return false;
        for (const ParlexGroup &o : resp.getOrga())
            if (o.get_id() == wanted) {
                *out = o;
                return true;
            }
        return false;
    };
    ParlexGroup got;
    QVERIFY(find(id, &got));
    QCOMPARE(got.get_group_name(), std::string("Harbour"));

    // The record read back is changed in one field and sent whole, so the other fields go out with
    // their stored values.
    got.set_group_name("Harbour east");
    ParlexModifyOrgaRequestMessage mod;
    mod.setOrga(got);
    ParlexModifyOrgaResponseMessage modResp;
    QCOMPARE(ZRP_ModifyOrga(admin.handle, &mod, &modResp), 0);
    QVERIFY(find(id, &got));
    QCOMPARE(got.get_group_name(), std::string("Harbour east"));

    // No group has this id. The modification has to be refused with ZRP_ERR_NO_DATA and must not
    // create a group.
    got.set_id(99999);
    mod.setOrga(got);
    QCOMPARE(ZRP_ModifyOrga(admin.handle, &mod, &modResp), int(ZRP_ERR_NO_DATA));

    ParlexDelOrgaRequestMessage del;
    del.addID(id);
    ParlexDelOrgaResponseMessage delResp;
    QCOMPARE(ZRP_DeleteOrgas(admin.handle, &del, &delResp), 0);
    QVERIFY(!find(id, &got));
}

void TestPlatformServer::userChannelsPageByPage()
{
    ServerLogin admin(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, 0);
    const size_t total = allDevices(admin.handle).size();
    QSet<int> seen;
    // Starts at 1 so that the first page is requested at all; each answer then supplies the real
    // number of pages and thereby the end of the loop.
    int pageCount = 1;
    for (int page = 1; page <= pageCount; ++page) {
        ParlexGetUserChannelRequestMessage req;
        req.setUserID(int(admin.userId));
        req.page_number = page;
        req.page_size = 10;
        ParlexGetUserChannelResponseMessage resp;
        QCOMPARE(ZRP_GetUserChannel(admin.handle, &req, &resp), 0);
        pageCount = resp.page_count;
        // The total counts devices over all pages, not those on this page and not channels.
        QCOMPARE(resp.total_count, int(total));
        const ParlexDeviceChannelPrivilege &set = resp.getDeviceChannelPrivilege();
        QVERIFY(set.GetDevice().size() <= 10);
        for (const ParlexDevice &d : set.GetDevice()) {
            QVERIFY2(!seen.contains(d.get_id()), "no device on two pages");
            seen.insert(d.get_id());
            const std::vector<ParlexChannel> channels = set.GetChannel(d.get_id());
            QVERIFY(!channels.empty());
            // A channel's uid is its device's uid, an underscore and three more characters: device
            // "abc" gives the prefix "abc_" and channel uids of seven characters.
            const std::string prefix = d.get_device_uid() + "_";
            for (const ParlexChannel &c : channels) {
                // Searching backwards from position 0 can match only at the very start, so a
                // result of 0 means "begins with the prefix".
                QCOMPARE(c.get_channel_uid().rfind(prefix, 0), size_t(0));
                QCOMPARE(c.get_channel_uid().size(), prefix.size() + 3);
                QVERIFY(!set.GetChannelPrivilege(c.get_id()).empty());
            }
        }
    }
    // Rounds up: 54 devices at ten a page give (54 + 9) / 10 = 6 pages, the last one with four
    // devices.
    QCOMPARE(pageCount, int((total + 9) / 10));
    // As no id was seen twice, reaching the total proves that each device appeared on exactly one
    // page.
    QCOMPARE(size_t(seen.size()), total);
}

// The channel list is written from texts kept between requests: a device added or deleted
// shows at once, passwords never travel, and the answer with recording states (query_flag 1)
// lists the same channels.
void TestPlatformServer::channelListFollowsTheStore()
{
    ServerLogin admin(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, 0);
    // Builds a new request each time, so the lists differ only by the flag and by what the store
    // holds at that moment.
    auto list = [&](int queryFlag, ParlexDeviceChannelPrivilege *out) {
        ParlexGetUserChannelRequestMessage req;
        req.setUserID(int(admin.userId));
        req.page_number = 1;
        req.page_size = 1000;
        req.query_flag = queryFlag;
        ParlexGetUserChannelResponseMessage resp;
        const int rc = ZRP_GetUserChannel(admin.handle, &req, &resp);
        *out = resp.getDeviceChannelPrivilege();
        return rc;
    };
    ParlexDeviceChannelPrivilege before;
    QCOMPARE(list(0, &before), 0);
    QVERIFY(!before.GetDevice().empty());
    // The number of privilege entries on the first channel of the first device is the yardstick
    // for the channels of the device added below. The check for a non-empty list has to come
    // first, because front() must not be called on an empty vector.
    const size_t everyKind =
            before.GetChannelPrivilege(
                          before.GetChannel(before.GetDevice().front().get_id()).front().get_id())
                    .size();
    QVERIFY(everyKind > 0);

    ParlexDevice fresh;
    fresh.set_device_name("Loading bay");
    fresh.set_device_ip("10.9.9.10");
    fresh.set_device_port(8000);
    fresh.set_device_type_id(2);
    fresh.set_input_number(4);
    fresh.set_group_id(3);
    // A password is set on purpose: without one, the check that the list shows none would prove
    // nothing for this device.
    fresh.set_device_authpassword("bay secret");
    ParlexAddDeviceRequestMessage add;
    add.deviceInfo().addDevice(fresh);
    ParlexAddDeviceResponseMessage added;
    QCOMPARE(ZRP_AddDevice(admin.handle, &add, &added), 0);
    // The new id is looked up by the device's address, which is how the response tells apart
    // several devices added in one message.
    const int id = added.getID("10.9.9.10");
    QVERIFY(id > 0);

    ParlexDeviceChannelPrivilege after;
    QCOMPARE(list(0, &after), 0);
    QCOMPARE(after.GetDevice().size(), before.GetDevice().size() + 1);
    bool listed = false;
    for (const ParlexDevice &d : after.GetDevice()) {
        QVERIFY2(d.get_device_authpassword().empty(), "no device password in the list");
        listed = listed || (d.get_id() == id && d.get_device_name() == "Loading bay");
    }
    QVERIFY(listed);
    // Keeps its own copy of the channels, because their ids are needed again after the device is
    // gone.
    const std::vector<ParlexChannel> channels = after.GetChannel(id);
    QCOMPARE(int(channels.size()), 4);
    for (const ParlexChannel &c : channels) {
        QCOMPARE(c.get_device_id(), id);
        // The new channels must carry as many privilege entries as an older one, although nobody
        // granted them in a separate step.
        QCOMPARE(after.GetChannelPrivilege(c.get_id()).size(), everyKind);
    }

    ParlexDeviceChannelPrivilege withStates;
    QCOMPARE(list(1, &withStates), 0);
    QCOMPARE(withStates.GetDevice().size(), after.GetDevice().size());
    QCOMPARE(withStates.GetChannel(id).size(), channels.size());
    QCOMPARE(withStates.get_channel_privileges().size(), after.get_channel_privileges().size());

    ParlexDelDeviceRequestMessage del;
    del.addID(id);
    ParlexDelDeviceResponseMessage deleted;
    QCOMPARE(ZRP_DeleteDevice(admin.handle, &del, &deleted), 0);
    ParlexDeviceChannelPrivilege gone;
    QCOMPARE(list(0, &gone), 0);
    // Deleting has to bring the list back to its first size and take along the channels and their
    // privileges, which are asked for here by the ids noted earlier.
    QCOMPARE(gone.GetDevice().size(), before.GetDevice().size());
    QVERIFY(gone.GetChannel(id).empty());
    QVERIFY(gone.GetChannelPrivilege(channels.front().get_id()).empty());
}

// A device's channel count is the number of channels the platform keeps for it: the seeded
// ones, and a camera added with none given (the add dialog sends 0), which has one channel.
void TestPlatformServer::channelCountIsTheDevicesOwn()
{
    ServerLogin admin(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, 0);
    auto list = [&](ParlexDeviceChannelPrivilege *out) {
        ParlexGetUserChannelRequestMessage req;
        req.setUserID(int(admin.userId));
        req.page_number = 1;
        req.page_size = 1000;
        ParlexGetUserChannelResponseMessage resp;
        const int rc = ZRP_GetUserChannel(admin.handle, &req, &resp);
        *out = resp.getDeviceChannelPrivilege();
        return rc;
    };
    ParlexDeviceChannelPrivilege seeded;
    QCOMPARE(list(&seeded), 0);
    QVERIFY(!seeded.GetDevice().empty());
    // Compares the number stated in the device record with the channels actually listed for it,
    // device by device; a mismatch is reported with the device's name.
    for (const ParlexDevice &d : seeded.GetDevice())
        QVERIFY2(d.get_input_number() == int(seeded.GetChannel(d.get_id()).size()),
                 d.get_device_name().c_str());

    ParlexDevice camera;
    camera.set_device_name("Side door");
    camera.set_device_ip("10.9.9.21");
    camera.set_device_port(8000);
    camera.set_device_type_id(1);
    camera.set_input_number(0);
    camera.set_group_id(3);
    ParlexAddDeviceRequestMessage add;
    add.deviceInfo().addDevice(camera);
    ParlexAddDeviceResponseMessage added;
    QCOMPARE(ZRP_AddDevice(admin.handle, &add, &added), 0);
    const int id = added.getID("10.9.9.21");
    QVERIFY(id > 0);
    // The answer to the add already has to carry the corrected count, 1 instead of the 0 that was
    // sent, before any list is fetched.
    QCOMPARE(added.device_channel_privilege.GetDevice().front().get_input_number(), 1);
    ParlexDeviceChannelPrivilege after;
    QCOMPARE(list(&after), 0);
    QCOMPARE(int(after.GetChannel(id).size()), 1);
    // The loop checks the count only if it meets the device, so this flag makes a missing device a
    // failure too.
    bool listed = false;
    for (const ParlexDevice &d : after.GetDevice())
        if (d.get_id() == id) {
            listed = true;
            QCOMPARE(d.get_input_number(), 1);
        }
    QVERIFY(listed);
    // Takes the camera out again so that the tests that follow do not find it in the shared store.
    ParlexDelDeviceRequestMessage del;
    del.addID(id);
    ParlexDelDeviceResponseMessage deleted;
    QCOMPARE(ZRP_DeleteDevice(admin.handle, &del, &deleted), 0);
}

void TestPlatformServer::operatorSeesLessAndChangesNothing()
{
    ServerLogin op(m_pd.host(), m_pd.centralPort(), m_pd.operatorUser(), m_pd.operatorPassword());
    QCOMPARE(op.code, 0);
    const std::vector<ParlexDevice> visible = allDevices(op.handle);
    QVERIFY(!visible.empty());
    ServerLogin admin(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    // Both sessions send the same request while open at the same time; only their rights make the
    // answers differ.
    QVERIFY(visible.size() < allDevices(admin.handle).size());

    ParlexAddOrgaRequestMessage add;
    // Only the name is filled in, yet the expected answer is about the missing right and not about
    // incomplete data.
    ParlexGroup g;
    g.set_group_name("Not allowed");
    add.setOrga(g);
    ParlexAddOrgaResponseMessage addResp;
    QCOMPARE(ZRP_AddOrga(op.handle, &add, &addResp), int(ZRP_ERR_NO_PRIVILEGE));

    // The user list of an operator holds the operator only.
    ParlexGetUserRequestMessage users;
    users.setUserID(int(op.userId));
    users.query_flag = 1;
    users.page_number = 1;
    users.page_size = 50;
    ParlexGetUserResponseMessage usersResp;
    QCOMPARE(ZRP_GetUsers(op.handle, &users, &usersResp), 0);
    QCOMPARE(int(usersResp.getUser().size()), 1);
    QCOMPARE(long(usersResp.getUser().front().get_id()), op.userId);
}

void TestPlatformServer::userLifecycle()
{
    ServerLogin admin(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, 0);
    ParlexUser u;
    // Name and password pass through ZRP_TransEncrypt before they go into a user message, whereas
    // the logins below hand ZRP_Login the plain text.
    u.set_user_name(ZRP_TransEncrypt("clerk"));
    u.set_user_pwd(ZRP_TransEncrypt("s3cret_pass"));
    u.set_group_id(2);
    u.set_role_id(3);
    ParlexAddUserRequestMessage add;
    add.setUser(u);
    ParlexAddUserResponseMessage added;
    QCOMPARE(ZRP_AddUser(admin.handle, &add, &added), 0);
    const int id = added.getID();
    QVERIFY(id > 2);
    // The same message is sent a second time. The id of the first add has been copied by now, so
    // reusing the response object does not disturb the steps below.
    QCOMPARE(ZRP_AddUser(admin.handle, &add, &added), -3001); // the name is taken

    {
        // The inner block ends the clerk's session before the password is changed.
        ServerLogin clerk(m_pd.host(), m_pd.centralPort(), "clerk", "s3cret_pass");
        QCOMPARE(clerk.code, 0);
        QCOMPARE(clerk.userId, long(id));
        // The wrong password is the beginning of the right one, so a comparison that stops at the
        // shorter length would be caught.
        ServerLogin wrong(m_pd.host(), m_pd.centralPort(), "clerk", "s3cret");
        QCOMPARE(wrong.code, int(ZRP_ERR_PASSWORD));
    }

    ParlexModifyUserPasswordRequestMessage pwd;
    pwd.setUserID(id);
    pwd.setPwd(ZRP_TransEncrypt("changed_1"));
    ParlexModifyUserPasswordResponseMessage pwdResp;
    // Goes through the general send-and-receive call, which takes any request with its matching
    // response object.
    QCOMPARE(ZRP_SendReqAndRecvResp(admin.handle, &pwd, &pwdResp), 0);
    // The temporary login lasts only for this statement and logs out by itself, so no clerk
    // session is open when the account is deleted.
    QCOMPARE(ServerLogin(m_pd.host(), m_pd.centralPort(), "clerk", "changed_1").code, 0);

    ParlexDelUserRequestMessage del;
    del.addID(id);
    ParlexDelUserResponseMessage delResp;
    QCOMPARE(ZRP_DeleteUsers(admin.handle, &del, &delResp), 0);
    // A deleted user gets the same answer as a wrong password, though this password was accepted a
    // moment ago.
    QCOMPARE(ServerLogin(m_pd.host(), m_pd.centralPort(), "clerk", "changed_1").code,
             int(ZRP_ERR_PASSWORD));

    // User 1 cannot be deleted even by an administrator; the refusal is a matter of rights.
    ParlexDelUserRequestMessage delAdmin;
    delAdmin.addID(1);
    QCOMPARE(ZRP_DeleteUsers(admin.handle, &delAdmin, &delResp), int(ZRP_ERR_NO_PRIVILEGE));
}

void TestPlatformServer::addDeviceReportsTypeClash()
{
    ServerLogin admin(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, 0);
    const std::vector<ParlexDevice> devices = allDevices(admin.handle);
    QVERIFY(!devices.empty());
    // Copies a stored device, address included, and changes only id and type, so that the type is
    // what the server has to object to.
    ParlexDevice clash = devices.front();
    clash.set_id(-99999);
    // Chooses a type that surely differs: a stored 1 becomes 4, and any other type becomes 1.
    clash.set_device_type_id(clash.get_device_type_id() == 1 ? 4 : 1);
    ParlexDevice fresh;
    fresh.set_device_name("Gate camera");
    fresh.set_device_ip("10.9.9.9");
    fresh.set_device_port(8000);
    fresh.set_device_type_id(2);
    fresh.set_input_number(4);
    fresh.set_group_id(3);
    ParlexAddDeviceRequestMessage add;
    add.deviceInfo().addDevice(clash);
    add.deviceInfo().addDevice(fresh);
    ParlexAddDeviceResponseMessage resp;
    // The call as a whole succeeds although one of the two devices is refused; the outcome for
    // each device stands in the response.
    QCOMPARE(ZRP_AddDevice(admin.handle, &add, &resp), 0);
    // For the refused device the place of the id holds the error code, a negative number, and
    // getDevType tells which type is already stored under that address.
    QCOMPARE(resp.getID(clash.get_device_ip()), -6024);
    QCOMPARE(resp.getDevType(clash.get_device_ip()), devices.front().get_device_type_id());
    const int id = resp.getID("10.9.9.9");
    // The clash must not keep the other device in the same message from being added, with all four
    // of its channels.
    QVERIFY(id > 0);
    QCOMPARE(int(resp.getDeviceChannelPrivilege().GetChannel(id).size()), 4);
}

void TestPlatformServer::faultInjection()
{
    ServerLogin admin(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, 0);
    // The last argument limits the rule to one request: the first query below gets -7999 and the
    // second is answered normally.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetOrgaRequestMessage"), -7999, 0, false, 1));
    ParlexGetOrgaRequestMessage req;
    ParlexGetOrgaResponseMessage resp;
    QCOMPARE(ZRP_GetOrgas(admin.handle, &req, &resp), -7999);
    QCOMPARE(ZRP_GetOrgas(admin.handle, &req, &resp), 0);
    QVERIFY(!resp.getOrga().empty());
}

namespace {

// What the asynchronous answer of a held request brought.
struct HeldAnswer
{
    // Guards the fields below, which the callback writes while the test polls them.
    QMutex lock;
    // A count and not a flag, so that an answer delivered twice would show.
    int calls = 0;
    int code = -1;
    bool response = false;
};

// Records the outcome in the HeldAnswer passed as user pointer. The response belongs to this
// function, which notes whether there was one and then deletes it; deleting a null pointer does
// nothing.
int heldAnswerCallback(long, int code, ParlexResponseMessage *response, void *user)
{
    auto *answer = static_cast<HeldAnswer *>(user);
    QMutexLocker locker(&answer->lock);
    ++answer->calls;
    answer->code = code;
    answer->response = response != nullptr;
    delete response;
    return 0;
}

// Reads the count under the lock, in a form that the polling QTRY macros can evaluate again and
// again.
int heldAnswerCalls(HeldAnswer &answer)
{
    QMutexLocker locker(&answer.lock);
    return answer.calls;
}

} // namespace

void TestPlatformServer::heldAnswersWaitForTheirRelease()
{
    ServerLogin admin(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, 0);
    const QString orgas = QStringLiteral("ParlexGetOrgaRequestMessage");
    QVERIFY(m_pd.hold(orgas, 1));
    HeldAnswer answer;
    ParlexGetOrgaRequestMessage req;
    long requestHandle = 0;
    // A return of 0 only says that the request was accepted; its result reaches the callback
    // later.
    QCOMPARE(ZRP_AsyncMessageReq(admin.handle, &req, &heldAnswerCallback, &requestHandle, &answer,
                                 60),
             0);
    // Waits until the daemon reports the answer as held. Without this, finding no callback call
    // further down might only mean that the request had not arrived yet.
    QTRY_COMPARE_WITH_TIMEOUT(m_pd.heldCount(orgas), 1, 20000);
    // Other requests are served meanwhile, on the same link.
    int rc = -1;
    QVERIFY(!allDevices(admin.handle, &rc).empty());
    QCOMPARE(rc, 0);
    QCOMPARE(heldAnswerCalls(answer), 0);
    // The hold rule goes by the request's class name, so the device query just made was not caught
    // by it.
    QCOMPARE(m_pd.heldCount(QStringLiteral("ParlexGetDeviceRequestMessage")), 0);

    // Returns how many answers were let go; the count without a name, on the next line, covers all
    // classes.
    QCOMPARE(m_pd.release(), 1);
    QCOMPARE(m_pd.heldCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(heldAnswerCalls(answer), 1, 20000);
    {
        // The released answer is the ordinary one, with code 0 and a response object; holding it
        // back changes only when it arrives.
        QMutexLocker locker(&answer.lock);
        QCOMPARE(answer.code, 0);
        QVERIFY(answer.response);
    }
    // The rule held one answer: the next is served at once.
    ParlexGetOrgaResponseMessage resp;
    QCOMPARE(ZRP_GetOrgas(admin.handle, &req, &resp), 0);
    QVERIFY(!resp.getOrga().empty());

    // Clearing the rules lets every held answer go.
    QVERIFY(m_pd.hold(orgas));
    // A separate record, so that its count starts at zero again and a late call for the first
    // request could not be mistaken for this one.
    HeldAnswer second;
    QCOMPARE(ZRP_AsyncMessageReq(admin.handle, &req, &heldAnswerCallback, &requestHandle, &second,
                                 60),
             0);
    QTRY_COMPARE_WITH_TIMEOUT(m_pd.heldCount(orgas), 1, 20000);
    QVERIFY(m_pd.clearFaults());
    QTRY_COMPARE_WITH_TIMEOUT(heldAnswerCalls(second), 1, 20000);
    QCOMPARE(m_pd.heldCount(), 0);
}

void TestPlatformServer::controlNeedsToken()
{
    // A bare socket is used so that the test itself decides which token is sent.
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_pd.controlPort()));
    QVERIFY(s.waitForConnected(5000));
    s.write(R"({"cmd":"drop","user":0,"token":"guess"})"
            "\n");
    // Waiting for data lets the socket read, but the bytes that arrive may be only part of a line,
    // so canReadLine is asked again before the answer is taken.
    QTRY_VERIFY_WITH_TIMEOUT(s.canReadLine() || (s.waitForReadyRead(50) && s.canReadLine()), 5000);
    const QJsonObject answer = QJsonDocument::fromJson(s.readLine()).object();
    QCOMPARE(answer.value(QStringLiteral("ok")).toBool(), false);
    // The refused command must not stop the control port from serving: a command sent through the
    // fixture is still accepted.
    QVERIFY(m_pd.control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("ping")}})
                    .value(QStringLiteral("ok"))
                    .toBool());
}

// Counters at file level, because the notification callback is a plain function and is registered
// without a user pointer. They are atomic since the test polls them while notifications come in.
static QAtomicInt g_serverTestAlarms;
static QAtomicInt g_serverTestStates;

static QMutex g_serverTestStateMutex;
// Ids of the devices named in state notifications of kind 0. A set cannot be updated atomically,
// hence the mutex above.
static QSet<int> g_serverTestStateDevices;

// Tells messages apart by their class name before casting. The ids go into the set before the
// counter rises, so a test that sees the count reached also finds those ids.
static int serverTestNotify(long, ParlexMessage *msg, void *)
{
    if (msg->IsType("ParlexAlarmNotifyMessage")) {
        g_serverTestAlarms.fetchAndAddOrdered(1);
    } else if (msg->IsType("ParlexDeviceOnlineNotifyMessage")) {
        {
            QMutexLocker lock(&g_serverTestStateMutex);
            for (const ParlexDeviceOnlineInfo &e :
                 static_cast<ParlexDeviceOnlineNotifyMessage *>(msg)->get())
                if (e.kind == 0)
                    g_serverTestStateDevices.insert(e.id);
        }
        g_serverTestStates.fetchAndAddOrdered(1);
    }
    return 0;
}

// The demo devices seeded offline: every seventh from device 4.
static bool seededOffline(int id)
{
    // Gives 4, 11, 18 and so on up to 53: for 11, (11 - 1) % 7 is 3. The bounds keep out devices
    // that other tests added with higher ids.
    return id >= 1 && id <= 54 && (id - 1) % 7 == 3;
}

void TestPlatformServer::scheduledNotifications()
{
    ServerLogin admin(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, 0);
    // Registered before the schedule starts, so that no early notification is lost.
    ZRP_SetDefaultNotifyCallbackFun(&serverTestNotify, nullptr);
    QVERIFY(m_pd.control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("schedule")},
                                      {QStringLiteral("alarmMs"), 50},
                                      {QStringLiteral("deviceStateMs"), 50},
                                      {QStringLiteral("compareMs"), 0}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    // Three of each kind show that the notifications repeat and are not a single burst at the
    // start.
    QTRY_VERIFY_WITH_TIMEOUT(
            g_serverTestAlarms.loadAcquire() >= 3 && g_serverTestStates.loadAcquire() >= 3, 10000);
    m_pd.control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("schedule")}});
    ZRP_SetDefaultNotifyCallbackFun(nullptr, nullptr);
    // The scheduled changes come and go only on the devices seeded offline: those seeded
    // online stay online for the operators configuring them.
    {
        QMutexLocker lock(&g_serverTestStateMutex);
        // With an empty set the loop below would pass without having checked a single device.
        QVERIFY(!g_serverTestStateDevices.isEmpty());
        for (int id : qAsConst(g_serverTestStateDevices))
            QVERIFY2(seededOffline(id), qPrintable(QStringLiteral("device %1").arg(id)));
    }
    // Looks at the stored states too, not just at the notifications. Ids above 54 are left out,
    // since those devices were added by tests and have no seeded state.
    for (const ParlexDevice &d : allDevices(admin.handle))
        if (d.get_id() <= 54 && !seededOffline(d.get_id()))
            QVERIFY2(d.get_device_state() == 1,
                     qPrintable(QStringLiteral("device %1 went offline").arg(d.get_id())));
}

QTEST_GUILESS_MAIN(TestPlatformServer)
#include "tst_platformserver.moc"
