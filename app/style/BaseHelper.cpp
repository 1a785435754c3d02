#include "app/style/BaseHelper.h"

#include "app/core/AppConfigHooks.h"
#include "app/style/PlaceholderTextTint.h"
#include "app/style/QssFormatHelper.h"

#include "resources/KtResources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

static bool baseHelperAppendStyleFile(QString &text, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text += QString::fromUtf8(file.readAll());
    text += QStringLiteral("\r\n");
    return true;
}

QString BaseHelper::loadStyleText(const QString &listFile)
{
    QString text;
    if (listFile.isEmpty())
        return text;
    ktInitResources();

    bool overridden = false;
    const QString workingCopy =
            AppConfigHooks::appDataPath() + QStringLiteral("/ProgramMainSytle.ini");
    const QString supplied =
            QStringLiteral("%1/ProgramMainSytle.ini").arg(QCoreApplication::applicationDirPath());
    if (QFile::exists(workingCopy)) {
        if (QFile::exists(supplied)) {
            QFile::remove(workingCopy);
            QFile::copy(supplied, workingCopy);
        }
        overridden = baseHelperAppendStyleFile(text, workingCopy);
    } else {
        if (QFile::exists(supplied))
            QFile::copy(supplied, workingCopy);
        overridden = baseHelperAppendStyleFile(text, workingCopy);
    }

    QFile list(listFile);
    if (!list.open(QIODevice::ReadOnly)) {
        qWarning() << "load style sheet failed" << listFile;
        return text;
    }
    QByteArray line = list.readLine();
    if (overridden)
        line = list.readLine();
    while (!line.isEmpty()) {
        const QString entry = QString::fromUtf8(line);
        if (!baseHelperAppendStyleFile(text, entry.trimmed()))
            qWarning() << "load style sheet failed" << entry;
        line = list.readLine();
    }
    return text;
}

void BaseHelper::applyStyleSheet(const QString &listFile)
{
    const QString text = loadStyleText(listFile);
    if (text.isEmpty())
        return;
    setApplicationStyleSheet(text);
}

void BaseHelper::applyDefaultStyle()
{
    applyStyleSheet(QStringLiteral(":qss/defaultstyle"));
}

void BaseHelper::applyStyleWithItemSize(const QString &itemSizeFile)
{
    if (itemSizeFile.isEmpty())
        return;
    QString text = loadStyleText(QStringLiteral(":qss/defaultstyle"));
    QFile file(itemSizeFile);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "load style sheet failed, " << itemSizeFile;
        return;
    }
    if (!text.isEmpty())
        text += QStringLiteral("\r\n");
    text += QString::fromUtf8(file.readAll());
    setApplicationStyleSheet(text);
}

void BaseHelper::setApplicationStyleSheet(const QString &text)
{
    // The sheet paints hints in the text's colour; the tint keeps them apart from typed text.
    PlaceholderTextTint::install();
    qApp->setStyleSheet(QString());
    qApp->setStyleSheet(QssFormatHelper::instance()->formatStyleSheet(text));
}

bool BaseHelper::getStyleInfo(int kind, QString &property, QString &value)
{
    struct StyleEntry
    {
        const char *property;
        const char *value;
    };
    // Kind 4's value is the one the built-in sheets select on.
    static const StyleEntry table[] = {{"buttonType", "default"},
                                       {"buttonType", "import"},
                                       {"buttonType", "danger"},
                                       {"buttonType", "Light"},
                                       {"buttonType", "textBtn"},
                                       {"labelType", "TitleLevel1"},
                                       {"labelType", "TitleLevel2"},
                                       {"labelType", "ToolBoxTitle"},
                                       {"labelType", "Text"},
                                       {"labelType", "Content"},
                                       {"lineEditType", "lineEditDisable"},
                                       {"comboBox", "comboBoxDisable"},
                                       {"frame", "frameCutLine"},
                                       {"frame", "frameDashedLine"},
                                       {"tabWidget", "tabWidget1"},
                                       {"ListWidget", "ListWidget_Style1"},
                                       {"ListWidget", "ListWidget_Style2"},
                                       {"ListWidget", "ListWidget_Group_Style"},
                                       {"buttonType", "Radio1"},
                                       {"buttonType", "Radio2"},
                                       {"backgroundType", "background1"},
                                       {"backgroundType", "background2"},
                                       {"backgroundType", "background3"},
                                       {"buttonType", "select"},
                                       {"buttonType", "noselect"},
                                       {"buttonType", "area"},
                                       {"buttonType", "notcurrent"},
                                       {"buttonType", "mutex_1"}};
    if (kind < 0 || kind >= static_cast<int>(sizeof(table) / sizeof(table[0]))) {
        qDebug() << "getStyleInfo faile! unkonw style type!";
        return false;
    }
    property = QLatin1String(table[kind].property);
    value = QLatin1String(table[kind].value);
    return true;
}

void BaseHelper::setWidgetStyle(QWidget *widget, int kind)
{
    QString property;
    QString value;
    if (!widget || !getStyleInfo(kind, property, value))
        return;
    widget->setProperty(property.toLatin1().constData(), QVariant(value));
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// Loads a picture by file name (format from the suffix), else from the file's bytes
// (format from the contents); `kind` names the caller in the debug messages.
template<typename Picture>
static bool baseHelperTryLoad(Picture &picture, const QString &path, const char *kind)
{
    if (!QFile::exists(path)) {
        qDebug() << QStringLiteral("BaseHelper::%1 QFile::exists()").arg(QLatin1String(kind))
                 << path;
        return false;
    }
    if (picture.load(path))
        return true;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        picture.loadFromData(file.readAll());
    if (picture.isNull()) {
        qDebug() << QStringLiteral("BaseHelper::%1 p_objPixmap.isNull()").arg(QLatin1String(kind))
                 << path;
        return false;
    }
    return true;
}

bool BaseHelper::tryLoadImage(QImage &image, const QString &path)
{
    return baseHelperTryLoad(image, path, "tryLoadImage");
}

bool BaseHelper::tryLoadPixmap(QPixmap &pixmap, const QString &path)
{
    return baseHelperTryLoad(pixmap, path, "tryLoadPixmap");
}

QString BaseHelper::itemSizeSheetFor(int languageId)
{
    switch (languageId) {
    case QLocale::English:
        return QStringLiteral(":qss/itemsize/en.css");
    case QLocale::French:
        return QStringLiteral(":qss/itemsize/french.css");
    case QLocale::Italian:
        return QStringLiteral(":qss/itemsize/it.css");
    case QLocale::Russian:
        return QStringLiteral(":qss/itemsize/rus.css");
    case QLocale::Spanish:
        return QStringLiteral(":qss/itemsize/spain.css");
    case QLocale::Thai:
        return QStringLiteral(":qss/itemsize/thai.css");
    // Japanese shares the English sheet, German the Russian one.
    case QLocale::Japanese:
        return QStringLiteral(":qss/itemsize/en.css");
    case QLocale::German:
        return QStringLiteral(":qss/itemsize/rus.css");
    default:
        return QString();
    }
}
