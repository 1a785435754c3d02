#pragma once

#include "platform/parlex/generated/ParlexThermal.h"

class FileTransStateEvent;
class QEvent;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the health screens build their forms and load their archives with.
class HealthForm
{
public:
    // A horizontal sunken rule one pixel high.
    static QFrame *rule(QWidget *parent, const char *objectName);
    static QLabel *label(QWidget *parent, const char *objectName);
    // A button without text showing the close picture.
    static QPushButton *closeButton(QWidget *parent, const char *objectName);
    // The frame of a health dialog: one column in the dialog's layout, its first row the title
    // "labelTitle" and the close button "pushButtonClose" (`titleSpacing` apart when not
    // negative). The column is returned for the rest of the form.
    static QVBoxLayout *dialogColumn(QWidget *dialog, QLabel *&title, QPushButton *&close,
                                     int titleSpacing = -1);
    // The transfer event an event is (type 1004), or null.
    static FileTransStateEvent *transEventOf(QEvent *event);
    // The archive of one person (exam scope 1: only the current examination, 0: all). A
    // failed query shows the platform's error, an empty answer "TK_DataError", both as a
    // warning toast on `toastParent`.
    static bool loadArchive(int personId, int examScope, QWidget *toastParent,
                            ParlexHealthArchiveInfo &archive);
    // The same query without a word: the result code (0 answered); `found` false when the
    // answer held no archive.
    static int queryArchive(int personId, int examScope, ParlexHealthArchiveInfo &archive,
                            bool &found);
};
