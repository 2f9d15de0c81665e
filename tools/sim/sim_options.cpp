/*
 * Turns the simulator's command line into a SimOptions and holds the usage text. One pass over
 * argv handles each option in turn: flags set a bool and move on, while the others take the
 * following argument, and numbers go through small range-checking parsers. Rules that tie two
 * options together are mostly checked after that pass, so the order of options does not matter.
 * The first problem stops parsing with false and a message in error, and the options may then be
 * partly filled.
 */
#include "sim_options.h"

#include <cstdlib>
#include <cstring>

// The header's extern declaration gives this const external linkage; without it the name would be
// local to this file. The ranges and defaults are typed out here by hand, so a change to a limit
// below or to a SimOptions default must be repeated in the text.
const char* const kSimUsage =
    "usage: orvanta-sim [--hz N] [--frames N] [--input FILE] [--shot FRAME:FILE.png]...\n"
    "                   [--state FILE.json] [--state-every N] [--save-dir DIR]\n"
    "                   [--start STAGE[:SHIP[:DIFFICULTY]]] [--machine STAGE] [--invulnerable]\n"
    "                   [--power MAIN:SUB] [--assets DIR] [--draw-shots-only] [--record FILE]\n"
    "                   [--replay FILE [--verify]] [--frame-times FILE.csv] [--draw-threads N]\n"
    "Runs the game on the headless backend: --frames presented frames (default 600)\n"
    "at --hz display refreshes a second (30..1000, default 60, fractions allowed), with keys\n"
    "from --input (lines \"FRAME +KEY\", \"FRAME -KEY\", \"FRAME close\", \"FRAME unfocus\":\n"
    "the window loses the focus), writing\n"
    "screenshots of presented frames (counted from 1; a screenshot the run never\n"
    "reached is an error) and a JSON state summary.\n"
    "--save-dir: the folder holding the save files (scoredata2.dat, pad.dat,\n"
    "sys.dat) instead of the game's own. --start skips the splash and menus and\n"
    "starts a game at STAGE 1..5 with SHIP 0..2 (default 0) and DIFFICULTY -1..6\n"
    "(default 2); --machine starts the BEAT MACHINE at STAGE 1..5. --invulnerable\n"
    "keeps the ship from dying (a test aid; the game has no such option).\n"
    "--power starts --start's run with the main and sub power counts 1..35 a\n"
    "player would carry in from the stages before (a game starts with 1:1).\n"
    "--draw-shots-only draws only the frames written as screenshots: the same\n"
    "run and states, several times faster (for play-testing a stage).\n"
    "--record writes the replay of the first stage run into FILE. --replay plays a\n"
    "replay's stage run (until it ends, unless --frames says otherwise), and with\n"
    "--verify checks that it ends as recorded: exit code 1 and where it went its\n"
    "own way when it does not.\n"
    "--frame-times writes what each presented frame cost, one CSV line a frame:\n"
    "the game's updates since the frame before (wall ms), the drawing of the frame\n"
    "(wall ms) and the drawing's CPU time over all drawing threads (ms).\n"
    "--draw-threads draws each frame on N threads (1..8; default: one per core,\n"
    "at most two, as the game does).\n";

namespace {
// Accepts a decimal number only if it fills the whole text: "12x" stops at the x and an empty
// string moves end nowhere, so both fail. Numbers too big for a long are clamped by strtol and
// then fail the range check. On failure out keeps its old value.
bool ParseInt(const char* text, int min, int max, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < min || v > max) return false;
  out = int(v);
  return true;
}

// Same contract as ParseInt, for fractions such as 59.94. The range test is written as a negated
// "inside" because strtod also reads "nan", which compares false with everything and would slip
// past v < min || v > max.
bool ParseDouble(const char* text, double min, double max, double& out) {
  char* end = nullptr;
  double v = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(v >= min && v <= max)) return false;
  out = v;
  return true;
}

// STAGE[:SHIP[:DIFFICULTY]], each field a whole number in its range.
bool ParseStart(const std::string& text, DirectStart& start) {
  // Fields left out keep these values: "3:1" gives stage 3, ship 1, difficulty 2. An empty field,
  // as in "3:", is an error and not a default.
  int values[3] = {0, 0, 2};
  const int lo[3] = {1, 0, -1}, hi[3] = {5, 2, 6};
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    size_t colon = text.find(':', at);
    std::string field = text.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
    if (!ParseInt(field.c_str(), lo[i], hi[i], values[i])) return false;
    if (colon == std::string::npos) break;
    // A colon after the third field means a fourth one follows, so "1:0:2:5" is refused.
    if (i == 2) return false;
    at = colon + 1;
  }
  // Written only once all fields are good. The stage is counted from 1 on the command line and
  // from 0 in the game. The powers in start are left alone, so a --power given earlier survives.
  start.stage_index = values[0] - 1;
  start.ship_type = values[1];
  start.difficulty = values[2];
  return true;
}
}  // namespace

