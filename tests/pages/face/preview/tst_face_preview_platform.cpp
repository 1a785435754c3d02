// The face-comparison preview against platformd: a user without greeting rules gets the two
// defaults once (and none while the rules cannot be read), the scheduler's comparisons of the
// seeded face cameras become cards with the analysis server's pictures, and the settings dialog
// saves, reloads and deletes rules. Run as the operator (KT_FACE_PREVIEW_USER=operator) it also
// shows that only the cameras of the operator's role reach the page.

#include "app/core/AppContext.h"
#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppLanguageTr.h"
#include "media/facecards/CompareWidget.h"
#include "media/facecards/CompareWidgetItem.h"
#include "pages/face/FaceInstall.h"
#include "pages/face/preview/AIPreview.h"
#include "pages/face/preview/FaceCompareIntake.h"
#include "pages/face/preview/PreviewSettings.h"
#include "pages/face/preview/SpeechConfigWidget.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/controls/CircleWidget.h"
#include "widgets/picture/Piclab.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

class TestFacePreviewPlatform : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultRulesMadeOnce();
    void pushedComparisonsBecomeCards();
    void settingsSaveReloadDelete();
    void deletedAfterAFailedTextCheck();
    void refusedSaveKeepsTheTab();
    void rulesShowTogetherOnceTheyCame();

private:
    QList<ST_MSGVoiceBroadcastStrategy> reloadRules();
    // Shows the dialog and deletes the rules of its registered-person tabs.
    QTabWidget *openWithoutRegisteredRules(PreviewSettings &dialog);
    bool m_bOperator = false;
    PlatformdFixture m_pd;
};

void TestFacePreviewPlatform::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    Node::registerMetaTypes();
    qRegisterMetaType<SnapComparesMessage>();
    FaceInstall::install();
    m_bOperator = qgetenv("KT_FACE_PREVIEW_USER") == "operator";
    PlatformdFixture::Options options;
    options.scheduler = true;
    options.settings.insert(QStringLiteral("Scheduler/CompareMs"), QStringLiteral("120"));
    options.settings.insert(QStringLiteral("Scheduler/AlarmMs"), QStringLiteral("0"));
    options.settings.insert(QStringLiteral("Scheduler/DeviceStateMs"), QStringLiteral("0"));
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    ZrpClient::setRestartHandler([] {});
    const std::string user = m_bOperator ? m_pd.operatorUser() : m_pd.adminUser();
    const std::string password = m_bOperator ? m_pd.operatorPassword() : m_pd.adminPassword();
    QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                         QString::fromStdString(user),
                                         QString::fromStdString(password)));
}

QList<ST_MSGVoiceBroadcastStrategy> TestFacePreviewPlatform::reloadRules()
{
    ZRPClientAIManager::instance()->initAiCompareVoiceBroadcastStrategy();
    return ZRPClientAIManager::instance()->getAiCompareVoiceBroadcastStrategies();
}

QTabWidget *TestFacePreviewPlatform::openWithoutRegisteredRules(PreviewSettings &dialog)
{
    if (!dialog.isVisible()) {
        dialog.show();
        dialog.doAfterWidgetShow();
    }
    QTabWidget *tabs = dialog.tabWidget();
    for (int i = tabs->count() - 2; i >= 1; --i) {
        tabs->setCurrentIndex(i);
        dialog.slot_deleteTab();
    }
    return tabs;
}

void TestFacePreviewPlatform::defaultRulesMadeOnce()
{
    QVERIFY(reloadRules().isEmpty());
    // A query that fails tells nothing of the user's rules: no default is added then.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetAiCompareVoiceBroadcastStrategyRequestMessage"),
                       -7008));
    {
        AIPreview refused;
        refused.initForm();
        QVERIFY(refused.strategies().isEmpty());
        refused.doBeforeClose();
    }
    QVERIFY(m_pd.clearFaults());
    QVERIFY(reloadRules().isEmpty());
    AIPreview first;
    first.initForm();
    QList<ST_MSGVoiceBroadcastStrategy> rules = reloadRules();
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules[0].strategy.get_recognition_type(), 2);
    QCOMPARE(rules[1].strategy.get_recognition_type(), 1);
    QCOMPARE(long(rules[0].strategy.get_user_id()), ZrpClient::instance()->getUserId());
    QCOMPARE(first.strategies().size(), 2);
    first.doBeforeClose();
    AIPreview second;
    second.initForm();
    QCOMPARE(reloadRules().size(), 2);
    second.doBeforeClose();
}

