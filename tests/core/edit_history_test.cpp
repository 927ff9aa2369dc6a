// The edit history on the parameter model alone: what it records (not the
// System group, not a refresh, not a write that changes nothing), how it
// groups writes into steps, the bank an undo writes through, and its bound.
#include <gtest/gtest.h>

#include "app/document/edit_history.h"

namespace {

constexpr int Music = params::GroupMusic;
const int A = params::Address(Music, 8), B = params::Address(Music, 16);

class EditHistoryTest : public ::testing::Test {
 protected:
  params::ParameterModel model;
  app::EditHistory history{model};
  int key1 = 0, key2 = 0;  // two controls
};

TEST_F(EditHistoryTest, RecordsOnlyRealChangesOfSettings) {
  model.WriteParameter(A, 0);  // no change
  model.WriteParameter(params::Address(params::GroupSystem, 21), 50);
  {
    const params::FlagScope refreshing = model.RefreshingScope();
    model.WriteParameter(B, 9);
  }
  EXPECT_FALSE(history.canUndo());
  EXPECT_EQ(model.storeAt(B), 0) << "showing a value never writes it";
  EXPECT_EQ(model.imageAt(B), 9);
  model.WriteParameter(A, 3);
  EXPECT_EQ(history.undoSteps(), 1u) << "a write outside any action is a step of its own";
}

TEST_F(EditHistoryTest, OneActionOrOneHoldIsOneStep) {
  history.actionBegins(&key1);
  model.WriteParameter(A, 1);
  model.WriteParameter(B, 2);
  model.WriteParameter(A, 5);
  history.actionEnds(&key1);
  EXPECT_EQ(history.undoSteps(), 1u);

  history.hold(&key2);  // a bar's handle pressed
  for (int v : {10, 20, 30}) {
    history.actionBegins(&key2);
    model.WriteParameter(B, v);
    history.actionEnds(&key2);
  }
  model.WriteParameter(B, 40);  // the drag's last commit on a tick
  history.letGo(&key2);
  EXPECT_EQ(history.undoSteps(), 2u);

  history.undo();
  EXPECT_EQ(model.storeAt(B), 2) << "the whole drag";
  history.undo();
  EXPECT_EQ(model.storeAt(A), 0);
  EXPECT_EQ(model.storeAt(B), 0);
  EXPECT_EQ(history.undo(), app::EditHistory::Outcome::Nothing);
}

TEST_F(EditHistoryTest, AnActionOnAnotherControlEndsAHeldStep) {
  history.hold(&key1);
  model.WriteParameter(A, 1);
  history.actionBegins(&key2);
  model.WriteParameter(B, 1);
  history.actionEnds(&key2);
  EXPECT_EQ(history.undoSteps(), 2u);
}

TEST_F(EditHistoryTest, AnUndoWritesTheBankItWasMadeIn) {
  const int echoEq = params::Address(params::GroupEcho, 20);
  const int reverbEq = params::Address(params::GroupReverb, 20);
  model.setStore(params::GroupReverb, 20, 7);
  model.EffectEqBank = 1;  // the Effect page shows the reverb's EQ
  model.WriteParameter(echoEq, 9);
  ASSERT_EQ(model.storeAt(reverbEq), 9);
  model.EffectEqBank = 0;
  history.undo();
  EXPECT_EQ(model.storeAt(reverbEq), 7);
  EXPECT_EQ(model.storeAt(echoEq), 0) << "the echo bank is untouched";
  EXPECT_EQ(model.EffectEqBank, 0) << "the bank shown stays";
}

// The mic EQ link: while it is on, mic 2's EQ (slots 13 and up) follows mic 1's
// in the store, and each such copy belongs to the gesture that caused it.
class MicLinkHistory : public EditHistoryTest {
 protected:
  static constexpr int Mic1 = params::GroupMic1, Mic2 = params::GroupMic2;
  const int mic1Gain = params::Address(Mic1, 20), mic2Gain = params::Address(Mic2, 20);
  void SetUp() override {
    for (int s = params::MicLinkFirstSlot; s < params::GroupSize[Mic2]; ++s) {
      model.setStore(Mic1, s, 100 + s);
      model.setStore(Mic2, s, 200 + s);
    }
  }
  void linkOn() {
    model.setStore(Mic2, 0, 1);
    model.setImage(Mic2, 0, 1);
  }
  void step(int address, int value) {
    history.actionBegins(&key1);
    model.WriteParameter(address, value);
    history.actionEnds(&key1);
  }
};

TEST_F(MicLinkHistory, AMicStepWithTheLinkOnIsItsOwnStepAndUndoesBothMics) {
  linkOn();
  model.setStore(Mic2, 20, 120);  // the processor keeps both equal
  step(A, 4);                     // a Music gain
  step(mic1Gain, 130);            // then a Mic gain on mic 1's bank
  EXPECT_EQ(model.storeAt(mic2Gain), 130) << "mic 2 follows";
  ASSERT_EQ(history.undoSteps(), 2u);
  history.undo();
  EXPECT_EQ(model.storeAt(mic1Gain), 120);
  EXPECT_EQ(model.storeAt(mic2Gain), 120);
  EXPECT_EQ(model.storeAt(A), 4) << "the Music step is still there";
  history.undo();
  EXPECT_EQ(model.storeAt(A), 0);
}

TEST_F(MicLinkHistory, AnEditOnMic2sBankLandsInBothStoresAndUndoGivesBackEach) {
  linkOn();
  model.MicEqBank = 1;
  step(mic1Gain, 150);
  EXPECT_EQ(model.storeAt(mic2Gain), 150);
  EXPECT_EQ(model.storeAt(mic1Gain), 150);
  history.undo();
  EXPECT_EQ(model.storeAt(mic2Gain), 220);
  EXPECT_EQ(model.storeAt(mic1Gain), 120);
}

TEST_F(MicLinkHistory, TurningTheLinkOnCopiesMic1IntoMic2AsOneStep) {
  step(params::MicLinkAddress, 1);
  for (int s = params::MicLinkFirstSlot; s < params::GroupSize[Mic2]; ++s)
    ASSERT_EQ(model.store(Mic2, s), 100 + s) << "slot " << s;
  EXPECT_EQ(model.store(Mic2, 12), 0) << "the filters below slot 13 are not linked";
  ASSERT_EQ(history.undoSteps(), 1u);
  history.undo();
  EXPECT_EQ(model.store(Mic2, 0), 0);
  for (int s = params::MicLinkFirstSlot; s < params::GroupSize[Mic2]; ++s)
    ASSERT_EQ(model.store(Mic2, s), 200 + s) << "mic 2's own EQ back, slot " << s;
  history.redo();
  EXPECT_EQ(model.store(Mic2, 30), 130);
}

TEST_F(MicLinkHistory, RebuildingTheImageLeavesTheStoreAsReceived) {
  linkOn();
  model.MicEqBank = 1;
  model.RebuildImage();
  EXPECT_EQ(model.store(Mic2, 20), 220) << "the processor's own mic 2 values stay";
  EXPECT_EQ(model.image(Mic1, 20), 220) << "mic 2's bank is shown";
}

TEST_F(EditHistoryTest, KeepsAtMostMaxStepsAndRefusedStepsStay) {
  for (std::size_t i = 1; i <= app::EditHistory::MaxSteps + 10; ++i) model.WriteParameter(A, static_cast<int>(i));
  EXPECT_EQ(history.undoSteps(), app::EditHistory::MaxSteps);
  history.mayWrite = [](int) { return false; };
  EXPECT_EQ(history.undo(), app::EditHistory::Outcome::Refused);
  EXPECT_EQ(history.undoSteps(), app::EditHistory::MaxSteps);
  history.clear();
  EXPECT_FALSE(history.canUndo());
  EXPECT_FALSE(history.canRedo());
}

}  // namespace
