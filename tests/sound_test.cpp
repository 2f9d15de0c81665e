// Sound handles on SDL2_mixer's silent dummy driver: loading, playing once and
// looped, the three buffers a handle plays in turn, stopping and releasing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/headless_platform.h"
#include "test_files.h"

namespace {

class Sounds : public testing::Test {
 protected:
  void SetUp() override {
    WriteWav(dir / "wav/short.wav", 40);
    WriteWav(dir / "wav/long.wav", 3000, 22050, 1);
    p.PlatformInit();
  }
  // The dummy driver consumes audio in real time, so a finished sound is
  // noticed by polling for a while rather than after a fixed wait.
  bool StopsWithin(int handle, int ms) {
    for (int waited = 0; waited < ms; waited += 10) {
      if (!p.IsSoundPlaying(handle)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !p.IsSoundPlaying(handle);
  }
  ScratchDir dir;
  HeadlessPlatform p{dir.path()};
};

TEST_F(Sounds, OncePlaysToTheEndLoopKeepsGoingUntilStopped) {
  int once = p.LoadSound("wav\\short.wav", 3);
  int loop = p.LoadSound("wav\\short.wav", 3);
  ASSERT_GE(once, 0);
  ASSERT_GE(loop, 0);
  EXPECT_EQ(p.IsSoundPlaying(once), 0);
  p.PlaySoundHandle(once, kPlayOnce, 1);
  p.PlaySoundHandle(loop, kPlayLoop, 1);
  EXPECT_EQ(p.IsSoundPlaying(once), 1);
  EXPECT_TRUE(StopsWithin(once, 3000));
  EXPECT_EQ(p.IsSoundPlaying(loop), 1) << "a looped sound outlives its length";
  p.StopSoundHandle(loop);
  EXPECT_EQ(p.IsSoundPlaying(loop), 0);
}

TEST_F(Sounds, ThreeBuffersOverlapAndStopTogether) {
  int h = p.LoadSound("wav\\long.wav", 3);
  int other = p.LoadSound("wav\\long.wav", 3);
  ASSERT_GE(h, 0);
  for (int i = 0; i < 4; ++i) p.PlaySoundHandle(h, kPlayOnce, 1);  // the fourth reuses buffer one
  p.PlaySoundHandle(other, kPlayOnce, 1);
  EXPECT_EQ(p.IsSoundPlaying(h), 1);
  p.StopSoundHandle(h);
  EXPECT_EQ(p.IsSoundPlaying(h), 0) << "stop silences every buffer";
  EXPECT_EQ(p.IsSoundPlaying(other), 1) << "stopping one sound never cuts another";
  p.StopSoundHandle(other);
}

TEST_F(Sounds, ReleasedAndFailedHandlesPlayNothing) {
  int h = p.LoadSound("wav\\long.wav", 3);
  p.PlaySoundHandle(h, kPlayLoop, 1);
  p.ReleaseSound(h);
  EXPECT_EQ(p.IsSoundPlaying(h), 0);
  EXPECT_EQ(p.PlaySoundHandle(h, kPlayOnce, 1), -1);
  int again = p.LoadSound("wav\\long.wav", 3);
  EXPECT_NE(again, h) << "handles are not reused";

  WriteText(dir / "wav/broken.wav", "RIFF nonsense");
  for (const char* file : {"wav\\missing.wav", "wav\\broken.wav"}) {
    testing::internal::CaptureStderr();
    int bad = p.LoadSound(file, 3);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bad, -1) << file;
    EXPECT_NE(err.find(file), std::string::npos) << err;
    EXPECT_EQ(p.PlaySoundHandle(bad, kPlayOnce, 1), -1);
    EXPECT_EQ(p.IsSoundPlaying(bad), 0);
    p.StopSoundHandle(bad);
    p.ReleaseSound(bad);
  }
}

}  // namespace

namespace {

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file that is not a sound the game can play fails as a handle of -1 with
// one line naming it and saying why in words (not SDL's "Parameter 'src' is
// invalid"), and quickly: a 1 Hz header once made 4 MB decode for seconds
// into over a gigabyte, and a data chunk claiming 3.5 GB in a few bytes had
// that much allocated.
TEST_F(Sounds, RefusesWhatIsNotASoundTheGameCanPlay) {
  WriteWav(dir / "wav/one_hz.wav", 1'000'000'000, 1, 2);
  WriteText(dir / "wav/words.wav", "just some words, no RIFF at all");
  WriteWav(dir / "wav/claims.wav", 1);
  std::vector<uint8_t> claims = ReadFileBytes(dir / "wav/claims.wav");
  claims[40] = 0xB8, claims[41] = 0x01, claims[42] = 0x07, claims[43] = 0xD0;  // 3.5 GB of samples
  WriteBytes(dir / "wav/claims.wav", claims);
  std::filesystem::create_directories(dir / "wav/folder.wav");
  ASSERT_EQ(mkfifo((dir / "wav/fifo.wav").c_str(), 0600), 0);
  struct Case {
    const char* file;
    const char* reason;
  } cases[] = {
      {"wav\\missing.wav", "No such file"},
      {"wav\\one_hz.wav", "1 Hz"},
      {"wav\\words.wav", "not a WAVE file"},
      {"wav\\claims.wav", "claims 3490120120 bytes"},
      {"wav\\folder.wav", "folder"},
      {"wav\\fifo.wav", "not a regular file"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(p.LoadSound(c.file, 3), -1) << c.file;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

}  // namespace

namespace {

TEST(SoundVolumes, MusicAndEffectsEachTakeTheirOwnLoudness) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ScratchDir dir;
  WriteWav(dir / "wav/bgm3.wav", 40);
  WriteWav(dir / "wav/shot.wav", 40);
  struct Case {
    int music, effects;  // percent as set
    int music_mix, effects_mix;  // the mixer's 0..128
  } cases[] = {{100, 100, 128, 128}, {40, 70, 51, 89}, {0, 100, 0, 128}, {150, -5, 128, 0}};
  for (const Case& c : cases) {
    SoundBank bank;
    bank.SetVolumes(c.music, c.effects);
    const int music = bank.Load(dir / "wav/bgm3.wav", "wav\\bgm3.wav", 1);
    const int effect = bank.Load(dir / "wav/shot.wav", "wav\\shot.wav", 3);
    EXPECT_EQ(bank.Volume(music), c.music_mix) << c.music;
    EXPECT_EQ(bank.Volume(effect), c.effects_mix) << c.effects;
  }
}

}  // namespace
