// The special members: delete ids, paging, unset defaults, keyed lists, secrets in the log form.

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexAll.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexPtzMeta.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "platform/playerapi/RivoPlayerSDK.h"
#include "platform/zrp/ZrpStreamSdk.h"

#include <type_traits>

#include <QtTest>

// Drives message and record classes through their accessors and compares the results with fixed
// values: defaults, append against replace, access through a base class, and what the log form
// shows. Where a value has to survive the wire, the slot sends the object through toJson and
// parse, or encode and decode, and inspects the second object. Each slot builds its own objects,
// so none depends on what another one left behind.
class TestParlexMembers : public QObject
{
    Q_OBJECT

private slots:
    void deleteIds();
    void pagingFields();
    void unsetDefaults();
    void channelPrivilegeLists();
    void addDeviceAnswerByAddress();
    void polymorphicCopyAndClassName();
    void secretsMaskedInLogForm();
    void enumsListsAndFrames();
};

void TestParlexMembers::deleteIds()
{
    // addID appends, while setListID drops what was there: {4, -99999} becomes {7}.
    ParlexDelDeviceRequestMessage req;
    req.addID(4);
    req.addID(-99999); // tolerated in lists
    std::vector<int> ids;
    req.getIDList(ids);
    QCOMPARE(ids, (std::vector<int> {4, -99999}));
    req.setListID({7});
    // The vector still holds two ids from the first call, so this also shows that getIDList
    // replaces the caller's content and does not append to it.
    req.getIDList(ids);
    QCOMPARE(ids, std::vector<int> {7});

    // Through the base, under the derived class name.
    ParlexDelRequestMessage &base = req;
    // The base reference works on the same list as the derived object, which is why 8 ends up
    // behind 7 in the decoded message.
    base.addID(8);
    QCOMPARE(base.getClassName(), std::string("ParlexDelDeviceRequestMessage"));
    std::unique_ptr<ParlexMessage> back = ParlexFactory::decode(ParlexFactory::encode(base));
    QVERIFY(back);
    // encode saw only a base reference, so the cast succeeds only if the envelope carried the
    // derived class name and decode built that class.
    auto *del = dynamic_cast<ParlexDelDeviceRequestMessage *>(back.get());
    QVERIFY(del);
    QCOMPARE(del->getIDList(), (std::vector<int> {7, 8}));
}

void TestParlexMembers::pagingFields()
{
    ParlexGetUserChannelRequestMessage req;
    // Paging starts at page 1 here, unlike the snapshot search further down, where it starts as
    // unset.
    QCOMPARE(req.page_number, 1);
    req.page_number = 3;
    req.page_size = 100;
    req.query_flag = 1;
    req.setUserID(5);
    // The target starts from defaults, so the values 3, 100 and 5 can only have come from the
    // JSON.
    ParlexGetUserChannelRequestMessage copy;
    QVERIFY(copy.parse(req.toJson()));
    QCOMPARE(copy.page_number, 3);
    QCOMPARE(copy.page_size, 100);
    QCOMPARE(copy.getUserID(), 5);

    ParlexGetDeviceResponseMessage resp;
    QCOMPARE(resp.total_count, 0);
    resp.page_count = 4;
    resp.total_count = 31;
    resp.online_count = 20;
    resp.offline_count = 11;
    ParlexGetDeviceResponseMessage back;
    QVERIFY(back.parse(resp.toJson()));
    QCOMPARE(back.page_count, 4);
    QCOMPARE(back.online_count, 20);
    QCOMPARE(back.offline_count, 11);
    // Full equality also covers total_count, which is not compared on its own above.
    QVERIFY(back == resp);
}

