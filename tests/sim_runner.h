// Driving orvanta-sim from the tests as a user would: run it with a command
// line, then read back the state lines it wrote.
#pragma once

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline const std::string kSim = std::string(ORVANTA_TEST_BUILD_DIR) + "/orvanta-sim";

// Runs orvanta-sim with `args`, its output discarded; its exit status, or -1
// when it did not exit normally.
inline int RunSim(const std::string& args) {
  const std::string cmd = "'" + kSim + "' " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The number after "key": in a state line, looking from `from` on (NaN when
// the key is missing or null).
inline double Field(const std::string& json, const std::string& key, size_t from = 0) {
  const size_t at = json.find("\"" + key + "\":", from);
  if (at == std::string::npos) return std::nan("");
  const char* text = json.c_str() + at + key.size() + 3;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  return end == text ? std::nan("") : v;
}

// The raw value after "key": in a state line, up to the next comma or brace
// (a whole array for an array).
inline std::string Value(const std::string& json, const std::string& key) {
  size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return "missing";
  at += key.size() + 3;
  if (json[at] == '[') return json.substr(at, json.find(']', at) + 1 - at);
  return json.substr(at, json.find_first_of(",}", at) - at);
}

// Presses each key for one frame, every fourth frame from frame `first`.
inline std::string Presses(const std::vector<std::string>& keys, int first) {
  std::ostringstream s;
  for (const std::string& k : keys) {
    s << first - 1 << " +" << k << "\n" << first << " -" << k << "\n";
    first += 4;
  }
  return s.str();
}
