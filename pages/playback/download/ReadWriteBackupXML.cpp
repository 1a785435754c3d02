#include "pages/playback/download/ReadWriteBackupXML.h"

#include "app/i18n/AppLanguageTr.h"

#include <QDebug>
#include <QDomElement>
#include <QDomNodeList>

namespace {
const QString kBackupUuidTag = QStringLiteral("UUID");
const QString kBackupIdAttr = QStringLiteral("id");

void appendTaskField(QDomDocument &document, QDomElement &parent, const QString &tag,
                     const QString &text)
{
    QDomElement child = document.createElement(tag);
    if (!text.isEmpty())
        child.appendChild(document.createTextNode(text));
    parent.appendChild(child);
}

bool insideTaskList(const QDomElement &element, const QString &listName)
{
    return listName.isEmpty() || element.parentNode().toElement().tagName() == listName;
}
} // namespace

ReadWriteBackupXML::ReadWriteBackupXML(const QString &name)
    : ReadWriteXML(name)
{
}

QString ReadWriteBackupXML::listTag(int list)
{
    return list == Backuping ? QStringLiteral("Backuping") : QStringLiteral("Backuped");
}

void ReadWriteBackupXML::addXMLNode(const int &list, const QVector<BackupTaskInfo> &tasks)
{
    if (!checkPath("addXMLNode"))
        return;
    if (!loadForWrite("open for add error...", "add setcontent error...", true))
        return;
    QDomDocument &document = d->m_objDocument;
    QDomElement root = document.documentElement();
    if (root.isNull()) {
        qDebug() << "root is NULL!";
        return;
    }
    const QString tag = listTag(list);
    QDomElement listElement = document.elementsByTagName(tag).item(0).toElement();
    if (listElement.isNull()) {
        listElement = document.createElement(tag);
        root.appendChild(listElement);
    }
    for (const BackupTaskInfo &task : tasks) {
        QDomElement item = document.createElement(kBackupUuidTag);
        item.setAttribute(kBackupIdAttr, task.id);
        appendTaskField(document, item, QStringLiteral("UID"), task.channelUid);
        appendTaskField(document, item, QStringLiteral("StartTime"), task.startTime);
        appendTaskField(document, item, QStringLiteral("EndTime"), task.endTime);
        appendTaskField(document, item, QStringLiteral("Size"), task.size);
        appendTaskField(document, item, QStringLiteral("Dir"), task.dir);
        appendTaskField(document, item, QStringLiteral("CurrTime"), task.currTime);
        appendTaskField(document, item, QStringLiteral("Precent"), task.precent);
        appendTaskField(document, item, QStringLiteral("ChannelName"), task.channelName);
        appendTaskField(document, item, QStringLiteral("Remark"), task.remark);
        appendTaskField(document, item, QStringLiteral("StreamId"), task.streamId);
        listElement.appendChild(item);
    }
    saveDocument("open for add error!");
}

void ReadWriteBackupXML::deleteXML(const QStringList &ids, int list)
{
    if (!checkPath("deleteXML"))
        return;
    if (!loadForWrite("open for do error", "setcontent for do error", false))
        return;
    QDomDocument &document = d->m_objDocument;
    const QString listName = list == AnyList ? QString() : listTag(list);
    for (const QString &id : ids) {
        const QDomNodeList items = document.elementsByTagName(kBackupUuidTag);
        for (int i = 0; i < items.count(); ++i) {
            QDomElement item = items.item(i).toElement();
            if (item.attribute(kBackupIdAttr) != id || !insideTaskList(item, listName))
                continue;
            QDomNode parent = item.parentNode();
            if (parent.isNull())
                document.documentElement().removeChild(item);
            else
                parent.removeChild(item);
            break;
        }
    }
    saveDocument("open for remove error!");
}

void ReadWriteBackupXML::updateXML(const BackupTaskInfo &task)
{
    if (!checkPath("updateXML"))
        return;
    if (!loadForWrite("open for do error", "setcontent for do error", true))
        return;
    QDomDocument &document = d->m_objDocument;
    const QList<QPair<QString, QString>> fields = {
            {QStringLiteral("Size"), task.size},
            {QStringLiteral("CurrTime"), task.currTime},
            {QStringLiteral("Precent"), task.precent},
            {QStringLiteral("Remark"), task.remark},
            {QStringLiteral("StreamId"), task.streamId},
    };
    const QDomNodeList items = document.elementsByTagName(kBackupUuidTag);
    for (int i = 0; i < items.count(); ++i) {
        QDomElement item = items.item(i).toElement();
        if (item.attribute(kBackupIdAttr) != task.id)
            continue;
        for (const auto &field : fields) {
            const QDomElement old = item.firstChildElement(field.first);
            if (old.isNull())
                continue;
            QDomElement fresh = document.createElement(field.first);
            if (!field.second.isEmpty())
                fresh.appendChild(document.createTextNode(field.second));
            item.replaceChild(fresh, old);
        }
    }
    saveDocument("write for remove error!");
}

void ReadWriteBackupXML::readBackupingData(QVector<BackupTaskInfo> &tasks)
{
    readList(QStringLiteral("Backuping"), "readBackupingData", tasks);
}

void ReadWriteBackupXML::readBackupedData(QVector<BackupTaskInfo> &tasks)
{
    readList(QStringLiteral("Backuped"), "readBackupedData", tasks);
}

void ReadWriteBackupXML::readList(const QString &listName, const char *operation,
                                  QVector<BackupTaskInfo> &tasks)
{
    if (!checkPath(operation))
        return;
    if (!loadForRead())
        return;
    const QString paused = AppLanguageTr::text(QStringLiteral("TK_Paused"));
    QVector<BackupTaskInfo> read;
    const QDomElement root = d->m_objDocument.documentElement();
    for (QDomElement list = root.firstChildElement(listName); !list.isNull();
         list = list.nextSiblingElement(listName)) {
        for (QDomElement item = list.firstChildElement(kBackupUuidTag); !item.isNull();
             item = item.nextSiblingElement(kBackupUuidTag)) {
            const QString id = item.attribute(kBackupIdAttr);
            if (id.isEmpty()) {
                qDebug() << "UUID is NULL!";
                break;
            }
            BackupTaskInfo task;
            task.id = id;
            for (QDomElement field = item.firstChildElement(); !field.isNull();
                 field = field.nextSiblingElement()) {
                const QString tag = field.tagName();
                const QString text = field.text();
                if (tag == QLatin1String("UID"))
                    task.channelUid = text;
                else if (tag == QLatin1String("StartTime"))
                    task.startTime = text;
                else if (tag == QLatin1String("EndTime"))
                    task.endTime = text;
                else if (tag == QLatin1String("Size"))
                    task.size = text;
                else if (tag == QLatin1String("Dir"))
                    task.dir = text;
                else if (tag == QLatin1String("CurrTime"))
                    task.currTime = text;
                else if (tag == QLatin1String("Precent"))
                    task.precent = text;
                else if (tag == QLatin1String("ChannelName"))
                    task.channelName = text;
                else if (tag == QLatin1String("StreamId"))
                    task.streamId = text;
                else if (tag == QLatin1String("Remark"))
                    task.remark = paused;
            }
            read.append(task);
        }
    }
    tasks = read;
}
