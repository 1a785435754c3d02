#include "pages/face/FaceInstall.h"

#include "app/core/PageCreators.h"
#include "app/core/PersonEntryHooks.h"
#include "pages/face/library/AIPersonManage.h"
#include "pages/face/library/EnterPerson.h"

void FaceInstall::install()
{
    PageCreators::registerCreator(
            AIPersonManage::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new AIPersonManage(); });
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
