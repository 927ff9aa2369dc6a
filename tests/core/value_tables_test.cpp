/*
 * Checks the parameter value tables: how many entries each holds, that sample entries read as
 * expected and agree with the number their accessor derives for the same index, what out-of-range
 * indices return, and which strings the number parser refuses. The tables are indexed by raw
 * value, so the tests pair each table with its accessor (FreqTable with FreqHz and FreqText,
 * QTable with QValue and QText, and so on).
 */
#include <gtest/gtest.h>

#include <climits>

#include "params/value_tables.h"

namespace {

using namespace params;

TEST(ValueTables, SizesMatchTheRawRanges) {
  // A size of 90 means raw Q values 0 to 89 are valid; the other tables likewise span 0 to size
  // minus one.
  EXPECT_EQ(QTable.size(), 90u);
  EXPECT_EQ(FreqTable.size(), 362u);
  EXPECT_EQ(RatioTable.size(), 41u);
  EXPECT_EQ(ReleaseTable.size(), 8u);
  EXPECT_EQ(AttackTable.size(), 16u);
}

// One sample per row: an entry's text and the number its accessor gives for the same index; table
// only labels failure messages.
struct EntryCase {
  const char* table;
  std::string_view text;
  std::string_view expected;
  double number;
  double expectedNumber;
};

TEST(ValueTables, EntriesAndTheirNumbers) {
  // For example, index 204 of FreqTable reads "1000.0" and FreqHz(204) yields 1000.0, so the shown
  // text and the computed number agree.
  const EntryCase cases[] = {
      {"Freq 0", FreqTable[0], "19.7", FreqHz(0), 19.7},
      {"Freq 81", FreqTable[81], "94.0", FreqHz(81), 94.0},
      {"Freq 204", FreqTable[204], "1000.0", FreqHz(204), 1000.0},
      {"Freq 324", FreqTable[324], "10100.0", FreqHz(324), 10100.0},
      {"Freq 361", FreqTable[361], "20600.0", FreqHz(361), 20600.0},
      {"Q 0", QTable[0], "0.40", QValue(0), 0.40},
      {"Q 16", QTable[16], "1.00", QValue(16), 1.0},
      {"Q 26", QTable[26], "1.80", QValue(26), 1.8},
      {"Q 89", QTable[89], "68.00", QValue(89), 68.0},
      {"Ratio 27", RatioTable[27], "12", RatioValue(27), 12.0},
      {"Ratio 40", RatioTable[40], "100", RatioValue(40), 100.0},
      {"Release 3", ReleaseTable[3], "8", ReleaseFactor(3), 8.0},
      {"Attack 8", AttackTable[8], "9.0", AttackMs(8), 9.0},
      {"Attack 15", AttackTable[15], "90", AttackMs(15), 90.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, c.expected) << c.table;
    EXPECT_DOUBLE_EQ(c.number, c.expectedNumber) << c.table;
  }
}

TEST(ValueTables, OutOfRangeIndexNeverLeavesTheTable) {
  // TableText answers an empty string for any index outside the table, even LLONG_MAX, whereas the
  // named text accessors clamp: FreqText(-5) gives the first entry and QText(90), one past
  // QTable's last index 89, gives "68.00".
  EXPECT_EQ(TableText(FreqTable, -1), "");
  EXPECT_EQ(TableText(FreqTable, 362), "");
  EXPECT_EQ(TableText(FreqTable, LLONG_MAX), "");
  EXPECT_EQ(TableText(QTable, 89), "68.00");
  EXPECT_EQ(FreqText(-5), "19.7");
  EXPECT_EQ(FreqText(INT_MAX), "20600.0");
  EXPECT_EQ(QText(90), "68.00");
  EXPECT_EQ(AttackText(INT_MIN), "1.0");
  EXPECT_DOUBLE_EQ(FreqHz(100000), 20600.0);
  EXPECT_DOUBLE_EQ(QValue(-1), 0.40);
  EXPECT_DOUBLE_EQ(ReleaseFactor(8), 32.0);
}

// Failure is signalled by a negative result, so "-1" is refused like malformed text; only "below
// zero" is checked, not a particular value.
TEST(ValueTables, ParseRejectsNonNumbers) {
  EXPECT_DOUBLE_EQ(ParseTableNumber("0.40"), 0.40);
  EXPECT_DOUBLE_EQ(ParseTableNumber("100"), 100.0);
  EXPECT_LT(ParseTableNumber(""), 0.0);
  EXPECT_LT(ParseTableNumber("1.2.3"), 0.0);
  EXPECT_LT(ParseTableNumber("-1"), 0.0);
  EXPECT_LT(ParseTableNumber("."), 0.0);
}

}  // namespace
