// Reading and writing the progress file: one line of Base64 around the record's compact JSON.
// A file that cannot be read back is kept aside under another name before a fresh record
// takes its place (keeping the best score, where the damaged text still shows it), and every
// write replaces the file atomically.
#pragma once

#include <nlohmann/json.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/io/JsonDepth.h"
#include "game/flow/Encryptor.h"
#include "game/flow/ProgressJson.h"

namespace game {

class PlayerProgressHelper {
public:
    static constexpr const char* kFileName = "kelopp";
    // A damaged file becomes "kelopp.damaged-1", then "-2", ...; earlier ones are never replaced.
    static constexpr const char* kDamagedSuffix = ".damaged-";

    // The persistent data folder followed by "/kelopp" (the folder is made when missing). It
    // follows engine::DataFolder, which the front end sets once before the first read.
    static std::string SaveFilePath();

    // The game's calls: the file at SaveFilePath().
    template <class T>
    static T ReadPlayerProgress() {
        return ReadPlayerProgress<T>(SaveFilePath());
    }
    template <class T>
    static bool SavePlayerProgress(const T& progress) {
        return SavePlayerProgress(progress, SaveFilePath());
    }

    // The same at a given path. T is default-constructible with from_json / to_json for
    // nlohmann::ordered_json found by argument-dependent lookup.
    //
    // The record in the file, or a fresh record (T's defaults) that is written at once when
    // there is no file or it cannot be read back. A file that is read is kept aside first
    // whenever not all of it is taken: when it cannot be decoded at all, when it is not a
    // regular file of sane size (a pipe, a device, a huge file), and when it decodes to a
    // record with missing or unknown members (that record is loaded and written back at
    // once). A fresh record in place of a damaged file keeps a best score that the damaged
    // text still shows. Errors of the file system while reading throw std::system_error: a
    // file that could not be read is never written over.
    template <class T>
    static T ReadPlayerProgress(const std::string& path) {
        std::string problem;
        const std::optional<std::string> content = ReadFile(path, problem);
        if (content) {
            bool complete = false;
            if (std::optional<T> read = Parse<T>(Encryptor::DecryptBase64(Unwrap(*content)), problem, complete)) {
                if (!complete && KeepIncomplete(path, problem)) SavePlayerProgress(*read, path);
                return std::move(*read);
            }
        }
        if (!problem.empty() && !KeepDamaged(path, problem)) return FreshRecord<T>(content);
        T fresh = FreshRecord<T>(content);
        SavePlayerProgress(fresh, path);
        return fresh;
    }

    // Replaces the file with the record. False (with an error line in the log) when it could
    // not be written; the previous file is then left as it was.
    template <class T>
    static bool SavePlayerProgress(const T& progress, const std::string& path) {
        std::string json;
        try {
            json = nlohmann::ordered_json(progress).dump();
        } catch (const nlohmann::json::exception& e) {
            return ReportUnsaved(path, e.what());
        }
        return WriteText(path, Encryptor::EncryptBase64(json));
    }

    // The best score that the text of a damaged file still shows: a "bestScore" member of 0
    // or more that fits 32 bits, in the Base64-decoded text or in the text itself.
    static std::optional<std::int32_t> ReadableBestScore(const std::string& content);

private:
    // Losing the rest of a damaged record must not also lose the player's best.
    template <class T>
    static T FreshRecord(const std::optional<std::string>& damaged) {
        T fresh{};
        if constexpr (requires { fresh.bestScore = std::int32_t{}; }) {
            if (damaged)
                if (const std::optional<std::int32_t> best = ReadableBestScore(*damaged)) fresh.bestScore = *best;
        }
        return fresh;
    }

    template <class T>
    static std::optional<T> Parse(const std::string& json, std::string& problem, bool& complete) {
        if (json.empty()) {
            problem = "empty or not Base64";
            return std::nullopt;
        }
        if (engine::TextDepth(json) > engine::kMaxJsonDepth) {
            problem = "not a JSON record: nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
            return std::nullopt;
        }
        try {
            T read{};
            const nlohmann::ordered_json found = nlohmann::ordered_json::parse(std::string_view(json));
            from_json(found, read);
            // What the writer would write holds exactly the members a whole record has.
            problem = MemberDifference(found, nlohmann::ordered_json(read));
            complete = problem.empty();
            return read;
        } catch (const nlohmann::json::exception& e) {
            problem = std::string("not a JSON record: ") + e.what();
        } catch (const ProgressFormatError& e) {
            problem = e.what();
        }
        return std::nullopt;
    }

    // The content, or none when there is no file or it is not a file to read (problem says
    // why then).
    static std::optional<std::string> ReadFile(const std::string& path, std::string& problem);
    // What a person's editor or a line-wrapping encoder adds around the Base64 text: a
    // byte-order mark, line breaks and blanks. None of them can be part of the text.
    static std::string Unwrap(std::string_view content);
    // "missing \"a\", unknown \"b\"" for the members found and expected differ in, or "".
    static std::string MemberDifference(const nlohmann::ordered_json& found, const nlohmann::ordered_json& expected);
    // Moves the damaged file aside and logs one line saying so; false when it could not be moved.
    static bool KeepDamaged(const std::string& path, const std::string& problem);
    // The same for a record that was loaded in part; false when the file stayed where it was.
    static bool KeepIncomplete(const std::string& path, const std::string& problem);
    static bool WriteText(const std::string& path, const std::string& text);
    static bool ReportUnsaved(const std::string& path, const std::string& why);
};

}  // namespace game
