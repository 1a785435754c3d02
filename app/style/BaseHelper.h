#pragma once

#include <QString>

class QImage;
class QPixmap;
class QWidget;

// Style loading, widget style kinds and robust picture loading.
//
// The application style is the list ":qss/defaultstyle" (one resource path per line:
// palette variables, custom variables, then the CSS files), run through
// QssFormatHelper. An area that needs its own rules adds a uniquely named .qrc under
// resources/<area>/ and appends its files to that list (one line each), or ships its
// rules in the CSS files with the variables of the palette.
//
// Style kinds mark a widget with a dynamic property the sheets select on:
//   BaseHelper::setWidgetStyle(button, BaseHelper::StyleDangerButton);
// The sheets select with attribute selectors, e.g. QPushButton[buttonType="danger"].
class BaseHelper
{
public:
    enum StyleKind {
        StyleDefaultButton = 0,
        StyleImportButton,
        StyleDangerButton,
        StyleLightButton,
        StyleTextButton,
        StyleTitleLevel1,
        StyleTitleLevel2,
        StyleToolBoxTitle,
        StyleText,
        StyleContent,
        StyleLineEditDisable,
        StyleComboBoxDisable,
        StyleFrameCutLine,
        StyleFrameDashedLine,
        StyleTabWidget1,
        StyleListWidget1,
        StyleListWidget2,
        StyleListWidgetGroup,
        StyleRadio1,
        StyleRadio2,
        StyleBackground1,
        StyleBackground2,
        StyleBackground3,
        StyleSelect,
        StyleNoSelect,
        StyleArea,
        StyleNotCurrent,
        StyleMutex1
    };

    static QString loadStyleText(const QString &listFile);
    static void applyStyleSheet(const QString &listFile);
    static void applyDefaultStyle();
    static void applyStyleWithItemSize(const QString &itemSizeFile);
    static bool getStyleInfo(int kind, QString &property, QString &value);
    static void setWidgetStyle(QWidget *widget, int kind);
    static bool tryLoadImage(QImage &image, const QString &path);
    static bool tryLoadPixmap(QPixmap &pixmap, const QString &path);

    // Item-size sheet of a language (empty when the language keeps the default sizes).
    static QString itemSizeSheetFor(int languageId);

private:
    // Sets the formatted sheet on the application, with input hints kept dimmer than text.
    static void setApplicationStyleSheet(const QString &text);
};
