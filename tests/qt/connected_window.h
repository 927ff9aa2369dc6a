// The real Qt main window, offscreen, connected to the in-process simulator on
// virtual time, with a person's mouse: presses, moves and releases go through
// the window as the windowing system delivers them, so Qt's mouse grab and
// focus apply.
#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>

#include "platform/main_window.h"
#include "support/app_harness.h"

namespace test_support {

class ConnectedWindowTest : public ::testing::Test {
 protected:
  // Connects and shows the window; a fixture that adds to it calls this first.
  void SetUp() override {
    ASSERT_TRUE(app.connect());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QWidget* widget(const std::string& name) {
    QWidget* w = window.view().widgetOf(name);
    EXPECT_TRUE(w) << name;
    return w;
  }
  QWindow* handle() { return window.windowHandle(); }
  QPoint at(QWidget* w, QPoint local) { return w->mapTo(&window, local); }
  void press(QWidget* w, Qt::MouseButton b, QPoint local) { QTest::mousePress(handle(), b, {}, at(w, local)); }
  void release(QWidget* w, Qt::MouseButton b, QPoint local) { QTest::mouseRelease(handle(), b, {}, at(w, local)); }
  void moveTo(QWidget* w, QPoint local) { QTest::mouseMove(handle(), at(w, local)); }
  void click(QWidget* w) { QTest::mouseClick(handle(), Qt::LeftButton, {}, at(w, w->rect().center())); }

  AppHarness app;
  platform::MainWindow window{app.form};
};

}  // namespace test_support
