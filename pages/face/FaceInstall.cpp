#include "pages/face/FaceInstall.h"

#include "pages/face/strategy/AiStrategyConfig.h"
#include "pages/face/strategy/EmailStrategyWidget.h"

#include "app/core/PageCreators.h"

void FaceInstall::install()
{
    for (int functionId : {32, 33, 42, 43})
        PageCreators::registerCreator(functionId,
                                      [](int id, int, const LastSaveInfo &, const ParamMap &) {
                                          auto *page = new AiStrategyConfig();
                                          page->showOnlyTab(AiStrategyConfig::modeOfFunction(id));
                                          return page;
                                      });
    MailStrategyEditor::setCreator([](QWidget *parent) { return new EmailStrategyWidget(parent); });
}