bool ParseSimOptions(int argc, char** argv, SimOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      // False with an empty error is how a request for help differs from a real mistake, which
      // sets a message.
      error.clear();
      return false;
    }
    if (arg == "--draw-shots-only") {
      o.draw_shots_only = true;
      continue;
    }
    if (arg == "--invulnerable") {
      o.invulnerable = true;
      continue;
    }
    if (arg == "--verify") {
      o.verify = true;
      continue;
    }
    // A new option with a value needs an entry here and its own branch below. With the entry alone
    // it would reach the final else, which is meant for --assets, and overwrite the assets folder.
    static const char* const kWithValue[] = {"--hz",       "--frames", "--input",   "--shot",
                                             "--state",    "--state-every", "--assets",
                                             "--save-dir", "--start",  "--machine", "--power",
                                             "--record",   "--replay", "--frame-times",
                                             "--draw-threads"};
    bool known = false;
    for (const char* name : kWithValue) known = known || arg == name;
    // Tested before looking for a value, so a mistyped last option is reported as unknown and not
    // as lacking a value.
    if (!known) {
      error = "unknown option " + arg;
      return false;
    }
    if (i + 1 >= argc) {
      error = arg + " needs a value";
      return false;
    }
    // The next argument is taken as it stands, even if it begins with dashes; ++i keeps the loop
    // from reading it as an option.
    const char* v = argv[++i];
    bool ok = true;
    if (arg == "--hz") {
      ok = ParseDouble(v, kMinDisplayHz, kMaxDisplayHz, o.hz);
      if (!ok) error = "--hz takes a refresh rate of 30..1000 (the rates the game can run at)";
    } else if (arg == "--frames") {
      ok = ParseInt(v, 0, 100000000, o.frames);
      // Tells an explicit --frames 600 from the default of 600.
      o.frames_given = true;
      if (!ok) error = "--frames takes a count of frames";
    } else if (arg == "--input") {
      o.input_file = v;
    } else if (arg == "--shot") {
      const char* colon = std::strchr(v, ':');
      int frame = 0;
      // Splits at the first colon only, so the path may hold more: "120:C:/a.png" is frame 120 and
      // "C:/a.png". An empty path is refused.
      ok = colon && colon[1] != '\0' && ParseInt(std::string(v, colon).c_str(), 1, 100000000, frame);
      if (!ok) error = "--shot takes FRAME:FILE.png with FRAME counted from 1";
      // Each frame can go to one file only. The entry is added after this search, so a shot never
      // clashes with itself.
      for (auto& [taken, path] : o.shots)
        if (ok && taken == frame) {
          ok = false;
          error = "--shot: frame " + std::to_string(frame) + " already goes to " + path;
        }
      if (ok) o.shots.emplace_back(frame, colon + 1);
    } else if (arg == "--state") {
      o.state_file = v;
    } else if (arg == "--state-every") {
      // Zero is refused because it stands for the option not being given.
      ok = ParseInt(v, 1, 100000000, o.state_every);
      if (!ok) error = "--state-every takes a positive count of frames";
    } else if (arg == "--record") {
      o.record_file = v;
    } else if (arg == "--replay") {
      o.replay_file = v;
    } else if (arg == "--frame-times") {
      o.frame_times_file = v;
    } else if (arg == "--draw-threads") {
      ok = ParseInt(v, 1, 8, o.draw_threads);
      if (!ok) error = "--draw-threads takes a count of 1..8";
    } else if (arg == "--save-dir") {
      o.save_dir = v;
    } else if (arg == "--start" || arg == "--machine") {
      // Shared by both options, so giving either one twice is refused as well.
      if (o.direct_start) {
        error = "--start and --machine start one run: give only one";
        return false;
      }
      o.direct_start = true;
      if (arg == "--start") {
        ok = ParseStart(v, o.start);
        if (!ok) error = "--start takes STAGE[:SHIP[:DIFFICULTY]]: stage 1..5, ship 0..2, difficulty -1..6";
      } else {
        int stage = 0;
        ok = ParseInt(v, 1, 5, stage);
        o.start.stage_index = stage - 1;
        o.start.beat_machine = true;
        if (!ok) error = "--machine takes a stage of 1..5";
      }
    } else if (arg == "--power") {
      const char* colon = std::strchr(v, ':');
      // The main power is stored before the sub power is checked, so "5:99" fails with main_power
      // already 5.
      ok = colon && ParseInt(std::string(v, colon).c_str(), 1, 35, o.start.main_power) &&
           ParseInt(colon + 1, 1, 35, o.start.sub_power);
      if (!ok) error = "--power takes MAIN:SUB, each a power count of 1..35";
    } else {
      o.assets_dir = v;
    }
    if (!ok) return false;
  }
  // Waits until all arguments are read, since --power may come before --start. Powers of 1:1 pass
  // without --start, being what a game begins with anyway.
  if ((o.start.main_power != 1 || o.start.sub_power != 1) &&
      (!o.direct_start || o.start.beat_machine)) {
    error = "--power needs --start: it sets the powers of the game --start begins";
    return false;
  }
  if (o.verify && o.replay_file.empty()) {
    error = "--verify checks a --replay FILE";
    return false;
  }
  // --power is not listed because the check above already ties raised powers to --start.
  if (!o.replay_file.empty() && (o.direct_start || !o.input_file.empty())) {
    error = "--replay plays its own run: it takes no --start, --machine or --input";
    return false;
  }
  if (o.state_every > 0 && o.state_file.empty()) {
    error = "--state-every needs --state FILE";
    return false;
  }
  return true;
}
