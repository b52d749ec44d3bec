/*
 * Builds and lays out the setup panels for note input, portamento, voices and layering. A panel's
 * constructor adds its children, bindParameters, where there is one, ties each parameter to a
 * control, and resized() places everything, usually starting from the three rows of the common
 * base. The two button groups colour their buttons during layout and notify listeners of clicks
 * only; setting them from code is silent, so a value pushed in does not come back as a change.
 * paintUnisonSpread is the drawing function handed to the voice panel's spread display.
 */
#include "models/marrowin2/editor/SetupPanels.h"

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/marrowin2/editor/PageLayout.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace linqora::marrowin2
{
namespace
{
using namespace page_layout;

constexpr int kSetupHue = 9;
constexpr int kRowInset = 8;
// A disabled button's off colour: the hue's second colour at 5/7.
constexpr float kDisabledShade = 0.71428573f;

int max0(int value) { return std::max(value, 0); }

// Insets left and right only, so rows of combo boxes keep their full height; the slider rows use
// reduced(kRowInset) on all four sides instead.
juce::Rectangle<int> sidesIn(juce::Rectangle<int> row) { return row.reduced(kRowInset, 0); }

// A caption of the given size centred at the top of `column` (raised by half
// the shortfall when the column is lower than the caption).
juce::Rectangle<int> captionAtTop(juce::Rectangle<int> column, int width, int height)
{
    // A caption 20 high over a column 12 high has a shortfall of 8 and moves up 4, which keeps
    // both centres on the same line. A column narrower than the caption makes the x offset
    // negative, so the caption sticks out on both sides.
    const int shortfall = std::max(height - column.getHeight(), 0);
    return {column.getX() + (column.getWidth() - width) / 2, column.getY() - shortfall / 2, width, height};
}

juce::uint8 shade(juce::uint8 channel)
{
    // The cast cuts off the fraction: 200 becomes 142.86 and then 142.
    return static_cast<juce::uint8>(static_cast<float>(channel) * kDisabledShade);
}
} // namespace

void applyButtonHue(widgets::ActionButton& button, int hue)
{
    // The choice below rests on isEnabled() at the moment of the call. A group must therefore
    // enable or disable its buttons before it colours them, as LayerMaskButtonGroup does by
    // disabling in its constructor and colouring in resized().
    const auto& colours = widgets::hueColoursOf(button, hue);
    button.setColour(widgets::actionButtonTextOnColourId, colours.bright);
    if (button.isEnabled())
        button.setColour(widgets::actionButtonOnColourId, colours.medium);
    else
        button.setColour(widgets::actionButtonColourId,
                         juce::Colour(shade(colours.medium.getRed()), shade(colours.medium.getGreen()),
                                      shade(colours.medium.getBlue()), colours.medium.getAlpha()));
}

// Draws a fixed centre line and a pair of bars that move apart as the value rises; past the middle
// of the range a second, taller pair follows at a smaller distance. With range 0 to 100, value 75
// and a display of 102 by 100, c is 0.75 and centre is 50: the first pair sits 37 px either side,
// from y 20 and 60 high, the second 12 px either side, from y 10 and 80 high.
void paintUnisonSpread(juce::Graphics& g, marrowin::gui_widgets::PaintVisualizer& display)
{
    const auto& range = display.range;
    const int length = range.max - range.min;
    // An empty range gives 0 rather than a division by zero, and the clamp keeps the bars inside
    // the display when the value lies outside its range.
    const double c =
        length > 0 ? std::clamp(static_cast<double>(display.value - range.min) / length, 0.0, 1.0) : 0.0;
    const int w = display.getWidth();
    const int h = display.getHeight();
    const auto& colours = widgets::hueColoursOf(display, display.hue);
    g.fillAll(colours.dark);
    g.setColour(colours.medium);
    // The line is 2 px wide, so 2 is taken off before halving. At c = 1 the outer bars then reach
    // the edges: a width of 102 puts them at x 0 and x 100.
    const int centre = w > 2 ? (w - 2) / 2 : 0;
    g.fillRect(centre, 0, 2, h);
    const auto bars = [&](int offset, double top, double height) {
        const int y = static_cast<int>(h * top);
        // Rounded up, so a bar in a very low display still has at least one pixel.
        const int barHeight = static_cast<int>(std::ceil(h * height));
        g.fillRect(centre + offset, y, 2, barHeight);
        g.fillRect(centre - offset, y, 2, barHeight);
    };
    bars(static_cast<int>(centre * c), 0.2, 0.6);
    // The second pair starts at the centre line when c passes 0.5 and gets only half as far out as
    // the centre's distance to the edge.
    if (c > 0.5)
        bars(static_cast<int>((c - 0.5) * centre), 0.1, 0.8);
}

// ---------------------------------------------------------------------------

VoiceStealingButtonGroup::VoiceStealingButtonGroup()
{
    hue = kSetupHue;
    const std::array<const char*, kButtons> texts{"Cycle", "Track", "Low", "High"};
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i] = std::make_unique<widgets::ActionButton>(texts[i], juce::String());
        addAndMakeVisible(*buttons[i]);
        buttons[i]->addListener(this);
        // Each button flips its own state before buttonClicked() runs, which is why that method
        // sets the states again.
        buttons[i]->setClickingTogglesState(true);
    }
    buttons.front()->setToggleState(true, juce::dontSendNotification);
}

