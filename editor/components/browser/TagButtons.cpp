/*
 * Shows a 32-bit tag mask as a grid of toggles in which bit i, name i and button i belong
 * together. A mask set from outside moves the toggles silently, while a click rebuilds the mask
 * from the toggles and then sends a change message, so listeners hear of user edits and not of
 * their own updates.
 */
#include "editor/components/browser/TagButtons.h"

#include <array>
#include <cmath>

namespace linqora::editor_components
{
namespace
{
constexpr SoundTagNames kTagNames{
    "Kick",       "Snare",    "Rimshot",  "Clap",       "Tom",   "Percussion", "Hi-Hat",   "Cymbal",
    "Cowbell",    "Synth",    "Bass",     "Lead",       "Pad",   "Texture",    "Chord",    "Sound Fx",
    "Electronic", "Metallic", "Acoustic", "Atmosphere", "Noisy", "Glitch",     "Hard",     "Soft",
    "Dark",       "Bright",   "Vintage",  "Epic",       "Fail",  "Loop",       "Mine",     "Favourite"};

// The cell size: the quotient in single precision, halves to the even
// integer, so that 420 / 8 gives 52 and not 53.
int cellSize(int size, float fraction)
{
    // The 2 taken off leaves room for the gap in resized(): a width of 420 at 0.125 is 52.5,
    // rounds to 52 and gives a cell of 50.
    return static_cast<int>(std::nearbyint(static_cast<float>(size) * fraction)) - 2;
}
} // namespace

const SoundTagNames& defaultTagNames() { return kTagNames; }

const SoundTagNames& tagNamesOf(const editor_core::ComponentsModelInterface& model)
{
    // TagButtons keeps a reference to the names it is given, so the model's table has to outlive a
    // grid built from it.
    const auto* own = model.getSoundTagNames();
    return own != nullptr ? *own : kTagNames;
}

juce::String getTagName(int tag, const SoundTagNames& names)
{
    if (tag < 0 || tag >= kTagCount)
        return {};
    return names[static_cast<size_t>(tag)];
}

juce::StringArray getTagNames(uint32_t mask, const SoundTagNames& names)
{
    juce::StringArray set;
    for (int bit = 0; bit < kTagCount; ++bit)
        if ((mask >> bit) & 1u)
            set.add(names[static_cast<size_t>(bit)]);
    return set;
}

TagButtons::TagButtons(const juce::String& noun, const SoundTagNames& tagNames) : names(tagNames)
{
    buttons.reserve(kTagCount);
    const auto tooltip =
        juce::translate("List " + noun.toLowerCase() + "s tagged with this description. Click to activate/deactivate.");
    for (int i = 0; i < kTagCount; ++i)
    {
        auto button = std::make_unique<widgets::ColorfulActionButton>(names[static_cast<size_t>(i)], "");
        button->setClickingTogglesState(true);
        button->setComponentID({});
        button->setConnectedEdges(15);
        button->addListener(this);
        button->setTooltip(tooltip);
        button->setHue(9);
        button->setOpaque(true);
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }
    setOpaque(true);
}

TagButtons::~TagButtons()
{
    for (auto& button : buttons)
        button->removeListener(this);
}

void TagButtons::setTagMask(uint32_t newMask)
{
    mask = newMask;
    // With a notification, a changed toggle would call buttonClicked, which would overwrite the
    // mask with a half-updated set and send a message.
    for (int i = 0; i < kTagCount; ++i)
        buttons[static_cast<size_t>(i)]->setToggleState(((newMask >> i) & 1u) != 0, juce::dontSendNotification);
}

void TagButtons::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff1e1e1eu));
}

void TagButtons::resized()
{
    const int columns = wideLayout ? 8 : 4;
    const int rows = wideLayout ? 4 : 8;
    const int cellW = cellSize(getWidth(), wideLayout ? 0.125f : 0.25f);
    const int cellH = cellSize(getHeight(), wideLayout ? 0.25f : 0.125f);
    int heightLeft = getHeight();
    int top = 0;
    for (int row = 0; row < rows; ++row)
    {
        const int rowH = std::min(heightLeft, cellH);
        // Down the grid the gap is cut from the top of the row; across, it is added after the
        // cell. A height of 208 in eight rows gives cellH 26 - 2 = 24, so buttons are 22 high and
        // start 24 apart.
        const int gap = std::min(rowH, 2);
        int widthLeft = getWidth();
        int x = 0;
        for (int column = 0; column < columns; ++column)
        {
            const int w = std::min(widthLeft, cellW);
            // Indices run along each row, so bit 0 is top left. At tiny sizes cellSize can be
            // negative (-2 for 0), hence the clamps.
            buttons[static_cast<size_t>(row * columns + column)]->setBounds(x, top + gap, std::max(w, 0),
                                                                            std::max(rowH - gap, 0));
            const int step = w + std::min(widthLeft - w, 2);
            x += step;
            widthLeft -= step;
        }
        top += rowH;
        heightLeft -= rowH;
    }
}

void TagButtons::buttonClicked(juce::Button*)
{
    uint32_t newMask = 0;
    for (int i = 0; i < kTagCount; ++i)
        if (buttons[static_cast<size_t>(i)]->getToggleState())
            newMask |= 1u << i;
    // Stored before the message goes out, because the tag panel reads mask in its change callback.
    mask = newMask;
    sendChangeMessage({});
}
} // namespace linqora::editor_components
