// Replays: a stage run kept as the input words it read, one per update, with
// everything the run starts from (stage, ship, difficulty, the time step,
// the random seed, the ships, bombs, powers and scores carried in), so that
// playing the words back into the same start gives the same run: the game
// decides nothing from the clock or the pictures.
//
// The file is ours and small: a header with a magic, a format version and a
// CRC-32 of the rest; the start; how the run ended and its score; the words
// as runs of one word repeated (input changes a few times a second); and a
// check word of the game state every second of updates, so a playback that
// goes its own way can say from when. Nothing in a file is trusted before
// it is checked: a damaged, cut or foreign file is refused with the reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Game;

// Input word bits beyond the pad word's 14 (directions and buttons 1..10).
constexpr uint16_t kReplayEsc = 1u << 14;
constexpr uint16_t kReplayFocusLoss = 1u << 15;  // on the first update of the frame
// A check word every this many updates.
constexpr uint32_t kReplayCheckEvery = 180;

// How the recorded run ended.
enum : uint8_t { kReplayEndedRun = 0, kReplayWindowClosed = 1 };

struct ReplayStart {
  uint8_t stage_index = 0;  // 0..4
  uint8_t ship_type = 0;    // 0..2
  int8_t difficulty = 2;    // -1..6
  uint8_t beat_machine = 0;
  uint8_t invulnerable = 0; // the sim's test aid was on
  double display_hz = 60;   // the time step's rate
  uint32_t seed = 1;
  int32_t pad_assign[4] = {1, 2, 3, 4};
  uint8_t lives = 2;
  int32_t bomb_stock = 4;
  int32_t main_power = 1, sub_power = 1, main_level = 0, sub_level = 0;
  uint8_t shot_mode = 0;
  int32_t shot_code = 1;
  int32_t stage_scores[5] = {};
  int32_t total_score = 0;
};

struct ReplayEnd {
  uint32_t updates = 0;
  uint8_t how = kReplayEndedRun;
  int32_t score = 0;  // the game's total when the run ended
};

struct Replay {
  ReplayStart start;
  // Everything else a stage run starts from that the stage before it left
  // behind (the ship's trail and tilt, the score before the last extend,
  // shots and effects still flying, the beat ring ...): the game's own
  // records as they were once the run had reset, so a later stage plays
  // back exactly. Tied to this build's records; another build's is refused.
  std::vector<uint8_t> carried;
  ReplayEnd end;
  std::vector<uint16_t> words;      // one per update
  // The check word of the state before update k * kReplayCheckEvery, for
  // k = 1, 2, ... while such an update was run.
  std::vector<uint32_t> checks;
};

// The replay's place in the game: recording into `out`, or playing `in`.
struct ReplayDeck {
  Replay* out = nullptr;        // every stage run is recorded here when set
  const Replay* in = nullptr;   // the stage run plays this back when set
  bool keep_last = false;       // also write each recorded run to kLastReplayFile
  bool first_only = false;      // record the first stage run only
  bool recording = false;       // a run is being recorded into `out`
  size_t next = 0;              // the next word to play
  bool focus_pending = false;   // a focus loss to put into the next recorded word
  bool esc = false;             // the Esc bit of this update's word
  bool ran_out = false;         // playing, and every word has been played
  // Playing: the first update whose check word differed (0: none).
  uint32_t diverged_at = 0;
};

// The size of Replay::carried in this build.
size_t ReplayCarriedBytes();

std::vector<uint8_t> EncodeReplay(const Replay& replay);
// Fills `replay` from a file's bytes; false with the reason when they are
// not a whole, undamaged replay of this format.
bool DecodeReplay(const std::vector<uint8_t>& bytes, Replay& replay, std::string& error);

// Writes or reads a replay file; false with the reason.
bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error);
bool ReadReplayFile(const std::string& path, Replay& replay, std::string& error);

// Called by the stage run: the start of a recorded run (after its reset),
// the focus question of each frame, and the end of the run.
void BeginReplayRun(Game& game);
bool TakeFocusLossForReplay(Game& game);
void EndReplayRun(Game& game, bool window_closed);
// The input word of an update: played back, or read and recorded.
int ReplayPadWord(Game& game, int live_pad, bool live_esc, bool* esc);

// Sets the game up as the replay's run began: ship, difficulty, stage,
// carried-in ships, bombs, powers and scores, the seed and the buttons.
void ApplyReplayStart(Game& game, const ReplayStart& start);

// A check word of the state the replay follows: scores, ship, ships and
// bombs left, the scroll and the random generator.
uint32_t ReplayCheckWord(const Game& game);

// The save folder's file that keeps the last run's replay.
constexpr const char* kLastReplayFile = "replays/last.orvreplay";
