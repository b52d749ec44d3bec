/*
 * Draws and lays out a routing matrix: rows of toggle buttons around an arrow-shaped bar that
 * carries the destination's name. The constructor turns the row descriptions into child components
 * and indexes the buttons by id, and setButtonState uses that index to mark a button as linked or
 * unavailable. A click flips toggle states in buttonClicked and sends one change message; a button
 * draws itself from its toggle state and its `state` number. paint and resized both take the width
 * from contentWidth, which keeps bar and buttons lined up.
 */
#include "models/quillon2/editor/adapters/RoutingButtons.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>

namespace linqora::quillon2::gui_widgets
{
namespace
{
const juce::Colour kBackground(0xff1e1e1e);

// Scales red, green and blue and keeps alpha. The factor must not exceed 1, or a bright channel
// would no longer fit its byte; fractions are cut, so 200 at 0.5555556 becomes 111.
juce::Colour scaled(juce::Colour colour, float factor)
{
    const auto channel = [factor](juce::uint8 c) { return static_cast<juce::uint8>(static_cast<float>(c) * factor); };
    return juce::Colour(channel(colour.getRed()), channel(colour.getGreen()), channel(colour.getBlue()),
                        colour.getAlpha());
}

// The factor is 1/1.4, the same one an unpressed button face gets in paintButton.
juce::Colour darkened(juce::Colour colour)
{
    return scaled(colour, 0.71428573f);
}

// The factor is 1/1.8, the same one a pressed face gets.
juce::Colour dimmed(juce::Colour colour)
{
    return scaled(colour, 0.5555556f);
}

juce::Colour textColourOf(juce::Component& component)
{
    return component.findColour(widgets::smallLabelTextColourId);
}

juce::Font textFontOf(juce::Component& component)
{
    // The 10 is only a starting height; withPointHeight replaces it with the look-and-feel's
    // value.
    return juce::Font("Grotesk Text 65", 10.0f, juce::Font::plain)
        .withPointHeight(widgets::fontPointHeightOf(component));
}

void fillTriangle(juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
{
    juce::Path triangle;
    triangle.addTriangle(a, b, c);
    g.fillPath(triangle);
}

// A five-pin socket: the source has nothing to give this destination.
void drawUnavailable(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour socket)
{
    g.setColour(kBackground);
    g.fillRect(area);
    const float side = std::min(area.getWidth(), area.getHeight());
    const auto box = juce::Rectangle<float>(side, side).withCentre(area.getCentre());
    // The socket is described on a 34 by 34 grid. Scaling has to come before the move, or the
    // offset would be scaled as well.
    const auto toBox = juce::AffineTransform::scale(side / 34.0f).translated(box.getX(), box.getY());

    juce::Path body;
    body.addEllipse(0.0f, 0.0f, 34.0f, 34.0f);
    g.setColour(socket);
    g.fillPath(body, toBox);

    juce::Path holes;
    // A notch centred on the top edge, half of it outside the circle.
    holes.addRectangle(13.5f, -4.0f, 7.0f, 8.0f);
    for (int i = -2; i <= 2; ++i)
    {
        // The step is a fifth of pi, 36 degrees, so the five pins span 144 degrees of the lower
        // half; i = 0 is the lowest one, centred under the notch.
        const float angle = juce::MathConstants<float>::pi + static_cast<float>(i) * 0.62831855f;
        holes.addEllipse(15.5f + 12.0f * std::sin(angle), 16.0f - 12.0f * std::cos(angle), 3.0f, 3.0f);
    }
    g.setColour(kBackground);
    g.fillPath(holes, toBox);
}
} // namespace

RoutingButtons::RoutingButton::RoutingButton(const juce::String& buttonText, bool topRow)
    : juce::Button(buttonText), isTopRow(topRow), text(buttonText)
{
    setButtonText(buttonText);
}

void RoutingButtons::RoutingButton::paintButton(juce::Graphics& g, bool, bool down)
{
    const int w = getWidth();
    const int h = getHeight();
    // The face is as high as the shorter side. A button of 24 by 32 in the top row has its face at
    // 0 to 24 and its stub at 24 to 32; in a lower row the stub is at 0 to 8 and the face at 8 to
    // 32.
    const int s = std::min(w, h);
    // The face sits away from the bar; the stub between points at it.
    const auto face = isTopRow ? juce::Rectangle<int>(0, 0, w, s) : juce::Rectangle<int>(0, h - s, w, s);
    // About 0.71 normally and 0.56 while pressed, so a press darkens the face.
    const float f = 1.0f / (1.0f + (down ? 0.8f : 0.4f));
    const auto& colours = widgets::hueColoursOf(*this, hue);
    auto textColour = textColourOf(*this);

    // Tested before the toggle state: an unavailable button shows the socket even if it is
    // switched on.
    if (state == 2)
    {
        drawUnavailable(g, face.translated(0, isTopRow ? 1 : 0).toFloat(), darkened(colours.dim));
        textColour = dimmed(textColour);
    }
    else if (getToggleState())
    {
        g.setColour(scaled(colours.medium, f));
        g.fillRoundedRectangle(face.toFloat(), 2.0f);
        // Square corners on the bar side.
        g.fillRect(isTopRow ? juce::Rectangle<int>(0, 10, w, s - 10) : juce::Rectangle<int>(0, h - s, w, s - 10));
        const auto fw = static_cast<float>(w);
        const auto fs = static_cast<float>(s);
        const auto fh = static_cast<float>(h);
        const auto middle = static_cast<float>(w / 2);
        if (isTopRow)
            fillTriangle(g, {0.0f, fs}, {middle, fh}, {fw, fs});
        else
            fillTriangle(g, {0.0f, fh - fs}, {middle, 0.0f}, {fw, fh - fs});
    }
    else
    {
        // A button that is off keeps its four round corners and has no stub, so only active routes
        // point at the bar.
        g.setColour(scaled(colours.dim, f));
        g.fillRoundedRectangle(face.toFloat(), 2.0f);
        textColour = dimmed(textColour);
    }

    g.setColour(textColour);
    g.setFont(textFontOf(*this));
    g.drawText(text, face, juce::Justification::centred, true);
}

void RoutingButtons::ConnectionLine::paint(juce::Graphics& g)
{
    g.setColour(darkened(widgets::hueColoursOf(*this, hue).dim));
    const auto mid = static_cast<float>(getHeight() / 2);
    g.drawLine(0.0f, mid, static_cast<float>(getWidth()), mid, 2.0f);
}

void RoutingButtons::DividerLine::paint(juce::Graphics& g)
{
    g.setColour(darkened(widgets::hueColoursOf(*this, hue).dim));
    const auto mid = static_cast<float>(getWidth() / 2);
    g.drawLine(mid, 0.0f, mid, static_cast<float>(getHeight()), 2.0f);
}

RoutingButtons::RoutingButtons(std::string destination, const std::vector<std::vector<RowItemInfo>>& rowInfos)
    : title(std::move(destination))
{
    for (std::size_t i = 0; i < rowInfos.size(); ++i)
    {
        Row row;
        // Counts buttons, empty slots and dividers, not groups: a group of two buttons and a
        // divider make 3.
        int items = 0;
        for (const auto& info : rowInfos[i])
        {
            if (const auto* groupInfo = std::get_if<RouteGroupInfo>(&info))
            {
                auto group = std::make_unique<Group>();
                if (groupInfo->title.has_value())
                {
                    group->titleLabel = std::make_unique<widgets::SmallLabel>(*groupInfo->title);
                    addAndMakeVisible(*group->titleLabel);
                    group->titleLabel->setJustificationType(juce::Justification::centred);
                }
                const bool pairing = groupInfo->pairing == 1;
                for (std::size_t b = 0; b < groupInfo->buttons.size(); ++b)
                {
                    const auto& [text, id] = groupInfo->buttons[b];
                    ButtonEntry entry;
                    entry.button = std::make_unique<RoutingButton>(text, i == 0);
                    addAndMakeVisible(*entry.button);
                    // The click handler keeps raw pointers. They stay valid when the group and the
                    // entry are moved into their containers, because the moves pass on ownership
                    // without moving the objects.
                    auto* groupPointer = group.get();
                    auto* button = entry.button.get();
                    entry.button->onClick = [this, groupPointer, button] { buttonClicked(*groupPointer, *button); };
                    if (pairing)
                    {
                        pairedIds.insert(id);
                        // The last button has no neighbour to its right, so a paired group of
                        // three gets two lines.
                        if (b + 1 < groupInfo->buttons.size())
                        {
                            entry.line = std::make_unique<ConnectionLine>();
                            // Added without being made visible; setButtonState shows the line once
                            // the button is linked.
                            addChildComponent(*entry.line);
                        }
                    }
                    // Taken before the entry is moved away, which would leave its pointers null.
                    // The line is null for unpaired buttons, and a repeated id replaces the
                    // earlier button in the index.
                    buttonsById[id] = ButtonRef{entry.button.get(), entry.line.get()};
                    group->buttons.push_back(std::move(entry));
                    ++items;
                }
                row.emplace_back(std::move(group));
            }
            else
            {
                const auto special = std::get<SpecialItem>(info);
                std::unique_ptr<juce::Component> component;
                if (special == emptySlot)
                    component = std::make_unique<EmptyRoutingButton>();
                else if (special == divider)
                    component = std::make_unique<DividerLine>();
                else
                    continue;
                addAndMakeVisible(*component);
                row.emplace_back(std::move(component));
                ++items;
            }
        }
        rows.push_back(std::move(row));
        // The fullest row sets the width of the whole matrix.
        maxItemCount = std::max(maxItemCount, items);
    }
}

RoutingButtons::~RoutingButtons()
{
    // Children go before the maps that point at them.
    pairedIds.clear();
    buttonsById.clear();
    rows.clear();
}

// Unknown ids are ignored, and the toggle state is left alone. State 1 means linked and also shows
// the line to the right, if there is one. As buttonClicked looks only at the clicked button's
// state, both buttons of a pair need state 1 for either to switch the two together.
void RoutingButtons::setButtonState(std::uint64_t id, int state)
{
    const auto found = buttonsById.find(id);
    if (found == buttonsById.end())
        return;
    found->second.button->state = state;
    found->second.button->repaint();
    if (found->second.line != nullptr)
        found->second.line->setVisible(state == 1);
}

void RoutingButtons::buttonClicked(Group& group, RoutingButton& button)
{
    // The flip happens here, so the buttons must not be set to toggle themselves on a click, or
    // the two flips would cancel out.
    const bool on = !button.getToggleState();
    // A linked pair is switched as one, to the clicked button's new state.
    if (button.state == 1)
        for (auto& entry : group.buttons)
            entry.button->setToggleState(on, juce::dontSendNotification);
    else
        button.setToggleState(on, juce::dontSendNotification);
    // Sent once, after the toggles are set without notification, so a listener sees a linked pair
    // already in its final state.
    sendChangeMessage(juce::Identifier());
}

// Depends on the item count, not on the component's size, so it can exceed the component's width.
// With a spacing of 10, buttons 30 wide and 3 items it is 10 + 40 * 3 = 130.
int RoutingButtons::contentWidth() const
{
    return spacing + (spacing + buttonWidth) * maxItemCount;
}

void RoutingButtons::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(kBackground);
    g.fillRect(8, 8, std::max(0, w - 16), std::max(0, h - 16));

