/*
 * Records a stage run's input as one 16-bit word per update, or feeds such words back in place of
 * the live input, and converts a recording to and from a checksummed file. BeginReplayRun captures
 * or restores the start state; then TakeFocusLossForReplay and ReplayPadWord work through
 * ReplayDeck, and EndReplayRun closes a recording and may write it out. Playback takes precedence
 * when both `in` and `out` are set. EncodeReplay and DecodeReplay must walk the same fields in the
 * same order, since nothing in the file labels them.
 */
#include "shell/replay.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/regular_file.h"
#include "shell/game.h"
#include "shell/game_setup.h"

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'O', 'R', 'V', 'R', 'E', 'P', 'L', 'Y'};
constexpr uint16_t kFormat = 1;
// The magic sits at offset 0, the format at 8, the CRC at 10 and the body starts at 14.
constexpr size_t kHeaderBytes = 8 + 2 + 4;  // magic, format, CRC-32 of the rest
// An hour of play at 1000 Hz is 10.8 million updates (a stage takes minutes);
// a file claiming more, or larger than this, is not one of ours.
constexpr uint32_t kMaxUpdates = 20'000'000;
constexpr size_t kMaxFileBytes = 64u << 20;

// Appends values with the lowest byte first whatever the machine's own order: U16(0x0102) gives
// the bytes 02 01.
class Writer {
 public:
  void U8(uint32_t v) { bytes.push_back(uint8_t(v)); }
  void U16(uint32_t v) { Le(v, 2); }
  void U32(uint32_t v) { Le(v, 4); }
  void I32(int32_t v) { Le(uint32_t(v), 4); }
  // Stores the bit pattern, low half first, so the display rate comes back exactly and the time
  // step does not drift from the recorded one.
  void F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    Le(uint32_t(bits), 4);
    Le(uint32_t(bits >> 32), 4);
  }
  std::vector<uint8_t> bytes;

 private:
  void Le(uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  }
};

// Reads back what Writer wrote. A read past the end yields 0 and clears ok_, which is not set
// again, so DecodeReplay can read a batch of fields and test ok() once after it.
class Reader {
 public:
  Reader(const uint8_t* p, size_t n) : p_(p), left_(n) {}
  bool ok() const { return ok_; }
  size_t left() const { return left_; }
  uint32_t U8() { return Take(1); }
  uint32_t U16() { return Take(2); }
  uint32_t U32() { return Take(4); }
  int32_t I32() { return int32_t(Take(4)); }
  // n must not exceed left(); DecodeReplay compares packed_bytes with it beforehand.
  void Skip(size_t n) {
    p_ += n;
    left_ -= n;
  }
  double F64() {
    // Both halves are held in 64 bits, because shifting a 32-bit value by 32 is undefined.
    const uint64_t lo = Take(4), hi = Take(4);
    const uint64_t bits = lo | hi << 32;
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
  }

 private:
  uint32_t Take(int n) {
    if (left_ < size_t(n)) {
      ok_ = false;
      return 0;
    }
    const uint32_t v = LittleEndian(p_, n);
    p_ += n;
    left_ -= size_t(n);
    return v;
  }
  const uint8_t* p_;
  size_t left_;
  bool ok_ = true;
};

