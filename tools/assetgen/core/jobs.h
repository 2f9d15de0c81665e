// Jobs: runs the generator's independent pieces of work (one file each) on a
// few threads, the slowest first, so the cores stay busy to the end of the
// run instead of one of them finishing the music alone.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Job {
  std::string name;  // prefixes an exception's message: "wav\\bgm1.wav: ..."
  // Rough relative time it takes; only the order jobs start in depends on
  // it, never what they make.
  int cost = 1;
  // Makes and writes the file; returns an error message, or an empty string.
  std::function<std::string()> run;
};

// Runs every job on `threads` threads (at least one; the calling thread is one
// of them). With one thread the jobs run in list order, one after another;
// with more, the costliest start first. After the first failure no further
// job starts, and the error returned is that of the earliest failed job in
// list order, so a broken file is named the same way however many threads
// ran. An exception thrown by a job counts as its failure. Returns an empty
// string when every job succeeded.
std::string RunJobs(const std::vector<Job>& jobs, int threads);

// The thread count the machine offers (at least 1).
int DefaultThreads();

}  // namespace assetgen
