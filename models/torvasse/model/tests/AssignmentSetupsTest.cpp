// The scene and performance setups' list operations and the change messages
// they send, for both setups (they behave alike). The messages are counted
// on the message thread after everything queued before has come through.

#include "models/torvasse/model/AssignmentSetups.h"

#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace linqora::torvasse::Torvasse {
namespace {
class CountingListener : public foundation::SafeChangeListener {
public:
  void changeListenerCallback(foundation::SafeChangeBroadcaster *) override {
    ++messages;
  }
  int messages = 0;
};

template <typename SetupType> struct AssignmentSetupTest : ::testing::Test {
  void SetUp() override { setup.addChangeListener(&listener); }
  void TearDown() override { setup.removeChangeListener(&listener); }

  // The change messages delivered since the last call.
  int messagesSent() {
    EXPECT_TRUE(testsupport::deliverQueuedMessages());
    const int sent = listener.messages;
    listener.messages = 0;
    return sent;
  }

  static std::array<SetupSlot, kSetupSlots> emptySlots() {
    std::array<SetupSlot, kSetupSlots> slots;
    slots.fill({0, 255, 255, -1});
    return slots;
  }

  SetupType setup;
  CountingListener listener;
};

using Setups = ::testing::Types<SceneSetup, PerformanceSetup>;
TYPED_TEST_SUITE(AssignmentSetupTest, Setups);

TYPED_TEST(AssignmentSetupTest, FortyEightEmptySlotsLeaveNoneAndSayItOnce) {
  this->setup.addAssignment({1, 2, 3, 4});
  this->messagesSent();
  auto slots = this->emptySlots();
  // A cleared slot has every byte 0xFF; a slot without a number is empty too.
  slots[10] = {-1, 255, 255, -1};
  slots[20] = {256, 3, 30, -1};
  ASSERT_TRUE(this->setup.setAssignments(slots.data()));
  EXPECT_TRUE(this->setup.getAssignments().empty());
  EXPECT_EQ(this->messagesSent(), 1);
}

TYPED_TEST(AssignmentSetupTest, ASlotBecomesItsAssignment) {
  auto slots = this->emptySlots();
  slots[7] = {-8192, 3, 30, 5};
  ASSERT_TRUE(this->setup.setAssignments(slots.data()));
  EXPECT_EQ(this->setup.getAssignments(),
            (std::vector<Assignment>{{5, 3, 30, -8192}}));
}

TYPED_TEST(AssignmentSetupTest, AddingAKeyAgainKeepsOneAndTheNewValueGoesLast) {
  this->setup.addAssignment({2, 0, 30, 256});
  this->setup.addAssignment({2, 0, 30, 256});
  EXPECT_EQ(this->setup.getAssignments(),
            (std::vector<Assignment>{{2, 0, 30, 256}}));

  this->setup.addAssignment({4, 12, 7, -512});
  this->setup.addAssignment({2, 0, 30, 512});
  EXPECT_EQ(this->setup.getAssignments(),
            (std::vector<Assignment>{{4, 12, 7, -512}, {2, 0, 30, 512}}));
}

TYPED_TEST(AssignmentSetupTest, RemovingAKeyRemovesEveryAssignmentWithIt) {
  // Two slots of one key, as a record from the unit may hold them.
  auto slots = this->emptySlots();
  slots[0] = {256, 1, 20, 3};
  slots[1] = {768, 2, 20, 3};
  slots[2] = {512, 1, 20, 3};
  ASSERT_TRUE(this->setup.setAssignments(slots.data()));
  this->messagesSent();

  this->setup.removeAssignment(3, 1, 20);
  EXPECT_EQ(this->setup.getAssignments(),
            (std::vector<Assignment>{{3, 2, 20, 768}}));
  EXPECT_EQ(this->messagesSent(), 1);

  this->setup.removeAssignment(3, 1, 20);
  this->setup.removeAssignment(9, 2, 20);
  EXPECT_EQ(this->setup.getAssignments().size(), 1u);
  EXPECT_EQ(this->messagesSent(), 0) << "nothing was removed";
}

TYPED_TEST(AssignmentSetupTest, ClearingEmptiesTheListAndSaysSoEachTime) {
  this->setup.addAssignment({2, 0, 30, 256});
  this->setup.addAssignment({4, 12, 7, -512});
  this->messagesSent();
  this->setup.clearAssignments();
  EXPECT_TRUE(this->setup.getAssignments().empty());
  EXPECT_EQ(this->messagesSent(), 1);
  // A list already empty is announced too.
  this->setup.clearAssignments();
  EXPECT_EQ(this->messagesSent(), 1);
}

TYPED_TEST(AssignmentSetupTest, FindingGivesTheFirstOfTheKeyOrNothing) {
  auto slots = this->emptySlots();
  slots[0] = {256, 1, 20, 3};
  slots[1] = {512, 1, 20, 3};
  ASSERT_TRUE(this->setup.setAssignments(slots.data()));
  const juce::ScopedLock held(this->setup.getLock());
  const Assignment *found = this->setup.findAssignment(3, 1, 20);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->value, 256);
  EXPECT_EQ(this->setup.findAssignment(3, 1, 21), nullptr);
  EXPECT_EQ(this->setup.findAssignment(4, 1, 20), nullptr);
  EXPECT_EQ(this->setup.findAssignment(3, 0, 20), nullptr);
}
} // namespace
} // namespace linqora::torvasse::Torvasse
