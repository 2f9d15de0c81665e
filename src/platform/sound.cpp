#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/regular_file.h"

namespace {
constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;

// The longest music track is under 30 MB; a file or a decoded sound beyond
// these is not one of the game's.
constexpr size_t kMaxWaveBytes = 64u << 20;
constexpr uint64_t kMaxDecodedBytes = 128u << 20;

// SDL allocates whatever length the format and data chunks claim, and the
// mixer converts every sound to 44.1 kHz 16-bit stereo when it loads it, so
// a small file can ask for gigabytes either way: those chunks must fit in
// the file, and the size the sound will take is worked out from them and
// refused before anything is decoded. Only WAVE files pass; the mixer would
// also decode other formats, whose size cannot be known first.
bool CheckWave(const std::vector<uint8_t>& b, std::string& error) {
  if (b.size() < 12 || !std::equal(b.data(), b.data() + 4, "RIFF") ||
      !std::equal(b.data() + 8, b.data() + 12, "WAVE")) {
    error = "not a WAVE file";
    return false;
  }
  const uint8_t* fmt = nullptr;
  uint64_t fmt_bytes = 0, data_bytes = 0;
  bool data_found = false;
  for (size_t at = 12; at + 8 <= b.size() && !data_found;) {
    const uint8_t* chunk = b.data() + at;
    const uint64_t length = LittleEndian(chunk + 4, 4), room = b.size() - at - 8;
    const bool is_fmt = std::equal(chunk, chunk + 4, "fmt ") && !fmt;
    data_found = std::equal(chunk, chunk + 4, "data");
    if ((is_fmt || data_found) && length > room) {
      error = "a chunk claims " + std::to_string(length) + " bytes where the file holds " +
              std::to_string(room);
      return false;
    }
    if (is_fmt) {
      fmt = chunk + 8;
      fmt_bytes = length;
    }
    if (data_found) data_bytes = length;
    at += 8 + length + (length & 1);
  }
  if (!fmt || fmt_bytes < 16 || !data_found) {
    error = "a WAVE file without its format or its samples";
    return false;
  }
  const uint64_t channels = LittleEndian(fmt + 2, 2), rate = LittleEndian(fmt + 4, 4), bits = LittleEndian(fmt + 14, 2);
  if (channels == 0 || rate == 0) {
    error = "a WAVE file with no channels or no sample rate";
    return false;
  }
  // Compressed formats hold at least 4 bits a sample.
  const uint64_t frames = data_bytes * 8 / (channels * std::max<uint64_t>(bits, 4));
  const uint64_t decoded = frames * 4 * kRate / rate;
  if (decoded > kMaxDecodedBytes) {
    error = "its " + std::to_string(frames) + " samples at " + std::to_string(rate) +
            " Hz would take " + std::to_string(decoded >> 20) + " MB once converted";
    return false;
  }
  return true;
}

bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}
}  // namespace

SoundBank::~SoundBank() { Close(); }

void SoundBank::Open() {
  if (open_ || failed_) return;
  if (!OpenMixer()) {
    std::fprintf(stderr, "Orvanta: no audio device (%s); playing silently\n", SDL_GetError());
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!OpenMixer()) {
      std::fprintf(stderr, "Orvanta: the silent audio driver failed too: %s\n", SDL_GetError());
      failed_ = true;
      return;
    }
  }
  Mix_AllocateChannels(0);
  channel_count_ = 0;
  open_ = true;
}

void SoundBank::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Slot& s : slots_)
    if (s.chunk) Mix_FreeChunk(s.chunk);
  slots_.clear();
  free_channels_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

std::vector<int> SoundBank::TakeChannels(int count) {
  std::vector<int> taken;
  while (int(taken.size()) < count && !free_channels_.empty()) {
    taken.push_back(free_channels_.back());
    free_channels_.pop_back();
  }
  if (int(taken.size()) < count) {
    int first = channel_count_;
    channel_count_ += count - int(taken.size());
    Mix_AllocateChannels(channel_count_);
    for (int c = first; c < channel_count_; ++c) taken.push_back(c);
  }
  return taken;
}

int SoundBank::Load(const std::string& path, const char* game_name, int buffers) {
  Open();
  if (!open_) return -1;  // Open has said why
  std::vector<uint8_t>& bytes = file_bytes_;
  std::string error;
  int handle = -1;
  if (ReadRegularFile(path, kMaxWaveBytes + 1, bytes, error) == FileRead::kRead) {
    if (bytes.size() > kMaxWaveBytes)
      error = "larger than any sound of the game";
    else
      handle = LoadWave(bytes, buffers, error);
  }
  if (handle < 0) {
    std::fprintf(stderr, "Orvanta: cannot load sound %s (%s): %s\n", game_name, path.c_str(),
                 error.c_str());
    return -1;
  }
  const bool music = std::strncmp(game_name, "wav\\bgm", 7) == 0;
  Mix_VolumeChunk(slots_[size_t(handle)].chunk, music ? music_volume_ : effects_volume_);
  return handle;
}

void SoundBank::SetVolumes(int music_percent, int effects_percent) {
  auto scale = [](int percent) { return std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100; };
  music_volume_ = scale(music_percent);
  effects_volume_ = scale(effects_percent);
}

int SoundBank::Volume(int handle) {
  Slot* s = Find(handle);
  return s ? Mix_VolumeChunk(s->chunk, -1) : -1;
}

int SoundBank::LoadWave(const std::vector<uint8_t>& bytes, int buffers, std::string& error) {
  Open();
  if (!open_) {
    error = "no mixer";
    return -1;
  }
  if (!CheckWave(bytes, error)) return -1;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  if (!chunk) {
    error = Mix_GetError();
    return -1;
  }
  Slot slot;
  slot.chunk = chunk;
  slot.channels = TakeChannels(buffers < 1 ? 1 : buffers);
  // Handles are never reused, so a stale handle can only ever play nothing.
  slots_.push_back(std::move(slot));
  return int(slots_.size()) - 1;
}

SoundBank::Slot* SoundBank::Find(int handle) {
  if (!open_ || handle < 0 || handle >= int(slots_.size())) return nullptr;
  Slot& s = slots_[size_t(handle)];
  return s.chunk ? &s : nullptr;
}

int SoundBank::Play(int handle, int type) {
  Slot* s = Find(handle);
  if (!s) return -1;
  int channel = s->channels[s->next];
  s->next = (s->next + 1) % s->channels.size();
  // Playing on a channel halts what it played, so the buffer starts from the top.
  return Mix_PlayChannel(channel, s->chunk, type == 3 ? -1 : 0) < 0 ? -1 : 0;
}

void SoundBank::Stop(int handle) {
  if (Slot* s = Find(handle))
    for (int c : s->channels) Mix_HaltChannel(c);
}

void SoundBank::Release(int handle) {
  Slot* s = Find(handle);
  if (!s) return;
  for (int c : s->channels) Mix_HaltChannel(c);
  Mix_FreeChunk(s->chunk);
  s->chunk = nullptr;
  free_channels_.insert(free_channels_.end(), s->channels.begin(), s->channels.end());
  s->channels.clear();
}

bool SoundBank::IsPlaying(int handle) {
  Slot* s = Find(handle);
  if (!s) return false;
  for (int c : s->channels)
    if (Mix_Playing(c) && Mix_GetChunk(c) == s->chunk) return true;
  return false;
}
