/*
 * Reads an on/off switch from the [Devices] section of the current machine's settings: "0" gives
 * false, any other text gives true, and a missing key gives nothing.
 */
#include "platform/machine/device_settings.h"

#include "platform/machine/machine.h"

namespace platform {

std::optional<bool> MachineDeviceSetting(std::string_view key) {
    const auto value = CurrentMachine().settings.Get("Devices", key);
    if (!value) return std::nullopt;
    return *value != "0";
}

}  // namespace platform
