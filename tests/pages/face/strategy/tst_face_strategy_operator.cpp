// The AI strategy page of an operator: only the strategies of the cameras in the operator's
// region are listed, and a deployment to a camera outside it is refused with the platform's
// error.

#include "pages/face/strategy/AddFaceCompareWidget.h"
#include "pages/face/strategy/AiStrategyConfig.h"

#include "app/i18n/AppLanguageTr.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/table/KtTableView.h"

#include <QComboBox>
#include <QtTest>

class TestFaceStrategyOperator : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

private slots:
    void initTestCase()
    {
        ktInitResources();
        KtWidgetKit::install();
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        ZrpClient::setRestartHandler([] {});
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.operatorUser()),
                                             QString::fromStdString(m_pd.operatorPassword())));
    }

    void seesOnlyItsCameras()
    {
        AiStrategyConfig page;
        page.showOnlyTab(AiStrategyConfig::FaceMode);
        page.refreshStrategyTable(1, 50);
        QCOMPARE(page.table()->rowCount(), 1);
        QCOMPARE(page.cameraStrategies().keys(), QStringList({"KT0000000010_001"}));
        for (const ParlexArchiveCompareParam &p : page.loadedStrategies())
            for (const auto &entry : p.get_library_map())
                QCOMPARE(entry.first, std::string("KT0000000010_001"));
    }

    void cannotDeployOutsideItsRegion()
    {
        // The operator's cache holds only its own cameras: a strategy naming another one is
        // refused by the platform.
        ParlexAiCompareStrategy s;
        s.set_strategy_type(1);
        s.set_recognition_type(2);
        s.set_similarity(80.0f);
        s.set_enable_strategy(1);
        ParlexArchiveCompareParam p;
        p.set_strategy(s);
        p.set_library_map({{"KT0000000027_001", {2}}});
        ParlexAddFaceCompareParamRequestMessage req;
        req.setCmd("add_face_compare_param");
        req.setFaceCompareParam(p);
        ParlexAddFaceCompareParamResponseMessage resp;
        ZRPClientDeviceParamManager *m = ZRPClientDeviceParamManager::instance();
        QVERIFY(!m->newFaceCompareParam(req, resp));
        QCOMPARE(m->getLastErrorCode(), -7008);
        QVERIFY(!m->getErrorString().isEmpty());
    }
};

QTEST_MAIN(TestFaceStrategyOperator)
#include "tst_face_strategy_operator.moc"
