/*
 * Supplies the COM groundwork for driver objects: GUIDs to and from text, a reference-counted base
 * that can live inside an outer object, and class factories made from a table. getClassObject
 * finds the table entry for a class and returns a ClassFactory, whose CreateInstance calls the
 * entry's create function and queries the new object for the wanted interface. Factories and
 * server locks are counted for the whole module, and canUnloadNow weighs both together with the
 * caller's own count of live objects.
 */
#include "platform/asio/Com.h"

#include <cctype>
#include <cstdio>
#include <new>

namespace linqora::asiocom
{
namespace
{
// Locks are counted apart from the factories, so a lock still holds the module after the factory
// that took it is gone.
std::atomic<long> factoryLocks{0};
std::atomic<long> liveFactories{0};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // toupper is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the cast to unsigned char first.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class ClassFactory final : public IClassFactory
{
public:
    explicit ClassFactory(const FactoryTemplate& entry) : entry(entry) { ++liveFactories; }

    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory)
        {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    ULONG AddRef() override { return ++references; }

    ULONG Release() override
    {
        // The count is kept in a local because the members are gone after the delete.
        const ULONG left = --references;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        // An aggregate's inner object is only ever handed out as its
        // non-delegating IUnknown.
        if (outer != nullptr && iid != IID_IUnknown)
            return CLASS_E_NOAGGREGATION;
        HRESULT result = S_OK;
        CUnknown* created = entry.create(outer, &result);
        // A create function may return null without setting a result; the untouched S_OK then
        // becomes E_OUTOFMEMORY, so a missing object is not reported as success.
        if (created == nullptr)
            return result == S_OK ? E_OUTOFMEMORY : result;
        // Hold the object across the query: a refused interface ends it here.
        created->NonDelegatingAddRef();
        // The query goes to the object's own non-delegating face. Through the outer object, an
        // aggregate's creator would get the outer's IUnknown back instead of the inner one.
        result = created->NonDelegatingQueryInterface(iid, object);
        created->NonDelegatingRelease();
        return result;
    }

    HRESULT LockServer(bool lock) override
    {
        // Each lock needs its own unlock, as the count covers all factories together.
        if (lock)
            ++factoryLocks;
        else
            --factoryLocks;
        return S_OK;
    }

private:
    // Private, so that a factory can end only through Release and has to live on the heap.
    ~ClassFactory() { --liveFactories; }

    // A copy, so the factory does not depend on the table entry it was made from staying in place.
    const FactoryTemplate entry;
    // Starts at 1, which is the reference getClassObject passes to its caller without an AddRef.
    std::atomic<ULONG> references{1};
};
} // namespace

std::string guidToText(const GUID& guid)
{
    // 38 characters, namely 32 digits, 4 dashes and 2 braces, plus the closing zero.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.data1, guid.data2,
                  guid.data3, guid.data4[0], guid.data4[1], guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5],
                  guid.data4[6], guid.data4[7]);
    return text;
}

std::optional<GUID> guidFromText(std::string_view text)
{
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    uint8_t bytes[16];
    size_t next = 0;
    // Index 0 and 37 are the braces. The digit runs between the dashes are 8, 4, 4, 4 and 12 long,
    // all even, so reading pairs never straddles a dash and exactly 16 bytes are filled.
    for (size_t i = 1; i < 37;)
    {
        if (i == 9 || i == 14 || i == 19 || i == 24)
        {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[next++] = static_cast<uint8_t>(high * 16 + low);
        i += 2;
    }
    GUID guid;
    // The text has the highest byte first, so "{12345678-..." gives data1 0x12345678 whatever the
    // machine's byte order.
    guid.data1 = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    guid.data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
    guid.data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
    for (size_t i = 0; i < 8; ++i)
        guid.data4[i] = bytes[8 + i];
    return guid;
}

CUnknown::CUnknown(const char* objectName, IUnknown* outerUnknown) : name(objectName), outer(outerUnknown) {}

CUnknown::~CUnknown() = default;

HRESULT CUnknown::NonDelegatingQueryInterface(const IID& iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown)
        return giveInterface(static_cast<INonDelegatingUnknown*>(this), object);
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CUnknown::NonDelegatingAddRef()
{
    return ++references;
}

ULONG CUnknown::NonDelegatingRelease()
{
    const ULONG left = --references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CUnknown::ownerQueryInterface(const IID& iid, void** object)
{
    // Inside an aggregate the outer object decides on interfaces and lifetime; a standalone object
    // answers for itself. The two methods below choose in the same way.
    return outer != nullptr ? outer->QueryInterface(iid, object) : NonDelegatingQueryInterface(iid, object);
}

ULONG CUnknown::ownerAddRef()
{
    return outer != nullptr ? outer->AddRef() : NonDelegatingAddRef();
}

ULONG CUnknown::ownerRelease()
{
    return outer != nullptr ? outer->Release() : NonDelegatingRelease();
}

HRESULT CUnknown::giveInterface(void* face, void** object)
{
    *object = face;
    NonDelegatingAddRef();
    return S_OK;
}

HRESULT getClassObject(std::span<const FactoryTemplate> classes, const CLSID& clsid, const IID& iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // Only the factory's own interfaces can be asked for here; those of the driver object are
    // requested later through CreateInstance. This is checked before the class, so a wrong
    // interface for an unknown class gives E_NOINTERFACE.
    if (iid != IID_IUnknown && iid != IID_IClassFactory)
        return E_NOINTERFACE;
    for (const FactoryTemplate& entry : classes)
    {
        // Entries without a class id or a create function are passed over, and the first match
        // wins.
        if (entry.clsid == nullptr || *entry.clsid != clsid || entry.create == nullptr)
            continue;
        auto* factory = new (std::nothrow) ClassFactory(entry);
        if (factory == nullptr)
            return E_OUTOFMEMORY;
        *object = static_cast<IClassFactory*>(factory);
        return S_OK;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT canUnloadNow(long liveObjects)
{
    // All three counts must be zero: one lock with no factory and no object left still answers
    // S_FALSE.
    return factoryLocks.load() == 0 && liveFactories.load() == 0 && liveObjects == 0 ? S_OK : S_FALSE;
}

long lockedFactoryCount()
{
    return factoryLocks.load();
}

long liveFactoryCount()
{
    return liveFactories.load();
}
} // namespace linqora::asiocom
