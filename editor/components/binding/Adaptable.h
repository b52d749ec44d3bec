#pragma once

// A widget with the parameters and adapters bound to it. An adapter moves
// values between the widget and its parameters, or adds a behaviour (a change
// highlight, a modulation display, a menu); the wrapper does none of that
// work. It keeps each parameter once, keeps the adapters alive, and, going,
// detaches every listener adapter from every parameter before the widget
// itself goes, so that a parameter shared with other controls never calls
// into a destroyed widget.
//
// Adapters are owned by the remove functions here, by the parameters whose
// listener lists hold them and by whoever else still holds them; one whose
// last owner is its remove function goes while the widget still exists, so
// its destructor may still unregister itself from the widget.
//
// The remove functions point at the wrapper: it stays at one address from
// its first binding on, and is never copied or moved. Message thread only.

#include "editor/components/binding/GuiParameter.h"
#include "editor/components/header/GuiParameterIfc.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
namespace adaptable_detail
{
template <typename T>
struct IsParameter : std::false_type
{
};
template <typename P>
struct IsParameter<std::shared_ptr<P>> : std::is_base_of<GuiParameterIfc, P>
{
};

template <typename T>
struct IsParameterList : std::false_type
{
};
template <typename P, typename A>
struct IsParameterList<std::vector<std::shared_ptr<P>, A>> : std::is_base_of<GuiParameterIfc, P>
{
};

template <typename T>
struct IsOptionalParameter : std::false_type
{
};
template <typename P>
struct IsOptionalParameter<std::optional<std::shared_ptr<P>>> : std::is_base_of<GuiParameterIfc, P>
{
};

// Calls `use` with each parameter an argument of addAdapterAndParameters
// stands for: one, each of a list in order, the one an optional holds; none
// for std::nullopt or any other value (which only the adapter needed).
template <typename Argument, typename Use>
void forEachParameterIn(const Argument& argument, Use&& use)
{
    using Plain = std::decay_t<Argument>;
    if constexpr (IsParameter<Plain>::value)
    {
        if (argument != nullptr)
            use(std::shared_ptr<GuiParameterIfc>(argument));
    }
    else if constexpr (IsParameterList<Plain>::value)
    {
        for (const auto& parameter : argument)
            if (parameter != nullptr)
                use(std::shared_ptr<GuiParameterIfc>(parameter));
    }
    else if constexpr (IsOptionalParameter<Plain>::value)
    {
        if (argument.has_value() && *argument != nullptr)
            use(std::shared_ptr<GuiParameterIfc>(*argument));
    }
}
} // namespace adaptable_detail

template <typename Widget>
class Adaptable : public Widget
{
public:
    // The widget is made from the same arguments.
    template <typename... Args>
        requires std::is_constructible_v<Widget, Args&&...>
    explicit Adaptable(Args&&... args) : Widget(std::forward<Args>(args)...)
    {
    }

    // Removes every listener adapter from every parameter; the remove
    // functions (and with them the adapters they alone hold) go next, then
    // the wrapper's share of the parameters, then the widget.
    ~Adaptable()
    {
        for (auto& remove : removeFunctions)
            remove();
        removeFunctions.clear();
        parameters.clear();
    }

    Adaptable(const Adaptable&) = delete;
    Adaptable& operator=(const Adaptable&) = delete;
    Adaptable(Adaptable&&) = delete;
    Adaptable& operator=(Adaptable&&) = delete;

    // Binds one adapter: a listener adapter listens to every parameter among
    // `args` (shared pointers, lists of them, optionals; any other argument,
    // std::nullopt included, is skipped), and each parameter is kept once.
    // All connections are made before the first parameter is kept.
    template <typename Adapter, typename... Args>
    void addAdapterAndParameters(std::shared_ptr<Adapter> adapter, Args&&... args)
    {
        (adaptable_detail::forEachParameterIn(
             args, [&](std::shared_ptr<GuiParameterIfc> parameter) { connectParameterToAdapter(parameter, adapter); }),
         ...);
        (adaptable_detail::forEachParameterIn(
             args, [&](std::shared_ptr<GuiParameterIfc> parameter) { addParameter(parameter); }),
         ...);
        if constexpr (isListenerAdapter<Adapter>)
            removeFunctions.push_back([this, adapter] { disconnectAdapter(adapter); });
        else
            removeFunctions.push_back([adapter] {}); // only keeps it alive
    }

    // Keeps the parameter unless the same object is kept already.
    void addParameter(std::shared_ptr<GuiParameterIfc> parameter)
    {
        if (std::find(parameters.begin(), parameters.end(), parameter) == parameters.end())
            parameters.push_back(std::move(parameter));
    }

    // Removes a listener adapter from every parameter of the widget (those of
    // other adapters too, which never held it).
    template <typename Adapter>
    void disconnectAdapter(std::shared_ptr<Adapter> adapter)
    {
        if constexpr (isListenerAdapter<Adapter>)
        {
            const std::shared_ptr<GuiParameterIfc::Listener> face(adapter,
                                                                  static_cast<GuiParameterIfc::Listener*>(adapter.get()));
            for (const auto& parameter : parameters)
                parameter->removeListener(face);
        }
    }

    const std::vector<std::shared_ptr<GuiParameterIfc>>& getParameters() const noexcept { return parameters; }
    std::size_t getNumberOfAdapters() const noexcept { return removeFunctions.size(); }

private:
    std::vector<std::shared_ptr<GuiParameterIfc>> parameters;
    std::vector<std::function<void()>> removeFunctions;
};
} // namespace linqora::editor_components
