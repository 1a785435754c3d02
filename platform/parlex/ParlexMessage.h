#pragma once

// Root of every platform message (requests, responses, notifications).
//
// Messages are recognised at run time by class name and copied with their copy
// constructors; `clone` copies through the base. The JSON form carries the fields of
// the most-derived class and its bases; `ParlexFactory` creates a message from its
// class name and reads such a form back.

#include "platform/parlex/ParlexJson.h"

#include <memory>
#include <string>

class ParlexMessage
{
public:
    static constexpr const char *kClassName = "ParlexMessage";

    ParlexMessage() = default;
    ParlexMessage(const ParlexMessage &) = default;
    ParlexMessage &operator=(const ParlexMessage &) = default;
    ParlexMessage(ParlexMessage &&) = default;
    ParlexMessage &operator=(ParlexMessage &&) = default;
    virtual ~ParlexMessage();

    // Class name of the most-derived class, as 8-bit text.
    virtual std::string getClassName() const { return kClassName; }
    virtual const char *className() const { return kClassName; }
    // True when this message is exactly of the named class.
    bool IsType(const std::string &className) const { return className == this->className(); }
    bool IsType(const char *className) const;

    // Command text of device-parameter requests ("get_sensor_param", "ptz_ctrl", ...).
    void setCmd(const std::string &cmd) { m_cmd = cmd; }
    const std::string &getCmd() const { return m_cmd; }

    // Printable form for the log: class name and JSON, secrets masked.
    void toString(std::string &out) const;
    std::string toString() const;

    // JSON form of every field (secrets in clear: this is the wire form).
    QJsonObject toJson() const;
    // Replaces the fields from a JSON form. On failure the message is left unchanged and
    // `error` (when given) names the field and the fault.
    bool parse(const QJsonObject &json, QString *error = nullptr,
               const ParlexParseLimits &limits = ParlexParseLimits());
    bool parse(const QByteArray &json, QString *error = nullptr,
               const ParlexParseLimits &limits = ParlexParseLimits());
    // Reads a JSON form that may carry only some fields: the others keep their values.
    bool parsePartial(const QByteArray &json, QString *error = nullptr,
                      const ParlexParseLimits &limits = ParlexParseLimits());
    // Compact JSON text of every field (the wire form of the body).
    QByteArray toJsonText() const;

    virtual std::unique_ptr<ParlexMessage> clone() const;
    // Same class and equal fields.
    virtual bool equals(const ParlexMessage &other) const;
    bool operator==(const ParlexMessage &other) const { return fieldsEqual(other); }
    bool operator!=(const ParlexMessage &other) const { return !fieldsEqual(other); }

    // Field-level hooks every generated class overrides, calling its base first.
    virtual void writeFields(ParlexJsonWriter &w) const;
    virtual bool readFields(ParlexJsonObject &in, ParlexJsonReader &r);

protected:
    friend class ParlexFactory;
    bool fieldsEqual(const ParlexMessage &other) const { return m_cmd == other.m_cmd; }
    // Copies `other`'s fields into this message when both are of the same class.
    virtual bool assignFrom(const ParlexMessage &other);
    // Moves `other`'s fields into this message when both are of the same class.
    virtual bool moveFrom(ParlexMessage &other);

private:
    std::string m_cmd;
};
