// The operation log page against platformd: the options follow the checked types, the keyword
// rules, numbering across pages, and each user's view of the log.
#include "tests/pages/system/orgs/OrgsTestMain.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/system/oplog/LogWidget.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/combo/KtCheckboxComboBox.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QLineEdit>

namespace {

QString tk(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// The time field takes both ends of the range as one text, joined by "~". The range is wide enough
// to hold seeded, generated and newly written entries alike.
const QString kWholeRange = QStringLiteral("2000-01-01 00:00:00~2100-01-01 00:00:00");

std::vector<int> idsOf(const QVector<Node> &nodes)
{
    std::vector<int> ids;
    for (const Node &n : nodes)
        ids.push_back(n.id);
    return ids;
}

} // namespace

// One platform serves the whole class, and each test logs in again as administrator and builds its
// own page. The client and the log manager are single instances shared by all pages, so
// getPageInfo describes the latest search, whichever page sent it.
class TestLogWidget : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

    bool loginAs(const std::string &user, const std::string &password)
    {
        return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                            QString::fromStdString(user),
                                            QString::fromStdString(password));
    }

    // Every entry the page can find over the whole range.
    static int searchAll(LogWidget &page)
    {
        // Returns the total the platform reported, not the number of rows shown; the two differ
        // once there are more matches than the 1000 rows asked for. An option or keyword already
        // set on the page still narrows the result.
        page.timeEdit()->setText(kWholeRange);
        page.slotGoToPage(1, 1000);
        return CuZRPClientLogManager::instance()->getPageInfo().totalCount;
    }

