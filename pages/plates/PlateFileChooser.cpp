#include "pages/plates/PlateFileChooser.h"

#include "widgets/helpers/FileDialogFolder.h"

QString PlateFileChooser::saveFile(QWidget *parent, const QString &caption, const QString &proposed,
                                   const QString &filter) const
{
    QString path = m_save ? m_save(caption, proposed, filter)
                          : FileDialogFolder::saveFile(parent, FileDialogFolder::Workbook, caption,
                                                       proposed, filter);
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString PlateFileChooser::openFile(QWidget *parent, const QString &caption,
                                   const QString &filter) const
{
    QString path = m_open
            ? m_open(caption, filter)
            : FileDialogFolder::openFile(parent, FileDialogFolder::Workbook, caption, filter);
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
