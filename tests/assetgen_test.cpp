// The asset generator: the files it wrote into the build folder (the splash
// logo and the ground map, read back the way the game reads them), its BMP
// and WAV writers and the colour-key rule (header-only, round-tripped through
// SDL's own decoders), and how the command fails.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "../tools/assetgen/core/alpha_rule.h"
#include "../tools/assetgen/core/bmp_writer.h"
#include "../tools/assetgen/core/wav_writer.h"
#include "art_probe.h"
#include "platform/bitmap_file.h"
#include "shell/ground_map.h"
#include "test_files.h"

namespace {

using assetgen::Rgb;

// A file that cannot be opened gives an empty vector rather than an error, so callers have to
// check the size before they index into the result.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Assembles four bytes with the lowest first, whatever the host's byte order. Each byte is widened
// before its shift, because a top byte of 0x80 or more would otherwise be shifted into the sign
// bit of an int. There is no bounds check: at + 3 must lie inside the vector.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
// The bytes are promoted to int, so the sum of both parts peaks at 65535 and the final cast loses
// nothing. As with Le32, the caller guarantees that at + 1 is in range.
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
  return uint16_t(b[at] | b[at + 1] << 8);
}

// ---- the generated tree ----------------------------------------------------

TEST(GeneratedSplashLogo, IsA512By256TwentyFourBitBottomUpBmp) {
  const std::vector<uint8_t> f = ReadFile(kBuildDir + "/bmp/corvane.bmp");
  // 54 is the 14-byte file header plus the 40-byte info header. This has to be an ASSERT, because
  // the fixed offsets read below reach up to byte 33 and would run off a shorter buffer.
  ASSERT_GE(f.size(), 54u) << "bmp/corvane.bmp is missing or truncated";
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(f[1], 'M');
  EXPECT_EQ(Le32(f, 2), f.size()) << "file size field";
  EXPECT_EQ(Le32(f, 10), 54u) << "pixel data offset";
  EXPECT_EQ(Le32(f, 14), 40u) << "BITMAPINFOHEADER size";
  // Width and height are signed fields in a BMP, and a negative height would mean top-down rows,
  // so both are compared as int32_t.
  EXPECT_EQ(int32_t(Le32(f, 18)), 512);
  EXPECT_EQ(int32_t(Le32(f, 22)), 256) << "positive height: bottom-up rows";
  EXPECT_EQ(Le16(f, 26), 1u) << "planes";
  EXPECT_EQ(Le16(f, 28), 24u) << "bits per pixel";
  EXPECT_EQ(Le32(f, 30), 0u) << "uncompressed";
  // A row is 512 * 3 = 1536 bytes, already a multiple of 4, so this size has no padding term: 54 +
  // 393216 = 393270 bytes.
  EXPECT_EQ(f.size(), 54u + 512u * 3u * 256u);
}

TEST(GeneratedSplashLogo, IsALogoOnPureWhiteWithNoTransparentHoles) {
  Image img;
  std::string error;
  ASSERT_TRUE(LoadBitmapFile(kBuildDir + "/bmp/corvane.bmp", img, error)) << error;
  ASSERT_EQ(img.w, 512);
  ASSERT_EQ(img.h, 256);
  constexpr uint32_t kWhite = 0xFFFFFFFFu;

  // The splash fades the picture in over a white screen, so its whole frame
  // must be white or the rectangle's edge would show.
  for (int x = 0; x < img.w; ++x) {
    ASSERT_EQ(img.Row(0)[x], kWhite) << "top edge, x " << x;
    ASSERT_EQ(img.Row(img.h - 1)[x], kWhite) << "bottom edge, x " << x;
  }
  for (int y = 0; y < img.h; ++y) {
    ASSERT_EQ(img.Row(y)[0], kWhite) << "left edge, y " << y;
    ASSERT_EQ(img.Row(y)[img.w - 1], kWhite) << "right edge, y " << y;
  }

  // Ink is any pixel that is not exactly white, however faint. The limit below is an eighth of the
  // picture: 512 * 256 / 8 = 16384 pixels.
  int ink = 0;
  int dark = 0;
  for (uint32_t p : img.px) {
    ASSERT_NE(p, 0u) << "pure black loads as transparent: a hole in the logo";
    if (p != kWhite) ++ink;
    // A plain sum of the three channels, from 0 to 765, with the alpha bits left out. Dark means
    // an average below 96 per channel: (90, 90, 100) sums to 280, under the limit of 288, and
    // counts.
    const int luma = int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
    if (luma < 3 * 96) ++dark;
  }
  // A real logo covers a good part of the picture and has a dark outline and
  // shading, not just a few faint pixels.
  EXPECT_GT(ink, img.w * img.h / 8);
  EXPECT_GT(dark, 2000);
}

