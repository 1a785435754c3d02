// Shows the AI strategy page against a platformd of its own (the face strategy table, the
// deployment dialog, the temperature thresholds) and a mail strategy form, and saves a picture
// of each into the folder given as the first argument.
#include "pages/face/FaceInstall.h"
#include "pages/face/strategy/AddFaceCompareWidget.h"
#include "pages/face/strategy/AiStrategyConfig.h"
#include "pages/face/strategy/EmailStrategyWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

// Brings up a platform, logs the client in as its administrator and grabs four widgets into PNG
// files, one after another. Resources, widget kit, translations and style are set up before the
// first widget is built, and the login comes before the pages that read from the platform. Each
// widget is shown, given a fixed time in the event loop for layout and answers, and then grabbed.
// Exit code 1 means the platform did not start, 2 that the login failed.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ktInitResources();
    KtWidgetKit::install();
    AppLanguageTr::instance()->loadAllLanguage(AppTranslationHelper::instance()->getLanguageList());
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    BaseHelper::applyDefaultStyle();
    FaceInstall::install();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    PlatformdFixture pd;
    if (!pd.start()) {
        qCritical() << pd.errorString();
        return 1;
    }
    // Set before the login, so that a restart asked for by the client runs an empty handler and
    // the program goes on.
    ZrpClient::setRestartHandler([] {});
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword())))
        return 2;

    AiStrategyConfig faces;
    faces.showOnlyTab(AiStrategyConfig::FaceMode);
    faces.resize(1200, 640);
    faces.show();
    QTest::qWait(800);
    faces.grab().save(folder + QStringLiteral("/face-strategies.png"));

    faces.slot_AddFaceComp();
    QTest::qWait(1500);
    // With no dialog open the accessor gives null; this picture is then skipped and the run
    // continues.
    if (AddFaceCompareWidget *dialog = faces.strategyDialog())
        dialog->grab().save(folder + QStringLiteral("/face-deploy.png"));
    faces.slot_CloseAddFaceCompareWidget();

    AiStrategyConfig temperature;
    temperature.showOnlyTab(AiStrategyConfig::TemperatureMode);
    temperature.resize(1200, 640);
    temperature.show();
    QTest::qWait(800);
    temperature.grab().save(folder + QStringLiteral("/face-temperature.png"));

    // On the page's own background, as the mail tab shows it.
    QWidget host;
    host.setObjectName(QStringLiteral("shotHost"));
    host.setAttribute(Qt::WA_StyledBackground);
    // The selector carries the object name, so the colour applies to the host and is not inherited
    // as a rule by the form's own widgets.
    host.setStyleSheet(QStringLiteral("QWidget#shotHost{background:#17181c;}"));
    auto *mailLayout = new QVBoxLayout(&host);
    auto *mailForm = new EmailStrategyWidget(&host);
    mailLayout->addWidget(mailForm);
    EmailStrategyWidget &mail = *mailForm;
    ST_MSGMailStrategy record;
    // The id -1 marks a record that is not stored yet; the form is only filled here and nothing is
    // saved.
    record.strategy.set_id(-1);
    record.strategy.set_strategy_name("Alarm mail");
    record.strategy.set_host_adress("mail.example.org");
    record.strategy.set_host_port(465);
    record.strategy.set_image_quality(2);
    record.recipients = {"duty@example.org", "guard@example.org"};
    mail.setStrategy(record);
    host.resize(900, 560);
    host.show();
    QTest::qWait(500);
    host.grab().save(folder + QStringLiteral("/face-mail.png"));
    return 0;
}
