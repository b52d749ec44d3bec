/*
 * Keeps registry keys and typed values in one text file that processes share. A public call that
 * touches the file takes a FileLock, shared to read and exclusive to change, then load parses the
 * whole text into Contents; a change edits that copy and save writes it back. The lock has to span
 * load and save, or a change made by another writer in between would be lost. Lookups compare the
 * form made by canonicalKey, while the spelling first written is what is stored and listed.
 */
#include "platform/registry/RegistryStore.h"

#include "foundation/FamilyNames.h"
#include "platform/os/Files.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace linqora::registry
{
namespace
{
// The program's process logger, found by name in the logging library's
// registry, so that the store needs nothing of the foundation but names;
// a program without one gets the problems on standard error.
std::shared_ptr<spdlog::logger> problemLogger()
{
    // Looked up at each call, so a process logger registered later is used from then on. The
    // fallback is built once, on first need, and is not itself put into the logging library's
    // registry.
    if (auto logger = spdlog::get(foundation::kProcessLoggerName))
        return logger;
    static const auto fallback =
        std::make_shared<spdlog::logger>("registry", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    return fallback;
}
} // namespace

Value Value::dword(uint32_t value)
{
    Value v;
    v.type = ValueType::Dword;
    // Lowest byte first, whatever the byte order of the machine: 4 becomes 04 00 00 00. asDword
    // puts the bytes together in the same order.
    for (int i = 0; i < 4; ++i)
        v.data.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return v;
}

Value Value::qword(uint64_t value)
{
    Value v;
    v.type = ValueType::Qword;
    for (int i = 0; i < 8; ++i)
        v.data.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return v;
}

Value Value::string(std::string_view text)
{
    Value v;
    v.type = ValueType::String;
    v.data.assign(text.begin(), text.end());
    v.data.push_back(0);
    return v;
}

std::optional<uint32_t> Value::asDword() const
{
    // The size is checked as well as the type, because a value read from the file can carry the
    // Dword type number with any number of bytes; the loop below reads exactly four.
    if (type != ValueType::Dword || data.size() != 4)
        return std::nullopt;
    uint32_t result = 0;
    for (int i = 0; i < 4; ++i)
        result |= uint32_t(data[i]) << (8 * i);
    return result;
}

std::optional<uint64_t> Value::asQword() const
{
    if (type != ValueType::Qword || data.size() != 8)
        return std::nullopt;
    uint64_t result = 0;
    // The byte is widened before the shift. A plain uint8_t would be promoted to int, which is too
    // narrow for the shifts of up to 56 bits.
    for (int i = 0; i < 8; ++i)
        result |= uint64_t(data[i]) << (8 * i);
    return result;
}

std::optional<std::string> Value::asString() const
{
    if (type != ValueType::String && type != ValueType::ExpandString)
        return std::nullopt;
    std::string text(data.begin(), data.end());
    // The text ends at the first zero, which drops the terminator that Value::string adds. Data
    // without a zero is taken whole.
    if (auto zero = text.find('\0'); zero != std::string::npos)
        text.resize(zero);
    return text;
}

namespace
{
bool equalNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal takes its length from a alone and would
    // otherwise read past the end of a shorter b. The casts are needed because std::tolower is
    // undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

struct NamedValue
{
    std::string name;
    Value value;
};

// One key with its values in the order they were added. The canonical member must be canonicalKey
// of path, since searches look at it alone; parse and ensureKey, which add keys, fill in both.
struct Key
{
    std::string path;      // as first written
    std::string canonical; // comparison form
    std::vector<NamedValue> values;
};

struct Contents
{
    std::vector<Key> keys;

    // Expects the canonical form, not a path as a caller wrote it. The pointer goes stale as soon
    // as a key is added to or erased from the vector.
    Key* find(const std::string& canonical)
    {
        for (auto& key : keys)
            if (key.canonical == canonical)
                return &key;
        return nullptr;
    }
};

// The file: a header line, then "key <path>" lines each followed by its
// "value <name> <type> <hex bytes>" lines; paths and names are
// percent-encoded so that any text fits on one line.
constexpr const char* kHeader = "LinqoraRegistry 1";

std::string encode(std::string_view text)
{
    std::string out;
    for (unsigned char c : text)
    {
        // Blanks and control characters would break the split into words and lines, and a bare %
        // would read as an escape. "a b%" becomes "a%20b%25". Bytes from 0x7F up are escaped too,
        // so the names in the file are plain ASCII.
        if (c <= 0x20 || c == '%' || c >= 0x7F)
        {
            char buffer[4];
            std::snprintf(buffer, sizeof(buffer), "%%%02X", c);
            out += buffer;
        }
        else
        {
            out += static_cast<char>(c);
        }
    }
    // An empty word would vanish when the line is split. The lone % cannot be mistaken for a name,
    // since a name of one percent sign is written as %25.
    return out.empty() ? "%" : out; // a lone % is the empty text
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> decode(std::string_view text)
{
    if (text == "%")
        return std::string();
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            out += text[i];
            continue;
        }
        // An escape needs two more characters: "%2" fails here, while "%25" has its last digit at
        // i + 2 = 2, inside the size of 3.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::optional<std::vector<uint8_t>> decodeHex(std::string_view text)
{
    // The dash that encodeHex writes for empty data, so that the line still has its fourth word.
    if (text == "-")
        return std::vector<uint8_t>{};
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2)
    {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

std::string encodeHex(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return "-";
    std::string out;
    char buffer[3];
    for (uint8_t b : bytes)
    {
        std::snprintf(buffer, sizeof(buffer), "%02X", b);
        out += buffer;
    }
    return out;
}

// Rebuilds Contents from the text, or gives none at the first line it cannot accept, so a caller
// does not get half a store. Blank lines are skipped.
std::optional<Contents> parse(const std::string& text)
{
    Contents contents;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        return std::nullopt;
    Key* current = nullptr;
    while (std::getline(in, line))
    {
        if (line.empty())
            continue;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "key")
        {
            std::string encoded;
            words >> encoded;
            auto path = decode(encoded);
            if (!path)
                return std::nullopt;
            // Adding a key may move the vector's elements, so current is taken anew after each
            // one. The canonical form is not in the file; it is worked out again here.
            contents.keys.push_back(Key{*path, RegistryStore::canonicalKey(*path), {}});
            // The value lines that follow belong to this key. A value line before the first key
            // line finds current null and makes the whole text invalid.
            current = &contents.keys.back();
        }
        else if (kind == "value" && current != nullptr)
        {
            std::string encodedName, hex;
            uint32_t type = 0;
            if (!(words >> encodedName >> type >> hex))
                return std::nullopt;
            auto name = decode(encodedName);
            auto data = decodeHex(hex);
            if (!name || !data)
                return std::nullopt;
            // The type number is kept even when ValueType has no name for it, so such a value
            // survives being read and written back.
            current->values.push_back(NamedValue{*name, Value{static_cast<ValueType>(type), std::move(*data)}});
        }
        else
        {
            return std::nullopt;
        }
    }
    return contents;
}

// The inverse of parse. A DWORD 4 named A becomes the line "value A 4 04000000": the type number
// first, then the bytes from the lowest up.
std::string serialise(const Contents& contents)
{
    std::string out = std::string(kHeader) + "\n";
    for (const auto& key : contents.keys)
    {
        out += "key " + encode(key.path) + "\n";
        for (const auto& value : key.values)
            out += "value " + encode(value.name) + " " + std::to_string(static_cast<uint32_t>(value.value.type)) + " "
                   + encodeHex(value.value.data) + "\n";
    }
    return out;
}

// Holds the store's advisory lock file while a call reads or changes it.
class FileLock
{
public:
    FileLock(const std::filesystem::path& file, bool exclusive)
    {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        // The lock sits on a file of its own because save replaces the store file by a rename; a
        // lock on the store itself would stay with the replaced file. Each FileLock opens its own
        // descriptor, so flock also keeps threads of one process apart.
        fd_ = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0 && ::flock(fd_, exclusive ? LOCK_EX : LOCK_SH) != 0)
        {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FileLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

// Reads the file; a missing file is an empty store. A file that cannot be
// parsed is logged and read as empty; before the next change overwrites it,
// it is kept beside as "<file>.damaged".
Contents load(const std::filesystem::path& file, bool* damaged = nullptr)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (auto contents = parse(buffer.str()))
        return *contents;
    problemLogger()->warn("registry: {} cannot be read; treated as empty", file.string());
    // Only callers that go on to save pass the flag; it tells save to keep a copy of the
    // unreadable file first.
    if (damaged != nullptr)
        *damaged = true;
    return {};
}

bool save(const std::filesystem::path& file, const Contents& contents, bool keepDamaged)
{
    std::error_code error;
    // The copy has to come before the rename below, which replaces the unreadable original. An
    // older ".damaged" file is overwritten.
    if (keepDamaged)
        std::filesystem::copy_file(file, file.string() + ".damaged", std::filesystem::copy_options::overwrite_existing,
                                   error);
    // The temporary file lies in the same folder, since a rename replaces a file in one step only
    // within one file system. The process id keeps the names of different processes apart.
    const std::string temporary = file.string() + ".tmp." + std::to_string(::getpid());
    const std::string text = serialise(contents);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        problemLogger()->error("registry: cannot write {}", temporary);
        return false;
    }
    size_t written = 0;
    // A write may take only part of the text, so the loop goes on from where the last one stopped.
    // Leaving it early makes the size check below fail.
    while (written < text.size())
    {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    // The data is flushed to disk before the rename, so the store's name does not come to stand
    // for text that is not yet written out.
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    // Until the rename succeeds the old store is untouched, so a failure costs only the new
    // change; the temporary file is removed.
    if (!ok || ::rename(temporary.c_str(), file.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        problemLogger()->error("registry: cannot replace {}", file.string());
        return false;
    }
    return true;
}

// The path up to its last separator, or empty for a top-level key. It works on the written form as
// well, as ensureKey uses it, provided separators are already collapsed.
std::string parentOf(const std::string& canonical)
{
    const auto slash = canonical.rfind('\\');
    return slash == std::string::npos ? std::string() : canonical.substr(0, slash);
}

// Adds the key and its missing parents (in the written form of the path).
Key& ensureKey(Contents& contents, std::string_view keyPath)
{
    const std::string canonical = RegistryStore::canonicalKey(keyPath);
    if (Key* key = contents.find(canonical))
        return *key;
    // Written form without redundant separators, same segments as canonical.
    std::string written;
    for (size_t i = 0; i < keyPath.size(); ++i)
    {
        if (keyPath[i] == '\\' && (written.empty() || written.back() == '\\'))
            continue;
        written += keyPath[i];
    }
    while (!written.empty() && written.back() == '\\')
        written.pop_back();
    constexpr std::string_view kKernelMachine = "registry\\machine";
    // Swaps a kernel prefix for the user form before parents are derived:
    // "Registry\Machine\System" becomes "HKEY_LOCAL_MACHINE\System". Otherwise the recursion would
    // add a stray "Registry" key. A path already in the user form fails the second test, because
    // its first 16 characters are not the kernel prefix.
    if (canonical.rfind("hkey_local_machine", 0) == 0 && written.size() >= kKernelMachine.size()
        && RegistryStore::canonicalKey(written.substr(0, kKernelMachine.size())) == "hkey_local_machine")
        written = "HKEY_LOCAL_MACHINE" + written.substr(kKernelMachine.size());
    // Parents go in first: "A\B\C" adds "A", then "A\B", then itself, and the recursion ends at a
    // name without a separator. The reference is taken only after the last push_back, since each
    // one can move the keys.
    if (const auto parent = parentOf(written); !parent.empty())
        ensureKey(contents, parent);
    contents.keys.push_back(Key{written, canonical, {}});
    return contents.keys.back();
}
} // namespace

RegistryStore::RegistryStore(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path RegistryStore::defaultFile()
{
    return std::filesystem::path(os::userConfigurationFolder()) / foundation::kFamilyFolderName / "Registry.txt";
}

std::string RegistryStore::canonicalKey(std::string_view keyPath)
{
    std::string lower;
    for (char c : keyPath)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Collapse separators, drop leading and trailing ones.
    std::string collapsed;
    for (char c : lower)
    {
        // Skips a separator at the start or after another one, so "\\A\\\\B" and "A\\B" give the
        // same form.
        if (c == '\\' && (collapsed.empty() || collapsed.back() == '\\'))
            continue;
        collapsed += c;
    }
    while (!collapsed.empty() && collapsed.back() == '\\')
        collapsed.pop_back();
    constexpr std::string_view kKernelMachine = "registry\\machine";
    // The prefix must end at a separator or at the end of the path, so "registry\machinery" is
    // left alone.
    if (collapsed.compare(0, kKernelMachine.size(), kKernelMachine) == 0
        && (collapsed.size() == kKernelMachine.size() || collapsed[kKernelMachine.size()] == '\\'))
        collapsed = "hkey_local_machine" + collapsed.substr(kKernelMachine.size());
    return collapsed;
}

bool RegistryStore::keyExists(std::string_view keyPath) const
{
    FileLock lock(file_, false);
    auto contents = load(file_);
    return contents.find(canonicalKey(keyPath)) != nullptr;
}

bool RegistryStore::createKey(std::string_view keyPath)
{
    // A path of nothing but separators names no key, and is refused before the lock is taken.
    if (canonicalKey(keyPath).empty())
        return false;
    FileLock lock(file_, true);
    bool damaged = false;
    auto contents = load(file_, &damaged);
    // An existing key counts as success and the file is not rewritten.
    if (contents.find(canonicalKey(keyPath)) != nullptr)
        return true;
    ensureKey(contents, keyPath);
    return save(file_, contents, damaged);
}

bool RegistryStore::deleteKey(std::string_view keyPath)
{
    const std::string canonical = canonicalKey(keyPath);
    FileLock lock(file_, true);
    bool damaged = false;
    auto contents = load(file_, &damaged);
    const auto before = contents.keys.size();
    std::erase_if(contents.keys, [&](const Key& key) {
        // The added separator limits the match to real subkeys: deleting "a\b" takes "a\b\c" along
        // but leaves "a\bc".
        return key.canonical == canonical || key.canonical.rfind(canonical + "\\", 0) == 0;
    });
    if (contents.keys.size() == before)
        return false;
    return save(file_, contents, damaged);
}

std::optional<Value> RegistryStore::getValue(std::string_view keyPath, std::string_view name) const
{
    FileLock lock(file_, false);
    auto contents = load(file_);
    const Key* key = contents.find(canonicalKey(keyPath));
    if (key == nullptr)
        return std::nullopt;
    for (const auto& value : key->values)
        if (equalNoCase(value.name, name))
            return value.value;
    return std::nullopt;
}

bool RegistryStore::setValue(std::string_view keyPath, std::string_view name, const Value& value)
{
    if (canonicalKey(keyPath).empty())
        return false;
    FileLock lock(file_, true);
    bool damaged = false;
    auto contents = load(file_, &damaged);
    // The reference stays valid until save because no further key is added in between.
    Key& key = ensureKey(contents, keyPath);
    auto existing = std::find_if(key.values.begin(), key.values.end(),
                                 [&](const NamedValue& v) { return equalNoCase(v.name, name); });
    // Only the data and type are replaced; the name keeps the spelling it was first stored with.
    if (existing != key.values.end())
        existing->value = value;
    else
        key.values.push_back(NamedValue{std::string(name), value});
    return save(file_, contents, damaged);
}

bool RegistryStore::deleteValue(std::string_view keyPath, std::string_view name)
{
    FileLock lock(file_, true);
    bool damaged = false;
    auto contents = load(file_, &damaged);
    Key* key = contents.find(canonicalKey(keyPath));
    if (key == nullptr)
        return false;
    const auto removed =
        std::erase_if(key->values, [&](const NamedValue& v) { return equalNoCase(v.name, name); });
    // When no name matched, the result is false and nothing is written.
    return removed > 0 && save(file_, contents, damaged);
}

std::vector<std::string> RegistryStore::valueNames(std::string_view keyPath) const
{
    FileLock lock(file_, false);
    auto contents = load(file_);
    std::vector<std::string> names;
    if (const Key* key = contents.find(canonicalKey(keyPath)))
        for (const auto& value : key->values)
            names.push_back(value.name);
    return names;
}

std::vector<std::string> RegistryStore::subKeyNames(std::string_view keyPath) const
{
    const std::string canonical = canonicalKey(keyPath);
    FileLock lock(file_, false);
    auto contents = load(file_);
    std::vector<std::string> names;
    // Compares the direct parent, so grandchildren are left out. An empty keyPath lists the
    // top-level keys, whose parent is the empty string; for them rfind gives npos, and npos + 1
    // wraps to 0, which keeps the whole path.
    for (const auto& key : contents.keys)
        if (parentOf(key.canonical) == canonical)
            names.push_back(key.path.substr(key.path.rfind('\\') + 1));
    return names;
}
} // namespace linqora::registry
