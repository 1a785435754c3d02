#include "pages/system/orgs/OrgaFieldRules.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/ui/InputValidator.h"

bool OrgaFieldRules::check(Field field, const QString &text, QString &error)
{
    if (text.isEmpty()) {
        if (field != Name)
            return true;
        error += AppLanguageTr::text(QStringLiteral("TK_NameEmpty"));
        return false;
    }
    QString reason;
    if (field != Phone && checkSpecialChar(text, reason)) {
        error += reason;
        return false;
    }
    if (field != Address) {
        if (!checkStringLength(text, reason, 0, MaxNameLength)) {
            error += reason;
            return false;
        }
        if (field == Phone && !checkPhone(text, reason)) {
            error += reason;
            return false;
        }
        return true;
    }
    if (!checkStringLength(text, reason, 1, MaxAddressLength)) {
        error += reason;
        return false;
    }
    return true;
}
