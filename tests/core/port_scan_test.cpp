// Which serial ports the connect scan tries, and the link's lines in settings.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "link/port_scan.h"
#include "presets/settings.h"
#include "temp_folder.h"

namespace {

using device_link::PortScanPolicy;
using device_link::ScanOrder;
using Ports = std::vector<std::string>;

// A listed port set, a policy and the scan order expected from them.
struct OrderCase {
  const char* name;
  Ports listed;
  PortScanPolicy policy;
  Ports expected;
};

class ScanOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ScanOrderTest, TriesTheAllowedPortsLastConnectedFirst) {
  EXPECT_EQ(ScanOrder(GetParam().listed, GetParam().policy), GetParam().expected);
}

// A path outside /dev shows that any listed path can be scanned.
const Ports Listed{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0", "/dev/ttyACM0", "/tmp/zsim"};

// A policy holds patterns to allow, ports scanned regardless and the last connected port. The last
// port moves first only when it is both listed and allowed, and duplicates are dropped.
INSTANTIATE_TEST_SUITE_P(
    Policies, ScanOrderTest,
    ::testing::Values(
        OrderCase{"NoPolicyScansAllInListOrder", Listed, {}, Listed},
        OrderCase{"LastConnectedFirst", Listed, {{}, {}, "/dev/ttyUSB0"},
                  {"/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyACM0", "/tmp/zsim"}},
        OrderCase{"LastConnectedNoLongerListed", Listed, {{}, {}, "/dev/ttyUSB7"}, Listed},
        OrderCase{"PatternOnTheBaseName", Listed, {{"ttyUSB*", "ttyACM?"}, {}, ""}, {"/dev/ttyUSB0", "/dev/ttyACM0"}},
        OrderCase{"ExactFullPath", Listed, {{"/dev/ttyS1"}, {}, ""}, {"/dev/ttyS1"}},
        OrderCase{"NamedPortsAlwaysScanned", Listed, {{"ttyACM0"}, {"/tmp/zsim"}, ""}, {"/dev/ttyACM0", "/tmp/zsim"}},
        OrderCase{"ExcludedLastPortStaysExcluded", Listed, {{"ttyACM*"}, {}, "/dev/ttyS0"}, {"/dev/ttyACM0"}},
        OrderCase{"DuplicatesListedOnce", {"/dev/ttyS0", "/dev/ttyS0"}, {}, {"/dev/ttyS0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PortMatches, GlobsAndNames) {
  // A pattern with no slash matches the base name, and one with a slash matches the full path.
  EXPECT_TRUE(device_link::PortMatches("/dev/ttyUSB12", "ttyUSB*"));
  EXPECT_TRUE(device_link::PortMatches("/dev/ttyUSB12", "/dev/tty*12"));
  EXPECT_FALSE(device_link::PortMatches("/dev/ttyUSB12", "ttyUSB?"));
  // "/ttyS0" contains a slash, so it is tried against the full path and fails.
  EXPECT_FALSE(device_link::PortMatches("/dev/ttyS0", "/ttyS0"));
  // An empty pattern matches nothing.
  EXPECT_FALSE(device_link::PortMatches("/dev/ttyS0", ""));
  // A name without a directory is matched as its own base name.
  EXPECT_TRUE(device_link::PortMatches("COM3", "COM*"));
}

TEST(LinkSettings, ScanPortsAndLastPortAreRead) {
  const auto s = presets::ParseLinkSettings(
      "# installer\nFactoryCode=123456\nScanPorts = ttyUSB*, /dev/ttyACM0  ttyS1\nLastPort=/dev/ttyUSB0\r\n");
  EXPECT_EQ(s.scanPorts, (Ports{"ttyUSB*", "/dev/ttyACM0", "ttyS1"}));
  EXPECT_EQ(s.lastPort, "/dev/ttyUSB0");
  EXPECT_TRUE(presets::ParseLinkSettings("ScanPorts=\n").scanPorts.empty()) << "empty: every port";
  // pacedTransfers is false when its key is absent.
  EXPECT_FALSE(s.pacedTransfers) << "reply pace unless asked";
}

TEST(LinkSettings, PacedTransfersKeepsTheTick) {
  const std::pair<const char*, bool> cases[] = {
      {"PacedTransfers=true\n", true}, {"PacedTransfers = Yes\n", true}, {"PacedTransfers=1", true},
      {"PacedTransfers=false\n", false}, {"PacedTransfers=\n", false}, {"PacedTransfers=maybe\n", false},
      {"PacedTransfers=true\nPacedTransfers=off\n", false}};
  for (const auto& [text, paced] : cases) EXPECT_EQ(presets::ParseLinkSettings(text).pacedTransfers, paced) << text;
}

TEST(LinkSettings, SavingTheLastPortKeepsEveryOtherLine) {
  const test_support::TempFolder root("zorvi-link-settings");
  const auto path = root.path() / "zorvi51" / "settings.ini";
  // The folder and the file are created when missing.
  ASSERT_TRUE(presets::SaveLastPort(path, "/dev/ttyUSB0")) << "creates the file";
  EXPECT_EQ(presets::LoadLinkSettings(path).lastPort, "/dev/ttyUSB0");
  {
    std::ofstream out(path, std::ios::trunc);
    out << "# mine\nFactoryCode=424242\nLastPort=/dev/ttyS0\nScanPorts=ttyUSB*\n";
  }
  // Only the LastPort line changes; comments, order and other keys stay as written.
  ASSERT_TRUE(presets::SaveLastPort(path, "/dev/ttyUSB1"));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "# mine\nFactoryCode=424242\nLastPort=/dev/ttyUSB1\nScanPorts=ttyUSB*\n");
  EXPECT_EQ(presets::LoadSettings(path).FactoryCode, "424242");
  // A value containing a line break is refused, so it cannot add a line to the file.
  EXPECT_FALSE(presets::SaveLastPort(path, "bad\nline"));
}

}  // namespace
