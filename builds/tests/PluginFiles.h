#pragma once

// The deliverables' plug-in files as a host opens them, for the tests that
// read them: a library loaded on its own, the VST3 factory's interfaces as
// the VST3 ABI lays them out (plain virtual calls, 32-bit results, class ids
// as 16 bytes), a bundle's module entered and its factory taken, and the
// VST entry called through the system's free VST 2 headers. A library's
// framework starts and ends once per process: a test opens each file in a
// process of its own.

#include <pluginterfaces/fst/fst.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace linqora::builds
{
struct FactoryInfo
{
    char vendor[64];
    char url[256];
    char email[128];
    int32_t flags;
};
struct ClassInfo
{
    unsigned char cid[16];
    int32_t cardinality;
    char category[32];
    char name[64];
};
struct ClassInfo2
{
    unsigned char cid[16];
    int32_t cardinality;
    char category[32];
    char name[64];
    uint32_t classFlags;
    char subCategories[128];
    char vendor[64];
    char version[64];
    char sdkVersion[64];
};
// Every interface starts with these three calls. The implementations are in
// the library, which the compiler must not rule out: no anonymous namespace.
class Unknown
{
public:
    virtual int32_t queryInterface(const unsigned char* iid, void** object) = 0;
    virtual uint32_t addRef() = 0;
    virtual uint32_t release() = 0;

protected:
    ~Unknown() = default;
};
class PluginFactory : public Unknown
{
public:
    virtual int32_t getFactoryInfo(FactoryInfo* info) = 0;
    virtual int32_t countClasses() = 0;
    virtual int32_t getClassInfo(int32_t index, ClassInfo* info) = 0;
    virtual int32_t createInstance(const char* cid, const char* iid, void** object) = 0;

protected:
    ~PluginFactory() = default;
};
class PluginFactory2 : public PluginFactory
{
public:
    virtual int32_t getClassInfo2(int32_t index, ClassInfo2* info) = 0;

protected:
    ~PluginFactory2() = default;
};
// The component's buses: media type 0 audio, 1 events; direction 0 input,
// 1 output. Only the calls up to the bus queries are declared.
struct BusInfo
{
    int32_t mediaType;
    int32_t direction;
    int32_t channelCount;
    char16_t name[128];
    int32_t busType;
    uint32_t flags;
};
class Component : public Unknown
{
public:
    virtual int32_t initialize(void* hostContext) = 0;
    virtual int32_t terminate() = 0;
    virtual int32_t getControllerClassId(unsigned char* classId) = 0;
    virtual int32_t setIoMode(int32_t mode) = 0;
    virtual int32_t getBusCount(int32_t mediaType, int32_t direction) = 0;
    virtual int32_t getBusInfo(int32_t mediaType, int32_t direction, int32_t index, BusInfo* info) = 0;

protected:
    ~Component() = default;
};

inline constexpr unsigned char kPluginFactory2Iid[16] = {0x00, 0x07, 0xB6, 0x50, 0xF2, 0x4B, 0x4C, 0x0B,
                                                         0xA4, 0x64, 0xED, 0xB9, 0xF0, 0x0B, 0x2A, 0xBB};
inline constexpr unsigned char kComponentIid[16] = {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01,
                                                    0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
inline constexpr const char* kAudioModuleClass = "Audio Module Class";

struct Library
{
    explicit Library(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library()
    {
        if (handle != nullptr)
            dlclose(handle);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    void* symbol(const char* name) const { return handle != nullptr ? dlsym(handle, name) : nullptr; }
    void* handle;
};

// Upper-case hexadecimal text of the bytes, two digits each.
inline std::string hex(const unsigned char* bytes, size_t count)
{
    std::string text(count * 2, '0');
    for (size_t i = 0; i < count; ++i)
    {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text.replace(i * 2, 2, pair);
    }
    return text;
}

// JUCE's VST3 class id of a plug-in: the framework's own prefix, then the
// manufacturer and plug-in codes.
inline std::string vst3ClassId(const std::string& manufacturerCode, const std::string& pluginCode)
{
    return "ABCDEF019182FAEB" + hex(reinterpret_cast<const unsigned char*>(manufacturerCode.data()), 4)
           + hex(reinterpret_cast<const unsigned char*>(pluginCode.data()), 4);
}

// The VST unique id a four-character code gives.
inline int32_t fourCharacterCode(const char* code)
{
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24)
                                | (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16)
                                | (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8)
                                | static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

// A bundle's library, its module entered and its factory taken while the
// object lives; `factory` and `factory2` stay null where the library or its
// entry points are missing.
class Vst3Module
{
public:
    explicit Vst3Module(const std::filesystem::path& bundle)
        : path(bundle / "Contents" / "x86_64-linux" / (bundle.stem().string() + ".so")), library(path.c_str())
    {
        auto moduleEntry = reinterpret_cast<bool (*)(void*)>(library.symbol("ModuleEntry"));
        moduleExit = reinterpret_cast<bool (*)()>(library.symbol("ModuleExit"));
        auto getFactory = reinterpret_cast<PluginFactory* (*)()>(library.symbol("GetPluginFactory"));
        if (moduleEntry == nullptr || moduleExit == nullptr || getFactory == nullptr || ! moduleEntry(library.handle))
            return;
        entered = true;
        factory = getFactory();
        if (factory != nullptr && factory->queryInterface(kPluginFactory2Iid, reinterpret_cast<void**>(&factory2)) != 0)
            factory2 = nullptr;
    }
    ~Vst3Module() { exit(); }
    Vst3Module(const Vst3Module&) = delete;
    Vst3Module& operator=(const Vst3Module&) = delete;

    const std::filesystem::path path;
    Library library;
    PluginFactory* factory = nullptr;
    PluginFactory2* factory2 = nullptr;

    // Releases the factory and leaves the module; whether the module's
    // exit succeeded (false when it was never entered or has been left).
    bool exit()
    {
        if (factory2 != nullptr)
            factory2->release();
        if (factory != nullptr)
            factory->release();
        factory2 = nullptr;
        factory = nullptr;
        const bool left = entered && moduleExit();
        entered = false;
        return left;
    }

private:
    bool (*moduleExit)() = nullptr;
    bool entered = false;
};

// The factory's audio module classes, as the factory's second interface
// describes them (none without it).
inline std::vector<ClassInfo2> audioModuleClasses(Vst3Module& module)
{
    std::vector<ClassInfo2> classes;
    if (module.factory == nullptr || module.factory2 == nullptr)
        return classes;
    for (int32_t index = 0; index < module.factory->countClasses(); ++index)
        if (ClassInfo2 info{}; module.factory2->getClassInfo2(index, &info) == 0
                               && std::string(info.category) == kAudioModuleClass)
            classes.push_back(info);
    return classes;
}

inline VstIntPtr hostCallback(AEffect*, int opcode, int, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The VST's effect as a host's first call makes it; null where the library
// has no entry.
inline AEffect* openVst(const Library& library)
{
    using Entry = AEffect* (*)(audioMasterCallback);
    auto entry = reinterpret_cast<Entry>(library.symbol("VSTPluginMain"));
    return entry != nullptr ? entry(&hostCallback) : nullptr;
}
} // namespace linqora::builds
