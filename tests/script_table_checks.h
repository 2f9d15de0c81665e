// What every stage's script test needs: reading an entry list written as
// "T: types; ...", grouping a table's rows by threshold, and comparing a row
// with one whose every value is known.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "stage/stage_scripts.h"

namespace script_checks {

// Thresholds with the types of their calls, in the order they run.
using Entries = std::vector<std::pair<int, std::vector<int>>>;

// "54×2" is two consecutive calls of type 54.
inline Entries ParseEntryList(const std::string& text) {
  Entries out;
  std::stringstream entries(text);
  std::string entry;
  while (std::getline(entries, entry, ';')) {
    const size_t colon = entry.find(':');
    std::vector<int> types;
    std::stringstream words(entry.substr(colon + 1));
    std::string word;
    while (words >> word) {
      const size_t times = word.find("\xC3\x97");  // the multiplication sign
      const int type = std::stoi(word.substr(0, times));
      const int count = times == std::string::npos ? 1 : std::stoi(word.substr(times + 2));
      types.insert(types.end(), count, type);
    }
    out.emplace_back(std::stoi(entry.substr(0, colon)), types);
  }
  return out;
}

// The table grouped by threshold, thresholds in the order they first appear.
inline Entries GroupByThreshold(std::span<const ScriptCall> rows) {
  Entries out;
  for (const ScriptCall& row : rows) {
    const int t = int(row.t);
    auto it = std::find_if(out.begin(), out.end(), [t](const auto& e) { return e.first == t; });
    if (it == out.end()) it = out.insert(out.end(), {t, {}});
    it->second.push_back(row.type);
  }
  return out;
}

// The `index`-th call at threshold `t`, or nullptr.
inline const ScriptCall* CallAt(std::span<const ScriptCall> rows, double t, int index) {
  for (const ScriptCall& row : rows)
    if (row.t == t && index-- == 0) return &row;
  return nullptr;
}

inline void ExpectSameGun(const GunParams& got, const GunParams& want, const std::string& where) {
  EXPECT_EQ(got.bullet_type, want.bullet_type) << where;
  EXPECT_EQ(got.pattern, want.pattern) << where;
  EXPECT_FLOAT_EQ(got.speed, want.speed) << where;
  EXPECT_FLOAT_EQ(got.speed_delta, want.speed_delta) << where;
  EXPECT_FLOAT_EQ(got.drift_y, want.drift_y) << where;
  EXPECT_FLOAT_EQ(got.drift_y_delta, want.drift_y_delta) << where;
  EXPECT_FLOAT_EQ(got.drift_x, want.drift_x) << where;
  EXPECT_FLOAT_EQ(got.drift_x_delta, want.drift_x_delta) << where;
  EXPECT_FLOAT_EQ(got.turn, want.turn) << where;
  EXPECT_EQ(got.burst_on, want.burst_on) << where;
  EXPECT_EQ(got.interval, want.interval) << where;
  EXPECT_EQ(got.spare, want.spare) << where;
  EXPECT_EQ(got.start, want.start) << where;
  EXPECT_EQ(got.end, want.end) << where;
  EXPECT_EQ(got.period, want.period) << where;
  EXPECT_FLOAT_EQ(got.angle, want.angle) << where;
  EXPECT_EQ(got.spread, want.spread) << where;
  EXPECT_FLOAT_EQ(got.spin, want.spin) << where;
  EXPECT_EQ(got.ways, want.ways) << where;
  EXPECT_EQ(got.muzzle_x, want.muzzle_x) << where;
  EXPECT_EQ(got.muzzle_y, want.muzzle_y) << where;
}

// Every value of a call, its guns included; a ground row's motion0 is the
// ground's speed when it fires, so only the flag is compared.
inline void ExpectSameCall(const ScriptCall& got, const ScriptCall& want, const std::string& where) {
  EXPECT_EQ(got.op, want.op) << where;
  EXPECT_EQ(got.type, want.type) << where;
  EXPECT_EQ(got.colour, want.colour) << where;
  EXPECT_EQ(got.move_mode, want.move_mode) << where;
  EXPECT_FLOAT_EQ(got.x, want.x) << where;
  EXPECT_FLOAT_EQ(got.y, want.y) << where;
  EXPECT_EQ(got.ground, want.ground) << where;
  if (!want.ground) {
    EXPECT_FLOAT_EQ(got.motion0, want.motion0) << where;
  }
  EXPECT_FLOAT_EQ(got.motion1, want.motion1) << where;
  EXPECT_FLOAT_EQ(got.motion2, want.motion2) << where;
  EXPECT_FLOAT_EQ(got.motion3, want.motion3) << where;
  EXPECT_FLOAT_EQ(got.motion4, want.motion4) << where;
  EXPECT_EQ(got.from_leader, want.from_leader) << where;
  EXPECT_EQ(got.hp, want.hp) << where;
  EXPECT_EQ(got.item, want.item) << where;
  for (int k = 0; k < GunCount(want.op); ++k)
    ExpectSameGun(got.guns[k], want.guns[k], where + " gun " + std::to_string(k));
}

}  // namespace script_checks
