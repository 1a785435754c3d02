#pragma once

#include "widgets/sheet/ExcelSaveResult.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantList>

using ExcelDataList = QList<QVariantList>;
Q_DECLARE_METATYPE(ExcelDataList)

// Writes the rows of the comparison export on the writer thread through the shared workbook
// writer; the result comes back by `saved`.
class WriteExcelInThread : public QObject
{
    Q_OBJECT
public:
    explicit WriteExcelInThread(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

public slots:
    void saveExcel(const QString &file, const ExcelDataList &excelList);

signals:
    // The workbook written, or why not.
    void saved(const ExcelSaveResult &result);
};