private slots:
    void initTestCase()
    {
        // A log of some pages: the seeded history and 60 generated entries.
        PlatformdFixture::Options options;
        options.settings.insert(QStringLiteral("Seed/LogEntries"), QStringLiteral("60"));
        QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    }

    // Logging in before each test matters because eachUserSeesWhatTheirRoleAllows leaves the
    // operator logged in.
    void init() { QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword())); }

    // Removes the fault set by numberingContinuesAcrossPages, also when that test stops early, so
    // later searches are answered normally.
    void cleanup() { m_pd.clearFaults(); }

    void optionsFollowTheCheckedTypes()
    {
        LogWidget page;
        QVector<Node> types;
        page.typeList()->getCheckedNodes(types);
        // A new page starts with its types and options checked, so the checked nodes serve as the
        // full lists here. The minimum size also makes types.at(1) below a valid access.
        QVERIFY(types.size() >= 6);
        QVector<Node> allOptions;
        page.optionList()->getCheckedNodes(allOptions);
        QCOMPARE(int(allOptions.size()), 33);

        // No type checked: every option; no option checked: what the types give.
        page.typeList()->setCheckedNodes({});
        QCOMPARE(idsOf(page.getLogOptions()), idsOf(allOptions));
        page.optionList()->setCheckedNodes({});
        QCOMPARE(page.searchOptionIds(), idsOf(allOptions));

        // The organization and user type: its options only, all unchecked after the change.
        page.typeList()->setCheckedNodes({types.at(1)});
        page.slotChangeComboxitems();
        const std::vector<int> management {3, 4, 5, 6, 7, 8, 9, 10, 11, 34, 35, 36};
        QCOMPARE(idsOf(page.getLogOptions()), management);
        QVector<Node> checked;
        page.optionList()->getCheckedNodes(checked);
        QVERIFY(checked.isEmpty());
        // The list's model has one row more than there are options: 12 management options give 13
        // rows.
        QCOMPARE(page.optionList()->checkModel()->rowCount(), int(management.size()) + 1);
        // With none of the rebuilt options checked, the search falls back to the options of the
        // checked type and not to the whole set of 33.
        QCOMPARE(page.searchOptionIds(), management);

        // Searching with those options finds only entries of them.
        page.timeEdit()->setText(kWholeRange);
        page.slotGoToPage(1, 100);
        // Without a row the loop below would check nothing and still pass. Column 3 shows the
        // translated option name, so the expected ids are turned into the same texts first.
        QVERIFY(page.table()->rowCount() > 0);
        QStringList names;
        for (int id : management)
            names << AppLanguageTr::text(QString::fromStdString(
                    ZrpClient::instance()->getLogTypeOptionById(id)->get_option_name()));
        for (int r = 0; r < page.table()->rowCount(); ++r)
            QVERIFY(names.contains(page.table()->getCellText(r, 3)));
    }

    void keywordRules()
    {
        LogWidget page;
        const int all = searchAll(page);
        QVERIFY(all > 10);

        // Spaces only are no keyword.
        page.keyEdit()->setText(QStringLiteral("    "));
        page.slotGoToPage(1, 1000);
        QCOMPARE(CuZRPClientLogManager::instance()->getPageInfo().totalCount, all);

        // A keyword narrows to the remark.
        page.keyEdit()->setText(QStringLiteral(" camera 003 "));
        page.slotGoToPage(1, 1000);
        // The keyword was typed with a space at both ends and in lower case, yet must find "Camera
        // 003": outer spaces are dropped and case is ignored. Fewer rows than the total shows that
        // it really filtered.
        QVERIFY(page.table()->rowCount() > 0);
        QVERIFY(page.table()->rowCount() < all);
        for (int r = 0; r < page.table()->rowCount(); ++r)
            QVERIFY(page.table()->getCellText(r, 4).contains(QStringLiteral("Camera 003"),
                                                             Qt::CaseInsensitive));

        // 21 characters (spaces count) are refused before any request.
        const int searches = page.searchCount();
        // One space and 20 letters make 21 characters. Trimmed first, the text would have exactly
        // 20 and pass, so this value shows that the length is taken from the text as typed.
        page.keyEdit()->setText(QStringLiteral(" ") + QString(20, QLatin1Char('k')));
        page.slotGoToPage(1, 50);
        QCOMPARE(page.searchCount(), searches);
        // The refused keyword stays as typed, with why.
        QCOMPARE(page.keyEdit()->text(), QStringLiteral(" ") + QString(20, QLatin1Char('k')));
        QCOMPARE(page.keyEdit()->toolTip(), tk("TK_StrCanNotMoreThen") + QStringLiteral("20"));

        // A time text that is not a range sends nothing either.
        page.timeEdit()->setText(QStringLiteral("2024-01-01 00:00:00"));
        page.slotGoToPage(1, 50);
        QCOMPARE(page.searchCount(), searches);
    }

    void numberingContinuesAcrossPages()
    {
        LogWidget page;
        // More than 20 entries are needed so that the third page of 10 has a first row to read.
        QVERIFY(searchAll(page) > 20);
        // Page 0 and a size of 5 are both below what the page accepts. They are raised to page 1
        // and 10 rows, as the page info and the first number show.
        page.slotGoToPage(0, 5);
        QCOMPARE(CuZRPClientLogManager::instance()->getPageInfo().pageSize, 10);
        QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("1"));
        const QString secondPageFirst = [&] {
            page.slotGoToPage(2, 10);
            return page.table()->getCellText(0, 0);
        }();
        // The first number of a page is (page - 1) * size + 1, so page 2 with 10 rows starts at 11
        // and page 3 at 21.
        QCOMPARE(secondPageFirst, QStringLiteral("11"));
        // The pager drives the next search.
        emit page.pager()->signalGoToPage(3, 10);
        QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("21"));
        // The search button always starts again at page 1 with 50 rows.
        page.on_pushButtonSearch_clicked();
        QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("1"));
        QCOMPARE(CuZRPClientLogManager::instance()->getPageInfo().pageSize, 50);

        // A failed search keeps the rows shown.
        const int rows = page.table()->rowCount();
        // The platform now answers the log request with an error. Had page 2 been shown after all,
        // its first row would be numbered 51; the 1 still there shows that the old rows stayed.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetUserLogRequestMessage"), -7011));
        page.slotGoToPage(2, 50);
        QCOMPARE(page.table()->rowCount(), rows);
        QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("1"));
    }

    void eachUserSeesWhatTheirRoleAllows()
    {
        LogWidget admin;
        // The administrator's rows are read before the operator logs in, because the second login
        // replaces the session of the client that all pages share.
        searchAll(admin);
        QSet<QString> authors;
        for (int r = 0; r < admin.table()->rowCount(); ++r)
            authors << admin.table()->getCellText(r, 1);
        QVERIFY(authors.contains(QString::fromStdString(m_pd.adminUser())));
        QVERIFY(authors.contains(QString::fromStdString(m_pd.operatorUser())));

        QVERIFY(loginAs(m_pd.operatorUser(), m_pd.operatorPassword()));
        LogWidget op;
        QVERIFY(searchAll(op) > 0);
        for (int r = 0; r < op.table()->rowCount(); ++r)
            QCOMPARE(op.table()->getCellText(r, 1), QString::fromStdString(m_pd.operatorUser()));

        // Another user's name in the request changes nothing.
        std::vector<ParlexLog> logs;
        // The request names the administrator while the operator is logged in. The entries must
        // still be the operator's own, so the platform goes by the session; the list must not be
        // empty, or the loop would prove nothing.
        QVERIFY(CuZRPClientLogManager::instance()->getUserLog(
                1, 1000, QString::fromStdString(ZRP_TransEncrypt(m_pd.adminUser())), QString(),
                QString(), QString(), {}, logs));
        QVERIFY(!logs.empty());
        for (const ParlexLog &l : logs)
            QCOMPARE(l.get_user_name(), m_pd.operatorUser());
    }

    void unknownOptionsAndTypesShowTheirPlaceholder()
    {
        ParlexLog log;
        log.set_type_option_id(999);
        log.set_user_name(ZRP_TransEncrypt("someone"));
        log.set_log_note("note");
        log.set_create_time("2024-05-06 07:08:09");
        // The second argument is the number shown in the first column, not an id. Option 999 is
        // unknown and gives the placeholder text, while the other columns are filled as usual;
        // with option 4 the same record shows its real name.
        const KtTableDataList row = LogWidget::makeRow(log, 51);
        QCOMPARE(row[0].m_strText, QStringLiteral("51"));
        QCOMPARE(row[1].m_strText, QStringLiteral("someone"));
        QCOMPARE(row[2].m_strText, QStringLiteral("2024-05-06 07:08:09"));
        QCOMPARE(row[3].m_strText, tk("TK_Unknown"));
        log.set_type_option_id(4);
        QCOMPARE(LogWidget::makeRow(log, 1)[3].m_strText, tk("TK_AddGroup"));
    }
};

ORGS_TEST_MAIN(TestLogWidget)
#include "tst_logwidget.moc"
