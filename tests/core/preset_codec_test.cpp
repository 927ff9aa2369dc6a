/*
 * Tests the line-level preset codec. Each character is XORed with a repeating eight-byte key and
 * written as two uppercase hex digits. Lines split at any line end and are joined with CRLF,
 * fields split at single blanks, and decimals are parsed strictly. A check value brings a running
 * sum to a multiple of 256. Each helper is tested on its own, with parameterized tables for
 * decoding and check values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "link/device_constants.h"
#include "presets/preset_codec.h"

namespace {

using namespace presets;

TEST(PresetCodecTest, EncodedLineIsUpperHexOfTheKeyedCharactersAndDecodesBack) {
  const std::string plain = "Intoal: 627";  // longer than the key: the key wraps at 8
  const std::string encoded = EncodeLine(plain);
  // Each character becomes two hex digits, so 11 characters give 22. The next check shows that the
  // digits are uppercase.
  ASSERT_EQ(encoded.size(), 2 * plain.size());
  EXPECT_EQ(encoded.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  // Character 8 ('6') uses key byte 0 again.
  EXPECT_EQ(std::stoi(encoded.substr(16, 2), nullptr, 16), '6' ^ LineKey[0]);
  EXPECT_EQ(DecodeLine(encoded), plain);
}

struct DecodeCase {
  const char* name;
  std::string encoded;
  // nullopt marks input that DecodeLine must refuse rather than decode.
  std::optional<std::string> plain;
};

class PresetDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PresetDecodeTest, Decodes) { EXPECT_EQ(DecodeLine(GetParam().encoded), GetParam().plain); }

std::string Lower(std::string s) {
  // The cast to unsigned char keeps std::tolower defined for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Hex case does not matter when reading, and a trailing odd character is dropped rather than
// refused. A pair that holds a blank or a non-hex digit makes the whole line fail.
INSTANTIATE_TEST_SUITE_P(
    Lines, PresetDecodeTest,
    ::testing::Values(DecodeCase{"LowerCaseHex", Lower(EncodeLine("Vesk 1")), "Vesk 1"},
                      DecodeCase{"OddLastCharacterIgnored", EncodeLine("12 3") + "Z", "12 3"},
                      DecodeCase{"Empty", "", ""},
                      DecodeCase{"NonHexPair", EncodeLine("12") + "G0", std::nullopt},
                      DecodeCase{"BlankInsidePair", "4 " + EncodeLine("1"), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct CheckCase {
  std::int32_t sum;
  std::int32_t check;
};

class PresetCheckValueTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PresetCheckValueTest, MakesTheSumAMultipleOf256) {
  const auto [sum, check] = GetParam();
  EXPECT_EQ(CheckValue(sum), check);
  // WrappingAdd lets sums near INT_MAX wrap instead of overflowing. With sum 1 and check 255 the
  // total is 256.
  EXPECT_EQ(WrappingAdd(sum, check) % 256, 0);
}

// For 625 values of 65535 each, the sum 40959375 leaves 143 modulo 256, and 143 + 113 = 256.
// INT_MAX leaves 255, so its check is 1, and the wrapped total INT_MIN is itself a multiple of
// 256.
INSTANTIATE_TEST_SUITE_P(Sums, PresetCheckValueTest,
                         ::testing::Values(CheckCase{0, 0}, CheckCase{1, 255}, CheckCase{255, 1}, CheckCase{256, 0},
                                           CheckCase{625 * 65535, 113},
                                           // Negative sums keep the sign of the dividend.
                                           CheckCase{-1, -255},
                                           // The wrap of (S xor 0xFFFF) + 1 must not overflow.
                                           CheckCase{0x7FFF0000, 0}, CheckCase{INT_MAX, 1}, CheckCase{INT_MIN, 0}));

TEST(PresetCodecTest, SplitsLinesAtEveryLineEnd) {
  using V = std::vector<std::string_view>;
  // A final line end adds no empty line, but an empty line between two ends is kept, as the third
  // case shows. A lone CR also ends a line.
  EXPECT_EQ(SplitFileLines("a\r\nb\r\n"), (V{"a", "b"}));
  EXPECT_EQ(SplitFileLines("a\nb"), (V{"a", "b"}));
  EXPECT_EQ(SplitFileLines("a\rb\r\n\r\n"), (V{"a", "b", ""}));
  EXPECT_EQ(SplitFileLines(""), V{});
  // Joining ends every line with CRLF, including the last one.
  EXPECT_EQ(JoinFileLines({"A1", "B2"}), "A1\r\nB2\r\n");
}

TEST(PresetCodecTest, FieldsSplitAtEachBlank) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(SplitFields("Intoal: 627"), (V{"Intoal:", "627"}));
  // Two blanks give an empty field between them instead of being merged.
  EXPECT_EQ(SplitFields("1  2"), (V{"1", "", "2"}));
  EXPECT_EQ(SplitFields("Vesk"), (V{"Vesk"}));
}

TEST(PresetCodecTest, DecimalFieldsAreStrict) {
  EXPECT_EQ(ParseDecimal("627"), 627);
  EXPECT_EQ(ParseDecimal("-12"), -12);
  EXPECT_EQ(ParseDecimal("2147483647"), INT_MAX);
  // Only an optional minus followed by digits that fit in 32 bits is accepted. 2147483648 is one
  // past INT_MAX.
  for (const char* bad : {"", "-", "+5", "5 ", " 5", "0x10", "1e3", "2147483648", "12a"}) {
    EXPECT_EQ(ParseDecimal(bad), std::nullopt) << '"' << bad << '"';
  }
}

}  // namespace