TEST(GeneratedGroundMap, Holds960LinesOfTwentyCellsWithTheProbeCellSolid) {
  std::ifstream in(kBuildDir + "/mapdata/mapdata1.cl", std::ios::binary);
  ASSERT_TRUE(in) << "mapdata/mapdata1.cl is missing";
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // The + 1 is the newline that ends each row, the last one included. An exact match rules out
  // carriage returns or trailing text, and makes every index computed below valid.
  ASSERT_EQ(text.size(), size_t(kMapRows) * (kMapColumns + 1));
  for (int row = 0; row < kMapRows; ++row) {
    const size_t start = size_t(row) * (kMapColumns + 1);
    for (int column = 0; column < kMapColumns; ++column) {
      const char c = text[start + size_t(column)];
      ASSERT_TRUE(c == '0' || c == '1') << "row " << row << " column " << column;
    }
    ASSERT_EQ(text[start + kMapColumns], '\n') << "end of row " << row;
  }
  // Checked on the raw text first, so that a failure here points at the file, while a failure of
  // the reader check alone points at how the rows and columns are parsed.
  EXPECT_EQ(text[size_t(kMapProbeRow) * (kMapColumns + 1) + kMapProbeColumn], '1');

  // And the game's own reader sees the same cell solid.
  GroundMap map;
  ASSERT_TRUE(ReadGroundMap(kBuildDir + "/mapdata/mapdata1.cl", map));
  EXPECT_EQ(map.cells[kMapProbeRow][kMapProbeColumn], 1);
}

// ---- BMP writer --------------------------------------------------------------

// Every pixel different, no channel zero, so a swapped channel, a flipped row
// or a misplaced padding byte changes what comes back.
assetgen::Raster Pattern(int w, int h) {
  // The channel formulas must stay within a byte. The largest raster used here, 5 x 4, reaches red
  // 170 and green 170. Red would wrap from x = 7 (10 + 280) and green from y = 5 (20 + 250), so
  // wider or taller patterns need smaller steps.
  assetgen::Raster r(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      r.At(x, y) = Rgb{uint8_t(10 + 40 * x), uint8_t(20 + 50 * y), uint8_t(200 - 7 * (x + y))};
    }
  }
  return r;
}

