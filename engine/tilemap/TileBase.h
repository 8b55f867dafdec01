// Tiles placed on a tile map: a base every tile type derives from, and the plain tile that
// shows a sprite in a colour.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class TileBase {
public:
    TileBase() = default;
    explicit TileBase(std::string tileName) : name(std::move(tileName)) {}
    virtual ~TileBase() = default;

    std::string name;
};

class Tile : public TileBase {
public:
    using TileBase::TileBase;

    std::string sprite;
    Color color{1.0f};
};

using TilePtr = std::shared_ptr<const TileBase>;

}  // namespace engine
