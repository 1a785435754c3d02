#pragma once

#include "app/core/PageCreators.h"
#include "pages/shell/core/ShellTypes.h"

#include <QString>

#include <functional>

class BaseWidget;

// The function ids of the client and the pages behind them. Each page library registers
// one creator per id at start-up in the core's `PageCreators` (the shell links none of
// them; a creator of an id without a row is never used); the creator builds the
// page without a parent and does what its id needs besides (a tab set, a mode, the saved
// state). Ids 0, 13, 15, 20, 21, 22 and any id without a row open the function-card home
// page; a known id without a registered creator opens a placeholder page.
class FunctionPageFactory
{
public:
    using Creator = PageCreators::Creator;

    static void registerCreator(int functionId, Creator creator);
    static void unregisterCreator(int functionId);
    static bool hasCreator(int functionId);
    // The creator of the function-card home page (id 0); a built-in one until replaced.
    static void registerHomeCreator(Creator creator);

    // True for an id that has a page of its own (a row of the table).
    static bool hasPage(int functionId);
    // The translation key of the tab title; "TK_NewPage" for ids without a page.
    static QString titleKey(int functionId);
    // Translated tab title; live view: "TK_Preview", "-", the preview number.
    static QString functionPageTitle(int functionId, int previewId);
    // Pages built under the modal spinner.
    static bool usesSpinner(int functionId);

    // Builds the page (null when its construction fails); the caller sets nothing else.
    // The page's function id is set (0 for the home page).
    static BaseWidget *create(int functionId, int previewId, const PreviewConfigParam &record,
                              const ParamMap &params);

    // Forget every registered creator (tests).
    static void reset();
};
