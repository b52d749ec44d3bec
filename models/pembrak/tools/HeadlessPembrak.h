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
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace linqora::pembrak
{
class HeadlessPembrak : public editor_components::HeadlessModelInterface
{
public:
    HeadlessPembrak();
    ~HeadlessPembrak() override;

    const char* getProgramName() const override { return "linqora-headless-pembrak"; }
    const char* getModelName() const override { return "Pembrak"; }
    std::set<int> getProductTypes() const override { return getCompatibleProductTypes(); }
    int getTrackCount() const override { return WembelAudioProcessor::kTracks; }

    std::unique_ptr<editor_core::SynthAudioProcessor> createProcessor(editor_core::HeadlessProcessorSetup setup,
                                                                      editor_core::HeadlessCounts& counts) override;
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

    // The processor createProcessor made (it owns none).
    WembelAudioProcessor* getProcessor() const noexcept { return processor; }

private:
    class Pages;

    // --layers-click TRACK=BUTTON[,BUTTON...]: clicks on a track's layers page.
    std::optional<std::pair<int, std::vector<int>>> layersClicks;
    // --track-tab TRACK=ACTION[,ACTION...]: clear, load:POSITION, machine:TYPE,
    // turn:CAPTION=VALUE.
    std::optional<std::pair<int, std::vector<std::string>>> trackTabActions;
    // --fx-pages: the effects and analog FX block tabs, the delay's Global Mode clicked.
    bool fxPages = false;

    WembelAudioProcessor* processor = nullptr;
    std::unique_ptr<Pages> pages;
};
} // namespace linqora::pembrak