void TestParlexMembers::unsetDefaults()
{
    // Nothing is assigned in this slot, so every value read is what the constructor left. Ids use
    // -99999 as the unset mark, whereas text starts empty and a response code starts at 0.
    const ParlexDevice dev;
    QCOMPARE(dev.get_id(), -99999);
    QCOMPARE(dev.get_group_id(), -99999);
    QVERIFY(dev.get_device_uid().empty());
    const ParlexGroup org;
    QCOMPARE(org.get_id(), -99999);
    const ParlexResponseMessage resp;
    QCOMPARE(resp.getCode(), 0);
    const ParlexDeviceParamRequestMessage hdr;
    QCOMPARE(hdr.device_id, -99999);
    QCOMPARE(hdr.getCMUID(), std::string());

    // The snapshot search marks its paging and 7 of its 17 embedded ints as unset.
    const ParlexSearchSnapFaceRequestMessage search;
    QCOMPARE(search.page_number, -99999);
    QCOMPARE(search.page_size, -99999);
    // This field has a real default of 3, although the paging fields beside it are unset.
    QCOMPARE(search.search_condition, 3);
    for (std::size_t i = 0; i < search.embedded_record.size(); ++i) {
        // These seven positions hold the unset mark and the other ten must be exactly 0, so a
        // shifted index fails on either side.
        const bool unset = i == 0 || i == 4 || i == 5 || i == 6 || i == 7 || i == 13 || i == 15;
        QCOMPARE(search.embedded_record[i], unset ? -99999 : 0);
    }
    // Thermal records: reals unset at -99999.0, one-byte flags at 0 ("leave unchanged").
    const ThermalBaseParam base;
    // A float holds -99999 exactly, since whole numbers up to 2^24 fit without rounding.
    QCOMPARE(base.get_correction_factor(), -99999.0f);
    // The cast makes the comparison, and any failure text, work on a number and not on a one-byte
    // character.
    QCOMPARE(int(base.get_thermometry_enable()), 0);
    QCOMPARE(base.get_measure_mode(), -99999);
}

void TestParlexMembers::channelPrivilegeLists()
{
    // Channels are kept in lists under a device id, so the key 12 below matches the id of the
    // device just added.
    ParlexDeviceChannelPrivilege set;
    ParlexDevice dev;
    dev.set_id(12);
    set.AddDevice(dev);
    ParlexChannel a, b;
    a.set_id(1);
    b.set_id(2);
    set.AddChannel(12, std::vector<ParlexChannel> {a});
    set.AddChannel(12, std::vector<ParlexChannel> {b}); // appends
    std::vector<ParlexChannel> out;
    QVERIFY(set.GetChannel(12, out));
    QCOMPARE(out.size(), size_t(2));
    QCOMPARE(out[1].get_id(), 2);
    // The vector still holds the two channels from key 12, so a lookup that fails must clear it as
    // well as return false.
    QVERIFY(!set.GetChannel(99, out)); // missing key = empty list
    QVERIFY(out.empty());
    set.SetChannel(12, std::vector<ParlexChannel> {b}); // replaces
    QCOMPARE(set.GetChannel(12).size(), size_t(1));
    ParlexChannelPrivilege p;
    p.set_id(3);
    // No device with id 1 was added to the set, yet the list under key 1 is stored and found
    // again.
    set.AddChannelPrivilege(1, std::vector<ParlexChannelPrivilege> {p});
    std::vector<ParlexChannelPrivilege> privs;
    QVERIFY(set.GetChannelPrivilege(1, privs));
    QCOMPARE(privs.front().get_id(), 3);
    // Adding channels and privileges must leave the device list at its single entry.
    QCOMPARE(set.GetDevice().size(), size_t(1));

    ParlexGetUserChannelResponseMessage resp;
    // The accessor returns a reference into the message, so this assignment fills resp itself.
    resp.deviceChannelPrivilege() = set;
    ParlexGetUserChannelResponseMessage back;
    QString error;
    QVERIFY2(back.parse(resp.toJson(), &error), qPrintable(error));
    QVERIFY(back.getDeviceChannelPrivilege() == set);
}

void TestParlexMembers::addDeviceAnswerByAddress()
{
    ParlexAddDeviceResponseMessage resp;
    QCOMPARE(resp.getID("10.0.0.1"), -1); // unknown address counts as failure
    resp.setID("10.0.0.1", 44);
    // Both setters use the address as key, and setting the type must not disturb the id 44 stored
    // before it.
    resp.setDevType("10.0.0.1", 6);
    QCOMPARE(resp.getID("10.0.0.1"), 44);
    QCOMPARE(resp.getDevType("10.0.0.1"), 6);
}

void TestParlexMembers::polymorphicCopyAndClassName()
{
    ParlexModifyOrgaRequestMessage mod;
    ParlexGroup g;
    g.set_group_name("North");
    mod.setOrga(g);
    const ParlexRequestMessage &asRequest = mod;
    // The static type is only the request base, so the clone has to come from the object's real
    // class.
    std::unique_ptr<ParlexMessage> c = asRequest.clone();
    QCOMPARE(c->getClassName(), std::string("ParlexModifyOrgaRequestMessage"));
    QVERIFY(c->IsType("ParlexModifyOrgaRequestMessage"));
    QVERIFY(!c->IsType("ParlexAddOrgaRequestMessage"));
    QVERIFY(c->equals(mod));
    // A different class with the same fields is not equal.
    ParlexAddOrgaRequestMessage add;
    // Both messages carry the same group, which leaves the class as the only thing that equals can
    // tell apart.
    add.setOrga(g);
    QVERIFY(!add.equals(mod));
    // parse refuses nothing but keeps the class.
    ParlexMessage &m = *c;
    // The JSON of a message holds its fields without a class name; that stands in the envelope. A
    // modify message can therefore read the fields of an add message and stay a modify message.
    QVERIFY(m.parse(add.toJson()));
    QCOMPARE(m.getClassName(), std::string("ParlexModifyOrgaRequestMessage"));
}

