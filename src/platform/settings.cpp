/*
 * Turns the player's settings text into a Settings value, starting from the defaults so that an
 * unusable line costs only its own setting. LoadSettings gets the bytes, or writes the default
 * text when there is no file, and hands them to ParseSettings. That splits each line into key and
 * value and passes both to SetKey, which checks the value and stores it. Problems are gathered as
 * strings and printed by LoadSettings alone, so parsing itself touches neither disk nor terminal.
 */
#include "platform/settings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/regular_file.h"

namespace fs = std::filesystem;

namespace {

// Far more than the file ever needs; anything longer is not ours.
constexpr size_t kMaxSettingsBytes = 64 * 1024;
// Both ends are accepted. Zero must stay outside the range, because refresh_hz uses it for
// "measure the display". SetKey's message and the default text spell these numbers out too, so
// change them together.
constexpr double kMinRefreshHz = 30, kMaxRefreshHz = 1000;

// Also drops the '\r' that getline leaves on lines ending in CR LF. For "  a b ", first is 2 and
// the last non-blank is 4, so 3 characters are kept: "a b".
std::string Trim(const std::string& s) {
  const char* space = " \t\r\n";
  const size_t first = s.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(space) + 1 - first);
}

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 text pass through intact.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// Writes `out` only on success. The empty check matters: strtol gives 0 for "" with `end` on the
// terminator, which would pass as a volume of 0. "50%" is refused because `end` stops at the '%'.
bool ParseWhole(const std::string& v, int min, int max, int& out) {
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(v.c_str(), &end, 10);
  if (v.empty() || *end != '\0' || errno != 0 || n < min || n > max) return false;
  out = int(n);
  return true;
}

bool ParseYesNo(const std::string& v, bool& out) {
  const std::string l = Lower(v);
  if (l == "yes" || l == "true" || l == "on" || l == "1") {
    out = true;
    return true;
  }
  if (l == "no" || l == "false" || l == "off" || l == "0") {
    out = false;
    return true;
  }
  return false;
}

// Sets one key from its value; returns false with what the key takes.
bool SetKey(Settings& s, const std::string& key, const std::string& value, std::string& takes) {
  if (key == "music_volume" || key == "effects_volume") {
    // Set before the value is checked, since ParseSettings reads a non-empty `takes` after a
    // failure as "known key, bad value".
    takes = "a whole number 0..100";
    return ParseWhole(value, 0, 100, key == "music_volume" ? s.music_volume : s.effects_volume);
  }
  if (key == "fullscreen" || key == "vsync") {
    takes = "yes or no";
    return ParseYesNo(value, key == "fullscreen" ? s.fullscreen : s.vsync);
  }
  if (key == "integer_scaling") {
    takes = "auto, yes or no";
    const std::string l = Lower(value);
    bool yes = false;
    if (l == "auto")
      s.integer_scaling = IntegerScaling::kAuto;
    else if (ParseYesNo(l, yes))
      s.integer_scaling = yes ? IntegerScaling::kAlways : IntegerScaling::kNever;
    else
      return false;
    return true;
  }
  if (key == "refresh_rate") {
    takes = "auto or a rate of 30..1000 Hz";
    if (Lower(value) == "auto") {
      s.refresh_hz = 0;
      return true;
    }
    char* end = nullptr;
    const double hz = std::strtod(value.c_str(), &end);
    // Written as a negated range so that "nan", which strtod accepts, is refused: every comparison
    // with it is false. "59.94" passes, while "60Hz" stops at the 'H' and fails.
    if (value.empty() || *end != '\0' || !(hz >= kMinRefreshHz && hz <= kMaxRefreshHz)) return false;
    s.refresh_hz = hz;
    return true;
  }
  takes.clear();  // not a setting at all
  return false;
}

// The result goes back through SetKey as well as into the message, so it must be a spelling SetKey
// accepts. The two "auto" answers are fixed text and have to match the initializers in Settings.
std::string DefaultOf(const std::string& key) {
  const Settings d;
  if (key == "music_volume") return std::to_string(d.music_volume);
  if (key == "effects_volume") return std::to_string(d.effects_volume);
  if (key == "fullscreen") return d.fullscreen ? "yes" : "no";
  if (key == "vsync") return d.vsync ? "yes" : "no";
  if (key == "integer_scaling") return "auto";
  return "auto";
}

}  // namespace

