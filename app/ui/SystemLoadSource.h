#pragma once

// Source of the computer's CPU and memory load for the status-bar gauge. The default
// source is the utility library's System object; tests install a fake.
class SystemLoadSource
{
public:
    virtual ~SystemLoadSource() = default;
    virtual void init();
    virtual void unInit();
    // CPU load in percent.
    virtual void getSystemCpuInfo(unsigned &cpuLoad);
    // Total and in-use memory in one unit.
    virtual void getSystemMemoryInfo(unsigned &total, unsigned &inUse);

    static SystemLoadSource *instance();
    // The source is not owned; pass nullptr to go back to the default.
    static void setInstance(SystemLoadSource *source);
};
