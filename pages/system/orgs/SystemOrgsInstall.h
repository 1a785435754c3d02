#pragma once

// Start-up registration of the organization page (function id 9) and the operation log page
// (function id 6) with the page creators, and of the organization code rule with the
// organization manager. Calling it again does no harm.
class SystemOrgsInstall
{
public:
    static void install();

    static constexpr int OrganizationFunctionId = 9;
    static constexpr int OperationLogFunctionId = 6;
};