// The inner call with Z_NULL yields zlib's starting value, and the outer one runs the bytes
// through it.
uint32_t Crc(const uint8_t* p, size_t n) {
  return uint32_t(crc32(crc32(0L, Z_NULL, 0), p, uInt(n)));
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The start values the game can begin a stage with; anything else would
// index outside the game's tables.
bool StartIsPossible(const ReplayStart& s) {
  // A display_hz that is not a number fails both comparisons, so it is refused as well.
  bool ok = InRange(s.stage_index, 0, 4) && InRange(s.ship_type, 0, 2) &&
            InRange(s.difficulty, -1, 6) && s.beat_machine <= 1 && s.invulnerable <= 1 &&
            s.display_hz >= 30 &&
            s.display_hz <= 1000 && s.lives <= 99 && InRange(s.bomb_stock, 0, 99) &&
            InRange(s.main_power, 0, 99) && InRange(s.sub_power, 0, 99) &&
            InRange(s.main_level, 0, 8) && InRange(s.sub_level, 0, 8) && s.shot_mode <= 1 &&
            InRange(s.shot_code, 0, 255) && InRange(s.total_score, 0, 999'999'999);
  for (int a : s.pad_assign) ok = ok && InRange(a, 1, 10);
  for (int v : s.stage_scores) ok = ok && InRange(v, 0, 999'999'999);
  return ok;
}

// A check is taken before every kReplayCheckEvery-th update after the first.
uint32_t ChecksFor(uint32_t updates) { return updates == 0 ? 0 : (updates - 1) / kReplayCheckEvery; }

// The records a run carries over, in file order.
template <typename F>
void ForEachCarried(Game& game, F&& f) {
  // The records are handed over as raw bytes, so each must stay plain data that a byte copy can
  // restore. This order is the layout of Replay::carried. The random seed is not among them; it
  // travels in ReplayStart.
  f(&game.player, sizeof game.player);
  f(&game.score, sizeof game.score);
  f(&game.shots, sizeof game.shots);
  f(&game.laser, sizeof game.laser);
  f(&game.bomb, sizeof game.bomb);
  f(&game.effects, sizeof game.effects);
  f(&game.stage, sizeof game.stage);
  f(&game.items, sizeof game.items);
  f(&game.wrecks, sizeof game.wrecks);
  f(&game.hud, sizeof game.hud);
  f(&game.frame, sizeof game.frame);
  f(&game.beat_ring, sizeof game.beat_ring);
  f(&game.input, sizeof game.input);
  f(&game.enemies, sizeof game.enemies);
  f(&game.bullets, sizeof game.bullets);
}

// Adds up the record sizes over a throwaway Game, which ForEachCarried needs to visit. The static
// keeps the sum, so that Game is built once.
size_t CarriedBytesOnce() {
  static const size_t bytes = [] {
    auto game = std::make_unique<Game>();
    size_t n = 0;
    ForEachCarried(*game, [&n](void*, size_t size) { n += size; });
    return n;
  }();
  return bytes;
}

std::vector<uint8_t> TakeCarried(Game& game) {
  std::vector<uint8_t> bytes;
  bytes.reserve(ReplayCarriedBytes());
  ForEachCarried(game, [&bytes](void* p, size_t size) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + size);
  });
  return bytes;
}

// Lays the block back over the records in the order TakeCarried wrote them. A block of another
// size changes nothing, because its offsets would not match the records.
void RestoreCarried(Game& game, const std::vector<uint8_t>& bytes) {
  if (bytes.size() != ReplayCarriedBytes()) return;
  // The player's own tables and this process's picture handle stay.
  auto tables = std::make_unique<ScoreRecord>(game.score);
  const int capture = game.frame.pause_capture;
  size_t at = 0;
  ForEachCarried(game, [&](void* p, size_t size) {
    std::memcpy(p, bytes.data() + at, size);
    at += size;
  });
  // The loop overwrote the whole ScoreRecord, so the parts to keep go back after it.
  std::memcpy(game.score.score_tables, tables->score_tables, sizeof tables->score_tables);
  std::memcpy(game.score.sys_bytes, tables->sys_bytes, sizeof tables->sys_bytes);
  game.frame.pause_capture = capture;
}

// FNV-1a: each byte is xored in, then the hash is multiplied, wrapping at 32 bits. Passing one
// result in as the next h chains several values into one hash.
uint32_t Fnv(uint32_t h, const void* data, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

}  // namespace

size_t ReplayCarriedBytes() { return CarriedBytesOnce(); }

