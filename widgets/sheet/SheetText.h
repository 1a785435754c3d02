#pragma once

#include <QString>
#include <QStringList>

// The texts the spreadsheet helpers give the operator about a workbook.
namespace SheetText {

// The translated text of key with its arguments in its places (%1, %2, ...); a text
// without places for them (a key no table translates) gets them after it.
QString translated(const char *key, const QStringList &args);
// What an import that read its workbook only in part ends with: its own message, then the
// read's warning (ExcelRows::warning()) when there is one.
QString withReadWarning(const QString &message, const QString &warning);

} // namespace SheetText