    const int W = contentWidth();
    const int x = (w - W) / 2;
    const int y = (h - barHeight) / 2;
    g.setColour(darkened(widgets::hueColoursOf(*this, hue).medium));
    g.fillRect(x, y, W, barHeight);

    // Notch and head make the bar an arrow towards the destination.
    const int a = std::min(W, 7);
    // The notch takes its 7 pixels first and the head gets what is left: a width of 10 gives 7 and
    // 3.
    const int b = std::min(W - a, 7);
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const auto right = static_cast<float>(x + W);
    const auto half = fy + 7.0f;
    const auto bottom = fy + 14.0f;
    g.setColour(kBackground);
    // Painted in the background colour over the finished bar: the first triangle cuts the notch on
    // the left, the other two cut the corners on the right and leave the point.
    fillTriangle(g, {fx, fy}, {fx + static_cast<float>(a), half}, {fx, bottom});
    fillTriangle(g, {right - static_cast<float>(b), fy}, {right, fy}, {right, half});
    fillTriangle(g, {right - static_cast<float>(b), bottom}, {right, bottom}, {right, half});

    // The destination's name on the left two thirds of the bar.
    const int n = W - a - b;
    // For a bar of 124, n is 110, 36 of it is held back and the name gets 74.
    const int t = std::max(0, n - static_cast<int>(static_cast<float>(n) * 0.33f));
    g.setColour(textColourOf(*this));
    g.setFont(textFontOf(*this));
    g.drawText(juce::String(title), juce::Rectangle<int>(x + a, y, t, barHeight), juce::Justification::centred, true);
}

void RoutingButtons::resized()
{
    const auto place = [](juce::Component& component, int x, int y, int w, int h) {
        component.setBounds(x, y, std::max(0, w), std::max(0, h));
    };
    const int w = getWidth();
    const int h = getHeight();
    const int W = contentWidth();
    // With two rows of 40, a bar of 14 and a height of 100, H is 94 and y0 is 3. The middle is
    // then 50, the rows start at 3 and 57, and the bar fills 43 to 57 between them.
    const int H = static_cast<int>(rows.size()) * rowHeight + barHeight;
    const int x0 = (w - W) / 2;
    const int y0 = (h - H) / 2;
    const int r = std::min(H, rowHeight);

    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const bool top = i == 0;
        // The first row sits on the bar, every later one hangs under it.
        const int t = top ? y0 + H / 2 - 7 - rowHeight : y0 + H / 2 + 7;
        // The band is cut to the component, so a narrow matrix runs out of
        // room: its last items shrink and then get no width at all.
        int x = std::max(x0, 0);
        // The width still free. With a content width of 130 in a component of 100, x0 is -15, x is
        // 0 and 100 is left; buttons of 30 with gaps of 10 take 40 and 40, and the third gets 20
        // and no gap.
        int left = std::max(0, std::min(x0 + W, w) - x);
        for (auto& item : rows[i])
        {
            if (auto* group = std::get_if<std::unique_ptr<Group>>(&item))
            {
                const int start = x;
                for (auto& entry : (*group)->buttons)
                {
                    const int bw = std::min(buttonWidth, left);
                    const int gap = std::min(barGap, r);
                    const int bh = std::min(buttonHeight, r - gap);
                    // The gap lies on the bar's side: a top button ends that far above the row's
                    // lower edge, a lower one starts that far below its upper edge.
                    const int buttonTop = top ? t + r - gap - bh : t + gap;
                    place(*entry.button, x, buttonTop, bw, bh);
                    const int g = std::min(spacing, left - bw);
                    // Placed even while hidden, so the line is in position when setButtonState
                    // shows it. It fills the gap to the next button.
                    if (entry.line != nullptr)
                        place(*entry.line, x + bw, buttonTop, g, 24);
                    x += bw + g;
                    left -= bw + g;
                }
                if (auto& label = (*group)->titleLabel)
                {
                    // The title reaches from 8 pixels before the first button to x, the end of the
                    // last gap. For a start of 100 and an x of 180, lw is 72 and the label covers
                    // 92 to 180. It sits on the row's side away from the bar.
                    const int lw = std::max(0, x - 8 - start);
                    const int lh = std::min(titleHeight, r);
                    place(*label, start - 8, top ? t : t + r - lh, lw + 16, lh);
                }
            }
            else
            {
                auto& component = *std::get<std::unique_ptr<juce::Component>>(item);
                // Slots and dividers take the full row height but advance x just as a button does,
                // so the columns of different rows stay aligned.
                const int bw = std::min(buttonWidth, left);
                place(component, x, t, bw, r);
                const int g = std::min(spacing, left - bw);
                x += bw + g;
                left -= bw + g;
            }
        }
    }
}
} // namespace linqora::quillon2::gui_widgets
