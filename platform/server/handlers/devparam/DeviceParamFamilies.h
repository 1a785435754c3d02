#pragma once
// The families of the simulated devices' settings, installed into the device-parameter
// service with one line each.

class DeviceParamService;

class DeviceParamFamilies
{
public:
    static void install(DeviceParamService &service);
};