std::vector<uint8_t> EncodeReplay(const Replay& r) {
  Writer w;
  const ReplayStart& s = r.start;
  w.U8(s.stage_index);
  w.U8(s.ship_type);
  // A difficulty of -1 is stored as 255, and the cast through int8_t in DecodeReplay turns it back
  // into -1.
  w.U8(uint8_t(s.difficulty));
  w.U8(s.beat_machine);
  w.U8(s.invulnerable);
  w.F64(s.display_hz);
  w.U32(s.seed);
  for (int32_t a : s.pad_assign) w.I32(a);
  w.U8(s.lives);
  w.I32(s.bomb_stock);
  w.I32(s.main_power);
  w.I32(s.sub_power);
  w.I32(s.main_level);
  w.I32(s.sub_level);
  w.U8(s.shot_mode);
  w.I32(s.shot_code);
  for (int32_t v : s.stage_scores) w.I32(v);
  w.I32(s.total_score);
  // The carried records, deflated: mostly empty tables.
  uLongf packed_bytes = compressBound(uLong(r.carried.size()));
  std::vector<uint8_t> packed(packed_bytes);
  // packed_bytes goes in as the buffer's capacity and comes out as the bytes used, so the insert
  // below takes just that part of `packed`.
  if (compress2(packed.data(), &packed_bytes, r.carried.data(), uLong(r.carried.size()), 9) != Z_OK)
    packed_bytes = 0;
  w.U32(uint32_t(r.carried.size()));
  w.U32(uint32_t(packed_bytes));
  w.bytes.insert(w.bytes.end(), packed.begin(), packed.begin() + long(packed_bytes));
  w.U32(r.end.updates);
  w.U8(r.end.how);
  w.I32(r.end.score);
  // The words as runs: (word, how many times).
  std::vector<std::pair<uint16_t, uint32_t>> runs;
  // A hundred words of 0 followed by five of 0x10 become two runs, (0, 100) and (0x10, 5): 12
  // bytes in the file instead of 210.
  for (uint16_t word : r.words) {
    if (!runs.empty() && runs.back().first == word)
      ++runs.back().second;
    else
      runs.emplace_back(word, 1);
  }
  w.U32(uint32_t(runs.size()));
  for (auto [word, count] : runs) {
    w.U16(word);
    w.U32(count);
  }
  w.U32(uint32_t(r.checks.size()));
  for (uint32_t c : r.checks) w.U32(c);

  std::vector<uint8_t> out(kMagic, kMagic + 8);
  out.push_back(uint8_t(kFormat));
  out.push_back(uint8_t(kFormat >> 8));
  // The CRC covers the body alone, so the body has to be complete before the header is made. The
  // reader compares the magic and the format directly.
  const uint32_t crc = Crc(w.bytes.data(), w.bytes.size());
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(crc >> (8 * i)));
  out.insert(out.end(), w.bytes.begin(), w.bytes.end());
  return out;
}

