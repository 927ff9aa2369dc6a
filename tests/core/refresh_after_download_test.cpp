#include <gtest/gtest.h>

#include "app_harness.h"

namespace {

// A band's Q edit is bound to both of its Q slots; a refresh must leave the two
// slots as the processor holds them.
TEST(RefreshQSlots, ARefreshKeepsBothQSlotsOfEveryBand) {
  ztest::AppHarness app;
  app.processor.setParam(zp::GroupMusic, 17, 40);  // band 1 field 3: 4.00 (peaking uses it)
  app.processor.setParam(zp::GroupMusic, 18, 10);  // band 1 field 4: 0.71
  ASSERT_TRUE(app.connect());
  for (int i = 0; i < 2; ++i) app.screen.controls.RefreshControls(zp::AllGroups);
  EXPECT_EQ(app.model.store(zp::GroupMusic, 17), 40);
  EXPECT_EQ(app.model.store(zp::GroupMusic, 18), 10);
  EXPECT_EQ(app.form.get<zt::Edit>("MusQEdit1").text(), "4.00");
}

}  // namespace

namespace {

TEST(RefreshLabel, TheSummaryLabelShowsTheDownloadedValues) {
  ztest::AppHarness app;
  app.processor.setParam(zp::GroupMusic, 15, 204);  // band 1 at 1000.0 Hz
  ASSERT_TRUE(app.connect());
  EXPECT_NE(app.form.get<zt::Label>("EQlabel").caption().find("1000.00Hz"), std::string::npos)
      << app.form.get<zt::Label>("EQlabel").caption();
}

}  // namespace
