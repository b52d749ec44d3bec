#pragma once

// RegistryStore: the stand-in for the system registry. Keys are paths of
// backslash-separated names (kDriverServiceKey below); each key holds typed values by name. Key
// paths and value names compare without regard to case, as the registry's
// do; the kernel form "\Registry\Machine\..." names the same keys as
// "HKEY_LOCAL_MACHINE\...".
//
// The whole store is one small text file (by default "Registry.txt" in the
// family folder). Every call reads the file afresh under an advisory file
// lock, so several processes (the driver host, the control panel, the ASIO
// driver) share it; every change writes a temporary file and renames it over
// the old one, so a reader never sees half a file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linqora::registry
{
// The registry's type numbers.
enum class ValueType : uint32_t
{
    None = 0,
    String = 1,
    ExpandString = 2,
    Binary = 3,
    Dword = 4,
    MultiString = 7,
    Qword = 11
};

struct Value
{
    ValueType type = ValueType::None;
    std::vector<uint8_t> data;

    static Value dword(uint32_t value);
    static Value qword(uint64_t value);
    static Value string(std::string_view text); // stored with its terminating zero

    // Only for a value of exactly that type and size.
    std::optional<uint32_t> asDword() const;
    std::optional<uint64_t> asQword() const;
    std::optional<std::string> asString() const;

    friend bool operator==(const Value&, const Value&) = default;
};

class RegistryStore
{
public:
    explicit RegistryStore(std::filesystem::path file = defaultFile());

    // "Registry.txt" in the family folder.
    static std::filesystem::path defaultFile();
    const std::filesystem::path& file() const { return file_; }

    bool keyExists(std::string_view keyPath) const;
    // Creates the key and its parents; true if it exists afterwards.
    bool createKey(std::string_view keyPath);
    // Removes the key, its values and its subkeys; false if it did not exist.
    bool deleteKey(std::string_view keyPath);

    std::optional<Value> getValue(std::string_view keyPath, std::string_view name) const;
    // Creates the key when needed; false when the file cannot be written.
    bool setValue(std::string_view keyPath, std::string_view name, const Value& value);
    bool deleteValue(std::string_view keyPath, std::string_view name);
    std::vector<std::string> valueNames(std::string_view keyPath) const;
    std::vector<std::string> subKeyNames(std::string_view keyPath) const;

    // The comparison form of a key path: "\Registry\Machine" and
    // "HKEY_LOCAL_MACHINE" unified, separators collapsed, lower case.
    static std::string canonicalKey(std::string_view keyPath);

private:
    std::filesystem::path file_;
};

// The driver's service key, where its settings live.
inline constexpr const char* kDriverServiceKey =
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\VOSTREL_LINQORA_USB";
} // namespace linqora::registry
