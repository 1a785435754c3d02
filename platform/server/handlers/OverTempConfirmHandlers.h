#pragma once
// Over-temperature alarms raised in real time (type 2031) live in the alarm store, not among
// the analysis servers' over-temperature entries (the list shows both, RealTimeOverTemperature).
// These handlers extend the over-temperature read and confirmation: an alarm id the entries do
// not hold is looked up among the real-time alarms the caller may see, read as an
// over-temperature record, and its confirmation (state, note, real temperature, verdict,
// reason, who and when) is stored on the real-time alarm itself, where the list reads it.
// Confirming entries of the analysis list stays with the administrators.

class PlatformServer;

class OverTempConfirmHandlers
{
public:
    /// Installed after the face and alarm-record handlers, whose answers it extends.
    static void install(PlatformServer &server);
};
