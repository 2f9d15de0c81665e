#include "sim_options.h"

#include <cstdlib>
#include <cstring>

const char* const kSimUsage =
    "usage: orvanta-sim [--hz N] [--frames N] [--input FILE] [--shot FRAME:FILE.png]...\n"
    "                   [--state FILE.json] [--state-every N] [--assets DIR]\n"
    "Runs the game on the headless backend: --frames presented frames (default 600)\n"
    "at --hz display refreshes a second (default 60), with keys from --input\n"
    "(lines \"FRAME +KEY\", \"FRAME -KEY\", \"FRAME close\"), writing screenshots\n"
    "of presented frames (counted from 1) and a JSON state summary.\n";

namespace {
bool ParseInt(const char* text, int min, int max, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < min || v > max) return false;
  out = int(v);
  return true;
}
}  // namespace

bool ParseSimOptions(int argc, char** argv, SimOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      error.clear();
      return false;
    }
    static const char* const kWithValue[] = {"--hz",    "--frames",      "--input", "--shot",
                                             "--state", "--state-every", "--assets"};
    bool known = false;
    for (const char* name : kWithValue) known = known || arg == name;
    if (!known) {
      error = "unknown option " + arg;
      return false;
    }
    if (i + 1 >= argc) {
      error = arg + " needs a value";
      return false;
    }
    const char* v = argv[++i];
    bool ok = true;
    if (arg == "--hz") {
      ok = ParseInt(v, 1, 1000, o.hz);
      if (!ok) error = "--hz takes a refresh rate of 1..1000";
    } else if (arg == "--frames") {
      ok = ParseInt(v, 0, 100000000, o.frames);
      if (!ok) error = "--frames takes a count of frames";
    } else if (arg == "--input") {
      o.input_file = v;
    } else if (arg == "--shot") {
      const char* colon = std::strchr(v, ':');
      int frame = 0;
      ok = colon && colon[1] != '\0' && ParseInt(std::string(v, colon).c_str(), 1, 100000000, frame);
      if (ok)
        o.shots.emplace_back(frame, colon + 1);
      else
        error = "--shot takes FRAME:FILE.png with FRAME counted from 1";
    } else if (arg == "--state") {
      o.state_file = v;
    } else if (arg == "--state-every") {
      ok = ParseInt(v, 1, 100000000, o.state_every);
      if (!ok) error = "--state-every takes a positive count of frames";
    } else {
      o.assets_dir = v;
    }
    if (!ok) return false;
  }
  if (o.state_every > 0 && o.state_file.empty()) {
    error = "--state-every needs --state FILE";
    return false;
  }
  return true;
}
