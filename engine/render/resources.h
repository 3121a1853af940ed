// What game code loads by path. Content fills the registry when it installs the game.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/material.h"
#include "engine/scene/prefab.h"

namespace vx {

class Resources {
public:
    void add(std::string path, TextureRef texture);
    void add(std::string path, MaterialRef material);
    void add(std::string path, Prefab prefab);

    // An unknown path gives none.
    TextureRef texture(std::string_view path) const;
    MaterialRef material(std::string_view path) const;
    Prefab prefab(std::string_view path) const;

private:
    template <class T>
    using ByPath = std::map<std::string, T, std::less<>>;

    ByPath<TextureRef> textures_;
    ByPath<MaterialRef> materials_;
    ByPath<Prefab> prefabs_;
};

Resources& resources();

}  // namespace vx