// The values here are literals, not taken from Settings. The first start uses Settings{} and later
// ones parse this text, so the two must agree.
std::string DefaultSettingsText() {
  return "# Orvanta's settings, read when the game starts. A value the game cannot use\n"
         "# is replaced by its default (and said on the terminal); delete this file to\n"
         "# have it written again with every default.\n"
         "\n"
         "# Loudness of the music and of the sound effects, 0 (silent) to 100.\n"
         "music_volume = 100\n"
         "effects_volume = 100\n"
         "\n"
         "# Start in fullscreen (yes) or in a window (no). F11 or Alt+Enter switches.\n"
         "fullscreen = no\n"
         "\n"
         "# How the 640 x 480 picture is scaled to the window: auto uses whole-number\n"
         "# factors (sharp, square pixels) when they nearly fill it, yes always does\n"
         "# (wider black bars), no always fills the window, smoothly.\n"
         "integer_scaling = auto\n"
         "\n"
         "# Wait for the display's refresh before showing a frame (no tearing).\n"
         "vsync = yes\n"
         "\n"
         "# The display's refresh rate in Hz (30 to 1000), for a display that reports\n"
         "# a wrong one; auto measures it. The game runs at the same speed at any rate.\n"
         "refresh_rate = auto\n";
}

Settings ParseSettings(const std::string& text, std::vector<std::string>& problems) {
  Settings s;
  std::istringstream in(text);
  std::string raw;
  for (int line_no = 1; std::getline(in, raw); ++line_no) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
    const std::string where = "settings.ini line " + std::to_string(line_no) + ": ";
    // Splits at the first '=', so any later one belongs to the value and fails that key's check.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      problems.push_back(where + "\"" + line + "\" is not \"key = value\"; ignored");
      continue;
    }
    const std::string key = Lower(Trim(line.substr(0, eq)));
    std::string value = line.substr(eq + 1);
    // A comment may follow the value.
    if (size_t hash = value.find('#'); hash != std::string::npos) value.resize(hash);
    // Trimmed after the comment is cut: " 130 # loud" becomes " 130 " and then "130". For
    // effects_volume that is over 100, so the setting returns to 100.
    value = Trim(value);
    std::string takes;
    if (SetKey(s, key, value, takes)) continue;
    if (takes.empty()) {
      problems.push_back(where + "no setting is called \"" + key + "\"; ignored");
      continue;
    }
    // Back to the default even when an earlier line set it.
    SetKey(s, key, DefaultOf(key), takes);
    // The second SetKey call filled `takes` with the same words, as they depend only on the key.
    problems.push_back(where + key + " takes " + takes + ", not \"" + value + "\"; using " +
                       DefaultOf(key));
  }
  return s;
}

Settings LoadSettings(const std::string& save_dir) {
  // Without this, the path would be a bare file name, and the file would be read or created in the
  // working directory.
  if (save_dir.empty()) return Settings{};
  const std::string path = (fs::path(save_dir) / kSettingsFileName).string();
  std::vector<uint8_t> bytes;
  std::string error;
  // The limit is one byte above the largest accepted size, so the size check below can tell a file
  // of exactly 65536 bytes from a longer one.
  switch (ReadRegularFile(path, kMaxSettingsBytes + 1, bytes, error)) {
    case FileRead::kMissing: {
      // With an error_code, create_directories reports failure here instead of throwing, and a
      // folder that already exists is no error. Whether or not the write succeeds, the game starts
      // with the defaults.
      std::error_code ec;
      fs::create_directories(save_dir, ec);
      const std::string text = DefaultSettingsText();
      if (ec || !WriteWholeFile(path, text.data(), text.size(), error))
        std::fprintf(stderr, "Orvanta: cannot write the default settings to %s: %s\n", path.c_str(),
                     ec ? ec.message().c_str() : error.c_str());
      return Settings{};
    }
    case FileRead::kFailed:
      std::fprintf(stderr, "Orvanta: cannot read %s (%s); using the default settings\n",
                   path.c_str(), error.c_str());
      return Settings{};
    case FileRead::kRead:
      break;
  }
  // An oversized file is refused whole, not parsed up to the limit, where a line could be cut in
  // the middle.
  if (bytes.size() > kMaxSettingsBytes) {
    std::fprintf(stderr, "Orvanta: %s is over 64 KB, not a settings file; using the defaults\n",
                 path.c_str());
    return Settings{};
  }
  std::vector<std::string> problems;
  const Settings s = ParseSettings(std::string(bytes.begin(), bytes.end()), problems);
  for (const std::string& p : problems) std::fprintf(stderr, "Orvanta: %s\n", p.c_str());
  return s;
}
