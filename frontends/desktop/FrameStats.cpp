// Reading the process's own memory and CPU time from /proc and getrusage.
#include "frontends/desktop/FrameStats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace frontends::desktop {

// Times each frame from BeginFrame to EndFrame on a steady clock that starts with the object, and
// about once a second adds a reading of the process's memory and CPU time. The records pile up in
// memory, and Write turns them into JSON at the end, along with fresh totals. A reading that fails
// gives -1, and so does a start-up time when no frame was ever drawn; Write passes these on as
// they are.
FrameStats::FrameStats() : start_(Clock::now()), frameStart_(start_) {}

void FrameStats::BeginFrame() { frameStart_ = Clock::now(); }

void FrameStats::EndFrame(bool drawn) {
    const Clock::time_point end = Clock::now();
    const double at = Since(frameStart_);
    frames_.push_back({at, std::chrono::duration<double, std::milli>(end - frameStart_).count(), drawn});
    // The initial -1 means no frame has been drawn yet, so both start-up times are set once and
    // later draws leave them alone.
    if (drawn && mainToFirstDrawMs_ < 0.0) {
        mainToFirstDrawMs_ = Since(end) * 1000.0;
        processAgeAtFirstDrawMs_ = ProcessAgeMs();
    }
    // Once a second is enough to follow memory and CPU, and cheap.
    if (at >= nextSampleAt_) {
        samples_.push_back({at, ResidentKilobytes(), CpuSeconds()});
        // Counted from this frame's start, so samples lie at least a second apart: one at 0.02
        // makes the next due at 1.02, taken by the first frame starting then or later.
        nextSampleAt_ = at + 1.0;
    }
}

long FrameStats::ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return -1;
    // statm counts in pages, its second number being the resident ones: with 4096-byte pages, 250
    // pages give 250 * 4 = 1000 kilobytes.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double FrameStats::CpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return -1.0;
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double FrameStats::ProcessAgeMs() {
    // Field 22 of /proc/self/stat is the start time in clock ticks after boot; the command
    // name in field 2 may hold spaces, so count from its closing parenthesis.
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1.0;
    // Skips the parenthesis and the space after it, so the first word read is field 3.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Reads fields 3 to 21 and drops them, which leaves the stream just before field 22.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1.0;
    timespec now{};
    // The start time counts from boot with suspended time included, so it needs this clock and not
    // CLOCK_MONOTONIC.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    // At 100 ticks a second, a start at tick 5000 is 50000 ms; with the clock at 50120 ms the age
    // is 120 ms.
    return nowMs - double(startTicks) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

bool FrameStats::Write(const std::string& path, std::string& error) const {
    nlohmann::ordered_json json;
    json["mainToFirstDrawMs"] = mainToFirstDrawMs_;
    json["processAgeAtFirstDrawMs"] = processAgeAtFirstDrawMs_;
    json["residentKbAtEnd"] = ResidentKilobytes();
    json["cpuSecondsAtEnd"] = CpuSeconds();
    auto& frames = json["frames"] = nlohmann::ordered_json::array();
    for (const FrameRecord& f : frames_) frames.push_back({{"at", f.at}, {"workMs", f.workMs}, {"drawn", f.drawn}});
    // ordered_json keeps its members in a vector, so adding this key can move the frames array:
    // the frames reference must not be used from here on.
    auto& samples = json["samples"] = nlohmann::ordered_json::array();
    for (const Sample& s : samples_) samples.push_back({{"at", s.at}, {"rssKb", s.rssKb}, {"cpuSeconds", s.cpuSeconds}});
    std::ofstream out(path);
    out << json.dump() << '\n';
    // A file that did not open makes the write fail too, so one check covers both.
    if (!out) {
        error = "cannot write the stats file " + path;
        return false;
    }
    return true;
}

}  // namespace frontends::desktop
