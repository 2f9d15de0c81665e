// Replays: the file format read back as written, every kind of damaged or
// foreign file refused with its reason, and a stage run on the headless
// backend recorded, kept in the save folder and played back to the same end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <zlib.h>

#include "platform/headless_platform.h"
#include "shell/game.h"
#include "shell/game_setup.h"
#include "shell/replay.h"
#include "shell/startup.h"
#include "test_files.h"

namespace {

Replay Sample() {
  Replay r;
  r.start.stage_index = 2;
  r.start.ship_type = 1;
  r.start.difficulty = -1;
  r.start.display_hz = 143.9;
  r.start.seed = 0xDEADBEEF;
  r.start.pad_assign[0] = 4;
  r.start.pad_assign[3] = 1;
  r.start.lives = 5;
  r.start.bomb_stock = 7;
  r.start.main_power = 20;
  r.start.main_level = 6;
  r.start.shot_mode = 1;
  r.start.shot_code = 80;
  r.start.stage_scores[0] = 123456;
  r.start.stage_scores[1] = 654321;
  r.start.total_score = 777777;
  r.carried.assign(ReplayCarriedBytes(), 0);
  r.carried[100] = 7;
  r.carried.back() = 9;
  for (int i = 0; i < 1000; ++i) r.words.push_back(uint16_t(i < 400 ? 0x10 : i < 700 ? 0x18 | kReplayEsc : 0));
  r.words[1] |= kReplayFocusLoss;
  r.end.updates = 1000;
  r.end.score = 888888;
  r.end.how = kReplayWindowClosed;
  for (uint32_t k = 1; k * kReplayCheckEvery < 1000; ++k) r.checks.push_back(k * 0x01010101u);
  return r;
}

// Rewrites the checksum after a change, so a test reaches the checks behind it.
void Reseal(std::vector<uint8_t>& bytes) {
  const uint32_t crc = uint32_t(crc32(crc32(0L, Z_NULL, 0), bytes.data() + 14, uInt(bytes.size() - 14)));
  for (int i = 0; i < 4; ++i) bytes[size_t(10 + i)] = uint8_t(crc >> (8 * i));
}

TEST(ReplayFile, ReadsBackAsWrittenAndLongStillInputIsSmall) {
  const Replay r = Sample();
  const std::vector<uint8_t> bytes = EncodeReplay(r);
  // Five runs of words, not 1000 words, and the mostly empty records deflated.
  EXPECT_LT(bytes.size(), 1000u);
  Replay back;
  std::string error;
  ASSERT_TRUE(DecodeReplay(bytes, back, error)) << error;
  EXPECT_EQ(back.words, r.words);
  EXPECT_EQ(back.carried, r.carried);
  EXPECT_EQ(back.checks, r.checks);
  EXPECT_EQ(back.end.updates, 1000u);
  EXPECT_EQ(back.end.score, 888888);
  EXPECT_EQ(back.end.how, kReplayWindowClosed);
  EXPECT_EQ(back.start.stage_index, 2);
  EXPECT_EQ(back.start.ship_type, 1);
  EXPECT_EQ(back.start.difficulty, -1);
  EXPECT_EQ(back.start.display_hz, 143.9);
  EXPECT_EQ(back.start.seed, 0xDEADBEEFu);
  EXPECT_EQ(back.start.pad_assign[0], 4);
  EXPECT_EQ(back.start.pad_assign[3], 1);
  EXPECT_EQ(back.start.lives, 5);
  EXPECT_EQ(back.start.bomb_stock, 7);
  EXPECT_EQ(back.start.main_power, 20);
  EXPECT_EQ(back.start.main_level, 6);
  EXPECT_EQ(back.start.shot_mode, 1);
  EXPECT_EQ(back.start.shot_code, 80);
  EXPECT_EQ(back.start.stage_scores[1], 654321);
  EXPECT_EQ(back.start.total_score, 777777);
  EXPECT_EQ(EncodeReplay(back), bytes);
}

TEST(ReplayFile, DamagedCutAndForeignFilesAreRefusedSayingWhy) {
  const std::vector<uint8_t> good = EncodeReplay(Sample());
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> spoil;
    const char* says;
  } cases[] = {
      {"a PNG", [](auto& b) { b.assign({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0}); }, "not an Orvanta replay"},
      {"empty", [](auto& b) { b.clear(); }, "not an Orvanta replay"},
      {"the magic only", [](auto& b) { b.resize(9); }, "cut short"},
      {"another format", [](auto& b) { b[8] = 2; }, "format 2, made by another version"},
      {"a flipped bit", [](auto& b) { b[40] ^= 4; }, "damaged"},
      {"the last byte gone", [](auto& b) { b.pop_back(); }, "damaged"},
      {"cut in the start", [](auto& b) { b.resize(30); Reseal(b); }, "cut short"},
      {"an impossible stage", [](auto& b) { b[14] = 9; Reseal(b); }, "a start the game cannot have"},
      {"an impossible rate", [](auto& b) { b[19 + 7] = 0x7F; Reseal(b); }, "a start the game cannot have"},
      {"runs beyond the file", [](auto& b) {
         b.resize(b.size() - 4 * 5 - 4 - 6 * 4);  // no checks, no runs left, count kept
         Reseal(b);
       }, "claims more input than it holds"},
      {"another build's records", [](auto& b) {
         Replay other = Sample();
         other.carried.push_back(0);
         b = EncodeReplay(other);
       }, "made by another build of the game"},
      {"a check too many", [](auto& b) {
         for (int i = 0; i < 4; ++i) b.push_back(0);
         Reseal(b);
       }, "do not match the run's length"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.spoil(bytes);
    Replay r;
    std::string error;
    EXPECT_FALSE(DecodeReplay(bytes, r, error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
  // A file that is not one at all.
  ScratchDir dir;
  Replay r;
  std::string error;
  EXPECT_FALSE(ReadReplayFile(dir.path(), r, error));
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
  EXPECT_FALSE(ReadReplayFile(dir / "missing.orvreplay", r, error));
}

// A stage run on the headless backend without asset files (nothing drawn or
// heard), with scripted keys.
struct HeadlessRun {
  explicit HeadlessRun(double hz) : platform("/nonexistent", hz) {
    game->platform = &platform;
    platform.PlatformInit();
    SetTimeStep(*game, hz);
  }
  void Play(const std::string& script, int frames) {
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(ParseInputScript(script, events, error)) << error;
    platform.SetInput(events);
    platform.SetFrameLimit(frames);
    RunStage(*game);
  }
  HeadlessPlatform platform;
  std::unique_ptr<Game> game = std::make_unique<Game>();
};

TEST(ReplayRun, ARecordedRunIsKeptAndPlaysBackToTheSameEndAtAnotherRate) {
  ScratchDir dir;
  Replay recorded;
  HeadlessRun rec(144);
  rec.game->shell.save_dir = dir.path();
  rec.game->replay.out = &recorded;
  rec.game->replay.keep_last = true;
  rec.game->random.seed = 4242;
  SetUpNewGame(*rec.game, 2);
  rec.game->player.main_power = 9;
  rec.game->score.stage_scores[0] = 5000;
  rec.game->shell.stage_index = 1;
  // Fire, weave, pause with Esc and continue, lose the focus (the pause
  // again), continue; the window closes at frame 900.
  rec.Play("0 +z\n100 +left\n180 -left\n180 +right\n300 -right\n400 +esc\n401 -esc\n"
           "410 -z\n420 +z\n500 unfocus\n520 -z\n530 +z\n",
           900);
  const uint32_t updates = uint32_t(recorded.words.size());
  EXPECT_GT(updates, 2000u);
  EXPECT_EQ(recorded.end.updates, updates);
  EXPECT_EQ(recorded.end.how, kReplayWindowClosed);
  EXPECT_EQ(recorded.start.seed, 4242u);
  EXPECT_EQ(recorded.start.ship_type, 2);
  EXPECT_EQ(recorded.start.stage_index, 1);
  EXPECT_EQ(recorded.start.main_power, 9);
  EXPECT_EQ(recorded.start.display_hz, 144);
  EXPECT_EQ(recorded.checks.size(), (updates - 1) / kReplayCheckEvery);
  int escapes = 0, focus = 0;
  for (uint16_t w : recorded.words) {
    escapes += (w & kReplayEsc) != 0;
    focus += (w & kReplayFocusLoss) != 0;
  }
  EXPECT_GT(escapes, 0);
  EXPECT_EQ(focus, 1);

  Replay kept;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(dir / kLastReplayFile, kept, error)) << error;
  EXPECT_EQ(kept.words, recorded.words);

  // Played back on a 60 Hz display, with other keys pressed meanwhile.
  HeadlessRun play(60);
  ApplyReplayStart(*play.game, kept.start);
  SetTimeStep(*play.game, kept.start.display_hz);
  play.game->replay.in = &kept;
  play.Play("0 +x\n50 +esc\n", 100000);
  const ReplayDeck& d = play.game->replay;
  EXPECT_TRUE(d.ran_out);
  EXPECT_EQ(d.next, kept.words.size());
  EXPECT_EQ(d.diverged_at, 0u);
  EXPECT_EQ(TotalScore(*play.game), kept.end.score);
  EXPECT_EQ(play.game->player.player_x, rec.game->player.player_x);
  EXPECT_EQ(play.game->frame.pause_state, rec.game->frame.pause_state);

  // One word changed: the playback says from when it went its own way.
  Replay changed = kept;
  for (size_t i = 700; i < 1000; ++i) changed.words[i] = pad::kLeft;
  HeadlessRun off(60);
  ApplyReplayStart(*off.game, changed.start);
  SetTimeStep(*off.game, changed.start.display_hz);
  off.game->replay.in = &changed;
  off.Play("", 100000);
  EXPECT_EQ(off.game->replay.diverged_at, 720u);  // the first check after update 700
}

}  // namespace
