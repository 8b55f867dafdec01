// A progress bar on standard error, shown only once a run has taken a second, so quick runs
// print nothing but their table.
#pragma once

#include <chrono>
#include <cstdio>

namespace frontends::sim {

class ProgressBar {
public:
    explicit ProgressBar(std::FILE* out) : out_(out), start_(std::chrono::steady_clock::now()) {}

    void Update(long done, long total);
    // Ends the bar's line if one was drawn.
    void Finish();

private:
    std::FILE* out_;
    std::chrono::steady_clock::time_point start_;
    bool shown_ = false;
};

}  // namespace frontends::sim
