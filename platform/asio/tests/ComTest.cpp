/*
 * Tests of GUID text, class factories and reference counts, run against a toy COM class that
 * stands where a driver would. factoryOf asks getClassObject for a factory from the one-entry
 * table kClasses, the factory makes the object through Toy::create, and the tests follow it
 * through its interfaces to its last release. Toy's constructor and destructor keep liveToys, the
 * object count handed to canUnloadNow. Factory and lock counts outlast a single test, so a test
 * has to give back what it took.
 */
#include "platform/asio/Com.h"

#include <gtest/gtest.h>

#include <array>

namespace linqora::asiocom::testing
{
namespace
{
constexpr GUID kToyClass{0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
constexpr GUID kOtherClass{0x87654321, 0x0000, 0x1111, {0, 1, 2, 3, 4, 5, 6, 7}};

int liveToys = 0;

class IToy : public IUnknown
{
public:
    virtual int answer() = 0;

protected:
    // Protected, so a toy cannot be deleted through its interface; Release ends it.
    ~IToy() = default;
};

// An object made as a driver module makes its driver: its own face first,
// the COM base second.
class Toy final : public IToy, public CUnknown
{
public:
    explicit Toy(IUnknown* outer) : CUnknown("TOY", outer) { ++liveToys; }
    ~Toy() override { --liveToys; }

    // These three go to the owner: the outer object of an aggregate, otherwise the toy itself. The
    // NonDelegating calls work on the toy's own count.
    HRESULT QueryInterface(const IID& iid, void** object) override { return ownerQueryInterface(iid, object); }
    ULONG AddRef() override { return ownerAddRef(); }
    ULONG Release() override { return ownerRelease(); }
    int answer() override { return 42; }

    HRESULT NonDelegatingQueryInterface(const IID& iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        // kToyClass doubles as the interface id of IToy. The cast matters because Toy has two
        // bases and callers cast the void pointer straight back to IToy.
        if (iid == kToyClass)
            return giveInterface(static_cast<IToy*>(this), object);
        return CUnknown::NonDelegatingQueryInterface(iid, object);
    }

    static CUnknown* create(IUnknown* outer, HRESULT*) { return new Toy(outer); }
};

constexpr std::array<FactoryTemplate, 1> kClasses{{{"TOY", &kToyClass, &Toy::create, nullptr}}};

// The caller owns one reference and has to release it; a factory left alive would keep
// canUnloadNow at S_FALSE for later tests.
IClassFactory* factoryOf(const GUID& clsid)
{
    void* object = nullptr;
    EXPECT_EQ(getClassObject(kClasses, clsid, IID_IClassFactory, &object), S_OK);
    return static_cast<IClassFactory*>(object);
}
} // namespace

TEST(GuidText, RoundTripsAndRefusesMalformedText)
{
    EXPECT_EQ(guidToText(kToyClass), "{12345678-9ABC-DEF0-0123-456789ABCDEF}");
    EXPECT_EQ(guidFromText("{12345678-9abc-def0-0123-456789abcdef}"), kToyClass);
    EXPECT_EQ(guidToText(IID_IUnknown), "{00000000-0000-0000-C000-000000000046}");
    // Among these: no braces, a G that is no hex digit, a missing hyphen made up by an extra digit
    // so that the length stays 38, and no closing brace.
    for (const char* bad : {"", "12345678-9ABC-DEF0-0123-456789ABCDEF", "{12345678-9ABC-DEF0-0123-456789ABCDEG}",
                            "{12345678-9ABC-DEF00123-456789ABCDEF0}", "{12345678-9ABC-DEF0-0123-456789ABCDEF"})
        EXPECT_FALSE(guidFromText(bad).has_value()) << bad;
}

TEST(ClassFactory, HandsOutTheClassFaceTheBaseFaceOrNothing)
{
    IClassFactory* factory = factoryOf(kToyClass);
    ASSERT_NE(factory, nullptr);

    void* object = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, kToyClass, &object), S_OK);
    auto* toy = static_cast<IToy*>(object);
    EXPECT_EQ(toy->answer(), 42);
    EXPECT_EQ(liveToys, 1);