VoiceStealingButtonGroup::~VoiceStealingButtonGroup()
{
    for (auto& button : buttons)
        button->removeListener(this);
}

void VoiceStealingButtonGroup::setSelectedIndex(int index)
{
    // The old button goes off before the new one comes on, so selecting the same index again
    // leaves it lit. An index out of range is clamped: -1 selects the first button, and one past
    // the end selects the last.
    buttons[static_cast<size_t>(selectedIndex)]->setToggleState(false, juce::dontSendNotification);
    selectedIndex = std::clamp(index, 0, kButtons - 1);
    buttons[static_cast<size_t>(selectedIndex)]->setToggleState(true, juce::dontSendNotification);
    repaint();
}

// Keeps exactly one button lit. A click on the selected button has already switched it off by
// itself; turning the old selection off and then the clicked one on, in this order, lights it
// again. Listeners are called in that case too, although the selection is the same.
void VoiceStealingButtonGroup::buttonClicked(juce::Button* button)
{
    const auto found = std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b.get() == button; });
    if (found == buttons.end())
        return;
    buttons[static_cast<size_t>(selectedIndex)]->setToggleState(false, juce::dontSendNotification);
    button->setToggleState(true, juce::dontSendNotification);
    // Stored before the listeners run, so a listener that reads the selection gets the new one.
    selectedIndex = static_cast<int>(found - buttons.begin());
    listeners.call([this](Listener& listener) { listener.selectionChanged(*this); });
}

void VoiceStealingButtonGroup::resized()
{
    const auto columns = split(getLocalBounds().reduced(kInset), std::vector<PartSpecification>(kButtons, weight(1)),
                               Orientation::horizontal, kGap);
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i]->setBounds(columns[i]);
        // Colours are set with each layout, so a changed hue shows after the next resized().
        applyButtonHue(*buttons[i], hue);
    }
}

// ---------------------------------------------------------------------------

