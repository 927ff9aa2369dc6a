// What the status area, the progress dialog and the window caption tell the
// person: colours that mean one thing, the connection named while Online,
// fixed texts in the window's language.
#include <gtest/gtest.h>

#include "app/link_status.h"
#include "app_harness.h"
#include "link/link_texts.h"
#include "app/binding/refresh.h"

namespace {

using test_support::AppHarness;
using CM = device_link::ConnectionManager;

// Counts a colour as green only when its green channel is above 100 and red and blue are both
// below 100.
bool Green(toolkit::Colour c) { return c.g > 100 && c.r < 100 && c.b < 100; }

// ShownLinkColour keeps DoneColour only for the Online caption. The Offline caption always shows
// OfflineColour, whatever was requested. Any other caption shows BusyColour, and the Online
// caption with an offline request stays offline.
TEST(StatusColour, GreenOnlyForTheOnlineCaption) {
  const device_link::Bilingual connecting{"连接中...", "Connecting ..."};
  struct Case {
    device_link::Bilingual caption;
    toolkit::Colour requested, shown;
  } cases[] = {
      {device_link::texts::OnlineCaption, CM::DoneColour, CM::DoneColour},
      {device_link::texts::OfflineCaption, CM::DoneColour, CM::OfflineColour},     // "OffLine" after a disconnect
      {device_link::texts::OfflineCaption, CM::ProgressColour, CM::OfflineColour}, // after a failure mid-transfer
      {connecting, CM::ProgressColour, app::BusyColour},
      {device_link::texts::LoadWaiting, CM::DoneColour, app::BusyColour},
      {device_link::texts::OnlineCaption, CM::OfflineColour, CM::OfflineColour},
  };
  for (const auto& c : cases) EXPECT_EQ(app::ShownLinkColour(c.caption, c.requested), c.shown) << c.caption.english;
}

TEST(StatusColour, OfflineAfterADisconnectAndAFailureIsNeverGreen) {
  AppHarness app;
  ASSERT_TRUE(app.connect());
  auto& label = app.form.get<toolkit::Label>("LinkLabel");
  EXPECT_TRUE(Green(label.fontColour()));
  // The dropped replies outlast the 3000 ms advance, so the keep-alive stops and the label returns
  // to the not-connected caption.
  app.processor.InjectFault(sim::Fault::DropReply, 100000);
  app.clock.advance(3000);  // the keep-alive gives up: "已断开连接!"
  EXPECT_EQ(label.caption(), "设备未连接");
  EXPECT_EQ(label.fontColour(), CM::OfflineColour);

  // A harness with one port and no processor, so the connection attempt fails within 5000 ms and
  // the first message reports the failure.
  AppHarness failing({"ttyS0"}, "");  // no processor anywhere
  failing.start();
  failing.clock.advance(5000);
  ASSERT_EQ(failing.messages().at(0), "连接失败!");
  EXPECT_FALSE(Green(failing.form.get<toolkit::Label>("LinkLabel").fontColour()));
}

TEST(StatusColour, AnErrorReplyNoLongerReadsOnline) {
  AppHarness app;
  ASSERT_TRUE(app.connect());
  // A single error reply is enough: within 500 ms the label reads not connected, shows the offline
  // colour and names no connection.
  app.processor.InjectFault(sim::Fault::ErrorReply);
  app.clock.advance(500);
  auto& label = app.form.get<toolkit::Label>("LinkLabel");
  EXPECT_EQ(label.caption(), "设备未连接");
  EXPECT_EQ(label.fontColour(), CM::OfflineColour);
  EXPECT_EQ(app.form.get<toolkit::Label>("LinkWhereLabel").caption(), "");
}

TEST(StatusArea, NamesTheConnectionWhileOnline) {
  AppHarness app;
  auto& where = app.form.get<toolkit::Label>("LinkWhereLabel");
  EXPECT_EQ(where.caption(), "");
  ASSERT_TRUE(app.connect());
  EXPECT_EQ(where.caption(), "ttySIM");
  // While online, the link label's tool tip repeats the device ID and software version shown
  // elsewhere, under a heading in the current language.
  const std::string details = app.form.get<toolkit::Label>("LinkLabel").toolTip();
  EXPECT_NE(details.find(app.form.get<toolkit::Label>("DeviceIDLabel").caption()), std::string::npos) << details;
  EXPECT_NE(details.find(app.form.get<toolkit::Label>("SoftVersionLabel").caption()), std::string::npos) << details;
  EXPECT_NE(details.find("软件版本"), std::string::npos) << details;
  // SwapLanguage(0) switches to English and SwapLanguage(1) back to Chinese, and the tool tip is
  // rebuilt on each swap.
  app.screen.language.SwapLanguage(0);
  EXPECT_NE(app.form.get<toolkit::Label>("LinkLabel").toolTip().find("Software version"), std::string::npos);
  app.screen.language.SwapLanguage(1);
  // A disconnect clears both the connection name and the tool tip.
  app.link.manager.Disconnect();
  EXPECT_EQ(where.caption(), "");
  EXPECT_EQ(app.form.get<toolkit::Label>("LinkLabel").toolTip(), "");
  // LinkBtn lists the ports again (the first is selected) and reconnects on the open one.
  app.form.get<toolkit::Button>("LinkBtn").userClick();
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_EQ(where.caption(), "ttySIM");
}

TEST(StatusArea, NamesUsbForTheHidProcessor) {
  AppHarness app({}, "");
  sim::AttachHid(app.processor, app.hid);
  app.start();
  // With no serial ports and a HID processor attached, the connection must come up over HID and be
  // named USB.
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_EQ(app.form.get<toolkit::Label>("LinkWhereLabel").caption(), "USB");
}

TEST(ProgressDialog, FixedTextsFollowTheLanguage) {
  AppHarness app;
  // The language is switched before start(), so the progress dialog's first showing must already
  // be in English.
  app.screen.language.SwapLanguage(0);
  app.start();
  ASSERT_TRUE(app.runUntil([&] { return app.progress.showing(); }, 5000));
  // rfind with position 0 tests that the caption begins with the status prefix.
  EXPECT_EQ(app.progress.statusLabel().caption().rfind("Status: ", 0), 0u) << app.progress.statusLabel().caption();
  EXPECT_EQ(app.progress.get<toolkit::Label>("Label1").caption(), "Please wait, this may take a few seconds.");
  EXPECT_EQ(app.progress.caption(), "Device status");
  app.screen.language.SwapLanguage(1);
  app.link.manager.Disconnect();
  app.form.get<toolkit::Button>("LinkBtn").userClick();
  ASSERT_TRUE(app.runUntil([&] { return app.progress.statusLabel().caption().rfind("状态：", 0) == 0; }, 5000));
  EXPECT_EQ(app.progress.get<toolkit::Label>("Label1").caption(), "请稍等,可能需要几秒钟才能完成操作！");
  EXPECT_EQ(app.progress.caption(), "设备状态");
}

TEST(WindowCaption, TheRoleFollowsTheLanguage) {
  AppHarness app;
  // Role value 1 makes the caption end with the administrator tag, and that tag is translated on
  // each language swap.
  app.processor.setParam(0, 33, 1);  // administrator
  ASSERT_TRUE(app.connect());
  const std::string title = app::TitleText;
  EXPECT_EQ(app.form.caption(), title + "[管理员]");
  app.screen.language.SwapLanguage(0);
  EXPECT_EQ(app.form.caption(), title + "[Manager]");
  app.screen.language.SwapLanguage(1);
  EXPECT_EQ(app.form.caption(), title + "[管理员]");
}

}  // namespace
