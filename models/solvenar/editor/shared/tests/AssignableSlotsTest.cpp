/*
 * Checks which slot identifiers appendFollowerAndControlSlots adds to a list for a given
 * parameter. A model that allows chosen source kinds on one parameter stands behind each case, and
 * the case names the slots expected. Whole vectors are compared, so the order and the entry
 * already in the list count as much as the additions.
 */
#include "models/solvenar/editor/shared/SolvenarEditorModel.h"
#include "models/solvenar/editor/shared/tests/SharedWidgetTesting.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <gtest/gtest.h>

#include <set>

namespace linqora::solvenar
{
namespace
{
using namespace testing;

// These values reach the function as arguments and the model through its allowed set, so both
// sides must use the same ones.
constexpr int kEnvelope = 7;
constexpr int kControl = 9;

// A face that lets the kinds it is given target kCoarse and nothing else.
class KindsModel final : public SolvenarEditorModel
{
public:
    explicit KindsModel(std::set<int> allowed) : kinds(std::move(allowed)) {}

    std::vector<juce::Identifier> getAssignableSlots(const SolvenarDataObject&,
                                                     const juce::Identifier&) const override
    {
        return {};
    }
    bool isTargetOf(const SolvenarDataObject&, int sourceKind, const juce::Identifier& parameter) const override
    {
        // Both conditions must hold: kFine is refused even when the kind is allowed, which the
        // last case relies on.
        return parameter == kCoarse && kinds.count(sourceKind) > 0;
    }
    void addDestinationGroup(const SolvenarDataObject&, juce::PopupMenu&, const juce::String&,
                             const juce::Array<juce::Identifier>&, int) const override
    {
    }
    juce::Identifier getNoneParameter() const override { return Preset_None; }

private:
    std::set<int> kinds;
};

TEST(AssignableSlotsTest, FollowerThenControlInputSlotsFollowWhatIsThere)
{
    const std::vector<juce::Identifier> follower{Preset_EnvDest1, Preset_EnvDest2};
    const std::vector<juce::Identifier> control{Preset_ControlVoltageDestA, Preset_ControlVoltageDestB,
                                                Preset_ExpressionDestA, Preset_ExpressionDestB};
    struct Case
    {
        std::set<int> allowed;
        juce::Identifier parameter;
        std::vector<juce::Identifier> added;
    };
    // Follower slots come first; the opposite order would fail the vector comparison.
    std::vector<juce::Identifier> both = follower;
    both.insert(both.end(), control.begin(), control.end());
    const Case cases[] = {
        {{}, kCoarse, {}},
        {{kEnvelope}, kCoarse, follower},
        {{kControl}, kCoarse, control},
        {{kEnvelope, kControl}, kCoarse, both},
        {{kEnvelope, kControl}, kFine, {}},
    };
    RangeRig rig;
    for (const auto& c : cases)
    {
        // The list starts with one slot already in it, so replacing the list or inserting in front
        // of that slot would show up as a failure.
        std::vector<juce::Identifier> slots{Preset_LfoDest1};
        appendFollowerAndControlSlots(KindsModel(c.allowed), rig.object, c.parameter, kEnvelope, kControl, slots);
        std::vector<juce::Identifier> expected{Preset_LfoDest1};
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(slots, expected) << c.allowed.size() << " kinds, " << c.parameter.toString();
    }
}
} // namespace
} // namespace linqora::solvenar
