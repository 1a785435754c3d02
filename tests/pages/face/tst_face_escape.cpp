// Escape on the face pages: every dialog and pop-up closes as its close or cancel button does
// (a comparison strategy asks its page to close it), and the preview page's own full screen
// comes back into the page.
#include "media/grid/FormPlayer.h"
#include "media/layoutbar/FormCtrlPlay.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "pages/face/attrsearch/FormExportSet.h"
#include "pages/face/attrsearch/FormFieldedBigImageWidget.h"
#include "pages/face/capture/FastCamera.h"
#include "pages/face/capture/FastCameraDetailInfo.h"
#include "pages/face/comparesearch/AICompareSearchExport.h"
#include "pages/face/library/AddLibWidget.h"
#include "pages/face/library/EnterPerson.h"
#include "pages/face/library/ExportPersons.h"
#include "pages/face/library/FormAddPersonInfo.h"
#include "pages/face/library/FormLibSet.h"
#include "pages/face/library/ImagesScaleView.h"
#include "pages/face/library/ImportImage.h"
#include "pages/face/library/ImportWidget.h"
#include "pages/face/library/KtTabsComboWidget.h"
#include "pages/face/library/PersonSearchDlg.h"
#include "pages/face/library/templib/TempLibBatchAdd.h"
#include "pages/face/library/templib/TempLibFilterDlg.h"
#include "pages/face/library/templib/TempLibSetDialog.h"
#include "pages/face/preview/IntelligentPreview.h"
#include "pages/face/preview/IntelligentSnapConfigWidget.h"
#include "pages/face/preview/PreviewSettings.h"
#include "pages/face/search/PictureBrowser.h"
#include "pages/face/search/PlatformFaceUpdateWidget.h"
#include "pages/face/strategy/AddFaceCompareWidget.h"
#include "resources/KtResources.h"
#include "tests/common/EscapeChecks.h"
#include "widgets/KtWidgetKit.h"

#include <QPushButton>
#include <QtTest>

namespace {

// Holds one table of openers and gives it both to the code that makes the test rows and to the
// check, so the two work on the same labels in the same order. An entry pairs a label with a
// function that takes the owner widget and returns the dialog it opened. Most entries need only
// the dialog's type; two are written out because they need more than construction and showing. The
// full-screen test uses no table, as its page must stay open.
const QVector<EscapeChecks::Case> &faceCases()
{
    using EscapeChecks::centred;
    using EscapeChecks::shown;
    // Built on the first call and kept for the whole run, so returning a reference is enough and
    // later calls do not build the list again.
    static const QVector<EscapeChecks::Case> cases = {
            {"FormExportSet", centred<FormExportSet>},
            {"AICompareSearchExport", centred<AICompareSearchExport>},
            {"FormFieldedBigImageWidget", centred<FormFieldedBigImageWidget>},
            {"FastCamera", centred<FastCamera>},
            {"FastCameraDetailInfo", centred<FastCameraDetailInfo>},
            {"AddLibWidget", centred<AddLibWidget>},
            {"EnterPerson", centred<EnterPerson>},
            {"ExportPersons", centred<ExportPersons>},
            {"FormAddPersonInfo", centred<FormAddPersonInfo>},
            {"FormLibSet", centred<FormLibSet>},
            {"ImagesScaleView", centred<ImagesScaleView>},
            {"ImportImage", centred<ImportImage>},
            {"ImportWidget", centred<ImportWidget>},
            {"KtTabsComboWidget", shown<KtTabsComboWidget>},
            {"TempLibBatchAdd", centred<TempLibBatchAdd>},
            {"TempLibSetDialog", centred<TempLibSetDialog>},
            {"IntelligentSnapConfigWidget", centred<IntelligentSnapConfigWidget>},
            {"PreviewSettings", centred<PreviewSettings>},
            {"PictureBrowser", centred<PictureBrowser>},
            {"PlatformFaceUpdateWidget", centred<PlatformFaceUpdateWidget>},
            {"AddFaceCompareWidget (its page closes it)",
             [](QWidget *owner) -> QWidget * {
                 // Written out because the constructor also takes a mode, and because closing
                 // needs a partner that answers the dialog's signal.
                 auto *d = new AddFaceCompareWidget(owner, AddFaceCompareWidget::AddMode);
                 // Stands in for the page: the dialog only asks to be closed. deleteLater waits
                 // for the event loop, so the dialog is not destroyed while it is still emitting
                 // the signal.
                 QObject::connect(d, &AddFaceCompareWidget::signal_CloseWin, d,
                                  &QObject::deleteLater);
                 d->showInCenter();
                 return d;
             }},
            {"TempLibFilterDlg", shown<TempLibFilterDlg>},
            {"PersonSearchDlg",
             [](QWidget *owner) -> QWidget * {
                 auto *d = new PersonSearchDlg(owner);
                 // Flags and modality come before show(): setWindowFlags hides a visible widget,
                 // and a changed modality has no effect until the window is shown again.
                 // Qt::Dialog makes it a window of its own although it has a parent.
                 d->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
                 d->setWindowModality(Qt::WindowModal);
                 d->show();
                 return d;
             }},
    };
    return cases;
}

} // namespace

class TestFaceEscape : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once, before the first row opens a dialog.
        ktInitResources();
        KtWidgetKit::install();
    }
    // Qt pairs the two slots by name: this one runs first, then everyFaceDialog runs once for each
    // row added here.
    void everyFaceDialog_data() { EscapeChecks::addRows(faceCases()); }
    void everyFaceDialog() { EscapeChecks::check(faceCases()); }
    void escapeLeavesThePreviewsFullScreen();
};

void TestFaceEscape::escapeLeavesThePreviewsFullScreen()
{
    // Apart from the table because success is the opposite there: a dialog must go, while this
    // page must remain and take its grid back.
    EscapeChecks::checkGridPageLeavesFullScreen<IntelligentPreview>();
}

QTEST_MAIN(TestFaceEscape)
#include "tst_face_escape.moc"
