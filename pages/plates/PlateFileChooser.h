#pragma once

#include <QString>

#include <functional>

class QWidget;

// The file questions of the plate pages: the system's save and open dialogs unless an owner
// (a test) has put its own answers in their place. Chosen paths come back with "/" only.
class PlateFileChooser
{
public:
    using Save = std::function<QString(const QString &caption, const QString &proposed,
                                       const QString &filter)>;
    using Open = std::function<QString(const QString &caption, const QString &filter)>;

    QString saveFile(QWidget *parent, const QString &caption, const QString &proposed,
                     const QString &filter) const;
    QString openFile(QWidget *parent, const QString &caption, const QString &filter) const;

    void setSave(Save save) { m_save = std::move(save); }
    void setOpen(Open open) { m_open = std::move(open); }

private:
    Save m_save;
    Open m_open;
};
