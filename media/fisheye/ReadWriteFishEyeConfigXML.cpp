/*
 * Moves one channel's fisheye settings between a parameter object and an XML document held by the
 * base class's private part. Reading and writing both check the path, load the document and look
 * the channel up by number. A read then copies attributes into the object, while a write updates
 * the element found, or appends a new one, and saves the document. Shared helpers name the eight
 * numbered attributes, so both directions agree on them.
 */
#include "media/fisheye/ReadWriteFishEyeConfigXML.h"

#include "media/fisheye/ReadWriteFishEyeConfigXMLPrivate.h"

#include <QDebug>
#include <QDomElement>
#include <QDomNodeList>

#include <array>

namespace {

const QString kChannelId = QStringLiteral("ChannelID");
const QString kMountType = QStringLiteral("MountType");
const QString kShowMode = QStringLiteral("ShowMode");
const QString kPan = QStringLiteral("PanDegree");
const QString kTilt = QStringLiteral("TiltDegree");
const QString kZoom = QStringLiteral("ZoomDepth");
const QString kValue = QStringLiteral("value");

// Index 0 gives "value1" and index 7 gives "value8".
QString valueName(int index)
{
    return QStringLiteral("value%1").arg(index + 1);
}

// An absent tag or attribute reads as an empty string, which converts to 0, so the result has
// eight numbers whatever the file lacks.
std::array<float, 8> readValues(const QDomElement &channel, const QString &tag)
{
    std::array<float, 8> values {};
    const QDomElement element = channel.firstChildElement(tag);
    for (int i = 0; i < 8; ++i)
        values[i] = element.attribute(valueName(i)).toFloat();
    return values;
}

// The element is passed by value, but QDomElement is a handle to a shared node, so the attributes
// land in the document. QString::number keeps six significant digits: 123.4567 is stored as
// 123.457.
void writeValues(QDomElement element, const std::array<float, 8> &values)
{
    if (element.isNull())
        return;
    for (int i = 0; i < 8; ++i)
        element.setAttribute(valueName(i), QString::number(values[i]));
}

void writeValue(QDomElement element, int value)
{
    if (!element.isNull())
        element.setAttribute(kValue, value);
}

// Takes the first match at any depth. Text that is no number converts to 0, so without the ok test
// a search for channel 0 would match an element with a missing or broken value.
QDomElement findChannel(const QDomDocument &document, int channelId)
{
    const QDomNodeList channels = document.elementsByTagName(kChannelId);
    for (int i = 0; i < channels.size(); ++i) {
        const QDomElement channel = channels.at(i).toElement();
        bool ok = false;
        if (channel.attribute(kValue).toInt(&ok) == channelId && ok)
            return channel;
    }
    return {};
}

} // namespace

ReadWriteFishEyeConfigXML::ReadWriteFishEyeConfigXML(const QString &name)
    : ReadWriteXML(new ReadWriteFishEyeConfigXMLPrivate(name))
{
}

// Each early return leaves param untouched. Once the channel is found all its fields are
// overwritten, with 0 for whatever the element lacks.
void ReadWriteFishEyeConfigXML::readXML(const int &channelId, FishEyeControlParam &param)
{
    if (!checkPath("readXML"))
        return;
    if (!loadForRead())
        return;
    const QDomElement channel = findChannel(d->m_objDocument, channelId);
    if (channel.isNull())
        return;
    param.set_channel_id(channelId);
    param.set_mount_type(channel.firstChildElement(kMountType).attribute(kValue).toInt());
    param.set_show_mode(channel.firstChildElement(kShowMode).attribute(kValue).toInt());
    param.set_pan(readValues(channel, kPan));
    param.set_tilt(readValues(channel, kTilt));
    param.set_zoom(readValues(channel, kZoom));
}

void ReadWriteFishEyeConfigXML::addXMLNode(const FishEyeControlParam &param)
{
    if (!checkPath("addXMLNode"))
        return;
    if (!loadForWrite("open for add error...", "add setcontent error...", true))
        return;
    QDomDocument &document = d->m_objDocument;
    QDomElement channel = findChannel(document, param.get_channel_id());
    if (!channel.isNull()) {
        // A child the file lacks is not recreated.
        writeValue(channel.firstChildElement(kMountType), param.get_mount_type());
        writeValue(channel.firstChildElement(kShowMode), param.get_show_mode());
        writeValues(channel.firstChildElement(kPan), param.get_pan());
        writeValues(channel.firstChildElement(kTilt), param.get_tilt());
        writeValues(channel.firstChildElement(kZoom), param.get_zoom());
    } else {
        QDomElement root = document.documentElement();
        if (root.isNull()) {
            qDebug() << "root is NULL!";
        } else {
            QDomElement control = document.createElement(QStringLiteral("ControlParam"));
            channel = document.createElement(kChannelId);
            channel.setAttribute(kValue, param.get_channel_id());
            // The children are created empty before the writes below, because the write helpers
            // skip a null element and would store nothing.
            for (const QString &tag : {kMountType, kShowMode, kPan, kTilt, kZoom})
                channel.appendChild(document.createElement(tag));
            writeValue(channel.firstChildElement(kMountType), param.get_mount_type());
            writeValue(channel.firstChildElement(kShowMode), param.get_show_mode());
            writeValues(channel.firstChildElement(kPan), param.get_pan());
            writeValues(channel.firstChildElement(kTilt), param.get_tilt());
            writeValues(channel.firstChildElement(kZoom), param.get_zoom());
            // A created element belongs to no place in the tree until it is appended; these two
            // calls make the new channel part of what is saved.
            control.appendChild(channel);
            root.appendChild(control);
        }
    }
    saveDocument("open for add error!");
}
