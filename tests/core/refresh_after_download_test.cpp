#include <gtest/gtest.h>

#include "app_harness.h"

namespace {

// A band's Q edit is bound to both of its Q slots; a refresh must leave the two
// slots as the processor holds them.
TEST(RefreshQSlots, ARefreshKeepsBothQSlotsOfEveryBand) {
  test_support::AppHarness app;
  app.processor.setParam(params::GroupMusic, 17, 40);  // band 1 field 3: 4.00 (peaking uses it)
  app.processor.setParam(params::GroupMusic, 18, 10);  // band 1 field 4: 0.71
  ASSERT_TRUE(app.connect());
  for (int i = 0; i < 2; ++i) app.screen.controls.RefreshControls(params::AllGroups);
  EXPECT_EQ(app.model.store(params::GroupMusic, 17), 40);
  EXPECT_EQ(app.model.store(params::GroupMusic, 18), 10);
  EXPECT_EQ(app.form.get<toolkit::Edit>("MusQEdit1").text(), "4.00");
}

}  // namespace

namespace {

TEST(RefreshLabel, TheSummaryLabelShowsTheDownloadedValues) {
  test_support::AppHarness app;
  app.processor.setParam(params::GroupMusic, 15, 204);  // band 1 at 1000.0 Hz
  ASSERT_TRUE(app.connect());
  EXPECT_NE(app.form.get<toolkit::Label>("EQlabel").caption().find("1000.00Hz"), std::string::npos)
      << app.form.get<toolkit::Label>("EQlabel").caption();
}

}  // namespace
