// Every core test runs with a home of its own (see sandboxed_home.h).
#include <gtest/gtest.h>

#include <memory>

#include "sandboxed_home.h"

namespace {

class SandboxedHomeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { home_ = std::make_unique<test_support::SandboxedHome>(); }
  void TearDown() override { home_.reset(); }

 private:
  std::unique_ptr<test_support::SandboxedHome> home_;
};

[[maybe_unused]] const auto* const Registered = ::testing::AddGlobalTestEnvironment(new SandboxedHomeEnvironment);

}  // namespace
