#pragma once

// The small part of COM that an in-process driver module and its host need:
// GUIDs and their text, result codes, IUnknown and IClassFactory, the
// reference-counted base with aggregation (CUnknown), the table of classes a
// module serves and its two class-factory entry points. The virtual slots
// keep COM's order, so a host that knows only IUnknown's three slots can
// drive any face a module hands out.

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace linqora::asiocom
{
using HRESULT = int32_t;
using ULONG = uint32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);

struct GUID
{
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8]{};

    friend bool operator==(const GUID&, const GUID&) = default;
};
using CLSID = GUID;
using IID = GUID;

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
std::string guidToText(const GUID& guid);
// The braced form, either case; none for anything else.
std::optional<GUID> guidFromText(std::string_view text);

inline constexpr GUID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID IID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

class IUnknown
{
public:
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default; // objects end through Release, never through this face
};

class IClassFactory : public IUnknown
{
public:
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// The object's own reference count and interface table, apart from the
// outer object that an aggregate forwards IUnknown to. Same three slots as
// IUnknown, so this face is the object's IUnknown.
class INonDelegatingUnknown
{
public:
    virtual HRESULT NonDelegatingQueryInterface(const IID& iid, void** object) = 0;
    virtual ULONG NonDelegatingAddRef() = 0;
    virtual ULONG NonDelegatingRelease() = 0;

protected:
    ~INonDelegatingUnknown() = default;
};

// Base of every object a module's factory makes. It starts with no
// reference; the factory takes the first through the interface it hands out.
// Without an outer unknown the object is its own owner: IUnknown calls of its
// other faces go to the non-delegating ones (ownerQueryInterface and so on).
class CUnknown : public INonDelegatingUnknown
{
public:
    CUnknown(const char* name, IUnknown* outer);

    // IUnknown's identity: the CUnknown face itself.
    HRESULT NonDelegatingQueryInterface(const IID& iid, void** object) override;
    ULONG NonDelegatingAddRef() override;
    ULONG NonDelegatingRelease() override;
    virtual ~CUnknown();

    CUnknown(const CUnknown&) = delete;
    CUnknown& operator=(const CUnknown&) = delete;

    const char* getName() const { return name; }
    IUnknown* getOuter() const { return outer; }

protected:
    // What a face's QueryInterface, AddRef and Release forward to: the outer
    // unknown when there is one, else this object's own count.
    HRESULT ownerQueryInterface(const IID& iid, void** object);
    ULONG ownerAddRef();
    ULONG ownerRelease();

    // Hands out `face` with one reference added.
    HRESULT giveInterface(void* face, void** object);

private:
    const char* const name;
    IUnknown* const outer;
    std::atomic<ULONG> references{0};
};

using CreateInstanceFunction = CUnknown* (*)(IUnknown* outer, HRESULT* result);
using InitRoutineFunction = void (*)(bool loading, const CLSID* clsid);

// One class a module serves.
struct FactoryTemplate
{
    const char* name = nullptr;
    const CLSID* clsid = nullptr;
    CreateInstanceFunction create = nullptr;
    InitRoutineFunction init = nullptr;
};

// DllGetClassObject over a module's table: a factory for the class (iid
// IUnknown or IClassFactory) with one reference.
HRESULT getClassObject(std::span<const FactoryTemplate> classes, const CLSID& clsid, const IID& iid,
                       void** object);
// DllCanUnloadNow: S_OK when no factory is locked or alive and liveObjects
// is 0, else S_FALSE. A factory still held would run code of an unloaded
// module, so it counts as well as a lock.
HRESULT canUnloadNow(long liveObjects);

// The module's factory locks and live factories, for tests and logs.
long lockedFactoryCount();
long liveFactoryCount();

// The four entry points a driver module exports, as a host calls them.
using DllGetClassObjectFunction = HRESULT (*)(const CLSID& clsid, const IID& iid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();
} // namespace linqora::asiocom
