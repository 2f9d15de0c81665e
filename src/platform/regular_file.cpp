#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

FileRead ReadRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                         std::string& error) {
  bytes.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer
  // forever. It changes nothing for a regular file.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int reason = errno;
    error = std::strerror(reason);
    return reason == ENOENT ? FileRead::kMissing : FileRead::kFailed;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    error = std::strerror(errno);
    close(fd);
    return FileRead::kFailed;
  }
  if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    close(fd);
    return FileRead::kFailed;
  }
  // The size is only a hint (the file may change under us); the loop below
  // is what keeps to the limit. One byte more than the size lets the read
  // that finds the end land in the buffer, instead of growing (and copying)
  // a whole music track just to learn that nothing follows.
  bytes.resize(std::min(limit, size_t(st.st_size) + 1));
  size_t got = 0;
  while (got < limit) {
    if (got == bytes.size()) bytes.resize(std::min(limit, got + 4096));
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      close(fd);
      bytes.clear();
      return FileRead::kFailed;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  bytes.resize(got);
  close(fd);
  return FileRead::kRead;
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error) {
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(data, 1, size, f) == size;
  ok = std::fflush(f) == 0 && ok;
  ok = fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    error = std::strerror(errno ? errno : EIO);
    std::remove(temp.c_str());
  }
  return ok;
}
