/*
 * Shows how the tracks and effects are routed around the analog effects bar, with sixteen places
 * in two rows of eight. The position in makeEntries ties it together: it sets a button's column
 * and row in resized and the way its pointer faces in paintButton. A button keeps the last routing
 * value and machine type it received, and applyStateRule derives its look from the two. A click
 * sends a new value, while the stored one changes in valueChanged.
 */
#include "models/pembrak/editor/track/TrackRoutingPanel.h"

#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/MachineTypes.h"

#include <algorithm>
#include <cmath>

namespace linqora::pembrak
{
namespace
{
constexpr int kLastTrack = 11;
constexpr int kLowerRowFirstIndex = 8;

// The family's text height in this editor.
constexpr float kTextHeight = 10.0f;

juce::Font routingFont(const juce::Component&) { return juce::Font("Grotesk Text 65", kTextHeight, juce::Font::plain); }
} // namespace

namespace routing
{
juce::Colour darkened(juce::Colour colour)
{
    // The cast cuts off the fraction, so 255 becomes 182; alpha is left as it is.
    const auto channel = [](juce::uint8 value) { return static_cast<juce::uint8>(value / 1.4); };
    return juce::Colour(channel(colour.getRed()), channel(colour.getGreen()), channel(colour.getBlue()),
                        colour.getAlpha());
}

void fillTriangle(juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
{
    if (g.getClipBounds().isEmpty())
        return;
    juce::Path path;
    path.addTriangle(a, b, c);
    g.fillPath(path);
}

void drawMidiIcon(juce::Graphics& g, juce::Rectangle<int> r)
{
    g.setColour(juce::Colour(kBackground));
    g.fillRect(r);
    g.setColour(juce::Colour(kSocket));
    g.fillEllipse(r.toFloat());
    g.setColour(juce::Colour(kBackground));
    // Cuts a notch 7 pixels wide into the top of the disc; the half of it above r is painted over
    // as well.
    g.fillRect(r.getX() + (r.getWidth() - 7) / 2, r.getY() - 4, 7, 8);
    for (int i = -2; i <= 2; ++i)
    {
        // Steps of 36 degrees around 180 put the middle dot at the bottom and two on either side.
        // With i = 0 the dot starts at x + 15.5 and y + 28, which centres it in a width of 34; the
        // offsets do not scale with r.
        const float angle = static_cast<float>(i) * 0.62831855f + 3.1415927f;
        g.fillEllipse(static_cast<float>(r.getX()) + 15.5f + 12.0f * std::sin(angle),
                      static_cast<float>(r.getY()) + 16.0f - 12.0f * std::cos(angle), 3.0f, 3.0f);
    }
}
} // namespace routing

TrackRoutingButton::TrackRoutingButton(int buttonIndex, const RoutingEntry& entry, WembelAudioProcessor& processor,
                                       editor_core::MachineDataObject* dataObject, const juce::String& machineId)
    : juce::Button(entry.label), editor_core::MachineDataObject::Listener<int>(processor, dataObject, {}),
      index(buttonIndex), label(entry.label),
      routingParameter(entry.parameter.isEmpty() ? juce::Identifier() : juce::Identifier(entry.parameter)),
      machineParameter(machineId.isEmpty() ? juce::Identifier() : juce::Identifier(machineId))
{
    std::vector<juce::Identifier> watched;
    for (const auto& id : {routingParameter, machineParameter})
        if (id.isValid())
            watched.push_back(id);
    addParameterIds(watched);
    // Reads the current values at once, so that the first paint does not depend on a change being
    // reported.
    if (dataObject != nullptr)
    {
        if (routingParameter.isValid())
            dataObject->getValue(routingParameter, routingValue);
        if (machineParameter.isValid() && ! dataObject->getValue(machineParameter, machineType))
            machineType = -1;
    }
    applyStateRule();
    repaint();
}

TrackRoutingButton::~TrackRoutingButton() = default;

void TrackRoutingButton::applyStateRule()
{
    // The MIDI machine wins over the routing value. Otherwise 0 is joined and anything else is
    // apart.
    state = machineType == kMachineTypeMidi ? kMidiState : routingValue != 0 ? kApartState : kJoinedState;
}

void TrackRoutingButton::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (routingParameter.isValid() && id == routingParameter)
        routingValue = value;
    else if (machineParameter.isValid() && id == machineParameter)
        machineType = value;
    else
        return;
    // Reached after a change to either input, since both feed the same rule; other ids have
    // returned above.
    applyStateRule();
    repaint();
}

void TrackRoutingButton::clicked()
{
    if (state == kMidiState)
        return;
    // Toggles between the two raw values 0 and 256, judged by the state shown now.
    const int value = state == kJoinedState ? 256 : 0;
    // Works from the stored routingValue, which the click leaves alone, so the button keeps its
    // look until valueChanged brings the new value.
    applyStateRule();
    repaint();
    setValueFromGui(routingParameter, value);
}

void TrackRoutingButton::paintButton(juce::Graphics& g, bool, bool isButtonDown)
{
    using namespace routing;
    const bool upper = index < kLowerRowFirstIndex;
    const float w = static_cast<float>(std::min(getWidth(), kButtonWidth));
    // The body is 34 pixels high and the pointer 17. In the upper row the pointer lies below the
    // body, in the lower row above it, hence the offset of 17.
    const float y0 = upper ? 0.0f : 17.0f;
    auto joined = juce::Colour(kJoined);
    auto apart = juce::Colour(kApart);
    if (isButtonDown)
    {
        joined = darkened(joined);
        apart = darkened(apart);
    }
    juce::Colour text(kDimText);
    if (state == kJoinedState)
    {
        g.setColour(joined);
        g.fillRoundedRectangle(0.0f, y0, w, 34.0f, 2.0f);
        // Squares off the two corners next to the pointer: an upper button is filled from 10 to 34
        // and keeps its round top, a lower one from 17 to 41 and keeps its round bottom.
        g.fillRect(juce::Rectangle<float>(0.0f, upper ? y0 + 10.0f : y0, w, 24.0f));
        if (upper)
            fillTriangle(g, {0.0f, 34.0f}, {w / 2.0f, 51.0f}, {w, 34.0f});
        else
            fillTriangle(g, {0.0f, 17.0f}, {w / 2.0f, 0.0f}, {w, 17.0f});
        text = juce::Colour(kLightText);
    }
    else if (state == kApartState)
    {
        g.setColour(apart);
        g.fillRoundedRectangle(0.0f, y0, w, 34.0f, 2.0f);
    }
    else
        drawMidiIcon(g, {0, upper ? 1 : 17, static_cast<int>(w), 34});
    g.setColour(text);
    g.setFont(routingFont(*this));
    g.drawText(label, juce::Rectangle<float>(0.0f, y0, w, 34.0f), juce::Justification::centred, true);
}

EmptyRoutingButton::EmptyRoutingButton() : juce::Button({}) {}
EmptyRoutingButton::~EmptyRoutingButton() = default;

std::vector<RoutingEntry> TrackRoutingPanel::makeEntries()
{
    std::vector<RoutingEntry> list;
    for (int t = 0; t <= kLastTrack; ++t)
        list.push_back({"T" + juce::String(t + 1), t, "Sound_AmpPrePost", 1});
    // Fills place 12, so that the three effects land in the last three places of the lower row.
    list.push_back({{}, -1, {}, 0});
    list.push_back({"DEL", 13, "FX_DelayPrePost", 2});
    list.push_back({"REV", 14, "FX_ReverbPrePost", 2});
    list.push_back({"IN", 15, "FX_ExtInPrePost", 2});
    return list;
}

TrackRoutingPanel::TrackRoutingPanel(WembelAudioProcessor& processor)
    : editor_core::MachineDataObject::Listener<int>(processor, &processor.getWembelInterface().getKit().getFx(), {}),
      entries(makeEntries())
{
    auto& kit = processor.getWembelInterface().getKit();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];
        std::unique_ptr<juce::Button> button;
        // The blank entry gets a button too, which keeps the positions in buttons equal to those
        // in entries.
        if (entry.index < 0)
            button = std::make_unique<EmptyRoutingButton>();
        else if (entry.sourceKind == 1)
            button = std::make_unique<TrackRoutingButton>(static_cast<int>(i), entry, processor,
                                                          &kit.getSound(std::clamp(entry.index, 0, kLastTrack)),
                                                          "Sound_MachineType");
        else
            button = std::make_unique<TrackRoutingButton>(static_cast<int>(i), entry, processor, &kit.getFx(),
                                                          "FX_None");
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }
}

