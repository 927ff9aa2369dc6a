// The parameter catalogue read from the window's tables, and values typed in
// display units or as stored numbers.
#include <gtest/gtest.h>

#include "ctl/json.h"
#include "ctl/parameter_catalogue.h"

namespace {

TEST(CtlCatalogueTest, FindsByNameAndAddress) {
  const auto& catalogue = ctl::ParameterCatalogue::Get();
  const ctl::ParameterInfo* byName = catalogue.find("musnoisethroholdedit");
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->address, 769);
  EXPECT_EQ(byName->pageEn, "Music");
  EXPECT_EQ(byName->en, "Noise Threshold");
  EXPECT_EQ(byName->zh, "噪声门阀值");
  EXPECT_EQ(catalogue.find("769"), byName);
  EXPECT_EQ(catalogue.find("0x0301"), byName);
  EXPECT_EQ(catalogue.find("0x7777"), nullptr);
  EXPECT_EQ(catalogue.find("Example"), nullptr);  // the window's marker of addresses without a control
  const ctl::ParameterInfo* mode = catalogue.find("SysModeBox");
  ASSERT_TRUE(mode);
  EXPECT_EQ(mode->items.size(), 10u);
  // An equaliser band's field is named after its box, band and column.
  const ctl::ParameterInfo* gain = catalogue.find("MusGainEdit1");
  ASSERT_TRUE(gain);
  EXPECT_NE(gain->en.find(" 1 Gain"), std::string::npos) << gain->en;
  EXPECT_GT(catalogue.all().size(), 300u);
}

TEST(CtlCatalogueTest, ValuesInDisplayUnitsAndRaw) {
  const auto& catalogue = ctl::ParameterCatalogue::Get();
  const ctl::ParameterInfo& gate = *catalogue.find("MusNoiseThroholdEdit");
  const ctl::ParameterInfo& mode = *catalogue.find("SysModeBox");
  const ctl::ParameterInfo& frequency = *catalogue.find("MusFreEdit3");
  const ctl::RawRange gateRange = ctl::RangeOf(gate, nullptr), modeRange = ctl::RangeOf(mode, nullptr);
  const ctl::RawRange frequencyRange = ctl::RangeOf(frequency, nullptr);
  const auto step = [&](const char* shown) {
    for (int x = frequencyRange.min; x <= frequencyRange.max; ++x)
      if (ctl::DisplayText(frequency, x) == shown) return x;
    return -1;
  };
  const struct {
    const ctl::ParameterInfo* info;
    ctl::RawRange range;
    const char* text;
    bool raw;
    std::optional<int> expected;
  } cases[] = {
      {&gate, gateRange, "-60dB", false, 30},
      {&gate, gateRange, "-60", false, 30},
      {&gate, gateRange, " -60DB ", false, 30},
      {&gate, gateRange, "OFF", false, 0},
      {&gate, gateRange, "-60ms", false, std::nullopt},  // the wrong unit
      {&gate, gateRange, "-200dB", false, std::nullopt},
      {&gate, gateRange, "30", true, 30},
      {&gate, gateRange, "0x1E", true, 30},
      {&gate, gateRange, "99999", true, std::nullopt},
      {&gate, gateRange, "-60dB", true, std::nullopt},
      // Between two steps of a table kind the nearest step, as the window's edit takes it.
      {&frequency, frequencyRange, "1190", false, step("1190.0")},
      {&frequency, frequencyRange, "1200", false, step("1190.0")},
      {&frequency, frequencyRange, "19.7", false, step("19.7")},
      {&frequency, frequencyRange, "20600", false, step("20600.0")},
      {&frequency, frequencyRange, "19", false, std::nullopt},
      {&frequency, frequencyRange, "20700", false, std::nullopt},
      {&mode, modeRange, "user3", false, 2},
      {&mode, modeRange, "User11", false, std::nullopt},
      {&mode, modeRange, "3", false, std::nullopt},
      {&mode, modeRange, "9", true, 9},
      {&mode, modeRange, "10", true, std::nullopt},
  };
  for (const auto& c : cases) {
    const ctl::ParsedValue v = ctl::ParseValue(*c.info, c.text, c.raw, c.range);
    EXPECT_EQ(v.raw, c.expected) << c.info->name << " " << c.text;
    if (!c.expected) {
      EXPECT_NE(v.error.find(c.info->name), std::string::npos) << v.error;
    }
  }
  EXPECT_EQ(ctl::DisplayText(gate, 30), "-60dB");
  EXPECT_EQ(ctl::DisplayText(mode, 2), "User3");
}

TEST(CtlJsonTest, ManifestReadsBackAndBrokenTextIsRefused) {
  EXPECT_EQ(ctl::JsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
  const auto flat = ctl::ParseFlatJson("{ \"endpoint\": \"tcp://x:1\", \"mode\": 3 }");
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->at("endpoint"), (ctl::FlatJsonValue{"tcp://x:1", false}));
  EXPECT_EQ(flat->at("mode"), (ctl::FlatJsonValue{"3", true}));
  using namespace std::string_view_literals;
  // Raw control characters in a string (a newline, a NUL) are no JSON; the writer escapes them.
  const std::initializer_list<std::string_view> broken{
      "", "{", "{\"a\":}", "{\"a\":[1]}", "{\"a\":1,}", "{\"a\":1} x", "{\"a\":\"\\u0041\"}",
      "{\"a\":12345678901}", "{\"a\":\"x\ny\"}", "{\"a\":\"\0\"}"sv,
      // A number as JSON writes it, and every key once.
      "{\"a\":05}", "{\"a\":5x}", "{\"a\":+5}", "{\"a\":5.0}", "{\"a\":-}", "{\"a\":1,\"a\":1}",
      "{\"mode\":3,\"b\":\"x\",\"mode\":4}"};
  for (const std::string_view bad : broken)
    EXPECT_FALSE(ctl::ParseFlatJson(bad)) << bad;
}

}  // namespace
