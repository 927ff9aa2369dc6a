/*
 * Writes JSON strings with escapes and reads back one flat object of string and whole-number
 * members. Reading goes through a small cursor, Reader, that skips whitespace before each token.
 * ParseFlatJson drives it member by member and turns any surprise into nullopt rather than a
 * partial result.
 */
#include "ctl/json.h"

#include <cctype>
#include <cstdio>

namespace ctl {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

namespace {

// at is the index of the next unread character; a failing method may leave it midway, which does
// no harm since any failure ends the parse.
struct Reader {
  std::string_view text;
  std::size_t at = 0;
  void blanks() {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }
  bool take(char c) {
    blanks();
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  std::optional<std::string> string() {
    if (!take('"')) return std::nullopt;
    std::string out;
    // Reaching the end of the text without a closing quote leaves the loop and fails.
    while (at < text.size()) {
      const char c = text[at++];
      if (c == '"') return out;
      // JSON has no raw control characters in a string; the writer escapes them.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at >= text.size()) return std::nullopt;
      const char e = text[at++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '"': case '\\': case '/': out += e; break;
        default: return std::nullopt;  // \u and the rest: never written by the tool
      }
    }
    return std::nullopt;
  }
  // A whole number as JSON writes it: no leading zeros, no "+", at most 10 digits.
  std::optional<std::string> number() {
    blanks();
    const std::size_t start = at;
    if (at < text.size() && text[at] == '-') ++at;
    const std::size_t digits = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    const std::size_t count = at - digits;
    // Rejects a lone "-", more than 10 digits, and a leading zero in a longer number: "0" and "-0"
    // pass, "0123" fails. A fraction such as 12.5 yields "12" here, then fails at the "." when the
    // caller looks for a comma or brace.
    if (count == 0 || count > 10 || (count > 1 && text[digits] == '0')) return std::nullopt;
    return std::string(text.substr(start, at - start));
  }
};

}  // namespace

std::optional<FlatJsonObject> ParseFlatJson(std::string_view text) {
  Reader r{text};
  FlatJsonObject members;
  if (!r.take('{')) return std::nullopt;
  // {} yields an empty object; otherwise members are read while a comma follows, so a trailing
  // comma fails because the next key is not a string.
  if (!r.take('}')) {
    do {
      const auto key = r.string();
      if (!key || !r.take(':')) return std::nullopt;
      r.blanks();
      // The first character picks the kind: a quote means a string, anything else must be a whole
      // number.
      const bool quoted = r.at < text.size() && text[r.at] == '"';
      const auto value = quoted ? r.string() : r.number();
      // A key given twice has no one meaning: which one a reader takes differs.
      if (!value || !members.emplace(*key, FlatJsonValue{*value, !quoted}).second) return std::nullopt;
    } while (r.take(','));
    if (!r.take('}')) return std::nullopt;
  }
  // Anything but whitespace after the closing brace fails the whole parse.
  r.blanks();
  if (r.at != text.size()) return std::nullopt;
  return members;
}

}  // namespace ctl
