// Undo and redo wait while a transfer runs: a step replayed into an upload or
// a download would be overwritten by the blocks still to come (or overwrite
// them), so the click is refused with "busy", nothing is written, and the
// processor ends holding what it held before the click.
#include <gtest/gtest.h>

#include "app/document/document_texts.h"
#include "app_harness.h"

namespace {

constexpr int RmsSwitch = 776;  // MusRmsSWBox

struct Transfer {
  const char* name;
  device_link::LinkEvent start;
};

class UndoDuringTransfer : public ::testing::TestWithParam<Transfer> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.connect());
    auto& box = app.form.get<toolkit::ComboBox>("MusRmsSWBox");
    before = stored();
    box.userSelect(box.itemIndex() == 1 ? 0 : 1);
    settle();
    after = stored();
    ASSERT_NE(after, before);
    ASSERT_EQ(processorHas(), after);
  }
  void settle() { app.clock.advance(2000); }
  int stored() const { return app.model.storeAt(RmsSwitch); }
  int processorHas() const { return app.processor.param(params::GroupOf(RmsSwitch), params::SlotOf(RmsSwitch)); }
  bool transferRuns() const { return app.link.transfer.Timer2.enabled(); }
  app::EditHistory& history() { return app.controller.document.history(); }
  // Clicks the button while the transfer has only just started.
  void clickDuringTransfer(const char* button) {
    app.link.manager.RaiseLinkEvent(GetParam().start);
    ASSERT_TRUE(transferRuns());
    app.dialogs.shown.clear();
    app.form.get<toolkit::Button>(button).userClick();
  }
  void finishTransfer() { ASSERT_TRUE(app.runUntil([&] { return !transferRuns() && app.online(); }, 20000)); }

  const std::string busy{app::document_texts::Busy.chinese};
  test_support::AppHarness app;
  int before = 0, after = 0;
};

TEST_P(UndoDuringTransfer, UndoIsRefused) {
  ASSERT_TRUE(history().canUndo());
  clickDuringTransfer("UndoBtn");
  EXPECT_EQ(app.dialogs.lastText(), busy);
  EXPECT_EQ(stored(), after) << "nothing replayed";
  EXPECT_TRUE(history().canUndo()) << "the step is kept while the transfer runs";
  finishTransfer();
  EXPECT_EQ(stored(), after);
  EXPECT_EQ(processorHas(), after);
}

TEST_P(UndoDuringTransfer, RedoIsRefused) {
  app.form.get<toolkit::Button>("UndoBtn").userClick();
  settle();
  ASSERT_EQ(stored(), before);
  ASSERT_TRUE(history().canRedo());
  clickDuringTransfer("RedoBtn");
  EXPECT_EQ(app.dialogs.lastText(), busy);
  EXPECT_EQ(stored(), before) << "nothing replayed";
  EXPECT_TRUE(history().canRedo()) << "the step is kept while the transfer runs";
  finishTransfer();
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(processorHas(), before);
}

INSTANTIATE_TEST_SUITE_P(Transfers, UndoDuringTransfer,
                         ::testing::Values(Transfer{"Upload", device_link::LinkEvent::Upload},
                                           Transfer{"Download", device_link::LinkEvent::Reload}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
