#pragma once
// What the update check tells the service about the machine it runs on.
#include <ctime>
#include <string>

namespace plenquor {

// The operating system as "name (Version major.minor, Build n, 64-bit
// Edition)": the name from os-release, the numbers of the kernel release.
std::u16string OperatingSystemDescription();

// This machine's identifier for this program (derived from the machine id,
// from which it cannot be traced back), as a lower-case UUID; empty when
// the machine has none.
std::u16string ReadMachineGuid();

// The date of the moment as the user's short date text.
std::u16string ShortDateText(std::time_t moment);

} // namespace plenquor