// Tests the magic, the header length, the format and the checksum before it reads a field, so the
// reason names the first thing that is wrong. The fields go into a local Replay that is moved out
// at the very end, so a refused file leaves the caller's `replay` as it was.
bool DecodeReplay(const std::vector<uint8_t>& bytes, Replay& replay, std::string& error) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 8) != 0) {
    error = "not an Orvanta replay";
    return false;
  }
  if (bytes.size() < kHeaderBytes) {
    error = "cut short: the file ends inside its header";
    return false;
  }
  const uint32_t format = LittleEndian(bytes.data() + 8, 2);
  if (format != kFormat) {
    error = "a replay of format " + std::to_string(format) + ", made by another version of the "
            "game (this one plays format " + std::to_string(kFormat) + ")";
    return false;
  }
  const uint8_t* body = bytes.data() + kHeaderBytes;
  const size_t body_bytes = bytes.size() - kHeaderBytes;
  if (Crc(body, body_bytes) != LittleEndian(bytes.data() + 10, 4)) {
    error = "damaged: its checksum does not match its contents";
    return false;
  }
  Reader in(body, body_bytes);
  Replay r;
  ReplayStart& s = r.start;
  s.stage_index = uint8_t(in.U8());
  s.ship_type = uint8_t(in.U8());
  s.difficulty = int8_t(uint8_t(in.U8()));
  s.beat_machine = uint8_t(in.U8());
  s.invulnerable = uint8_t(in.U8());
  s.display_hz = in.F64();
  s.seed = in.U32();
  for (int32_t& a : s.pad_assign) a = in.I32();
  s.lives = uint8_t(in.U8());
  s.bomb_stock = in.I32();
  s.main_power = in.I32();
  s.sub_power = in.I32();
  s.main_level = in.I32();
  s.sub_level = in.I32();
  s.shot_mode = uint8_t(in.U8());
  s.shot_code = in.I32();
  for (int32_t& v : s.stage_scores) v = in.I32();
  s.total_score = in.I32();
  const uint32_t carried_bytes = in.U32(), packed_bytes = in.U32();
  // packed_bytes comes from the file, so it is held against the bytes left before uncompress and
  // Skip use it as a length.
  if (!in.ok() || packed_bytes > in.left()) {
    error = "cut short: the file ends inside its start";
    return false;
  }
  // RestoreCarried accepts exactly this size, and testing it before the resize also keeps the file
  // from choosing how much is allocated.
  if (carried_bytes != ReplayCarriedBytes()) {
    error = "made by another build of the game (its records differ from this one's)";
    return false;
  }
  r.carried.resize(carried_bytes);
  uLongf unpacked = carried_bytes;
  // body_bytes - in.left() is how far the reader has come, which is where the packed bytes begin.
  // `unpacked` goes in as the room available and comes out as the length written, so a block that
  // unpacks too short is refused too.
  if (uncompress(r.carried.data(), &unpacked, body + (body_bytes - in.left()), packed_bytes) != Z_OK ||
      unpacked != carried_bytes) {
    error = "damaged: its start does not unpack";
    return false;
  }
  in.Skip(packed_bytes);
  r.end.updates = in.U32();
  r.end.how = uint8_t(in.U8());
  r.end.score = in.I32();
  const uint32_t runs = in.U32();
  if (!in.ok()) {
    error = "cut short: the file ends inside its start";
    return false;
  }
  // The limit on end.updates must be tested before the reserve below, which allocates two bytes
  // for each update.
  if (!StartIsPossible(s) || r.end.how > kReplayWindowClosed || r.end.updates > kMaxUpdates) {
    error = "it holds a start the game cannot have";
    return false;
  }
  // Each run takes 6 bytes: a count beyond the file is refused before
  // anything is allocated for it.
  if (runs > in.left() / 6) {
    error = "cut short: it claims more input than it holds";
    return false;
  }
  r.words.reserve(r.end.updates);
  for (uint32_t i = 0; i < runs; ++i) {
    const uint16_t word = uint16_t(in.U16());
    const uint32_t count = in.U32();
    // The words never outnumber end.updates, so the subtraction cannot wrap. With 300 updates and
    // 200 words so far, a count of 100 fits and 101 is refused before the insert. An empty run is
    // refused because the encoder makes none.
    if (count == 0 || count > r.end.updates - r.words.size()) {
      error = "its input does not add up to the " + std::to_string(r.end.updates) +
              " updates it says the run took";
      return false;
    }
    r.words.insert(r.words.end(), count, word);
  }
  const uint32_t checks = in.U32();
  // The loop stops too many words, and this catches too few. A run of 180 updates has no check,
  // 181 has one and 361 has two. The bytes left must be exactly those checks, so nothing may trail
  // behind them.
  if (!in.ok() || r.words.size() != r.end.updates || checks != ChecksFor(r.end.updates) ||
      in.left() != size_t(checks) * 4) {
    error = "its input and its checks do not match the run's length";
    return false;
  }
  r.checks.resize(checks);
  for (uint32_t& c : r.checks) c = in.U32();
  replay = std::move(r);
  return true;
}

bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error) {
  std::error_code ec;
  const fs::path target(path);
  // create_directories also returns false when the folder already exists, so the error code
  // decides and not the result.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (ec) {
    error = "cannot create " + target.parent_path().string() + ": " + ec.message();
    return false;
  }
  const std::vector<uint8_t> bytes = EncodeReplay(replay);
  return WriteWholeFile(path, bytes.data(), bytes.size(), error);
}

