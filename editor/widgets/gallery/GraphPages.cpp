/*
 * Lays out a page of graphs in rows: filters, envelopes, then LFOs and delays. graphsPage gives
 * each helper its top edge, and the helper adds graphs from left to right with a caption under
 * each. The widgets are set up directly with sample values and no synth engine behind them. Only
 * the LFO pictures have mouse handling added here, through DraggableLfo.
 */
#include "editor/widgets/gallery/GraphPages.h"
#include "editor/widgets/gallery/PageContent.h"

#include "editor/widgets/DelayRingGraph.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/LFOVisualizer.h"

namespace linqora::widgets::gallery
{
namespace
{
// What an LFO panel does with a drag across its picture: the pointer's
// position becomes the start phase, and the marker follows it.
class DraggableLfo : public LFOVisualizer
{
public:
    explicit DraggableLfo(int waveform)
    {
        graph.settings.waveform = waveform;
        graph.showPhaseMarker = true;
        // Lets clicks fall through the graph to this component, which would otherwise not get the
        // mouse events that follow needs.
        graph.setInterceptsMouseClicks(false, false);
    }

    void mouseDown(const juce::MouseEvent& e) override { follow(e); }
    void mouseDrag(const juce::MouseEvent& e) override { follow(e); }

private:
    // Maps the pointer's x to a phase from 0 to 127. In a picture 120 wide, x = 60 gives 64 and x
    // = 120 gives 128, which is limited to 127. A drag beyond the left edge gives 0, and a width
    // of zero counts as 1 to avoid dividing by it.
    void follow(const juce::MouseEvent& e)
    {
        const int width = std::max(1, getWidth());
        graph.settings.startPhase = juce::jlimit(0, 127, e.getPosition().x * 128 / width);
        // The phase is a plain field, so the path has to be updated by hand after writing it.
        graph.updatePath();
    }
};

void addFilterGraphs(PageContent& page, int y)
{
    int x = 10;
    // Finishes a graph that already stands at the current x, then moves x on by 160 for the next
    // one. It must therefore be called once after each add, or two graphs would share a place.
    auto place = [&](FilterGraph& graph, const char* caption, int hue) {
        graph.setHue(hue);
        page.caption({x, y + 82, 150, 16}, caption);
        x += 160;
    };
    auto& lowPass = page.add<LPFilter>({x, y, 150, 80});
    lowPass.setPointPosition(0, 64);
    place(lowPass, "low cut at 64", 2);
    auto& highPass = page.add<HPFilter>({x, y, 150, 80});
    highPass.setPointPosition(0, 30);
    place(highPass, "high pass at 30", 4);
    auto& band = page.add<BPFilter>({x, y, 150, 80});
    // The width goes in first, so it is in place when the point position is set.
    band.bandWidth = 40;
    band.setPointPosition(0, 40);
    place(band, "band from 40, width 40", 6);
    auto& shelf = page.add<ShelvingFilter>({x, y, 150, 80});
    shelf.setPointPosition(0, 60);
    shelf.setPointLevel(1, 40);
    place(shelf, "shelf at 60, level 40", 11);
}

void addEnvelopes(PageContent& page, int y)
{
    const struct
    {
        int kind;
        bool skipNoteHold;
        int decay, release;
        const char* caption;
    } kinds[] = {
        {1, true, 40, 50, "kind 1"},
        {3, false, 40, 50, "kind 3, note hold"},
        {5, true, 40, 127, "kind 5, release infinite"},
        {7, true, 40, 50, "kind 7"},
    };
    int x = 10;
    for (const auto& k : kinds)
    {
        // The stages without a setter call are written straight into the envelope. Decay and
        // release follow through their setters, once the kind is known. The third entry's release
        // of 127 is the one captioned as infinite.
        auto& graph = page.add<EnvelopePanelGraph<EnvDataInfDecayInfRelease>>({x, y, 150, 90});
        graph.setHue(5);
        graph.envelope.attack = 30;
        graph.envelope.sustain = 80;
        graph.envelope.kind = k.kind;
        graph.envelope.skipNoteHold = k.skipNoteHold;
        graph.setDecay(k.decay);
        graph.setRelease(k.release);
        page.caption({x, y + 92, 150, 16}, k.caption);
        x += 160;
    }

    // Uses the x left by the loop: 10 + 4 * 160 = 650, so this fifth graph ends at 800 on a page
    // 820 wide.
    auto& amp = page.add<AmpEnvelopeGraph>({x, y, 150, 90});
    amp.setHue(1);
    amp.attack = 20;
    amp.decay = 60;
    page.caption({x, y + 92, 150, 16}, "amp, hold off");
}

void addLfosAndDelays(PageContent& page, int y)
{
    const struct
    {
        int waveform;
        int phase;
        float value;
        const char* caption;
    } lfos[] = {{0, 0, 0.2f, "triangle"}, {1, 32, 0.45f, "sine, phase 32"}, {3, 64, 0.1f, "saw"},
                {5, 100, 0.3f, "ramp"}, {6, 0, 0.3f, "random"}};
    int x = 10;
    for (const auto& l : lfos)
    {
        auto& lfo = page.add<DraggableLfo>({x, y, 120, 60}, l.waveform);
        lfo.setHue(7);
        // The constructor has set only the waveform, so the start phase is added here and the path
        // updated again to show it.
        lfo.graph.settings.startPhase = l.phase;
        lfo.graph.updatePath();
        lfo.showCurrentValue = true;
        lfo.setCurrentValue(l.value);
        page.caption({x, y + 62, 120, 16}, l.caption);
        x += 130;
    }

    const struct
    {
        double time, feedback, width;
        bool pingPong;
        double send;
        const char* caption;
    } delays[] = {{16, 150, 0, false, 0, "1/8, feedback 150"},
                  {17, 100, 40, true, 0, "time 17, ping-pong"},
                  {24.5, 60, -30, false, 60, "time 24.50, send"}};
    // Starts a second row at the left edge. The LFO captions end 78 pixels below the old y, so a
    // step of 84 clears them.
    x = 10;
    y += 84;
    for (const auto& d : delays)
    {
        auto& delay = page.add<DelayRingGraph>({x, y, 210, 80});
        delay.setHue(10);
        delay.setDelayTime(d.time);
        delay.setFeedback(d.feedback);
        delay.setWidth(d.width);
        delay.pingPong = d.pingPong;
        delay.send = d.send;
        page.caption({x, y + 82, 210, 16}, d.caption);
        x += 220;
    }
}
} // namespace

// Each top edge clears the row before it: the filter captions end at 132 and the envelopes start
// at 140, whose captions end at 248 before the LFOs at 256. The delay captions end at 438, within
// the page's 460.
std::unique_ptr<juce::Component> graphsPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "GRAPHS");
    addFilterGraphs(*page, 34);
    addEnvelopes(*page, 140);
    addLfosAndDelays(*page, 256);
    return page;
}
} // namespace linqora::widgets::gallery
