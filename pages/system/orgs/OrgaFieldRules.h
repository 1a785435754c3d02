#pragma once

#include <QString>

// The field rules of an organization, shared by the organization page and its editor dialog:
// the name is required, at most 20 characters and without special characters; the contact
// likewise but optional; the phone optional, at most 20 characters of digits, "+" and "-";
// the address optional, at most 50 characters without special characters. Lengths count
// characters.
class OrgaFieldRules
{
public:
    enum Field { Name, Contact, Phone, Address };

    // True when the text passes; otherwise `error` receives the translated reason.
    static bool check(Field field, const QString &text, QString &error);

    static constexpr int MaxNameLength = 20;
    static constexpr int MaxAddressLength = 50;
};