bool ReadReplayFile(const std::string& path, Replay& replay, std::string& error) {
  std::vector<uint8_t> bytes;
  // The extra byte lets the size test below tell a file over the limit from one exactly at it.
  if (ReadRegularFile(path, kMaxFileBytes + 1, bytes, error) != FileRead::kRead) return false;
  if (bytes.size() > kMaxFileBytes) {
    error = "larger than any replay";
    return false;
  }
  return DecodeReplay(bytes, replay, error);
}

// Hashes the chosen values one after another from FNV's usual starting value. Which fields are
// mixed and in what order is part of what the stored checks mean: change either, and earlier
// recordings are reported as diverging.
uint32_t ReplayCheckWord(const Game& game) {
  uint32_t h = 2166136261u;
  auto mix = [&h](const auto& v) { h = Fnv(h, &v, sizeof v); };
  mix(game.score.stage_score);
  mix(game.player.player_x);
  mix(game.player.player_y);
  mix(game.player.lives);
  mix(game.player.bomb_stock);
  mix(game.player.main_power);
  mix(game.player.sub_power);
  mix(game.stage.scroll_distance);
  mix(game.random.seed);
  return h;
}

// Runs the ordinary set-up first, so flags and timers start as in a new game, then writes the
// recorded values over its defaults. The other order would lose them. The seed is put in by
// BeginReplayRun.
void ApplyReplayStart(Game& game, const ReplayStart& s) {
  game.shell.difficulty = s.difficulty;
  if (s.beat_machine) {
    SetUpBeatMachine(game, s.stage_index);
    // SetUpBeatMachine has just forced the difficulty to 2, so the recorded one goes in again.
    game.shell.difficulty = s.difficulty;
  } else {
    SetUpNewGame(game, s.ship_type);
    game.shell.stage_index = int8_t(s.stage_index);
  }
  Player& pl = game.player;
  pl.lives = s.lives;
  pl.bomb_stock = s.bomb_stock;
  pl.main_power = s.main_power;
  pl.sub_power = s.sub_power;
  pl.main_level = s.main_level;
  pl.sub_level = s.sub_level;
  pl.shot_mode = s.shot_mode;
  pl.shot_code = s.shot_code;
  std::copy(std::begin(s.stage_scores), std::end(s.stage_scores), game.score.stage_scores);
  game.score.total_score = s.total_score;
  game.shell.invulnerable = s.invulnerable != 0;
  std::copy(std::begin(s.pad_assign), std::end(s.pad_assign), game.input.pad_assign);
  // The action masks are derived from pad_assign, so this has to follow the copy.
  ApplyPadAssignment(game);
}

// For playback, rewinds the deck and restores the recorded state; for recording, empties *out and
// captures the same state. With neither pointer set it does nothing, and the run reads live input.
void BeginReplayRun(Game& game) {
  ReplayDeck& d = game.replay;
  if (d.in) {
    d.next = 0;
    d.ran_out = false;
    d.diverged_at = 0;
    // The carried block does not hold the random generator, so its seed is restored separately.
    game.random.seed = d.in->start.seed;
    RestoreCarried(game, d.in->carried);
    return;
  }
  if (!d.out) return;
  Replay& r = *d.out;
  r = Replay{};
  ReplayStart& s = r.start;
  const Player& pl = game.player;
  s.stage_index = uint8_t(game.shell.stage_index);
  s.ship_type = uint8_t(pl.ship_type);
  s.difficulty = int8_t(game.shell.difficulty);
  s.beat_machine = uint8_t(game.shell.beat_machine);
  s.invulnerable = game.shell.invulnerable ? 1 : 0;
  s.display_hz = game.shell.display_hz;
  s.seed = game.random.seed;
  std::copy(std::begin(game.input.pad_assign), std::end(game.input.pad_assign), s.pad_assign);
  s.lives = pl.lives;
  s.bomb_stock = pl.bomb_stock;
  s.main_power = pl.main_power;
  s.sub_power = pl.sub_power;
  s.main_level = pl.main_level;
  s.sub_level = pl.sub_level;
  s.shot_mode = pl.shot_mode;
  s.shot_code = pl.shot_code;
  std::copy(std::begin(game.score.stage_scores), std::end(game.score.stage_scores), s.stage_scores);
  s.total_score = game.score.total_score;
  r.carried = TakeCarried(game);
  d.recording = true;
  d.focus_pending = false;
}