namespace gui_widgets
{
// The track index counts from 0 while the texts count from 1: index 2 gives the title "Track 3
// will trigger..." and disables button T3.
LayerMaskButtonGroup::LayerMaskButtonGroup(int trackIndex)
    : title("Track " + juce::String(trackIndex + 1) + " will trigger...")
{
    hue = kSetupHue;
    title.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(title);
    for (int i = 0; i < kButtons; ++i)
    {
        auto& button = *buttons.emplace_back(std::make_unique<widgets::ActionButton>("T" + juce::String(i + 1),
                                                                                     juce::String()));
        addAndMakeVisible(button);
        button.addListener(this);
        button.setClickingTogglesState(true);
        // The track's own button cannot be clicked, but setButtonState() can still change its
        // state.
        if (i == trackIndex)
            button.setEnabled(false);
    }
}

LayerMaskButtonGroup::~LayerMaskButtonGroup()
{
    for (auto& button : buttons)
        button->removeListener(this);
}

bool LayerMaskButtonGroup::getButtonState(int index) const
{
    // An index out of range throws std::out_of_range; a negative one becomes a huge size_t in the
    // cast and throws as well.
    return buttons.at(static_cast<size_t>(index))->getToggleState();
}

void LayerMaskButtonGroup::setButtonState(int index, bool selected)
{
    buttons.at(static_cast<size_t>(index))->setToggleState(selected, juce::dontSendNotification);
}

// The buttons are independent, so several may be on at once. The button has already toggled
// itself, and listeners are told only that the group changed; they read the states through
// getButtonState().
void LayerMaskButtonGroup::buttonClicked(juce::Button*)
{
    listeners.call([this](Listener& listener) { listener.buttonGroupChanged(*this); });
}

void LayerMaskButtonGroup::resized()
{
    // The two weighted parts share the leftover height, which centres the two button rows between
    // them.
    const auto parts = split(getLocalBounds().reduced(kInset),
                             {weight(1), fixed(kButtonSide), fixed(kButtonSide), weight(1)}, Orientation::vertical,
                             kGap);
    const int titleHeight = std::min(parts[0].getHeight(), kButtonSide);
    // The title is held to the bottom of its part, next to the first button row, however tall the
    // part grows.
    title.setBounds(parts[0].withTop(parts[0].getBottom() - titleHeight));
    for (int i = 0; i < kButtons; ++i)
    {
        // Parts 1 and 2 are the button rows. More than two rows' worth of buttons would run into
        // part 3, the lower spacer.
        const auto& row = parts[static_cast<size_t>(1 + i / kRowButtons)];
        // The row of cells is centred, then each button is centred in its cell; an area that is
        // too narrow makes the row overhang equally on both sides.
        const int rowStart = row.getX() + (row.getWidth() - kRowButtons * kCell) / 2;
        const int k = i % kRowButtons;
        auto& button = *buttons[static_cast<size_t>(i)];
        button.setBounds(rowStart + kCell * k + (kCell - kButtonSide) / 2,
                         row.getY() + (row.getHeight() - kButtonSide) / 2, kButtonSide, kButtonSide);
        applyButtonHue(button, hue);
    }
}
} // namespace gui_widgets

// ---------------------------------------------------------------------------

SetupPanelBase::SetupPanelBase() { hue = kSetupHue; }

// The common grid of the panels, indexed 0 to 2 from the top. Sizes stop at 0, so a layout that
// runs before the panel has a size gets empty rows instead of negative ones.
std::vector<juce::Rectangle<int>> SetupPanelBase::rows() const
{
    const juce::Rectangle<int> inner(kSideInset, kTopInset, max0(getWidth() - 2 * kSideInset),
                                     max0(getHeight() - kTopInset - kBottomInset));
    return split(inner, {weight(1), weight(1), weight(1)}, Orientation::vertical, kRowGap);
}

void SetupPanelBase::addCaption(widgets::SmallLabel& label)
{
    label.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(label);
}

// ---------------------------------------------------------------------------

TrkSetupPanel::TrkSetupPanel()
{
    for (auto* label : {&pitchBendLabel, &octaveLabel, &playModeLabel, &notePriorityLabel, &velocityLabel})
        addCaption(*label);
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &pitchBendSlider, &octaveSlider, &playModeBox, &notePriorityBox, &velocityBox})
        addAndMakeVisible(*control);
}

TrkSetupPanel::~TrkSetupPanel() = default;

// All arguments have the same type, so a swapped pair still compiles and ties a control to the
// wrong parameter. The same holds for the other panels.
void TrkSetupPanel::bindParameters(ParameterPtr pitchBendDepth, ParameterPtr octaveOffset, ParameterPtr playMode,
                                   ParameterPtr monoNotePriority, ParameterPtr velocityToVolume)
{
    bindHorizontalSlider(pitchBendSlider, std::move(pitchBendDepth));
    bindHorizontalSlider(octaveSlider, std::move(octaveOffset));
    quillon2::bindComboBox(playModeBox, std::move(playMode));
    quillon2::bindComboBox(notePriorityBox, std::move(monoNotePriority));
    quillon2::bindComboBox(velocityBox, std::move(velocityToVolume));
}

