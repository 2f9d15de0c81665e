// settings.ini in the save folder: the few things a player may want to set
// that the game's menus do not offer (loudness, fullscreen, scaling, vsync,
// a refresh rate for a display that reports a wrong one). The file is
// written with the defaults and a comment for each on the first start;
// only "key = value" lines are read from it, and nothing in it is ever run
// or opened as a path.
#pragma once

#include <string>
#include <vector>

enum class IntegerScaling {
  kAuto,    // whole-number factors when they nearly fill the window
  kAlways,  // whole-number factors only (wider black bars)
  kNever,   // always fill the window, smoothly
};

struct Settings {
  int music_volume = 100;    // percent
  int effects_volume = 100;  // percent
  bool fullscreen = false;
  IntegerScaling integer_scaling = IntegerScaling::kAuto;
  bool vsync = true;
  double refresh_hz = 0;  // 0: the display's own, measured
};

constexpr const char* kSettingsFileName = "settings.ini";

// The file as first written: every setting at its default, each explained.
std::string DefaultSettingsText();

// Reads the settings from the text of a settings file. A line the game
// cannot use (an unknown key, a value out of range or of the wrong kind, a
// line that is not "key = value") leaves its setting at the default and
// adds one message naming the line to `problems`.
Settings ParseSettings(const std::string& text, std::vector<std::string>& problems);

// The settings of settings.ini in `save_dir`, each problem said in one line
// on stderr. A missing file is written with the defaults first; a file that
// cannot be read or written leaves the defaults (said on stderr), and so
// does an empty save_dir.
Settings LoadSettings(const std::string& save_dir);
