// Output: puts finished files on disk so that a reader (the game, or a build
// interrupted half way) never sees a half-written asset.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// Creates the parent folders, writes `bytes` to "<path>.tmp" and renames it
// over `path`. Returns an empty string on success, otherwise a message that
// names the file and the reason; the temporary file is removed on failure.
std::string WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
std::string WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace assetgen
