/*
 * Gives the message base class its JSON, log and parsing operations by handing the virtual
 * writeFields and readFields, wrapped as plain functions, to the type-erased entry points. Parsing
 * reads into a clone and moves it into the message only on success, so a failed read changes
 * nothing. Copying and moving between messages require equal class names.
 */
#include "platform/parlex/ParlexMessage.h"

#include "platform/parlex/ParlexStream.h"

#include <cstring>

namespace {

void parlexWriteMessageFn(const void *p, ParlexJsonWriter &w)
{
    static_cast<const ParlexMessage *>(p)->writeFields(w);
}

bool parlexReadMessageFn(void *p, ParlexJsonObject &in, ParlexJsonReader &r)
{
    return static_cast<ParlexMessage *>(p)->readFields(in, r);
}

} // namespace

ParlexMessage::~ParlexMessage() = default;

bool ParlexMessage::IsType(const char *className) const
{
    // Matches the exact class only, not its bases; a null name gives false.
    return className && std::strcmp(className, this->className()) == 0;
}

void ParlexMessage::toString(std::string &out) const
{
    out = parlexLogText(className(), this, &parlexWriteMessageFn);
}

std::string ParlexMessage::toString() const
{
    std::string s;
    toString(s);
    return s;
}

QJsonObject ParlexMessage::toJson() const
{
    return parlexObjectJson(this, &parlexWriteMessageFn, false);
}

QByteArray ParlexMessage::toJsonText() const
{
    return parlexObjectText(this, &parlexWriteMessageFn, false);
}

bool ParlexMessage::parse(const QJsonObject &json, QString *error, const ParlexParseLimits &limits)
{
    // The clone supplies the right derived class for readFields to run on.
    std::unique_ptr<ParlexMessage> tmp = clone();
    if (!tmp || !parlexReadJson(tmp.get(), &parlexReadMessageFn, json, error, limits))
        return false;
    // moveFrom refuses a differing class name, so clone() must yield the same class as this
    // message.
    return moveFrom(*tmp);
}

bool ParlexMessage::parse(const QByteArray &json, QString *error, const ParlexParseLimits &limits)
{
    std::unique_ptr<ParlexMessage> tmp = clone();
    if (!tmp || !parlexReadText(tmp.get(), &parlexReadMessageFn, json, error, limits))
        return false;
    return moveFrom(*tmp);
}

bool ParlexMessage::parsePartial(const QByteArray &json, QString *error,
                                 const ParlexParseLimits &limits)
{
    std::unique_ptr<ParlexMessage> tmp = clone();
    // The clone starts with the current values, so fields missing from the outermost object keep
    // them.
    if (!tmp || !parlexReadText(tmp.get(), &parlexReadMessageFn, json, error, limits, true))
        return false;
    return moveFrom(*tmp);
}

std::unique_ptr<ParlexMessage> ParlexMessage::clone() const
{
    return std::unique_ptr<ParlexMessage>(new ParlexMessage(*this));
}

bool ParlexMessage::equals(const ParlexMessage &other) const
{
    return std::strcmp(className(), other.className()) == 0 && fieldsEqual(other);
}

void ParlexMessage::writeFields(ParlexJsonWriter &w) const
{
    parlexWriteField(w, "cmd", 3, m_cmd);
}

bool ParlexMessage::readFields(ParlexJsonObject &in, ParlexJsonReader &r)
{
    // The length must match the key. A full parse fails when "cmd" is absent.
    return parlexReadField(in, "cmd", 3, m_cmd, r);
}

bool ParlexMessage::assignFrom(const ParlexMessage &other)
{
    // Names are compared as text. The check stops a message of another class from being assigned
    // through the base.
    if (std::strcmp(className(), other.className()) != 0)
        return false;
    *this = other;
    return true;
}

bool ParlexMessage::moveFrom(ParlexMessage &other)
{
    if (std::strcmp(className(), other.className()) != 0)
        return false;
    *this = std::move(other);
    return true;
}
