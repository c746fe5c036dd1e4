// The [Devices] section of machine.ini: switches for the multimedia parts of a machine.
//   [Devices]
//   avivideo=0   ; the machine has no AVI video device (MCI "avivideo"); 1 when not given
//   mmsystem=0   ; the multimedia library mmsystem.dll is missing (present on 3.10 by default)
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The switch `key` of [Devices] of the current machine: false for "0", true for any other value,
// nothing when the key is not there.
std::optional<bool> MachineDeviceSetting(std::string_view key);

}  // namespace platform
