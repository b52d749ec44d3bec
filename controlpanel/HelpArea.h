#pragma once

// The strip at the bottom of the control panel's window: the UI zoom choice
// and the maker's logo, which opens the maker's website; and the "About" box.

#include "editor/widgets/Labels.h"
#include "editor/widgets/VostrelImageLogoComponent.h"
#include "foundation/ApplicationPreferences.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::controlpanel
{
class ControlPanelHelpArea : public juce::Component, public juce::ComboBox::Listener
{
public:
    static constexpr juce::uint32 kBackground = 0xff2b2b2b;
    // Clicks this close to the logo's top or bottom edge do not count.
    static constexpr int kDeadBand = 12;

    explicit ControlPanelHelpArea(foundation::ApplicationPreferences& preferences);
    ~ControlPanelHelpArea() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseUp(const juce::MouseEvent& event) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    juce::ComboBox& getZoomSelector() { return zoomSelector; }
    juce::Component& getLogo() { return logo; }

private:
    foundation::ApplicationPreferences& preferences;
    juce::ComboBox zoomSelector;
    widgets::VostrelImageLogoComponent logo;
};

class AboutBoxControlPanelComponent : public juce::Component
{
public:
    AboutBoxControlPanelComponent();

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& getTitle() { return title; }
    juce::Label& getVersion() { return version; }
    juce::TextEditor& getLicences() { return licences; }

private:
    widgets::SmallLabel title{"Vostrel Linqora"};
    widgets::SmallLabel version{""};
    juce::TextEditor licences;
    std::unique_ptr<juce::Drawable> emblem;
};

inline constexpr juce::uint32 kAboutBackground = 0xff1e1e1e;

// What the settings panel's "About" button does: opens an "About" window in
// front, centred around `around`'s window, without blocking the panel; the
// window owns its box and deletes itself once closed (Escape or its close
// button).
juce::DialogWindow* showAboutBox(juce::Component* around);

// The maker's square emblem, shared by the title bar and the About box.
std::unique_ptr<juce::Drawable> makeEmblemDrawable();
} // namespace linqora::controlpanel