void TrkSetupPanel::resized()
{
    const auto r = rows();
    layoutRow(r[0].reduced(kRowInset),
              {{&pitchBendLabel, &pitchBendSlider, ItemKind::bar}, {&octaveLabel, &octaveSlider, ItemKind::bar}});
    layoutRow(sidesIn(r[1]), {{&playModeLabel, &playModeBox, {}}, {&notePriorityLabel, &notePriorityBox, {}}});
    // The empty second item takes up the right half, so the velocity box keeps the width and place
    // of the play mode box above it.
    layoutRow(sidesIn(r[2]), {{&velocityLabel, &velocityBox, {}}, {}});
}

// ---------------------------------------------------------------------------

PortamentoSetupPanel::PortamentoSetupPanel()
{
    for (auto* label : {&onOffLabel, &gatingLabel, &styleLabel, &typeLabel, &slopeLabel})
        addCaption(*label);
    onOffButton.setHue(kButtonHue);
    gatingButton.setHue(kButtonHue);
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &onOffButton, &timeSlider, &amountSlider, &gatingButton, &styleBox, &typeBox, &slopeBox})
        addAndMakeVisible(*control);
}

PortamentoSetupPanel::~PortamentoSetupPanel() = default;

// The arguments do not follow the order on screen: type and slope come first, the on/off switch
// last.
void PortamentoSetupPanel::bindParameters(ParameterPtr type, ParameterPtr slope, ParameterPtr amount,
                                          ParameterPtr style, ParameterPtr gating, ParameterPtr time,
                                          ParameterPtr onOff)
{
    quillon2::bindComboBox(typeBox, std::move(type));
    quillon2::bindComboBox(slopeBox, std::move(slope));
    bindHorizontalSlider(amountSlider, std::move(amount));
    quillon2::bindComboBox(styleBox, std::move(style));
    quillon2::bindLabeledOnOffButton(gatingButton, std::move(gating));
    bindHorizontalSlider(timeSlider, std::move(time));
    quillon2::bindLabeledOnOffButton(onOffButton, std::move(onOff));
}

void PortamentoSetupPanel::resized()
{
    const auto r = rows();
    // Trims 8 px above and below but keeps the full width for the columns: a row 60 high leaves
    // 44.
    const auto top = r[0].withTrimmedTop(kRowInset).withHeight(max0(r[0].getHeight() - 2 * kRowInset));
    // The sliders get three fifths of the width: 200 px divide into 40, 120 and 40.
    const auto columns = split(top, {weight(1), weight(3), weight(1)}, Orientation::horizontal, 0);
    layoutRow(columns[0], {{&onOffLabel, &onOffButton, {}}});
    layoutRow(columns[2], {{&gatingLabel, &gatingButton, {}}});
    // withY moves the column without changing its height, so both sliders shift up together by
    // kSliderRise and keep their size.
    const auto sliders = vostrel::splitRectangleInHalves(
        Orientation::vertical, columns[1].withY(columns[1].getY() - kSliderRise), 0);
    timeSlider.setBounds(sliders[0]);
    amountSlider.setBounds(sliders[1]);
    layoutRow(sidesIn(r[1]), {{&styleLabel, &styleBox, {}}, {&typeLabel, &typeBox, {}}});
    // As in the note panel, an empty item keeps the last box to the left half.
    layoutRow(sidesIn(r[2]), {{&slopeLabel, &slopeBox, {}}, {}});
}

// ---------------------------------------------------------------------------

VoiceSetupPanel::VoiceSetupPanel()
    : spreadDisplay(marrowin::gui_widgets::makePaintVisualizer(paintUnisonSpread, kSpreadTag))
{
    for (auto* label : {&lockedVoicesLabel, &reuseLabel, &unisonLabel, &voiceAmountLabel, &spreadLabel})
        addCaption(*label);
    // JUCE then paints what lies behind the display first, although paintUnisonSpread fills the
    // whole area itself.
    spreadDisplay.setOpaque(false);
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &unisonTitle, &stealingTitle, &lockedVoicesSlider, &reuseButton, &unisonButton, &voiceAmountSlider,
             &spreadDisplay, &voiceStealing})
        addAndMakeVisible(*control);
}