TEST(BmpWriter, RoundTripsThroughSdlForEveryRowPadding) {
  // Widths 1..4 need 3, 2, 1 and 0 padding bytes per row.
  const struct {
    int w, h;
  } sizes[] = {{1, 1}, {2, 3}, {3, 2}, {4, 2}, {5, 4}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
    const assetgen::Raster in = Pattern(s.w, s.h);
    std::vector<uint8_t> bytes = assetgen::EncodeBmp24(in);
    // Rounds the three bytes per pixel up to a multiple of 4: width 1 gives (3 + 3) / 4 * 4 = 4,
    // width 4 stays at 12, and width 5 goes from 15 to 16.
    const size_t row_bytes = (size_t(s.w) * 3 + 3) / 4 * 4;
    EXPECT_EQ(bytes.size(), 54 + row_bytes * size_t(s.h));
    EXPECT_EQ(Le32(bytes, 34), row_bytes * size_t(s.h)) << "image size field";
    // Bottom-up: the first stored pixel is the bottom-left one, as B, G, R.
    const Rgb bottom_left = in.At(0, s.h - 1);
    EXPECT_EQ(bytes[54], bottom_left.b);
    EXPECT_EQ(bytes[55], bottom_left.g);
    EXPECT_EQ(bytes[56], bottom_left.r);

    // The stream reads straight from the vector's memory, so bytes must stay alive and unresized
    // until the load is done. The final 1 hands the stream to SDL, which closes it whether or not
    // the load succeeds.
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    // The conversion makes a separate surface with one known 32-bit layout, so pixels can be
    // compared as whole integers. The loaded surface is no longer needed after it and is freed
    // before the result is checked.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgb, nullptr) << SDL_GetError();
    ASSERT_EQ(rgb->w, s.w);
    ASSERT_EQ(rgb->h, s.h);
    for (int y = 0; y < s.h; ++y) {
      // Pitch is in bytes and may be larger than the width times 4, so the row address is worked
      // out on a byte pointer before the cast to 32-bit pixels.
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) +
                                                          size_t(y) * size_t(rgb->pitch));
      for (int x = 0; x < s.w; ++x) {
        const Rgb want = in.At(x, y);
        // The mask drops the alpha byte, since a 24-bit file stores none and only the colours are
        // under test.
        EXPECT_EQ(row[x] & 0xFFFFFFu, uint32_t(want.r) << 16 | uint32_t(want.g) << 8 | want.b)
            << "pixel " << x << "," << y;
      }
    }
    SDL_FreeSurface(rgb);
  }
}

TEST(BmpWriter, RefusesARasterWhosePixelsDoNotMatchItsSize) {
  EXPECT_THROW(assetgen::EncodeBmp24(assetgen::Raster{}), std::invalid_argument);
  assetgen::Raster short_one = Pattern(3, 3);
  // Leaves 8 pixels in a raster that still claims 3 x 3, so the encoder must compare the count
  // with the size instead of reading past the end.
  short_one.pixels.pop_back();
  EXPECT_THROW(assetgen::EncodeBmp24(short_one), std::invalid_argument);
}

// ---- WAV writer --------------------------------------------------------------

TEST(WavWriter, RoundTripsMonoAndStereoThroughSdl) {
  const struct {
    const char* name;
    int channels;
    int rate;
    // Stereo samples are interleaved left and right, so the six values of the stereo case are
    // three frames. The extremes 32767 and -32768 would show a sign or byte-order mistake.
    std::vector<int16_t> samples;
  } cases[] = {
      {"mono", 1, 44100, {0, 1, -1, 32767, -32768, 1234}},
      {"stereo", 2, 44100, {100, -100, 32767, -32768, 7, 8}},
      {"other rate", 1, 22050, {5, -5, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assetgen::Sound sound;
    sound.channels = c.channels;
    sound.sample_rate = c.rate;
    sound.samples = c.samples;
    std::vector<uint8_t> bytes = assetgen::EncodeWav(sound);
    // A 44-byte header and two bytes per sample: six samples make 56 bytes. The RIFF size checked
    // next leaves out the first 8 bytes, so it would be 48.
    ASSERT_EQ(bytes.size(), 44 + 2 * c.samples.size());
    EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8) << "RIFF chunk size";

    SDL_AudioSpec audio;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // SDL closes the stream because of the 1 and allocates the sample buffer itself, which is why
    // it goes back through SDL_FreeWAV. The length it reports is in bytes, not samples.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &audio, &data,
                             &length),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(audio.freq, c.rate);
    EXPECT_EQ(audio.channels, c.channels);
    EXPECT_EQ(audio.format, AUDIO_S16LSB);
    // Has to stop the test on a mismatch, because the loop below indexes data by the expected
    // sample count.
    ASSERT_EQ(length, 2 * c.samples.size());
    for (size_t i = 0; i < c.samples.size(); ++i) {
      // Joins the low and high byte, then reinterprets the sign: bytes 0x00 and 0x80 give 32768,
      // which becomes -32768 as int16_t.
      EXPECT_EQ(int16_t(data[2 * i] | data[2 * i + 1] << 8), c.samples[i]) << "sample " << i;
    }
    SDL_FreeWAV(data);
  }
}

