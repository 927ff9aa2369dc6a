// The role buttons on the real window: without a link a mouse click on one
// must change nothing on screen. Qt's own radio-button exclusivity used to
// uncheck the other button even though the program had taken the click back.
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "app/controller.h"
#include "platform/main_window.h"
#include "platform/qt_scheduler.h"
#include "toolkit/scripted_dialogs.h"

namespace {

struct RoleState {
  bool admin, user;
};

class RoleButtonsOffline : public ::testing::TestWithParam<RoleState> {};

TEST_P(RoleButtonsOffline, MouseClicksChangeNothingOnScreen) {
  platform::QtScheduler scheduler;
  toolkit::ScriptedDialogs dialogs;
  app::Controller controller(dialogs, scheduler);
  platform::MainWindow window(controller.form);
  controller.form.pageControl().setActivePage(7);  // the System page
  window.show();
  auto& admin = controller.form.get<toolkit::RadioButton>("AdminRadioButton");
  auto& user = controller.form.get<toolkit::RadioButton>("UserRadioButton");
  admin.setChecked(GetParam().admin);
  user.setChecked(GetParam().user);
  auto* adminWidget = qobject_cast<QRadioButton*>(window.view().widgetOf(admin));
  auto* userWidget = qobject_cast<QRadioButton*>(window.view().widgetOf(user));
  ASSERT_TRUE(adminWidget && userWidget);
  const QString caption = QString::fromStdString(controller.form.caption());

  for (QRadioButton* clicked : {adminWidget, userWidget, adminWidget}) {
    QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
    EXPECT_EQ(adminWidget->isChecked(), GetParam().admin);
    EXPECT_EQ(userWidget->isChecked(), GetParam().user);
    EXPECT_EQ(admin.checked(), GetParam().admin);
    EXPECT_EQ(user.checked(), GetParam().user);
  }
  EXPECT_EQ(QString::fromStdString(controller.form.caption()), caption);
  EXPECT_TRUE(dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(States, RoleButtonsOffline,
                         ::testing::Values(RoleState{false, false}, RoleState{true, false}, RoleState{false, true}),
                         [](const auto& info) {
                           return std::string(info.param.admin ? "Admin" : info.param.user ? "User" : "Neither");
                         });

}  // namespace
