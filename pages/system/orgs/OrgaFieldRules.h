#pragma once

#include <QString>

class QLineEdit;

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

    // The line edits of the four fields in a form.
    struct Edits
    {
        const QLineEdit *name;
        const QLineEdit *contact;
        const QLineEdit *phone;
        const QLineEdit *address;
    };
    // The rule of the field `edit` stands for; true for an edit that is none of them.
    static bool checkEdit(const QLineEdit *edit, const Edits &edits, QString &error);

    static constexpr int MaxNameLength = 20;
    static constexpr int MaxAddressLength = 50;
};
