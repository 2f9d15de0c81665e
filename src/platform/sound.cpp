#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

namespace {
constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;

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
  if (!open_) return -1;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    std::fprintf(stderr, "Orvanta: cannot load sound %s (%s): %s\n", game_name, path.c_str(),
                 Mix_GetError());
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
