// The simulator's progress on standard error, drawn only once a run has taken a second.
#include "frontends/sim/ProgressBar.h"

#include <string>

namespace frontends::sim {

// Redraws a single line in place: the carriage return takes the cursor back so each call
// overwrites the last, and Finish owes a newline only if shown_ was set here. The caller keeps
// done between 0 and total, because both run lengths must stay non-negative.
void ProgressBar::Update(long done, long total) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (!shown_ && seconds < 1.0) return;
    shown_ = true;
    constexpr int kWidth = 40;
    const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    // The cast rounds down: 250 of 1000 fills 10 cells and leaves 30 dots.
    const int filled = static_cast<int>(share * kWidth);
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') + std::string(static_cast<std::size_t>(kWidth - filled), '.');
    std::fprintf(out_, "\r[%s] %3d%% %ld/%ld rounds %.0fs", bar.c_str(), static_cast<int>(share * 100), done, total, seconds);
    std::fflush(out_);
}

void ProgressBar::Finish() {
    if (!shown_) return;
    std::fputc('\n', out_);
    std::fflush(out_);
}

}  // namespace frontends::sim