TrackRoutingPanel::~TrackRoutingPanel() = default;

void TrackRoutingPanel::paint(juce::Graphics& g)
{
    using namespace routing;
    const int width = getWidth();
    const int height = getHeight();
    g.setColour(juce::Colour(kBackground));
    g.fillRect(8, 8, std::max(width - 16, 0), std::max(height - 16, 0));
    const int bx = (width - kBarWidth) / 2;
    const int by = (height - kBarHeight) / 2;
    g.setColour(juce::Colour(kJoined));
    g.fillRect(bx, by, kBarWidth, kBarHeight);
    const float x = static_cast<float>(bx);
    const float y = static_cast<float>(by);
    g.setColour(juce::Colour(kBackground));
    // Background triangles shape the bar into an arrow: these two cut the right corners down to a
    // point, and the third cuts a notch into the left end.
    fillTriangle(g, {x + 361, y}, {x + 369, y}, {x + 369, y + 9.5f});
    fillTriangle(g, {x + 361, y + 19}, {x + 369, y + 19}, {x + 369, y + 9.5f});
    fillTriangle(g, {x, y}, {x + 8, y + 9.5f}, {x, y + 19});
    g.setColour(juce::Colour(kLightText));
    g.setFont(routingFont(*this));
    // The text area starts after the 8 pixel notch and ends at 361, where the point begins.
    g.drawText(juce::translate("ANALOG FX BLOCK"), juce::Rectangle<int>(bx + 8, by, 353, kBarHeight),
               juce::Justification::centred, true);
}

void TrackRoutingPanel::resized()
{
    const int left = (getWidth() - 370) / 2 + 4;
    const int top = (getHeight() - 132) / 2;
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        // Places 8 to 15 reuse the columns of 0 to 7. At a width of 400 the first column is at 19,
        // so place 9 sits at 19 + 46 = 65.
        const int k = static_cast<int>(i % 8);
        const int y = i < 8 ? top - 4 : top + 84;
        buttons[i]->setBounds(left + 46 * k, y, routing::kButtonWidth, routing::kButtonHeight);
    }
}
} // namespace linqora::pembrak
