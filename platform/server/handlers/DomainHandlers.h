#pragma once
// The platform's domains with their servers. A server belongs to the domain its record names
// ("domain_id"); one naming no known domain belongs to the local domain (the lowest id).

#include <QString>

class PlatformServer;

class DomainHandlers
{
public:
    static void install(PlatformServer &server);
    static const QString kDomainKind;
};
