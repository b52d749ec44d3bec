#pragma once

// Typed contexts attached to a framework object (device, file object, child
// device): each type at most once, created zeroed/default, destroyed with
// the object in reverse order of allocation.

#include <memory>
#include <new>
#include <typeinfo>
#include <utility>
#include <vector>

namespace linqora::kmdf
{
class ObjectContexts
{
public:
    ObjectContexts() = default;
    ObjectContexts(const ObjectContexts&) = delete;
    ObjectContexts& operator=(const ObjectContexts&) = delete;
    ~ObjectContexts() { clear(); }

    // Null when a context of this type exists already or memory runs out.
    template <class T>
    T* allocate()
    {
        if (find(typeid(T)) != nullptr)
            return nullptr;
        try
        {
            auto owned = std::make_unique<T>();
            T* raw = owned.get();
            entries_.push_back(Entry{&typeid(T), raw, [](void* p) { delete static_cast<T*>(p); }});
            owned.release();
            return raw;
        }
        catch (const std::bad_alloc&)
        {
            return nullptr;
        }
    }

    template <class T>
    T* get() const
    {
        return static_cast<T*>(find(typeid(T)));
    }

    void clear()
    {
        while (!entries_.empty())
        {
            Entry entry = entries_.back();
            entries_.pop_back();
            entry.destroy(entry.object);
        }
    }

private:
    struct Entry
    {
        const std::type_info* type;
        void* object;
        void (*destroy)(void*);
    };

    void* find(const std::type_info& type) const
    {
        for (const auto& entry : entries_)
            if (*entry.type == type)
                return entry.object;
        return nullptr;
    }

    std::vector<Entry> entries_;
};

// The context type of an object to be created ("object attributes"): the
// framework allocates it before the object's first callback runs.
struct ContextType
{
    bool (*allocate)(ObjectContexts&) = nullptr;

    template <class T>
    static ContextType of()
    {
        return ContextType{[](ObjectContexts& contexts) { return contexts.allocate<T>() != nullptr; }};
    }
};
} // namespace linqora::kmdf
