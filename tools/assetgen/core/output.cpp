// Output: temp-file-and-rename writing, with every failure turned into a
// message instead of an exception, so the driver can report and stop.
#include "core/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace assetgen {

std::string WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A bare file name has no parent, and then there is no folder to create.
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) return "cannot create folder " + path.parent_path().string() + ": " + ec.message();
  }
  // The temporary file sits beside the target, so the rename stays within one folder and has no
  // data to copy.
  const fs::path temp = path.string() + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return "cannot create " + temp.string() + ": " + std::strerror(errno);

  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Saved at once, because fclose may overwrite errno.
  const int write_errno = errno;
  // fclose flushes what stdio still buffers, so a full disk may show up here even after fwrite has
  // taken the whole buffer.
  const bool closed = std::fclose(f) == 0;
  const int close_errno = errno;
  if (!written || !closed) {
    fs::remove(temp, ec);
    return "cannot write " + temp.string() + ": " +
           std::strerror(!written ? write_errno : close_errno);
  }
  fs::rename(temp, path, ec);
  if (ec) {
    // A second error code keeps the cleanup from overwriting ec, which the message still needs.
    std::error_code ignored;
    fs::remove(temp, ignored);
    return "cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message();
  }
  return {};
}

std::string WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  return WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                bytes.size()));
}

}  // namespace assetgen
