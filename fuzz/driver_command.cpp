// Fuzz target: the headless driver's command lines and options, each line of the input in turn.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/Command.h"
#include "frontends/headless/DriverOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> words;
    std::string error;
    for (std::string line; std::getline(lines, line);) {
        (void)frontends::headless::ParseCommand(line, error);
        words.push_back(line);
    }
    (void)frontends::headless::ParseDriverOptions(words, error);
    return 0;
}
