#pragma once
// The scripts of an authoring document as its streams store them, found in the bytes
// without the writer's model: a counted script text (a frame's in the older format, a
// button's in both) after its text mode 01 00 00 00, and a frame's wide text in the newer
// format after its marker FF FE FF. Each is found by the way it begins.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::test {

using StreamBytes = std::map<std::string, std::vector<uint8_t>>;

// Every stored script of the streams whose text begins with `start`, as its lines: a
// counted text split at its CR LF pairs, a wide text (stored without line breaks) as one.
inline std::vector<std::vector<std::string>> storedScriptsBeginningWith(const StreamBytes& streams,
                                                                        std::string_view start) {
  std::vector<std::vector<std::string>> scripts;
  for (const auto& [name, bytes] : streams) {
    const auto u16 = [&](size_t at) { return size_t{bytes[at]} | size_t{bytes[at + 1]} << 8; };
    const auto holds = [&](size_t at, std::string_view run) {
      if (at + run.size() > bytes.size()) return false;
      for (size_t i = 0; i < run.size(); ++i) {
        if (bytes[at + i] != static_cast<uint8_t>(run[i])) return false;
      }
      return true;
    };
    const std::string_view textMode("\x01\x00\x00\x00", 4);
    const std::string_view marker("\xFF\xFE\xFF", 3);
    std::string wideStart;
    for (const char c : start) wideStart += std::string{c, '\0'};
    for (size_t at = 0; at < bytes.size(); ++at) {
      if (holds(at, start)) {
        // The count: a byte below 255, or FF and 16 bits.
        size_t length = 0;
        if (at >= 7 && holds(at - 7, textMode) && bytes[at - 3] == 0xFF && u16(at - 2) >= 255) {
          length = u16(at - 2);
        } else if (at >= 5 && holds(at - 5, textMode) && bytes[at - 1] < 255) {
          length = bytes[at - 1];
        } else {
          continue;
        }
        if (at + length > bytes.size()) continue;
        const std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        std::vector<std::string> lines;
        for (size_t from = 0; from < text.size();) {
          const size_t end = text.find("\r\n", from);
          if (end == std::string::npos) {
            lines.push_back(text.substr(from) + " (no CR LF)");
            break;
          }
          lines.push_back(text.substr(from, end - from));
          from = end + 2;
        }
        scripts.push_back(lines);
      } else if (holds(at, wideStart)) {
        size_t length = 0;
        if (at >= 6 && holds(at - 6, marker) && bytes[at - 3] == 0xFF && u16(at - 2) >= 255) {
          length = u16(at - 2);
        } else if (at >= 4 && holds(at - 4, marker) && bytes[at - 1] < 255) {
          length = bytes[at - 1];
        } else {
          continue;
        }
        if (at + 2 * length > bytes.size()) continue;
        // The scripts here are ASCII: one byte of each code unit.
        std::string text;
        for (size_t i = 0; i < length; ++i) {
          const size_t unit = u16(at + 2 * i);
          text += unit < 0x80 ? static_cast<char>(unit) : '?';
        }
        scripts.push_back({text});
      }
    }
  }
  return scripts;
}

// Whether every string the line opens it also closes (an escaped quote stays inside).
inline bool quotesBalance(std::string_view line) {
  bool inside = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (inside && line[i] == '\\') {
      ++i;
    } else if (line[i] == '"') {
      inside = !inside;
    }
  }
  return !inside;
}

// The arguments of the first call in the script: each the text its string literals join
// to ("a" + "b" gives ab; escapes undone), an argument of no string empty.
inline std::vector<std::string> callArguments(std::string_view script) {
  std::vector<std::string> arguments;
  size_t at = script.find('(');
  if (at == std::string_view::npos) return arguments;
  std::string argument;
  for (++at; at < script.size(); ++at) {
    const char c = script[at];
    if (c == ')' || c == ',') {
      arguments.push_back(argument);
      argument.clear();
      if (c == ')') break;
    } else if (c == '"') {
      for (++at; at < script.size() && script[at] != '"'; ++at) {
        if (script[at] != '\\' || at + 1 == script.size()) {
          argument += script[at];
          continue;
        }
        const char escaped = script[++at];
        argument += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped;
      }
    }
  }
  return arguments;
}

}  // namespace quillora::test