VoiceSetupPanel::~VoiceSetupPanel() = default;

void VoiceSetupPanel::bindParameters(ParameterPtr lockedVoices, ParameterPtr reuse, ParameterPtr unison,
                                     ParameterPtr voiceAmount, ParameterPtr spread, ParameterPtr stealing,
                                     std::vector<ParameterPtr> allLockedVoices)
{
    // This slider is bound with the whole list of locked voice parameters as well as its own; the
    // other controls here take one parameter each.
    bindLockedVoicesSlider(lockedVoicesSlider, std::move(lockedVoices), std::move(allLockedVoices));
    quillon2::bindLabeledOnOffButton(reuseButton, std::move(reuse));
    quillon2::bindLabeledOnOffButton(unisonButton, std::move(unison));
    bindHorizontalSlider(voiceAmountSlider, std::move(voiceAmount));
    bindAnimatedComponent(spreadDisplay, std::move(spread));
    bindSingleSelectionButtonGroup(voiceStealing, std::move(stealing));
}

void VoiceSetupPanel::resized()
{
    const auto r = rows();
    layoutRow(r[0].reduced(kRowInset),
              {{&lockedVoicesLabel, &lockedVoicesSlider, ItemKind::bar}, {&reuseLabel, &reuseButton, {}}});

    const auto& unisonRow = r[1];
    // The titles are laid over the top of their row, and the controls below them are offset by
    // fixed amounts rather than by the title's height.
    unisonTitle.setBounds(unisonRow.withHeight(std::min(unisonRow.getHeight(), kTitleHeight)));
    const juce::Rectangle<int> unisonArea(unisonRow.getX() + kRowInset, unisonRow.getY() + 18,
                                          max0(unisonRow.getWidth() - 16), max0(unisonRow.getHeight() - 16));
    const auto columns = split(unisonArea, {weight(1), weight(2), weight(1)}, Orientation::horizontal, 0);
    layoutRow(columns[0], {{&unisonLabel, &unisonButton, {}}});
    const auto& middle = columns[1];
    // The caption keeps its full size even in a low column, so the height it takes from the slider
    // is capped at what the column has; the slider then shrinks to nothing instead of going
    // negative.
    const int captionHeight = std::min(middle.getHeight(), kCaptionHeight);
    voiceAmountLabel.setBounds(captionAtTop(middle, kCaptionWidth, kCaptionHeight));
    voiceAmountSlider.setBounds(middle.withTrimmedTop(captionHeight));
    const auto& right = columns[2];
    const int spreadCaption = std::min(right.getHeight(), kCaptionHeight);
    spreadLabel.setBounds(captionAtTop(right, kCaptionWidth, kCaptionHeight));
    // Leaves 17 px on the left and 15 on the right, so a column 72 wide gives a display 40 wide.
    // Vertically, 4 px stay free between caption and display and 4 below it.
    spreadDisplay.setBounds(right.getX() + 17, right.getY() + 4 + spreadCaption, max0(right.getWidth() - 32),
                            max0(right.getHeight() - spreadCaption - 8));

    const auto& stealingRow = r[2];
    stealingTitle.setBounds(stealingRow.withHeight(std::min(stealingRow.getHeight(), kTitleHeight)));
    // The group is set 16 px in on every side and then insets its buttons once more by its own
    // kInset: a row 100 high gives the group 68.
    voiceStealing.setBounds(stealingRow.getX() + 16, stealingRow.getY() + 16, max0(stealingRow.getWidth() - 32),
                            max0(stealingRow.getHeight() - 32));
}

// ---------------------------------------------------------------------------

LayerSetupPanel::LayerSetupPanel(int trackIndex) : layerMask(trackIndex)
{
    hue = kSetupHue;
    addAndMakeVisible(layerMask);
}

LayerSetupPanel::~LayerSetupPanel() = default;

// The mask fills the whole panel because it applies its own inset and centring.
void LayerSetupPanel::resized() { layerMask.setBounds(getLocalBounds()); }
} // namespace linqora::marrowin2
