// A QR code of our own for the transfer code: byte mode, the smallest version that holds the
// text, the mask the penalty rules like best; both front ends draw it from the same grid.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class QrCode {
public:
    // Low keeps the grid coarsest for a long code read off a clean screen; medium for short ones.
    enum class Level { Low, Medium };

    // The symbol for these bytes, or nothing when even the largest version cannot hold them.
    static std::optional<QrCode> Encode(std::string_view bytes, Level level = Level::Low);

    // Modules per side, without the quiet zone (four modules of light on every side).
    int size() const { return _size; }
    int version() const { return _version; }
    int mask() const { return _mask; }
    bool dark(int x, int y) const { return _dark[Index(x, y)] != 0; }

    // The pieces a reader checks first, for tests against published values.
    static std::vector<std::uint8_t> ReedSolomonRemainder(const std::vector<std::uint8_t>& data, int degree);
    // The fifteen format bits, already masked.
    static std::uint16_t FormatBits(Level level, int mask);
    // The eighteen version bits (versions 7 and up carry them).
    static std::uint32_t VersionBits(int version);
    // How many bytes one version holds at a level.
    static int ByteCapacity(int version, Level level);

    static constexpr int kMinVersion = 1;
    static constexpr int kMaxVersion = 40;

private:
    QrCode(int version, Level level);

    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(_size) + static_cast<std::size_t>(x); }
    void Set(int x, int y, bool dark, bool function);
    void DrawFunctionPatterns();
    void DrawFinder(int cx, int cy);
    void DrawAlignment(int cx, int cy);
    void DrawFormat(int mask);
    void DrawVersion();
    void DrawCodewords(const std::vector<std::uint8_t>& codewords);
    void ApplyMask(int mask);
    long Penalty() const;

    int _version;
    Level _level;
    int _size;
    int _mask = -1;
    std::vector<std::uint8_t> _dark;
    std::vector<std::uint8_t> _function;
};

}  // namespace game