void TestFacePreviewPlatform::pushedComparisonsBecomeCards()
{
    // A saved page state is used once.
    LastSaveInfo saved;
    saved.LayoutId = QStringLiteral("3");
    saved.LayoutMode = QStringLiteral("4");
    AppContext::instance()->setAIPreviewSaveInfo(saved);
    AIPreview page;
    page.resize(1400, 800);
    page.show();
    page.initForm();
    QVERIFY(AppContext::instance()->getAIPreviewSaveInfo().LayoutId.isEmpty());
    QVERIFY(AppContext::instance()->getAIPreviewSaveInfo().LayoutMode.isEmpty());

    CompareWidget *list = page.compareWidget();
    bool named = false;
    bool stranger = false;
    // Every card is checked as it stands; cards keep arriving until both kinds were seen.
    const auto checkCards = [&]() {
        for (int row = 0; row < list->count(); ++row) {
            auto *card = qobject_cast<CompareWidgetItem *>(list->cardAt(row));
            QVERIFY(card);
            const SnapComparesMessage &r = card->record();
            // Both pictures came from the analysis server (or the built-in stranger picture).
            QVERIFY(card->snapTile()->hasPicture());
            QVERIFY(card->personTile()->hasPicture());
            const QString snap = QString::fromStdString(r.source.get_snap_detail_image_url());
            QVERIFY2(snap.startsWith(ZRPClientAIManager::getPicCacheDir()), qPrintable(snap));
            QVERIFY(ZrpClient::isNoConfigDeviceType(r.source.get_device_type()));
            // Only channels the user may see.
            QVERIFY2(ZrpClient::instance()->getChannelByUid(r.source.get_channel_uid()),
                     r.source.get_channel_uid().c_str());
            if (r.isStranger()) {
                stranger = true;
                QCOMPARE(r.person.get_person_picture_url(),
                         FaceCompareIntake::noPersonPicture().toStdString());
                QCOMPARE(card->ring()->value(), 0);
            } else {
                named = named || !card->name().isEmpty();
                QVERIFY(r.person.get_person_id() != -99999);
            }
        }
    };
    QDeadlineTimer deadline(120000);
    while (!(named && stranger) && !deadline.hasExpired()) {
        QTest::qWait(200);
        checkCards();
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(list->count() >= 2, qPrintable(QString::number(list->count())));
    QVERIFY(named);
    QVERIFY(stranger);
    page.doBeforeClose();
    QCOMPARE(page.intake()->pendingCount(), 0);
}

void TestFacePreviewPlatform::settingsSaveReloadDelete()
{
    if (reloadRules().isEmpty()) {
        AIPreview page;
        page.initForm();
        page.doBeforeClose();
    }
    // The page the dialog was opened from says that the rules were saved.
    QWidget owner;
    QStringList ownerTips;
    WidgetKitHooks::setTipsPresenter(
            [&](QWidget *parent, const QString &text, int type) {
                if (parent == &owner && type == 1)
                    ownerTips << text;
            },
            nullptr);
    const auto restoreTips = qScopeGuard([] { KtWidgetKit::install(); });
    PreviewSettings dialog(&owner);
    QSignalSpy changed(&dialog, &PreviewSettings::ParmChanged);
    dialog.show();
    dialog.doAfterWidgetShow();
    QCOMPARE(dialog.tabWidget()->count(), 1 + (reloadRules().size() - 1) + 1);
    // The default rule of registered persons holds every group: it goes first.
    QTabWidget *tabs = openWithoutRegisteredRules(dialog);
    const int before = reloadRules().size();
    QCOMPARE(before, 1);
    // A new page is saved with an add, then carries the new id: a second OK changes it.
    dialog.slot_tabChanged(tabs->count() - 1);
    auto *page = qobject_cast<SpeechConfigWidget *>(tabs->widget(tabs->count() - 2));
    QVERIFY(page);
    std::vector<int> groups;
    page->appendCheckedGroupIds(groups);
    QVERIFY(!groups.empty());
    dialog.fullScreenModeCombo()->setCurrentIndex(0);
    std::vector<int> oldIds;
    for (const ST_MSGVoiceBroadcastStrategy &r : reloadRules())
        oldIds.push_back(r.strategy.get_id());
    dialog.on_pushButtonOK_clicked();
    QCOMPARE(changed.count(), 1);
    // Saved: the dialog closes and its owner shows the success.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.lastTipType(), 1);
    QCOMPARE(ownerTips, QStringList {AppLanguageTr::text(QStringLiteral("TK_SaveSuccess"))});
    QList<ST_MSGVoiceBroadcastStrategy> rules = reloadRules();
    QCOMPARE(rules.size(), before + 1);
    int newId = 0;
    for (const ST_MSGVoiceBroadcastStrategy &r : rules) {
        QCOMPARE(r.strategy.get_display_mode(), 1);
        if (std::find(oldIds.begin(), oldIds.end(), r.strategy.get_id()) == oldIds.end())
            newId = r.strategy.get_id();
    }
    QVERIFY(newId > 0);
    // The stranger page saves the stranger rule.
    QCOMPARE(rules.first().strategy.get_recognition_type(), 2);
    // Opened again, the new page carries its id: OK changes the rules and adds none.
    dialog.show();
    dialog.doAfterWidgetShow();
    QCOMPARE(tabs->count(), 1 + (before + 1 - 1) + 1);
    dialog.on_pushButtonOK_clicked();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(reloadRules().size(), before + 1);
    // Reloaded on the next show; deleting the page deletes the rule on the platform.
    dialog.closeDialog();
    dialog.show();
    dialog.doAfterWidgetShow();
    // The delayed first-show load does not come after the direct one and replace the pages
    // (which a load running at that moment would then fill after they were released).
    const QPointer<QWidget> loaded = tabs->widget(1);
    QVERIFY(loaded);
    QTest::qWait(800);
    QVERIFY(loaded);
    QCOMPARE(tabs->widget(1), loaded.data());
    int index = -1;
    for (int i = 1; i < tabs->count() - 1; ++i)
        if (qobject_cast<SpeechConfigWidget *>(tabs->widget(i))
                    ->storedStrategy()
                    .strategy.get_id() == newId)
            index = i;
    QVERIFY(index > 0);
    tabs->setCurrentIndex(index);
    dialog.slot_deleteTab();
    rules = reloadRules();
    QCOMPARE(rules.size(), before);
    for (const ST_MSGVoiceBroadcastStrategy &r : rules)
        QVERIFY(r.strategy.get_id() != newId);
}

void TestFacePreviewPlatform::deletedAfterAFailedTextCheck()
{
    // A registered rule of its own to delete.
    PreviewSettings dialog;
    QTabWidget *tabs = openWithoutRegisteredRules(dialog);
    QCOMPARE(tabs->count(), 2);
    const int before = reloadRules().size();
    dialog.slot_tabChanged(tabs->count() - 1);
    dialog.on_pushButtonOK_clicked();
    QVERIFY(!dialog.isVisible());
    dialog.show();
    dialog.doAfterWidgetShow();
    QCOMPARE(tabs->count(), 3);
    auto *page = qobject_cast<SpeechConfigWidget *>(tabs->widget(1));
    QVERIFY(page);
    const int id = page->storedStrategy().strategy.get_id();
    QVERIFY(id > 0);
    QCOMPARE(reloadRules().size(), before + 1);
    // The page's text no longer passes; the rule is still deleted by its stored id.
    page->contentCheckBox()->setChecked(true);
    page->speechEdit()->setText(QString(41, QLatin1Char('x')));
    tabs->setCurrentIndex(1);
    dialog.slot_deleteTab();
    QCOMPARE(tabs->count(), 2);
    const QList<ST_MSGVoiceBroadcastStrategy> rules = reloadRules();
    QCOMPARE(rules.size(), before);
    for (const ST_MSGVoiceBroadcastStrategy &r : rules)
        QVERIFY(r.strategy.get_id() != id);
}

void TestFacePreviewPlatform::refusedSaveKeepsTheTab()
{
    PreviewSettings dialog;
    QSignalSpy changed(&dialog, &PreviewSettings::ParmChanged);
    QTabWidget *tabs = openWithoutRegisteredRules(dialog);
    const int before = reloadRules().size();
    dialog.slot_tabChanged(tabs->count() - 1);
    QCOMPARE(tabs->count(), 3);
    QVERIFY(m_pd.fault(QStringLiteral("ParlexAddAiCompareVoiceBroadcastStrategyRequestMessage"),
                       -7008, 0, false, 1));
    dialog.on_pushButtonOK_clicked();
    QVERIFY(m_pd.clearFaults());
    // The error is shown, the tab and its unsaved rule stay, nothing was changed.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(dialog.lastTipType(), 2);
    QVERIFY(dialog.lastTip().startsWith(AppLanguageTr::text(QStringLiteral("TK_SaveFailed"))));
    QCOMPARE(tabs->count(), 3);
    auto *page = qobject_cast<SpeechConfigWidget *>(tabs->widget(1));
    QCOMPARE(page->storedStrategy().strategy.get_id(), -99999);
    QCOMPARE(reloadRules().size(), before);
    QVERIFY(dialog.isVisible());
    // Saved once the platform takes it again: the page carries the new id as the dialog
    // closes.
    const QPointer<SpeechConfigWidget> saved = page;
    dialog.on_pushButtonOK_clicked();
    QCOMPARE(changed.count(), 1);
    QVERIFY(!dialog.isVisible());
    QVERIFY(saved);
    QVERIFY(saved->storedStrategy().strategy.get_id() > 0);
    QCOMPARE(reloadRules().size(), before + 1);
}

void TestFacePreviewPlatform::rulesShowTogetherOnceTheyCame()
{
    QWidget owner;
    owner.resize(900, 700);
    owner.show();
    PreviewSettings dialog(&owner);
    QSignalSpy changed(&dialog, &PreviewSettings::ParmChanged);
    dialog.show();
    dialog.doAfterWidgetShow();
    const int tabs = dialog.tabWidget()->count();
    QVERIFY(tabs >= 2);
    dialog.on_pushButtonCancel_clicked();
    // The person groups the rules name are held: the dialog shows no rule of the set
    // meanwhile, waits, and OK saves nothing.
    const QString groups = QStringLiteral("ParlexGetPersonGroupRequestMessage");
    QVERIFY(m_pd.hold(groups, 1));
    NestedSteps steps;
    steps.when([&] { return m_pd.heldCount(groups) == 1; },
               [&] {
                   steps.check(dialog.tabWidget()->count() == 2,
                               "no registered rule before the others");
                   steps.check(dialog.rulesWait()->isWaiting(), "the rules wait");
                   steps.check(!dialog.okButton()->isEnabled(), "OK takes nothing");
                   dialog.on_pushButtonOK_clicked();
                   steps.check(changed.isEmpty() && dialog.isVisible(), "nothing saved");
                   steps.check(m_pd.release(groups) == 1, "the groups released");
               });
    steps.start();
    dialog.show();
    dialog.doAfterWidgetShow();
    QVERIFY2(steps.waitDone(30000), qPrintable(steps.progress()));
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
    QCOMPARE(dialog.tabWidget()->count(), tabs);
    QVERIFY(dialog.okButton()->isEnabled());
    QVERIFY(!dialog.rulesWait()->isWaiting());
    QVERIFY(changed.isEmpty());
    dialog.on_pushButtonCancel_clicked();
}

QTEST_MAIN(TestFacePreviewPlatform)
#include "tst_face_preview_platform.moc"