// In playback, looks at the word the next ReplayPadWord will consume without moving `next`, so it
// must be called before that. While recording, the live answer waits in focus_pending until
// ReplayPadWord puts it into its word.
bool TakeFocusLossForReplay(Game& game) {
  ReplayDeck& d = game.replay;
  const bool live = game.platform->TakeFocusLoss();
  if (d.in) {
    if (d.next >= d.in->words.size()) {
      d.ran_out = true;
      return false;
    }
    return (d.in->words[d.next] & kReplayFocusLoss) != 0;
  }
  if (d.recording) d.focus_pending = live;
  return live;
}

// Consumes one word per call in playback, or appends one while recording, so it must be called
// exactly once per update. In playback the live pad and Esc are ignored; once the words run out,
// it reports no input. With no replay active the live values pass straight through.
int ReplayPadWord(Game& game, int live_pad, bool live_esc, bool* esc) {
  ReplayDeck& d = game.replay;
  if (d.in) {
    const std::vector<uint16_t>& words = d.in->words;
    if (d.next >= words.size()) {
      d.ran_out = true;
      *esc = false;
      return 0;
    }
    // Compares before the word is used, the same moment at which the recorder took its check:
    // `next` at 180 goes with checks[0], at 360 with checks[1]. The first mismatch is kept, since
    // the states after it can be expected to differ too.
    if (d.next > 0 && d.next % kReplayCheckEvery == 0 && d.diverged_at == 0) {
      const size_t k = d.next / kReplayCheckEvery - 1;
      if (k < d.in->checks.size() && d.in->checks[k] != ReplayCheckWord(game))
        d.diverged_at = uint32_t(d.next);
    }
    const uint16_t word = words[d.next++];
    *esc = (word & kReplayEsc) != 0;
    return word & 0x3FFF;
  }
  *esc = live_esc;
  if (d.recording) {
    Replay& r = *d.out;
    // With 180 words stored, the update about to run is the 181st, so checks[0] describes the
    // state just before it. Moving this below the push_back would shift every check by one update.
    if (!r.words.empty() && r.words.size() % kReplayCheckEvery == 0)
      r.checks.push_back(ReplayCheckWord(game));
    // The low 14 bits hold the pad, bit 14 Esc and bit 15 the focus loss. The flag is cleared
    // afterwards, so one loss marks a single word.
    r.words.push_back(uint16_t((live_pad & 0x3FFF) | (live_esc ? kReplayEsc : 0) |
                               (d.focus_pending ? kReplayFocusLoss : 0)));
    d.focus_pending = false;
  }
  return live_pad;
}

// Returns at once unless a recording is open, so playing a replay back does not rewrite the kept
// file.
void EndReplayRun(Game& game, bool window_closed) {
  ReplayDeck& d = game.replay;
  if (!d.recording) return;
  d.recording = false;
  Replay& r = *d.out;
  r.end.updates = uint32_t(r.words.size());
  r.end.how = window_closed ? kReplayWindowClosed : kReplayEndedRun;
  r.end.score = TotalScore(game);
  // `r` still refers to the finished Replay, so it can be written below. Later runs find no `out`
  // in BeginReplayRun and go unrecorded.
  if (d.first_only) d.out = nullptr;
  if (!d.keep_last || game.shell.save_dir.empty()) return;
  const std::string path = (fs::path(game.shell.save_dir) / kLastReplayFile).string();
  std::string error;
  // A failed write is reported and nothing more: the run is over, and the recording remains in
  // memory.
  if (!WriteReplayFile(path, r, error))
    std::fprintf(stderr, "Orvanta: cannot keep the replay %s: %s\n", path.c_str(), error.c_str());
}
