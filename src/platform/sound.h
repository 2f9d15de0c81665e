// Sound handles on SDL2_mixer: one decoded chunk per handle, each handle
// owning its own three mixer channels (the play buffers), so a sound can
// overlap itself and stopping one sound never cuts another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

class SoundBank {
 public:
  SoundBank() = default;
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Opens the mixer on the default audio device; when there is none (a
  // machine without sound, a CI runner) says so once and reopens it on SDL's
  // silent "dummy" driver so everything still loads and plays.
  void Open();
  void Close();

  // Loudness in percent (0..100) of the music tracks (the game's "wav\bgm"
  // files) and of every other sound, for the sounds loaded from then on.
  void SetVolumes(int music_percent, int effects_percent);
  // Loads a WAVE file into a new handle at the music's or the effects'
  // loudness; -1 after saying on stderr why not.
  int Load(const std::string& path, const char* game_name, int buffers);
  // Frees the buffer the loads read files into (it is made again by the
  // next load).
  void ReleaseFileBuffer() { std::vector<uint8_t>().swap(file_bytes_); }
  // The mixer's loudness of a handle's sound (0..128), or -1 for no sound.
  int Volume(int handle);
  // The same for a whole file held in memory; -1 with a one-line reason in
  // error when it is not a WAVE file the game can play.
  int LoadWave(const std::vector<uint8_t>& bytes, int buffers, std::string& error);
  int Play(int handle, int type);
  void Stop(int handle);
  void Release(int handle);
  bool IsPlaying(int handle);

 private:
  struct Slot {
    Mix_Chunk* chunk = nullptr;
    std::vector<int> channels;
    size_t next = 0;
  };
  Slot* Find(int handle);
  std::vector<int> TakeChannels(int count);

  bool open_ = false;
  bool failed_ = false;
  std::vector<Slot> slots_;
  // The file being loaded, kept from one load to the next: a fresh buffer
  // for each track cost more than reading it.
  std::vector<uint8_t> file_bytes_;
  std::vector<int> free_channels_;
  int channel_count_ = 0;
  int music_volume_ = 128;  // the mixer's scale, 0..128
  int effects_volume_ = 128;
};
