#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

// One cell of the measuring-rule table: what it shows and how it is edited. A plain,
// copyable record: text and check-box items carry it as item data (role 257), a combo-box
// cell as the combo box's dynamic property "KtTableThrmalData".
struct KtTableThrmalData
{
    enum Kind { Text = 0, CheckBox = 1, ComboBox = 4 };

    bool ticked = false; ///< check state of a check-box cell
    int kind = Text;
    QString text; ///< the cell's text; for a combo box the key of its chosen item
    QMap<QString, QString> items; ///< a combo box's items: key -> shown text, in key order
    int row = 0; ///< position of a combo-box cell
    int column = 0;
    bool editable = true; ///< whether a text cell may be edited

    bool operator==(const KtTableThrmalData &o) const
    {
        return ticked == o.ticked && kind == o.kind && text == o.text && items == o.items &&
                row == o.row && column == o.column && editable == o.editable;
    }
};
Q_DECLARE_METATYPE(KtTableThrmalData)

// Role and property under which cells carry their record.
constexpr int kThermalCellRole = 257;
constexpr const char *kThermalCellProperty = "KtTableThrmalData";

using KtThermalRow = QList<KtTableThrmalData>;
