#pragma once

#include <QObject>
#include <QString>

// Turns a result code (protocol SDK, platform servers, face-analysis servers, player, the
// client's own media codes) into the operator's text: the translated text of the code's key
// followed by the code in brackets (a few codes give the text alone).
class ZRPErrorCodeTranslator : public QObject
{
    Q_OBJECT
public:
    static ZRPErrorCodeTranslator *instance();

    QString translate(int code) const;
    // The key of a code ("TK_SystemError" when the table does not hold it).
    static const char *keyOf(int code, bool *withCode = nullptr);

private:
    ZRPErrorCodeTranslator() = default;
};
