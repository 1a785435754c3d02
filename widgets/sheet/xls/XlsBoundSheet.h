#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

#include <QString>

namespace Xls {

// A sheet of the workbook as the globals list it (0x0085), in tab order:
// where its substream begins, whether it is hidden, its kind and its name.
class BoundSheet : public Record
{
public:
    enum SheetKind : quint8 {
        WorksheetKind = 0,
        MacroSheetKind = 1,
        ChartKind = 2,
        ModuleKind = 6
    };

    quint32 read(const QByteArray &stream, quint32 pos) override;

    // Offset of the sheet's BOF in the workbook stream.
    quint32 streamPosition() const { return m_nPosition; }
    // Hidden or very hidden: not shown as a tab.
    bool isHidden() const { return m_nState != 0; }
    quint8 sheetKind() const { return m_nKind; }
    const QString &name() const { return m_strName; }

private:
    QString m_strName;
    quint32 m_nPosition = 0;
    quint8 m_nState = 0;
    quint8 m_nKind = 0;
};

} // namespace Xls