    // IUnknown's identity is the base face; releasing through IUnknown's
    // slots reaches the object's own count.
    void* unknown = nullptr;
    ASSERT_EQ(toy->QueryInterface(IID_IUnknown, &unknown), S_OK);
    EXPECT_NE(unknown, nullptr);
    // Creation and the query hold one reference each, so releasing one leaves 1.
    EXPECT_EQ(static_cast<IUnknown*>(unknown)->Release(), 1u);

    // Starts non-null, so the null below proves that the refusal cleared it.
    void* other = &object;
    EXPECT_EQ(toy->QueryInterface(kOtherClass, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(toy->QueryInterface(kToyClass, nullptr), E_POINTER);

    EXPECT_EQ(canUnloadNow(liveToys), S_FALSE);
    EXPECT_EQ(toy->Release(), 0u);
    EXPECT_EQ(liveToys, 0);

    // A refused interface at creation leaves no object behind.
    object = &other;
    EXPECT_EQ(factory->CreateInstance(nullptr, kOtherClass, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(liveToys, 0);

    EXPECT_EQ(canUnloadNow(liveToys), S_FALSE) << "a live factory keeps the module";
    factory->Release();
    EXPECT_EQ(canUnloadNow(liveToys), S_OK);
}

TEST(ClassFactory, LocksKeepTheModuleAndAggregatesAreOnlyIUnknown)
{
    IClassFactory* factory = factoryOf(kToyClass);
    ASSERT_NE(factory, nullptr);
    factory->LockServer(true);
    factory->Release();
    // The first factory is released and the object count given is 0, so the lock alone keeps the
    // module.
    EXPECT_EQ(canUnloadNow(0), S_FALSE);
    EXPECT_EQ(lockedFactoryCount(), 1);

    factory = factoryOf(kToyClass);
    // The unlock comes through a second factory: locks count for the module, not for the factory
    // that took them.
    factory->LockServer(false);

    Toy outer(nullptr);
    // A reference for the stack object itself. Its count then runs 1, 2, 1 and never reaches zero,
    // where it would be deleted.
    outer.NonDelegatingAddRef();
    void* object = nullptr;
    EXPECT_EQ(factory->CreateInstance(&outer, kToyClass, &object), CLASS_E_NOAGGREGATION);
    ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, &object), S_OK);
    auto* inner = static_cast<INonDelegatingUnknown*>(object);
    // The inner object's IToy face forwards IUnknown's calls to the outer one.
    void* face = nullptr;
    ASSERT_EQ(inner->NonDelegatingQueryInterface(kToyClass, &face), S_OK);
    EXPECT_EQ(static_cast<IToy*>(face)->AddRef(), 2u) << "the outer object's count";
    outer.NonDelegatingRelease();
    // Two references to give back: one from CreateInstance, one from the query for the IToy face.
    inner->NonDelegatingRelease();
    inner->NonDelegatingRelease();
    factory->Release();
    EXPECT_EQ(liveToys, 1); // only `outer`, which the stack ends
    // Passes 0 instead of liveToys because `outer` is still alive; the question is about factories
    // and locks.
    EXPECT_EQ(canUnloadNow(0), S_OK);
}

TEST(ClassObject, AnswersOnlyItsClassesAndFactoryInterfaces)
{
    void* object = &object;
    EXPECT_EQ(getClassObject(kClasses, kOtherClass, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(getClassObject(kClasses, kToyClass, kToyClass, &object), E_NOINTERFACE);
    EXPECT_EQ(getClassObject(kClasses, kToyClass, IID_IClassFactory, nullptr), E_POINTER);
    ASSERT_EQ(getClassObject(kClasses, kToyClass, IID_IUnknown, &object), S_OK);
    static_cast<IUnknown*>(object)->Release();
    // The refused requests above must not leave a factory behind either.
    EXPECT_EQ(liveFactoryCount(), 0);
}
} // namespace linqora::asiocom::testing
