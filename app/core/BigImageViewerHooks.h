#pragma once

#include <QString>

#include <functional>

class QWidget;

// Filled by the licence-plate pages: the big-picture dialog used as a plain picture viewer
// (no information panel). A page creates one viewer, keeps it, and shows each picture file in
// it; while nothing is registered there is no viewer.
class BigImageViewerHooks
{
public:
    // A new hidden viewer, child of `parent`, its information panel hidden.
    using Creator = std::function<QWidget *(QWidget *parent)>;
    // Puts the picture file into a viewer made by the creator and shows the viewer.
    using Shower = std::function<void(QWidget *viewer, const QString &picturePath)>;

    static void setViewer(Creator creator, Shower shower);
    static bool hasViewer();
    // Null when nothing is registered.
    static QWidget *createViewer(QWidget *parent);
    // False when nothing is registered or there is no viewer.
    static bool showPicture(QWidget *viewer, const QString &picturePath);
};
