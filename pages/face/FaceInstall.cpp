#include "pages/face/FaceInstall.h"

#include "pages/face/attrsearch/FormPersonFielded.h"
#include "pages/face/capture/FastCameraVideoWidget.h"
#include "pages/face/comparesearch/AICompareSearchWidget.h"
#include "pages/face/library/AIPersonManage.h"
#include "pages/face/library/EnterPerson.h"
#include "pages/face/personcar/PersonCarSearchWidget.h"
#include "pages/face/preview/AIPreview.h"
#include "pages/face/preview/IntelligentPreview.h"
#include "pages/face/preview/PreviewSettings.h"
#include "pages/face/search/AIFaceSearchWidget.h"
#include "pages/face/strategy/AiStrategyConfig.h"
#include "pages/face/strategy/EmailStrategyWidget.h"
#include "pages/face/strategy/FaceAlgorithmCfgWidget.h"

#include "app/core/DeviceConfigTabHooks.h"
#include "app/core/FacePersonHooks.h"
#include "app/core/PageCreators.h"
#include "app/core/PersonEntryHooks.h"
#include "media/factory/VideoSubWinCreators.h"

void FaceInstall::install()
{
    PageCreators::registerCreator(
            AIPersonManage::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new AIPersonManage(); });
    PageCreators::registerCreator(AIFaceSearchWidget::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return new AIFaceSearchWidget();
                                  });
    PageCreators::registerCreator(FormPersonFielded::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return new FormPersonFielded();
                                  });
    PageCreators::registerCreator(AICompareSearchWidget::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return new AICompareSearchWidget();
                                  });
    for (int functionId : {32, 33, 42, 43})
        PageCreators::registerCreator(functionId,
                                      [](int id, int, const LastSaveInfo &, const ParamMap &) {
                                          auto *page = new AiStrategyConfig();
                                          page->showOnlyTab(AiStrategyConfig::modeOfFunction(id));
                                          return page;
                                      });
    PageCreators::registerCreator(PersonCarSearchWidget::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return new PersonCarSearchWidget();
                                  });
    // The live windows of the quick face capture.
    VideoSubWinCreators::registerCreator(FastCameraVideoWidget::WindowType,
                                         [](int, QWidget *parent) -> VideoSubWin * {
                                             return new FastCameraVideoWidget(parent);
                                         });
    PageCreators::registerCreator(
            AIPreview::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new AIPreview(); });
    PageCreators::registerCreator(IntelligentPreview::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return new IntelligentPreview();
                                  });
    // The face boxes' configuration shows their face-algorithm parameters.
    DeviceConfigTabHooks::setFaceAlgorithmTab(
            [](QWidget *parent) { return new FaceAlgorithmCfgWidget(parent); },
            [](QWidget *page, ParlexChannel *channel) {
                if (auto *tab = qobject_cast<FaceAlgorithmCfgWidget *>(page))
                    tab->getFaceBoxParams(channel);
            },
            [](QWidget *page) {
                if (auto *tab = qobject_cast<FaceAlgorithmCfgWidget *>(page))
                    tab->setFaceBoxParams();
            });
    // The comparison previews of other pages open the same preview settings.
    FacePersonHooks::setSettingsCreator(
            [](QWidget *parent) { return new PreviewSettings(parent); });
    MailStrategyEditor::setCreator([](QWidget *parent) { return new EmailStrategyWidget(parent); });
    // The screens of captured faces on other pages enrol a face through the entry dialog.
    PersonEntryHooks::setEntry(
            [](QWidget *parent) -> QWidget * {
                auto *dialog = new EnterPerson(parent);
                dialog->hide();
                return dialog;
            },
            [](QWidget *entry, const QString &picturePath) {
                auto *dialog = qobject_cast<EnterPerson *>(entry);
                if (!dialog)
                    return;
                dialog->setPersonPicture(picturePath);
                dialog->setPersonId(-1, QString());
            });
}