TEST(WavWriter, RefusesLayoutsItCannotWrite) {
  assetgen::Sound sound;
  sound.channels = 2;
  sound.samples = {1, 2, 3};
  EXPECT_THROW(assetgen::EncodeWav(sound), std::invalid_argument) << "half a stereo frame";
  // Three samples would be exactly one whole frame of three channels, so only the channel count
  // can be the reason for this refusal.
  sound.channels = 3;
  sound.samples = {1, 2, 3};
  EXPECT_THROW(assetgen::EncodeWav(sound), std::invalid_argument) << "three channels";
  // Back to mono, where three samples are a valid length, so that the zero rate is the one thing
  // wrong.
  sound.channels = 1;
  sound.sample_rate = 0;
  EXPECT_THROW(assetgen::EncodeWav(sound), std::invalid_argument) << "no sample rate";
}

TEST(WavWriter, ConvertsFloatSamplesByRoundingAndClipping) {
  // Full scale is 32767 on both sides: 0.25 * 32767 = 8191.75 rounds to 8192, and -1.0 gives
  // -32767. The value -32768 is reached only by clipping, as with -1.5. NaN has no nearest sample
  // and must come out as silence.
  const struct {
    double in;
    int16_t out;
  } cases[] = {
      {0.0, 0},        {1.0, 32767},   {-1.0, -32767}, {0.25, 8192},   {-0.25, -8192},
      {1.5, 32767},    {-1.5, -32768}, {1e9, 32767},   {-1e9, -32768},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 32767},
  };
  for (const auto& c : cases) EXPECT_EQ(assetgen::ToPcm16(c.in), c.out) << c.in;
}

// ---- colour-key rule -----------------------------------------------------------

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  // Nothing is masked, so each argument must be 0 to 255; a larger value would spill into the
  // channel above it.
  return a << 24 | r << 16 | g << 8 | b;
}

TEST(AlphaRule, ResolvesEachPixelByItsAlphaAndTheEdgeRule) {
  using assetgen::EdgeRule;
  const assetgen::EdgeHandling onto_black{EdgeRule::kOntoBlack, 128, {}};
  const assetgen::EdgeHandling threshold{EdgeRule::kThreshold, 128, {}};
  // With a matte, the uncovered share of the pixel is filled with the matte colour. For alpha 128
  // and red 64 on grey 100, that is 64 + 100 * 127 / 255, about 114, and the empty channels get
  // 50.
  const assetgen::EdgeHandling onto_grey{EdgeRule::kOntoMatte, 128, Rgb{100, 100, 100}};
  const assetgen::EdgeHandling onto_black_matte{EdgeRule::kOntoMatte, 128, Rgb{0, 0, 0}};
  const struct {
    const char* name;
    // Colours are premultiplied by alpha. The threshold rule divides that out again once alpha
    // reaches 128: red 64 at alpha 128 becomes 64 * 255 / 128 = 127.5, rounded to 128. At alpha
    // 127 the pixel is dropped to black.
    uint32_t argb;
    assetgen::EdgeHandling edges;
    // Black doubles as the transparent colour, so a pixel meant to be seen that would resolve to
    // pure black is expected as (8, 8, 12) instead. Only pixels that should vanish may be (0, 0,
    // 0).
    Rgb want;
  } cases[] = {
      {"transparent is black", Argb(0, 0, 0, 0), onto_grey, {0, 0, 0}},
      {"opaque colour is kept", Argb(255, 10, 200, 30), threshold, {10, 200, 30}},
      {"opaque black is nudged", Argb(255, 0, 0, 0), onto_black, {8, 8, 12}},
      {"edge onto black keeps premultiplied colour", Argb(128, 64, 32, 16), onto_black,
       {64, 32, 16}},
      {"faint edge onto black fades out", Argb(3, 0, 0, 0), onto_black, {0, 0, 0}},
      {"threshold drops thin edges", Argb(127, 120, 120, 120), threshold, {0, 0, 0}},
      {"threshold un-premultiplies", Argb(128, 64, 32, 128), threshold, {128, 64, 255}},
      {"threshold nudges a dark edge", Argb(200, 0, 0, 0), threshold, {8, 8, 12}},
      {"matte fills the rest", Argb(128, 64, 0, 0), onto_grey, {114, 50, 50}},
      {"black matte nudges", Argb(128, 0, 0, 0), onto_black_matte, {8, 8, 12}},
  };
  for (const auto& c : cases) {
    const Rgb got = assetgen::ResolvePixel(c.argb, c.edges);
    EXPECT_EQ(got, c.want) << c.name << ": got " << int(got.r) << "," << int(got.g) << ","
                           << int(got.b);
  }
}

