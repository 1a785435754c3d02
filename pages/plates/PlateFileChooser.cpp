#include "pages/plates/PlateFileChooser.h"

#include <QFileDialog>

QString PlateFileChooser::saveFile(QWidget *parent, const QString &caption, const QString &proposed,
                                   const QString &filter) const
{
    QString path = m_save ? m_save(caption, proposed, filter)
                          : QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString PlateFileChooser::openFile(QWidget *parent, const QString &caption,
                                   const QString &filter) const
{
    QString path = m_open ? m_open(caption, filter)
                          : QFileDialog::getOpenFileName(parent, caption, QString(), filter);
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
