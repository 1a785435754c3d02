#pragma once

#include <QMetaObject>
#include <QObject>

// Member tests by signature, for the windows other libraries register with the shell.
namespace ShellMeta {
inline bool hasMethod(const QObject *object, const char *signature)
{
    return object &&
            object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature)) >= 0;
}

inline bool hasSignal(const QObject *object, const char *signature)
{
    return object &&
            object->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signature)) >= 0;
}
} // namespace ShellMeta