TEST(AlphaRule, ReadsRowsByStrideNotByWidth) {
  // 2 x 2 pixels in rows of 3 slots, the third slot of each row being
  // padding that must never be read as a pixel.
  const uint32_t rows[] = {Argb(255, 1, 2, 3),    Argb(0, 0, 0, 0),   Argb(255, 99, 99, 99),
                           Argb(255, 200, 0, 0), Argb(255, 0, 0, 0), Argb(255, 99, 99, 99)};
  // The stride is in bytes: 3 slots * 4 = 12. Stepping by the width instead would start the second
  // row on the first row's padding and return 99s at (0, 1). Each pixel is fully clear or fully
  // opaque, so the default edge handling has no partial edges to resolve.
  const assetgen::Raster r = assetgen::ResolveArgb32(reinterpret_cast<const unsigned char*>(rows),
                                                     2, 2, 3 * 4, {});
  EXPECT_EQ(r.At(0, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(r.At(1, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(r.At(0, 1), (Rgb{200, 0, 0}));
  EXPECT_EQ(r.At(1, 1), (Rgb{8, 8, 12}));
}

// ---- the command -------------------------------------------------------------

struct RunResult {
  // Stays -1 when the pipe cannot be opened or the process does not exit normally, which no case
  // expects, so such a run fails its test.
  int exit_code;
  std::string output;
};

// The arguments are pasted into a shell command line as they are, so callers put single quotes
// around paths and around patterns that contain backslashes.
RunResult RunGenerator(const std::string& args) {
  // Error output is merged into the pipe, since popen captures standard output alone and the tests
  // search for the failure messages.
  const std::string command = kBuildDir + "/orvanta-assetgen " + args + " 2>&1";
  RunResult result{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  // Lines longer than 255 characters arrive in pieces and are joined again by the appends. Reading
  // to the end before pclose lets the command finish writing without a broken pipe.
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
  // pclose returns a wait status, not the exit code, so it has to be decoded; a run ended by a
  // signal has no exit code and is reported as -1.
  const int status = pclose(pipe);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(AssetgenCommand, FailsWithAMessageWhenItCannotWriteOrIsMisused) {
  ScratchDir dir;
  // A plain file in the folder's place makes creation fail for every user, whereas a read-only
  // folder would not stop a test run as root.
  const std::string blocker = dir / "not-a-folder";
  WriteText(blocker, "a file where the output folder should go");
  const struct {
    const char* name;
    std::string args;
    // 1 stands for a run that failed while working, 2 for a command line that was refused.
    int exit_code;
    const char* says;
  } cases[] = {
      {"output folder is a file", "'" + blocker + "'", 1, "cannot create folder"},
      {"no output folder", "", 2, "usage"},
      {"unknown option", "'" + dir.path() + "' --frobnicate", 2, "unknown option"},
      {"sheets without a folder", "'" + dir.path() + "' --sheets", 2, "--sheets needs a folder"},
      // Made on several threads (here only the quick images, so the threads
      // are not busy with music when the first write fails), a failure still
      // stops the run with the same message.
      {"output folder is a file, three threads", "'" + blocker + "' --jobs 3 --only 'bmp\\'",
       1, "cannot create folder"},
      {"jobs without a number", "'" + dir.path() + "' --jobs", 2, "--jobs needs"},
      {"no jobs at all", "'" + dir.path() + "' --jobs 0", 2, "--jobs needs"},
      {"jobs not a number", "'" + dir.path() + "' --jobs 2x", 2, "--jobs needs"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunGenerator(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << "\n" << r.output;
  }
}

TEST(AssetgenCommand, WritesTheSameBytesOnEveryRun) {
  // The build's tree against a fresh run: every file, byte for byte.
  ScratchDir dir;
  const RunResult r = RunGenerator("'" + dir.path() + "'");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  namespace fs = std::filesystem;
  int compared = 0;
  // Walks the fresh tree and looks each file up in the build folder, not the other way round,
  // because the build folder also holds things the generator did not write, such as its own
  // executable.
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), dir.path());
    const std::string built = (fs::path(ORVANTA_TEST_BUILD_DIR) / rel).string();
    // Without this check a missing file would read as an empty string and be reported as a
    // difference in content.
    ASSERT_TRUE(fs::exists(built)) << rel;
    std::ifstream a(entry.path(), std::ios::binary), b(built, std::ios::binary);
    const std::string fresh((std::istreambuf_iterator<char>(a)), {});
    const std::string old((std::istreambuf_iterator<char>(b)), {});
    // Compared inside EXPECT_TRUE so that a mismatch prints the path and not the binary contents
    // of both files.
    EXPECT_TRUE(fresh == old) << rel << " differs between two runs";
    ++compared;
  }
  // Keeps the test from passing when the run wrote nothing and the loop had nothing to compare.
  EXPECT_GT(compared, 1);
}

// Every file under `dir` by its path below it, with its bytes.
std::map<std::string, std::string> ReadTree(const std::string& dir) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // Keys are relative to the root, so trees in two different scratch folders can be matched by
    // key.
    files[fs::relative(entry.path(), dir).string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

TEST(AssetgenCommand, WritesTheSameBytesOnOneThreadAsOnSeveral) {
  // The files that share something inside the generator: the boss pictures
  // (drawn once for the boss files and the thumbnails), enemies measured on a
  // scratch surface, and two music tracks through the mixer's scratch memory.
  // Three threads, more than the cores of the machines we build on, so the
  // files are made interleaved.
  const std::string subset =
      " --only 'enbmp\\boss' --only 'dzb\\bosson' --only 'enbmp\\hikou10'"
      " --only 'wav\\bgm2.wav' --only 'wav\\bgm4.wav'";
  ScratchDir serial, parallel;
  const RunResult one = RunGenerator("'" + serial.path() + "' --jobs 1" + subset);
  ASSERT_EQ(one.exit_code, 0) << one.output;
  const RunResult three = RunGenerator("'" + parallel.path() + "' --jobs 3" + subset);
  ASSERT_EQ(three.exit_code, 0) << three.output;
  // Only the text before the first " to " is compared, so what follows it may differ between the
  // runs. If the marker is absent, find returns npos and the whole output is compared.
  EXPECT_EQ(three.output.substr(0, three.output.find(" to ")),
            one.output.substr(0, one.output.find(" to ")))
      << "the summary counts the same files";

  const std::map<std::string, std::string> a = ReadTree(serial.path());
  const std::map<std::string, std::string> b = ReadTree(parallel.path());
  ASSERT_GT(a.size(), 20u) << one.output;
  for (const char* expected : {"dzb/bosson.bmp", "enbmp/bossa.bmp", "wav/bgm2.wav",
                               "wav/bgm4.wav"}) {
    // The tree's keys use forward slashes, while the --only patterns above are written with
    // backslashes.
    EXPECT_EQ(a.count(expected), 1u) << expected << " was not made";
  }
  // Equal counts, together with finding every serial path in the parallel tree below, prove that
  // both runs made the same set of files; the loop alone would miss extra files in the parallel
  // run.
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [path, bytes] : a) {
    const auto other = b.find(path);
    ASSERT_NE(other, b.end()) << path << " missing from the run on three threads";
    EXPECT_TRUE(bytes == other->second) << path << " differs between one and three threads";
  }
}

}  // namespace
