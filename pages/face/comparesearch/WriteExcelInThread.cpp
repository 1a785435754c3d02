#include "pages/face/comparesearch/WriteExcelInThread.h"

#include "widgets/sheet/ExcelHelper.h"

#include <QDebug>
#include <QThread>

void WriteExcelInThread::saveExcel(const QString &file, const ExcelDataList &excelList)
{
    qDebug() << "WriteExcelInThread ThreadID = " << QThread::currentThreadId();
    emit saved(ExcelHelper::instance()->setExcel(file, excelList));
}
