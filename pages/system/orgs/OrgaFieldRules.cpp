/*
 * Decides whether the text of an organization field is acceptable and gives the reason if not.
 * checkEdit() finds out which field a line edit stands for and passes its text to check(), which
 * stops at the first rule broken. Nothing is stored between calls.
 */
#include "pages/system/orgs/OrgaFieldRules.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/ui/InputValidator.h"

#include <QLineEdit>

// Reasons are appended to `error`, so text the caller already has there is kept; a passing check
// leaves it unchanged.
bool OrgaFieldRules::check(Field field, const QString &text, QString &error)
{
    // Only the name is required. From here on the text is not empty.
    if (text.isEmpty()) {
        if (field != Name)
            return true;
        error += AppLanguageTr::text(QStringLiteral("TK_NameEmpty"));
        return false;
    }
    QString reason;
    // checkSpecialChar() returns true when it objects, the reverse of the other helpers. The phone
    // skips it and is judged by checkPhone() below.
    if (field != Phone && checkSpecialChar(text, reason)) {
        error += reason;
        return false;
    }
    // Name, contact and phone share the limit of 20; a phone of 21 characters is refused for its
    // length before its characters are looked at.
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

// Edits are told apart by pointer, not by object name, so the caller must pass the very widgets of
// its form.
bool OrgaFieldRules::checkEdit(const QLineEdit *edit, const Edits &edits, QString &error)
{
    if (edit == edits.name)
        return check(Name, edit->text(), error);
    if (edit == edits.contact)
        return check(Contact, edit->text(), error);
    if (edit == edits.phone)
        return check(Phone, edit->text(), error);
    if (edit == edits.address)
        return check(Address, edit->text(), error);
    return true;
}
