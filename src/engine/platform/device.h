#pragma once

#include <cstdint>
#include <string>

namespace tavrik {

enum class DeviceType { Desktop, Handheld };

/// In bytes; 0 where the system does not tell.
struct MemoryFigures {
    std::int64_t allocated = 0;  ///< Handed out by this process's heap.
    std::int64_t resident = 0;   ///< Of this process, in physical memory.
    std::int64_t available = 0;  ///< Left to the whole system.
    std::int64_t installed = 0;
};

/// Facts about the machine.
namespace Device {

DeviceType Type();
/// On a handheld the mouse acts as a finger; a desktop has no touches.
void SetType(DeviceType type);

/// The user's language as a lower-case ISO 639 code; "en" when none is set.
std::string LanguageCode();
/// The same by its English name, as "German".
std::string LanguageName();
/// The system's name and release.
std::string OperatingSystem();
int ProcessorCount();
MemoryFigures Memory();
/// `Memory().allocated` alone, without asking the system for the rest.
std::int64_t AllocatedMemory();
/// What the program holds through `new` (every form of it, on every thread), by the blocks' usable sizes: counted as
/// the blocks come and go, so a read costs no walk of the heap. It leaves out what is taken from the C library's heap
/// directly, by the program's libraries among others.
std::int64_t HeldThroughNew();

}  // namespace Device
}  // namespace tavrik
