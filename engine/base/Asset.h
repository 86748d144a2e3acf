#pragma once

namespace pc {

/// Base of everything the resource store hands out (textures, sprites, clips, templates, content
/// records), so that a cache of loaded assets can hold them side by side and check their type.
class Asset {
public:
    virtual ~Asset() = default;
};

} // namespace pc
