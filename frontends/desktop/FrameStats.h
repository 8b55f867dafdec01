// Timings and memory of a run of the desktop program, written as JSON when it quits, so that
// start-up, frame times, resident memory and idle CPU can be measured from outside.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace frontends::desktop {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    // The clock starts here: make it first thing in main.
    FrameStats();

    void BeginFrame();
    // After the frame's step and, when drawn, its swap.
    void EndFrame(bool drawn);

    // Writes every frame ({"at","workMs","drawn"}), the once-a-second samples of resident
    // memory and CPU time, and the start-up times. False with a message when it cannot.
    bool Write(const std::string& path, std::string& error) const;

    // Resident memory of this process in kilobytes, and the CPU seconds (user + system) of all
    // its threads so far.
    static long ResidentKilobytes();
    static double CpuSeconds();
    // How long ago the kernel started this process, in milliseconds (10 ms steps), so that the
    // loading of the program before main counts too; negative when unknown.
    static double ProcessAgeMs();

private:
    struct FrameRecord {
        double at;  // seconds since main, at the frame's start
        double workMs;
        bool drawn;
    };
    struct Sample {
        double at;
        long rssKb;
        double cpuSeconds;
    };

    double Since(Clock::time_point t) const { return std::chrono::duration<double>(t - start_).count(); }

    Clock::time_point start_;
    Clock::time_point frameStart_;
    std::vector<FrameRecord> frames_;
    std::vector<Sample> samples_;
    double nextSampleAt_ = 0.0;
    double mainToFirstDrawMs_ = -1.0;
    double processAgeAtFirstDrawMs_ = -1.0;
};

}  // namespace frontends::desktop
