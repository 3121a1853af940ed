/*
 * Keeps textures, materials and prefabs in one map for each kind, so the same path may name one of
 * each; the registry itself is reached through the runtime.
 */
#include "engine/render/resources.h"

#include "engine/scene/runtime.h"

namespace vx {
namespace {

template <class Map>
typename Map::mapped_type lookUp(const Map& map, std::string_view path) {
    const auto found = map.find(path);
    // A miss gives an empty value and, unlike operator[], adds no entry to the map.
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

}  // namespace

// Adding under a path that is already taken replaces the earlier entry.
void Resources::add(std::string path, TextureRef texture) { textures_[std::move(path)] = std::move(texture); }
void Resources::add(std::string path, MaterialRef material) { materials_[std::move(path)] = std::move(material); }
void Resources::add(std::string path, Prefab prefab) { prefabs_[std::move(path)] = std::move(prefab); }

TextureRef Resources::texture(std::string_view path) const { return lookUp(textures_, path); }
MaterialRef Resources::material(std::string_view path) const { return lookUp(materials_, path); }
Prefab Resources::prefab(std::string_view path) const { return lookUp(prefabs_, path); }

Resources& resources() { return runtime().get<Resources>(); }

}  // namespace vx
