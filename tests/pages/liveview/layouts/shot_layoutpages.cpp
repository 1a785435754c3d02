// Shows the tool box's layout list and the layout management page against a platformd of its
// own and saves a picture of each into the folder given as the first argument.
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "media/MediaInstall.h"
#include "media/toolbox/KtToolBox.h"
#include "pages/liveview/LiveViewInstall.h"
#include "pages/liveview/layouts/LayoutManage.h"
#include "pages/liveview/layouts/LayoutWindow.h"
#include "pages/liveview/layouts/Layoutwidget.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/layout/KtListWidget.h"

#include <QApplication>
#include <QDir>
#include <QTest>

// Sets up language, style and a logged-in client, then shows three widgets in turn: the tool box,
// the layout list alone, and the management page. Each is filled, given a selected row if it has
// enough of them, left to the event loop for a moment and grabbed. The page is grabbed twice,
// before and after editing starts, which makes four PNG files. The exit code is 1 if platformd
// does not start and 2 if the login fails.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ktInitResources();
    MediaInstall::install();
    AppLanguageTr::instance()->loadAllLanguage(AppTranslationHelper::instance()->getLanguageList());
    // The language is fixed here, before any widget is built, so the captions in the pictures are
    // the English ones.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    BaseHelper::applyDefaultStyle();
    LiveViewInstall::install();
    // Without an argument the pictures go to the current folder.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    PlatformdFixture pd;
    if (!pd.start()) {
        qCritical() << pd.errorString();
        return 1;
    }
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword())))
        return 2;

    KtToolBox box;
    box.initPages(false, true, true, false, false, KtToolBox::LayoutPage);
    box.resize(320, 600);
    box.show();
    // If the tool box holds no such list, the selection is skipped and the box is still grabbed.
    if (auto *list = qobject_cast<Layoutwidget *>(box.getLayoutWidget())) {
        list->initForm();
        list->doAfterWidgetShow();
        box.setCurrentPage(KtToolBox::LayoutPage);
        // Row 1 exists only from two layouts on; with fewer, the picture has no selection.
        if (list->listWidget()->count() > 1)
            list->listWidget()->item(1)->setSelected(true);
    }
    // Lets pending layout and paint events run before the grab.
    QTest::qWait(500);
    box.grab().save(folder + QStringLiteral("/layout-toolbox.png"));
    // The list on its own, as the tool box's layout page shows it.
    Layoutwidget list;
    list.resize(320, 400);
    list.show();
    list.initForm();
    list.doAfterWidgetShow();
    if (list.listWidget()->count() > 3)
        list.listWidget()->item(3)->setSelected(true);
    QTest::qWait(300);
    list.grab().save(folder + QStringLiteral("/layout-list.png"));

    LayoutManage page;
    page.resize(1198, 610);
    page.show();
    QTest::qWait(300);
    // Hands the slot the layout stored in the row, the form in which it expects a selection.
    if (page.listWidget()->count() > 1)
        page.slot_selectedLayout(page.listWidget()->item(1)->data(KtListWidget::LayoutRole));
    QTest::qWait(500);
    page.grab().save(folder + QStringLiteral("/layout-page.png"));
    // Edits the layout selected above; with four or more layouts the fourth then takes its place,
    // and the last picture shows that one.
    page.slot_edit();
    if (page.listWidget()->count() > 3) {
        page.slot_selectedLayout(page.listWidget()->item(3)->data(KtListWidget::LayoutRole));
        page.slot_edit();
    }
    QTest::qWait(500);
    page.grab().save(folder + QStringLiteral("/layout-page-edit.png"));
    return 0;
}
