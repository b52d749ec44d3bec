#pragma once

// The Pembrak's part of the models' shared headless run: its processor, the
// objects the run dumps and sets (the kit, the twelve sounds, the FX track,
// the settings; then the pool and the library), the sounds' names as the
// editor's name field sets them, and the Pembrak editor's pages used as a
// user uses them (--layers-click, --track-tab, --fx-pages).

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linqora::pembrak
{
class HeadlessPembrak : public editor_components::HeadlessModelBase<WembelAudioProcessor>
{
public:
    HeadlessPembrak();
    ~HeadlessPembrak() override;

    std::vector<DumpedObject> getDumpedObjects() override;
    std::vector<std::string> getExtraDumpLines() override;
    // By the identifier's prefix; a sound without a track is track 0's.
    SetTarget findSetTarget(const juce::Identifier& id, int track) override;
    std::optional<juce::String> setSoundName(int track, const juce::String& text) override;

    void printUsage() const override;
    Option parseOption(const std::vector<std::string>& arguments, size_t& at, std::string& error) override;
    void follow() override;
    void makeEdits() override;
    void stop() override;

private:
    class Pages;

    void processorMade(WembelAudioProcessor& processor) override;

    // --layers-click TRACK=BUTTON[,BUTTON...]: clicks on a track's layers page.
    std::optional<std::pair<int, std::vector<int>>> layersClicks;
    // --track-tab TRACK=ACTION[,ACTION...]: clear, load:POSITION, machine:TYPE,
    // turn:CAPTION=VALUE.
    std::optional<std::pair<int, std::vector<std::string>>> trackTabActions;
    // --fx-pages: the effects and analog FX block tabs, the delay's Global Mode clicked.
    bool fxPages = false;

    std::unique_ptr<Pages> pages;
};
} // namespace linqora::pembrak