void TestParlexMembers::secretsMaskedInLogForm()
{
    ParlexLoginRequestMessage login;
    login.setUserName("admin");
    login.setPassword("s3cret-pw");
    const std::string text = login.toString();
    // The user name must still be readable, otherwise an empty log text would pass the password
    // check too.
    QVERIFY(text.find("admin") != std::string::npos);
    QVERIFY(text.find("s3cret-pw") == std::string::npos);
    // The wire form keeps it.
    QCOMPARE(login.toJson().value(QStringLiteral("password")).toString(),
             QStringLiteral("s3cret-pw"));

    ParlexUser u;
    u.set_user_pwd("pw-value");
    QVERIFY(u.toString().find("pw-value") == std::string::npos);
    ParlexDevice d;
    d.set_device_authpassword("dev-pw");
    // Here the password sits in a record inside the message, so masking has to reach nested
    // records.
    ParlexModifyDeviceRequestMessage req;
    req.setDevice(d);
    QVERIFY(req.toString().find("dev-pw") == std::string::npos);
}

void TestParlexMembers::enumsListsAndFrames()
{
    // Enumerations with the values the client relies on.
    QCOMPARE(int(PARLEX_OPERATOR_DELETE), 1);
    QCOMPARE(int(PARLEX_OPERATOR_MODIFY), 3);
    QCOMPARE(int(PARLEX_SHOW_ATTENDANCE_POINTS), 5);
    QCOMPARE(int(ZRP_SOCKET_DISCONNECTED), 4);
    QCOMPARE(int(ZRP_FILE_TRANSFER_FAILED), 6);
    // Container names registered as Qt meta-types, usable in queued signals.
    parlexRegisterMetaTypes();
    // These aliases are checked by the compiler, so a changed definition stops the build before a
    // test runs.
    static_assert(std::is_same<ParlexIDList, std::vector<int>>::value, "ParlexIDList");
    static_assert(std::is_same<ParlexOrga, ParlexGroup>::value, "ParlexOrga");
    // QMetaType::type looks types up by their name text. An alias such as ParlexOrga therefore
    // needs its own registration, even though it is the same type as ParlexGroup.
    const char *names[] = {"ParlexIDList",
                           "ParlexTourList",
                           "ParlexArchiveList",
                           "ParlexArchiveInfoList",
                           "ParlexPersonGroupIDList",
                           "ParlexArchiveGroupIDList",
                           "DetailGroupIDList",
                           "ParlexSearchSnapFaceInfoList",
                           "ParlexThermalAreaTemperatureList",
                           "ST_MSGQueryCategoricalPropertyFaceNotifyList",
                           "ParlexOrga",
                           "ParlexDevice",
                           "ParlexGetUserChannelResponseMessage"};
    for (const char *n : names)
        QVERIFY2(QMetaType::type(n) != QMetaType::UnknownType, n);
    // One default element is enough to see that a list goes into a QVariant and comes out with its
    // size intact.
    ParlexTourList tours(1);
    QVariant v = QVariant::fromValue(tours);
    QCOMPARE(v.value<ParlexTourList>().size(), size_t(1));
    // Frame records keep 64-bit time stamps and full pointers.
    ST_SDKAVFrameInfo f;
    // This value needs more than 32 bits, so a narrower field would return a different number.
    f.nTimeStamp = 1700000000123456ll;
    QCOMPARE(qint64(f.nTimeStamp), 1700000000123456ll);
    static_assert(sizeof(f.pData) == sizeof(void *), "pointer width");
    // The empty braces initialise the record, so its time stamp can be read below without being
    // set first.
    ST_AVFrameData d {};
    static_assert(sizeof(d.pData) == sizeof(void *), "pointer width");
    QCOMPARE(qint64(d.nTimeStamp), 0ll);
}

QTEST_GUILESS_MAIN(TestParlexMembers)
#include "tst_parlex_members.moc"
