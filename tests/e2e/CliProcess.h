// A wobbly-cli process kept running while a test talks to it: commands go in as the test
// decides them and each state line comes back as soon as it is asked for, so that one driver
// can play round after round, the next move chosen on what the game shows.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace e2e {

class CliProcess {
public:
    // Starts the program with these arguments; its standard error goes to the file.
    CliProcess(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& errFile) {
        // A driver that stopped on a bad line must make the next write fail, not kill the test.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &savedPipeAction_);
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0) return;
        if (::pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]), ::close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> words{program};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        if (spawned != 0) {
            pid_ = -1;
            ::close(in[1]);
            ::close(out[0]);
            return;
        }
        input_ = in[1];
        output_ = ::fdopen(out[0], "r");
    }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;
    ~CliProcess() {
        Finish();
        ::sigaction(SIGPIPE, &savedPipeAction_, nullptr);
    }

    bool running() const { return pid_ > 0; }

    // Hands the driver these lines; false once it no longer reads them.
    bool Send(const std::string& lines) {
        for (std::size_t sent = 0; input_ >= 0 && sent < lines.size();) {
            const ssize_t n = ::write(input_, lines.data() + sent, lines.size() - sent);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return input_ >= 0;
    }

    // Asks for the state line and reads it; none when the driver ended or printed something
    // that is not one.
    std::optional<nlohmann::json> State() {
        if (!Send("state\n") || !output_) return std::nullopt;
        std::string line;
        for (int ch; (ch = std::fgetc(output_)) != EOF && ch != '\n';) line += static_cast<char>(ch);
        try {
            return nlohmann::json::parse(line);
        } catch (const nlohmann::json::exception&) {
            ADD_FAILURE() << "not a state line: " << line;
            return std::nullopt;
        }
    }

    // Ends the driver's input, as the end of a script does, and waits for its exit status.
    int Finish() {
        if (input_ >= 0) ::close(std::exchange(input_, -1));
        if (output_) std::fclose(std::exchange(output_, nullptr));
        if (pid_ <= 0) return status_;
        int raw = 0;
        while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    std::FILE* output_ = nullptr;
    int status_ = -1;
    struct sigaction savedPipeAction_ {};
};

}  // namespace e2e
