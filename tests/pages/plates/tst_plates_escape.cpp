// Escape on the licence plate pages: every dialog closes as its close or cancel button does
// (a comparison strategy asks its page to close it), and the recognition page's own full
// screen comes back into the page.
#include "media/grid/FormPlayer.h"
#include "media/layoutbar/FormCtrlPlay.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "pages/plates/AddLicensePlateInfo.h"
#include "pages/plates/AddLicensePlateLib.h"
#include "pages/plates/ExportLicensePlateInfo.h"
#include "pages/plates/LicensePlateSearchDlg.h"
#include "pages/plates/bigimage/CarBigImageWidget.h"
#include "pages/plates/recognition/LicensePlateRecognition.h"
#include "pages/plates/strategy/AddLicensePlateComp.h"
#include "resources/KtResources.h"
#include "tests/common/EscapeChecks.h"
#include "widgets/KtWidgetKit.h"

#include <QPushButton>
#include <QtTest>

namespace {

// Both the rows and the check read this one list. As a function's own static it is built at the
// first call, which comes after initTestCase has set up the resources and widgets.
const QVector<EscapeChecks::Case> &platesCases()
{
    using EscapeChecks::centred;
    static const QVector<EscapeChecks::Case> cases = {
            {"AddLicensePlateInfo",
             [](QWidget *owner) -> QWidget * {
                 // Built by hand because the constructor wants two arguments besides the owner.
                 auto *d = new AddLicensePlateInfo(owner, 0, false);
                 d->showInCenter();
                 return d;
             }},
            {"AddLicensePlateLib", centred<AddLicensePlateLib>},
            {"ExportLicensePlateInfo", centred<ExportLicensePlateInfo>},
            {"LicensePlateSearchDlg", centred<LicensePlateSearchDlg>},
            {"CarBigImageWidget", centred<CarBigImageWidget>},
            {"AddLicensePlateComp (its page closes it)",
             [](QWidget *owner) -> QWidget * {
                 // The strategy window does not close itself but emits signal_CloseWin, so the
                 // test has to play the part of its page.
                 auto *d = new AddLicensePlateComp(owner, AddLicensePlateComp::AddMode);
                 // Without this connection Escape would only emit the signal and the window would
                 // stay. It is deleted later, not at once, because the signal comes out of the
                 // window's own code, which still has to return.
                 QObject::connect(d, &AddLicensePlateComp::signal_CloseWin, d,
                                  &QObject::deleteLater);
                 d->showInCenter();
                 return d;
             }},
    };
    return cases;
}

} // namespace

class TestPlatesEscape : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first row; the dialogs are built only after this.
    void initTestCase()
    {
        ktInitResources();
        KtWidgetKit::install();
    }
    void everyPlatesDialog_data() { EscapeChecks::addRows(platesCases()); }
    void everyPlatesDialog() { EscapeChecks::check(platesCases()); }
    void escapeLeavesTheRecognitionsFullScreen();
};

void TestPlatesEscape::escapeLeavesTheRecognitionsFullScreen()
{
    // The page is a template argument, so the shared check builds it itself.
    EscapeChecks::checkGridPageLeavesFullScreen<LicensePlateRecognition>();
}

QTEST_MAIN(TestPlatesEscape)
#include "tst_plates_escape.moc"
