// One offscreen QApplication for every Qt test, in a home of its own (the
// programs the end-to-end tests start inherit it).
#include <QApplication>
#include <gtest/gtest.h>

#include "support/sandboxed_home.h"

int main(int argc, char** argv) {
  const test_support::SandboxedHome home;  // before Qt reads any of its folders
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
