#pragma once

#include <QMetaType>

// Operator buttons of a paged-table row. Values are bit flags and may be combined
// (Edit | Delete = 0x6). KtOperatorNone on a table means "no operator column", on a
// row "use the table's default".
enum KtOperatorType {
    KtOperatorView = 0x1,
    KtOperatorEdit = 0x2,
    KtOperatorDelete = 0x4,
    KtOperatorConfig = 0x8,
    KtOperatorPlayback = 0x10,
    KtOperatorPlayreal = 0x20,
    KtOperatorProgress = 0x40,
    KtOperatorDownload = 0x80,
    KtOperatorReviewImages = 0x100,
    KtOperatorAddLicensePlateLib = 0x200,
    KtOperatorReviewLicensePlateLib = 0x400,
    KtOperatorAdd = 0x800,
    KtOperatorNone = 0x801
};

Q_DECLARE_METATYPE(KtOperatorType)
