#include "platform/parlex/ParlexMessage.h"

#include <cstring>

ParlexMessage::~ParlexMessage() = default;

bool ParlexMessage::IsType(const char *className) const
{
    return className && std::strcmp(className, this->className()) == 0;
}

void ParlexMessage::toString(std::string &out) const
{
    ParlexJsonWriter w;
    w.maskSecrets = true;
    QJsonObject o;
    writeFields(o, w);
    out = std::string(className()) + " " + parlexCompactText(o);
}

std::string ParlexMessage::toString() const
{
    std::string s;
    toString(s);
    return s;
}

QJsonObject ParlexMessage::toJson() const
{
    ParlexJsonWriter w;
    QJsonObject o;
    writeFields(o, w);
    return o;
}

bool ParlexMessage::parse(const QJsonObject &json, QString *error, const ParlexParseLimits &limits)
{
    ParlexJsonReader r(limits);
    std::unique_ptr<ParlexMessage> tmp = clone();
    const bool ok = tmp && r.enter() && tmp->readFields(json, r);
    if (!ok) {
        if (error)
            *error = r.ok() ? QStringLiteral("cannot read %1").arg(QLatin1String(className()))
                            : r.error();
        return false;
    }
    return assignFrom(*tmp);
}

bool ParlexMessage::parse(const QByteArray &json, QString *error, const ParlexParseLimits &limits)
{
    ParlexJsonReader r(limits);
    QJsonObject o;
    if (!parlexParseObject(json, o, r)) {
        if (error)
            *error = r.error();
        return false;
    }
    return parse(o, error, limits);
}

std::unique_ptr<ParlexMessage> ParlexMessage::clone() const
{
    return std::unique_ptr<ParlexMessage>(new ParlexMessage(*this));
}

bool ParlexMessage::equals(const ParlexMessage &other) const
{
    return std::strcmp(className(), other.className()) == 0 && fieldsEqual(other);
}

void ParlexMessage::writeFields(QJsonObject &out, const ParlexJsonWriter &w) const
{
    parlexWriteField(out, "cmd", m_cmd, w);
}

bool ParlexMessage::readFields(const QJsonObject &in, ParlexJsonReader &r)
{
    return parlexReadField(in, "cmd", m_cmd, r);
}

bool ParlexMessage::assignFrom(const ParlexMessage &other)
{
    if (std::strcmp(className(), other.className()) != 0)
        return false;
    *this = other;
    return true;
}
